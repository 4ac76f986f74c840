#pragma once
// Customer credit check against the credit limit (FIDO), with the exposure
// from the program's own documents or from the accounting program, and the
// two document balances it can use.

#include <QString>

class QLabel;

namespace vorn {

class Tabella;
namespace ui {
class StatusBar;
}

// Overdue amount of a customer from the accounting program's due items;
// set by the module that reads them. Until set the overdue amount is 0.
using Calcolo_scaduto_cliente = void (*)(int mmcc, int ssss, int giorni_tolleranza, int massimo_aperte,
                                         const QString &data, double &scaduto, ui::StatusBar *barra,
                                         const QString &modo);
void Imposta_calcolo_scaduto(Calcolo_scaduto_cliente calcolo);

// True when the user refused to go over the credit limit (the caller stops).
bool Controllo_fido_cliente(Tabella &clienti, Tabella *clstofat, Tabella *fatest, int record, double totale_documento,
                            int anno_lavoro, int giorni_tolleranza, int massimo_aperte, const QString &data_riferimento,
                            ui::StatusBar *barra, QString modo, QLabel *etichetta, bool conferma, int fonte_saldo,
                            QString &testo, int &giorni, bool mostra);

// Invoice headers of the working year and the four before it.
double Saldo_cliente_fatture(int mmcc, int ssss, int anno, ui::StatusBar *barra);
// The invoice balance register FATEST (opened here when null).
double Saldo_cliente_estratto_conto(int mmcc, int ssss, double &da_incassare, QString &testo, ui::StatusBar *barra,
                                    int &giorni, Tabella *fatest);

} // namespace vorn
