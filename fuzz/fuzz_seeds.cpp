// fuzz_seeds FOLDER: writes the first inputs of every target into
// FOLDER/<target>/, made by the program's own writers (tables, indexes,
// ini files, workbooks, archives, print models).
#include "fuzz/fuzz_target.h"

#include "platform/ini/ini_file.h"
#include "platform/report/report_model.h"
#include "platform/table/table.h"
#include "platform/xlsx/workbook.h"
#include "platform/zip/zip_archive.h"

#include <QApplication>
#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QVariant>

#include <cstdio>

namespace fs = std::filesystem;
using namespace vorn;

namespace {

// Builds sample files in a work folder with the program's writers, adds hand-written texts, and
// stores each as one numbered seed under its target's name. main must set this output root before
// the first seed is written. Inputs of two parts are packed with joinInput, the counterpart of the
// splitInput the targets call, so the order of the parts here must match the order there.
fs::path out;
// Shared by all targets and never reset: dbf gets seed-1, ntx seed-2 to seed-5, and expr starts at
// seed-6. Adding a seed early in main therefore renumbers those after it.
int counter = 0;

// Takes a view with a length, so binary content with zero bytes is kept whole. The target's folder
// is created on demand.
void seed(const char *target, std::string_view bytes)
{
    const fs::path dir = out / target;
    fs::create_directories(dir);
    fuzz::writeFile(dir / ("seed-" + std::to_string(++counter)), bytes);
}

std::string fileBytes(const QString &path)
{
    return fuzz::readFile(path.toStdString());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: fuzz_seeds CARTELLA\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt chooses its platform plugin while this object is constructed, so the variable above has
    // to be set first; offscreen lets the tool run without a display.
    QApplication app(argc, argv);
    out = argv[1];
    // Intermediate files stay here, apart from the output folder, which receives only seeds.
    const fs::path work = fuzz::workFolder() / "seeds";
    fs::create_directories(work);
    fuzz::makeSampleTable(work);

    // Tables and indexes.
    seed("dbf", fuzz::joinInput(fuzz::readFile(work / "ARTICOLI.DBF"), fuzz::readFile(work / "ARTICOLI.DBT")));
    seed("ntx", fuzz::readFile(work / "ARTCOD.NTX"));
    {
        Table t;
        TableOpenOptions exclusive;
        exclusive.exclusive = true;
        t.Open(work / "ARTICOLI.DBF", {}, exclusive);
        // Three kinds of key: upper-cased text, a plain number, and a date joined to a code. The
        // target attaches them to the same sample table they are built from here.
        const std::pair<const char *, const char *> keys[] = {
            {"ARTDES.NTX", "UPPER(DESCRI)"}, {"ARTPRE.NTX", "PREZZO"}, {"ARTDAT.NTX", "DTOS(DATA)+CODICE"}};
        for (const auto &[file, key] : keys) {
            t.Index(work / file, QString::fromLatin1(key));
            seed("ntx", fuzz::readFile(work / file));
        }
    }

    // Expressions and pictures.
    const char *exprs[] = {"CODICE",
                           "UPPER(DESCRI)+DTOS(DATA)",
                           "PREZZO * 1.22 > 10 .AND. ATTIVO",
                           "IIF(EMPTY(CODICE), 'vuoto', SUBSTR(CODICE, 2, 3))",
                           "STR(PREZZO, 12, 2) + TRANSFORM(PREZZO, '@E 999.999,99')",
                           "VAL('12,50') + ?2",
                           "CTOD('29.02.2024') - DATE() > 0 .OR. ?4",
                           "ALLTRIM(NOTE) $ 'nota 1'",
                           "LEFT(CODICE, 1) = ?1 .AND. RECNO() > 1 .AND. !DELETED()"};
    const char *pictures[] = {"@ZE 999.999.999,99", "@E 999,99%", "999999.99", "@Z 9,999", "@R 99/99"};
    int p = 0;
    // Nine expressions share five pictures in rotation: the sixth expression takes the first
    // picture again, the ninth the fourth. The markers ?1, ?2 and ?4 in the expressions refer to
    // the target's parameter list: the text A100, the number 2.5 and a true logical.
    for (const char *e : exprs)
        seed("expr", fuzz::joinInput(e, pictures[p++ % 5]));

    // SQL.
    for (const char *s :
         {"SELECT CODICE, PREZZO FROM ARTICOLI WHERE PREZZO > 10 ORDER BY DESCRI",
          "SELECT A.CODICE, COUNT(*) FROM ARTICOLI A GROUP BY A.CODICE HAVING COUNT(*) > 0",
          "SELECT * INTO #LAV FROM ARTICOLI WHERE DATA >= '01.02.2024'",
          "SELECT CODICE || DESCRI FROM [ARTICOLI.DBF] WHERE NOTE IS NOT NULL",
          "UPDATE ARTICOLI SET PREZZO = PREZZO * 2 WHERE CODICE = 'A100'", "DELETE FROM ARTICOLI WHERE ATTIVO = 0",
          "SELECT * FROM [../fuori/ARTICOLI]", "ATTACH DATABASE 'x.db' AS x",
          "SELECT CONVERT(PREZZO, SQL_CHAR), YEAR(DATA) FROM ARTICOLI UNION SELECT 'x', 2024",
          "SELECT S,A FROM (SELECT X.A,X.B+X.B AS S FROM F(?1, -2.5, 'a''b', NULL) X) Y ORDER BY 2 COLLATE XB, 1 ASC"})
        seed("sql", s);

    // Ini files.
    {
        IniFile ini;
        ini.writeString(QStringLiteral("GENERALE"), QStringLiteral("APERTURA FILE"), QStringLiteral("SI"));
        ini.writeInteger(QStringLiteral("GENERALE"), QStringLiteral("Top"), 120);
        // Backslashes, a space and accented letters test how the writer and reader treat
        // characters outside plain names.
        ini.writeString(QStringLiteral("Stampanti"), QStringLiteral("FATTURA"), QStringLiteral("\\\\srv\\laser àè"));
        ini.saveAs(work / "PROVA.INI");
        seed("ini", fuzz::readFile(work / "PROVA.INI"));
        // Written by hand for what the writer would not normally produce: sections and keys that
        // differ only in case, mixed line endings, spaces inside a key and a semicolon within a
        // value.
        seed("ini", "; commento\r\n[A]\r\nx = 1\r\n[a]\r\nX=2\r\n\r\n[B]\nchiave con spazi=valore ; non commento\n");
    }

    // Terminal settings and lines.
    {
        IniFile ini;
        ini.writeString(QStringLiteral("FILE"), QStringLiteral("NOME"), QStringLiteral("TERM.TXT"));
        ini.writeString(QStringLiteral("DELIMITA"), QStringLiteral("DELIMITER"), QStringLiteral(";"));
        ini.writeInteger(QStringLiteral("DELIMITA"), QStringLiteral("SOLODELIMITER"), 1);
        ini.writeInteger(QStringLiteral("CODICE"), QStringLiteral("POSIZIONE"), 1);
        ini.writeInteger(QStringLiteral("QTA"), QStringLiteral("POSIZIONE"), 2);
        ini.writeInteger(QStringLiteral("PREZZO"), QStringLiteral("POSIZIONE"), 3);
        ini.saveAs(work / "T01.INI");
        // In the second line the quoted code B;200 contains the delimiter itself, so a plain split
        // at semicolons would give four fields where three are meant.
        seed("terminal", fuzz::joinInput(fuzz::readFile(work / "T01.INI"), "A100;2;10,50\n\"B;200\";1,5;3\n"));
        IniFile fixed;
        fixed.writeInteger(QStringLiteral("CODICE"), QStringLiteral("PARTEDA"), 1);
        fixed.writeInteger(QStringLiteral("CODICE"), QStringLiteral("LUNGO"), 6);
        fixed.writeInteger(QStringLiteral("QTA"), QStringLiteral("PARTEDA"), 7);
        fixed.writeInteger(QStringLiteral("QTA"), QStringLiteral("LUNGO"), 5);
        fixed.saveAs(work / "T02.INI");
        // Fixed columns: the code fills positions 1 to 6 and the quantity 7 to 11, so the first
        // line gives A100 padded with two blanks, then 00002. The padding must stay exact if these
        // lines are edited.
        seed("terminal", fuzz::joinInput(fuzz::readFile(work / "T02.INI"), "A100  00002\nB200  1,500\n"));
        // An empty settings part with tab-separated lines, the second of which ends in two empty
        // fields.
        seed("terminal", fuzz::joinInput({}, "A100\t2\t10,50\t21\nC300\t1.5\t\t\n"));
    }

    // Workbooks.
    {
        xlsx::Workbook wb;
        xlsx::Sheet &sh = wb.addSheet(QStringLiteral("Lista"));
        sh.setRow(1, 1, {QStringLiteral("Codice"), QStringLiteral("Quantità"), QStringLiteral("Data")});
        // 00123 is passed as text, which keeps its leading zeros. The empty third value holds the
        // place of the date set on the next line.
        sh.setRow(2, 1, {QStringLiteral("00123"), 1234.5, QVariant()});
        sh.setDate(2, 3, QDate(2024, 3, 7));
        sh.setFormula(3, 2, QStringLiteral("SUM(B2:B2)"));
        wb.addSheet(QStringLiteral("Vuoto"));
        const QString xlsx = QString::fromStdString((work / "prova.xlsx").string());
        const QString xls = QString::fromStdString((work / "prova.xls").string());
        // The second format is not attempted if the first fails. Seeds already written stay in the
        // output folder.
        if (!wb.saveXlsx(xlsx) || !wb.saveXls(xls)) {
            std::fprintf(stderr, "fuzz_seeds: cartelle di lavoro non scritte\n");
            return 1;
        }
        // The leading byte tells the formats apart: 0 for xlsx, 1 for xls, 2 for delimited text.
        // It is built as a one-character string because a literal holding only a zero byte would
        // append nothing.
        seed("workbook", std::string(1, '\0') + fileBytes(xlsx));
        seed("workbook", std::string(1, '\1') + fileBytes(xls));
        seed("workbook", std::string(1, '\2') + "cod;qta;data\n00123;2,5;07/03/2024\n\"x; y\";1.234,50;\n");
    }

    // Archives.
    {
        zip::ZipWriter w;
        w.create(work / "copia.zip");
        // The archive lies in the folder it packs, but no pattern matches a .zip name, so it
        // cannot include itself.
        w.addFiles(work, {QStringLiteral("*.DBF"), QStringLiteral("*.DBT"), QStringLiteral("ARTCOD.NTX")}, false);
        // Must come before the file is read back: a ZIP's central directory stands at its end,
        // after the entries.
        w.close();
        seed("zip", fuzz::readFile(work / "copia.zip"));
    }

    // Invoices.
    seed("invoice", R"XML(<?xml version="1.0" encoding="UTF-8"?>
<p:FatturaElettronica versione="FPR12" xmlns:p="http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2">
  <FatturaElettronicaHeader><CedentePrestatore><DatiAnagrafici><Anagrafica><Denominazione>Ditta &amp; C.</Denominazione></Anagrafica></DatiAnagrafici></CedentePrestatore></FatturaElettronicaHeader>
  <FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento><Numero>12/A</Numero><Data>2024-03-07</Data><ImportoTotaleDocumento>122.00</ImportoTotaleDocumento></DatiGeneraliDocumento></DatiGenerali>
  <DatiBeniServizi><DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione><![CDATA[Viti <M6>]]></Descrizione><PrezzoTotale>100.00</PrezzoTotale></DettaglioLinee></DatiBeniServizi></FatturaElettronicaBody>
</p:FatturaElettronica>
)XML");

    // Print models: the shipped ones and one written by the model writer.
    QDirIterator models(QStringLiteral(VORN_SOURCE_DIR "/models"), {QStringLiteral("*.rtm")}, QDir::Files);
    // Only files directly in the folder are taken. If there are none the loop does nothing, and
    // the default model below is the only print_model seed.
    while (models.hasNext())
        seed("print_model", fileBytes(models.next()));
    {
        report::ReportTemplate t;
        seed("print_model", report::toXml(t).toStdString());
    }
    std::printf("fuzz_seeds: %d file in %s\n", counter, out.string().c_str());
    return 0;
}
