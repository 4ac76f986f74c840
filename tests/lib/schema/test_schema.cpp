/*
 * Table descriptions written as text are parsed into TableSchema values, first from the shipped
 * folder and then from small files made in temporary folders. readSchemaFile handles the rules of
 * a single file, readSchemaFolder adds those that need the whole set, and checkSchemaKeys is a
 * separate step that compares index keys with the fields. The reading and checking functions
 * return false and explain the refusal in an Italian message, which the tests compare in part.
 */
#include "lib/schema/schema.h"

#include "schema_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::schematest;

TEST(Schema, ShippedFilesLoadAndDescribeTheFirstTables)
{
    const std::vector<TableSchema> tables = loadSchema(sourceSchema());
    ASSERT_FALSE(tables.empty());
    // Strictly ascending order also rules out two tables of the same name.
    for (size_t i = 1; i < tables.size(); ++i)
        EXPECT_LT(tables[i - 1].name.toLatin1(), tables[i].name.toLatin1());
    for (const TableSchema &t : tables) {
        QString error;
        EXPECT_TRUE(checkSchemaKeys(t, &error)) << error.toStdString();
    }

    const TableSchema *m1 = findSchema(tables, "TABM1");
    // The lower-case name shows that the lookup ignores case.
    const TableSchema *m2 = findSchema(tables, "tabm2");
    const TableSchema *ditta = findSchema(tables, "DITTA");
    const TableSchema *aree = findSchema(tables, "AREEDIT");
    const TableSchema *utenti = findSchema(tables, "UTENTIMA");
    // Stops here if a table is missing, before any of the pointers is used.
    ASSERT_TRUE(m1 && m2 && ditta && aree && utenti);

    // Five fields come before DESC1 at index 5, and the run goes on to DESC250: 5 + 250 = 255.
    EXPECT_EQ(m1->fields.size(), 255u);
    EXPECT_EQ(m1->fields[5].name, "DESC1");
    EXPECT_EQ(m1->fields.back().name, "DESC250");
    EXPECT_EQ(m1->fields.back().caption, "Didascalia campo 250");
    ASSERT_EQ(m2->fields.size(), 43u);
    EXPECT_EQ(m2->fields[1].name, "EXP_K1");
    EXPECT_EQ(m2->fields[15].name, "NOME_K1");
    EXPECT_EQ(m2->fields[42].name, "K_14");

    EXPECT_EQ(ditta->scope, TableScope::Year);
    EXPECT_TRUE(ditta->statAcdb);
    // fieldNum counts from 1 while the vector counts from 0, hence the - 1 here and below.
    EXPECT_EQ(ditta->fields[ditta->fieldNum("DI_CAPVERS") - 1].decimals, 2);
    EXPECT_EQ(ditta->fields[ditta->fieldNum("DI_CAPCITT") - 1].caption, QStringLiteral("CAP e città"));
    EXPECT_EQ(aree->scope, TableScope::Company);
    EXPECT_TRUE(aree->indexes.empty());
    EXPECT_EQ(utenti->scope, TableScope::Program);
    EXPECT_TRUE(utenti->encrypted);
    EXPECT_FALSE(utenti->trasfSi); // pack would renumber the users
    // 1000 is accepted as a character width; the malformed cases below show 1001 refused.
    EXPECT_EQ(utenti->fields[utenti->fieldNum("ATTIVAC") - 1].width, 1000);
}

TEST(Schema, MalformedFilesNameFileAndLine)
{
    TempFolder dir;
    const std::string head = "table T1\ndescription Prova\nfolder year\n"; // lines 1-3
    struct Case
    {
        std::string text;
        const char *expected; // part of the message after the file name
    } cases[] = {
        {head + "field A X 3\n", "riga 4: tipo di campo non valido \"X\""},
        {head + "field A C\n", "riga 4: larghezza mancante per il campo A"},
        {head + "field A C 1001\n", "riga 4: larghezza non valida per il campo A"},
        {head + "field A N 5.4\n", "riga 4: larghezza non valida per il campo A"},
        {head + "field A D 10\n", "riga 4: il campo di tipo D ha larghezza fissa 8"},
        {head + "field NOMETROPPOLUNGO C 3\n", "riga 4: nome di campo non valido \"NOMETROPPOLUNGO\""},
        {head + "field A C 3\nfield a C 3\n", "riga 5: nome di campo non valido \"a\""},
        {head + "field A C 3\nfield A N 3\n", "riga 5: campo A ripetuto"},
        {head + "field DESCRIZIO{1..20} C 3\n", "riga 4: nome di campo non valido \"DESCRIZIO10\""},
        {head + "field X{3..1} C 3\n", "riga 4: serie di campi non valida"},
        {head + "folder company\n", "riga 4: \"folder\" ripetuto"},
        {"table T1\ndescription Prova\nfolder anno\n", "riga 3: cartella sconosciuta \"anno\""},
        {head + "flags KEY_SI SPECIALE\n", "riga 4: indicatore sconosciuto \"SPECIALE\""},
        {head + "colonna A C 3\n", "riga 4: parola chiave sconosciuta \"colonna\""},
        {head + "key CODICE\n", "riga 4: \"key\" fuori da un indice"},
        {head + "flags KEY_SI\nfield A C 3\nindex 2 T1\n", "riga 6: indice 2 fuori sequenza: atteso 1"},
        {head + "flags KEY_SI\nfield A C 3\nindex 15 T1\n", "riga 6: numero di indice non valido \"15\""},
        {head + "flags KEY_SI\nfield A C 3\nindex 1 T1\n  key A\nindex 2 T1B\n  key A\n  desc B\n",
         "riga 6: l'indice 1 (T1) richiede \"key\" e \"desc\""},
        {head + "field A C 3\nindex 1 T1\n  key A\n  desc A\n", "la tabella ha indici ma non KEY_SI"},
        {head + "flags KEY_SI\nfield A C 3\n", "KEY_SI senza indici"},
        {"description Prova\nfolder year\nfield A C 3\n", "manca \"table\""},
        {head, "nessun campo"},
    };
    for (const Case &c : cases) {
        // Each case replaces the text of the same file, so the path that opens the message stays
        // the same.
        const std::filesystem::path file = dir / "T1.txt";
        writeText(file, c.text);
        TableSchema t;
        QString error;
        EXPECT_FALSE(readSchemaFile(file, t, &error)) << c.text;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Schema ") + QString::fromStdString(file.string())))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected)))
            << error.toStdString() << "\n  atteso: " << c.expected;
    }
}

TEST(Schema, RunsOfFieldsAndIndexSlots)
{
    TempFolder dir;
    writeText(dir / "ARTFIL.txt", "# filtri\n\ntable ARTFIL\ndescription Filtri articoli\nfolder company\n"
                                  "flags KEY_SI TRASF_SI\n"
                                  "field CODICE C 20 Codice articolo\n"
                                  "field FIL_{01..66} C 1 Filtro {}\n"
                                  "field NOTE M\n"
                                  "index 1 ARTFIL\n"
                                  "  key  UPPER(CODICE) + FIL_01\n"
                                  "  desc Codice e primo filtro\n");
    TableSchema t;
    QString error;
    ASSERT_TRUE(readSchemaFile(dir / "ARTFIL.txt", t, &error)) << error.toStdString();
    // One code, 66 filters and one note make 68. The run keeps the leading zero of {01..66}, and
    // {} in the caption takes the number in the same form, giving "Filtro 01".
    ASSERT_EQ(t.fields.size(), 68u);
    EXPECT_EQ(t.fields[1].name, "FIL_01");
    EXPECT_EQ(t.fields[1].caption, "Filtro 01");
    EXPECT_EQ(t.fields[66].name, "FIL_66");
    EXPECT_EQ(t.fields[67].type, 'M');
    // The file gives no width for the M field; the reader supplies 10.
    EXPECT_EQ(t.fields[67].width, 10);
    ASSERT_EQ(t.indexes.size(), 1u);
    EXPECT_EQ(t.indexes[0].key, "UPPER(CODICE) + FIL_01");
    EXPECT_EQ(t.indexes[0].file, "ARTFIL");
    EXPECT_TRUE(t.keySi && t.trasfSi && !t.statAcdb);
    EXPECT_TRUE(checkSchemaKeys(t, &error)) << error.toStdString();

    // The key is changed in memory and only checkSchemaKeys is called again: UPPER passes as a
    // function, while NONCE is not a field of the table and is refused with the index number and
    // file.
    t.indexes[0].key = "UPPER(CODICE) + NONCE";
    EXPECT_FALSE(checkSchemaKeys(t, &error));
    EXPECT_TRUE(error.contains("indice 1 (ARTFIL)")) << error.toStdString();
}

TEST(Schema, FolderChecksTheSetAsAWhole)
{
    struct Case
    {
        const char *file;
        // Each text is added to a small valid set and breaks one rule against it: a table name
        // that differs from its file name, an index file already taken, 51 fields where the set's
        // TABM1 has captions for 50, and a description of 45 characters for a field of 40.
        std::string text;
        const char *expected;
    } cases[] = {
        {"ALTRA.txt", "table GRUPPI2\ndescription X\nfolder year\nfield A C 1\n",
         "la tabella GRUPPI2 deve stare nel file GRUPPI2.txt"},
        {"CLASSI.txt",
         "table CLASSI\ndescription X\nfolder year\nflags KEY_SI\nfield A C 1\nindex 1 GRUPPID\n key A\n desc A\n",
         "il file indice GRUPPID è già usato da un'altra tabella"},
        {"LARGA.txt", "table LARGA\ndescription X\nfolder year\nfield F{1..51} C 1\n",
         "la tabella LARGA ha 51 campi, il catalogo TABM1 ha didascalie solo fino a 50"},
        {"LUNGA.txt",
         "table LUNGA\ndescription Descrizione che non entra nel campo DESC_ACHO\nfolder year\nfield A C 1\n",
         "il campo DESC_ACHO (40) non contiene il testo di LUNGA"},
    };
    for (const Case &c : cases) {
        // A new folder for each case keeps the file of one case from causing the refusal of the
        // next.
        TempFolder dir;
        writeSmallSchema(dir.path());
        writeText(dir / c.file, c.text);
        std::vector<TableSchema> tables;
        QString error;
        EXPECT_FALSE(readSchemaFolder(dir.path(), tables, &error)) << c.file;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << error.toStdString();
    }

    // The small set loads when nothing is added to it, so the refusals above come from the added
    // files.
    TempFolder ok;
    writeSmallSchema(ok.path());
    const std::vector<TableSchema> tables = loadSchema(ok.path());
    QStringList names;
    for (const TableSchema &t : tables)
        names << t.name;
    // Byte order puts TABM2 before TAB_AUV, because the underscore sorts after the capital
    // letters.
    EXPECT_EQ(names, QStringList({"AREEDIT", "GRUPPI", "TABM1", "TABM2", "TAB_AUV", "UTENTIMA"}));
}
