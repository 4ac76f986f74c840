// The statement of account and payment reminder forms reached from the main
// menu: each item enabled, one instance however often it is chosen, and the
// statement opened on a customer the way a document form asks for it.
#include "app_fixture.h"

#include "app/u_menu.h"
#include "finance/u_ssagesol.h"
#include "finance/u_ssfatest.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/form.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"
#include "tests/lib/tabelle_prova.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QWindow>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuEstratto : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    }
    void TearDown() override
    {
        for (QWidget *f : {static_cast<QWidget *>(FM_SSFATEST), static_cast<QWidget *>(FM_SSAGESOL)})
            if (f)
                f->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
};

} // namespace

TEST_F(MenuEstratto, EachItemOpensItsFormOnce)
{
    struct Voce
    {
        const char *nome;
        std::function<QWidget *()> form;
        const char *titolo;
    };
    const Voce voci[] = {
        {"SSFATEST", [] { return static_cast<QWidget *>(FM_SSFATEST); }, " Documenti - Estratto Conto Clienti"},
        {"SSAGESOL", [] { return static_cast<QWidget *>(FM_SSAGESOL); }, "Clienti - Lettere di Sollecito Pagamento"},
    };
    for (const Voce &v : voci) {
        SCOPED_TRACE(v.nome);
        QAction *a = m->Voce(QString::fromLatin1(v.nome));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        const int aperte = ui::formsOpen();
        m->Clic_voce(QString::fromLatin1(v.nome));
        pump();
        QWidget *f = v.form();
        ASSERT_NE(f, nullptr) << servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(f->windowTitle(), QString::fromLatin1(v.titolo));
        EXPECT_EQ(ui::formsOpen(), aperte + 1);
        m->Clic_voce(QString::fromLatin1(v.nome));
        pump();
        EXPECT_EQ(v.form(), f);
        EXPECT_EQ(ui::formsOpen(), aperte + 1);
        f->close();
        pump();
        EXPECT_EQ(v.form(), nullptr);
        EXPECT_EQ(ui::formsOpen(), aperte);
    }
}

// A document form puts the customer into the menu's globals and chooses
// the item: the statement of that customer comes up in print mode and the
// globals go back to 0.
TEST_F(MenuEstratto, StatementOnTheCustomerOfADocument)
{
    {
        Tabella clienti, fatture;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(fatture, QStringLiteral("FATTURE"));
        aggiungi(clienti, {{"MMCC", 3}, {"SSSS", 12}, {"RAG_SOC", QStringLiteral("VERDI SNC")}});
        aggiungi(fatture, {{"NUMERO", 4},
                           {"DATA", QDate(Sessione_corrente().Anno_lavoro, 1, 20)},
                           {"CODCAUSA", 1},
                           {"TIPO_CAUSA", QStringLiteral("F")},
                           {"MMCC", 3},
                           {"SSSS", 12},
                           {"TGEN", 610.0}});
    }
    Scheda_mmcc_cliente = 3;
    Scheda_ssss_cliente = 12;
    m->Clic_voce(QStringLiteral("SSFATEST"));
    pump();
    EXPECT_EQ(Scheda_mmcc_cliente, 0);
    EXPECT_EQ(Scheda_ssss_cliente, 0);
    ASSERT_NE(FM_SSFATEST, nullptr);
    ASSERT_TRUE(FM_SSFATEST->Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(FM_SSFATEST->DBG_CLI->rowCount(), 1);
    EXPECT_FALSE(FM_SSFATEST->Modo_email());
    Tabella &l = FM_SSFATEST->Clienti_lista();
    l.GoTop();
    EXPECT_EQ(l.GetTrimString("RAG_SOC"), QStringLiteral("VERDI SNC"));
    EXPECT_DOUBLE_EQ(l.GetDouble("SALDO"), 610);
}

// A statement of many customers grows its window to show their rows, in
// the program's font: the window with its frame stays within the screen.
class EstrattoCresciuto : public MenuEstratto, public ::testing::WithParamInterface<bool>
{
};

TEST_P(EstrattoCresciuto, TheGrownStatementStaysOnTheScreen)
{
    {
        Tabella clienti, fatture;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(fatture, QStringLiteral("FATTURE"));
        for (int i = 1; i <= 60; ++i) {
            aggiungi(clienti, {{"MMCC", 3}, {"SSSS", i}, {"RAG_SOC", QStringLiteral("CLIENTE %1").arg(i)}});
            aggiungi(fatture, {{"NUMERO", i},
                               {"DATA", QDate(Sessione_corrente().Anno_lavoro, 1, 20)},
                               {"CODCAUSA", 1},
                               {"TIPO_CAUSA", QStringLiteral("F")},
                               {"MMCC", 3},
                               {"SSSS", i},
                               {"TGEN", 100.0 + i}});
        }
    }
    const QFont carattere = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    m->Clic_voce(QStringLiteral("SSFATEST"));
    pump();
    ASSERT_NE(FM_SSFATEST, nullptr);
    TFM_SSFATEST *f = FM_SSFATEST;
    showActive(f);
    // The window system's frame as the widget does not know it yet (a
    // window manager frames a window after it is shown): the window keeps
    // room for the frame the window system draws.
    if (GetParam())
        f->setAttribute(Qt::WA_DontShowOnScreen);
    const int alta = f->height();
    windowKey(f, Qt::Key_F10);
    pump();
    QApplication::setFont(carattere);
    ASSERT_TRUE(f->Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(f->DBG_CLI->rowCount(), 60);
    EXPECT_GT(f->height(), alta);
    const QRect schermo = f->screen()->availableGeometry();
    const QRect cornice = f->geometry().marginsAdded(f->windowHandle()->frameMargins());
    // From the title bar to the bottom edge (the width is the opening's).
    for (const QRect &c : {cornice, f->frameGeometry()}) {
        EXPECT_GE(c.top(), schermo.top());
        EXPECT_LE(c.bottom(), schermo.bottom()) << c.y() << " " << c.height() << " in " << schermo.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Cornice, EstrattoCresciuto, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return std::string(i.param ? "FrameNotYetKnown" : "FrameKnown");
                         });
