#pragma once
// The customer panel of the document forms: name, address and telephone
// lines made from a CLIENTI record, blank parts left out; the delivery
// destination, the carrier, the fidelity card and the overdue-invoice
// password shared by the forms.

#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <cstdint>

class QDate;
class QLineEdit;

namespace vorn {

class Table;
class Tabella;

struct Righe_cliente
{
    QString ragione, indirizzo, telefoni;
};

// The customer's name, address and phone lines. Each address part but the
// province and each number but the fax is followed by " - " (unito: the
// parts only joined by it, as the counter sale shows them).
Righe_cliente Righe_dati_cliente(const Table &clienti, bool unito = false);
// The same of a customer or, cliente false, of a FORNITOR record: no second
// addition, the phone then the manager's phone ("Tel.Resp. ").
Righe_cliente Righe_dati_clifor(const Table &anagrafica, bool cliente, bool unito = false);

// A CLIDESTI record as the header shows it: name, address, "CAP town
// province" and "contact telephone".
struct Righe_destinazione
{
    QString destinatario, indirizzo, localita, referente;
};
Righe_destinazione Righe_dati_destinazione(const Table &destinazioni);

// The carrier fields of a header.
struct Controlli_vettore
{
    ui::AlignEdit *codice = nullptr;
    QLineEdit *nome = nullptr, *indirizzo = nullptr, *localita = nullptr, *provincia = nullptr, *cap = nullptr;
    ui::DateEdit *data_ritiro = nullptr;
    QLineEdit *ora_ritiro = nullptr;

    // The carrier of the code typed (record number in VETTORI) into the
    // fields; on a new document the pick-up is stamped now. False (code
    // and fields emptied) when it does not exist; code 0 empties them.
    bool Applica(Tabella &vettori, bool nuovo);
    // The fields into a header's values and back.
    void Leggi(int &cod, QString &nom, QString &ind, QString &loc, QString &pro, QString &c, QDate &data,
               QString &ora) const;
    void Mostra(int cod, const QString &nom, const QString &ind, const QString &loc, const QString &pro,
                const QString &c, const QDate &data, const QString &ora) const;
};

// The customer of a fidelity card (its CLIENTI record, the table on it;
// mmcc/ssss the card's account). 0 with the message shown when the card
// does not exist, has no account, or its customer is missing.
uint32_t Cliente_carta_fedelta(const QString &carta, Tabella &carte, Tabella &clienti, int &mmcc, int &ssss);
// The card read in campo, which is emptied: its account in mmcc/ssss and
// CLIENTI on its customer (trovata); refused, the message shown, the focus
// back on campo and CLIENTI back on record_cliente (rifiutata).
enum class Carta_letta { vuota, rifiutata, trovata };
Carta_letta Leggi_carta_fedelta(QLineEdit *campo, Tabella &carte, Tabella &clienti, uint32_t record_cliente, int &mmcc,
                                int &ssss);

// A customer overdue by giorni beyond limite days (above 0) needs the
// administrator's password; testo names the oldest open invoice. False
// when the password was not given.
bool Password_cliente_scaduto(int giorni, int limite, const QString &testo);

// Whether a double click on the overdue figures opens the statement of
// account: TAB_MAG.SCADUTO "X", or the form's own letter.
bool Estratto_da_scaduto(Tabella &tab_mag, char16_t lettera);

} // namespace vorn
