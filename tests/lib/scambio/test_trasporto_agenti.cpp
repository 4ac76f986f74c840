// The agents' packages on the wire: the archive under the package password,
// FTP and mail against real servers on 127.0.0.1, mailconf.zip's bytes and
// the connection check.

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
    ASSERT_TRUE(Scrivi_mailconf_agenti(imp));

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
    const QString elenco = voci(remoto_zip, "Pk7x2qzA");
    EXPECT_TRUE(elenco.contains(QStringLiteral("agenti/S_ARTICO.DBF"))) << elenco.toStdString();
    EXPECT_TRUE(elenco.contains(QStringLiteral("agenti/S_DATIAG.DBF")));
    EXPECT_FALSE(elenco.contains(QStringLiteral("ALTRO.DBF")));
    EXPECT_TRUE(voci(remoto_zip, "sbagliata").isEmpty()) << "the archive needs its password";
    EXPECT_EQ(leggi(remoto.filePath(QStringLiteral("agenti/mailconf.zip"))),
              leggi(AreaDiLavoro::q(area.aree.common2) + QStringLiteral("/mailconf.zip")));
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
    ASSERT_TRUE(Scrivi_mailconf_agenti(imp));
    const QByteArray b = leggi(AreaDiLavoro::q(area.aree.common2) + QStringLiteral("/mailconf.zip"));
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
