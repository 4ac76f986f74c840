// The batch-job frame on a small job of its own: the paired buttons run the
// job of their Tag and end in the reset, the progress bar repaints at most
// every tenth of a second while Esc is seen at every step, the end messages.

#include "batch/lavoro_base.h"

#include "lib/interfaccia/avanzamento.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>

using namespace vorn;
using namespace vorn::test;

namespace {

class Lavoro_prova : public Lavoro_base
{
public:
    Lavoro_prova()
        : Lavoro_base(nullptr, {.nome = QStringLiteral("FM_PROVA"),
                                .titolo = QStringLiteral(" Prova"),
                                .pulsanti = {{"TB_UNO", QStringLiteral(" UNO"), QString(), 1},
                                             {"TB_DUE", QStringLiteral(" DUE"), QString(), 2}}})
    {
    }
    // passi steps; an Esc arrives after each step of esc.
    void Lavoro(int tag) override
    {
        tag_lavori.push_back(tag);
        Operazione_lunga op(Barra(), QStringLiteral(" Prova "), false);
        op.mostra(QStringLiteral(" Fase in corso ..."));
        for (int i = 1; i <= passi; ++i) {
            if (op.abbandonato()) {
                fermato_a = i;
                break;
            }
            op.progresso(i, passi);
            if (std::find(esc.begin(), esc.end(), i) != esc.end())
                QApplication::postEvent(TB_EXIT, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
        ridisegni = Ridisegni_barra();
        stato = SB_INFO->simpleText();
        posizione = ProgressBar->value();
    }
    std::vector<int> tag_lavori, esc;
    int passi = 0, fermato_a = 0, ridisegni = 0, posizione = 0;
    QString stato;
};

struct Ambiente_lavoro
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Lavoro_prova f;
    qint64 ora = 0;
    Ambiente_lavoro()
    {
        // Each reading of the clock is 10 ms later.
        f.Imposta_orologio([this] { return ora += 10; });
        f.show();
        pump();
    }
};

} // namespace

TEST(LavoroBase, PairedButtonsRunTheJobOfTheirTagAndEndInTheReset)
{
    Ambiente_lavoro a;
    a.f.passi = 5;
    child<ui::ToolButton>(&a.f, "TB_DUE")->click();
    child<ui::ToolButton>(&a.f, "TB_UNO")->click();
    EXPECT_EQ(a.f.tag_lavori, (std::vector<int>{2, 1}));
    // While it ran: the phase text and the bar at the end; afterwards idle.
    EXPECT_EQ(a.f.stato, QStringLiteral(" Fase in corso ..."));
    EXPECT_EQ(a.f.posizione, 5);
    EXPECT_TRUE(a.f.SB_INFO->simpleText().isEmpty());
    EXPECT_EQ(a.f.ProgressBar->value(), 0);
    EXPECT_EQ(a.f.TB_PULIZIA, nullptr);
    EXPECT_EQ(a.f.TB_CONF, nullptr);
}

TEST(LavoroBase, TheBarRepaintsEveryTenthOfASecondAndEscIsSeenAtEveryStep)
{
    Ambiente_lavoro a;
    a.f.passi = 100;
    a.f.Esegui(1);
    // Steps 1, 11, 21 ... 91 (100 ms apart) and the last one.
    EXPECT_EQ(a.f.ridisegni, 11);
    EXPECT_EQ(a.f.posizione, 100);
    EXPECT_EQ(a.f.fermato_a, 0);

    // Esc after step 20 answered No goes on; after step 50 answered Yes the
    // job stops at the very next step.
    a.f.esc = {20, 50};
    a.servizi.prompts.answers = {ui::IDNO, ui::IDYES};
    a.f.Esegui(1);
    EXPECT_EQ(a.f.fermato_a, 51);
    ASSERT_EQ(a.servizi.prompts.calls.size(), 2u);
    for (const ui::PromptCall &c : a.servizi.prompts.calls) {
        EXPECT_EQ(c.text, QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(c.caption, QStringLiteral(" Prova "));
        EXPECT_TRUE(c.flags & ui::MB_DEFBUTTON2);
    }
}

TEST(LavoroBase, EndMessagesOfARestoreAndOfAReset)
{
    using F = Lavoro_base::Fine;
    const struct
    {
        F fine;
        int righe;
        bool scritto, abbandonato;
        const char *testo;
    } casi[] = {
        {F::Ripristino, 0, false, false, "ATTENZIONE ! Dati da ripristinare inesistenti."},
        {F::Ripristino, 4, true, false, "ATTENZIONE ! Ripristino terminato."},
        {F::Ripristino, 4, true, true, "ATTENZIONE ! Ripristino parzialmente effettuato."},
        {F::Ripristino, 4, false, false, "ATTENZIONE ! Dati da ripristinare inesistenti."},
        {F::Ripristino, 4, false, true, ""},
        {F::Azzeramento, 0, true, false, "ATTENZIONE ! Azzeramento terminato."},
        {F::Azzeramento, 0, true, true, "ATTENZIONE ! Azzeramento parzialmente effettuato."},
        {F::Azzeramento, 0, false, false, "ATTENZIONE ! Dati da ripristinare inesistenti."},
        {F::Azzeramento, 0, false, true, ""},
    };
    for (const auto &c : casi)
        EXPECT_EQ(Lavoro_base::Messaggio_fine(c.fine, c.righe, c.scritto, c.abbandonato), QString::fromUtf8(c.testo))
            << int(c.fine) << " " << c.righe << c.scritto << c.abbandonato;
}
