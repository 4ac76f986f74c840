// Turnover sources over two year areas, each with its own causals: the
// union's sums per customer (headers) and per article (lines) against
// figures worked by hand, the date windows, the filters, the branches summed
// before the union and the messages for the tables a year lacks; the
// customer chain over them with its intermediates in "#" tables and in DBF
// work tables.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/fatturati/fatturati_clienti.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/fonti_fatturato.h"
#include "lib/statistiche/piattaforma/somme_fonti.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/scripted_services.h"

#include <QFile>
#include <QRegularExpression>

#include <map>
#include <tuple>

using namespace vorn;
using namespace vorn::test;

namespace {

// Causals of 2025 by record number (= code).
enum : int { FAT25 = 1, NOTA25, BANCO25, RESO25, RIC25, SCARICO25 };
// 2024 numbers them otherwise: its 1 is an unload without turnover.
enum : int { SCARICO24 = 1, FAT24, NOTA24, BANCO24, RIC24 };

// One row of a CAUSAMAG table. The four texts go to DESC, TIPO, GIACENZA and FATTURATO1. The
// record carries no code of its own: causali() takes it from the position of the row in its list.
struct Causale
{
    // The turnover flag does not decide alone. Counter sales and returns have it blank and still
    // count in the expected sums, while an unload with the same blank flag and a different tipo
    // does not.
    const char *desc, *tipo, *giacenza, *fatturato;
};

// Two year folders filled with a small, known set of documents, built again for each test because
// googletest makes a new fixture object per test. A test may therefore delete files, append
// records or change the options without disturbing the next one. The amounts are chosen so that a
// document counted wrongly shows in the sums: 999 for the unload invoice, for example.
class FontiFatturato : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The working year belongs to the session, which is shared by the whole process, so
        // TearDown sets it back to 0.
        Sessione_corrente().Anno_lavoro = 2025;
        // The fixture lists its years oldest first: position 0 is 2024, position 1 is 2025.
        a24 = AreaDiLavoro::q(area.anni.at(0));
        a25 = AreaDiLavoro::q(area.anni.at(1));
        // The order of the rows is the numbering: each must stand at the place its constant has in
        // the enum. A row inserted in the middle would shift the codes of those after it, and the
        // documents below would point to other causals.
        causali(a25, {{"FATTURA", "F", "-", "S"},
                      {"NOTA DI CREDITO", "N", "+", "S"},
                      {"VENDITA AL BANCO", "V", "-", ""},
                      {"RESO VENDITA AL BANCO", "J", "+", ""},
                      {"RICEVUTA FISCALE", "I", "-", "S"},
                      {"SCARICO", "S", "-", ""}});
        // The same kinds in another order, so reading 2024 with the causals of 2025 would change
        // the sums: code 2 is an invoice here and a credit note there, so the 400 of 2024 would
        // come out as -400.
        causali(a24, {{"SCARICO", "S", "-", ""},
                      {"FATTURA", "F", "-", "S"},
                      {"NOTA DI CREDITO", "N", "+", "S"},
                      {"VENDITA AL BANCO", "V", "-", ""},
                      {"RICEVUTA FISCALE", "I", "-", "S"}});

        // 2025 headers.
        fattura(a25, 1, {2025, 2, 5}, FAT25, 1, 1025, 1055);
        // Credit notes are stored with positive amounts. The minus in the expected sums comes from
        // the causal, not from the record.
        fattura(a25, 2, {2025, 3, 10}, NOTA25, 1, 200, 210);
        // The one header of the set-up with an agent, so a filter on agent 7 has to leave this
        // document alone.
        fattura(a25, 3, {2025, 4, 15}, FAT25, 2, 300, 300, 7);
        // A causal with no turnover: if it were counted, customer 2 would show 1299 instead of
        // 300.
        fattura(a25, 4, {2025, 4, 20}, SCARICO25, 2, 999, 999);
        // Net 0 but 15 in TIMP: invisible in the ordinary sums, it shows only when goods and
        // charges are summed together, where it is the +15 of the 948.
        fattura(a25, 5, {2025, 4, 21}, FAT25, 1, 0, 15);
        // Movements carry no customer here, so their customer key works out to 0 and the counter
        // sales form a group of their own.
        movimento(a25, 1, {2025, 6, 1}, BANCO25, "V", 50, 61);
        movimento(a25, 2, {2025, 6, 2}, RESO25, "J", 20, 25);
        movimento(a25, 3, {2025, 6, 3}, BANCO25, "J", 7, 7); // a return on an unload: nothing
        // STATO 0 marks a receipt that counts; the next one has 1 and its 40 must stay out of both
        // the headers and the lines.
        ricevuta(a25, 1, {2025, 7, 10}, RIC25, 0, 80, 88);
        ricevuta(a25, 2, {2025, 7, 11}, RIC25, 1, 40, 40); // cancelled

        // 2025 lines.
        riga_fattura(a25, 1, {2025, 2, 5}, FAT25, 1, "A", "ASSE", 2, 600, 650);
        // The invoice lines that count add up to the header's net: 600 + 400 + 25 = 1025. The
        // later comparison of line totals with header totals depends on this, so change the two
        // together.
        riga_fattura(a25, 1, {2025, 2, 5}, FAT25, 1, "A", "VITE", 10, 400, 400);
        // Type "V" like the charge below, yet this one counts, under its own code as article: the
        // code ".2" makes the difference, not the type.
        riga_fattura(a25, 1, {2025, 2, 5}, FAT25, 1, "V", ".2", 1, 25, 25);
        riga_fattura(a25, 1, {2025, 2, 5}, FAT25, 1, "V", ".3", 0, 0, 0);
        riga_fattura(a25, 1, {2025, 2, 5}, FAT25, 1, "V", ".1", 1, 30, 30);       // a charge
        riga_fattura(a25, 1, {2025, 2, 5}, FAT25, 1, "A", "ASSE", 4, 0, 0, "SM"); // a gift
        riga_fattura(a25, 2, {2025, 3, 10}, NOTA25, 1, "A", "ASSE", 1, 200, 200);
        riga_fattura(a25, 3, {2025, 4, 15}, FAT25, 2, "A", "VITE", 1, 300, 300);
        // Nine pieces for 999 on the unload causal: the lines must follow the causal just as the
        // headers do.
        riga_fattura(a25, 4, {2025, 4, 20}, SCARICO25, 2, "A", "ASSE", 9, 999, 999);
        riga_movimento(a25, {2025, 6, 1}, BANCO25, "V", "VITE", 5, 50);
        riga_movimento(a25, {2025, 6, 2}, RESO25, "J", "VITE", 2, 20);
        // Same date, causal, article, quantity and amount as the first invoice line, but TIPOMOV
        // "S" instead of "V" or "J". Counting it would take ASSE in 2025 from 480 to 1080.
        riga_movimento(a25, {2025, 2, 5}, FAT25, "S", "ASSE", 2, 600); // the invoice's own movement
        riga_ricevuta(a25, 1, {2025, 7, 10}, RIC25, "ASSE", 1, 80);
        riga_ricevuta(a25, 2, {2025, 7, 11}, RIC25, "ASSE", 1, 40);
        riga_ricevuta(a25, 9, {2025, 7, 12}, RIC25, "VITE", 3, 12); // its header is missing

        // 2024.
        fattura(a24, 1, {2024, 5, 5}, FAT24, 1, 400, 400);
        // Code 1 is an unload in 2024 and an invoice in 2025. With the wrong year's causals these
        // 500 would be counted for customer 2.
        fattura(a24, 2, {2024, 5, 6}, SCARICO24, 2, 500, 500);
        fattura(a24, 3, {2024, 5, 7}, NOTA24, 2, 100, 100);
        riga_fattura(a24, 1, {2024, 5, 5}, FAT24, 1, "A", "ASSE", 1, 400, 400);
        riga_fattura(a24, 2, {2024, 5, 6}, SCARICO24, 2, "A", "ASSE", 5, 500, 500);
        riga_fattura(a24, 3, {2024, 5, 7}, NOTA24, 2, "A", "VITE", 4, 100, 100);
        for (const char *f : {"RICEVUTE.DBF", "RICMOV.DBF"})
            ASSERT_TRUE(QFile::remove(QDir(a24).filePath(QLatin1String(f))));

        // A whole calendar year, with the same-period option left alone. Tests that need narrower
        // windows replace the whole period, not one bound.
        o.periodo = {.inizio = {2025, 1, 1}, .fine = {2025, 12, 31}};
        // The years to read, the current one first. Further down, the numbered columns of the
        // yearly sums follow the distance from 2025: 1 is 2025, 2 is 2024.
        o.anni = {2025, 2024};
        o.documenti = Documenti_fatturato::Tutti;
        // The temporary table the statement writes and esegui() reads back by this same name.
        // Tests that use the text as a subquery clear it first.
        o.into = QStringLiteral("#FATXXX");
    }
    void TearDown() override { Sessione_corrente().Anno_lavoro = 0; }

    // Opens the table's DBF file, named after the table, in the folder given. ASSERT_TRUE leaves
    // only this helper when it fails: the failure is recorded, but the caller goes on with the
    // table as it is.
    static void apri(Tabella &t, const QString &cartella)
    {
        ASSERT_TRUE(Apri_file_tabella(t, false, t.Nome() + QStringLiteral(".DBF"), {}, cartella, true));
    }
    // Fills the causals of one folder so that code and record number agree.
    static void causali(const QString &cartella, std::initializer_list<Causale> elenco)
    {
        Tabella t(QStringLiteral("CAUSAMAG"));
        apri(t, cartella);
        for (const Causale &c : elenco) {
            // The record is appended first and its code written afterwards, because the code is
            // the record number and aggiungi() returns it only once the record exists.
            const uint32_t r = aggiungi(
                t, {{"DESC", c.desc}, {"TIPO", c.tipo}, {"GIACENZA", c.giacenza}, {"FATTURATO1", c.fatturato}});
            modifica(t, r, {{"CODICE", double(r)}});
        }
    }
    // Appends an invoice header. The first part of the customer code is fixed at 1201, so ssss
    // alone tells the customers apart. SIGLA is written in lower case on purpose: the test on
    // document fields expects it back as "FA".
    static void fattura(const QString &c, int n, QDate d, int causale, int ssss, double tnet, double timp,
                        int agente = 0)
    {
        Tabella t(QStringLiteral("FATTURE"));
        apri(t, c);
        aggiungi(t, {{"NUMERO", n},
                     {"DATA", d},
                     {"CODCAUSA", causale},
                     {"MMCC", 1201},
                     {"SSSS", ssss},
                     {"SIGLA", "fa"},
                     {"CODAGE", agente},
                     {"TNET", tnet},
                     {"TIMP", timp}});
    }
    // Appends the header of a stock movement. tipo is stored in the record besides the causal, so
    // a test can make the two disagree, as the 7 of the "J" movement on a counter sale causal
    // does.
    static void movimento(const QString &c, int n, QDate d, int causale, const char *tipo, double tnet, double timp)
    {
        Tabella t(QStringLiteral("MOVMAG"));
        apri(t, c);
        aggiungi(
            t,
            {{"N_REGISTRA", n}, {"DATA_REG", d}, {"CAUSALE", causale}, {"TIPO", tipo}, {"TNET", tnet}, {"TIMP", timp}});
    }
    // Appends a receipt header, for customer 1201/1 in every case; stato separates the valid ones
    // from the cancelled ones.
    static void ricevuta(const QString &c, int n, QDate d, int causale, int stato, double tnet, double timp)
    {
        Tabella t(QStringLiteral("RICEVUTE"));
        apri(t, c);
        aggiungi(t, {{"NUMERO", n},
                     {"DATA", d},
                     {"CODCAUSA", causale},
                     {"MMCC", 1201},
                     {"SSSS", 1},
                     {"STATO", stato},
                     {"TNET", tnet},
                     {"TIMP", timp}});
    }
    // Appends an invoice line. The turnover is taken from impxfat, not from importo: the first
    // line has 600 and 650, and the expected ASSE figure is built on the 600. No agent is written
    // here, so a filter on the agent has to go through the invoice header.
    static void riga_fattura(const QString &c, int n, QDate d, int causale, int ssss, const char *tipo,
                             const char *articolo, double qta, double impxfat, double importo, const char *um = "")
    {
        Tabella t(QStringLiteral("FATMOV"));
        apri(t, c);
        aggiungi(t, {{"NUMERO", n},
                     {"DATA", d},
                     {"CODCAUSA", causale},
                     {"MMCC", 1201},
                     {"SSSS", ssss},
                     {"TIPO", tipo},
                     {"ARTICOLO", articolo},
                     {"DESC", "riga"},
                     {"QTA", qta},
                     {"IMPXFAT", impxfat},
                     {"IMPORTO", importo},
                     {"UM", um}});
    }
    // Appends a movement line. The kind that decides whether it counts goes to TIPOMOV; TIPO is
    // "A" throughout. The one amount fills both the net and the gross column, so these lines
    // cannot show which of the two is read.
    static void riga_movimento(const QString &c, QDate d, int causale, const char *tipomov, const char *articolo,
                               double qta, double netto)
    {
        Tabella t(QStringLiteral("MOVDET"));
        apri(t, c);
        aggiungi(t, {{"DATA_REG", d},
                     {"CAUSALE", causale},
                     {"TIPO", "A"},
                     {"TIPOMOV", tipomov},
                     {"ARTICOLO", articolo},
                     {"QTA", qta},
                     {"IMPORTONET", netto},
                     {"IMPORTO", netto}});
    }
    // Appends a receipt line. No header is needed for it: number 9 is written without one and its
    // 12 still counts.
    static void riga_ricevuta(const QString &c, int n, QDate d, int causale, const char *articolo, double qta,
                              double impxfat)
    {
        Tabella t(QStringLiteral("RICMOV"));
        apri(t, c);
        aggiungi(t, {{"NUMERO", n},
                     {"DATA", d},
                     {"CODCAUSA", causale},
                     {"MMCC", 1201},
                     {"SSSS", 1},
                     {"TIPO", "A"},
                     {"ARTICOLO", articolo},
                     {"QTA", qta},
                     {"IMPXFAT", impxfat},
                     {"IMPORTO", impxfat}});
    }

    // Runs the statement into #FATXXX and sums it by year and key.
    using Somme = std::map<std::tuple<int, QString>, std::pair<double, double>>;
    // righe chooses between the lines and the headers. The statement is built from the current o,
    // run, and grouped by the year of DATA and by chiave, an SQL expression over the columns of
    // #FATXXX. Each entry holds the net amount and the quantity. If testo is given it receives the
    // statement, for tests that check its wording.
    Somme esegui(bool righe, const QString &chiave, QStringList *testo = nullptr)
    {
        // Loaded on every call, since the tests change o.anni between calls and the lines need
        // other tables than the headers.
        Anni_precedenti anni;
        anni.Carica({.anno = 2025,
                     .anni = o.anni,
                     .tabelle = righe ? Fonti_fatturato::Tabelle_righe() : Fonti_fatturato::Tabelle_testate()});
        // Building the text fills par as it goes, so the values must be read after the text is
        // made and passed on together with that same text.
        Parametri_sql par;
        const QStringList l = righe ? fonti.Righe(o, anni, par) : fonti.Testate(o, anni, par);
        // Copied before the early return, so a test can also see that no statement was made.
        if (testo)
            *testo = l;
        Somme s;
        // With no table to read the statement is empty; there is nothing to run and no #FATXXX to
        // query, so the result is an empty map.
        if (l.isEmpty())
            return s;
        SqlConnection c;
        c.setReadOnly(true);
        c.setConnectPath(area.anno());
        EXPECT_TRUE(c.connect());
        SqlRowSet rs;
        // The statement and the query after it go through the same connection, because the "#"
        // table the first one writes is a temporary one that the second has to find.
        EXPECT_TRUE(c.open(std::vector<QString>(l.begin(), l.end()), rs, par.Valori()))
            << c.lastError().toStdString() << "\n"
            << l.join(QLatin1Char('\n')).toStdString();
        // The headers have no quantity to sum; a constant 0 keeps the second figure of each pair
        // comparable.
        const QString q = righe ? QStringLiteral("SUM(QTA)") : QStringLiteral("0");
        // The year comes from the date of the row and not from the folder it was read in, so a
        // 2024 document stored in the 2025 tables lands under 2024.
        EXPECT_TRUE(c.open(QStringLiteral("SELECT YEAR(DATA) AS ANNO,%1 AS K,SUM(TNET) AS T,%2 AS Q FROM #FATXXX "
                                          "GROUP BY 1,2")
                               .arg(chiave, q),
                           rs))
            << c.lastError().toStdString();
        // The key is trimmed so that padding in a text column does not get in the way of the
        // expected keys.
        for (rs.first(); !rs.eof(); rs.next())
            s[{int(rs.getInteger("ANNO")), rs.getString("K").trimmed()}] = {rs.getDouble("T"), rs.getDouble("Q")};
        return s;
    }

    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QString a24, a25;
    // The options the statement is built from. SetUp gives the starting values; each test changes
    // what it needs before calling esegui().
    Opzioni_fatturato o;
    Fonti_fatturato fonti;
};

// Text is joined with || in this dialect: a '+' outside a quoted literal
// would add strings as numbers.
bool senzaPiuSuTesti(const QStringList &righe)
{
    // Taken by copy, because the quoted parts are cut out of it. Each row is examined alone, so a
    // literal has to open and close within one row.
    for (QString l : righe) {
        l.remove(QRegularExpression(QStringLiteral("'[^']*'")));
        if (l.contains(QLatin1Char('+')))
            return false;
    }
    return true;
}

// The customer as a single number: 1201 and 1 give 1201 * 10000 + 1 = 12010001. A row with both
// parts at 0 gives 0, which is the key the counter sales are expected under.
const QString kCliente = QStringLiteral("CAST(MMCC AS INTEGER)*10000+CAST(SSSS AS INTEGER)");
const QString kArticolo = QStringLiteral("ARTICOLO");

// The base case for headers, with all kinds of documents and both years.
TEST_F(FontiFatturato, HeadersPerCustomerWithEachYearsOwnCausals)
{
    QStringList testo;
    const Somme s = esegui(false, kCliente, &testo);
    // 2025: A 1025 - 200 + 80 (receipt); B 300; the counter 50 - 20.
    // 2024: A 400; B's unload (causal 1 there) nothing, its credit note -100.
    const Somme attese{{{2025, "12010001"}, {905, 0}},
                       {{2025, "12010002"}, {300, 0}},
                       {{2025, "0"}, {30, 0}},
                       {{2024, "12010001"}, {400, 0}},
                       {{2024, "12010002"}, {-100, 0}}};
    // The whole map is compared, so an extra group fails as much as a wrong sum. The figures are
    // whole numbers, which a double holds exactly.
    EXPECT_EQ(s, attese);
    EXPECT_EQ(testo.last(), QStringLiteral("ORDER BY 1 "));
    EXPECT_TRUE(senzaPiuSuTesti(testo));
    // The union has several branches but one target: INTO may appear in one row only.
    EXPECT_EQ(testo.filter(QStringLiteral("INTO #FATXXX")).size(), 1);
    // The receipts of 2024 are missing, once.
    ASSERT_EQ(fonti.Avvisi().size(), 1);
    EXPECT_EQ(fonti.Avvisi()[0], QStringLiteral("ATTENZIONE !\n\nIl file Ricevute riferito all'anno 2024 è "
                                                "inesistente in\narea \" ") +
                                     a24 + QStringLiteral(" \""));
}

// One option per case against the same documents. The second figure of every pair is 0 because
// headers have no quantity.
TEST_F(FontiFatturato, HeaderOptionsAmountAgentCustomerAndWindows)
{
    struct Caso
    {
        const char *nome;
        // Changes a fresh copy of the base options; whatever it leaves untouched keeps the value
        // from SetUp.
        std::function<void(Opzioni_fatturato &)> imposta;
        Somme attese;
    } casi[] = {
        // TIMP: A 1055 - 210 + 15 + 88; the counter 61 - 25.
        {"TIMP",
         [](Opzioni_fatturato &x) { x.merce_e_spese = true; },
         {{{2025, "12010001"}, {948, 0}},
          {{2025, "12010002"}, {300, 0}},
          {{2025, "0"}, {36, 0}},
          {{2024, "12010001"}, {400, 0}},
          {{2024, "12010002"}, {-100, 0}}}},
        {"agente 7", [](Opzioni_fatturato &x) { x.agente = 7; }, {{{2025, "12010002"}, {300, 0}}}},
        {"cliente 1201/1",
         [](Opzioni_fatturato &x) {
             // Both halves of the code are set. The counter sales, having no customer, disappear
             // together with customer 2.
             x.mmcc = 1201;
             x.ssss = 1;
         },
         {{{2025, "12010001"}, {905, 0}}, {{2024, "12010001"}, {400, 0}}}},
        {"solo vendite al banco",
         [](Opzioni_fatturato &x) { x.documenti = Documenti_fatturato::Vendite_dettaglio; },
         {{{2025, "0"}, {30, 0}}}},
        // March 2025 and, without the same period, the whole of 2024.
        {"marzo",
         [](Opzioni_fatturato &x) {
             // Narrowing the period cuts only the current year: in March 2025 there is just the
             // credit note, hence -200, while 2024 still brings its 400 and -100 from May.
             x.periodo = {.inizio = {2025, 3, 1}, .fine = {2025, 3, 31}};
         },
         {{{2025, "12010001"}, {-200, 0}}, {{2024, "12010001"}, {400, 0}}, {{2024, "12010002"}, {-100, 0}}}},
        {"marzo stesso periodo",
         [](Opzioni_fatturato &x) {
             // Now the window of 2024 is March as well. Its documents are all of May, so no 2024
             // row is left.
             x.periodo = {.inizio = {2025, 3, 1}, .fine = {2025, 3, 31}, .stesso_periodo = true};
         },
         {{{2025, "12010001"}, {-200, 0}}}},
        // Year 1 alone: its tables hold no earlier year's documents here.
        {"un anno",
         [](Opzioni_fatturato &x) { x.anni = {2025}; },
         {{{2025, "12010001"}, {905, 0}}, {{2025, "12010002"}, {300, 0}}, {{2025, "0"}, {30, 0}}}},
    };
    const Opzioni_fatturato base = o;
    for (const Caso &c : casi) {
        // Starting again from base keeps one case's options from leaking into the next.
        o = base;
        c.imposta(o);
        EXPECT_EQ(esegui(false, kCliente), c.attese) << c.nome;
    }
}

// The base case for lines. Each kind of line that must stay out carries an amount or a quantity of
// its own wherever possible, so the total shows which one slipped in.
TEST_F(FontiFatturato, LinesPerArticleCountTheRightKindsOnce)
{
    QStringList testo;
    const Somme s = esegui(true, kArticolo, &testo);
    EXPECT_TRUE(senzaPiuSuTesti(testo));
    // Five branches need four UNION ALL. The receipts of 2024 give no branch, because their files
    // were removed.
    EXPECT_EQ(testo.filter(QStringLiteral("UNION ALL")).size(), 4); // 2025: three sources; 2024: invoices, movements
    // ASSERT 2025: 600 - 200 + 80 + the gift 0; quantity 2 - 1 + 1 + 4.
    // VITE 2025: 400 + 300 + 50 - 20 + 12 (receipt line without header);
    // 10 + 1 + 5 - 2 + 3.
    // The invoice's own movement, the charge, the ".3" line, the cancelled
    // receipt and the unload invoice do not count.
    const Somme attese{{{2025, "ASSE"}, {480, 6}},
                       {{2025, "VITE"}, {742, 17}},
                       {{2025, ".2"}, {25, 1}},
                       {{2024, "ASSE"}, {400, 1}},
                       {{2024, "VITE"}, {-100, -4}}};
    EXPECT_EQ(s, attese);
    ASSERT_EQ(fonti.Avvisi().size(), 1);
    EXPECT_TRUE(
        fonti.Avvisi()[0].startsWith(QStringLiteral("ATTENZIONE !\n\nIl file Ricevute riferito all'anno 2024")));

    // Totals per article equal the header totals where every document has
    // lines: the invoices of both years.
    o.documenti = Documenti_fatturato::Fatture;
    // A constant as key puts all the lines of a year in one group. For 2025 they are 600 + 400 +
    // 25 - 200 + 300 = 1125, the same as the headers; the fifth invoice has no lines, but its net
    // is 0.
    const Somme f = esegui(true, QStringLiteral("''"));
    EXPECT_EQ(f.at({2025, ""}).first, 1025 - 200 + 300);
    EXPECT_EQ(f.at({2024, ""}).first, 400 - 100);
}

// The options that apply to lines. Two of them give ASSE the quantity 2 for different reasons: one
// drops the gift line since its amount is 0, the other keeps quantities to goods and leaves the 4
// gift pieces out. The amount stays 480 both times.
TEST_F(FontiFatturato, LineOptionsZeroLinesQuantityRuleArticleAndRange)
{
    struct Caso
    {
        const char *nome;
        std::function<void(Opzioni_fatturato &)> imposta;
        Somme attese;
    } casi[] = {
        {"senza righe a zero",
         [](Opzioni_fatturato &x) { x.escludi_zero = true; },
         {{{2025, "ASSE"}, {480, 2}},
          {{2025, "VITE"}, {742, 17}},
          {{2025, ".2"}, {25, 1}},
          {{2024, "ASSE"}, {400, 1}},
          {{2024, "VITE"}, {-100, -4}}}},
        {"quantità della sola merce",
         [](Opzioni_fatturato &x) { x.quantita_merce = true; },
         {{{2025, "ASSE"}, {480, 2}},
          {{2025, "VITE"}, {742, 17}},
          {{2025, ".2"}, {25, 1}},
          {{2024, "ASSE"}, {400, 1}},
          {{2024, "VITE"}, {-100, -4}}}},
        {"articolo",
         [](Opzioni_fatturato &x) { x.articolo = QStringLiteral(" vite"); },
         {{{2025, "VITE"}, {742, 17}}, {{2024, "VITE"}, {-100, -4}}}},
        {"intervallo",
         [](Opzioni_fatturato &x) {
             // Both ends are included, as ASSE is itself the upper one. VITE sorts after it and
             // ".2" before "A", so neither remains.
             x.primo_articolo = QStringLiteral("A");
             x.ultimo_articolo = QStringLiteral("ASSE");
         },
         {{{2025, "ASSE"}, {480, 6}}, {{2024, "ASSE"}, {400, 1}}}},
        // Agent: invoice lines of its invoices, through the header.
        {"agente", [](Opzioni_fatturato &x) { x.agente = 7; }, {{{2025, "VITE"}, {300, 1}}}},
        {"cliente 1201/2",
         [](Opzioni_fatturato &x) {
             // Customer 2 has one counted line in 2025 and the credit note in 2024; the unload
             // lines of both years belong to this customer too and still stay out.
             x.mmcc = 1201;
             x.ssss = 2;
         },
         {{{2025, "VITE"}, {300, 1}}, {{2024, "VITE"}, {-100, -4}}}},
    };
    const Opzioni_fatturato base = o;
    for (const Caso &c : casi) {
        o = base;
        c.imposta(o);
        EXPECT_EQ(esegui(true, kArticolo), c.attese) << c.nome;
    }
}

// With the document fields asked for, the lines carry columns of their invoice header; the ".2"
// line of the first invoice is used to look at them.
TEST_F(FontiFatturato, DocumentFieldsComeFromTheHeader)
{
    // Only invoices, so no other source contributes rows to the check.
    o.documenti = Documenti_fatturato::Fatture;
    o.campi_documento = true;
    o.tlor = true;
    Anni_precedenti anni;
    anni.Carica({.anno = 2025, .anni = {2025}, .tabelle = Fonti_fatturato::Tabelle_righe()});
    Parametri_sql par;
    const QStringList l = fonti.Righe(o, anni, par);
    SqlConnection c;
    c.setConnectPath(area.anno());
    ASSERT_TRUE(c.connect());
    SqlRowSet rs;
    ASSERT_TRUE(c.open(std::vector<QString>(l.begin(), l.end()), rs, par.Valori())) << c.lastError().toStdString();
    // DESC is in brackets because it is a reserved word of SQL. The grouping on SIGLA also shows
    // that the line found one header value and not several.
    ASSERT_TRUE(c.open(QStringLiteral("SELECT SIGLA,SUM(TLOR) AS L,SUM(TNET) AS T,MAX([DESC]) AS D FROM #FATXXX "
                                      "WHERE ARTICOLO='.2' GROUP BY 1"),
                       rs));
    ASSERT_EQ(rs.recordCount(), 1);
    rs.first();
    // The header holds "fa": the text arrives in capitals.
    EXPECT_EQ(rs.getString("SIGLA"), QStringLiteral("FA"));
    EXPECT_EQ(rs.getDouble("L"), 25);
    // The line was stored with the description "riga"; for a ".2" line the source puts this fixed
    // text in its place.
    EXPECT_EQ(rs.getString("D"), QStringLiteral("Codice Libero"));
}

// A source whose table cannot be found in the current area is left out with a message, and the
// request does not fail.
TEST_F(FontiFatturato, MissingTablesOfTheCurrentAreaShowX)
{
    // Counter sales are read from MOVMAG. With this file gone and no other kind of document
    // requested, no branch remains and the statement is empty.
    ASSERT_TRUE(QFile::remove(QDir(a25).filePath(QStringLiteral("MOVMAG.DBF"))));
    o.documenti = Documenti_fatturato::Vendite_dettaglio;
    o.anni = {2025};
    QStringList testo;
    EXPECT_TRUE(esegui(false, kCliente, &testo).empty());
    EXPECT_TRUE(testo.isEmpty()) << testo.join(QLatin1Char(10)).toStdString();
    ASSERT_EQ(fonti.Avvisi().size(), 1);
    // For the current area the message shows "X" where, for 2024, it showed the folder. The second
    // paragraph names what is left out of the turnover because of it.
    EXPECT_EQ(fonti.Messaggio(), QStringLiteral("ATTENZIONE !\n\nIl file Movimenti riferito all'anno 2025 è "
                                                "inesistente in\narea \" X \"\n\nIl fatturato delle Vendite al "
                                                "Dettaglio dell'anno 2025 non verrà considerato."));
}

// Pure date arithmetic, with no tables. Finestra(n) gives the window n years back, 0 being the
// period itself.
TEST(PeriodoFatturato, WindowsMoveBackWholeYearsOrTheSamePeriod)
{
    const Periodo_fatturato bisestile{.inizio = {2024, 1, 1}, .fine = {2024, 2, 29}, .stesso_periodo = true};
    EXPECT_TRUE(bisestile.Parziale());
    EXPECT_EQ(bisestile.Finestra(0), std::pair(QDate(2024, 1, 1), QDate(2024, 2, 29)));
    // 2023 has no 29 February, so the end falls back to the 28th; four years back, in 2020, the
    // 29th exists again.
    EXPECT_EQ(bisestile.Finestra(1), std::pair(QDate(2023, 1, 1), QDate(2023, 2, 28)));
    EXPECT_EQ(bisestile.Finestra(4), std::pair(QDate(2020, 1, 1), QDate(2020, 2, 29)));
    // Without the same period an earlier window is the entire calendar year, even if the current
    // one is a single month.
    const Periodo_fatturato marzo{.inizio = {2024, 3, 1}, .fine = {2024, 3, 31}};
    EXPECT_EQ(marzo.Finestra(2), std::pair(QDate(2022, 1, 1), QDate(2022, 12, 31)));
    // From 1 January to 31 December is not a partial period.
    EXPECT_FALSE((Periodo_fatturato{.inizio = {2024, 1, 1}, .fine = {2024, 12, 31}}.Parziale()));
}

} // namespace

// Grouping inside each branch may change how many rows reach the union but not the sums by year
// and key. The ungrouped results are taken first and serve as the reference for month and year,
// both with sums made while reading and with sums made in SQL.
TEST_F(FontiFatturato, BranchesSummedBeforeTheUnionKeepEveryYearsSums)
{
    const Somme testate = esegui(false, kCliente), righe = esegui(true, kArticolo);
    for (Raggruppa_fonti r : {Raggruppa_fonti::Mese, Raggruppa_fonti::Anno}) {
        o.raggruppa = r;
        EXPECT_EQ(esegui(false, kCliente), testate) << int(r);
        EXPECT_EQ(esegui(true, kArticolo), righe) << int(r);
        // The same as SQL branches.
        o.somme_in_lettura = false;
        QStringList testo;
        EXPECT_EQ(esegui(false, kCliente, &testo), testate) << int(r);
        // One grouping per branch, three for 2025 and two for 2024, cutting the date with SUBSTR;
        // the branches are summed separately before they are joined.
        EXPECT_EQ(testo.filter(QStringLiteral("GROUP BY SUBSTR(")).size(), 5); // 2025: 3 sources; 2024: 2
        EXPECT_TRUE(senzaPiuSuTesti(testo));
        EXPECT_EQ(esegui(true, kArticolo), righe) << int(r);
        // Put back before the next round, which must start with the sums made while reading.
        o.somme_in_lettura = true;
    }
    // Lines per article alone: the customer columns 0, the sums the same.
    o.clienti = false;
    // The loop leaves the grouping by year in force, so this checks lines that are grouped and
    // also without customer.
    EXPECT_EQ(esegui(true, kArticolo), righe);
    // With both customer columns at 0 the key is 0 * 10000 + 0, so every group must read "0".
    const Somme c = esegui(true, kCliente);
    for (const auto &[k, v] : c)
        EXPECT_EQ(std::get<1>(k), QStringLiteral("0"));
}

namespace {

// The rows of a result, each "value|..." (with "NAME=" before each value
// when nomi), the numbers in the format given.
QStringList Testi_righe(SqlRowSet &rs, bool nomi, char formato, int cifre)
{
    // Turns rows into text so that two results can be compared as lists and a difference can be
    // read in the test output.
    QStringList out;
    for (rs.first(); !rs.eof(); rs.next()) {
        QStringList r;
        for (int i = 0; i < rs.columnCount(); ++i) {
            const SqlValue &v = rs.value(i);
            // Texts are quoted and NULL is spelled out, so the text '0', the number 0 and a null
            // stay distinct in the comparison.
            r << (nomi ? QString::fromStdString(rs.column(i).name) + QLatin1Char('=') : QString()) +
                     (v.type == SqlValue::Null   ? QStringLiteral("NULL")
                      : v.type == SqlValue::Text ? QLatin1Char('\'') + QString::fromStdString(v.s) + QLatin1Char('\'')
                                                 : QString::number(v.toDouble(), formato, cifre));
        }
        out << r.join(u'|');
    }
    return out;
}

// Every row of #FATXXX after the statement, each "type:value|...", sorted.
QStringList Righe_fatxxx(const QStringList &l, const std::vector<SqlValue> &valori,
                         const std::filesystem::path &cartella)
{
    // Runs the statement and reads the table it wrote on the same connection. Names are included
    // with the values, so a column in another position or under another name makes the lists
    // differ.
    SqlConnection c;
    c.setReadOnly(true);
    c.setConnectPath(cartella);
    EXPECT_TRUE(c.connect());
    SqlRowSet rs;
    // An empty statement writes no table, so querying it would be an error; the result is simply
    // no rows.
    if (l.isEmpty())
        return {};
    EXPECT_TRUE(c.open(std::vector<QString>(l.begin(), l.end()), rs, valori)) << c.lastError().toStdString();
    EXPECT_TRUE(c.open(QStringLiteral("SELECT * FROM #FATXXX"), rs)) << c.lastError().toStdString();
    // Seventeen significant digits identify a double exactly: even a difference in the last bit of
    // a sum shows.
    QStringList out = Testi_righe(rs, true, 'g', 17);
    // The select has no ORDER BY, so the order of its rows means nothing here and is removed
    // before the comparison.
    out.sort();
    return out;
}

} // namespace

// The branches summed while their records are read give the rows of the
// grouped SQL branches, value for value: credit notes, counter sales and
// returns, receipts (a cancelled one, one without header), the invoice's
// own stock movement left out, ".2", ".3" and gift lines, blank numbers, a
// deleted line, document fields from a header in either case or missing.
TEST_F(FontiFatturato, SumsReadFromTheRecordsEqualTheSqlBranches)
{
    {
        // The block ends the life of this table object before riga_fattura() opens the same file
        // again.
        Tabella t(QStringLiteral("FATMOV"));
        apri(t, a25);
        // Blank quantity and amounts.
        aggiungi(t, {{"NUMERO", 3},
                     {"DATA", QDate(2025, 4, 15)},
                     {"CODCAUSA", FAT25},
                     {"MMCC", 1201},
                     {"SSSS", 2},
                     {"TIPO", "A"},
                     {"ARTICOLO", "VITE"}});
        // Deleted.
        const uint32_t r = aggiungi(t, {{"NUMERO", 3},
                                        {"DATA", QDate(2025, 4, 15)},
                                        {"CODCAUSA", FAT25},
                                        {"MMCC", 1201},
                                        {"SSSS", 2},
                                        {"TIPO", "A"},
                                        {"ARTICOLO", "VITE"},
                                        {"QTA", 50},
                                        {"IMPXFAT", 5000}});
        // The record must be current and locked before it is marked deleted. Its 50 pieces and
        // 5000 are large beside the other lines, so a reader that overlooked the deletion mark
        // would be noticed.
        t.Go(r);
        ASSERT_TRUE(t.Rlock(r));
        t.Delete();
        t.Unlock(0);
    }
    // Amounts 20 and 22 differ, and the unit is in lower case: the two ways of reading must pick
    // the same column and treat the text alike.
    riga_fattura(a25, 3, {2025, 4, 15}, FAT25, 2, "A", "VITE", 2, 20, 22, "pz");
    riga_fattura(a25, 8, {2025, 4, 15}, FAT25, 2, "A", "VITE", 3, 33, 33); // its header "FA"
    riga_fattura(a25, 9, {2025, 4, 16}, FAT25, 2, "A", "ASSE", 1, 11, 11); // no header
    // The line has the credit note causal while the header of number 3 has the invoice one, so the
    // two readers must also agree on which causal decides.
    riga_fattura(a25, 3, {2025, 4, 15}, NOTA25, 2, "V", ".2", 1, 5, 5);    // ".2" of a credit note
    // This must stay the last header appended before the next block, which reaches it through
    // RecCount().
    fattura(a25, 8, {2025, 4, 15}, FAT25, 2, 33, 33, 7);
    {
        Tabella t(QStringLiteral("FATTURE"));
        apri(t, a25);
        // RecCount() is the header of invoice 8. The leading blank in the address is deliberate:
        // both readers have to hand on the same text.
        modifica(t, t.RecCount(), {{"SIGLA", "FA"}, {"DESTINATAR", " Magazzino nord"}, {"CONS_LOCAL", "Milano"}});
        t.Unlock(0);
        // Blank amounts.
        aggiungi(t, {{"NUMERO", 10}, {"DATA", QDate(2025, 5, 1)}, {"CODCAUSA", FAT25}, {"MMCC", 1201}, {"SSSS", 1}});
    }
    {
        Tabella t(QStringLiteral("FATMOV"));
        apri(t, a25);
        // Two records before the last is the line of invoice 8: the lines of 9 and of the ".2"
        // credit note were appended after it.
        modifica(t, t.RecCount() - 2, {{"GARANZIA", "s"}});
        t.Unlock(0);
    }
    // No expected figures here: the grouped SQL branches provide them, so the cases only have to
    // vary the options.
    struct Caso
    {
        const char *nome;
        std::function<void(Opzioni_fatturato &)> imposta;
    } casi[] = {
        {"base", [](Opzioni_fatturato &) {}},
        {"TIMP", [](Opzioni_fatturato &x) { x.merce_e_spese = true; }},
        {"agente", [](Opzioni_fatturato &x) { x.agente = 7; }},
        {"cliente",
         [](Opzioni_fatturato &x) {
             x.mmcc = 1201;
             x.ssss = 2;
         }},
        {"vendite al banco", [](Opzioni_fatturato &x) { x.documenti = Documenti_fatturato::Vendite_dettaglio; }},
        {"ricevute", [](Opzioni_fatturato &x) { x.documenti = Documenti_fatturato::Ricevute; }},
        {"stesso periodo",
         [](Opzioni_fatturato &x) {
             x.periodo = {.inizio = {2025, 2, 1}, .fine = {2025, 4, 15}, .stesso_periodo = true};
         }},
        {"un anno", [](Opzioni_fatturato &x) { x.anni = {2025}; }},
        {"per articolo", [](Opzioni_fatturato &x) { x.clienti = false; }},
        {"righe a zero, quantità della merce",
         [](Opzioni_fatturato &x) {
             x.escludi_zero = true;
             x.quantita_merce = true;
         }},
        {"campi del documento, lordo",
         [](Opzioni_fatturato &x) {
             x.documenti = Documenti_fatturato::Fatture;
             x.campi_documento = true;
             x.tlor = true;
         }},
    };
    const Opzioni_fatturato base = o;
    for (const Caso &c : casi)
        for (Raggruppa_fonti r : {Raggruppa_fonti::Anno, Raggruppa_fonti::Mese})
            for (bool righe : {false, true}) {
                // Options, case and grouping are set again for every combination. The case comes
                // after the reset and before the years are loaded, because some cases change
                // o.anni.
                o = base;
                c.imposta(o);
                o.raggruppa = r;
                Anni_precedenti anni;
                anni.Carica({.anno = 2025,
                             .anni = o.anni,
                             .tabelle = righe ? Fonti_fatturato::Tabelle_righe() : Fonti_fatturato::Tabelle_testate()});
                QStringList attese, lette;
                // SQL first, then the reader, with everything else equal. Each pass has its own
                // parameters because its statement has its own text.
                for (bool in_lettura : {false, true}) {
                    o.somme_in_lettura = in_lettura;
                    Parametri_sql par;
                    const QStringList l = righe ? fonti.Righe(o, anni, par) : fonti.Testate(o, anni, par);
                    // Makes sure the two passes really took different ways: the table functions
                    // whose names begin with FATTURATO_ may occur only in the second. Without
                    // this, comparing SQL with SQL would pass too.
                    EXPECT_EQ(l.join(QString()).contains(QStringLiteral("FATTURATO_")), in_lettura) << c.nome;
                    (in_lettura ? lette : attese) = Righe_fatxxx(l, par.Valori(), area.anno());
                }
                // Two empty lists would be equal, so a case that selects nothing must not pass as
                // a success.
                EXPECT_FALSE(attese.isEmpty()) << c.nome;
                EXPECT_EQ(lette, attese) << c.nome << (righe ? " righe " : " testate ") << int(r);
            }

    // A connection kept to the current area reads no file of 2024's.
    o = base;
    o.raggruppa = Raggruppa_fonti::Anno;
    Anni_precedenti anni;
    anni.Carica({.anno = 2025, .anni = o.anni, .tabelle = Fonti_fatturato::Tabelle_righe()});
    Parametri_sql par;
    const QStringList l = fonti.Righe(o, anni, par);
    SqlConnection sql;
    sql.setConnectPath(area.anno());
    // Only the folder of 2025 is allowed, while the statement also names files of 2024. Connecting
    // succeeds; it is running the statement that must be refused.
    sql.setAllowedFolders({area.anno()});
    ASSERT_TRUE(sql.connect());
    EXPECT_FALSE(sql.exec(std::vector<QString>(l.begin(), l.end()), nullptr, par.Valori()));
    // The kind of error matters: a syntax error or a file that cannot be opened would also make
    // exec() return false.
    EXPECT_EQ(sql.lastErrorKind(), SqlConnection::ErrorKind::Refused) << sql.lastError().toStdString();
    EXPECT_TRUE(sql.lastError().contains(QStringLiteral("percorso esterno"))) << sql.lastError().toStdString();
}

namespace {

// The rows of a select in the order given, each "value|...".
// Compact: held as the statistics hold their results; dirette, how many
// reads came from a table function straight.
QStringList Righe_in_ordine(const QString &select, const std::vector<SqlValue> &valori,
                            const std::filesystem::path &cartella, bool compatto = false, uint64_t *dirette = nullptr)
{
    SqlConnection c;
    c.setReadOnly(true);
    c.setConnectPath(cartella);
    EXPECT_TRUE(c.connect());
    SqlRowSet rs;
    // Set before the query is opened, as it decides how the rows will be held.
    rs.setCompact(compatto);
    EXPECT_TRUE(c.open(select, rs, valori)) << c.lastError().toStdString();
    // Read after the open, when the count includes the select just run.
    if (dirette)
        *dirette = c.directReads();
    // Six decimals instead of all digits: the sums compared here are added in different orders,
    // which may change the last bits of a double. The rows are not sorted, so their order is part
    // of the comparison.
    return Testi_righe(rs, false, 'f', 6);
}

} // namespace

// The lines of every branch summed at once per year and key give the sums
// per year of the SQL branches grouped on the same key, in its order, on
// every kind of line and on a key cut to some of the columns.
TEST_F(FontiFatturato, YearlySumsReadFromTheRecordsEqualTheSqlBranchesGrouped)
{
    riga_fattura(a25, 9, {2025, 4, 16}, FAT25, 2, "A", "ASSE", 1, 11, 11); // no header
    riga_fattura(a25, 3, {2025, 4, 15}, NOTA25, 2, "V", ".2", 1, 5, 5);    // ".2" of a credit note
    // Keys equal but for the agent, and but for the delivery address.
    fattura(a25, 21, {2025, 6, 1}, FAT25, 2, 10, 10, 7);
    // 22 and 23 share customer and agent and differ only in the delivery address set below; 21
    // differs from them in the agent. A key that keeps those columns must separate them, a shorter
    // one must merge them.
    fattura(a25, 22, {2025, 6, 1}, FAT25, 2, 20, 20, 3);
    fattura(a25, 23, {2025, 6, 1}, FAT25, 2, 30, 30, 3);
    // Amounts 10, 11 and 12, one piece each: merged they give 33 and 3 pieces, and a wrong split
    // shows in the amounts.
    for (int n : {21, 22, 23})
        riga_fattura(a25, n, {2025, 6, 1}, FAT25, 2, "A", "BULLONE", 1, n - 11, n - 11);
    {
        Tabella t(QStringLiteral("FATTURE"));
        apri(t, a25);
        // Record 3 is the third invoice of the set-up, since headers are numbered in the order
        // they are appended; the last record is invoice 23.
        modifica(t, 3, {{"SIGLA", "fa"}, {"DESTINATAR", "Magazzino"}});
        modifica(t, t.RecCount(), {{"DESTINATAR", "Cantiere"}});
        t.Unlock(0);
    }
    // Ties a bit of the key mask to the column it keeps.
    struct Chiave
    {
        int bit;
        const char *colonna;
    };
    // The order of the rows matters: it becomes the order of GROUP BY and ORDER BY, against which
    // the order of the keys coming from the function is checked.
    const Chiave chiavi[] = {{Anni_somme_mmcc, "MMCC"},         {Anni_somme_ssss, "SSSS"},
                             {Anni_somme_articolo, "ARTICOLO"}, {Anni_somme_tipo, "TIPO"},
                             {Anni_somme_desc, "[DESC]"},       {Anni_somme_sigla, "SIGLA"},
                             {Anni_somme_codage, "CODAGE"},     {Anni_somme_destinatar, "DESTINATAR"}};
    struct Caso
    {
        const char *nome;
        std::function<void(Opzioni_fatturato &)> imposta;
    } casi[] = {
        {"base", [](Opzioni_fatturato &) {}},
        {"cliente",
         [](Opzioni_fatturato &x) {
             x.mmcc = 1201;
             x.ssss = 2;
         }},
        {"stesso periodo",
         [](Opzioni_fatturato &x) {
             x.periodo = {.inizio = {2025, 2, 1}, .fine = {2025, 4, 15}, .stesso_periodo = true};
         }},
        {"per articolo", [](Opzioni_fatturato &x) { x.clienti = false; }},
        {"righe a zero, quantità della merce",
         [](Opzioni_fatturato &x) {
             x.escludi_zero = true;
             x.quantita_merce = true;
         }},
        {"campi del documento", [](Opzioni_fatturato &x) { x.campi_documento = true; }},
        {"agente", [](Opzioni_fatturato &x) { x.agente = 7; }},
    };
    const Opzioni_fatturato base = o;
    for (const Caso &c : casi)
        for (int tenute : {int(Anni_somme_tutte), Anni_somme_mmcc | Anni_somme_ssss | Anni_somme_articolo,
                           int(Anni_somme_articolo), Anni_somme_sigla | Anni_somme_codage}) {
            // Into is cleared because the statement goes between parentheses in a FROM, where a
            // select that writes a table cannot stand.
            o = base;
            c.imposta(o);
            o.raggruppa = Raggruppa_fonti::Anno;
            o.into.clear();
            // The mask decides both the columns of the comparison query and, through chiavi_anni,
            // the key the reader keeps; the two must come from the same value.
            QStringList colonne;
            for (const Chiave &k : chiavi)
                if (tenute & k.bit)
                    colonne << QLatin1String(k.colonna);
            const QString gruppi = colonne.join(u',');
            Anni_precedenti anni;
            anni.Carica({.anno = 2025, .anni = o.anni, .tabelle = Fonti_fatturato::Tabelle_righe()});

            // The reference: branches grouped by SQL, then grouped once more on the chosen key.
            o.somme_in_lettura = false;
            Parametri_sql par;
            const QString unione = fonti.Righe(o, anni, par).join(QString());
            QStringList somme;
            // Twelve sums, amounts first and then quantities, from 2025 down to 2020. A row adds
            // its value to the year its date falls in and 0 to the others.
            for (const char *x : {"TNET", "QTA"})
                for (int k = 0; k < 6; ++k)
                    somme << QStringLiteral("SUM(IIF(DATA BETWEEN '%1-01-01' AND '%1-12-31',%2,0))")
                                 .arg(2025 - k)
                                 .arg(QLatin1String(x));
            const QStringList attese = Righe_in_ordine(
                QStringLiteral("SELECT %1,%2 FROM (%3) GROUP BY %1 ORDER BY %1").arg(gruppi, somme.join(u','), unione),
                par.Valori(), area.anno());

            o.somme_in_lettura = true;
            // One row per key with the years side by side, instead of a row per year: the reader
            // does the work of the IIF sums above.
            o.somme_anni = true;
            o.chiavi_anni = tenute;
            // Checks that these options can be served by the yearly sums at all before building on
            // them.
            ASSERT_TRUE(Fonti_fatturato::Somme_anni(o));
            Parametri_sql par_anni;
            const QString anni_letti = fonti.Righe(o, anni, par_anni).join(QString());
            EXPECT_TRUE(anni_letti.contains(QStringLiteral("FATTURATO_ANNI"))) << c.nome;
            somme.clear();
            // Same order as the reference sums, so the values stand in the same positions of the
            // row text: IMPFAT1 against 2025, IMPFAT6 against 2020, then the quantities.
            for (const char *x : {"IMPFAT", "QTAFAT"})
                for (int k = 1; k <= 6; ++k)
                    somme << QStringLiteral("SUM(%1%2)").arg(QLatin1String(x)).arg(k);
            const QStringList lette = Righe_in_ordine(QStringLiteral("SELECT %1,%2 FROM (%3) GROUP BY %1 ORDER BY %1")
                                                          .arg(gruppi, somme.join(u','), anni_letti),
                                                      par_anni.Valori(), area.anno());
            EXPECT_FALSE(attese.isEmpty()) << c.nome;
            EXPECT_EQ(lette, attese) << c.nome << " " << tenute;
            // The keys come in the order SQLite sorts them in (LIMIT keeps
            // the subquery whole, so that SQLite sorts).
            const QString chiavi_lette = QStringLiteral("SELECT %1 FROM (%2)").arg(gruppi, anni_letti);
            EXPECT_EQ(
                Righe_in_ordine(chiavi_lette, par_anni.Valori(), area.anno()),
                Righe_in_ordine(QStringLiteral("SELECT * FROM (%1 LIMIT -1) ORDER BY %2").arg(chiavi_lette, gruppi),
                                par_anni.Valori(), area.anno()))
                << c.nome << " " << tenute;
            // On a key of unique values the rows are the groups, in their order.
            if (tenute == (Anni_somme_mmcc | Anni_somme_ssss | Anni_somme_articolo)) {
                // Turns "SUM(IMPFAT1)" into "IMPFAT1" by removing the function name and the
                // bracket. The query then has no grouping, so it equals the reference only if the
                // reader gives each key once.
                somme.replaceInStrings(QStringLiteral("SUM("), QString());
                somme.replaceInStrings(QStringLiteral(")"), QString());
                const QString semplice =
                    QStringLiteral("SELECT %1,%2 FROM (%3) ORDER BY %1").arg(gruppi, somme.join(u','), anni_letti);
                EXPECT_EQ(Righe_in_ordine(semplice, par_anni.Valori(), area.anno()), attese) << c.nome;
                // Held compact, the same rows straight from the function.
                uint64_t dirette = 0;
                EXPECT_EQ(Righe_in_ordine(semplice, par_anni.Valori(), area.anno(), true, &dirette), attese) << c.nome;
                // Shows that the compact read took the direct way; equal rows alone would not
                // tell.
                EXPECT_EQ(dirette, 1u) << c.nome;
            }
        }
}

// With the latest line the yearly sums count each key's lines and keep its
// greatest PREULT key, as SQL counts and takes the maximum over the same
// lines: on the same date the greater text wins (9,75 over 12,5), a blank
// price reads 0. Only the causals with a turnover flag.
TEST_F(FontiFatturato, LatestLineAndCountsReadFromTheRecordsEqualTheSql)
{
    // Two lines of the same article, customer and date, so the date cannot decide which is the
    // latest; the price text has to. DADO follows with no price.
    riga_fattura(a25, 6, {2025, 8, 1}, FAT25, 1, "A", "VITE", 1, 10, 10);
    riga_fattura(a25, 6, {2025, 8, 1}, FAT25, 1, "A", "VITE", 2, 20, 20);
    riga_fattura(a25, 6, {2025, 8, 1}, FAT25, 1, "A", "DADO", 1, 5, 5);
    {
        Tabella t(QStringLiteral("FATMOV"));
        apri(t, a25);
        const uint32_t n = t.RecCount();
        // The three lines just appended are n - 2, n - 1 and n: 12.5 with a discount of 10 goes to
        // the first VITE line and 9.75 to the second. Record 1 is the first ASSE line of the
        // set-up.
        modifica(t, n - 2, {{"PREZZO", 12.5}, {"SCONTO1", 10}});
        modifica(t, n - 1, {{"PREZZO", 9.75}});
        modifica(t, 1, {{"PREZZO", 300}, {"SCONTO2", 2.5}, {"SCONTOLIST", 1}});
        t.Unlock(0);
    }
    o.into.clear();
    // Keeps to causals with the turnover flag, so the unflagged counter sales and unloads take no
    // part in counts or prices.
    o.causale_fatturato = true;
    o.prezzo_ultimo = true;
    Anni_precedenti anni;
    anni.Carica({.anno = 2025, .anni = o.anni, .tabelle = Fonti_fatturato::Tabelle_righe()});
    const QString chiave = QStringLiteral("MMCC,SSSS,ARTICOLO");

    // The lines one by one.
    Parametri_sql par;
    // No grouping is chosen yet, so the union still gives single lines and the SQL below can count
    // them.
    const QString unione = fonti.Righe(o, anni, par).join(QString());
    QStringList somme;
    // Adding 1 for a line inside the year and 0 otherwise makes the sum a count of lines, for 2025
    // and then 2024.
    for (int k = 0; k < 2; ++k)
        somme << QStringLiteral("SUM(IIF(DATA BETWEEN '%1-01-01' AND '%1-12-31',1,0))").arg(2025 - k);
    somme << QStringLiteral("MAX(DATA)") << QStringLiteral("MAX(PREULT)");
    const QStringList attese = Righe_in_ordine(
        QStringLiteral("SELECT %1,%2 FROM (%3) GROUP BY %1 ORDER BY %1").arg(chiave, somme.join(u','), unione),
        par.Valori(), area.anno());

    // From here the same options are summed by the reader, on the key customer and article that
    // the reference query groups by.
    o.raggruppa = Raggruppa_fonti::Anno;
    o.somme_anni = true;
    o.chiavi_anni = Anni_somme_mmcc | Anni_somme_ssss | Anni_somme_articolo;
    ASSERT_TRUE(Fonti_fatturato::Somme_anni(o));
    Parametri_sql par_anni;
    const QString anni_letti = fonti.Righe(o, anni, par_anni).join(QString());
    // Counts, latest date and latest price come ready from the reader, in the column order of the
    // reference, with no grouping around them.
    const QStringList lette = Righe_in_ordine(
        QStringLiteral("SELECT %1,NRIGHE1,NRIGHE2,DATAULT,PREULT FROM (%2) ORDER BY %1").arg(chiave, anni_letti),
        par_anni.Valori(), area.anno());
    EXPECT_EQ(lette.join(u'\n').toStdString(), attese.join(u'\n').toStdString());
    // The cases above are in it: VITE of customer 1 on 01.08.2025 at 9,75.
    EXPECT_TRUE(lette.join(u'\n').contains(QStringLiteral("2025-08-01") + QString(11, u' ') + QStringLiteral("9.75")))
        << lette.join(u'\n').toStdString();
}

// In one period every line of the windows, of any year, sums into the
// first year's columns; with no bounds at all the lines without a date too.
TEST_F(FontiFatturato, OnePeriodSumsEveryLineOfItsWindow)
{
    // Both lines are in the 2025 table: one has an empty date and the other is of the year before.
    // Amounts 7 and 3 make clear which of them entered the sum.
    riga_fattura(a25, 1, QDate(), FAT25, 1, "A", "DADO", 1, 7, 7);
    riga_fattura(a25, 1, {2024, 12, 31}, FAT25, 1, "A", "DADO", 1, 3, 3);
    struct Caso
    {
        // Dates as numbers of the form yyyymmdd. 0 with 99999999 stands for no bounds.
        int da, a;
        // An upper bound alone is enough to leave the undated line out: the third case expects 3,
        // not 10.
        double dado, asse;
    } casi[] = {
        // DADO: 7 undated, 3 of 2024; ASSE: 600 - 200 of the credit note, the 4 gifts at 0.
        {0, 99999999, 10, 400},
        {20250101, 99999999, 0, 400},
        {0, 20241231, 3, 0},
    };
    for (const Caso &c : casi) {
        // The plan is filled by hand here, to reach the reader with windows that the year-based
        // options do not produce.
        Piano_somme_fonti p;
        p.righe = true;
        p.clienti = false;
        p.causale_fatturato = true;
        p.anno_somme = 1;
        p.periodo_unico = true;
        p.chiavi = Anni_somme_articolo;
        // A single window for all years; whatever falls in it goes to the first amount column.
        p.finestre = {{c.da, c.a}};
        // One branch: the invoice lines of 2025 with the causals of the same folder. Receipts and
        // movements are not read, so ASSE is 400 here and not 480.
        p.rami = {{Fonte_somme::Fatture, QDir(a25).filePath(QStringLiteral("FATMOV.DBF")), QString(),
                   QDir(a25).filePath(QStringLiteral("CAUSAMAG.DBF"))}};
        // The table function must be known before the connection that uses it is opened, inside
        // Righe_in_ordine().
        Registra_somme_fonti();
        Parametri_sql par;
        // The three placeholders are created from left to right, and par keeps their values in
        // that order.
        const QString testo = par.Testo(p.Testo()), minimo = par.Intero(0), massimo = par.Intero(0);
        const QStringList righe =
            Righe_in_ordine(QStringLiteral("SELECT ARTICOLO,IMPFAT1 FROM FATTURATO_ANNI(%1,%2,%3) "
                                           "WHERE ARTICOLO IN ('DADO','ASSE') ORDER BY 1")
                                .arg(testo, minimo, massimo),
                            par.Valori(), area.anno());
        // A key with no line in the window gives no row, not a row at 0, so the expected list
        // leaves it out. ASSE comes before DADO, as in the query.
        QStringList attese;
        if (c.asse != 0)
            attese << QStringLiteral("'ASSE'|%1").arg(c.asse, 0, 'f', 6);
        if (c.dado != 0)
            attese << QStringLiteral("'DADO'|%1").arg(c.dado, 0, 'f', 6);
        EXPECT_EQ(righe.join(u' ').toStdString(), attese.join(u' ').toStdString()) << c.da << " " << c.a;
    }
}

// More keys than the yearly sums' first table holds (it grows while the
// lines are read): every key once, with its sums, in its order.
TEST_F(FontiFatturato, YearlySumsOfManyKeysEqualTheSqlBranches)
{
    {
        Tabella m(QStringLiteral("FATMOV"));
        apri(m, a25);
        // 3000 lines over 1500 articles. In the first half the customer is 1; in the second, odd
        // lines go to customer 2. So k = 1502 adds to the key of k = 2, while k = 1501 opens a new
        // one beside k = 1: 1500 + 750 = 2250 keys.
        for (int k = 0; k < 3000; ++k) {
            // Each article twice, in two customers or two lines of one.
            const QString articolo = QStringLiteral("M%1").arg(k % 1500, 4, 10, QLatin1Char('0'));
            // Days stop at 28, so every month gives a valid date. Quantity and amount vary with
            // different periods, so swapped lines would rarely cancel out.
            aggiungi(m, {{"NUMERO", 100 + k},
                         {"DATA", QDate(2025, 1 + k % 12, 1 + k % 28)},
                         {"CODCAUSA", FAT25},
                         {"MMCC", 1201},
                         {"SSSS", 1 + (k / 1500) * (k % 2)},
                         {"TIPO", "A"},
                         {"ARTICOLO", articolo},
                         {"DESC", "riga"},
                         {"QTA", 1 + k % 3},
                         {"IMPXFAT", 10 + k % 7},
                         {"IMPORTO", 10 + k % 7}});
        }
    }
    o.raggruppa = Raggruppa_fonti::Anno;
    o.into.clear();
    Anni_precedenti anni;
    anni.Carica({.anno = 2025, .anni = o.anni, .tabelle = Fonti_fatturato::Tabelle_righe()});
    const QString gruppi = QStringLiteral("MMCC,SSSS,ARTICOLO");
    // The reference comes from the SQL branches; only two years are compared, as only 2025 and
    // 2024 hold documents.
    o.somme_in_lettura = false;
    Parametri_sql par;
    const QString unione = fonti.Righe(o, anni, par).join(QString());
    QStringList somme;
    for (const char *x : {"TNET", "QTA"})
        for (int k = 0; k < 2; ++k)
            somme << QStringLiteral("SUM(IIF(DATA BETWEEN '%1-01-01' AND '%1-12-31',%2,0))")
                         .arg(2025 - k)
                         .arg(QLatin1String(x));
    const QStringList attese = Righe_in_ordine(
        QStringLiteral("SELECT %1,%2 FROM (%3) GROUP BY %1 ORDER BY %1").arg(gruppi, somme.join(u','), unione),
        par.Valori(), area.anno());

    o.somme_in_lettura = true;
    o.somme_anni = true;
    o.chiavi_anni = Anni_somme_mmcc | Anni_somme_ssss | Anni_somme_articolo;
    Parametri_sql par_anni;
    const QString anni_letti = fonti.Righe(o, anni, par_anni).join(QString());
    // No ORDER BY and no GROUP BY: uniqueness and order of the keys have to come from the reader,
    // also after its table has grown.
    const QStringList lette =
        Righe_in_ordine(QStringLiteral("SELECT %1,IMPFAT1,IMPFAT2,QTAFAT1,QTAFAT2 FROM (%2)").arg(gruppi, anni_letti),
                        par_anni.Valori(), area.anno(), true);
    // Proves that the number of keys is as large as intended, so the equality below is not reached
    // on a handful of rows.
    EXPECT_GT(attese.size(), 2000);
    EXPECT_EQ(lette, attese);
}

// Per article and description alone the keys are looked up a few lines
// ahead of their sums: over several blocks of records, with keys met again
// far apart, more keys than the first table holds, accented and lower-case
// texts, free-code, skipped and deleted lines, the sums and the keys'
// order are those of the SQL branches.
TEST_F(FontiFatturato, YearlySumsPerArticleAndDescriptionEqualTheSqlBranches)
{
    {
        // Each article under two of them, most pairs ordered otherwise by their bytes.
        const char *const descrizioni[] = {"pèrno", "àrgo", " perno", "pfrno", "bar", "Perno", "pérno", "àrgo"};
        // The nine lines of the set-up stay in the file before these, so line k is record k + 10.
        Tabella m(QStringLiteral("FATMOV"));
        apri(m, a25);
        for (int k = 0; k < 4000; ++k) {
            // The two marks can fall on the same line, as at k = 0; the free code wins then, since
            // it is tested first.
            const bool libero = k % 97 == 0, saltata = k % 89 == 0;
            const QString articolo = libero    ? QStringLiteral(".2")
                                     : saltata ? QStringLiteral(".3")
                                               : QStringLiteral("M%1").arg(k % 1500, 4, 10, QLatin1Char('0'));
            // Odd lines are dated 2024 though they lie in the 2025 table. The description shifts
            // by three places from k = 3000 on: article M0001 has "àrgo" at k = 1 and "bar" at k =
            // 3001, thus a second key far from the first. IMPXFAT has a quarter more than IMPORTO,
            // so using the wrong column shows.
            aggiungi(m, {{"NUMERO", 100 + k / 3},
                         {"DATA", QDate(2025 - k % 2, 1 + k % 12, 1 + (k / 3) % 28)},
                         {"CODCAUSA", k % 13 == 0 ? NOTA25 : FAT25},
                         {"MMCC", 1201},
                         {"SSSS", 1 + k % 2},
                         {"TIPO", libero         ? "V"
                                  : k % 101 == 0 ? "V"
                                                 : "A"},
                         {"ARTICOLO", articolo},
                         {"DESC", descrizioni[(k % 1500) % 5 + k / 3000 * 3]},
                         {"QTA", 1 + k % 3},
                         {"IMPXFAT", 10 + k % 7 + 0.25},
                         {"IMPORTO", 10 + k % 7}});
        }
        // Record 1234 is k = 1224, an ordinary article line, well inside the file and away from
        // its ends. It is locked before the deletion and written out before the lock is released.
        m.Go(1234);
        m.Rlock(m.RecNo());
        m.Delete();
        m.Commit();
        m.Unlock(0);
    }
    o.raggruppa = Raggruppa_fonti::Anno;
    o.into.clear();
    // Without customers the key is only article and description, so lines of customers 1 and 2
    // come together.
    o.clienti = false;
    Anni_precedenti anni;
    anni.Carica({.anno = 2025, .anni = o.anni, .tabelle = Fonti_fatturato::Tabelle_righe()});
    const QString gruppi = QStringLiteral("ARTICOLO,[DESC]");
    o.somme_in_lettura = false;
    Parametri_sql par;
    const QString unione = fonti.Righe(o, anni, par).join(QString());
    QStringList somme;
    for (const char *x : {"TNET", "QTA"})
        for (int k = 0; k < 2; ++k)
            somme << QStringLiteral("SUM(IIF(DATA BETWEEN '%1-01-01' AND '%1-12-31',%2,0))")
                         .arg(2025 - k)
                         .arg(QLatin1String(x));
    // SQL sorts by its own rules for accents, case and leading blanks; the reader has to give the
    // same order, and the comparison at the end checks it.
    const QStringList attese = Righe_in_ordine(
        QStringLiteral("SELECT %1,%2 FROM (%3) GROUP BY %1 ORDER BY %1").arg(gruppi, somme.join(u','), unione),
        par.Valori(), area.anno());

    o.somme_in_lettura = true;
    o.somme_anni = true;
    o.chiavi_anni = Anni_somme_articolo | Anni_somme_desc;
    ASSERT_TRUE(Fonti_fatturato::Somme_anni(o));
    Parametri_sql par_anni;
    const QString anni_letti = fonti.Righe(o, anni, par_anni).join(QString());
    ASSERT_TRUE(anni_letti.contains(QStringLiteral("FATTURATO_ANNI")));
    // Rows taken as they come, with no sorting, and held compact.
    const QStringList lette =
        Righe_in_ordine(QStringLiteral("SELECT %1,IMPFAT1,IMPFAT2,QTAFAT1,QTAFAT2 FROM (%2)").arg(gruppi, anni_letti),
                        par_anni.Valori(), area.anno(), true);
    // With fewer keys the growth of the reader's table would not be put to the test.
    EXPECT_GT(attese.size(), 2000);
    EXPECT_EQ(lette, attese);
}

// All six windows are written whatever years are read: a 2024 invoice kept
// in the 2025 tables counts under 2024 also with 2025 alone. Windows that
// touch are written as one stretch; the same period keeps six.
TEST_F(FontiFatturato, EveryWindowIsWrittenWhateverTheYearsRead)
{
    // Dated 1 September so that it falls both in the whole of 2024 and in the September window
    // used below.
    fattura(a25, 6, {2024, 9, 1}, FAT25, 1, 70, 70);
    const struct
    {
        QList<int> anni;
        // Here a24 is the amount expected for customer 1 in 2024, not the folder of the fixture
        // with the same name.
        double a24;
        int rami;
    } casi[] = {{{2025, 2024}, 400 + 70, 5}, {{2025}, 70, 3}};
    for (const auto &c : casi) {
        o.anni = c.anni;
        o.periodo = {.inizio = {2025, 1, 1}, .fine = {2025, 12, 31}};
        QStringList testo;
        Somme s = esegui(false, kCliente, &testo);
        EXPECT_EQ(s.at({2024, "12010001"}).first, c.a24) << c.rami;
        // The six whole years touch and become a single BETWEEN per branch: five with both years,
        // three with 2025 alone.
        EXPECT_EQ(testo.join(QString()).count(QStringLiteral(" BETWEEN ")), c.rami);
        // Six Septembers have gaps between them and cannot be joined, so each branch tests six
        // windows: 30 conditions in the first case and 18 in the second.
        o.periodo = {.inizio = {2025, 9, 1}, .fine = {2025, 9, 30}, .stesso_periodo = true};
        s = esegui(false, kCliente, &testo);
        // The 400 of 2024 is of May and drops out; the 70 stored in the 2025 table remains in both
        // cases.
        EXPECT_EQ(s.at({2024, "12010001"}).first, 70) << c.rami;
        EXPECT_EQ(testo.join(QString()).count(QStringLiteral(" BETWEEN ")), 6 * c.rami);
    }
}

namespace {

// The customer chain run as the statistics frame runs it: the intermediates
// written, the last statement read; each result row "GR1: IMPFAT1 IMPFAT2".
QStringList Esegui_catena(const Richiesta_fatturati_clienti &r, QString *testo_fase1 = nullptr)
{
    // The chain is a list of statements to run in order on one connection, because later ones read
    // the temporary tables the earlier ones write.
    const Catena_fatturati c = Catena_fatturati_clienti(r);
    SqlConnection sql;
    // Prepared before connecting, since this sets up the connection for the current archives.
    Prepara_connessione_archivi(sql);
    EXPECT_TRUE(sql.connect());
    SqlRowSet rs;
    for (size_t i = 0; i < c.fasi.size(); ++i) {
        const Fase_fatturati &f = c.fasi[i];
        // Keeps the text of the step numbered 2, which the caller examines for the condition on
        // the customer codes.
        if (f.fase == 2 && testo_fase1)
            *testo_fase1 = QStringList(f.righe.begin(), f.righe.end()).join(QString());
        // All steps but the last are only executed; the last is opened, as it returns the rows.
        const bool ok = i + 1 < c.fasi.size() ? sql.exec(f.righe, nullptr, f.valori) : sql.open(f.righe, rs, f.valori);
        EXPECT_TRUE(ok) << f.fase << " " << sql.lastError().toStdString();
        // Going on after a failed step would add errors about tables it did not write, so the run
        // stops with an empty result.
        if (!ok)
            return {};
    }
    // simplified() reduces runs of blanks to one, so the padding between name and code does not
    // matter in the expected texts.
    QStringList out;
    for (rs.first(); !rs.eof(); rs.next())
        out << rs.getString("GR1").simplified() + QStringLiteral(": ") + QString::number(rs.getDouble("IMPFAT1")) +
                   QLatin1Char(' ') + QString::number(rs.getDouble("IMPFAT2"));
    return out;
}

} // namespace

// The same request is run with its intermediates in memory and in DBF files, then with a filter
// that narrows the documents to a range of customer codes.
TEST_F(FontiFatturato, CustomerChainTheSameOnDbfWorkTablesAndTheCodeRangeOfAFilter)
{
    Tabella clienti(QStringLiteral("CLIENTI")), tabm2(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&clienti}, {}, tabm2, false));
    // NERI has no documents, which tests the zero rows. The status "B" of VERDI, whose code lies
    // between the other two, tests the filter.
    for (auto [ssss, nome, status] : {std::tuple{1, "ROSSI", "A"}, {2, "VERDI", "B"}, {3, "NERI", "A"}})
        aggiungi(clienti, {{"MMCC", 1201}, {"SSSS", ssss}, {"RAG_SOC", nome}, {"STATUS", status}});
    // The customers are unlocked and closed before the chain opens the same archive on its own
    // connection.
    clienti.Unlock(0);
    clienti.Close();

    QTemporaryDir lavoro;
    Richiesta_fatturati_clienti r;
    r.periodo = o.periodo;
    r.anni = {2025, 2024};
    r.documenti = Documenti_fatturato::Tutti;
    r.tutti = true;
    r.cartella_lavoro = lavoro.path();
    // "Tutti" by customer: NERI without documents gets its zero row; the
    // counter sales (no customer) their own group. 2025: ROSSI 1025 - 200 +
    // 80, VERDI 300, the counter 50 - 20; 2024: ROSSI 400, VERDI -100.
    const QStringList attese{"*** 0/0: 30 0", "NERI 1201/3: 0 0", "ROSSI 1201/1: 905 400", "VERDI 1201/2: 300 -100"};
    EXPECT_EQ(Esegui_catena(r), attese);
    // With the threshold as it comes, so few rows stay in temporary tables and no file appears in
    // the work folder.
    EXPECT_FALSE(QFile::exists(QDir(lavoro.path()).filePath(QStringLiteral("_FACDOC.DBF"))));
    // Every intermediate a DBF work table: a zero amount reads as NULL
    // there, the zero rows still come from the join key alone.
    r.soglia_lavoro = 0;
    // The files of the first run are still there when the second starts, and the result must not
    // contain their rows twice.
    for (int volta = 0; volta < 2; ++volta) // the second run replaces the tables
        EXPECT_EQ(Esegui_catena(r), attese) << volta;
    // Equal results would not show where the intermediates were kept; the files do.
    for (const char *f : {"_FACXXX.DBF", "_FACDOC.DBF", "_FACSEL.DBF"})
        EXPECT_TRUE(QFile::exists(QDir(lavoro.path()).filePath(QLatin1String(f)))) << f;

    // Status "A": the documents of phase 1 kept to the codes of ROSSI ..
    // NERI, the counter sales out; no filter, no range.
    r.filtri.status = QStringLiteral("A");
    QString fase1;
    // VERDI's code lies inside the range from 12010001 to 12010003, so the range alone would let
    // it pass. It is the status that removes it.
    EXPECT_EQ(Esegui_catena(r, &fase1), QStringList({"NERI 1201/3: 0 0", "ROSSI 1201/1: 905 400"}));
    // The lower bound is the smallest code among the selected customers, and 0 if none was
    // selected, since MIN over no rows is NULL.
    EXPECT_TRUE(fase1.contains(QStringLiteral("(SELECT COALESCE(MIN((MMCC*10000)+SSSS),0) FROM #CLISEL)")));
    r.filtri.status.clear();
    Esegui_catena(r, &fase1);
    // With no filter, no customers are selected beforehand and the documents are read without the
    // range.
    EXPECT_FALSE(fase1.contains(QStringLiteral("#CLISEL")));
}

namespace {

// Every column (name, type, width, decimals) and every value of the chain's
// result, in order.
QStringList Risultato_catena(const Richiesta_fatturati_clienti &r)
{
    // Runs the chain step by step like Esegui_catena(), but keeps the shape of the result as well
    // as its values, so a column with another width or type counts as a difference.
    const Catena_fatturati c = Catena_fatturati_clienti(r);
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    EXPECT_TRUE(sql.connect());
    SqlRowSet rs;
    for (size_t i = 0; i < c.fasi.size(); ++i) {
        const Fase_fatturati &f = c.fasi[i];
        const bool ok = i + 1 < c.fasi.size() ? sql.exec(f.righe, nullptr, f.valori) : sql.open(f.righe, rs, f.valori);
        EXPECT_TRUE(ok) << f.fase << " " << sql.lastError().toStdString();
        if (!ok)
            return {};
    }
    QStringList out;
    // The column descriptions come first in the list; an empty result still yields these rows.
    for (const SqlColumn &k : rs.columns())
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(QString::fromStdString(k.name), QChar::fromLatin1(k.type))
                   .arg(k.width)
                   .arg(k.decimals);
    for (rs.first(); !rs.eof(); rs.next()) {
        QStringList riga;
        for (const SqlColumn &k : rs.columns())
            riga << rs.getString(k.name);
        out << riga.join(u'|');
    }
    // The customer list is left in a temporary table, so its rows are counted on this same
    // connection while it is still open.
    if (c.lista_per_cliente) {
        SqlRowSet ok;
        EXPECT_TRUE(sql.open({QStringLiteral("SELECT COUNT(*) AS N FROM #FATOK")}, ok, {}));
        out << QStringLiteral("#FATOK %1").arg(ok.getInteger("N"));
    }
    return out;
}

} // namespace

// Reading through subqueries must change neither the values, nor their order, nor the columns.
// Every combination of levels, customers without documents, status and agent runs both ways and is
// compared.
TEST_F(FontiFatturato, CustomerChainReadThroughSubqueriesEqualsTheWrittenIntermediates)
{
    Tabella clienti(QStringLiteral("CLIENTI")), tabm2(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&clienti}, {}, tabm2, false));
    for (auto [ssss, nome, status] : {std::tuple{1, "ROSSI", "A"}, {2, "VERDI", "B"}, {3, "NERI", "A"}})
        aggiungi(clienti, {{"MMCC", 1201},
                           {"SSSS", ssss},
                           {"RAG_SOC", nome},
                           {"DE_AGG1", "SRL"},
                           {"LOCALITA", "MILANO"},
                           {"STATUS", status}});
    clienti.Unlock(0);
    clienti.Close();
    // Gives NERI a document with cents and agent 7 near the end of 2024, so decimals and the agent
    // filter also meet the earlier year.
    fattura(a24, 4, {2024, 12, 30}, FAT24, 3, 12.34, 12.34, 7);

    const Livello nessuno = Livello::Disattivato;
    // Grouping by customer, by month and customer, by month alone, and by status with the agent of
    // the document: with and without the customer among the levels.
    const std::array<Livello, 4> livelli[] = {{Livello::Cliente, nessuno, nessuno, nessuno},
                                              {Livello::Mese, Livello::Cliente, nessuno, nessuno},
                                              {Livello::Mese, nessuno, nessuno, nessuno},
                                              {Livello::Status, Livello::Agente_documento, nessuno, nessuno}};
    for (size_t l = 0; l < std::size(livelli); ++l)
        for (bool tutti : {false, true})
            for (const char *status : {"", "A"})
                for (int agente : {0, 7}) {
                    Richiesta_fatturati_clienti r;
                    r.livelli = livelli[l];
                    r.periodo = o.periodo;
                    r.anni = {2025, 2024};
                    r.documenti = Documenti_fatturato::Tutti;
                    r.tutti = tutti;
                    r.filtri.status = QLatin1String(status);
                    r.filtri.agente = agente;
                    // The request runs first with subqueries, then with sottoquery switched off
                    // and nothing else changed, so a difference can only come from that switch.
                    const QStringList nuovo = Risultato_catena(r);
                    r.sottoquery = false;
                    const QStringList vecchio = Risultato_catena(r);
                    EXPECT_GT(vecchio.size(), 1);
                    EXPECT_EQ(nuovo, vecchio) << l << " " << tutti << " " << status << " " << agente;
                }
    // The subqueries write neither intermediate.
    Richiesta_fatturati_clienti r;
    r.periodo = o.periodo;
    r.anni = {2025, 2024};
    // The statements are only built here, not run: it is their text that must not write the two
    // intermediates.
    for (const Fase_fatturati &f : Catena_fatturati_clienti(r).fasi) {
        const QString testo = QStringList(f.righe.begin(), f.righe.end()).join(QString());
        EXPECT_FALSE(testo.contains(QStringLiteral("INTO #_FACXXX")) || testo.contains(QStringLiteral("INTO #_FACSEL")))
            << f.fase;
    }
}

// Year 1 alone still reads all six windows from its tables: a 2024 document
// kept in 2025's counts under 2024, summed by SQL, while read or per year;
// one of 2019 lies outside every window.
TEST_F(FontiFatturato, YearOneAloneCountsItsDocumentsOfEarlierWindows)
{
    // 12 March 2024, so the document falls within the second window also when the period is March.
    fattura(a25, 30, {2024, 3, 12}, FAT25, 1, 70, 70);
    riga_fattura(a25, 30, {2024, 3, 12}, FAT25, 1, "A", "ASSE", 3, 70, 70);
    // The six windows go from 2025 back to 2020, so the last day of 2019 is just outside.
    fattura(a25, 31, {2019, 12, 31}, FAT25, 1, 55, 55);
    riga_fattura(a25, 31, {2019, 12, 31}, FAT25, 1, "A", "ASSE", 1, 55, 55);
    o.anni = {2025};
    const Opzioni_fatturato base = o;
    // Whole years without and with the same period must behave alike; March checks windows with
    // gaps between them.
    for (const Periodo_fatturato &periodo :
         {Periodo_fatturato{.inizio = {2025, 1, 1}, .fine = {2025, 12, 31}},
          Periodo_fatturato{.inizio = {2025, 1, 1}, .fine = {2025, 12, 31}, .stesso_periodo = true},
          Periodo_fatturato{.inizio = {2025, 3, 1}, .fine = {2025, 3, 31}, .stesso_periodo = true}}) {
        const bool marzo = periodo.inizio.month() == 3;
        // No grouping lets SQL sum the single documents, the other two go through the grouped
        // branches; the result may not depend on it.
        for (auto r : {Raggruppa_fonti::No, Raggruppa_fonti::Anno, Raggruppa_fonti::Mese}) {
            o = base;
            o.periodo = periodo;
            o.raggruppa = r;
            const std::string nome = std::to_string(int(r)) + (marzo ? " marzo" : "");
            Somme t = esegui(false, kCliente), l = esegui(true, kArticolo);
            EXPECT_EQ(t.at({2024, "12010001"}), std::make_pair(70.0, 0.0)) << nome;
            EXPECT_EQ(l.at({2024, "ASSE"}), std::make_pair(70.0, 3.0)) << nome;
            // Neither the header nor the line of 2019 may appear, so the two counts must add up to
            // 0.
            EXPECT_EQ(t.count({2019, "12010001"}) + l.count({2019, "ASSE"}), 0u) << nome;
        }
        // The lines summed per calendar year: the 2024 one in the second year.
        o = base;
        o.periodo = periodo;
        o.raggruppa = Raggruppa_fonti::Anno;
        o.into.clear();
        o.somme_anni = true;
        o.chiavi_anni = Anni_somme_articolo;
        ASSERT_TRUE(Fonti_fatturato::Somme_anni(o));
        Anni_precedenti anni;
        anni.Carica({.anno = 2025, .anni = o.anni, .tabelle = Fonti_fatturato::Tabelle_righe()});
        Parametri_sql par;
        const QString letti = fonti.Righe(o, anni, par).join(QString());
        // Column 2 is 2024 and column 6 is 2020. The 0 in the last one shows that the 55 of 2019
        // is not pushed into the oldest year.
        const QStringList asse =
            Righe_in_ordine(QStringLiteral("SELECT IMPFAT2,QTAFAT2,IMPFAT6 FROM (%1) WHERE ARTICOLO='ASSE'").arg(letti),
                            par.Valori(), area.anno());
        EXPECT_EQ(asse, QStringList{QStringLiteral("70.000000|3.000000|0.000000")}) << marzo;
    }
}
