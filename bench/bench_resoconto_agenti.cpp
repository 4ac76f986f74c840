// The agents' productivity statement over a year of invoices: 30 agents,
// their commissioned invoices and lines (by default 200,000 invoices of 5
// lines, 1,000,000 lines) walked by the agent-and-date order, their lines
// read once in record order, and the agents' orders by month; against native SQLite
// running the same sums (lines by agent, causal and sigla; the orders
// counted once; the orders by agent and month) on the same rows, loaded
// beforehand and not timed.
//
//   bench_resoconto_agenti [invoices] [lines per invoice] [orders]
//
// Lines:
//   resoconto_agenti: ours=<s> ref=<s> ratio=<ours/ref> lines=<n> rows=<n> peak_mb=<MB>
//     ours_peak_mb=<MB> ours_calls_per_line=<n> ref_peak_mb=<MB> ref_calls_per_line=<n>
//   resoconto_agenti_chiamate: reads=<per line> opens=<n> locks=<n>

#include "agenti_clienti_bench.h"
#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/statistiche/fatturati/resoconto_agenti.h"
#include "misure.h"
#include "nativo_bench.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace vorn;
using vorn::bench::peakMb;

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace {

constexpr int kAgenti = 30, kCausali = 4;

// Invoices and their lines both take the date from here with the same zero-based invoice index, so
// the date matches on both sides of the join. Index 359 gives 26 December 2025 and index 360 goes
// back to 1 January.
QDate Giorno_fattura(long i)
{
    return QDate(2025, 1, 1).addDays(int(i % 360));
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which chooses its platform plugin when constructed;
    // offscreen lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const long fatture = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200000;
    const long per_fattura = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 5;
    const long ordini = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 40000;
    if (fatture <= 0 || per_fattura <= 0 || ordini <= 0) {
        std::fprintf(stderr, "uso: bench_resoconto_agenti [fatture] [righe per fattura] [ordini]\n");
        return 2;
    }
    ui::ScriptedServices servizi;
    QTemporaryDir temporanea;
    std::vector<std::filesystem::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, std::filesystem::path(temporanea.path().toStdString()), {2025},
                                    anni))
        return 1;
    Sessione_corrente().Anno_lavoro = 2025;
    {
        Tabella catalogo(QStringLiteral("TABM2")), age(QStringLiteral("AGENTI")), cli(QStringLiteral("CLIENTI"));
        if (!Apri_archivi(true, {&age, &cli}, {}, catalogo, true))
            return 1;
        vorn::bench::riempiAgentiClienti(age, cli, kAgenti, 1000);
    }
    const bool ok =
        vorn::bench::generaTabella(QStringLiteral("CAUSAMAG"), kCausali,
                                   [](Tabella &t, uint32_t i) {
                                       t.ReplaceString("DESC", QStringLiteral("CAUSALE %1").arg(i + 1));
                                       t.Commit();
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("FATTURE"), uint32_t(fatture),
                                   [](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("NUMERO", i + 1);
                                       t.ReplaceDate("DATA", Giorno_fattura(i));
                                       t.ReplaceDouble("CODCAUSA", 1 + i % kCausali);
                                       // Blocks of seven consecutive invoices share an agent:
                                       // indexes 0 to 6 give agent 1, 7 to 13 agent 2, and index
                                       // 210 is agent 1 again.
                                       t.ReplaceDouble("CODAGE", 1 + (i / 7) % kAgenti);
                                       t.ReplaceString("TIPO_CAUSA", i % 50 == 0 ? QStringLiteral("N") : QString());
                                       // One invoice in ten has TPROV 0. The invoices marked N,
                                       // one in fifty, fall among these, so nine in ten pass the
                                       // filter of the native query.
                                       t.ReplaceDouble("TPROV", i % 10 == 0 ? 0 : 12.5);
                                       t.ReplaceDouble("PROVAGE", 5);
                                       t.Commit();
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("FATMOV"), uint32_t(fatture * per_fattura),
                                   [per_fattura](Tabella &t, uint32_t k) {
                                       const uint32_t i = uint32_t(k / per_fattura);
                                       t.ReplaceDouble("NUMERO", i + 1);
                                       t.ReplaceDate("DATA", Giorno_fattura(i));
                                       t.ReplaceDouble("CODCAUSA", 1 + i % kCausali);
                                       t.ReplaceString("TIPO", QStringLiteral("A"));
                                       t.ReplaceDouble("IMPXFAT", 10 + k % 90);
                                       // One line in three carries its own rate. With three or
                                       // more lines per invoice, each invoice has at least one
                                       // such line; with one or two, some invoices can have none
                                       // and fall back to PROVAGE.
                                       t.ReplaceDouble("PROVV", k % 3 == 0 ? 4 : 0);
                                       t.ReplaceString("SIGLAORD", k % 2 ? QStringLiteral("A") : QStringLiteral("B"));
                                       // Order numbers repeat after 20000 lines, and the date
                                       // comes from the same remainder, so a number recurs with
                                       // the same date. In larger runs this gives the distinct
                                       // count of orders real duplicates to merge.
                                       t.ReplaceDouble("ORDINE", 1 + k % 20000);
                                       t.ReplaceDate("DATAORD", QDate(2025, 1, 1).addDays(int(k % 20000 % 300)));
                                       t.Commit();
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("ORDCLI"), uint32_t(ordini), [](Tabella &t, uint32_t i) {
            t.ReplaceDouble("NUMERO", i + 1);
            t.ReplaceDate("DATA", QDate(2025, 1, 1).addDays(int(i % 360)));
            t.ReplaceDouble("CODAGE", 1 + i % kAgenti);
            t.ReplaceString("SIGLA_ORD", i % 3 ? QStringLiteral("A") : QStringLiteral("C"));
            t.ReplaceDouble("TMERA", 50 + i % 500);
            t.Commit();
        });
    if (!ok)
        return 1;

    // The same rows in SQLite.
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    // Columns have no declared type, so values stay numbers or text as bound. The open BEGIN puts
    // all the inserts in one transaction, closed by the COMMIT after the load.
    vorn::bench::eseguiNativo(db, "CREATE TABLE F(NUMERO,DATA,CODCAUSA,CODAGE,TIPO_CAUSA,TPROV,PROVAGE);"
                                  "CREATE TABLE M(NUMERO,DATA,CODCAUSA,TIPO,IMPXFAT,PROVV,SIGLAORD,ORDINE,DATAORD);"
                                  "CREATE TABLE O(NUMERO,DATA,CODAGE,SIGLA_ORD,TMERA);BEGIN");
    vorn::bench::Tabelle_bench tb;
    tb.Apri({"FATTURE", "FATMOV", "ORDCLI", "AGENTI", "CAUSAMAG"});
    // Copies a table record by record. The fields must be listed in the column order of the CREATE
    // TABLE, because the INSERT names no columns. Dates become ISO text, which keeps their order
    // and lets the query cut out the month.
    const auto carica = [db](Tabella &t, const char *tabella, const std::vector<const char *> &campi) {
        std::string ins = std::string("INSERT INTO ") + tabella + " VALUES(";
        for (size_t i = 0; i < campi.size(); ++i)
            ins += i ? ",?" : "?";
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, (ins + ")").c_str(), -1, &st, nullptr);
        t.SetOrder(0);
        for (t.GoTop(); !t.Eof(); t.Skip()) {
            // Parameters are numbered from 1, hence i + 1. SQLITE_TRANSIENT makes SQLite copy the
            // text at once, needed because the buffer behind qPrintable is gone when the statement
            // ends.
            for (size_t i = 0; i < campi.size(); ++i) {
                const int n = t.FieldNum(campi[i]);
                if (t.FieldType(n) == 'N')
                    sqlite3_bind_double(st, int(i) + 1, t.GetDouble(campi[i]));
                else if (t.FieldType(n) == 'D')
                    sqlite3_bind_text(st, int(i) + 1, qPrintable(t.GetDate(campi[i]).toString(Qt::ISODate)), -1,
                                      SQLITE_TRANSIENT);
                else
                    sqlite3_bind_text(st, int(i) + 1, qPrintable(t.GetTrimString(campi[i])), -1, SQLITE_TRANSIENT);
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    };
    carica(tb.t("FATTURE"), "F", {"NUMERO", "DATA", "CODCAUSA", "CODAGE", "TIPO_CAUSA", "TPROV", "PROVAGE"});
    carica(tb.t("FATMOV"), "M",
           {"NUMERO", "DATA", "CODCAUSA", "TIPO", "IMPXFAT", "PROVV", "SIGLAORD", "ORDINE", "DATAORD"});
    carica(tb.t("ORDCLI"), "O", {"NUMERO", "DATA", "CODAGE", "SIGLA_ORD", "TMERA"});
    // The indexes are built after the load, which is cheaper than updating them at each insert,
    // and before the timed queries.
    vorn::bench::eseguiNativo(db, "COMMIT;CREATE INDEX FM ON M(NUMERO,DATA,CODCAUSA);CREATE INDEX FA ON F(CODAGE,DATA);"
                                  "CREATE INDEX OA ON O(CODAGE,DATA)");

    // Ours.
    Richiesta_resoconto_agenti r;
    r.agenti = {QStringLiteral("A"), QStringLiteral("Z"), false};
    r.data = QDate(2025, 12, 31);
    r.data_pre = QDate(2024, 12, 31);
    // This setting and the next have their twins in the SQL below: sigla A in SIGLA_ORD LIKE 'A%'
    // and limite 200 in TMERA>=200. Change both sides together, or the two runs do different work.
    r.sigla = QStringLiteral("A");
    r.limite = 200;
    Tabelle_resoconto_agenti_lette t{&tb.t("AGENTI"), &tb.t("CAUSAMAG"), &tb.t("FATTURE"), &tb.t("FATMOV"),
                                     &tb.t("ORDCLI")};
    std::vector<Riga_resoconto> righe;
    vorn::bench::Tratto nostro;
    if (!Calcola_resoconto_agenti(t, r, righe, nullptr))
        return 1;
    nostro.ferma();
    const double nostri = nostro.secondiTratto();
    const FileCallCounts &chiamate = nostro.chiamate();
    double totale = 0;
    for (const Riga_resoconto &x : righe)
        if (x.tipo == 2)
            totale += x.valore;

    // Native: the lines by agent, causal and sigla with their commission;
    // the orders counted once; the orders by agent and month.
    vorn::bench::Tratto riferimento;
    const std::string comune = "FROM F JOIN M ON M.NUMERO=F.NUMERO AND M.DATA=F.DATA AND M.CODCAUSA=F.CODCAUSA "
                               "WHERE F.TPROV<>0 AND F.TIPO_CAUSA NOT IN ('N','Z') AND M.TIPO='A' AND M.IMPXFAT<>0 ";
    // If any valid line of the invoice has a rate, each of its lines uses its own, even zero;
    // otherwise all use the header's PROVAGE. An amount of 30 gives 1.20 at PROVV 4 and 1.50 at
    // PROVAGE 5. Rounding to cents is done per line, before the sum.
    const auto [gruppi, somma] = vorn::bench::nativo(
        db, "SELECT F.CODAGE,F.CODCAUSA,M.SIGLAORD,SUM(ROUND(M.IMPXFAT*CASE WHEN EXISTS(SELECT 1 FROM M M2 "
            "WHERE M2.NUMERO=F.NUMERO AND M2.DATA=F.DATA AND M2.CODCAUSA=F.CODCAUSA AND M2.TIPO='A' AND "
            "M2.IMPXFAT<>0 AND M2.PROVV<>0) THEN M.PROVV ELSE F.PROVAGE END/100.0,2)),SUM(M.IMPXFAT) " +
                comune + "GROUP BY 1,2,3");
    // The result is dropped: the query runs only so that its cost is in the reference time. The
    // inner GROUP BY reduces repeated number and date pairs to one row.
    vorn::bench::nativo(db, "SELECT COUNT(*) FROM (SELECT M.ORDINE,M.DATAORD,MIN(F.CODAGE) " + comune +
                                "AND M.ORDINE>0 GROUP BY 1,2)");
    vorn::bench::nativo(
        db, "SELECT CODAGE,substr(DATA,1,7),COUNT(*),SUM(TMERA) FROM O WHERE SIGLA_ORD LIKE 'A%' AND TMERA>=200 "
            "GROUP BY 1,2");
    riferimento.ferma();
    const double rif = riferimento.secondiTratto();
    // The sums are compared within a cent because floating-point additions in a different order
    // can differ in the last digits. A mismatch ends the run with code 1 and no timings.
    if (gruppi !=
            long(std::count_if(righe.begin(), righe.end(), [](const Riga_resoconto &x) { return x.tipo == 2; })) ||
        std::fabs(somma - totale) > 0.01) {
        std::fprintf(stderr, "risultati diversi: %ld gruppi, %.2f / %.2f\n", gruppi, somma, totale);
        return 1;
    }
    const long linee = fatture * per_fattura;
    std::printf("resoconto_agenti: ours=%.3f ref=%.3f ratio=%.2f lines=%ld rows=%zu peak_mb=%.1f%s\n", nostri, rif,
                nostri / rif, linee, righe.size(), peakMb(),
                vorn::bench::campiTratti(nostro, riferimento, double(linee)).c_str());
    // Reads are per line; opens and locks are totals for the run of our calculation.
    std::printf("resoconto_agenti_chiamate: reads=%.3f opens=%llu locks=%llu\n", double(chiamate.reads) / double(linee),
                static_cast<unsigned long long>(chiamate.opens), static_cast<unsigned long long>(chiamate.locks));
    sqlite3_close(db);
    return 0;
}
