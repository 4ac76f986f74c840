// Bills of materials: the requirement development of a deep tree, the
// package-price recalculation of many products and the availability report's
// statement.
//
//   bench_distinta [tree rows] [other ARTCOM rows] [products] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first): a product developed over 6 levels into the tree
// rows, other products whose rows fill ARTCOM, and products of 5 components
// with one package each. The references are the floor measured in the same
// run: a plain recursive walk of ARTCOM order 1 with the article of each
// component sought (for the development and the recalculation), and the
// same statement on native SQLite tables holding the same rows (the report).
// The sold quantity of the bill-of-materials list is measured over five
// year tables of invoice lines (FATMOV, FATMOVAR order) against the same
// sums read by a plain seek and walk. Lines:
//   fabbisogni: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> rows=<n> artcom=<n>
//   ricalcolo_listini: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> products=<n>
//   report_disponibilita: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> artcom=<n> result=<n>
//   distinta_venduto: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n> articles=<n>
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=... kinds_ref=...
// (file-layer system calls per tree row, per product, per statement).

#include "area_bench.h"
#include "chiamate.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/distinta/lista_distinta.h"
#include "lib/distinta/ricalcolo_listini.h"
#include "lib/distinta/sviluppo_distinta.h"
#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#ifndef VORN_SCHEMA_DIR
// Used when the build does not define the folder; being relative, it then depends on the directory
// the program is started from.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// The depth does not count the root, which is level 0.
constexpr int kLivelli = 6, kComponenti_prodotto = 5;

// Six digits with leading zeros, so codice("N", 42) is N000042 and the codes sort as text in the
// order of their numbers.
QString codice(const char *prefisso, long n)
{
    return QString::fromLatin1(prefisso) + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// Pads the code to the 20 characters used in the index keys and cuts anything longer. N000042 is
// followed by 13 blanks, so a seek compares the whole code and not just its beginning.
QString chiave(const QString &c)
{
    return c.leftJustified(20, QLatin1Char(' '), true);
}

// Copy in memory of one ARTCOM row. The native SQLite tables are filled from these copies, and
// their number is the ARTCOM count printed with the results.
struct Riga_artcom
{
    QString prodotto, componente;
    double qta;
};

struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, artcom{QStringLiteral("ARTCOM")}, artdbase{QStringLiteral("ARTDBASE")},
        artcon{QStringLiteral("ARTCON")}, listini{QStringLiteral("LISTINI")};
    std::vector<Riga_artcom> righe;
    // Despite the name, it holds every tree node except the root, including those that have
    // components of their own.
    std::vector<QString> foglie;
    // Number of tree rows written so far, and also the number in the last N code. The root has
    // number 0 and is not counted.
    long nodi = 0;

    void articolo(const QString &c, double costo, double giacenza)
    {
        art.AppendBlank();
        art.ReplaceString("CODICE", c);
        art.ReplaceString("DESC", QStringLiteral("ARTICOLO ") + c);
        art.ReplaceDouble("COSTO_ULT", costo);
        art.ReplaceDouble("GIACENZA", giacenza);
        art.ReplaceDouble("QTAXCONF", 5);
        art.ReplaceDouble("RICARICO1", 40);
        art.Commit();
    }
    // Writes the row to ARTCOM and to the copy in memory together. Rows added by another way would
    // be missing from the native tables, and the report's result counts could differ.
    void riga(const QString &p, const QString &c, double q)
    {
        artcom.AppendBlank();
        artcom.ReplaceString("CODICEPRO", p);
        artcom.ReplaceString("CODICECOM", c);
        artcom.ReplaceDouble("QTACOM", q);
        artcom.Commit();
        righe.push_back({p, c, q});
    }

    // Fills the tables in dependent order: the tree first, because the other products take their
    // components from its nodes. A failure to create or open the area ends the program with code
    // 1.
    Area(const fs::path &radice, long albero, long altre, long prodotti)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false, {&art, &artcom, &artdbase, &artcon, &listini}, {}, catalogo, true))
            std::exit(1);
        // The tree: the smallest branching whose 6 levels hold the rows.
        long b = 1, capienza = 0;
        // For a branching of b the tree holds b + b^2 + ... + b^6 rows. With 3000 rows requested,
        // 2 gives 126, 3 gives 1092 and 4 gives 5460, so b stops at 4. The inner p carries the
        // current power from one level to the next.
        while (capienza < albero) {
            ++b;
            capienza = 0;
            for (long l = 1, p = 1; l <= kLivelli; ++l)
                capienza += (p *= b);
        }
        struct Nodo
        {
            QString codice;
            int livello;
        };
        std::vector<Nodo> coda{{codice("N", 0), 0}};
        articolo(coda[0].codice, 0, 0);
        // Breadth-first filling: a level is complete before the next begins. With 3000 rows and
        // branching 4, levels 1 to 5 take 1364 rows and the remaining 1636 go to level 6. The
        // queue is read by index because appending may move its elements in memory.
        for (size_t v = 0; v < coda.size() && nodi < albero; ++v) {
            if (coda[v].livello == kLivelli)
                continue;
            // The row limit is tested here as well, so the last parent may get fewer children and
            // the tree ends at exactly the requested number.
            for (long k = 0; k < b && nodi < albero; ++k) {
                const QString c = codice("N", ++nodi);
                articolo(c, 0.5 + double(nodi % 7), double(nodi % 50));
                riga(coda[v].codice, c, 1 + double(k % 3));
                coda.push_back({c, coda[v].livello + 1});
            }
        }
        for (const Nodo &n : coda)
            if (n.livello == kLivelli || n.codice != coda[0].codice)
                foglie.push_back(n.codice);
        // Other products filling ARTCOM, ten components each.
        for (long f = 0; f * 10 < altre; ++f) {
            // The last product takes what is left: 25 rows make three products with 10, 10 and 5
            // components.
            const QString p = codice("F", f);
            articolo(p, 1, 0);
            for (long k = 0; k < 10 && f * 10 + k < altre; ++k)
                riga(p, foglie[size_t((f * 10 + k) % long(foglie.size()))], 2);
        }
        // Products with five components and one package.
        for (long p = 0; p < prodotti; ++p) {
            // P is the product and K its package; the ARTCON row below joins the two, and both
            // need an article row.
            const QString c = codice("P", p), k = codice("K", p);
            articolo(c, 1, 0);
            articolo(k, 0, 0);
            // Each product takes the next five nodes, wrapping at the end of the list: product 0
            // uses entries 0 to 4, product 1 entries 5 to 9. Nodes near the start of the list have
            // components of their own, so a walk of these products can visit far more than five
            // rows.
            for (int i = 0; i < kComponenti_prodotto; ++i)
                riga(c, foglie[size_t((p * kComponenti_prodotto + i) % long(foglie.size()))], 1 + i);
            artcon.AppendBlank();
            artcon.ReplaceString("ARTICOLO", c);
            artcon.ReplaceString("CODICECON", k);
            artcon.ReplaceString("BASE", QStringLiteral("S"));
            artcon.ReplaceDouble("QTARIF", 5);
            artcon.Commit();
        }
        for (Tabella *t : {&art, &artcom, &artdbase, &artcon, &listini})
            t->Unlock(0);
    }
};

// The floor: a depth-first walk of ARTCOM order 1 reading each component's
// article, as plain as the engine allows.
long cammina(Tabella &artcom, Tabella &art, const QString &c, double q, int livello, double &somma)
{
    // The children are collected before any recursion. The recursive calls seek on the same table,
    // which would move the cursor away from this product's rows in the middle of the loop.
    std::vector<std::pair<QString, double>> figli;
    // A soft seek stops at the next key when the code has no rows. The loop below then finds
    // another product, or the end of the table, and an article without components simply yields
    // nothing.
    artcom.SetSoftSeek(true);
    artcom.Seek(chiave(c));
    artcom.SetSoftSeek(false);
    for (; !artcom.Eof() && artcom.GetTrimString("CODICEPRO") == c; artcom.Skip())
        figli.push_back({artcom.GetTrimString("CODICECOM"), artcom.GetDouble("QTACOM")});
    long n = 0;
    for (auto &[k, qta] : figli) {
        art.Seek(chiave(k));
        // The quantity is multiplied down the levels: 10 of the product, 2 of a component and 3 of
        // its own component make 60. The sum makes the walk read the article's fields and not only
        // find its row.
        somma += art.GetDouble("GIACENZA") + art.GetDouble("COSTO_ULT") * qta * q;
        ++n;
        // The limit would end the recursion if the rows formed a cycle; the generated tree is far
        // shallower.
        if (livello < 50)
            n += cammina(artcom, art, k, qta * q, livello + 1, somma);
    }
    // Counts the rows visited, so an article reached by two paths counts twice and the starting
    // product is not included.
    return n;
}

// ARTICOLI is joined twice, for the product's description and for the component's stock. The
// result is the quantity the scarcest component allows: stocks of 10 and 9 with 2 and 3 per piece
// give 5 and 3, so 3. Negative stock counts as 0, and a quantity of zero or less is taken as 1 so
// that it never divides by zero.
const char *kDisponibilita =
    "SELECT ARTCOM.CODICEPRO AS CODICEPRO, UPPER(ARTICOLI.DESC) AS DESCART, MIN((CASE WHEN ARTCOMSEL.GIACENZA < 0 THEN "
    "0 ELSE ARTCOMSEL.GIACENZA END) / (CASE WHEN ARTCOM.QTACOM <= 0 THEN 1 ELSE ARTCOM.QTACOM END)) AS QTADIS FROM "
    "ARTCOM ARTCOM LEFT JOIN ARTICOLI ARTICOLI ON ARTCOM.CODICEPRO = ARTICOLI.CODICE LEFT JOIN ARTICOLI ARTCOMSEL ON "
    "ARTCOM.CODICECOM = ARTCOMSEL.CODICE WHERE UPPER(ARTCOM.CODICEPRO) >= ? AND UPPER(ARTCOM.CODICEPRO) <= ? GROUP "
    "BY ARTCOM.CODICEPRO, UPPER(ARTICOLI.DESC) ORDER BY CODICEPRO, DESCART";

// The same statement on native SQLite tables holding the same rows.
long nativa(Area &a, double &tempo, FileCallCounts &chiamate)
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    // The index on the article code serves both joins of the statement, which would otherwise have
    // to search the articles without one prepared for them.
    sqlite3_exec(db,
                 "CREATE TABLE ARTCOM(CODICEPRO TEXT, CODICECOM TEXT, QTACOM REAL);"
                 "CREATE TABLE ARTICOLI(CODICE TEXT, DESC TEXT, GIACENZA REAL);"
                 "CREATE INDEX ARTCOD ON ARTICOLI(CODICE);",
                 nullptr, nullptr, nullptr);
    // One transaction covers all the inserts, so SQLite does not commit each row separately.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO ARTCOM VALUES(?,?,?)", -1, &st, nullptr);
    for (const Riga_artcom &r : a.righe) {
        const std::string p = r.prodotto.toStdString(), c = r.componente.toStdString();
        // SQLITE_TRANSIENT makes SQLite keep its own copy; the binding stays in the statement
        // after the strings of this pass are destroyed.
        sqlite3_bind_text(st, 1, p.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, c.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, r.qta);
        sqlite3_step(st);
        // A statement must be reset after its step before new values can be bound for the next
        // row.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "INSERT INTO ARTICOLI VALUES(?,?,?)", -1, &st, nullptr);
    // Order 0 walks the records in their physical order, without an index.
    a.art.SetOrder(0);
    for (a.art.GoTop(); !a.art.Eof(); a.art.Skip()) {
        // The codes are trimmed because the ARTCOM copies hold them without padding, and the join
        // compares the texts exactly.
        const std::string c = a.art.GetTrimString("CODICE").toStdString(),
                          d = a.art.GetTrimString("DESC").toStdString();
        sqlite3_bind_text(st, 1, c.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, d.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, a.art.GetDouble("GIACENZA"));
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Loading is over, so the measure covers preparing the statement, running it and releasing it.
    const auto t = Orologio::now();
    const auto prima = fileCallCounts();
    sqlite3_prepare_v2(db, kDisponibilita, -1, &st, nullptr);
    // The codes begin with F, K, N or P, so the bounds A and Z take in every product. The literals
    // outlive the statement and need no copy.
    sqlite3_bind_text(st, 1, "A", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "Z", -1, SQLITE_STATIC);
    long n = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        ++n;
    sqlite3_finalize(st);
    tempo = secondi(t);
    chiamate = chiamateDa(prima);
    sqlite3_close(db);
    return n;
}

} // namespace

// The four measures share one area and run in sequence, each checking its result against its
// reference before printing. The first mismatch ends the program with code 1, leaving only the
// lines already printed.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long albero = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 3000;
    const long altre = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 17000;
    const long prodotti = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 2000;
    // Text that is not a number is read as 0, so it is refused here for the tree and for the
    // products, while for the other rows it means none.
    if (albero < 10 || albero > 200000 || altre < 0 || prodotti < 1 || prodotti > 99999) {
        std::fprintf(stderr, "uso: bench_distinta [righe albero] [altre righe ARTCOM] [prodotti] [cartella]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 4 ? fs::path(argv[4]) : fs::path(temporanea.path().toStdString());
    if (argc > 4) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        // The area lives inside the try block, so its tables are destroyed before the temporary
        // folder is removed, also when an error is thrown.
        Area a(radice, albero, altre, prodotti);
        const long artcom = long(a.righe.size());

        // fabbisogni: development and roll-up of the deep product.
        auto t = Orologio::now();
        auto prima = fileCallCounts();
        Sviluppo_distinta s = Sviluppa_distinta({.articoli = a.art,
                                                 .artcom = a.artcom,
                                                 .artdbase = a.artdbase,
                                                 .prodotto = codice("N", 0),
                                                 .quantita = 10});
        Ricalcola_costi_fabbisogno(s);
        const double fab = secondi(t);
        const FileCallCounts c_fab = chiamateDa(prima);
        if (s.esito != Esito_sviluppo::Ok) {
            std::fprintf(stderr, "sviluppo fallito\n");
            return 1;
        }
        // The walk seeks both tables by code, so each is put back on order 1 whatever order the
        // development left selected.
        a.art.SetOrder(1);
        a.artcom.SetOrder(1);
        double somma = 0;
        t = Orologio::now();
        prima = fileCallCounts();
        const long walk = cammina(a.artcom, a.art, codice("N", 0), 10, 0, somma);
        const double fab_rif = secondi(t);
        const FileCallCounts c_fab_rif = chiamateDa(prima);
        // The development has a row for the product itself while the walk counts only what lies
        // below it: 3000 tree rows must give 3001 developed rows.
        if (walk + 1 != long(s.righe.size())) {
            std::fprintf(stderr, "righe diverse: %ld / %zu\n", walk + 1, s.righe.size());
            return 1;
        }
        std::printf("fabbisogni: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f rows=%zu artcom=%ld%s\n", fab, fab_rif,
                    fab / fab_rif, peakMb(), s.righe.size(), artcom,
                    campiChiamate(c_fab, c_fab_rif, double(s.righe.size())).c_str());

        // ricalcolo_listini: every small product with its package on 4 lists.
        Richiesta_ricalcolo r{.articoli = a.art,
                              .artcom = a.artcom,
                              .artdbase = a.artdbase,
                              .artcon = a.artcon,
                              .listini = a.listini,
                              .listini_usati = {1, 2, 3, 9}};
        t = Orologio::now();
        prima = fileCallCounts();
        long fatti = 0;
        for (long p = 0; p < prodotti; ++p) {
            Prodotto_ricalcolo x;
            QString messaggio;
            // Only products that end with Ok are counted, and the check below requires all of
            // them: a product that stopped early would make the time look better than it is.
            fatti += Ricalcola_prodotto(r, codice("P", p), x, messaggio) == Esito_ricalcolo::Ok ? 1 : 0;
        }
        const double ric = secondi(t);
        const FileCallCounts c_ric = chiamateDa(prima);
        t = Orologio::now();
        prima = fileCallCounts();
        for (long p = 0; p < prodotti; ++p) {
            // The sum goes on from the previous measure; its value is neither checked nor printed.
            cammina(a.artcom, a.art, codice("P", p), 1, 0, somma);
            a.artcon.Seek(chiave(codice("P", p)));
            a.art.Seek(chiave(a.artcon.GetTrimString("CODICECON")));
            a.listini.Seek(chiave(a.artcon.GetTrimString("CODICECON")));
        }
        const double ric_rif = secondi(t);
        const FileCallCounts c_ric_rif = chiamateDa(prima);
        if (fatti != prodotti) {
            std::fprintf(stderr, "ricalcolo: %ld di %ld\n", fatti, prodotti);
            return 1;
        }
        std::printf("ricalcolo_listini: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f products=%ld%s\n", ric, ric_rif,
                    ric / ric_rif, peakMb(), prodotti, campiChiamate(c_ric, c_ric_rif, double(prodotti)).c_str());

        // report_disponibilita: the availability statement over ARTCOM.
        countSqliteCalls();
        // Two text values for the two placeholders of the statement, with the same bounds that the
        // native run binds.
        std::vector<SqlValue> parametri(2);
        parametri[0].type = parametri[1].type = SqlValue::Text;
        parametri[0].s = "A";
        parametri[1].s = "Z";
        SqlRowSet righe;
        QString errore;
        t = Orologio::now();
        prima = fileCallCounts();
        if (!Interroga_archivi(QString::fromLatin1(kDisponibilita), parametri, righe, errore)) {
            std::fprintf(stderr, "%s\n", qPrintable(errore));
            return 1;
        }
        const double rep = secondi(t);
        const FileCallCounts c_rep = chiamateDa(prima);
        double rep_rif = 0;
        FileCallCounts c_rep_rif;
        const long nativi = nativa(a, rep_rif, c_rep_rif);
        if (nativi != long(righe.recordCount())) {
            std::fprintf(stderr, "risultati diversi: %ld / %ld\n", nativi, long(righe.recordCount()));
            return 1;
        }
        // The calls are divided by 1 because the measure is a single statement.
        std::printf("report_disponibilita: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f artcom=%ld result=%ld%s\n", rep,
                    rep_rif, rep / rep_rif, peakMb(), artcom, nativi, campiChiamate(c_rep, c_rep_rif, 1).c_str());

        // distinta_venduto: five years of invoice lines, one table a year,
        // the quantities of every article summed through FATMOVAR.
        Tabella causali(QStringLiteral("CAUSAMAG"));
        if (!Apri_archivi(false, {&causali}, {}, a.catalogo, true))
            return 1;
        causali.AppendBlank();
        causali.ReplaceString("TIPO", QStringLiteral("F"));
        causali.ReplaceString("FATTURATO1", QStringLiteral("S"));
        causali.Commit();
        causali.Unlock(0);
        // At least 1000 lines a year, even when few or no other ARTCOM rows were asked for.
        const long per_anno = std::max(1000L, altre);
        const long articoli_venduti = std::max(10L, long(a.foglie.size()));
        std::vector<std::unique_ptr<Tabella>> anni;
        for (int y = 0; y < 5; ++y) {
            auto t = std::make_unique<Tabella>(QStringLiteral("FATMOV"));
            if (!Apri_archivi(false, {t.get()}, {}, a.catalogo, true))
                return 1;
            // The first table is the area's own FATMOV. For the other four the area's table is
            // opened only to copy its structure; it is then closed, and the same object opens the
            // empty copy in its folder.
            if (y > 0) {
                // Earlier years: copies of the structure in folders of their own.
                const fs::path cartella = radice / ("anno" + std::to_string(y));
                fs::create_directories(cartella);
                t->CopyStructure((cartella / "FATMOV.DBF").string());
                t->Close();
                t->Apri_in(QString::fromStdString(cartella.string()), QStringLiteral("FATMOV.DBF"), {}, false, false);
                t->Index((cartella / "FATMOVAR.NTX").string(), QStringLiteral("TIPO+UPPER(ARTICOLO)"));
            }
            // The article index is the second order in the area's table but the only one built for
            // the copies, hence 2 and 1. Both must lead to the same key, because the reference
            // seeks all the tables with one string.
            t->SetOrder(y == 0 ? 2 : 1);
            for (long i = 0; i < per_anno; ++i) {
                t->AppendBlank();
                t->ReplaceString("TIPO", QStringLiteral("A"));
                // The lines go round the articles. With 17000 lines and 3000 articles each gets 5,
                // and the first 2000 get a sixth.
                t->ReplaceString("ARTICOLO", a.foglie[size_t(i % articoli_venduti) % a.foglie.size()]);
                // The causal is referred to by row number, and the row count is the number of the
                // one just appended.
                t->ReplaceDouble("CODCAUSA", double(causali.RecCount()));
                t->ReplaceDouble("QTA", 1);
                t->Commit();
            }
            t->Unlock(0);
            anni.push_back(std::move(t));
        }
        // Plain pointers for the call; the tables stay owned by the vector above, which must
        // outlive this one.
        std::vector<Tabella *> fatture;
        for (auto &t : anni)
            fatture.push_back(t.get());
        // This takes in all the articles sold, which is why the total can be checked against the
        // number of lines.
        const long campione = std::min<long>(articoli_venduti, long(a.foglie.size()));
        t = Orologio::now();
        prima = fileCallCounts();
        double venduto = 0;
        for (long i = 0; i < campione; ++i)
            venduto += Quantita_venduta_anni(fatture, {}, causali, a.foglie[size_t(i)]);
        const double ven = secondi(t);
        const FileCallCounts c_ven = chiamateDa(prima);
        t = Orologio::now();
        prima = fileCallCounts();
        double venduto_rif = 0;
        for (long i = 0; i < campione; ++i) {
            // The key follows the index expression: the type A, then the article padded to 20
            // characters.
            const QString k = QStringLiteral("A") + chiave(a.foglie[size_t(i)]);
            for (Tabella *f : fatture) {
                f->SetSoftSeek(true);
                f->Seek(k);
                f->SetSoftSeek(false);
                for (; !f->Eof() && f->GetTrimString("ARTICOLO") == a.foglie[size_t(i)]; f->Skip())
                    venduto_rif += f->GetDouble("QTA");
            }
        }
        const double ven_rif = secondi(t);
        const FileCallCounts c_ven_rif = chiamateDa(prima);
        // With quantity 1 on each line the total must equal the number of lines, 85000 for five
        // years of 17000. Sums of whole numbers this small are exact in a double, so they can be
        // compared with no tolerance.
        if (venduto != venduto_rif || venduto != double(5 * per_anno)) {
            std::fprintf(stderr, "venduto: %.0f / %.0f\n", venduto, venduto_rif);
            return 1;
        }
        std::printf("distinta_venduto: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld articles=%ld%s\n", ven,
                    ven_rif, ven / ven_rif, peakMb(), 5 * per_anno, campione,
                    campiChiamate(c_ven, c_ven_rif, double(campione)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
