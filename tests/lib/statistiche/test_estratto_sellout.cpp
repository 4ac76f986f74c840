// The sell-out extract: a golden file byte for byte (header, own and
// competing rows, credit notes, a zero hectolitre article, the footer,
// CR LF, Windows code page), the numbers and unit names, the option file
// checks and the file name made safe from the VAT number.

#include "lib/statistiche/fatturati/estratto_sellout.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/sql/catena_sql.h"
#include "platform/sql/sql_connection.h"
#include "tests/platform/sql/sql_fixture.h"
#include "tests/platform/table/dbf_fixture.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <filesystem>

using namespace vorn;

namespace {

// Checks the extract from both ends: rows and customers built by hand go through Estratto_sellout
// to a byte comparison, and small DBF tables go through the SQL chain to rows. The chain tests
// share one order: fill in the table paths and the two statuses, connect, clear the work tables,
// let Catena_sellout give its steps to a Catena_sql, run that into a row set and read the records.
// The chain can sum the invoice lines in two ways, chosen by somme_in_lettura, and the last tests
// hold both to the same results.
Cliente_sellout bar()
{
    Cliente_sellout c;
    c.mmcc = 12;
    c.ssss = 7;
    // Copied as they are, the bar and the line break would split the record. Each such character
    // becomes one blank, so the trimmed name comes out as "BAR   CENTRALE" with three blanks and
    // the second part as "DI VERDI  LUCA" with two; one more blank joins them.
    c.rag_soc = QStringLiteral("  BAR | CENTRALE ");
    c.de_agg2 = QStringLiteral("DI VERDI\r\nLUCA");
    c.indirizzo = QStringLiteral("VIA ROMA 1 ");
    c.cap = QStringLiteral("20100");
    // This last letter is the single byte D9 in the Windows code page and two bytes in UTF-8, so
    // the golden bytes tell the encodings apart.
    c.localita = QStringLiteral("CANT\u00D9");
    c.provincia = QStringLiteral("CO");
    return c;
}

// The counterpart of bar(): text that needs no cleaning, and both VAT number and fiscal code
// filled, so the golden file shows those fields filled and blank. Codes 1 and 2 must come out as
// 000000000010002, 15 digits of which the last four are the second code.
Cliente_sellout pub()
{
    Cliente_sellout c;
    c.mmcc = 1;
    c.ssss = 2;
    c.rag_soc = QStringLiteral("PUB CENTRO");
    c.indirizzo = QStringLiteral("PIAZZA DUOMO 3");
    c.cap = QStringLiteral("20121");
    c.localita = QStringLiteral("MILANO");
    c.provincia = QStringLiteral("MI");
    c.partita_iva = QStringLiteral("09876543210");
    c.codice_fiscale = QStringLiteral("VRDLCU80A01F205X");
    return c;
}

// The hectolitres are given and not worked out from imppunto and qta, so a caller can pass a value
// the others do not explain, as the competing row does with 1.2 on a zero quantity. The signs are
// the caller's too: a credit note passes quantity, amount and hectolitres already negative.
Riga_sellout riga(QDate d, bool propria, const char *art, const char *desc, const char *um, double imppunto, double qta,
                  double importo, double ettolitri)
{
    Riga_sellout r;
    r.data = d;
    r.propria = propria;
    r.articolo = QString::fromLatin1(art);
    r.descrizione = QString::fromLatin1(desc);
    r.um = QString::fromLatin1(um);
    r.imppunto = imppunto;
    r.quantita = qta;
    r.importo = importo;
    r.ettolitri = ettolitri;
    return r;
}

TEST(EstrattoSellout, GoldenFile)
{
    const QString nome = Nome_file_sellout(QStringLiteral("01234567890"), QDate(2026, 3, 31), QTime(9, 5, 7));
    ASSERT_EQ(nome, QStringLiteral("WHS_01234567890_20260331_090507.txt"));
    // The header writes the first date in full but keeps only year and month of the period: 15
    // January to 20 March becomes 202601 and 202603. The blanks after the firm's name must not
    // reach the file.
    Estratto_sellout e(Testata_sellout(QDate(2026, 3, 31), QDate(2026, 1, 15), QDate(2026, 3, 20),
                                       QStringLiteral("01234567890"), QStringLiteral("BIRRERIA ROSSI SRL   "), nome));
    const QDate feb3(2026, 2, 3), mar10(2026, 3, 10);
    // 24 bottles of 0.33 l: 0.0792 hl; credit notes of 6: -0.0198 hl.
    e.Aggiungi(riga(feb3, true, "BIR33", "BIRRA CHIARA 33 CL", "pz", 0.33, 24, 30.5, 24 * 0.33 * 0.01), bar());
    // A competing row hides what was sold: the code X, the description X and the unit FU must come
    // out as CONCORRENZA, CONCORRENZA and Numero, with 9999 in fields 34 and 35.
    e.Aggiungi(riga(feb3, false, "X", "X", "FU", 0, 0, 0, 1.2), pub());
    e.Aggiungi(riga(mar10, true, "BIR33", "BIRRA CHIARA 33 CL", "PZ", 0.33, -6, -7.5, -6 * 0.33 * 0.01), bar());
    // Both texts are longer than their fields. The code, 26 characters, keeps its last 20,
    // LAGER-30-LITRI-EXTRA, where a short one such as BIR33 is filled with zeros on the left; the
    // description keeps its first 50 and ends at SPILLAT.
    e.Aggiungi(riga(mar10, true, "FUSTO-LAGER-30-LITRI-EXTRA",
                    "FUSTO LAGER 30 LITRI EXTRA CON IMPIANTO DI SPILLATURA A NOLO", "FU", 0, 2, 180, 0),
               pub());
    // Closing follows the last row because the footer carries the counts: F|4|3|1 is four rows,
    // three own and one competing. The credit note counts as an own row, the header and the footer
    // as none.
    e.Chiudi();
    EXPECT_EQ(e.Propri(), 3);
    EXPECT_EQ(e.Concorrenti(), 1);

    // A record runs over several literals and ends at its \r\n. The escape \xD9 is closed by the
    // "|" after it: C++ takes every hex digit that follows into such an escape, so a letter from A
    // to F put there would change the byte.
    const QByteArray atteso =
        "H|20260331|202601|202603|01234567890|BIRRERIA ROSSI SRL|WHS_01234567890_20260331_090507.txt|\r\n"
        "B|01|Pezzi|24,00|0|0,0792000|0|30,50|000000000120007|BAR   CENTRALE DI VERDI  LUCA||||VIA ROMA 1||20100|"
        "CANT\xD9|CO||ND|ND|ND||||||000000000000000BIR33|BIRRA CHIARA 33 CL|ND|ND||ND|1,00|0,33|20260203|\r\n"
        "B|02|Numero|0|0|1,2000000|0|0|000000000010002|PUB CENTRO||||PIAZZA DUOMO 3||20121|MILANO|MI||ND|09876543210|"
        "VRDLCU80A01F205X||||||000000000CONCORRENZA|CONCORRENZA|ND|ND||ND|9999|9999|20260203|\r\n"
        "B|01|Pezzi|-6,00|0|-0,0198000|0|-7,50|000000000120007|BAR   CENTRALE DI VERDI  LUCA||||VIA ROMA 1||20100|"
        "CANT\xD9|CO||ND|ND|ND||||||000000000000000BIR33|BIRRA CHIARA 33 CL|ND|ND||ND|1,00|0,33|20260310|\r\n"
        "B|01|Fusti|2,00|0|0|0|180,00|000000000010002|PUB CENTRO||||PIAZZA DUOMO 3||20121|MILANO|MI||ND|09876543210|"
        "VRDLCU80A01F205X||||||LAGER-30-LITRI-EXTRA|FUSTO LAGER 30 LITRI EXTRA CON IMPIANTO DI SPILLAT|ND|ND||ND|"
        "1,00|0|20260310|\r\n"
        "F|4|3|1|\r\n";
    EXPECT_EQ(e.Dati(), atteso);

    // Every body record has 36 fields, each closed by "|".
    for (const QByteArray &r : e.Dati().split('\n')) {
        // Cutting at LF leaves a CR on each piece and an empty piece at the end. Counting the bars
        // is not disturbed by either, and the prefix keeps the header and the footer, which have
        // fewer fields, out of the check.
        if (r.startsWith("B|")) {
            EXPECT_EQ(r.count('|'), 36) << r.toStdString();
        }
    }

    test::TempFolder dir;
    const QString cartella = QString::fromStdString(dir.path().string());
    QString errore;
    ASSERT_TRUE(e.Scrivi(cartella, nome, errore)) << errore.toStdString();
    QFile f(QDir(cartella).filePath(nome));
    // Opened without the Text flag, which would turn CR LF into LF while reading and break the
    // byte comparison.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), atteso);
    // Nothing else is left in the folder (no temporary file).
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{nome});
}

TEST(EstrattoSellout, Numbers)
{
    // Two decimals are rounded and seven are cut. 1234567.125 is exact in binary, so it is a true
    // half and must go up to ,13; 0.123456789 if rounded would end in 8. Binary noise has to be
    // absorbed before the cut, or a total meant to be 29 would lose a unit in the seventh decimal.
    // Zero is a bare "0" whatever the decimals asked for.
    struct Caso
    {
        double x;
        int decimali;
        const char *testo;
    } casi[] = {
        {0, 2, "0"},
        {0, 7, "0"},
        {1234567.125, 2, "1234567,13"},
        {-7.5, 2, "-7,50"},
        {0.123456789, 7, "0,1234567"},         // cut, not rounded
        {28.999999999999996, 7, "29,0000000"}, // a binary sum, not 28,9999999
        {-0.0198, 7, "-0,0198000"},
        {1.2, 7, "1,2000000"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Numero_sellout(c.x, c.decimali), QString::fromLatin1(c.testo)) << c.x;
}

TEST(EstrattoSellout, UnitNames)
{
    // Several spellings lead to one name, with a small letter or a final dot accepted. A unit
    // outside the list passes through trimmed, as KG does, and an empty one stays empty.
    const char *casi[][2] = {{"N", "Numero"},   {"NU", "Numero"}, {"n.", "Numero"},  {"P", "Pezzi"},  {"PE", "Pezzi"},
                             {"CA", "Cartoni"}, {"C", "Cartoni"}, {"CR", "Cartoni"}, {"FS", "Fusti"}, {"L", "Litri"},
                             {"L.", "Litri"},   {"LI", "Litri"},  {"LT", "Litri"},   {" KG ", "KG"},  {"", ""}};
    for (const auto &c : casi)
        EXPECT_EQ(Unita_sellout(QString::fromLatin1(c[0])), QString::fromLatin1(c[1])) << c[0];
}

TEST(EstrattoSellout, FileNameNeverLeavesTheFolder)
{
    const QDate d(2026, 1, 2);
    const QTime t(23, 59, 1);
    // The number takes 11 places in each of these names: 123 is followed by eight blanks, and the
    // 14 characters of IT012345678901 lose their last three. Dots, slashes, the backslash and the
    // colon each turn into an underscore, so ../../etc/x, already 11 long, gives ______etc_x and
    // no longer holds a path step.
    EXPECT_EQ(Nome_file_sellout(QStringLiteral("123"), d, t), QStringLiteral("WHS_123        _20260102_235901.txt"));
    EXPECT_EQ(Nome_file_sellout(QStringLiteral("IT012345678901"), d, t),
              QStringLiteral("WHS_IT012345678_20260102_235901.txt"));
    EXPECT_EQ(Nome_file_sellout(QStringLiteral("../../etc/x"), d, t),
              QStringLiteral("WHS_______etc_x_20260102_235901.txt"));
    EXPECT_EQ(Nome_file_sellout(QStringLiteral("a\\b:c"), d, t), QStringLiteral("WHS_a_b_c      _20260102_235901.txt"));
}

TEST(EstrattoSellout, OptionFile)
{
    test::TempFolder dir;
    const QString cartella = QString::fromStdString(dir.path().string());
    const QString ini = QDir(cartella).filePath(QStringLiteral("SSARTAFA.INI"));
    // Each call replaces the whole file, so no key of the case before survives into the next one.
    auto scrivi = [&](const QString &testo) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo.toUtf8());
    };
    EXPECT_FALSE(Leggi_opzioni_sellout(ini).attivo); // no file
    // Only the first case switches the extract on. The others differ from it in one key each:
    // ATTIVA other than 1, a folder that does not exist, an empty competing status, an empty
    // folder. One such fault must be enough to keep it off.
    struct Caso
    {
        QString testo;
        bool attivo;
    } casi[] = {
        {QStringLiteral("[DATI]\nATTIVA=1\nAREAFILE=%1\nSTATUS_PER=ZB\nSTATUS_CON=CO\n").arg(cartella), true},
        {QStringLiteral("[DATI]\nATTIVA=2\nAREAFILE=%1\nSTATUS_PER=ZB\nSTATUS_CON=CO\n").arg(cartella), false},
        {QStringLiteral("[DATI]\nATTIVA=1\nAREAFILE=%1/manca\nSTATUS_PER=ZB\nSTATUS_CON=CO\n").arg(cartella), false},
        {QStringLiteral("[DATI]\nATTIVA=1\nAREAFILE=%1\nSTATUS_PER=ZB\nSTATUS_CON=\n").arg(cartella), false},
        {QStringLiteral("[DATI]\nATTIVA=1\nAREAFILE=\nSTATUS_PER=ZB\nSTATUS_CON=CO\n"), false},
    };
    for (const Caso &c : casi) {
        scrivi(c.testo);
        const Opzioni_sellout o = Leggi_opzioni_sellout(ini);
        EXPECT_EQ(o.attivo, c.attivo) << c.testo.toStdString();
    }
    // The loop ended on a text that leaves the extract off, so the complete one is written back
    // before the statuses are read.
    scrivi(casi[0].testo);
    const Opzioni_sellout o = Leggi_opzioni_sellout(ini);
    EXPECT_EQ(o.status_per, QStringLiteral("ZB"));
    EXPECT_EQ(o.status_con, QStringLiteral("CO"));
}

} // namespace

namespace {

// The extract's statements on small tables: own rows grouped by day,
// customer pair and article, customers without VAT number and fiscal code
// sharing a row described by the last of them, competing articles lumped
// per customer and day, credit notes negative, a zero group, other
// reasons, other kinds, a line after the period and an unknown customer
// left out; then the file from the rows.
TEST(EstrattoSellout, StatementsGroupTheInvoiceLines)
{
    test::TempFolder dir;
    namespace fs = std::filesystem;
    // The chain's work tables go here, apart from the four source tables, and the folder has to
    // exist before the first run.
    fs::create_directories(dir / "lavoro");
    sqltest::makeDbf(dir / "ARTICOLI.DBF",
                     {{"CODICE", 'C', 20, 0},
                      {"DESC", 'C', 40, 0},
                      {"STATUSC", 'C', 5, 0},
                      {"UNITA_MISU", 'C', 2, 0},
                      {"IMPPUNTO", 'N', 15, 4}},
                     {{"BIR33", "BIRRA CHIARA 33 CL", "ZB", "pz", "0.33"},
                      {"FUSTO", "FUSTO LAGER", "ZB", "FU", "30"},
                      {"CONC1", "ALTRA BIRRA", "CO", "PZ", "0.5"},
                      {"CONC2", "ALTRA BIRRA 66", "CO", "PZ", "0.66"},
                      {"ALTRO", "ACQUA", "XX", "PZ", "1"}});
    // Reason 1 counts as a sale, reason 2 as a credit note that turns the sign, reason 3 not at
    // all, as neither FATTURATO column says S. The small s of reason 2 must count like a capital
    // one, or the row of 10 March would be missing.
    sqltest::makeDbf(dir / "CAUSAMAG.DBF",
                     {{"CODICE", 'N', 3, 0}, {"TIPO", 'C', 1, 0}, {"FATTURATO1", 'C', 1, 0}, {"FATTURATO2", 'C', 1, 0}},
                     {{"1", "F", "S", ""}, {"2", "N", "", "s"}, {"3", "F", "N", "N"}});
    // The order of these records matters, since PUNTACLI is checked against it. Customers 12/7 and
    // 3/1, records 1 and 3, have neither number, so their lines fall into one group and record 3
    // describes it.
    sqltest::makeDbf(dir / "CLIENTI.DBF",
                     {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}, {"COD_PARTIV", 'C', 11, 0}, {"COD_FISCAL", 'C', 16, 0}},
                     {{"12", "7", "", ""}, {"1", "2", "09876543210", "VRDLCU80A01F205X"}, {"3", "1", "", ""}});
    // The lines with 99 must all stay out, and so large a figure makes a leak plain in the sums.
    // The two FUSTO lines cancel out, 2 less 2 pieces and 180 less 180, so their group must vanish
    // instead of giving a row of zeros.
    sqltest::makeDbf(dir / "FATMOV.DBF",
                     {{"TIPO", 'C', 1, 0},
                      {"ARTICOLO", 'C', 20, 0},
                      {"CODCAUSA", 'N', 3, 0},
                      {"DATA", 'D', 8, 0},
                      {"MMCC", 'N', 4, 0},
                      {"SSSS", 'N', 4, 0},
                      {"QTA", 'N', 12, 3},
                      {"IMPXFAT", 'N', 15, 2}},
                     {{"A", "BIR33", "1", "20260203", "12", "7", "24", "30.5"},
                      {"A", "BIR33", "1", "20260203", "3", "1", "6", "7.5"},
                      {"A", "CONC1", "1", "20260203", "1", "2", "10", "20"},
                      {"A", "CONC2", "1", "20260203", "1", "2", "5", "10"},
                      {"A", "BIR33", "2", "20260310", "1", "2", "6", "7.5"},
                      {"A", "FUSTO", "1", "20260310", "1", "2", "2", "180"},
                      {"A", "FUSTO", "2", "20260310", "1", "2", "2", "180"},
                      {"A", "BIR33", "3", "20260203", "1", "2", "99", "99"},
                      {"A", "ALTRO", "1", "20260203", "1", "2", "99", "99"},
                      {"A", "BIR33", "1", "20260401", "1", "2", "99", "99"},
                      {"A", "BIR33", "1", "20260203", "9", "9", "99", "99"},
                      {"D", "BIR33", "1", "20260203", "1", "2", "99", "99"}});
    const QString radice = QString::fromStdString(dir.path().string());
    Tabelle_sellout t;
    t.articoli = Percorso_tabella_sql(radice, QStringLiteral("ARTICOLI"));
    t.causali = Percorso_tabella_sql(radice, QStringLiteral("CAUSAMAG"));
    t.clienti = Percorso_tabella_sql(radice, QStringLiteral("CLIENTI"));
    t.fatture = Percorso_tabella_sql(radice, QStringLiteral("FATMOV"));
    t.cartella_lavoro = QDir(radice).filePath(QStringLiteral("lavoro"));
    Opzioni_sellout o;
    o.status_per = QStringLiteral("ZB");
    o.status_con = QStringLiteral("CO");
    SqlConnection c;
    c.setConnectPath(dir.path());
    ASSERT_TRUE(c.connect());
    SqlRowSet rs;
    for (int volta = 0; volta < 2; ++volta) { // a second run makes its tables anew
        // The chain makes its tables with SELECT ... INTO, and those of the first pass are still
        // in the folder, so they are removed before each run.
        Elimina_tabelle_sellout(t.cartella_lavoro);
        Catena_sql k(c);
        Catena_sellout(k, t, o, QDate(2026, 1, 15), QDate(2026, 3, 20));
        ASSERT_EQ(k.Esegui(rs), Catena_sql::Esito::Fatto) << k.Messaggio().toStdString();
    }
    // An ASSERT, because the loop below uses the row number as index into attesi and a fourth row
    // would read past its end.
    ASSERT_EQ(rs.recordCount(), 3);
    // Worked from the lines above: the competing pair gives 10 x 0.5 x 0.01 + 5 x 0.66 x 0.01 =
    // 0.083, and BIR33 gives 24 + 6 = 30 pieces, 30.5 + 7.5 = 38 and 30 x 0.33 x 0.01 = 0.099.
    // Rows are matched by position, so their order is checked as well.
    struct Atteso
    {
        bool propria;
        const char *articolo, *data;
        double quantita, ettolitri, importo;
        int cliente; // record of CLIENTI
    } attesi[] = {
        {false, "CONCORRENZA", "20260203", 15, 0.083, 30, 2},
        {true, "BIR33", "20260203", 30, 0.099, 38, 3},
        {true, "BIR33", "20260310", -6, -0.0198, -7.5, 2},
    };
    int i = 0;
    for (rs.first(); !rs.eof(); rs.next(), ++i) {
        const Atteso &a = attesi[i];
        const Riga_sellout r = Riga_sellout_da(rs, o.status_per);
        EXPECT_EQ(r.propria, a.propria) << i;
        EXPECT_EQ(r.articolo.trimmed(), QString::fromLatin1(a.articolo)) << i;
        EXPECT_EQ(r.data.toString(QStringLiteral("yyyyMMdd")), QString::fromLatin1(a.data)) << i;
        // Sums of products such as 0.05 + 0.033 are not exact in binary. The tolerance allows for
        // that and is still far below the seventh decimal, the last one written.
        EXPECT_NEAR(r.quantita, a.quantita, 1e-9) << i;
        EXPECT_NEAR(r.ettolitri, a.ettolitri, 1e-9) << i;
        EXPECT_NEAR(r.importo, a.importo, 1e-9) << i;
        EXPECT_EQ(Record_da_rowid(rs.getString("PUNTACLI")), a.cliente) << i;
    }
    // go counts from 0 here, so this is the BIR33 row of 30 pieces. Its unit is "pz" in ARTICOLI
    // and must arrive in capitals, and its summed hectolitres must survive the cut to seven
    // decimals without dropping to 0,0989999.
    rs.go(1);
    EXPECT_EQ(Riga_sellout_da(rs, o.status_per).um.trimmed(), QStringLiteral("PZ"));
    EXPECT_EQ(Numero_sellout(Riga_sellout_da(rs, o.status_per).ettolitri, 7), QStringLiteral("0,0990000"));

    // A reason table without the columns: the reasons' own text, the
    // statement and the engine's words.
    sqltest::makeDbf(dir / "CAUSAMAG.DBF", {{"CODICE", 'N', 3, 0}}, {{"1"}});
    c.disconnect();
    ASSERT_TRUE(c.connect());
    Elimina_tabelle_sellout(t.cartella_lavoro);
    Catena_sql k(c);
    Catena_sellout(k, t, o, QDate(2026, 1, 15), QDate(2026, 3, 20));
    EXPECT_EQ(k.Esegui(rs), Catena_sql::Esito::Errore);
    // Steps are counted from 0, so the two before this one had already run when the reasons
    // failed.
    EXPECT_EQ(k.Passo_fallito(), 2); // after the articles and their blank litres
    // Only the beginning is compared, because what follows INTO depends on the temporary folder
    // and on the engine's own wording.
    EXPECT_TRUE(k.Messaggio().startsWith(
        QStringLiteral("ATTENZIONE !\n\nErrore Selezione Causali SQL.\nFine Lavoro.\n\nSELECT TIPO,CODICE INTO ")))
        << k.Messaggio().toStdString();
}

} // namespace

namespace {

// An own article whose IMPPUNTO is 0 counts no hectolitres and writes "0"
// (not 1 litre a unit); one of 0.5 litres counts 10 x 0.5 x 0.01; one left
// blank counts 1 litre a unit (10 x 1 x 0.01, field 35 "1,00"), a blank
// competing one likewise; by the grouped statement and summed while read.
TEST(EstrattoSellout, ZeroLitresAreNotBlankLitres)
{
    test::TempFolder dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir / "lavoro");
    // ZERO holds a stored 0 while VUOTO has an empty field, which a DBF keeps as blanks; reading
    // both as the number 0 would lose the difference under test. ALTRO is blank too but of neither
    // status, so filling in blank litres must not bring it into the rows.
    sqltest::makeDbf(dir / "ARTICOLI.DBF",
                     {{"CODICE", 'C', 20, 0},
                      {"DESC", 'C', 40, 0},
                      {"STATUSC", 'C', 5, 0},
                      {"UNITA_MISU", 'C', 2, 0},
                      {"IMPPUNTO", 'N', 15, 4}},
                     {{"MEZZO", "MEZZO LITRO", "ZB", "PZ", "0.5"},
                      {"ZERO", "ZERO LITRI", "ZB", "PZ", "0"},
                      {"VUOTO", "LITRI NON DATI", "ZB", "PZ", ""},
                      {"CMEZZO", "ALTRA MEZZO LITRO", "CO", "PZ", "0.5"},
                      {"CVUOTO", "ALTRA NON DATA", "CO", "PZ", ""},
                      {"ALTRO", "ACQUA", "XX", "PZ", ""}});
    sqltest::makeDbf(dir / "CAUSAMAG.DBF",
                     {{"CODICE", 'N', 3, 0}, {"TIPO", 'C', 1, 0}, {"FATTURATO1", 'C', 1, 0}, {"FATTURATO2", 'C', 1, 0}},
                     {{"1", "F", "S", ""}});
    sqltest::makeDbf(dir / "CLIENTI.DBF",
                     {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}, {"COD_PARTIV", 'C', 11, 0}, {"COD_FISCAL", 'C', 16, 0}},
                     {{"1", "2", "09876543210", ""}});
    // With one customer and one day only the article splits the rows: MEZZO, ZERO and VUOTO give
    // one each, CMEZZO and CVUOTO share one, and ALTRO gives none, four in all.
    sqltest::makeDbf(dir / "FATMOV.DBF",
                     {{"TIPO", 'C', 1, 0},
                      {"ARTICOLO", 'C', 20, 0},
                      {"CODCAUSA", 'N', 3, 0},
                      {"DATA", 'D', 8, 0},
                      {"MMCC", 'N', 4, 0},
                      {"SSSS", 'N', 4, 0},
                      {"QTA", 'N', 12, 3},
                      {"IMPXFAT", 'N', 15, 2}},
                     {{"A", "MEZZO", "1", "20260203", "1", "2", "10", "20"},
                      {"A", "ZERO", "1", "20260203", "1", "2", "10", "20"},
                      {"A", "VUOTO", "1", "20260203", "1", "2", "10", "20"},
                      {"A", "CMEZZO", "1", "20260203", "1", "2", "4", "8"},
                      {"A", "CVUOTO", "1", "20260203", "1", "2", "5", "10"},
                      {"A", "ALTRO", "1", "20260203", "1", "2", "7", "7"}});
    const QString radice = QString::fromStdString(dir.path().string());
    Tabelle_sellout t;
    t.articoli = Percorso_tabella_sql(radice, QStringLiteral("ARTICOLI"));
    t.causali = Percorso_tabella_sql(radice, QStringLiteral("CAUSAMAG"));
    t.clienti = Percorso_tabella_sql(radice, QStringLiteral("CLIENTI"));
    t.fatture = Percorso_tabella_sql(radice, QStringLiteral("FATMOV"));
    t.cartella_lavoro = QDir(radice).filePath(QStringLiteral("lavoro"));
    Opzioni_sellout o;
    o.status_per = QStringLiteral("ZB");
    o.status_con = QStringLiteral("CO");
    SqlConnection c;
    c.setConnectPath(dir.path());
    ASSERT_TRUE(c.connect());
    // Both ways run over the same source tables and connection, so a difference between them comes
    // from the flag. The trace names the way that failed, as the assertions are shared.
    for (const bool in_lettura : {true, false}) {
        SCOPED_TRACE(in_lettura ? "summed while read" : "grouped statement");
        o.somme_in_lettura = in_lettura;
        Elimina_tabelle_sellout(t.cartella_lavoro);
        SqlRowSet rs;
        Catena_sql k(c);
        Catena_sellout(k, t, o, QDate(2026, 1, 1), QDate(2026, 12, 31));
        ASSERT_EQ(k.Esegui(rs), Catena_sql::Esito::Fatto) << k.Messaggio().toStdString();
        ASSERT_EQ(rs.recordCount(), 4);
        const struct
        {
            const char *articolo, *ettolitri, *campo35;
        } attesi[] = {
            {"CONCORRENZA", "0,0700000", "9999"}, // 4 x 0.5 x 0.01 + 5 x 1 x 0.01
            {"MEZZO", "0,0500000", "0,50"},
            {"VUOTO", "0,1000000", "1,00"},
            {"ZERO", "0", "0"},
        };
        int i = 0;
        for (rs.first(); !rs.eof(); rs.next(), ++i) {
            const Riga_sellout r = Riga_sellout_da(rs, o.status_per);
            EXPECT_EQ(r.articolo.trimmed(), QString::fromLatin1(attesi[i].articolo)) << i;
            // An empty customer will do, since only the hectolitres and the litres are looked at:
            // fields 6 and 35 of the record, at 5 and 34 in a list counted from 0.
            const QStringList b = Corpo_sellout(r, {});
            // Stops the test before b[34] could be read past the end of a shorter list.
            ASSERT_EQ(b.size(), 36);
            EXPECT_EQ(b[5], QString::fromLatin1(attesi[i].ettolitri)) << i;
            EXPECT_EQ(b[34], QString::fromLatin1(attesi[i].campo35)) << i;
        }
    }
}

} // namespace

namespace {

// Each row of a run, every column as the row set gives its text.
std::vector<std::string> Righe_sellout(SqlConnection &c, const Tabelle_sellout &t, Opzioni_sellout o, bool in_lettura,
                                       const QDate &da, const QDate &a)
{
    // o is a copy, so the flag set here does not reach the caller and the same options can serve
    // both ways.
    o.somme_in_lettura = in_lettura;
    Elimina_tabelle_sellout(t.cartella_lavoro);
    Catena_sql k(c);
    Catena_sellout(k, t, o, da, a);
    SqlRowSet rs;
    // EXPECT and not ASSERT, which needs a function returning void. After a failure the rows are
    // still collected, so the caller's comparison runs too.
    EXPECT_EQ(k.Esegui(rs), Catena_sql::Esito::Fatto) << k.Messaggio().toStdString();
    std::vector<std::string> righe;
    for (rs.first(); !rs.eof(); rs.next()) {
        std::string r;
        // Comparing text is stricter than comparing numbers within a tolerance: the two ways must
        // agree to the last digit shown, and on the customer record in PUNTACLI too. The "|" after
        // each value keeps neighbours apart, so "1" and "23" cannot pass for "12" and "3".
        for (const char *n : {"DATA", "STATUSC", "COD_PARTIV", "COD_FISCAL", "ARTICOLO", "DESCART", "UM", "IMPPUNTO",
                              "QTAPER", "QTAHL", "IMPPER", "PUNTACLI"})
            r += rs.getString(n).toStdString() + '|';
        righe.push_back(r);
    }
    return righe;
}

} // namespace

// The lines summed while read give the grouped statement's rows, row for
// row and in its order: customers of one VAT number merged, an unknown
// one left out, own and competing articles (litres of four decimals), an
// article of neither status, counted, credit and other causals, other
// years and kinds, a deleted line, a group whose quantity sums to 0.
TEST(EstrattoSellout, SummedWhileReadEqualsTheGroupedStatement)
{
    test::TempFolder dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir / "lavoro");
    // 0.3333 and 0.6667 fill the four decimals of IMPPUNTO, so a line like 2.5 x 0.3333 x 0.01 =
    // 0.0083325 runs past them. Rounding each line before adding would then show as a difference
    // from rounding the total.
    sqltest::makeDbf(dir / "ARTICOLI.DBF",
                     {{"CODICE", 'C', 20, 0},
                      {"DESC", 'C', 40, 0},
                      {"STATUSC", 'C', 5, 0},
                      {"UNITA_MISU", 'C', 2, 0},
                      {"IMPPUNTO", 'N', 15, 4}},
                     {{"BIR33", "BIRRA CHIARA 33 CL", "ZB", "pz", "0.3333"},
                      {"FUSTO", "FUSTO LAGER", "ZB", "FU", "30"},
                      {"ZERO", "SENZA LITRI", "ZB", "PZ", "0"},
                      {"CONC1", "ALTRA BIRRA", "CO", "PZ", "0.5"},
                      {"CONC2", "ALTRA BIRRA 66", "CO", "PZ", "0.6667"},
                      {"ALTRO", "ACQUA", "XX", "PZ", "1"}});
    sqltest::makeDbf(dir / "CAUSAMAG.DBF",
                     {{"CODICE", 'N', 3, 0}, {"TIPO", 'C', 1, 0}, {"FATTURATO1", 'C', 1, 0}, {"FATTURATO2", 'C', 1, 0}},
                     {{"1", "F", "S", ""}, {"2", "N", "", "s"}, {"3", "F", "N", "N"}, {"4", "A", "S", ""}});
    // The grouping meets each kind of key: 1/2 and 1/3 share VAT number and fiscal code, 3/1 has a
    // fiscal code alone and 12/7 has neither.
    sqltest::makeDbf(dir / "CLIENTI.DBF",
                     {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}, {"COD_PARTIV", 'C', 11, 0}, {"COD_FISCAL", 'C', 16, 0}},
                     {{"12", "7", "", ""},
                      {"1", "2", "09876543210", "VRDLCU80A01F205X"},
                      {"1", "3", "09876543210", "VRDLCU80A01F205X"},
                      {"3", "1", "", "BNCMRA70A01H501Z"}});
    // The row that starts with "*" has one cell more than there are columns: the mark flags the
    // record as deleted and the values follow it. The BIR33 line of 10 March has quantity 0 but
    // amount 5, so both ways must also agree on a group without pieces that still carries money.
    sqltest::makeDbf(dir / "FATMOV.DBF",
                     {{"TIPO", 'C', 1, 0},
                      {"ARTICOLO", 'C', 20, 0},
                      {"CODCAUSA", 'N', 3, 0},
                      {"DATA", 'D', 8, 0},
                      {"MMCC", 'N', 4, 0},
                      {"SSSS", 'N', 4, 0},
                      {"QTA", 'N', 12, 3},
                      {"IMPXFAT", 'N', 15, 2}},
                     {{"A", "BIR33", "1", "20260203", "12", "7", "7", "30.5"},
                      {"A", "BIR33", "1", "20260203", "1", "2", "5", "7.5"},
                      {"A", "BIR33", "4", "20260203", "1", "3", "2.5", "3.75"}, // same VAT number
                      {"A", "CONC1", "1", "20260203", "1", "2", "10", "20"},
                      {"A", "CONC2", "4", "20260203", "1", "3", "7", "10"},
                      {"A", "CONC2", "2", "20260203", "3", "1", "3", "4"},
                      {"A", "FUSTO", "1", "20260310", "1", "2", "2", "180"},
                      {"A", "FUSTO", "2", "20260310", "1", "2", "2", "180"}, // sums to 0
                      {"A", "ZERO", "1", "20260310", "3", "1", "4", "8"},
                      {"A", "BIR33", "2", "20260310", "3", "1", "0", "5"},
                      {"A", "BIR33", "3", "20260203", "1", "2", "99", "99"},      // not counted
                      {"A", "ALTRO", "1", "20260203", "1", "2", "99", "99"},      // neither status
                      {"A", "BIR33", "1", "20250203", "1", "2", "99", "99"},      // another year
                      {"A", "BIR33", "1", "20260203", "9", "9", "99", "99"},      // no customer
                      {"D", "BIR33", "1", "20260203", "1", "2", "99", "99"},      // another kind
                      {"*", "A", "BIR33", "1", "20260203", "1", "2", "99", "99"}, // deleted
                      {"A", "CONC1", "1", "20261231", "12", "7", "1", "1"}});
    const QString radice = QString::fromStdString(dir.path().string());
    Tabelle_sellout t;
    t.articoli = Percorso_tabella_sql(radice, QStringLiteral("ARTICOLI"));
    t.causali = Percorso_tabella_sql(radice, QStringLiteral("CAUSAMAG"));
    t.clienti = Percorso_tabella_sql(radice, QStringLiteral("CLIENTI"));
    t.fatture = Percorso_tabella_sql(radice, QStringLiteral("FATMOV"));
    t.cartella_lavoro = QDir(radice).filePath(QStringLiteral("lavoro"));
    Opzioni_sellout o;
    o.status_per = QStringLiteral("ZB");
    o.status_con = QStringLiteral("CO");
    SqlConnection c;
    c.setConnectPath(dir.path());
    ASSERT_TRUE(c.connect());
    // A whole year, then a period of one day, whose two ends must both be included to find any
    // line, then a year without lines, where each way still has to finish without an error.
    for (const auto &[da, a] :
         {std::pair{QDate(2026, 1, 1), QDate(2026, 12, 31)}, std::pair{QDate(2026, 2, 3), QDate(2026, 2, 3)},
          std::pair{QDate(2024, 1, 1), QDate(2024, 12, 31)}}) {
        const std::vector<std::string> vecchie = Righe_sellout(c, t, o, false, da, a),
                                       nuove = Righe_sellout(c, t, o, true, da, a);
        // Comparing the vectors whole covers the number of rows and their order as well as the
        // values.
        EXPECT_EQ(nuove, vecchie) << da.toString().toStdString();
        // Two empty results would be equal too, so the periods with lines must give rows. 3
        // February alone leaves four groups: BIR33 for 12/7, BIR33 and the competing articles for
        // the shared VAT number, and the competing credit for 3/1.
        if (da.year() == 2026) {
            EXPECT_GT(vecchie.size(), 3u);
        }
    }
}
