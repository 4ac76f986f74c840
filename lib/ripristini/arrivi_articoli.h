#pragma once
// Expected arrivals of goods (ARTARRIV) and the economic lot they leave in
// the articles: the whole part of LOTTO_ECON the total arriving quantity of
// the article, the decimals the arrival group of its first row. An article's
// own lot is kept beside its rows (LOTTO_PRE) and given back when it leaves
// the list; an article never listed keeps its lot. The caller
// holds ARTICOLI whole and ARTARRIV exclusive; the new lots are worked out
// first, then the old arrival rows are deleted, the new ones appended and
// every lot that changes written in one posting bracket, so a failed write,
// Esc (with "Si vuole abbandonare ?") or a killed process leaves the old
// list and lots or the new ones whole.

#include "lib/ripristini/scrittura_registrata.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

struct Riga_arrivo
{
    QString articolo{}, desc{};
    int qta = 0;
    QString gruppo{}, note{};
    uint32_t punta = 0; // the article's record; 0: not stored
    bool eliminato = false;
};

// The amount of a row: its quantity, and for the article's first row the
// group's first three characters as the decimals ("25" gives ,25; "1234"
// gives ,123; not a number gives ,0).
double Quota_arrivo(int qta, const QString &gruppo, bool prima);
// The lot of every article named by a stored row (not marked, punta > 0).
std::map<uint32_t, double> Lotti_arrivi(const std::vector<Riga_arrivo> &righe);

struct Esito_arrivi : Esito_scrittura
{
    int righe = 0;    // arrival rows stored
    int articoli = 0; // lots changed
};

// Stores righe as the whole list (empty: the list emptied and every listed
// article's own lot given back). stato is shown first; when given,
// stato_articoli while the articles are walked and stato_scrittura while
// the list and the lots are written.
Esito_arrivi Scrivi_arrivi(Tabella &articoli, Tabella &artarriv, const std::vector<Riga_arrivo> &righe,
                           Avanzamento *avanzamento, const QString &titolo, const QString &stato,
                           const QString &stato_articoli = {}, const QString &stato_scrittura = {});

} // namespace vorn
