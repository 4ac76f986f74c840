/*
 * Drives the form that hides menu items from a user, and the form that changes a password, against
 * the encrypted users table, then reads the table to see what was stored. Most tests follow one
 * path: open the form, queue a record number, let the form ask for a user through the replaced
 * list hook, tick rows, save or copy, close, read the four list fields. A ticked row is a hidden
 * item, and its name is kept between "|" signs. The queued choices and the recorded list calls are
 * shared by the hook and the tests.
 */
#include "app/avvio.h"
#include "app/u_pswutente.h"
#include "app/u_splash.h"
#include "app/u_utenti.h"

#include "app_fixture.h"

#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/schema/password_utenti.h"
#include "lists/u_listanew.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "support/ui_helpers.h"

#include <QLabel>
#include <QLineEdit>

#include <QTreeWidget>
#include <deque>

using namespace vorn;
using namespace vorn::test;

namespace {

// The order matters: names fill ATTIVA first and spill into the next field, and liste() returns
// the values in this order.
const char *const kListe[4] = {"ATTIVA", "ATTIVAA", "ATTIVAB", "ATTIVAC"};

class Utenti : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The users list: the test's choices in turn, then Esc.
        Ganci_lib().liste.lista = [this](Tabella &t, const Parametri_lista &p) {
            // Recorded before the queue is looked at, so a list left without a choice is counted
            // too.
            liste_aperte.push_back(p);
            if (scelte.empty())
                return 0;
            // A choice serves one list only; the next list finds the queue shorter, or empty and
            // so left as with Esc.
            const int r = scelte.front();
            scelte.pop_front();
            // The record is both made current in the caller's table and returned, so the caller
            // can rely on either.
            t.Go(uint32_t(r));
            return r;
        };
    }
    // Replaces the whole queue, so a choice left from an earlier step cannot be taken. False means
    // that no user was chosen.
    bool scegli(TFM_UTENTI *f, int record)
    {
        scelte = {record};
        return f->Seleziona_utente();
    }
    // Record numbers, the front one first; empty stands for Esc.
    std::deque<int> scelte;
    // Grows by one entry for each list opened in the test, so back() is the latest.
    std::vector<Parametri_lista> liste_aperte;

    // A failed ASSERT leaves the test body at once, but this still runs, so a form left open is
    // closed here before the base fixture goes down.
    void TearDown() override
    {
        // The casts give both pointers one type, which the braced list needs for the deduction.
        for (QWidget *f : {static_cast<QWidget *>(FM_UTENTI), static_cast<QWidget *>(FM_PSWUTENTE)})
            if (f)
                f->close();
        pump();
        AppFixture::TearDown();
    }
    // The form comes back with no user chosen and its tree disabled. The pointer is good only
    // until chiudi(), so a test that opens the form again must take the new one.
    TFM_UTENTI *apri()
    {
        TFM_UTENTI *f = ui::openUncounted(FM_UTENTI);
        showActive(f);
        return f;
    }
    static void chiudi()
    {
        if (FM_UTENTI)
            FM_UTENTI->close();
        pump();
    }
    // Reads the stored fields, not the form, so it shows only what has been saved.
    QStringList liste(int rec)
    {
        QStringList r;
        for (const char *c : kListe)
            r << campo_utente(rec, c);
        return r;
    }
    // Column 2 holds the item's name, column 1 its caption. The match is exact, so "N1" does not
    // find "N11". A save rebuilds the tree, so a row must be looked up again after it.
    static QTreeWidgetItem *riga(TFM_UTENTI *f, const QString &nome)
    {
        for (QTreeWidgetItemIterator it(f->TV_MENU); *it; ++it)
            if ((*it)->text(2) == nome)
                return *it;
        return nullptr;
    }
    // isHidden() tells whether the button itself was hidden, whatever the state of its parents.
    // The name must belong to an existing child.
    static bool visibile(TFM_UTENTI *f, const char *n)
    {
        return !f->findChild<QWidget *>(QLatin1String(n))->isHidden();
    }
};

} // namespace

TEST_F(Utenti, HiddenItemsOfAUserAreSavedInHisFourLists)
{
    TFM_UTENTI *f = apri();
    EXPECT_EQ(f->statusBar()->simpleText(), QStringLiteral(" Selezionare l'utente"));
    EXPECT_FALSE(f->TV_MENU->isEnabled());
    EXPECT_TRUE(visibile(f, "TB_UTENTE"));
    EXPECT_FALSE(visibile(f, "TB_CONF"));
    EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("TV_MENUBanda"))->text(),
              QStringLiteral("Attiva - Disattiva Menu"));
    // Eight menus plus the unused row, which comes last, at index 8.
    ASSERT_EQ(f->TV_MENU->topLevelItemCount(), 9);
    // Every top row, the unused one too, in blue, bold and upper case.
    EXPECT_EQ(f->TV_MENU->topLevelItem(8)->text(1), QStringLiteral("INUTILIZZATO"));
    for (int i = 0; i < 9; ++i) {
        QTreeWidgetItem *top = f->TV_MENU->topLevelItem(i);
        EXPECT_EQ(top->text(1), top->text(1).toUpper()) << i;
        EXPECT_TRUE(top->font(1).bold()) << i;
        EXPECT_EQ(top->foreground(1).color(), QColor(Qt::blue)) << i;
    }
    // These names have no row, so this form offers no way to hide them.
    for (const char *escluso : {"VARIE", "ADMIN", "CIRCA"})
        EXPECT_FALSE(riga(f, QLatin1String(escluso))) << escluso;

    // The list left without a choice: nothing selected.
    EXPECT_FALSE(f->Seleziona_utente());
    EXPECT_FALSE(f->Utente_selezionato());
    ASSERT_EQ(liste_aperte.size(), 1u);
    EXPECT_EQ(liste_aperte[0].titolo, QStringLiteral("Utenti"));
    ASSERT_EQ(liste_aperte[0].colonne.size(), 2u);
    EXPECT_EQ(liste_aperte[0].colonne[0].campo, QStringLiteral("UTENTE"));
    EXPECT_EQ(liste_aperte[0].colonne[0].didascalia, QStringLiteral("User-ID"));
    EXPECT_EQ(liste_aperte[0].colonne[1].didascalia, QStringLiteral("Utente"));

    ASSERT_TRUE(scegli(f, 1));
    EXPECT_EQ(f->statusBar()->simpleText(), QStringLiteral(" Utente : MARIO - Mario Rossi"));
    EXPECT_TRUE(f->TV_MENU->isEnabled());
    EXPECT_TRUE(visibile(f, "TB_CONF") && visibile(f, "TB_COPIA") && !visibile(f, "TB_UTENTE"));
    // Saving without changes: "|" in each list.
    f->Salva();
    chiudi();
    // An empty list is stored as a single "|", not as an empty string.
    EXPECT_EQ(liste(1), QStringList(4, QStringLiteral("|")));

    f = apri();
    ASSERT_TRUE(scegli(f, 1));
    riga(f, QStringLiteral("DOCUMENTI"))->setCheckState(0, Qt::Checked);
    f->Salva();
    EXPECT_FALSE(f->Utente_selezionato()) << "back to no user after the save";
    // Loaded again: only that row ticked.
    ASSERT_TRUE(scegli(f, 1));
    // Counting over the whole tree catches a tick too many, which looking at DOCUMENTI alone would
    // miss.
    int spuntate = 0;
    for (QTreeWidgetItemIterator it(f->TV_MENU); *it; ++it)
        spuntate += (*it)->checkState(0) == Qt::Checked;
    EXPECT_EQ(spuntate, 1);
    EXPECT_EQ(riga(f, QStringLiteral("DOCUMENTI"))->checkState(0), Qt::Checked);
    chiudi();
    EXPECT_EQ(liste(1), (QStringList{"|DOCUMENTI|", "|", "|", "|"}));

    // Everything hidden fits in the four lists; everything enabled empties them.
    f = apri();
    ASSERT_TRUE(scegli(f, 1));
    // Here true ticks every row, which hides every item; false clears the ticks.
    f->Abilita_tutto(true);
    f->Salva();
    // Counted while the form is open, since the tree goes with it.
    int righe = 0;
    for (QTreeWidgetItemIterator it(f->TV_MENU); *it; ++it)
        ++righe;
    chiudi();
    const QStringList tutte = liste(1);
    int nomi = 0;
    for (const QString &l : tutte) {
        EXPECT_LE(l.size(), 1000);
        EXPECT_TRUE(l.startsWith('|') && l.endsWith('|'));
        // A list of n names has n + 1 bars: "|DOCUMENTI|" has two and gives 1, "|" gives 0, and
        // "||" gives 1 for the empty name.
        nomi += int(l.count(QLatin1Char('|'))) - 1;
    }
    EXPECT_EQ(nomi, righe) << "every row stored (\"Inutilizzato\" as an empty name)";
    EXPECT_EQ(righe, 425 + 1) << "the items of the eight menus, separators included, and \"Inutilizzato\"";
    // The last list must be 720 to 740 characters long; menu items added or renamed can move it
    // out of that range.
    EXPECT_NEAR(1000 - tutte[3].size(), 270, 10) << "the room left in ATTIVAC";
    EXPECT_TRUE(tutte[0].contains(QStringLiteral("|CARICOSCARICO|")));
    // Names are stored in the order of the tree, with the separator N1 between its two neighbours.
    EXPECT_TRUE(tutte[0].contains(QStringLiteral("|GESMOV|N1|SSMOVXNUM|")));
    f = apri();
    ASSERT_TRUE(scegli(f, 1));
    f->Abilita_tutto(false);
    f->Salva();
    chiudi();
    EXPECT_EQ(liste(1), QStringList(4, QStringLiteral("|")));
}

TEST_F(Utenti, SeparatorsAreRowsToHideAndSubmenusArePaintedInUpperCase)
{
    TFM_UTENTI *f = apri();
    QTreeWidgetItem *carico = f->TV_MENU->topLevelItem(0);
    EXPECT_EQ(carico->text(1), QStringLiteral(" CARICO/SCARICO     "));
    ASSERT_GE(carico->childCount(), 3);
    EXPECT_EQ(carico->child(0)->text(2), QStringLiteral("GESMOV"));
    EXPECT_EQ(carico->child(1)->text(1), QStringLiteral("-"));
    EXPECT_EQ(carico->child(1)->text(2), QStringLiteral("N1"));
    EXPECT_EQ(carico->child(2)->text(2), QStringLiteral("SSMOVXNUM"));
    int separatori = 0;
    for (QTreeWidgetItemIterator it(f->TV_MENU); *it; ++it)
        separatori += (*it)->text(1) == QLatin1String("-");
    // Separators have names of their own and are part of the 426 rows counted in the test above.
    EXPECT_EQ(separatori, 111);

    // A submenu row: red, bold, upper case; its items as they are.
    QTreeWidgetItem *fatture = riga(f, QStringLiteral("FATTURENOTEDICREDITO1"));
    ASSERT_TRUE(fatture);
    EXPECT_EQ(fatture->text(1), QStringLiteral("  FATTURE/NOTE DI CREDITO"));
    EXPECT_TRUE(fatture->font(1).bold());
    EXPECT_EQ(fatture->foreground(1).color(), QColor(Qt::red));
    QTreeWidgetItem *anni = riga(f, QStringLiteral("FATTURATIANNIACONFRONTO1"));
    ASSERT_TRUE(anni);
    EXPECT_EQ(anni->text(1), QStringLiteral("  FATTURATI - ANNI A CONFRONTO"));
    EXPECT_EQ(anni->child(0)->text(1), QStringLiteral("Clienti"));
    EXPECT_FALSE(anni->child(0)->font(1).bold());
    EXPECT_EQ(riga(f, QStringLiteral("GESFAT"))->text(1), QStringLiteral("  Inserimento/Modifica"));

    // N11 hidden, N1 (the beginning of its name) not.
    ASSERT_TRUE(scegli(f, 1));
    // The bars are what keeps the two apart: "|N11|" contains the text "N1" but not "|N1|".
    riga(f, QStringLiteral("N11"))->setCheckState(0, Qt::Checked);
    f->Salva();
    ASSERT_TRUE(scegli(f, 1));
    EXPECT_EQ(riga(f, QStringLiteral("N11"))->checkState(0), Qt::Checked);
    EXPECT_EQ(riga(f, QStringLiteral("N1"))->checkState(0), Qt::Unchecked);
    chiudi();
    EXPECT_EQ(liste(1), (QStringList{"|N11|", "|", "|", "|"}));
}

TEST_F(Utenti, TheUnusedRowKeepsItsTickAsAnEmptyName)
{
    TFM_UTENTI *f = apri();
    // Looks the row up at each call, because a pointer kept across a save would point into the old
    // tree.
    const auto inutile = [f] { return f->TV_MENU->topLevelItem(f->TV_MENU->topLevelItemCount() - 1); };
    ASSERT_TRUE(scegli(f, 1));
    ASSERT_EQ(inutile()->text(1), QStringLiteral("INUTILIZZATO"));
    // The lists count one by one: joined, they would read "||||" and seem to hold an empty name.
    EXPECT_EQ(inutile()->checkState(0), Qt::Unchecked) << "four lists of \"|\" hold no empty name";
    inutile()->setCheckState(0, Qt::Checked);
    f->Salva();
    ASSERT_TRUE(scegli(f, 1)); // the tree is made anew after a save
    EXPECT_EQ(inutile()->checkState(0), Qt::Checked);
    chiudi();
    EXPECT_EQ(liste(1), (QStringList{"||", "|", "|", "|"}));
}

// A users table left in clear by the service function goes back encrypted
// when either form closes it.
TEST_F(Utenti, ATableInClearIsEncryptedWhenClosed)
{
    const auto file = area->home / "UTENTIMA.DBF";
    Table::DbfDecrypt(file, Password_tabella_utenti());
    // Without this the check after the close could pass on a table that was never in clear.
    ASSERT_FALSE(Table::IsEncrypted(file));
    // Nothing is chosen or saved, so opening and closing alone must bring the encryption back.
    apri();
    chiudi();
    EXPECT_TRUE(Table::IsEncrypted(file));

    Table::DbfDecrypt(file, Password_tabella_utenti());
    Sessione_corrente().Elenco_utenti = {QStringLiteral("MARIO|M1=01"), QStringLiteral("ANNA|A2=02")};
    TFM_PSWUTENTE *p = ui::openUncounted(FM_PSWUTENTE);
    showActive(p);
    // One text in all three edits passes both checks: it matches the old password, and the
    // repetition equals the new one.
    for (const char *n : {"ED_PASSWORD", "ED_NUOVA", "ED_RIPETI"})
        p->findChild<QLineEdit *>(QLatin1String(n))->setText(QStringLiteral("M1"));
    ASSERT_TRUE(p->Conferma());
    EXPECT_TRUE(Table::IsEncrypted(file));
}

TEST_F(Utenti, CopyGoesToTheChosenUserOnlyWhenOneIsChosen)
{
    TFM_UTENTI *f = apri();
    ASSERT_TRUE(scegli(f, 1));
    riga(f, QStringLiteral("CODICI"))->setCheckState(0, Qt::Checked);
    // Queued after the user was chosen, so the list opened by the copy button takes it as the
    // target.
    scelte = {2};
    f->findChild<QToolButton *>(QStringLiteral("TB_COPIA"))->click();
    EXPECT_EQ(liste_aperte.back().titolo, QStringLiteral("Copia Impostazione su Utente"));
    chiudi();
    // Salva() was not called: the copy stores the ticks for the current user as well as for the
    // target.
    EXPECT_EQ(liste(1), (QStringList{"|CODICI|", "|", "|", "|"}));
    EXPECT_EQ(liste(2), liste(1));

    f = apri();
    ASSERT_TRUE(scegli(f, 1));
    riga(f, QStringLiteral("CODICI"))->setCheckState(0, Qt::Unchecked);
    scelte.clear(); // the copy list left without a choice
    f->findChild<QToolButton *>(QStringLiteral("TB_COPIA"))->click();
    chiudi();
    // Leaving the copy list still saves the current user, whose tick was removed; the other user
    // keeps the earlier copy.
    EXPECT_EQ(liste(1), QStringList(4, QStringLiteral("|")));
    EXPECT_EQ(liste(2), (QStringList{"|CODICI|", "|", "|", "|"}));
}

TEST_F(Utenti, TheRealUsersListChoosesOnTheEncryptedTable)
{
    // Takes the place of the hook set in SetUp(), so the queue plays no part in this test.
    Ganci_lib().liste.lista = Mostra_lista_generica;
    TFM_UTENTI *f = apri();
    // Set up before the click, because the click does not return until the modal list is closed.
    // Down moves from the first user to the second.
    driveModal({[](QWidget *) {
        ui::DataGrid *g = FM_LISTANEW->DBG_LIS;
        focusOn(g);
        press(g, Qt::Key_Down);
        press(g, Qt::Key_Return);
    }});
    f->findChild<QToolButton *>(QStringLiteral("TB_UTENTE"))->click();
    EXPECT_TRUE(f->Utente_selezionato());
    EXPECT_EQ(f->statusBar()->simpleText(), QStringLiteral(" Utente : ANNA - Anna Bianchi **"));
}

TEST(UtentiListe, NamesFillEachListUpToAThousandCharacters)
{
    QStringList nomi;
    // Each name has 8 characters and takes 9 with its bar: 111 names make 1 + 111 * 9 = 1000, so
    // the 112th, VOCE0111, opens the second list.
    for (int i = 0; i < 112; ++i)
        nomi << QStringLiteral("VOCE%1").arg(i, 4, 10, QLatin1Char('0'));
    QString liste[4];
    Distribuisci_voci(nomi, liste);
    EXPECT_EQ(liste[0].size(), 1000);
    EXPECT_EQ(liste[1], QStringLiteral("|VOCE0111|"));
    EXPECT_EQ(liste[2], QStringLiteral("|"));
    // A name that fits nowhere is dropped.
    QStringList lunghi(4, QString(998, QLatin1Char('X')));
    // A name of 998 characters plus two bars fills a list to 1000, so four of them leave no room
    // for a fifth name.
    lunghi << QStringLiteral("ALTRO");
    Distribuisci_voci(lunghi, liste);
    for (const QString &l : liste)
        EXPECT_FALSE(l.contains(QStringLiteral("ALTRO")));
}

TEST_F(Utenti, PasswordChangeChecksTheOldOneAndTheRepetition)
{
    // Each entry is the user, the stored password and a code, as NAME|password=code; the change
    // must rewrite only the middle part of MARIO's.
    Sessione_corrente().Elenco_utenti = {QStringLiteral("MARIO|M1=01"), QStringLiteral("ANNA|A2=02")};
    TFM_PSWUTENTE *f = ui::openUncounted(FM_PSWUTENTE);
    showActive(f);
    auto campo = [f](const char *n) { return f->findChild<QLineEdit *>(QLatin1String(n)); };
    auto prova = [&](const char *vecchia, const char *nuova, const char *ripeti) {
        campo("ED_PASSWORD")->setText(QLatin1String(vecchia));
        campo("ED_NUOVA")->setText(QLatin1String(nuova));
        campo("ED_RIPETI")->setText(QLatin1String(ripeti));
        // Cleared before the key, so the texts returned belong to this attempt alone.
        servizi.prompts.calls.clear();
        press(campo("ED_RIPETI"), Qt::Key_F10);
        return servizi.prompts.texts();
    };
    EXPECT_EQ(prova("XX", "NUOVA", "NUOVA"), QStringList{QStringLiteral("ATTENZIONE ! Password utente errata")});
    EXPECT_EQ(QApplication::focusWidget(), campo("ED_PASSWORD"));
    EXPECT_EQ(prova("M1", "NUOVA", "NUOVE"), QStringList{QStringLiteral("ATTENZIONE ! Nuova Password utente errata")});
    EXPECT_EQ(QApplication::focusWidget(), campo("ED_RIPETI"));
    // Neither refused attempt has touched the table.
    EXPECT_EQ(campo_utente(1, "PASSWORD"), QStringLiteral("M1"));

    EXPECT_EQ(prova("M1", "NUOVA", "NUOVA"), QStringList{QStringLiteral("Password modificata con successo")});
    // Stored hashed, never in clear; the users list carries the same hash.
    const QString impronta = campo_utente(1, "PASSWORD");
    EXPECT_TRUE(impronta.startsWith(QLatin1String("P1$"))) << impronta.toStdString();
    EXPECT_TRUE(Verifica_password(QStringLiteral("NUOVA"), impronta));
    EXPECT_TRUE(Table::IsEncrypted(area->home / "UTENTIMA.DBF"));
    EXPECT_EQ(Sessione_corrente().Password_utente, QStringLiteral("NUOVA"));
    EXPECT_EQ(Sessione_corrente().Elenco_utenti, (QStringList{"MARIO|" + impronta + "=01", "ANNA|A2=02"}));
    EXPECT_TRUE(Verifica_accesso(QStringLiteral("MARIO"), QStringLiteral("NUOVA")));
    EXPECT_TRUE(campo("ED_PASSWORD")->text().isEmpty()) << "the form is cleared";

    // The next change needs the new password; empty new passwords are stored.
    EXPECT_EQ(prova("M1", "", ""), QStringList{QStringLiteral("ATTENZIONE ! Password utente errata")});
    // The old password is now checked against the stored hash. The empty one that replaces it is
    // stored as an empty field, not as a hash.
    EXPECT_EQ(prova("NUOVA", "", ""), QStringList{QStringLiteral("Password modificata con successo")});
    EXPECT_TRUE(campo_utente(1, "PASSWORD").isEmpty());
    EXPECT_EQ(campo_utente(2, "PASSWORD"), QStringLiteral("A2"));

    // F4 clears.
    campo("ED_NUOVA")->setText(QStringLiteral("X"));
    press(campo("ED_NUOVA"), Qt::Key_F4);
    EXPECT_TRUE(campo("ED_NUOVA")->text().isEmpty());
}
