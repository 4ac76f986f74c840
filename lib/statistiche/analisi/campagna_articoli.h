#pragma once
// The sheet of a sales campaign's articles: per article of the selection
// (or of a chosen list of records) its stock, the quantities committed to
// customer orders, a sales forecast from last year's orders, the pieces
// promised in running campaigns, a scrap hypothesis and three availability
// hypotheses, what the customer bought in the last two years, and the
// commercial data for the customer (translated description, prices and
// discounts of three lists and of the customer's, the components'
// discounted price, notes, dimensions). The orders, campaigns and invoices
// are read first, each line table once, straight, their lines summed per
// code and date range while read (SOMME_CODICI's sums), each year's
// invoices with its own causals, into one table of sums by code in memory
// (or, switched off, by the grouped statements); the lists, groups,
// translations, notes and components are read once into memory when the
// run reads most of them (a short chosen list seeks its own). Each row goes
// to "_ACAMANA" once, whole; a row with components is written again with
// them. Widget-free.

#include "lib/controlli/orologio.h"
#include "lib/liste/selezione_articoli.h"
#include "lib/statistiche/piattaforma/tabelle_analisi.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <array>
#include <vector>

namespace vorn {

class Avanzamento;
class SqlConnection;
class Tabella;

// "_ACAMANA": the sheet's rows, indexed on CODICE.
Tabella_analisi Tabella_campagna_articoli();

struct Selezione_campagna_articoli
{
    Valori_selezione_articoli articoli;
    QSet<uint32_t> record{}; // chosen articles (empty: the range)
    int mmcc = 0, ssss = 0;  // the customer (0, 0: none)
    QString lingua, link;    // translation language, photo prefix
    std::array<int, 3> listini{1, 7, 4};
    int listino_cliente = 0; // 0: none
    QDate impegno, inizio_campagna, fine_campagna;
    double scarto = 6, minimo = 3;
    QDate oggi = Oggi();
    bool somme_in_lettura = true; // the phases' lines summed while read (false: grouped statements)
};

struct Archivi_campagna_articoli
{
    Tabella *articoli, *listini, *gruppi, *arttra, *artnote, *artcom;
};

struct Anno_area;

// The tables read by SQL by their bracketed paths: ORDMOVC, CAMPADET, and
// FATMOV of each year read (the working year first) with the CAUSAMAG it is
// joined to.
struct Tabelle_campagna_articoli
{
    QString ordmovc, campadet;
    std::vector<std::pair<QString, QString>> fatture;
};

// FATMOV of every year that has one, each joined to the working year's
// CAUSAMAG; none when the working year has no causals.
std::vector<std::pair<QString, QString>> Fatture_campagna(const std::vector<Anno_area> &anni);

// The scrap hypothesis: the percentage of the stock (half up, with its
// sign), at least the minimum.
double Ipotesi_scarto(double giacenza, double percentuale, double minimo);

struct Esito_campagna_articoli
{
    int righe = 0;
    bool abbandonato = false;
    QString errore; // a failed statement's message
};

Esito_campagna_articoli Calcola_campagna_articoli(const Archivi_campagna_articoli &a,
                                                  const Tabelle_campagna_articoli &t, SqlConnection &sql,
                                                  const Selezione_campagna_articoli &s, Tabella &lavoro,
                                                  Avanzamento *avanzamento);

} // namespace vorn

namespace vorn {

// "_ARTSAR": the campaign's chosen articles (CODICE, DESC, PUNTA); a row
// counts when its PUNTA (the article's record) is above 0.
Tabella_analisi Tabella_selezione_campagna();
QSet<uint32_t> Record_selezione_campagna(Tabella &lista);

// A document kind the list is filled from: the menu item, its header and
// line tables, the number and date fields (date empty: none), whether the
// causal is part of the key, whether every line counts (else only kind
// "A") with the article's own description.
struct Documento_campagna
{
    int tipo;
    const char *voce, *testata, *righe, *numero, *data;
    bool causale, campagna;
};
// The eight kinds in the menu's order.
const std::vector<Documento_campagna> &Documenti_campagna();
const Documento_campagna *Documento_campagna_tipo(int tipo);

// Replaces the list with the article lines of the document the header
// table is on (the lines sought in the line table's order 1, each of a
// known article of ARTICOLI). Result: the rows written.
int Importa_documento_campagna(const Documento_campagna &d, Tabella &testata, Tabella &righe, Tabella &articoli,
                               Tabella &lista);

} // namespace vorn
