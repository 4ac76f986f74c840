#pragma once
// The statements of the article turnover by years and of the customer and
// article turnover by years, over the document lines: the selected
// articles (#ARTSEL) and customers (#CLISEL), the counted lines of the
// years read (#FATXXX, the line union of fonti_fatturato.h, each branch
// summed while read per year or month), the yearly amounts and quantities
// per article and line-side groups (#FATDOC, each year summed over its date
// range), the merge with the selections
// (#FATSEL) and the result, one row per combination of the four group
// values. With an article attribute filter the lines are first cut to the
// range of the selected codes (least to greatest upper-cased code of
// #ARTSEL). Every typed value is bound. Widget-free.

#include "lib/statistiche/fatturati/fatturati_clienti.h"

#include <array>

namespace vorn {

class Condizioni_sql;
class Parametri_sql;

// The article filters (trimmed, upper case; blank for none).
struct Filtri_articoli_fatturati
{
    QString articolo{}, categoria{}, tipo_prod{}, gruppo{}, classe{};
    std::array<QString, 5> status{}; // STATUS, STATUSA .. STATUSD
    // An attribute filter (the code is none).
    bool Attributi() const;
    bool Attivi() const { return !articolo.isEmpty() || Attributi(); }
    // Their conditions on alias k (its code column codice), in the forms' order.
    void Condizioni(Condizioni_sql &c, const QString &k, const QString &codice) const;
};

struct Richiesta_fatturati_articoli
{
    std::array<Livello, 4> livelli{Livello::Articolo_codice, Livello::Disattivato, Livello::Disattivato,
                                   Livello::Disattivato};
    Periodo_fatturato periodo{};
    QList<int> anni{}; // the years read, the run's first
    Documenti_fatturato documenti = Documenti_fatturato::Fatture;
    bool escludi_qta_zero = false; // "Esclude le qtà ad importo Zero, Omaggi, Garanzie ..."
    bool tutti = false;            // "Tutti": every selected article, without turnover too
    Filtri_articoli_fatturati articoli{};
};

// The merge's joins to the selections (#CLISEL C on the customer, #ARTSEL
// A on the article; null: not built) with their filters again as one
// WHERE line, so that the rows outside a selection drop out.
void Join_selezioni_fatturati(std::vector<QString> &s, Parametri_sql &par, const Filtri_fatturati_clienti *clienti,
                              const Filtri_articoli_fatturati *articoli);

// The position (1..4) of the level by article code or description, 0 none.
int Livello_articolo(const std::array<Livello, 4> &livelli);

Catena_fatturati Catena_fatturati_articoli(const Richiesta_fatturati_articoli &r);

enum class Ordine_ultimo_livello {
    Normale,
    Fatturato_discendente,
    Fatturato_ascendente,
    Qta_discendente,
    Qta_ascendente
};

struct Richiesta_fatturati_clienti_articoli
{
    std::array<Livello, 4> livelli{Livello::Cliente, Livello::Articolo_codice, Livello::Disattivato,
                                   Livello::Disattivato};
    Periodo_fatturato periodo{};
    QList<int> anni{};
    Documenti_fatturato documenti = Documenti_fatturato::Fatture;
    bool escludi_qta_zero = false;
    Ordine_ultimo_livello ordine = Ordine_ultimo_livello::Normale;
    int mmcc = 0, ssss = 0;
    Filtri_fatturati_clienti clienti{}; // agente: invoice lines of that agent only
    Filtri_articoli_fatturati articoli{};
};

Catena_fatturati Catena_fatturati_clienti_articoli(const Richiesta_fatturati_clienti_articoli &r);

// The ORDER BY of the customer and article result: the sort key right
// before the column of the last level in use.
QString Ordine_fatturati_clienti_articoli(const std::array<Livello, 4> &livelli, Ordine_ultimo_livello ordine);

} // namespace vorn
