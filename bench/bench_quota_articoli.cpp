// The article share of turnover over one area of invoice lines: the
// statement chain of the list (the selected articles with their cost and
// the labels of their groups, the counted lines, the sums per article, the
// merge, the group and grand totals, the shares and margins, sorted),
// levels "Gruppo" and "Codice e Descrizione" with the last cost, against
// native SQLite running the same statements (the lines grouped by SQL where
// ours sums them while reading, the work tables as native temporary
// tables, Truncate as a native function) on the same rows, loaded
// beforehand and not timed. The article selection (ours read straight
// from the tables, native its statement with the join of the group labels
// on their stored upper-cased key) is timed apart (ours 0 where the detail
// rows read it), and that statement once more joined on UPPER() of both
// columns (artsel_upper).
//
//   bench_quota_articoli [lines] [articles]
//
// Line:
//   quota_articoli: ours=<s> ref=<s> ratio=<ours/ref> rows=<n> artsel=<s> artsel_ref=<s> artsel_upper=<s>
//   peak_mb=<MB> reads_per_line=<n>
//
// Lines with a reference end with ours_peak_mb= and ref_peak_mb= (the memory each side added
// at its peak over what was resident before it) and ours_calls_per_line= and ref_calls_per_line=
// (file-layer calls per line read).

#include "area_bench.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/statistiche/fatturati/quota_articoli.h"
#include "misure.h"
#include "nativo_bench.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using vorn::bench::peakMb;

namespace {

constexpr int kGruppiQuota = 300;

void datiQuota(const fs::path &cartella, long righe, int articoli)
{
    Tabella cau(QStringLiteral("CAUSAMAG")), mov(QStringLiteral("FATMOV")), art(QStringLiteral("ARTICOLI")),
        gru(QStringLiteral("GRUPPI"));
    bench::apertaBench(cau, cartella);
    bench::apertaBench(mov, cartella);
    bench::apertaBench(art, cartella);
    bench::apertaBench(gru, cartella);
    bench::causaliFatturatoBench(cau);
    // Group codes in lower case in the code table, upper case on the articles.
    for (int g = 0; g < kGruppiQuota; ++g) {
        gru.AppendBlank();
        gru.ReplaceString("CODICE", QStringLiteral("g%1").arg(g, 3, 10, QLatin1Char('0')));
        gru.ReplaceString("DESC", QStringLiteral("Gruppo %1").arg(g));
        gru.Commit();
    }
    for (int i = 0; i < articoli; ++i) {
        art.AppendBlank();
        art.ReplaceString("CODICE", QStringLiteral("ART-%1").arg(i, 6, 10, QLatin1Char('0')));
        art.ReplaceString("DESC", QStringLiteral("Articolo %1").arg(i));
        art.ReplaceString("GRUPPO", QStringLiteral("G%1").arg(i % kGruppiQuota, 3, 10, QLatin1Char('0')));
        art.ReplaceDouble("COSTO_ULT", i % 7 == 0 ? 0 : double(1 + i % 400));
        art.Commit();
    }
    bench::Caso_bench caso(104729);
    for (long n = 0; n < righe; ++n) {
        mov.AppendBlank();
        mov.ReplaceDouble("NUMERO", double(n / 5 + 1));
        mov.ReplaceDate("DATA", QDate(2025, 1 + int(caso() % 12), 1 + int(n % 28)));
        mov.ReplaceDouble("CODCAUSA", n % 10 == 9 ? 2 : 1);
        mov.ReplaceString("TIPO", QStringLiteral("A"));
        const int a = int(caso() % uint64_t(articoli));
        mov.ReplaceString("ARTICOLO", QStringLiteral("ART-%1").arg(a, 6, 10, QLatin1Char('0')));
        mov.ReplaceString("DESC", QStringLiteral("Articolo %1").arg(a));
        mov.ReplaceDouble("QTA", double(1 + caso() % 9));
        mov.ReplaceDouble("IMPXFAT", double(10 + caso() % 5000) / 4);
        mov.Commit();
    }
    for (Tabella *t : {&cau, &mov, &art, &gru})
        t->Unlock(0);
}

// Truncate(x, n) toward zero, as the engine's.
void truncateNativo(sqlite3_context *c, int, sqlite3_value **v)
{
    const double p = std::pow(10.0, sqlite3_value_double(v[1]));
    sqlite3_result_double(c, std::trunc(sqlite3_value_double(v[0]) * p) / p);
}

// One of our statements for native SQLite: the work table's INTO as a
// CREATE TABLE, "#" names bare, bracketed paths by the table's name.
std::string nativaQuota(const std::vector<QString> &righe, bool &risultato)
{
    QString t = QStringList(righe.begin(), righe.end()).join(u'\n');
    t.replace(QRegularExpression(QStringLiteral("\\[[^\\]]*/([A-Z_0-9]+)\\]")), QStringLiteral("\\1"));
    const QRegularExpressionMatch into = QRegularExpression(QStringLiteral("INTO #([A-Z_0-9]+) ")).match(t);
    risultato = !into.hasMatch();
    if (!risultato) {
        t.remove(into.capturedStart(), into.capturedLength());
        t = QStringLiteral("CREATE TEMP TABLE ") + into.captured(1) + QStringLiteral(" AS ") + t;
    }
    t.replace(QRegularExpression(QStringLiteral("#([A-Z_0-9]+)")), QStringLiteral("\\1"));
    return t.toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const long righe = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    const int articoli = argc > 2 ? int(std::strtol(argv[2], nullptr, 10)) : 100000;
    if (righe <= 0 || articoli <= 0) {
        std::fprintf(stderr, "uso: bench_quota_articoli [righe] [articoli]\n");
        return 2;
    }
    ui::ScriptedServices servizi;
    QTemporaryDir temporanea;
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, fs::path(temporanea.path().toStdString()), {2025}, anni))
        return 1;
    Sessione_corrente().Anno_lavoro = 2025;
    datiQuota(anni[0], righe, articoli);

    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_create_function(db, "Truncate", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, truncateNativo, nullptr,
                            nullptr);
    using vorn::bench::copiaNativo;
    copiaNativo(db, anni[0], QStringLiteral("FATMOV"),
                {"DATA", "CODCAUSA", "TIPO", "ARTICOLO", "DESC", "QTA", "IMPXFAT"}, "FATMOV",
                {"TIPO", "ARTICOLO", "DESC"});
    copiaNativo(db, anni[0], QStringLiteral("CAUSAMAG"), {"CODICE", "TIPO", "FATTURATO1", "FATTURATO2"}, "CAUSAMAG",
                {"TIPO", "FATTURATO1", "FATTURATO2"});
    const QStringList testi_articoli{"CODICE",  "DESC",    "TIPO_PROD", "STATUS", "STATUSA", "STATUSB",
                                     "STATUSC", "STATUSD", "CATEGORIA", "GRUPPO", "CLASSE",  "CLASCONTI"};
    copiaNativo(db, anni[0], QStringLiteral("ARTICOLI"),
                testi_articoli + QStringList{"COSTO_ULT", "COS_MED_PO", "PREZZO_1"}, "ARTICOLI", testi_articoli);
    copiaNativo(db, anni[0], QStringLiteral("TAB_CLS"), {"CODICE", "SCONTOA_M"}, "TAB_CLS", {"CODICE"});
    copiaNativo(db, anni[0], QStringLiteral("GRUPPI"), {"CODICE", "DESC"}, "GRUPPI", {"CODICE", "DESC"});

    Richiesta_quota_articoli r;
    r.livelli = {Livello::Gruppo_articolo, Livello::Articolo_codice, Livello::Disattivato, Livello::Disattivato};
    r.costo = Scelta_costo::Ultimo_o_medio;
    const Catena_quota_articoli c = Catena_quota_articoli_sql(r);
    // The reference runs the statements with the lines grouped by SQL.
    Richiesta_quota_articoli r_sql = r;
    r_sql.somme_in_lettura = false;
    const Catena_quota_articoli c_sql = Catena_quota_articoli_sql(r_sql);
    // The phases before the lines: the code table and the article selection.
    size_t selezione = 0, selezione_rif = 0;
    while (selezione < c.fasi.size() && c.fasi[selezione].fase == 0)
        ++selezione;
    while (selezione_rif < c_sql.fasi.size() && c_sql.fasi[selezione_rif].fase == 0)
        ++selezione_rif;

    vorn::bench::Tratto nostro;
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    // As the form runs them: the phases into their tables, the last one's
    // rows read, packed.
    SqlRowSet rs;
    rs.setCompact(true);
    if (!sql.connect())
        return 1;
    double artsel = 0;
    for (size_t i = 0; i < c.fasi.size(); ++i) {
        if (c.fasi[i].solo_stato)
            continue;
        const bool ok = i + 1 < c.fasi.size() ? sql.exec(c.fasi[i].righe, nullptr, c.fasi[i].valori)
                                              : sql.open(c.fasi[i].righe, rs, c.fasi[i].valori);
        if (!ok) {
            std::fprintf(stderr, "fase %d: %s\n", c.fasi[i].fase, qPrintable(sql.lastError()));
            return 1;
        }
        if (i + 1 == selezione)
            artsel = nostro.trascorsi();
        if (std::getenv("QUOTA_FASI"))
            std::fprintf(stderr, "fase %zu (%d): %.3f\n", i, c.fasi[i].fase, nostro.trascorsi());
    }
    nostro.ferma();
    const double nostri = nostro.secondiTratto();
    const FileCallCounts &chiamate = nostro.chiamate();
    // The selection's statement joined to the code table on UPPER() of
    // both columns, as the level catalogue writes it.
    double artsel_upper = 0;
    {
        std::vector<QString> righe_upper;
        for (QString l : c_sql.fasi[selezione_rif - 1].righe) {
            l.replace(QStringLiteral("INTO #ARTSEL "), QStringLiteral("INTO #ARTSELU "));
            l.replace(QStringLiteral("LEFT OUTER JOIN #QATGRU TGRU ON (TGRU.CHIAVE=UPPER(TRIM(A.GRUPPO)))"),
                      QStringLiteral("LEFT OUTER JOIN GRUPPI TGRU ON (UPPER(TGRU.CODICE)=UPPER(A.GRUPPO))"));
            righe_upper.push_back(l);
        }
        SqlRowSet vuoto;
        const auto du = vorn::bench::Orologio::now();
        if (!sql.open(righe_upper, vuoto, c_sql.fasi[selezione_rif - 1].valori)) {
            std::fprintf(stderr, "upper: %s\n", qPrintable(sql.lastError()));
            return 1;
        }
        artsel_upper = vorn::bench::secondi(du);
    }
    double totale = 0;
    for (rs.first(); !rs.eof(); rs.next())
        totale += rs.getDouble("IMPFAT1");

    // The same statements, native.
    vorn::bench::Tratto riferimento;
    double artsel_rif = 0;
    long n = 0;
    double t = 0;
    for (size_t i = 0; i < c_sql.fasi.size(); ++i) {
        bool ultimo = false;
        const std::string s = nativaQuota(c_sql.fasi[i].righe, ultimo);
        if (!ultimo) {
            vorn::bench::eseguiNativo(db, s);
        } else {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, s.c_str(), -1, &st, nullptr) != SQLITE_OK) {
                std::fprintf(stderr, "sqlite: %s\n%s\n", sqlite3_errmsg(db), s.c_str());
                return 1;
            }
            const int k = sqlite3_column_count(st);
            int colonna = 0;
            for (int j = 0; j < k; ++j)
                if (std::string(sqlite3_column_name(st, j)) == "IMPFAT1")
                    colonna = j;
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++n;
                t += sqlite3_column_double(st, colonna);
            }
            sqlite3_finalize(st);
        }
        if (i + 1 == selezione_rif)
            artsel_rif = riferimento.trascorsi();
        if (std::getenv("QUOTA_FASI"))
            std::fprintf(stderr, "nativa %zu: %.3f\n", i, riferimento.trascorsi());
    }
    riferimento.ferma();
    const double rif = riferimento.secondiTratto();
    if (n != rs.recordCount() || std::fabs(t - totale) > 0.005 * double(n + 1)) {
        std::fprintf(stderr, "risultati diversi: %ld/%d righe, %.2f/%.2f\n", n, rs.recordCount(), t, totale);
        return 1;
    }
    std::printf("quota_articoli: ours=%.3f ref=%.3f ratio=%.2f rows=%d artsel=%.3f artsel_ref=%.3f "
                "artsel_upper=%.3f peak_mb=%.1f reads_per_line=%.3f%s\n",
                nostri, rif, nostri / rif, rs.recordCount(), artsel, artsel_rif, artsel_upper, peakMb(),
                double(chiamate.reads) / double(righe),
                vorn::bench::campiTratti(nostro, riferimento, double(righe)).c_str());
    sqlite3_close(db);
    return 0;
}
