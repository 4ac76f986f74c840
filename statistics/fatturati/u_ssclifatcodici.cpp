/*
 * Sets up the customer turnover page by kind of stock code, mostly by filling in descriptions that
 * the inherited list page works from. The constructor registers two print layouts and builds the
 * result grid; on a run, Controlli stores the dates and the year, and Catena copies those dates
 * into the request from which the query steps are made. Piano_cartella describes the same result
 * as workbook columns. Print layouts, grid and workbook plan each repeat the field names, so a
 * field renamed or added in one has to be followed in the other two.
 */
#include "statistics/fatturati/u_ssclifatcodici.h"

#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/ui/controls.h"
#include "statistics/comune/etichette_clienti.h"

#include <QComboBox>

namespace vorn {

TFM_SSCLIFATCODICI *FM_SSCLIFATCODICI = nullptr;

namespace {

// The first two names tie things together: each is the key a layout is registered under, and the
// same constant goes into the configuration or the page as the template to print. Changing the
// text in one place only would separate the template from its built-in layout.
const QString kModelloCodici = QStringLiteral("Clienti - Fatturato per Tipologia Codici di Magazzino SC.rtm");
const QString kModelloCodiciCosti = QStringLiteral("Clienti - Fatturato per Tipologia Codici di Magazzino.rtm");
const QString kTitoloCodici = QStringLiteral("Clienti - Fatturato per Tipologia Codici di Magazzino");

// Turning date_anno off goes with this class's own Controlli, which accepts blank dates and takes
// the working year instead of deriving one from the period.
Configurazione_statistica Configurazione_codici()
{
    Configurazione_statistica c;
    c.form = {.nome = QStringLiteral("FM_SSCLIFATCODICI"),
              .titolo = QStringLiteral(" Clienti - Fatturato per Tipologia dei Codici di Magazzino"),
              .esegui = QStringLiteral(" F10 - Conferma la lista")};
    c.modello = kModelloCodici;
    c.titolo_excel = kTitoloCodici;
    c.didascalia_excel = QStringLiteral(" Esporta i dati in Excel");
    c.suggerimento_stampa.clear(); // the print button shows no hint
    c.errore_esclusivo = true;
    c.margini = true;
    c.date_anno = false;
    return c;
}

// Turning costo on goes with CB_COSTO, whose index Tag returns and Piano_cartella tests;
// modello_costi names the second layout registered below.
Pagina_clienti_fatturato Pagina_codici()
{
    Pagina_clienti_fatturato p;
    p.costo = true;
    p.da_cap = QStringLiteral("Da C.a.p.");
    p.a_cap = QStringLiteral("a C.a.p.");
    p.file_excel = kTitoloCodici;
    p.modello_costi = kModelloCodiciCosti;
    p.suffisso_livelli = QStringLiteral(" Livello");
    p.suggerimento_cliente = QStringLiteral("Ricerca il codice contabile");
    return p;
}

// The built-in layouts: the turnover alone, and with the costs. The
// detail's amounts in units, blank when zero.
void Registra_layout_codici()
{
    const QString percento = QStringLiteral("#0.##%;-#0.##%; ");
    const QString unita = QStringLiteral("#,0;-#,0; ");
    Layout_colonne_statistica l;
    l.titolo = QStringLiteral("CLIENTI - Fatturato per Tipologia dei Codici di Magazzino");
    l.descrizione = QStringLiteral("Cliente");
    l.intestazione = QStringLiteral("FATTURATO");
    l.zero_vuoto = true;
    l.colonne = {{QStringLiteral("IMPFATA"), QStringLiteral("Articoli")},
                 {QStringLiteral("IMPFATM"), QStringLiteral("Mezzi")},
                 {QStringLiteral("IMPFATV"), QStringLiteral("Vari merce")},
                 {QStringLiteral("IMPFATT"), QStringLiteral("TOTALE")},
                 {QStringLiteral("IMPFATS"), QStringLiteral("Vari altro")}};
    for (Colonna_layout_statistica &k : l.colonne)
        k.formato_dettaglio = unita;
    // The lambda holds its own copy of the layout, so it stays valid after this function returns
    // and is not touched by the cost columns added to the second layout further down.
    Registra_layout_statistica(kModelloCodici, [l] { return Layout_colonne(l); });
    // Per kind (articles, vehicles, both) under its own heading: cost,
    // margin on the turnover with cost, that turnover and the lines without
    // cost.
    Layout_colonne_statistica c = l;
    // Only the layout with costs gets headings over its columns: once cost groups stand beside
    // them, the five turnover columns need one of their own.
    for (Colonna_layout_statistica &k : c.colonne)
        k.fascia = l.intestazione;
    const std::pair<const char *, const char *> tipi[] = {
        {"A", "Articoli - Costo e Margine"}, {"M", "Mezzi - Costo e Margine"}, {"T", "Totale - Costo e Margine"}};
    for (const auto &[k, fascia] : tipi) {
        // The letter completes the field names: "A" gives COSFATA, MARGINEA, FATXCOSA and SENCOSA.
        const QString x = QString::fromLatin1(k), f = QString::fromLatin1(fascia);
        Colonna_layout_statistica costo{QStringLiteral("COSFAT") + x, QStringLiteral("costo")};
        // The last two fields are the operands of the percentage, the turnover that has a cost
        // first and the cost second. Using FATXCOS instead of IMPFAT keeps lines without a cost
        // from distorting the margin.
        Colonna_layout_statistica margine{
            QStringLiteral("MARGINE") + x, QStringLiteral("margine"),   percento, false, {},
            QStringLiteral("FATXCOS") + x, QStringLiteral("COSFAT") + x};
        margine.rosso_grassetto = true;
        Colonna_layout_statistica su{QStringLiteral("FATXCOS") + x, QStringLiteral("su fatturato")};
        costo.formato_dettaglio = su.formato_dettaglio = unita;
        std::vector<Colonna_layout_statistica> tipo{costo, margine, su};
        // The overall group has no column for lines without cost, here as in the grid and the
        // workbook, so it adds three columns where articles and vehicles add four.
        if (x != u"T")
            tipo.push_back({QStringLiteral("SENCOS") + x, QStringLiteral("s,costo"), QStringLiteral("#0;-#0; ")});
        for (Colonna_layout_statistica &voce : tipo) {
            voce.fascia = f;
            c.colonne.push_back(std::move(voce));
        }
    }
    Registra_layout_statistica(kModelloCodiciCosti, [c] { return Layout_colonne(c); });
}

// Builds a margin column computed from two other fields instead of read from the result. The
// function receives the values in the order of the field list, so a must be the turnover with cost
// and b the cost; swapping them changes the percentage.
ui::GridColumn Margine_codici(const char *campo, const char *a, const char *b, int banda)
{
    return Griglia_statistica::Rapporto(
        campo, QStringLiteral("% di Margine"), banda, {QString::fromLatin1(a), QString::fromLatin1(b)},
        [](const std::vector<double> &s) { return Percentuale_liste(s[0], s[1]); }, Testo_percentuale_liste);
}

} // namespace

// The comma operator in the base class argument registers the layouts first and then yields the
// configuration, so both templates already have their layout when the base constructor starts. The
// body can then use the grid and the buttons the base class provides.
TFM_SSCLIFATCODICI::TFM_SSCLIFATCODICI(QWidget *owner)
    : Lista_clienti_fatturato(owner, (Registra_layout_codici(), Configurazione_codici()), Pagina_codici())
{
    Griglia_statistica::Impostazioni g;
    g.bande = {{QStringLiteral("FATTURATO")},
               {QStringLiteral("ARTICOLI - COSTO FATTURATO e MARGINE")},
               {QStringLiteral("MEZZI - COSTO FATTURATO e MARGINE")},
               {QStringLiteral("TOTALE COSTO e MARGINE")}};
    using G = Griglia_statistica;
    // The last number of each column is its band. Band 0 belongs to the grouping levels, so the
    // captions listed above count from 1: band 2 is the articles' cost, not the vehicles'.
    g.colonne = {G::Importo("IMPFATA", QStringLiteral("Articoli"), 1),
                 G::Importo("IMPFATM", QStringLiteral("Mezzi"), 1),
                 G::Importo("IMPFATV", QStringLiteral("Vari (Merce)"), 1),
                 G::Importo("IMPFATT", QStringLiteral("Totale"), 1),
                 G::Importo("IMPFATS", QStringLiteral("Vari (Altro/Spese)"), 1),
                 G::Importo("COSFATA", QStringLiteral("Costo"), 2),
                 Margine_codici("MARGINEA", "FATXCOSA", "COSFATA", 2),
                 G::Importo("FATXCOSA", QStringLiteral("su Fatturato"), 2),
                 G::Importo("SENCOSA", QStringLiteral("Senza Costo"), 2, QStringLiteral("@ZE 9999999")),
                 G::Importo("COSFATM", QStringLiteral("Costo"), 3),
                 Margine_codici("MARGINEM", "FATXCOSM", "COSFATM", 3),
                 G::Importo("FATXCOSM", QStringLiteral("su Fatturato"), 3),
                 G::Importo("SENCOSM", QStringLiteral("Senza Costo"), 3, QStringLiteral("@ZE 9999999")),
                 G::Importo("COSFATT", QStringLiteral("Costo"), 4),
                 Margine_codici("MARGINET", "FATXCOST", "COSFATT", 4),
                 G::Importo("FATXCOST", QStringLiteral("su Fatturato"), 4)};
    // 90 pixels each, the other charges 102, the margins 80.
    for (ui::GridColumn &c : g.colonne)
        if (!c.field.startsWith(u"MARGINE"))
            c.width = c.field == u"IMPFATS" ? 102 : 90;
    Griglia_risultato(std::move(g));
    TB_PULIZIA->setText(QStringLiteral(" F4 - Pulizia video"));
    resize(900, 700);
}

TFM_SSCLIFATCODICI::~TFM_SSCLIFATCODICI() = default;

// The cost permission is asked only once the levels have passed. When either check refuses, the
// function returns before touching the dates and the year, which keep the values of the previous
// run.
bool TFM_SSCLIFATCODICI::Controlli()
{
    if (!Controlla_livelli_pagina() || !Diritto_costi())
        return false;
    // Either date may stay blank; no order or year is checked.
    Data_iniziale = ME_DATAINI->date().isValid() ? ME_DATAINI->date() : QDate();
    Data_finale = ME_DATAFIN->date().isValid() ? ME_DATAFIN->date() : QDate();
    Stesso_periodo = false;
    Anno_elaborazione = Anno_lavoro();
    return true;
}

// Reads the dates stored by Controlli, so it must run after it. A date left blank arrives here as
// a null QDate and is passed on as such.
bool TFM_SSCLIFATCODICI::Catena(std::vector<Passo_statistica> &passi)
{
    Richiesta_liste_clienti r = Richiesta();
    r.inizio = Data_iniziale;
    r.fine = Data_finale;
    return Passi(Catena_codici_clienti(r), passi);
}

// Zero stands for the list without costs; Piano_cartella adds the cost columns on the same index
// being above zero, so the order of the entries in the combo matters.
int TFM_SSCLIFATCODICI::Tag() const
{
    return CB_COSTO->currentIndex();
}

// Builds the workbook plan from the current state of the page: level i reads field GR1, GR2 and so
// on, and the complete customer data are requested only for a level of that type while
// Dati_completi is set.
Piano_statistica TFM_SSCLIFATCODICI::Piano_cartella() const
{
    Piano_statistica p;
    p.titolo = QStringLiteral("CLIENTI - Fatturato per Tipologia Codici di Magazzino al ") + ME_DATAELAB->text();
    p.titolo_importi = QStringLiteral("FATTURATO");
    p.orizzontale = true;
    for (int i = 0; i < Numero_livelli; ++i) {
        const Livello l = Livelli[size_t(i)];
        p.livelli.push_back({QStringLiteral("GR%1").arg(i + 1), Titolo_livello(l, true),
                             l == Livello::Cliente_dati_completi && Dati_completi});
    }
    auto colonna = [](const char *titolo, const char *campo) {
        Colonna_statistica c;
        c.titolo = QString::fromUtf8(titolo);
        c.campo = QString::fromLatin1(campo);
        return c;
    };
    // Here a and b are positions in p.colonne counted from 1, not field names. The empty third
    // section of the format leaves a zero margin blank.
    auto margine = [](const char *campo, int a, int b) {
        Colonna_statistica c;
        c.titolo = QStringLiteral("% di Margine");
        c.campo = QString::fromLatin1(campo);
        c.formato = QStringLiteral("0,00;-0,00;");
        c.calcolo = Calcolo_colonna::Percentuale;
        c.colonna_a = a;
        c.colonna_b = b;
        return c;
    };
    auto conteggio = [&colonna](const char *campo) {
        Colonna_statistica c = colonna("Senza Costo", campo);
        c.formato = QStringLiteral("0;-0;");
        return c;
    };
    // These five take positions 1 to 5, and the cost columns rely on it. Another column inserted
    // here would shift all the positions given below, both in the margins and in the bands.
    p.colonne = {colonna("Articoli", "IMPFATA"), colonna("Mezzi", "IMPFATM"), colonna("Vari Merce", "IMPFATV"),
                 colonna("TOTALE", "IMPFATT"), colonna("Vari Altro/Spese", "IMPFATS")};
    if (CB_COSTO->currentIndex() > 0) {
        // Columns 6 .. 16: articles, vehicles, both.
        p.colonne.push_back(colonna("Costo", "COSFATA"));
        // Position 7 divides nothing by name: it takes 8, the turnover with cost pushed just after
        // it, and 6, the cost pushed just before. Vehicles follow the same pattern with 12 and 10,
        // the overall group with 16 and 14.
        p.colonne.push_back(margine("MARGINEA", 8, 6));
        p.colonne.push_back(colonna("su Fatturato", "FATXCOSA"));
        p.colonne.push_back(conteggio("SENCOSA"));
        p.colonne.push_back(colonna("Costo", "COSFATM"));
        p.colonne.push_back(margine("MARGINEM", 12, 10));
        p.colonne.push_back(colonna("su Fatturato", "FATXCOSM"));
        p.colonne.push_back(conteggio("SENCOSM"));
        p.colonne.push_back(colonna("Costo", "COSFATT"));
        p.colonne.push_back(margine("MARGINET", 16, 14));
        p.colonne.push_back(colonna("su Fatturato", "FATXCOST"));
        // Each band starts at the given column: 6 is COSFATA, 10 COSFATM and 14 COSFATT. Without
        // costs no bands are set, since there is a single group of amounts.
        p.bande = {{1, QStringLiteral("FATTURATO")},
                   {6, QStringLiteral("ARTICOLI - COSTO FATTURATO e MARGINE")},
                   {10, QStringLiteral("MEZZI - COSTO FATTURATO e MARGINE")},
                   {14, QStringLiteral("TOTALE COSTO e MARGINE")}};
    }
    return p;
}

std::vector<std::pair<QString, QString>> TFM_SSCLIFATCODICI::Etichette() const
{
    return Etichette_una_riga();
}

} // namespace vorn
