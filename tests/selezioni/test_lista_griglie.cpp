// The two grid kinds of the list-and-print frame on small lists of their own
// over supplier quotes and their lines: the paged kind's detail follows the
// master row (and a group row empties it), Enter goes between the grids, F4
// brings "Selezioni" back; the panel kind brings the grid in front with
// F10, prints at once with F9, shows a row's lines on a double click (a
// quote without lines only says so) and goes back on the band click.

#include "selezioni/lista_griglie.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_documenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// A concrete list form for the tests: it supplies the SQL, the checks, the print layout and the
// lines of one quote, while Lista_griglie drives pages, keys and buttons. Both tests of the two
// kinds use this same class, so a difference between them comes from the Genere passed in.
class Preventivi_prova : public Lista_griglie
{
public:
    // Only the panel kind gets an F9 caption; the paged kind passes an empty string. Layout can be
    // handed to the base before any member exists because it is static. The tables are only
    // created here and are opened in formShow.
    explicit Preventivi_prova(Genere genere)
        : Lista_griglie(nullptr,
                        {.nome = QStringLiteral("FM_PROVA"),
                         .titolo = QStringLiteral(" Prova"),
                         .esegui = QStringLiteral(" F10 - Visualizza")},
                        {.modello = QStringLiteral("Nessun modello.RTM"),
                         .personale = false,
                         .stampa = genere == Genere::Pannello ? QStringLiteral(" F9 - Stampa") : QString(),
                         .attesa = QStringLiteral(" Selezione Preventivi in corso ..."),
                         .interno = &Preventivi_prova::Layout},
                        {.genere = genere,
                         .pagina = QStringLiteral("Lista Preventivi"),
                         .raggruppa = QStringLiteral("i Preventivi"),
                         .senza_dettagli = QStringLiteral("ATTENZIONE ! Preventivo senza dettagli")}),
          m_righe(std::make_unique<Tabella>(QStringLiteral("OFFFMOV"))),
          m_testate(std::make_unique<Tabella>(QStringLiteral("OFFFOR"))),
          m_fornitori(std::make_unique<Tabella>(QStringLiteral("FORNITOR"))),
          m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI")))
    {
        // The selection object places its edits on the first page and calls back into Riga for
        // each row it wants, so the form decides the arrangement.
        documenti = std::make_unique<Selezione_documenti>(
            dxTS_DATI, [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); });
        // A borrowed pointer: the edit belongs to the selection page, and this shortcut spares the
        // tests and the focus code a trip through documenti.
        AE_NUMEROINI = documenti->AE_NUMEROINI;
        Riga(QString(), {Image4});
        const QString g = QStringLiteral("DBG_LIS");
        // Column positions are a contract. Righe_dettaglio reads value 0 as the number and value 2
        // as the date, and the paged test groups by column 1, the sigla. The SELECT in Istruzione
        // lists its first three fields in this same order.
        std::vector<ui::GridColumn> master{Colonna_lista(g, "NUMERO", QStringLiteral("numero"), 0, 'N', 60),
                                           Colonna_lista(g, "SIGLA", QStringLiteral("sigla"), 0, 'C', 40),
                                           Colonna_lista(g, "DATA", QStringLiteral("data"), 0, 'D', 80)};
        // The count appears in the footer under the number: four quotes listed give "4", which the
        // paged test reads back with footerText(0).
        master[0].footerSummary = ui::Summary::Count;
        const QString d = QStringLiteral("DBG_ORD");
        // Same order as the two values that Righe_dettaglio puts in each row, article first and
        // quantity second.
        std::vector<ui::GridColumn> righe{Colonna_lista(d, "ARTICOLO", QStringLiteral("Articolo"), 0, 'C', 120),
                                          Colonna_lista(d, "QTA", QStringLiteral("Qtà"), 0, 'N', 80)};
        // The master has no band. The detail has a single one, index 0, whose click brings the
        // panel kind back to the list.
        Imposta_griglie(
            std::make_unique<Lista_selezione>(Pagina_griglie(), g, std::move(master), std::vector<ui::GridBand>{}),
            std::make_unique<Lista_selezione>(
                Pagina_griglie(), d, std::move(righe),
                std::vector<ui::GridBand>{{QStringLiteral("Premere quì per ritornare alla lista")}}));
        // The print finds the lines of a quote by this key, not through the detail grid. It has to
        // be composed exactly as in Righe_dettaglio, number in six places and then the date as
        // yyyyMMdd, or paper and screen would show different lines. The pipeline and subreport
        // names must match those in Layout.
        Imposta_dettaglio_stampa({.tabella = m_righe.get(),
                                  .pipeline = QStringLiteral("PP_OFFFMOV"),
                                  .chiave =
                                      [](const SqlRowSet &r) {
                                          return Numero_con_spazi(r.getInteger("NUMERO"), 6) +
                                                 r.getDate("DATA").toString(QStringLiteral("yyyyMMdd"));
                                      },
                                  .sottoreport = QStringLiteral("PSR_OFFFMOV"),
                                  .conti = m_fornitori.get(),
                                  .pipeline_conti = QStringLiteral("PP_FORNITOR"),
                                  .articoli = m_articoli.get(),
                                  .pipeline_articoli = QStringLiteral("PP_ARTICOLI")});
        resize(900, 600);
    }
    // Read again for each print, so changing the flag between two prints of the same result is
    // enough to drop the lines from the second.
    bool Dettaglio_aperto() const override { return aperto; }
    bool aperto = true;
    // Each quote with its lines in a drill-down subreport.
    static QByteArray Layout()
    {
        // The main pipeline takes its fields from the SELECT by name. The supplier field sits in
        // the quote's band and the article description inside the subreport, because the first is
        // looked up once per quote and the second once per line.
        return R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="LISTA PREVENTIVI" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_STAMPA" fields="NUMERO,SIGLA,DATA"/>
 <pipeline name="PP_OFFFMOV" fields="ARTICOLO,QTA"/>
 <pipeline name="PP_FORNITOR" fields="RAG_SOC"/>
 <pipeline name="PP_ARTICOLI" fields="DESC"/>
 <band kind="title" height="8">
  <label name="LBS_TITOLO" x="0" y="0" w="100" h="6"><text>LISTA PREVENTIVI</text></label>
 </band>
 <band kind="detail" height="11">
  <field name="DB_NUMERO" x="0" y="0" w="20" h="5" pipeline="PP_STAMPA" field="NUMERO" format="Preventivo 0"/>
  <field name="DB_SIGLA" x="40" y="0" w="20" h="5" pipeline="PP_STAMPA" field="SIGLA"/>
  <field name="DB_RAG_SOC" x="70" y="0" w="60" h="5" pipeline="PP_FORNITOR" field="RAG_SOC"/>
  <subreport name="PSR_OFFFMOV" x="10" y="5.5" w="150" h="5">
   <subreport-template pipeline="PP_OFFFMOV">
    <band kind="detail" height="5">
     <field name="DB_M_ARTICOLO" x="0" y="0" w="40" h="4.5" pipeline="PP_OFFFMOV" field="ARTICOLO"/>
     <field name="DB_M_DESC" x="45" y="0" w="60" h="4.5" pipeline="PP_ARTICOLI" field="DESC"/>
    </band>
   </subreport-template>
  </subreport>
 </band>
</report>
)";
    }
    // Opening comes before the reset because the default number range is taken from the quotes
    // table. If the archives don't open, the method returns false and leaves the edits untouched.
    bool formShow() override
    {
        Tabella catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {&Ditta(), m_righe.get(), m_testate.get(), m_fornitori.get(), m_articoli.get()}, {},
                          catalogo, true))
            return false;
        Azzera_variabili();
        return true;
    }
    // The base resets first, then the range is refilled and the focus set, so that the cursor ends
    // in the first number whatever the base did. The IsOpen test lets the reset run before the
    // tables are open; the range is then simply not recomputed.
    void Azzera_variabili() override
    {
        Lista_griglie::Azzera_variabili();
        if (m_testate->IsOpen())
            documenti->Azzera(*m_testate);
        AE_NUMEROINI->setFocus();
    }
    QWidget *Primo_campo() const override { return AE_NUMEROINI; }
    // A false result stops Esegui before anything is listed; the message has already been shown by
    // the selection object.
    bool Controlli() override { return documenti->Controlli(); }
    // Conditions and bound values are collected in the same Parametri_sql, which keeps each
    // placeholder in step with its value. The alias repeats the table name since Condizioni is
    // given that prefix.
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override
    {
        Parametri_sql p;
        Condizioni_sql c(p);
        documenti->Condizioni(c, QStringLiteral("OFFFOR"));
        // MMCC and SSSS have no grid column: they are selected because they tie a quote to its
        // supplier in the print. Ordering by number puts quote 1 at row 0, quote 2 at row 1 and so
        // on, which the tests rely on when they move by row.
        sql = QStringLiteral("SELECT NUMERO, SIGLA, DATA, MMCC, SSSS FROM OFFFOR OFFFOR ") + c.Where() +
              QStringLiteral(" ORDER BY NUMERO");
        valori = p.Valori();
    }
    std::vector<std::pair<QString, QString>> Etichette() const override
    {
        return {{QStringLiteral("LBS_INTE1"), documenti->Testo_intestazione()}};
    }
    // Returns an empty vector for a quote without lines. The paged kind then shows an empty grid,
    // and the panel kind shows its message and stays on the master.
    std::vector<ui::RowsetModel::Row> Righe_dettaglio(const ui::RowsetModel::Row &riga) override
    {
        // The lines by a scope on number and date.
        const int numero = int(riga.values[0].toDouble());
        // Number and date together identify a quote. For number 1 of 1 March 2024 the key ends in
        // 20240301, so the ALTRO line, number 1 but 9 March, falls outside it.
        const QString chiave =
            Numero_con_spazi(numero, 6) + riga.values[2].toDate().toString(QStringLiteral("yyyyMMdd"));
        Tabella &t = *m_righe;
        t.Refresh();
        t.SetOrder(1);
        // Equal bounds keep only the lines of this one key. The order is chosen first because a
        // scope works on the active index, and GoTop then lands on the first line inside it.
        t.SetScope(chiave, chiave);
        std::vector<ui::RowsetModel::Row> r;
        for (t.GoTop(); !t.Eof(); t.Skip())
            r.push_back({t.RecNo(), {t.GetTrimString("ARTICOLO"), t.GetDouble("QTA")}});
        // The print uses this same table object, so a scope left behind would still be limiting it
        // when the next reader arrives.
        t.ClearScope();
        ++letture;
        return r;
    }
    ui::AlignEdit *AE_NUMEROINI = nullptr;
    std::unique_ptr<Selezione_documenti> documenti;
    // Counts the reads of lines, which lets the panel test prove that showing the list reads none
    // until a row is asked for.
    int letture = 0;

private:
    // The base holds plain pointers to the lines, suppliers and articles tables from the
    // constructor on, so these objects must not be replaced during the form's life.
    std::unique_ptr<Tabella> m_righe, m_testate, m_fornitori, m_articoli;
};

// Declaration order matters. The folder precedes the print catcher that takes its path, and the
// form comes last so that it is destroyed first, while the work area and the scripted services
// still exist.
struct Ambiente_griglie
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    std::unique_ptr<Preventivi_prova> f;

    // All records are written before the form is shown, because showing it opens the archives and
    // computes the default range from them: 1 to 4 here.
    explicit Ambiente_griglie(Lista_griglie::Genere genere)
    {
        Tabella testate, righe;
        apriTabella(testate, QStringLiteral("OFFFOR"));
        apriTabella(righe, QStringLiteral("OFFFMOV"));
        const QDate d1(2024, 3, 1), d2(2024, 3, 9);
        // 40 and 7 match the one supplier record added below; quote 2 has 40 and 8, which matches
        // none.
        aggiungi(testate, {{"NUMERO", 1}, {"DATA", d1}, {"SIGLA", QStringLiteral("AA")}, {"MMCC", 40}, {"SSSS", 7}});
        // A supplier that is not there prints blank.
        aggiungi(testate, {{"NUMERO", 2}, {"DATA", d2}, {"SIGLA", QStringLiteral("AA")}, {"MMCC", 40}, {"SSSS", 8}});
        // This quote has no lines at all and serves the empty-detail cases of both kinds.
        aggiungi(testate, {{"NUMERO", 3}, {"DATA", d2}, {"SIGLA", QStringLiteral("BB")}});
        aggiungi(testate, {{"NUMERO", 4}, {"SIGLA", QStringLiteral("CC")}}); // no date
        // Number 1 has two lines, 2 one, 3 none; a line of number 1 on
        // another date belongs to no quote shown.
        aggiungi(righe, {{"NUMERO", 1}, {"DATA", d1}, {"ARTICOLO", QStringLiteral("VITE")}, {"QTA", 10}});
        aggiungi(righe, {{"NUMERO", 2}, {"DATA", d2}, {"ARTICOLO", QStringLiteral("DADO")}, {"QTA", 4}});
        // Stored after the line of quote 2, so the two lines of quote 1 are not adjacent records
        // and only the index brings them together.
        aggiungi(righe, {{"NUMERO", 1}, {"DATA", d1}, {"ARTICOLO", QStringLiteral("RONDELLA")}, {"QTA", 7}});
        aggiungi(righe, {{"NUMERO", 1}, {"DATA", d2}, {"ARTICOLO", QStringLiteral("ALTRO")}, {"QTA", 1}});
        Tabella fornitori, articoli;
        apriTabella(fornitori, QStringLiteral("FORNITOR"));
        aggiungi(fornitori, {{"MMCC", 40}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("ACME SPA")}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        // The other articles have no record, so the description can appear once in the print,
        // beside VITE.
        aggiungi(articoli, {{"CODICE", QStringLiteral("VITE")}, {"DESC", QStringLiteral("Vite testa piana")}});
        f = std::make_unique<Preventivi_prova>(genere);
        f->show();
        pump();
    }
    ui::DataGrid *master() const { return f->Lista()->griglia; }
    ui::DataGrid *dettaglio() const { return f->Dettaglio()->griglia; }
    QStringList articoli() const
    {
        QStringList a;
        for (const auto &r : f->Dettaglio()->Righe().rows())
            a << r.values[0].toString();
        return a;
    }
    // Takes a row as displayed, not a quote number. Once the grid is grouped, row 0 is a group
    // heading and no longer quote 1.
    void vai(int riga) { master()->setCurrentIndex(master()->gridModel()->index(riga, 0)); }
    // Empty when no prompt has appeared. Besides being checked, it is attached to failed
    // assertions, where the last message usually tells why no result came.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace

TEST(ListaGriglie, PagedDetailFollowsTheMasterRow)
{
    Ambiente_griglie a(Lista_griglie::Genere::Pagine);
    Preventivi_prova &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    ASSERT_EQ(f.DX_DOCUMENTO->currentWidget(), f.dxTS_DATI);
    press(f.AE_NUMEROINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Only the list page is shown; the first quote's two lines are loaded.
    EXPECT_EQ(f.DX_DOCUMENTO->currentWidget(), f.Pagina_griglie());
    // The selection page stays in the tab widget, merely hidden, at index 0; F4 makes it visible
    // again.
    EXPECT_FALSE(f.DX_DOCUMENTO->isTabVisible(0));
    EXPECT_EQ(f.DX_DOCUMENTO->tabText(f.DX_DOCUMENTO->currentIndex()), QStringLiteral("Lista Preventivi"));
    EXPECT_EQ(a.master()->shownGroupPanelHint(),
              QStringLiteral("Trascinare quì le colonne con la freccia per raggruppare i Preventivi"));
    // The hint is the grid's own: another grid keeps the program-wide one.
    EXPECT_NE(ui::DataGrid::groupPanelHint(), a.master()->shownGroupPanelHint());
    EXPECT_EQ(a.master()->footerText(0).trimmed(), QStringLiteral("4"));
    EXPECT_EQ(a.articoli(), (QStringList{QStringLiteral("VITE"), QStringLiteral("RONDELLA")}));

    // No event pumping follows: the lines must be reloaded within the change of current row
    // itself.
    a.vai(1);
    EXPECT_EQ(a.articoli(), QStringList{QStringLiteral("DADO")});
    // Quote 3 has no lines, so the DADO line just shown must go rather than linger.
    a.vai(2);
    EXPECT_TRUE(a.articoli().isEmpty());

    // Enter goes to the lines and back.
    a.vai(0);
    a.master()->setFocus();
    press(a.master(), Qt::Key_Return);
    EXPECT_TRUE(a.dettaglio()->hasFocus());
    press(a.dettaglio(), Qt::Key_Return);
    EXPECT_TRUE(a.master()->hasFocus());

    // Grouped by the sigla: on a group row the lines are emptied.
    ASSERT_TRUE(a.master()->groupBy({1}));
    a.vai(0);
    EXPECT_TRUE(a.articoli().isEmpty());
    press(a.master(), Qt::Key_Return);
    // With no quote under the cursor there are no lines to enter, so Enter leaves the focus where
    // it is.
    EXPECT_TRUE(a.master()->hasFocus());

    // The result printed from the list page, each quote with its own lines
    // (not the line of number 1 on another date); the grids kept.
    f.TB_PRINT->click();
    pump();
    // The grid is still grouped and its detail empty at this moment, yet the lines are printed,
    // since the print reads them by key.
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = a.stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA PREVENTIVI")));
    // Gives -1 for a text that is missing, so VITE is first asserted to be present before
    // positions are compared. The search is case-sensitive: "VITE" finds the article code and not
    // its description "Vite testa piana".
    const auto pos = [&t](const char *s) { return t.indexOf(QString::fromLatin1(s)); };
    ASSERT_GE(pos("VITE"), 0) << t.toStdString();
    EXPECT_LT(pos("Preventivo 1"), pos("VITE"));
    EXPECT_LT(pos("RONDELLA"), pos("Preventivo 2"));
    EXPECT_LT(pos("Preventivo 2"), pos("DADO"));
    EXPECT_LT(pos("DADO"), pos("Preventivo 3"));
    EXPECT_LT(pos("ALTRO"), 0);
    // The supplier of quote 1 only; the description of the one article there.
    EXPECT_EQ(t.count(QStringLiteral("ACME SPA")), 1);
    EXPECT_LT(pos("ACME SPA"), pos("VITE"));
    EXPECT_EQ(t.count(QStringLiteral("Vite testa piana")), 1);
    EXPECT_LT(pos("VITE"), pos("Vite testa piana"));
    EXPECT_LT(pos("Vite testa piana"), pos("RONDELLA"));
    EXPECT_TRUE(f.Risultato());
    EXPECT_TRUE(f.TB_EXCEL->isVisible());
    EXPECT_EQ(f.TB_EXCEL->text(), QStringLiteral(" Excel"));

    // Closed: the lines stay out of the print.
    f.aperto = false;
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 2);
    EXPECT_FALSE(a.stampe.testi.at(1).contains(QStringLiteral("VITE")));
    EXPECT_TRUE(a.stampe.testi.at(1).contains(QStringLiteral("Preventivo 2")));

    press(a.master(), Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_TRUE(f.DX_DOCUMENTO->isTabVisible(0));
    EXPECT_EQ(f.DX_DOCUMENTO->currentWidget(), f.dxTS_DATI);
    // Going back takes the list page out of the tab widget, leaving the selection page alone.
    EXPECT_EQ(f.DX_DOCUMENTO->count(), 1);
    EXPECT_TRUE(a.articoli().isEmpty());
}

TEST(ListaGriglie, PanelShowsTheGridAndARowsDetails)
{
    Ambiente_griglie a(Lista_griglie::Genere::Pannello);
    Preventivi_prova &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    // The panel kind shows no tabs; the user changes page by keys and buttons only.
    EXPECT_FALSE(f.DX_DOCUMENTO->tabBar()->isVisible());
    EXPECT_TRUE(f.TB_CONF->isVisible());
    EXPECT_TRUE(f.TB_STAMPA->isVisible());

    // F9 prints without showing the grid and ends in the reset.
    enterField(f.AE_NUMEROINI, QStringLiteral("2"));
    press(f.AE_NUMEROINI, Qt::Key_F9);
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    // BB is the sigla of quote 3, inside the range 2 to 4; quote 1 is left out by the start
    // number.
    EXPECT_TRUE(a.stampe.testi.at(0).contains(QStringLiteral("BB")));
    EXPECT_FALSE(a.stampe.testi.at(0).contains(QStringLiteral("Preventivo 1")));
    EXPECT_FALSE(f.Risultato());
    // The start was typed as 2, so finding 1 proves that the reset ran after the print. The F10
    // below therefore lists all four quotes again.
    EXPECT_EQ(f.AE_NUMEROINI->text(), QStringLiteral("1"));

    press(f.AE_NUMEROINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(f.DX_DOCUMENTO->currentWidget(), f.Pagina_griglie());
    // The buttons swap with the page: confirm and direct print belong to the selection, TB_PRINT
    // to the list. Unlike the paged kind, this one offers no Excel button.
    EXPECT_FALSE(f.TB_CONF->isVisible());
    EXPECT_FALSE(f.TB_STAMPA->isVisible());
    EXPECT_TRUE(f.TB_PRINT->isVisible());
    EXPECT_FALSE(f.TB_EXCEL->isVisible());
    // The detail is read only on request.
    EXPECT_EQ(f.letture, 0);
    EXPECT_FALSE(f.Dettaglio_davanti());

    // A quote without lines: the message, the master stays.
    a.vai(2);
    f.DBG_LISDblClick();
    pump();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Preventivo senza dettagli"));
    EXPECT_FALSE(f.Dettaglio_davanti());
    EXPECT_TRUE(f.TB_PRINT->isVisible());

    a.vai(0);
    f.DBG_LISDblClick();
    pump();
    ASSERT_TRUE(f.Dettaglio_davanti());
    EXPECT_EQ(a.articoli(), (QStringList{QStringLiteral("VITE"), QStringLiteral("RONDELLA")}));
    // The master is disabled while the lines are in front, so its current row can't change under
    // them.
    EXPECT_FALSE(a.master()->isEnabled());
    EXPECT_FALSE(f.TB_PRINT->isVisible());
    EXPECT_TRUE(a.dettaglio()->hasFocus());

    // The band header goes back.
    ASSERT_TRUE(a.dettaglio()->onBandClick);
    // The handler is called directly with the index of the only band; the assertion before it
    // stops the test if none was installed.
    a.dettaglio()->onBandClick(0);
    pump();
    EXPECT_FALSE(f.Dettaglio_davanti());
    EXPECT_TRUE(a.master()->isEnabled());
    EXPECT_TRUE(f.TB_PRINT->isVisible());
    EXPECT_TRUE(a.articoli().isEmpty());

    // F4 from the detail: the selection in front again.
    f.DBG_LISDblClick();
    pump();
    // No row was chosen again: the list still stands on quote 1 after the trip to its lines and
    // back.
    ASSERT_TRUE(f.Dettaglio_davanti());
    press(a.dettaglio(), Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_FALSE(f.Dettaglio_davanti());
    // F4 skips the step back to the list, so it has to undo the detail state too; otherwise the
    // next result would come up with a disabled grid.
    EXPECT_TRUE(a.master()->isEnabled());
    EXPECT_EQ(f.DX_DOCUMENTO->currentWidget(), f.dxTS_DATI);
    EXPECT_TRUE(f.TB_CONF->isVisible());
}

// The number and date range of the document lists: the defaults from the
// quotes, the two checks with their messages, the effective limits (an
// undated quote comes only without a start date).
TEST(ListaGriglie, NumberAndDateRangesOfTheDocumentLists)
{
    Ambiente_griglie a(Lista_griglie::Genere::Pagine);
    Preventivi_prova &f = *a.f;
    Selezione_documenti &d = *f.documenti;
    EXPECT_EQ(d.AE_NUMEROINI->text(), QStringLiteral("1"));
    EXPECT_EQ(d.AE_NUMEROFIN->text(), QStringLiteral("4"));
    EXPECT_TRUE(d.ME_DATAINI->isEmptyDate());
    EXPECT_EQ(d.ME_DATAFIN->date(), QDate::currentDate());
    // Dates first, then numbers, an empty string meaning an emptied edit. A null message means the
    // case must list exactly the numbers given. An open start is accepted, as in "" to 2 giving 1
    // and 2, while a set start with an open end is refused, for dates and numbers alike.
    const struct
    {
        const char *dal, *al, *da, *a;
        const char *messaggio; // or the numbers listed
        std::vector<int> numeri;
    } casi[] = {
        {"", "", "", "", nullptr, {1, 2, 3, 4}},
        {"01.03.2024", "31.03.2024", "", "", nullptr, {1, 2, 3}},
        {"05.03.2024", "31.03.2024", "", "", nullptr, {2, 3}},
        {"", "05.03.2024", "", "", nullptr, {1, 4}},
        {"01.01.2024", "", "", "", "ATTENZIONE ! Selezione date errata.", {}},
        {"31.03.2024", "01.03.2024", "", "", "ATTENZIONE ! Selezione date errata.", {}},
        {"", "", "3", "2", "ATTENZIONE ! Selezione numeri errata.", {}},
        {"", "", "2", "", "ATTENZIONE ! Selezione numeri errata.", {}},
        {"", "", "", "2", nullptr, {1, 2}},
        {"", "", "2", "3", nullptr, {2, 3}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.dal) + "|" + c.al + "|" + c.da + "|" + c.a);
        // A refused case expects no result even right after one that listed, so each case begins
        // from a reset form.
        f.Azzera_variabili();
        // An emptied date edit holds its own empty text, kEmpty, and not a zero-length string,
        // hence the choice on the first character.
        d.ME_DATAINI->setDateText(*c.dal ? QString::fromLatin1(c.dal) : ui::DateEdit::kEmpty);
        d.ME_DATAFIN->setDateText(*c.al ? QString::fromLatin1(c.al) : ui::DateEdit::kEmpty);
        d.AE_NUMEROINI->setText(QString::fromLatin1(c.da));
        d.AE_NUMEROFIN->setText(QString::fromLatin1(c.a));
        // Cleared so that the last message read below can only come from this case.
        a.servizi.prompts.calls.clear();
        f.Esegui();
        pump();
        if (c.messaggio) {
            EXPECT_EQ(a.ultimo(), QString::fromLatin1(c.messaggio));
            EXPECT_FALSE(f.Risultato());
            continue;
        }
        ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
        std::vector<int> numeri;
        for (const auto &r : f.Lista()->Righe().rows())
            numeri.push_back(int(r.values[0].toDouble()));
        // The comparison includes the order, which the ORDER BY on the number guarantees.
        EXPECT_EQ(numeri, c.numeri);
    }
    // The heading as typed.
    f.Azzera_variabili();
    d.ME_DATAINI->setDateText(QStringLiteral("01.03.2024"));
    d.AE_NUMEROFIN->setText(QStringLiteral("3"));
    // The heading is built from the edits without running the list. Only the start date and end
    // number were typed; today's date and number 1 come from the reset.
    EXPECT_EQ(d.Testo_intestazione(), QStringLiteral("Da Data : 01.03.2024 a Data : ") +
                                          QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) +
                                          QStringLiteral("      Da Numero : 1 a Numero : 3"));
}
