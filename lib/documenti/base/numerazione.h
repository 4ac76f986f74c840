#pragma once
// Number and date checks of invoices and fiscal receipts within a series
// (CONTADOC) and year. Each routine opens its table itself and closes it.

#include <QString>

namespace vorn {

class Tabella;

// True when the date fits between the neighbouring documents of the series;
// otherwise the message names them and the result is false.
bool Controllo_numero_data_fattura(int numero, int serie, const QString &data);
bool Controllo_numero_data_ricevuta(int numero, int serie, const QString &data);
// The same on the caller's open FATTURE (its order and record are kept).
bool Controllo_numero_data_fattura(Tabella &fatture, int numero, int serie, const QString &data);

// True when numero is the last of its series in the year of the date;
// precedente: the number of the document before the last (0 when none).
bool Ultimo_numero_fattura(int numero, int serie, const QString &data, int &precedente);
bool Ultimo_numero_ricevuta(int numero, int serie, const QString &data, int &precedente);

// Date of the last invoice of the series in the year of the date, or
// "<number> del <date>"; empty when there is none.
void Data_ultima_fattura(int serie, const QString &data, bool solo_data, QString &testo);

} // namespace vorn
