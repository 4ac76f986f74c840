// The customer classification over two year areas: the company's customers
// and a contacts area, the invoices of both years, the classified rows into
// the result file, the customer list and the count per region, as the form
// runs them (ours: the tables read straight, the file written once, the
// list and the count read straight); against native SQLite running the
// SQL path's statements (the invoices summed by SQL) on native tables of
// the same rows and columns (loaded beforehand, not timed).
//
//   bench_classificazione [customers] [invoices per year]
//
// Lines:
//   classificazione: ours=<s> ref=<s> ratio=<ours/ref> rows=<n> groups=<n> peak_mb=<MB> calls_per_record=<n>
//   ours_peak_mb=<MB> ours_calls_per_line=<n> ref_peak_mb=<MB> ref_calls_per_line=<n>
//   (file-layer system calls of every kind per customer and invoice record read; the peaks are the
//   memory each side added over what was resident before it)
//   classificazione_floor: ours=<s> floor=<s> ratio=<ours/floor>
//   (the floor: four columns read natively, nothing written)
// CLASSIFICA_FASI set: the time after each of our phases on stderr.

#include "area_bench.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/statistiche/fatturati/classificazione_clienti.h"
#include "misure.h"
#include "nativo_bench.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using vorn::bench::peakMb;

namespace {

constexpr int kRegioniBench = 20;

// Customer i's account (a sub-account holds four digits).
double mastroBench(long i)
{
    return double(1000 + i / 5000);
}
double contoBench(long i)
{
    return double(1 + i % 5000);
}
const char *const kCategorieBench[] = {"GR", "DE", "IN", "PR", "AG", "", "XX"};

QString percorsoBench(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

// One year's causals (1 invoice, 2 credit note, 3 not counted) and invoices.
void fattureBench(const fs::path &cartella, int anno, long fatture, int clienti)
{
    Tabella cau(QStringLiteral("CAUSAMAG")), fat(QStringLiteral("FATTURE"));
    bench::apertaBench(cau, cartella);
    bench::apertaBench(fat, cartella);
    for (const char *r : {"FS", "NS", "F "}) {
        cau.AppendBlank();
        cau.ReplaceString("TIPO", QString(QLatin1Char(r[0])));
        cau.ReplaceString("FATTURATO1", QString(QLatin1Char(r[1])).trimmed());
        cau.ReplaceDouble("CODICE", double(cau.RecNo()));
        cau.Commit();
    }
    bench::Caso_bench caso(uint64_t(anno) * 7919);
    for (long n = 0; n < fatture; ++n) {
        fat.AppendBlank();
        fat.ReplaceDouble("NUMERO", double(n + 1));
        fat.ReplaceDate("DATA", QDate(anno, 1 + int(caso() % 12), 1 + int(n % 28)));
        fat.ReplaceDouble("CODCAUSA", n % 10 == 9 ? 2 : (n % 10 == 8 ? 3 : 1));
        // Four customers in five invoice; the others do not.
        const long k = 1 + long(caso() % uint64_t(clienti * 4 / 5));
        fat.ReplaceDouble("MMCC", mastroBench(k));
        fat.ReplaceDouble("SSSS", contoBench(k));
        fat.ReplaceDouble("TNET", double(10 + caso() % 5000) / 4);
        fat.Commit();
    }
    cau.Unlock(0);
    fat.Unlock(0);
}

void clientiBench(const fs::path &cartella, int da, int a)
{
    Tabella c(QStringLiteral("CLIENTI"));
    bench::apertaBench(c, cartella);
    for (int i = da; i <= a; ++i) {
        c.AppendBlank();
        c.ReplaceDouble("MMCC", mastroBench(i));
        c.ReplaceDouble("SSSS", contoBench(i));
        c.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(i));
        c.ReplaceString("CATEGORIA", QLatin1String(kCategorieBench[i % 7]));
        c.ReplaceDouble("COD_REG", 1 + i % (kRegioniBench + 1)); // one in 21 of no region
        c.Commit();
    }
    c.Unlock(0);
}

void regioniBench()
{
    Tabella r(QStringLiteral("TAB_REG")), tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&r}, {}, tabm2, false))
        std::exit(1);
    for (int i = 1; i <= kRegioniBench; ++i) {
        r.AppendBlank();
        r.ReplaceString("REGIONE", QStringLiteral("REGIONE %1").arg(i, 2, 10, QLatin1Char('0')));
        r.Commit();
    }
    r.Unlock(0);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const int clienti = argc > 1 ? int(std::strtol(argv[1], nullptr, 10)) : 20000;
    const long fatture = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 28333;
    if (clienti < 10 || fatture <= 0) {
        std::fprintf(stderr, "uso: bench_classificazione [clienti] [fatture per anno]\n");
        return 2;
    }
    ui::ScriptedServices servizi;
    QTemporaryDir temporanea;
    std::vector<fs::path> anni; // 2024, 2025
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, fs::path(temporanea.path().toStdString()), {2024, 2025}, anni))
        return 1;
    Sessione_corrente().Anno_lavoro = 2025;
    fattureBench(anni[1], 2025, fatture, clienti);
    fattureBench(anni[0], 2024, fatture, clienti);
    clientiBench(anni[1], 1, clienti);
    // The contacts: the last quarter again and as many new ones.
    clientiBench(anni[0], clienti * 3 / 4, clienti + clienti / 4);
    regioniBench();

    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    using vorn::bench::copiaNativo;
    const QStringList testi{"CATEGORIA", "FATTURATO1", "TIPO"};
    copiaNativo(db, anni[1], QStringLiteral("FATTURE"), {"MMCC", "SSSS", "CODCAUSA", "TNET"}, "FATTURE2025", testi);
    copiaNativo(db, anni[0], QStringLiteral("FATTURE"), {"MMCC", "SSSS", "CODCAUSA", "TNET"}, "FATTURE2024", testi);
    copiaNativo(db, anni[1], QStringLiteral("CAUSAMAG"), {"CODICE", "TIPO", "FATTURATO1"}, "CAUSAMAG", testi);
    copiaNativo(db, anni[1], QStringLiteral("CLIENTI"), {"MMCC", "SSSS", "CATEGORIA", "COD_REG"}, "CLIENTI2025", testi);
    copiaNativo(db, anni[0], QStringLiteral("CLIENTI"), {"MMCC", "SSSS", "CATEGORIA", "COD_REG"}, "CLIENTI2024", testi);

    const QString lavoro = Sessione_corrente().Area_comune_2;
    Richiesta_classificazione r;
    r.categorie = {QStringLiteral("GR"), QStringLiteral("DE"), QStringLiteral("IN"), QStringLiteral("PR"),
                   QStringLiteral("AG")};
    r.clienti = Percorso_tabella_sql(percorsoBench(anni[1]), QStringLiteral("CLIENTI"));
    r.clienti_contatti = Percorso_tabella_sql(percorsoBench(anni[0]), QStringLiteral("CLIENTI"));
    for (const fs::path &a : {anni[1], anni[0]})
        r.fatture.emplace_back(Percorso_tabella_sql(percorsoBench(a), QStringLiteral("FATTURE")),
                               Percorso_tabella_sql(percorsoBench(a), QStringLiteral("CAUSAMAG")));
    r.risultato = Percorso_tabella_sql(lavoro, QStringLiteral("__CLFTCL"));

    vorn::bench::Tratto nostro;
    std::vector<Fase_fatturati> fasi = Catena_classificazione(r);
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    if (!sql.connect())
        return 1;
    // As the form runs them: the phases into their tables, the list's rows
    // read, packed.
    SqlRowSet lista, conteggi;
    lista.setCompact(true);
    for (size_t i = 0; i < fasi.size(); ++i) {
        const Fase_fatturati &f = fasi[i];
        const bool ok = i + 1 < fasi.size() ? sql.exec(f.righe, nullptr, f.valori) : sql.open(f.righe, lista, f.valori);
        if (!ok) {
            std::fprintf(stderr, "fase %d: %s\n", f.fase, qPrintable(sql.lastError()));
            return 1;
        }
        if (std::getenv("CLASSIFICA_FASI"))
            std::fprintf(stderr, "fase %d: %.3f\n", f.fase, nostro.trascorsi());
    }
    const Fase_fatturati c = Istruzione_conteggi_classificazione(r.risultato, 1, r.categorie);
    if (!sql.open(c.righe, conteggi, c.valori)) {
        std::fprintf(stderr, "conteggi: %s\n", qPrintable(sql.lastError()));
        return 1;
    }
    nostro.ferma();
    const double nostri = nostro.secondiTratto();
    const FileCallCounts &chiamate = nostro.chiamate();
    long stato1 = 0, totale_gruppi = 0;
    for (lista.first(); !lista.eof(); lista.next())
        stato1 += lista.getInteger("C_ST1");
    for (conteggi.first(); !conteggi.eof(); conteggi.next())
        totale_gruppi += conteggi.getInteger("CLA11") + conteggi.getInteger("CLA6T");

    // The floor: the straight statements over four columns, nothing written.
    const std::string base =
        "WITH SEL AS (SELECT MMCC,SSSS,CATEGORIA AS C_CAT,COD_REG AS C_REG,1 AS ANNOSEL FROM CLIENTI2025 "
        "UNION ALL SELECT MMCC,SSSS,CATEGORIA,COD_REG,2 FROM CLIENTI2024), "
        "FAT AS (SELECT DISTINCT F.MMCC,F.SSSS FROM (SELECT * FROM FATTURE2025 UNION ALL SELECT * FROM FATTURE2024) F "
        "JOIN CAUSAMAG S ON F.CODCAUSA=S.CODICE WHERE S.FATTURATO1='S'), "
        "CL AS (SELECT C.*,CASE WHEN F.MMCC IS NOT NULL AND C.ANNOSEL=1 THEN 1 ELSE 0 END AS ST1 FROM SEL C "
        "LEFT JOIN FAT F ON F.MMCC=C.MMCC AND F.SSSS=C.SSSS) ";
    vorn::bench::Tratto pavimento;
    long righe_rif = 0, stato1_rif = 0, gruppi_rif = 0, totale_rif = 0;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, (base + "SELECT ST1 FROM CL ORDER BY MMCC,SSSS,ANNOSEL").c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++righe_rif;
        stato1_rif += sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db,
                       (base + "SELECT C_REG,SUM(CASE WHEN ST1=1 AND C_CAT='GR' THEN 1 ELSE 0 END),"
                               "SUM(CASE WHEN C_CAT IN ('GR','DE','IN','PR','AG') THEN 0 ELSE 1 END) FROM CL "
                               "GROUP BY CASE WHEN C_REG BETWEEN 1 AND 20 THEN C_REG ELSE 0 END ORDER BY 1")
                           .c_str(),
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++gruppi_rif;
        totale_rif += sqlite3_column_int(st, 1) + sqlite3_column_int(st, 2);
    }
    sqlite3_finalize(st);
    pavimento.ferma();
    if (righe_rif != lista.recordCount() || stato1_rif != stato1 || gruppi_rif != conteggi.recordCount() ||
        totale_rif != totale_gruppi) {
        std::fprintf(stderr, "risultati diversi: %ld/%d righe, %ld/%ld stato 1, %ld/%d gruppi, %ld/%ld conteggi\n",
                     righe_rif, lista.recordCount(), stato1_rif, stato1, gruppi_rif, conteggi.recordCount(), totale_rif,
                     totale_gruppi);
        return 1;
    }

    // The reference: the chain's statements (the invoices summed by SQL, as
    // the reading sum replaces) on native tables of every column, the result
    // table written and read back by the list and the count.
    std::map<QString, std::string> nomi;
    nomi.emplace(r.clienti, "N1_CLIENTI");
    nomi.emplace(r.clienti_contatti, "N2_CLIENTI");
    for (size_t k = 0; k < r.fatture.size(); ++k) {
        nomi.emplace(r.fatture[k].first, "N" + std::to_string(k + 1) + "_FATTURE");
        nomi.emplace(r.fatture[k].second, "N" + std::to_string(k + 1) + "_CAUSAMAG");
    }
    for (const auto &[percorso, nome] : nomi)
        vorn::bench::copiaNativa(db, sql, percorso, nome);
    nomi.emplace(r.risultato, "W_CLFTCL");
    vorn::bench::copiaNativa(db, sql, QStringLiteral("TIPOSTAT"), "TIPOSTAT");
    vorn::bench::copiaNativa(db, sql, QStringLiteral("(SELECT RECNO,* FROM TAB_REG)"), "TAB_REG");
    Richiesta_classificazione diretta = r;
    diretta.somme_in_lettura = false;
    std::vector<std::pair<QString, std::vector<SqlValue>>> passi;
    const auto passo = [](const Fase_fatturati &f) {
        QString t;
        for (const QString &x : f.righe)
            t += x;
        return std::pair{t, f.valori};
    };
    for (const Fase_fatturati &f : Fasi_classificazione(diretta))
        passi.push_back(passo(f));
    vorn::bench::Tratto riferimento;
    vorn::bench::Esito_nativo lista_nativa, conteggi_nativi;
    passi.push_back(passo(Istruzione_lista_classificazione(r.risultato, 11, false)));
    if (!vorn::bench::eseguiNativi(db, passi, nomi, lista_nativa) ||
        !vorn::bench::eseguiNativi(db, {passo(Istruzione_conteggi_classificazione(r.risultato, 1, r.categorie, false))},
                                   nomi, conteggi_nativi))
        return 1;
    riferimento.ferma();
    const double rif = riferimento.secondiTratto();
    const int st1 = lista.columnIndex("C_ST1");
    const int clatot = conteggi.columnIndex("CLATOT");
    long totale_nostro = 0;
    for (conteggi.first(); !conteggi.eof(); conteggi.next())
        totale_nostro += conteggi.getInteger("CLATOT");
    if (lista_nativa.righe != lista.recordCount() || conteggi_nativi.righe != conteggi.recordCount() || st1 < 0 ||
        clatot < 0 || long(lista_nativa.totali[size_t(st1)]) != stato1 ||
        long(conteggi_nativi.totali[size_t(clatot)]) != totale_nostro) {
        std::fprintf(stderr, "nativo diverso: %ld/%d righe, %ld/%d gruppi\n", lista_nativa.righe, lista.recordCount(),
                     conteggi_nativi.righe, conteggi.recordCount());
        return 1;
    }
    const double letti = double(clienti) + double(clienti) / 2 + 2.0 * double(fatture);
    std::printf(
        "classificazione: ours=%.3f ref=%.3f ratio=%.2f rows=%d groups=%d peak_mb=%.1f "
        "calls_per_record=%.4f%s\n",
        nostri, rif, nostri / rif, lista.recordCount(), conteggi.recordCount(), peakMb(),
        double(chiamate.reads + chiamate.writes + chiamate.locks + chiamate.stats + chiamate.opens + chiamate.syncs) /
            letti,
        vorn::bench::campiTratti(nostro, riferimento, letti).c_str());
    std::printf("classificazione_floor: ours=%.3f floor=%.3f ratio=%.2f\n", nostri, pavimento.secondiTratto(),
                nostri / pavimento.secondiTratto());
    sqlite3_close(db);
    return 0;
}
