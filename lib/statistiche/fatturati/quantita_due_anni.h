#pragma once
// The quantities that left the firm over the current and the previous
// working year taken whole, article by article: sold directly (invoice and
// receipt lines whose causal counts in turnover, retail-sale unloads) and
// consumed as a component of the products sold (a product's quantities
// times the component's quantity), with the article's last load date. Each
// year comes with the causals its codes are read by (the form gives the
// current year's to both).
// A product of a bill of materials gets no row; an article without direct
// quantity above 0 neither. Lines are reached by seeks on line kind and
// article, never by scanning a line table.

#include "lib/statistiche/piattaforma/tabelle_analisi.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vorn {

class Avanzamento;
class Operazione_lunga;
class Passo_operazione;
class Tabella;
struct Valori_selezione_articoli;

// One year's line tables, each on its order by line kind and article
// (FATMOV 2, MOVDET 4, RICMOV 2), and its causals (record number = code).
struct Anno_quantita
{
    Tabella *fatmov = nullptr, *movdet = nullptr, *ricmov = nullptr, *causamag = nullptr;
};

struct Quantita_articolo
{
    double diretta = 0, componente = 0;
    QDate ultimo_carico{};
};

// "_ARTXSOF": one row per article listed.
Tabella_analisi Tabella_quantita_due_anni();

struct Esito_quantita_due_anni
{
    int righe = 0;
    bool abbandonato = false;
};

// Walks the articles of the selection once, in its order, and appends the
// rows to lavoro (emptied by the caller). anni: the current year first.
// artcom: the bills of materials. The walk asks "Si vuole abbandonare ?"
// after an Esc, captioned titolo.
Esito_quantita_due_anni Quantita_due_anni(Tabella &articoli, Tabella &artcom, const Valori_selezione_articoli &v,
                                          const std::vector<Anno_quantita> &anni, Tabella &lavoro,
                                          Avanzamento *avanzamento, const QString &titolo);

} // namespace vorn
