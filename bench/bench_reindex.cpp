// Index rebuild benchmark: an area made from schema/ with movement lines
// (MOVDET) and articles (ARTICOLI) written through the table engine; every
// index slot of the two tables rebuilt from the catalogue, table by table and
// as the full rebuild of an adaptation, against SQLite building the same keys
// (CREATE INDEX over the same rows loaded into a SQLite table) in one run.
//
//   bench_reindex [lines] [folder]   (default 1000000 lines; articles = lines/10;
//                                     folder = a temporary one, removed after)
// Output, one line per operation:
//   NAME: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB>

#include "admin/adattamento.h"
#include "admin/catalogo_indici.h"
#include "area_bench.h"
#include "lib/archivi/sessione.h"
#include "lib/schema/catalogue.h"
#include "lib/schema/installation.h"
#include "lib/schema/schema.h"
#include "misure.h"
#include "platform/table/table.h"

#include <QApplication>
#include <QDate>
#include <QRegularExpression>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using vorn::bench::peakMb;

using namespace vorn;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// One result line. A zero reference prints a ratio of 0 instead of dividing by it.
void riga(const char *nome, double ours, double ref)
{
    std::printf("%s: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f\n", nome, ours, ref, ref > 0 ? ours / ref : 0.0,
                peakMb());
    // Flushed at once, so each result shows when it is ready even if the output goes to a pipe or
    // a file.
    std::fflush(stdout);
}

// Runs a statement that returns no rows. An error ends the process, so callers do not check
// anything.
void esegui(sqlite3 *db, const std::string &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "SQLite: %s\n%s\n", err ? err : "?", sql.c_str());
        std::exit(1);
    }
}

// Fields of the table named in its keys, in order of first appearance; a
// field inside UPPER( ) is indexed upper-cased.
struct Colonna
{
    std::string nome;
    bool upper = false;
};
// Takes each word of the key and keeps those that are fields of the table. UPPER(DESC)+CODICE
// gives DESC marked upper and CODICE plain, while the word UPPER is dropped because no field has
// that name. A field named twice in the key is returned twice.
std::vector<Colonna> Colonne_chiave(const TableSchema &t, const QString &chiave)
{
    std::vector<Colonna> c;
    static const QRegularExpression parola(QStringLiteral("[A-Z_][A-Z0-9_]*"));
    const QString k = chiave.toUpper();
    for (auto it = parola.globalMatch(k); it.hasNext();) {
        const auto m = it.next();
        if (t.fieldNum(m.captured()) == 0)
            continue;
        // Judged from the characters directly before the field name, in the upper-cased copy of
        // the key.
        const bool upper = k.left(int(m.capturedStart())).endsWith(QLatin1String("UPPER("));
        c.push_back({m.captured().toStdString(), upper});
    }
    return c;
}

// The table's rows (the key fields only) into SQLite; not timed.
void Carica_sqlite(sqlite3 *db, const TableSchema &t, const fs::path &dbf)
{
    // Union of the key fields of all indexes, each name once. Its order fixes the column
    // positions, so the table, the insert and the bindings below must all walk this same list.
    std::vector<Colonna> tutte;
    for (const SchemaIndex &i : t.indexes)
        for (const Colonna &c : Colonne_chiave(t, i.key)) {
            bool visto = false;
            for (const Colonna &x : tutte)
                visto = visto || x.nome == c.nome;
            // Only the name decides a repeat, as values are stored as they are; upper-casing is
            // applied later, in the index expression.
            if (!visto)
                tutte.push_back(c);
        }
    std::string crea = "CREATE TABLE " + t.name.toStdString() + "(",
                ins = "INSERT INTO " + t.name.toStdString() + " VALUES(";
    for (size_t i = 0; i < tutte.size(); ++i) {
        // fieldNum counts from 1 and returns 0 for an unknown name, hence the subtraction.
        // Colonne_chiave has already dropped the unknown names.
        const SchemaField &f = t.fields[size_t(t.fieldNum(QString::fromStdString(tutte[i].nome)) - 1)];
        crea += (i ? "," : "") + tutte[i].nome + (f.type == 'N' ? " REAL" : " TEXT");
        ins += i ? ",?" : "?";
    }
    esegui(db, crea + ")");
    // One transaction around all the inserts, since otherwise SQLite would commit after every row.
    esegui(db, "BEGIN");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, (ins + ")").c_str(), -1, &st, nullptr);
    Table tab;
    tab.Open(dbf);
    for (tab.GoTop(); !tab.Eof(); tab.Skip(1)) {
        for (size_t i = 0; i < tutte.size(); ++i) {
            const SchemaField &f = t.fields[size_t(t.fieldNum(QString::fromStdString(tutte[i].nome)) - 1)];
            if (f.type == 'N') {
                sqlite3_bind_double(st, int(i + 1), tab.GetDouble(tutte[i].nome));
            } else {
                // Dates become yyyyMMdd text, whose alphabetical order is also the date order.
                const std::string v =
                    f.type == 'D' ? tab.GetDate(tutte[i].nome).toString(QStringLiteral("yyyyMMdd")).toStdString()
                                  : tab.GetString(tutte[i].nome).toStdString();
                // SQLITE_TRANSIENT makes SQLite take its own copy; v is destroyed at the end of
                // this block, before the row is inserted.
                sqlite3_bind_text(st, int(i + 1), v.c_str(), int(v.size()), SQLITE_TRANSIENT);
            }
        }
        sqlite3_step(st);
        // Makes the statement ready for the next row. Old bindings survive a reset, but every
        // column is bound again each time.
        sqlite3_reset(st);
    }
    tab.Close();
    sqlite3_finalize(st);
    esegui(db, "COMMIT");
}

// Seconds to create all the table's indexes, each over the key's fields as a list of columns. The
// indexes are left in place, so Elimina_indici must run before the same table is measured again,
// or the names would clash.
double Indici_sqlite(sqlite3 *db, const TableSchema &t)
{
    const auto t0 = Clock::now();
    for (const SchemaIndex &i : t.indexes) {
        std::string sql = "CREATE INDEX " + i.file.toStdString() + " ON " + t.name.toStdString() + "(";
        const auto cols = Colonne_chiave(t, i.key);
        for (size_t k = 0; k < cols.size(); ++k)
            sql += (k ? "," : "") + (cols[k].upper ? "upper(" + cols[k].nome + ")" : cols[k].nome);
        esegui(db, sql + ")");
    }
    return since(t0);
}

void Elimina_indici(sqlite3 *db, const TableSchema &t)
{
    for (const SchemaIndex &i : t.indexes)
        esegui(db, "DROP INDEX " + i.file.toStdString());
}

// Seconds to rebuild every slot in catalogue order, with the opening and closing of the table
// included in the time.
double Indici_nostri(const TableSchema &t, const fs::path &cartella)
{
    const auto t0 = Clock::now();
    Table tab;
    Table::OpenOptions o;
    o.exclusive = true;
    tab.Open(tablePath(cartella, t), {}, o);
    int n = 0;
    // Slots are numbered from 1 in the order of the schema's indexes.
    for (const SchemaIndex &i : t.indexes)
        Costruisci_indice(tab, {++n, i.key, i.file, i.description});
    tab.Close();
    return since(t0);
}

// Article code for row i, scattered so that keys do not arrive sorted: rows 126 and 127 get
// ART00997794 and ART00005710. The modulus is prime, so the default 100000 articles all have
// different codes.
QString Codice(uint32_t i)
{
    return QStringLiteral("ART%1").arg(i * 7919u % 1000003u, 8, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is built, which picks its platform then; offscreen needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The benchmark's session: creaAreaBench points it at the area.
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t righe = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 1000000u;
    // At least one article, because the count is used as a divisor below: 5 lines would otherwise
    // give 0.
    const uint32_t articoli = std::max<uint32_t>(righe / 10, 1);
    const bool temporanea = argc <= 2;
    // The process number in the name keeps two runs at the same time out of each other's folder.
    const fs::path base = temporanea ? fs::temp_directory_path() / ("vorn_bench_reindex_" + std::to_string(::getpid()))
                                     : fs::path(argv[2]);
    // A folder given on the command line is deleted too, with all it contains.
    fs::remove_all(base);

    std::vector<TableSchema> tabelle;
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(schemaFolder(fs::path(VORN_SCHEMA_DIR)), base, {2025}, anni, &tabelle))
        return 1;
    const fs::path cartella = anni.at(0);

    const TableSchema *movdet = findSchema(tabelle, QStringLiteral("MOVDET"));
    const TableSchema *artic = findSchema(tabelle, QStringLiteral("ARTICOLI"));
    if (!movdet || !artic)
        return 1;

    // The rows, through the engine.
    {
        Table t;
        Table::OpenOptions o;
        o.exclusive = true;
        t.Open(tablePath(cartella, *artic), {}, o);
        for (uint32_t i = 0; i < articoli; ++i) {
            t.AppendBlank();
            t.ReplaceString("CODICE", Codice(i));
            t.ReplaceString(
                "DESC", QStringLiteral("Articolo di prova numero %1 gruppo %2").arg(i * 31u % articoli).arg(i % 97));
            t.ReplaceString("COD_ART_FO", QStringLiteral("F%1").arg(i * 13u % articoli, 9, 10, QLatin1Char('0')));
            t.ReplaceString("UBICAZIONE", QStringLiteral("SC%1-R%2").arg(i % 40).arg(i % 12));
            t.ReplaceString("GRUPPO", QStringLiteral("GR%1").arg(i % 150));
            // Computed in 64 bits, as both the product and the modulus can exceed 32. The text is
            // 80 plus eleven digits: row 1 gives 8000000104729.
            t.ReplaceString("CODICEBAR",
                            QStringLiteral("80%1").arg(uint64_t(i) * 104729u % 10000000000u, 11, 10, QLatin1Char('0')));
            t.Commit();
        }
        t.Close();
        t.Open(tablePath(cartella, *movdet), {}, o);
        const QDate inizio(2025, 1, 1);
        for (uint32_t i = 0; i < righe; ++i) {
            t.AppendBlank();
            // Five lines to a registration: rows 0 to 4 get 1, row 5 gets 2.
            t.ReplaceLong("N_REGISTRA", i / 5 + 1);
            // 3000 lines a day, so a million lines end on 30 November 2025.
            t.ReplaceDate("DATA_REG", inizio.addDays(int(i / 3000)));
            t.ReplaceLong("MMCC", 100 + int(i % 7));
            t.ReplaceLong("SSSS", int(i * 17u % 2000u) + 1);
            t.ReplaceString("TIPO", i % 10 ? QStringLiteral("A") : QStringLiteral("D"));
            t.ReplaceString("ARTICOLO", Codice(i * 2654435761u % articoli));
            t.ReplaceString("TIPOMOV", i % 3 ? QStringLiteral("S") : QStringLiteral("C"));
            t.ReplaceDate("DATACOS", inizio.addDays(int(i % 365)));
            t.ReplaceDouble("QTA", double(i % 20 + 1));
            t.Commit();
        }
        t.Close();
    }

    sqlite3 *db = nullptr;
    // The reference database is kept in memory, while our indexes are built on the table's files.
    sqlite3_open(":memory:", &db);
    Carica_sqlite(db, *movdet, tablePath(cartella, *movdet));
    Carica_sqlite(db, *artic, tablePath(cartella, *artic));

    double oursTot = 0, refTot = 0;
    const struct
    {
        const char *nome;
        const TableSchema *t;
    } casi[] = {{"reindex_movdet", movdet}, {"reindex_articoli", artic}};
    for (const auto &c : casi) {
        const double ours = Indici_nostri(*c.t, cartella);
        const double ref = Indici_sqlite(db, *c.t);
        // Dropped after each case, because the full rebuild below has SQLite create the same
        // indexes again.
        Elimina_indici(db, *c.t);
        riga(c.nome, ours, ref);
        oursTot += ours;
        refTot += ref;
    }
    riga("reindex_tables_total", oursTot, refTot);

    // The full rebuild of an adaptation that changed both tables.
    {
        Adattamento motore;
        // Each name fills eight characters and is closed by a bar, so MOVDET carries two blanks.
        motore.Elenco_tabelle_modificate = QStringLiteral("MOVDET  |ARTICOLI|");
        const auto t0 = Clock::now();
        const bool ok = motore.NV_CREAINDICI();
        const double ours = since(t0);
        const double ref = Indici_sqlite(db, *movdet) + Indici_sqlite(db, *artic);
        riga("full_rebuild_adaptation", ours, ref);
        if (!ok) {
            std::fprintf(stderr, "Ricostruzione indici non riuscita\n");
            return 1;
        }
    }
    sqlite3_close(db);
    // Only the temporary area is removed; one made in a given folder stays on disk.
    if (temporanea)
        fs::remove_all(base);
    return 0;
}
