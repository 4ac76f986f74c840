// The packaging cards per code on the real widgets: a code's movements of
// every customer by date with the customer's name, F6/F5 wrapping through
// the codes, the packaging's total stock beside the card and in the summary
// (light blue where the period balance differs from it), the selection's
// customer, the previous year's card, the card, summary and complete-list
// prints read back from their PDF. Figures worked by hand from the fixture.

#include "reports/imballi_officina/u_ssmovsimb.h"

#include "lib/archivi/sessione.h"

#include "platform/report/designer.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "selezioni/lista_selezione.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <tuple>

using namespace vorn;
using namespace vorn::test;

namespace {

// 2025: CAS (stock 14): 1 10.01 I 1/7 5, 2 01.02 E 1/7 10, 3 05.02 B 1/8 4,
// 4 10.02 U 1/7 3: period balance 5 + 10 + 4 - 3 = 16.
// PAL (stock 4): 5 15.03 E 1/8 6, 6 20.03 V 1/8 2: 6 - 2 = 4.
// 2024: CAS 9 20.12 E 1/7 8.
struct Ambiente
{
    // Members are built in this order and destroyed in reverse, so the form f, declared last, goes
    // first, while the scripted prompts, the work area and the print folder still exist.
    ui::ScriptedServices servizi;
    // area.anno() is the folder of 2025; area.anni.at(0) is the earlier year's, which the
    // constructor fills with the 2024 movement.
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    QTemporaryDir cartella;
    // Built from cartella's path, so cartella must stay declared above it. testi gains one text
    // for each print, in print order, and the tests index it by that order.
    Stampe_pdf stampe{cartella.path()};
    // A pointer because the form may be created only at the end of the constructor, once both
    // years' tables hold their records.
    std::unique_ptr<TFM_SSMOVSIMB> f;

    // Fills the 2025 and 2024 folders with the same customers and packagings but different
    // movements, then creates and shows the form on them.
    Ambiente()
    {
        // One movement, in the order of the braces below. The customer is MMCC 1 plus ssss, so
        // only the second half of the key is given here.
        struct Riga
        {
            int numero;
            QDate data;
            const char *tipo;
            int ssss;
            const char *imballo;
            int qta;
        };
        // Writes one year's three tables into folder c. An ASSERT in a lambda leaves only the
        // lambda, so after a failed opening the constructor still goes on to create the form.
        const auto scrivi = [](const QString &c, std::initializer_list<Riga> righe) {
            Tabella imbdet(QStringLiteral("IMBDET")), clienti(QStringLiteral("CLIENTI")),
                imballi(QStringLiteral("IMBALLI"));
            ASSERT_TRUE(Apri_file_tabella(imbdet, false, QStringLiteral("IMBDET.DBF"), {}, c, true));
            ASSERT_TRUE(Apri_file_tabella(clienti, false, QStringLiteral("CLIENTI.DBF"), {}, c, true));
            ASSERT_TRUE(Apri_file_tabella(imballi, false, QStringLiteral("IMBALLI.DBF"), {}, c, true));
            // The name is split over RAG_SOC and DE_AGG1; the cards show the two joined in
            // capitals, "ROSSI MARIO". Customer 8 has no second part and shows as "VERDI SPA".
            aggiungi(
                clienti,
                {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("Rossi")}, {"DE_AGG1", QStringLiteral("Mario")}});
            aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 8}, {"RAG_SOC", QStringLiteral("Verdi spa")}});
            // PAL is written before CAS, so a first card on CAS shows that the codes are sorted
            // and not taken in record order.
            aggiungi(imballi,
                     {{"CODICE", QStringLiteral("PAL")}, {"IMBALLO", QStringLiteral("Pallet")}, {"GIACENZA", 4}});
            aggiungi(imballi,
                     {{"CODICE", QStringLiteral("CAS")}, {"IMBALLO", QStringLiteral("Cassa")}, {"GIACENZA", 14}});
            // QTA is written positive whatever the type. The sign is the form's work: U with 3
            // must come out as -3 and V with 2 as -2.
            for (const Riga &r : righe)
                aggiungi(imbdet, {{"NUMERO", r.numero},
                                  {"DATA", r.data},
                                  {"TIPO", QString::fromLatin1(r.tipo)},
                                  {"MMCC", 1},
                                  {"SSSS", r.ssss},
                                  {"IMBALLO", QString::fromLatin1(r.imballo)},
                                  {"QTA", r.qta}});
        };
        scrivi(AreaDiLavoro::q(area.anno()), {{1, {2025, 1, 10}, "I", 7, "CAS", 5},
                                              {2, {2025, 2, 1}, "E", 7, "CAS", 10},
                                              {3, {2025, 2, 5}, "B", 8, "CAS", 4},
                                              {4, {2025, 2, 10}, "U", 7, "CAS", 3},
                                              {5, {2025, 3, 15}, "E", 8, "PAL", 6},
                                              {6, {2025, 3, 20}, "V", 8, "PAL", 2}});
        scrivi(AreaDiLavoro::q(area.anni.at(0)), {{9, {2024, 12, 20}, "E", 7, "CAS", 8}});
        f = std::make_unique<TFM_SSMOVSIMB>(nullptr);
        f->show();
        pump();
    }
    // Runs the selection as typed so far: F10 on the print date, then the pending events, so that
    // the lists are filled on return.
    void esegui()
    {
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
    }
    // The texts of all the prompts so far joined by "|", used as the message of a failed check to
    // show what the form said.
    QString ultimo() const { return servizi.prompts.texts().join(u'|'); }
};

// The grid's rows as displayed, each joined by single blanks in the order of campi. An empty cell
// keeps its place, so two blanks in a row mean one empty cell between two full ones.
QStringList righe(Lista_selezione *l, const QStringList &campi)
{
    QStringList out;
    ui::DataGrid *g = l->griglia;
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        QStringList celle;
        for (const QString &c : campi)
            celle << g->model()->index(r, l->Colonna(c)).data().toString();
        out << celle.join(u' ');
    }
    return out;
}

// QTA_G is the quantity with its sign for the stock, so the expected rows also check which types
// add and which subtract.
const QStringList kColonne{QStringLiteral("NUMERO"), QStringLiteral("DATA"), QStringLiteral("DESCTIPO"),
                           QStringLiteral("RAG_SOC"), QStringLiteral("QTA_G")};

// One form goes through the whole sequence, so each step starts from the card, year and order the
// step before left. Moving a block changes what the next ones find.
TEST(Ssmovsimb, CardsOfEveryCustomerSummaryAndPrints)
{
    Ambiente a;
    TFM_SSMOVSIMB &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    // This card has neither of these two widgets: both stay null, so code shared with other cards
    // must test them before use.
    EXPECT_EQ(f.DBG_RAG(), nullptr);
    EXPECT_EQ(f.TB_FATVEN, nullptr);
    a.esegui();
    // An ASSERT, since the checks below read lists that only a successful run fills.
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(f.TB_PRINT->isVisible());
    EXPECT_EQ(f.TB_PRINT->text(), QStringLiteral(" Lista completa"));
    EXPECT_EQ(f.Imballo_scheda(), QStringLiteral("CAS"));
    EXPECT_EQ(righe(f.DBG_LIS(), kColonne),
              (QStringList{QStringLiteral("1 10.01.2025 iniziale ROSSI MARIO 5"),
                           QStringLiteral("2 01.02.2025 carico cliente ROSSI MARIO 10"),
                           QStringLiteral("3 05.02.2025 ddt VERDI SPA 4"),
                           QStringLiteral("4 10.02.2025 scarico cliente ROSSI MARIO -3")}));
    // The packaging's stock, not the period's 16.
    EXPECT_EQ(f.LB_D_GIACENZA->text(), QStringLiteral("14"));
    // The description is written "Cassa" in the table and shown in capitals in the panel.
    EXPECT_EQ(f.SB_INFO->panelText(0), QStringLiteral(" CAS / CASSA"));
    EXPECT_EQ(f.SB_INFO->panelText(1), QStringLiteral(" "));
    press(f.DBG_LIS()->griglia, Qt::Key_F6);
    EXPECT_EQ(righe(f.DBG_LIS(), kColonne), (QStringList{QStringLiteral("5 15.03.2025 carico cliente VERDI SPA 6"),
                                                         QStringLiteral("6 20.03.2025 vendita VERDI SPA -2")}));
    EXPECT_EQ(f.LB_D_GIACENZA->text(), QStringLiteral("4"));
    // PAL is the last of the two codes, so a second F6 wraps round to the first.
    press(f.DBG_LIS()->griglia, Qt::Key_F6);
    EXPECT_EQ(f.Imballo_scheda(), QStringLiteral("CAS"));

    // The summary: CAS 16 against a stock of 14 (light blue), PAL 4 = 4.
    const QStringList riep{QStringLiteral("IMBALLO"), QStringLiteral("IMBGIA"), QStringLiteral("QTA_G"),
                           QStringLiteral("QTA_I"),   QStringLiteral("QTA_C"),  QStringLiteral("QTA_B"),
                           QStringLiteral("QTA_S"),   QStringLiteral("QTA_V")};
    // QTA_S and QTA_V show the unloaded quantities without sign, while QTA_G nets them: for CAS 5
    // + 10 + 4 - 3 = 16. The blank at the end of the CAS row is its empty QTA_V; PAL has no I, B
    // or U, hence its runs of blanks.
    EXPECT_EQ(righe(f.DBG_IMB(), riep),
              (QStringList{QStringLiteral("CAS 14 16 5 10 4 3 "), QStringLiteral("PAL 4 4  6   2")}));
    // Reads the background the model gives the QTA_G cell. A cell with no background yields an
    // invalid QColor, which is unequal to the light blue, so an uncoloured row passes the second
    // check.
    const auto colore = [&f](int riga) {
        return f.DBG_IMB()
            ->griglia->model()
            ->index(riga, f.DBG_IMB()->Colonna(QStringLiteral("QTA_G")))
            .data(Qt::BackgroundRole)
            .value<QColor>();
    };
    EXPECT_EQ(colore(0), QColor(187, 221, 255));
    EXPECT_NE(colore(1), QColor(187, 221, 255));

    // The card of 2024 and back.
    f.TB_GIU->click();
    pump();
    // The year changes but the code does not: the card is still CAS, now with the single movement
    // of the 2024 folder.
    EXPECT_EQ(righe(f.DBG_LIS(), kColonne), QStringList{QStringLiteral("9 20.12.2024 carico cliente ROSSI MARIO 8")});
    f.TB_SU->click();
    pump();
    EXPECT_EQ(f.DBG_LIS()->griglia->model()->rowCount(), 4);

    // The card's print, then the complete list: both codes, by description.
    f.TB_REPORT->click();
    pump();
    // An ASSERT, because at(0) below needs the print to be there.
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    for (const char *atteso : {"SCHEDA IMBALLO", "CAS / CASSA", "Giacenza : 14", "ROSSI MARIO", "VERDI SPA",
                               "QUANTITA'", "Totale Generale", "ANNO 2025"})
        EXPECT_TRUE(a.stampe.testi.at(0).contains(QString::fromLatin1(atteso))) << atteso << "\n"
                                                                                << a.stampe.testi.at(0).toStdString();
    EXPECT_FALSE(a.stampe.testi.at(0).contains(QStringLiteral("NEL PERIODO")));
    // By type: each type headed by its text, its sums under it (the
    // scarico 3: x giacenza -3).
    f.TB_TIPO->click();
    pump();
    f.TB_REPORT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 2) << a.ultimo().toStdString();
    // The type must stand alone on its line, and [^T]* lets no capital T come before "Totale", so
    // the sums matched are the first after that heading and not those of a later type.
    EXPECT_TRUE(a.stampe.testi.at(1).contains(
        QRegularExpression(QStringLiteral("\\n *scarico cliente\\n[^T]*Totale +-3 +3\\n"))))
        << a.stampe.testi.at(1).toStdString();
    // The same sums must be missing from the first print, made in date order; this ties them to
    // the order by type.
    EXPECT_FALSE(a.stampe.testi.at(0).contains(QRegularExpression(QStringLiteral("Totale +-3 +3\\n"))));
    // Drops the print by type so that the complete list lands at index 1 again; the sizes expected
    // below count on it.
    a.stampe.testi.removeLast();
    f.TB_DATA->click();
    pump();
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 2);
    const QString t = a.stampe.testi.at(1);
    EXPECT_LT(t.indexOf(QStringLiteral("CAS / CASSA")), t.indexOf(QStringLiteral("PAL / PALLET"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Totale Imballo")));
    // The card shown is the one shown before the list.
    EXPECT_EQ(f.DBG_LIS()->griglia->model()->rowCount(), 4);
    f.TB_RIEPILOGO->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 3);
    EXPECT_TRUE(a.stampe.testi.at(2).contains(QStringLiteral("SCHEDE IMBALLI RIEPILOGATIVA")));
}

// The picture asks which template: "Completo" opens the designer on the
// complete list's, with the cards' fields; the form is cleared after it.
TEST(Ssmovsimb, TheDesignerOnTheTemplateChosen)
{
    Ambiente a;
    TFM_SSMOVSIMB &f = *a.f;
    // Points the session at the shipped templates, so the designer opens a real file whose name
    // can be checked.
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
    a.esegui();
    ASSERT_TRUE(f.Risultato());
    // The answer must be queued before the click, which asks the question and goes on to the
    // designer in one go.
    a.servizi.prompts.answers.push_back(1);
    QString titolo;
    QStringList campi;
    // Registered before the click, because the designer is modal and the click returns only when
    // it closes. The handler must therefore close the window itself, after reading what the checks
    // need. With another kind of window campi stays empty and the field check fails.
    driveModal({[&](QWidget *w) {
        if (auto *d = dynamic_cast<report::DesignerWindow *>(w))
            campi = d->model().fieldList();
        titolo = f.Report().templateFileName;
        w->close();
    }});
    f.Image4->click();
    pump();
    EXPECT_TRUE(titolo.endsWith(QStringLiteral("/Imballi - Schede Imballi.RTM"))) << titolo.toStdString();
    EXPECT_TRUE(campi.contains(QStringLiteral("PP_STAMPA.DESCIMB"))) << campi.join(u' ').toStdString();
    EXPECT_EQ(a.servizi.prompts.calls.back().text, QStringLiteral("Selezionare il modello"));
    EXPECT_FALSE(f.Risultato());
}

// Enter goes back to the print date from the document number and from the
// last type box.
TEST(Ssmovsimb, EnterGoesBackToThePrintDate)
{
    Ambiente a;
    TFM_SSMOVSIMB &f = *a.f;
    // The casts give both widgets the one type the braced list needs. Focus is set and the events
    // are run before Return, so that the move starts from the right widget.
    for (QWidget *w : {static_cast<QWidget *>(f.AE_DOCUMENTO), static_cast<QWidget *>(f.Selezione_tipo.CC_N)}) {
        w->setFocus();
        pump();
        press(w, Qt::Key_Return);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAELAB) << w->objectName().toStdString();
    }
}

TEST(Ssmovsimb, TheSelectionsCustomerRestrictsEveryCard)
{
    Ambiente a;
    TFM_SSMOVSIMB &f = *a.f;
    enterField(f.AE_MMCC, QStringLiteral("1"));
    enterField(f.AE_SSSS, QStringLiteral("8"));
    a.esegui();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Of the four CAS movements only number 3 belongs to customer 1/8.
    EXPECT_EQ(righe(f.DBG_LIS(), kColonne), QStringList{QStringLiteral("3 05.02.2025 ddt VERDI SPA 4")});
    // CAS falls from 16 to 4, while PAL stays at 6 - 2 = 4 because both its movements are of
    // customer 8.
    EXPECT_EQ(righe(f.DBG_IMB(), {QStringLiteral("IMBALLO"), QStringLiteral("QTA_G")}),
              (QStringList{QStringLiteral("CAS 4"), QStringLiteral("PAL 4")}));
}

// A card lists its movements by date and, within a day, by number, however
// they were written.
TEST(Ssmovsimb, ACardRunsByDateThenNumber)
{
    Ambiente a;
    TFM_SSMOVSIMB &f = *a.f;
    {
        // The table lives only in this block, so it is gone before the form reads the file.
        Tabella imbdet(QStringLiteral("IMBDET"));
        ASSERT_TRUE(
            Apri_file_tabella(imbdet, false, QStringLiteral("IMBDET.DBF"), {}, AreaDiLavoro::q(a.area.anno()), true));
        // Number 8 is written before 7, both on the date of movement 2, so record order and card
        // order differ.
        for (const auto &[numero, tipo, qta] : {std::tuple{8, "U", 1}, std::tuple{7, "E", 2}})
            aggiungi(imbdet, {{"NUMERO", numero},
                              {"DATA", QDate(2025, 2, 1)},
                              {"TIPO", QString::fromLatin1(tipo)},
                              {"MMCC", 1},
                              {"SSSS", 7},
                              {"IMBALLO", QStringLiteral("CAS")},
                              {"QTA", qta}});
    }
    a.esegui();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Number 3 comes after 8 because its date is later: the number decides only within one day.
    EXPECT_EQ(righe(f.DBG_LIS(), kColonne),
              (QStringList{QStringLiteral("1 10.01.2025 iniziale ROSSI MARIO 5"),
                           QStringLiteral("2 01.02.2025 carico cliente ROSSI MARIO 10"),
                           QStringLiteral("7 01.02.2025 carico cliente ROSSI MARIO 2"),
                           QStringLiteral("8 01.02.2025 scarico cliente ROSSI MARIO -1"),
                           QStringLiteral("3 05.02.2025 ddt VERDI SPA 4"),
                           QStringLiteral("4 10.02.2025 scarico cliente ROSSI MARIO -3")}));
}

// A run rebuilds only its own work files: those of the customer cards of
// the same workstation stay.
TEST(Ssmovsimb, TheRunLeavesTheCustomerCardsWorkFiles)
{
    Ambiente a;
    const QDir area(Sessione_corrente().Area_comune_2);
    // Names that start with _IMB like others in this folder, two tables and an index, so a
    // clean-up by too wide a pattern would remove them.
    const QStringList altrui{QStringLiteral("_IMBZMOV.DBF"), QStringLiteral("_IMBXCLI.DBF"),
                             QStringLiteral("_IMBZSEL.NTX")};
    for (const QString &n : altrui) {
        QFile f(area.filePath(n));
        // The content is no real table. Only the files' presence is checked after the run.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    a.esegui();
    ASSERT_TRUE(a.f->Risultato()) << a.ultimo().toStdString();
    for (const QString &n : altrui)
        EXPECT_TRUE(area.exists(n)) << n.toStdString();
}

} // namespace
