/*
 * Fills a work table with article quantities and shows it in a grid that can also be printed or
 * exported. formShow creates the work table and opens the archives of the current year and, when
 * it can, those of the previous one. Interroga then hands one or two sets of year tables to
 * Quantita_due_anni and reads the filled table back, sorted. A previous year that is absent or
 * does not match narrows the run to the current year instead of stopping it. The field names have
 * to agree between the work table, the grid columns and the built-in layout.
 */
#include "statistics/analisi/u_ssartsof.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/fatturati/quantita_due_anni.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <tuple>

namespace vorn {

// The destructor sets it back to null, but only while it still points at the form being destroyed.
TFM_SSARTSOF *FM_SSARTSOF = nullptr;

namespace {

// Heading given to Quantita_due_anni for its run; the window has its own title in the constructor.
const QString kTitolo_sof = QStringLiteral(" Analisi Qtà ");

// "@ZE 999.999.999,999" with the trailing decimal zeros cut; zero blank.
QString Quantita_sof(const QVariant &v)
{
    return Formatta_picture(v.toDouble(),
                            {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3, .strip = true});
}

// The number after each heading is the band, an index from 0 to 4 into the bands listed in the
// constructor. The code further down also reaches columns by position (0, 8 and 9), so inserting
// or moving a column means checking those positions too.
std::vector<ui::GridColumn> Colonne_sof()
{
    const QString g = QStringLiteral("DBG_LIS");
    std::vector<ui::GridColumn> c{Colonna_lista(g, "CODICE", QStringLiteral("codice"), 0, 'C', 150),
                                  Colonna_lista(g, "DESCART", QStringLiteral("descrizione"), 0, 'C', 300),
                                  Colonna_lista(g, "GIACENZA", QStringLiteral("attuale"), 1, 'N', 100),
                                  Colonna_lista(g, "TOTSCA", QStringLiteral("da prodotto"), 2, 'N', 100),
                                  Colonna_lista(g, "TOTCOM", QStringLiteral("da componente"), 2, 'N', 100),
                                  Colonna_lista(g, "TOTGEN", QStringLiteral("TOTALE"), 2, 'N', 100),
                                  Colonna_lista(g, "IMPEGNATO", QStringLiteral("impegnata"), 3, 'N', 90),
                                  Colonna_lista(g, "ORDINATO", QStringLiteral("ordinata"), 3, 'N', 90),
                                  Colonna_lista(g, "DATA_U_CAR", QStringLiteral("carico"), 4, 'D', 92),
                                  Colonna_lista(g, "DATA_U_ORD", QStringLiteral("ordine fornitore"), 4, 'D', 92)};
    // Alignment and number text hang on the type 'N', so a new numeric column gets both without
    // further code; the total is picked out by field name for its pale yellow background.
    for (ui::GridColumn &x : c) {
        if (x.type == 'N') {
            x.getText = &Quantita_sof;
            x.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        if (x.field == u"TOTGEN")
            x.color = QColor(255, 255, 192);
    }
    // An empty date shows blank.
    for (ui::GridColumn *d : {&c[8], &c[9]})
        d->getText = [](const QVariant &v) {
            // A null or unreadable value becomes an invalid QDate, which is what the test below
            // turns into an empty cell. The pattern is fixed, so 5 March shows as 05.03 and the
            // year whatever the locale.
            const QDate x = v.toDate();
            return x.isValid() ? x.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        };
    // The code's commas shown as points.
    c[0].getText = [](const QVariant &v) { return v.toString().replace(QLatin1Char(','), QLatin1Char('.')); };
    // Positions 8 and 9 are DATA_U_CAR and DATA_U_ORD, the two 'D' columns that the loop over the
    // numeric ones leaves alone.
    c[8].alignment = Qt::AlignCenter;
    c[9].alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

} // namespace

// The tables are only named here and stay closed until formShow. Layout_interno is passed as a
// function pointer, so the layout text is built when it is asked for and not with the form.
TFM_SSARTSOF::TFM_SSARTSOF(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSARTSOF"),
                    .titolo = QStringLiteral(" Articoli - Analisi qtà fatturata ultimi 2 anni"),
                    .esegui = QStringLiteral(" F10 - Conferma"),
                    .giro = false,
                    .larghezze_pannelli = {400, 50}},
                   {.modello = QStringLiteral("Articoli - Analisi Qta Fatturate ultimi due anni.rtm"),
                    .personale = true,
                    .griglia = true,
                    .vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."),
                    .titolo_excel = QStringLiteral("ARTICOLI ANALISI QTA FATTURATE ULTIMI 2 ANNI"),
                    .ripristino = false,
                    .interno = &TFM_SSARTSOF::Layout_interno}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_areedit(std::make_unique<Tabella>(QStringLiteral("AREEDIT"))),
      m_artcom(std::make_unique<Tabella>(QStringLiteral("ARTCOM"))),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_causamag(std::make_unique<Tabella>(QStringLiteral("CAUSAMAG"))),
      m_fatmov(std::make_unique<Tabella>(QStringLiteral("FATMOV"))),
      m_fornitori(std::make_unique<Tabella>(QStringLiteral("FORNITOR"))),
      m_movdet(std::make_unique<Tabella>(QStringLiteral("MOVDET"))),
      m_ricmov(std::make_unique<Tabella>(QStringLiteral("RICMOV")))
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma l'elaborazione"));
    // The panel works on the form's own article and supplier tables, not on copies, and adds its
    // rows to the page through the callback, which calls Riga on this form.
    Pannello = std::make_unique<Selezione_articoli>(
        dxTS_DATI, *m_articoli, *m_fornitori,
        Selezione_articoli::Impostazioni{
            .mezzi = false, .ordini = 2, .intervallo_memorizzato = false, .fornitore_conservato = true},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); });
    Accanto(ME_DATAELAB, Image4);
    ProgressBar = Riga_progresso();
    // The order of the bands gives them their numbers: "ARTICOLO" is band 0 and "Data ultimo" band
    // 4, as Colonne_sof uses them.
    std::vector<ui::GridBand> bande{{QStringLiteral("ARTICOLO")},
                                    {QStringLiteral("Giacenza")},
                                    {QStringLiteral("Qtà Scaricata")},
                                    {QStringLiteral("Qtà")},
                                    {QStringLiteral("Data ultimo")}};
    QVBoxLayout *pagina = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    // The grid is styled and laid out through this pointer first, because Imposta_griglia takes
    // over the list and leaves the pointer empty.
    auto lista = std::make_unique<Lista_selezione>(pagina->parentWidget(), QStringLiteral("DBG_LIS"), Colonne_sof(),
                                                   std::move(bande));
    lista->griglia->setBandStyle(QColor::fromRgb(ui::kColorMoneyGreen), QColor(), false);
    pagina->addWidget(lista->griglia);
    Imposta_griglia(std::move(lista), pagina->parentWidget());
    resize(1000, 600);
}

TFM_SSARTSOF::~TFM_SSARTSOF()
{
    // If the global already points at another instance, it must survive the end of this one, hence
    // the comparison.
    if (FM_SSARTSOF == this)
        FM_SSARTSOF = nullptr;
}

// Returns false when the work table cannot be created or an archive of the current year cannot be
// opened. Trouble with the previous year never makes it fail; it only leaves m_precedente_aperto
// false, which Interroga reports at each run.
bool TFM_SSARTSOF::formShow()
{
    if (!Crea_tabelle_analisi({Tabella_quantita_due_anni()}, Sessione_corrente().Area_comune_2, m_lavoro) ||
        !Apri_archivi(false,
                      {m_areedit.get(), m_artcom.get(), m_articoli.get(), m_causamag.get(), &Ditta(), m_fatmov.get(),
                       m_fornitori.get(), m_movdet.get(), m_ricmov.get()},
                      {}, *m_catalogo, true))
        return false;
    // The previous year, without a word here: the run tells what it misses.
    m_precedente_aperto = false;
    // Ditta() is among the archives opened just above, so the working year can be read only from
    // here on. With a working year of 2024, anno is 2023 and the request below passes 2024 as the
    // year and 2023 as the one to find.
    const int anno = Anno_lavoro_ditta(Ditta()) - 1;
    Anni_precedenti anni;
    anni.Carica({.anno = anno + 1,
                 .anni = {anno},
                 .tabelle = {QStringLiteral("DITTA"), QStringLiteral("FATMOV"), QStringLiteral("RICMOV"),
                             QStringLiteral("MOVDET")}});
    // Both conditions are needed: the year has to be in the result and nothing may be listed as
    // missing. Otherwise the flag stays false and the previous year's tables are not touched by a
    // run.
    if (anni.Anni().size() == 1 && anni.Mancanti().empty()) {
        const Anno_area &a = anni.Anni()[0];
        // Each show makes new table objects; the assignments destroy those left by an earlier
        // show.
        m_ditta_pre = std::make_unique<Tabella>(QStringLiteral("DITTAPRE"));
        m_fat_pre = std::make_unique<Tabella>(QStringLiteral("FATPRE"));
        m_ric_pre = std::make_unique<Tabella>(QStringLiteral("RICPRE"));
        m_mov_pre = std::make_unique<Tabella>(QStringLiteral("MOVPRE"));
        // Each on the one index it is read by (order 1), quietly.
        const std::tuple<Tabella &, const char *, const char *> tabelle[] = {{*m_ditta_pre, "DITTA", ""},
                                                                             {*m_fat_pre, "FATMOV", "FATMOVAR.NTX"},
                                                                             {*m_ric_pre, "RICMOV", "RICMOVAR.NTX"},
                                                                             {*m_mov_pre, "MOVDET", "MOVDCOS.NTX"}};
        // all_of stops at the first table that does not open, so some of the four may be open
        // while the flag is false. That is why the code tests the flag and not the single tables.
        m_precedente_aperto = std::all_of(std::begin(tabelle), std::end(tabelle), [&a](const auto &t) {
            const QString nome = QString::fromLatin1(std::get<1>(t));
            return Apri_file_tabella(std::get<0>(t), false, nome + QStringLiteral(".DBF"),
                                     QString::fromLatin1(std::get<2>(t)), a.Cartella_tabella(nome), false);
        });
    }
    // Comes after the opening because the progress range is taken from the record count of the
    // open article table.
    Azzera_variabili();
    return true;
}

QWidget *TFM_SSARTSOF::Primo_campo() const
{
    return Pannello->CB_TIPOORD;
}

void TFM_SSARTSOF::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    Svuota_tabelle_analisi(m_lavoro);
    // With the article table still closed there is no record count to read, so the reset ends
    // after the base fields and the work table.
    if (!m_articoli->IsOpen())
        return;
    // The refresh comes before the count, so that the progress range is set from the table's state
    // after it.
    m_articoli->Refresh();
    ProgressBar->setRange(0, int(m_articoli->RecCount()));
    ProgressBar->setValue(0);
    Pannello->Azzera();
    Pannello->CB_TIPOORD->setFocus();
}

void TFM_SSARTSOF::Uscita_campo(QWidget *w, bool cambiato)
{
    Pannello->Uscita(w, cambiato);
}

// Returns true only when rows were read back and there is at least one. A table error, an
// abandoned run, a failed read and an empty result all give false; the abandoned run is the one
// that returns without this method showing a message.
bool TFM_SSARTSOF::Interroga()
{
    const Valori_selezione_articoli v = Pannello->Valori();
    // The current year goes in first and the previous one, if usable, is appended with its tables
    // in the same sequence: FATMOV, MOVDET, RICMOV, CAUSAMAG. The index choice below relies on
    // position 0 being the current year.
    std::vector<Anno_quantita> anni{{m_fatmov.get(), m_movdet.get(), m_ricmov.get(), m_causamag.get()}};
    if (!m_precedente_aperto) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nEsercizio precedente non considerato."));
    } else {
        // The year is checked again at each run, since the table was opened at show. With a
        // working year of 2024 the record must say 2023; an empty table or another year gives the
        // warning and the run goes on with the current year alone.
        m_ditta_pre->Refresh();
        m_ditta_pre->GoTop();
        if (m_ditta_pre->Eof() || m_ditta_pre->GetInteger("DI_ANNOLAV") != Anno_lavoro_ditta(Ditta()) - 1)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nAnomalia tra esercizio corrente e precedente\n\nDati "
                                            "esercizio precedente non considerati."));
        else
            // The previous year's lines by this year's causals.
            anni.push_back({m_fat_pre.get(), m_mov_pre.get(), m_ric_pre.get(), m_causamag.get()});
    }
    // This year's catalogue orders; the previous year's tables have one.
    for (size_t i = 0; i < anni.size(); ++i) {
        // formShow opened the previous year's movement tables with a single index file each, so 1
        // is the order to use there, while the current year's tables need the orders 2, 4 and 2.
        anni[i].fatmov->SetOrder(i == 0 ? 2 : 1);
        anni[i].movdet->SetOrder(i == 0 ? 4 : 1);
        anni[i].ricmov->SetOrder(i == 0 ? 2 : 1);
    }
    Tabella &lavoro = *m_lavoro[0];
    Esito_quantita_due_anni e;
    try {
        // Rows of an earlier run would otherwise stay in the table and be read back with the new
        // ones. The call is inside the try so that a TableError from it is shown like one from the
        // calculation.
        lavoro.Zap();
        e = Quantita_due_anni(*m_articoli, *m_artcom, v, anni, lavoro, Barra(), kTitolo_sof);
    } catch (const TableError &err) {
        Mostra_errore_tabella(err);
        return false;
    }
    // Leaves before the work table is read back, so a half-filled table does not reach the grid.
    if (e.abbandonato)
        return false;
    ProgressBar->setValue(0);
    if (SB_INFO->panelCount() > 0) {
        SB_INFO->setPanelText(0, QStringLiteral(" Riepilogo Finale in corso ..."));
        SB_INFO->setPanelText(1, QString());
    }
    // The rows come from the filled work table, not from Istruzione, which this form overrides
    // with an empty body. Order 2 sorts by description, upper-cased so that "vite" and "VITE" fall
    // together; any other value sorts by code.
    const bool ok = Righe_da_lavoro(
        lavoro, QStringLiteral("_ARTXSOF"), QStringLiteral("SELECT * "),
        v.ordine == 2 ? QStringLiteral("ORDER BY UPPER(DESCART) ") : QStringLiteral("ORDER BY CODICE "), {});
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, QString());
    // The count is looked at only after a successful read; a failed one is returned as false
    // without the "no data" message.
    if (ok && Righe_esecuzione().recordCount() == 0) {
        Mostra_messaggio(Testo_vuoto());
        return false;
    }
    return ok;
}

std::vector<std::pair<QString, QString>> TFM_SSARTSOF::Etichette() const
{
    // The names are those of two labels in the page footer of Layout_interno; the second is
    // deliberately sent empty.
    return {{QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->text()}, {QStringLiteral("LBS_INTETIPO"), QString()}};
}

// Joins three pieces: the fixed head with the column titles, one generated field per column, and
// the fixed end of the detail band with the footer.
QByteArray TFM_SSARTSOF::Layout_interno()
{
    struct Col
    {
        const char *campo;
        double x, w;
        const char *allinea;
    };
    // Positions and widths are in the units of the 297 by 210 page. Columns stand one unit apart:
    // CODICE covers 0 to 34 and DESCART starts at 35; the last ends at 257 + 18 = 275, inside the
    // 291 left between the margins. The titles in the text below repeat these figures, so both
    // have to change together.
    const Col col[] = {{"CODICE", 0, 34, "left"},         {"DESCART", 35, 80, "left"},
                       {"GIACENZA", 116, 20, "right"},    {"TOTSCA", 137, 20, "right"},
                       {"TOTCOM", 158, 20, "right"},      {"TOTGEN", 179, 20, "right"},
                       {"IMPEGNATO", 200, 18, "right"},   {"ORDINATO", 219, 18, "right"},
                       {"DATA_U_CAR", 238, 18, "center"}, {"DATA_U_ORD", 257, 18, "center"}};
    QString d;
    for (const Col &c : col) {
        const QString campo = QString::fromLatin1(c.campo);
        // Told from the position: GIACENZA at 116 up to ORDINATO at 219 are numbers, the texts lie
        // to the left and the dates start at 238. Moving a column across these limits changes its
        // format.
        const bool numero = c.x >= 116 && c.x < 238;
        // The first arg fills both %1 marks with the field name, the next two fill position and
        // width, and the last call fills %4 and %5 together; %5 stays empty for texts and dates.
        d += QStringLiteral("  <field name=\"DB_%1\" x=\"%2\" y=\"0.5\" w=\"%3\" h=\"4\" align=\"%4\" "
                            "pipeline=\"PP_STAMPA\" field=\"%1\"%5/>\n")
                 .arg(campo)
                 .arg(c.x)
                 .arg(c.w)
                 .arg(QString::fromLatin1(c.allinea),
                      numero ? QStringLiteral(" format=\"#,0.###\" blankWhenZero=\"1\"") : QString());
    }
    // The generated fields are joined in with + and not with arg, because the text holds "Pagina
    // %1 di %2", whose marks must reach the report unchanged. They follow the shape that shades
    // every second row.
    const QString x = QStringLiteral(R"X(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Articoli - Analisi Qtà Fatturata ultimi due anni" pipeline="PP_STAMPA">
 <page width="297" height="210" left="3" top="3" right="3" bottom="3"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="CODICE,DESCART,DATA_U_CAR,TOTSCA,TOTCOM,IMPEGNATO,ORDINATO,DATA_U_ORD,TOTGEN,GIACENZA"/>
 <band kind="pageHeader" height="34">
  <field name="DB_RAGIONE" x="0" y="0" w="180" h="5" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_INDIRIZZO" x="0" y="5" w="180" h="4" expression="IIF(EMPTY(PP_DITTA.DI_INDIRIZ), &quot;&quot;, TRIM(PP_DITTA.DI_INDIRIZ) + &quot; &quot;) + IIF(EMPTY(PP_DITTA.DI_CAPCITT), &quot;&quot;, TRIM(PP_DITTA.DI_CAPCITT) + &quot; &quot;) + &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA)"/>
  <label name="LBS_TITOLO" x="0" y="11" w="200" h="6" size="12" bold="1"><text>Articoli - Analisi Qtà Fatturata ultimi due anni </text></label>
  <label name="LB_ARTICOLO" x="0" y="20" w="115" h="4" bold="1" align="center"><text>ARTICOLO</text></label>
  <label name="LB_GIACENZA" x="116" y="20" w="20" h="4" bold="1" align="center"><text>GIACENZA</text></label>
  <label name="LB_SCARICATA" x="137" y="20" w="62" h="4" bold="1" align="center"><text>QTA' SCARICATA</text></label>
  <label name="LB_QUANTITA" x="200" y="20" w="37" h="4" bold="1" align="center"><text>QUANTITA'</text></label>
  <label name="LB_ULTIMO" x="238" y="20" w="37" h="4" bold="1" align="center"><text>Fornitore - data ultimo</text></label>
  <label name="LB_CODICE" x="0" y="25" w="34" h="4"><text>codice</text></label>
  <label name="LB_DESC" x="35" y="25" w="80" h="4"><text>descrizione</text></label>
  <label name="LB_ATTUALE" x="116" y="25" w="20" h="4" align="right"><text>attuale</text></label>
  <label name="LB_PRODOTTO" x="137" y="25" w="20" h="4" align="right"><text>da prodotto</text></label>
  <label name="LB_COMPONENTE" x="158" y="25" w="20" h="4" align="right"><text>da componente</text></label>
  <label name="LB_TOTALE" x="179" y="25" w="20" h="4" align="right"><text>TOTALE</text></label>
  <label name="LB_IMPEGNATA" x="200" y="25" w="18" h="4" align="right"><text>impegnata</text></label>
  <label name="LB_ORDINATA" x="219" y="25" w="18" h="4" align="right"><text>ordinata</text></label>
  <label name="LB_CARICO" x="238" y="25" w="18" h="4" align="center"><text>carico</text></label>
  <label name="LB_ORDINE" x="257" y="25" w="18" h="4" align="center"><text>ordine</text></label>
 </band>
 <band kind="detail" height="5">
  <shape name="SH_RIGA" x="0" y="0" w="291" h="5" penWidth="0" background="#E6E6E6" visibleRule="LINE % 2 = 0"/>
)X") + d + QStringLiteral(R"X( </band>
 <band kind="pageFooter" height="6">
  <label name="LBS_DATAELAB" x="0" y="1" w="40" h="4"><text></text></label>
  <sysvar name="SV_PAGINA" x="120" y="1" w="50" h="4" align="center" format="Pagina %1 di %2"><text>pageofpages</text></sysvar>
  <label name="LBS_INTETIPO" x="200" y="1" w="90" h="4" align="right"><text></text></label>
 </band>
</report>
)X");
    // The bytes have to match the UTF-8 encoding declared in the first line of the XML, since the
    // titles contain accented letters.
    return x.toUtf8();
}

} // namespace vorn
