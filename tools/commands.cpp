/*
 * Runs the subcommands of a console tool that inspects, creates and repairs DBF tables, their NTX
 * indexes and the folders holding them. Control enters through run, which picks a handler by name;
 * the handler checks its own arguments, writes results to stdout and problems to stderr, and
 * returns a status of 0 or 1. Table work goes through a shared set of helpers that find the
 * table's schema by file name, choose its index files, look up a password and open it. Failures of
 * the table layer arrive as TableError and are caught in the handlers. Nothing is kept between
 * calls: the schema folder is read again at every lookup.
 */
#include "tools/commands.h"

#include "lib/schema/catalogue.h"
#include "lib/schema/installation.h"
#include "lib/schema/schema.h"
#include "platform/ini/ini_file.h"
#include "platform/table/codepage.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <system_error>

#ifndef VORN_MODELS_DIR
// Fallbacks for a build that does not define these folders. Being relative, they are resolved
// against the current directory of the process, not against the executable.
#define VORN_MODELS_DIR "models"
#endif
#ifndef VORN_CONTROLS_DIR
#define VORN_CONTROLS_DIR "app/controlli"
#endif
#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace vorntool {

namespace fs = std::filesystem;
using namespace vorn;

namespace {

void out(const QString &text)
{
    std::fputs(text.toStdString().c_str(), stdout);
    std::fputc('\n', stdout);
}

// Returns 1 so that a handler can report and leave in one statement, as in "return fail(error)".
// Flushing stdout first keeps the error after the lines already printed when both streams go to
// the same terminal or file.
int fail(const QString &text)
{
    std::fflush(stdout);
    std::fprintf(stderr, "ERRORE: %s\n", text.toStdString().c_str());
    return 1;
}

QString pathText(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

// A schema folder given in the options wins over the built-in one. On false the reason is in
// error, which callers either print or drop.
bool loadSchema(const Options &options, std::vector<TableSchema> &tables, QString *error)
{
    const fs::path folder = options.schema.empty() ? schemaFolder(VORN_SCHEMA_DIR) : fs::path(options.schema);
    return readSchemaFolder(folder, tables, error);
}

// Schema of the table of a DBF path, when the schema folder describes it.
std::optional<TableSchema> schemaOf(const Options &options, const fs::path &dbf)
{
    std::vector<TableSchema> tables;
    QString error;
    // A schema folder that cannot be read counts the same as a table without a schema: the error
    // text is dropped and the caller goes on with what the table itself tells.
    if (!loadSchema(options, tables, &error))
        return std::nullopt;
    // The key is the file name without folder or extension, so "area/DITTA.DBF" is looked up as
    // "DITTA". The entry is returned as a copy because the list it was found in ends with this
    // function.
    if (const TableSchema *t = findSchema(tables, QString::fromStdString(dbf.stem().string())))
        return *t;
    return std::nullopt;
}

// Record count straight from the header: works on encrypted tables too.
std::optional<uint32_t> headerCount(const fs::path &dbf)
{
    std::ifstream in(dbf, std::ios::binary);
    unsigned char h[32];
    if (!in.read(reinterpret_cast<char *>(h), sizeof h))
        return std::nullopt;
    // Header numbers are little-endian: bytes 4 to 7 hold the record count, 8 and 9 the header
    // length, 10 and 11 the record length. Count bytes 2C 01 00 00 give 44 + 256 = 300. The top
    // byte is widened before its shift because 128 or more shifted by 24 does not fit a signed
    // int.
    const uint32_t count = h[4] | (h[5] << 8) | (h[6] << 16) | (static_cast<uint32_t>(h[7]) << 24);
    const uint32_t headerLen = h[8] | (h[9] << 8);
    const uint32_t recordLen = h[10] | (h[11] << 8);
    std::error_code ec;
    const uint64_t size = fs::file_size(dbf, ec);
    // A header takes at least 33 bytes: the 32 read here plus the byte that ends the field list.
    // The file must hold the records it announces: header 97, record length 20 and 3 records need
    // 157 bytes. A longer file is accepted, since an end-of-file mark may follow. The product is
    // taken in 64 bits so that a damaged count cannot wrap round and pass.
    if (ec || headerLen < 33 || recordLen < 1 || size < headerLen + uint64_t(count) * recordLen)
        return std::nullopt;
    return count;
}

// A folder that is missing or cannot be opened gives an empty list, because the iterator then
// starts at its end. The extension is compared without regard to case, so "X.DBF" and "x.dbf" both
// match ".dbf".
std::vector<fs::path> filesWithExtension(const fs::path &folder, const char *ext)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(folder, ec)) {
        if (e.is_regular_file(ec) &&
            QString::fromStdString(e.path().extension().string()).compare(QLatin1String(ext), Qt::CaseInsensitive) == 0)
            files.push_back(e.path());
    }
    // Directory order is unspecified; sorting makes the output the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Direct children only, sorted, with an empty list for a folder that cannot be opened. Callers go
// down the tree one level at a time.
std::vector<fs::path> subFolders(const fs::path &folder)
{
    std::vector<fs::path> dirs;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(folder, ec)) {
        if (e.is_directory(ec))
            dirs.push_back(e.path());
    }
    std::sort(dirs.begin(), dirs.end());
    return dirs;
}

// Counts come from the raw header and the tables are not opened, so the listing needs no password
// and a damaged file only marks its own line.
void listTables(const fs::path &folder, const QString &indent)
{
    const auto files = filesWithExtension(folder, ".dbf");
    if (files.empty()) {
        out(indent + QStringLiteral("(nessuna tabella)"));
        return;
    }
    for (const fs::path &f : files) {
        const auto count = headerCount(f);
        out(indent +
            QStringLiteral("%1 %2")
                .arg(pathText(f.filename()), -14)
                .arg(count ? QStringLiteral("%1 record").arg(*count) : QStringLiteral("intestazione non valida")));
    }
}

// Password of an encrypted table: the secret of the installation whose
// program folder holds the table.
std::string passwordFor(const fs::path &dbf)
{
    // A bare file name such as "DITTA.DBF" has an empty parent path, so "." is used to look in the
    // current directory. The result of the lookup is not checked: opening goes ahead with whatever
    // password came out.
    std::string password;
    readInstallSecret(dbf.has_parent_path() ? dbf.parent_path() : fs::path("."), QLatin1String(kSecretUsersTable),
                      password);
    return password;
}

// Exclusive use means writing and shared use means read-only; the two flags are set as opposites
// here. A caller that needs another mix, as verify does, has to fill the options itself. The
// secret is looked up only for an encrypted table, so plain tables need no installation around
// them.
void openTable(Table &t, const fs::path &dbf, const std::vector<fs::path> &indexes, bool exclusive)
{
    Table::OpenOptions o;
    o.exclusive = exclusive;
    o.readOnly = !exclusive;
    if (Table::IsEncrypted(dbf))
        o.password = passwordFor(dbf);
    t.Open(dbf, indexes, o);
}

// The fields the schema gives the table and its file lacks (a damaged or
// older header), as "Campo X inesistente nella tabella Y.DBF.".
QStringList missingFields(const Options &options, const fs::path &dbf, const Table &t)
{
    // An empty list means either that no field is missing or that no schema was found. Field
    // numbers start at 1, so 0 stands for a name the file does not have; names are converted to
    // the OEM code page before the lookup.
    QStringList problems;
    const auto schema = schemaOf(options, dbf);
    if (!schema)
        return problems;
    for (const SchemaField &f : schema->fields)
        if (t.FieldNum(toOem(f.name)) == 0)
            problems << QStringLiteral("Campo %1 inesistente nella tabella %2.").arg(f.name, t.TableName());
    return problems;
}

// Index files: those given, else the schema's slots present beside the table.
std::vector<fs::path> indexFiles(const Options &options, const fs::path &dbf, const std::vector<std::string> &given,
                                 std::vector<fs::path> *missing = nullptr)
{
    std::vector<fs::path> files;
    // Files named by the user are taken as they are: their existence is not checked here and
    // missing stays untouched, so a wrong name comes out only when the table layer uses it.
    if (given.size() > 0) {
        for (const std::string &g : given)
            files.emplace_back(g);
        return files;
    }
    const auto schema = schemaOf(options, dbf);
    if (!schema)
        return files;
    const fs::path folder = dbf.has_parent_path() ? dbf.parent_path() : fs::path(".");
    // Slots are numbered from 1 and files keeps their order but closes the gaps. With slots 1 and
    // 3 present and 2 missing, slot 3 becomes the second file, so a caller that selects an index
    // by number must first make sure missing is empty.
    for (int n = 1; n <= static_cast<int>(schema->indexes.size()); ++n) {
        const fs::path p = indexPath(folder, *schema, n);
        std::error_code ec;
        if (fs::exists(p, ec))
            files.push_back(p);
        else if (missing)
            missing->push_back(p);
    }
    return files;
}

// Text of one field for a row of the dump. A blank password gives an empty text, so that one not
// set can still be told from one that is masked.
QString fieldText(Table &t, int n)
{
    const std::string name = toOem(t.FieldName(n));
    // Users' passwords are never shown.
    if (name == "PASSWORD" && t.Encrypted())
        return t.IsBlank(name) ? QString() : QStringLiteral("********");
    switch (t.FieldType(n)) {
    case 'D':
        return t.GetDateString(name);
    case 'L':
        // A blank logical is neither true nor false and is shown as a space, not as F.
        return t.IsBlank(name) ? QStringLiteral(" ") : t.GetLogical(name) ? QStringLiteral("T") : QStringLiteral("F");
    case 'M':
        // Line breaks and runs of blanks in a memo become single spaces, which keeps a record on
        // one output line.
        return t.GetMemo(name).simplified();
    case 'N':
        return t.GetString(name).trimmed();
    default:
        return t.GetTrimString(name);
    }
}

// Prints the areas set in Vorn.ini, then the tables of the program folder, the common areas and
// the data area. After the first checks problems are shown in the text and do not change the
// status, so a half-configured installation can still be inspected.
int cmdInfo(const std::vector<std::string> &args)
{
    if (args.size() != 1)
        return fail(QStringLiteral("uso: vorntool info <cartella programma>"));
    const fs::path home = args[0];
    std::error_code ec;
    if (!fs::exists(home / "Vorn.ini", ec))
        return fail(QStringLiteral("Vorn.ini inesistente in %1").arg(pathText(home)));
    const InstallAreas areas = readInstallAreas(home);

    out(QStringLiteral("Installazione: %1").arg(pathText(fs::absolute(home, ec))));
    out(QStringLiteral("Revisione archivi del programma: %1").arg(QLatin1String(kDataRevision)));
    out(QString());
    out(QStringLiteral("Aree (Vorn.ini):"));
    // Labels paired with pointers into areas, which must outlive the loop below.
    const struct
    {
        const char *key;
        const fs::path *path;
    } keys[] = {
        {"AREA DATI", &areas.data},        {"AREA COMUNE 1", &areas.common1},
        {"AREA COMUNE 2", &areas.common2}, {"AREA COMUNE SERVER", &areas.server},
        {"AREA RIDOTTA", &areas.transfer}, {"AREA COPIE", &areas.copies},
        {"AREA MODELLI", &areas.models},   {"AREA IMMAGINI", &areas.images},
        {"AREA ORDINI", &areas.orders},    {"AREA AGENTI", &areas.agents},
        {"AREA XMLPDF", &areas.xmlpdf},
    };
    for (const auto &k : keys) {
        QString state;
        if (k.path->empty())
            state = QStringLiteral("(non impostata)");
        else
            state = pathText(*k.path) + (fs::is_directory(*k.path, ec) ? QString() : QStringLiteral("  (inesistente)"));
        out(QStringLiteral("  %1 %2").arg(QLatin1String(k.key), -20).arg(state));
    }
    if (!areas.common2.empty()) {
        IniFile sel(areas.common2 / "DITTAMAG.INI");
        const QString area1 = sel.readString(QStringLiteral("Vornwin"), QStringLiteral("AREA 1")).trimmed();
        out(QStringLiteral("  Area di lavoro corrente: %1").arg(area1.isEmpty() ? QStringLiteral("(nessuna)") : area1));
    }
    // Read only to learn whether the secret is there; its value is not printed.
    std::string secret;
    out(QStringLiteral("  Password tabella utenti: %1")
            .arg(readInstallSecret(home, QLatin1String(kSecretUsersTable), secret) ? QStringLiteral("impostata")
                                                                                   : QStringLiteral("MANCANTE")));

    out(QString());
    out(QStringLiteral("Cartella programma %1:").arg(pathText(home)));
    listTables(home, QStringLiteral("  "));
    // A common area gets a section only when it is set, exists and holds at least one table. The
    // program folder above is listed even when empty.
    for (const auto &[label, folder] :
         {std::pair{"AREA COMUNE 1", &areas.common1}, std::pair{"AREA COMUNE 2", &areas.common2}}) {
        if (folder->empty() || !fs::is_directory(*folder, ec))
            continue;
        if (filesWithExtension(*folder, ".dbf").empty())
            continue;
        out(QStringLiteral("%1 %2:").arg(QLatin1String(label), pathText(*folder)));
        listTables(*folder, QStringLiteral("  "));
    }

    out(QString());
    // An installation without a data area is a valid state to report, so the status stays 0.
    if (areas.data.empty() || !fs::is_directory(areas.data, ec)) {
        out(QStringLiteral("Nessuna area dati."));
        return 0;
    }
    // The data area has two levels: a folder for each company and, inside it, one for each year.
    // Tables lying directly in a company folder are listed as well.
    const auto companies = subFolders(areas.data);
    out(QStringLiteral("Ditte in %1: %2").arg(pathText(areas.data)).arg(companies.size()));
    for (const fs::path &company : companies) {
        out(QStringLiteral("  Ditta %1:").arg(pathText(company.filename())));
        listTables(company, QStringLiteral("    "));
        for (const fs::path &year : subFolders(company)) {
            QString heading = QStringLiteral("    Area %1").arg(pathText(year.filename()));
            if (auto ditta = findInFolder(year, "DITTA.DBF")) {
                // Caught inside the loop, so a company table that cannot be opened only adds its
                // message to this heading and the remaining years are still listed. An empty table
                // leaves the heading without name and year.
                try {
                    Table t;
                    openTable(t, *ditta, {}, false);
                    t.GoTop();
                    if (!t.Eof())
                        heading += QStringLiteral(": %1, anno %2")
                                       .arg(t.GetTrimString("DI_RAGIONE"))
                                       .arg(t.GetInteger("DI_ANNOLAV"));
                } catch (const TableError &e) {
                    heading += QStringLiteral(": %1").arg(QString::fromUtf8(e.what()));
                }
            }
            const QString revision =
                IniFile::read(year / "RevVorn.ini", QStringLiteral("Vornwin"), QStringLiteral("REVISIONE"));
            if (!revision.isEmpty())
                heading += QStringLiteral(" (revisione %1)").arg(revision.trimmed());
            out(heading);
            listTables(year, QStringLiteral("      "));
        }
    }
    return 0;
}

int cmdCreateInstall(const std::vector<std::string> &args, const Options &options)
{
    if (args.size() != 1)
        return fail(QStringLiteral("uso: vorntool create-install <cartella programma>"));
    // Read before anything is created, so an unreadable schema folder stops the command with no
    // installation begun.
    std::vector<TableSchema> tables;
    QString error;
    if (!loadSchema(options, tables, &error))
        return fail(error);
    InstallOptions installOptions;
    installOptions.modelsSource = VORN_MODELS_DIR;
    installOptions.controlsSource = VORN_CONTROLS_DIR;
    installOptions.configSource = VORN_CONFIG_DIR;
    InstallPasswords passwords;
    if (!createInstallation(tables, args[0], installOptions, &error, &passwords))
        return fail(error);
    out(QStringLiteral("Installazione creata in %1").arg(QString::fromStdString(args[0])));
    // Shown this once only: the installation keeps them protected.
    out(QStringLiteral("Primo accesso: utente ADMIN, password %1")
            .arg(QString::fromStdString(passwords.administrator)));
    out(QStringLiteral("Password di amministratore: %1").arg(QString::fromStdString(passwords.initialAdministrator)));
    out(QStringLiteral("Password di secondo livello: %1").arg(QString::fromStdString(passwords.secondLevel)));
    out(QStringLiteral("Codice servizio SQL: %1").arg(QString::fromStdString(passwords.sqlService)));
    out(QStringLiteral("Codice servizio utenti: %1").arg(QString::fromStdString(passwords.usersService)));
    out(QStringLiteral("Annotare queste password: non verranno mostrate di nuovo."));
    return 0;
}

// Creates the tables of one kind of area in a folder. Tables already there are kept and reported
// apart from the new ones, so the command can be run again on a partly filled area.
int cmdCreateArea(const std::vector<std::string> &args, const Options &options)
{
    if (args.size() != 2)
        return fail(QStringLiteral("uso: vorntool create-area <cartella> <program|data|common1|common2|company|year>"));
    TableScope scope;
    if (!scopeFromName(QString::fromStdString(args[1]), scope))
        return fail(QStringLiteral("tipo di area sconosciuto: %1").arg(QString::fromStdString(args[1])));
    std::vector<TableSchema> tables;
    QString error;
    if (!loadSchema(options, tables, &error))
        return fail(error);
    const fs::path folder = args[0];
    std::string password;
    // Only the program area needs the users' table password, and its folder must already hold that
    // secret, otherwise the command stops before creating tables. Other areas pass an empty
    // password.
    if (scope == TableScope::Program && !readInstallSecret(folder, QLatin1String(kSecretUsersTable), password, &error))
        return fail(error);
    AreaResult result;
    if (!createAreaTables(tables, scope, folder, password, &result, &error))
        return fail(error);
    std::error_code ec;
    // The revision is written only when the file is absent, so a year that already records one
    // keeps it even if it differs from the program's own.
    if (scope == TableScope::Year && !fs::exists(folder / "RevVorn.ini", ec) &&
        !IniFile::write(folder / "RevVorn.ini", QStringLiteral("Vornwin"), QStringLiteral("REVISIONE"),
                        QLatin1String(kDataRevision), &error))
        return fail(error);
    for (const QString &f : result.created)
        out(QStringLiteral("creata     %1").arg(f));
    for (const QString &f : result.kept)
        out(QStringLiteral("esistente  %1").arg(f));
    return 0;
}

int cmdList(const std::vector<std::string> &args, const Options &options)
{
    if (args.size() != 1)
        return fail(QStringLiteral("uso: vorntool list <tabella.dbf>"));
    const fs::path dbf = args[0];
    try {
        Table t;
        openTable(t, dbf, {}, false);
        out(QStringLiteral("Tabella %1: %2 record, %3 campi%4")
                .arg(pathText(dbf))
                .arg(t.RecCount())
                .arg(t.FieldCount())
                .arg(t.Encrypted() ? QStringLiteral(", cifrata") : QString()));
        // Widths repeat those of the rows below, where a negative width pads on the right; change
        // both together.
        out(QStringLiteral("  %1 %2 %3 %4 %5").arg("N.", 4).arg("Campo", -10).arg("T").arg("Lung", 5).arg("Dec", 3));
        for (int n = 1; n <= t.FieldCount(); ++n) {
            out(QStringLiteral("  %1 %2 %3 %4 %5")
                    .arg(n, 4)
                    .arg(t.FieldName(n), -10)
                    .arg(QChar::fromLatin1(t.FieldType(n)))
                    .arg(t.FieldWidth(n), 5)
                    .arg(t.FieldDecimals(n), 3));
        }
    } catch (const TableError &e) {
        return fail(QString::fromUtf8(e.what()));
    }
    // The table is closed by now. Indexes come from the schema alone, so a table without one gets
    // no index section and NTX files unknown to the schema are not mentioned. The number printed
    // is the one dump takes as its order.
    if (const auto schema = schemaOf(options, dbf); schema && !schema->indexes.empty()) {
        out(QStringLiteral("Indici:"));
        const fs::path folder = dbf.has_parent_path() ? dbf.parent_path() : fs::path(".");
        for (int n = 1; n <= static_cast<int>(schema->indexes.size()); ++n) {
            // Slots count from 1, the vector from 0: slot 1 is indexes[0].
            const SchemaIndex &idx = schema->indexes[static_cast<size_t>(n - 1)];
            std::error_code ec;
            out(QStringLiteral("  %1 %2 %3  %4%5")
                    .arg(n, 2)
                    .arg(idx.file + QStringLiteral(".NTX"), -14)
                    .arg(idx.key)
                    .arg(idx.description)
                    .arg(fs::exists(indexPath(folder, *schema, n), ec) ? QString() : QStringLiteral("  (mancante)")));
        }
    }
    return 0;
}

// Prints records in natural order, or in the order of one index. It opens the table shared and
// read-only.
int cmdDump(const std::vector<std::string> &args, const Options &options)
{
    if (args.size() != 1)
        return fail(QStringLiteral("uso: vorntool dump <tabella.dbf> [--order n] [--limit n]"));
    const fs::path dbf = args[0];
    std::vector<fs::path> missing;
    // Order 0 opens no index. Any other order opens the whole set of the table, because SetOrder
    // selects by position among the opened files.
    const std::vector<fs::path> indexes =
        options.order > 0 ? indexFiles(options, dbf, {}, &missing) : std::vector<fs::path>{};
    // Present and missing files together make up the slots of the schema: with 2 present and 1
    // missing, order 4 is refused since 4 > 3. A table without a schema has no slots, so any
    // positive order is refused.
    if (options.order > 0 && options.order > static_cast<int>(indexes.size()) + static_cast<int>(missing.size()))
        return fail(QStringLiteral("la tabella %1 non ha l'indice %2").arg(pathText(dbf)).arg(options.order));
    // A missing file stops the dump even when it is not the one asked for, because its gap would
    // shift the positions of those after it and SetOrder would select another index.
    if (!missing.empty())
        return fail(QStringLiteral("file indice %1 inesistente").arg(pathText(missing.front())));
    try {
        Table t;
        openTable(t, dbf, indexes, false);
        // Deleted records stay in the walk and are marked with "*" in the rows below.
        t.SetDeleted(false);
        t.SetOrder(options.order);
        // A table that lacks fields of its schema (a damaged header, an
        // older revision) is still shown as it is, after a warning.
        for (const QString &p : missingFields(options, dbf, t))
            std::fprintf(stderr, "ATTENZIONE: %s\n", p.toStdString().c_str());
        std::fflush(stderr);
        QStringList names;
        for (int n = 1; n <= t.FieldCount(); ++n)
            names << t.FieldName(n);
        out(QStringLiteral("Record  | ") + names.join(QStringLiteral(" | ")));
        int shown = 0;
        // A limit of 0 means all records. Deleted records count towards the limit, as they are
        // shown too.
        for (t.GoTop(); !t.Eof() && (options.limit == 0 || shown < options.limit); t.Skip(1), ++shown) {
            QStringList values;
            for (int n = 1; n <= t.FieldCount(); ++n)
                values << fieldText(t, n);
            // The last two texts are put in by a single arg call, so a field value that happens to
            // contain "%3" is printed as it is and not taken for a placeholder.
            out(QStringLiteral("%1%2| %3")
                    .arg(t.RecNo(), 6)
                    .arg(t.IsDeleted() ? QStringLiteral("* ") : QStringLiteral("  "),
                         values.join(QStringLiteral(" | "))));
        }
    } catch (const TableError &e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return 0;
}

// Checks the indexes against the table and returns 1 if one is missing or wrong. With no files
// named, those of the schema are checked.
int cmdVerify(const std::vector<std::string> &args, const Options &options)
{
    if (args.empty())
        return fail(QStringLiteral("uso: vorntool verify <tabella.dbf> [indice.ntx ...]"));
    const fs::path dbf = args[0];
    std::vector<fs::path> missing;
    const std::vector<fs::path> indexes =
        indexFiles(options, dbf, std::vector<std::string>(args.begin() + 1, args.end()), &missing);
    bool ok = true;
    // A missing file makes the result a failure but does not stop the check of those present.
    for (const fs::path &m : missing) {
        std::fprintf(stderr, "ERRORE: file indice %s inesistente\n", m.string().c_str());
        ok = false;
    }
    // Nothing to check is not an error: a table without a schema, or with one that lists no
    // indexes, ends here with 0.
    if (indexes.empty() && missing.empty()) {
        out(QStringLiteral("%1: nessun indice da controllare").arg(pathText(dbf)));
        return 0;
    }
    try {
        Table t;
        // Exclusive and read-only when nobody else has the table open: a
        // shared open would first give the records after an index's
        // coverage their entries (as every open does for a killed writer's
        // records), and the check would not see them missing.
        try {
            Table::OpenOptions o;
            o.exclusive = true;
            o.readOnly = true;
            if (Table::IsEncrypted(dbf))
                o.password = passwordFor(dbf);
            t.Open(dbf, indexes, o);
        } catch (const TableError &e) {
            // Only a table in use by others falls back to the shared open. Other errors, such as
            // an unreadable file, go on to the outer handler.
            if (e.kind() != TableError::Kind::InUse)
                throw;
            openTable(t, dbf, indexes, false);
        }
        std::vector<std::string> errors;
        if (!t.verifyIndexes(errors))
            ok = false;
        for (const std::string &e : errors)
            std::fprintf(stderr, "ERRORE: %s\n", e.c_str());
        // The messages are not tied to a file here, so a single one holds back the "corretto" line
        // of every index. The status follows the result of verifyIndexes, not the messages.
        if (errors.empty()) {
            for (const fs::path &i : indexes)
                out(QStringLiteral("%1: corretto").arg(pathText(i.filename())));
        }
    } catch (const TableError &e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return ok ? 0 : 1;
}

// Rebuilds the indexes named, or those of the schema, creating the ones whose file is missing. It
// needs the table exclusively, so it fails while others have it open.
int cmdReindex(const std::vector<std::string> &args, const Options &options)
{
    if (args.empty())
        return fail(QStringLiteral("uso: vorntool reindex <tabella.dbf> [indice.ntx ...]"));
    const fs::path dbf = args[0];
    const std::vector<std::string> given(args.begin() + 1, args.end());
    std::vector<fs::path> missing;
    const std::vector<fs::path> indexes = indexFiles(options, dbf, given, &missing);
    try {
        Table t;
        // Opened without indexes; the existing ones are attached one by one below.
        openTable(t, dbf, {}, true);
        // Existing files are rebuilt from their own key; the schema's missing
        // ones are made from the schema.
        for (const fs::path &i : indexes)
            t.AttachIndex(i);
        if (!indexes.empty())
            t.Reindex();
        // Files are listed as missing only when indexFiles found a schema, so the loop below uses
        // this second lookup just in that case; it relies on the schema folder still reading the
        // same. With files named by the user, missing is empty.
        const auto schema = schemaOf(options, dbf);
        for (const fs::path &m : missing) {
            for (const SchemaIndex &idx : schema->indexes) {
                // The missing path is matched back to its schema entry by file name without
                // extension, ignoring case, to get the key expression.
                if (QString::fromStdString(m.stem().string()).compare(idx.file, Qt::CaseInsensitive) == 0)
                    t.Index(m, idx.key);
            }
        }
        for (const fs::path &i : indexes)
            out(QStringLiteral("%1: ricostruito").arg(pathText(i.filename())));
        for (const fs::path &m : missing)
            out(QStringLiteral("%1: creato").arg(pathText(m.filename())));
        if (indexes.empty() && missing.empty())
            out(QStringLiteral("%1: nessun indice").arg(pathText(dbf)));
        // Closed inside the try, so that a TableError raised while closing would end the command
        // as a failure.
        t.Close();
    } catch (const TableError &e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return 0;
}

} // namespace

// Names must match exactly, case included. An unknown command returns 2, which lets a caller tell
// it from a command that ran and failed with 1. Only info takes no options, as it does not use the
// schema.
int run(const std::string &command, const std::vector<std::string> &args, const Options &options)
{
    if (command == "info")
        return cmdInfo(args);
    if (command == "create-install")
        return cmdCreateInstall(args, options);
    if (command == "create-area")
        return cmdCreateArea(args, options);
    if (command == "list")
        return cmdList(args, options);
    if (command == "dump")
        return cmdDump(args, options);
    if (command == "verify")
        return cmdVerify(args, options);
    if (command == "reindex")
        return cmdReindex(args, options);
    std::fprintf(stderr, "ERRORE: comando sconosciuto %s (vorntool --help)\n", command.c_str());
    return 2;
}

} // namespace vorntool
