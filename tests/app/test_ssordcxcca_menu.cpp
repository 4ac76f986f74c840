// Residuals by delivery date reached from the main menu: the open article
// and ".2" lines grouped by their order's delivery date, the orders without
// one in their own group, values after the header discounts with day and
// grand totals read back from the PDF, the window on the delivery date and
// the customer filter.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "reports/ordini/u_ssordcxcca.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture with two orders: number 5 with a delivery date, header discounts and an agent, number 6
// with none of them. F10 on the form prints directly, so the tests read the PDF text collected in
// stampe->testi, which grows by one entry per print. The expected totals are sums over the lines
// written in SetUp.
class MenuResiduiConsegna : public AppFixture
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
        Tabella ditta, clienti, ordcli, ordmovc, articoli, agenti;
        apriTabella(ditta, QStringLiteral("DITTA"));
        // A company record is added only when the table has none; an existing one is left as it
        // is.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        for (auto [t, nome] : {std::pair{&clienti, "CLIENTI"},
                               {&ordcli, "ORDCLI"},
                               {&ordmovc, "ORDMOVC"},
                               {&articoli, "ARTICOLI"},
                               {&agenti, "AGENTI"}})
            apriTabella(*t, QLatin1String(nome));
        // The agent's code is its own record number, known only after the record is added. Hence
        // the second write, and the order below carries the same number in CODAGE.
        const uint32_t agente = aggiungi(agenti, {{"NOMINATIVO", "Neri Paolo"}});
        modifica(agenti, agente, {{"CODICE", double(agente)}});
        aggiungi(articoli, {{"CODICE", "VITE"}, {"DESC", "Vite M6"}, {"GIACENZA", 10}});
        // No stock is written for DADO, so it stands at 0. The stock test relies on this to tell a
        // zero stock from a missing article.
        aggiungi(articoli, {{"CODICE", "DADO"}, {"DESC", "Dado M6"}});
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 1}, {"RAG_SOC", "Bianchi spa"}});
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 2}, {"RAG_SOC", "Verdi srl"}});
        const QDate d5(2025, 3, 3), d6(2025, 3, 10);
        // The two discounts apply one after the other, not as 12.5 together: 100 would become 90
        // and then 87.75.
        aggiungi(ordcli, {{"NUMERO", 5},
                          {"DATA", d5},
                          {"MMCC", 100},
                          {"SSSS", 1},
                          {"SCONTO1", 10},
                          {"SCONTOPAG", 2.5},
                          {"CODAGE", double(agente)},
                          {"DATACON", QDate(2025, 3, 20)}});
        // Without DATACON the order goes into the undated group, and without discounts its amounts
        // stay as typed.
        aggiungi(ordcli, {{"NUMERO", 6}, {"DATA", d6}, {"MMCC", 100}, {"SSSS", 2}});
        // Number, date and customer repeat those of the order header, which holds the delivery
        // date and the discounts for the line. The amount is for the whole quantity ordered, so a
        // partly delivered line counts only for its open share.
        auto riga = [&ordmovc](int numero, const QDate &data, int ssss, int dettaglio, const char *tipo,
                               const char *codice, double qtaord, double qtacons, double importo,
                               const char *um = "PZ") {
            aggiungi(ordmovc, {{"NUMERO", numero},
                               {"DATA", data},
                               {"MMCC", 100},
                               {"SSSS", ssss},
                               {"DETTAGLIO", dettaglio},
                               {"TIPO", tipo},
                               {"ARTICOLO", codice},
                               {"DESC", QStringLiteral("Riga ") + QLatin1String(codice)},
                               {"UM", um},
                               {"QTAORD", qtaord},
                               {"QTACONS", qtacons},
                               {"IMPORTO", importo}});
        };
        // 30.00 -> 27.00 -> 26.325 / 3 * 2 + 0.005 -> 17.55.
        riga(5, d5, 1, 1, "A", "VITE", 3, 1, 30);
        // 15.00 -> 13.50 -> 13.1625 + 0.005 -> 13.16.
        riga(5, d5, 1, 2, "V", ".2", 1, 0, 15);
        // A vehicle line never appears.
        riga(5, d5, 1, 3, "M", "PANDA", 1, 0, 9000);
        // No delivery date: 8.00, and free goods.
        riga(6, d6, 2, 1, "A", "VITE", 4, 0, 8);
        // The unit "SM" marks free goods: the line prints as "sconto merce" and its 12 stays out
        // of the totals. The undated group is therefore worth 8,00 and not 20,00.
        riga(6, d6, 2, 2, "A", "DADO", 5, 0, 12, "SM");
        // No amount: its value prints as 0,00.
        riga(6, d6, 2, 3, "A", "BULLONE", 2, 0, 0);
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        // Closes a form left open by a failed assertion, and lets its events run before the menu
        // and the base fixture go. The pointer is null when a test never opened the form.
        if (FM_SSORDCXCCA)
            FM_SSORDCXCCA->close();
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

TEST_F(MenuResiduiConsegna, GroupsByDeliveryDateWithTheUndatedFirst)
{
    m->Clic_voce(QStringLiteral("Dataconsegna1"));
    pump();
    TFM_SSORDCXCCA *f = FM_SSORDCXCCA;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Ordini Clienti - Residuo per Data di Consegna"));
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);

    // No bounds and no customer are set, so both orders are printed.
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    QString t = stampe->testi.at(0);
    // The dated group adds up to 17,55 + 13,16 = 30,71. With the 8,00 of the undated one the grand
    // total is 38,71.
    for (const char *atteso :
         {"ORDINI CLIENTI - RESIDUO PER DATA CONSEGNA", "per Codice Articolo", "Periodo elaborato : Completo",
          "Periodo di Consegna : *** non specificato ***", "Periodo di Consegna : 20 Marzo 2025", "17,55", "13,16",
          "8,00", "sconto merce", "30,71", "Totale Generale", "38,71", "neri paolo", "verdi srl"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("PANDA")));
    // The amount has to stand alone between blanks or line ends. A plain search for 0,00 would
    // also be satisfied by the tail of a larger amount such as 10,00.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("(^|\\s)0,00(\\s|$)")))) << t.toStdString();
    EXPECT_LT(t.indexOf(QStringLiteral("non specificato")), t.indexOf(QStringLiteral("20 Marzo 2025")));
    // The run prints without switching to a result, so the form stays on its selection.
    EXPECT_FALSE(f->Risultato());

    // A window with a start: the undated orders drop out.
    enterField(f->ME_DATAINI, QStringLiteral("01.03.2025"));
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 2) << ultimo().toStdString();
    t = stampe->testi.at(1);
    // An end left empty is printed as 31.12.2099. With order 6 gone, the grand total equals the
    // dated group's 30,71 and 38,71 must not appear.
    for (const char *atteso : {"Periodo elaborato : dal 01.03.2025 al 31.12.2099", "20 Marzo 2025", "30,71"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("non specificato")));
    EXPECT_FALSE(t.contains(QStringLiteral("38,71")));

    // The second customer alone: only its undated order, nothing in the window.
    enterField(f->AE_MMCC, QStringLiteral("100"));
    enterField(f->AE_SSSS, QStringLiteral("2"));
    EXPECT_EQ(f->LB_D_CLIENTE->text(), QStringLiteral("Verdi srl"));
    enterField(f->ME_DATAINI, QStringLiteral("01.03.2025"));
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    // Customer 100/2 has only order 6, which has no delivery date and so falls outside a period
    // with a start. Nothing is printed and the count of PDFs stays at 2.
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
    EXPECT_EQ(stampe->testi.size(), 2);
}

// The stock column: an article's stock as it stands, 0 included; blank for
// a line whose code is no article (a ".2" line, a code not in the articles).
TEST_F(MenuResiduiConsegna, TheStockIsBlankOnlyForALineWithoutArticle)
{
    m->Clic_voce(QStringLiteral("Dataconsegna1"));
    pump();
    TFM_SSORDCXCCA *f = FM_SSORDCXCCA;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QStringList righe = stampe->testi.at(0).split(u'\n');
    // Gives the words of the first printed line that contains the text. A missing line records a
    // failure and returns an empty list, so the remaining cases still run.
    const auto parole = [&righe](const char *riga) {
        for (const QString &r : righe)
            if (r.contains(QLatin1String(riga)))
                return r.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        ADD_FAILURE() << "no row " << riga;
        return QStringList();
    };
    // DADO is an article with stock 0, BULLONE is not in the articles and ".2" is no article code.
    // Only the first may print a 0.
    const struct
    {
        const char *riga, *giacenza; // nullptr: no stock printed
    } casi[] = {{"Riga DADO", "0"}, {"Riga BULLONE", nullptr}, {"Riga .2", nullptr}};
    for (const auto &k : casi) {
        const QStringList p = parole(k.riga);
        // The list is searched for a whole word, so the 0,00 in BULLONE's value does not pass for
        // a stock of 0.
        EXPECT_EQ(p.contains(QStringLiteral("0")), k.giacenza != nullptr)
            << k.riga << ": " << p.join(u' ').toStdString();
    }
    // VITE is in both orders, and the first match is the line of the undated group, which is
    // printed first.
    EXPECT_TRUE(parole("Riga VITE").contains(QStringLiteral("10")));
}

// A start after the end is refused with the focus on the start; nothing printed.
TEST_F(MenuResiduiConsegna, AReversedPeriodIsRefused)
{
    m->Clic_voce(QStringLiteral("Dataconsegna1"));
    pump();
    TFM_SSORDCXCCA *f = FM_SSORDCXCCA;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    enterField(f->ME_DATAINI, QStringLiteral("01.04.2025"));
    enterField(f->ME_DATAFIN, QStringLiteral("01.03.2025"));
    // F10 is pressed in the end date, so finding the focus on the start date at the end shows that
    // the form moved it there.
    press(f->ME_DATAFIN, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    EXPECT_TRUE(stampe->testi.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->ME_DATAINI);
}

TEST_F(MenuResiduiConsegna, ShippedTemplateIsTheBuiltInLayout)
{
    // The text that comes back is the difference between the shipped template and the layout in
    // the code, and it is printed on failure. The two have to be changed together.
    EXPECT_EQ(Differenza_modello(QStringLiteral("Ordini Clienti - Residuo per data consegna.RTM"),
                                 TFM_SSORDCXCCA::Layout_interno())
                  .toStdString(),
              "");
}

// The end typed as the open end's own date still reads as the whole period.
TEST_F(MenuResiduiConsegna, AnEndOf31December2099IsTheWholePeriod)
{
    m->Clic_voce(QStringLiteral("Dataconsegna1"));
    pump();
    TFM_SSORDCXCCA *f = FM_SSORDCXCCA;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    EXPECT_NE(f->findChild<QWidget *>(QStringLiteral("TB_STAMPA")), nullptr);
    // An empty end is treated as this same date, as the printed period of the first test shows.
    // Typing it must therefore change nothing: the title stays "Completo" and the undated orders
    // stay in.
    enterField(f->ME_DATAFIN, QStringLiteral("31.12.2099"));
    press(f->ME_DATAFIN, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("Periodo elaborato : Completo"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("non specificato"))) << t.toStdString();
}
