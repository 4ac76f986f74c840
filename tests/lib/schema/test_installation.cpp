/*
 * Creates catalogues, installations, companies and year areas in temporary folders and checks what
 * is left on disk: rows, indexes, settings and stored passwords. The path is that of a real setup:
 * a schema folder is read into TableSchema records, createInstallation makes the home folder,
 * readInstallAreas reads its folders back from there, and createCompany places the tables below
 * them. Tests of layout and rows use the small schema, whose results can be stated by hand; those
 * that depend on real tables load the source tree's schema. Tables are opened with their index
 * files named one by one, and exclusively where a test writes to them.
 */
#include "lib/schema/catalogue.h"
#include "lib/schema/installation.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include "schema_fixture.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <fstream>
#include <iterator>

using namespace vorn;
using namespace vorn::schematest;
namespace fs = std::filesystem;

namespace {

// Without an argument the password is empty, which suits plain tables; on an encrypted one the
// open must then throw.
Table::OpenOptions exclusive(const std::string &password = {})
{
    Table::OpenOptions o;
    o.exclusive = true;
    o.password = password;
    return o;
}

// A file that can't be opened gives an empty string, so comparing a copy with a non-empty source
// also proves that the copy exists.
std::string fileBytes(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Opens the table without indexes, so the values come in record order, the order in which the rows
// were written. The table closes when the function returns.
QStringList column(const fs::path &dbf, const char *field)
{
    Table t;
    t.Open(dbf);
    QStringList values;
    for (t.GoTop(); !t.Eof(); t.Skip(1))
        values << t.GetTrimString(field);
    return values;
}

} // namespace

TEST(Catalogue, RecordsInByteOrderWithFlagsCaptionsAndSlots)
{
    // Two separate folders, so that the catalogue's files don't mix with the schema texts it is
    // made from.
    TempFolder schema, out;
    writeSmallSchema(schema.path());
    const std::vector<TableSchema> tables = loadSchema(schema.path());
    QString error;
    ASSERT_TRUE(writeCatalogue(tables, out.path(), &error)) << error.toStdString();

    // "TAB_AUV" after "TABM2": '_' (0x5F) sorts after 'M' in byte order.
    const QStringList order({"AREEDIT", "GRUPPI", "TABM1", "TABM2", "TAB_AUV", "UTENTIMA"});
    EXPECT_EQ(column(out / "TABM2W.DBF", "NOME_FILE"), order);
    // Both catalogues must list the tables in the same order, so that a record number means the
    // same table in either; the Go calls below count on it.
    EXPECT_EQ(column(out / "TABM1W.DBF", "NOME"), order);

    Table m1;
    m1.Open(out / "TABM1W.DBF");
    m1.Go(2); // GRUPPI
    EXPECT_EQ(m1.GetTrimString("DESC_ACHO"), "Gruppi merceologici");
    // The schema text of GRUPPI has "flags KEY_SI TRASF_SI": the flags named there become 1, and
    // STAT_ACDB, which is not named, becomes 0. The table has two fields, so the captions end at
    // DESC2.
    EXPECT_EQ(m1.GetInteger("KEY_SI"), 1);
    EXPECT_EQ(m1.GetInteger("TRASF_SI"), 1);
    EXPECT_EQ(m1.GetInteger("STAT_ACDB"), 0);
    EXPECT_EQ(m1.GetTrimString("DESC1"), "Codice");
    EXPECT_EQ(m1.GetTrimString("DESC2"), "Descrizione");
    EXPECT_TRUE(m1.IsBlank("DESC3"));
    m1.Go(6); // UTENTIMA: fields without caption stay blank
    EXPECT_EQ(m1.GetInteger("KEY_SI"), 0);
    EXPECT_TRUE(m1.IsBlank("DESC1"));

    Table m2;
    m2.Open(out / "TABM2W.DBF");
    m2.Go(2);
    // The two indexes of GRUPPI fill slots 1 and 2 in the order of their numbers, and the third
    // slot stays blank and not zero or repeated.
    EXPECT_EQ(m2.GetTrimString("EXP_K1"), "CODICE");
    EXPECT_EQ(m2.GetTrimString("NOME_K2"), "GRUPPID");
    EXPECT_EQ(m2.GetTrimString("K_2"), "Descrizione");
    EXPECT_TRUE(m2.IsBlank("EXP_K3"));
    EXPECT_TRUE(m2.IsBlank("NOME_K3"));
    // AREEDIT has no index at all, yet keeps its row with blank slots.
    m2.Go(1);
    EXPECT_TRUE(m2.IsBlank("EXP_K1"));
}

TEST(Catalogue, ShippedCatalogueIsReadableByOtherTools)
{
    TempFolder out;
    const std::vector<TableSchema> tables = loadSchema(sourceSchema());
    QString error;
    ASSERT_TRUE(writeCatalogue(tables, out.path(), &error)) << error.toStdString();
    // Catalogue rows come in byte order of the table names.
    QByteArray first;
    // The smallest name is worked out from bytes, because the tables come in whatever order the
    // folder was read, not necessarily the catalogue's.
    for (const TableSchema &t : tables)
        if (first.isEmpty() || t.name.toLatin1() < first)
            first = t.name.toLatin1();
    const QString firstName = QString::fromLatin1(first);

    QProcess py;
    // A separate reader checks the file, since our own Table could share a mistake with the code
    // that writes it. The script prints the number of fields, the number of rows, the first name
    // and the first caption of DITTA; if DITTA is missing, next() raises and the exit code is not
    // 0.
    py.start("/usr/bin/python3", {"-c",
                                  "import sys, dbfread\n"
                                  "t = dbfread.DBF(sys.argv[1], encoding='cp850')\n"
                                  "r = list(t)\n"
                                  "ditta = next(x for x in r if x['NOME'] == 'DITTA')\n"
                                  "print(len(t.field_names), len(r), r[0]['NOME'], ditta['DESC1'])\n",
                                  QString::fromStdString((out / "TABM1W.DBF").string())});
    // Also false if python can't be started, which fails the test; a missing module is the only
    // case that skips it.
    ASSERT_TRUE(py.waitForFinished(60000));
    if (py.exitCode() != 0 && py.readAllStandardError().contains("No module named"))
        GTEST_SKIP() << "python3-dbfread assente";
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
              QStringLiteral("255 %1 %2 Ragione sociale").arg(tables.size()).arg(firstName));
}

TEST(Installation, CreatesFoldersSettingsAndProtectedUsersTable)
{
    TempFolder dir;
    // A folder that does not exist yet: createInstallation makes it, and refuses it once it is
    // there, as the end of this test checks.
    const fs::path home = dir / "vorn";
    const std::vector<TableSchema> tables = loadSchema(sourceSchema());
    InstallOptions options;
    options.usersTablePassword = "Chiave-Di-Prova-123";
    options.controlsSource = fs::path(VORN_SOURCE_DIR) / "app" / "controlli";
    options.modelsSource = fs::path(VORN_SOURCE_DIR) / "models";
    options.configSource = fs::path(VORN_SOURCE_DIR) / "app" / "config";
    QString error;
    ASSERT_TRUE(createInstallation(tables, home, options, &error)) << error.toStdString();
    // The main window's 37 preset pictures reach CONFIG, where the presets look.
    int immagini = 0;
    // Goes through the source folder, so a picture that was not copied shows up as a difference
    // from an empty string.
    for (const auto &e : fs::directory_iterator(options.configSource)) {
        ++immagini;
        EXPECT_EQ(fileBytes(home / "CONFIG" / e.path().filename()), fileBytes(e.path())) << e.path();
    }
    // Without the count an empty source folder would pass, since the loop above would compare
    // nothing. A picture added or removed needs this number changed.
    EXPECT_EQ(immagini, 37);
    // Every shipped template reaches the models area, whatever the case of its extension.
    int modelli = 0;
    for (const auto &e : fs::directory_iterator(options.modelsSource)) {
        ++modelli;
        EXPECT_EQ(fileBytes(readInstallAreas(home).models / e.path().filename()), fileBytes(e.path())) << e.path();
    }
    // Guards the loop in the same way, but leaves the number of templates free.
    EXPECT_GT(modelli, 0);
    // Our e-invoice style sheet goes where the browser looks for it.
    const fs::path foglio = home / "CONTROLLI" / "FatturaNV.xsl";
    ASSERT_TRUE(fs::exists(foglio));
    EXPECT_EQ(fileBytes(foglio), fileBytes(options.controlsSource / "FatturaNV.xsl"));
    // The e-invoice schemas issued files are validated against, offline.
    for (const char *schema : {"Schema_del_file_xml_FatturaPA_v1.2.2.xsd", "xmldsig-core-schema.xsd"})
        EXPECT_EQ(fileBytes(home / "CONTROLLI" / schema), fileBytes(options.controlsSource / schema)) << schema;

    const InstallAreas areas = readInstallAreas(home);
    EXPECT_EQ(areas.data, home / "dati");
    EXPECT_EQ(areas.common1, home / "comune");
    EXPECT_EQ(areas.common2, home / "locale");
    // An empty server path is a valid setting. The key must still be in Vorn.ini, as checked
    // below, so whoever edits the file finds the entry to fill in.
    EXPECT_TRUE(areas.server.empty());
    for (const fs::path &p : {areas.data, areas.common1, areas.common2, areas.copies, areas.models, areas.xmlpdf,
                              home / "CONFIG", home / "CONTROLLI"})
        EXPECT_TRUE(fs::is_directory(p)) << p;
    IniFile ini(home / "Vorn.ini");
    EXPECT_TRUE(ini.hasKey("Vornwin", "AREA COMUNE SERVER"));
    // The tables of program scope belong in the home folder. DITTA is in the same schema but of
    // another scope, so it must not be created here.
    for (const char *f : {"TABM1W.DBF", "TABM2W.DBF", "UTENTIMA.DBF"})
        EXPECT_TRUE(fs::exists(home / f)) << f;
    EXPECT_FALSE(fs::exists(home / "DITTA.DBF"));

    // The password is a setting, kept out of clear text and away from others.
    std::string password;
    // This password has to be readable again, because it opens the encrypted table; a hash would
    // not do.
    ASSERT_TRUE(readInstallSecret(home, kSecretUsersTable, password, &error)) << error.toStdString();
    EXPECT_EQ(password, options.usersTablePassword);
    // The passwords a person types are kept only as hashes: checked, never read back.
    InstallPasswords typed;
    {
        TempFolder other;
        // A second installation with default options. The passwords come back through typed, and
        // the checks below need them from there, because Segreti.ini holds just their hashes.
        ASSERT_TRUE(createInstallation(tables, other / "vorn", {}, &error, &typed)) << error.toStdString();
        const std::pair<const char *, const std::string *> kept[] = {
            {kSecretAdministrator, &typed.administrator},
            {kSecretInitialAdministrator, &typed.initialAdministrator},
            {kSecretSecondLevel, &typed.secondLevel},
            {kSecretSqlService, &typed.sqlService},
            {kSecretUsersService, &typed.usersService}};
        const IniFile segreti(other / "vorn" / "Segreti.ini");
        for (const auto &[name, value] : kept) {
            SCOPED_TRACE(name);
            EXPECT_GE(value->size(), 8u);
            // "P1$" marks a hashed value, which is how a stored hash is told from the older
            // reversible form.
            EXPECT_TRUE(segreti.readString("Segreti", name).startsWith(QLatin1String("P1$")));
            std::string back;
            // For a hashed entry the read must fail and also leave back empty, so the hash can't
            // be taken for the password.
            EXPECT_FALSE(readInstallSecret(other / "vorn", name, back));
            EXPECT_TRUE(back.empty());
            EXPECT_TRUE(verifyInstallPassword(other / "vorn", name, QString::fromStdString(*value)));
            EXPECT_FALSE(verifyInstallPassword(other / "vorn", name, QStringLiteral("ALTRA")));
        }
        // Each password counts for its own name: the one of the users service must not open the
        // SQL service. This also shows that the two differ.
        EXPECT_FALSE(
            verifyInstallPassword(other / "vorn", kSecretSqlService, QString::fromStdString(typed.usersService)));
    }
    const std::string secrets = fileBytes(home / "Segreti.ini");
    EXPECT_EQ(secrets.find(password), std::string::npos);
    // The permission bits for other users must not include reading, whatever the umask of the
    // process is.
    EXPECT_EQ(fs::status(home / "Segreti.ini").permissions() & fs::perms::others_read, fs::perms::none);

    EXPECT_TRUE(Table::IsEncrypted(home / "UTENTIMA.DBF"));
    {
        // The failed attempt has its own scope, so its Table is gone before the exclusive open
        // that follows.
        Table t;
        EXPECT_THROW(t.Open(home / "UTENTIMA.DBF", {}, exclusive()), TableError);
    }
    Table t;
    t.Open(home / "UTENTIMA.DBF", {}, exclusive(password));
    EXPECT_EQ(t.RecCount(), 0u);
    // 1000 is more than the 255 that a single length byte can hold, so this checks that a wide
    // field keeps its width on the way through the file.
    EXPECT_EQ(t.FieldWidth(t.FieldNum("ATTIVA")), 1000);
    t.Close();

    // The same home a second time: an existing installation is refused, not overwritten.
    EXPECT_FALSE(createInstallation(tables, home, options, &error));
    EXPECT_TRUE(error.contains("già presente")) << error.toStdString();
}

// Segreti.ini of an older program keeps the typed passwords reversibly: each
// still verifies (upper-cased as the login compares), a match rewrites it
// hashed, and the first start's upgrade hashes the rest; the users-table
// password stays readable.
TEST(Installation, OlderTypedPasswordsVerifyAndAreHashed)
{
    TempFolder dir;
    const fs::path home = dir.path();
    QString error;
    // The first value alone has small letters, to cover the upper-casing: it is stored as
    // "Vecchia1" and must be accepted as "VECCHIA1".
    const std::pair<const char *, const char *> kept[] = {{kSecretAdministrator, "Vecchia1"},
                                                          {kSecretInitialAdministrator, "VECCHIA2"},
                                                          {kSecretSecondLevel, "VECCHIA3"},
                                                          {kSecretSqlService, "VECCHIA4"},
                                                          {kSecretUsersService, "VECCHIA5"}};
    // writeInstallSecret stores the reversible form, which is the state an older program leaves
    // behind.
    for (const auto &[name, value] : kept)
        ASSERT_TRUE(writeInstallSecret(home, name, value, &error));
    ASSERT_TRUE(writeInstallSecret(home, kSecretUsersTable, "Tabella-1", &error));
    // Opens the ini file anew at each call, so it sees what the last call wrote to disk and not an
    // earlier copy.
    auto stored = [&home](const char *name) { return IniFile(home / "Segreti.ini").readString("Segreti", name); };

    // The older form as the program reads it: the value itself, for Verifica_password.
    EXPECT_EQ(readInstallPassword(home, kSecretAdministrator), QStringLiteral("Vecchia1"));
    // The order matters from here on: the refusal has to come first, while the entry is still in
    // its older form, because a match rewrites it.
    EXPECT_FALSE(verifyInstallPassword(home, kSecretAdministrator, QStringLiteral("VECCHIA2")));
    EXPECT_FALSE(stored(kSecretAdministrator).startsWith(QLatin1String("P1$"))) << "a refusal rewrites nothing";
    EXPECT_TRUE(verifyInstallPassword(home, kSecretAdministrator, QStringLiteral("VECCHIA1")));
    EXPECT_TRUE(stored(kSecretAdministrator).startsWith(QLatin1String("P1$")));
    // The same text again: the first match was made against the older value, this one against the
    // hash that replaced it.
    EXPECT_TRUE(verifyInstallPassword(home, kSecretAdministrator, QStringLiteral("VECCHIA1")));
    // A match rewrites its own entry and leaves the others for the upgrade.
    EXPECT_FALSE(stored(kSecretSecondLevel).startsWith(QLatin1String("P1$")));

    ASSERT_TRUE(upgradeInstallPasswords(home, &error)) << error.toStdString();
    // The administrator's entry was already hashed by the match above. That it still verifies
    // shows that the upgrade skips hashed entries and does not hash the hash. "VECCHIA6" belongs
    // to no entry and must be refused by each.
    for (const auto &[name, value] : kept) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(stored(name).startsWith(QLatin1String("P1$")));
        EXPECT_TRUE(readInstallPassword(home, name).startsWith(QLatin1String("P1$")));
        EXPECT_TRUE(verifyInstallPassword(home, name, QString::fromLatin1(value).toUpper()));
        EXPECT_FALSE(verifyInstallPassword(home, name, QStringLiteral("VECCHIA6")));
    }
    // Taken after the first upgrade, to be compared byte for byte after the second.
    const std::string file = fileBytes(home / "Segreti.ini");
    std::string table;
    ASSERT_TRUE(readInstallSecret(home, kSecretUsersTable, table, &error));
    EXPECT_EQ(table, "Tabella-1");
    // A second start finds nothing to rewrite.
    ASSERT_TRUE(upgradeInstallPasswords(home, &error));
    EXPECT_EQ(fileBytes(home / "Segreti.ini"), file);
}

TEST(Installation, CompanyWithYearsPlacesEachTableByScope)
{
    TempFolder schema, dir;
    writeSmallSchema(schema.path());
    const std::vector<TableSchema> tables = loadSchema(schema.path());
    const fs::path home = dir / "vorn";
    QString error;
    // Default options are enough here: the file sources may stay empty when the test doesn't look
    // at the copied files.
    ASSERT_TRUE(createInstallation(tables, home, {}, &error)) << error.toStdString();
    const InstallAreas areas = readInstallAreas(home);
    std::vector<fs::path> years;
    ASSERT_TRUE(createCompany(tables, areas, "ROSSI", {2024, 2025}, &years, &error)) << error.toStdString();

    const fs::path company = areas.data / "ROSSI";
    // The year folders come back in the order in which the years were asked for; years[0] and
    // years[1] below rely on it.
    ASSERT_EQ(years, (std::vector<fs::path>{company / "2024", company / "2025"}));
    // Tables of company scope exist once, beside the year folders, and are shared by the years.
    // Each index file takes its name from the schema's index line, so GRUPPI has GRUPPI.NTX and
    // GRUPPID.NTX.
    for (const char *f : {"GRUPPI.DBF", "GRUPPI.NTX", "GRUPPID.NTX", "AREEDIT.DBF"}) {
        EXPECT_TRUE(fs::exists(company / f)) << f;
        EXPECT_FALSE(fs::exists(years[0] / f)) << f;
    }
    for (const fs::path &y : years) {
        // In a year area the catalogue files are TABM1 and TABM2, while in the home folder their
        // names end in W.
        for (const char *f : {"TABM1.DBF", "TABM2.DBF", "TAB_AUV.DBF", "TAB_AUV.NTX"})
            EXPECT_TRUE(fs::exists(y / f)) << (y / f);
        EXPECT_EQ(IniFile::read(y / "RevVorn.ini", "Vornwin", "REVISIONE"), QLatin1String(kDataRevision));
        // The area's own catalogue opens its tables: it holds every row.
        EXPECT_EQ(column(y / "TABM2.DBF", "NOME_FILE").size(), static_cast<qsizetype>(tables.size()));
    }
    // One row for each year, with the path relative to the data area, in small letters and with a
    // backslash, even though the folder on disk is ROSSI/2024.
    EXPECT_EQ(column(company / "AREEDIT.DBF", "AREA"), QStringList({"rossi\\2024", "rossi\\2025"}));

    // An empty index built from the schema's key, usable at once.
    Table g;
    // The position in the list is the slot number, so GRUPPID.NTX is order 2 both for IndexKey and
    // for SetOrder.
    g.Open(company / "GRUPPI.DBF", {company / "GRUPPI.NTX", company / "GRUPPID.NTX"}, exclusive());
    EXPECT_EQ(g.IndexKey(2), "UPPER(DESC)");
    g.AppendBlank();
    g.ReplaceString("CODICE", "FERR");
    g.ReplaceString("DESC", "ferramenta");
    g.Commit();
    g.SetOrder(2);
    // The description was written in small letters. The capitals find it because the key is
    // UPPER(DESC) and the new record was added to the index.
    EXPECT_TRUE(g.Seek("FERRAMENTA"));
    g.Close();

    // 2026 would be a new year, but the company folder exists, and that alone is a reason to
    // refuse. A null pointer is accepted where the list of years isn't wanted.
    EXPECT_FALSE(createCompany(tables, areas, "ROSSI", {2026}, nullptr, &error));
    EXPECT_TRUE(error.contains("già esistente")) << error.toStdString();

    // Writes the chosen year's full path to DITTAMAG.INI in the second common folder, not in the
    // home folder.
    ASSERT_TRUE(selectWorkArea(areas, company, years[1], &error)) << error.toStdString();
    EXPECT_EQ(IniFile::read(areas.common2 / "DITTAMAG.INI", "Vornwin", "AREA 1"),
              QString::fromStdString(years[1].string()));
}

TEST(Installation, AreaCreationKeepsExistingTablesAndRebuildsMissingIndexes)
{
    TempFolder schema, dir;
    writeSmallSchema(schema.path());
    const std::vector<TableSchema> tables = loadSchema(schema.path());
    const fs::path area = dir / "ditta";
    QString error;
    AreaResult first;
    ASSERT_TRUE(createAreaTables(tables, TableScope::Company, area, {}, &first, &error)) << error.toStdString();
    // Just the two tables of company scope out of the six in the set, by name; the area folder
    // itself did not exist before.
    EXPECT_EQ(first.created, QStringList({"AREEDIT.DBF", "GRUPPI.DBF"}));

    {
        // The block closes the table before its index is removed and the area is created again.
        Table g;
        g.Open(area / "GRUPPI.DBF", {area / "GRUPPI.NTX", area / "GRUPPID.NTX"}, exclusive());
        g.AppendBlank();
        g.ReplaceString("CODICE", "VITI");
        g.ReplaceString("DESC", "Viteria");
        g.Commit();
    }
    // Leaves a table with data but without one of its indexes, the state that the second call has
    // to repair.
    fs::remove(area / "GRUPPID.NTX");

    AreaResult second;
    ASSERT_TRUE(createAreaTables(tables, TableScope::Company, area, {}, &second, &error)) << error.toStdString();
    // A rebuilt index doesn't count as a creation: its table is reported as kept.
    EXPECT_TRUE(second.created.isEmpty());
    EXPECT_EQ(second.kept, QStringList({"AREEDIT.DBF", "GRUPPI.DBF"}));

    Table g;
    g.Open(area / "GRUPPI.DBF", {area / "GRUPPI.NTX", area / "GRUPPID.NTX"});
    EXPECT_EQ(g.RecCount(), 1u);
    std::vector<std::string> problems;
    EXPECT_TRUE(g.verifyIndexes(problems)) << (problems.empty() ? "" : problems.front());
    g.SetOrder(2);
    // The record was written before the index was removed, so finding it proves that the new index
    // was filled from the table and not just created empty.
    EXPECT_TRUE(g.Seek("VITERIA"));
}

TEST(Installation, EncryptedTableNeedsThePassword)
{
    TempFolder schema, dir;
    writeSmallSchema(schema.path());
    const std::vector<TableSchema> tables = loadSchema(schema.path());
    QString error;
    // findSchema gives a pointer that is used without a check, so the name has to be one from the
    // small set.
    EXPECT_FALSE(createTable(*findSchema(tables, "UTENTIMA"), dir.path(), {}, &error));
    EXPECT_TRUE(error.contains("UTENTIMA")) << error.toStdString();
    // The refusal must come before the file is made, or an unprotected or half-made table would
    // stay behind.
    EXPECT_FALSE(fs::exists(dir / "UTENTIMA.DBF"));
}

// The accounting program's catalogue made by a new year area lists the due
// items with their index, so they open through it; one found there is kept.
TEST(Installation, YearAreaCataloguesTheDueItemsInTab2)
{
    TempFolder dir;
    const std::vector<TableSchema> tables = loadSchema(sourceSchema());
    const fs::path anno = dir / "2025";
    QString error;
    ASSERT_TRUE(createAreaTables(tables, TableScope::Year, anno, {}, nullptr, &error)) << error.toStdString();
    // Gives the name and key of a table's first index, or "assente" if the catalogue has no row
    // for it. It opens the file at each call and closes it on either return.
    const auto indici = [&anno](const char *nome) {
        Table t;
        t.Open(anno / "TAB2.DBF");
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            if (t.GetTrimString("NOME_FILE") == QString::fromLatin1(nome))
                return t.GetTrimString("NOME_K1") + u' ' + t.GetTrimString("EXP_K1");
        return QStringLiteral("assente");
    };
    EXPECT_EQ(indici("SCADENZE"),
              QStringLiteral("SCADENZE SOGGETTO+STR(MMCC,4)+STR(SSSS,4)+STR(PARTITA,8)+DTOS(DATA_DOC)"));
    // TAB2 must list the same tables in the same order as TABM2, not the due items alone.
    EXPECT_EQ(column(anno / "TAB2.DBF", "NOME_FILE"), column(anno / "TABM2.DBF", "NOME_FILE"));

    // The accounting program's own catalogue is not touched.
    {
        Table t;
        // Zap needs the exclusive open. A single row with blank index slots is left, which a newly
        // written catalogue could not be confused with.
        t.Open(anno / "TAB2.DBF", {}, exclusive());
        t.Zap();
        t.AppendBlank();
        t.ReplaceString("NOME_FILE", "SCADENZE");
        t.Commit();
    }
    AreaResult again;
    ASSERT_TRUE(createAreaTables(tables, TableScope::Year, anno, {}, &again, &error)) << error.toStdString();
    EXPECT_TRUE(again.kept.contains(QStringLiteral("TAB2.DBF")));
    // Still the one row: the second call neither rewrote the file nor added the rows it lacks.
    EXPECT_EQ(column(anno / "TAB2.DBF", "NOME_FILE"), QStringList({QStringLiteral("SCADENZE")}));
}
