// The reset and the rebuild of the customers' turnover reached from the main
// menu: the year preset from the company, the questions of one year and of
// every year, No leaving the rows, the end messages, the figures by hand
// read back from CLSTOFAT, F4 and the layout.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_seclifat.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "support/ui_helpers.h"

#include <QProgressBar>

using namespace vorn;
using namespace vorn::test;

namespace {

// Drives the turnover reset and rebuild forms from the menu with key presses and checks the rows
// they leave in CLSTOFAT. SetUp seeds one customer's documents and two stale yearly rows. Each
// test then opens its form through apri, sets the year, queues the answers in servizi.prompts and
// presses F10. The answers must be queued before the key, because the questions are asked while it
// is handled. The recorded prompts pile up until calls is cleared, so a test reads either the
// first after clearing or the last through ultimo, and righe gives the rows as sortable text.
class MenuFatturato : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    Tabella ditta, causamag, fatture, ordcli, clstofat;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        for (auto [t, n] : {std::pair{&ditta, "DITTA"},
                            {&causamag, "CAUSAMAG"},
                            {&fatture, "FATTURE"},
                            {&ordcli, "ORDCLI"},
                            {&clstofat, "CLSTOFAT"}})
            apriTabella(*t, QString::fromLatin1(n));
        ditta.GoTop();
        // The year the forms preset comes from this row, so it is written whether or not the area
        // already has a company record.
        if (ditta.Eof())
            aggiungi(ditta, {{"DI_ANNOLAV", 2025}});
        else
            modifica(ditta, ditta.RecNo(), {{"DI_ANNOLAV", 2025}});
        // The causal decides the sign and the series: type F with FATTURATO1 adds to series 1,
        // type N with FATTURATO2 subtracts from series 2. That is how the two documents below end
        // up in FEB_1 and MAR_2.
        aggiungi(causamag, {{"CODICE", 1}, {"TIPO", QStringLiteral("F")}, {"FATTURATO1", QStringLiteral("S")}});
        aggiungi(causamag, {{"CODICE", 2}, {"TIPO", QStringLiteral("N")}, {"FATTURATO2", QStringLiteral("S")}});
        // 101/1: invoice of 120 (3 points) in February, credit note of 20
        // in series 2 in March; an order of 10.04.2025.
        aggiungi(fatture, {{"MMCC", 101},
                           {"SSSS", 1},
                           {"DATA", QDate(2025, 2, 14)},
                           {"CODCAUSA", 1},
                           {"TNET", 120},
                           {"TPUN", 3},
                           {"TGEN", 146.4},
                           {"INCASSO", 100}});
        aggiungi(fatture, {{"MMCC", 101},
                           {"SSSS", 1},
                           {"DATA", QDate(2025, 3, 3)},
                           {"CODCAUSA", 2},
                           {"TNET", 20},
                           {"TGEN", 24.4},
                           {"ACCONTO", 4}});
        // The order brings no amount to the expected figures; it only supplies the last order
        // date, kept apart from the last invoice date.
        aggiungi(ordcli, {{"MMCC", 101}, {"SSSS", 1}, {"DATA", QDate(2025, 4, 10)}});
        // Totals that no document supports, and different from each other: a 9 or a 7 read back
        // later tells which seeded row was left as it was.
        aggiungi(clstofat, {{"MMCC", 101}, {"SSSS", 1}, {"ANNO", 2025}, {"TOT_1", 9}});
        aggiungi(clstofat, {{"MMCC", 101}, {"SSSS", 1}, {"ANNO", 2024}, {"TOT_1", 7}});
    }
    void TearDown() override
    {
        // The list copies the pointers before any form is closed, so a global cleared by a close
        // does not disturb the loop; a form that was not opened is null and skipped.
        for (QWidget *f : std::initializer_list<QWidget *>{FM_SECLIAZZFAT, FM_SECLIAGGFAT})
            if (f)
                f->close();
        pump();
        // The menu goes after its forms have closed and their events have run, and before the base
        // fixture takes down what both rely on.
        m.reset();
        AppFixture::TearDown();
    }
    // Walks the records by number and skips the deleted ones, so a row removed by a run disappears
    // from the result even while its record is still counted. Refresh comes first because the
    // forms write through handles of their own.
    QStringList righe()
    {
        clstofat.Refresh();
        QStringList v;
        for (uint32_t r = 1; r <= clstofat.RecCount(); ++r) {
            clstofat.Go(r);
            if (clstofat.IsDeleted())
                continue;
            // An empty date prints as nothing, but the blanks before %9 and %10 remain: a row
            // without dates ends in two spaces, and the expected strings must keep them.
            v << QStringLiteral("%1 FEB_1=%2 MAR_2=%3 T1=%4 T2=%5 P=%6 G=%7 I=%8 %9 %10")
                     .arg(clstofat.GetInteger("ANNO"))
                     .arg(clstofat.GetDouble("FEB_1"))
                     .arg(clstofat.GetDouble("MAR_2"))
                     .arg(clstofat.GetDouble("TOT_1"))
                     .arg(clstofat.GetDouble("TOT_2"))
                     .arg(clstofat.GetDouble("TOTPUNTI"))
                     .arg(clstofat.GetDouble("TOTGEN"))
                     .arg(clstofat.GetDouble("TOTINC"))
                     .arg(clstofat.GetDate("DATA_U_FAT").toString(QStringLiteral("dd.MM.yyyy")))
                     .arg(clstofat.GetDate("DATA_U_ORD").toString(QStringLiteral("dd.MM.yyyy")));
        }
        // The year leads each line, so sorting puts 2024 before 2025 wherever the records lie in
        // the table.
        v.sort();
        return v;
    }
    // Gives an empty string when nothing was asked, so a missing message fails the comparison
    // instead of reading the last item of an empty list.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // The slot is the form's global pointer, taken by reference so that the value set by the click
    // is seen here. It returns null if the form did not open, which the caller must assert; fatal
    // assertions cannot be used in a function that returns a value.
    template <class F> F *apri(const char *voce, F *&slot)
    {
        EXPECT_TRUE(m->Voce(QString::fromLatin1(voce))->isEnabled());
        m->Clic_voce(QString::fromLatin1(voce));
        pump();
        if (slot)
            showActive(slot);
        return slot;
    }
    void layout(QWidget *f)
    {
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the faults themselves.
        EXPECT_EQ(ui::layoutFaults(f), QStringList());
        EXPECT_EQ(ui::textFitFaults(f), QStringList());
    }
};

// The seeded 2024 row unchanged: its 7, zeros elsewhere and two empty dates.
const QString kVecchia2024 = QStringLiteral("2024 FEB_1=0 MAR_2=0 T1=7 T2=0 P=0 G=0 I=0  ");
// 120 in February series 1, -20 in March series 2, grand total 146,4 -
// 24,4 = 122, collected 100 + (0 - 4) = 96.
const QString kNuova2025 =
    QStringLiteral("2025 FEB_1=120 MAR_2=-20 T1=120 T2=-20 P=3 G=122 I=96 03.03.2025 10.04.2025");

} // namespace

TEST_F(MenuFatturato, RebuildOfTheWorkingYearFromTheMenu)
{
    TFM_SECLIAGGFAT *f = apri("SECLIAGGFAT", FM_SECLIAGGFAT);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Clienti - Ripristino Fatturato / Punti / Date"));
    EXPECT_EQ(f->TB_CONF->toolTip(), QStringLiteral("F10 - Conferma l' aggiornamento fatturato"));
    EXPECT_EQ(f->AE_ANNO->text().trimmed(), QStringLiteral("2025"));
    EXPECT_FALSE(f->ProgressBar->isVisible());
    layout(f);

    servizi.prompts.answers = {ui::IDNO};
    press(f->AE_ANNO, Qt::Key_F10);
    // The whole list is compared, so after No the question must be the only prompt, with no end
    // message behind it.
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral(
                  "ATTENZIONE !\n\nRipristino progressivi Fatturato/Punti/Date dell'anno 2025\n\nConfermi ?")});
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Clienti "));
    EXPECT_EQ(righe().size(), 2);

    // One answer is enough for two prompts: it goes to the question, and the end message is
    // recorded without one of its own.
    servizi.prompts.answers = {ui::IDYES};
    press(f->AE_ANNO, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Ripristino terminato."));
    // Only the chosen year is rebuilt: the stale 9 of 2025 gives way to 120, while 2024 keeps its
    // 7.
    EXPECT_EQ(righe(), (QStringList{kVecchia2024, kNuova2025}));
    EXPECT_EQ(f->AE_ANNO->text().trimmed(), QStringLiteral("2025"));

    // F4 puts the working year back.
    f->AE_ANNO->setText(QStringLiteral("19"));
    press(f->AE_ANNO, Qt::Key_F4);
    EXPECT_EQ(f->AE_ANNO->text().trimmed(), QStringLiteral("2025"));

    // Every year: the 2024 row has no documents and goes.
    f->AE_ANNO->clear();
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    press(f->AE_ANNO, Qt::Key_F10);
    ASSERT_FALSE(servizi.prompts.texts().isEmpty());
    EXPECT_EQ(servizi.prompts.texts().first(),
              QStringLiteral("ATTENZIONE !\n\nSi è deciso di non selezionare l'Anno.\n\nVerranno ripristinati i "
                             "progressivi dei Fatturati/Punti/Date\ndi tutti gli esercizi della ditta.\n\nConfermi ?"));
    // The 2025 figures are the same after a second rebuild, 120 and not 240: a run starts from
    // nothing instead of adding to the row it finds.
    EXPECT_EQ(righe(), QStringList{kNuova2025});
}

TEST_F(MenuFatturato, ResetOfOneYearAndOfAllFromTheMenu)
{
    TFM_SECLIAZZFAT *f = apri("SECLIAZZFAT", FM_SECLIAZZFAT);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Clienti - Azzeramento Fatturato / Punti / Date"));
    EXPECT_EQ(f->TB_CONF->toolTip(), QStringLiteral("F10 - Conferma l' azzeramento fatturato"));
    EXPECT_EQ(f->AE_ANNO->text().trimmed(), QStringLiteral("2025"));
    layout(f);

    // Replaces the preset 2025, to show that the year in the field is the one reset.
    f->AE_ANNO->setText(QStringLiteral("2024"));
    servizi.prompts.answers = {ui::IDYES};
    press(f->AE_ANNO, Qt::Key_F10);
    EXPECT_EQ(
        servizi.prompts.texts().first(),
        QStringLiteral("ATTENZIONE !\n\nAzzeramento progressivi Fatturato/Punti/Date dell'anno 2024\n\nConfermi ?"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Azzeramento terminato."));
    // The reset removes the row of 2024 rather than zeroing it, and 2025 still holds its seeded 9.
    EXPECT_EQ(righe(), QStringList{QStringLiteral("2025 FEB_1=0 MAR_2=0 T1=9 T2=0 P=0 G=0 I=0  ")});

    // The same year again: its row is already gone, so the run ends with the message for no data
    // instead of the one for success.
    f->AE_ANNO->setText(QStringLiteral("2024"));
    servizi.prompts.answers = {ui::IDYES};
    press(f->AE_ANNO, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));

    // 0 means every year.
    f->AE_ANNO->setText(QStringLiteral("0"));
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    press(f->AE_ANNO, Qt::Key_F10);
    EXPECT_TRUE(servizi.prompts.texts().first().startsWith(
        QStringLiteral("ATTENZIONE !\n\nSi è deciso di non selezionare l'Anno.\n\nVerranno azzerati i progressivi")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Azzeramento terminato."));
    EXPECT_TRUE(righe().isEmpty());
    f->close();
    // The closed form clears its global pointer only once the pending events have run.
    pump();
    EXPECT_EQ(FM_SECLIAZZFAT, nullptr);
}

// With CLSTOFAT held by another workstation (the retry refused), the reset of
// one year tells that nothing was found, that of every year tells nothing;
// no row is touched.
TEST_F(MenuFatturato, ResetWithTheTableHeldElsewhere)
{
    TFM_SECLIAZZFAT *f = apri("SECLIAZZFAT", FM_SECLIAZZFAT);
    ASSERT_NE(f, nullptr);
    // The fixture's own handle has to be closed first, or altra could not take the table for
    // itself.
    clstofat.Close();
    Tabella altra(QStringLiteral("CLSTOFAT")), catalogo(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(true, {&altra}, {}, catalogo, false));
    const struct
    {
        const char *anno;
        // The end message expected, or null where the run must finish without one.
        const char *fine;
    } casi[] = {{"2024", "ATTENZIONE ! Dati inesistenti con le selezioni impostate."}, {"0", nullptr}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.anno);
        servizi.prompts.calls.clear();
        // Yes confirms the reset, No refuses the retry on the held table.
        servizi.prompts.answers = {ui::IDYES, ui::IDNO};
        f->AE_ANNO->setText(QString::fromLatin1(c.anno));
        press(f->AE_ANNO, Qt::Key_F10);
        const QStringList t = servizi.prompts.texts();
        // For 2024 the prompts are question, lock notice and end message, three in all; for 0 they
        // are the first two. The check is fatal because the next line reads the second one by
        // index.
        ASSERT_EQ(t.size(), c.fine ? 3 : 2) << t.join(u'|').toStdString();
        EXPECT_TRUE(t.at(1).contains(QStringLiteral("bloccato da altro utente"))) << t.at(1).toStdString();
        if (c.fine) {
            EXPECT_EQ(t.last(), QString::fromLatin1(c.fine));
        }
    }
    // The table must be released before the fixture can open it again and count the rows.
    altra.Close();
    apriTabella(clstofat, QStringLiteral("CLSTOFAT"));
    EXPECT_EQ(righe().size(), 2);
}
