// Residual articles by delivery date reached from the main menu: an article
// with a line due inside the window is printed with all its dated open
// lines, those inside first; an article due only outside, a closed line and
// an undated order stay out; the window is required.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "reports/ordini/u_ssordcxcon.h"
#include "selezioni/selezione_articoli.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Seeds a small customer order archive, opens the report form through the main menu and reads the
// printed PDF back as text. SetUp writes the articles, customers and three orders that the tests
// share, then installs the PDF capture. Each print adds one entry to stampe->testi, so its size
// tells whether a run printed or was refused. The form is reached through the global
// FM_SSORDCXCON, and ultimo() supplies the last prompt, both as an expected value and as the
// explanation when an assertion fails.
class MenuArticoliConsegna : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    // Declared before stampe, which is given its path, so the folder outlives the capture even if
    // TearDown does not run to its end.
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        // The print reads its layout from this folder, so the tests run on the template in the
        // source tree.
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella ditta, clienti, ordcli, ordmovc, articoli;
        apriTabella(ditta, QStringLiteral("DITTA"));
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        // At least one element must spell out std::pair: the list's type is deduced from it, and
        // bare braces alone give nothing to deduce.
        for (auto [t, nome] :
             {std::pair{&clienti, "CLIENTI"}, {&ordcli, "ORDCLI"}, {&ordmovc, "ORDMOVC"}, {&articoli, "ARTICOLI"}})
            apriTabella(*t, QLatin1String(nome));
        aggiungi(articoli, {{"CODICE", "BULLONE"}, {"DESC", "Bullone"}});
        aggiungi(articoli, {{"CODICE", "DADO"}, {"DESC", "Dado M6"}});
        aggiungi(articoli, {{"CODICE", "VITE"}, {"DESC", "Vite M6"}, {"GIACENZA", 12.5}, {"IMPEGNATO", 9}});
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 1}, {"RAG_SOC", "Bianchi spa"}});
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 2}, {"RAG_SOC", "Verdi srl"}});
        // Header and lines of an order repeat the same number, date and customer. The delivery
        // date DATACON sits on the header alone, so a whole order falls inside or outside the
        // window; order 7 has none.
        const QDate d5(2025, 3, 3), d6(2025, 3, 10), d7(2025, 3, 12);
        aggiungi(ordcli, {{"NUMERO", 5}, {"DATA", d5}, {"MMCC", 100}, {"SSSS", 1}, {"DATACON", QDate(2025, 3, 20)}});
        aggiungi(ordcli, {{"NUMERO", 6}, {"DATA", d6}, {"MMCC", 100}, {"SSSS", 2}, {"DATACON", QDate(2025, 5, 15)}});
        aggiungi(ordcli, {{"NUMERO", 7}, {"DATA", d7}, {"MMCC", 100}, {"SSSS", 2}});
        auto riga = [&ordmovc](int numero, const QDate &data, int ssss, int dettaglio, const char *codice,
                               double qtaord, double qtacons) {
            aggiungi(ordmovc, {{"NUMERO", numero},
                               {"DATA", data},
                               {"MMCC", 100},
                               {"SSSS", ssss},
                               {"DETTAGLIO", dettaglio},
                               {"TIPO", "A"},
                               {"ARTICOLO", codice},
                               {"UM", "PZ"},
                               {"QTAORD", qtaord},
                               {"QTACONS", qtacons}});
        };
        // Open quantity is QTAORD less QTACONS: this line leaves 3 - 1 = 2, while the BULLONE line
        // below leaves 2 - 2 = 0 and counts as closed.
        riga(5, d5, 1, 1, "VITE", 3, 1);
        riga(5, d5, 1, 2, "BULLONE", 2, 2);
        riga(6, d6, 2, 1, "VITE", 4, 0);
        riga(6, d6, 2, 2, "DADO", 6, 0);
        riga(7, d7, 2, 1, "VITE", 2, 0);
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        // Teardown reverses SetUp: the form is closed and events are pumped while the capture and
        // the menu still exist, and the base fixture goes last.
        if (FM_SSORDCXCON)
            FM_SSORDCXCON->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace

TEST_F(MenuArticoliConsegna, ArticlesDueInTheWindowWithTheirOtherOrders)
{
    m->Clic_voce(QStringLiteral("Articoliperdatadiconsegna1"));
    pump();
    TFM_SSORDCXCON *f = FM_SSORDCXCON;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);

    // With both dates missing the start is asked for first. The end is asked for only once the
    // start is filled, so the two warnings are provoked one after the other.
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Inserire la data di consegna iniziale"));
    enterField(f->ME_DATACONINI, QStringLiteral("01.03.2025"));
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Inserire la data di consegna finale"));
    EXPECT_TRUE(stampe->testi.isEmpty());

    enterField(f->ME_DATACONFIN, QStringLiteral("31.03.2025"));
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    // 12,500 and 9,000 are the GIACENZA and IMPEGNATO of VITE. 4,000 is the open quantity of order
    // 6, due on 15.05.2025 and therefore listed under the other orders.
    for (const char *atteso :
         {"ORDINI CLIENTI - RESIDUO ARTICOLI PER DATA CONSEGNA", "Periodo elaborato dal 01.03.2025 al 31.03.2025",
          "VITE - VITE M6", "12,500", "9,000", "ORDINI NEL PERIODO", "20.03.2025", "Bianchi spa", "ALTRI ORDINI",
          "15.05.2025", "Verdi srl", "4,000"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    EXPECT_LT(t.indexOf(QStringLiteral("ORDINI NEL PERIODO")), t.indexOf(QStringLiteral("ALTRI ORDINI")));
    // Due only outside the window, closed, or undated: not printed.
    EXPECT_FALSE(t.contains(QStringLiteral("DADO - DADO M6")));
    // The whole heading is searched, not the bare code, because BULLONE legitimately appears in
    // the range line checked next.
    EXPECT_FALSE(t.contains(QStringLiteral("BULLONE - BULLONE")));
    EXPECT_TRUE(t.contains(QStringLiteral("Da codice : BULLONE a codice : VITE")));
    // 12.03.2025 is the date of order 7 itself, which has an open VITE line but no delivery date;
    // finding it would mean the undated order was printed.
    EXPECT_FALSE(t.contains(QStringLiteral("12.03.2025")));
    EXPECT_FALSE(f->Risultato());
}

TEST_F(MenuArticoliConsegna, ShippedTemplateIsTheBuiltInLayout)
{
    // Compared as text, so a failure shows what the helper returned. A change to Layout_interno
    // has to be made in the RTM file as well, and the other way round.
    EXPECT_EQ(Differenza_modello(QStringLiteral("Ordini Clienti - Residuo Articoli per data consegna.RTM"),
                                 TFM_SSORDCXCON::Layout_interno())
                  .toStdString(),
              "");
}

// By description: the heading is description then code, and two articles
// with one description share a heading.
TEST_F(MenuArticoliConsegna, ByDescriptionOneHeadingPerDescription)
{
    {
        // The inner scope closes both tables before the form is opened. DETTAGLIO 3 follows the
        // two lines order 6 already has.
        Tabella articoli, ordmovc;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        aggiungi(articoli, {{"CODICE", "VITE2"}, {"DESC", "Vite M6"}});
        aggiungi(ordmovc, {{"NUMERO", 6},
                           {"DATA", QDate(2025, 3, 10)},
                           {"MMCC", 100},
                           {"SSSS", 2},
                           {"DETTAGLIO", 3},
                           {"TIPO", "A"},
                           {"ARTICOLO", "VITE2"},
                           {"UM", "PZ"},
                           {"QTAORD", 8},
                           {"QTACONS", 0}});
    }
    m->Clic_voce(QStringLiteral("Articoliperdatadiconsegna1"));
    pump();
    TFM_SSORDCXCON *f = FM_SSORDCXCON;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    EXPECT_NE(f->findChild<QWidget *>(QStringLiteral("TB_STAMPA")), nullptr);
    press(f->Pannello->CB_TIPOORD, Qt::Key_Down);
    pump();
    ASSERT_EQ(f->Pannello->CB_TIPOORD->currentText(), QStringLiteral("per descrizione"));
    enterField(f->ME_DATACONINI, QStringLiteral("01.03.2025"));
    // The window reaches the end of May so that order 6, due on 15.05.2025, falls inside and
    // brings in DADO and VITE2.
    enterField(f->ME_DATACONFIN, QStringLiteral("31.05.2025"));
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("per Descrizione"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("DADO M6 - DADO"))) << t.toStdString();
    // VITE and VITE2 are both described as Vite M6, so one heading must serve the two codes. The
    // quantity 8,000, which belongs to VITE2 alone, proves below that its line was still printed.
    EXPECT_EQ(t.count(QStringLiteral("VITE M6 - ")), 1) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("VITE2 - "))) << t.toStdString();
    EXPECT_LT(t.indexOf(QStringLiteral("DADO M6 - DADO")), t.indexOf(QStringLiteral("VITE M6 - ")));
    EXPECT_TRUE(t.contains(QStringLiteral("8,000"))) << t.toStdString();
}
