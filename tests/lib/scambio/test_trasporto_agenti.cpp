// The agents' packages on the wire: the archive under the package password,
// FTP and mail against real servers on 127.0.0.1, mailconf.zip and the
// connection check.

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
#include <filesystem>

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened yields "<manca>" and not an empty array, so a failed comparison
// shows whether the file was missing or just empty.
QByteArray leggi(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

// Returns void because ASSERT_TRUE needs it. A failed open ends this helper alone: the failure is
// recorded and the calling test goes on. An existing file is truncated, which lets a test replace
// what SetUp wrote.
void scrivi(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class TrasportoAgenti : public ::testing::Test
{
protected:
    // Lays out an agents' area with three files and, below it, the agent's own folder, where the
    // archive is made. The package password is set here too, so a test that wants it absent has to
    // clear it itself.
    void SetUp() override
    {
        Imposta_chiave_password(QByteArray(32, 'k'));
        base = AreaDiLavoro::q(area.dir.path().toStdString());
        area_agenti = base + QStringLiteral("/agenti");
        cartella = area_agenti + QStringLiteral("/0025-ROSSI LUCA");
        QDir().mkpath(cartella);
        scrivi(area_agenti + QStringLiteral("/S_ARTICO.DBF"), QByteArray(4000, 'a'));
        // A leftover with a recognisable value: the archive must carry a freshly written
        // S_DATIAG.DBF with the agent's password, so "Web=x" turning up in it would mean that this
        // file was packed as it stood.
        scrivi(area_agenti + QStringLiteral("/S_DATIAG.DBF"), "[Dati]\r\nWeb=x\r\n");
        // Lacks the S_ at the start of the other two names and must stay out of the archive.
        scrivi(area_agenti + QStringLiteral("/ALTRO.DBF"), "non va");
        Imposta_password_pacchetto_agenti(QStringLiteral("Pk7x2qzA"));
        // Gives the archive its name, padded to four digits: 25 becomes 0025.ZIP in the agent's
        // folder.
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
        // Listing the names works without the password, so the listing alone proves nothing about
        // it. The second unzip tests the entries with the password, and its output is dropped so
        // that the pipe carries just the names. The && makes the exit status good when both
        // commands succeed. Path and password go between single quotes and must not contain one.
        const std::string cmd = "unzip -Z1 '" + zip.toStdString() + "' 2>/dev/null && unzip -tqq -P '" + password +
                                "' '" + zip.toStdString() + "' >/dev/null 2>&1";
        FILE *p = ::popen(cmd.c_str(), "r");
        QByteArray out;
        char buf[256];
        while (p && fgets(buf, sizeof buf, p))
            out += buf;
        // The status comes from pclose, after the output has been read to its end. With a wrong
        // password the names are already in out, but rc is not 0 and the result is empty; a failed
        // popen takes the same way through -1.
        const int rc = p ? ::pclose(p) : -1;
        return rc == 0 ? QString::fromUtf8(out) : QString();
    }

    // One entry of an archive as the password opens it.
    static QByteArray voce(const QString &zip, const char *entry, const char *password)
    {
        // The -p switch writes the bare content of the entry to the output, without names or
        // messages mixed in.
        const std::string cmd =
            "unzip -p -P '" + std::string(password) + "' '" + zip.toStdString() + "' '" + entry + "' 2>/dev/null";
        FILE *p = ::popen(cmd.c_str(), "r");
        QByteArray out;
        char buf[256];
        // Read by blocks and with the returned length, not as text lines, because the entry may
        // hold arbitrary bytes, inverted ones among them. If popen failed, p is null, the loop is
        // not entered and the result is empty.
        for (size_t n; p && (n = fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, qsizetype(n));
        if (p)
            ::pclose(p);
        return out;
    }

    AreaDiLavoro area;
    // Answers the prompts from a list the test fills and records their texts, so messages can be
    // checked without a dialog.
    ui::ScriptedServices servizi;
    QString base, area_agenti, cartella;
    Agente_pacchetto agente;
};

TEST_F(TrasportoAgenti, FtpPublishesTheEncryptedArchiveAndMailconf)
{
    QTemporaryDir remoto;
    QDir(remoto.path()).mkpath(QStringLiteral("agenti"));
    // The --write switch goes to the peers that must take an upload; the connection check further
    // down does without it.
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"), {QStringLiteral("--write")});
    ASSERT_GT(peer.port, 0);
    const Impostazioni_trasporto_agenti imp = ftp_su(peer.port);

    // One answer for the one question expected. After the No the call must fail with a message and
    // leave nothing on the server, which the three checks below cover. Only the start of the
    // message is compared, since the detail after "Errore : " may vary.
    servizi.prompts.answers = {ui::IDNO}; // credentials in clear: refused
    EXPECT_FALSE(Invia_pacchetto_agente(imp, area_agenti, agente, cartella, true));
    EXPECT_TRUE(servizi.prompts.texts().last().startsWith(
        QStringLiteral("ATTENZIONE ! Errore nella pubblicazione del file.\n\nErrore : ")));
    EXPECT_FALSE(QFile::exists(remoto.filePath(QStringLiteral("agenti/0025.Zip"))));

    // The same call with the same folders, now accepted: the refused attempt must not have left
    // anything behind that hinders it.
    servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(Invia_pacchetto_agente(imp, area_agenti, agente, cartella, true))
        << servizi.prompts.texts().join('|').toStdString();
    // The published name ends in ".Zip" and the local one in ".ZIP". On a case-sensitive file
    // system they are different names, so both spellings count.
    const QString remoto_zip = remoto.filePath(QStringLiteral("agenti/0025.Zip"));
    EXPECT_EQ(leggi(remoto_zip), leggi(cartella + QStringLiteral("/0025.ZIP")));
    // Entries under the area's full path without the root; not ALTRO.DBF.
    const QString voce_area = area_agenti.mid(1) + QLatin1Char('/');
    // An exact comparison: an extra entry, a missing one or another order fails. With the area in
    // /tmp/x/agenti the first expected line is "tmp/x/agenti/S_ARTICO.DBF".
    EXPECT_EQ(voci(remoto_zip, "Pk7x2qzA"),
              voce_area + QStringLiteral("S_ARTICO.DBF\n") + voce_area + QStringLiteral("S_DATIAG.DBF\n"));
    EXPECT_TRUE(voci(remoto_zip, "sbagliata").isEmpty()) << "the archive needs its password";
    // The agent's password, its bytes inverted ("qz47" by hand), not the
    // S_DATIAG.DBF an older version left in the area.
    EXPECT_EQ(voce(remoto_zip, (voce_area + QStringLiteral("S_DATIAG.DBF")).toUtf8().constData(), "Pk7x2qzA"),
              QByteArray("[Dati]\r\nWeb=\x8e\x85\xcb\xc8\r\n"));

    // mailconf.zip beside it: the site's settings as ini text.
    const QByteArray mailconf = leggi(remoto.filePath(QStringLiteral("agenti/mailconf.zip")));
    // The account "sito" byte by byte: s 0x73 gives 0x8c, i 0x69 gives 0x96, t 0x74 gives 0x8b, o
    // 0x6f gives 0x90. Looking at the start of the file also proves that it is bare text in spite
    // of its extension.
    EXPECT_TRUE(mailconf.startsWith("[Sito]\r\nAccount=\x8c\x96\x8b\x90\r\n")) << mailconf.toHex(' ').toStdString();

    // Nothing of the site's account or of the agent's password is left in
    // the common folder or the agents' area.
    EXPECT_FALSE(QFile::exists(AreaDiLavoro::q(area.aree.common2) + QStringLiteral("/mailconf.zip")));
    // Looks for "qz47" in its inverted form: 0x71, 0x7a, 0x34, 0x37 become 0x8e, 0x85, 0xcb, 0xc8.
    // The list holds the area's own files and does not go down into the agent's folder, where the
    // archive stays.
    for (const QString &f : QDir(area_agenti).entryList(QDir::Files))
        EXPECT_FALSE(leggi(area_agenti + QLatin1Char('/') + f).contains("\x8e\x85\xcb\xc8")) << f.toStdString();
}

TEST_F(TrasportoAgenti, EntryNamesAreInTheOemCodePage)
{
    // The accented letter is in a folder name, so it reaches the entry names through the path. The
    // agent's folder stays the one from SetUp, outside this area, and that is where the archive is
    // read from.
    const QString citta = base + QStringLiteral("/Citt\u00e0");
    QDir().mkpath(citta);
    scrivi(citta + QStringLiteral("/S_TABIVA.DBF"), "iva");
    const fs::path archivio = fs::path(cartella.toStdString()) / "0025.ZIP";
    QTemporaryDir remoto;
    QDir(remoto.path()).mkpath(QStringLiteral("agenti"));
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"), {QStringLiteral("--write")});
    servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(Invia_pacchetto_agente(ftp_su(peer.port), citta, agente, cartella, true))
        << servizi.prompts.texts().join('|').toStdString();
    const QByteArray zip = leggi(QString::fromStdString(archivio.string()));
    // "à" is 0x85 in code page 850; no UTF-8 form of it.
    const QByteArray nome = (base.mid(1) + QStringLiteral("/Citt")).toUtf8() + "\x85/S_TABIVA.DBF";
    // A raw search is enough because zip stores entry names uncompressed and unencrypted, even
    // when the contents are protected. The temporary path before "Citt" is taken to be ASCII,
    // where UTF-8 and the code page agree.
    EXPECT_TRUE(zip.contains(nome));
    EXPECT_FALSE(zip.contains("Citt\xc3\xa0"));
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
    // The last argument chooses the channel: false sends by mail, true publishes on the site. The
    // FTP fields are left unset here, so the mail channel has to work without them.
    ASSERT_TRUE(Invia_pacchetto_agente(imp, area_agenti, agente, cartella, false))
        << servizi.prompts.texts().join('|').toStdString();
    // Must hold before the lines below ask for message 1: the collector numbers messages from 1,
    // not from 0.
    ASSERT_EQ(posta.ricevuti(), 1);
    EXPECT_EQ(posta.destinatari(1), QStringList{QStringLiteral("luca.rossi@esempio.it")});
    const QByteArray m = posta.messaggio(1);
    EXPECT_TRUE(m.contains("Subject: Dati per Ordini Agente")) << m.left(600).toStdString();
    EXPECT_TRUE(m.contains("Salve ROSSI LUCA,")) << m.left(900).toStdString();
    EXPECT_TRUE(m.contains("invio i dati aggiornati per la Gestione Ordini."));
    // Looks for the attachment's name alone; what the archive holds is checked in the FTP test.
    EXPECT_TRUE(m.contains("0025.ZIP"));
}

// The archive's progress: each file's percentage on the file gauge with its
// name, the whole on the overall gauge, which starts the sending at 0.
TEST_F(TrasportoAgenti, FileAndOverallGaugesOfTheArchive)
{
    // Keeps the calls in the order they arrive, because the test judges the last values of each
    // gauge. Texts for places other than File are dropped, so file holds nothing but file names.
    struct Registro : Osservatore_pacchetto
    {
        QStringList file;
        std::vector<std::pair<int64_t, int64_t>> parziale, totale;
        void testo(Testo dove, const QString &t) override
        {
            if (dove == File)
                file << t;
        }
        void misura(int64_t fatto, int64_t di) override { parziale.push_back({fatto, di}); }
        void misura_totale(int64_t fatto, int64_t di) override { totale.push_back({fatto, di}); }
    } registro;
    Raccolta_smtp posta;
    Impostazioni_trasporto_agenti imp;
    imp.server = QStringLiteral("127.0.0.1");
    imp.porta = posta.porta;
    imp.email = QStringLiteral("ufficio@ferramenta.it");
    imp.nome = QStringLiteral("Ferramenta Rossi");
    ASSERT_TRUE(Invia_pacchetto_agente(imp, area_agenti, agente, cartella, false, &registro));
    EXPECT_TRUE(registro.file.contains(u"S_ARTICO.DBF")) << registro.file.join(u'|').toStdString();
    ASSERT_FALSE(registro.parziale.empty());
    EXPECT_EQ(registro.parziale.back(), (std::pair<int64_t, int64_t>{100, 100}));
    // Two entries are needed before the next line takes size() - 2: the size is unsigned, and with
    // fewer the index would wrap round to a huge number. Hence ASSERT and not EXPECT.
    ASSERT_GE(registro.totale.size(), 2u);
    // The last two values in order: 100 of 100 closes the archive, then 0 of 100 opens the
    // sending. Nothing may be reported on this gauge after that.
    EXPECT_EQ(registro.totale[registro.totale.size() - 2], (std::pair<int64_t, int64_t>{100, 100}));
    EXPECT_EQ(registro.totale.back(), (std::pair<int64_t, int64_t>{0, 100}));
}

TEST_F(TrasportoAgenti, NoArchiveWithoutThePackagePassword)
{
    // An empty text takes away the password that SetUp stored.
    Imposta_password_pacchetto_agenti(QString());
    // No peer is started and port 1 is just a filler: the call has to stop at the missing password
    // before it makes the archive or connects. The message checked next tells this refusal from a
    // failed connection.
    EXPECT_FALSE(Invia_pacchetto_agente(ftp_su(1), area_agenti, agente, cartella, true));
    EXPECT_TRUE(servizi.prompts.texts().last().startsWith(
        QStringLiteral("ATTENZIONE ! Password dei dati per gli agenti non impostata.")));
    EXPECT_FALSE(QFile::exists(cartella + QStringLiteral("/0025.ZIP")));
    // Kept protected in Vorn.ini, never in clear.
    Imposta_password_pacchetto_agenti(QStringLiteral("Pk7x2qzA"));
    // The two checks belong together: the clear text is not in the file, yet the getter gives it
    // back, so the stored form has to be reversible and can't be a hash.
    EXPECT_FALSE(leggi(AreaDiLavoro::q(area.home) + QStringLiteral("/Vorn.ini")).contains("Pk7x2qzA"));
    EXPECT_EQ(Password_pacchetto_agenti(), QStringLiteral("Pk7x2qzA"));
}

TEST_F(TrasportoAgenti, MailconfHoldsTheSiteBitInverted)
{
    // Nothing connects in this test. The host and its port are just text to be written, and ":21"
    // must come out inverted along with the address.
    Impostazioni_trasporto_agenti imp = ftp_su(21);
    imp.area = QStringLiteral("ordini");
    imp.url = QStringLiteral("https://ordini.esempio.it");
    imp.ftp_autentica = 1;
    QTemporaryDir d;
    const QString file = d.filePath(QStringLiteral("mailconf.zip"));
    // An earlier file with an old account and a foreign section: writing must replace the first
    // and leave the second alone.
    scrivi(file, "[Sito]\r\nAccount=vecchio\r\n\r\n[Altro]\r\nChiave=resta\r\n");
    ASSERT_TRUE(Scrivi_mailconf_agenti(imp, file));
    const QByteArray b = leggi(file);
    // "sito", "ftp.Pw9", "127.0.0.1:21", "ordini", "agenti" with every byte
    // inverted, worked by hand, in this order.
    const QList<QByteArray> righe = {"[Sito]\r\n",
                                     "Account=\x8c\x96\x8b\x90\r\n",
                                     "Password=\x99\x8b\x8f\xd1\xaf\x88\xc6\r\n",
                                     "Host=\xce\xcd\xc8\xd1\xcf\xd1\xcf\xd1\xce\xc5\xcd\xce\r\n",
                                     "Area=\x90\x8d\x9b\x96\x91\x96\r\n",
                                     "Agenti=\x9e\x98\x9a\x91\x8b\x96\r\n",
                                     "FTPautentica=1\r\n",
                                     "Url=https://ordini.esempio.it\r\n",
                                     "[Altro]\r\nChiave=resta\r\n"};
    // Each search starts where the last match ended, so a line that is present but out of order
    // fails as well. A missing line gives -1, which is below dove, and leaves dove where it was:
    // the lines after it are still judged on their own.
    qsizetype dove = 0;
    for (const QByteArray &r : righe) {
        const qsizetype i = b.indexOf(r, dove);
        EXPECT_GE(i, dove) << r.toHex(' ').toStdString() << " in " << b.toHex(' ').toStdString();
        if (i >= 0)
            dove = i + r.size();
    }
    // Shows that the old account was replaced and not kept beside the new one.
    EXPECT_FALSE(b.contains("vecchio"));
}

TEST_F(TrasportoAgenti, TheCheckKeepsOnlyTheChannelsThatWork)
{
    Raccolta_smtp posta;
    QTemporaryDir remoto;
    // Started without --write and on an empty folder: the check has to pass without uploading and
    // without the agenti folder being there.
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"));
    // Site complete, mail empty: FTP only.
    Impostazioni_trasporto_agenti imp = ftp_su(peer.port);
    servizi.prompts.answers = {ui::IDYES};
    // Both flags are results. The second call below has to turn ftp back to false, so a flag left
    // over from an earlier check must not survive.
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
    // Drops the texts of the first check, so that the last text below can only come from the
    // second one.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    // One working channel is enough for a true result, even though the other one has just failed
    // with a message.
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
