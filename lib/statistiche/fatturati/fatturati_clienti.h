#pragma once
// The statements of customer turnover by years: the selected customers
// (#CLISEL), the counted documents of the years read (#FATXXX, the header
// union of fonti_fatturato.h, each branch summed per customer, year or
// month, sign and agent; with an attribute filter kept to the range of the
// selected customers' codes), the yearly sums per customer and
// document-side groups (#FATDOC, each year summed over its date range),
// the merge with the customers (#FATSEL, with a zero row per customer
// without turnover for "Tutti") and the result (#FATOK for a list by
// customer alone). The three middle tables are DBF work tables when the
// years' documents are many (Tabella_intermedia); a "#" #FATXXX or
// #FATSEL is read as a subquery of the next phase instead. Every typed
// value is bound. Widget-free.

#include "lib/statistiche/piattaforma/fonti_fatturato.h"
#include "lib/statistiche/piattaforma/livelli_statistica.h"
#include "platform/sql/sql_connection.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace vorn {

class Condizioni_sql;

// The customer attribute filters (trimmed, upper case; 0 for none).
struct Filtri_fatturati_clienti
{
    QString codiso{}, status{}, gruppo{}, categoria{}, provincia{}, dacap{}, acap{};
    int regione = 0, zona = 0, agente = 0;
    // Any attribute filter (the agent is none).
    bool Attivi() const;
    // Their conditions on alias k, in the form's order.
    void Condizioni(Condizioni_sql &c, const QString &k) const;
};

struct Richiesta_fatturati_clienti
{
    std::array<Livello, 4> livelli{Livello::Cliente, Livello::Disattivato, Livello::Disattivato, Livello::Disattivato};
    Periodo_fatturato periodo{};
    QList<int> anni{}; // the years read, the run's first
    Documenti_fatturato documenti = Documenti_fatturato::Fatture;
    bool merce_e_spese = false;
    bool tutti = false; // "Tutti": every selected customer, without turnover too
    int mmcc = 0, ssss = 0;
    Filtri_fatturati_clienti filtri{};
    // Only invoices naming an agent (CODAGE > 0) whose name in capitals lies
    // from agente_da to agente_a (trimmed, both ends included, bound); with
    // "Tutti" the zero rows are the customers of those agents. The rows
    // carry the agent's code and name (F_AGE, F_NOM) after GR1, and the
    // customer's name is RAG_SOC alone.
    bool per_agente = false;
    QString agente_da{}, agente_a{};
    // Folder of the DBF work tables of large intermediates ("": all "#"),
    // and the rows above which an intermediate is one.
    QString cartella_lavoro{};
    int64_t soglia_lavoro = Soglia_tabella_lavoro;
    // The "#" intermediates read as subqueries of the next phase, not
    // written (false: every one written).
    bool sottoquery = true;
};

struct Fase_fatturati
{
    QString stato;
    std::vector<QString> righe;
    std::vector<SqlValue> valori;
    int fase = 0;                      // its number in the error message
    std::vector<SqlColumnHint> tipi{}; // of its INTO table
    QString etichetta{};               // its word there in place of the number ("Causali")
    bool solo_stato = false;           // its status text alone: no statement
};

struct Catena_fatturati
{
    std::vector<Fase_fatturati> fasi;
    bool lista_per_cliente = false; // one level, "Cliente": the result kept in #FATOK
    QString avvisi{};               // the tables the years lack, one message
    // The years AREEDIT does not give (unlisted, listed twice, without its
    // folder); none when AREEDIT is missing.
    QList<int> anni_esclusi{};
};

Catena_fatturati Catena_fatturati_clienti(const Richiesta_fatturati_clienti &r);

// The selected customers into the work table into: code, name with the
// additional descriptions, address, phones, attributes, ROWID and the group
// values GR1..GR4 of the levels; one customer when mmcc and ssss are above 0.
// ragione_sola: the name without the additional descriptions, in RAG_SOC
// and in the level "Cliente".
Fase_fatturati Fase_clienti_selezionati(const std::array<Livello, 4> &livelli, int mmcc, int ssss,
                                        const Filtri_fatturati_clienti &filtri, const QString &into, int fase,
                                        bool ragione_sola = false);

// The columns of the customer that stand after a "Cliente" level.
QString Colonne_cliente_fatturati();

} // namespace vorn
