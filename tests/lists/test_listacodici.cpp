// The accounts selection list: the table it opens on, the level rules of
// the selection modes, switching to the customers and the caller's tables
// put back afterwards; the chart's balances from the progressives of this
// year and the year before, its row colours, and the layout of the three
// grids in one file.

#include "../lib/tabelle_prova.h"
#include "liste_fixture.h"

#include "lib/archivi/sessione.h"
#include "lib/liste/conti.h"
#include "lists/u_listacodici.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"
#include "tests/support/scegli_conto.h"

#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

#include <filesystem>

using namespace vorn;
using namespace vorn::test;

namespace {

// Scegli_conto returns when the list closes, so each test first gives nella_lista the steps to run
// while it is open. The steps copy what they see into captured locals and the checks follow the
// call.
class ListaCodici : public ListeFixture
{
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        piacon.Imposta_nome(QStringLiteral("PIACON"));
        clienti.Imposta_nome(QStringLiteral("CLIENTI"));
        fornitor.Imposta_nome(QStringLiteral("FORNITOR"));
        apri(piacon);
        apri(clienti);
        apri(fornitor);
        // Records 1 to 3 of the chart are 6000/0, 6001/0 and 6001/3. Tests rely on these numbers,
        // as in Go(1) and in the change of record 2 in SaldiCodici, so a new account belongs after
        // them.
        aggiungi(piacon, {{"PC_MMCC", 6000}, {"PC_DESCRIZ", "COSTI"}});
        aggiungi(piacon, {{"PC_MMCC", 6001}, {"PC_DESCRIZ", "ACQUISTI"}});
        aggiungi(piacon, {{"PC_MMCC", 6001}, {"PC_SSSS", 3}, {"PC_DESCRIZ", "MERCI"}});
        aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", 12}, {"RAG_SOC", "ROSSI SRL"}, {"COD_FISCAL", "rssmra80"}});
    }
    // Reads the global form pointer, so it is for steps run while the list is open. One grid shows
    // both the chart and the customers, with other columns after a switch.
    static ui::DataGrid *griglia() { return FM_LISTACODICI->DBG_LIS; }

    Tabella piacon, clienti, fornitor;
    // Both the starting point and the result: the list looks for this pair on opening, then
    // Scegli_conto writes the chosen pair over it, or 0 in mmcc after Esc.
    int mmcc = 6001, ssss = 0;
    QString nome;
};

} // namespace

// Enter on 6001/0 gives the message and leaves the list open, so the same run can go on to 6001/3.
// The result 3 stands for a choice from the chart.
TEST_F(ListaCodici, MasterRefusedInSubAccountModeThenSubAccountChosen)
{
    bool piano = false, clienti_visibile = true;
    QString descrizione_iniziale;
    bool in_primo_piano = false;
    nella_lista({[&](QWidget *m) {
        in_primo_piano = m->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        piano = FM_LISTACODICI->JCB_PCONTI->isChecked();
        clienti_visibile = !FM_LISTACODICI->JCB_CLIENTI->isHidden();
        // The list moves the caller's own piacon, so its current record tells which row the list
        // opened on.
        descrizione_iniziale = piacon.GetTrimString("PC_DESCRIZ");
        press(griglia(), Qt::Key_Return); // 6001/0 in mode 0
        press(griglia(), Qt::Key_Down);
        press(griglia(), Qt::Key_Return);
    }});
    EXPECT_EQ(Scegli_conto(piacon, clienti, fornitor, mmcc, ssss, nome, QStringLiteral("P")), 3);
    EXPECT_TRUE(piano);
    EXPECT_TRUE(in_primo_piano);
    EXPECT_FALSE(clienti_visibile);
    EXPECT_EQ(descrizione_iniziale, QStringLiteral("ACQUISTI")); // soft seek on 6001/0
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE !\n\nE' possibile selezionare solo i SottoConti.")});
    EXPECT_EQ(mmcc, 6001);
    EXPECT_EQ(ssss, 3);
    EXPECT_EQ(nome, QStringLiteral("MERCI"));
}

TEST_F(ListaCodici, SwitchToCustomersAndChoose)
{
    // The seek for 6001/0 moves piacon to record 2. Starting from record 1 makes the RecNo()
    // checks fail if the list does not put the table back.
    piacon.Go(1);
    QString colonna, fiscale;
    QStringList codici_fiscali;
    nella_lista({[&](QWidget *) {
        FM_LISTACODICI->JCB_CLIENTI->click();
        colonna = griglia()->model()->headerData(0, Qt::Horizontal).toString();
        for (int c : {3, 4})
            codici_fiscali << griglia()->model()->headerData(c, Qt::Horizontal).toString();
        fiscale = griglia()->currentIndex().siblingAtColumn(4).data().toString();
        press(griglia(), Qt::Key_Return);
    }});
    EXPECT_EQ(Scegli_conto(piacon, clienti, fornitor, mmcc, ssss, nome, QString()), 1);
    EXPECT_EQ(colonna, QStringLiteral("Ragione Sociale Cliente"));
    EXPECT_EQ(codici_fiscali, (QStringList{QStringLiteral("P.Iva"), QStringLiteral("Codice Fiscale")}));
    EXPECT_EQ(fiscale, QStringLiteral("RSSMRA80")); // shown in upper case
    EXPECT_EQ(mmcc, 4101);
    EXPECT_EQ(ssss, 12);
    EXPECT_EQ(nome, QStringLiteral("ROSSI SRL"));
    EXPECT_EQ(piacon.RecNo(), 1u);

    // The second run starts from the 4101/12 left by the first, so the 0 and the empty name show
    // that Esc clears the caller's values instead of keeping them.
    nella_lista({[&](QWidget *) { press(griglia(), Qt::Key_Escape); }});
    EXPECT_EQ(Scegli_conto(piacon, clienti, fornitor, mmcc, ssss, nome, QString()), 0);
    EXPECT_EQ(mmcc, 0);
    EXPECT_TRUE(nome.isEmpty());
    EXPECT_EQ(piacon.RecNo(), 1u);
}

// A code that begins no key of the chart opens the list on its first row.
TEST_F(ListaCodici, AMissOnTheChartOpensOnTheFirstRow)
{
    // 7000 follows 6500, so a plain soft seek would stop on RICAVI. Reading COSTI shows that the
    // list goes back to the top instead.
    aggiungi(piacon, {{"PC_MMCC", 7000}, {"PC_DESCRIZ", "RICAVI"}});
    mmcc = 6500;
    QString iniziale;
    nella_lista({[&](QWidget *) {
        iniziale = piacon.GetTrimString("PC_DESCRIZ");
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Scegli_conto(piacon, clienti, fornitor, mmcc, ssss, nome, QStringLiteral("P")), 0);
    EXPECT_EQ(iniziale, QStringLiteral("COSTI"));
}

// While a text-search result is shown the title-bar buttons switch
// nothing: they are only pressed again to match the table shown.
TEST_F(ListaCodici, SwitchingWhileASearchResultIsShownOnlyKeepsTheButtonsInStep)
{
    bool fornitori_premuto = true, piano_premuto = false, risultato_visibile = false;
    QString intestazione;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        g->setCurrentIndex(g->currentIndex().siblingAtColumn(g->columnByName(QStringLiteral("DBG_LISPIAPC_DESCRIZ"))));
        focusOn(g);
        // 0x13 is the character that goes with Ctrl+S. The box that then takes the text is made by
        // the list, so the test has no pointer to it and passes nullptr.
        press(g, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        type(nullptr, QStringLiteral("mer"));
        press(nullptr, Qt::Key_Return);
        // The click alone would leave the suppliers button down, so the list has to put it back up
        // and the chart's down. The heading MMCC shows that the grid still holds the chart.
        FM_LISTACODICI->JCB_FORNITORI->click();
        fornitori_premuto = FM_LISTACODICI->JCB_FORNITORI->isChecked();
        piano_premuto = FM_LISTACODICI->JCB_PCONTI->isChecked();
        risultato_visibile = FM_LISTACODICI->DBG_SQL->isVisible();
        intestazione = g->model()->headerData(0, Qt::Horizontal).toString();
        // The first Esc leaves the search result, the second closes the list.
        press(FM_LISTACODICI->DBG_SQL, Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Scegli_conto(piacon, clienti, fornitor, mmcc, ssss, nome, QString()), 0);
    EXPECT_FALSE(fornitori_premuto);
    EXPECT_TRUE(piano_premuto);
    EXPECT_TRUE(risultato_visibile);
    EXPECT_EQ(intestazione, QStringLiteral("MMCC"));
}

namespace {

// Finds the column by name and reads the model, so hidden columns can be read too. The cast is
// unchecked: the view passed must be a ui::DataGrid, as the main grid and the search result are.
QString cella(QAbstractItemView *g, int riga, const char *colonna)
{
    auto *d = static_cast<ui::DataGrid *>(g);
    return d->model()->index(riga, d->columnByName(QLatin1String(colonna))).data().toString();
}

bool visibile(const char *colonna)
{
    ui::DataGrid *g = FM_LISTACODICI->DBG_LIS;
    return g->columnVisible(g->columnByName(QLatin1String(colonna)));
}

// The chart with two accounts (6001 of type 1, 6002 of type 0) and their
// progressives in 2025, the working year, and in the 2024 folder.
class SaldiCodici : public ListaCodici
{
protected:
    void SetUp() override
    {
        ListaCodici::SetUp();
        // The type is set on 6001/0 alone, yet the balances of 6001/3 follow it: a sub-account
        // takes the type of its account. Record 2 exists because the base SetUp has already run.
        modifica(piacon, 2, {{"PC_TIPOCON", 1}});
        aggiungi(piacon, {{"PC_MMCC", 6002}, {"PC_DESCRIZ", "SERVIZI"}});
        aggiungi(piacon, {{"PC_MMCC", 6002}, {"PC_SSSS", 1}, {"PC_DESCRIZ", "TRASPORTI"}});

        // Scegli_conto is not given these two tables and the list reads them from the files, so
        // they are filled and closed here.
        Tabella ditta, piapro;
        apriTabella(ditta, QStringLiteral("DITTA"));
        apriTabella(piapro, QStringLiteral("PIAPRO"));
        anno_ditta(ditta, 2025);
        // Closing amounts count on closed rows only; other years' rows not at all.
        aggiungi(piapro, {{"PC_MMCC", 6001},
                          {"PC_SSSS", 3},
                          {"ANNO", 2025},
                          {"PC_DARE", 100},
                          {"PC_AVERE", 30},
                          {"CEFF", 1},
                          {"CH_DARE", 5}});
        // This row lies in the working year's own file. If its year were ignored, the debit of
        // 6001/3 would be 1104 instead of 105.
        aggiungi(piapro, {{"PC_MMCC", 6001}, {"PC_SSSS", 3}, {"ANNO", 2024}, {"PC_DARE", 999}});
        aggiungi(
            piapro,
            {{"PC_MMCC", 6002}, {"PC_SSSS", 1}, {"ANNO", 2025}, {"PC_DARE", 10}, {"PC_AVERE", 40}, {"CH_DARE", 7}});
        ditta.Close();
        piapro.Close();

        // The year before: closing amounts always, netted (6001/3: 60 - 80).
        Tabella propre(QStringLiteral("PROPRE"));
        // PROPRE has the same file names as this year's progressives; the folder from precedente()
        // makes the difference.
        ASSERT_TRUE(Apri_file_tabella(propre, false, QStringLiteral("PIAPRO.DBF"), QStringLiteral("PIAPRO.NTX"),
                                      precedente(), false));
        aggiungi(
            propre,
            {{"PC_MMCC", 6001}, {"PC_SSSS", 3}, {"ANNO", 2024}, {"PC_DARE", 50}, {"PC_AVERE", 80}, {"CH_DARE", 10}});
        // These two rows must stay out of the balances: 1000 belongs to 2023, and 500 to 6002/1,
        // whose account is of type 0.
        aggiungi(propre, {{"PC_MMCC", 6001}, {"PC_SSSS", 3}, {"ANNO", 2023}, {"PC_DARE", 1000}});
        aggiungi(propre, {{"PC_MMCC", 6002}, {"PC_SSSS", 1}, {"ANNO", 2024}, {"PC_DARE", 500}});
        propre.Close();
        anno_precedente(2024);
    }
    QString precedente() const { return AreaDiLavoro::q(area->anni.at(0)); }
    // Changes the first record, or adds one if the table is empty, so repeated calls do not pile
    // up records.
    static void anno_ditta(Tabella &ditta, int anno)
    {
        ditta.GoTop();
        if (ditta.Eof())
            aggiungi(ditta, {{"DI_ANNOLAV", anno}});
        else
            modifica(ditta, ditta.RecNo(), {{"DI_ANNOLAV", anno}});
        ditta.Unlock(0);
    }
    // Opens and closes the table at each call, so a test can change the year between two openings
    // of the list. A failed ASSERT_TRUE ends this function, not the test that called it.
    void anno_precedente(int anno)
    {
        Tabella dittapre(QStringLiteral("DITTAPRE"));
        ASSERT_TRUE(Apri_file_tabella(dittapre, false, QStringLiteral("DITTA.DBF"), {}, precedente(), false));
        anno_ditta(dittapre, anno);
        dittapre.Close();
    }
    // The pair is set again at each call because Scegli_conto overwrites it: after Esc the next
    // opening would start from mmcc 0. 6001/3 is row 2 of the chart.
    int apri_piano()
    {
        mmcc = 6001;
        ssss = 3;
        return Scegli_conto(piacon, clienti, fornitor, mmcc, ssss, nome, QStringLiteral("P"));
    }
};

} // namespace

// Rows of the chart in code order: 0 6000/0, 1 6001/0, 2 6001/3, 3 6002/0, 4 6002/1.
TEST_F(SaldiCodici, BalancesCarryTheYearBeforeOnlyOnTypeOneAccounts)
{
    struct Caso
    {
        int anno_precedente;
        int riga;
        const char *dare, *avere, *saldo;
    };
    // Row 2 has 100 + 5 = 105 in debit because its CEFF is 1. Row 4 stays at 10: its closing 7 is
    // on a row without CEFF and its 500 of 2024 is not carried over. With 2023 in the previous
    // folder nothing is carried, not even the 1000 dated 2023.
    const Caso casi[] = {
        {2024, 2, "105,00", "50,00", "55,00"}, // 105 / 30 + the 20 credit carried over
        {2024, 4, "10,00", "40,00", "-30,00"}, // type 0: this year only
        {2023, 2, "105,00", "30,00", "75,00"}, // the previous folder holds another year
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.riga);
        anno_precedente(c.anno_precedente);
        QString dare, avere, saldo, vuoto;
        bool dare_visibile = true;
        nella_lista({[&](QWidget *) {
            dare_visibile = visibile("DBG_LISPIAPC_DARE");
            dare = cella(griglia(), c.riga, "DBG_LISPIAPC_DARE");
            avere = cella(griglia(), c.riga, "DBG_LISPIAPC_AVERE");
            saldo = cella(griglia(), c.riga, "DBG_LISPIASALDOPIA");
            // 6001/0 has no progressives of its own, and the 55,00 of its sub-account is not
            // summed into it.
            vuoto = cella(griglia(), 1, "DBG_LISPIASALDOPIA");
            press(griglia(), Qt::Key_Escape);
        }});
        EXPECT_EQ(apri_piano(), 0);
        EXPECT_FALSE(dare_visibile);
        EXPECT_EQ(dare, QLatin1String(c.dare));
        EXPECT_EQ(avere, QLatin1String(c.avere));
        EXPECT_EQ(saldo, QLatin1String(c.saldo));
        EXPECT_EQ(vuoto, QString()); // no movements: blank
    }
    EXPECT_TRUE(messaggi().isEmpty());
}

// The result grid has the same column names as the chart and must work out the balance for the
// rows it finds. Enter on it chooses the account and closes the list, hence 3.
TEST_F(SaldiCodici, BalanceShownInTheSearchResult)
{
    QStringList trovati;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        g->setCurrentIndex(g->model()->index(2, g->columnByName(QStringLiteral("DBG_LISPIAPC_DESCRIZ"))));
        focusOn(g);
        press(g, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        type(nullptr, QStringLiteral("merci"));
        press(nullptr, Qt::Key_Return);
        QAbstractItemView *r = FM_LISTACODICI->DBG_SQL;
        for (int i = 0; i < r->model()->rowCount(); ++i)
            trovati << cella(r, i, "DBG_LISPIAPC_DESCRIZ") + '=' + cella(r, i, "DBG_LISPIASALDOPIA");
        press(r, Qt::Key_Return);
    }});
    EXPECT_EQ(apri_piano(), 3);
    EXPECT_EQ(trovati, QStringList{QStringLiteral("MERCI=55,00")});
}

// Mode "C" opens on the customers, so here the chart is first shown by its button and the balances
// must be there all the same.
TEST_F(SaldiCodici, BalancesAfterSwitchingFromTheCustomers)
{
    QString saldo;
    nella_lista({[&](QWidget *) {
        FM_LISTACODICI->JCB_PCONTI->click();
        saldo = cella(griglia(), 2, "DBG_LISPIASALDOPIA");
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Scegli_conto(piacon, clienti, fornitor, mmcc, ssss, nome, QStringLiteral("C")), 0);
    EXPECT_EQ(saldo, QStringLiteral("55,00"));
}

TEST_F(SaldiCodici, MissingProgressivesHideTheBalanceColumns)
{
    // Without the working year's progressives the list gives one message, hides the balance and
    // still lets an account be chosen. The starting values true and "x" make the checks fail if
    // the step does not run.
    for (const char *f : {"PIAPRO.DBF", "PIAPRO.NTX"})
        std::filesystem::remove(area->anno() / f);
    bool saldo_visibile = true;
    QString saldo = QStringLiteral("x");
    nella_lista({[&](QWidget *) {
        saldo_visibile = visibile("DBG_LISPIASALDOPIA");
        saldo = cella(griglia(), 2, "DBG_LISPIASALDOPIA");
        press(griglia(), Qt::Key_Return); // the list still works
    }});
    EXPECT_EQ(apri_piano(), 3);
    EXPECT_FALSE(saldo_visibile);
    EXPECT_TRUE(saldo.isEmpty());
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi().front().contains(QLatin1String("PIAPRO"))) << messaggi().front().toStdString();
}

TEST_F(SaldiCodici, RowsColouredByLevel)
{
    QColor mastro, conto, sottoconto, conto_cc0;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        // Row 4 becomes current so that the selection colour does not cover rows 0 to 3, which are
        // sampled. pump() lets the grid repaint before the picture is taken.
        g->setCurrentIndex(g->model()->index(4, 0));
        pump();
        const QImage img = g->viewport()->grab().toImage();
        const int c = g->columnByName(QStringLiteral("DBG_LISPIAPC_DESCRIZ"));
        auto colore = [&](int riga) {
            const QRect r = g->visualRect(g->model()->index(riga, c));
            // Near the right edge short texts such as COSTI do not reach, so the pixel is
            // background.
            return img.pixelColor(r.right() - 4, r.center().y());
        };
        mastro = colore(0);
        conto = colore(1);
        sottoconto = colore(2);
        conto_cc0 = colore(3);
        press(g, Qt::Key_Escape);
    }});
    apri_piano();
    EXPECT_EQ(mastro, QColor(255, 255, 0));      // 6000/0: CC 0 wins
    EXPECT_EQ(conto, QColor(251, 213, 202));     // 6001/0
    EXPECT_EQ(conto_cc0, QColor(251, 213, 202)); // 6002/0
    EXPECT_NE(sottoconto, QColor(251, 213, 202));
    EXPECT_NE(sottoconto, QColor(255, 255, 0));
}

// The layout is saved while the customers are shown, so the chart's changes must survive the
// switch. The key prefix tells the table: P_ for the chart, C_ for the customers. The second run
// opens the list anew and has to find the values in the file.
TEST_F(ListaCodici, LayoutOfTheThreeGridsSavedWithPrefixesAndRestored)
{
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        g->header()->resizeSection(g->columnByName(QStringLiteral("DBG_LISPIAPC_DESCRIZ")), 321);
        // This column is hidden in the design layout, so finding it visible later can't be a
        // default.
        g->setColumnVisible(g->columnByName(QStringLiteral("DBG_LISPIAPC_DARE")), true);
        FM_LISTACODICI->JCB_CLIENTI->click();
        g->header()->resizeSection(g->columnByName(QStringLiteral("DBG_LISCLIRAG_SOC")), 250);
        g->moveColumn(g->columnByName(QStringLiteral("DBG_LISCLILOCALITA")), 0);
        FM_LISTACODICI->MENUClick(QStringLiteral("MENU_SALVA"));
        press(g, Qt::Key_Escape);
    }});
    Scegli_conto(piacon, clienti, fornitor, mmcc, ssss, nome, {});

    // The default -1 stands for a missing key, so no value check passes without one. GRIGLIA holds
    // the window's own size, which takes no prefix.
    IniFile f(config(QStringLiteral("_DBCODICI.INI")).toStdString());
    EXPECT_EQ(f.readInteger(QStringLiteral("DBG_LISPIAPC_DESCRIZ"), QStringLiteral("P_Width"), -1), 321);
    EXPECT_EQ(f.readInteger(QStringLiteral("DBG_LISPIAPC_DARE"), QStringLiteral("P_Visible"), -1), 1);
    EXPECT_EQ(f.readInteger(QStringLiteral("DBG_LISCLIRAG_SOC"), QStringLiteral("C_Width"), -1), 250);
    EXPECT_EQ(f.readInteger(QStringLiteral("DBG_LISCLILOCALITA"), QStringLiteral("C_ColIndex"), -1), 0);
    EXPECT_FALSE(f.hasKey(QStringLiteral("DBG_LISCLIRAG_SOC"), QStringLiteral("Width")));
    EXPECT_NE(f.readInteger(QStringLiteral("GRIGLIA"), QStringLiteral("Width"), -1), -1);

    int larghezza_piano = 0, larghezza_clienti = 0;
    bool dare = false, localita_prima = false;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        larghezza_piano = g->header()->sectionSize(g->columnByName(QStringLiteral("DBG_LISPIAPC_DESCRIZ")));
        dare = visibile("DBG_LISPIAPC_DARE");
        FM_LISTACODICI->JCB_CLIENTI->click();
        larghezza_clienti = g->header()->sectionSize(g->columnByName(QStringLiteral("DBG_LISCLIRAG_SOC")));
        localita_prima = g->visibleColumnsInOrder().front() == g->columnByName(QStringLiteral("DBG_LISCLILOCALITA"));
        press(g, Qt::Key_Escape);
    }});
    Scegli_conto(piacon, clienti, fornitor, mmcc, ssss, nome, {});
    EXPECT_EQ(larghezza_piano, 321);
    EXPECT_TRUE(dare);
    EXPECT_EQ(larghezza_clienti, 250);
    EXPECT_TRUE(localita_prima);
}

TEST_F(ListaCodici, DamagedLayoutFileGivesTheDesignLayout)
{
    QDir().mkpath(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONFIG")));
    QFile f(config(QStringLiteral("_DBCODICI.INI")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each entry is unusable in its own way: text for a number, sizes too small, a column index
    // past the end, a section without its closing bracket. The list must fall back to its design
    // widths, 400 for the description and 800 for the window.
    static const char danneggiato[] = "[GRIGLIA]\r\nTop=x\r\nLeft=-9\r\nWidth=3\r\nHeight=2\r\n"
                                      "[DBG_LISPIAPC_DESCRIZ]\r\nP_Width=0\r\nP_ColIndex=999\r\nP_Visible=0\r\n"
                                      "[DBG_LISPIASALDOPIA\r\nP_Visible=\xff\x00zz\r\n";
    // The length comes from sizeof, less the final zero, because strlen would stop at the zero
    // byte inside the text.
    f.write(danneggiato, sizeof danneggiato - 1);
    f.close();
    int larghezza = 0, larghezza_finestra = 0;
    bool descrizione = false, saldo = false;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        larghezza = g->header()->sectionSize(g->columnByName(QStringLiteral("DBG_LISPIAPC_DESCRIZ")));
        descrizione = visibile("DBG_LISPIAPC_DESCRIZ");
        saldo = visibile("DBG_LISPIASALDOPIA");
        larghezza_finestra = FM_LISTACODICI->width();
        press(g, Qt::Key_Escape);
    }});
    Scegli_conto(piacon, clienti, fornitor, mmcc, ssss, nome, QStringLiteral("P"));
    EXPECT_EQ(larghezza, 400);
    EXPECT_TRUE(descrizione); // cannot be hidden
    EXPECT_TRUE(saldo);
    EXPECT_EQ(larghezza_finestra, 800);
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(ListaCodici, WithoutLayoutFileCentredOnTheMainWindowHalvesRoundedUp)
{
    QWidget menu;
    menu.setGeometry(0, 0, 1001, 700);
    // The option points to a local widget, so it is set back to null before the test ends; later
    // tests would otherwise use a dead pointer.
    ui::uiOptions().mainWindow = &menu;
    QPoint posizione;
    nella_lista({[&](QWidget *) {
        posizione = FM_LISTACODICI->pos();
        press(griglia(), Qt::Key_Escape);
    }});
    Scegli_conto(piacon, clienti, fornitor, mmcc, ssss, nome, QStringLiteral("P"));
    ui::uiOptions().mainWindow = nullptr;
    // (1001 - 800) / 2 = 100.5 becomes 101; for a height of 600, (700 - 600) / 2 = 50.
    EXPECT_EQ(posizione, QPoint(101, 50));
}
