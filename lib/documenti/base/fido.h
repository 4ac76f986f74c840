#pragma once
// Customer credit check against the credit limit (FIDO), with the exposure
// from the program's own documents or from the accounting program (its
// account balance and, through scadenze_insolute, its overdue due items),
// and the two document balances it can use.

#include <QDate>
#include <QString>

#include <optional>

namespace vorn {

class Avanzamento;
class Tabella;

// The columns of one document: "documenti", "pagato/storno", "differenza",
// "a scadere", "in data" and "SALDO", and whether it is still to collect.
struct Importi_estratto
{
    double tgen = 0, incasso = 0, saldo = 0, ascadere = 0, saldotot = 0;
    QDate datapa{};
    bool aperto = false;
};
// tipo_causa "N" and "Z" are credit notes (signed -1). A collection dated
// after the statement date falls due; with no valid statement date every
// collection counts as made.
Importi_estratto Importi_estratto_conto(const QString &tipo_causa, double tgen, double incasso, double acconto,
                                        const QDate &data_incasso, const QDate &data_elaborazione);

struct Richiesta_fido
{
    Tabella *clienti = nullptr;  // open; left on the customer's record
    Tabella *clstofat = nullptr; // the yearly turnover: opened here when null or closed
    Tabella *fatest = nullptr;   // the invoice balance register (balance source 2)
    int record = 0;              // the customer's record
    double totale_documento = 0; // 0 when the customer is chosen
    int anno_lavoro = 0;
    int giorni_tolleranza = 0;  // GGRIBA: days added to a bill's due date
    int massimo_aperte = 0;     // NUMDOCAPE: open invoices allowed, 0 no limit
    QString data_riferimento{}; // the document date "dd.mm.yyyy"
    // SCADUTO: "S", "M" or "T" read the overdue items, a piece of "XFDOP"
    // takes the documents' balance, empty the account balance.
    QString modo{};
    bool conferma = false;     // at confirmation: asks before going over the limit
    int fonte_saldo = 0;       // documents' balance: 1 invoices, 2 the register, else CLSTOFAT
    bool mostra_saldo = false; // the balance on the label when nothing is overdue
    Avanzamento *avanzamento = nullptr;
};

struct Esito_fido
{
    // The user refused to go over the credit limit: the caller stops.
    bool rifiutato = false;
    // Balance source 2: the oldest unpaid invoice (and the next collection
    // to come) and its delay in days.
    QString testo;
    int giorni = 0;
    // The new text of the form's overdue label; none: the label stays as it is.
    std::optional<QString> etichetta;
};

Esito_fido Controllo_fido_cliente(const Richiesta_fido &r);

// Invoice headers of the working year and the four before it.
double Saldo_cliente_fatture(int mmcc, int ssss, int anno, Avanzamento *avanzamento = nullptr);
// The invoice balance register FATEST (opened here when null).
double Saldo_cliente_estratto_conto(int mmcc, int ssss, double &da_incassare, QString &testo, Avanzamento *avanzamento,
                                    int &giorni, Tabella *fatest);

} // namespace vorn
