// The customer order residual list reached from the main menu: the rows and
// values of a header-discount order with a vehicle and a ".2" line, the
// customer's balance over this year and the year before, the delivery-date
// window, the print read back from its PDF with the chosen last column, the
// arrival mark switched on the grid and stored in the order line, and the
// committed tree of an article.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "reports/ordini/u_ssordcres.h"
#include "selezioni/lista_selezione.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture of the residual list tests. SetUp seeds two customers: the first with a discounted order
// and accounts over two years, the second with a plain order and no accounts. The static helpers
// turn the grouped grid into a flat run of line rows, so that a test can compare rows as text and
// name one by its position.
class MenuResiduiClienti : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;
    // Record number in ORDMOVC of the partly delivered VITE line of order 5. It lets a test read
    // or change that stored line without going through the form.
    uint32_t riga_vite = 0;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella ditta, clienti, ordcli, ordmovc, articoli, piapro;
        apriTabella(ditta, QStringLiteral("DITTA"));
        anno_ditta(ditta, 2025, "ROSSI SRL");
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(piapro, QStringLiteral("PIAPRO"));
        // IMPEGNATO matches the open VITE lines below, 2 + 4 = 6. The location must be printed
        // just when it is chosen as the last column.
        aggiungi(articoli, {{"CODICE", "VITE"},
                            {"DESC", "Vite M6"},
                            {"GIACENZA", 12.5},
                            {"IMPEGNATO", 6},
                            {"ORDINATO", 40},
                            {"UBICAZIONE", "A-01-3"}});
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 1}, {"RAG_SOC", "Bianchi spa"}, {"TELEFONO", "041 777"}});
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 2}, {"RAG_SOC", "Verdi srl"}});
        // This year: 500.00 + the closing 10.00 of a closed row in debit, 120.50 in credit;
        // a row of another year in this year's table does not count.
        aggiungi(piapro, {{"PC_MMCC", 100},
                          {"PC_SSSS", 1},
                          {"ANNO", 2025},
                          {"PC_DARE", 500},
                          {"PC_AVERE", 120.5},
                          {"CEFF", 1},
                          {"CH_DARE", 10}});
        // If this row were counted, the balance would come to 10218.50 instead of 219.50.
        aggiungi(piapro, {{"PC_MMCC", 100}, {"PC_SSSS", 1}, {"ANNO", 2024}, {"PC_DARE", 9999}});
        piapro.Close();
        // The year before, closing amounts always, netted: 300.00 against 450.00 + 20.00,
        // 170.00 in credit. Balance 510.00 - (120.50 + 170.00) = 219.50.
        {
            // The tables of the preceding year have the same file names, so they are opened under
            // names of their own and from the folder of the other area.
            Tabella propre(QStringLiteral("PROPRE")), dittapre(QStringLiteral("DITTAPRE"));
            const QString precedente = q(area->anni.at(0));
            // A failed assertion here leaves SetUp at once: the test body is skipped but TearDown
            // still runs, with stampe still null.
            ASSERT_TRUE(Apri_file_tabella(propre, false, QStringLiteral("PIAPRO.DBF"), QStringLiteral("PIAPRO.NTX"),
                                          precedente, false));
            aggiungi(propre, {{"PC_MMCC", 100},
                              {"PC_SSSS", 1},
                              {"ANNO", 2024},
                              {"PC_DARE", 300},
                              {"PC_AVERE", 450},
                              {"CH_AVERE", 20}});
            ASSERT_TRUE(Apri_file_tabella(dittapre, false, QStringLiteral("DITTA.DBF"), {}, precedente, false));
            // Each company table states its own working year, 2025 for the current area and 2024
            // for this one.
            anno_ditta(dittapre, 2024, "ROSSI SRL");
        }
        // The two discounts apply one after the other: 1000.00 becomes 900.00 and then 877.50,
        // where a single 12.5 % would give 875.00. DATACON and DATAULT differ so that the print
        // shows which date stands under which heading.
        aggiungi(ordcli, {{"NUMERO", 5},
                          {"DATA", QDate(2025, 3, 3)},
                          {"MMCC", 100},
                          {"SSSS", 1},
                          {"STATO", "P"},
                          {"SCONTO1", 10},
                          {"SCONTOPAG", 2.5},
                          {"DATACON", QDate(2025, 3, 20)},
                          {"DATAULT", QDate(2025, 3, 12)},
                          {"DESTI_CONS", "Magazzino Mestre"},
                          {"NOTE", "Consegna al mattino"}});
        // No discount and no DATACON: its line keeps the full amount, and the order drops out once
        // a delivery date is asked for. Its customer has no PIAPRO row either, hence a balance of
        // 0.
        aggiungi(ordcli, {{"NUMERO", 6}, {"DATA", QDate(2025, 3, 10)}, {"MMCC", 100}, {"SSSS", 2}, {"STATO", "I"}});
        // Adds an order line and returns its record number. importo is the amount of the whole
        // ordered quantity, so the value still to deliver is its share: discounted amount / qtaord
        // * (qtaord - qtacons). The lot is 0, meaning none, unless given.
        auto riga = [&ordmovc](int numero, const QDate &data, int ssss, int dettaglio, const char *tipo,
                               const char *codice, double qtaord, double qtacons, double importo, int lotto = 0) {
            return aggiungi(ordmovc, {{"NUMERO", numero},
                                      {"DATA", data},
                                      {"MMCC", 100},
                                      {"SSSS", ssss},
                                      {"DETTAGLIO", dettaglio},
                                      {"TIPO", tipo},
                                      {"ARTICOLO", codice},
                                      {"DESC", QStringLiteral("Descrizione ") + QLatin1String(codice)},
                                      {"UM", "PZ"},
                                      {"QTAORD", qtaord},
                                      {"QTACONS", qtacons},
                                      {"IMPORTO", importo},
                                      {"LOTTO", lotto}});
        };
        const QDate d5(2025, 3, 3), d6(2025, 3, 10);
        // 30.00 less 10 % = 27.00 less 2.5 % = 26.325 -> 26.33; / 3 * 2 = 17.55.
        riga_vite = riga(5, d5, 1, 1, "A", "VITE", 3, 1, 30);
        // 1000.00 -> 900.00 -> 877.50, the one to deliver.
        riga(5, d5, 1, 2, "M", "PANDA", 1, 0, 1000);
        // 15.00 -> 13.50 -> 13.1625 -> 13.16.
        riga(5, d5, 1, 3, "V", ".2", 1, 0, 15);
        // Delivered in full, 2 - 2 = 0: the list must have no row for it.
        riga(5, d5, 1, 4, "A", "VITE", 2, 2, 20);
        // No discount: 8.00, lot 77.
        riga(6, d6, 2, 1, "A", "VITE", 4, 0, 8, 77);
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    // Writes year and name into the first company row, or adds that row to an empty table, so that
    // running it on a table already filled gives no second company. The lock is released at the
    // end, before the form works on the tables.
    static void anno_ditta(Tabella &ditta, int anno, const char *nome)
    {
        ditta.GoTop();
        if (ditta.Eof())
            aggiungi(ditta, {{"DI_ANNOLAV", anno}, {"DI_RAGIONE", nome}});
        else
            modifica(ditta, ditta.RecNo(), {{"DI_ANNOLAV", anno}, {"DI_RAGIONE", nome}});
        ditta.Unlock(0);
    }
    void TearDown() override
    {
        // The form goes first, while the menu still exists. The resets also hold after a SetUp
        // that stopped halfway, since resetting a null pointer does nothing.
        if (FM_SSORDCRES)
            FM_SSORDCRES->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    // Opens the form from the menu and returns the global pointer, which is null if no form came
    // up; each test asserts on it before going on.
    TFM_SSORDCRES *apri()
    {
        m->Clic_voce(QStringLiteral("SSORDCRES"));
        pump();
        if (FM_SSORDCRES)
            showActive(FM_SSORDCRES);
        return FM_SSORDCRES;
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        // An empty list has no last element, so no message gives an empty string.
        return t.isEmpty() ? QString() : t.last();
    }
    // Every line row of the grid, in grid order.
    static std::vector<QModelIndex> Foglie(TFM_SSORDCRES &f)
    {
        // Walks the tree of groups depth first: an index with children is a group and is entered,
        // one without is a line row and is collected. The indexes are plain ones, valid just until
        // the model changes, so the helpers call this again each time instead of keeping the
        // result.
        std::vector<QModelIndex> r;
        auto *model = f.Lista()->griglia->gridModel();
        // A std::function, because the lambda calls itself and needs a name with a known type.
        std::function<void(const QModelIndex &)> visita = [&](const QModelIndex &padre) {
            for (int i = 0; i < model->rowCount(padre); ++i) {
                const QModelIndex x = model->index(i, 0, padre);
                if (model->rowCount(x) > 0)
                    visita(x);
                else
                    r.push_back(x);
            }
        };
        // The invalid index stands for the root, from which the top groups hang.
        visita({});
        return r;
    }
    // Shown text of one field in the given row. The sibling stays under the same group, and
    // trimming makes a blank cell an empty string. Numbers come as displayed, with a decimal
    // comma.
    static QString Cella(TFM_SSORDCRES &f, const QModelIndex &riga, const char *campo)
    {
        return riga.siblingAtColumn(f.Lista()->Colonna(QLatin1String(campo))).data().toString().trimmed();
    }
    // One text for each line row, as article, space, mark, bar, residual, space, value: "VITE
    // S|2,000 17,55" when marked and "VITE |2,000 17,55" when not, the space before the bar
    // remaining.
    static QStringList Righe(TFM_SSORDCRES &f)
    {
        QStringList r;
        for (const QModelIndex &i : Foglie(f))
            r << Cella(f, i, "ARTICOLO") + u' ' + Cella(f, i, "ARRIVATO") + u'|' + Cella(f, i, "RESIDUO") + u' ' +
                     Cella(f, i, "VALRES");
        return r;
    }
    // Enter on a cell of the n-th line row.
    static void Invio(TFM_SSORDCRES &f, int n, const char *campo)
    {
        // n counts from 0 in the order of Foglie, so it depends on the current sorting and
        // selection. An answer to a question that Enter may raise must be set before the call.
        ui::DataGrid *g = f.Lista()->griglia;
        g->setCurrentIndex(Foglie(f).at(size_t(n)).siblingAtColumn(f.Lista()->Colonna(QLatin1String(campo))));
        press(g, Qt::Key_Return);
        pump();
    }
    // Reads the mark from the stored order line through a table of its own, so it shows what was
    // written and not what the grid displays.
    QString arrivato()
    {
        Tabella t;
        apriTabella(t, QStringLiteral("ORDMOVC"));
        t.Go(riga_vite);
        return t.GetTrimString("ARRIVATO");
    }
};

} // namespace

TEST_F(MenuResiduiClienti, ListValuesBalancesAndPrint)
{
    // Counted beforehand, so that the check below sees exactly one form more, whatever was open
    // already.
    const int aperte = Form_aperte();
    TFM_SSORDCRES *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_EQ(Form_aperte(), aperte + 1);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Ordini Clienti - Residuo "));
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    // This form has no workbook button, so the pointer is null.
    EXPECT_EQ(f->TB_EXCEL, nullptr);
    EXPECT_EQ(f->CB_SELEZIONE->count(), 3);
    EXPECT_EQ(f->CB_TIPOLISTA->itemText(0), QStringLiteral("Salto pagina tra clienti"));
    // Looked up by object name, as children of the form: each selection field must exist under
    // exactly this name.
    for (const char *nome : {"ED_CODISO", "ED_GRUPPO", "AE_COD_ZON", "AE_COD_REG", "ED_CATEGORIA", "ED_STATUS",
                             "AE_COD_AGE", "ME_DATACONINI", "ME_DATACONFIN"})
        EXPECT_NE(f->findChild<QWidget *>(QLatin1String(nome)), nullptr) << nome;

    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    EXPECT_EQ(Righe(*f),
              QStringList({".2 |1,000 13,16", "PANDA |1,000 877,50", "VITE |2,000 17,55", "VITE |4,000 8,00"}));
    // The lot blank for none.
    EXPECT_EQ(Cella(*f, Foglie(*f).at(0), "LOTTO"), QString());
    EXPECT_EQ(Cella(*f, Foglie(*f).at(3), "LOTTO"), QStringLiteral("77"));
    auto *model = f->Lista()->griglia->gridModel();
    // 13.16 + 877.50 + 17.55 + 8.00.
    EXPECT_DOUBLE_EQ(model->footerValue(f->Lista()->Colonna(QStringLiteral("VALRES"))).toDouble(), 916.21);

    // The work table: the running number in walk order, one balance per customer.
    {
        // The inner block ends the life of this second handle on the work table before the form
        // prints.
        Table w;
        w.Open(std::filesystem::path(Sessione_corrente().Area_comune_2.toStdString()) / "_ORDXRCL.DBF");
        ASSERT_EQ(w.RecCount(), 4u);
        // Records follow the order lines (VITE, PANDA, ".2"), unlike the sorted grid. The
        // customer's balance is repeated on each of its rows, and it is 0 for the customer without
        // accounts.
        const struct
        {
            const char *articolo;
            int puntadet;
            double saldo;
        } attese[] = {{"VITE", 1, 219.50}, {"PANDA", 2, 219.50}, {".2", 3, 219.50}, {"VITE", 4, 0}};
        // Record numbers start at 1 and the array at 0, hence r - 1.
        for (uint32_t r = 1; r <= 4; ++r) {
            w.Go(r);
            EXPECT_EQ(w.GetTrimString("ARTICOLO"), QLatin1String(attese[r - 1].articolo)) << r;
            EXPECT_EQ(w.GetInteger("PUNTADET"), attese[r - 1].puntadet) << r;
            EXPECT_DOUBLE_EQ(w.GetDouble("SALDOCLI"), attese[r - 1].saldo) << r;
        }
        w.Go(4);
        EXPECT_EQ(w.GetInteger("LOTTO"), 77);
    }

    // Printed run on, the lot as the last column.
    f->CB_TIPOLISTA->setCurrentIndex(1);
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    QString t = stampe->testi.at(0);
    // The customer total is 17.55 + 877.50 + 13.16 = 908.21, and the general one adds the 8.00 of
    // the second customer.
    for (const char *atteso :
         {"RESIDUO ORDINI CLIENTI", "BIANCHI SPA", "Saldo contabile", "219,50", "041 777", "Ordine 5 del 03.03.2025",
          "Data Consegna :", "20.03.2025", "Magazzino Mestre", "Consegna al mattino", "17,55", "877,50", "13,16",
          "N° Lotto", "77", "Totale Cliente", "908,21", "Totale Generale", "916,21"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    // With the lot chosen, neither the location nor its heading may appear.
    EXPECT_FALSE(t.contains(QStringLiteral("A-01-3")));
    EXPECT_FALSE(t.contains(QStringLiteral("Ubicazione")));
    // The order's last delivery, the order total headed "Totale", the
    // article figures as stock, ordered, committed.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Ultima Consegna :\\s+12\\.03\\.2025"))))
        << t.toStdString();
    // Anchored to the start of a line and followed directly by the amount, so that "Totale
    // Cliente" cannot satisfy it.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\n\\s*Totale\\s+908,21"))));
    EXPECT_FALSE(t.contains(QStringLiteral("Totale Ordine")));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Giacenza\\s+Ordinato\\s+Impegnato"))));
    // The customer without progressives: no balance printed.
    const QString verdi = t.mid(t.indexOf(QStringLiteral("VERDI SRL")));
    // Just the text from the customer's name to its order is searched: further down, article
    // figures such as the 40 ordered could contain the same characters.
    EXPECT_FALSE(verdi.left(verdi.indexOf(QStringLiteral("Ordine 6"))).contains(QStringLiteral("0,00")));

    // The location as the last column.
    f->CB_SELEZIONE->setCurrentIndex(1);
    // Printed again without a new F10: the last column is taken from the choice at the moment of
    // printing, over the same result.
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 2) << ultimo().toStdString();
    t = stampe->testi.at(1);
    EXPECT_TRUE(t.contains(QStringLiteral("Ubicazione")));
    EXPECT_TRUE(t.contains(QStringLiteral("A-01-3")));
    EXPECT_FALSE(t.contains(QStringLiteral("N° Lotto")));
}

TEST_F(MenuResiduiClienti, ArrivalMarkDeliveryWindowAndCommittedTree)
{
    TFM_SSORDCRES *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    // From 1 March: the order without a delivery date is left out.
    enterField(f->ME_DATACONINI, QStringLiteral("01.03.2025"));
    // Order 5 is due on 20.03.2025, inside the window. The end of the range is left as the form
    // set it.
    press(f->ME_DATACONINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // An assertion and not an expectation, because the steps below address the rows by these
    // positions: 0 is ".2", 1 the vehicle, 2 the article.
    ASSERT_EQ(Righe(*f), QStringList({".2 |1,000 13,16", "PANDA |1,000 877,50", "VITE |2,000 17,55"}));

    // A vehicle line cannot be marked: no question.
    const int domande = int(servizi.prompts.texts().size());
    // The number of messages is compared, since ultimo() could still show an older one and would
    // not reveal that nothing was asked.
    Invio(*f, 1, "ARRIVATO");
    EXPECT_EQ(int(servizi.prompts.texts().size()), domande);
    // The ".2" line can; No changes nothing.
    servizi.prompts.answers = {ui::IDNO};
    Invio(*f, 0, "ARRIVATO");
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSi vuole attivare la voce ARRIVATO ?"));
    EXPECT_EQ(Righe(*f).at(0), QStringLiteral(".2 |1,000 13,16"));
    // The print stays available as long as nothing was changed; compare the check after the first
    // Yes.
    EXPECT_TRUE(f->TB_PRINT->isVisible());

    // Yes on the article line: stored in the order line, shown in the row, no print.
    servizi.prompts.answers = {ui::IDYES};
    Invio(*f, 2, "ARRIVATO");
    // Both sides are checked, the row on screen and the stored line, since the mark has to change
    // in the two together.
    EXPECT_EQ(Righe(*f).at(2), QStringLiteral("VITE S|2,000 17,55"));
    EXPECT_EQ(arrivato(), QStringLiteral("S"));
    EXPECT_FALSE(f->TB_PRINT->isVisible());
    // Yes on the row showing "S" clears it.
    servizi.prompts.answers = {ui::IDYES};
    Invio(*f, 2, "ARRIVATO");
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSi vuole disattivare la voce ARRIVATO ?"));
    EXPECT_EQ(Righe(*f).at(2), QStringLiteral("VITE |2,000 17,55"));
    // The cleared mark is stored as a blank.
    EXPECT_EQ(arrivato(), QString());

    // Another workstation delivers the line meanwhile: the mark is refused.
    {
        // QTACONS goes from 1 to 3 behind the form's back, so the line is fully delivered while
        // the grid still shows 2 to deliver. The lock is released so that the refusal comes from
        // the changed record.
        Tabella t;
        apriTabella(t, QStringLiteral("ORDMOVC"));
        modifica(t, riga_vite, {{"QTACONS", 3}});
        t.Unlock(0);
    }
    servizi.prompts.answers = {ui::IDYES};
    Invio(*f, 2, "ARRIVATO");
    EXPECT_EQ(ultimo(),
              QStringLiteral("Il record è stato modificato da un altro utente: la voce non è stata cambiata."));
    // The refusal leaves the row as it was, with its old residual, and nothing is written.
    EXPECT_EQ(Righe(*f).at(2), QStringLiteral("VITE |2,000 17,55"));
    EXPECT_EQ(arrivato(), QString());

    // The committed tree: the open lines of every customer, outside the selection too.
    Invio(*f, 2, "IMPEGNATO");
    ASSERT_TRUE(f->DTL_DETTAGLIO->isVisible()) << ultimo().toStdString();
    EXPECT_EQ(f->DTL_DETTAGLIO->objectName(), QStringLiteral("DTL_IMPEGNATO"));
    EXPECT_EQ(f->LB_BANDA_DETTAGLIO->text(), QStringLiteral("Impegnato Articolo \" VITE \" - ESC per uscire"));
    // Just one customer is left: the first one's VITE lines are now both delivered (3 - 3 and 2 -
    // 2). The tree therefore reads the stored lines and not the older rows of the grid. The second
    // customer's 4 appear although the delivery window excluded that order.
    ASSERT_EQ(f->DTL_DETTAGLIO->topLevelItemCount(), 1);
    EXPECT_EQ(f->DTL_DETTAGLIO->topLevelItem(0)->text(0), QStringLiteral("Verdi srl"));
    EXPECT_EQ(f->DTL_DETTAGLIO->topLevelItem(0)->text(3).trimmed(), QStringLiteral("4,000"));
    // Escape hides the tree, as its heading promises.
    press(f->DTL_DETTAGLIO, Qt::Key_Escape);
    pump();
    EXPECT_FALSE(f->DTL_DETTAGLIO->isVisible());
}

TEST_F(MenuResiduiClienti, GiftLineShowsItsTextInTheGridAndPrintsNoValue)
{
    {
        Tabella ordmovc;
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        // Added before the form is opened. Apart from the unit "SM" it is an ordinary article line
        // with an amount of 5 and nothing delivered, so the unit is what makes it a gift.
        aggiungi(ordmovc, {{"NUMERO", 6},
                           {"DATA", QDate(2025, 3, 10)},
                           {"MMCC", 100},
                           {"SSSS", 2},
                           {"DETTAGLIO", 2},
                           {"TIPO", "A"},
                           {"ARTICOLO", "VITE"},
                           {"DESC", "Vite in omaggio"},
                           {"UM", "SM"},
                           {"QTAORD", 2},
                           {"IMPORTO", 5}});
    }
    TFM_SSORDCRES *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // The residual is still counted, 2 - 0, but the value column shows the words in place of an
    // amount.
    EXPECT_TRUE(Righe(*f).contains(QStringLiteral("VITE |2,000 Sconto merce"))) << Righe(*f).join(u';').toStdString();
    // Its value is 0, so the printed cell stays blank.
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    // The line itself must be in the print, recognised by its own description; the words of the
    // grid must not.
    const QString t = stampe->testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("Vite in omaggio"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Sconto merce"))) << t.toStdString();
}

TEST_F(MenuResiduiClienti, ShippedTemplateIsTheBuiltInLayout)
{
    // An empty answer means that the template file and the built-in layout agree; as a plain
    // string, any difference is readable in the test output.
    EXPECT_EQ(Differenza_modello(QStringLiteral("Ordini Clienti - Residui.RTM"), TFM_SSORDCRES::Layout_interno())
                  .toStdString(),
              "");
}
