// The agents' return packages: names, the FTP fetch, the list and the
// orders' error codes once a package is unpacked.

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/area_fixture.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/scambio/pacchetto_agenti.h"
#include "lib/scambio/ritorni_agenti.h"
#include "lib/tabelle_prova.h"
#include "platform/ui/scripted_services.h"
#include "platform/zip/zip_archive.h"
#include "support/ftp_peer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

namespace vorn::test {
namespace {

// A failed ASSERT leaves just this helper: the failure is recorded but the calling test goes on.
// The file is closed on return, so the data can be read at once.
void scrivi(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A package table of the agents' program, made here with the fields read.
void tabella_a(const QString &cartella, const char *nome, const QStringList &nomi, const std::vector<char> &tipi,
               const std::vector<int> &larghezze, const std::vector<std::vector<QVariant>> &righe,
               const char *chiave = nullptr)
{
    // Creates the table, then opens it and appends the rows. The names, types and widths run in
    // parallel, and a row needs one value for each name, because the same index is used on them
    // all.
    Tabella t;
    Nuova_tabella_lavoro n;
    n.cartella = cartella;
    n.file = QString::fromLatin1(nome) + QStringLiteral(".DBF");
    n.nomi = nomi;
    n.tipi = tipi;
    n.larghezze = larghezze;
    // No decimals in any column: the numeric fields of these tables hold whole numbers.
    n.decimali = std::vector<int>(nomi.size(), 0);
    ASSERT_TRUE(Crea_tabella_lavoro(t, n));
    ASSERT_TRUE(Apri_file_tabella(t, true, n.file, QString(), cartella, true));
    for (const auto &r : righe) {
        t.AppendBlank();
        for (int i = 0; i < nomi.size(); ++i) {
            const std::string campo = nomi[i].toStdString();
            // The column type picks the call: D takes a date, N a number, and any other letter is
            // written as text.
            if (tipi[size_t(i)] == 'D')
                t.ReplaceDate(campo, r[size_t(i)].toDate());
            else if (tipi[size_t(i)] == 'N')
                t.ReplaceDouble(campo, r[size_t(i)].toDouble());
            else
                t.ReplaceString(campo, r[size_t(i)].toString());
        }
        t.Commit();
    }
    // Without a key no index is made, as for A_ORDINI. Otherwise the .NTX file is built beside the
    // table after the rows are in, so its key covers them.
    if (chiave)
        t.Index(std::filesystem::path(cartella.toStdString()) / (std::string(nome) + ".NTX"),
                QString::fromLatin1(chiave));
}

// Gives each test a firm with agents, customers and one order, plus pacchetto() to build the
// encrypted packages sent back by an agent. The rows here and those in pacchetto() are matched to
// each other: changing one side shifts the error codes expected in the tests.
class RitorniAgenti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Imposta_chiave_password(QByteArray(32, 'k'));
        // Some tests set another password. SetUp runs before each of them, so they all start from
        // the one pacchetto() encrypts with.
        Imposta_password_pacchetto_agenti(QStringLiteral("Pk7x2qzA"));
        ordini_area = AreaDiLavoro::q(area.dir.path().toStdString()) + QStringLiteral("/ordini");
        QDir().mkpath(ordini_area);
        apriTabella(agenti, QStringLiteral("AGENTI"));
        for (int i = 1; i <= 7; ++i)
            aggiungi(agenti, {{"NOMINATIVO", QStringLiteral("Agente %1").arg(i)}, {"CODICE", i}});
        // The agents were appended in order from 1 to 7, so record 3 is the agent with code 3.
        // Deleting it makes the packages whose name starts with 0003 belong to nobody.
        agenti.Go(3);
        agenti.Delete();
        agenti.Commit();
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        // Has the same VAT number as customer 1/1 of the package, whose name is written in
        // capitals: the match goes by the number, and 1/1 becomes 1/20.
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 20}, {"RAG_SOC", "Edilnord Srl"}, {"COD_PARTIV", "01234567890"}});
        // The package gives this customer no VAT number and the tax code in lower case, so it can
        // be found just through COD_FISCAL and without regard to case.
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 21},
                           {"RAG_SOC", "Bianchi Luca"},
                           {"COD_PARTIV", "11111111111"},
                           {"COD_FISCAL", "BNCLCU80A01H501X"}});
        apriTabella(ordini, QStringLiteral("ORDCLI"));
        // NUMRFOR 3 and DATRFOR 5 March 2024 are the number and date of order 3 in the package,
        // which is therefore reported as already present, under the firm's number 55.
        aggiungi(ordini, {{"NUMERO", 55},
                          {"DATA", QDate(2024, 3, 6)},
                          {"MMCC", 1},
                          {"SSSS", 20},
                          {"NUMRFOR", 3},
                          {"DATRFOR", QDate(2024, 3, 5)}});
    }

    // A package of agent 7 with six orders, one per case.
    QString pacchetto(const QString &nome, const QStringList &maschere = {QStringLiteral("A_*.*")})
    {
        QTemporaryDir *d = new QTemporaryDir;
        // The fixture owns the folder from here on, so it lasts until the test is over.
        temporanee.emplace_back(d);
        const QString c = d->path();
        const QDate g(2024, 3, 5);
        // Orders 1 and 2 are good, 3 is already in the firm's archive, 4 has a customer without
        // codes, 5 names customer 1/9 who is not in A_CLIENT, and 6 has no detail rows. The error
        // codes expected are 0, 0, 3, 2, 1 and 4.
        tabella_a(c, "A_ORDINI", {"NUMERO", "DATA", "SIGLA_ORD", "MMCC", "SSSS"}, {'N', 'D', 'C', 'N', 'N'},
                  {6, 8, 3, 4, 4},
                  {{1, g, "AG", 1, 1},
                   {2, g, "AG", 1, 2},
                   {3, g, "AG", 1, 1},
                   {4, g, "AG", 1, 3},
                   {5, g, "AG", 1, 9},
                   {6, g, "AG", 1, 1}});
        // Orders 4 and 5 do have details, so their errors come from the customer alone. Order 6 is
        // the one left out.
        tabella_a(c, "A_ORDMOV", {"NUMERO", "DATA", "ARTICOLO"}, {'N', 'D', 'C'}, {6, 8, 20},
                  {{1, g, "VITE8"}, {2, g, "VITE8"}, {3, g, "DADO8"}, {4, g, "DADO8"}, {5, g, "DADO8"}},
                  "STR(NUMERO,6)+DTOS(DATA)");
        tabella_a(c, "A_CLIENT", {"MMCC", "SSSS", "RAG_SOC", "COD_PARTIV", "COD_FISCAL"}, {'N', 'N', 'C', 'C', 'C'},
                  {4, 4, 40, 11, 16},
                  {{1, 1, "EDILNORD SRL", "01234567890", ""},
                   {1, 2, "BIANCHI LUCA", "", "bnclcu80a01h501x"},
                   {1, 3, "SENZA CODICI", "", ""}},
                  "STR(MMCC,4)+STR(SSSS,4)");
        // Empty, but they have to be there: a package without A_CLINOT is refused as incomplete in
        // one of the tests below.
        for (const char *t : {"A_CLIDES", "A_CLINOT"})
            tabella_a(c, t, {"MMCC", "SSSS"}, {'N', 'N'}, {4, 4}, {}, "STR(MMCC,4)+STR(SSSS,4)");
        zip::ZipWriter w;
        const QString file = ordini_area + QLatin1Char('/') + nome;
        // EXPECT is used because the function returns a value. The masks choose which files of the
        // folder go in, so a test can leave a table out.
        EXPECT_TRUE(w.create(file.toStdString()));
        w.setPassword("Pk7x2qzA");
        EXPECT_TRUE(w.addFiles(c.toStdString(), maschere, false));
        EXPECT_TRUE(w.close());
        return file;
    }

    // Comes before the tables so that it is destroyed after them, members going in reverse order.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QString ordini_area;
    Tabella agenti, clienti, ordini;
    std::vector<std::unique_ptr<QTemporaryDir>> temporanee;
};

TEST(NomeRitorno, OnlyTheAgentsProgramsShape)
{
    struct Caso
    {
        const char *nome;
        bool valido;
    } casi[] = {
        {"0007-ABCDEF-05032024-093000.ZIP", true},     {"0007-abcdef-05032024-093000.zip", true},
        {"0007-ABCDEF05032024-093000.ZIP", false},     {"0007-AB/DEF-05032024-093000.ZIP", false},
        {"0007-AB\\DEF-05032024-093000.ZIP", false},   {"../07-ABCDEF-05032024-093000.ZIP", false},
        {"0007-ABCDEF-05032024-093000.ZIP.exe", true}, {"0007-ABCDEF-5032024-93000.ZIP", true},
        {"0007-ABC-EF-05032024-093000.ZIP", true},     {"0007-ABCDEF-05032024-093000.RAR", false},
        {"0007-ABCDE-05032024-093000.ZIP", false},     {"0007-ABCDEF-.ZIP", true},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Nome_ritorno_valido(QString::fromLatin1(c.nome)), c.valido) << c.nome;
}

TEST_F(RitorniAgenti, ListedWithTheAgentsNameDateAndTime)
{
    pacchetto(QStringLiteral("0007-ABCDEF-05032024-093000.ZIP"));
    pacchetto(QStringLiteral("0003-ABCDEF-06032024-100000.ZIP")); // agent deleted
    pacchetto(QStringLiteral("0009-ABCDEF-06032024-100000.ZIP")); // no such agent
    // The dash before the date is missing, so the name fails the shape check and the file is not
    // listed.
    scrivi(ordini_area + QStringLiteral("/0007-ABCDEF05032024-093000.ZIP"), "x");
    // Date and time shorter than 8 and 6 digits are padded with zeros.
    scrivi(ordini_area + QStringLiteral("/0007-ABCDEF-1122024-5.zip"), "x");
    // Starts as true so that the check below proves the call sets it.
    bool abbandonato = true;
    const std::vector<Pacchetto_ritorno> elenco = Elenco_ritorni_agenti(ordini_area, agenti, abbandonato);
    EXPECT_FALSE(abbandonato);
    // Five files are in the folder: one has a wrong name, one a deleted agent and one an unknown
    // agent. The contents play no part in the listing, since the last file, which is listed, holds
    // a single byte.
    ASSERT_EQ(elenco.size(), 2u);
    EXPECT_EQ(elenco[0].file, QStringLiteral("0007-ABCDEF-05032024-093000.ZIP"));
    EXPECT_EQ(elenco[0].agente, 7);
    // The code on four digits, a dash, and the name from AGENTI in lower case: "Agente 7" becomes
    // "agente 7".
    EXPECT_EQ(elenco[0].agente_testo, QStringLiteral("0007-agente 7"));
    EXPECT_EQ(elenco[0].descrizione(), QStringLiteral("Trasferimento Ordini del 05 Marzo 2024 alle ore 09.30.00"));
    EXPECT_EQ(elenco[1].file, QStringLiteral("0007-ABCDEF-1122024-5.zip"));
    // The date 1122024 is padded to 01122024, the first of December, and the time 5 to 000005.
    EXPECT_EQ(elenco[1].descrizione(), QStringLiteral("Trasferimento Ordini del 01 Dicembre 2024 alle ore 00.00.05"));
}

TEST_F(RitorniAgenti, UnpackedOrdersCarryTheirErrorCodes)
{
    pacchetto(QStringLiteral("0007-ABCDEF-05032024-093000.ZIP"));
    bool abbandonato = false;
    const std::vector<Pacchetto_ritorno> elenco = Elenco_ritorni_agenti(ordini_area, agenti, abbandonato);
    ASSERT_EQ(elenco.size(), 1u);
    ASSERT_TRUE(Apri_ritorno_agente(ordini_area, elenco[0], clienti, ordini))
        << servizi.prompts.texts().join('|').toStdString();
    const QString dati = Cartella_dati_ritorni(ordini_area);
    EXPECT_TRUE(dati.startsWith(ordini_area + QStringLiteral("/DATI/")));
    Tabella w;
    ASSERT_TRUE(Apri_file_tabella(w, false, QStringLiteral("W_ORDCLI.DBF"), QString(), dati, true));
    QStringList righe;
    // Puts each row into one line of text, so that a single comparison covers the whole work table
    // and a failure shows all the orders together.
    for (w.GoTop(); !w.Eof(); w.Skip())
        righe << QStringLiteral("%1 e%2 %3 %4/%5 %6 sel=%7 for=%8")
                     .arg(w.GetInteger("NUMERO"))
                     .arg(w.GetInteger("ERRORE"))
                     .arg(w.GetTrimString("NOTE"))
                     .arg(w.GetInteger("NEWMMCC"))
                     .arg(w.GetInteger("NEWSSSS"))
                     .arg(w.GetTrimString("NEWCLIENTE"))
                     .arg(QLatin1String(w.GetLogical("SELEZIONE") ? "true" : "false"))
                     .arg(w.GetInteger("NUMFOR"));
    // An empty note leaves two spaces after the error code. Just the orders with code 0 come out
    // selected. Orders 3 and 6 still show the customer found, while 4 and 5 have none and show
    // 0/0.
    EXPECT_EQ(righe.join('\n').toStdString(),
              QStringList({"1 e0  1/20 Edilnord Srl sel=true for=0",
                           // known to the firm by its tax code, its index key being the VAT number
                           "2 e0  1/21 Bianchi Luca sel=true for=0", "3 e3  1/20 Edilnord Srl sel=false for=55",
                           "4 e2 Cliente senza P.Iva e Cod.Fiscale 0/0  sel=false for=0",
                           "5 e1 Cliente inesistente 0/0  sel=false for=0",
                           "6 e4 Ordine senza dettagli 1/20 Edilnord Srl sel=false for=0"})
                  .join('\n')
                  .toStdString());
    // Closed first, because opening the package again makes this file anew.
    w.Close();
    // Opening it again starts from clean work files.
    ASSERT_TRUE(Apri_ritorno_agente(ordini_area, elenco[0], clienti, ordini));
    // A wrong password leaves the package whole and says so.
    Imposta_password_pacchetto_agenti(QStringLiteral("altra"));
    EXPECT_FALSE(Apri_ritorno_agente(ordini_area, elenco[0], clienti, ordini));
    EXPECT_TRUE(servizi.prompts.texts().last().contains(QStringLiteral("password errata")));
    // The work table of the previous successful opening must be gone too, or old orders could be
    // taken for those of the package just refused.
    EXPECT_FALSE(QFile::exists(dati + QStringLiteral("/W_ORDCLI.DBF")));
    EXPECT_TRUE(QFile::exists(ordini_area + QStringLiteral("/0007-ABCDEF-05032024-093000.ZIP")));
    // Del moves it into IMPORT.
    EXPECT_TRUE(Archivia_ritorno_agente(ordini_area, elenco[0].file));
    // Archiving is a move: the package leaves the folder that is listed and keeps its name under
    // IMPORT.
    EXPECT_FALSE(QFile::exists(ordini_area + QStringLiteral("/0007-ABCDEF-05032024-093000.ZIP")));
    EXPECT_TRUE(QFile::exists(ordini_area + QStringLiteral("/IMPORT/0007-ABCDEF-05032024-093000.ZIP")));
}

TEST_F(RitorniAgenti, AnUnreadablePackageSaysWhy)
{
    const QString intero = pacchetto(QStringLiteral("0007-ABCDEF-05032024-093000.ZIP"));
    // The same package cut short: its end (the archive's directory) lost.
    const QString corto = ordini_area + QStringLiteral("/0007-ABCDEF-06032024-100000.ZIP");
    {
        QFile da(intero);
        ASSERT_TRUE(da.open(QIODevice::ReadOnly));
        const QByteArray b = da.readAll();
        // A ZIP archive has its directory at the end, so the first half alone is not recognized as
        // an archive, whatever entries it still holds.
        scrivi(corto, b.left(b.size() / 2));
    }
    // Every table but the customers' notes.
    pacchetto(QStringLiteral("0007-ABCDEF-07032024-110000.ZIP"),
              {QStringLiteral("A_ORD*.*"), QStringLiteral("A_CLIENT.*"), QStringLiteral("A_CLIDES.*")});
    struct Caso
    {
        const char *file, *password;
        QString messaggio;
    } casi[] = {
        {"0007-ABCDEF-05032024-093000.ZIP", "altra",
         QStringLiteral("ATTENZIONE !\n\nIl file di trasferimento ordini 0007-ABCDEF-05032024-093000.ZIP\n\n"
                        "non si apre con la password dei dati per gli agenti : password errata.\n\n"
                        "Impossibile Proseguire.")},
        {"0007-ABCDEF-06032024-100000.ZIP", "Pk7x2qzA",
         QStringLiteral("ATTENZIONE !\n\nIl file di trasferimento ordini 0007-ABCDEF-06032024-100000.ZIP\n\n"
                        "è danneggiato o incompleto.\n\nErrore : Archivio ") +
             corto + QStringLiteral(" non valido: non è un archivio ZIP.\n\nImpossibile Proseguire.")},
        {"0007-ABCDEF-07032024-110000.ZIP", "Pk7x2qzA",
         QStringLiteral("ATTENZIONE !\n\nNon tutti i dati sono presenti per l'elaborazione.\n\n"
                        "Impossibile Proseguire.")},
    };
    for (const Caso &c : casi) {
        // Set for each case, since the first one leaves a wrong password behind.
        Imposta_password_pacchetto_agenti(QString::fromLatin1(c.password));
        // Filled by hand rather than taken from the listing: the file name and the agent are
        // enough to open a package.
        Pacchetto_ritorno p;
        p.file = QString::fromLatin1(c.file);
        p.agente = 7;
        EXPECT_FALSE(Apri_ritorno_agente(ordini_area, p, clienti, ordini)) << c.file;
        const QString ultimo = servizi.prompts.texts().last();
        // The start and the end are checked separately, which leaves room for further text in
        // between.
        EXPECT_TRUE(ultimo.startsWith(c.messaggio)) << c.file << ": " << ultimo.toStdString();
        EXPECT_TRUE(ultimo.endsWith(QStringLiteral("Impossibile Proseguire."))) << c.file;
        EXPECT_TRUE(QFile::exists(ordini_area + QLatin1Char('/') + p.file)) << "the package stays";
        // The folder itself must be gone, not just the files in it.
        EXPECT_FALSE(QDir(Cartella_dati_ritorni(ordini_area)).exists()) << c.file << ": nothing left unpacked";
    }
}

TEST_F(RitorniAgenti, EachSessionUnpacksIntoAFolderOfItsOwn)
{
    pacchetto(QStringLiteral("0007-ABCDEF-05032024-093000.ZIP"));
    bool abbandonato = false;
    const std::vector<Pacchetto_ritorno> elenco = Elenco_ritorni_agenti(ordini_area, agenti, abbandonato);
    ASSERT_EQ(elenco.size(), 1u);
    // A second session of the same user on this host: another process,
    // alive until told to end.
    int nome_pipe[2], fine_pipe[2];
    // One pipe brings back the folder name computed by the child, the other keeps the child alive:
    // it waits there until the parent closes the writing end.
    ASSERT_EQ(::pipe(nome_pipe), 0);
    ASSERT_EQ(::pipe(fine_pipe), 0);
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    // The child closes its own copy of the writing end of fine_pipe, or its read would never see
    // the end of the pipe. It leaves through _exit so that it neither goes on with the test nor
    // runs the destructors that would remove the folders the parent is using.
    if (figlio == 0) {
        ::close(nome_pipe[0]);
        ::close(fine_pipe[1]);
        const QByteArray nome = Cartella_dati_ritorni(ordini_area).toUtf8();
        if (::write(nome_pipe[1], nome.constData(), size_t(nome.size())) != nome.size())
            ::_exit(1);
        ::close(nome_pipe[1]);
        char c;
        while (::read(fine_pipe[0], &c, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(nome_pipe[1]);
    ::close(fine_pipe[0]);
    QByteArray letto;
    char buf[512];
    // Reads until the child closes its end. The parent has already closed its own copy of the
    // writing end, without which this loop would not finish.
    for (ssize_t n; (n = ::read(nome_pipe[0], buf, sizeof buf)) > 0;)
        letto.append(buf, int(n));
    ::close(nome_pipe[0]);
    const QString altra = QString::fromUtf8(letto);
    const QString mia = Cartella_dati_ritorni(ordini_area);
    EXPECT_NE(altra, mia);
    EXPECT_EQ(QFileInfo(altra).path(), ordini_area + QStringLiteral("/DATI"));
    // The other session is examining a package of its own.
    ASSERT_TRUE(QDir().mkpath(altra));
    // The parent writes these files on behalf of the child, which is still running: the opening
    // below has to leave the folder alone.
    scrivi(altra + QStringLiteral("/W_ORDCLI.DBF"), "dell'altra sessione");
    scrivi(altra + QStringLiteral("/A_ORDINI.DBF"), "dell'altra sessione");

    ASSERT_TRUE(Apri_ritorno_agente(ordini_area, elenco[0], clienti, ordini))
        << servizi.prompts.texts().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(mia + QStringLiteral("/W_ORDCLI.DBF")));
    EXPECT_TRUE(QFile::exists(altra + QStringLiteral("/W_ORDCLI.DBF"))) << "the other session's files untouched";
    EXPECT_TRUE(QFile::exists(altra + QStringLiteral("/A_ORDINI.DBF")));
    // Done with it: the folder goes with the work files.
    Elimina_file_ritorno(mia);
    EXPECT_FALSE(QDir(mia).exists());
    EXPECT_TRUE(QFile::exists(altra + QStringLiteral("/W_ORDCLI.DBF")));

    // The other session ends without cleaning up: its folder goes at the
    // next opening.
    ::close(fine_pipe[1]);
    int stato = 0;
    // Waited for before the next opening, because an ended child keeps its process id until it is
    // collected and could still seem to be running.
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    // Exit status 0 also confirms that the child wrote its whole folder name into the pipe.
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
    ASSERT_TRUE(Apri_ritorno_agente(ordini_area, elenco[0], clienti, ordini));
    EXPECT_FALSE(QDir(altra).exists());
    Elimina_file_ritorno(mia);
}

TEST_F(RitorniAgenti, FetchTakesWholePackagesOfTheRightShapeOnly)
{
    QTemporaryDir remoto;
    QDir(remoto.path()).mkpath(QStringLiteral("ritorni"));
    const QString buono = pacchetto(QStringLiteral("0007-ABCDEF-05032024-093000.ZIP"));
    // Moved, not copied: the package is no longer in the local folder, so finding it there later
    // proves that it was fetched.
    QFile::rename(buono, remoto.filePath(QStringLiteral("ritorni/0007-ABCDEF-05032024-093000.ZIP")));
    scrivi(remoto.filePath(QStringLiteral("ritorni/0007-ABCDEF05032024-093000.ZIP")), "nome sbagliato");
    // A whole package like the other, with a date and time one digit shorter, which the name check
    // accepts.
    const QString corto = pacchetto(QStringLiteral("0007-ABCDEF-5032024-93000.ZIP"));
    QFile::rename(corto, remoto.filePath(QStringLiteral("ritorni/0007-ABCDEF-5032024-93000.ZIP")));
    scrivi(remoto.filePath(QStringLiteral("ritorni/LEGGIMI.TXT")), "altro");
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"), {QStringLiteral("--write")});
    Impostazioni_trasporto_agenti imp;
    imp.account = QStringLiteral("sito");
    imp.password = QStringLiteral("ftp.Pw9");
    // The port is read from the running peer, so the settings are filled in after it has started.
    imp.host = QStringLiteral("127.0.0.1:%1").arg(peer.port);
    imp.area = QStringLiteral("ritorni");
    servizi.prompts.answers = {ui::IDYES}; // the plain-text warning
    struct Stati : Osservatore_pacchetto
    {
        QStringList visti;
        void testo(Testo dove, const QString &t) override
        {
            // Keeps the texts meant for the status line and drops those sent elsewhere.
            if (dove == Stato)
                visti << t;
        }
    } stati;
    const Esito_prelievo_ritorni esito = Preleva_ritorni_agenti(imp, ordini_area, &stati);
    // Just the first three messages are compared, in their order; later ones are free to change.
    EXPECT_EQ(stati.visti.mid(0, 3), (QStringList{QStringLiteral(" Preparazione in corso ..."),
                                                  QStringLiteral(" Collegamento Web in corso ..."),
                                                  QStringLiteral(" Prelevamento Ordini via Web in corso ...")}));
    EXPECT_TRUE(esito.collegato);
    // Four files are on the site, and two of them have a valid name.
    EXPECT_EQ(esito.prelevati, 2);
    EXPECT_TRUE(QFile::exists(ordini_area + QStringLiteral("/0007-ABCDEF-05032024-093000.ZIP")));
    EXPECT_TRUE(QFile::exists(ordini_area + QStringLiteral("/0007-ABCDEF-5032024-93000.ZIP")));
    EXPECT_FALSE(QFile::exists(remoto.filePath(QStringLiteral("ritorni/0007-ABCDEF-5032024-93000.ZIP"))));
    EXPECT_FALSE(QFile::exists(remoto.filePath(QStringLiteral("ritorni/0007-ABCDEF-05032024-093000.ZIP"))))
        << "deleted from the site once whole";
    // A file that is not taken must also stay on the site.
    EXPECT_TRUE(QFile::exists(remoto.filePath(QStringLiteral("ritorni/0007-ABCDEF05032024-093000.ZIP"))));
    EXPECT_FALSE(QFile::exists(ordini_area + QStringLiteral("/0007-ABCDEF05032024-093000.ZIP")));
    EXPECT_FALSE(QFile::exists(ordini_area + QStringLiteral("/LEGGIMI.TXT")));

    // A second fetch finds nothing and says so.
    servizi.prompts.answers = {ui::IDYES};
    // The badly named package and LEGGIMI.TXT are still on the site, so the folder is not empty:
    // what is missing is a file with a valid name. No observer is passed this time.
    EXPECT_EQ(Preleva_ritorni_agenti(imp, ordini_area).prelevati, 0);
    EXPECT_TRUE(servizi.prompts.texts().last().startsWith(
        QStringLiteral("ATTENZIONE !\n\nNessun file di trasferimento ordini è presente nel Web.")));
}

} // namespace
} // namespace vorn::test
