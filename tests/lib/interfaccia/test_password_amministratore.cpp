#include "lib/interfaccia/password_amministratore.h"
#include "lib/schema/password_utenti.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/sessione_prova.h"
#include "support/ui_helpers.h"

#include <QByteArray>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::ui;
using namespace vorn::test;

namespace fs = std::filesystem;

namespace {

QString inverted(const QString &s)
{
    QString out;
    for (QChar c : s)
        out += QChar(0xFF - c.unicode());
    return out;
}

struct PasswordTest : ::testing::Test
{
    ScriptedServices services;
    fs::path dir;
    Impostazioni_password saved = Impostazioni_password_correnti();

    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("vorn_psw_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Imposta_chiave_password(QByteArrayLiteral("chiave di prova"));
        Impostazioni_password &s = Impostazioni_password_correnti();
        s = {};
        s.cartellaProgramma = dir;
        s.codiceUtente = QStringLiteral("MARIO");
        s.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
        s.passwordSecondoLivelloIniziale = QStringLiteral("SECONDO");
        s.codiceServizioSql = QStringLiteral("SQLX");
        s.codiceServizioUtenti = QStringLiteral("UTX");
        s.passwordAccessoAmministratore = QStringLiteral("ACCESSO");
        s.elencoUtenti = {QStringLiteral("AB|SEGRETO=01"), QStringLiteral("|=02"), QStringLiteral("B|SEGRETO=123"),
                          QStringLiteral("C|") + Impronta_password(QStringLiteral("SEGRETO")) + QStringLiteral("=07")};
    }
    void TearDown() override
    {
        Impostazioni_password_correnti() = saved;
        fs::remove_all(dir);
    }
    fs::path mpa() const { return dir / "Mpa.ini"; }

    // Types each attempt into ED_PSW followed by Enter; the last one may be Esc.
    bool ask(int mode, const QStringList &attempts, const QString &expected = {}, bool escAtEnd = false,
             std::function<void(QWidget *)> before = {})
    {
        std::vector<std::function<void(QWidget *)>> steps;
        if (before)
            steps.push_back(before);
        for (const QString &a : attempts)
            steps.push_back([a](QWidget *m) {
                auto *e = child<QLineEdit>(m, "ED_PSW");
                e->clear();
                e->setFocus();
                type(e, a);
                press(e, Qt::Key_Return);
            });
        if (escAtEnd)
            steps.push_back([](QWidget *m) { press(child<QLineEdit>(m, "ED_PSW"), Qt::Key_Escape); });
        driveModal(std::move(steps));
        return Richiesta_password_amministratore(QString(), QStringLiteral("ATTENZIONE !\n\nOperazione protetta."),
                                                 mode, expected);
    }
};

void doubleClick(QWidget *w)
{
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(PasswordSalvata, ProtectedFormRoundTripsAndReadsEarlierForms)
{
    Imposta_chiave_password(QByteArrayLiteral("chiave di prova"));
    const QString stored = Cifra_password_salvata(QStringLiteral("SEGRETO"));
    EXPECT_TRUE(Password_in_forma_protetta(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("SEGRETO")));
    for (QChar c : stored)
        EXPECT_TRUE(c.unicode() > 32 && c.unicode() < 127);
    EXPECT_NE(stored, Cifra_password_salvata(QStringLiteral("SEGRETO"))); // fresh nonce each time
    EXPECT_EQ(Leggi_password_salvata(stored, Forma_password::BitInvertiti), QStringLiteral("SEGRETO"));
    EXPECT_EQ(Leggi_password_salvata(stored, Forma_password::Chiaro), QStringLiteral("SEGRETO"));
    // Earlier forms.
    EXPECT_EQ(Leggi_password_salvata(QStringLiteral("PIPPO"), Forma_password::Chiaro), QStringLiteral("PIPPO"));
    EXPECT_EQ(Leggi_password_salvata(inverted(QStringLiteral("PIPPO")), Forma_password::BitInvertiti),
              QStringLiteral("PIPPO"));
    // Another installation's key, or a damaged value, reads as nothing.
    Imposta_chiave_password(QByteArrayLiteral("altra installazione"));
    EXPECT_EQ(Leggi_password_salvata(stored, Forma_password::Chiaro), QString());
    EXPECT_EQ(Leggi_password_salvata(QStringLiteral("VP1:abc"), Forma_password::Chiaro), QString());
}

// The key is the program folder's VORN.KEY, whoever seals: a generator that
// knows only its session's folder seals what the program, with its password
// settings, opens; another installation's folder opens nothing.
TEST(PasswordSalvata, TheProgramFoldersKeyWhoeverSeals)
{
    const Impostazioni_password saved = Impostazioni_password_correnti();
    Impostazioni_password_correnti() = {};
    Imposta_chiave_password({});
    QTemporaryDir uno, due;
    const fs::path a = uno.path().toStdString(), b = due.path().toStdString();
    QString sealed;
    {
        Sessione_prova generatore(Area_sessione{.programma = a});
        sealed = Cifra_password_salvata(QStringLiteral("DEMO"));
    }
    EXPECT_TRUE(fs::exists(a / "VORN.KEY"));
    Impostazioni_password_correnti().cartellaProgramma = a;
    EXPECT_EQ(Leggi_password_salvata(sealed, Forma_password::Chiaro), QStringLiteral("DEMO"));
    Impostazioni_password_correnti().cartellaProgramma = b;
    EXPECT_EQ(Leggi_password_salvata(sealed, Forma_password::Chiaro), QString());
    Impostazioni_password_correnti() = {};
    {
        Sessione_prova programma(Area_sessione{.programma = a / "."});
        EXPECT_EQ(Leggi_password_salvata(sealed, Forma_password::Chiaro), QStringLiteral("DEMO"));
    }
    Impostazioni_password_correnti() = saved;
}

namespace {

// A program folder reachable by every user, with the password settings on
// it and no explicit key; the settings as they were come back after.
struct Cartella_chiave
{
    Impostazioni_password saved = Impostazioni_password_correnti();
    fs::path dir;
    fs::path chiave;

    Cartella_chiave()
    {
        // Under /tmp itself: the other user must reach it.
        char modello[] = "/tmp/vorn_chiave_XXXXXX";
        dir = ::mkdtemp(modello);
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        chiave = dir / "VORN.KEY";
        Imposta_chiave_password({});
        Impostazioni_password_correnti() = {};
        Impostazioni_password_correnti().cartellaProgramma = dir;
    }
    ~Cartella_chiave()
    {
        Impostazioni_password_correnti() = saved;
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
};

// The check run as another user than the owner of the folder's files (as
// nobody when the tests run as root): its answer and message.
std::pair<bool, QString> Verifica_da_altro_utente()
{
    int tubo[2];
    if (::pipe(tubo) != 0)
        return {true, QStringLiteral("pipe")};
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        ::close(tubo[0]);
        if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(3);
        Imposta_chiave_password({}); // another process: nothing known yet
        QString errore;
        const bool ok = Verifica_chiave_password(&errore);
        const QByteArray testo = (ok ? QByteArray("1") : QByteArray("0")) + errore.toUtf8();
        const bool scritto = ::write(tubo[1], testo.constData(), size_t(testo.size())) == testo.size();
        ::_exit(scritto ? 0 : 4);
    }
    ::close(tubo[1]);
    QByteArray letto;
    char buf[512];
    for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;)
        letto.append(buf, int(n));
    ::close(tubo[0]);
    int st = 0;
    ::waitpid(figlio, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "child status " << st;
    return {letto.startsWith('1'), QString::fromUtf8(letto.mid(1))};
}

} // namespace

// A folder without the key file gets one, 32 random bytes only its owner
// reads, and it seals from then on: read anew, the same key; another
// installation's opens nothing.
TEST(ChiavePassword, MadeOnceInTheProgramFolderAndReadBack)
{
    Cartella_chiave c;
    QString errore;
    ASSERT_TRUE(Verifica_chiave_password(&errore)) << errore.toStdString();
    ASSERT_TRUE(fs::is_regular_file(c.chiave));
    EXPECT_EQ(fs::file_size(c.chiave), 32u);
    EXPECT_EQ(fs::status(c.chiave).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    for (const auto &e : fs::directory_iterator(c.dir))
        EXPECT_EQ(e.path().filename(), "VORN.KEY"); // nothing else left beside it
    const QString sigillata = Cifra_password_salvata(QStringLiteral("DEMO"));
    ASSERT_TRUE(Password_in_forma_protetta(sigillata));
    QTemporaryDir altra;
    Impostazioni_password_correnti().cartellaProgramma = altra.path().toStdString();
    EXPECT_EQ(Leggi_password_salvata(sigillata, Forma_password::Chiaro), QString());
    Impostazioni_password_correnti().cartellaProgramma = c.dir;
    Imposta_chiave_password({});
    EXPECT_EQ(Leggi_password_salvata(sigillata, Forma_password::Chiaro), QStringLiteral("DEMO"));
    EXPECT_TRUE(Password_salvata_corrisponde(sigillata, QStringLiteral("DEMO"), Forma_password::Chiaro));
}

// A key file that cannot be read, or a damaged one, is never replaced by
// another key: the check refuses with a message naming the file and what
// to do, nothing is sealed or opened, and the file stays as it was.
TEST(ChiavePassword, AnUnreadableOrDamagedKeyFileIsRefusedAndKept)
{
    struct Caso
    {
        const char *nome;
        std::function<void(const fs::path &)> prepara;
        const char *messaggio;
    } casi[] = {
        {"a folder in its place", [](const fs::path &k) { fs::create_directory(k); },
         "Impossibile leggere il file della chiave dell'installazione"},
        {"empty", [](const fs::path &k) { std::ofstream(k, std::ios::binary); }, "è danneggiato (0 byte invece di 32)"},
        {"short", [](const fs::path &k) { std::ofstream(k, std::ios::binary) << "12345"; },
         "è danneggiato (5 byte invece di 32)"},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        Cartella_chiave c;
        // A value the installation sealed before its key file was damaged.
        Imposta_chiave_password(QByteArrayLiteral("chiave di prova"));
        const QString prima = Cifra_password_salvata(QStringLiteral("DEMO"));
        Imposta_chiave_password({});
        caso.prepara(c.chiave);
        const auto dimensione = fs::is_regular_file(c.chiave) ? fs::file_size(c.chiave) : 0u;
        QString errore;
        EXPECT_FALSE(Verifica_chiave_password(&errore));
        EXPECT_TRUE(errore.contains(QString::fromUtf8(caso.messaggio))) << errore.toStdString();
        EXPECT_TRUE(errore.contains(QString::fromStdString(c.chiave.string()))) << errore.toStdString();
        EXPECT_EQ(Cifra_password_salvata(QStringLiteral("DEMO")), QString());
        EXPECT_EQ(Leggi_password_salvata(prima, Forma_password::Chiaro), QString());
        EXPECT_FALSE(Password_salvata_corrisponde(prima, QStringLiteral("DEMO"), Forma_password::Chiaro));
        if (fs::is_regular_file(c.chiave)) {
            EXPECT_EQ(fs::file_size(c.chiave), dimensione);
        }
        EXPECT_FALSE(Verifica_chiave_password(&errore)); // still refused, never made anew
    }
}

// Another user of the installation: a key file he may not read, or no key
// file in a folder he may not write, is refused with what to ask the
// administrator; the owner's key file is left alone.
TEST(ChiavePassword, AnotherUserWithoutRightsIsToldWhatToAsk)
{
    {
        Cartella_chiave c;
        ASSERT_TRUE(Verifica_chiave_password(nullptr));
        fs::permissions(c.chiave, fs::perms::none);
        const auto [ok, errore] = Verifica_da_altro_utente();
        EXPECT_FALSE(ok);
        EXPECT_TRUE(errore.contains(QStringLiteral("Impossibile leggere il file della chiave dell'installazione\n") +
                                    QString::fromStdString(c.chiave.string())))
            << errore.toStdString();
        EXPECT_TRUE(errore.contains(QStringLiteral("diritto di lettura sul file"))) << errore.toStdString();
        EXPECT_EQ(fs::file_size(c.chiave), 32u);
    }
    {
        Cartella_chiave c;
        fs::permissions(c.dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        const auto [ok, errore] = Verifica_da_altro_utente();
        EXPECT_FALSE(ok);
        EXPECT_TRUE(errore.contains(QStringLiteral("Impossibile creare il file della chiave dell'installazione\n") +
                                    QString::fromStdString(c.chiave.string())))
            << errore.toStdString();
        EXPECT_TRUE(errore.contains(QStringLiteral("diritto di scrittura sulla cartella del programma")))
            << errore.toStdString();
        EXPECT_FALSE(fs::exists(c.chiave));
    }
}

TEST_F(PasswordTest, ModesCompareWithTheirOwnPassword)
{
    struct Case
    {
        int mode;
        const char *typed;
        const char *expected;
        bool ok;
    };
    const Case cases[] = {
        {0, "INIZIALE", "", true},  {0, "SECONDO", "", false}, {1, "SECONDO", "", true},
        {1, "INIZIALE", "", false}, {5, "SQLX", "", true},     {6, "UTX", "", true},
        {5, "SQLX", "mia", false},  {6, "MIA", "mia", true},   {0, "INIZIALE", "mia", false},
    };
    for (const Case &c : cases) {
        services.prompts.calls.clear();
        const bool ok = ask(c.mode, {QString::fromLatin1(c.typed)}, QString::fromLatin1(c.expected), !c.ok);
        EXPECT_EQ(ok, c.ok) << "mode " << c.mode << " typed " << c.typed;
        if (!c.ok) {
            ASSERT_EQ(services.prompts.calls.size(), 1u);
            EXPECT_EQ(services.prompts.calls[0].text, QStringLiteral("ATTENZIONE ! Password errata."));
        }
    }
}

TEST_F(PasswordTest, WrongThenRightAndFileCreatedProtected)
{
    EXPECT_TRUE(ask(0, {QStringLiteral("NO"), QStringLiteral("ANCORA"), QStringLiteral("iniziale")}));
    EXPECT_EQ(services.prompts.calls.size(), 2u);
    // The missing file was created with the logged user's initial values, hashed.
    IniFile ini(mpa());
    const QString p = ini.readString(QStringLiteral("MARIO"), QStringLiteral("Password"));
    const QString z = ini.readString(QStringLiteral("MARIO"), QStringLiteral("PswZZZ"));
    EXPECT_TRUE(p.startsWith(QLatin1String("P1$"))) << p.toStdString();
    EXPECT_TRUE(Verifica_password(QStringLiteral("INIZIALE"), p));
    EXPECT_TRUE(Verifica_password(QStringLiteral("SECONDO"), z));
    EXPECT_FALSE(Verifica_password(QStringLiteral("SECONDO"), p));
    EXPECT_FALSE(IniFile(mpa()).text().contains(QLatin1String("INIZIALE")));
}

// Mpa.ini of an older program: a protected or bit-inverted password still
// opens the prompt, and is hashed once it did.
TEST_F(PasswordTest, OlderStoredPasswordsVerifyAndAreRewrittenHashed)
{
    IniFile::write(mpa(), QStringLiteral("MARIO"), QStringLiteral("Password"),
                   Cifra_password_salvata(QStringLiteral("VECCHIA")));
    IniFile::write(mpa(), QStringLiteral("MARIO"), QStringLiteral("PswZZZ"), inverted(QStringLiteral("ZETA")));
    EXPECT_FALSE(ask(0, {QStringLiteral("INIZIALE")}, {}, true)) << "the stored one, not the initial";
    auto hashed = [this](const char *key) {
        const QString v = IniFile(mpa()).readString(QStringLiteral("MARIO"), QLatin1String(key));
        return v.startsWith(QLatin1String("P1$"));
    };
    EXPECT_FALSE(hashed("Password")) << "a refusal rewrites nothing";
    EXPECT_TRUE(ask(0, {QStringLiteral("VECCHIA")}));
    EXPECT_TRUE(hashed("Password"));
    EXPECT_FALSE(hashed("PswZZZ"));
    EXPECT_TRUE(ask(1, {QStringLiteral("ZETA")}));
    EXPECT_TRUE(hashed("PswZZZ"));
    // And they keep opening it.
    EXPECT_TRUE(ask(0, {QStringLiteral("VECCHIA")}));
    EXPECT_TRUE(ask(1, {QStringLiteral("ZETA")}));
    EXPECT_FALSE(ask(1, {QStringLiteral("VECCHIA")}, {}, true));
}

// The start-up code fills the settings with the hashes of Segreti.ini.
TEST_F(PasswordTest, HashedSettingsOpenTheirPrompts)
{
    Impostazioni_password &s = Impostazioni_password_correnti();
    s.passwordAmministratoreIniziale = Impronta_password(QStringLiteral("INIZIALE"));
    s.passwordSecondoLivelloIniziale = Impronta_password(QStringLiteral("SECONDO"));
    s.codiceServizioSql = Impronta_password(QStringLiteral("SQLX"));
    s.codiceServizioUtenti = Impronta_password(QStringLiteral("UTX"));
    const std::pair<int, const char *> giuste[] = {{0, "INIZIALE"}, {1, "SECONDO"}, {5, "SQLX"}, {6, "UTX"}};
    for (const auto &[mode, typed] : giuste) {
        EXPECT_TRUE(ask(mode, {QLatin1String(typed)})) << mode;
        EXPECT_FALSE(ask(mode, {QStringLiteral("ALTRA")}, {}, true)) << mode;
    }
}

TEST_F(PasswordTest, UserWithoutSectionGetsInitialPasswordFileUnchanged)
{
    IniFile::write(mpa(), QStringLiteral("ALTRO"), QStringLiteral("Password"), inverted(QStringLiteral("VECCHIA")));
    const auto before = fs::last_write_time(mpa());
    const QString text = IniFile(mpa()).text();
    EXPECT_TRUE(ask(0, {QStringLiteral("INIZIALE")}));
    EXPECT_EQ(IniFile(mpa()).text(), text);
    EXPECT_EQ(fs::last_write_time(mpa()), before);
    // The other user's bit-inverted password is still read.
    Impostazioni_password_correnti().codiceUtente = QStringLiteral("ALTRO");
    EXPECT_TRUE(ask(0, {QStringLiteral("VECCHIA")}));
}

TEST_F(PasswordTest, SettingSwitchesWriteNewPasswords)
{
    // Double-click on the label, then a new password: written protected, accepted.
    auto label = [](QWidget *m) { doubleClick(child<QLabel>(m, "Label2")); };
    EXPECT_TRUE(ask(0, {QStringLiteral("NUOVA")}, {}, false, label));
    const QString stored = IniFile(mpa()).readString(QStringLiteral("MARIO"), QStringLiteral("Password"));
    EXPECT_TRUE(stored.startsWith(QLatin1String("P1$"))) << stored.toStdString();
    EXPECT_TRUE(Verifica_password(QStringLiteral("NUOVA"), stored));
    EXPECT_TRUE(ask(0, {QStringLiteral("NUOVA")}));
    EXPECT_FALSE(ask(0, {QStringLiteral("INIZIALE")}, {}, true));

    // In mode 1 the first switch alone runs the ordinary check.
    EXPECT_FALSE(ask(1, {QStringLiteral("ALTRA")}, {}, true, label));
    // With the second switch too, the second-level password is written.
    auto both = [](QWidget *m) {
        doubleClick(child<QLabel>(m, "Label2"));
        doubleClick(child<StatusBar>(m, "SB_INFO"));
    };
    EXPECT_TRUE(ask(1, {QStringLiteral("ZETA")}, {}, false, both));
    EXPECT_TRUE(ask(1, {QStringLiteral("ZETA")}));
    // An empty text with the switch on is the ordinary check of the empty text.
    services.prompts.calls.clear();
    EXPECT_FALSE(ask(0, {QString()}, {}, true, label));
    EXPECT_EQ(services.prompts.calls.size(), 1u);
}

namespace {
struct Credenziali
{
    bool result = false;
    int operatore = 99;
};

Credenziali confirm(const QString &user, const QString &psw, const QString &agentPassword = {}, bool escAfter = false)
{
    std::vector<std::function<void(QWidget *)>> steps;
    steps.push_back([user, psw](QWidget *m) {
        auto *u = child<QLineEdit>(m, "QEL_UTENTE");
        auto *p = child<QLineEdit>(m, "QEL_PSW");
        if (!u->isReadOnly()) {
            u->setFocus();
            pump();
            type(u, user);
            press(u, Qt::Key_Return);
        }
        EXPECT_EQ(QApplication::focusWidget(), p);
        type(p, psw);
        press(p, Qt::Key_Return); // back to the code: leaving the password checks it
    });
    if (escAfter)
        steps.push_back([](QWidget *m) { press(m->focusWidget(), Qt::Key_Escape); });
    driveModal(std::move(steps));
    Credenziali c;
    c.result = Conferma_credenziali(c.operatore, QStringLiteral("ROSSI MARIO"), agentPassword);
    return c;
}
} // namespace

// Both prompts have a fixed border: the user cannot resize them.
TEST_F(PasswordTest, PromptsCannotBeResized)
{
    auto fisso = [](QWidget *m) {
        EXPECT_EQ(m->minimumSize(), m->maximumSize()) << m->objectName().toStdString();
        EXPECT_FALSE(m->minimumSize().isEmpty()) << m->objectName().toStdString();
    };
    EXPECT_FALSE(ask(0, {}, {}, true, fisso));
    driveModal({[&fisso](QWidget *m) {
        fisso(m);
        press(m->focusWidget(), Qt::Key_Escape);
    }});
    int operatore = 0;
    EXPECT_FALSE(Conferma_credenziali(operatore, QStringLiteral("ROSSI MARIO"), {}));
}

TEST_F(PasswordTest, CredentialsInUserMode)
{
    // "B" must never match "AB" with the same password.
    Credenziali c = confirm(QStringLiteral("b"), QStringLiteral("segreto"));
    EXPECT_TRUE(c.result);
    EXPECT_EQ(c.operatore, 123);
    // The password is taken trimmed, as the code.
    c = confirm(QStringLiteral("b"), QStringLiteral("segreto  "));
    EXPECT_TRUE(c.result);
    EXPECT_EQ(c.operatore, 123);
    c = confirm(QStringLiteral("ADMIN"), QStringLiteral(" ACCESSO"));
    EXPECT_TRUE(c.result);
    EXPECT_EQ(c.operatore, -1);
    // A hashed entry (as the login leaves them) is checked against its hash.
    c = confirm(QStringLiteral("c"), QStringLiteral("segreto"));
    EXPECT_TRUE(c.result);
    EXPECT_EQ(c.operatore, 7);
    c = confirm(QStringLiteral("ADMIN"), QStringLiteral("ACCESSO"));
    EXPECT_TRUE(c.result);
    EXPECT_EQ(c.operatore, -1);
    c = confirm(QStringLiteral("B"), QStringLiteral("SBAGLIATA"), {}, true);
    EXPECT_FALSE(c.result);
    EXPECT_EQ(c.operatore, 0);
    c = confirm(QStringLiteral("C"), QStringLiteral("SEGRET"), {}, true);
    EXPECT_FALSE(c.result);
    EXPECT_EQ(
        services.prompts.texts().last(),
        QStringLiteral("ATTENZIONE !\n\nUtente o Password errati.\nInserire i dati corretti o premere ESC per uscire"));
}

TEST_F(PasswordTest, CredentialsInAgentMode)
{
    Credenziali c = confirm({}, QStringLiteral("agente1"), QStringLiteral(" agente1 "));
    EXPECT_TRUE(c.result);
    EXPECT_EQ(c.operatore, 0);
    c = confirm({}, QStringLiteral("ACCESSO"), QStringLiteral("AGENTE1")); // the administrator's password
    EXPECT_TRUE(c.result);
    c = confirm({}, QStringLiteral("ALTRO"), QStringLiteral("AGENTE1"), true);
    EXPECT_FALSE(c.result);
    EXPECT_EQ(
        services.prompts.texts().last(),
        QStringLiteral("ATTENZIONE !\n\nPassword Agente errata.\nInserire il dato corretto o premere ESC per uscire"));
}

// The check left to the caller: the dialog hands over what was typed and
// never sees the stored password.
TEST_F(PasswordTest, AgentPasswordCheckedByTheCaller)
{
    // The field takes capitals, as the stored passwords are compared.
    QStringList viste;
    const auto verifica = [&](const QString &digitata) {
        viste << digitata;
        return digitata == QStringLiteral("GIUSTA");
    };
    auto prova = [&](const QString &psw, bool esc) {
        std::vector<std::function<void(QWidget *)>> steps;
        steps.push_back([psw](QWidget *m) {
            auto *p = child<QLineEdit>(m, "QEL_PSW");
            EXPECT_TRUE(child<QLineEdit>(m, "QEL_UTENTE")->isReadOnly());
            type(p, psw);
            press(p, Qt::Key_Return);
        });
        if (esc)
            steps.push_back([](QWidget *m) { press(m->focusWidget(), Qt::Key_Escape); });
        driveModal(std::move(steps));
        return Conferma_password_agente(QStringLiteral("ROSSI MARIO"), verifica);
    };
    EXPECT_TRUE(prova(QStringLiteral("GIUSTA"), false));
    EXPECT_FALSE(prova(QStringLiteral("SBAGLIATA"), true));
    EXPECT_EQ(viste, (QStringList{QStringLiteral("GIUSTA"), QStringLiteral("SBAGLIATA")}));
    EXPECT_TRUE(prova(QStringLiteral("ACCESSO"), false)); // the administrator's password
    EXPECT_FALSE(Conferma_password_agente(QStringLiteral("ROSSI MARIO"), {}));
}

TEST_F(PasswordTest, UserCodeFromOperatorNumber)
{
    struct Case
    {
        int n;
        const char *code;
    };
    const Case cases[] = {{-1, "ADMIN"}, {0, ""}, {123, "B"}, {1, "AB"}, {2, ""}, {77, ""}};
    for (const Case &c : cases) {
        QString code = QStringLiteral("junk");
        Codice_utente_da_indice(c.n, code);
        EXPECT_EQ(code, QString::fromLatin1(c.code)) << c.n;
    }
}

// Mpa.ini lives in the program folder: the settings' one, else the
// session's; with neither known nothing is written, never into the working
// folder of the program.
TEST_F(PasswordTest, AdministratorPasswordsFileIsWrittenOnlyInTheProgramFolder)
{
    const fs::path cwdMpa = fs::current_path() / "Mpa.ini";
    const bool cwdBefore = fs::exists(cwdMpa);
    Impostazioni_password_correnti().cartellaProgramma.clear();
    {
        Sessione_prova sessione(Area_sessione{.programma = dir});
        EXPECT_TRUE(ask(0, {QStringLiteral("INIZIALE")}));
        IniFile f(dir / "Mpa.ini");
        EXPECT_TRUE(Verifica_password(QStringLiteral("INIZIALE"),
                                      f.readString(QStringLiteral("MARIO"), QStringLiteral("Password"))));
    }
    fs::remove(dir / "Mpa.ini");
    EXPECT_TRUE(ask(0, {QStringLiteral("INIZIALE")}));
    EXPECT_FALSE(ask(0, {QStringLiteral("ALTRA")}, {}, true));
    EXPECT_FALSE(fs::exists(dir / "Mpa.ini"));
    EXPECT_EQ(fs::exists(cwdMpa), cwdBefore);
}
