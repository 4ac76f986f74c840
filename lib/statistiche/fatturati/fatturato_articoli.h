#pragma once
// The article turnover analysis: the articles of a range (in one of five
// code orders, with their filters) walked one by one, each one's invoice
// lines, retail sales and returns and receipt lines of a period summed into
// one row of the work table _ARTXFAT (net and gross turnover, quantity,
// cost, the turnover that carries a cost, commission, latest date), the
// group key and the article's text written with it; then the two
// statements over the table that give the list (detail or one row per
// group, with margin, mean price, mean cost and mean discount). Esc is
// polled per article and per document line. Widget-free.

#include "lib/liste/selezione_articoli.h"
#include "lib/statistiche/analisi/costo_articolo.h"
#include "lib/statistiche/piattaforma/fonti_fatturato.h" // Documenti_fatturato: "Selezione documenti"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;
struct Tabella_analisi;

// "Raggruppa per", in the order of its list.
enum class Raggruppa_fatturato {
    Articolo,
    Tipo_prodotto,
    Gruppo,
    Fornitore,
    Status,
    Status_a,
    Status_b,
    Status_c,
    Status_d,
    Categoria,
    Classe_sconto
};

struct Selezione_fatturato
{
    Valori_selezione_articoli articoli; // order 1, 2, 3, 4 or 6 and its field
    QDate da, a;
    int agente = 0; // 0: every agent
    QString clista; // customer statuses ("AB   |NULLO|"), empty: all
    QString clicat; // customer categories, the same form
    QString sigla;  // document prefix, empty: all
    Raggruppa_fatturato raggruppa = Raggruppa_fatturato::Articolo;
    Documenti_fatturato documenti = Documenti_fatturato::Tutti;
    bool escludi_zero = false; // lines of value 0 not counted at all
    Scelta_costo costo = Scelta_costo::Nessuno;
    bool scorporo_listino = false; // TAB_MAG.SCORPORO
};

// The tables the walk reads, open shared with their catalogue indexes.
struct Tabelle_fatturato
{
    Tabella *articoli, *fatmov, *fatture, *causamag, *movdet, *ricmov, *ricevute, *clienti, *tipoprod, *gruppi,
        *fornitor, *tipostma, *tab_cls, *tab_iva;
};

// The work table _ARTXFAT.
const Tabella_analisi &Tabella_artxfat();

struct Esito_fatturato
{
    bool abbandonato = false;
    double totale = 0; // the sum of TOTFAT of the rows written (two decimals)
    int articoli = 0;  // rows written
};

// The walk into lavoro (emptied by the caller). messaggio shows the message
// of a receipt without its header ("ATTENZIONE ! Ricevuta n° ...").
Esito_fatturato Elabora_fatturato(const Tabelle_fatturato &t, const Selezione_fatturato &s, Tabella &lavoro,
                                  Avanzamento *avanzamento, const std::function<void(const QString &)> &messaggio);

// The two statements: #ARTSEL from the work table (its bracketed path),
// then the result with MARGINE, PREMED, COSTO and SCONTO in the order chosen
// (0 Normale .. 4 "% Margine acendente").
std::vector<QString> Istruzione_artsel(const QString &artxfat, bool riepilogo, bool solo_movimentati);
std::vector<QString> Istruzione_risultato_fatturato(bool riepilogo, bool solo_movimentati, int ordine);

// The margin of a result row, two decimals: the share of the margin in
// TOTFATCOS against TOTCOS + TOTPRO, rounded half up on its size.
QString Margine_fatturato_sql();

// The grouping's name ("Tipo prodotto", "Classe di Sconto" ...).
QString Nome_raggruppamento(Raggruppa_fatturato r);

} // namespace vorn
