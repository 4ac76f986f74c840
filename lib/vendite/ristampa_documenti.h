#pragma once
// The reprint of stored customer documents (FATTURE): invoices, credit
// notes and the other documents whose causal names a print model.
//
// A run selects the documents (date, number, causal, customer, agent, job,
// "sigla"), checks each one (causal, its print model in MODELLI, customer,
// payment terms, first line), asks on each refusal whether to skip it or
// abandon the run, gathers the good ones into groups by print model and
// stock-summary flag in the order they are first met, and prints each
// group as one job, in section, number and date order, through the
// invoice's own print.
// Each document is loaded from the files and its totals recomputed from
// its stored lines; a recomputed total other than the stored one is told
// and the recomputed one printed.
//
// Invariants:
//  1. Nothing stored is written: no record of FATTURE, FATMOV, FATALT or
//     TOTFAT, no archive PDF; no lock outlives the load of one document.
//  2. An abandoned run prints nothing, also for the documents accepted.
//  3. A document is printed at most once per run, in its group's order.

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Avanzamento;
class Documento_fattura;
struct Stampa_fattura;

struct Selezione_ristampa
{
    QDate data_iniziale, data_finale;           // null: not given
    int numero_iniziale = 0, numero_finale = 0; // 0: not given
    int causale = 0;                            // 0: any
    int mmcc = 0, ssss = 0;                     // both above 0, else any customer
    int agente = 0, commessa = 0;               // 0: any
    QString sigla;                              // empty: any
    bool copia_uso = false;                     // "Copia uso amministrativo"
};

struct Documento_ristampa
{
    uint32_t record = 0;
    QString ordine; // SEZIONALE + number right-aligned in 6 + "yyyymmdd"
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

// The selection and the checks (questions asked as they come); groups
// sorted. Nessuno when nothing matched (told here).
Esito_selezione Seleziona_documenti_ristampa(Documento_fattura &doc, const Selezione_ristampa &s,
                                             std::vector<Gruppo_ristampa> &gruppi, Avanzamento *avanzamento);

// What the invoice print shows beside the stored codes of the loaded
// invoice: payment terms (with the cash payment kind), agent, job.
void Descrizioni_stampa(Documento_fattura &doc, Stampa_fattura &s);

// The whole run on doc (opened on a buffer of its own): the documents
// printed.
int Ristampa_documenti(Documento_fattura &doc, const Selezione_ristampa &s, Avanzamento *avanzamento);

} // namespace vorn
