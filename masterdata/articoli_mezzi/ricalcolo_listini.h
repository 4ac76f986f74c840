#pragma once
// Price tools of the article card, on the card's texts only: the
// recalculation of the lists from the rules of TAB_RLI, the conversion of a
// list into the base price less a discount, and the net and VAT-inclusive
// prices of the lists.

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace vorn {

class Tabella;

struct Regola_listino
{
    int listino_ag = 0; // 1..30, 31 = last cost
    int listino_pr = 0; // 1..30, 31 last, 32 average, 33 previous, 34 order cost
    QString tipo_pr;    // P, R, M, D or blank
    double per_var = 0;
    QString arr_tip; // M, E, D or blank
    int arr_dec = 0;
    QString codiva;
};

// The rules in the table's order 1 (record order without an index).
std::vector<Regola_listino> Leggi_regole_listini(Tabella &tab_rli);

// The card's field texts by field name ("PREZZO_3", "RICARICO3",
// "COSTO_ULT" ...).
using Leggi_testo = std::function<QString(const QString &campo)>;
using Scrivi_testo = std::function<void(const QString &campo, const QString &testo)>;

// Applies the rules in order, each reading what the ones before wrote. A
// rule with negative rounding decimals is skipped with a message.
void Applica_regole_listini(const std::vector<Regola_listino> &regole, const QString &codice_iva, bool esclisric,
                            const Leggi_testo &leggi, const Scrivi_testo &scrivi);

// List n as the base list's price less a discount; false when nothing changed.
bool Converti_in_listino_base(int n, int base, const Leggi_testo &leggi, const Scrivi_testo &scrivi);

// Net and VAT-inclusive price of a price: with scorporo the price includes
// VAT. Both 0 when the price is 0; with no rate the side not given is 0.
std::pair<double, double> Netto_ivato(double prezzo, double aliquota, bool scorporo);

// The captions of the price popup, one per list with a price ("" for the
// others).
QStringList Voci_prezzi_iva(const Leggi_testo &leggi, double aliquota, bool scorporo);

} // namespace vorn
