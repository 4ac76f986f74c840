// The cost restores and the order deletion reached from the main menu: the
// questions with their counts, the summary, the checks of the selection,
// the figures and the records read back after each job.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_secosti.h"
#include "batch/u_seordelim.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture for the restore and deletion jobs. It opens the main menu on a fresh test area and keeps
// ARTICOLI open on its own handle, so that a test can read back what a form wrote to article A1.
// A1 starts with IMPEGNATO 4, the same quantity that order 8 still owes in the customer order
// test, so deleting that order must bring the figure to exactly 0.
class MenuRipristini : public AppFixture
{
protected:
    // Built after AppFixture::SetUp and released before AppFixture::TearDown, so the menu lives
    // entirely inside the base fixture's area.
    std::unique_ptr<TFM_MENU> m;
    Tabella articoli;
    // Record number of article A1, passed to numero() to read its figures again after a job.
    uint32_t a1 = 0;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        // The session has to name the fixture's year and company before a menu item is clicked,
        // since the forms are opened from the menu without being told which area to use.
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        // Made equal so that archives and program show no difference in revision when the menu
        // items are used.
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")}, {"IMPEGNATO", 4}});
        // This handle stays open for the whole test, so the locks it holds are released here: the
        // jobs have to write to the same article record.
        articoli.Unlock(0);
    }
    void TearDown() override
    {
        // The element type is spelled out because the four pointers belong to different form
        // classes, and a plain braced list could not deduce a common type. A test opens one of
        // these forms, so the other pointers are null and are skipped.
        for (QWidget *w : std::initializer_list<QWidget *>{FM_SEORDFRICO, FM_SEARTRCU, FM_SEORDCELIM, FM_SEORDFELIM})
            if (w)
                w->close();
        // Lets the events raised by closing the form run while the menu still exists; only then is
        // the menu destroyed.
        pump();
        m.reset();
        AppFixture::TearDown();
    }
    // Text of the latest prompt, or an empty string when nothing was asked. The check matters
    // because last() on an empty list is not allowed; this way a missing prompt shows up as a
    // failed comparison.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // Reads a numeric field of ARTICOLI as it is now. Refresh comes first because the form changed
    // the record outside this handle, and without it an old value could be compared. The call
    // leaves articoli positioned on record r.
    double numero(uint32_t r, const char *f)
    {
        articoli.Refresh();
        articoli.Go(r);
        return articoli.GetDouble(f);
    }
};

} // namespace

TEST_F(MenuRipristini, OrderedCostRestoredWithItsCount)
{
    Tabella ordmovf;
    apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
    // A single line of type A, so the vehicle button has nothing to restore while the article
    // button counts one code. The discounts apply one after the other: 100 becomes 90, then 85.5,
    // then 83.79. Adding them up to 17 % would give 83 instead, so the expected cost tells the two
    // methods apart.
    aggiungi(ordmovf, {{"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QStringLiteral("A1")},
                       {"NUMERO", 10},
                       {"DATA", QDate(2025, 2, 1)},
                       {"PREZZO", 100},
                       {"SCONTO1", 10},
                       {"SCONTO2", 5},
                       {"SCONTOLIST", 2}});
    m->Clic_voce(QStringLiteral("SEORDFRICO"));
    pump();
    TFM_SEORDFRICO *f = FM_SEORDFRICO;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Ordini Fornitori - Ripristino Costo Ordinato Articoli e Mezzi"));
    EXPECT_EQ(f->TB_CONF->text(), QStringLiteral(" Ripristino Articoli"));
    EXPECT_EQ(f->TB_CONFMEZ->text(), QStringLiteral(" Ripristino Mezzi"));

    // No vehicle lines.
    f->TB_CONFMEZ->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati da ripristinare inesistenti."));

    // First pass answered No: the question must already carry the right count, and the cost must
    // still be 0 afterwards.
    servizi.prompts.answers = {ui::IDNO};
    f->TB_CONF->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nRipristino Costo e Data Ordinato Articoli.\n\nVerranno "
                                       "ripristinati 1 codici.\n\nConfermi ?"));
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Ripristino "));
    EXPECT_EQ(numero(a1, "COSTO_ORD"), 0);

    // Two answers are needed, Yes for the question and OK for the closing summary.
    servizi.prompts.answers = {ui::IDYES, ui::IDOK};
    f->TB_CONF->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nArticoli puliti 0 su 1\n\nArticoli ripristinati 1 su 1\n\n"
                                       "Operazione Terminata."));
    // 100 less 10 %, 5 % and 2 %.
    EXPECT_DOUBLE_EQ(numero(a1, "COSTO_ORD"), 83.79);
    // numero() has just refreshed the table, so the date is read from the same updated record as
    // the cost.
    articoli.Go(a1);
    EXPECT_EQ(articoli.GetDate("DATA_C_ORD"), QDate(2025, 2, 1));
    // The status bar must be left empty when the job ends.
    EXPECT_TRUE(f->SB_INFO->simpleText().isEmpty());
}

TEST_F(MenuRipristini, LastCostRestoreAsksFirst)
{
    m->Clic_voce(QStringLiteral("SEARTRCU"));
    pump();
    TFM_SEARTRCU *f = FM_SEARTRCU;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Articoli / Mezzi - Ripristino Costo Ultimo e Precedente"));
    ASSERT_NE(f->TB_PULIZIA, nullptr);
    EXPECT_EQ(f->TB_PULIZIA->text(), QStringLiteral(" Pulizia"));
    EXPECT_EQ(f->TB_CONFMEZ->text(), QStringLiteral(" Ripristina Mezzi"));
    servizi.prompts.answers = {ui::IDNO};
    f->TB_CONF->click();
    pump();
    // After a No there must be no second message, so the log holds the question alone.
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    // Just the opening of the question is compared; the rest of its wording is left free.
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nRipristino Costo/Data Ultimo e Precedente.\n\n")));
    // Nothing to restore.
    servizi.prompts.answers = {ui::IDYES};
    // The same button, this time confirmed: the test wrote no movements, so the job ends with the
    // message for missing data.
    f->TB_CONF->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati da ripristinare inesistenti."));
}

TEST_F(MenuRipristini, CustomerOrdersDeletedAfterTheChecks)
{
    Tabella ordcli, ordmovc;
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    // Order 7 delivered, order 8 still owing 4 of A1.
    for (auto [n, ord, cons] : {std::tuple{7, 3.0, 3.0}, {8, 5.0, 1.0}}) {
        // n serves as both order number and day, giving order 7 on 7 March and order 8 on 8 March.
        // Both fall within the dates and numbers selected later, so the status alone decides which
        // one is deleted.
        aggiungi(ordcli, {{"NUMERO", n}, {"DATA", QDate(2025, 3, n)}});
        aggiungi(ordmovc, {{"NUMERO", n},
                           {"DATA", QDate(2025, 3, n)},
                           {"DETTAGLIO", 1},
                           {"TIPO", QStringLiteral("A")},
                           {"ARTICOLO", QStringLiteral("A1")},
                           {"QTAORD", ord},
                           {"QTACONS", cons}});
    }
    // Both tables are closed so that the test does not hold them open while the deletion works on
    // them.
    ordcli.Close();
    ordmovc.Close();
    // An administrator is not asked for the password, so the answers queued below are enough to
    // complete the run. The supplier test covers the other path.
    Sessione_corrente().Amministratore = true;
    m->Clic_voce(QStringLiteral("SEORDCELIM"));
    pump();
    TFM_SEORDCELIM *f = FM_SEORDCELIM;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Ordini Clienti - Eliminazione"));
    EXPECT_EQ(f->TB_CONF->text(), QStringLiteral(" F10 - Conferma eliminazione"));
    ASSERT_EQ(f->CB_STATO->count(), 4);
    EXPECT_EQ(f->CB_STATO->itemText(1), QStringLiteral("Evaso e Parzialmente evaso"));

    // Rows follow the order of the checks: the first four fill one more field each time and expect
    // the message for the next empty one. The last two have everything filled but one range
    // reversed, dates first and then numbers.
    const struct
    {
        const char *da, *a, *n1, *n2, *messaggio;
    } controlli[] = {
        {"", "", "", "", "ATTENZIONE ! Selezionare la data iniziale."},
        {"01.03.2025", "", "", "", "ATTENZIONE ! Selezionare la data finale."},
        {"01.03.2025", "31.03.2025", "", "", "ATTENZIONE ! Selezionare il numero iniziale."},
        {"01.03.2025", "31.03.2025", "1", "", "ATTENZIONE ! Selezionare il numero finale."},
        {"31.03.2025", "01.03.2025", "1", "9", "ATTENZIONE ! Selezione date errata."},
        {"01.03.2025", "31.03.2025", "9", "1", "ATTENZIONE ! Selezione numeri errata."},
    };
    for (const auto &c : controlli) {
        // An empty string in the table stands for an unset date, which the date control wants as
        // its own kEmpty value; the number fields take the empty text as it is.
        f->ME_DATAINI->setDateText(*c.da ? QString::fromLatin1(c.da) : ui::DateEdit::kEmpty);
        f->ME_DATAFIN->setDateText(*c.a ? QString::fromLatin1(c.a) : ui::DateEdit::kEmpty);
        f->AE_NUMEROINI->setText(QString::fromLatin1(c.n1));
        f->AE_NUMEROFIN->setText(QString::fromLatin1(c.n2));
        f->Esegui(0);
        EXPECT_EQ(ultimo(), QString::fromLatin1(c.messaggio));
    }

    // "Evaso" (the first item) takes order 7 only.
    f->ME_DATAINI->setDateText(QStringLiteral("01.03.2025"));
    f->ME_DATAFIN->setDateText(QStringLiteral("31.03.2025"));
    f->AE_NUMEROINI->setText(QStringLiteral("1"));
    f->AE_NUMEROFIN->setText(QStringLiteral("9"));
    // Yes for the confirmation, OK for the closing message.
    servizi.prompts.answers = {ui::IDYES, ui::IDOK};
    f->Esegui(0);
    pump();
    // The prompts of the six refused selections are still in the log, so the confirmation is
    // looked up from the end: it is the one before the closing message.
    EXPECT_EQ(servizi.prompts.calls.at(servizi.prompts.calls.size() - 2).text,
              QStringLiteral("Eliminazione Ordini Clienti. Confermi ?"));
    EXPECT_EQ(ultimo(), QStringLiteral("Eliminazione terminata."));
    // The run leaves a numbered file in the second common area. The first deletion gives number 1
    // and the next one, checked further down, gives number 2.
    EXPECT_TRUE(QFileInfo::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_Z_ORDCLI1.DBF"))));
    // Reopened to see which orders are left, then closed again before the second deletion.
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    QList<int> rimasti;
    for (ordcli.GoTop(); !ordcli.Eof(); ordcli.Skip(1))
        rimasti << ordcli.GetInteger("NUMERO");
    EXPECT_EQ(rimasti, QList<int>{8});
    ordcli.Close();
    // Order 7 had 3 ordered and 3 delivered, so it owed nothing and the committed quantity stays
    // at 4.
    EXPECT_EQ(numero(a1, "IMPEGNATO"), 4);

    // "Evaso e Parzialmente evaso" takes order 8 and gives back its 4.
    f->ME_DATAINI->setDateText(QStringLiteral("01.03.2025"));
    // The selection is typed again for the second run rather than relying on what the first left
    // in the form.
    f->ME_DATAFIN->setDateText(QStringLiteral("31.03.2025"));
    f->AE_NUMEROINI->setText(QStringLiteral("1"));
    f->AE_NUMEROFIN->setText(QStringLiteral("9"));
    f->CB_STATO->setCurrentIndex(1);
    servizi.prompts.answers = {ui::IDYES, ui::IDOK};
    f->Esegui(0);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("Eliminazione terminata."));
    // Order 8 had 5 ordered and 1 delivered: the 4 still owed are taken off the 4 committed,
    // leaving 0.
    EXPECT_EQ(numero(a1, "IMPEGNATO"), 0);
    EXPECT_TRUE(QFileInfo::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_Z_ORDCLI2.DBF"))));
    // After a completed run the status goes back to the first item, although the second had been
    // chosen.
    EXPECT_EQ(f->CB_STATO->currentIndex(), 0);
}

TEST_F(MenuRipristini, SupplierOrderDeletionHasItsOwnStates)
{
    m->Clic_voce(QStringLiteral("SEORDFELIM"));
    pump();
    TFM_SEORDFELIM *f = FM_SEORDFELIM;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Ordini Fornitori - Eliminazione"));
    // One state fewer than for customer orders: here the second item is the partly delivered state
    // alone, not the combined one, so the same index means something different in the two forms.
    EXPECT_EQ(f->CB_STATO->count(), 3);
    EXPECT_EQ(f->CB_STATO->itemText(1), QStringLiteral("Parzialmente evaso"));
    // Not an administrator: the password is asked after the question; given
    // up, nothing happens and the selection stays.
    Sessione_corrente().Amministratore = false;
    f->ME_DATAINI->setDateText(QStringLiteral("01.03.2025"));
    f->ME_DATAFIN->setDateText(QStringLiteral("31.03.2025"));
    f->AE_NUMEROINI->setText(QStringLiteral("1"));
    f->AE_NUMEROFIN->setText(QStringLiteral("9"));
    // Yes is the only answer queued, because the run must stop at the password and never reach a
    // closing message.
    servizi.prompts.answers = {ui::IDYES};
    bool chiesta = false;
    // Set up before Esegui, which does not return while the password dialog is open. Escape in the
    // password field gives up, and the flag proves that the dialog really appeared.
    driveModal({[&chiesta](QWidget *w) {
        chiesta = true;
        press(child<QLineEdit>(w, "ED_PSW"), Qt::Key_Escape);
    }});
    f->Esegui(0);
    pump();
    EXPECT_TRUE(chiesta);
    // Nothing was prompted earlier in this test, so the first entry of the log is the
    // confirmation.
    EXPECT_EQ(servizi.prompts.calls.front().text, QStringLiteral("Eliminazione Ordini Fornitori. Confermi ?"));
    EXPECT_EQ(servizi.prompts.calls.front().caption, QStringLiteral(" Ordini Fornitori "));
    // The numbered file that a completed deletion leaves behind must be missing.
    EXPECT_FALSE(QFileInfo::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_Z_ORDFOR1.DBF"))));
    EXPECT_EQ(f->ME_DATAINI->dateText(), QStringLiteral("01.03.2025"));
    EXPECT_EQ(f->AE_NUMEROFIN->text(), QStringLiteral("9"));
}
