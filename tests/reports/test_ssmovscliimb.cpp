// The customer packaging cards on the real widgets: the customers in name
// order, a customer's cards by date (F6 and F5 wrapping), the card's
// balance and the previous year's card, the summary's period balances by
// the posting's signs and its colours, the all-customer toggles, the prints
// read back from their PDF, and the hand-over of the positive balances as
// fixed-width items (or its refusals). Figures worked by hand from the
// fixture below.

#include "reports/imballi_officina/u_ssmovscliimb.h"

#include "lib/documenti/base/voci_imballi.h"
#include "lib/ganci.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "selezioni/lista_selezione.h"
#include "support/cartella_excel.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// 2025, customer 1/7 ROSSI MARIO:
//   CAS: 10.01 I 5 (+5), 01.02 E 10 (+10), 10.02 U 3 (-3), 20.03 F 2 (+2) = 14
//   PAL: 01.02 E 4 (+4), 15.03 V 6 (-6) = -2
// customer 1/8 VERDI SPA: BAN 05.02 B 7 (+7), 06.02 N 1 (-1) = 6
// Balances (IMBCLI): 1/7 CAS 14, 1/7 PAL none, 1/8 BAN 9.
// 2024, customer 1/7: CAS 20.12 E 8.
struct Ambiente
{
    // The scripted services stand in for dialogs: the tests read back the messages from
    // prompts.texts() and put file names in files.answers before a click that asks for one.
    // Members are destroyed in reverse order, so the form f goes before the services, the area and
    // the folder declared above it.
    ui::ScriptedServices servizi;
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    std::unique_ptr<TFM_SSMOVSCLIIMB> f;
    // One recorded call of the hand-over hook: the customer's two code parts and the two
    // fixed-width texts, one for the invoice and one for the movement.
    struct Vendita
    {
        int mmcc = 0, ssss = 0;
        QString fattura, movimento;
    };
    std::vector<Vendita> vendite;
    // The hook's answer to the form; a test sets it to false to play a user without the rights.
    bool permesso = true;

    // The order matters: the tables are filled and the hook is set before the form is built,
    // because the tests expect the form to open with its code range and years already taken from
    // this data.
    Ambiente()
    {
        Tabella clienti, imballi, imbdet, imbmov, imbcli;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(imballi, QStringLiteral("IMBALLI"));
        apriTabella(imbdet, QStringLiteral("IMBDET"));
        apriTabella(imbmov, QStringLiteral("IMBMOV"));
        apriTabella(imbcli, QStringLiteral("IMBCLI"));
        // Verdi is stored before Rossi, so a customer list left in record order would fail the
        // name order the tests expect.
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 8}, {"RAG_SOC", QStringLiteral("Verdi spa")}});
        // The name is split over RAG_SOC and DE_AGG1; the grid must join both and put them in
        // capitals, giving ROSSI MARIO.
        aggiungi(
            clienti,
            {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("Rossi")}, {"DE_AGG1", QStringLiteral("Mario")}});
        // The codes are stored as PAL, CAS, BAN, against their alphabetical order, so the form's
        // opening range of BAN to PAL cannot come from the record order.
        aggiungi(imballi, {{"CODICE", QStringLiteral("PAL")},
                           {"IMBALLO", QStringLiteral("Pallet")},
                           {"PREZZO", 9},
                           {"UM", QStringLiteral("NR")},
                           {"ALIQUOTA", QStringLiteral("22")},
                           {"GIACENZA", 40}});
        // Unit, rate and price all end up in the invoice text of the hand-over test. GIACENZA 100
        // here is a figure of the packaging itself; the card must show the customer's 14 from
        // IMBCLI instead.
        aggiungi(imballi, {{"CODICE", QStringLiteral("CAS")},
                           {"IMBALLO", kCassa},
                           {"PREZZO", 2.5},
                           {"UM", QStringLiteral("NR")},
                           {"ALIQUOTA", QStringLiteral("22")},
                           {"GIACENZA", 100}});
        aggiungi(imballi, {{"CODICE", QStringLiteral("BAN")}, {"IMBALLO", QStringLiteral("Bancale")}, {"PREZZO", 4}});
        // One detail row of a movement. The quantity is stored without a sign; the form derives
        // the sign from the type, so U with 3 must appear as -3.
        struct Riga
        {
            int numero;
            QDate data;
            const char *tipo;
            int ssss;
            const char *imballo;
            int qta;
        };
        // Movement 2 has two rows, one for each packaging. Rows of one movement must stay next to
        // each other, because the loop below compares a number only with the one before it.
        const Riga righe[] = {{1, {2025, 1, 10}, "I", 7, "CAS", 5}, {2, {2025, 2, 1}, "E", 7, "CAS", 10},
                              {2, {2025, 2, 1}, "E", 7, "PAL", 4},  {3, {2025, 2, 10}, "U", 7, "CAS", 3},
                              {4, {2025, 3, 15}, "V", 7, "PAL", 6}, {5, {2025, 3, 20}, "F", 7, "CAS", 2},
                              {6, {2025, 2, 5}, "B", 8, "BAN", 7},  {7, {2025, 2, 6}, "N", 8, "BAN", 1}};
        // Zero is no movement's number, so the first row always gets its header.
        int ultimo = 0;
        for (const Riga &r : righe) {
            aggiungi(imbdet, {{"NUMERO", r.numero},
                              {"DATA", r.data},
                              {"TIPO", QString::fromLatin1(r.tipo)},
                              {"MMCC", 1},
                              {"SSSS", r.ssss},
                              {"IMBALLO", QString::fromLatin1(r.imballo)},
                              {"QTA", r.qta}});
            // The header is written once per movement: the eight detail rows give seven IMBMOV
            // records, as the second row of movement 2 finds its number already in ultimo. The
            // document number is 100 plus the movement's, so document 106 leads to movement 6.
            if (r.numero != ultimo)
                aggiungi(imbmov, {{"NUMERO", r.numero},
                                  {"DATA", r.data},
                                  {"MMCC", 1},
                                  {"SSSS", r.ssss},
                                  {"TIPO", QString::fromLatin1(r.tipo)},
                                  {"NUMDOC", 100 + r.numero}});
            ultimo = r.numero;
        }
        // This balance agrees with the movements, 5 + 10 - 3 + 2 = 14. PAL gets no record on
        // purpose, so its balance must show as empty and not as zero.
        aggiungi(imbcli, {{"MMCC", 1}, {"SSSS", 7}, {"IMBALLO", QStringLiteral("CAS")}, {"GIACENZA", 14}});
        // The balance of 9 differs on purpose from the movements' 7 - 1 = 6: it is what makes the
        // summary colour the row, and it shows which of the two figures a label or print uses.
        aggiungi(imbcli, {{"MMCC", 1}, {"SSSS", 8}, {"IMBALLO", QStringLiteral("BAN")}, {"GIACENZA", 9}});
        // The year before, in its own folder.
        const QString anno_prima = AreaDiLavoro::q(area.anni.at(0));
        // These two tables are opened by explicit folder, since the ones opened above belong to
        // the working year. Table t is local to each turn of the loop.
        for (const char *nome : {"IMBDET", "IMBMOV"}) {
            Tabella t(QString::fromLatin1(nome));
            EXPECT_TRUE(
                Apri_file_tabella(t, false, QString::fromLatin1(nome) + QStringLiteral(".DBF"), {}, anno_prima, true));
            // The detail carries the type, packaging and quantity. The header for 2024 has no
            // NUMDOC, which is why the card of that year is expected with an empty document cell.
            if (QByteArray(nome) == "IMBDET")
                aggiungi(t, {{"NUMERO", 9},
                             {"DATA", QDate(2024, 12, 20)},
                             {"TIPO", QStringLiteral("E")},
                             {"MMCC", 1},
                             {"SSSS", 7},
                             {"IMBALLO", QStringLiteral("CAS")},
                             {"QTA", 8}});
            else
                aggiungi(t, {{"NUMERO", 9}, {"DATA", QDate(2024, 12, 20)}, {"MMCC", 1}, {"SSSS", 7}});
        }
        // The form also calls this hook with both texts empty, just to learn whether the user may
        // go on; such a call is answered but not recorded. With permesso false the hook returns
        // before recording, so vendite holds only hand-overs that were allowed and carried items.
        Ganci_lib().vendita_imballi = [this](int mmcc, int ssss, const QString &fattura, const QString &movimento) {
            if (!permesso)
                return false;
            if (!fattura.isEmpty() || !movimento.isEmpty())
                vendite.push_back({mmcc, ssss, fattura, movimento});
            return true;
        };
        f = std::make_unique<TFM_SSMOVSCLIIMB>(nullptr);
        f->show();
        pump();
    }
    // The hook is global and holds a pointer to this object. Clearing it here, before the members
    // are destroyed, keeps a later form from calling into a dead fixture.
    ~Ambiente() { Ganci_lib().vendita_imballi = nullptr; }

    // Runs the computation as a user would, with F10 in the processing date. It can end without a
    // result, so callers check Risultato() afterwards.
    void esegui()
    {
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
    }
    // Returns all the messages so far joined by bars, not just the last one. It serves as the
    // explanation when an assertion fails; checks on the latest message use texts().last().
    QString ultimo() const { return servizi.prompts.texts().join(u'|'); }

    // Exactly fifty characters long, which the hand-over test asserts; a change of this text must
    // keep the length.
    static inline const QString kCassa = QStringLiteral("Cassa in legno di abete per frutta e verdura 60x40");
};

// The rows of a grid: the cells of the fields given, each as shown.
QStringList righe(Lista_selezione *l, const QStringList &campi)
{
    QStringList out;
    ui::DataGrid *g = l->griglia;
    // Only top-level rows are read, so in a grouped grid this would give the group rows and not
    // the rows inside them.
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        QStringList celle;
        // Fields are found by name, so the result does not depend on the order of the columns. An
        // empty cell still adds its blank: PAL with no balance and -2 reads as PAL, two blanks,
        // -2.
        for (const QString &c : campi)
            celle << g->model()->index(r, l->Colonna(c)).data().toString();
        out << celle.join(u' ');
    }
    return out;
}

TEST(Ssmovscliimb, CardsSummaryAndPrintsOfACustomer)
{
    // The steps of this test share one form and build on each other: the customer, card, year and
    // ordering left by one step are the starting point of the next.
    Ambiente a;
    TFM_SSMOVSCLIIMB &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(f.dxSE_ANNO->value(), 2025);
    // The lowest year offered is 2024, the one whose tables the fixture filled in their own
    // folder.
    EXPECT_EQ(f.dxSE_ANNO->minimum(), 2024);
    EXPECT_EQ(f.ED_CODICEINI->text(), QStringLiteral("BAN"));
    EXPECT_EQ(f.ED_CODICEFIN->text(), QStringLiteral("PAL"));
    for (QCheckBox *c : {f.Selezione_tipo.CC_E, f.Selezione_tipo.CC_U, f.Selezione_tipo.CC_V, f.Selezione_tipo.CC_I,
                         f.Selezione_tipo.CC_F, f.Selezione_tipo.CC_B, f.Selezione_tipo.CC_N})
        EXPECT_TRUE(c->isChecked());

    a.esegui();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_FALSE(f.TB_CONF->isVisible());
    EXPECT_TRUE(f.TB_NEXT->isVisible());
    EXPECT_EQ(righe(f.DBG_RAG(), {QStringLiteral("MMCC"), QStringLiteral("SSSS"), QStringLiteral("RAG_SOC")}),
              (QStringList{QStringLiteral("1 7 ROSSI MARIO  1-7"), QStringLiteral("1 8 VERDI SPA  1-8")}));
    // The first card: CAS of ROSSI by date, its balance 14.
    const QStringList colonne{QStringLiteral("NUMERO"), QStringLiteral("DATA"), QStringLiteral("DESCTIPO"),
                              QStringLiteral("NUMDOC"), QStringLiteral("QTA_G")};
    // Movement 4 is missing because it concerns only PAL. The signed quantities 5 + 10 - 3 + 2
    // give the 14 of the balance label.
    EXPECT_EQ(righe(f.DBG_LIS(), colonne), (QStringList{QStringLiteral("1 10.01.2025 iniziale 101 5"),
                                                        QStringLiteral("2 01.02.2025 carico cliente 102 10"),
                                                        QStringLiteral("3 10.02.2025 scarico cliente 103 -3"),
                                                        QStringLiteral("5 20.03.2025 Fattura 105 2")}));
    EXPECT_EQ(f.LB_D_GIACENZA->text(), QStringLiteral("14"));
    // The comparison is case-sensitive: the label must show in small letters a name that the table
    // stores with a capital.
    EXPECT_TRUE(f.LB_D_ARTICOLO->text().contains(QStringLiteral("cassa in legno")));
    // F6: PAL, no balance row; F6 again wraps to CAS, F5 back to PAL.
    press(f.DBG_LIS()->griglia, Qt::Key_F6);
    EXPECT_EQ(f.Imballo_scheda(), QStringLiteral("PAL"));
    EXPECT_EQ(righe(f.DBG_LIS(), colonne), (QStringList{QStringLiteral("2 01.02.2025 carico cliente 102 4"),
                                                        QStringLiteral("4 15.03.2025 vendita 104 -6")}));
    // Without an IMBCLI record the label is empty; neither 0 nor the movements' sum of -2 may
    // appear.
    EXPECT_EQ(f.LB_D_GIACENZA->text(), QString());
    // The wrap goes from PAL to CAS and passes over BAN, which exists in IMBALLI but has no
    // movement for this customer.
    press(f.DBG_LIS()->griglia, Qt::Key_F6);
    EXPECT_EQ(f.Imballo_scheda(), QStringLiteral("CAS"));
    press(f.DBG_LIS()->griglia, Qt::Key_F5);
    EXPECT_EQ(f.Imballo_scheda(), QStringLiteral("PAL"));
    // Brings the card back to CAS, which the step on the year before relies on.
    press(f.DBG_LIS()->griglia, Qt::Key_F5);

    // The year before: CAS of ROSSI in 2024, then back.
    f.TB_GIU->click();
    pump();
    EXPECT_EQ(f.Anno_mostrato(), 2024);
    EXPECT_EQ(f.LB_D_ANNOSEL->text(), QStringLiteral("2024"));
    EXPECT_EQ(righe(f.DBG_LIS(), colonne), (QStringList{QStringLiteral("9 20.12.2024 carico cliente  8")}));
    f.TB_SU->click();
    pump();
    EXPECT_EQ(f.Anno_mostrato(), 2025);
    // Four rows again: the 2025 card of CAS is back, not just the year's label.
    EXPECT_EQ(f.DBG_LIS()->griglia->model()->rowCount(), 4);

    // Each page shown puts the focus on its customers.
    f.DX_DOCUMENTO->setCurrentWidget(f.dxTS_RIEPILOGO);
    EXPECT_TRUE(f.DBG_CLI()->griglia->hasFocus());
    f.DX_DOCUMENTO->setCurrentWidget(f.dxTS_LISTA);
    EXPECT_TRUE(f.DBG_RAG()->griglia->hasFocus());

    // The summary: CAS 14 (its balance, plain), PAL -2 (no balance, light red).
    const QStringList riep{QStringLiteral("IMBALLO"), QStringLiteral("CLIIMBGIA"), QStringLiteral("QTA_G"),
                           QStringLiteral("QTA_I"),   QStringLiteral("QTA_C"),     QStringLiteral("QTA_F"),
                           QStringLiteral("QTA_S"),   QStringLiteral("QTA_V")};
    // CAS reads as balance 14, net 14, then 5 initial, 10 loaded, 2 invoiced, 3 unloaded and no
    // sale, whose empty cell leaves the closing blank. Only the net figure QTA_G carries signs;
    // the 3 unloaded and PAL's 6 sold stay positive in their own columns, with 4 - 6 = -2 in the
    // net.
    EXPECT_EQ(righe(f.DBG_IMB(), riep),
              (QStringList{QStringLiteral("CAS 14 14 5 10 2 3 "), QStringLiteral("PAL  -2  4   6")}));
    // Reads the background of a row's net quantity. A cell without a background gives an invalid
    // QColor.
    auto colore = [&f](int riga) {
        ui::DataGrid *g = f.DBG_IMB()->griglia;
        return g->model()
            ->index(riga, f.DBG_IMB()->Colonna(QStringLiteral("QTA_G")))
            .data(Qt::BackgroundRole)
            .value<QColor>();
    };
    EXPECT_FALSE(colore(0).isValid() && colore(0) == QColor(187, 221, 255));
    EXPECT_EQ(colore(1), QColor(251, 213, 202));
    // VERDI: BAN 6 against a balance of 9: light blue.
    f.DBG_CLI()->griglia->setCurrentIndex(f.DBG_CLI()->griglia->model()->index(1, 0));
    pump();
    // Both parts of the customer's code in one figure: 1 * 10 + 8 = 18.
    EXPECT_EQ(f.Mmcc_scheda() * 10 + f.Ssss_scheda(), 18);
    // Five empty cells follow the 6, since the 7 of the delivery note and the 1 of the credit note
    // belong to columns that are not in this list of fields.
    EXPECT_EQ(righe(f.DBG_IMB(), riep), (QStringList{QStringLiteral("BAN 9 6     ")}));
    EXPECT_EQ(colore(0), QColor(187, 221, 255));
    // VERDI has one code, the codes' table three: F5/F6 stay.
    EXPECT_TRUE(f.TB_NEXT->isVisible());
    // The list's customer follows the summary's.
    EXPECT_EQ(f.DBG_RAG()->griglia->currentIndex().row(), 1);
    EXPECT_EQ(f.Imballo_scheda(), QStringLiteral("BAN"));

    // VERDI's card and summary in their workbooks: bands, captions, the
    // rows as shown, the card's sums (7 - 1 = 6, ddt 7, credit notes 1).
    const QString file = QDir(a.cartella.path()).filePath(QStringLiteral("scheda.xlsx"));
    // The answer to the file dialog must be in place before the click that opens it.
    a.servizi.files.answers = {file};
    f.TB_EXCEL->click();
    pump();
    // Empty cells are left out of this text, so the first row ends with 7 twice: net quantity and
    // delivery note. The closing figures follow the captions: net 6, initial 0, loaded 0, invoices
    // 0, delivery notes 7, unloaded 0, sales 0, credit notes 1.
    EXPECT_EQ(Celle_cartella_excel(file),
              QStringLiteral("Movimento|Tipo|Documento|QUANTITA'|numero|data|descrizione|numero|data|x giacenza|"
                             "iniziale|caricata|fatture|ddt|scaricata|vendita|note credito|"
                             "6|2025-02-05 00:00:00|DDT|106|7|7|7|2025-02-06 00:00:00|Nota Credito|107|-1|1|"
                             "6|0|0|0|7|0|0|1"));
    const QString riepilogo = QDir(a.cartella.path()).filePath(QStringLiteral("riepilogo.xlsx"));
    a.servizi.files.answers = {riepilogo};
    f.ToolButton3->click();
    pump();
    // The only row is that of the customer selected in the summary: balance 9, net 6, delivery
    // notes 7, credit notes 1, with the empty cells again left out.
    EXPECT_EQ(Celle_cartella_excel(riepilogo),
              QStringLiteral("IMBALLO|GIACENZA|QUANTITA' PERIODO|codice|descrizione|attuale|x giacenza|iniziale|"
                             "carico|fatture|ddt|scarico|vendita|note credito|BAN|BANCALE|9|6|7|1"));

    // The card's print.
    f.TB_REPORT->click();
    pump();
    // The size is asserted, not just expected, because the checks below read the first element.
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    for (const char *atteso : {"SCHEDA IMBALLO", "Giacenza : 9", "VERDI SPA 1-8", "BANCALE / BAN", "DDT",
                               "Nota Credito", "Totale Imballo", "ANNO 2025", "* giacenza = (1+2+3+4) - (5+6+7)"})
        EXPECT_TRUE(a.stampe.testi.at(0).contains(QString::fromLatin1(atteso))) << atteso << "\n"
                                                                                << a.stampe.testi.at(0).toStdString();
    // The packaging's group: the customer's balance in its heading, " ***"
    // in its footer; the types' sums only while grouped by type.
    EXPECT_TRUE(a.stampe.testi.at(0).contains(QRegularExpression(QStringLiteral("BANCALE / BAN +giacenza +9\\n"))))
        << a.stampe.testi.at(0).toStdString();
    EXPECT_TRUE(a.stampe.testi.at(0).contains(QRegularExpression(QStringLiteral("\\*\\*\\* +Totale Imballo"))));
    EXPECT_FALSE(a.stampe.testi.at(0).contains(QStringLiteral("Totale Tipologia")));
    // Switches the card to grouping by type, so the next print must hold the sums that the first
    // one lacked.
    f.TB_TIPO->click();
    pump();
    f.TB_REPORT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 2) << a.ultimo().toStdString();
    // DDT 7 (x giacenza 7, ddt 7), credit note 1 (x giacenza -1, note 1).
    for (const char *tipo : {"Totale Tipologia +7 +7\\n", "Totale Tipologia +-1 +1\\n"})
        EXPECT_TRUE(a.stampe.testi.at(1).contains(QRegularExpression(QString::fromLatin1(tipo))))
            << tipo << "\n"
            << a.stampe.testi.at(1).toStdString();
    // Drops the second print so that the next one is again at index 1, then the ordering by date
    // is restored for the steps that follow.
    a.stampe.testi.removeLast();
    f.TB_DATA->click();
    pump();

    // All customers: the summary grouped by customer, the hand-over refused.
    f.TB_RIETOT->click();
    pump();
    // The caption changes to name the way back, so it also tells which of the two states the
    // summary is in.
    EXPECT_EQ(f.TB_RIETOT->text(), QStringLiteral(" Riepilogo Singolo"));
    f.TB_RIEPILOGO->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 2);
    const QString r = a.stampe.testi.at(1);
    EXPECT_LT(r.indexOf(QStringLiteral("ROSSI MARIO 1-7")), r.indexOf(QStringLiteral("VERDI SPA 1-8")))
        << r.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("PALLET")));
    f.TB_FATVEN->click();
    pump();
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nOperazione consentita solo su Riepilogo dei singoli Clienti."));
    EXPECT_TRUE(a.vendite.empty());
    // All customers in the detail: one group per customer; the ordering
    // by type refused.
    f.TB_DETTOT->click();
    pump();
    // Two top-level rows, one per customer group; the packaging groups are their children and are
    // not counted here.
    EXPECT_EQ(f.DBG_LIS()->griglia->model()->rowCount(), 2);
    EXPECT_EQ(f.TB_DETTOT->text(), QStringLiteral(" Dettaglio Singolo"));
    // The customers' group rows and, inside, the packagings'.
    {
        // The groups form a tree: the first packaging group is reached by passing the customer's
        // index as the parent.
        QAbstractItemModel *m = f.DBG_LIS()->griglia->model();
        const QModelIndex cliente = m->index(0, 0);
        EXPECT_EQ(cliente.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 223, 255));
        EXPECT_EQ(m->index(0, 0, cliente).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 217));
    }
    f.TB_TIPO->click();
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nOperazione consentita solo su Dettagli dei singoli Clienti."));

    // F4 leaves the result and returns to the selection, so Risultato() must become false.
    press(f.DBG_LIS()->griglia, Qt::Key_F4);
    EXPECT_FALSE(f.Risultato());
}

TEST(Ssmovscliimb, HandOverOfThePositiveBalances)
{
    Ambiente a;
    TFM_SSMOVSCLIIMB &f = *a.f;
    a.esegui();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // ROSSI: CAS 14 at 2,50 is handed over; PAL (-2) is not.
    f.TB_FATVEN->click();
    pump();
    ASSERT_EQ(a.vendite.size(), 1u) << a.ultimo().toStdString();
    const auto &v = a.vendite.at(0);
    EXPECT_EQ(v.mmcc, 1);
    EXPECT_EQ(v.ssss, 7);
    const QString cassa = Ambiente::kCassa.toUpper();
    // The expected texts below join the description to the next field without any padding, which
    // holds only while it is fifty characters long.
    ASSERT_EQ(cassa.size(), 50);
    // After code and description come the unit, the rate, the quantity 14 filled with zeros to
    // nine digits and the price 2.5 written as 2,50 behind leading blanks. The movement's text
    // stops at the quantity. A change of any width shifts all that follows.
    EXPECT_EQ(v.fattura, QStringLiteral("CAS") + cassa + QStringLiteral("NR22  000000014        2,50"));
    EXPECT_EQ(v.movimento, QStringLiteral("CAS") + cassa + QStringLiteral("000000014"));

    // The user may not open both forms: nothing, no message.
    const qsizetype messaggi = a.servizi.prompts.texts().size();
    a.permesso = false;
    f.TB_FATVEN->click();
    pump();
    EXPECT_EQ(a.vendite.size(), 1u);
    EXPECT_EQ(a.servizi.prompts.texts().size(), messaggi);

    // Only unloads and sales: nothing positive to sell.
    a.permesso = true;
    // Back to the selection with F4 before the types are changed and the computation is run anew.
    press(f.DBG_LIS()->griglia, Qt::Key_F4);
    // Only U and V stay ticked, which leaves ROSSI with CAS -3 and PAL -6, so no quantity is above
    // zero.
    for (QCheckBox *c : {f.Selezione_tipo.CC_E, f.Selezione_tipo.CC_I, f.Selezione_tipo.CC_F, f.Selezione_tipo.CC_B,
                         f.Selezione_tipo.CC_N})
        c->setChecked(false);
    a.esegui();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_FATVEN->click();
    pump();
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Il Cliente non ha Imballi con Giacenza da fatturare."));
    EXPECT_EQ(a.vendite.size(), 1u);
}

TEST(Ssmovscliimb, EmptySelectionsAndNoType)
{
    Ambiente a;
    TFM_SSMOVSCLIIMB &f = *a.f;
    // A document number no movement has.
    f.AE_DOCUMENTO->setText(QStringLiteral("999"));
    a.esegui();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
    // The document of movement 6 (106): VERDI only.
    f.AE_DOCUMENTO->setText(QStringLiteral("106"));
    // No F4 is needed here, because the failed run left the form in the selection.
    a.esegui();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(righe(f.DBG_RAG(), {QStringLiteral("RAG_SOC")}), QStringList{QStringLiteral("VERDI SPA  1-8")});
    press(f.DBG_LIS()->griglia, Qt::Key_F4);
    for (QCheckBox *c : {f.Selezione_tipo.CC_E, f.Selezione_tipo.CC_U, f.Selezione_tipo.CC_V, f.Selezione_tipo.CC_I,
                         f.Selezione_tipo.CC_F, f.Selezione_tipo.CC_B, f.Selezione_tipo.CC_N})
        c->setChecked(false);
    a.esegui();
    EXPECT_FALSE(f.Risultato());
    // Only the fixed beginning is compared; the text after it is left open.
    EXPECT_TRUE(a.servizi.prompts.texts().last().startsWith(
        QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti 1.\nFine Lavoro.\n\n")));
}

// Enter pairs the grids of each page: the card and its customers, the
// customers and their summary; F10 in a grid does not compute again and
// F4 there goes back to the selection.
TEST(Ssmovscliimb, EnterPairsTheGridsOfEachPage)
{
    Ambiente a;
    TFM_SSMOVSCLIIMB &f = *a.f;
    a.esegui();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Each pair gives the grid where Enter is pressed and the grid that must then have the focus,
    // in both directions for both pages.
    const std::pair<Lista_selezione *, Lista_selezione *> coppie[] = {
        {f.DBG_LIS(), f.DBG_RAG()}, {f.DBG_RAG(), f.DBG_LIS()}, {f.DBG_CLI(), f.DBG_IMB()}, {f.DBG_IMB(), f.DBG_CLI()}};
    for (const auto &[da, verso] : coppie) {
        // The page of the starting grid must be shown first, since a widget on a hidden page
        // cannot hold the focus.
        f.DX_DOCUMENTO->setCurrentWidget(da == f.DBG_CLI() || da == f.DBG_IMB() ? f.dxTS_RIEPILOGO : f.dxTS_LISTA);
        pump();
        da->griglia->setFocus();
        pump();
        press(da->griglia, Qt::Key_Return);
        pump();
        EXPECT_TRUE(verso->griglia->hasFocus()) << da->griglia->objectName().toStdString();
    }
    // The count is taken before F10, so both the kept result and the absence of a new message show
    // that the key did nothing in the grid.
    const qsizetype messaggi = a.servizi.prompts.texts().size();
    press(f.DBG_IMB()->griglia, Qt::Key_F10);
    pump();
    EXPECT_TRUE(f.Risultato());
    EXPECT_EQ(a.servizi.prompts.texts().size(), messaggi);
    press(f.DBG_IMB()->griglia, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
}

// Differenza_modello must return an empty text for each template. The flag picks the customers'
// layouts when true and the packagings' when false; the complete layout takes none. The checks do
// not stop at the first failure, and each names its template.
TEST(Ssmovscliimb, ShippedTemplatesAreTheBuiltInLayouts)
{
    // The shipped templates of both kinds of cards are their built-in layouts.
    for (const auto &[f, x] :
         {std::pair{"Clienti - Schede Imballi.RTM", Schede_imballi::Layout_dettaglio(true)},
          std::pair{"Clienti - Schede Imballi RIEPILOGO.RTM", Schede_imballi::Layout_riepilogo(true)},
          std::pair{"Imballi - Schede Imballi Tipologia.RTM", Schede_imballi::Layout_dettaglio(false)},
          std::pair{"Imballi - Schede Imballi RIEPILOGO.RTM", Schede_imballi::Layout_riepilogo(false)},
          std::pair{"Imballi - Schede Imballi.RTM", Schede_imballi::Layout_completo()}})
        EXPECT_EQ(Differenza_modello(QString::fromLatin1(f), x), QString()) << f;
}

} // namespace
