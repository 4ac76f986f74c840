#pragma once
// The customer classification by category and turnover state: the selected
// customers of the company and of a contacts area, the counted invoices of
// the working year and the year before, the classified rows (state 1 with
// turnover, 2 without, 3 a contact), the count per group and category, the
// ten groupings, the cell selection of the count grid and the list of the
// customers it names. Every typed value is bound. Widget-free.
//
// Invariants:
//  1. A customer's state is decided on the join key of its turnover row
//     (never blank on a match): a turnover netting to zero is state 1.
//  2. A customer counts in a category block when its code equals the
//     block's code (an empty block takes the customers of no category), in
//     "other" when it equals none of the five or has no category; the filter of a block takes
//     exactly the customers the block counts.
//  3. The cell selection names cells by row and column of the count grid;
//     it is emptied whenever the rows change (a regrouping).
//  4. An invoice of no amount under a counted causal gives its customer
//     turnover, whichever way the invoices are summed.
//  5. Read straight (CLASSIFICA_CLIENTI, CONTEGGI_CLASSIFICAZIONE) the
//     result file is byte for byte the statements' file, the list and the
//     count by region their rows and columns.

#include "lib/statistiche/fatturati/fatturati_clienti.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace vorn {

struct Richiesta_classificazione
{
    Filtri_fatturati_clienti filtri{}; // status, group, category, province, CAP range, region, zone, agent
    bool escludi_status = false, escludi_categoria = false;
    // "Regione da provincia": its provinces (upper case); none, no condition.
    QStringList province_regione{};
    std::array<QString, 5> categorie{};
    bool fatturano = true, non_fatturano = true, contatti = true;
    QString clienti;            // "[folder/CLIENTI]" of the company
    QString clienti_contatti{}; // of the contacts area, "" none
    // Per year read: its invoices and its causals ("[folder/NAME]").
    std::vector<std::pair<QString, QString>> fatture{};
    QString risultato; // "[Area_comune_2/__CLFTCL]"
    // The invoices summed while read (somme_fonti.h) and the customer
    // tables read straight by CLASSIFICA_CLIENTI (else inside the one
    // statement of the classified rows); false: per year into #FATXXX by
    // SQL, then summed per customer into #FATOK, every step a statement.
    bool somme_in_lettura = true;
};

// The phases: customers (#CLISEL), the turnover per customer (#FATOK), the
// category descriptions keyed by upper-cased code (#CLCAT), the classified
// rows (#CLFT), sorted, into risultato; then the work tables dropped. With
// somme_in_lettura the classified rows come from one statement over the
// customer tables, the summed invoices and the categories, sorted by name,
// code and area (the file's rows as the SQL path gives them); when the
// customer tables can be read straight (Piano_clienti_classificati) one
// statement instead, whose rows are the list by name (tag 11) and whose
// reading writes the file.
std::vector<Fase_fatturati> Fasi_classificazione(const Richiesta_classificazione &r);
// The phases and then the list by name: the rows of the last statement.
std::vector<Fase_fatturati> Catena_classificazione(const Richiesta_classificazione &r);

// The plan of CLASSIFICA_CLIENTI(plan), the classified rows of r read
// straight from its customer tables in the list's order (the columns of
// the file), the result file written whole before the first row
// (fatture: the plan of FATTURATO_TESTATE, tipostat: the file of the
// categories, "" none); "" when a customer table or the result is not a
// file of a folder, or a customer table not of the fields the rows give.
QString Piano_clienti_classificati(const Richiesta_classificazione &r, const QString &fatture, const QString &tipostat);
// Its columns by name, in order: the file's, then GR1 (1).
QString Colonne_clienti_classificati();

// The groupings (tag 1 .. 11) and their captions; 11 is none ("Cliente").
struct Raggruppamento_classificazione
{
    int tag;
    const char *titolo;
    const char *gruppo; // the group text GR1 ("1" for none)
    const char *join;   // the table it joins, "" none
};
const Raggruppamento_classificazione &Raggruppamento_classificazione_tag(int tag);
// The ten items of the count grid's menu, in menu order.
std::vector<int> Voci_raggruppamento_classificazione();

// The count per group: GR1, CLATOT, CLA11 .. CLA6T over the result table;
// in_lettura: by region (tag 1) the result file read straight
// (CONTEGGI_CLASSIFICAZIONE), the same rows.
Fase_fatturati Istruzione_conteggi_classificazione(const QString &risultato, int tag,
                                                   const std::array<QString, 5> &categorie, bool in_lettura = true);
// That statement over the file of risultato ("" when it is not a file of
// a folder), its plan into valori; regioni: the file of TAB_REG, "" none.
QString Istruzione_conteggi_classificati(const QString &risultato, const QString &regioni,
                                         const std::array<QString, 5> &categorie, std::vector<SqlValue> &valori);
// The customer list grouped by the tag (11 none), by name or post code.
Fase_fatturati Istruzione_lista_classificazione(const QString &risultato, int tag, bool per_cap);

// The count grid's columns: 0 the group, 1 .. 24 CLA11 .. CLA6T, 25 CLATOT.
QString Campo_cella_classificazione(int colonna);
inline bool Totale_cella_classificazione(int colonna)
{
    return colonna > 0 && colonna < 25 && colonna % 4 == 0;
}

// The selected cells of the count grid, in the order they were added.
class Celle_classificazione
{
public:
    // A click on (riga, colonna); numero tells whether a column of that row
    // shows a number. True when the selection changed.
    bool Clic(int riga, int colonna, const std::function<bool(int colonna)> &numero);
    bool Contiene(int riga, int colonna) const;
    bool Vuota() const { return m_celle.empty(); }
    void Svuota() { m_celle.clear(); }
    const std::vector<std::pair<int, int>> &Celle() const { return m_celle; }
    // "0000305|" per cell, concatenated.
    QString Testo() const;

private:
    void Togli(int riga, int da, int a);
    std::vector<std::pair<int, int>> m_celle;
};

// The customers of the selected cells, grouped by the count's tag; gruppi:
// the group text of each row of the count grid.
Fase_fatturati Istruzione_filtro_classificazione(const QString &risultato, int tag,
                                                 const std::vector<std::pair<int, int>> &celle,
                                                 const QStringList &gruppi, const std::array<QString, 5> &categorie,
                                                 bool per_cap);

} // namespace vorn
