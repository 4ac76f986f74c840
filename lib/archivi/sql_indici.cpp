/*
 * Finds the index files that an SQL change to a table has to maintain and registers that lookup
 * with the SQL connections. The path goes from the DBF to its folder, to a catalogue, to the row
 * whose NOME_FILE matches, and to the NTX files that exist. An empty result means that no index
 * was found, while a catalogue that cannot be read throws.
 */
#include "lib/archivi/sql_indici.h"

#include "lib/archivi/sessione.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"

#include <QString>

namespace vorn {
namespace {

std::filesystem::path catalogueFor(const std::filesystem::path &folder)
{
    if (auto own = findInFolder(folder, "TABM2.DBF"))
        return *own;
    // Reached only when the table's folder has no catalogue of its own; a session must be in use
    // by then.
    if (!Sessione_corrente().Area_1.isEmpty())
        if (auto area = findInFolder(std::filesystem::path(Sessione_corrente().Area_1.toStdString()), "TABM2.DBF"))
            return *area;
    return {};
}

} // namespace

std::vector<std::filesystem::path> Indici_catalogo(const std::filesystem::path &dbf)
{
    std::vector<std::filesystem::path> out;
    const std::filesystem::path folder = dbf.parent_path();
    const std::filesystem::path catalogue = catalogueFor(folder);
    if (catalogue.empty())
        return out;
    const QString name = QString::fromStdString(dbf.stem().string()).toUpper();
    try {
        Table cat;
        TableOpenOptions opt;
        opt.readOnly = true;
        cat.Open(catalogue, {}, opt);
        for (cat.GoTop(); !cat.Eof(); cat.Skip(1)) {
            if (cat.GetTrimString("NOME_FILE").toUpper() != name)
                continue;
            // The first missing field or blank name ends the list, so a name after a blank one is
            // not read.
            for (int n = 1; n <= 14; ++n) {
                const std::string field = "NOME_K" + std::to_string(n);
                if (cat.FieldNum(field) == 0)
                    break;
                const QString ntx = cat.GetTrimString(field);
                if (ntx.isEmpty())
                    break;
                if (auto file = findInFolder(folder, (ntx + QStringLiteral(".NTX")).toStdString()))
                    out.push_back(*file);
            }
            // Only the first catalogue row with this name counts.
            break;
        }
    } catch (const TableError &) {
        throw; // a change that could not keep the indexes must not be made
    }
    return out;
}

void Installa_indici_sql()
{
    SqlConnection::setDefaultIndexResolver(&Indici_catalogo);
}

} // namespace vorn
