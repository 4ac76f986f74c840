// The campaigns list reached from the main menu: the default number range,
// the number, date and customer selections and the four orders against the
// campaigns worked out by hand, the lines of the current campaign, the
// detailed and the summary print read back from the PDF, the workbook read
// back with openpyxl, the empty result and the missing template.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "reports/per_numero/u_sscamnum.h"
#include "selezioni/lista_selezione.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QProcess>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Runs a script in the system interpreter, with args reaching it as sys.argv[1] onwards. A failure
// comes back as text starting with ERROR, so a caller that compares the output fails and shows
// what the script wrote to its error stream.
QString python(const QString &code, const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), code} + args);
    // waitForFinished is false after 60 seconds and also when the interpreter never started; in
    // that second case the text after ERROR is empty. The exit code means something once the
    // process has ended, hence the order of the two tests.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("ERROR: ") + QString::fromUtf8(p.readAllStandardError());
    // print ends its output with a newline, which would break an exact comparison if it were not
    // trimmed.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Campaigns (number: start - end, customer, lines):
//   1: 01.03.2025 - 31.05.2025, 3/12 FERRAMENTA LODI DI ROSSI, VITE10 120,5 and DADO8 40
//   2: 15.04.2025 - 30.06.2025, 2/1 BAZAR ALFA, VITE10 30,25
//   3: no start    - 31.01.2025, 9/9 (no such customer), GONE 5 (no such article)
//   4: 01.01.2025 - 31.12.2025, 3/12, DADO8 2
//   7: 01.02.2025 - 28.02.2025, 2/1, no lines
class ElencoCampagne : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    // Holds the printed PDFs and the workbook. It is declared before stampe, so it is destroyed
    // after it and the folder outlasts the object that was given its path.
    QTemporaryDir cartella;
    // Collects the text of the prints in testi, in the order they were made: index 0 is a test's
    // first print, index 1 its second.
    std::unique_ptr<Stampe_pdf> stampe;

    void SetUp() override
    {
        // Has to come first: the lines below already use area, which this class does not set up
        // itself.
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        // The session gets the area's year and company before the first table is opened.
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        // Archives and program are put at the same revision, so no difference between the two is
        // in play when the list opens.
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        // The macro is a string literal joined to the folder name at compile time. The test of the
        // missing template overwrites this value before it opens the window.
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella campagne, campadet, clienti, articoli, ditta;
        apriTabella(campagne, QStringLiteral("CAMPAGNE"));
        apriTabella(campadet, QStringLiteral("CAMPADET"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        // The name is split over two fields: the grid and the print join them as FERRAMENTA LODI
        // DI ROSSI, while the label beside the customer code shows the first part alone.
        aggiungi(clienti, {{"MMCC", 3}, {"SSSS", 12}, {"RAG_SOC", "Ferramenta Lodi"}, {"DE_AGG1", "di Rossi"}});
        aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", "Bazar Alfa"}});
        aggiungi(articoli, {{"CODICE", "VITE10"}, {"DESC", "Vite 10 mm"}});
        aggiungi(articoli, {{"CODICE", "DADO8"}, {"DESC", "Dado 8 mm"}});
        // Campaign 3 carries two edge cases at once: a null start date, and customer 9/9, for
        // which no CLIENTI row is added. Changing a date, customer or note here changes the
        // expected lists and texts in the tests below.
        const struct
        {
            int numero;
            QDate ini, fin;
            int mmcc, ssss;
            const char *nota;
        } testate[] = {{1, QDate(2025, 3, 1), QDate(2025, 5, 31), 3, 12, "Listino primavera"},
                       {2, QDate(2025, 4, 15), QDate(2025, 6, 30), 2, 1, ""},
                       {3, QDate(), QDate(2025, 1, 31), 9, 9, "Cliente chiuso"},
                       {4, QDate(2025, 1, 1), QDate(2025, 12, 31), 3, 12, ""},
                       {7, QDate(2025, 2, 1), QDate(2025, 2, 28), 2, 1, ""}};
        // Stored out of number order: the list orders them.
        for (int k : {3, 0, 4, 1, 2}) {
            // k is a position in testate and not a campaign number: 3, 0, 4, 1, 2 stores campaigns
            // 4, 1, 7, 2, 3.
            const auto &t = testate[k];
            aggiungi(campagne, {{"NUMERO", t.numero},
                                {"DATAINI", t.ini},
                                {"DATAFIN", t.fin},
                                {"MMCC", t.mmcc},
                                {"SSSS", t.ssss},
                                {"NOTE1", QString::fromLatin1(t.nota)}});
        }
        // The two lines of campaign 1 are parted by one of campaign 2, so the detail has to select
        // by number and not take neighbouring rows. VITE10 is stored before DADO8, the reverse of
        // the alphabet, which makes the order of the lines visible.
        const struct
        {
            int numero;
            const char *articolo;
            double qta;
        } righe[] = {{1, "VITE10", 120.5}, {2, "VITE10", 30.25}, {1, "DADO8", 40}, {3, "GONE", 5}, {4, "DADO8", 2}};
        for (const auto &r : righe)
            aggiungi(campadet, {{"NUMERO", r.numero}, {"ARTICOLO", QString::fromLatin1(r.articolo)}, {"QTA", r.qta}});
        apriTabella(ditta, QStringLiteral("DITTA"));
        // The company table may already hold a row. Record 1 is then changed instead of a second
        // row being added, so the print heading has one name to find, ROSSI SRL.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        else
            modifica(ditta, 1, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        // The pointer is tested because a test may have stopped before the window opened.
        if (FM_SSCAMNUM)
            FM_SSCAMNUM->close();
        // Lets the closing be worked through while the menu and the print collector still exist.
        pump();
        stampe.reset();
        // Released here and not left to the destructor, which would run after the base teardown.
        m.reset();
        AppFixture::TearDown();
    }
    // Opens the window the way a user does, through the menu entry, and returns the global pointer
    // to it. That is null when the window did not open, so callers assert on it before going on.
    TFM_SSCAMNUM *apri()
    {
        m->Clic_voce(QStringLiteral("SSCAMNUM"));
        pump();
        if (FM_SSCAMNUM)
            showActive(FM_SSCAMNUM);
        return FM_SSCAMNUM;
    }
    // The text of the latest prompt, or an empty string when there was none. Besides checking
    // messages, the tests append it to failed assertions, where it tells why a list or print did
    // not come.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // The numbers of the grid's rows in their order.
    static QList<int> numeri(TFM_SSCAMNUM *f)
    {
        QList<int> n;
        ui::DataGrid *g = f->Lista()->griglia;
        // Reads column 0 through the grid's model, so the result follows the order shown and not
        // the stored one. A cell that is not a number would come out as 0, which no campaign uses.
        for (int r = 0; r < g->gridModel()->rowCount(); ++r)
            n << g->gridModel()->index(r, 0).data().toString().trimmed().toInt();
        return n;
    }
    // Gives the cell as displayed, without outer blanks. An empty string is an expected value for
    // a missing customer or article, so tests on the detail grid assert the row count before they
    // read it.
    static QString cella(ui::DataGrid *g, int riga, int colonna)
    {
        return g->gridModel()->index(riga, colonna).data().toString().trimmed();
    }
    // riga is a position in the grid and not a campaign number: in the full list row 4 is campaign
    // 7. The pump lets the detail grid follow the new current row before it is read.
    static void vai(TFM_SSCAMNUM *f, int riga)
    {
        ui::DataGrid *g = f->Lista()->griglia;
        g->setCurrentIndex(g->gridModel()->index(riga, 0));
        pump();
    }
};

} // namespace

// Each selection against the five campaigns: which are listed and in what
// order.
TEST_F(ElencoCampagne, TheSelectionsAndOrdersListTheCampaignsWorkedOut)
{
    TFM_SSCAMNUM *f = apri();
    ASSERT_NE(f, nullptr);
    const QStringList difetti = ui::layoutFaults(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Campagne - Lista per Numero"));
    // The proposed range runs from the lowest to the highest number stored, 1 to 7, although 5 and
    // 6 do not exist.
    EXPECT_EQ(f->AE_NUMEROINI->text(), QStringLiteral("1"));
    EXPECT_EQ(f->AE_NUMEROFIN->text(), QStringLiteral("7"));
    EXPECT_EQ(f->ME_DATAELAB->date(), QDate::currentDate());
    EXPECT_TRUE(f->ME_DATAELAB->hasFocus());
    // Print and export stay hidden until there is a result; the print test finds both visible
    // after F10.
    EXPECT_FALSE(f->TB_PRINT->isVisible());
    EXPECT_FALSE(f->TB_EXCEL->isVisible());
    // Enter on the last field goes back to the processing date.
    f->CB_ORDINAMENTO->setFocus();
    press(f->CB_ORDINAMENTO, Qt::Key_Return);
    EXPECT_TRUE(f->ME_DATAELAB->hasFocus());

    // One selection to try. imposta touches just the fields that matter to it and relies on the
    // others being at their defaults, which the checks at the end of the loop confirm for the next
    // case.
    struct Caso
    {
        const char *nome;
        std::function<void()> imposta;
        QList<int> attesi; // empty: the empty-result message
    };
    // In the date orders campaign 3, without a start, comes first by start, and 3 again by end
    // with 31.01. The customer order goes by name and not by code: 3 has no name, then BAZAR ALFA
    // with 7 and 2, then FERRAMENTA with 4 and 1. Inside a customer the earlier start leads: 7
    // (01.02) before 2 (15.04), 4 (01.01) before 1 (01.03).
    const std::vector<Caso> casi = {
        {"default range", [] {}, {1, 2, 3, 4, 7}},
        {"up to 2",
         [f] {
             // An empty limit leaves that side open: here everything up to 2, in the next case
             // everything from 3.
             f->AE_NUMEROINI->clear();
             f->AE_NUMEROFIN->setText(QStringLiteral("2"));
         },
         {1, 2}},
        {"from 3",
         [f] {
             f->AE_NUMEROFIN->clear();
             f->AE_NUMEROINI->setText(QStringLiteral("3"));
         },
         {3, 4, 7}},
        {"every number",
         [f] {
             f->AE_NUMEROINI->clear();
             f->AE_NUMEROFIN->clear();
         },
         {1, 2, 3, 4, 7}},
        {"start above end",
         [f] {
             // The limits are not swapped: 2 to 5 would have listed 2, 3 and 4.
             f->AE_NUMEROINI->setText(QStringLiteral("5"));
             f->AE_NUMEROFIN->setText(QStringLiteral("2"));
         },
         {}},
        {"start dates up to 15.02", [f] { f->ME_DATAIFIN->setDate(QDate(2025, 2, 15)); }, {3, 4, 7}},
        {"start dates from 01.03", [f] { f->ME_DATAIINI->setDate(QDate(2025, 3, 1)); }, {1, 2}},
        {"start dates in March and April",
         [f] {
             // The missing start of campaign 3 passes an upper limit alone, as in the case up to
             // 15.02, but a lower limit leaves it out.
             f->ME_DATAIINI->setDate(QDate(2025, 3, 1));
             f->ME_DATAIFIN->setDate(QDate(2025, 4, 30));
         },
         {1, 2}},
        {"end dates in May and June",
         [f] {
             // The limits are inclusive: campaign 2 ends on 30.06, the last day asked for.
             // Campaign 4 overlaps these months but ends on 31.12, so it is out.
             f->ME_DATAFINI->setDate(QDate(2025, 5, 1));
             f->ME_DATAFFIN->setDate(QDate(2025, 6, 30));
         },
         {1, 2}},
        {"end dates up to 28.02", [f] { f->ME_DATAFFIN->setDate(QDate(2025, 2, 28)); }, {3, 7}},
        {"customer 3/12",
         [f] {
             // The customer selects by both codes together. The next case gives the 3 alone, and
             // all five campaigns come back.
             f->AE_MMCC->setText(QStringLiteral("3"));
             f->AE_SSSS->setText(QStringLiteral("12"));
         },
         {1, 4}},
        {"master code only", [f] { f->AE_MMCC->setText(QStringLiteral("3")); }, {1, 2, 3, 4, 7}},
        {"by start date", [f] { f->CB_ORDINAMENTO->setCurrentIndex(1); }, {3, 4, 7, 1, 2}},
        {"by end date", [f] { f->CB_ORDINAMENTO->setCurrentIndex(2); }, {3, 7, 1, 2, 4}},
        {"by customer", [f] { f->CB_ORDINAMENTO->setCurrentIndex(3); }, {3, 7, 2, 4, 1}},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        // Without this, ultimo() could return the message of an earlier case and let this one
        // pass.
        servizi.prompts.calls.clear();
        k.imposta();
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
        if (k.attesi.isEmpty()) {
            EXPECT_FALSE(f->Risultato());
            EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
        } else {
            ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
            EXPECT_EQ(numeri(f), k.attesi);
            // The footer under the number column counts the rows: 5 for the default range, 2 for
            // customer 3/12.
            EXPECT_EQ(f->Lista()->griglia->footerText(0).trimmed(), QString::number(k.attesi.size()));
            // F4 leaves the result and brings back the selections; an empty result never left
            // them, so it needs no key.
            press(f->Lista()->griglia, Qt::Key_F4);
            pump();
        }
        // Reached by both branches: after F4 and after the empty message alike, the form must be
        // back at its defaults. If it were not, the selections of one case would leak into the
        // next.
        EXPECT_FALSE(f->Risultato());
        EXPECT_EQ(f->AE_NUMEROINI->text(), QStringLiteral("1"));
        EXPECT_FALSE(f->ME_DATAIFIN->date().isValid());
        EXPECT_EQ(f->CB_ORDINAMENTO->currentIndex(), 0);
    }
}

// The grid shows each campaign with its customer's name, and below it the
// lines of the current one with their descriptions; Enter goes between them.
TEST_F(ElencoCampagne, TheCurrentCampaignShowsItsLines)
{
    TFM_SSCAMNUM *f = apri();
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    ui::DataGrid *g = f->Lista()->griglia, *d = f->Dettaglio()->griglia;
    // Columns are found by field name, so these checks hold if the columns of the grid are
    // rearranged.
    const int ragione = f->Lista()->Colonna(QStringLiteral("RAG_SOC"));
    const int nota = f->Lista()->Colonna(QStringLiteral("NOTE1"));
    EXPECT_EQ(cella(g, 0, ragione), QStringLiteral("FERRAMENTA LODI DI ROSSI"));
    EXPECT_EQ(cella(g, 0, nota), QStringLiteral("Listino primavera"));
    EXPECT_EQ(cella(g, 1, ragione), QStringLiteral("BAZAR ALFA"));
    // Customer 9/9 does not exist. The campaign is still listed, with its name left blank.
    EXPECT_EQ(cella(g, 2, ragione), QString());
    EXPECT_EQ(g->shownGroupPanelHint(),
              QStringLiteral("Trascinare quì le colonne con la freccia per raggruppare le Campagne"));

    // Row 0, campaign 1, is current without any move, and its lines come in the order they were
    // stored.
    ASSERT_EQ(d->gridModel()->rowCount(), 2);
    EXPECT_EQ(cella(d, 0, 0), QStringLiteral("VITE10"));
    EXPECT_EQ(cella(d, 0, 1), QStringLiteral("Vite 10 mm"));
    // Quantities use the decimal comma and drop trailing zeros: 120.5 shows as 120,5 and 40 as
    // plain 40.
    EXPECT_EQ(cella(d, 0, 2), QStringLiteral("120,5"));
    EXPECT_EQ(cella(d, 1, 0), QStringLiteral("DADO8"));
    EXPECT_EQ(cella(d, 1, 2), QStringLiteral("40"));
    vai(f, 1);
    ASSERT_EQ(d->gridModel()->rowCount(), 1);
    EXPECT_EQ(cella(d, 0, 2), QStringLiteral("30,25"));
    // An article that is gone shows no description.
    vai(f, 2);
    ASSERT_EQ(d->gridModel()->rowCount(), 1);
    EXPECT_EQ(cella(d, 0, 0), QStringLiteral("GONE"));
    EXPECT_EQ(cella(d, 0, 1), QString());
    // Campaign 7 has no lines, so the detail must empty and not keep the GONE line of the campaign
    // visited before it.
    vai(f, 4);
    EXPECT_EQ(d->gridModel()->rowCount(), 0);

    // Back to campaign 1, so that the detail has lines when Enter moves into it.
    vai(f, 0);
    g->setFocus();
    press(g, Qt::Key_Return);
    EXPECT_TRUE(d->hasFocus());
    press(d, Qt::Key_Return);
    EXPECT_TRUE(g->hasFocus());
}

// A line whose code is an article's barcode: the grid and the print find
// its description through the article lookup; the code shows as stored.
TEST_F(ElencoCampagne, ALineByBarcodeFindsItsArticle)
{
    {
        // The inner block ends the life of both tables before the window opens and reads them.
        Tabella articoli, campadet;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "BULL5"}, {"DESC", "Bullone 5 mm"}, {"CODICEBAR", "8001234567890"}});
        apriTabella(campadet, QStringLiteral("CAMPADET"));
        aggiungi(campadet, {{"NUMERO", 4}, {"ARTICOLO", "8001234567890"}, {"QTA", 3}});
    }
    TFM_SSCAMNUM *f = apri();
    ASSERT_NE(f, nullptr);
    enterField(f->AE_MMCC, QStringLiteral("3"));
    enterField(f->AE_SSSS, QStringLiteral("12"));
    // Index 1 is the detailed print. The summary leaves the lines out, so the barcode could not be
    // looked for in it.
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    ASSERT_EQ(numeri(f), (QList<int>{1, 4}));
    // With the customer selected the grid holds 1 and 4, so row 1 is now campaign 4 and not 2.
    vai(f, 1);
    ui::DataGrid *d = f->Dettaglio()->griglia;
    ASSERT_EQ(d->gridModel()->rowCount(), 2);
    EXPECT_EQ(cella(d, 0, 0), QStringLiteral("DADO8"));
    EXPECT_EQ(cella(d, 0, 1), QStringLiteral("Dado 8 mm"));
    EXPECT_EQ(cella(d, 1, 0), QStringLiteral("8001234567890"));
    EXPECT_EQ(cella(d, 1, 1), QStringLiteral("Bullone 5 mm"));
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    // indexOf gives -1 for a text that is absent, which would count as earlier than anything; the
    // check after this one requires the barcode to be there.
    EXPECT_LT(t.indexOf(QStringLiteral("8001234567890")), t.indexOf(QStringLiteral("Bullone 5 mm"))) << t.toStdString();
    EXPECT_GE(t.indexOf(QStringLiteral("8001234567890")), 0);
}

// Detailed print for customer 3/12 and a start-date range: the headings,
// each campaign with its lines; the summary print without the lines; the
// workbook as the grid shows it.
TEST_F(ElencoCampagne, PrintsDetailedOrSummaryAndExportsTheGrid)
{
    TFM_SSCAMNUM *f = apri();
    ASSERT_NE(f, nullptr);
    // A fixed date keeps the print independent of the day the test runs.
    f->ME_DATAELAB->setDate(QDate(2025, 6, 30));
    // Both limits matter to the result: campaign 4 starts exactly on 01.01 and campaign 1 on
    // 01.03, so both fall inside.
    f->ME_DATAIINI->setDate(QDate(2025, 1, 1));
    f->ME_DATAIFIN->setDate(QDate(2025, 3, 31));
    enterField(f->AE_MMCC, QStringLiteral("3"));
    enterField(f->AE_SSSS, QStringLiteral("12"));
    EXPECT_EQ(f->LB_D_CLIENTE->text().trimmed().toUpper(), QStringLiteral("FERRAMENTA LODI"));
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    ASSERT_EQ(numeri(f), (QList<int>{1, 4}));
    EXPECT_TRUE(f->TB_PRINT->isVisible());
    EXPECT_TRUE(f->TB_EXCEL->isVisible());

    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("ROSSI SRL"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("CAMPAGNE - Lista")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ordine per Numero")));
    EXPECT_TRUE(t.contains(QStringLiteral("Periodo INIZIO dal 01.01.2025 al 31.03.2025")));
    // The campaigns listed end on 31.05 and 31.12, so this date comes from the processing date and
    // not from a row.
    EXPECT_TRUE(t.contains(QStringLiteral("30.06.2025")));
    // Positions in the text stand for the order on the page: note, code, description, quantity.
    // VITE10 is asserted first, so a missing description or quantity, at -1, fails the comparison
    // that follows.
    const auto pos = [&t](const QString &s) { return t.indexOf(s); };
    ASSERT_GE(pos(QStringLiteral("VITE10")), 0) << t.toStdString();
    EXPECT_LT(pos(QStringLiteral("Listino primavera")), pos(QStringLiteral("VITE10")));
    EXPECT_LT(pos(QStringLiteral("VITE10")), pos(QStringLiteral("Vite 10 mm")));
    EXPECT_LT(pos(QStringLiteral("Vite 10 mm")), pos(QStringLiteral("120,5")));
    EXPECT_GE(pos(QStringLiteral("Dado 8 mm")), 0);
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente ( ") + f->LB_D_CLIENTE->text().trimmed() + QStringLiteral(" )")));
    EXPECT_GE(t.count(QStringLiteral("FERRAMENTA LODI DI ROSSI")), 2); // both campaigns
    // 30,25 is the quantity of campaign 2, which belongs to the other customer.
    EXPECT_FALSE(t.contains(QStringLiteral("30,25")));
    // Printing keeps the result open; the summary and the workbook below are made from it without
    // another F10.
    EXPECT_TRUE(f->Risultato());

    // Summary: the campaigns without their lines.
    f->CB_TIPOLISTA->setCurrentIndex(0);
    // The kind of print is read at the click: it was changed after the list was made and still
    // takes effect.
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 2);
    EXPECT_TRUE(stampe->testi.at(1).contains(QStringLiteral("Listino primavera")));
    EXPECT_FALSE(stampe->testi.at(1).contains(QStringLiteral("VITE10")));

    const QString file = QDir(cartella.path()).filePath(QStringLiteral("campagne.xlsx"));
    // The path with which the request for a file name will be answered when the export asks.
    servizi.files.answers = {file};
    f->TB_EXCEL->click();
    pump();
    // The script joins the filled cells row by row and skips the empty ones. Campaign 4 has no
    // note, so its customer is followed directly by the final 2, the count. Dates appear as Python
    // writes a datetime, with the time at midnight.
    const QString out = python(QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
cells = [str(c.value) for row in ws.iter_rows() for c in row if c.value is not None]
print('|'.join(cells))
)"),
                               {file});
    // The bands, the captions, the two campaigns as the grid shows them, the
    // count under "numero".
    EXPECT_EQ(out, QStringLiteral("CAMPAGNA|PERIODO|CLIENTE|numero|data inizio|data fine|mc|ss|ragione sociale|note|"
                                  "note|note|1|2025-03-01 00:00:00|2025-05-31 00:00:00|3|12|FERRAMENTA LODI DI ROSSI|"
                                  "Listino primavera|4|2025-01-01 00:00:00|2025-12-31 00:00:00|3|12|"
                                  "FERRAMENTA LODI DI ROSSI|2"));
    EXPECT_FALSE(out.contains(QStringLiteral("BAZAR"))) << out.toStdString();
}

// Without the template the grid still comes, and printing says so.
TEST_F(ElencoCampagne, AMissingTemplateStopsOnlyThePrint)
{
    QTemporaryDir vuota;
    // Replaces the folder set in SetUp with an empty one, before the window is opened.
    Sessione_corrente().Area_modelli = vuota.path();
    TFM_SSCAMNUM *f = apri();
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    f->TB_PRINT->click();
    pump();
    // The print stopped before any PDF was made, while the grid had come up as usual.
    EXPECT_EQ(stampe->testi.size(), 0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nModello : Campagne - Lista.RTM\n\nIl modello non è installato."
                                       "\n\nImpossibile effettuare la lista."));
}
