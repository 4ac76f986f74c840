// The residual articles coverable by supplier loads reached from the main
// menu: the supplier-load causals offered and ticked, the loads of the
// period summed per article, the customers who wait for them grouped by
// their heading (a missing customer first, the additional name lines joined),
// the deposits with the ones past the sixth summed, the date bounds, the
// causal check and the print read back from its PDF.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "lib/liste/causali_selezione.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "reports/ordini/u_ssordcxcar.h"
#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture that fills the archives so that each rule of the run has a record that passes it and one
// that fails it. SetUp opens the menu and writes loads (MOVDET), open order lines (ORDMOVC) and
// deposits. The tests open the form from the menu, start it with F10 and compare the grid through
// Righe. Most expected figures follow from the quantities here, so changing one record shifts
// several tests.
class MenuCarichiResidui : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    // Holds the PDFs that stampe writes and the workbook of the first test. It deletes itself with
    // the fixture, after TearDown has already let go of stampe.
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella ditta, clienti, ordmovc, articoli, causamag, movdet, depositi, tab_dep, tab_mag;
        // The first pair fixes the element type, and the bare braces after it are converted to
        // that type. A new table needs only its own line here and its declaration above.
        for (auto [t, nome] : {std::pair{&ditta, "DITTA"},
                               {&clienti, "CLIENTI"},
                               {&ordmovc, "ORDMOVC"},
                               {&articoli, "ARTICOLI"},
                               {&causamag, "CAUSAMAG"},
                               {&movdet, "MOVDET"},
                               {&depositi, "DEPOSITI"},
                               {&tab_dep, "TAB_DEP"},
                               {&tab_mag, "TAB_MAG"}})
            apriTabella(*t, QLatin1String(nome));
        ditta.GoTop();
        if (ditta.Eof())
            aggiungi(ditta, {{"DI_RAGIONE", "ROSSI SRL"}, {"DI_ANNOLAV", 2025}});
        // The deposit figures depend on DEPOSITI in the first TAB_MAG record, so it is set to "S"
        // whether the record is already there or not. WithoutDepositsAndOnlyTheFirstCodePart turns
        // it to "N".
        tab_mag.GoTop();
        if (tab_mag.Eof())
            aggiungi(tab_mag, {{"DEPOSITI", "S"}});
        else
            modifica(tab_mag, tab_mag.RecNo(), {{"DEPOSITI", "S"}});
        tab_mag.Unlock(0);
        aggiungi(tab_dep, {{"DESC1", "Centrale"}, {"DESC2", "Nord"}});
        // Causals 1 and 4 are supplier loads; 2 a customer return, 3 a sale.
        aggiungi(causamag, {{"DESC", "Carico da fornitore"}, {"TIPO", "C"}, {"CLI_FOR", "F"}});
        aggiungi(causamag, {{"DESC", "Reso da cliente"}, {"TIPO", "C"}, {"CLI_FOR", "C"}});
        aggiungi(causamag, {{"DESC", "Vendita"}, {"TIPO", "S"}, {"CLI_FOR", "C"}});
        aggiungi(causamag, {{"DESC", "Carico conto lavoro"}, {"TIPO", "c"}, {"CLI_FOR", "f"}});
        // GHOST is left out on purpose. It has both a load and an order line below, and must not
        // reach the grid because no article stands behind it.
        for (auto [codice, desc] : {std::pair{"VITE", "Vite M6"},
                                    {"DADO", "Dado M6"},
                                    {"PERNO", "Perno"},
                                    {"RONDELLA", "Rondella"},
                                    {"BULL", "Bullone"}})
            aggiungi(articoli,
                     {{"CODICE", codice}, {"DESC", desc}, {"GIACENZA", 12}, {"ORDINATO", 3}, {"IMPEGNATO", 9}});
        // The first two deposits show as they are, 4 and 1. Deposits 9 and 20 lie past the sixth
        // and are summed into QD7: 2 + 3 = 5.
        aggiungi(depositi, {{"TIPO", "A"}, {"CODICE", "VITE"}, {"QTA1", 4}, {"QTA2", 1}, {"QTA9", 2}, {"QTA20", 3}});
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 1}, {"RAG_SOC", "Bianchi spa"}});
        // The extra name line has leading blanks. They are trimmed and the two parts joined
        // without a space, in capitals, which gives the heading ALFABETA. Sub-account 15 comes
        // after 1 by code but first by name, so the grid order shows that the groups follow the
        // heading.
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 15}, {"RAG_SOC", "Alfa"}, {"DE_AGG1", "  Beta"}});
        auto carico = [&movdet](int causale, const char *tipo, const char *articolo, double qta, const QDate &data) {
            aggiungi(movdet,
                     {{"CAUSALE", causale}, {"TIPO", tipo}, {"ARTICOLO", articolo}, {"QTA", qta}, {"DATA_REG", data}});
        };
        const QDate d10(2025, 3, 10), d20(2025, 3, 20);
        // These two make the 10 of VITE. They lie on either side of the 15th, so a date bound
        // keeps just one of them: 6 up to the 15th, 4 from it.
        carico(1, "A", "VITE", 6, d10);
        carico(1, "A", "VITE", 4, d20);
        carico(1, "A", "VITE", 0, d10);
        carico(1, "A", "VITE", -2, d10);
        carico(1, "M", "VITE", 5, d10);
        carico(4, "A", "DADO", 5, d20);
        // BULL comes in by a customer return, whose causal is not offered, so its open order line
        // below finds no load.
        carico(2, "A", "BULL", 3, d10);
        // A load without a date counts with no bounds or with an end alone, and drops out as soon
        // as a start is given.
        carico(1, "A", "PERNO", 8, QDate());
        // Loaded, but no order line waits for it, so it gives no row.
        carico(1, "A", "RONDELLA", 4, d10);
        carico(1, "A", "GHOST", 2, d10);
        // All lines share one order number and date and differ in the customer, so the grouping
        // has to come from MMCC and SSSS. The residual is QTAORD less QTACONS, as in 8 - 2 = 6 for
        // the first line.
        auto riga = [&ordmovc](int mmcc, int ssss, const char *tipo, const char *articolo, double qtaord,
                               double qtacons) {
            aggiungi(ordmovc, {{"NUMERO", 1},
                               {"DATA", QDate(2025, 3, 1)},
                               {"MMCC", mmcc},
                               {"SSSS", ssss},
                               {"TIPO", tipo},
                               {"ARTICOLO", articolo},
                               {"QTAORD", qtaord},
                               {"QTACONS", qtacons}});
        };
        riga(100, 15, "A", "VITE", 8, 2);
        riga(100, 15, "A", "DADO", 2, 0);
        riga(100, 1, "A", "VITE", 7, 0);
        riga(100, 1, "A", "PERNO", 2, 0);
        riga(100, 1, "A", "BULL", 1, 0);
        riga(100, 1, "A", "GHOST", 1, 0);
        // Fully delivered: 3 - 3 leaves nothing, so DADO must not appear under this customer
        // although it was loaded.
        riga(100, 1, "A", "DADO", 3, 3);
        // Customer 300/1 has no record in CLIENTI, which gives the empty heading that sorts first.
        riga(300, 1, "A", "VITE", 1, 0);
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        // A failed assertion can leave the form open, and a test may never have opened it. It is
        // closed and its pending events run while the menu and the base fixture still exist.
        if (FM_SSORDCXCAR)
            FM_SSORDCXCAR->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    // The text of the last message box, or an empty string if there was none. The assertions print
    // it, so that a run that stops shows the message it stopped with.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // "heading|CODICE QTACAR RESIDUO QD1 QD2 QD7" for every row, in grid order.
    static std::string Righe(TFM_SSORDCXCAR &f)
    {
        QStringList r;
        auto *model = f.Lista()->griglia->gridModel();
        for (int i = 0; i < model->rowCount(); ++i) {
            const QModelIndex g = model->index(i, 0);
            for (int k = 0; k < model->rowCount(g); ++k) {
                QStringList celle;
                for (const char *campo : {"CODICE", "QTACAR", "RESIDUO", "QD1", "QD2", "QD7"})
                    celle << model->index(k, f.Lista()->Colonna(QLatin1String(campo)), g).data().toString().trimmed();
                r << model->index(k, f.Lista()->Colonna(QStringLiteral("GRUPPO")), g)
                             .data(ui::ValueRole)
                             .toString()
                             .trimmed() +
                         u'|' + celle.join(u' ');
            }
        }
        return r.join(u'\n').toStdString();
    }
};

} // namespace

TEST_F(MenuCarichiResidui, CustomersWaitingForTheLoadedArticles)
{
    m->Clic_voce(QStringLiteral("SSORDCXCAR"));
    pump();
    TFM_SSORDCXCAR *f = FM_SSORDCXCAR;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Ordini Clienti - Residuo Articoli da Carico Fatture Fornitori"));
    // The form has to fit a 1366 by 768 screen.
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    // The supplier loads, ticked.
    const std::vector<Causale_griglia> causali = f->Causali->Righe();
    // Only causals that are both a load and from a supplier are listed. The customer return (2)
    // and the sale (3) are missing.
    ASSERT_EQ(causali.size(), 2u);
    EXPECT_EQ(causali[0].codice, 1);
    EXPECT_EQ(causali[1].codice, 4);
    EXPECT_TRUE(causali[0].seleziona && causali[1].seleziona);

    // F10 in a field starts the run, and Risultato tells whether the grid is showing.
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // 6 + 4 of VITE; the missing customer 300/1 first under an empty heading.
    EXPECT_EQ(Righe(*f),
              QStringList({"|VITE 10 1 4 1 5", "ALFABETA - 01000015|DADO 5 2   ", "ALFABETA - 01000015|VITE 10 6 4 1 5",
                           "BIANCHI SPA - 01000001|PERNO 8 2   ", "BIANCHI SPA - 01000001|VITE 10 7 4 1 5"})
                  .join(u'\n')
                  .toStdString());
    // The column title is the deposit's description from TAB_DEP.
    EXPECT_EQ(f->Lista()->griglia->gridModel()->headerData(f->Lista()->Colonna(QStringLiteral("QD1")), Qt::Horizontal,
                                                           Qt::DisplayRole),
              QStringLiteral("Centrale"));

    // The grid as the user sees it into a workbook.
    const QString file = QDir(cartella.path()).filePath(QStringLiteral("carichi.xlsx"));
    // The answer to the file dialog has to be queued before the click that asks for it.
    servizi.files.answers = {file};
    f->TB_EXCEL->click();
    pump();
    QProcess py;
    // The workbook is read back by a separate program, so the machine needs python3 at this path
    // with openpyxl installed. If the script fails, its output is empty and the texts below are
    // reported as missing.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, openpyxl\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                             "print('|'.join(str(c.value) for r in ws.iter_rows() for c in r "
                             "if c.value is not None))"),
              file});
    ASSERT_TRUE(py.waitForFinished(60000));
    const QString celle = QString::fromUtf8(py.readAllStandardOutput());
    for (const char *atteso : {"caricata", "da ordini", "Centrale", "ALFABETA - 01000015", "Vite M6", "PERNO"})
        EXPECT_TRUE(celle.contains(QLatin1String(atteso))) << atteso << " " << celle.toStdString();

    // From the 15th: the load of the 20th alone, loads without a date left out.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    ASSERT_FALSE(f->Risultato());
    enterField(f->ME_DATAINI, QStringLiteral("15.03.2025"));
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // The period bounds the loads alone. VITE drops from 10 to 4 and PERNO disappears, while the
    // residuals and the deposit figures stay as they were.
    EXPECT_EQ(Righe(*f), QStringList({"|VITE 4 1 4 1 5", "ALFABETA - 01000015|DADO 5 2   ",
                                      "ALFABETA - 01000015|VITE 4 6 4 1 5", "BIANCHI SPA - 01000001|VITE 4 7 4 1 5"})
                             .join(u'\n')
                             .toStdString());
    auto *lista = f->findChild<QAbstractButton *>(QStringLiteral("TB_STAMPA"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->text(), QStringLiteral(" Lista"));
    lista->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    // The comparison is case-sensitive: the print has the descriptions in lower case, while the
    // grid's workbook has them as stored.
    for (const char *atteso :
         {"RESIDUO ARTICOLI DA CARICO FORNITORE", "Periodo di carico dal 15.03.2025", "Cliente : ALFABETA - 01000015",
          "Cliente : BIANCHI SPA - 01000001", "dado m6", "vite m6", "centrale", "nord"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    EXPECT_TRUE(f->Risultato());

    // Up to the 15th with the load causal 4 unticked: loads without a date
    // count; one customer.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    // Row 1 is causal 4, as checked at the start. The click handler is called directly and works
    // on the current cell, so the cell must be set first.
    f->Causali->DBG_CAU->setCurrentIndex(f->Causali->DBG_CAU->model()->index(1, 2));
    f->Causali->DBG_CAUClick();
    enterField(f->ME_DATAFIN, QStringLiteral("15.03.2025"));
    enterField(f->AE_MMCC, QStringLiteral("100"));
    enterField(f->AE_SSSS, QStringLiteral("1"));
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // The 6 of VITE comes from the 10th, so the start of the 15th typed for the previous run no
    // longer holds after F4.
    EXPECT_EQ(Righe(*f), QStringList({"BIANCHI SPA - 01000001|PERNO 8 2   ", "BIANCHI SPA - 01000001|VITE 6 7 4 1 5"})
                             .join(u'\n')
                             .toStdString());

    // Every causal unticked: the run refuses.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    // The answer is queued before the band click, which asks its question and takes it. Here 2
    // unticks every causal.
    servizi.prompts.answers = {2};
    f->Causali->DBG_CAUBandClick();
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f->Risultato());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare almeno una Causale."));
}

TEST_F(MenuCarichiResidui, ShippedTemplateIsTheBuiltInLayout)
{
    // Compares the template among the shipped models with the layout built into the form. Any
    // difference comes back as text and is printed by the failure, so a change to one side needs
    // the same change to the other.
    EXPECT_EQ(Differenza_modello(QStringLiteral("Ordini Clienti - Residuo articoli da carico fornitore.RTM"),
                                 TFM_SSORDCXCAR::Layout_interno())
                  .toStdString(),
              "");
}

// Deposits not kept: the deposit band and its columns hidden, the deposit
// figures 0. A customer code without its second part restricts nothing.
// The designer after F4 still has the last result. Closing the "Cosa fare ?" box unticks every causal; Esc answered Yes
// leaves the run with nothing shown.
TEST_F(MenuCarichiResidui, WithoutDepositsAndOnlyTheFirstCodePart)
{
    {
        // SetUp leaves the deposits on, so the switch is made here before the form is opened.
        Tabella tab_mag;
        apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
        tab_mag.GoTop();
        modifica(tab_mag, tab_mag.RecNo(), {{"DEPOSITI", "N"}});
        tab_mag.Unlock(0);
    }
    m->Clic_voce(QStringLiteral("SSORDCXCAR"));
    pump();
    TFM_SSORDCXCAR *f = FM_SSORDCXCAR;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);

    // 100 typed, the second part never entered.
    focusOn(f->AE_MMCC);
    type(f->AE_MMCC, QStringLiteral("100"));
    focusOn(f->ME_DATAINI);
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // Every customer is listed, even 300/1, so the lone 100 filtered nothing. VITE still has its
    // deposit record, but the figures stay blank.
    EXPECT_EQ(Righe(*f),
              QStringList({"|VITE 10 1   ", "ALFABETA - 01000015|DADO 5 2   ", "ALFABETA - 01000015|VITE 10 6   ",
                           "BIANCHI SPA - 01000001|PERNO 8 2   ", "BIANCHI SPA - 01000001|VITE 10 7   "})
                  .join(u'\n')
                  .toStdString());
    ui::DataGrid *g = f->Lista()->griglia;
    ASSERT_EQ(g->bands().size(), 5u);
    EXPECT_EQ(g->bands().at(4).caption, QStringLiteral("QTA' DEPOSITI"));
    EXPECT_FALSE(g->bands().at(4).visible);
    // A sample of the hidden columns: the first and the last single deposit, and the sum of those
    // past the sixth.
    for (const char *d : {"QD1", "QD6", "QD7"})
        EXPECT_TRUE(g->isColumnHidden(f->Lista()->Colonna(QLatin1String(d)))) << d;
    EXPECT_FALSE(g->isColumnHidden(f->Lista()->Colonna(QStringLiteral("GIACENZA"))));

    // Back on the selection the designer still shows the last result.
    press(g, Qt::Key_F4);
    pump();
    ASSERT_FALSE(f->Risultato());
    {
        // The watcher has to be in place before the click that opens the designer.
        const auto visto = Guarda_disegnatore();
        f->Image4->click();
        pump();
        ASSERT_TRUE(visto->aperto);
        ASSERT_TRUE(visto->anteprima) << visto->errore.toStdString();
        EXPECT_FALSE(visto->pagine.find(QStringLiteral("vite m6")).empty());
        EXPECT_FALSE(visto->pagine.find(QStringLiteral("ALFABETA - 01000015")).empty());
    }

    // Esc during the run, answered Yes: back on the cleared selection.
    ASSERT_FALSE(f->Risultato());
    // Earlier questions are dropped so that the count below covers this run alone.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    // The key is only queued, so that the run meets it when it handles its events. Qt takes
    // ownership of a posted event and deletes it.
    QApplication::postEvent(f->ME_DATAINI, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f->Risultato());
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(servizi.prompts.calls[0].text, QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral(" Selezione dati "));

    // The question closed without a choice: nothing ticked.
    servizi.prompts.answers = {0};
    // Another answer than in the first test, 0 instead of 2, with the same outcome: no causal
    // stays ticked.
    f->Causali->DBG_CAUBandClick();
    for (const Causale_griglia &c : f->Causali->Righe())
        EXPECT_FALSE(c.seleziona) << c.codice;
}

// Leaving the ledger code checks nothing: the sub-account stays. Load
// dates typed the wrong way round load nothing.
TEST_F(MenuCarichiResidui, TheLedgerCodeLeftAloneAndReversedLoadDates)
{
    m->Clic_voce(QStringLiteral("SSORDCXCAR"));
    pump();
    TFM_SSORDCXCAR *f = FM_SSORDCXCAR;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    enterField(f->AE_MMCC, QStringLiteral("100"));
    enterField(f->AE_SSSS, QStringLiteral("1"));
    // Only the first part changes, from 100 to 200. The second part and the customer's description
    // must survive leaving the field.
    enterField(f->AE_MMCC, QStringLiteral("200"));
    EXPECT_EQ(f->AE_SSSS->text(), QStringLiteral("1"));
    EXPECT_EQ(f->LB_D_CLIENTE->text().isEmpty(), false);
    // Clears the customer typed above. Otherwise 200/1, which has no order lines, would empty the
    // result by itself and the dates would prove nothing.
    f->Azzera_variabili();
    enterField(f->ME_DATAINI, QStringLiteral("31.03.2025"));
    enterField(f->ME_DATAFIN, QStringLiteral("01.01.2025"));
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    // Reversed dates are not refused as such. No dated load can satisfy both bounds and the
    // undated ones drop out because a start is given, so the run ends with the message for no
    // data.
    EXPECT_FALSE(f->Risultato());
    EXPECT_TRUE(ultimo().contains(QStringLiteral("Dati inesistenti."))) << ultimo().toStdString();
}
