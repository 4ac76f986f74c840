#pragma once
// The line rules customer orders and quotes share, written once over the
// line buffer whose quantity field is named by the caller (QTAORD in
// orders, QTA in quotes): a line's share of the running totals, the re-pricing
// after another price list, the totals and VAT summary of the live lines,
// and the numbering of a new document under the counter's lock.

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Tabella;
struct Dati_importo_riga;
struct Parti_riga;
struct Totali_correnti;
struct Totali_ordine;

// The records of a document table whose first order begins with NUMERO (6)
// + DATA, in that order.
std::vector<uint32_t> Record_documento_cliente(Tabella &t, int numero, const QDate &data);
// The record of document numero/data in a header table (read again, first
// order); 0 when there is none.
uint32_t Record_numero_data(Tabella &testate, int numero, const QDate &data);
// The record exists and is not deleted; the table stays on it.
bool Record_vivo(Tabella &t, uint32_t record);
// The live records of a number in a table whose first order is
// STR(NUMERO,6) (a document numbered alone: its header, lines or notes),
// in key order.
std::vector<uint32_t> Record_numero(Tabella &t, int numero);
// The number a counter of TAB_MAG record 1 gives next: the field + 1, the
// numbers live in testate (first order STR(NUMERO,6)) skipped.
// Each number tried is handed to `prova` before it is sought.
int Numero_libero_contatore(Tabella &testate, Tabella &tab_mag, const char *campo,
                            const std::function<void(int)> &prova = {});
// The counter's value, read afresh (0 without the record).
int Valore_contatore(Tabella &tab_mag, const char *campo);
// A stored document header taken for a load: live, locked (waited for, the
// lock window naming documento + " n. N del D") and still live under the
// lock; numero and data read from it. False: gone or the wait given up (a
// lock taken is left to the caller's release).
bool Blocca_testata_documento(Tabella &t, uint32_t record, const QString &documento, int &numero, QDate &data);

// The current buffer line out of ('-') or into ('+') the running totals;
// '+' also stores its IMPORTO. The computed amount (0 for amount-only lines).
double Importo_dettaglio_cliente(Tabella &buffer, const char *campo_qta, Totali_correnti &correnti, char segno);

// A stored line's share of the running totals: its amount as stored (the
// prices and discounts of d are not read).
Parti_riga Parti_riga_memorizzata(const Dati_importo_riga &d);

inline QString Domanda_listino_cliente()
{
    return QStringLiteral("SI VOGLIONO RICALCOLARE I PREZZI E LE % DI SCONTO E PROVVIGIONE ?");
}

// Re-prices the live article lines after the question (riprezza on the
// current line); the count re-priced, -1 when refused. listino receives the
// new list whatever the answer. esclusa: a line kept as it is without being
// asked about (none: every article line); nessuna: the message shown when
// no line was re-priced (empty: none); domanda: the question's last line;
// riga: told each row's number before it is looked at.
int Cambia_listino_cliente(Tabella &buffer, int &listino, int nuovo, const std::function<bool()> &riprezza,
                           const std::function<bool()> &esclusa = {}, const QString &nessuna = {},
                           const QString &domanda = Domanda_listino_cliente(),
                           const std::function<void(uint32_t)> &riga = {});

// Whose rules the totals follow: a document being entered, or the stored
// lines of an order confirmation's print (customer or supplier). A
// confirmation takes every line with a code; a line whose VAT is refused
// is told through errore_iva and left out, and the walk goes on.
enum class Regole_totali { documento, conferma_cliente, conferma_fornitore };

struct Dati_totali_cliente
{
    const char *campo_qta = "QTA";
    double sconto1 = 0, sconto2 = 0, scontopag = 0, provage = 0;
    int codage = 0;
    QDate data;
    QString esenzione;  // the customer's VAT exemption code
    bool natura = true; // the check's run tests the e-invoice VAT natures (sales)
    Regole_totali regole = Regole_totali::documento;
    std::function<void(int stato, const QString &codice)> errore_iva{};
    // The check's run: the split tells nothing, the caller names the line.
    bool split_muto = false;
    // Supplier documents: an "IM" gift is valued as goods are (the document
    // discounts applied), only "SM" and "OM" lines keep their amount; the
    // "++" charges stay out of the expenses total (not of the taxable).
    bool regole_fornitore = false;
    bool libere_senza_iva = false; // a ".2" line without VAT code is out of the VAT summary
};
// Totals of the live lines (customer and supplier documents). conferma: the check's run (every line, VAT
// refusals stop it, the commission fallback). riga: called per line taken,
// on it, with its net amount.
void Calcola_totali_cliente(Tabella &buffer, Tabella &tab_iva, const Dati_totali_cliente &d, bool conferma,
                            Totali_ordine &totali, int *stato,
                            const std::function<void(uint32_t record, double netto)> &riga = {});

// After the check's totals: the VAT-split refusals, then the question when
// the document's VAT and the customer's split-payment setting differ; the
// totals too large for the header's fields. False: refused (shown).
bool Controllo_totali_cliente(const Totali_ordine &totali, int split_cliente, const Tabella &testate);

struct Parametri_numero_cliente
{
    const char *contatore = nullptr; // the counter's field in TAB_MAG
    QDate data{};
    QString documento{};   // named in the messages ("Ordine", "Preventivo")
    QString campo_sigla{}; // the control blamed when no number is left
    int numero = 0;        // typed, 0 for the next free one (filled here then)
    // The counter + 1 itself refused outside 1..999999 before the search.
    bool limiti_contatore = false;
    // Filled here: numero is a new one off the counter; the control to
    // focus after a refusal ("" when accepted).
    bool assegnato = false;
    QString campo_errore{};
};
// The number of a new document under the counter's lock: a typed number
// free and not above the counter, or the counter + 1 skipping stored
// numbers.
bool Conferma_numero_cliente(Tabella &tab_mag, Tabella &testate, Parametri_numero_cliente &p);

} // namespace vorn
