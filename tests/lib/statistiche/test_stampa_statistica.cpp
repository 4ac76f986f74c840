// The statistics print: the built-in layouts printed to PDF for one to four
// levels and read back with pdftotext, the contract's tags and labels, and
// the shipped templates equal to the built-in layouts.

#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/report/report_rule.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/table/table.h"
#include "tests/platform/sql/sql_fixture.h"
#include "tests/support/sessione_prova.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace vorn;

namespace {

// Runs the external pdftotext and returns what it writes to standard output ("-"). With -layout
// the words printed side by side stay on one text line, which the row checks through righeCon rely
// on. The wait has no time limit. If the program can't start, the text comes back empty and the
// checks for expected words fail.
QString testoPdf(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Rows of the turnover by years: GR1 region, GR2 province, GR3 zone, GR4
// the customer's name; amounts of the six years.
SqlRowSet righe()
{
    const char *const campi[] = {"GR1",     "GR2",     "GR3",     "GR4",     "C_RAG",  "C_IND", "C_CAP",
                                 "C_LOC",   "C_PRO",   "C_TEL",   "C_UFF",   "C_FAX",  "C_CEL", "IMPFAT1",
                                 "IMPFAT2", "IMPFAT3", "IMPFAT4", "IMPFAT5", "IMPFAT6"};
    SqlRowSet rs;
    std::vector<SqlColumn> colonne;
    for (const char *c : campi)
        colonne.push_back({c, c[0] == 'I' ? 'N' : 'C', 20, 0});
    rs.setColumns(colonne);
    // Values are matched to columns by position alone; a text too many or too few would shift the
    // amounts into the wrong columns.
    auto riga = [&](std::vector<std::string> testi, std::vector<double> importi) {
        std::vector<SqlValue> r;
        for (auto &t : testi)
            r.push_back(SqlValue::text(t));
        for (double v : importi)
            r.push_back(SqlValue::real(v));
        rs.appendRow(std::move(r));
    };
    // The blank before 20100 is deliberate: the printed address must read "via roma 1 - 20100
    // milano mi", with a single space.
    riga({"NORD", "MI", "Z1", "ROSSI MARIO", "Rossi Mario", "Via Roma 1", " 20100", "Milano", "MI", "02 1", "", "",
          "333"},
         {1234.5, 1000, 0, 0, 0, 10});
    // The empty zone must print as "***", and with no phone set this customer gets no phone line.
    riga({"NORD", "MI", "", "VERDI", "Verdi Srl", "Corso Como 2", "20154", "Milano", "MI", "", "", "", ""},
         {100, 200, 0, 0, 0, 20});
    // Brings the first year to 1234.50 + 100 + 50.25 = 1384.75, the second to 1200 and the sixth
    // to 10 + 20 + 30 = 60, the figures expected on the TOTALI line. It is also the row with
    // office phone and fax but no other phone.
    riga({"SUD", "NA", "Z9", "ESPOSITO", "Esposito", "Via Toledo 3", "80100", "Napoli", "NA", "", "081 5", "081 6", ""},
         {50.25, 0, 0, 0, 0, 30});
    return rs;
}

// A failed load or print leaves the reason in errore and testo empty, so callers check errore
// before looking at the text.
struct Stampa
{
    QString testo, errore;
};

// Prints the fixed rows with the built-in customers' layout and reads the PDF back. Both pipelines
// are attached before the contract is applied, because the contract also reaches them through the
// report: ContractTagsAndDetailTexts finds its level types in their tags.
Stampa stampa(const Contratto_stampa_statistica &contratto, const QString &file)
{
    SqlRowSet rs = righe();
    report::Report r;
    Stampa s;
    if (!r.loadFromXml(Layout_statistica(QStringLiteral("Fatturati Anni a confronto - Clienti.rtm")), &s.errore))
        return s;
    auto pp = Pipeline_stampa_statistica(QStringLiteral("PP_STAMPA"), rs, contratto);
    // The fields and the values of the single row below go by position; DI_PARTITA is the number
    // expected after "P.IVA" in the printed heading.
    report::MemoryPipeline ditta(QStringLiteral("PP_DITTA"),
                                 {QStringLiteral("DI_RAGIONE"), QStringLiteral("DI_INDIRIZ"),
                                  QStringLiteral("DI_CAPCITT"), QStringLiteral("DI_PARTITA")});
    ditta.addRow({XValue::text(QStringLiteral("Ditta Prova Srl")), XValue::text(QStringLiteral("Via Larga 9")),
                  XValue::text(QStringLiteral("20121 Milano")), XValue::text(QStringLiteral("01234567890"))});
    r.attach(pp.get());
    r.attach(&ditta);
    Applica_contratto_stampa(r, contratto);
    if (r.writePdf(file, &s.errore))
        s.testo = testoPdf(file);
    return s;
}

// Builds a contract of livelli levels, with livelli from 1 to 4: the first livelli - 1 come from
// region (3), province (5) and zone (8), and the customer (1) closes the list. So 1 gives the
// customer alone, and 3 gives region, province, customer. Above 4 the loop would run past the end
// of tutti.
Contratto_stampa_statistica contratto(int livelli)
{
    const Livello_stampa tutti[] = {
        {3, Prefisso_livello_fatturati(3)}, {5, Prefisso_livello_fatturati(5)}, {8, Prefisso_livello_fatturati(8)}};
    Contratto_stampa_statistica c;
    for (int k = 0; k < livelli - 1; ++k)
        c.livelli.push_back(tutti[k]);
    c.livelli.push_back({1, {}, true});
    c.anno = 2026;
    c.descrizione = Descrizione_livello_fatturati(1);
    // The last label names no element of the layout. It must be passed over without an error, and
    // its text must not turn up in the print.
    c.etichette = {{QStringLiteral("LBS_INTESTAZIONE"), QStringLiteral("per Regione + Cliente")},
                   {QStringLiteral("LBS_PERIODO"), QStringLiteral("Periodo 2026 - dal 01.01.2026 al 30.06.2026")},
                   {QStringLiteral("LBS_NON_NEL_MODELLO"), QStringLiteral("ignorata")}};
    return c;
}

// Lines of the text holding all the words.
int righeCon(const QString &testo, const QStringList &parole)
{
    // Counts lines, not occurrences, and looks for plain substrings with case respected: "10" is
    // also found inside "100", while "Totale" does not match "TOTALI". An empty word list would
    // count every line.
    int n = 0;
    for (const QString &riga : testo.split(QLatin1Char('\n'))) {
        bool tutte = true;
        for (const QString &p : parole)
            tutte = tutte && riga.contains(p);
        n += tutte ? 1 : 0;
    }
    return n;
}

// Prints the same three rows with one to four levels. The customer rows and the grand total must
// be the same each time, while group headings and group totals appear only for the levels above
// the customer.
TEST(StampaStatistica, BuiltInLayoutForEachLevelCount)
{
    QTemporaryDir dir;
    for (int livelli = 1; livelli <= 4; ++livelli) {
        const Stampa s = stampa(contratto(livelli), dir.filePath(QStringLiteral("l%1.pdf").arg(livelli)));
        ASSERT_TRUE(s.errore.isEmpty()) << s.errore.toStdString();
        const QString &t = s.testo;
        // Carried into each failure message, so that a wrong count shows the level count and the
        // whole printed text.
        const std::string nome = "levels " + std::to_string(livelli) + "\n" + t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("FATTURATI - Anni a Confronto - Clienti"))) << nome;
        EXPECT_TRUE(t.contains(QStringLiteral("P.IVA 01234567890"))) << nome;
        EXPECT_TRUE(t.contains(QStringLiteral("per Regione + Cliente"))) << nome;
        EXPECT_TRUE(t.contains(QStringLiteral("Periodo 2026 - dal 01.01.2026 al 30.06.2026"))) << nome;
        // The six year headings count down from the contract's year, 2026 to 2021, and share one
        // line with the description of the last level.
        EXPECT_EQ(righeCon(t, {"Cliente", "2026", "2025", "2024", "2023", "2022", "2021"}), 1) << nome;
        // The customer in three lines, the phones only when set.
        // Whole units, halves away from zero: 1,234.50 prints 1.235.
        EXPECT_EQ(righeCon(t, {"ROSSI MARIO", "1.235", "1.000", "10"}), 1) << nome;
        EXPECT_TRUE(t.contains(QStringLiteral("via roma 1 - 20100 milano mi"))) << nome;
        EXPECT_TRUE(t.contains(QStringLiteral("tel. 02 1 cell. 333"))) << nome;
        EXPECT_TRUE(t.contains(QStringLiteral("tel.uff. 081 5 fax 081 6"))) << nome;
        EXPECT_EQ(righeCon(t, {"VERDI SRL"}), 1) << nome;
        EXPECT_EQ(righeCon(t, {"corso como 2 - 20154 milano mi"}), 1) << nome;
        // Whole units: 1,384.75 prints 1.385.
        EXPECT_EQ(righeCon(t, {"TOTALI", "1.385", "1.200", "60"}), 1) << nome;
        // Group headings and their sums, one level at a time.
        EXPECT_EQ(righeCon(t, {"Regione : NORD"}), livelli >= 2 ? 1 : 0) << nome;
        EXPECT_EQ(righeCon(t, {"Regione : SUD"}), livelli >= 2 ? 1 : 0) << nome;
        EXPECT_EQ(righeCon(t, {"Provincia : MI"}), livelli >= 3 ? 1 : 0) << nome;
        EXPECT_EQ(righeCon(t, {"Zona : Z1"}), livelli >= 4 ? 1 : 0) << nome;
        // Verdi's blank zone still forms a group of its own, headed by the placeholder.
        EXPECT_EQ(righeCon(t, {"Zona : ***"}), livelli >= 4 ? 1 : 0) << nome;
        // NORD: 1334.50 and 1200.00; the province MI has the same rows.
        // NORD's region and province sum both its rows, its zones one each.
        EXPECT_EQ(righeCon(t, {"Totale", "1.335", "1.200", "30"}), std::min(livelli - 1, 2)) << nome;
        // SUD has one row, so its region, province and zone totals are all 50.25, printed 50, with
        // 30 in the sixth year: one such line for each level above the customer, and none with a
        // single level.
        EXPECT_EQ(righeCon(t, {"Totale", "50", "30"}), livelli - 1) << nome;
        EXPECT_FALSE(t.contains(QStringLiteral("ignorata"))) << nome;
    }
}

// Checks without printing what the contract writes into the report and what texts the pipeline
// computes for a row, then the helper functions on their own.
TEST(StampaStatistica, ContractTagsAndDetailTexts)
{
    SqlRowSet rs = righe();
    report::Report r;
    // The name is in lower case here and in mixed case elsewhere: the lookup of a built-in layout
    // must not depend on case.
    ASSERT_TRUE(r.loadFromXml(Layout_statistica(QStringLiteral("fatturati anni a confronto - clienti.rtm"))));
    // Gives region, province, customer; the next line replaces the customer, so the level types
    // become 3, 5, 13.
    Contratto_stampa_statistica c = contratto(3);
    c.livelli.back() = {13, {}, false}; // the last level an agent, not the customer
    auto pp = Pipeline_stampa_statistica(QStringLiteral("PP_STAMPA"), rs, c);
    report::MemoryPipeline ditta(QStringLiteral("PP_DITTA"), {QStringLiteral("DI_RAGIONE")});
    r.attach(pp.get());
    r.attach(&ditta);
    Applica_contratto_stampa(r, c);
    // The rows' pipeline carries the type of the first level, the company's pipeline that of the
    // last, and the layout the year. Each group carries the type of its own level.
    EXPECT_EQ(pp->tag, 3);
    EXPECT_EQ(ditta.tag, 13);
    EXPECT_EQ(r.layout().tag, 2026);
    EXPECT_EQ(r.group(QStringLiteral("GR1"))->tag, 3);
    EXPECT_EQ(r.group(QStringLiteral("GR2"))->tag, 5);
    EXPECT_EQ(r.group(QStringLiteral("GR3"))->tag, 13);
    EXPECT_EQ(r.element(QStringLiteral("GRUPPO2"))->tag, 5);
    // The sixth year is the contract's year less five: 2026 - 5 = 2021.
    EXPECT_EQ(r.element(QStringLiteral("LBS_ANNO_6"))->text, QStringLiteral("2021"));
    ASSERT_TRUE(pp->first());
    // With three levels the last one reads GR3, which holds "Z1" in the first row. It is blank in
    // the second, hence the "***" expected after next().
    EXPECT_EQ(report::valueText(pp->value(QStringLiteral("LIVELLOC"))), QStringLiteral("Z1"));
    // A group's text is the level's prefix, "Regione : ", followed by the row's value.
    EXPECT_EQ(report::valueText(pp->value(QStringLiteral("TESTO_GR1"))), QStringLiteral("Regione : NORD"));
    EXPECT_EQ(report::valueText(pp->value(QStringLiteral("TESTO_GR2"))), QStringLiteral("Provincia : MI"));
    ASSERT_TRUE(pp->next());
    EXPECT_EQ(report::valueText(pp->value(QStringLiteral("LIVELLOC"))), QStringLiteral("***"));
    // The pipeline hands over the bare number; rounding and thousands separators belong to the
    // layout.
    EXPECT_EQ(report::valueText(pp->value(QStringLiteral("IMPFAT1"))), QStringLiteral("100"));

    // The post code loses its leading blanks, the town both; name and
    // address stay as stored.
    EXPECT_EQ(Righe_cliente_stampa(QStringLiteral("Rossi  "), QStringLiteral("Via Roma 1  "), QStringLiteral("  20100"),
                                   QStringLiteral(" Milano "), QStringLiteral("MI"), {}, {}, {}, {}),
              QStringLiteral("ROSSI  \nvia roma 1   - 20100 milano mi"));
    // The last four arguments are the phones. The two empty ones in the middle must leave neither
    // their label nor extra blanks between "tel." and "cell.".
    EXPECT_EQ(Righe_cliente_stampa(QStringLiteral("Rossi"), QStringLiteral("Via Po"), QStringLiteral("20100"),
                                   QStringLiteral("Milano"), QStringLiteral("MI"), QStringLiteral("02 1"), {}, {},
                                   QStringLiteral("333 2")),
              QStringLiteral("ROSSI\nvia po - 20100 milano mi\ntel. 02 1 cell. 333 2"));
    EXPECT_EQ(Descrizione_livello_fatturati(13), QStringLiteral("Agente"));
    EXPECT_EQ(Descrizione_livello_fatturati(14), QStringLiteral("Mese"));
    EXPECT_EQ(Prefisso_livello_fatturati(10), QStringLiteral("Categoria "));
}

// Prints one customer's card, with twelve months, total and average for each of six years. The
// customer's details come from a pipeline in memory.
TEST(StampaStatistica, CustomerCard)
{
    QTemporaryDir dir;
    SqlRowSet rs;
    std::vector<SqlColumn> colonne{{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 5, 0}, {"RAG_SOC", 'C', 40, 0}};
    std::vector<SqlValue> riga{SqlValue::real(1), SqlValue::real(25), SqlValue::text(std::string("ROSSI MARIO"))};
    // Columns and values are pushed in step, so each value stays under its column. In the first
    // year month m is worth m * 100, from 100 in January to 1200 in December; the other years are
    // zero.
    for (int n = 1; n <= 6; ++n)
        for (int m = 1; m <= 12; ++m) {
            colonne.push_back({QStringLiteral("IMPFAT%1_%2").arg(n).arg(m).toStdString(), 'N', 15, 2});
            riga.push_back(SqlValue::real(n == 1 ? m * 100 : 0));
        }
    // The total and average are given, not computed by the test: 100 * (1 + ... + 12) = 7800, and
    // 7800 / 12 = 650.
    for (int n = 1; n <= 6; ++n) {
        colonne.push_back({QStringLiteral("IMPFAT%1").arg(n).toStdString(), 'N', 15, 2});
        riga.push_back(SqlValue::real(n == 1 ? 7800 : 0));
        colonne.push_back({QStringLiteral("MED_%1").arg(n).toStdString(), 'N', 15, 2});
        riga.push_back(SqlValue::real(n == 1 ? 650 : 0));
    }
    rs.setColumns(colonne);
    rs.appendRow(riga);
    report::Report r;
    ASSERT_TRUE(r.loadFromXml(Layout_statistica(QStringLiteral("Clienti - Scheda Fatturati.rtm"))));
    auto pp = report::rowsetPipeline(QStringLiteral("PP_STAMPA"), rs);
    const QStringList campi_clienti{"RAG_SOC",   "DE_AGG1",  "DE_AGG2",   "COD_PARTIV", "COD_FISCAL",
                                    "TELUFF",    "TELEFONO", "CELLULARE", "TELEFAX",    "EMAIL",
                                    "INDIRIZZO", "CAP",      "LOCALITA",  "PROVINCIA"};
    report::MemoryPipeline clienti(QStringLiteral("PP_CLIENTI"), campi_clienti);
    std::vector<XValue> cliente;
    for (const QString &f : campi_clienti)
        cliente.push_back(XValue::text(f == "RAG_SOC"      ? QStringLiteral("Rossi Mario")
                                       : f == "COD_PARTIV" ? QStringLiteral("IT0999")
                                       : f == "LOCALITA"   ? QStringLiteral("Milano")
                                                           : QString()));
    clienti.addRow(cliente);
    // The company has no row here, and the card must print all the same.
    report::MemoryPipeline ditta(QStringLiteral("PP_DITTA"), {QStringLiteral("DI_RAGIONE")});
    r.attach(pp.get());
    r.attach(&clienti);
    r.attach(&ditta);
    // The card has no grouping levels, so only the year and the labels are set.
    Contratto_stampa_statistica c;
    c.anno = 2026;
    c.etichette = {{QStringLiteral("LBS_DATAELAB"), QStringLiteral("30.12.2026")}};
    Applica_contratto_stampa(r, c);
    const QString file = dir.filePath(QStringLiteral("scheda.pdf"));
    QString errore;
    ASSERT_TRUE(r.writePdf(file, &errore)) << errore.toStdString();
    const QString t = testoPdf(file);
    EXPECT_TRUE(t.contains(QStringLiteral("SCHEDA FATTURATO CLIENTE"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("30.12.2026"))) << t.toStdString();
    // Adding the two counts accepts the name in capitals or as stored, as long as it stands on a
    // single line with the code. The code is MMCC, a slash and SSSS padded to five digits: 1 and
    // 25 give 1/00025.
    EXPECT_EQ(righeCon(t, {"ROSSI MARIO", "Codice", "1/00025"}) + righeCon(t, {"Rossi Mario", "Codice", "1/00025"}), 1)
        << t.toStdString();
    EXPECT_EQ(righeCon(t, {"Partita Iva", "IT0999"}), 1) << t.toStdString();
    EXPECT_EQ(righeCon(t, {"Gennaio", "Dicembre", "TOTALE", "media"}), 1) << t.toStdString();
    // The card keeps two decimals, where the lists print whole units.
    EXPECT_EQ(righeCon(t, {"2026", "100,00", "1.200,00", "7.800,00", "650,00"}), 1) << t.toStdString();
    // A year without turnover still has its line, with zeros rather than blanks.
    EXPECT_EQ(righeCon(t, {"2021", "0,00"}), 1) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("NOTE"))) << t.toStdString();
}

// Quantities of different articles must not be added together. The same two rows are printed under
// three choices of levels, and quantities may appear only on lines that concern a single article.
TEST(StampaStatistica, ArticleQuantitiesOnlyWhereRowsDoNotMixArticles)
{
    SqlRowSet rs;
    std::vector<SqlColumn> colonne{{"GR1", 'C', 30, 0}, {"GR2", 'C', 30, 0}};
    // All six amounts come first, then all six quantities; the two loops in riga below follow the
    // same order.
    for (const char *p : {"IMPFAT", "QTAFAT"})
        for (int n = 1; n <= 6; ++n)
            colonne.push_back({p + std::to_string(n), 'N', 15, 3});
    rs.setColumns(colonne);
    auto riga = [&](const char *g1, const char *g2, double imp, double qta) {
        std::vector<SqlValue> r{SqlValue::text(std::string(g1)), SqlValue::text(std::string(g2))};
        for (int n = 1; n <= 6; ++n)
            r.push_back(SqlValue::real(n == 1 ? imp : 0));
        for (int n = 1; n <= 6; ++n)
            r.push_back(SqlValue::real(n == 1 ? qta : 0));
        rs.appendRow(std::move(r));
    };
    // Both rows fall under G1, whose sums are 1334.5 and 24.5, printed 1.335 and 25 since halves
    // round away from zero.
    riga("G1", "A1 / Vite", 1234.5, 12.5);
    riga("G1", "A2 / Dado", 100, 12);
    // One choice of levels with what it should print. livello_articolo is the position, counted
    // from 1, of type 1 in tipi, or 0 when it is missing: {10, 1} gives 2 and {1, 10} gives 1.
    struct Caso
    {
        std::vector<int> tipi;
        int livello_articolo;
        bool dettaglio, gruppo; // quantities shown
    } casi[] = {
        {{10, 1}, 2, true, false},  // "Gruppo", "Codice e Descrizione"
        {{10, 9}, 0, false, false}, // "Gruppo", "Categoria": no article level
        {{1, 10}, 1, true, true},   // the article first: its groups sum quantities
    };
    QTemporaryDir dir;
    int i = 0;
    for (const Caso &c : casi) {
        report::Report r;
        ASSERT_TRUE(r.loadFromXml(Layout_statistica(QStringLiteral("Fatturati Anni a confronto - Articoli.rtm"))));
        Contratto_stampa_statistica k;
        for (int tipo : c.tipi)
            k.livelli.push_back({tipo, Prefisso_livello_articoli(tipo)});
        k.anno = 2026;
        k.livello_articolo = c.livello_articolo;
        // Set in all three cases, so what differs between the prints comes from the levels and
        // from livello_articolo.
        k.quantita_per_livello = true;
        k.descrizione = Descrizione_livello_articoli(c.tipi.back());
        auto pp = Pipeline_stampa_statistica(QStringLiteral("PP_STAMPA"), rs, k);
        report::MemoryPipeline ditta(QStringLiteral("PP_DITTA"), {QStringLiteral("DI_RAGIONE")});
        r.attach(pp.get());
        r.attach(&ditta);
        Applica_contratto_stampa(r, k);
        const QString file = dir.filePath(QStringLiteral("a%1.pdf").arg(++i));
        QString errore;
        ASSERT_TRUE(r.writePdf(file, &errore)) << errore.toStdString();
        const QString t = testoPdf(file);
        const std::string nome = std::to_string(i) + "\n" + t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("FATTURATO - Anni a Confronto - Articoli"))) << nome;
        EXPECT_EQ(righeCon(t, {"IMPORTO", "QUANTITA'"}), 1) << nome;
        EXPECT_EQ(righeCon(t, {"2026", "2021", "2026", "2021"}), 1) << nome;
        // Whole units ("#,0"): 1.234,50 prints 1.235, 12,5 prints 13.
        EXPECT_EQ(righeCon(t, {"1.235", "13"}), c.dettaglio ? 1 : 0) << nome;
        // The blanks around 100 keep it from matching as part of a longer number.
        EXPECT_EQ(righeCon(t, {" 100 ", "12"}), c.dettaglio ? 1 : 0) << nome;
        EXPECT_EQ(righeCon(t, {"Totale", "1.335", "25"}), c.gruppo ? 1 : 0) << nome;
        // The group's amount is printed in all three cases; only its quantity depends on the
        // levels.
        EXPECT_EQ(righeCon(t, {"Totale", "1.335"}), 1) << nome;
        EXPECT_EQ(righeCon(t, {"TOTALI", "1.335"}), 1) << nome;
        // The grand total runs over both articles, so 25 must not appear there even when the
        // article is the first level.
        EXPECT_FALSE(righeCon(t, {"TOTALI", "25"})) << nome;
        EXPECT_FALSE(t.contains(QStringLiteral("1.234,50"))) << nome;
    }
    EXPECT_EQ(Prefisso_livello_articoli(2), QStringLiteral("Articolo : "));
    EXPECT_EQ(Prefisso_livello_articoli(12), QStringLiteral("Classe di sconto : "));
}

// The customer's details on each card come from the CLIENTI table, which has to move to the record
// named by the printed row's ROWID. The rows take the records out of file order, skip one, and end
// with a row that has no record.
TEST(StampaStatistica, CardsFollowTheirCustomerRecord)
{
    test::TempFolder dir;
    const char *const campi[] = {"RAG_SOC",   "DE_AGG1",  "DE_AGG2",   "COD_PARTIV", "COD_FISCAL",
                                 "TELUFF",    "TELEFONO", "CELLULARE", "TELEFAX",    "EMAIL",
                                 "INDIRIZZO", "CAP",      "LOCALITA",  "PROVINCIA"};
    std::vector<DbfFieldDef> definizioni;
    for (const char *c : campi)
        definizioni.push_back({c, 'C', 30, 0});
    // One value for each of the fourteen names in campi: 0 is RAG_SOC, 3 is COD_PARTIV, and the
    // others stay empty.
    auto cliente = [](const char *nome, const char *partita) {
        std::vector<std::string> r(14);
        r[0] = nome;
        r[3] = partita;
        return r;
    };
    sqltest::makeDbf(
        dir / "CLIENTI.DBF", definizioni,
        {cliente("Primo Spa", "IT0001"), cliente("Secondo Srl", "IT0002"), cliente("Terzo Snc", "IT0003")});
    SqlConnection sql;
    sql.setConnectPath(dir.path());
    ASSERT_TRUE(sql.connect());
    SqlRowSet id;
    // The cards in name order: third, then first; a row without a record.
    ASSERT_TRUE(sql.open("SELECT ROWID, RAG_SOC FROM CLIENTI WHERE RAG_SOC <> 'Secondo Srl' ORDER BY RAG_SOC DESC", id))
        << sql.lastError().toStdString();
    ASSERT_EQ(id.recordCount(), 2);
    SqlRowSet rs;
    std::vector<SqlColumn> colonne{{"ROWID", 'C', 18, 0}, {"MMCC", 'N', 4, 0}, {"SSSS", 'N', 5, 0}};
    for (int n = 1; n <= 6; ++n) {
        for (int m = 1; m <= 12; ++m)
            colonne.push_back({QStringLiteral("IMPFAT%1_%2").arg(n).arg(m).toStdString(), 'N', 15, 2});
        colonne.push_back({QStringLiteral("IMPFAT%1").arg(n).toStdString(), 'N', 15, 2});
        colonne.push_back({QStringLiteral("MED_%1").arg(n).toStdString(), 'N', 15, 2});
    }
    rs.setColumns(colonne);
    // Fills only the three leading columns and pads the rest with zeros. It takes the width from
    // colonne, which must be complete by the time this is called.
    auto riga = [&](const std::string &rowid, int ssss) {
        std::vector<SqlValue> r{SqlValue::text(rowid), SqlValue::real(1), SqlValue::real(ssss)};
        r.resize(colonne.size(), SqlValue::real(0));
        rs.appendRow(std::move(r));
    };
    // position() is 0 on the first row, so Terzo becomes 1/00001 and Primo 1/00002.
    for (bool ok = id.first(); ok && !id.eof(); ok = id.next())
        riga(id.getString("ROWID").toStdString(), int(id.position()) + 1);
    // An empty ROWID stands for a card whose customer has no record.
    riga(std::string(), 3);

    Table clienti;
    clienti.Open(dir / "CLIENTI.DBF");
    report::Report r;
    ASSERT_TRUE(r.loadFromXml(Layout_statistica(QStringLiteral("Clienti - Scheda Fatturati.rtm"))));
    auto pp = report::rowsetPipeline(QStringLiteral("PP_STAMPA"), rs);
    auto pp_clienti = report::tablePipeline(QStringLiteral("PP_CLIENTI"), clienti, true);
    report::MemoryPipeline ditta(QStringLiteral("PP_DITTA"), {QStringLiteral("DI_RAGIONE")});
    r.attach(pp.get());
    r.attach(pp_clienti.get());
    r.attach(&ditta);
    // Must come before writePdf, which runs through the rows: the customer's fields are read from
    // whatever record the table is on when a card prints.
    Collega_clienti_scheda(*pp, clienti, *pp_clienti);
    Applica_contratto_stampa(r, {.anno = 2026});
    const QString file = QString::fromStdString((dir / "schede.pdf").string());
    QString errore;
    ASSERT_TRUE(r.writePdf(file, &errore)) << errore.toStdString();
    // pdftotext ends each page with a form feed, so the split gives one text per page, and the
    // empty piece after the last one is dropped.
    const QStringList pagine = testoPdf(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pagine.size(), 3);
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("Terzo Snc")) && pagine[0].contains(QStringLiteral("IT0003")));
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("1/00001")));
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("Primo Spa")) && pagine[1].contains(QStringLiteral("IT0001")));
    // The card without a record must not go on showing the customer of a card before it. Its
    // number still prints, because it comes from the row and not from the table.
    EXPECT_FALSE(pagine[2].contains(QStringLiteral("Primo Spa")) || pagine[2].contains(QStringLiteral("Terzo Snc")))
        << pagine[2].toStdString();
    EXPECT_TRUE(pagine[2].contains(QStringLiteral("1/00003")));
}

// Loads the same name three times while files are added to the templates folder: with none the
// built-in layout is used, then the shipped file replaces it, then the one prefixed PER_ goes
// before both.
TEST(StampaStatistica, PersonalTemplateFirstThenShippedThenBuiltIn)
{
    QTemporaryDir modelli;
    Sessione s;
    // Points the session at an empty temporary folder, so that no template already on the machine
    // can affect the result.
    s.Area_modelli = modelli.path();
    test::Sessione_prova sessione(s);
    const QString nome = QStringLiteral("Fatturati Anni a confronto - Clienti.rtm");
    report::Report r;
    ASSERT_TRUE(Carica_layout_statistica(r, nome)); // no file: the built-in layout
    EXPECT_EQ(r.layout().title, QStringLiteral("FATTURATI - Anni a Confronto - Clienti"));
    // An empty file name is how a caller can tell that the layout did not come from a file.
    EXPECT_TRUE(r.templateFileName.isEmpty());
    EXPECT_FALSE(r.layout().landscape); // the customers' list is upright
    report::Report articoli;
    ASSERT_TRUE(Carica_layout_statistica(articoli, QStringLiteral("Fatturati Anni a confronto - Articoli.rtm")));
    EXPECT_TRUE(articoli.layout().landscape);
    // Writes the smallest template needed here; its title alone shows which file was loaded. A
    // failed ASSERT inside leaves only this lambda, not the test.
    auto scrivi = [&](const QString &file, const QString &titolo) {
        QFile f(QDir(modelli.path()).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            QStringLiteral("<report title=\"%1\"><band kind=\"detail\" height=\"5\"/></report>").arg(titolo).toUtf8());
    };
    scrivi(nome, QStringLiteral("Spedito"));
    // The same report is loaded again: a new load must replace the layout already there.
    ASSERT_TRUE(Carica_layout_statistica(r, nome));
    EXPECT_EQ(r.layout().title, QStringLiteral("Spedito"));
    scrivi(QStringLiteral("PER_") + nome, QStringLiteral("Personale"));
    ASSERT_TRUE(Carica_layout_statistica(r, nome));
    EXPECT_EQ(r.layout().title, QStringLiteral("Personale"));
    report::Report altro;
    // With neither a file nor a built-in layout of that name, loading reports failure.
    EXPECT_FALSE(Carica_layout_statistica(altro, QStringLiteral("Nessuno.rtm")));
}

// Each built-in layout must have a twin in the source tree's models folder. The two are compared
// as parsed templates, so a difference that parsing drops does not count. Changing either one
// alone makes this fail.
TEST(StampaStatistica, ShippedTemplatesAreTheBuiltInLayouts)
{
    // An unknown name gives an empty layout rather than an error.
    EXPECT_TRUE(Layout_statistica(QStringLiteral("Nessuno.rtm")).isEmpty());
    const QStringList nomi = Nomi_layout_statistica();
    EXPECT_TRUE(nomi.contains(QStringLiteral("Fatturati Anni a confronto - Clienti.rtm")));
    EXPECT_TRUE(nomi.contains(QStringLiteral("Clienti - Scheda Fatturati.rtm")));
    EXPECT_TRUE(nomi.contains(QStringLiteral("Fatturati Anni a confronto - Articoli.rtm")));
    for (const QString &nome : nomi) {
        report::ReportTemplate spedito, interno;
        QString errore;
        ASSERT_TRUE(report::loadTemplate(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome, spedito, &errore))
            << errore.toStdString();
        ASSERT_TRUE(report::fromXml(Layout_statistica(nome), interno, &errore)) << errore.toStdString();
        // EXPECT and not ASSERT, so the loop goes on and one run writes out every layout that
        // differs.
        EXPECT_TRUE(spedito == interno) << nome.toStdString();
        if (!(spedito == interno)) {
            // The built-in layout beside the build, to compare or ship.
            QFile nuovo(QStringLiteral(VORN_BINARY_DIR "/") + nome);
            if (nuovo.open(QIODevice::WriteOnly))
                nuovo.write(Layout_statistica(nome));
        }
    }
}

} // namespace
