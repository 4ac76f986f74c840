#pragma once
// Tables made from their schema: the catalogue files TABM1W/TABM2W (and the
// TABM1/TABM2 of an area), empty tables with their index files, and every
// table of one kind of folder. Messages are Italian and name the file.

#include "lib/schema/schema.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

namespace vorn {

// Fills the catalogue pair (TABM1 structure, TABM2 structure) from tables:
// one record per table in ascending byte order of the name. The files must
// exist with the catalogue structures; their records are replaced.
bool fillCatalogue(const std::vector<TableSchema> &tables, const std::filesystem::path &tabm1,
                   const std::filesystem::path &tabm2, QString *error);

// Creates TABM1W.DBF and TABM2W.DBF in folder (replacing them).
bool writeCatalogue(const std::vector<TableSchema> &tables, const std::filesystem::path &folder, QString *error);

// Path of a table's DBF and of its index slot n (1-based) in folder.
std::filesystem::path tablePath(const std::filesystem::path &folder, const TableSchema &table);
std::filesystem::path indexPath(const std::filesystem::path &folder, const TableSchema &table, int slot);

// Creates the empty DBF (replacing it) and its index files. password is
// used for an encrypted table only (and must not be empty for it).
bool createTable(const TableSchema &table, const std::filesystem::path &folder, const std::string &password,
                 QString *error);

// Builds the index files of an existing table that are missing.
bool createMissingIndexes(const TableSchema &table, const std::filesystem::path &folder, QString *error);

// Every table of the scope in folder (created when needed). A table that is
// already there is kept with its records; only its missing index files are
// built. A TABM1/TABM2 created here gets the catalogue records. created
// lists the files made.
struct AreaResult
{
    QStringList created;
    QStringList kept;
};
bool createAreaTables(const std::vector<TableSchema> &tables, TableScope scope, const std::filesystem::path &folder,
                      const std::string &usersPassword, AreaResult *result, QString *error);

} // namespace vorn
