// The agents' packages on the wire: the archive under the package password,
// FTP and mail against real servers on 127.0.0.1, the encrypted mailconf.zip
// and the connection check.

#include "lib/area_fixture.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/scambio/trasporto_agenti.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/scripted_services.h"
#include "support/ftp_peer.h"
#include "support/smtp_raccolta.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace vorn::test {
namespace {

QByteArray leggi(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

void scrivi(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class TrasportoAgenti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Imposta_chiave_password(QByteArray(32, 'k'));
        base = AreaDiLavoro::q(area.dir.path().toStdString());
        area_agenti = base + QStringLiteral("/agenti");
        cartella = area_agenti + QStringLiteral("/0025-ROSSI LUCA");
        QDir().mkpath(cartella);
        scrivi(area_agenti + QStringLiteral("/S_ARTICO.DBF"), QByteArray(4000, 'a'));
        scrivi(area_agenti + QStringLiteral("/S_DATIAG.DBF"), "[Dati]\r\nWeb=x\r\n");
        scrivi(area_agenti + QStringLiteral("/ALTRO.DBF"), "non va");
        Imposta_password_pacchetto_agenti(QStringLiteral("Pk7x2qzA"));
        agente.codice = 25;
        agente.ragione = QStringLiteral("ROSSI LUCA");
        agente.email = QStringLiteral("luca.rossi@esempio.it");
        agente.password = QStringLiteral("qz47");
    }

    Impostazioni_trasporto_agenti ftp_su(int porta)
    {
        Impostazioni_trasporto_agenti imp;
        imp.account = QStringLiteral("sito");
        imp.password = QStringLiteral("ftp.Pw9");
        imp.host = QStringLiteral("127.0.0.1:%1").arg(porta);
        imp.agenti = QStringLiteral("agenti");
        return imp;
    }

    // Entry names of a remote archive opened with the password, or "" when
    // the peer refuses it.
    static QString voci(const QString &zip, const char *password)
    {
        const std::string cmd = "unzip -Z1 '" + zip.toStdString() + "' 2>/dev/null && unzip -tqq -P '" + password +
                                "' '" + zip.toStdString() + "' >/dev/null 2>&1";
        FILE *p = ::popen(cmd.c_str(), "r");
        QByteArray out;
        char buf[256];
        while (p && fgets(buf, sizeof buf, p))
            out += buf;
        const int rc = p ? ::pclose(p) : -1;
        return rc == 0 ? QString::fromUtf8(out) : QString();
    }

    // One entry of an archive as the password opens it.
    static QByteArray voce(const QString &zip, const char *entry, const char *password)
    {
        const std::string cmd =
            "unzip -p -P '" + std::string(password) + "' '" + zip.toStdString() + "' '" + entry + "' 2>/dev/null";
        FILE *p = ::popen(cmd.c_str(), "r");
        QByteArray out;
        char buf[256];
        for (size_t n; p && (n = fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, qsizetype(n));
        if (p)
            ::pclose(p);
        return out;
    }

    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QString base, area_agenti, cartella;
    Agente_pacchetto agente;
};

TEST_F(TrasportoAgenti, FtpPublishesTheEncryptedArchiveAndMailconf)
{
    QTemporaryDir remoto;
    QDir(remoto.path()).mkpath(QStringLiteral("agenti"));
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"), {QStringLiteral("--write")});
    ASSERT_GT(peer.port, 0);
    const Impostazioni_trasporto_agenti imp = ftp_su(peer.port);

    servizi.prompts.answers = {ui::IDNO}; // credentials in clear: refused
    EXPECT_FALSE(Invia_pacchetto_agente(imp, area_agenti, agente, cartella, true));
    EXPECT_TRUE(servizi.prompts.texts().last().startsWith(
        QStringLiteral("ATTENZIONE ! Errore nella pubblicazione del file.\n\nErrore : ")));
    EXPECT_FALSE(QFile::exists(remoto.filePath(QStringLiteral("agenti/0025.Zip"))));

    servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(Invia_pacchetto_agente(imp, area_agenti, agente, cartella, true))
        << servizi.prompts.texts().join('|').toStdString();
    const QString remoto_zip = remoto.filePath(QStringLiteral("agenti/0025.Zip"));
    EXPECT_EQ(leggi(remoto_zip), leggi(cartella + QStringLiteral("/0025.ZIP")));
    // Entries by bare name, as the agents' program reads them; not ALTRO.DBF.
    EXPECT_EQ(voci(remoto_zip, "Pk7x2qzA"), QStringLiteral("S_ARTICO.DBF\nS_DATIAG.DBF\n"));
    EXPECT_TRUE(voci(remoto_zip, "sbagliata").isEmpty()) << "the archive needs its password";
    // The agent's password, its bytes inverted ("qz47" by hand), not the
    // S_DATIAG.DBF an older version left in the area.
    EXPECT_EQ(voce(remoto_zip, "S_DATIAG.DBF", "Pk7x2qzA"), QByteArray("[Dati]\r\nWeb=\x8e\x85\xcb\xc8\r\n"));

    // mailconf.zip beside it: a ZIP under the package password holding the
    // site's settings.
    const QString mailconf = remoto.filePath(QStringLiteral("agenti/mailconf.zip"));
    EXPECT_EQ(voci(mailconf, "Pk7x2qzA"), QStringLiteral("mailconf.ini\n"));
    EXPECT_TRUE(voci(mailconf, "sbagliata").isEmpty());
    EXPECT_FALSE(leggi(mailconf).contains("[Sito]")) << "nothing of it readable without the password";
    EXPECT_TRUE(voce(mailconf, "mailconf.ini", "Pk7x2qzA").contains("Account=\x8c\x96\x8b\x90\r\n"));

    // Nothing of the site's account or of the agent's password is left in
    // the common folder or the agents' area.
    EXPECT_FALSE(QFile::exists(AreaDiLavoro::q(area.aree.common2) + QStringLiteral("/mailconf.zip")));
    for (const QString &f : QDir(area_agenti).entryList(QDir::Files))
        EXPECT_FALSE(leggi(area_agenti + QLatin1Char('/') + f).contains("\x8e\x85\xcb\xc8")) << f.toStdString();
}

TEST_F(TrasportoAgenti, MailCarriesTheArchiveToTheAgent)
{
    Raccolta_smtp posta;
    ASSERT_GT(posta.porta, 0);
    Impostazioni_trasporto_agenti imp;
    imp.server = QStringLiteral("127.0.0.1");
    imp.porta = posta.porta;
    imp.email = QStringLiteral("ufficio@ferramenta.it");
    imp.nome = QStringLiteral("Ferramenta Rossi");
    ASSERT_TRUE(Invia_pacchetto_agente(imp, area_agenti, agente, cartella, false))
        << servizi.prompts.texts().join('|').toStdString();
    ASSERT_EQ(posta.ricevuti(), 1);
    EXPECT_EQ(posta.destinatari(1), QStringList{QStringLiteral("luca.rossi@esempio.it")});
    const QByteArray m = posta.messaggio(1);
    EXPECT_TRUE(m.contains("Subject: Dati per Ordini Agente")) << m.left(600).toStdString();
    EXPECT_TRUE(m.contains("Salve ROSSI LUCA,")) << m.left(900).toStdString();
    EXPECT_TRUE(m.contains("invio i dati aggiornati per la Gestione Ordini."));
    EXPECT_TRUE(m.contains("0025.ZIP"));
}

TEST_F(TrasportoAgenti, NoArchiveWithoutThePackagePassword)
{
    Imposta_password_pacchetto_agenti(QString());
    EXPECT_FALSE(Invia_pacchetto_agente(ftp_su(1), area_agenti, agente, cartella, true));
    EXPECT_TRUE(servizi.prompts.texts().last().startsWith(
        QStringLiteral("ATTENZIONE ! Password dei dati per gli agenti non impostata.")));
    EXPECT_FALSE(QFile::exists(cartella + QStringLiteral("/0025.ZIP")));
    // Kept protected in Vorn.ini, never in clear.
    Imposta_password_pacchetto_agenti(QStringLiteral("Pk7x2qzA"));
    EXPECT_FALSE(leggi(AreaDiLavoro::q(area.home) + QStringLiteral("/Vorn.ini")).contains("Pk7x2qzA"));
    EXPECT_EQ(Password_pacchetto_agenti(), QStringLiteral("Pk7x2qzA"));
}

TEST_F(TrasportoAgenti, MailconfHoldsTheSiteBitInverted)
{
    Impostazioni_trasporto_agenti imp = ftp_su(21);
    imp.area = QStringLiteral("ordini");
    imp.url = QStringLiteral("https://ordini.esempio.it");
    imp.ftp_autentica = 1;
    QTemporaryDir d;
    const QString zip = d.filePath(QStringLiteral("mailconf.zip"));
    ASSERT_TRUE(Scrivi_mailconf_agenti(imp, zip, QStringLiteral("Pk7x2qzA")));
    const QByteArray b = voce(zip, "mailconf.ini", "Pk7x2qzA");
    EXPECT_TRUE(b.startsWith("[Sito]\r\n")) << b.toHex(' ').toStdString();
    // "sito" and "ftp.Pw9" with every byte inverted, worked by hand.
    EXPECT_TRUE(b.contains("Account=\x8c\x96\x8b\x90\r\n")) << b.toHex(' ').toStdString();
    EXPECT_TRUE(b.contains("Password=\x99\x8b\x8f\xd1\xaf\x88\xc6\r\n")) << b.toHex(' ').toStdString();
    EXPECT_TRUE(b.contains("FTPautentica=1\r\n"));
    EXPECT_TRUE(b.contains("Url=https://ordini.esempio.it\r\n"));
}

TEST_F(TrasportoAgenti, TheCheckKeepsOnlyTheChannelsThatWork)
{
    Raccolta_smtp posta;
    QTemporaryDir remoto;
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"));
    // Site complete, mail empty: FTP only.
    Impostazioni_trasporto_agenti imp = ftp_su(peer.port);
    servizi.prompts.answers = {ui::IDYES};
    bool ftp = false, email = false;
    EXPECT_TRUE(Verifica_collegamenti_agenti(imp, ftp, email));
    EXPECT_TRUE(ftp);
    EXPECT_FALSE(email);
    // FTP refused, mail working: mail only, with the FTP message.
    imp.password = QStringLiteral("sbagliata");
    imp.server = QStringLiteral("127.0.0.1");
    imp.porta = posta.porta;
    imp.email = QStringLiteral("ufficio@ferramenta.it");
    imp.nome = QStringLiteral("Ferramenta Rossi");
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    EXPECT_TRUE(Verifica_collegamenti_agenti(imp, ftp, email));
    EXPECT_FALSE(ftp);
    EXPECT_TRUE(email);
    EXPECT_TRUE(servizi.prompts.texts().last().startsWith(
        QStringLiteral("ATTENZIONE ! Connessione ad Internet non disponibile o dati FTP errati.")));
    // Nothing configured.
    EXPECT_FALSE(Verifica_collegamenti_agenti({}, ftp, email));
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Dati Setup FTP o E-Mail incompleti. Impossibile continuare."));
}

} // namespace
} // namespace vorn::test
