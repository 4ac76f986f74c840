// The supplier order residual list reached from the main menu: the range of
// every supplier, the grid grouped by supplier and order with its sums, the
// work table's rows, the print read back from its PDF (page break or run on,
// the heading texts), the delivery windows, the ordered tree of an article,
// the empty result, and the template shipped equal to the built-in layout.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "reports/ordini/u_ssordfres.h"
#include "selezioni/lista_selezione.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

// Drives the supplier residual list from the menu through selection, grid, work table and print,
// over two suppliers and two orders written by SetUp. apri() opens the form, F10 fills the grid
// and turns Risultato() on, F4 goes back to the selection, and F9 prints straight from it. Righe()
// flattens the grouped grid for comparison, while the capture in stampe holds one text for each
// print. The expected amounts follow from the few lines seeded here, so a change to one of them
// moves sums in several tests.
class MenuResiduiFornitori : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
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
        Tabella ditta, fornitor, ordfor, ordmovf, articoli, condpag, tipostat;
        apriTabella(ditta, QStringLiteral("DITTA"));
        // The print is checked for this company name, so it is written whether the fixture already
        // supplied a record or not.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        else
            modifica(ditta, 1, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        apriTabella(ordfor, QStringLiteral("ORDFOR"));
        apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(condpag, QStringLiteral("CONDPAG"));
        apriTabella(tipostat, QStringLiteral("TIPOSTAT"));
        aggiungi(tipostat, {{"CODICE", "B"}, {"DESC", "BUONO"}});
        // The record number returned by aggiungi is the link: the order's PAGAMENTO stores it,
        // while PAGAMENTO in CONDPAG holds the text that gets printed.
        const uint32_t rimessa = aggiungi(condpag, {{"PAGAMENTO", "RIMESSA DIRETTA"}});
        aggiungi(articoli, {{"CODICE", "VITE"}, {"DESC", "Vite M6"}, {"GIACENZA", 12.5}, {"ORDINATO", 40}});
        aggiungi(fornitor, {{"MMCC", 200}, {"SSSS", 1}, {"RAG_SOC", "Zeta srl"}, {"TELEFONO", "0421 555"}});
        // This supplier has the higher account but the name that sorts first, which lets the tests
        // tell order by code from order by name.
        aggiungi(fornitor, {{"MMCC", 200}, {"SSSS", 2}, {"RAG_SOC", "Alfa spa"}, {"STATUS", "B"}});
        aggiungi(ordfor, {{"NUMERO", 7},
                          {"DATA", QDate(2025, 2, 3)},
                          {"MMCC", 200},
                          {"SSSS", 1},
                          {"STATO", "P"},
                          {"SCONTOPAG", 3.5},
                          {"PAGAMENTO", double(rimessa)},
                          {"DATAEFF", QDate(2025, 2, 20)}});
        // No payment terms, discount or effective delivery date here: the order serves as the case
        // where those are missing.
        aggiungi(ordfor, {{"NUMERO", 9}, {"DATA", QDate(2025, 2, 10)}, {"MMCC", 200}, {"SSSS", 2}, {"STATO", "I"}});
        // IMPORTO is the amount of the whole ordered line, not a unit price: the open value is its
        // share for the quantity not yet delivered.
        auto riga = [&ordmovf](int numero, const QDate &data, int ssss, int dettaglio, const char *tipo,
                               const char *codice, double qtaord, double qtacons, double importo, const QDate &consegna,
                               const char *nota) {
            aggiungi(ordmovf, {{"NUMERO", numero},
                               {"DATA", data},
                               {"MMCC", 200},
                               {"SSSS", ssss},
                               {"DETTAGLIO", dettaglio},
                               {"TIPO", tipo},
                               {"ARTICOLO", codice},
                               {"DESC", QStringLiteral("Descrizione ") + QLatin1String(codice)},
                               {"UM", "PZ"},
                               {"QTAORD", qtaord},
                               {"QTACONS", qtacons},
                               {"IMPORTO", importo},
                               {"CONSEGNA", consegna},
                               {"NOTE", nota}});
        };
        // 50.00 less 3.5 % = 48.25, six of ten open: 28.95; the frame: 19300.00 / 2 = 9650.00.
        riga(7, QDate(2025, 2, 3), 1, 1, "A", "VITE", 10, 4, 50, QDate(2025, 2, 15), "urgente");
        riga(7, QDate(2025, 2, 3), 1, 2, "A", "BULLONE", 5, 5, 30, QDate(2025, 2, 15), "");
        // Type M, with no delivery date and a code that has no record in ARTICOLI, unlike VITE.
        riga(7, QDate(2025, 2, 3), 1, 3, "M", "PANDA", 2, 1, 20000, QDate(), "");
        // No payment discount: 8.00.
        riga(9, QDate(2025, 2, 10), 2, 1, "A", "VITE", 4, 0, 8, QDate(2025, 3, 1), "");
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        // The form may not have opened, or may be gone already, hence the test. It is closed
        // before the capture and the menu are destroyed.
        if (FM_SSORDFRES)
            FM_SSORDFRES->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    // Returns null when the menu did not open the form, so callers assert on it before use and
    // show the last prompt as the reason.
    TFM_SSORDFRES *apri()
    {
        m->Clic_voce(QStringLiteral("SSORDFRES"));
        pump();
        if (FM_SSORDFRES)
            showActive(FM_SSORDFRES);
        return FM_SSORDFRES;
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // The data rows of the grid as "code residual value", in grid order.
    static QStringList Righe(TFM_SSORDFRES &f)
    {
        QStringList r;
        ui::DataGrid *g = f.Lista()->griglia;
        auto *model = g->gridModel();
        const int art = f.Lista()->Colonna(QStringLiteral("ARTICOLO")),
                  res = f.Lista()->Colonna(QStringLiteral("RESIDUO")),
                  val = f.Lista()->Colonna(QStringLiteral("VALRES"));
        // A std::function held by name, because the lambda has to call itself to go down through
        // the supplier and order groups.
        std::function<void(const QModelIndex &)> visita = [&](const QModelIndex &padre) {
            for (int i = 0; i < model->rowCount(padre); ++i) {
                const QModelIndex x = model->index(i, 0, padre);
                // A node with children is a group and is only descended into; a node without any
                // is taken as a data row. Children are looked up under column 0, where Qt tree
                // models conventionally attach them.
                if (model->rowCount(x) > 0) {
                    visita(x);
                    continue;
                }
                r << model->index(i, art, padre).data().toString().trimmed() + u' ' +
                         model->index(i, res, padre).data().toString().trimmed() + u' ' +
                         model->index(i, val, padre).data().toString().trimmed();
            }
        };
        visita({});
        return r;
    }
};

} // namespace

TEST_F(MenuResiduiFornitori, ListGroupsSuppliersAndPrintsTheirResiduals)
{
    // Counted beforehand so that the check below asks for exactly one more form, whatever was
    // already open.
    const int aperte = Form_aperte();
    TFM_SSORDFRES *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_EQ(Form_aperte(), aperte + 1);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Ordini Fornitori - Residuo "));
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    // The whole range by code.
    EXPECT_EQ(f->CB_TIPOORD->currentText(), QStringLiteral("per codice contabile"));
    EXPECT_EQ(f->AE_DAMMCC->text(), QStringLiteral("200"));
    EXPECT_EQ(f->AE_DASSSS->text(), QStringLiteral("1"));
    EXPECT_EQ(f->AE_ASSSS->text(), QStringLiteral("2"));
    EXPECT_FALSE(f->ED_DANOME->isEnabled());

    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    EXPECT_TRUE(f->TB_EXCEL->isVisible());
    // Suppliers by name in the grid, the closed line left out.
    EXPECT_EQ(Righe(*f), QStringList({"VITE 4,000 8,00", "PANDA 1,000 9.650,00", "VITE 6,000 28,95"}));
    auto *model = f->Lista()->griglia->gridModel();
    // 28.95 + 9650.00 + 8.00 = 9686.95, and for the quantities 6 + 1 + 4 = 11: the group levels
    // must not be added in again.
    EXPECT_EQ(model->footerValue(f->Lista()->Colonna(QStringLiteral("VALRES"))).toDouble(), 9686.95);
    EXPECT_EQ(model->footerValue(f->Lista()->Colonna(QStringLiteral("RESIDUO"))).toDouble(), 11);

    // Groups closed and opened again.
    ui::DataGrid *g = f->Lista()->griglia;
    ASSERT_TRUE(f->TB_RAGGRUPPA->isVisible());
    f->TB_RAGGRUPPA->click();
    // At the root, index(0, 0) is the first supplier group, not a data row.
    EXPECT_FALSE(g->isExpanded(model->index(0, 0)));
    f->TB_ESPANDE->click();
    EXPECT_TRUE(g->isExpanded(model->index(0, 0)));

    // The work table as written: one row per open line.
    {
        // Read directly from disk in its own scope, so the table is closed again before the print
        // starts.
        Table w;
        w.Open(std::filesystem::path(Sessione_corrente().Area_comune_2.toStdString()) / "_ORDXRFO.DBF");
        ASSERT_EQ(w.RecCount(), 3u);
        w.Go(1);
        // Record 1 belongs to account 200/1, so the rows are written by code even though the grid
        // shows names in order. The name is in capitals here, while FORNITOR holds Zeta srl.
        EXPECT_EQ(w.GetTrimString("RAG_SOC"), QStringLiteral("ZETA SRL"));
        // The order number is padded to six digits, so that sorting this text also sorts by
        // number; the print shows plain 7.
        EXPECT_EQ(w.GetTrimString("GRUPPO"), QStringLiteral("000007 del 03.02.2025"));
        EXPECT_DOUBLE_EQ(w.GetDouble("VALRES"), 28.95);
        EXPECT_DOUBLE_EQ(w.GetDouble("GIACENZA"), 12.5);
        EXPECT_DOUBLE_EQ(w.GetDouble("ORDINATO"), 40);
        EXPECT_EQ(w.GetTrimString("NOTE"), QStringLiteral("urgente"));
        EXPECT_EQ(w.GetDate("CONSEGNA"), QDate(2025, 2, 15));
        EXPECT_EQ(w.GetDate("DATAEFF"), QDate(2025, 2, 20));
    }

    // Printed with a page break between suppliers: no grand total, no range line.
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    QString t = stampe->testi.at(0);
    // 9.678,95 is the total of ZETA SRL alone: 28.95 + 9650.00.
    for (const char *atteso :
         {"ROSSI SRL", "RESIDUO ORDINI FORNITORI", "per codice", "ZETA SRL", "0421 555", "ALFA SPA",
          "Ordine 7 del 03.02.2025", "Stato : Parzialmente Evaso", "Ordine 9 del 10.02.2025", "Stato : Inserito",
          "RIMESSA DIRETTA", "20.02.2025", "28,95", "9.650,00", "9.678,95", "Totale Fornitore", "Descrizione VITE"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Descrizione BULLONE")));
    EXPECT_FALSE(t.contains(QStringLiteral("Totale Generale")));
    EXPECT_FALSE(t.contains(QStringLiteral("Da codice")));
    // The print follows the chosen order by code, 200/1 before 200/2, the reverse of the grid.
    EXPECT_LT(t.indexOf(QStringLiteral("ZETA SRL")), t.indexOf(QStringLiteral("ALFA SPA")));
    // Printing from the grid leaves the result open, so the F4 below still has something to go
    // back from.
    EXPECT_TRUE(f->Risultato());

    // Back to the selection; by name, run on, printed at once with F9.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f->Risultato());
    // Switching to order by name enables the name fields and refills the range with the first and
    // last names, which now run from 200/2 to 200/1.
    f->CB_TIPOORD->setCurrentIndex(1);
    pump();
    EXPECT_TRUE(f->ED_DANOME->isEnabled());
    EXPECT_EQ(f->ED_DANOME->text(), QStringLiteral("ALFA SPA"));
    EXPECT_EQ(f->ED_ANOME->text(), QStringLiteral("ZETA SRL"));
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->ED_SIGLA, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe->testi.size(), 2) << ultimo().toStdString();
    t = stampe->testi.at(1);
    for (const char *atteso :
         {"per ragione sociale", "Da fornitore : ALFA SPA - a fornitore : ZETA SRL", "Totale Generale", "9.686,95"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    // The accounts are compared, not the names: the range line already has ALFA SPA ahead of ZETA
    // SRL, so the names would pass whatever the order of the rows.
    EXPECT_LT(t.indexOf(QStringLiteral("200/2")), t.indexOf(QStringLiteral("200/1")));
    // F9 goes from the selection to the print without passing to the result.
    EXPECT_FALSE(f->Risultato());
}

TEST_F(MenuResiduiFornitori, DeliveryWindowsStatusAndTheOrderedTree)
{
    TFM_SSORDFRES *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    // Planned delivery from March: lines without a date and earlier ones out;
    // effective delivery up to a date: the order without one stays.
    enterField(f->ME_DATACONINI, QStringLiteral("01.03.2025"));
    // Order 9 passes both windows: its line is due on 01.03.2025, exactly the start, which is
    // therefore included, and it has no effective date. Order 7 meets the effective limit with
    // 20.02.2025 but loses VITE, due on 15.02.2025, and the undated PANDA.
    enterField(f->ME_DATAEFFFIN, QStringLiteral("28.02.2025"));
    press(f->ME_DATAEFFFIN, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    EXPECT_EQ(Righe(*f), QStringList({"VITE 4,000 8,00"}));

    // Enter on the ordered quantity: every open line of the article, in all orders.
    ui::DataGrid *g = f->Lista()->griglia;
    QModelIndex riga;
    // Keeps the last data row it meets, which is unambiguous because the filter left just one. The
    // index is taken in the ORDINATO column, since Enter acts on the current cell.
    std::function<void(const QModelIndex &)> cerca = [&](const QModelIndex &padre) {
        for (int i = 0; i < g->gridModel()->rowCount(padre); ++i) {
            const QModelIndex x = g->gridModel()->index(i, 0, padre);
            if (g->gridModel()->rowCount(x) > 0)
                cerca(x);
            else
                riga = g->gridModel()->index(i, f->Lista()->Colonna(QStringLiteral("ORDINATO")), padre);
        }
    };
    cerca({});
    ASSERT_TRUE(riga.isValid());
    g->setCurrentIndex(riga);
    press(g, Qt::Key_Return);
    pump();
    ASSERT_TRUE(f->DTL_DETTAGLIO->isVisible()) << ultimo().toStdString();
    // The same tree widget carries a name that depends on what it is showing, so it is reached
    // through the member and its name is checked separately.
    EXPECT_EQ(f->DTL_DETTAGLIO->objectName(), QStringLiteral("DTL_ORDINATO"));
    EXPECT_EQ(f->LB_BANDA_DETTAGLIO->text(), QStringLiteral("Ordinato Articolo \" VITE \" - ESC per uscire"));
    // Two lines against one in the grid: order 7 is outside the planned delivery window, yet its
    // VITE line is listed. The tree does not apply the window.
    ASSERT_EQ(f->DTL_DETTAGLIO->topLevelItemCount(), 2);
    EXPECT_EQ(f->DTL_DETTAGLIO->topLevelItem(0)->text(0), QStringLiteral("Zeta srl"));
    // 10 ordered less 4 delivered leaves 6,000. The supplier's name above is as written in
    // FORNITOR, not the capitals of the work table.
    EXPECT_EQ(f->DTL_DETTAGLIO->topLevelItem(0)->text(3).trimmed(), QStringLiteral("6,000"));
    EXPECT_EQ(f->DTL_DETTAGLIO->topLevelItem(1)->text(1), QStringLiteral("9"));
    press(f->DTL_DETTAGLIO, Qt::Key_Escape);
    pump();
    EXPECT_FALSE(f->DTL_DETTAGLIO->isVisible());
    EXPECT_FALSE(f->LB_BANDA_DETTAGLIO->isVisible());

    // The heading of the dates on the print.
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    // A planned range with no end prints 31.12.2099 as its limit, while an effective range with no
    // start is worded with its end alone.
    for (const char *atteso : {"Da consegna prevista 01.03.2025 a consegna prevista 31.12.2099",
                               "Per consegna effettiva fino al 28.02.2025"})
        EXPECT_TRUE(stampe->testi.at(0).contains(QString::fromUtf8(atteso))) << atteso;

    // A status filter no supplier with orders has: the empty result, the selection again.
    press(g, Qt::Key_F4);
    pump();
    // Typed in lower case, the status still finds code B.
    enterField(f->findChild<QLineEdit *>(QStringLiteral("ED_STATUS")), QStringLiteral("b"));
    EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("LB_D_STATUS"))->text(), QStringLiteral("BUONO"));
    // Supplier 200/2 has status B and owns order 9, so it is the first number of 10 that leaves it
    // out; order 7 belongs to a supplier without that status.
    enterField(f->AE_NUMEROINI, QStringLiteral("10"));
    press(f->AE_NUMEROINI, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."));
    EXPECT_FALSE(f->Risultato());
    // The number typed is cleared when the selection comes back after an empty result.
    EXPECT_TRUE(f->AE_NUMEROINI->text().isEmpty());
}

TEST_F(MenuResiduiFornitori, ShippedTemplateIsTheBuiltInLayout)
{
    QFile file(QStringLiteral(VORN_SOURCE_DIR "/models/Ordini Fornitori - Residui.RTM"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    report::ReportTemplate spedito, interno;
    QString errore;
    // Both sides are parsed and compared as templates, so differences in XML spacing do not count.
    // A parse error stops the test with its message instead of comparing half-read layouts.
    ASSERT_TRUE(report::fromXml(file.readAll(), spedito, &errore)) << errore.toStdString();
    ASSERT_TRUE(report::fromXml(TFM_SSORDFRES::Layout_interno(), interno, &errore)) << errore.toStdString();
    EXPECT_TRUE(spedito == interno);
    EXPECT_TRUE(spedito.landscape);
}

// A template of the user's reads, for each printed row, the supplier, the
// order header, its payment terms and the article through their own
// pipelines (the supplier's name as written, the article's description).
TEST_F(MenuResiduiFornitori, TemplateReadsTheRowsSupplierOrderPaymentAndArticle)
{
    QTemporaryDir modelli;
    const QString nome = QStringLiteral("/Ordini Fornitori - Residui.RTM");
    QFile spedito(QStringLiteral(VORN_SOURCE_DIR "/models") + nome);
    ASSERT_TRUE(spedito.open(QIODevice::ReadOnly));
    QString x = QString::fromUtf8(spedito.readAll());
    // The new pipelines are declared ahead of PP_STAMPA, whose opening text is put back at the end
    // of the replacement.
    x.replace(QStringLiteral(" <pipeline name=\"PP_STAMPA\""),
              QStringLiteral(" <pipeline name=\"PP_FORNITOR\" fields=\"RAG_SOC\"/>\n"
                             " <pipeline name=\"PP_ORDFOR\" fields=\"SCONTOPAG\"/>\n"
                             " <pipeline name=\"PP_CONDPAG\" fields=\"PAGAMENTO\"/>\n"
                             " <pipeline name=\"PP_ARTICOLI\" fields=\"DESC\"/>\n <pipeline name=\"PP_STAMPA\""));
    const qsizetype dettaglio = x.indexOf(QStringLiteral("<band kind=\"detail\""));
    ASSERT_GE(dettaglio, 0);
    // The fields go in right after the line that opens the first detail band, so they are printed
    // once for each data row.
    x.insert(x.indexOf(u'\n', dettaglio) + 1,
             QStringLiteral("  <field name=\"DB_X1\" x=\"0\" y=\"0\" w=\"30\" h=\"4\" pipeline=\"PP_FORNITOR\" "
                            "field=\"RAG_SOC\"/>\n"
                            "  <field name=\"DB_X2\" x=\"30\" y=\"0\" w=\"20\" h=\"4\" pipeline=\"PP_ORDFOR\" "
                            "field=\"SCONTOPAG\" format=\"#0.00\"/>\n"
                            "  <field name=\"DB_X3\" x=\"50\" y=\"0\" w=\"40\" h=\"4\" pipeline=\"PP_CONDPAG\" "
                            "field=\"PAGAMENTO\"/>\n"
                            "  <field name=\"DB_X4\" x=\"90\" y=\"0\" w=\"30\" h=\"4\" pipeline=\"PP_ARTICOLI\" "
                            "field=\"DESC\"/>\n"));
    QFile file(modelli.path() + nome);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(x.toUtf8());
    file.close();
    // Replaces the folder set in SetUp before the form is opened, so the edited copy is the one
    // printed.
    Sessione_corrente().Area_modelli = modelli.path();
    TFM_SSORDFRES *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    press(f->ED_SIGLA, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    // Each text points to its own source: the work table has the names in capitals and the line's
    // description as Descrizione VITE, so Zeta srl and Vite M6 must come from FORNITOR and
    // ARTICOLI. 3,50 is the order's SCONTOPAG of 3.5 with two decimals.
    for (const char *atteso : {"Zeta srl", "Alfa spa", "3,50", "Vite M6"})
        EXPECT_TRUE(t.contains(QLatin1String(atteso))) << atteso << "\n" << t.toStdString();
    // The heading of order 7 and its two open lines.
    EXPECT_GE(t.count(QStringLiteral("RIMESSA")), 3) << t.toStdString();
}

// Each end of the supplier range is filled from its own inputs alone; an
// unknown sub-account opens the list, and closing it without a choice
// empties that end.
TEST_F(MenuResiduiFornitori, EachEndOfTheRangeIsItsOwnAndACancelledListEmptiesIt)
{
    TFM_SSORDFRES *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    // The end is changed first and the start afterwards, so that filling the start could be caught
    // overwriting the end. The range then runs from 200/2 to 200/1, and neither end is adjusted to
    // the other.
    enterField(f->AE_ASSSS, QStringLiteral("1"));
    EXPECT_EQ(f->ED_ANOME->text().trimmed(), QStringLiteral("ZETA SRL"));
    enterField(f->AE_DASSSS, QStringLiteral("2"));
    EXPECT_EQ(f->ED_DANOME->text().trimmed(), QStringLiteral("ALFA SPA"));
    EXPECT_EQ(f->AE_AMMCC->text(), QStringLiteral("200"));
    EXPECT_EQ(f->AE_ASSSS->text(), QStringLiteral("1"));
    EXPECT_EQ(f->ED_ANOME->text().trimmed(), QStringLiteral("ZETA SRL"));
    // There is no sub-account 5 under 200. The name must be emptied along with the code, or ALFA
    // SPA would stay beside a blank account, and the other end must keep ZETA SRL.
    EXPECT_TRUE(closeModalOf([&] { enterField(f->AE_DASSSS, QStringLiteral("5")); }));
    EXPECT_EQ(f->AE_DASSSS->text(), QString());
    EXPECT_EQ(f->ED_DANOME->text().trimmed(), QString());
    EXPECT_EQ(f->ED_ANOME->text().trimmed(), QStringLiteral("ZETA SRL"));
}

// The grid's sums: quantities as "#0.000" (0 shown), the value as "#,0.00".
// Supplier 200/2 alone: order 9, 4 ordered, none delivered, 8,00.
TEST_F(MenuResiduiFornitori, FooterSumsShowTheirZeros)
{
    TFM_SSORDFRES *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    // The end of the range is already 2 by default, so changing the start is enough to leave
    // supplier 200/2 alone.
    enterField(f->AE_DASSSS, QStringLiteral("2"));
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    ui::DataGrid *g = f->Lista()->griglia;
    // Reads the footer as displayed text, where the list test reads its numeric value: only the
    // text can tell a shown 0,000 from a blank.
    const auto piede = [&](const char *c) { return g->footerText(f->Lista()->Colonna(QLatin1String(c))); };
    EXPECT_EQ(piede("QTAORD"), QStringLiteral("4,000"));
    EXPECT_EQ(piede("QTACONS"), QStringLiteral("0,000"));
    EXPECT_EQ(piede("RESIDUO"), QStringLiteral("4,000"));
    EXPECT_EQ(piede("VALRES"), QStringLiteral("8,00"));
}
