/*
 * Sets out how the costs of the chosen articles move over twelve periods, on screen and in print.
 * Interroga freezes the fields in m_sel, derives m_periodi from the start date, collects the SQL
 * names of each year's tables and runs two chains of statements, the second built from what the
 * first found. Carica_griglia, Etichette, Tag and Prepara_stampa then read m_sel and m_periodi, so
 * they describe the run and need Interroga to have gone before. The column names MESE0 to MESE12
 * and PER_0 to PER_12 tie the grid to the built-in print layout.
 */
#include "statistics/analisi/u_ssartaca.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/catena_sql.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace vorn {

// Starts null, and the destructor sets it back to null when the form it points to goes away. Test
// it before use.
TFM_SSARTACA *FM_SSARTACA = nullptr;

namespace {

const QString kTitolo_costi = QStringLiteral(" Analisi dei Costi ");
// The position of a text is its meaning: the combo's index becomes m_sel.raggruppa, then Tag, and
// the layout compares REPORT.TAG with the same numbers. Index 3, "Fornitore", prints "per
// Fornitore + Articolo". An entry added or moved here must also be changed in the two IIF chains
// of Layout_interno.
const QStringList kRaggruppa_costi{QStringLiteral("Articolo"), QStringLiteral("Tipo prodotto"),
                                   QStringLiteral("Gruppo"),   QStringLiteral("Fornitore"),
                                   QStringLiteral("Status"),   QStringLiteral("Status A"),
                                   QStringLiteral("Status B"), QStringLiteral("Status C"),
                                   QStringLiteral("Status D"), QStringLiteral("Categoria")};
// Only starting texts, read with k - 1 for month k. Carica_griglia and Etichette put the labels of
// m_periodi over them, because the periods follow the start date and need not begin in January.
const char *const kMesi_costi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                   "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};

QString Testo_costo(const QVariant &v)
{
    return Formatta_picture(v.toDouble(), {.picture = QStringLiteral("@ZE 999.999.999,9999"), .decimali = 4});
}

QString Testo_percentuale(const QVariant &v)
{
    return Formatta_picture(v.toDouble(), {.picture = QStringLiteral("@ZE 999999,99%"), .decimali = 2});
}

// The order is relied on elsewhere: GR1 stands at 0, the column Carica_griglia groups by. MESEk
// falls at 2k + 1 and PER_k at 2k + 2, so MESE1 is column 3 and PER_12 column 26, with PER_0 last
// at 27.
std::vector<ui::GridColumn> Colonne_costi()
{
    const QString g = QStringLiteral("DBG_ART");
    std::vector<ui::GridColumn> c{Colonna_lista(g, "GR1", QStringLiteral("GRUPPO"), 0, 'C', 110),
                                  Colonna_lista(g, "GR2", QStringLiteral("Articolo"), 0, 'C', 250),
                                  Colonna_lista(g, "MESE0", QStringLiteral("Precedente"), 0, 'N', 100)};
    // GR1 stays out of sight as a column, since its value is shown as the group's heading when the
    // rows are grouped.
    c[0].visible = false;
    c[1].canGroup = false;
    for (int k = 1; k <= 12; ++k) {
        // A month's cost and its percentage share one colour, and the colour changes from one
        // month to the next, so that the pairs can be told apart across the grid.
        const QColor colore = k % 2 ? QColor(192, 220, 192) : QColor(240, 202, 166);
        ui::GridColumn m = Colonna_lista(g, QStringLiteral("MESE%1").arg(k).toLatin1().constData(),
                                         QString::fromLatin1(kMesi_costi[k - 1]), 1, 'N', 100);
        ui::GridColumn p =
            Colonna_lista(g, QStringLiteral("PER_%1").arg(k).toLatin1().constData(), QStringLiteral("%"), 1, 'N', 60);
        m.color = p.color = colore;
        c.push_back(std::move(m));
        c.push_back(std::move(p));
    }
    c.push_back(Colonna_lista(g, "PER_0", QStringLiteral("% Annuale"), 1, 'N', 70));
    for (ui::GridColumn &x : c)
        if (x.type == 'N') {
            // The choice rests on the name alone: a numeric field that starts with MESE is written
            // as a cost with four decimals, while the rest, here the PER_ fields, are written as
            // percentages with two. A new numeric column with another prefix would come out with a
            // percent sign.
            x.getText = x.field.startsWith(u"MESE") ? &Testo_costo : &Testo_percentuale;
            x.alignment = Qt::AlignRight | Qt::AlignVCenter;
            x.headerAlignment = Qt::AlignCenter;
        }
    return c;
}

// The two bands answer to the band numbers given in Colonne_costi: 0 holds the group, the article
// and the previous cost, 1 the months and the yearly percentage. The first title is a parameter
// because Carica_griglia replaces it with the number of codes found.
std::vector<ui::GridBand> Bande_costi(const QString &prima)
{
    return {{prima, true},
            {QStringLiteral(" Analisi dei Costi e relative % di incremento/decremento dal periodo precedente"), false,
             true, QColor(), Qt::AlignLeft | Qt::AlignVCenter}};
}

// The object name is given as well as the parent, so that the control can be found by name. The
// order of voci fixes the index that Interroga reads.
QComboBox *Combo_costi(QWidget *pagina, const char *nome, const QStringList &voci)
{
    auto *c = new QComboBox(pagina);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(voci);
    return c;
}

} // namespace

TFM_SSARTACA::TFM_SSARTACA(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSARTACA"),
                    .titolo = QStringLiteral(" Articoli - Analisi dei Costi"),
                    .esegui = QStringLiteral(" F10 - Conferma"),
                    .larghezze_pannelli = {400, 50}},
                   {.modello = QStringLiteral("Articoli - Analisi dei Costi.RTM"),
                    .personale = true,
                    .griglia = true,
                    .vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."),
                    .titolo_excel = QStringLiteral("Articoli Analisi dei Costi"),
                    .margini = true,
                    .interno = &TFM_SSARTACA::Layout_interno,
                    .designer_aperto = true}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_areedit(std::make_unique<Tabella>(QStringLiteral("AREEDIT"))),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_fornitori(std::make_unique<Tabella>(QStringLiteral("FORNITOR"))), m_sql(std::make_unique<SqlConnection>())
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la Visualizzazione"));
    // The panel receives the article and supplier tables by reference, so both must exist by now;
    // they are created in the initialiser list and opened later by formShow. The rows it adds
    // through the callback come before the three combos below.
    Pannello = std::make_unique<Selezione_articoli>(
        dxTS_DATI, *m_articoli, *m_fornitori, Selezione_articoli::Impostazioni{.mezzi = false, .ordini = 5},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); });
    CB_RAGGRUPPA = Combo_costi(dxTS_DATI, "CB_RAGGRUPPA", kRaggruppa_costi);
    Riga(QStringLiteral("Raggruppa per"), {CB_RAGGRUPPA});
    CB_SELEZIONE = Combo_costi(dxTS_DATI, "CB_SELEZIONE",
                               {QStringLiteral("Costi specificati"), QStringLiteral("Solo con variazione costi")});
    Riga(QStringLiteral("Selezione"), {CB_SELEZIONE});
    CB_COSTO = Combo_costi(dxTS_DATI, "CB_COSTO",
                           {QStringLiteral("Ultimo"), QStringLiteral("Ordinato"), QStringLiteral("Medio da Ultimo"),
                            QStringLiteral("Medio da Ordinato")});
    Riga(QStringLiteral("Costo"), {CB_COSTO});
    Accanto(ME_DATAELAB, Image4);
    QVBoxLayout *pagina = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto lista = std::make_unique<Lista_selezione>(pagina->parentWidget(), QStringLiteral("DBG_ART"), Colonne_costi(),
                                                   Bande_costi(QStringLiteral("ARTICOLO")));
    // A click on a band heading copies every row.
    lista->griglia->onBandClick = [g = lista->griglia](int) { QApplication::clipboard()->setText(g->copyAllRows()); };
    pagina->addWidget(lista->griglia);
    Imposta_griglia(std::move(lista), pagina->parentWidget());
    // Gives m_periodi a content from a null date until the first Interroga computes the real one,
    // so Periodi() can be called before a run.
    m_periodi = Periodi_di(QDate());
    resize(1000, 600);
}

TFM_SSARTACA::~TFM_SSARTACA()
{
    // The global is cleared only if it still points to this form; destroying another instance must
    // not drop the pointer to the one in use.
    if (FM_SSARTACA == this)
        FM_SSARTACA = nullptr;
}

// The fields are reset only after the archives are open, since Azzera_variabili skips the article
// panel and the focus while ARTICOLI is closed. A failed opening returns false and leaves the
// fields as they were.
bool TFM_SSARTACA::formShow()
{
    if (!Apri_archivi(false, {m_areedit.get(), m_articoli.get(), &Ditta(), m_fornitori.get()}, {}, *m_catalogo, true))
        return false;
    Azzera_variabili();
    return true;
}

QWidget *TFM_SSARTACA::Primo_campo() const
{
    return Pannello->CB_TIPOORD;
}

void TFM_SSARTACA::Azzera_variabili()
{
    // Done before the reset of the rest, so a new run starts on a fresh connection and cannot meet
    // temporary tables that bear the same names.
    m_sql->disconnect(); // the run's "#" tables go with it
    Lista_stampa::Azzera_variabili();
    CB_RAGGRUPPA->setCurrentIndex(0);
    CB_SELEZIONE->setCurrentIndex(0);
    CB_COSTO->setCurrentIndex(0);
    // With the archives still closed the work ends here: the combos are already back to their
    // first entry, while the panel and the focus wait for the call made by formShow.
    if (!m_articoli->IsOpen())
        return;
    Pannello->Azzera();
    Pannello->CB_TIPOORD->setFocus();
}

void TFM_SSARTACA::Uscita_campo(QWidget *w, bool cambiato)
{
    Pannello->Uscita(w, cambiato);
}

bool TFM_SSARTACA::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Enter on the last field goes back to the code order.
    if (w == CB_COSTO && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Pannello->CB_TIPOORD->setFocus();
        return true;
    }
    return Lista_stampa::inputKeyDown(w, e);
}

// Collects everything the statements need before any of them is built: the selection, the periods,
// the tables by year. The order matters, as Periodi_di needs the start date and the movements need
// the causals.
bool TFM_SSARTACA::Interroga()
{
    Tabella &d = Ditta();
    d.Refresh();
    d.GoTop();
    const int anno = Anno_lavoro_ditta(d);
    // The selection is emptied first so that nothing survives from an earlier run. An index of -1,
    // which a combo returns when nothing is chosen, is raised to 0, the first entry.
    m_sel = {};
    m_sel.articoli = Pannello->Valori();
    m_sel.raggruppa = std::max(0, CB_RAGGRUPPA->currentIndex());
    m_sel.solo_variazioni = CB_SELEZIONE->currentIndex() == 1;
    m_sel.costo = std::max(0, CB_COSTO->currentIndex());
    m_sel.inizio = d.Eof() ? QDate() : d.GetDate("DI_DATAILA");
    // Without a company record or with an empty date the period starts on 1 January of the working
    // year: for 2024 that is 2024-01-01.
    if (!m_sel.inizio.isValid())
        m_sel.inizio = QDate(anno, 1, 1);
    m_periodi = Periodi_di(m_sel.inizio);

    // The working year's area and the five before it.
    Anni_precedenti anni;
    QList<int> elenco;
    // Six years in all, the working year first: with 2024 the list runs from 2024 down to 2019.
    for (int y = anno; y >= anno - 5; --y)
        elenco << y;
    anni.Carica({.anno = anno,
                 .anni = elenco,
                 .tabelle = {QStringLiteral("ARTICOLI"), QStringLiteral("TIPOPROD"), QStringLiteral("GRUPPI"),
                             QStringLiteral("FORNITOR"), QStringLiteral("TIPOSTMA"), QStringLiteral("MOVDET"),
                             QStringLiteral("CAUSAMAG"), QStringLiteral("ORDMOVF")}});
    Tabelle_costi t;
    // Every year's lines are judged by the working year's causals.
    QString causali;
    // A pass of its own, because the next loop pairs the causals with the movements of each year
    // and may meet an older year before the current one.
    for (const Anno_area &a : anni.Anni())
        if (a.corrente && a.Ha(QStringLiteral("CAUSAMAG")))
            causali = a.Sql(QStringLiteral("CAUSAMAG"));
    for (const Anno_area &a : anni.Anni()) {
        if (a.corrente) {
            t.articoli = a.Sql(QStringLiteral("ARTICOLI"));
            t.tipoprod = a.Sql(QStringLiteral("TIPOPROD"));
            t.gruppi = a.Sql(QStringLiteral("GRUPPI"));
            t.fornitori = a.Sql(QStringLiteral("FORNITOR"));
            t.tipostma = a.Sql(QStringLiteral("TIPOSTMA"));
            t.ordmovf = a.Sql(QStringLiteral("ORDMOVF"));
        }
        // A year without MOVDET adds no lines. If the working year has no CAUSAMAG, causali stays
        // empty and no year adds any, since a movement is stored only together with its causals.
        if (a.Ha(QStringLiteral("MOVDET")) && !causali.isEmpty()) {
            t.movimenti.emplace_back(a.Sql(QStringLiteral("MOVDET")), causali);
            if (a.corrente)
                Prima_anno_corrente(anno, t);
        }
    }
    // A year of AREEDIT defined twice or without its folder gets the year
    // lookup's own message; one without area is left out in silence.
    Messaggi_anni_esclusi(anni.Anni_esclusi(), m_areedit.get());

    bool precedenti = false;
    // The two callbacks share precedenti by reference: the first writes it and the second reads
    // it, so the second has to be built after the first has run. Both refer to locals of this
    // method and must not be kept beyond this call. When the first chain returns no row, a null
    // date goes to Ultimo_periodo.
    return Esegui_catene(
        *m_sql, {.prima = [&](Catena_sql &k) { precedenti = Catena_costi_righe(k, m_sel, t, m_periodi); },
                 .seconda =
                     [&](const SqlRowSet &ultima, Catena_sql &k) {
                         const int l = Ultimo_periodo(ultima.eof() ? QDate() : ultima.getDate("DATA"), m_periodi);
                         Catena_costi_mesi(k, m_sel, m_periodi, l, precedenti);
                     },
                 .esc = kTitolo_costi});
}

// Called just after the working year's movements have been added, because it takes their causals
// from the last pair of t.movimenti. Three outcomes: the same file leaves t untouched; no area or
// no file clears corrente_prima and adds nothing; a different file clears it and becomes one more
// source.
void TFM_SSARTACA::Prima_anno_corrente(int anno, Tabelle_costi &t)
{
    // The period's lines are the current folder's; those before it come,
    // as every year's, from the working year's area of AREEDIT (with the
    // year lookup's own messages): none without it, the other file's when
    // it holds another.
    QString area;
    const QString dove = Area_anno(anno, area, m_areedit.get(), true) && !area.isEmpty()
                             ? Cerca_file_percorso(QStringLiteral("MOVDET.DBF"), area)
                             : QString();
    const QString qui = Cerca_cartella_file(QStringLiteral("MOVDET.DBF"));
    // The canonical paths are compared because one file can be reached by different spellings,
    // through links or relative parts. Taking such a file for a second one would add its lines
    // again.
    if (!dove.isEmpty() && QFileInfo(dove).canonicalFilePath() == QFileInfo(qui).canonicalFilePath())
        return;
    t.corrente_prima = false;
    if (!dove.isEmpty())
        t.movimenti.emplace_back(Percorso_tabella_sql(dove, QStringLiteral("MOVDET")), t.movimenti.back().second);
}

// Refreshes the texts that depend on the run before loading the rows. Period k is element k - 1 of
// m_periodi, so MESE1 takes the label of element 0. With 37 rows the first band reads " Analisi
// dei Costi per 37 codici."
void TFM_SSARTACA::Carica_griglia()
{
    Lista_selezione &l = *Lista();
    for (int k = 1; k <= 12; ++k)
        l.Modifica_colonna(l.Colonna(QStringLiteral("MESE%1").arg(k)),
                           [&](ui::GridColumn &c) { c.caption = m_periodi[size_t(k - 1)].etichetta; });
    l.Modifica_colonna(l.Colonna(QStringLiteral("GR1")),
                       [this](ui::GridColumn &c) { c.caption = CB_RAGGRUPPA->currentText(); });
    l.griglia->setBands(Bande_costi(QStringLiteral(" Analisi dei Costi per ") +
                                    QString::number(Righe_esecuzione().recordCount()) + QStringLiteral(" codici.")));
    // The 0 is the position of GR1 in Colonne_costi. With "Articolo", index 0, the list of
    // grouping columns is empty and the rows stay flat.
    l.Carica(Righe_esecuzione(), m_sel.raggruppa > 0 ? std::vector<int>{0} : std::vector<int>{});
}

void TFM_SSARTACA::Dopo_risultato()
{
    // The article's column as wide as its texts.
    Lista()->griglia->fitColumnToContents(Lista()->Colonna(QStringLiteral("GR2")));
}

// Each pair is the name of a label of the layout and the text to put in it. The names must match
// those in Layout_interno, where these labels are empty or, for the months, hold a default.
std::vector<std::pair<QString, QString>> TFM_SSARTACA::Etichette() const
{
    const Valori_selezione_articoli &v = m_sel.articoli;
    const QString filtri =
        Pannello->Testo_filtri({QStringLiteral("ED_CATEGORIA"), QStringLiteral("ED_TIPO_PROD"),
                                QStringLiteral("ED_STATUS"), QStringLiteral("ED_STATUSA"), QStringLiteral("ED_STATUSB"),
                                QStringLiteral("ED_STATUSC"), QStringLiteral("ED_STATUSD")});
    QString terza = Pannello->Testo_filtri({QStringLiteral("ED_GRUPPO")});
    // The supplier is identified by two numbers together; with only one of them filled in, it is
    // left out of the heading.
    if (v.mmcc > 0 && v.ssss > 0)
        terza += QStringLiteral("Fornitore : ") + Pannello->LB_D_FORNITORE->text().trimmed() + QStringLiteral("  ");
    terza += QStringLiteral("Selezione codici : ") + CB_SELEZIONE->currentText();
    std::vector<std::pair<QString, QString>> e{
        {QStringLiteral("LBS_INTE1"), QStringLiteral("Da codice : ") + Pannello->ED_CODICEINI->text().trimmed() +
                                          QStringLiteral(" a codice : ") + Pannello->ED_CODICEFIN->text().trimmed()},
        {QStringLiteral("LBS_INTE2"), filtri},
        {QStringLiteral("LBS_INTE3"), terza},
        {QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->text()}};
    // These replace the month abbreviations of the layout with the labels of the periods of the
    // last run.
    for (int k = 1; k <= 12; ++k)
        e.emplace_back(QStringLiteral("LBS_MESE_%1").arg(k), m_periodi[size_t(k - 1)].etichetta);
    return e;
}

// Taken from m_sel and not from the combo, so a choice changed after the run does not alter the
// headings of the rows already found.
int TFM_SSARTACA::Tag() const
{
    return m_sel.raggruppa;
}

// The kind of cost travels as the tag of PP_STAMPA, apart from the grouping, which uses the
// report's own tag. A value of 2 prints the title of the average from the last cost; 0 falls to
// the final branch, the last cost.
void TFM_SSARTACA::Prepara_stampa(report::Report &r)
{
    for (report::PipelineDecl &p : r.layout().pipelines)
        if (p.name == u"PP_STAMPA")
            p.tag = m_sel.costo;
}

// Builds the layout as text in two pieces while looping over the months: t collects the month
// labels for the page header, d the fields for the detail band. Both are then inserted between the
// fixed parts. The field names must agree with the list declared for PP_STAMPA.
QByteArray TFM_SSARTACA::Layout_interno()
{
    // The cost on a first line, its percentage below in a box shaded by its sign.
    QString d, t;
    const auto colonna = [&](const QString &mese, const QString &per, double x) {
        d += QStringLiteral("  <field name=\"DB_%1\" x=\"%2\" y=\"0\" w=\"16.5\" h=\"4\" align=\"right\" size=\"7\" "
                            "pipeline=\"PP_STAMPA\" field=\"%1\" format=\"#,0.####\"/>\n")
                 .arg(mese)
                 .arg(x);
        // Two boxes lie in the same place with opposite rules: for PER_3 = 5 only SH_PER_3P shows,
        // for -5 only SH_PER_3N, and for 0 neither. The signs are written as entities because the
        // rule sits inside an XML attribute.
        d += QStringLiteral("  <shape name=\"SH_%1P\" x=\"%2\" y=\"4\" w=\"16.5\" h=\"3.8\" penWidth=\"0\" "
                            "background=\"#FFECEC\" visibleRule=\"PP_STAMPA.%1 &gt; 0\"/>\n"
                            "  <shape name=\"SH_%1N\" x=\"%2\" y=\"4\" w=\"16.5\" h=\"3.8\" penWidth=\"0\" "
                            "background=\"#EAFFF4\" visibleRule=\"PP_STAMPA.%1 &lt; 0\"/>\n")
                 .arg(per)
                 .arg(x);
        d += QStringLiteral("  <field name=\"DB_%1\" x=\"%2\" y=\"4\" w=\"16.5\" h=\"3.8\" align=\"right\" size=\"7\" "
                            "pipeline=\"PP_STAMPA\" field=\"%1\" format=\"#0.##%\"/>\n")
                 .arg(per)
                 .arg(x);
    };
    // The previous cost has no change of its own, so the space below it carries the percentage of
    // the whole period. In the grid that figure is the last column instead.
    colonna(QStringLiteral("MESE0"), QStringLiteral("PER_0"), 62);
    for (int k = 1; k <= 12; ++k) {
        // Columns are 16.5 wide at steps of 17.5, which leaves a gap of 1: month 1 starts at 79.5
        // and month 3 at 114.5. QString::arg writes the number with a point whatever the user's
        // locale, as the layout's attributes have it.
        const double x = 62 + 17.5 * k;
        colonna(QStringLiteral("MESE%1").arg(k), QStringLiteral("PER_%1").arg(k), x);
        t += QStringLiteral("  <label name=\"LBS_MESE_%1\" x=\"%2\" y=\"41.5\" w=\"16.5\" h=\"3.5\" align=\"right\" "
                            "bold=\"1\" size=\"7\"><text>%3</text></label>\n")
                 .arg(k)
                 .arg(x)
                 .arg(QString::fromLatin1(kMesi_costi[k - 1]).left(3).toUpper());
    }
    // The pieces are joined with + and not with arg, because the page number's format holds its
    // own %1 and %2, which arg would replace.
    const QString x = QStringLiteral(R"X(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="ANALISI DEI COSTI ARTICOLI" pipeline="PP_STAMPA">
 <page width="297" height="210" left="5" top="5" right="5" bottom="5"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="GR1,GR2,MESE0,PER_0,MESE1,PER_1,MESE2,PER_2,MESE3,PER_3,MESE4,PER_4,MESE5,PER_5,MESE6,PER_6,MESE7,PER_7,MESE8,PER_8,MESE9,PER_9,MESE10,PER_10,MESE11,PER_11,MESE12,PER_12"/>
 <group name="GR_GR1" breakOn="PP_STAMPA.GR1"/>
 <band kind="pageHeader" height="46">
  <field name="DB_RAGIONE" x="0" y="0" w="150" h="5" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_INDIRIZ" x="0" y="5" w="150" h="4" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_CAPCITT" x="0" y="9" w="150" h="4" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_PARTITA" x="0" y="13" w="150" h="4" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_LISTA" x="0" y="18" w="120" h="6" size="12" bold="1"><text>ANALISI DEI COSTI ARTICOLI</text></label>
  <field name="LBS_INTESTAZIONE" x="120" y="19" w="100" h="5" bold="1" expression="IIF(REPORT.TAG == 1, &quot;per Tpo Prodotto + Articolo&quot;, IIF(REPORT.TAG == 2, &quot;per Gruppo + Articolo&quot;, IIF(REPORT.TAG == 3, &quot;per Fornitore + Articolo&quot;, IIF(REPORT.TAG == 4, &quot;per Status + Articolo&quot;, IIF(REPORT.TAG == 5, &quot;per Status A + Articolo&quot;, IIF(REPORT.TAG == 6, &quot;per Status B + Articolo&quot;, IIF(REPORT.TAG == 7, &quot;per Status C + Articolo&quot;, IIF(REPORT.TAG == 8, &quot;per Status D + Articolo&quot;, IIF(REPORT.TAG &gt; 8, &quot;per Categoria + Articolo&quot;, &quot;per Articolo&quot;)))))))))"/>
  <label name="LBS_DATAELAB" x="240" y="0" w="47" h="4" align="right"><text></text></label>
  <sysvar name="SV_PAGINA" x="240" y="5" w="47" h="4" align="right" format="Pagina %1 di %2"><text>pageofpages</text></sysvar>
  <label name="LBS_INTE1" x="0" y="24" w="287" h="3.5" size="7"><text></text></label>
  <label name="LBS_INTE2" x="0" y="27.5" w="287" h="3.5" size="7"><text></text></label>
  <label name="LBS_INTE3" x="0" y="31" w="287" h="3.5" size="7"><text></text></label>
  <label name="LB_ARTICOLO" x="0" y="39" w="60" h="4" bold="1"><text>ARTICOLO</text></label>
  <label name="LB_PRECEDENTE" x="62" y="36" w="16.5" h="3" align="right" bold="1" size="7"><text>Costo preced.</text></label>
  <label name="LB_PRECEDENTE2" x="62" y="39" w="16.5" h="3" align="right" bold="1" size="7"><text>e % Inc./Dec.</text></label>
  <label name="LB_PRECEDENTE3" x="62" y="42" w="16.5" h="3" align="right" bold="1" size="7"><text>annuale</text></label>
  <label name="LB_INCREMENTO" x="80" y="38" w="205" h="3" align="center" bold="1" size="7"><text>e % di Incremento / Descremento dal periodo precedente</text></label>
  <field name="LBS_INTECOSTI" x="80" y="34.5" w="205" h="3.5" align="center" bold="1" size="7" expression="IIF(PP_STAMPA.TAG == 1, &quot;C  O  S  T  O      O  R  D  I  N  A  T  O      N  E  L      P  E  R  I  O  D  O&quot;, IIF(PP_STAMPA.TAG == 2, &quot;C  O  S  T  O      M  E  D  I  O  (ULTIMO)      N  E  L      P  E  R  I  O  D  O&quot;, IIF(PP_STAMPA.TAG == 3, &quot;C  O  S  T  O      M  E  D  I  O  (ORDINATO)      N  E  L      P  E  R  I  O  D  O&quot;, &quot;C  O  S  T  O      U  L  T  I  M  O      N  E  L      P  E  R  I  O  D  O&quot;)))"/>
)X") + t + QStringLiteral(R"X( </band>
 <band kind="groupHeader" group="GR_GR1" height="6" visibleRule="REPORT.TAG &gt; 0">
  <field name="DB_GR1T" x="0" y="1" w="30" h="4.5" bold="1" expression="IIF(REPORT.TAG == 1, &quot;Tipo Prodotto : &quot;, IIF(REPORT.TAG == 2, &quot;Gruppo : &quot;, IIF(REPORT.TAG == 3, &quot;Fornitore : &quot;, IIF(REPORT.TAG == 4, &quot;Status : &quot;, IIF(REPORT.TAG == 5, &quot;Status A : &quot;, IIF(REPORT.TAG == 6, &quot;Status B : &quot;, IIF(REPORT.TAG == 7, &quot;Status C : &quot;, IIF(REPORT.TAG == 8, &quot;Status D : &quot;, &quot;Categoria : &quot;))))))))"/>
  <field name="DB_GR1" x="30" y="1" w="200" h="4.5" bold="1" pipeline="PP_STAMPA" field="GR1"/>
 </band>
 <band kind="detail" height="8.5">
  <field name="DB_GR2" x="0" y="0" w="60" h="8" size="7" wordWrap="1" pipeline="PP_STAMPA" field="GR2"/>
)X") + d + QStringLiteral(" </band>\n</report>\n");
    return x.toUtf8();
}

} // namespace vorn
