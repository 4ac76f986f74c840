#pragma once
// Table descriptions read from the text files of schema/ (one file per table).
//
// File format (UTF-8; '#' starts a comment line; keywords in lower case):
//
//   table       DITTA                  name of the DBF without extension
//   description Dati della ditta       DESC_ACHO of the catalogue
//   folder      year                   program | data | common1 | common2 | company | year
//   flags       STAT_ACDB              catalogue flags set to 1: KEY_SI TRASF_SI STAT_ACDB
//   encrypted                          the table is written with the users-table password
//
//   field DI_RAGIONE C 70    Ragione sociale      name, type, width[.decimals], caption
//   field DI_CAPVERS N 15.2  Capitale sociale
//   field DI_DATAILA D       Data inizio          D L M take no width (8, 1, 10)
//   field DESC{1..250} C 40  Didascalia campo {}  a run of fields; {} in the caption = number
//                                                 ({01..66} keeps two digits)
//   index 1 ARTCOD                                slot (1..14, no gaps) and NTX name
//     key  UPPER(CODICE)                          key expression
//     desc Codice articolo                        description shown to the user
//
// KEY_SI must be set exactly when the table has index slots.

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn {

// Where a table lives: the program folder, one of the areas of Vorn.ini, the
// company folder (AREA 2) or the company's year folder (AREA 1).
enum class TableScope { Program, Data, Common1, Common2, Company, Year };

const char *scopeName(TableScope scope); // "program" ... "year"
bool scopeFromName(const QString &name, TableScope &scope);

struct SchemaField
{
    QString name; // upper case, up to 10 characters
    char type = 'C';
    int width = 1;
    int decimals = 0;
    QString caption;
};

struct SchemaIndex
{
    QString key;
    QString file; // NTX name without extension, upper case
    QString description;
};

struct TableSchema
{
    QString name;
    QString description;
    TableScope scope = TableScope::Year;
    bool keySi = false;
    bool trasfSi = false;
    bool statAcdb = false;
    bool encrypted = false;
    std::vector<SchemaField> fields;
    std::vector<SchemaIndex> indexes; // slot n = indexes[n-1]
    std::filesystem::path source;

    int fieldNum(const QString &name) const; // 1-based, 0 when missing
};

inline constexpr int kMaxIndexSlots = 14;

// One file. False with "Schema <file>, riga <n>: <what>" on a malformed file.
bool readSchemaFile(const std::filesystem::path &file, TableSchema &out, QString *error);

// Every *.txt of the folder, sorted by table name in byte order; checks the
// set as a whole (unique tables and index files, the catalogue able to hold
// every table's captions and index slots).
bool readSchemaFolder(const std::filesystem::path &folder, std::vector<TableSchema> &out, QString *error);

// Compiles every index key against the table's fields (table engine).
bool checkSchemaKeys(const TableSchema &table, QString *error);

const TableSchema *findSchema(const std::vector<TableSchema> &tables, const QString &name);

// The tables whose fields the program reads, set by the program's start
// (tools and tests set it where they need it): opening through the
// catalogue refuses a table of this set that lacks one of its fields, in an
// area of the program's own revision (areas of older revisions stay
// openable for their adaptation). Empty until set.
void setProgramSchema(std::vector<TableSchema> tables);
const TableSchema *programSchema(const QString &name);

// The copy of schema/ built into the program (a Qt resource folder, read
// with readSchemaFolder): the tables whose fields the program reads.
inline constexpr const char *kBuiltInSchema = ":/vorn/schema";

// Folder of the schema files: $VORN_SCHEMA when set, else fallback.
std::filesystem::path schemaFolder(const std::filesystem::path &fallback);

} // namespace vorn
