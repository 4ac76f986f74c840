// The document mail against a real SMTP server on 127.0.0.1 (aiosmtpd): the
// received MIME message, the settings file made with its defaults, the
// refusals before any connection and a refused connection.

#include "lib/archivi/sessione.h"
#include "lib/documenti/base/email_documento.h"
#include "platform/ui/scripted_services.h"
#include "support/sessione_prova.h"
#include "support/smtp_raccolta.h"

#include "../lib/avanzamento_prova.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace vorn;
using vorn::test::Raccolta_smtp;

namespace {

struct Ambiente_posta
{
    QTemporaryDir programma;
    test::Sessione_prova sessione{test::Area_sessione{.programma = programma.path().toStdString()}};
    ui::ScriptedServices servizi;
    QString pdf;
    Ambiente_posta(int porta)
    {
        Sessione &s = sessione.s;
        s.Ragione_sociale_ditta = QStringLiteral("FERRAMENTA BELLINI SRL");
        s.Indirizzo_ditta = QStringLiteral("VIA EMILIA 112");
        s.Cap_citta_ditta = QStringLiteral("47121 FORLÌ");
        s.Partita_iva_ditta = QStringLiteral("01987654322");
        s.Codice_fiscale_ditta = QStringLiteral("01987654322");
        for (Impostazioni_posta *p : {&Sessione_corrente().Posta_smtp, &Sessione_corrente().Posta_pec}) {
            *p = Impostazioni_posta();
            p->Server = QStringLiteral("127.0.0.1");
            p->Porta = porta;
        }
        Sessione_corrente().Posta_smtp.Email = QStringLiteral("vendite@bellini.it");
        Sessione_corrente().Posta_smtp.Nome = QStringLiteral("Ferramenta Bellini");
        Sessione_corrente().Posta_pec.Email = QStringLiteral("bellini@pec.it");
        pdf = programma.filePath(QStringLiteral("25_000114_01_fattura.pdf"));
        QFile f(pdf);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 fattura 114");
    }
    ~Ambiente_posta() { Sessione_corrente().Posta_smtp = Sessione_corrente().Posta_pec = Impostazioni_posta(); }
    Email_documento fattura() const
    {
        Email_documento e;
        e.indirizzi = {QStringLiteral(" amministrazione@edilcasa.it "), QString(), QStringLiteral("rossi@edilcasa.it"),
                       QStringLiteral("acquisti@edilcasa.it")};
        e.cortese = QStringLiteral("Sig. Rossi");
        e.file = pdf;
        e.impostazioni = QStringLiteral("MAILFATTURE");
        e.modello = QStringLiteral("FATTURA EMAIL");
        e.tipo = QStringLiteral("F");
        e.numero = QStringLiteral("114 del 28.02.2025");
        return e;
    }
};

} // namespace

TEST(EmailDocumento, SendsTheDocumentWithCopiesAndReceipt)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    Ambiente_posta a(server.porta);
    a.servizi.prompts.answers = {6}; // CONFERMI ? Yes
    EXPECT_TRUE(Invia_email_documento(a.fattura()));
    ASSERT_EQ(server.ricevuti(), 1);
    // The confirmation listed the recipients; the end was announced.
    const QStringList testi = a.servizi.prompts.texts();
    ASSERT_EQ(testi.size(), 2);
    EXPECT_TRUE(testi[0].contains(QStringLiteral(" -  amministrazione@edilcasa.it\n -  rossi@edilcasa.it\n -  "
                                                 "acquisti@edilcasa.it\n\nCONFERMI ?")));
    EXPECT_EQ(testi[1], QStringLiteral("ATTENZIONE ! Email inviata."));

    EXPECT_EQ(server.destinatari(1),
              (QStringList{QStringLiteral("amministrazione@edilcasa.it"), QStringLiteral("rossi@edilcasa.it"),
                           QStringLiteral("acquisti@edilcasa.it")}));
    const QByteArray m = server.messaggio(1);
    EXPECT_TRUE(m.contains("From: \"Ferramenta Bellini\" <vendite@bellini.it>\r\n"));
    EXPECT_TRUE(m.contains("To: <amministrazione@edilcasa.it>\r\n"));
    EXPECT_TRUE(m.contains("Cc: <rossi@edilcasa.it>,\r\n <acquisti@edilcasa.it>\r\n"));
    EXPECT_TRUE(m.contains("Disposition-Notification-To: \"Ferramenta Bellini\" <vendite@bellini.it>\r\n"));
    EXPECT_TRUE(m.contains("Subject: Invio documento\r\n"));
    EXPECT_TRUE(m.contains("Content-Type: multipart/mixed;"));
    EXPECT_TRUE(m.contains("Content-Type: text/plain; charset=iso-8859-1\r\nContent-Transfer-Encoding: 8bit\r\n"));
    // The body: courtesy line, then the lines of the settings file as made.
    const QByteArray corpo = QStringLiteral("Alla cortese attenzione di Sig. Rossi\r\n\r\n"
                                            "Vi inviamo il documento n° 114 del 28.02.2025\r\n\r\nCordiali Saluti.\r\n"
                                            "\r\nFERRAMENTA BELLINI SRL\r\nVIA EMILIA 112\r\n47121 FORLÌ\r\n"
                                            "01987654322 01987654322\r\n")
                                 .toLatin1();
    EXPECT_TRUE(m.contains(corpo)) << m.toStdString();
    EXPECT_TRUE(m.contains("Content-Type: application/pdf; name=\"25_000114_01_fattura.pdf\"\r\n"
                           "Content-Transfer-Encoding: base64\r\n"
                           "Content-Disposition: attachment; filename=\"25_000114_01_fattura.pdf\"\r\n\r\n" +
                           QByteArray("%PDF-1.4 fattura 114").toBase64()));
    // The settings file was made with its defaults.
    EXPECT_TRUE(QFile::exists(a.programma.filePath(QStringLiteral("MAILFATTURE.INI"))));
}

TEST(EmailDocumento, AnExistingSettingsFileKeepsItsTextsAndLacksTakeDefaults)
{
    Raccolta_smtp server;
    Ambiente_posta a(server.porta);
    QFile ini(a.programma.filePath(QStringLiteral("MAILFATTURE.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Mail]\r\nOggetto=Fattura Bellini\r\nRisposta=0\r\nRiga 1=Buongiorno,\r\nRiga 4=\r\nRiga 6=\r\n"
              "Riga 7=\r\nRiga 8=\r\nRiga 9=\r\n");
    ini.close();
    Email_documento e = a.fattura();
    e.conferma = false;
    e.cortese.clear();
    EXPECT_TRUE(Invia_email_documento(e));
    const QByteArray m = server.messaggio(1);
    EXPECT_TRUE(m.contains("Subject: Fattura Bellini\r\n"));
    EXPECT_FALSE(m.contains("Disposition-Notification-To"));
    EXPECT_TRUE(m.contains("8bit\r\n\r\nBuongiorno,\r\nVi inviamo il documento : 114 del 28.02.2025\r\n"))
        << m.toStdString();
}

TEST(EmailDocumento, CertifiedMailAndTheExchangeSystemChannel)
{
    Raccolta_smtp server;
    Ambiente_posta a(server.porta);
    Email_documento e = a.fattura();
    e.conferma = false;
    e.canale = 2;
    e.oggetto = QStringLiteral("Fattura 114 – Ferramenta Bellini");
    EXPECT_TRUE(Invia_email_documento(e));
    e.canale = 3;
    e.indirizzi = {QStringLiteral("sdi01@pec.fatturapa.it")};
    EXPECT_TRUE(Invia_email_documento(e));
    ASSERT_EQ(server.ricevuti(), 2);
    EXPECT_TRUE(a.servizi.prompts.calls.empty());
    const QByteArray pec = server.messaggio(1);
    EXPECT_TRUE(pec.contains("From: <bellini@pec.it>\r\n"));
    // A subject outside ASCII travels as an encoded word.
    EXPECT_TRUE(pec.contains("Subject: =?UTF-8?B?" +
                             QStringLiteral("Fattura 114 – Ferramenta Bellini").toUtf8().toBase64() + "?=\r\n"));
    // Channel 3: a bare message, no receipt, body ".".
    const QByteArray sdi = server.messaggio(2);
    EXPECT_FALSE(sdi.contains("Disposition-Notification-To"));
    EXPECT_TRUE(sdi.contains("Content-Transfer-Encoding: 8bit\r\n\r\n.\r\n")) << sdi.toStdString();
    EXPECT_FALSE(sdi.contains("Alla cortese"));
}

TEST(EmailDocumento, RefusalsBeforeAnyConnection)
{
    Raccolta_smtp server;
    struct Caso
    {
        const char *nome;
        std::function<void(Email_documento &)> cambia;
        const char *messaggio;
    };
    const Caso casi[] = {
        {"missing file", [](Email_documento &e) { e.file += QStringLiteral(".manca"); },
         "Il file allegato al messaggio è inesistente."},
        {"empty list",
         [](Email_documento &e) {
             e.file.clear();
             e.allegati = {QString(), QStringLiteral("  ")};
         },
         "Nessun file è stato allegato al messaggio."},
        {"address with a line break",
         [](Email_documento &e) { e.indirizzi = {QStringLiteral("a@b.it\r\nBcc: x@y.it")}; }, "Indirizzo Email errato"},
        {"address without at sign", [](Email_documento &e) { e.indirizzi << QStringLiteral("rossi.edilcasa.it"); },
         "Indirizzo Email errato"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_posta a(server.porta);
        Email_documento e = a.fattura();
        c.cambia(e);
        EXPECT_FALSE(Invia_email_documento(e));
        ASSERT_EQ(a.servizi.prompts.calls.size(), 1u);
        EXPECT_TRUE(a.servizi.prompts.texts()[0].contains(QString::fromUtf8(c.messaggio)))
            << a.servizi.prompts.texts()[0].toStdString();
    }
    // Answering No to the confirmation sends nothing.
    Ambiente_posta a(server.porta);
    EXPECT_FALSE(Invia_email_documento(a.fattura()));
    EXPECT_EQ(server.ricevuti(), 0);
}

TEST(EmailDocumento, ARefusedConnectionReportsAndReturnsFalse)
{
    int porta = 0;
    {
        // A port nobody listens on any more.
        Raccolta_smtp chiuso;
        porta = chiuso.porta;
    }
    Ambiente_posta a(porta);
    Email_documento e = a.fattura();
    e.conferma = false;
    EXPECT_FALSE(Invia_email_documento(e));
    ASSERT_EQ(a.servizi.prompts.calls.size(), 1u);
    EXPECT_TRUE(a.servizi.prompts.texts()[0].startsWith(
        QStringLiteral("ATTENZIONE !\n\nCollegamento ad Internet non disponibile oppure\ndati per il collegamento non "
                       "configurati correttamente.\n\nImpossibile inviare Email.\n\nINFO\n\n")));
}

// Esc during the transfer, confirmed: the mail is abandoned, nothing is
// received and no error is shown; the question is the mail's own.
TEST(EmailDocumento, EscAbandonsTheTransfer)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    Ambiente_posta a(server.porta);
    test::Avanzamento_prova avanzamento;
    avanzamento.abbandona_al_passo = 1;
    Email_documento e = a.fattura();
    e.conferma = false;
    e.avanzamento = &avanzamento;
    EXPECT_FALSE(Invia_email_documento(e));
    EXPECT_TRUE(Sessione_corrente().Invio_email_interrotto);
    EXPECT_EQ(server.ricevuti(), 0);
    EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(avanzamento.operazioni.contains(
        QStringLiteral(" Email |no|ATTENZIONE !\n\nInvio Email. Si vuole abbandonare ?")))
        << avanzamento.operazioni.join(u'|').toStdString();
    // Not abandoned: the next mail goes.
    avanzamento.abbandona_al_passo = 0;
    EXPECT_TRUE(Invia_email_documento(e));
    EXPECT_EQ(server.ricevuti(), 1);
}

// A server reached by name that offers no STARTTLS gets nothing in clear:
// the mail is not sent and the message says why.
TEST(EmailDocumento, AServerWithoutTlsGetsNoMail)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    Ambiente_posta a(server.porta);
    Sessione_corrente().Posta_smtp.Server = QStringLiteral("localhost");
    Email_documento e = a.fattura();
    e.conferma = false;
    EXPECT_FALSE(Invia_email_documento(e));
    EXPECT_EQ(server.ricevuti(), 0);
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nIl Server di Posta localhost non offre una connessione "
                                         "protetta (TLS).\n\nLa Email non viene inviata per non trasmettere dati "
                                         "in chiaro.\n\nImpossibile inviare Email.")});
}

// The HTML letter takes the courtesy name, the number and the company's
// data as text: "&", "<" and quotes arrive escaped, never as markup.
TEST(EmailDocumento, TheLettersPlaceholdersAreEscaped)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    Ambiente_posta a(server.porta);
    QTemporaryDir modelli;
    const QString area_modelli = Sessione_corrente().Area_modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    Sessione_corrente().Ragione_sociale_ditta = QStringLiteral("BELLINI & FIGLI <SRL>");
    QFile lettera(modelli.filePath(QStringLiteral("FATTURA EMAIL.htm")));
    ASSERT_TRUE(lettera.open(QIODevice::WriteOnly));
    lettera.write("<html><body><p>_VCORTESE</p><p>n. _VNUMFAT</p><p>__VDITTARAG</p></body></html>\n");
    lettera.close();
    Email_documento e = a.fattura();
    e.conferma = false;
    e.cortese = QStringLiteral("Sig. \"Rossi\" & <b>Figli</b>");
    e.numero = QStringLiteral("114 <A>");
    const bool inviata = Invia_email_documento(e);
    Sessione_corrente().Area_modelli = area_modelli;
    ASSERT_TRUE(inviata) << a.servizi.prompts.texts().join(u'|').toStdString();
    const QByteArray m = server.messaggio(1);
    const QByteArray html = "Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    const qsizetype h = m.indexOf(html);
    ASSERT_GE(h, 0) << m.toStdString();
    const qsizetype inizio = h + html.size();
    const QString corpo =
        QString::fromUtf8(QByteArray::fromBase64(m.mid(inizio, m.indexOf("\r\n--", inizio) - inizio)));
    EXPECT_TRUE(corpo.contains(QStringLiteral("<p>Sig. &quot;Rossi&quot; &amp; &lt;b&gt;Figli&lt;/b&gt;</p>"
                                              "<p>n. 114 &lt;A&gt;</p><p>BELLINI &amp; FIGLI &lt;SRL&gt;</p>")))
        << corpo.toStdString();
}

// The kind phrase of the letter: "F", "A" and "FA" all read as an invoice;
// one file takes the singular. The plain lines each end with CR LF.
TEST(EmailDocumento, TheKindPhraseAndThePlainLines)
{
    Ambiente_posta a(1);
    QTemporaryDir modelli;
    const QString area_modelli = Sessione_corrente().Area_modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    QFile lettera(modelli.filePath(QStringLiteral("FATTURA EMAIL.htm")));
    ASSERT_TRUE(lettera.open(QIODevice::WriteOnly));
    lettera.write("<p>_VTIPODOC</p>\n");
    lettera.close();
    const struct
    {
        const char *tipo, *frase;
    } casi[] = {{"F", "alla Fattura"},
                {"A", "alla Fattura"},
                {"FA", "alla Fattura"},
                {"P", "al Preventivo"},
                {"X", ""},
                {"AF", ""}};
    for (const auto &k : casi) {
        SCOPED_TRACE(k.tipo);
        Email_documento e = a.fattura();
        e.conferma = false;
        e.tipo = QString::fromLatin1(k.tipo);
        net::Messaggio_posta m;
        e.bozza = [&m](const net::Messaggio_posta &p) {
            m = p;
            return true;
        };
        ASSERT_TRUE(Invia_email_documento(e));
        EXPECT_TRUE(m.html.contains(QStringLiteral("<p>") + QString::fromUtf8(k.frase) + QStringLiteral("</p>")))
            << m.html.toStdString();
    }
    Sessione_corrente().Area_modelli = area_modelli;
    QFile::remove(modelli.filePath(QStringLiteral("FATTURA EMAIL.htm")));
    Email_documento e = a.fattura();
    e.conferma = false;
    net::Messaggio_posta m;
    e.bozza = [&m](const net::Messaggio_posta &p) {
        m = p;
        return true;
    };
    ASSERT_TRUE(Invia_email_documento(e));
    EXPECT_TRUE(m.html.isEmpty());
    // Courtesy line, then fifteen lines: 16 line ends.
    EXPECT_TRUE(m.testo.endsWith(QStringLiteral("01987654322 01987654322\r\n\r\n\r\n\r\n\r\n\r\n\r\n")))
        << m.testo.toStdString();
    EXPECT_EQ(m.testo.count(QStringLiteral("\r\n")), 16);
}

// An account of the desktop's mail program (Sessione): every address is a
// main recipient, EmailRisposte gets no copy, its Invia_anche_a gets a blind
// copy (not on channel 3), Tipo_invio 1 shows the prepared mail instead of
// sending it, and without a server nothing can send it. Without a Sessione
// the first address is the recipient, the others and EmailRisposte copies.
TEST(EmailDocumento, TheMailProgramAccountsBlindCopyAndShownMail)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    Ambiente_posta a(server.porta);
    Impostazioni_posta &p = Sessione_corrente().Posta_smtp;
    Impostazioni_posta &pec = Sessione_corrente().Posta_pec;
    for (Impostazioni_posta *x : {&p, &pec})
        x->Invia_anche_a = QStringLiteral("archivio@bellini.it");
    p.EmailRisposte = QStringLiteral("copie@bellini.it");
    QFile ini(a.programma.filePath(QStringLiteral("MAILFATTURE.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Mail]\r\nInvio a se stessi=1\r\n");
    ini.close();
    Email_documento e = a.fattura();
    e.conferma = false;
    const QStringList tre{QStringLiteral("amministrazione@edilcasa.it"), QStringLiteral("rossi@edilcasa.it"),
                          QStringLiteral("acquisti@edilcasa.it")};

    // No Sessione: Invia_anche_a is the mail program's only; EmailRisposte
    // is a copy after the others.
    EXPECT_TRUE(Invia_email_documento(e));
    ASSERT_EQ(server.ricevuti(), 1);
    EXPECT_EQ(server.destinatari(1), tre + QStringList{QStringLiteral("copie@bellini.it")});
    EXPECT_TRUE(server.messaggio(1).contains("To: <amministrazione@edilcasa.it>\r\nCc: <rossi@edilcasa.it>,\r\n "
                                             "<acquisti@edilcasa.it>,\r\n <copie@bellini.it>\r\n"))
        << server.messaggio(1).toStdString();

    // Sessione: all three are main recipients, no copy to EmailRisposte;
    // the blind copy is in the envelope, in no header.
    p.Sessione = QStringLiteral("Ufficio");
    EXPECT_TRUE(Invia_email_documento(e));
    ASSERT_EQ(server.ricevuti(), 2);
    EXPECT_EQ(server.destinatari(2), tre + QStringList{QStringLiteral("archivio@bellini.it")});
    const QByteArray m2 = server.messaggio(2);
    EXPECT_TRUE(m2.contains("To: <amministrazione@edilcasa.it>,\r\n <rossi@edilcasa.it>,\r\n "
                            "<acquisti@edilcasa.it>\r\n"))
        << m2.toStdString();
    EXPECT_FALSE(m2.contains("Cc:"));
    EXPECT_FALSE(m2.contains("archivio@bellini.it"));
    EXPECT_FALSE(m2.contains("copie@bellini.it"));

    // Channel 3 is a bare message: no blind copy.
    pec.Sessione = QStringLiteral("Pec");
    Email_documento sdi = e;
    sdi.canale = 3;
    sdi.indirizzi = {QStringLiteral("sdi01@pec.fatturapa.it")};
    EXPECT_TRUE(Invia_email_documento(sdi));
    ASSERT_EQ(server.ricevuti(), 3);
    EXPECT_EQ(server.destinatari(3), QStringList{QStringLiteral("sdi01@pec.fatturapa.it")});
    EXPECT_TRUE(a.servizi.prompts.calls.empty());

    // A wrong blind-copy address stops the mail before any connection.
    p.Invia_anche_a = QStringLiteral("archivio@@bellini");
    EXPECT_FALSE(Invia_email_documento(e));
    EXPECT_EQ(a.servizi.prompts.texts().value(0),
              QStringLiteral("ATTENZIONE !\n\nINVIO EMAIL\n\nIndirizzo Email errato : archivio@@bellini\n\n"
                             "Impossibile inviare Email."));
    p.Invia_anche_a = QStringLiteral("archivio@bellini.it");

    // Tipo_invio 1: shown with every recipient, the blind copy last; nothing
    // reaches the server and the user is not told it was sent.
    p.Tipo_invio = 1;
    a.servizi.prompts.calls.clear();
    e.conferma = true;
    a.servizi.prompts.answers = {6}; // CONFERMI ? Yes
    EXPECT_TRUE(Invia_email_documento(e));
    EXPECT_EQ(server.ricevuti(), 3);
    EXPECT_EQ(a.servizi.desktop.opened,
              QStringList{QStringLiteral("mail:amministrazione@edilcasa.it,rossi@edilcasa.it,acquisti@edilcasa.it,"
                                         "archivio@bellini.it|Invio documento")});
    EXPECT_EQ(a.servizi.prompts.texts().size(), 1);
    // The mail program that cannot open it: false.
    a.servizi.desktop.result = false;
    e.conferma = false;
    EXPECT_FALSE(Invia_email_documento(e));
    a.servizi.desktop.result = true;

    // Sessione, no server and Tipo_invio 0: there is nothing to send it.
    p.Tipo_invio = 0;
    p.Server.clear();
    a.servizi.prompts.calls.clear();
    a.servizi.desktop.opened.clear();
    EXPECT_FALSE(Invia_email_documento(e));
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nOUTLOOK non installato nel sistema.\n\nImpossibile inviare "
                                         "Email.")});
    EXPECT_TRUE(a.servizi.desktop.opened.isEmpty());
    EXPECT_EQ(server.ricevuti(), 3);
}
