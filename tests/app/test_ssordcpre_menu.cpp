// The picking list reached from the main menu: one line per article still
// to deliver and in stock, the residual summed over the orders of every
// customer of the range, sorted by location (the empty location first),
// read back from its PDF; the range by name that names one customer takes
// that customer's code.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "reports/ordini/u_ssordcpre.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture of the picking list tests. SetUp opens the main menu on a prepared area and seeds two
// customers, one order each, and four articles whose stock and location differ so that each is a
// case of its own. The tests then open the form by its menu entry, as a user would, and judge the
// result from the text of the printed PDF.
class MenuPrelievo : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    QTemporaryDir cartella;
    // Collects the text of each print in testi, in print order. It writes into cartella, so it is
    // declared after it and goes first.
    std::unique_ptr<Stampe_pdf> stampe;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        // The templates of the source tree are used. TemplateReadsTheRowsArticle replaces this
        // path with its own folder before it opens the form.
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella ditta, clienti, ordcli, ordmovc, articoli;
        apriTabella(ditta, QStringLiteral("DITTA"));
        // The base fixture may have left a company row already; a row is added just to an empty
        // table, so there are never two.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        for (auto [t, nome] :
             {std::pair{&clienti, "CLIENTI"}, {&ordcli, "ORDCLI"}, {&ordmovc, "ORDMOVC"}, {&articoli, "ARTICOLI"}})
            apriTabella(*t, QLatin1String(nome));
        aggiungi(articoli,
                 {{"CODICE", "VITE"}, {"DESC", "Vite M6"}, {"UBICAZIONE", "B-02"}, {"GIACENZA", 10}, {"ORDINATO", 5}});
        aggiungi(articoli, {{"CODICE", "DADO"}, {"DESC", "Dado M6"}, {"UBICAZIONE", "A-01"}, {"GIACENZA", 50}});
        // No UBICAZIONE here: this is the article with the empty location that must be printed
        // first.
        aggiungi(articoli, {{"CODICE", "BULLONE"}, {"DESC", "Bullone"}, {"GIACENZA", 3}});
        // No GIACENZA here, although a line below orders 5 pieces: the missing stock alone keeps
        // this article off the list.
        aggiungi(articoli, {{"CODICE", "CHIODO"}, {"DESC", "Chiodo"}, {"UBICAZIONE", "A-00"}});
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 1}, {"RAG_SOC", "Bianchi spa"}});
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 2}, {"RAG_SOC", "Verdi srl"}});
        const QDate d5(2025, 3, 3), d6(2025, 3, 10);
        aggiungi(ordcli, {{"NUMERO", 5}, {"DATA", d5}, {"MMCC", 100}, {"SSSS", 1}});
        aggiungi(ordcli, {{"NUMERO", 6}, {"DATA", d6}, {"MMCC", 100}, {"SSSS", 2}});
        // Adds one order line for a customer of the 100 group. What counts for the list is qtaord
        // less qtacons, so 4 ordered and 2 delivered leave 2. The lambda holds ordmovc by
        // reference and works just while that table is open in SetUp.
        auto riga = [&ordmovc](int numero, const QDate &data, int ssss, int dettaglio, const char *tipo,
                               const char *codice, double qtaord, double qtacons) {
            aggiungi(ordmovc, {{"NUMERO", numero},
                               {"DATA", data},
                               {"MMCC", 100},
                               {"SSSS", ssss},
                               {"DETTAGLIO", dettaglio},
                               {"TIPO", tipo},
                               {"ARTICOLO", codice},
                               {"QTAORD", qtaord},
                               {"QTACONS", qtacons}});
        };
        riga(5, d5, 1, 1, "A", "VITE", 3, 0);
        riga(5, d5, 1, 2, "A", "DADO", 4, 2);
        // No stock: never listed.
        riga(5, d5, 1, 3, "A", "CHIODO", 5, 0);
        riga(5, d5, 1, 4, "A", "BULLONE", 1, 0);
        // The same article in the other customer's order: over both orders the list must show 3 +
        // 3 = 6.
        riga(6, d6, 2, 1, "A", "VITE", 3, 0);
        // Delivered in full, 2 - 2 = 0: it adds nothing to the 2 left of DADO in order 5, and
        // leaves the second customer without any DADO to pick.
        riga(6, d6, 2, 2, "A", "DADO", 2, 2);
        // A line of type M carrying an article's code. It must not be summed: with it VITE would
        // give 13 instead of 6, and 10 instead of 3 for the second customer alone.
        riga(6, d6, 2, 3, "M", "VITE", 7, 0);
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        // The form is closed and its events are run while the menu and the print collector still
        // exist; these go next, and the base fixture last.
        if (FM_SSORDCPRE)
            FM_SSORDCPRE->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    // The latest message shown, or an empty string if there was none, since last() must not be
    // called on an empty list. The assertions print it because a refused run explains itself
    // there.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace

TEST_F(MenuPrelievo, ArticlesInStockByLocation)
{
    m->Clic_voce(QStringLiteral("SSORDCPRE"));
    pump();
    TFM_SSORDCPRE *f = FM_SSORDCPRE;
    // The global pointer is set once the menu entry has opened the form; a null one ends the test
    // here, before it is used.
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Ordini Clienti - Lista prelievo Articoli"));
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    // This form has no number range, list type or print button, so the pointers stay null and must
    // not be used in these tests.
    EXPECT_EQ(f->AE_NUMEROINI, nullptr);
    EXPECT_EQ(f->CB_TIPOLISTA, nullptr);
    EXPECT_EQ(f->TB_PRINT, nullptr);

    // F10 prints straight away, with no list on screen in between.
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    QString t = stampe->testi.at(0);
    // The residuals are 6,000 for VITE (3 + 3), 2,000 for DADO (4 - 2, then 2 - 2) and 1,000 for
    // BULLONE; 10,000 and 50,000 are the stocks of VITE and DADO. The descriptions are expected in
    // capitals although the articles hold them as "Vite M6".
    for (const char *atteso : {"ORDINI CLIENTI - LISTA PRELIEVO", "A-01", "B-02", "VITE M6", "6,000", "DADO M6",
                               "2,000", "BULLONE", "1,000", "10,000", "50,000"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("CHIODO")));
    // The empty location first, then A-01, then B-02.
    EXPECT_LT(t.indexOf(QStringLiteral("BULLONE")), t.indexOf(QStringLiteral("DADO M6")));
    // A missing text would have position -1 and pass as the smaller one; the loop above has
    // already required all three names.
    EXPECT_LT(t.indexOf(QStringLiteral("DADO M6")), t.indexOf(QStringLiteral("VITE M6")));

    // By name with both ends on the second customer: its lines alone.
    f->CB_TIPOORD->setCurrentIndex(1);
    // Events queued by the change of selection run before the customer codes are written, not
    // after.
    pump();
    // The casts give the braced list a single element type, which it needs to be looped over.
    for (QLineEdit *e : {static_cast<QLineEdit *>(f->AE_DAMMCC), static_cast<QLineEdit *>(f->AE_AMMCC)})
        e->setText(QStringLiteral("100"));
    for (QLineEdit *e : {static_cast<QLineEdit *>(f->AE_DASSSS), static_cast<QLineEdit *>(f->AE_ASSSS)})
        e->setText(QStringLiteral("2"));
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 2) << ultimo().toStdString();
    t = stampe->testi.at(1);
    EXPECT_TRUE(t.contains(QStringLiteral("VITE M6")));
    // Customer 2 has 3 of VITE open. Its DADO line is fully delivered, and BULLONE was ordered by
    // customer 1 alone.
    EXPECT_TRUE(t.contains(QStringLiteral("3,000")));
    EXPECT_FALSE(t.contains(QStringLiteral("DADO M6")));
    EXPECT_FALSE(t.contains(QStringLiteral("BULLONE")));
}

// The designer opens beside the form and leaves the selection as it was.
TEST_F(MenuPrelievo, DesignerStaysOpenBesideTheForm)
{
    m->Clic_voce(QStringLiteral("SSORDCPRE"));
    pump();
    TFM_SSORDCPRE *f = FM_SSORDCPRE;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    EXPECT_TRUE(Disegnatore_aperto_senza_azzerare(f->Image4, f->Report(), f->ED_SIGLA));
}

TEST_F(MenuPrelievo, ShippedTemplateIsTheBuiltInLayout)
{
    EXPECT_EQ(Differenza_modello(QStringLiteral("Ordini Clienti - Lista prelievo.RTM"), TFM_SSORDCPRE::Layout_interno())
                  .toStdString(),
              "");
}

// A template of the user's prints the row's article through PP_ARTICOLI
// (its own description, not the upper-cased one of the rows).
TEST_F(MenuPrelievo, TemplateReadsTheRowsArticle)
{
    QTemporaryDir modelli;
    // The leading slash lets the same name be appended to both folders.
    const QString nome = QStringLiteral("/Ordini Clienti - Lista prelievo.RTM");
    QFile spedito(QStringLiteral(VORN_SOURCE_DIR "/models") + nome);
    ASSERT_TRUE(spedito.open(QIODevice::ReadOnly));
    QString x = QString::fromUtf8(spedito.readAll());
    // Declares the second pipeline just before PP_STAMPA, with the one field the changed element
    // will read.
    x.replace(QStringLiteral(" <pipeline name=\"PP_STAMPA\""),
              QStringLiteral(" <pipeline name=\"PP_ARTICOLI\" fields=\"DESC\"/>\n <pipeline name=\"PP_STAMPA\""));
    const QString descrizione = QStringLiteral("pipeline=\"PP_STAMPA\" field=\"DESCART\"/>");
    // If the shipped template no longer holds this text, the test stops here instead of printing
    // an unchanged layout.
    ASSERT_TRUE(x.contains(descrizione));
    x.replace(descrizione, QStringLiteral("pipeline=\"PP_ARTICOLI\" field=\"DESC\"/>"));
    QFile file(modelli.path() + nome);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(x.toUtf8());
    // Closing writes the buffered text to disk before the form reads the template.
    file.close();
    Sessione_corrente().Area_modelli = modelli.path();
    m->Clic_voce(QStringLiteral("SSORDCPRE"));
    pump();
    TFM_SSORDCPRE *f = FM_SSORDCPRE;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    // The mixed case can come just from the DESC of the articles, as the rows carry capitals.
    // Finding all three shows that PP_ARTICOLI follows the printed row and does not stay on one
    // article.
    for (const char *atteso : {"Vite M6", "Dado M6", "Bullone"})
        EXPECT_TRUE(t.contains(QLatin1String(atteso))) << atteso << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QLatin1String("VITE M6")));
}

// Order dates typed the wrong way round give no order.
TEST_F(MenuPrelievo, ReversedOrderDatesGiveNoOrder)
{
    m->Clic_voce(QStringLiteral("SSORDCPRE"));
    pump();
    TFM_SSORDCPRE *f = FM_SSORDCPRE;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    // The two dates are exactly those of orders 6 and 5, so the same range typed in the right
    // order would take in both.
    enterField(f->ME_DATAINI, QStringLiteral("10.03.2025"));
    enterField(f->ME_DATAFIN, QStringLiteral("03.03.2025"));
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    // The message replaces the print: no empty PDF may come out.
    EXPECT_TRUE(stampe->testi.isEmpty());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."));
}
