#pragma once
// The invoice archive checked again, document by document, in date order:
// the header's customer, causal, payment terms, agent and accounting
// totals; each line's VAT and miscellaneous code; the taxable amount, VAT
// and total worked out again from the lines (document discounts,
// eco-contribution, bank and stamp charges) against the stored ones; the
// document's bank-receipt instalments (EFFETTI) and accrued commissions
// (MATURATO), each record reached again through the archive's other two
// orders and counted and summed against what the payment terms give; at
// the end the numbering of every document counter. Nothing is written:
// every finding goes to the caller, in the order met.
//
// Tables are read shared and without locks; each is left where its last
// walk ended.

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace vorn {

class Tabella;

struct Archivi_verifica_fatture
{
    Tabella *fatture = nullptr, *fatmov = nullptr, *clienti = nullptr, *causamag = nullptr, *condpag = nullptr,
            *agenti = nullptr, *artvar = nullptr, *tab_iva = nullptr, *tab_mag = nullptr, *tab_agg = nullptr,
            *piacon = nullptr, *totfat = nullptr, *effetti = nullptr, *maturato = nullptr;
};

// Bounds included; an invalid date is no bound.
struct Selezione_verifica_fatture
{
    QDate dal{}, al{};
    int da_numero = 1, a_numero = 999999;
};

// One finding. A numbering finding carries counter 99; one of a missing or
// repeated number carries no document (number 0, no date).
struct Anomalia_fattura
{
    int numero = 0;
    QDate data{};
    int causale = 0, mmcc = 0, ssss = 0, pagamento = 0, contatore = 0;
    QString rag_soc{}, desccau{}, nota{};
    double tgen = 0, timp = 0, tiva = 0; // as stored in the header
};

// A document of the range, as the numbering check reads it.
struct Documento_verificato
{
    int numero = 0;
    QDate data{};
    int causale = 0, contatore = 0, mmcc = 0, ssss = 0;
    QString rag_soc{}, desccau{};
};

struct Esito_verifica_fatture
{
    bool abbandonato = false;
    int documenti = 0, anomalie = 0;
};

// The counters' rule: the documents of one counter in number order (equal
// numbers in the order met), each finding for the numbers missing between
// two documents, a repeated number and a date going backwards.
void Verifica_numerazioni(std::vector<Documento_verificato> documenti,
                          const std::function<void(const Anomalia_fattura &)> &anomalia,
                          const std::function<void(const Documento_verificato &)> &avanzamento = {});

// The whole run. documento: each document of the range as it is met (its
// record of the counters' table); avanzamento gets the phase (null: the
// same), the document's text (empty at each of its lines) and whether Esc
// may abandon now; false from it abandons the run.
Esito_verifica_fatture Verifica_fatture(const Archivi_verifica_fatture &a, const Selezione_verifica_fatture &s,
                                        const std::function<void(const Anomalia_fattura &)> &anomalia,
                                        const std::function<void(const Documento_verificato &)> &documento,
                                        const std::function<bool(const QString &, const QString &, bool)> &avanzamento);

} // namespace vorn
