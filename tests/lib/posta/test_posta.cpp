// The mail kit: placeholders filled as escaped text, the letter's "PER_"
// copy first, the account's connection, and sending to a real local SMTP
// server with copies, blind copies, refused addresses and Esc.

#include "lib/posta/posta.h"

#include "lib/archivi/sessione.h"
#include "platform/net/smtp_test.h"
#include "tests/support/smtp_raccolta.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace vorn::test {
namespace {

// ASSERT_TRUE in a helper ends only the helper, so a failed open is reported but the calling test
// goes on. The QFile closes when it leaves scope, so the text is on disk before the letter is
// loaded.
void scrivi(const QString &file, const QByteArray &testo)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
}

TEST(LetteraHtml, PlaceholdersFilledAsEscapedText)
{
    // "_VCLI" is the beginning of "_VCLIENTE" and is listed first: a fill taking the first name
    // that fits would leave "non questoENTE". The value of _VNUMFAT holds another placeholder's
    // name, to show that text already filled in is not searched again.
    const Segnaposti_html valori = {
        {QStringLiteral("_VCLI"), QStringLiteral("non questo")},
        {QStringLiteral("_VCLIENTE"), QStringLiteral("Rossi & Figli <S.n.c.>")},
        {QStringLiteral("_VCORTESE"), QStringLiteral("Sig. \"Mario\"\r\nUfficio acquisti")},
        {QStringLiteral("_VNUMFAT"), QStringLiteral("_VCLIENTE 12")},
    };
    // The \r\n inside _VCORTESE becomes a single <BR>, while the markup of the letter itself stays
    // as it is: only the values are escaped. _VCLIENTE stands twice in the letter and both places
    // are filled.
    EXPECT_EQ(Riempi_lettera_html(QStringLiteral("<p>_VCLIENTE</p><p>_VCORTESE</p><b>_VNUMFAT</b> _VCLIENTE"), valori),
              QStringLiteral("<p>Rossi &amp; Figli &lt;S.n.c.&gt;</p><p>Sig. &quot;Mario&quot;<BR>Ufficio acquisti</p>"
                             "<b>_VCLIENTE 12</b> Rossi &amp; Figli &lt;S.n.c.&gt;"));
    EXPECT_EQ(Riempi_lettera_html(QStringLiteral("<p>Testo fisso</p>"), valori), QStringLiteral("<p>Testo fisso</p>"));
}

// The stages share one directory and must keep this order: no file, the standard letter, then
// both. Once the PER_ file exists the standard one can no longer be seen to load.
TEST(LetteraHtml, PersonalCopyFirstThenTheStandardOne)
{
    QTemporaryDir dir;
    const Segnaposti_html valori = {{QStringLiteral("_VCORTESE"), QStringLiteral("Anna <Bianchi>")}};
    Lettera_html l;
    // With neither file present the load fails and the name in l stays empty.
    EXPECT_FALSE(Carica_lettera_html(dir.path(), QStringLiteral("ORDINE CLIENTE EMAIL"), valori, l));
    EXPECT_TRUE(l.file.isEmpty());

    scrivi(dir.filePath(QStringLiteral("ORDINE CLIENTE EMAIL.htm")), "<html><body>Standard _VCORTESE</body></html>");
    ASSERT_TRUE(Carica_lettera_html(dir.path(), QStringLiteral("ORDINE CLIENTE EMAIL"), valori, l));
    EXPECT_EQ(l.file, dir.filePath(QStringLiteral("ORDINE CLIENTE EMAIL.htm")));
    EXPECT_TRUE(l.html.contains(QStringLiteral("Standard Anna &lt;Bianchi&gt;"))) << l.html.toStdString();

    scrivi(dir.filePath(QStringLiteral("PER_ORDINE CLIENTE EMAIL.htm")), "<html><body>Mia _VCORTESE</body></html>");
    // The same l is loaded a second time, so its name and text must be replaced, not added to; the
    // check for "Standard" below would find a leftover.
    ASSERT_TRUE(Carica_lettera_html(dir.path(), QStringLiteral("ORDINE CLIENTE EMAIL"), valori, l));
    EXPECT_EQ(l.file, dir.filePath(QStringLiteral("PER_ORDINE CLIENTE EMAIL.htm")));
    EXPECT_TRUE(l.html.contains(QStringLiteral("Mia Anna &lt;Bianchi&gt;"))) << l.html.toStdString();
    EXPECT_FALSE(l.html.contains(QStringLiteral("Standard")));
}

TEST(InvioPosta, TheAccountsConnectionAlwaysAsksForTls)
{
    struct Caso
    {
        const char *server;
        int autenticazione, use_tls;
        net::SmtpTls tls;
        net::SmtpAuth auth;
    };
    const Caso casi[] = {
        {"smtp.esempio.it", 0, 0, net::SmtpTls::Require, net::SmtpAuth::None},
        {"smtp.esempio.it", 1, 0, net::SmtpTls::Require, net::SmtpAuth::Default},
        {"smtp.esempio.it", 2, 1, net::SmtpTls::Require, net::SmtpAuth::SaslLogin},
        {"smtp.esempio.it", 2, 2, net::SmtpTls::Implicit, net::SmtpAuth::SaslLogin},
        {"smtp.esempio.it", 1, 2, net::SmtpTls::Require, net::SmtpAuth::Default}, // implicit only with its method
        {"127.0.0.1", 0, 0, net::SmtpTls::Explicit, net::SmtpAuth::None},
    };
    for (const Caso &c : casi) {
        Impostazioni_posta a;
        a.Server = QString::fromLatin1(c.server);
        a.Porta = 587;
        a.Autenticazione = c.autenticazione;
        a.UseTLS = c.use_tls;
        // The blanks around the name must not reach the connection's user. The account is filled
        // in for the rows without authentication too, where the user must still come out empty.
        a.Account = QStringLiteral(" mario ");
        a.Password = QStringLiteral("segreta");
        const net::SmtpSettings s = Connessione_posta(a);
        EXPECT_EQ(s.tls, c.tls) << c.server << " " << c.autenticazione << " " << c.use_tls;
        EXPECT_EQ(s.auth, c.auth) << c.server << " " << c.autenticazione;
        EXPECT_EQ(s.port, 587);
        EXPECT_EQ(s.user, c.autenticazione == 0 ? QString() : QStringLiteral("mario"));
    }
}

// A message ready to send and an account pointing at a server of its own. Each test builds a new
// one, so the counts of messages and connections start from nothing.
struct Posta_locale
{
    Raccolta_smtp server;
    Impostazioni_posta account;
    net::Messaggio_posta m;
    Posta_locale()
    {
        account.Server = QStringLiteral("127.0.0.1");
        // The members are built before this body runs, so the server already has its port here.
        // The tests that send to it first check that the port is above 0.
        account.Porta = server.porta;
        m.mittente = QStringLiteral("ufficio@bellini.it");
        m.nome_mittente = QStringLiteral("Ferramenta Bellini");
        m.destinatari = {QStringLiteral("rossi@rossi.it"), QStringLiteral("copia@rossi.it")};
        m.nascosti = {QStringLiteral("archivio@bellini.it")};
        m.oggetto = QStringLiteral("Conferma d'ordine");
        m.html = QStringLiteral("<html><body><p>Rossi &amp; Figli</p></body></html>");
    }
};

// The server sees two things: the envelope, with the recipients first and the blind copies after
// them, and the message text. The first recipient goes to "To:", the second to "Cc:", and the
// blind copy must be found nowhere in the text, body included.
TEST(InvioPosta, BlindCopiesOnlyInTheEnvelope)
{
    Posta_locale p;
    ASSERT_GT(p.server.porta, 0);
    QString errore;
    ASSERT_EQ(Invia_posta(p.account, p.m, {}, errore), net::SmtpResult::Ok) << errore.toStdString();
    ASSERT_EQ(p.server.ricevuti(), 1);
    EXPECT_EQ(p.server.destinatari(1), (QStringList{QStringLiteral("rossi@rossi.it"), QStringLiteral("copia@rossi.it"),
                                                    QStringLiteral("archivio@bellini.it")}));
    const QByteArray eml = p.server.messaggio(1);
    EXPECT_TRUE(eml.contains("To: <rossi@rossi.it>\r\n"));
    EXPECT_TRUE(eml.contains("Cc: <copia@rossi.it>\r\n"));
    EXPECT_FALSE(eml.contains("archivio@bellini.it"));
    EXPECT_FALSE(eml.contains("Bcc"));
}

// Blind copies alone: the envelope holds them, the header names nobody.
TEST(InvioPosta, BlindCopiesAloneNameNobody)
{
    Posta_locale p;
    ASSERT_GT(p.server.porta, 0);
    p.m.destinatari.clear();
    p.m.nascosti = {QStringLiteral("a@rossi.it"), QStringLiteral("b@verdi.it")};
    QString errore;
    ASSERT_EQ(Invia_posta(p.account, p.m, {}, errore), net::SmtpResult::Ok) << errore.toStdString();
    ASSERT_EQ(p.server.ricevuti(), 1);
    EXPECT_EQ(p.server.destinatari(1), (QStringList{QStringLiteral("a@rossi.it"), QStringLiteral("b@verdi.it")}));
    const QByteArray eml = p.server.messaggio(1);
    // The header ends at the first empty line. Cutting there keeps words of the body from
    // satisfying or spoiling the header checks.
    const QByteArray testata = eml.left(eml.indexOf("\r\n\r\n"));
    EXPECT_TRUE(testata.contains("To: undisclosed-recipients:;\r\n")) << testata.toStdString();
    EXPECT_FALSE(testata.contains("Cc:"));
    // Searching for the bare domains is stricter than searching for the addresses, and it works
    // because the sender is at another domain, bellini.it.
    EXPECT_FALSE(eml.contains("rossi.it"));
    EXPECT_FALSE(eml.contains("verdi.it"));
}

TEST(InvioPosta, RefusedAddressesAndEscSendNothing)
{
    Posta_locale p;
    ASSERT_GT(p.server.porta, 0);
    struct Caso
    {
        const char *cosa;
        std::function<void(net::Messaggio_posta &)> cambia;
        QString errore;
    };
    // Each case spoils one thing in a message that is otherwise good. The line break matters
    // because SMTP commands end with one: kept in the address, "DATA" would become a line of its
    // own. The error text shows the address with the break taken out.
    const Caso casi[] = {
        {"no recipient",
         [](net::Messaggio_posta &m) {
             m.destinatari.clear();
             m.nascosti.clear();
         },
         QStringLiteral("Nessun destinatario.")},
        {"recipient", [](net::Messaggio_posta &m) { m.destinatari[0] = QStringLiteral("rossi.it"); },
         QStringLiteral("Indirizzo email non valido : rossi.it")},
        {"blind copy with a line break",
         [](net::Messaggio_posta &m) { m.nascosti[0] = QStringLiteral("a@b.it\r\nDATA"); },
         QStringLiteral("Indirizzo email non valido : a@b.itDATA")},
        {"sender", [](net::Messaggio_posta &m) { m.mittente = QStringLiteral("ufficio@"); },
         QStringLiteral("Indirizzo email non valido : ufficio@")},
    };
    for (const Caso &c : casi) {
        // The change is made on a copy, so the cases do not add up and p.m stays good for the Esc
        // send below, which has to get past the address checks.
        net::Messaggio_posta m = p.m;
        c.cambia(m);
        QString errore;
        EXPECT_EQ(Invia_posta(p.account, m, {}, errore), net::SmtpResult::Error) << c.cosa;
        EXPECT_EQ(errore, c.errore) << c.cosa;
    }
    Invio_posta esc;
    int domande = 0;
    // Gives up the first time it is asked. The count shows that the question was really put, since
    // a result other than Ok could also come from some other failure.
    esc.abbandona = [&domande] {
        ++domande;
        return true;
    };
    QString errore;
    EXPECT_NE(Invia_posta(p.account, p.m, esc, errore), net::SmtpResult::Ok);
    EXPECT_GT(domande, 0);
    // One server served the refused cases and the abandoned send, so this single count covers them
    // all.
    EXPECT_EQ(p.server.ricevuti(), 0);
}

// The program's close cuts a message going: the send reports the cut, with
// no error text, no failed try told and nothing tried again; once closing,
// nothing more goes.
TEST(InvioPosta, ACutByTheCloseIsNoError)
{
    Posta_locale p;
    ASSERT_GT(p.server.porta, 0);
    Sessione &sessione = Sessione_corrente();
    // The session is shared by the whole process. The flag is put back further down, because a
    // later send would be interrupted too if it stayed set; the checks in between are EXPECTs, so
    // that line is reached even when one fails.
    const bool prima = sessione.Chiusura_programma;
    Invio_posta invio;
    // Three tries without a pause leave room for another try, so the empty list of failed tries
    // means something.
    invio.tentativi = 3;
    invio.pausa_ms = 0;
    QStringList falliti;
    invio.tentativo_fallito = [&falliti](const QString &e) { falliti << e; };
    // Runs from inside the transfer. The flag is raised before the cut, so that the send finds the
    // program already closing when it stops, and the test on the flag makes the cut happen once.
    invio.avanzamento = [&sessione](long long, long long) {
        if (!sessione.Chiusura_programma) {
            sessione.Chiusura_programma = true;
            net::Interrompi_invii_smtp();
        }
    };
    // Starts with a text in it, so that finding it empty afterwards shows it was cleared.
    QString errore = QStringLiteral("prima");
    EXPECT_EQ(Invia_posta(p.account, p.m, invio, errore), net::SmtpResult::Interrupted);
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    EXPECT_TRUE(falliti.isEmpty());
    EXPECT_EQ(p.server.ricevuti(), 0);
    EXPECT_EQ(Invia_posta(p.account, p.m, {}, errore), net::SmtpResult::Interrupted);
    EXPECT_LE(p.server.connessioni(), 1); // never tried again
    sessione.Chiusura_programma = prima;
    // With the flag down again the same message goes: the cut does not outlast the close.
    EXPECT_EQ(Invia_posta(p.account, p.m, {}, errore), net::SmtpResult::Ok) << errore.toStdString();
}

TEST(InvioPosta, NoServerIsTriedAgainAndThenReported)
{
    Impostazioni_posta a;
    a.Server = QStringLiteral("127.0.0.1");
    {
        // The collector lives only in this block, and the port is free again once it is gone.
        Raccolta_smtp chiuso; // a port just freed: nothing listens on it
        a.Porta = chiuso.porta;
    }
    Posta_locale p;
    Invio_posta invio;
    invio.tentativi = 3;
    invio.pausa_ms = 0;
    // Each of the three tries tells its error.
    QStringList falliti;
    invio.tentativo_fallito = [&falliti](const QString &e) { falliti << e; };
    QString errore;
    // The message comes from p but the account is a, so p's own server must receive nothing. The
    // last failed try tells the same text that the send returns in errore.
    EXPECT_EQ(Invia_posta(a, p.m, invio, errore), net::SmtpResult::Error);
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(p.server.ricevuti(), 0);
    ASSERT_EQ(falliti.size(), 3);
    EXPECT_EQ(falliti.last(), errore);
    EXPECT_FALSE(falliti.first().isEmpty());
}

// One mailing: ten messages to a connection, the eleventh on a new one.
TEST(SpedizionePosta, TenMessagesToAConnection)
{
    Posta_locale p;
    ASSERT_GT(p.server.porta, 0);
    p.m.destinatari = {QStringLiteral("rossi@rossi.it")};
    {
        // The 10 is the number of messages for one connection: eleven sends need two. In Invia the
        // 10 is the number of tries allowed for that message.
        Spedizione_posta spedizione(p.account, 10, 0);
        for (int n = 1; n <= 11; ++n) {
            QString errore;
            ASSERT_EQ(spedizione.Invia(p.m, 10, errore), net::SmtpResult::Ok) << n << " " << errore.toStdString();
        }
    }
    EXPECT_EQ(p.server.ricevuti(), 11);
    EXPECT_EQ(p.server.connessioni(), 2);
}

// A message the server refuses is tried again until it goes, or given up
// after the last try with the server's words.
TEST(SpedizionePosta, RefusedSendTriedAgain)
{
    Posta_locale p;
    ASSERT_GT(p.server.porta, 0);
    Spedizione_posta spedizione(p.account, 10, 0);
    // Two refusals and three tries: the third try goes through. Below, three refusals use up the
    // three tries and the message is given up.
    p.server.rifiuta(2);
    QString errore;
    EXPECT_EQ(spedizione.Invia(p.m, 3, errore), net::SmtpResult::Ok) << errore.toStdString();
    EXPECT_EQ(p.server.ricevuti(), 1);
    p.server.rifiuta(3);
    EXPECT_EQ(spedizione.Invia(p.m, 3, errore), net::SmtpResult::Error);
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(p.server.ricevuti(), 1);
    EXPECT_EQ(spedizione.Invia(p.m, 1, errore), net::SmtpResult::Ok) << errore.toStdString();
    EXPECT_EQ(p.server.ricevuti(), 2);
    // The last failed try closed its connection.
    EXPECT_EQ(p.server.connessioni(), 2);
}

// A kept connection closed while its message goes (from the transfer's own
// progress): the message is cut, the connection dropped once the transfer
// ends, and the next message connects again.
TEST(SpedizionePosta, ClosedWhileAMessageGoes)
{
    Posta_locale p;
    ASSERT_GT(p.server.porta, 0);
    net::SmtpSettings s = Connessione_posta(p.account);
    // Filled only after the object exists, because the settings with their progress function must
    // be complete when it is built. The function captures the pointer by reference and so sees the
    // later value.
    net::Invio_smtp *invio = nullptr;
    bool chiusa = false;
    s.progress = [&](long long, long long) {
        // Closes once only; without chiusa the second message would be cut as well and the last
        // send could not succeed.
        if (!chiusa && invio) {
            chiusa = true;
            invio->chiudi();
        }
    };
    net::Invio_smtp kept(s);
    invio = &kept;
    QString errore;
    EXPECT_EQ(kept.invia(p.m, &errore), net::SmtpResult::Error);
    EXPECT_TRUE(chiusa);
    EXPECT_TRUE(kept.interrotto());
    EXPECT_FALSE(kept.connesso());
    EXPECT_EQ(p.server.ricevuti(), 0);
    EXPECT_EQ(kept.invia(p.m, &errore), net::SmtpResult::Ok) << errore.toStdString();
    // The mark of the cut belongs to one send: the next send clears it.
    EXPECT_FALSE(kept.interrotto());
    EXPECT_EQ(p.server.ricevuti(), 1);
}

} // namespace
} // namespace vorn::test
