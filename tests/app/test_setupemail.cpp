/*
 * Drives the mail settings form through its named child widgets and checks what reaches the
 * settings file, the session and the scripted prompts. Each test builds a MailArea, opens the form
 * from the global FM_SETUPEMAIL, fills fields by object name and ends with closeForm(). Methods of
 * the form that take a bool get false for the fields without C_ in their name and true for the C_
 * ones. The last test starts an SmtpPeer process for each case and has the form connect to the
 * port that process prints.
 */
#include "app/u_setupemail.h"
#include "lib/scambio/trasporto_agenti.h"

#include "lib/archivi/sessione.h"
#include "lib/area_fixture.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QApplication>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>

using namespace vorn;

namespace {

// The work area of one test together with its recorded prompts. It is built before the form is
// opened, and closeForm() runs before it goes out of scope.
struct MailArea : test::AreaDiLavoro
{
    // A fixed key, set before any form opens, so that saving and reloading within a test work with
    // the same one.
    MailArea() { Imposta_chiave_password(QByteArray(32, '\x5a')); }
    ui::ScriptedServices services;

    // The window is made active as well as shown, because the keyboard and focus checks read
    // QApplication::focusWidget().
    TFM_SETUPEMAIL *open()
    {
        TFM_SETUPEMAIL *f = ui::openForm(FM_SETUPEMAIL);
        test::showActive(f);
        return f;
    }
    // ASSERT_NE returns from this helper only: a wrong name marks the test as failed, but the
    // caller goes on. setText raises no editingFinished, so nothing tied to leaving the field runs
    // here.
    static void set(QWidget *f, const char *name, const QString &text)
    {
        auto *e = f->findChild<QLineEdit *>(QLatin1String(name));
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
    }
    static QString text(QWidget *f, const char *name) { return f->findChild<QLineEdit *>(QLatin1String(name))->text(); }
    static QComboBox *combo(QWidget *f, const char *name) { return f->findChild<QComboBox *>(QLatin1String(name)); }
};

// Does nothing when no form is open. The pump lets the events queued by close() run before another
// form is opened or the area is torn down.
void closeForm()
{
    if (FM_SETUPEMAIL)
        FM_SETUPEMAIL->close();
    test::pump();
}

} // namespace

TEST(SetupEmail, MissingFileShowsDefaultsAndSaslSetsItsPortAndTls)
{
    MailArea a;
    TFM_SETUPEMAIL *f = a.open();
    for (const char *porta : {"AE_PORTA", "AE_C_PORTA"})
        EXPECT_EQ(MailArea::text(f, porta), QStringLiteral("25"));
    for (const char *cb : {"CB_AUTENTICA", "CB_C_USETLS", "CB_SSLMODE", "CB_FTP", "CB_C_TIPOINVIO"})
        EXPECT_EQ(MailArea::combo(f, cb)->currentIndex(), 0) << cb;
    // With the authentication combo at index 0 there is no TLS choice to make.
    EXPECT_FALSE(MailArea::combo(f, "CB_USETLS")->isEnabled());

    // The test calls the change handler itself after setting the index, so the result does not
    // depend on which combo signal the form listens to.
    MailArea::combo(f, "CB_AUTENTICA")->setCurrentIndex(2);
    f->Cambia_autenticazione(false);
    EXPECT_EQ(MailArea::text(f, "AE_PORTA"), QStringLiteral("465"));
    EXPECT_TRUE(MailArea::combo(f, "CB_USETLS")->isEnabled());
    EXPECT_EQ(MailArea::combo(f, "CB_USETLS")->currentText(), QStringLiteral("utUseImplicitTLS"));
    EXPECT_EQ(MailArea::combo(f, "CB_SSLMETHOD")->currentText(), QStringLiteral("sslvSSLv23"));
    EXPECT_EQ(MailArea::combo(f, "CB_SSLMODE")->currentText(), QStringLiteral("sslmClient"));
    EXPECT_EQ(MailArea::text(f, "AE_C_PORTA"), QStringLiteral("25")) << "the other page is untouched";

    // Going from index 2 back to 1 must undo the earlier change: the port returns from 465 to 25
    // and the TLS combo is disabled again.
    MailArea::combo(f, "CB_AUTENTICA")->setCurrentIndex(1);
    f->Cambia_autenticazione(false);
    EXPECT_EQ(MailArea::text(f, "AE_PORTA"), QStringLiteral("25"));
    EXPECT_FALSE(MailArea::combo(f, "CB_USETLS")->isEnabled());
    EXPECT_EQ(MailArea::combo(f, "CB_SSLMETHOD")->currentText(), QStringLiteral("sslvTLSv1"));
    closeForm();
}

TEST(SetupEmail, SavedPasswordsAreNeverInTheClearOnDisk)
{
    MailArea a;
    TFM_SETUPEMAIL *f = a.open();
    MailArea::set(f, "ED_SERVER", QStringLiteral("smtp.esempio.it"));
    MailArea::set(f, "AE_PORTA", QStringLiteral("ab"));
    MailArea::set(f, "ED_PASSWORD", QStringLiteral("Segreto-Smtp1"));
    MailArea::set(f, "ED_C_PASSWORD", QStringLiteral("Segreto-Pec2"));
    // The outer blanks are deliberate: the reloaded form must show the password without them.
    MailArea::set(f, "ED_PSWSITO", QStringLiteral("  Segreto-Ftp3  "));
    MailArea::set(f, "ED_PSWPACCHETTO", QStringLiteral("Segreto-Zip4"));
    MailArea::set(f, "ED_INVIAANCHE", QStringLiteral("copia@esempio.it"));
    f->TB_CONFClick();
    EXPECT_EQ(Password_pacchetto_agenti(), QStringLiteral("Segreto-Zip4"));
    QFile vorn(Sessione_corrente().Cartella_programma + QStringLiteral("/Vorn.ini"));
    ASSERT_TRUE(vorn.open(QIODevice::ReadOnly));
    EXPECT_FALSE(vorn.readAll().contains("Segreto-Zip4"));

    QFile file(File_impostazioni_posta());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so the search works on whatever bytes the file
    // holds.
    const QString disk = QString::fromLatin1(file.readAll());
    // The search ignores case and also looks for the reversed spelling of the passwords' common
    // prefix.
    for (const char *secret : {"Segreto-Smtp1", "Segreto-Pec2", "Segreto-Ftp3", "otergeS"})
        EXPECT_FALSE(disk.contains(QLatin1String(secret), Qt::CaseInsensitive)) << secret;
    // Every key of every section is written, also of the pages not looked at.
    for (const char *key : {"[Smtp]", "[Cert]", "[Sito]", "[Outlook]", "[Outlook_CERT]", "SSLMODE=0", "FTPautentica=0",
                            "Tipo invio=0", "Invia anche a=copia@esempio.it"})
        EXPECT_TRUE(disk.contains(QLatin1String(key))) << key;

    // Saving also refreshes the session, which holds the passwords in usable form without the form
    // being reopened.
    EXPECT_EQ(Sessione_corrente().Posta_smtp.Password, QStringLiteral("Segreto-Smtp1"));
    EXPECT_EQ(Sessione_corrente().Posta_pec.Password, QStringLiteral("Segreto-Pec2"));
    EXPECT_EQ(Sessione_corrente().Posta_smtp.Porta, 25) << "a port of letters reads as 25";
    EXPECT_EQ(Sessione_corrente().Posta_smtp.Server, QStringLiteral("smtp.esempio.it"));
    // The form reloads what it saved.
    EXPECT_EQ(MailArea::text(f, "ED_PSWSITO"), QStringLiteral("Segreto-Ftp3"));
    EXPECT_EQ(MailArea::text(f, "ED_C_PASSWORD"), QStringLiteral("Segreto-Pec2"));
    EXPECT_EQ(MailArea::text(f, "ED_PSWPACCHETTO"), QStringLiteral("Segreto-Zip4"));
    closeForm();
}

// Each call stops at the first missing value. With everything empty that is the server; with the
// C_ server filled in, the check moves on to the address.
TEST(SetupEmail, TestNeedsServerAddressAndName)
{
    MailArea a;
    TFM_SETUPEMAIL *f = a.open();
    f->Prova_configurazione(false);
    MailArea::set(f, "ED_C_SERVER", QStringLiteral("127.0.0.1"));
    f->Prova_configurazione(true);
    // The whole list is compared, so an extra prompt fails the test too.
    EXPECT_EQ(a.services.prompts.texts(),
              (QStringList{QStringLiteral("ATTENZIONE ! Selezionare il Server di Posta in Uscita."),
                           QStringLiteral("ATTENZIONE ! Selezionare l'indirizzo di Posta Elettronica.")}));
    closeForm();
}

TEST(SetupEmail, EnterWalksEachPageRoundAndF4DiscardsTheEdits)
{
    MailArea a;
    TFM_SETUPEMAIL *f = a.open();
    // Pairs of the field where Enter is pressed and the field that must get the focus. ED_NOME and
    // ED_C_NOME lead back to the server field of their own page.
    const std::pair<const char *, const char *> giri[] = {
        {"ED_SERVER", "AE_PORTA"}, {"ED_NOME", "ED_SERVER"},        {"ED_C_NOME", "ED_C_SERVER"},
        {"ED_URL", "ED_USERSITO"}, {"CB_TIPOINVIO", "ED_SESSIONE"}, {"CB_C_TIPOINVIO", "ED_C_SESSIONE"},
    };
    auto *pagine = f->findChild<ui::PageControl *>(QStringLiteral("dxPC_EMAILFTP"));
    ASSERT_NE(pagine, nullptr);
    for (const auto &[da, a_campo] : giri) {
        QWidget *w = f->findChild<QWidget *>(QLatin1String(da));
        ASSERT_NE(w, nullptr) << da;
        // A widget on a hidden page cannot take the focus, so the page that contains the field is
        // brought to the front first.
        for (int i = 0; i < pagine->count(); ++i)
            if (pagine->widget(i)->isAncestorOf(w))
                pagine->setCurrentIndex(i);
        test::focusOn(w);
        test::windowKey(w, Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr) << da;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(a_campo)) << da;
    }
    // F4 reloads the file: an edit not saved is gone, the first page in front.
    QWidget *server = f->findChild<QWidget *>(QStringLiteral("ED_C_SERVER"));
    pagine->setCurrentIndex(1);
    test::focusOn(server);
    MailArea::set(f, "ED_C_SERVER", QStringLiteral("pec.esempio.it"));
    test::windowKey(server, Qt::Key_F4);
    EXPECT_TRUE(MailArea::text(f, "ED_C_SERVER").isEmpty());
    EXPECT_EQ(pagine->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ED_SERVER"));
    EXPECT_FALSE(QFile::exists(File_impostazioni_posta())) << "F4 saves nothing";
    closeForm();
}

// A real SMTP server on 127.0.0.1 (python3-aiosmtpd), with a certificate of
// its own that the test trusts.
class SmtpPeer
{
public:
    // Creates the certificate, starts the server and blocks until it prints its port. If the
    // process ends without printing, the empty line converts to port 0, which the test rejects.
    explicit SmtpPeer(const QString &mode)
    {
        // The certificate is self-signed for 127.0.0.1. The address is repeated as subjectAltName
        // because that is where a client verifying an IP address looks for it.
        const QString cert = dir.filePath(QStringLiteral("cert.pem")), key = dir.filePath(QStringLiteral("key.pem"));
        QProcess ssl;
        ssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
        ssl.waitForFinished();
        caFile = cert;
        // Keeps error output apart from standard output, so that a Python warning cannot be read
        // as the port line.
        proc.setProcessChannelMode(QProcess::SeparateChannels);
        proc.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(VORN_SOURCE_DIR "/tests/app/peers/smtp_peer.py"), mode, cert, key,
                    QStringLiteral("mario"), QStringLiteral("giusta")});
        proc.waitForStarted();
        while (proc.state() == QProcess::Running && !proc.canReadLine())
            proc.waitForReadyRead(1000);
        port = proc.readLine().trimmed().toInt();
    }
    // Closing the input asks the server to end. After ten seconds it is killed, and the last wait
    // keeps QProcess from being destroyed while its process still runs.
    ~SmtpPeer()
    {
        proc.closeWriteChannel();
        if (!proc.waitForFinished(10000))
            proc.kill();
        proc.waitForFinished();
    }
    // Declared before proc, so the folder with certificate and key is removed after the process
    // object is gone.
    QTemporaryDir dir;
    QProcess proc;
    // Being self-signed, the certificate is its own authority: trusting this file is enough to
    // verify the server.
    QString caFile;
    int port = 0;
};

TEST(SetupEmail, ConnectionTestAgainstARealServer)
{
    MailArea a;
    struct Case
    {
        // auth and tls are the indexes of CB_AUTENTICA and CB_USETLS. The last row repeats the
        // first with only the trust removed, so its failure can come only from the certificate.
        const char *mode;
        int auth, tls;
        const char *password;
        const char *expected; // message, or its start
        bool trusted = true;  // the server's certificate is known
    } cases[] = {
        {"implicit", 2, 2, "giusta", "Collegamento OK"},       {"implicit", 2, 2, "sbagliata", "Non Autenticato"},
        {"starttls", 2, 1, "giusta", "Collegamento OK"},       {"starttls", 2, 3, "sbagliata", "Non Autenticato"},
        {"plain", 1, 0, "giusta", "Collegamento OK"},          {"plain", 0, 0, "", "Collegamento OK"},
        {"implicit", 2, 2, "giusta", "Errore SMTP : ", false}, // certificate not verified
    };
    for (const Case &c : cases) {
        SmtpPeer peer(QString::fromLatin1(c.mode));
        ASSERT_GT(peer.port, 0) << c.mode;
        // This lives in the global session, so it is set again for each case and cleared after the
        // loop.
        Sessione_corrente().File_certificati_posta = c.trusted ? peer.caFile : QString();
        TFM_SETUPEMAIL *f = a.open();
        MailArea::set(f, "ED_SERVER", QStringLiteral("127.0.0.1"));
        MailArea::set(f, "ED_EMAIL", QStringLiteral("mario@esempio.it"));
        MailArea::set(f, "ED_NOME", QStringLiteral("Mario"));
        // The blanks around the account must not prevent the login.
        MailArea::set(f, "ED_ACCOUNT", QStringLiteral(" mario "));
        MailArea::set(f, "ED_PASSWORD", QString::fromLatin1(c.password));
        // The authentication mode goes first because changing it can set TLS and port: index 2,
        // for instance, brings 465, which would replace the peer's port.
        MailArea::combo(f, "CB_AUTENTICA")->setCurrentIndex(c.auth);
        MailArea::combo(f, "CB_USETLS")->setCurrentIndex(c.tls);
        MailArea::set(f, "AE_PORTA", QString::number(peer.port));
        // The same services serve all the cases, so the earlier messages are dropped before
        // exactly one is expected.
        a.services.prompts.calls.clear();
        f->Prova_configurazione(false);
        const QStringList texts = a.services.prompts.texts();
        ASSERT_EQ(texts.size(), 1) << c.mode;
        EXPECT_TRUE(texts[0].startsWith(QLatin1String(c.expected)))
            << c.mode << " " << c.auth << " " << c.tls << ": " << texts[0].toStdString();
        closeForm();
    }
    Sessione_corrente().File_certificati_posta.clear();
    EXPECT_FALSE(QFile::exists(File_impostazioni_posta())) << "the test saves nothing";
}
