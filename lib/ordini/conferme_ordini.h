#pragma once
// Order confirmations printed again from the stored orders: the customer
// orders' list of confirmations (checked, marked, printed per print model,
// written as PDF files and mailed) and the supplier orders' confirmation
// run. Widget-free: the order's checks, its recipient, its lines copied
// into the print's line table, its totals (the document forms' routine on
// the confirmations' rules), and every write to a row of the list under
// the row's lock in a posting bracket.
//
// Invariants:
//  1. A row of the list is written only while it is still the order it
//     showed (number and date) and holds the value the list showed.
//  2. Nothing stored in the company's tables is written.
//  3. A print model's name from the data is a bare file name.

#include "lib/documenti/righe_cliente.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Tabella;
struct Totali_ordine;
struct Risultato_segno;

// The supplier order's totals for its form and its confirmation: the
// lines of righe (quantity field campo_qta), the payment discount as the
// only document discount, the order's exemption code.
struct Testata_totali_fornitore
{
    const char *campo_qta = "QTAORD";
    double scontopag = 0;
    QDate data{};
    QString esenzione{};
    bool messaggi = true; // a VAT split refusal shown
};
void Totali_righe_fornitore(Tabella &righe, Tabella &tab_iva, const Testata_totali_fornitore &t, Regole_totali regole,
                            bool conferma, Totali_ordine &totali, int *stato,
                            const std::function<void(int stato, const QString &codice)> &errore_iva = {});

// ORDINIWEB.ini of the program's CONTROLLI folder, section DATI: the web
// shop's occasional-customer account, whose orders with SELCLI 1 go to the
// order's REFERENTE. All 0 without the file.
struct Opzioni_ordini_web
{
    int selcli = 0, mmcc = 0, ssss = 0;
};
Opzioni_ordini_web Leggi_opzioni_ordini_web();

struct Recapito_conferma
{
    QString email, cortese;
};
// The confirmation's recipient of the customer clienti stands on: the
// first address of EMAILFT (CORTESEFT), EMAIL (no courtesy name), EMAILEC
// (CORTESEEC), EMAILPR (CORTESEPR), trimmed, the address in lower case.
Recapito_conferma Recapito_cliente(const Tabella &clienti);
// The four addresses the recipient may be changed to: EMAIL (RESPONSABI),
// EMAILFT (CORTESEFT), EMAILEC (CORTESEEC), EMAILPR (CORTESEPR), trimmed.
std::array<Recapito_conferma, 4> Indirizzi_cliente(const Tabella &clienti);

// What the check of one customer order gives its row.
struct Esito_ordine_conferma
{
    QString errore, desccli, email, cortese;
    uint32_t reccli = 0;
};
// The check of the order the list's row stands on: customer, payment
// terms, lines, print model (a later refusal replaces an earlier one).
Esito_ordine_conferma Controlla_ordine_cliente(const Tabella &lista, Tabella &clienti, Tabella &condpag,
                                               Tabella &ordmovc, const Opzioni_ordini_web &web);

// The supplier order ordfor stands on: "" when it may be printed, else the
// message of the first refusal (supplier, payment, exemption, lines).
QString Controlla_ordine_fornitore(const Tabella &ordfor, Tabella &fornitor, Tabella &condpag, Tabella &tab_iva,
                                   Tabella &ordmovf);

// A write to the row record of the list: taken only while the row is still
// the order numero/data and its field campo holds mostrato (compared
// trimmed, upper case); scrivi writes the row's fields. The list lives in
// the workstation's area, which keeps the bracket's journal.
struct Scrittura_lista
{
    uint32_t record = 0;
    int numero = 0;
    QDate data{};
    std::string campo{};
    QString mostrato{};
    std::function<void(Tabella &)> scrivi{};
};
Risultato_segno Scrivi_riga_lista(Tabella &lista, const Scrittura_lista &s, bool messaggi = true);
// Several rows in one bracket (the check of a whole list, a mark on every
// row): killed at any write, the list keeps all its old rows or all the
// new ones. A row no longer as shown is left out (told with messaggi); true
// when the bracket ended, false when it was undone (a failure, shown).
bool Scrivi_righe_lista(Tabella &lista, const std::vector<Scrittura_lista> &righe, const QString &documento,
                        bool messaggi = true);
// A logical field as the list compares it: "T" or "F".
QString Testo_logico(bool v);

// The lines of a customer order into the print's line table righe
// (emptied first): each ORDMOVC line copied, with the record of its
// article, vehicle or miscellaneous code, the print description, the
// customer's own article code and the line's note. The lines copied.
struct Tabelle_righe_cliente
{
    Tabella &ordmovc, &articoli, &mezzi, &artvar, &condvend, &ordnotc;
};
int Righe_conferma_cliente(Tabelle_righe_cliente &t, Tabella &righe, int numero, const QDate &data, int mmcc, int ssss);
// The same for a supplier order (ORDMOVF), with the record of the line's
// product group.
struct Tabelle_righe_fornitore
{
    Tabella &ordmovf, &articoli, &mezzi, &artvar, &gruppi;
};
int Righe_conferma_fornitore(Tabelle_righe_fornitore &t, Tabella &righe, int numero, const QDate &data);
// The picture of each article line into its IMMAGINE (the file name
// without folder).
void Immagini_righe(Tabella &righe);

// The line codes the print skips the lookups for: the customer's special
// codes, the supplier's code prefixes.
bool Riga_senza_archivio_cliente(const QString &articolo);
bool Riga_senza_archivio_fornitore(const QString &articolo);

} // namespace vorn
