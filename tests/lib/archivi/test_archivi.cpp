/*
 * Checks how tables and files are found, opened and refused, on real files in a temporary work
 * area. Most tests build an AreaDiLavoro first, because the functions under test take their
 * folders from the current session, and a ScriptedServices that records each prompt and supplies
 * the answers. Tables are opened through a catalogue, which brings their indexes and selects the
 * first, or by name alone, where the indexes come from the program's schema if one is set. That
 * schema is shared by the whole process, so the tests that set it clear it again on leaving.
 * Failures are checked by return value and by the exact message.
 */
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/schema/schema.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include "lib/area_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace vorn;
using namespace vorn::ui;
using namespace vorn::test;
namespace fs = std::filesystem;

namespace {

// Creates the missing folders on the way. The content is no valid table, which is enough where
// only the place of a file matters or where a broken one is wanted.
void scriviFile(const fs::path &p, const char *testo = "x")
{
    fs::create_directories(p.parent_path());
    std::ofstream(p) << testo;
}

// Appends a document header with the account to an archive of the area.
void aggiungiDocumento(const QString &archivio, int numero, int mmcc, int ssss)
{
    Tabella t, catalogo(QStringLiteral("TABM2"));
    // Opened shared and through the catalogue, so the new record enters the table's indexes and
    // another open of the same archive is not disturbed.
    ASSERT_TRUE(Apri_archivi(false, {&t}, {archivio}, catalogo, true));
    t.AppendBlank();
    t.Replace("NUMERO", R_LONG, double(numero));
    t.Replace("MMCC", R_INTEGER, double(mmcc));
    t.Replace("SSSS", R_INTEGER, double(ssss));
    t.Commit();
    // The unlock follows the commit, so the record is complete before another open can lock it.
    t.Unlock(0);
}

} // namespace

TEST(Archivi, FileSearchFollowsTheAreaOrder)
{
    AreaDiLavoro area;
    ScriptedServices s;
    // The same name sits in the year's folder and in the company's; the year's must win because
    // Area_1 is searched first.
    scriviFile(area.anno() / "PROVA.TXT");
    scriviFile(area.ditta / "PROVA.TXT");
    scriviFile(area.aree.common2 / "SOLO2.TXT");
    EXPECT_EQ(Cerca_cartella_file(QStringLiteral("PROVA.TXT")), Sessione_corrente().Area_1);
    EXPECT_EQ(Cerca_cartella_file(QStringLiteral("prova.txt")), Sessione_corrente().Area_1); // names ignore case
    EXPECT_EQ(Cerca_cartella_file(QStringLiteral("SOLO2.TXT")), Sessione_corrente().Area_comune_2);
    // None of the work folders holds this table, so the search goes on to the program folder.
    EXPECT_EQ(Cerca_cartella_file(QStringLiteral("UTENTIMA.DBF")), Sessione_corrente().Cartella_programma);
    EXPECT_EQ(Cerca_cartella_file(QStringLiteral("NESSUNO.DBF")), QString());
    Sessione_corrente().Area_1.clear(); // an empty setting is skipped
    // With Area_1 empty the copy in the company folder becomes the first hit; the blank must
    // neither end the search nor match some folder by itself.
    EXPECT_EQ(Cerca_cartella_file(QStringLiteral("PROVA.TXT")), Sessione_corrente().Area_2);

    // Nearest folder up the path.
    const fs::path profonda = area.anno() / "a" / "b";
    fs::create_directories(profonda);
    // Neither b nor a holds the file, so the climb stops at the year's folder, before reaching the
    // copy in the company's.
    EXPECT_EQ(Cerca_file_percorso(QStringLiteral("PROVA.TXT"), AreaDiLavoro::q(profonda)),
              AreaDiLavoro::q(area.anno()));
    // A trailing slash must not count as one more level or change the folder returned.
    EXPECT_EQ(Cerca_file_percorso(QStringLiteral("PROVA.TXT"), AreaDiLavoro::q(profonda) + "/"),
              AreaDiLavoro::q(area.anno()));
    // When nothing is found up the path, the program folder is the last resort.
    EXPECT_EQ(Cerca_file_percorso(QStringLiteral("UTENTIMA.DBF"), AreaDiLavoro::q(profonda)),
              Sessione_corrente().Cartella_programma);
    EXPECT_EQ(Cerca_file_percorso(QStringLiteral("NESSUNO.DBF"), AreaDiLavoro::q(profonda)), QString());
}

TEST(Archivi, OpensThroughTheCatalogueWithItsIndexes)
{
    AreaDiLavoro area;
    ScriptedServices s;
    Tabella bolle(QStringLiteral("BOLLE")), fatture(QStringLiteral("FATTURE")), altra(QStringLiteral("X")),
        catalogo(QStringLiteral("TABM2"));
    // Names in descending catalogue order: the search steps backward.
    ASSERT_TRUE(Apri_archivi(false, {&bolle, &fatture, &altra}, {QString(), QString(), QStringLiteral("AREEDIT")},
                             catalogo, true));
    // The same three objects in the opposite order, so the catalogue search has to step forward
    // too. Names go with tables by position, and a table with an empty name or none keeps its own:
    // altra becomes DITTA while the other two stay as they were.
    ASSERT_TRUE(Apri_archivi(false, {&altra, &fatture, &bolle}, {QStringLiteral("DITTA")}, catalogo, true));
    EXPECT_TRUE(s.prompts.calls.empty()) << s.prompts.texts().join("|").toStdString();
    EXPECT_EQ(bolle.IndexCount(), 6);
    // Opening through the catalogue selects the first index; a table without any, like DITTA
    // below, stays at order 0.
    EXPECT_EQ(bolle.IndexOrd(), 1);
    EXPECT_TRUE(bolle.IndexFile(4).toUpper().endsWith(QStringLiteral("BOLLACLI.NTX")));
    EXPECT_EQ(fatture.IndexCount(), 5);
    EXPECT_EQ(altra.Alias(), QStringLiteral("DITTA")); // reopened on the new name
    EXPECT_EQ(altra.IndexCount(), 0);
    EXPECT_EQ(altra.IndexOrd(), 0);
    EXPECT_FALSE(bolle.Exclusive());
    EXPECT_FALSE(bolle.CommitPieno());
    EXPECT_EQ(bolle.Cartella(), Sessione_corrente().Area_1);

    // Already open on the same name: neither reopened nor moved.
    aggiungiDocumento(QStringLiteral("BOLLE"), 1, 10, 1);
    aggiungiDocumento(QStringLiteral("BOLLE"), 2, 10, 2);
    // Order 0 and record 2 are a state that a fresh opening would not leave, since it selects
    // order 1; finding both afterwards proves the table was not reopened.
    bolle.SetOrder(0);
    bolle.Go(2);
    ASSERT_TRUE(Apri_archivi(false, {&bolle}, {}, catalogo, true));
    EXPECT_EQ(bolle.RecNo(), 2u);
    EXPECT_EQ(bolle.IndexOrd(), 0);

    // Company write mode 9: full commit level for the catalogue's tables only.
    Sessione_corrente().Modo_scrittura_ditta = 9;
    Tabella pieno(QStringLiteral("ORDCLI")), semplice(QStringLiteral("PREVENTI"));
    ASSERT_TRUE(Apri_archivi(false, {&pieno}, {}, catalogo, true));
    EXPECT_TRUE(pieno.CommitPieno());
    // Opened by name, without the catalogue: even in write mode 9 there is no full commit, and
    // with no schema set no index is opened either.
    ASSERT_TRUE(Apri_tabella(semplice, false));
    EXPECT_FALSE(semplice.CommitPieno());
    EXPECT_EQ(semplice.IndexCount(), 0);
    ASSERT_TRUE(Apri_file_tabella(semplice, true, "PREVENTI.DBF", "PREVENTC.NTX", Sessione_corrente().Area_1, true));
    EXPECT_FALSE(semplice.CommitPieno());
    EXPECT_TRUE(semplice.Exclusive());
    EXPECT_EQ(semplice.IndexCount(), 1);
    EXPECT_EQ(semplice.IndexOrd(), 0); // no order selected
}

TEST(Archivi, OpeningFailuresNameTheFile)
{
    AreaDiLavoro area;
    ScriptedServices s;
    Tabella t(QStringLiteral("MANCANTE")), u(QStringLiteral("BOLLE")), catalogo(QStringLiteral("TABM2"));

    // BOLLE opens and MANCANTE fails, so the message gives 2 files to open in all and number 2 as
    // the one that stopped.
    EXPECT_FALSE(Apri_archivi(false, {&u, &t}, {}, catalogo, true));
    const QString atteso =
        QStringLiteral("ATTENZIONE !\n\nFile MANCANTE.DBF inesistente\n\nWorkArea : ") +
        QString::number(t.Area_lavoro()) +
        QStringLiteral("\n\nAlias : \n\nDTAB : \n\nTotale File da aprire : 2\n\nN° File da aprire : 2");
    EXPECT_EQ(s.prompts.texts(), QStringList{atteso});
    EXPECT_TRUE(u.IsOpen()); // tables opened before the failure stay open

    // In a folder but not in the catalogue (searched to the end and to the start).
    scriviFile(area.anno() / "ZZZ.DBF");
    scriviFile(area.anno() / "AAA.DBF");
    for (const char *nome : {"ZZZ", "AAA"}) {
        s.prompts.calls.clear();
        Tabella x;
        // Both files exist on disk but hold only an "x". The message must be about the catalogue,
        // which shows that finding the file is not enough to open it.
        EXPECT_FALSE(Apri_archivi(false, {&x}, {QString::fromLatin1(nome)}, catalogo, true));
        EXPECT_EQ(s.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\n\nFile ") + nome +
                                                 QStringLiteral(".DBF inesistente in tabella")});
    }

    // An index file found first in another area than its table is missing.
    u.Close();
    // The table and its six indexes move together to the company folder, so the table is now found
    // in Area_2.
    for (const char *f :
         {"BOLLE.DBF", "BOLLANUM.NTX", "BOLLASTA.NTX", "BOLLASCL.NTX", "BOLLACLI.NTX", "BOLLADAT.NTX", "BOLLAFAT.NTX"})
        fs::rename(area.anno() / f, area.ditta / f);
    // One index is copied back into the year's folder, where the search meets it first. An index
    // from another folder than its table could belong to other data, so the opening is refused.
    fs::copy_file(area.ditta / "BOLLASTA.NTX", area.anno() / "BOLLASTA.NTX");
    s.prompts.calls.clear();
    EXPECT_FALSE(Apri_archivi(false, {&u}, {}, catalogo, true));
    EXPECT_EQ(s.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\n\nFile BOLLASTA.NTX inesistente")});
    fs::remove(area.anno() / "BOLLASTA.NTX");
    s.prompts.calls.clear();
    // With the stray copy gone, the table and all its indexes are found in one folder and the same
    // call succeeds.
    EXPECT_TRUE(Apri_archivi(false, {&u}, {}, catalogo, true));
    EXPECT_EQ(u.Cartella(), Sessione_corrente().Area_2);

    // No catalogue (the one the installation made removed).
    fs::remove(area.anno() / "TAB2.DBF");
    Tabella tab2(QStringLiteral("TAB2"));
    s.prompts.calls.clear();
    // The catalogue is looked for before the tables: t is missing as well, but the message names
    // TAB2.
    EXPECT_FALSE(Apri_archivi(false, {&t}, {}, tab2, true));
    EXPECT_EQ(s.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\nFile TAB2.DBF inesistente")});

    // A broken file: the engine's message, no retry question.
    scriviFile(area.anno() / "ROTTA.DBF", "non una tabella");
    s.prompts.calls.clear();
    Tabella rotta(QStringLiteral("ROTTA"));
    EXPECT_FALSE(Apri_tabella(rotta, false));
    ASSERT_EQ(s.prompts.calls.size(), 1u);
    EXPECT_TRUE(s.prompts.calls[0].text.contains(QStringLiteral("ROTTA.DBF"))) << s.prompts.calls[0].text.toStdString();
    // This caption belongs to the question asked for a held file. Trying again cannot mend a
    // broken one, so that question must not appear.
    EXPECT_NE(s.prompts.calls[0].caption, QStringLiteral("Errore apertura file"));

    // Single files with and without messages.
    s.prompts.calls.clear();
    // The last argument switches the messages off. A missing table and a missing index both fail,
    // and the second does so although DITTA itself exists.
    EXPECT_FALSE(Apri_file_tabella(rotta, false, "NO.DBF", "", Sessione_corrente().Area_1, false));
    EXPECT_FALSE(Apri_file_tabella(rotta, false, "DITTA.DBF", "NO.NTX", Sessione_corrente().Area_1, false));
    EXPECT_TRUE(s.prompts.calls.empty());
    EXPECT_FALSE(Apri_file_tabella(rotta, false, "DITTA.DBF", "NO.NTX", Sessione_corrente().Area_1, true));
    EXPECT_EQ(s.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\nFile NO.NTX inesistente")});
    s.prompts.calls.clear();
    // The name passed here takes the place of the table's own, so the message speaks of NO and not
    // of ROTTA.
    EXPECT_FALSE(Apri_tabella(rotta, false, QStringLiteral("NO")));
    EXPECT_EQ(s.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\nFile NO.DBF inesistente")});
}

TEST(Archivi, HeldFileAsksToRetry)
{
    AreaDiLavoro area;
    ScriptedServices s;
    // Two objects on the same file stand for two workstations, as each has its own open.
    Tabella altro(QStringLiteral("DITTA")), t(QStringLiteral("DITTA"));
    ASSERT_TRUE(Apri_tabella(altro, true)); // another workstation, exclusive

    // Cancel gives up.
    s.prompts.answers = {IDOK, IDCANCEL};
    EXPECT_FALSE(Apri_tabella(t, false));
    ASSERT_EQ(s.prompts.calls.size(), 2u);
    EXPECT_EQ(s.prompts.calls[0].caption, QStringLiteral("Errore apertura file"));
    EXPECT_EQ(s.prompts.calls[0].text,
              QStringLiteral("ATTENZIONE !\n\nFile DITTA.DBF bloccato da altro utente. Riprovi di nuovo ?"));
    // The low four bits of a message box's flags hold its set of buttons; the mask leaves the icon
    // out of the comparison.
    EXPECT_EQ(s.prompts.calls[0].flags & 0xF, int(MB_OKCANCEL));

    // The holder lets go while the question is up: OK opens it.
    s.prompts.calls.clear();
    s.prompts.answers = {IDOK};
    // Runs while the question is on screen, so the file is already free when the OK answer leads
    // to the next attempt, and one prompt is enough.
    s.prompts.onCall = [&](const PromptCall &) { altro.Close(); };
    EXPECT_TRUE(Apri_tabella(t, false));
    EXPECT_EQ(s.prompts.calls.size(), 1u);

    // Silent single-file opening gives up at once.
    s.prompts.onCall = nullptr;
    s.prompts.calls.clear();
    Tabella esclusiva;
    // Now t is the holder: its shared open is enough to refuse an exclusive one.
    EXPECT_FALSE(Apri_file_tabella(esclusiva, true, "DITTA.DBF", "", Sessione_corrente().Area_1, false));
    EXPECT_TRUE(s.prompts.calls.empty());
}

TEST(Archivi, YearFolderFromTheCompanyYears)
{
    AreaDiLavoro area;
    ScriptedServices s;
    // A value that must be overwritten, so a folder left untouched would show.
    QString cartella = QStringLiteral("x");
    EXPECT_TRUE(Area_anno(2024, cartella, nullptr, true));
    EXPECT_EQ(fs::path(cartella.toStdString()), area.anni.at(0));
    // A year that is not listed is no anomaly: the result is true with an empty folder, so callers
    // must check the folder too. Year 0 is refused, still without a message.
    EXPECT_TRUE(Area_anno(2019, cartella, nullptr, true));
    EXPECT_EQ(cartella, QString());
    EXPECT_FALSE(Area_anno(0, cartella, nullptr, true));
    EXPECT_TRUE(s.prompts.calls.empty());

    Tabella areedit(QStringLiteral("AREEDIT")), catalogo(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&areedit}, {}, catalogo, true));
    // Adds two faulty rows: 2023 points to a folder that does not exist, and 2025 is already
    // listed once by the work area.
    areedit.AppendBlank();
    areedit.Replace("ANNO", R_INTEGER, 2023.0);
    areedit.Replace("AREA", R_CHAR, QStringLiteral("ROSSI\\2023"));
    areedit.AppendBlank();
    areedit.Replace("ANNO", R_INTEGER, 2025.0);
    areedit.Replace("AREA", R_CHAR, QStringLiteral("ROSSI\\2025"));
    areedit.Commit();
    areedit.Unlock(0);

    EXPECT_FALSE(Area_anno(2023, cartella, &areedit, true));
    EXPECT_EQ(cartella, QString());
    ASSERT_EQ(s.prompts.calls.size(), 1u);
    EXPECT_EQ(s.prompts.calls[0].text,
              QStringLiteral("ATTENZIONE !\n\nAREE DI LAVORO DELLA DITTA\n\nAnno : 2023\nArea : ROSSI\\2023\n\n"
                             "L'Area non esiste nella cartella archivi \" ") +
                  Sessione_corrente().Area_2 +
                  QStringLiteral(" \"\n\nVerificare e correggere l'anomalia.\n\n"
                                 "L'anno non verrà considerato nello svolgimento dell'operazione richiesta."));
    s.prompts.calls.clear();
    // The folder of 2025 exists, but with two rows for the year none is chosen and the folder
    // comes back empty.
    EXPECT_FALSE(Area_anno(2025, cartella, &areedit, true));
    EXPECT_EQ(cartella, QString());
    ASSERT_EQ(s.prompts.calls.size(), 1u);
    EXPECT_TRUE(s.prompts.calls[0].text.contains(
        QStringLiteral("L'Anno di lavoro è definito più volte ed il programma non sa quale area considerare.")));
    s.prompts.calls.clear();
    // Without messages the outcome is the same false; the passed table is optional, and the
    // committed rows are found without it.
    EXPECT_FALSE(Area_anno(2025, cartella, nullptr, false));
    EXPECT_TRUE(s.prompts.calls.empty());
}

TEST(Archivi, RowIdToRecordNumber)
{
    struct Caso
    {
        const char *rowid;
        int record;
    };
    // The record number is in the last six of 18 characters, read in base 64 with A as 0, B as 1
    // and "/" as 63. "AAAABA" is 1 x 64 = 64, "AAAA//" is 63 x 64 + 63 = 4095 and "AABAAA" is 64 x
    // 64 x 64 = 262144. A text of 19 or 17 characters gives 0.
    const Caso casi[] = {
        {"xxxxxxxxxxxxAAAAAB", 1},      {"xxxxxxxxxxxxAAAAAA", 0},  {"xxxxxxxxxxxxAAAABA", 64},
        {"xxxxxxxxxxxxAAAA//", 4095},   {"xxxxxxxxxxxxAAAAAB ", 0}, {"xxxxxxxxxxxAAAAAB", 0},
        {"xxxxxxxxxxxxAABAAA", 262144},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Record_da_rowid(QString::fromLatin1(c.rowid)), c.record) << c.rowid;
}

TEST(Archivi, AccountUsedByAnArchive)
{
    ScriptedServices s;
    // The result reads the other way round from the name: true means no archive holds the account,
    // false that one does or that it could not be established, as here with no work area.
    EXPECT_FALSE(Cliente_movimentato(0, 5)); // nothing opened: no area at all here
    EXPECT_TRUE(s.prompts.calls.empty());

    AreaDiLavoro area;
    EXPECT_TRUE(Cliente_movimentato(10, 5));
    aggiungiDocumento(QStringLiteral("BOLLE"), 1, 10, 6);
    aggiungiDocumento(QStringLiteral("COMODATO"), 1, 11, 1);
    // The index holds no 10/5, and the seek stops on the next key, 10/6. The record found must be
    // compared with the account, or its neighbour would count as a match.
    EXPECT_TRUE(Cliente_movimentato(10, 5)); // the soft seek lands on 10/6
    EXPECT_FALSE(Cliente_movimentato(10, 6));
    EXPECT_FALSE(Cliente_movimentato(11, 1)); // the last archive of the program
    // 11/2 sorts after each key stored here, so the seek ends past the last record and there is
    // nothing to compare.
    EXPECT_TRUE(Cliente_movimentato(11, 2));  // past the end
    EXPECT_TRUE(s.prompts.calls.empty()) << s.prompts.texts().join("|").toStdString();

    // An archive that exists but cannot be opened counts as holding it.
    Tabella esclusiva(QStringLiteral("FATTURE"));
    ASSERT_TRUE(Apri_tabella(esclusiva, true));
    s.prompts.answers = {IDCANCEL};
    // 10/5 was free a moment ago. With FATTURE held and the retry cancelled its use cannot be
    // ruled out, so the answer is the cautious one.
    EXPECT_FALSE(Cliente_movimentato(10, 5));
}

TEST(Archivi, AccountUsedInTheAccountingProgram)
{
    AreaDiLavoro area;
    ScriptedServices s;
    // The accounting program's catalogue and movements, in the company folder.
    Table t;
    t.CreateNew(area.ditta / "MOVCO.DBF", 2);
    t.CreateField("MC_MMCC", 'N', 4);
    t.CreateField("MC_SSSS", 'N', 4);
    t.CreateExec();
    // The table is reopened exclusive before its indexes are built.
    Table::OpenOptions excl;
    excl.exclusive = true;
    t.Open(area.ditta / "MOVCO.DBF", {}, excl);
    t.Index(area.ditta / "MOVCO1.NTX", "STR(MC_MMCC,4)");
    // STR pads each number to four characters, so account 20/7 has the key "  20   7". The first
    // index holds only "  20" and cannot tell 20/7 from 20/8.
    t.Index(area.ditta / "MOVCO2.NTX", "STR(MC_MMCC,4)+STR(MC_SSSS,4)");
    t.AppendBlank();
    t.Replace("MC_MMCC", R_INTEGER, 20.0);
    t.Replace("MC_SSSS", R_INTEGER, 7.0);
    t.Commit();
    t.Close();
    // The accounting program's own catalogue, in place of the installation's.
    fs::remove(area.anno() / "TAB2.DBF");
    t.CreateNew(area.ditta / "TAB2.DBF", 3);
    t.CreateField("NOME_FILE", 'C', 10);
    t.CreateField("NOME_K1", 'C', 10);
    t.CreateField("NOME_K2", 'C', 10);
    t.CreateExec();
    t.Open(area.ditta / "TAB2.DBF", {}, excl);
    // This row is what ties MOVCO to its two index files.
    t.AppendBlank();
    t.Replace("NOME_FILE", R_CHAR, QStringLiteral("MOVCO"));
    t.Replace("NOME_K1", R_CHAR, QStringLiteral("MOVCO1"));
    t.Replace("NOME_K2", R_CHAR, QStringLiteral("MOVCO2"));
    t.Commit();
    // Its catalogue also lists the open items, which every area holds.
    t.AppendBlank();
    t.Replace("NOME_FILE", R_CHAR, QStringLiteral("SCADENZE"));
    t.Replace("NOME_K1", R_CHAR, QStringLiteral("SCADENZE"));
    t.Commit();
    t.Close();

    EXPECT_FALSE(Cliente_movimentato(20, 7));
    // Same first number, different second: both parts of the account must match, and the SCADENZE
    // row must not make a free account look used.
    EXPECT_TRUE(Cliente_movimentato(20, 8));
    EXPECT_TRUE(s.prompts.calls.empty()) << s.prompts.texts().join("|").toStdString();
}

// A damaged field name refuses the table at its opening through the
// catalogue, with a message naming the table and the field; with the
// program's schema known, so does a field it reads that the file lacks, in
// an area of the program's revision (one awaiting its adaptation opens).
// Without the check the engine still answers a read of the lost field
// with a TableError, never a stop.
TEST(Archivi, DamagedFieldNamesRefuseTheTableAtOpen)
{
    AreaDiLavoro area;
    std::vector<TableSchema> tabelle;
    QString errore;
    ASSERT_TRUE(readSchemaFolder(fs::path(VORN_SOURCE_DIR) / "schema", tabelle, &errore)) << errore.toStdString();
    struct Ripristina
    {
        // Runs even when an ASSERT leaves the test early, so the schema does not leak into the
        // tests that follow.
        ~Ripristina() { setProgramSchema({}); }
    } ripristina;
    const fs::path agenti = area.anno() / "AGENTI.DBF";
    // Keeps the sound file byte for byte; each case starts from it and the end of the test puts it
    // back.
    const std::string originale = [&] {
        std::ifstream in(agenti, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // AGENTI: NOMINATIVO C 40 (the key), then CODICE N 4, whose name ends
    // at byte 32 + 32 + 5 of the header.
    struct Caso
    {
        const char *cosa;
        // 'E' ^ 0x01 gives 'D', so CODICE turns into CODICD: a well-formed name that only a
        // comparison with the schema can reject. 0xD4 is outside ASCII and is refused with or
        // without a schema.
        unsigned char byte;
        bool schema;
        // The check against the schema applies only where this equals the program's 2.96A; at
        // 2.95A the same missing field is let through.
        const char *revisione_archivi;
        const char *messaggio; // empty: opens
    } casi[] = {
        {"byte non ASCII", 0xD4, false, "2.96A",
         "ATTENZIONE !\n\nTabella AGENTI.DBF danneggiata: nome del campo 2 non valido (CODICÈ)."},
        {"byte non ASCII, area da adattare", 0xD4, true, "2.95A",
         "ATTENZIONE !\n\nTabella AGENTI.DBF danneggiata: nome del campo 2 non valido (CODICÈ)."},
        {"bit invertito, schema noto", 'E' ^ 0x01, true, "2.96A",
         "ATTENZIONE !\n\nCampo CODICE inesistente nella tabella AGENTI.DBF."},
        {"bit invertito, schema ignoto", 'E' ^ 0x01, false, "2.96A", ""},
        {"bit invertito, area da adattare", 'E' ^ 0x01, true, "2.95A", ""},
    };
    Sessione_corrente().Revisione_programma = QStringLiteral("2.96A");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.cosa);
        std::string danneggiato = originale;
        // The first 32 bytes are the file header and the next 32 describe NOMINATIVO; the
        // description of CODICE starts with its name, whose sixth letter is at offset 5.
        danneggiato[32 + 32 + 5] = char(c.byte);
        // Rewrites the whole file from the sound copy, so the damage of one case does not carry
        // over to the next.
        std::ofstream(agenti, std::ios::binary | std::ios::trunc) << danneggiato;
        setProgramSchema(c.schema ? tabelle : std::vector<TableSchema>{});
        Sessione_corrente().Revisione_archivi = QLatin1String(c.revisione_archivi);
        ScriptedServices s;
        Tabella t(QStringLiteral("AGENTI")), catalogo(QStringLiteral("TABM2"));
        const bool aperta = Apri_archivi(false, {&t}, {}, catalogo, true);
        if (*c.messaggio) {
            EXPECT_FALSE(aperta);
            EXPECT_FALSE(t.IsOpen());
            EXPECT_EQ(s.prompts.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        } else {
            ASSERT_TRUE(aperta);
            EXPECT_TRUE(s.prompts.calls.empty());
            // The other field still reads normally, blank here; only the lost one raises the error
            // below.
            EXPECT_EQ(t.GetTrimString("NOMINATIVO"), QString());
            try {
                (void)t.GetInteger("CODICE");
                ADD_FAILURE() << "no error";
            } catch (const TableError &e) {
                EXPECT_STREQ(e.what(), "Campo CODICE inesistente nella tabella AGENTI.DBF.");
            }
        }
    }
    // The sound file opens with the schema known.
    std::ofstream(agenti, std::ios::binary | std::ios::trunc) << originale;
    // The strictest conditions of the cases above, known schema and equal revisions, with the byte
    // intact: the check must not refuse a sound table.
    Sessione_corrente().Revisione_archivi = QStringLiteral("2.96A");
    setProgramSchema(tabelle);
    ScriptedServices s;
    Tabella t(QStringLiteral("AGENTI")), catalogo(QStringLiteral("TABM2"));
    EXPECT_TRUE(Apri_archivi(false, {&t}, {}, catalogo, true));
    EXPECT_TRUE(s.prompts.calls.empty());
}

// A cheque collected through a table opened by name (no catalogue) changes
// two of its six keys: both indexes follow, and so does an index opened by
// its file next to the one asked for.
TEST(Archivi, TablesOpenedWithoutTheCatalogueKeepEveryIndexOfTheirSchema)
{
    AreaDiLavoro area;
    std::vector<TableSchema> tabelle;
    QString errore;
    ASSERT_TRUE(readSchemaFolder(fs::path(VORN_SOURCE_DIR) / "schema", tabelle, &errore)) << errore.toStdString();
    struct Ripristina
    {
        ~Ripristina() { setProgramSchema({}); }
    } ripristina;
    setProgramSchema(tabelle);
    // With the two revisions equal the area counts as up to date, and the schema can be applied to
    // it.
    Sessione_corrente().Revisione_programma = Sessione_corrente().Revisione_archivi;
    ScriptedServices s;

    Tabella assegni(QStringLiteral("ASSEGNI"));
    ASSERT_TRUE(Apri_tabella(assegni, false));
    // The six indexes come from the schema alone; without one, a table opened this way has none.
    EXPECT_EQ(assegni.IndexCount(), 6);
    EXPECT_EQ(assegni.IndexOrd(), 0); // still no order selected
    assegni.AppendBlank();
    assegni.ReplaceString("TIPO", "C");
    assegni.ReplaceLong("MMCC", 1101);
    assegni.ReplaceLong("SSSS", 7);
    assegni.ReplaceString("NUMERO", "AB100");
    assegni.ReplaceDate("SCADENZA", QDate(2026, 3, 10));
    assegni.Commit();
    // The record is already indexed with its first values. This second commit changes fields that
    // are part of two keys, so the old entries must be replaced and not just joined by new ones.
    assegni.ReplaceLong("INCASSATO", 1);
    assegni.ReplaceDate("DATAINC", QDate(2026, 3, 12));
    assegni.Commit();
    assegni.Close();

    Tabella letta(QStringLiteral("ASSEGNI"));
    // Only ASSINC is asked for, yet the other five must open too, or later writes would leave them
    // behind.
    ASSERT_TRUE(Apri_file_tabella(letta, false, "ASSEGNI.DBF", "ASSINC.NTX", Sessione_corrente().Area_1, true));
    EXPECT_EQ(letta.IndexCount(), 6);
    std::vector<std::string> difetti;
    EXPECT_TRUE(letta.verifyIndexes(difetti)) << (difetti.empty() ? std::string() : difetti.front());
    letta.SetOrder(1); // the index asked for comes first
    // The key is TIPO "C", INCASSATO "1" and SCADENZA "20260310"; the "1" is there only if the
    // index followed the second commit.
    EXPECT_TRUE(letta.Seek("C120260310"));
    letta.SetOrder(6); // ASSDIN
    // TIPO "C", DATAINC "20260312", MMCC "1101" and SSSS padded to four places, "   7".
    EXPECT_TRUE(letta.Seek("C202603121101   7"));
    EXPECT_TRUE(s.prompts.calls.empty());
}
