/*
 * Checks the login at three levels: the function Verifica_accesso, the login form that calls it,
 * and the main menu opened after it. Outcomes are read from the session, from the messages
 * collected by the scripted prompts and from the users table UTENTIMA.DBF itself. The tests count
 * on MARIO with M1 as record 1 and ANNA with A2 as record 2, unless they write their own users. A
 * successful login can rewrite the stored password, so the order of the logins within a test
 * matters.
 */
#include "app_fixture.h"

#include "app/u_menu.h"
#include "app/u_splash.h"
#include "lib/archivi/sessione.h"
#include "lib/schema/installation.h"
#include "lib/schema/password_utenti.h"
#include "platform/table/table_error.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace vorn;
using namespace vorn::test;

namespace {
// Compared as a whole text, so a change of wording or line breaks in the refusal must be made here
// too.
const QString kErrati = QStringLiteral("ATTENZIONE !\n\nUtente o Password errati.\n"
                                       "Inserire i dati corretti o premere ESC per uscire");
}

class Accesso : public AppFixture
{
};

TEST_F(Accesso, CasesOfTheLoginCheck)
{
    // The code, record and deposit are compared only for an accepted login; messaggio says whether
    // kErrati must appear, and the blank user is refused without it.
    struct Caso
    {
        const char *utente, *password;
        bool accettato;
        const char *codice;
        int record, deposito;
        bool messaggio;
    } casi[] = {
        {"mario", "m1", true, "MARIO", 1, 3, false}, // typed in lower case
        {"ANNA", "A2", true, "ANNA", 2, 0, false},   // deposit 40 is none
        {"MARIO", "XX", false, "", 0, 0, true},      // wrong password
        {"NESSUNO", "M1", false, "", 0, 0, true},    // unknown user
        {"   ", "M1", false, "", 0, 0, false},       // blank user: nothing
    };
    for (const Caso &c : casi) {
        // Messages and user code are emptied so that a case can't pass or fail on what the
        // previous one left.
        servizi.prompts.calls.clear();
        Sessione_corrente().Codice_utente.clear();
        // The password goes in upper case, as the login edit gives it, while the user is passed as
        // written: "mario" must be matched to MARIO by the check itself.
        const bool ok = Verifica_accesso(QLatin1String(c.utente), QString::fromLatin1(c.password).toUpper());
        SCOPED_TRACE(c.utente);
        EXPECT_EQ(ok, c.accettato);
        if (ok) {
            EXPECT_EQ(Sessione_corrente().Codice_utente, QLatin1String(c.codice));
            EXPECT_EQ(Sessione_corrente().Record_utente, c.record);
            EXPECT_EQ(Sessione_corrente().Deposito_utente, c.deposito);
            // Code|stored password=record; the logged user's is hashed by now.
            ASSERT_EQ(Sessione_corrente().Elenco_utenti.size(), 2);
            EXPECT_TRUE(Sessione_corrente().Elenco_utenti[0].startsWith(QLatin1String("MARIO|")) &&
                        Sessione_corrente().Elenco_utenti[0].endsWith(QLatin1String("=01")));
            EXPECT_TRUE(Sessione_corrente().Elenco_utenti[1].startsWith(QLatin1String("ANNA|")) &&
                        Sessione_corrente().Elenco_utenti[1].endsWith(QLatin1String("=02")));
            // Takes the stored password out of the entry: from "MARIO|P1$...=01" the section after
            // the bar is "P1$...=01", and chopping 3 characters drops "=01". Records count from 1
            // and the list from 0, hence record - 1.
            const QString proprio =
                Sessione_corrente().Elenco_utenti[c.record - 1].section(QLatin1Char('|'), 1).chopped(3);
            EXPECT_TRUE(proprio.startsWith(QLatin1String("P1$")));
            // In the first case this compares "m1" with the hash made when M1 logged in, so letter
            // case must not count.
            EXPECT_TRUE(Verifica_password(QLatin1String(c.password), proprio));
        }
        // Checked both ways: a refusal text that appears where none is due fails as well.
        EXPECT_EQ(servizi.prompts.texts().contains(kErrati), c.messaggio);
    }
}

TEST_F(Accesso, BuiltInAdministratorNeedsNoUsersTable)
{
    QString errore;
    ASSERT_TRUE(writeInstallPassword(area->home, QLatin1String(kSecretAdministrator), "CAPO1", &errore));
    // With the table gone, the login below can succeed only through the password kept with the
    // installation.
    std::filesystem::remove(area->home / "UTENTIMA.DBF");
    EXPECT_TRUE(Verifica_accesso(QStringLiteral("admin"), QStringLiteral("capo1")));
    EXPECT_EQ(Sessione_corrente().Codice_utente, QLatin1String("ADMIN"));
    EXPECT_EQ(Sessione_corrente().Nome_utente, QLatin1String("Amministratore"));
    // Record 0 and an empty user list mark a login that did not come from the users table.
    EXPECT_EQ(Sessione_corrente().Record_utente, 0);
    EXPECT_TRUE(Sessione_corrente().Elenco_utenti.isEmpty());
    // Without the table nobody else gets in: missing-file message, then the refusal.
    EXPECT_FALSE(Verifica_accesso(QStringLiteral("MARIO"), QStringLiteral("M1")));
    const QStringList t = servizi.prompts.texts();
    // Both messages come from MARIO's attempt, so the administrator's login before it showed none,
    // not even about the missing file.
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t[0].contains(QLatin1String("UTENTIMA.DBF")));
    EXPECT_EQ(t[1], kErrati);
}

TEST_F(Accesso, UsersTableStaysEncryptedAndIsReEncryptedWhenFoundInClear)
{
    const auto file = area->home / "UTENTIMA.DBF";
    ASSERT_TRUE(Table::IsEncrypted(file));
    // Not readable without the password.
    Table t;
    EXPECT_THROW(t.Open(file), TableError);
    // Left in clear by the service function: the next login encrypts it again.
    Table::DbfDecrypt(file, Password_tabella_utenti());
    ASSERT_FALSE(Table::IsEncrypted(file));
    EXPECT_TRUE(Verifica_accesso(QStringLiteral("MARIO"), QStringLiteral("M1")));
    EXPECT_TRUE(Table::IsEncrypted(file));
    // A second user read after the new encryption shows that the records came through it intact.
    EXPECT_TRUE(Verifica_accesso(QStringLiteral("ANNA"), QStringLiteral("A2")));
}

TEST_F(Accesso, LoginFormAcceptsOnLeavingThePassword)
{
    TFM_Splash f;
    f.show();
    f.QEL_UTENTE->setText(QStringLiteral("MARIO"));
    f.QEL_PSW->setText(QStringLiteral("XX"));
    // The same event serves both attempts. It is sent straight to the password field, so the form
    // needs no keyboard focus here.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.QEL_PSW, &enter);
    EXPECT_FALSE(f.Accesso_consentito);
    EXPECT_TRUE(f.QEL_UTENTE->text().isEmpty()); // both cleared after a refusal
    // value(0) gives an empty text when there is no message, so the comparison fails instead of
    // reading past the list.
    EXPECT_EQ(servizi.prompts.texts().value(0), kErrati);
    f.QEL_UTENTE->setText(QStringLiteral("MARIO"));
    f.QEL_PSW->setText(QStringLiteral("M1"));
    QApplication::sendEvent(f.QEL_PSW, &enter);
    EXPECT_TRUE(f.Accesso_consentito);
    EXPECT_EQ(Sessione_corrente().Codice_utente, QLatin1String("MARIO"));
}

TEST_F(Accesso, AdministratorLoginShowsTheAdministratorMenu)
{
    // New installations keep the password hashed; older ones in the
    // reversible form, in any case, while the login edit gives upper case
    // only: the first login with it rewrites it hashed.
    ASSERT_TRUE(Password_accesso_amministratore().startsWith(QLatin1String("P1$")));
    // First turn: SEGRETO8, stored hashed. Second turn: Segreto9, stored in the reversible form
    // with its mixed case, which must be accepted as SEGRETO9.
    for (const bool vecchia : {false, true}) {
        SCOPED_TRACE(vecchia);
        const QString segreto = vecchia ? QStringLiteral("Segreto9") : QStringLiteral("SEGRETO8");
        QString errore;
        const QLatin1String nome(kSecretAdministrator);
        ASSERT_TRUE(vecchia ? writeInstallSecret(area->home, nome, segreto.toStdString(), &errore)
                            : writeInstallPassword(area->home, nome, segreto.toStdString(), &errore));
        // The wrong password is tried first, while the secret is still in the form just written.
        EXPECT_FALSE(Verifica_accesso(QStringLiteral("admin"), QStringLiteral("SEGRETO7")));
        ASSERT_TRUE(Verifica_accesso(QStringLiteral("admin"), segreto.toUpper()));
        // In the second turn this proves the rewrite, since the secret was written in the
        // reversible form a few lines above.
        EXPECT_TRUE(Password_accesso_amministratore().startsWith(QLatin1String("P1$")));
        TFM_MENU m;
        EXPECT_TRUE(Sessione_corrente().Amministratore);
        EXPECT_TRUE(m.Voce_visibile(QStringLiteral("ADMIN")));
    }
    // A users-table record called ADMIN with its own password is no administrator.
    scrivi_utenti({{"ADMIN", "ALTRA", "Admin di reparto", 0}});
    // The user code is the same as the administrator's, but ALTRA matches only the table record.
    // The rights must therefore follow from which password was matched, not from the name.
    ASSERT_TRUE(Verifica_accesso(QStringLiteral("ADMIN"), QStringLiteral("ALTRA")));
    TFM_MENU m;
    EXPECT_FALSE(Sessione_corrente().Amministratore);
    EXPECT_FALSE(m.Voce_visibile(QStringLiteral("ADMIN")));
}

TEST_F(Accesso, EscAndOtherWindowsNeverRunTheCheck)
{
    struct Caso
    {
        const char *password;
    } casi[] = {{"M1"}, {"XX"}}; // right and wrong password
    // Both passwords are needed to notice a check that runs by mistake: M1 would let the user in
    // and set the session's code, XX would show the refusal.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.password);
        servizi.prompts.calls.clear();
        Sessione_corrente().Codice_utente.clear();
        TFM_Splash f;
        showActive(&f);
        focusOn(f.QEL_UTENTE);
        type(nullptr, QStringLiteral("MARIO"));
        focusOn(f.QEL_PSW);
        type(nullptr, QLatin1String(c.password));
        // Esc must be pressed with the cursor in the filled password field, the place where Enter
        // would start the check.
        ASSERT_TRUE(f.QEL_PSW->hasFocus());
        press(nullptr, Qt::Key_Escape);
        pump();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_FALSE(f.Accesso_consentito);
        EXPECT_TRUE(Sessione_corrente().Codice_utente.isEmpty());
        EXPECT_TRUE(servizi.prompts.calls.empty());
    }

    // Another window taking the focus checks nothing; the form stays.
    servizi.prompts.calls.clear();
    TFM_Splash f;
    showActive(&f);
    focusOn(f.QEL_PSW);
    // Set directly and not typed, so that the focus stays in the password field.
    f.QEL_UTENTE->setText(QStringLiteral("MARIO"));
    type(nullptr, QStringLiteral("XX"));
    QWidget altra;
    altra.resize(200, 100);
    // The password field loses the focus to another window with a wrong password in it, so a check
    // started by that alone would show kErrati.
    showActive(&altra);
    EXPECT_TRUE(servizi.prompts.calls.empty());
    EXPECT_FALSE(f.Accesso_consentito);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.QEL_PSW->text(), QLatin1String("XX"));
    // Back in the form, Enter still checks.
    showActive(&f);
    focusOn(f.QEL_PSW);
    press(nullptr, Qt::Key_Return);
    // The list must hold exactly one message: Enter ran the check once and the change of window
    // added nothing.
    EXPECT_EQ(servizi.prompts.texts(), QStringList{kErrati});
}

TEST_F(Accesso, ClearPasswordsAreHashedAtTheirFirstLogin)
{
    // Written in clear into the wide field (as by an older program).
    ASSERT_EQ(campo_utente(1, "PASSWORD"), QStringLiteral("M1"));
    ASSERT_TRUE(Verifica_accesso(QStringLiteral("MARIO"), QStringLiteral("M1")));
    const QString mario = campo_utente(1, "PASSWORD");
    EXPECT_TRUE(mario.startsWith(QLatin1String("P1$600000$"))) << mario.toStdString();
    EXPECT_EQ(campo_utente(2, "PASSWORD"), QStringLiteral("A2")) << "only a checked password is rewritten";
    // The hash keeps the login working, with its salt unchanged once current.
    EXPECT_FALSE(Verifica_accesso(QStringLiteral("MARIO"), QStringLiteral("M2")));
    // Blanks around the password and its letter case are ignored, as is the case of the user.
    EXPECT_TRUE(Verifica_accesso(QStringLiteral("mario"), QStringLiteral(" m1 ")));
    // Equal to the text read after the first login: neither the refused attempt nor the accepted
    // one wrote a new hash.
    EXPECT_EQ(campo_utente(1, "PASSWORD"), mario);
    EXPECT_TRUE(Verifica_accesso(QStringLiteral("ANNA"), QStringLiteral("A2")));
    EXPECT_TRUE(campo_utente(2, "PASSWORD").startsWith(QLatin1String("P1$")));
}

TEST_F(Accesso, OlderUsersTableIsWidenedWithEveryPasswordHashed)
{
    // The older layout: PASSWORD 10 wide, encrypted, a deleted user between two.
    const auto file = area->home / "UTENTIMA.DBF";
    const std::string chiave = Password_tabella_utenti();
    {
        // Copies the structure of the present table field by field, narrowing only PASSWORD to 10.
        // No records are copied; the users are written after the swap. The block closes both
        // tables before the file is renamed.
        Table vecchia;
        vecchia.Open(file, {}, [&] {
            Table::OpenOptions o;
            o.password = chiave;
            return o;
        }());
        Table crea;
        crea.CreateNew(file.parent_path() / "VECCHIA.DBF", vecchia.FieldCount());
        for (int n = 1; n <= vecchia.FieldCount(); ++n)
            crea.CreateField(vecchia.FieldName(n), vecchia.FieldType(n),
                             vecchia.FieldName(n) == QLatin1String("PASSWORD") ? 10 : vecchia.FieldWidth(n),
                             vecchia.FieldDecimals(n));
        crea.CreateExec();
    }
    std::filesystem::rename(file.parent_path() / "VECCHIA.DBF", file);
    // The new table was created in clear, so it is encrypted with the usual key before the users
    // are written into it.
    Table::DbfEncrypt(file, chiave);
    scrivi_utenti({{"MARIO", "M1", "Mario Rossi", 3}, {"VECCHIO", "V3", "Vecchio", 0}, {"ANNA", "A2", "Anna", 5}});
    {
        Table::OpenOptions o;
        o.exclusive = true;
        o.password = chiave;
        Table t;
        t.Open(file, {}, o);
        // Record 2 is VECCHIO. Delete only marks it, so ANNA stays record 3.
        t.Go(2);
        t.Delete();
    }

    // One login by the last user must convert the whole table, including MARIO, who has not logged
    // in, and the deleted VECCHIO.
    ASSERT_TRUE(Verifica_accesso(QStringLiteral("ANNA"), QStringLiteral("A2")));
    // Dropping the deleted record during the conversion would have made ANNA record 2.
    EXPECT_EQ(Sessione_corrente().Record_utente, 3) << "record numbers are the users' identity";
    EXPECT_EQ(Sessione_corrente().Deposito_utente, 5);
    EXPECT_TRUE(Table::IsEncrypted(file));
    // No working copy of the table may be left beside it after the conversion.
    EXPECT_FALSE(std::filesystem::exists(area->home / "__NUTENTIMA.DBF"));
    Table::OpenOptions o;
    o.password = chiave;
    Table t;
    t.Open(file, {}, o);
    // The deleted record is read below like the other two.
    t.SetDeleted(false);
    EXPECT_EQ(t.FieldWidth(t.FieldNum("PASSWORD")), kLarghezza_password_utenti);
    ASSERT_EQ(t.RecCount(), 3u);
    const char *attese[] = {"M1", "V3", "A2"};
    for (uint32_t r = 1; r <= 3; ++r) {
        t.Go(r);
        const QString psw = t.GetTrimString("PASSWORD");
        EXPECT_TRUE(psw.startsWith(QLatin1String("P1$"))) << r;
        // The clear passwords are listed in record order, so record 3 is compared with A2. Each
        // hash must match its own user's password, not merely look like a hash.
        EXPECT_TRUE(Verifica_password(QLatin1String(attese[r - 1]), psw)) << r;
        // The deletion mark must survive on record 2 and appear on no other.
        EXPECT_EQ(t.IsDeleted(), r == 2);
    }
    t.Go(1);
    EXPECT_EQ(t.GetTrimString("NOME"), QStringLiteral("Mario Rossi"));
    EXPECT_EQ(t.GetLong("DEPOSITO"), 3);
    t.Close();
    EXPECT_TRUE(Verifica_accesso(QStringLiteral("MARIO"), QStringLiteral("M1")));
    // V3 was just found to match the stored hash, so this refusal is due to the deletion mark and
    // not to the password.
    EXPECT_FALSE(Verifica_accesso(QStringLiteral("VECCHIO"), QStringLiteral("V3")));
}
