// The order state restore through its form: a date left is completed, a
// wrong one reported and emptied; a selection without orders is told
// without taking the header table (another workstation may hold it); with
// orders the headers are taken, reindexed and their states written.

#include "batch/u_seordcripsta.h"

#include "lib/archivi/archivi.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>

using namespace vorn;
using namespace vorn::test;

// Runs the job twice on one form. The first run selects ZZ, which matches nothing, while the
// headers are held elsewhere; the second must find the order. The test never clears ZZ itself, so
// the second run passes only if the form no longer applies that selection.
TEST(RipristinoStatoForm, NoOrderInTheSelectionLeavesTheHeadersAlone)
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    uint32_t testata = 0;
    {
        Tabella ordcli, ordmovc;
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        testata = aggiungi(ordcli, {{"NUMERO", 1}, {"DATA", QDate(2025, 3, 1)}, {"STATO", QStringLiteral("I")}});
        aggiungi(ordmovc, {{"NUMERO", 1}, {"DATA", QDate(2025, 3, 1)}, {"QTAORD", 5}, {"QTACONS", 5}});
    }
    QPointer<TFM_SEORDCRIPSTA> p = new TFM_SEORDCRIPSTA(nullptr);
    TFM_SEORDCRIPSTA &f = *p;
    f.show();
    pump();

    // Another workstation holds the headers exclusively.
    {
        Tabella altra(QStringLiteral("ORDCLI"));
        Tabella catalogo(QStringLiteral("TABM2"));
        // If this open failed, the first run would prove nothing about a held table, hence the
        // assert. The handle lives only to the end of the block, which frees the headers for the
        // second run.
        ASSERT_TRUE(Apri_archivi(true, {&altra}, {}, catalogo, false));
        f.ED_SIGLA->setText(QStringLiteral("ZZ"));
        servizi.prompts.answers = {ui::IDYES, ui::IDNO};
        press(f.ED_SIGLA, Qt::Key_F10);
        EXPECT_EQ(servizi.prompts.texts(),
                  (QStringList{QStringLiteral("Ripristino stato. Confermi ?"),
                               QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate.")}));
    }

    // The gauge shows its percentage while the headers are reindexed and
    // rewritten, and hides it again at the end.
    bool testo = false;
    // The flag latches: the percentage is hidden again by the time press() returns, so it can only
    // be sampled from inside the job, at each change of value.
    QObject::connect(f.Gauge, &QProgressBar::valueChanged, [&] { testo = testo || f.Gauge->isTextVisible(); });
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    press(f.ED_SIGLA, Qt::Key_F10);
    EXPECT_TRUE(testo);
    EXPECT_FALSE(f.Gauge->isTextVisible());
    EXPECT_EQ(servizi.prompts.texts(), (QStringList{QStringLiteral("Ripristino stato. Confermi ?"),
                                                    QStringLiteral("Ripristino stato terminato.")}));
    Tabella ordcli;
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    // Rebuilding the indexes does not renumber records, so the number noted at the start still
    // points to the same header.
    ordcli.Go(testata);
    EXPECT_EQ(ordcli.GetTrimString("STATO"), QStringLiteral("E"));
    f.close();
    pump();
}

TEST(RipristinoStatoForm, ADateLeftIsCompletedAndAWrongOneEmptied)
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    QPointer<TFM_SEORDCRIPSTA> p = new TFM_SEORDCRIPSTA(nullptr);
    TFM_SEORDCRIPSTA &f = *p;
    f.show();
    pump();
    const struct
    {
        const char *digitato, *dopo;
        // The first input has a two-digit year and two blanks filling the ten places of the date;
        // it becomes 2025. The second has the right form but names a day that February lacks, so
        // only the empty mask remains.
        bool messaggio;
    } casi[] = {{"01.03.25  ", "01.03.2025", false}, {"31.02.2025", "  .  .    ", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.digitato);
        servizi.prompts.calls.clear();
        // The check runs when the field is left, so each case must first put the focus back on it
        // for Tab to take away.
        f.ME_DATAINI->setFocus();
        pump();
        f.ME_DATAINI->setDateText(QString::fromLatin1(c.digitato));
        press(f.ME_DATAINI, Qt::Key_Tab);
        pump();
        EXPECT_EQ(f.ME_DATAINI->dateText(), QString::fromLatin1(c.dopo));
        // The message quotes the rejected date literally; another failing case would need its own
        // text here.
        EXPECT_EQ(servizi.prompts.texts(),
                  c.messaggio ? QStringList{QStringLiteral("ATTENZIONE ! 31.02.2025 non è una data valida")}
                              : QStringList{});
    }
    f.close();
    pump();
}

// The checks of the selection at F10: the message, the focus on the field
// named and the input kept; no question is asked.
TEST(RipristinoStatoForm, WrongRangesAreRefusedBeforeTheQuestion)
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    QPointer<TFM_SEORDCRIPSTA> p = new TFM_SEORDCRIPSTA(nullptr);
    TFM_SEORDCRIPSTA &f = *p;
    // The window must be active, since QApplication::focusWidget() is compared below.
    showActive(&f);
    const QString date = QStringLiteral("ATTENZIONE ! Selezione date errata."),
                  numeri = QStringLiteral("ATTENZIONE ! Selezione numeri errata.");
    // A range is refused when reversed (9 to 1) and also when it has a start but no end (5 to
    // blank).
    const struct
    {
        const char *dal, *al, *da, *a;
        QString messaggio;
        QWidget *fuoco;
    } casi[] = {
        {"31.03.2025", "01.03.2025", "", "", date, f.ME_DATAINI},
        {"01.03.2025", "", "", "", date, f.ME_DATAINI},
        {"", "", "9", "1", numeri, f.AE_NUMEROINI},
        {"", "", "5", "", numeri, f.AE_NUMEROINI},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.messaggio.toStdString() + " " + c.dal + c.a);
        servizi.prompts.calls.clear();
        // All four fields are rewritten on each pass. The number cases need blank dates, or the
        // wrong dates of the case before would be reported instead.
        f.ME_DATAINI->setDateText(*c.dal ? QString::fromLatin1(c.dal) : ui::DateEdit::kEmpty);
        f.ME_DATAFIN->setDateText(*c.al ? QString::fromLatin1(c.al) : ui::DateEdit::kEmpty);
        f.AE_NUMEROINI->setText(QString::fromLatin1(c.da));
        f.AE_NUMEROFIN->setText(QString::fromLatin1(c.a));
        press(f.ED_SIGLA, Qt::Key_F10);
        pump();
        // Comparing the whole list also proves that the confirmation was not asked.
        EXPECT_EQ(servizi.prompts.texts(), QStringList{c.messaggio});
        EXPECT_EQ(QApplication::focusWidget(), c.fuoco);
        EXPECT_EQ(f.AE_NUMEROINI->text(), QString::fromLatin1(c.da));
    }
    f.close();
    pump();
}
