/*
 * Copies table files from the last folder of a list into the folders before it, one table at a
 * time. Record counts decide each case: the source table must have rows and the target must have
 * none. The data file goes first, then the memo and index files, and the first failed copy ends
 * the run with false.
 */
#include "demo/anni_demo.h"

#include "lib/schema/catalogue.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <system_error>

namespace fs = std::filesystem;

namespace vorn::demo {

namespace {

uint32_t records(const fs::path &dbf)
{
    if (!fs::exists(dbf))
        return 0;
    Table t;
    t.Open(dbf, {}, {});
    const uint32_t n = t.RecCount();
    t.Close();
    return n;
}

// A missing source counts as success, since a table need not have a memo file; an existing target
// is overwritten. The error_code overload reports a failed copy through the return value instead
// of throwing.
bool copia(const fs::path &da, const fs::path &a, QString *error)
{
    std::error_code e;
    if (!fs::exists(da))
        return true;
    fs::copy_file(da, a, fs::copy_options::overwrite_existing, e);
    if (e && error)
        *error = QStringLiteral("%1: %2").arg(QString::fromStdString(a.string()), QString::fromStdString(e.message()));
    return !e;
}

} // namespace

bool Copia_anagrafiche_anni(const std::vector<TableSchema> &tables, const std::vector<fs::path> &cartelle,
                            QString *error)
{
    if (cartelle.size() < 2)
        return true;
    const fs::path &ultimo = cartelle.back();
    try {
        for (const TableSchema &t : tables) {
            if (t.scope != TableScope::Year || records(tablePath(ultimo, t)) == 0)
                continue;
            // Stops before the last folder, which is the source: with three folders, 0 and 1 are
            // filled from 2.
            for (size_t i = 0; i + 1 < cartelle.size(); ++i) {
                const fs::path dbf = tablePath(cartelle[i], t);
                if (records(dbf) > 0)
                    continue;
                fs::path memo = tablePath(ultimo, t), memo_a = dbf;
                memo.replace_extension(".DBT");
                memo_a.replace_extension(".DBT");
                if (!copia(tablePath(ultimo, t), dbf, error) || !copia(memo, memo_a, error))
                    return false;
                for (int slot = 1; slot <= int(t.indexes.size()); ++slot)
                    if (!copia(indexPath(ultimo, t, slot), indexPath(cartelle[i], t, slot), error))
                        return false;
            }
        }
    } catch (const TableError &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace vorn::demo
