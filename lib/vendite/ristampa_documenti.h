#pragma once
// The reprint of stored documents through the print models of their
// causals: invoices, credit notes and the other customer documents
// (FATTURE), and transport documents of customers or suppliers (BOLLE).
// One run serves both kinds through a kind descriptor (Genere_ristampa):
// the header, line and party tables, the side of the causal, the payment
// check, the group order and the print of one loaded document.
//
// A run selects the documents (date, number, causal, account, agent, job,
// "sigla"), checks each one (causal, its print model in MODELLI, account,
// payment terms, first line), asks on each refusal whether to skip it or
// abandon the run, gathers the good ones into groups by print model and
// stock-summary flag in the order they are first met, and prints each
// group as one job, in (section,) number and date order, through the
// document's own print.
// An invoice is loaded from the files and its totals recomputed from its
// stored lines; a recomputed total other than the stored one is told and
// the recomputed one printed. A transport document prints as its own form
// prints it, without that check.
//
// Invariants:
//  1. Nothing stored is written: no header, line, extra-data or totals
//     record, no archive PDF; no lock outlives the load of one document.
//  2. An abandoned run prints nothing, also for the documents accepted.
//  3. A document is printed at most once per run, in its group's order.

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Avanzamento;
class Documento_base;
class Documento_fattura;
class Documento_trasporto;
struct Stampa_fattura;

namespace report {
struct PageList;
} // namespace report

struct Selezione_ristampa
{
    QDate data_iniziale, data_finale;           // null: not given
    int numero_iniziale = 0, numero_finale = 0; // 0: not given
    int causale = 0;                            // 0: any
    int mmcc = 0, ssss = 0;                     // both above 0, else any account
    int agente = 0, commessa = 0;               // 0: any
    QString sigla;                              // empty: any
    bool copia_uso = false;                     // "Copia uso amministrativo"
};

struct Documento_ristampa
{
    uint32_t record = 0;
    QString ordine; // [SEZIONALE +] number right-aligned in 6 + "yyyymmdd"
};

struct Gruppo_ristampa
{
    QString chiave;      // the model name padded to 10, then the AGG_PRE4 flag
    QString descrizione; // the model's DESC and the flag's words
    std::vector<Documento_ristampa> documenti;

    QString Modello() const { return chiave.left(10).trimmed(); }
    QString Flag() const { return chiave.mid(10, 1).trimmed(); }
};

enum class Esito_selezione { Documenti, Nessuno, Abbandonata };

// How one group prints: its pages collected here, the stock held at the
// customer (0 no, 1 yes) as decided once for the group.
struct Stampa_gruppo
{
    report::PageList *pagine = nullptr;
    int riepilogo_giacenze = 0;
};

// What one kind of document brings to the run.
struct Genere_ristampa
{
    QString testate, righe; // "FATTURE", "FATMOV"; "BOLLE", "BOLMOV"
    QString conti;          // the party table: "CLIENTI" or "FORNITOR"
    QString tipo_conto;     // Trova_conto's kind: "C" or "F"
    QString nome_conto;     // "Cliente", "Cliente/Fornitore" in the refusals
    // The causal's CLI_FOR a document must have; one of the other side is
    // skipped without a word ("" takes any).
    QString lato;
    bool sezionale = false; // the group order starts with SEZIONALE
    bool giacenze = true;   // the stock held at the customer may print
    QString senza_modelli;  // the message of a run with no group
    // Whether the payment terms are checked, by the header's TIPO_CAUSA.
    std::function<bool(const QString &tipo)> pagamento;
    // Loads the stored document of the header record and prints it into
    // the group's pages; false when not printed (told).
    std::function<bool(uint32_t record, const Stampa_gruppo &g)> stampa;
    // After each document: the buffer emptied, locks released.
    std::function<void()> nuovo;
};

// The invoices' kind on doc; the transport documents' on doc, of the
// customers or of the suppliers.
Genere_ristampa Genere_fatture(Documento_fattura &doc, const Selezione_ristampa &s);
Genere_ristampa Genere_ddt(Documento_trasporto &doc, bool fornitori);

// The selection and the checks (questions asked as they come); groups
// sorted. Nessuno when nothing matched (told here).
Esito_selezione Seleziona_documenti_ristampa(Documento_base &doc, const Genere_ristampa &g, const Selezione_ristampa &s,
                                             std::vector<Gruppo_ristampa> &gruppi, Avanzamento *avanzamento);
Esito_selezione Seleziona_documenti_ristampa(Documento_fattura &doc, const Selezione_ristampa &s,
                                             std::vector<Gruppo_ristampa> &gruppi, Avanzamento *avanzamento);

// What the invoice print shows beside the stored codes of the loaded
// invoice: payment terms, agent, job.
void Descrizioni_stampa(Documento_fattura &doc, Stampa_fattura &s);

// The whole run on doc (opened on a buffer of its own): the documents
// printed.
int Ristampa_documenti(Documento_base &doc, const Genere_ristampa &g, const Selezione_ristampa &s,
                       Avanzamento *avanzamento);
int Ristampa_documenti(Documento_fattura &doc, const Selezione_ristampa &s, Avanzamento *avanzamento);

} // namespace vorn
