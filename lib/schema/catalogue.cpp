/*
 * Creates the DBF tables and NTX indexes that a schema describes and fills the catalogue tables
 * that list them. createAreaTables drives the work for one folder: a table already there keeps its
 * data and gains only its missing indexes, another is created with all of them, and catalogues
 * made in that run are filled at the end, once the tables exist. Paths are always resolved against
 * the names really on disk, whatever their case. Engine errors are caught at the public functions
 * and become a text in error.
 */
#include "lib/schema/catalogue.h"
#include "lib/schema/schema_testi.h"

#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"

#include <algorithm>
#include <system_error>

namespace vorn {

namespace {

using schema_testi::fileText;

using schema_testi::setError;

QString engineMessage(const TableError &e)
{
    return QString::fromUtf8(e.what());
}

// Creates (replaces) the empty DBF of a table from its schema.
void createDbf(const std::filesystem::path &dbf, const TableSchema &table, const std::string &password = {})
{
    // The number of fields is declared first, and one CreateField per schema field then matches
    // it. The file takes shape only with CreateExec, which is also where the password goes in.
    Table t;
    t.CreateNew(dbf, static_cast<int>(table.fields.size()));
    for (const SchemaField &f : table.fields)
        t.CreateField(f.name, f.type, f.width, f.decimals);
    t.CreateExec(password);
}

// The existing file of that name in folder, whatever its case.
std::filesystem::path existing(const std::filesystem::path &folder, const std::string &name)
{
    // On a case-sensitive file system a plain join would miss "clienti.dbf" when asked for
    // "CLIENTI.DBF", and a second table would appear beside it. An empty path means not found.
    if (auto found = findInFolder(folder, name))
        return *found;
    return {};
}

// The result holds pointers into tables, so it is valid only while that vector lives and is not
// changed.
std::vector<const TableSchema *> byName(const std::vector<TableSchema> &tables)
{
    std::vector<const TableSchema *> sorted;
    for (const TableSchema &t : tables)
        sorted.push_back(&t);
    // Names are compared by their Latin-1 bytes and not by the rules of a language, so the order
    // is the same on every system: "TAB2" comes before "TABM1" because the digit 2 is 32 hex and M
    // is 4D.
    std::sort(sorted.begin(), sorted.end(),
              [](const TableSchema *a, const TableSchema *b) { return a->name.toLatin1() < b->name.toLatin1(); });
    return sorted;
}

// The index catalogue (TABM2's structure, opened exclusively): its records
// replaced by one per table, with the table's index slots.
void fillIndexes(const std::vector<const TableSchema *> &sorted, const std::filesystem::path &file)
{
    // Zap empties the whole table and needs it for itself, hence the exclusive opening. As all
    // records go first, filling twice leaves no duplicates.
    Table::OpenOptions excl;
    excl.exclusive = true;
    Table m2;
    m2.Open(file, {}, excl);
    m2.Zap();
    for (const TableSchema *t : sorted) {
        m2.AppendBlank();
        m2.ReplaceString("NOME_FILE", t->name);
        for (size_t i = 0; i < t->indexes.size(); ++i) {
            // Slots count from 1 while the vector counts from 0: indexes[0] fills EXP_K1, NOME_K1
            // and K_1. Slots beyond the table's indexes stay blank.
            const std::string n = std::to_string(i + 1);
            m2.ReplaceString("EXP_K" + n, t->indexes[i].key);
            m2.ReplaceString("NOME_K" + n, t->indexes[i].file);
            m2.ReplaceString("K_" + n, t->indexes[i].description);
        }
        m2.Commit();
    }
    m2.Unlock(0);
    m2.Close();
}

} // namespace

std::filesystem::path tablePath(const std::filesystem::path &folder, const TableSchema &table)
{
    const std::string name = table.name.toStdString() + ".DBF";
    const std::filesystem::path found = existing(folder, name);
    return found.empty() ? folder / name : found;
}

// slot counts from 1. Slot 0 turns into a huge unsigned position and, like a slot past the last
// index, makes at() throw std::out_of_range instead of reading a wrong entry.
std::filesystem::path indexPath(const std::filesystem::path &folder, const TableSchema &table, int slot)
{
    const std::string name = table.indexes.at(static_cast<size_t>(slot - 1)).file.toStdString() + ".NTX";
    const std::filesystem::path found = existing(folder, name);
    return found.empty() ? folder / name : found;
}

// Both files must already exist with their structure; their records are replaced. Every table
// given is listed, whatever its scope.
bool fillCatalogue(const std::vector<TableSchema> &tables, const std::filesystem::path &tabm1,
                   const std::filesystem::path &tabm2, QString *error)
{
    const std::vector<const TableSchema *> sorted = byName(tables);
    // Follows the file being worked on, so that the message in the catch names the right one. It
    // has to be moved on before the step that may throw.
    std::filesystem::path current = tabm1;
    try {
        Table::OpenOptions excl;
        excl.exclusive = true;
        Table m1;
        m1.Open(tabm1, {}, excl);
        m1.Zap();
        for (const TableSchema *t : sorted) {
            m1.AppendBlank();
            m1.ReplaceString("NOME", t->name);
            m1.ReplaceString("DESC_ACHO", t->description);
            m1.ReplaceLong("KEY_SI", t->keySi ? 1 : 0);
            m1.ReplaceLong("TRASF_SI", t->trasfSi ? 1 : 0);
            m1.ReplaceLong("STAT_ACDB", t->statAcdb ? 1 : 0);
            // The number in DESC is the field's position, not a running count of captions: if
            // field 3 has no caption, DESC3 stays blank and field 4 still goes to DESC4.
            for (size_t i = 0; i < t->fields.size(); ++i) {
                const std::string desc = "DESC" + std::to_string(i + 1);
                if (m1.FieldNum(desc) == 0)
                    break; // only TABM1's own row is wider than the catalogue
                if (!t->fields[i].caption.isEmpty())
                    m1.ReplaceString(desc, t->fields[i].caption);
            }
            m1.Commit();
        }
        m1.Unlock(0);
        m1.Close();

        current = tabm2;
        fillIndexes(sorted, tabm2);
    } catch (const TableError &e) {
        return setError(error, QStringLiteral("Catalogo %1: %2").arg(fileText(current), engineMessage(e)));
    }
    return true;
}

// Builds the catalogue in two separate files, TABM1W and TABM2W, replacing earlier ones; TABM1 and
// TABM2 themselves are not touched.
bool writeCatalogue(const std::vector<TableSchema> &tables, const std::filesystem::path &folder, QString *error)
{
    const TableSchema *m1 = findSchema(tables, QStringLiteral("TABM1"));
    const TableSchema *m2 = findSchema(tables, QStringLiteral("TABM2"));
    if (!m1 || !m2)
        return setError(error, QStringLiteral("Schema: mancano le tabelle del catalogo TABM1 e TABM2"));
    const std::filesystem::path w1 = folder / "TABM1W.DBF";
    const std::filesystem::path w2 = folder / "TABM2W.DBF";
    std::filesystem::path current = w1;
    try {
        createDbf(w1, *m1);
        current = w2;
        createDbf(w2, *m2);
    } catch (const TableError &e) {
        return setError(error, QStringLiteral("Impossibile creare %1: %2").arg(fileText(current), engineMessage(e)));
    }
    return fillCatalogue(tables, w1, w2, error);
}

// Goes by the existence of the index files alone and does not look at their content. With nothing
// missing it returns before opening the table, so no exclusive access is asked for in the ordinary
// case.
bool createMissingIndexes(const TableSchema &table, const std::filesystem::path &folder, QString *error)
{
    std::vector<int> missing;
    for (int n = 1; n <= static_cast<int>(table.indexes.size()); ++n) {
        std::error_code ec;
        if (!std::filesystem::exists(indexPath(folder, table, n), ec))
            missing.push_back(n);
    }
    if (missing.empty())
        return true;
    const std::filesystem::path dbf = tablePath(folder, table);
    std::filesystem::path current = dbf;
    try {
        Table t;
        Table::OpenOptions excl;
        excl.exclusive = true;
        t.Open(dbf, {}, excl);
        for (int n : missing) {
            current = indexPath(folder, table, n);
            t.Index(current, table.indexes[static_cast<size_t>(n - 1)].key);
        }
        t.Close();
    } catch (const TableError &e) {
        return setError(error,
                        QStringLiteral("Impossibile creare l'indice %1: %2").arg(fileText(current), engineMessage(e)));
    }
    return true;
}

bool createTable(const TableSchema &table, const std::filesystem::path &folder, const std::string &password,
                 QString *error)
{
    // Refused before any file is touched, so an existing table is not replaced when the password
    // is missing. A password given for a table that is not encrypted is ignored below.
    if (table.encrypted && password.empty())
        return setError(error, QStringLiteral("La tabella %1 è cifrata: manca la password").arg(table.name));
    const std::filesystem::path dbf = tablePath(folder, table);
    try {
        createDbf(dbf, table, table.encrypted ? password : std::string());
    } catch (const TableError &e) {
        return setError(error, QStringLiteral("Impossibile creare %1: %2").arg(fileText(dbf), engineMessage(e)));
    }
    // Stale index files of an earlier table would not match the new one.
    for (int n = 1; n <= static_cast<int>(table.indexes.size()); ++n) {
        // createMissingIndexes would take any file of that name as present and leave it, so the
        // old ones must go before it runs.
        std::error_code ec;
        std::filesystem::remove(indexPath(folder, table, n), ec);
    }
    return createMissingIndexes(table, folder, error);
}

// Stops at the first failure; tables made before it stay in the folder. result may be null,
// otherwise it lists the file names kept and created.
bool createAreaTables(const std::vector<TableSchema> &tables, TableScope scope, const std::filesystem::path &folder,
                      const std::string &usersPassword, AreaResult *result, QString *error)
{
    std::error_code ec;
    // The error code is not looked at: the test that follows decides, and it also accepts a folder
    // that was already there.
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec))
        return setError(error, QStringLiteral("Impossibile creare la cartella %1").arg(fileText(folder)));

    bool catalogueMade = false;
    const TableSchema *accounting = nullptr; // TAB2 made here
    for (const TableSchema &t : tables) {
        if (t.scope != scope)
            continue;
        const std::filesystem::path dbf = tablePath(folder, t);
        if (std::filesystem::exists(dbf, ec)) {
            // The records of an existing table are never rewritten here; result counts it as kept
            // even when indexes were added.
            if (!createMissingIndexes(t, folder, error))
                return false;
            if (result)
                result->kept.append(fileText(dbf.filename()));
            continue;
        }
        if (!createTable(t, folder, usersPassword, error))
            return false;
        if (result)
            result->created.append(fileText(dbf.filename()));
        // Making either of the pair is enough to have both filled again, so that they list the
        // same tables. When both existed already, they are left as they are.
        catalogueMade = catalogueMade || t.name == u"TABM1" || t.name == u"TABM2";
        if (t.name == u"TAB2")
            accounting = &t;
    }
    // The accounting program's catalogue, when made here, lists what TABM2
    // lists: an empty one would leave its tables (the due items) unopenable.
    if (accounting) {
        try {
            // Gets all the tables of the schema, not only those of this scope.
            fillIndexes(byName(tables), tablePath(folder, *accounting));
        } catch (const TableError &e) {
            return setError(
                error,
                QStringLiteral("Catalogo %1: %2").arg(fileText(tablePath(folder, *accounting)), engineMessage(e)));
        }
    }
    if (catalogueMade) {
        const TableSchema *m1 = findSchema(tables, QStringLiteral("TABM1"));
        const TableSchema *m2 = findSchema(tables, QStringLiteral("TABM2"));
        // The paths are resolved in this one folder, so the filling runs only when both catalogue
        // tables belong to this scope.
        if (m1 && m2 && m1->scope == scope && m2->scope == scope)
            return fillCatalogue(tables, tablePath(folder, *m1), tablePath(folder, *m2), error);
    }
    return true;
}

} // namespace vorn
