#pragma once
// The print of the invoices a deferred run made (the rows of _FATTURE):
// which of them a print takes, and the print itself through the invoice's
// own print routine, every invoice loaded from FATTURE with its totals
// recomputed from the stored lines, the pages of all of them sent as one
// job on the device of the causal's print model (its printer, copies and
// dialog), the page numbers counted per invoice. Under the lines the
// customer's stock held at the customer or, in its place, its packaging
// balance, as the invoice print gives them.
//
// The labels the deferred print sets its own way over the invoice's:
//   LBS_SCADENZE14/58  "<amount>/<due date>" of each instalment with an
//                      amount and a date, each followed by two blanks
//   LBS_DSCONTOMERCE   "Sconto Incondizionato Merce : € <amount> <the
//                      description of TAB_MAG.SCO_MERCE in TAB_IVA>"
//   LBS_SCONTI         the document's discounts as plain numbers, each
//                      followed by a blank (none for a zero one), trimmed:
//                      10, 0 and 2 give "10  2"; empty when the first VAT
//                      slot has no goods
//   LBS_TSPE1..6, LBS_TSPE  the charges of each slot and their sum,
//                      without the "++" ones (these count in the taxable only)
//   LBS_TECO, LBS_TECO1..6, LBS_BOLLI, LBS_RITENUTA  empty
//
// Invariants:
//  1. Nothing stored is written: only SELSTAMPA of the run's own _FATTURE;
//     no lock outlives the load of one invoice; no archive PDF is written.
//  2. An invoice is printed at most once per print, in the order of its mode.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Documento_fattura;
class Tabella;
struct Totali_fattura;

namespace report {
class Report;
}

// The print menu's items (their Tag): every invoice, those of the
// customers not mailed / mailed (ordinary e-mail only), chosen / not chosen.
enum Voce_stampa_differite {
    Stampa_tutte = 1,
    Stampa_non_inviate = 2,
    Stampa_inviate = 3,
    Stampa_selezionati = 4,
    Stampa_non_selezionati = 5,
};

// Writes SELSTAMPA (1 or 0) of every _FATTURE row from its customer's
// _CLISEL row (the first with its MMCC and SSSS; none: 0) under the menu
// item; each row reached calls avanza with its record number. Both tables
// end in natural order. Rows marked 1.
int Segna_stampa_differite(Tabella &fatture, Tabella &clisel, int voce, const std::function<void(int)> &avanza = {});

// The FATTURE records (PUNTAFAT) a print takes: item 1 every row in the
// order of generation, the others the rows marked 1 by invoice number.
// Rows without a number or an invoice are left out.
std::vector<uint32_t> Fatture_stampa_differite(Tabella &fatture, int voce);

struct Stampa_differite
{
    int voce = Stampa_tutte;
    QString modello;                 // the causal's print model (CAUSAMAG.MODULO)
    bool riepilogo_giacenze = false; // the stock-summary switch of the confirmation
};

// Prints the item's invoices as one job; item 3 one copy whatever the
// model says. Invoices printed.
int Stampa_fatture_differite(Tabella &fatture, const Stampa_differite &s);

// The labels of the deferred print over the invoice's (above); the
// description of the goods-discount VAT code and the document's discount
// text (Sconti_fattura_differita) are given.
void Etichette_fattura_differita(report::Report &rep, const Totali_fattura &t, const QString &iva_sconto_merce,
                                 const QString &sconti = {});
// "10  2" for discounts 10, 0 and 2.
QString Sconti_fattura_differita(double sconto1, double sconto2, double scontopag);
// The description of TAB_MAG.SCO_MERCE in TAB_IVA, "" when none.
QString Descrizione_iva_sconto_merce(Tabella &tab_mag, Tabella &tab_iva);
// The hook of Stampa_fattura::etichette for every print of the run's
// invoices (the print and their PDF copies), over doc's tables.
std::function<void(report::Report &, const Totali_fattura &)> Etichette_differite(Documento_fattura &doc);

} // namespace vorn
