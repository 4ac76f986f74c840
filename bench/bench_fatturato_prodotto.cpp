// The customer and article turnover against the previous year over two
// year areas of invoice lines: the statement chain of the list by customer
// and article with the last cost (the selections, the lines with the key of
// the latest line, the yearly sums, the merge, the compaction, the final
// prices and margins), against native SQLite running the same steps on the
// same rows (loaded beforehand, not timed).
//
//   bench_fatturato_prodotto [lines per year]
//
// Line:
//   fatturato_prodotto: ours=<s> ref=<s> ratio=<ours/ref> rows=<n> peak_mb=<MB> reads_per_line=<n>
//   then the seconds of each statement of the chain.
//
// Lines with a reference end with ours_peak_mb= and ref_peak_mb= (the memory each side added
// at its peak over what was resident before it) and ours_calls_per_line= and ref_calls_per_line=
// (file-layer calls per line read).

#include "area_bench.h"
#include "confronto_bench.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/statistiche/fatturati/fatturato_prodotto.h"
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

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const long righe = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 500000;
    if (righe <= 0) {
        std::fprintf(stderr, "uso: bench_fatturato_prodotto [righe per anno]\n");
        return 2;
    }
    ui::ScriptedServices servizi;
    QTemporaryDir temporanea;
    std::vector<fs::path> anni; // 2024, 2025
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, fs::path(temporanea.path().toStdString()), {2024, 2025}, anni))
        return 1;
    Sessione_corrente().Anno_lavoro = 2025;
    vorn::bench::righeAnnoConfronto(anni[1], 2025, righe);
    vorn::bench::righeAnnoConfronto(anni[0], 2024, righe);
    vorn::bench::anagraficheConfronto(anni[1]);

    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    using vorn::bench::copiaNativo;
    using vorn::bench::eseguiNativo;
    const QStringList campi{"DATA", "CODCAUSA", "TIPO",   "ARTICOLO", "MMCC",    "SSSS",
                            "QTA",  "IMPXFAT",  "PREZZO", "SCONTO1",  "SCONTO2", "SCONTOLIST"};
    const QStringList testi{"TIPO", "ARTICOLO", "FATTURATO1", "RAG_SOC"};
    copiaNativo(db, anni[1], QStringLiteral("FATMOV"), campi, "FATMOV2025", testi);
    copiaNativo(db, anni[0], QStringLiteral("FATMOV"), campi, "FATMOV2024", testi);
    copiaNativo(db, anni[1], QStringLiteral("CAUSAMAG"), {"CODICE", "TIPO", "FATTURATO1"}, "CAUSAMAG", testi);
    copiaNativo(db, anni[1], QStringLiteral("ARTICOLI"), {"CODICE", "DESC", "COSTO_ULT"}, "ARTICOLI",
                {"CODICE", "DESC"});
    copiaNativo(db, anni[1], QStringLiteral("CLIENTI"), {"MMCC", "SSSS", "RAG_SOC"}, "CLIENTI", testi);

    // The default levels, "Cliente" then "Codice e Descrizione", with the last cost.
    Richiesta_fatturato_prodotto r;
    r.inizio = QDate(2025, 1, 1);
    r.fine = QDate(2025, 12, 31);
    r.costo = Scelta_costo::Ultimo;
    vorn::bench::Tratto nostro;
    const Catena_liste_clienti c = Catena_fatturato_prodotto(r);
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    SqlRowSet rs;
    rs.setCompact(true); // as the statistics hold their results
    if (!sql.connect())
        return 1;
    std::vector<std::pair<int, double>> fasi;
    for (const Fase_fatturati &f : c.fasi) {
        const auto df = vorn::bench::Orologio::now();
        rs.clear();
        sql.setIntoHints(f.tipi);
        if (!sql.open(f.righe, rs, f.valori)) {
            std::fprintf(stderr, "fase %d: %s\n", f.fase, qPrintable(sql.lastError()));
            return 1;
        }
        fasi.emplace_back(f.fase, vorn::bench::secondi(df));
    }
    nostro.ferma();
    const double nostri = nostro.secondiTratto();
    const FileCallCounts &chiamate = nostro.chiamate();
    double costo = 0, prezzi = 0;
    for (rs.first(); !rs.eof(); rs.next()) {
        costo += rs.getDouble("COSFAT1");
        prezzi += rs.getDouble("PREZZO");
    }

    // The same steps natively: the lines with their key, the sums per
    // customer and article, the names, the final prices and margins.
    vorn::bench::Tratto riferimento;
    std::string u;
    for (const char *a : {"2025", "2024"})
        u += std::string(u.empty() ? "" : " UNION ALL ") +
             "SELECT D.DATA,D.MMCC,D.SSSS,D.ARTICOLO,"
             "CASE WHEN S.TIPO IN ('N','Z') THEN -D.QTA ELSE D.QTA END AS QTA,"
             "CASE WHEN S.TIPO IN ('N','Z') THEN -D.IMPXFAT ELSE D.IMPXFAT END AS TNET,"
             "D.DATA||printf('%15s',D.PREZZO)||printf('%6s',D.SCONTO1)||printf('%6s',D.SCONTO2)||"
             "printf('%6s',D.SCONTOLIST) AS PREULT FROM FATMOV" +
             std::string(a) +
             " D LEFT JOIN CAUSAMAG S ON D.CODCAUSA=S.CODICE WHERE (D.TIPO='A' OR (D.TIPO='V' AND D.ARTICOLO='.2')) "
             "AND D.IMPXFAT<>0 AND S.FATTURATO1='S' AND D.ARTICOLO<>'.3' AND D.DATA BETWEEN '" +
             a + "-01-01' AND '" + a + "-12-31'";
    eseguiNativo(db, "CREATE TEMP TABLE FATXXX AS " + u);
    eseguiNativo(db, "CREATE TEMP TABLE FATDOC AS SELECT F.MMCC,F.SSSS,F.ARTICOLO,"
                     "SUM(CASE WHEN F.DATA>='2025-01-01' THEN F.TNET ELSE 0 END) AS IMPFAT1,"
                     "SUM(CASE WHEN F.DATA<'2025-01-01' THEN F.TNET ELSE 0 END) AS IMPFAT2,"
                     "SUM(CASE WHEN F.DATA>='2025-01-01' THEN F.QTA ELSE 0 END) AS QTAFAT1,"
                     "SUM(CASE WHEN F.DATA<'2025-01-01' THEN F.QTA ELSE 0 END) AS QTAFAT2,"
                     "SUM(CASE WHEN F.DATA>='2025-01-01' AND F.QTA<>0 AND A.COSTO_ULT>0 THEN A.COSTO_ULT*F.QTA "
                     "ELSE 0 END) AS COSFAT1,"
                     "SUM(CASE WHEN F.DATA>='2025-01-01' AND A.COSTO_ULT>0 THEN F.TNET ELSE 0 END) AS FATXCOS1,"
                     "MAX(F.DATA) AS DATAULT,MAX(F.PREULT) AS PREULT FROM FATXXX F "
                     "LEFT JOIN ARTICOLI A ON A.CODICE=F.ARTICOLO GROUP BY 1,2,3");
    const std::string s =
        "SELECT UPPER(C.RAG_SOC)||' '||F.MMCC||'/'||F.SSSS AS GR1,UPPER(F.ARTICOLO)||' / '||A.DESC AS GR2,"
        "SUM(IMPFAT1),SUM(IMPFAT2),SUM(QTAFAT1),SUM(QTAFAT2),SUM(COSFAT1) AS COSFAT1,SUM(FATXCOS1),MAX(DATAULT),"
        "CAST(TRIM(SUBSTR(MAX(PREULT),11,15)) AS REAL) AS PREZZO,"
        "CASE WHEN SUM(QTAFAT1)<>0 THEN SUM(IMPFAT1)/SUM(QTAFAT1) ELSE 0 END "
        "FROM FATDOC F LEFT JOIN CLIENTI C ON C.MMCC=F.MMCC AND C.SSSS=F.SSSS "
        "LEFT JOIN ARTICOLI A ON A.CODICE=F.ARTICOLO "
        "GROUP BY 1,2 HAVING SUM(IMPFAT1)<>0 OR SUM(IMPFAT2)<>0 OR SUM(QTAFAT1)<>0 OR SUM(QTAFAT2)<>0 ORDER BY 1,2";
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, s.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    long n = 0;
    double t = 0, p = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++n;
        t += sqlite3_column_double(st, 6);
        p += sqlite3_column_double(st, 9);
    }
    sqlite3_finalize(st);
    riferimento.ferma();
    const double rif = riferimento.secondiTratto();
    if (n != rs.recordCount() || std::fabs(t - costo) > 0.005 * double(n) ||
        std::fabs(p - prezzi) > 0.005 * double(n)) {
        std::fprintf(stderr, "risultati diversi: %ld/%d righe, costo %.2f/%.2f, prezzi %.2f/%.2f\n", n,
                     rs.recordCount(), t, costo, p, prezzi);
        return 1;
    }
    std::printf("fatturato_prodotto: ours=%.3f ref=%.3f ratio=%.2f rows=%d peak_mb=%.1f reads_per_line=%.3f%s\n",
                nostri, rif, nostri / rif, rs.recordCount(), peakMb(), double(chiamate.reads) / double(2 * righe),
                vorn::bench::campiTratti(nostro, riferimento, double(2 * righe)).c_str());
    for (const auto &[fase, t] : fasi)
        std::printf("  fase %d: %.3f s\n", fase, t);
    sqlite3_close(db);
    return 0;
}
