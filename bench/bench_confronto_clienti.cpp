// The customer turnover comparison with the previous year over two year
// areas of invoice lines: the statement chain with the cost of the goods
// (articles with their last cost, the lines joined to them on code and
// frame) and the final margins, against native SQLite running the straight
// statement on the same rows (loaded beforehand, not timed). Then the
// customer share list of the current year (the eleven phases with the cost)
// against the straight statement of the sums and shares per customer.
//
//   bench_confronto_clienti [lines per year]
//
// Lines:
//   confronto_clienti: ours=<s> ref=<s> ratio=<ours/ref> rows=<n> peak_mb=<MB> reads_per_line=<n>
//   peso_clienti: ours=<s> ref=<s> ratio=<ours/ref> rows=<n> peak_mb=<MB> reads_per_line=<n>
//
// Lines with a reference end with ours_peak_mb= and ref_peak_mb= (the memory each side added
// at its peak over what was resident before it) and ours_calls_per_line= and ref_calls_per_line=
// (file-layer calls per line read).

#include "area_bench.h"
#include "confronto_bench.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/statistiche/fatturati/liste_clienti_fatturato.h"
#include "misure.h"
#include "nativo_bench.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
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

// The phases as the form runs them (the INTO types given); with FASI set
// in the environment each phase's time on stderr.
bool eseguiCatena(SqlConnection &sql, const Catena_liste_clienti &c, SqlRowSet &rs, const char *nome)
{
    for (const Fase_fatturati &f : c.fasi) {
        rs.clear();
        const auto da = vorn::bench::Orologio::now();
        if (!f.tipi.empty())
            sql.setIntoHints(f.tipi);
        if (!sql.open(f.righe, rs, f.valori)) {
            std::fprintf(stderr, "%s, fase %d: %s\n", nome, f.fase, qPrintable(sql.lastError()));
            return false;
        }
        if (std::getenv("FASI"))
            std::fprintf(stderr, "  %s%s %.3f s\n", nome, qPrintable(f.stato), vorn::bench::secondi(da));
    }
    return true;
}

// The share list of 2025 per customer with the last cost, ours and straight.
int pesoClienti(sqlite3 *db, Richiesta_liste_clienti r, long righe)
{
    r.per_margine = false;
    vorn::bench::Tratto nostro;
    const Catena_liste_clienti c = Catena_peso_clienti(r);
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    SqlRowSet rs;
    if (!sql.connect())
        return 1;
    if (!eseguiCatena(sql, c, rs, "peso"))
        return 1;
    nostro.ferma();
    const double nostri = nostro.secondiTratto();
    const FileCallCounts &chiamate = nostro.chiamate();
    double quote = 0, costi = 0;
    for (rs.first(); !rs.eof(); rs.next()) {
        quote += rs.getDouble("PESOFT");
        costi += rs.getDouble("COSFAT1");
    }
    const std::string s =
        "WITH F AS (SELECT D.MMCC,D.SSSS,D.ARTICOLO,CASE WHEN S.TIPO IN ('N','Z') THEN -D.QTA ELSE D.QTA END AS QTA,"
        "CASE WHEN S.TIPO IN ('N','Z') THEN -D.IMPXFAT ELSE D.IMPXFAT END AS TNET FROM FATMOV2025 D LEFT JOIN "
        "CAUSAMAG S ON D.CODCAUSA=S.CODICE WHERE S.FATTURATO1='S' AND D.ARTICOLO<>'.3' AND D.DATA BETWEEN "
        "'2025-01-01' AND '2025-12-31'), G AS (SELECT F.MMCC,F.SSSS,SUM(F.TNET) AS IMP,SUM(CASE WHEN F.QTA<>0 AND "
        "A.COSTO_ULT>0 THEN A.COSTO_ULT*F.QTA ELSE 0 END) AS COS,SUM(CASE WHEN A.COSTO_ULT>0 THEN F.TNET ELSE 0 END) "
        "AS FXC FROM F LEFT JOIN ARTICOLI A ON A.CODICE=F.ARTICOLO GROUP BY 1,2 HAVING SUM(F.TNET)<>0) "
        "SELECT G.MMCC,G.SSSS,G.IMP,G.COS,(G.IMP+0.00001)/T.TF*100 AS PESO,CASE WHEN G.FXC<G.COS AND G.COS<>0 THEN "
        "-(100-G.FXC/G.COS*100) WHEN G.FXC>G.COS THEN 100-G.COS/G.FXC*100 ELSE 0 END AS MARGINE FROM G,(SELECT "
        "SUM(IMP) AS TF FROM G) T ORDER BY G.IMP DESC,G.SSSS";
    vorn::bench::Tratto riferimento;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, s.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    long n = 0;
    double q = 0, t = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++n;
        t += sqlite3_column_double(st, 3);
        q += sqlite3_column_double(st, 4);
    }
    sqlite3_finalize(st);
    riferimento.ferma();
    const double rif = riferimento.secondiTratto();
    if (n != rs.recordCount() || std::fabs(t - costi) > 0.005 * double(n) || std::fabs(q - quote) > 0.001) {
        std::fprintf(stderr, "peso, risultati diversi: %ld/%d righe, %.2f/%.2f, %.4f/%.4f\n", n, rs.recordCount(), t,
                     costi, q, quote);
        return 1;
    }
    std::printf("peso_clienti: ours=%.3f ref=%.3f ratio=%.2f rows=%d peak_mb=%.1f reads_per_line=%.3f%s\n", nostri, rif,
                nostri / rif, rs.recordCount(), peakMb(), double(chiamate.reads) / double(righe),
                vorn::bench::campiTratti(nostro, riferimento, double(righe)).c_str());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const long righe = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 500000;
    if (righe <= 0) {
        std::fprintf(stderr, "uso: bench_confronto_clienti [righe per anno]\n");
        return 2;
    }
    ui::ScriptedServices servizi;
    QTemporaryDir temporanea;
    std::vector<fs::path> anni; // 2024, 2025
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, fs::path(temporanea.path().toStdString()), {2024, 2025}, anni))
        return 1;
    Sessione_corrente().Anno_lavoro = 2025;
    using namespace vorn::bench;
    righeAnnoConfronto(anni[1], 2025, righe);
    righeAnnoConfronto(anni[0], 2024, righe);
    anagraficheConfronto(anni[1]);

    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    using vorn::bench::copiaNativo;
    const QStringList campi{"DATA", "CODCAUSA", "TIPO", "ARTICOLO", "MMCC", "SSSS", "QTA", "IMPXFAT"};
    const QStringList testi{"TIPO", "ARTICOLO", "FATTURATO1"};
    copiaNativo(db, anni[1], QStringLiteral("FATMOV"), campi, "FATMOV2025", testi);
    copiaNativo(db, anni[0], QStringLiteral("FATMOV"), campi, "FATMOV2024", testi);
    copiaNativo(db, anni[1], QStringLiteral("CAUSAMAG"), {"CODICE", "TIPO", "FATTURATO1"}, "CAUSAMAG", testi);
    copiaNativo(db, anni[1], QStringLiteral("ARTICOLI"), {"CODICE", "COSTO_ULT"}, "ARTICOLI", {"CODICE"});

    Richiesta_liste_clienti r;
    r.livelli = {Livello::Cliente_ragione, Livello::Disattivato, Livello::Disattivato, Livello::Disattivato};
    r.inizio = QDate(2025, 1, 1);
    r.fine = QDate(2025, 12, 31);
    r.costo = Scelta_costo::Ultimo;
    r.anno_lavoro = 2025;
    vorn::bench::Tratto nostro;
    const Catena_liste_clienti c = Catena_confronto_clienti(r);
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    SqlRowSet rs;
    if (!sql.connect())
        return 1;
    if (!eseguiCatena(sql, c, rs, "confronto"))
        return 1;
    nostro.ferma();
    const double nostri = nostro.secondiTratto();
    const FileCallCounts &chiamate = nostro.chiamate();
    double totale = 0;
    for (rs.first(); !rs.eof(); rs.next())
        totale += rs.getDouble("COSFAT1");

    // The same figures straight: lines of both years joined to the causals
    // and the costs, summed per customer.
    std::string u;
    for (const char *a : {"2025", "2024"})
        u += std::string(*u.c_str() ? " UNION ALL " : "") +
             "SELECT D.DATA,D.MMCC,D.SSSS,D.ARTICOLO,CASE WHEN S.TIPO IN ('N','Z') THEN -D.QTA ELSE D.QTA END AS QTA,"
             "CASE WHEN S.TIPO IN ('N','Z') THEN -D.IMPXFAT ELSE D.IMPXFAT END AS TNET FROM FATMOV" +
             std::string(a) +
             " D LEFT JOIN CAUSAMAG S ON D.CODCAUSA=S.CODICE WHERE S.FATTURATO1='S' AND D.ARTICOLO<>'.3' AND "
             "D.DATA BETWEEN '" +
             a + "-01-01' AND '" + a + "-12-31'";
    const std::string s =
        "SELECT F.MMCC,F.SSSS,SUM(CASE WHEN F.DATA>='2025-01-01' THEN F.TNET ELSE 0 END),"
        "SUM(CASE WHEN F.DATA<'2025-01-01' THEN F.TNET ELSE 0 END),"
        "SUM(CASE WHEN F.DATA>='2025-01-01' AND F.QTA<>0 AND A.COSTO_ULT>0 THEN A.COSTO_ULT*F.QTA ELSE 0 END) "
        "FROM (" +
        u + ") F LEFT JOIN ARTICOLI A ON A.CODICE=F.ARTICOLO GROUP BY 1,2 ORDER BY 1,2";
    vorn::bench::Tratto riferimento;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, s.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    long n = 0;
    double t = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++n;
        t += sqlite3_column_double(st, 4);
    }
    sqlite3_finalize(st);
    riferimento.ferma();
    const double rif = riferimento.secondiTratto();
    if (n != rs.recordCount() || std::fabs(t - totale) > 0.005 * double(n)) {
        std::fprintf(stderr, "risultati diversi: %ld/%d righe, %.2f/%.2f\n", n, rs.recordCount(), t, totale);
        return 1;
    }
    std::printf("confronto_clienti: ours=%.3f ref=%.3f ratio=%.2f rows=%d peak_mb=%.1f reads_per_line=%.3f%s\n", nostri,
                rif, nostri / rif, rs.recordCount(), peakMb(), double(chiamate.reads) / double(2 * righe),
                vorn::bench::campiTratti(nostro, riferimento, double(2 * righe)).c_str());
    std::fflush(stdout);
    const int esito = pesoClienti(db, r, righe);
    sqlite3_close(db);
    return esito;
}
