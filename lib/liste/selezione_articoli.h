#pragma once
// The selection of articles (ARTICOLI) or vehicle models (MEZZI) that list
// and batch forms share: a range of keys in a chosen index order and
// equality filters on category, product type, the five status codes,
// group, class and the usual supplier. The values as the form hands them,
// their SQL conditions (every value bound) and the walk of the table in the
// chosen order. Widget-free; the controls are selezioni/selezione_articoli.h.
//
// Invariants:
//  1. A range always has both ends, an empty one too: an emptied range
//     takes only records whose key is empty, never the whole table.
//  2. The walk and the SQL conditions take the same records of a table
//     whose keys and filter fields are upper case, except the supplier: the
//     SQL tests it only when both numbers are above 0, the walk whenever one
//     is (a master code alone then takes suppliers with sub-account 0).

#include <QString>

#include <functional>
#include <vector>

namespace vorn {

class Condizioni_sql;
class Tabella;

// An index order offered by "Tipo ordinamento".
struct Ordine_selezione
{
    QString voce;      // "per codice articolo"
    int ordine;        // SetOrder number
    const char *campo; // key field
    int lunghezza;     // width of the range edits
};
// ARTICOLI: code, description, supplier's code, location and EAN code (the
// first `quanti`); MEZZI: code and description.
std::vector<Ordine_selezione> Ordini_selezione_articoli(bool mezzi, int quanti = 5);

struct Valori_selezione_articoli
{
    int ordine = 1;
    QString campo = QStringLiteral("CODICE"); // key field of the order
    QString da{}, a{};                        // the range (upper case)
    // Filters: trimmed texts, empty = none.
    QString categoria{}, tipo_prod{}, status{}, statusa{}, statusb{}, statusc{}, statusd{}, gruppo{}, classe{};
    int mmcc = 0, ssss = 0; // usual supplier (MMCC_FORAB, SSSS_FORAB)
};

// The range and the filters as conditions on the table's alias ("A" gives
// "A.CODICE"; empty: bare field names). The description order compares
// UPPER of the field. codice: the expression the code order's range is on
// when not the table's own CODICE (an order line's code, whose item may be
// missing). maiuscolo: every field compared in upper case (range and
// filters), for tables whose codes may hold small letters.
void Condizioni_articoli(Condizioni_sql &c, const Valori_selezione_articoli &v, const QString &alias,
                         const QString &codice = {}, bool maiuscolo = false);

// Whether the record the table is on passes the filters (not the range).
bool Articolo_nei_filtri(const Tabella &t, const Valori_selezione_articoli &v);

// The walk: the table in the chosen order from the start key on (a scope
// on the range), each record inside the range and the filters handed to
// lavoro. passo runs once per record read with its key (status and Esc);
// false from it or from lavoro stops the walk. Result: the records handed
// over, -1 when stopped.
int Scorri_articoli(Tabella &t, const Valori_selezione_articoli &v, const std::function<bool(Tabella &)> &lavoro,
                    const std::function<bool(const QString &chiave)> &passo = {});

} // namespace vorn
