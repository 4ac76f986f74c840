// " Articoli - Analisi qtà venduta per riordino" on the real widgets over a
// small area of two years: the cut-off date's checks, F10 into the grid
// with this year's and last year's captions and the projections shown as
// the form shows them, an agent excluded through the tree, grouping by
// group with its commands, the print read back from its PDF.

#include "statistics/analisi/u_ssartsvq.h"

#include "selezioni/albero_codici.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "giro_invio.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/griglie_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

// Each test builds one of these on its stack and so starts from its own area, scripted prompts and
// print capture. The constructor fills the tables first and shows the form last, and the figures
// the tests expect all follow from those few rows. The helpers below read the grid and the
// messages the way a user sees them.
struct Ambiente_svq
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QTemporaryDir cartella;
    // Built from cartella's path, so it must stay declared after cartella. Members are destroyed
    // in reverse order, which takes the form down first, while the area and the services still
    // exist.
    Stampe_pdf stampe{cartella.path()};
    std::unique_ptr<TFM_SSARTSVQ> f;

    // ASSERT_TRUE can only be used in a function returning void, which is why the opening sits in
    // a helper of its own.
    static void apri(Tabella &t, const QString &c)
    {
        ASSERT_TRUE(Apri_file_tabella(t, false, t.Nome() + QStringLiteral(".DBF"), {}, c, true));
    }
    static void aggiungi_in(const char *tabella, const QString &c, const Valori &v)
    {
        Tabella t(QString::fromLatin1(tabella));
        apri(t, c);
        aggiungi(t, v);
    }

    Ambiente_svq()
    {
        // Session values are set before the form is constructed, so they are in place for whatever
        // it reads while being built.
        Sessione_corrente().Anno_lavoro = 2025;
        Sessione_corrente().Area_modelli = cartella.path();
        const QString a24 = AreaDiLavoro::q(area.anni.at(0)), a25 = AreaDiLavoro::q(area.anni.at(1));
        Tabella ditta;
        apriTabella(ditta, QStringLiteral("DITTA"));
        ditta.GoTop();
        // The period agrees with Anno_lavoro above. The cut-off tests take its two ends as the
        // accepted limits, and the print test looks for this company name.
        const Valori d{{"DI_ANNOLAV", 2025},
                       {"DI_RAGIONE", "ROSSI SRL"},
                       {"DI_DATAILA", QDate(2025, 1, 1)},
                       {"DI_DATAFLA", QDate(2025, 12, 31)}};
        // Eof straight after GoTop means an empty table. An existing first record is rewritten
        // instead, so a second company row is never added.
        if (ditta.Eof())
            aggiungi(ditta, d);
        else
            modifica(ditta, ditta.RecNo(), d);
        ditta.Unlock(0);
        // 2025: 1 unload, 2 invoice. 2024: 1 invoice.
        for (const auto &[c, tipi] :
             {std::pair{a25, std::vector<const char *>{"S", "F"}}, std::pair{a24, std::vector<const char *>{"F"}}}) {
            Tabella t(QStringLiteral("CAUSAMAG"));
            apri(t, c);
            for (const char *tipo : tipi) {
                const uint32_t n = aggiungi(t, {{"TIPO", tipo}, {"GIACENZA", "-"}});
                // The record number becomes the code, so the order of the list above decides the
                // codes. Code 1 is therefore an unload in 2025 but an invoice in 2024, and the
                // movements below must use the code of their own year.
                modifica(t, n, {{"CODICE", double(n)}});
            }
        }
        Tabella articoli, agenti;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        // The stock of 25 feeds the days-left figure (243). Both articles share G1, so grouping
        // folds them into a single row.
        aggiungi(articoli, {{"CODICE", "A1"}, {"DESC", "VITE"}, {"GIACENZA", 25}, {"GRUPPO", "G1"}});
        aggiungi(articoli, {{"CODICE", "B2"}, {"DESC", "DADO"}, {"GRUPPO", "G1"}});
        apriTabella(agenti, QStringLiteral("AGENTI"));
        // Stored in mixed case on purpose for the tree check, which expects BRUNI.
        aggiungi(agenti, {{"CODICE", 7}, {"NOMINATIVO", "Bruni"}});
        Tabella gruppi;
        apriTabella(gruppi, QStringLiteral("GRUPPI"));
        aggiungi(gruppi, {{"CODICE", "G1"}, {"DESC", "VITERIA"}});
        // A1: 15 unloaded by June this year; 8 of last year by June, 12 after.
        aggiungi_in("MOVDET", a25,
                    {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"CAUSALE", 1}, {"DATA_REG", QDate(2025, 3, 10)}, {"QTA", 15}});
        // Dated before 30 June, so it counts in last year's quantity up to the cut-off day as well
        // as in the whole year's.
        aggiungi_in("FATMOV", a24,
                    {{"NUMERO", 1},
                     {"DATA", QDate(2024, 5, 15)},
                     {"CODCAUSA", 1},
                     {"TIPO", "A"},
                     {"ARTICOLO", "A1"},
                     {"QTA", 8}});
        // Falls after 30 June, so it enters only the full-year total: 8 + 12 = 20, the base of the
        // 40 and 60 shares.
        aggiungi_in("FATMOV", a24,
                    {{"NUMERO", 2},
                     {"DATA", QDate(2024, 9, 15)},
                     {"CODCAUSA", 1},
                     {"TIPO", "A"},
                     {"ARTICOLO", "A1"},
                     {"QTA", 12}});
        // B2: 4 invoiced by agent 7.
        aggiungi_in("FATTURE", a25, {{"NUMERO", 1}, {"DATA", QDate(2025, 4, 1)}, {"CODCAUSA", 2}, {"CODAGE", 7}});
        // Number, date and code repeat those of the FATTURE row above, and the agent is written
        // only there. Changing one of them on one side alone would part the line from agent 7.
        aggiungi_in("FATMOV", a25,
                    {{"NUMERO", 1},
                     {"DATA", QDate(2025, 4, 1)},
                     {"CODCAUSA", 2},
                     {"TIPO", "A"},
                     {"ARTICOLO", "B2"},
                     {"QTA", 4}});
        f = std::make_unique<TFM_SSARTSVQ>(nullptr);
        f->show();
        pump();
    }
    // Returns an empty string when nothing was prompted, so it can also be streamed into a failure
    // message after a run without prompts.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    void F10()
    {
        press(f->Pannello->CB_TIPOORD, Qt::Key_F10);
        pump();
    }
    // Looked up again at each call, so after a second F10 the helpers read the grid of that run
    // and not a kept pointer.
    ui::GridModel &modello() const { return *f->Lista()->griglia->gridModel(); }
    int colonna(const char *campo) const { return modello().columnIndex(QString::fromLatin1(campo)); }
    // Reads the display text, so expected values are written as formatted, with a decimal comma.
    // The row is a top-level one: in a grouped grid, row 0 is the group itself.
    QString cella(int riga, const char *campo) const
    {
        return modello().index(riga, colonna(campo)).data().toString().trimmed();
    }
};

// A refused date must leave three traces: no result, the matching message and the focus back on
// the date field.
TEST(ArticoliVenduto, TheCutOffDateIsChecked)
{
    Ambiente_svq a;
    TFM_SSARTSVQ &f = *a.f;
    struct Caso
    {
        // An empty date, then the day just before and the day just after the working year.
        const char *data, *messaggio;
    } casi[] = {{"", "ATTENZIONE ! Selezionare la data fine periodo."},
                {"31.12.2024", "ATTENZIONE ! La data selezionata è inferiore o superiore al periodo di lavoro"},
                {"01.01.2026", "ATTENZIONE ! La data selezionata è inferiore o superiore al periodo di lavoro"}};
    for (const Caso &c : casi) {
        enterField(f.ME_ADATA, QString::fromLatin1(c.data));
        a.F10();
        EXPECT_FALSE(f.Risultato()) << c.data;
        EXPECT_EQ(a.ultimo(), QString::fromUtf8(c.messaggio)) << c.data;
        EXPECT_TRUE(f.ME_ADATA->hasFocus()) << c.data;
    }
    // The first and last day of the working year are accepted.
    for (const char *d : {"01.01.2025", "31.12.2025"}) {
        enterField(f.ME_ADATA, QString::fromLatin1(d));
        a.F10();
        EXPECT_TRUE(f.Risultato()) << d << a.ultimo().toStdString();
        // F4 leaves the grid for the selection, so the next date can be typed in the same form.
        press(f.Lista()->griglia, Qt::Key_F4);
        pump();
    }
}

TEST(ArticoliVenduto, TheFiguresAnExcludedAgentAndThePrint)
{
    Ambiente_svq a;
    TFM_SSARTSVQ &f = *a.f;
    enterField(f.ME_ADATA, QStringLiteral("30.06.2025"));
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // A successful run must not prompt at all, not even with a notice.
    EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << a.ultimo().toStdString();
    EXPECT_EQ(a.modello().headerData(a.colonna("QTACOR"), Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("2025"));
    EXPECT_EQ(a.modello().headerData(a.colonna("QTAPRE"), Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("2024"));
    ASSERT_EQ(a.modello().rowCount(), 2);
    // A1: 15 against 8, 20 in all: variation 46,67 %; shares 40 / 60; 15 x
    // 60 / 40 = 22,5 -> 22, 37, 18; 25 / (37,5 / 365) = 243 days.
    EXPECT_EQ(a.cella(0, "CODICE"), QStringLiteral("A1"));
    EXPECT_EQ(a.cella(0, "QTACOR"), QStringLiteral("15"));
    EXPECT_EQ(a.cella(0, "QTAPRE"), QStringLiteral("8"));
    // The change is measured against this year's quantity: (15 - 8) / 15 = 46,67. Against last
    // year's 8 it would be 87,5.
    EXPECT_EQ(a.cella(0, "PERCVAR"), QStringLiteral("46,67"));
    EXPECT_EQ(a.cella(0, "INCFIRST"), QStringLiteral("40"));
    EXPECT_EQ(a.cella(0, "INCLAST"), QStringLiteral("60"));
    EXPECT_EQ(a.cella(0, "PROSPSP"), QStringLiteral("22"));
    // The fraction is cut, not rounded: 15 + 22,5 = 37,5 shows as 37.
    EXPECT_EQ(a.cella(0, "PROSPTO"), QStringLiteral("37"));
    EXPECT_EQ(a.cella(0, "PROSPSM"), QStringLiteral("18"));
    // Worked out from the uncut 37,5: 25 x 365 / 37,5 = 243,3. Starting from the shown 37 would
    // give 246.
    EXPECT_EQ(a.cella(0, "GIORNIFIN"), QStringLiteral("243"));
    EXPECT_EQ(a.cella(1, "QTACOR"), QStringLiteral("4"));
    EXPECT_FALSE(f.TB_RAGGRUPPA->isVisible());
    // The bands of the working year, in light green; the export's button.
    const std::vector<ui::GridBand> &bande = f.Lista()->griglia->bands();
    // Stops the test here on a wrong count, since bands 3 and 4 are indexed next.
    ASSERT_EQ(bande.size(), 6u);
    EXPECT_EQ(bande[3].caption, QStringLiteral("% INCIDENZA 2024"));
    EXPECT_EQ(bande[4].caption, QStringLiteral("PROSPETTIVA 2025"));
    EXPECT_EQ(f.Lista()->griglia->bandColor(), QColor(192, 220, 192));
    EXPECT_EQ(f.TB_EXCEL->text(), QStringLiteral(" Esporta Excel"));
    EXPECT_EQ(f.TB_EXCEL->toolTip(), QStringLiteral("Esporta Excel"));
    // "Articolo": no group column.
    EXPECT_FALSE(f.Lista()->griglia->columnVisible(a.colonna("GR1")));

    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString pdf = a.stampe.testi.last();
    // One sample from each part of the page: company, title, period, code range, an article row,
    // the total and two computed figures. The range was never typed; A1 and B2 are the first and
    // last article codes.
    for (const char *t :
         {"ROSSI SRL", "ANALISI QTA' VENDUTA CORRENTE/PRECEDENTE PER RIORDINO", "Periodo fino al 30.06.2025",
          "Da codice : A1 a codice : B2", "VITE", "Totale Generale", "243", "46,67%"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();

    // Agent 7 ticked in the tree: B2's invoice goes, and B2 with it.
    f.BTR_AGESTAClick();
    pump();
    ASSERT_TRUE(f.Albero->isVisible());
    EXPECT_FALSE(f.TB_CONF->isVisible());
    EXPECT_EQ(f.Albero->dxTL_STA->topLevelItemCount(), 2);
    EXPECT_EQ(f.Albero->Banda->text(), QStringLiteral("Selezionare i codici da non elaborare.  [ESC per uscire]"));
    QStringList colonne;
    for (int c = 0; c < 3; ++c)
        colonne << f.Albero->dxTL_STA->headerItem()->text(c);
    EXPECT_EQ(colonne, (QStringList{QStringLiteral("Sel."), QStringLiteral("Codice"), QStringLiteral("Nominativo")}));
    EXPECT_EQ(f.Albero->dxTL_STA->topLevelItem(1)->text(2), QStringLiteral("BRUNI"));
    // Row 1 is the one just checked to be BRUNI, so the toggle marks agent 7 for exclusion.
    f.Albero->Inverti(1);
    f.Albero->Chiudi();
    pump();
    // The code comes back padded to four digits and followed by a comma.
    EXPECT_EQ(f.ED_AGESTA->text(), QStringLiteral("0007,"));
    enterField(f.ME_ADATA, QStringLiteral("30.06.2025"));
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // B2 is still in ARTICOLI and inside the range, but without its only invoice it has no
    // quantity in either year and gets no row.
    ASSERT_EQ(a.modello().rowCount(), 1);
    EXPECT_EQ(a.cella(0, "CODICE"), QStringLiteral("A1"));
}

// The order's first and last keys go into the range as stored; a range
// typed in small letters still selects its articles.
TEST(ArticoliVenduto, TheRangeTakesTheKeysAsStored)
{
    Ambiente_svq a;
    TFM_SSARTSVQ &f = *a.f;
    {
        // Added after the form was shown, so the range can only include it if the form reads the
        // keys again.
        Tabella articoli;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "c3"}, {"DESC", "zeppa"}});
    }
    // Moving to the description order and back matters: setting a combo to the index it already
    // has emits no change signal, so index 0 alone would leave the old range.
    f.Pannello->CB_TIPOORD->setCurrentIndex(1);
    pump();
    EXPECT_EQ(f.Pannello->ED_CODICEINI->text(), QStringLiteral("DADO"));
    EXPECT_EQ(f.Pannello->ED_CODICEFIN->text(), QStringLiteral("zeppa"));
    f.Pannello->CB_TIPOORD->setCurrentIndex(0);
    pump();
    EXPECT_EQ(f.Pannello->ED_CODICEINI->text(), QStringLiteral("A1"));
    EXPECT_EQ(f.Pannello->ED_CODICEFIN->text(), QStringLiteral("c3"));
    enterField(f.ME_ADATA, QStringLiteral("30.06.2025"));
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // c3 lies in the range but has no movements, so just A1 and B2 are listed.
    EXPECT_EQ(a.modello().rowCount(), 2);
}

// Enter walks the selection in the order of its rows, from the range and
// the dates through the filters and the supplier to the agents.
TEST(ArticoliVenduto, EnterWalksTheSelection)
{
    Ambiente_svq a;
    TFM_SSARTSVQ &f = *a.f;
    // There are eighteen stops. Twenty steps also show that Enter on the last field goes back to
    // the first one and carries on from there.
    EXPECT_EQ(Giro_invio(f.Pannello->CB_TIPOORD, 20).toStdString(),
              std::string("CB_TIPOORD ED_CODICEINI ED_CODICEFIN ME_DATAELAB ME_ADATA ED_CATEGORIA ED_TIPO_PROD "
                          "ED_STATUS ED_STATUSA ED_STATUSB ED_STATUSC ED_STATUSD ED_GRUPPO AE_MMCC_FORAB "
                          "AE_SSSS_FORAB ED_ZFORN CB_RAGGRUPPA ED_AGESTA CB_TIPOORD ED_CODICEINI"));
}

TEST(ArticoliVenduto, GroupedByGroup)
{
    Ambiente_svq a;
    TFM_SSARTSVQ &f = *a.f;
    enterField(f.ME_ADATA, QStringLiteral("30.06.2025"));
    f.CB_RAGGRUPPA->setCurrentIndex(1);
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(f.TB_RAGGRUPPA->isVisible());
    // rowCount without a parent counts top-level rows only, so the single row is group G1, with
    // the articles as its children.
    ASSERT_EQ(a.modello().rowCount(), 1);
    EXPECT_TRUE(a.cella(0, "CODICE").contains(QStringLiteral("G1 / VITERIA"))) << a.cella(0, "CODICE").toStdString();
    // The group row painted money green from edge to edge.
    ui::DataGrid *griglia = f.Lista()->griglia;
    // Widened well beyond the usual size, so the colour check also covers the stretch towards the
    // right edge.
    f.resize(2400, 700);
    // The current cell goes to the group's first child, so the highlight of the current row does
    // not cover the group row being checked.
    griglia->setCurrentIndex(a.modello().index(0, 0, a.modello().index(0, 0)));
    pump();
    // An empty string means that nothing in the row strayed from the given colour.
    EXPECT_EQ(fuoriColore(griglia, a.modello().index(0, 0), QStringLiteral("192,220,192")), "");
}

// A step that fails on a damaged table: its own message, then the engine's
// words alone (no statement); the form back at its selection.
TEST(ArticoliVenduto, AFailedStepIsToldByItsMessageAndTheEngine)
{
    // Each case pairs the table to damage with the grouping to use and the exact opening of the
    // message expected.
    struct Caso
    {
        const char *file;
        int raggruppa;
        const char *testa;
    } casi[] = {{"GRUPPI.DBF", 1, "ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n"},
                {"MOVDET.DBF", 0, "ATTENZIONE !\n\nErrore di apertura SQL 1.\nFine Lavoro.\n\n"}};
    for (const Caso &c : casi) {
        // A new environment for each case, because the damage to the table is permanent and must
        // not reach the next one.
        Ambiente_svq a;
        TFM_SSARTSVQ &f = *a.f;
        const QString nome = QString::fromLatin1(c.file);
        const QString cartella = Cerca_cartella_file(nome);
        ASSERT_FALSE(cartella.isEmpty()) << c.file;
        {
            // The inner block closes the file, and so flushes the text to disk, before the form
            // tries to open the table.
            QFile rotto(QDir(cartella).filePath(nome));
            ASSERT_TRUE(rotto.open(QIODevice::WriteOnly | QIODevice::Truncate)) << c.file;
            rotto.write("non una tabella");
        }
        enterField(f.ME_ADATA, QStringLiteral("30.06.2025"));
        f.CB_RAGGRUPPA->setCurrentIndex(c.raggruppa);
        a.F10();
        EXPECT_FALSE(f.Risultato()) << c.file;
        const QString m = a.ultimo();
        const QString testa = QString::fromLatin1(c.testa);
        // Must hold before the cut below, which takes everything after this opening as the
        // engine's own words.
        ASSERT_TRUE(m.startsWith(testa)) << c.file << "\n" << m.toStdString();
        const QString motore = m.mid(testa.size());
        EXPECT_FALSE(motore.trimmed().isEmpty()) << c.file;
        for (const char *t : {"SELECT", "INTO #", "FROM "})
            EXPECT_FALSE(motore.contains(QString::fromLatin1(t))) << c.file << "\n" << m.toStdString();
        // In the GRUPPI case the combo was at 1, so 0 here shows that the selection was reset. In
        // the MOVDET case it was 0 from the start.
        EXPECT_EQ(f.CB_RAGGRUPPA->currentIndex(), 0) << c.file;
        EXPECT_TRUE(f.TB_CONF->isVisible()) << c.file;
    }
}

TEST(ArticoliVenduto, TheShippedTemplateIsTheBuiltInLayout)
{
    // With this variable set, even to an empty value, the test first rewrites the template in the
    // source tree from the built-in layout. The comparison below then runs against that new file,
    // so a normal check needs the variable unset.
    if (qEnvironmentVariableIsSet("SCRIVI_MODELLO")) {
        QFile o(QStringLiteral(VORN_SOURCE_DIR "/models/Articoli - Analisi qtà venduta per riordino.rtm"));
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
        o.write(TFM_SSARTSVQ::Layout_interno());
    }
    EXPECT_EQ(Differenza_modello(QStringLiteral("Articoli - Analisi qtà venduta per riordino.rtm"),
                                 TFM_SSARTSVQ::Layout_interno()),
              QString());
}

} // namespace

// Opens the report designer over a finished result and checks that neither opening nor closing it
// touches the rows.
TEST(ArticoliVenduto, TheDesignerStaysOpenBesideTheResult)
{
    Ambiente_svq a;
    Modelli_prova modelli({QStringLiteral("Articoli - Analisi qtà venduta per riordino.rtm")});
    ASSERT_TRUE(modelli.copiati);
    TFM_SSARTSVQ &f = *a.f;
    enterField(f.ME_ADATA, QStringLiteral("30.06.2025"));
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Counted before the designer opens, to be compared once it has closed.
    const int righe = f.Righe().recordCount();
    const Disegnatore_cliccato d = Clicca_disegnatore(f.Image4, f.Report());
    // The designer must not be modal, or the result beside it could not be used.
    EXPECT_FALSE(d.modale);
    ASSERT_NE(d.aperto, nullptr);
    EXPECT_NE(f.Report().pipeline(QStringLiteral("PP_STAMPA")), nullptr);
    // No clearing: the result stays while the designer is open and after.
    EXPECT_TRUE(f.Risultato());
    // Events are pumped after the close, so the window has gone before the report is asked for its
    // open designer.
    d.aperto->close();
    pump();
    EXPECT_EQ(f.Report().openDesignerWindow(), nullptr);
    EXPECT_TRUE(f.Risultato());
    EXPECT_EQ(f.Righe().recordCount(), righe);
}
