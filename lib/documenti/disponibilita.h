#pragma once
// Checks the document forms run on a line before accepting it: stock
// availability (deposit, campaigns, packs, weight), whether a vehicle frame
// may be chosen, whether a referenced customer-order line still exists, and
// the quantity of an article committed by sales campaigns on a date.

#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;

// False when the line must not be accepted.
bool Controllo_disponibilita(uint32_t record_articolo, const QString &segno, const QString &tipo_documento,
                             double quantita, const QString &data, bool controllo, bool messaggi, Tabella &articoli,
                             Tabella &tab_mag, double &confezioni, double &peso, Tabella *campadet, bool rigido,
                             bool quantita_minima, bool tieni_confezioni, int deposito, Tabella *depositi);

bool Controllo_telaio_selezionabile(uint32_t record_telaio, const QString &segno, const QString &iva_predefinita,
                                    const QString &iva_margine, bool documento_margine, bool messaggi,
                                    bool ignora_impegno_ordine, Tabella &mezzitel, Tabella &tab_iva);

// Record of the order line, 0 when missing or not checkable.
uint32_t Controllo_riferimento_ordine(int numero, int dettaglio, const QString &data, QString tipo, QString articolo,
                                      Tabella &ordmovc, bool messaggi);

void Quantita_in_campagna(QString articolo, const QString &data, double &quantita, Tabella *campadet, bool rileggi);

} // namespace vorn
