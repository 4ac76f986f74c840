/*
 * Gives the schema tests throwaway folders and a schema set small enough to state the expected
 * rows by hand. writeSmallSchema writes the text files that loadSchema then parses into
 * TableSchema records, so the real reader is exercised and no record is built by hand. Tests that
 * need the full tables pass sourceSchema to the same loadSchema. A TempFolder must outlive the
 * paths taken from it, because its folder goes when it is destroyed.
 */
#pragma once
// Temporary folders and small schema sets for the schema, catalogue and
// installation tests.

#include "lib/schema/schema.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vorn::schematest {

// VORN_SOURCE_DIR is a string literal supplied by the build, so the tests don't depend on the
// folder they are started from.
inline std::filesystem::path sourceSchema()
{
    return std::filesystem::path(VORN_SOURCE_DIR) / "schema";
}

class TempFolder
{
public:
    std::filesystem::path path() const { return dir_.path().toStdString(); }
    std::filesystem::path operator/(const std::string &name) const { return path() / name; }

private:
    QTemporaryDir dir_;
};

inline void writeText(const std::filesystem::path &p, const std::string &text)
{
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when the function returns. Binary mode keeps the line ends as written.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A catalogue wide enough for small tables, plus three tables: one per
// company and year scope with indexes, and TAB_AUV, whose name sorts after
// TABM1/TABM2 in byte order but before them ignoring case.
inline void writeSmallSchema(const std::filesystem::path &folder, int descFields = 50)
{
    // The range makes numbered fields: with 50 they run from DESC1 to DESC50. DESC n holds the
    // caption of a table's n-th field, so descFields must cover the widest table.
    writeText(folder / "TABM1.txt", "table TABM1\ndescription Catalogo tabelle\nfolder year\n"
                                    "field NOME C 10\nfield DESC_ACHO C 40\nfield KEY_SI N 1\n"
                                    "field TRASF_SI N 1\nfield STAT_ACDB N 1\nfield DESC{1.." +
                                        std::to_string(descFields) + "} C 20 Campo {}\n");
    // Three parallel groups of 14: slot n has its key in EXP_K n, its index name in NOME_K n and
    // its caption in K_ n.
    writeText(folder / "TABM2.txt", "table TABM2\ndescription Catalogo indici\nfolder year\n"
                                    "field NOME_FILE C 10\nfield EXP_K{1..14} C 100\n"
                                    "field NOME_K{1..14} C 10\nfield K_{1..14} C 30\n");
    writeText(folder / "TAB_AUV.txt", "table TAB_AUV\ndescription Contatori annuali\nfolder year\n"
                                      "flags KEY_SI TRASF_SI\n"
                                      "field ANNO N 4 Anno\nfield NOTE C 20\n"
                                      "index 1 TAB_AUV\n  key STR(ANNO,4)\n  desc Anno\n");
    writeText(folder / "GRUPPI.txt", "table GRUPPI\ndescription Gruppi merceologici\nfolder company\n"
                                     "flags KEY_SI TRASF_SI\n"
                                     "field CODICE C 10 Codice\nfield DESC C 40 Descrizione\n"
                                     "index 1 GRUPPI\n  key CODICE\n  desc Codice\n"
                                     "index 2 GRUPPID\n  key UPPER(DESC)\n  desc Descrizione\n");
    // The one encrypted table of the set: creating it without a password must fail.
    writeText(folder / "UTENTIMA.txt", "table UTENTIMA\ndescription Utenti\nfolder program\nencrypted\n"
                                       "field UTENTE C 10\nfield PASSWORD C 10\nfield NOME C 40\n"
                                       "field DEPOSITO N 2\n");
    writeText(folder / "AREEDIT.txt", "table AREEDIT\ndescription Aree\nfolder company\n"
                                      "field ANNO N 4\nfield AREA C 60\n");
}

// Uses EXPECT because ASSERT can't be used in a function that returns a value. A read error marks
// the test as failed, but it goes on with whatever tables were read.
inline std::vector<TableSchema> loadSchema(const std::filesystem::path &folder)
{
    std::vector<TableSchema> tables;
    QString error;
    EXPECT_TRUE(readSchemaFolder(folder, tables, &error)) << error.toStdString();
    return tables;
}

} // namespace vorn::schematest
