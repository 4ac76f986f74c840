// Turnover by years over three year areas, each run as the statistics run
// it (the intermediates written, only the last statement's rows read)
// against native SQLite running the straight statements on the same rows
// (loaded beforehand, not timed): the customer chain (selected customers,
// the header union, the yearly sums, the merge, the result); the line union
// summed per article, per customer and article, and per article under a
// family level; then the grouped grid over the customer-article rows, read
// in place against a copy of every cell.
//
//   bench_fatturati [invoices per year] [lines per year]
//
// The union's grouped branches are summed while their records are read
// (FATTURATO_TESTATE; the lines of every branch at once per year and key,
// FATTURATO_ANNI, summed by the final statement straight); VORN_BENCH_SQL=1
// runs the line union as SQL selects into #FATXXX instead, to compare.
//
// Lines (peak_mb: the peak resident memory of that run above what the
// process held before it, the pages of the tables' files mapped among it;
// anon_mb: the same of the anonymous memory alone; calls: file system calls
// per source row read):
//   fatturati_testate: ours=<s> ref=<s> ratio=<ours/ref> rows=<n> peak_mb=<MB> anon_mb=<MB> calls=<n>
//   fatturati_righe: ...
//   fatturati_clienti_articoli: ...
//   fatturati_livelli_articolo: ...
//   fatturati_griglia: ours=<s> ref=<s> ratio=<ours/ref> rows=<n> ours_mb=<MB> ref_mb=<MB>
//
// The chain lines end with ours_peak_mb= and ref_peak_mb= (the memory each side added
// at its peak over what was resident before it) and ours_calls_per_line= and ref_calls_per_line=
// (file-layer calls per line read).

#include "area_bench.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/fatturati/fatturati_clienti.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/fonti_fatturato.h"
#include "lib/statistiche/piattaforma/somme_fonti.h"
#include "misure.h"
#include "nativo_bench.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/scripted_services.h"
#include "selezioni/lista_selezione.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// The fields copied as text into the native tables.
static const QStringList kTesti_nativi{QStringLiteral("TIPO"), QStringLiteral("ARTICOLO"), QStringLiteral("FATTURATO1"),
                                       QStringLiteral("RAG_SOC")};
using vorn::bench::peakMb;

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;

namespace {

constexpr int kAnni[3] = {2025, 2024, 2023};
constexpr int kClienti = 2000;
constexpr int kArticoli = 5000;

QString q(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

double ora()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One year's causals (1 invoice, 2 credit note), invoices and their lines.
void riempi(const fs::path &cartella, int anno, long fatture, long righe)
{
    Tabella cau(QStringLiteral("CAUSAMAG")), fat(QStringLiteral("FATTURE")), mov(QStringLiteral("FATMOV"));
    bench::apertaBench(cau, cartella);
    bench::apertaBench(fat, cartella);
    bench::apertaBench(mov, cartella);
    bench::causaliFatturatoBench(cau, true);
    bench::Caso_bench caso(uint64_t(anno) * 7919);
    for (long n = 0; n < fatture; ++n) {
        fat.AppendBlank();
        fat.ReplaceDouble("NUMERO", double(n + 1));
        fat.ReplaceDate("DATA", QDate(anno, 1 + int(caso() % 12), 1 + int(n % 28)));
        fat.ReplaceDouble("CODCAUSA", n % 10 == 9 ? 2 : 1);
        fat.ReplaceDouble("MMCC", 1201);
        fat.ReplaceDouble("SSSS", 1 + double(caso() % kClienti));
        fat.ReplaceDouble("TNET", double(10 + caso() % 5000) / 4);
        fat.Commit();
    }
    for (long n = 0; n < righe; ++n) {
        mov.AppendBlank();
        mov.ReplaceDouble("NUMERO", double(n % fatture + 1));
        mov.ReplaceDate("DATA", QDate(anno, 1 + int(caso() % 12), 1 + int(n % 28)));
        mov.ReplaceDouble("CODCAUSA", n % 10 == 9 ? 2 : 1);
        mov.ReplaceString("TIPO", QStringLiteral("A"));
        mov.ReplaceString("ARTICOLO", QStringLiteral("ART-%1").arg(caso() % kArticoli, 6, 10, QLatin1Char('0')));
        mov.ReplaceDouble("MMCC", 1201);
        mov.ReplaceDouble("SSSS", 1 + double(caso() % kClienti));
        mov.ReplaceDouble("QTA", double(1 + caso() % 9));
        mov.ReplaceDouble("IMPXFAT", double(10 + caso() % 5000) / 4);
        mov.Commit();
    }
    for (Tabella *t : {&cau, &fat, &mov})
        t->Unlock(0);
}

void clienti()
{
    Tabella c(QStringLiteral("CLIENTI"));
    Tabella tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&c}, {}, tabm2, false))
        std::exit(1);
    for (int i = 1; i <= kClienti; ++i) {
        c.AppendBlank();
        c.ReplaceDouble("MMCC", 1201);
        c.ReplaceDouble("SSSS", i);
        c.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(i));
        c.Commit();
    }
    c.Unlock(0);
}

// The rows and the grand total of a native statement.
std::pair<long, double> nativo(sqlite3 *db, const std::string &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    long n = 0;
    double t = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++n;
        t += sqlite3_column_double(st, sqlite3_column_count(st) - 1);
    }
    sqlite3_finalize(st);
    return {n, t};
}

// The peak of the anonymous memory (the file pages mapped left out) while it
// lives, above the one at its start, sampled every 5 ms (MB).
class Picco_anonimo
{
public:
    Picco_anonimo() : m_base(vorn::bench::statoMb("RssAnon")), m_massimo(m_base)
    {
        m_filo = std::thread([this] {
            while (!m_fine.load()) {
                const double x = vorn::bench::statoMb("RssAnon");
                if (x > m_massimo.load())
                    m_massimo.store(x);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~Picco_anonimo() { Ferma(); }
    double Ferma()
    {
        if (m_filo.joinable()) {
            m_fine.store(true);
            m_filo.join();
        }
        return std::max(0.0, m_massimo.load() - m_base);
    }

private:
    double m_base;
    std::atomic<double> m_massimo;
    std::atomic<bool> m_fine{false};
    std::thread m_filo;
};

// A chain as the statistics frame runs it: every statement but the last
// written only, the last one's rows read.
struct Passo
{
    std::vector<QString> righe;
    std::vector<SqlValue> valori{};
    std::vector<SqlColumnHint> tipi{};
};

bool catena(SqlConnection &sql, const std::vector<Passo> &passi, SqlRowSet &rs)
{
    for (size_t i = 0; i < passi.size(); ++i) {
        if (!passi[i].tipi.empty())
            sql.setIntoHints(passi[i].tipi);
        const double da = ora();
        const bool ok = i + 1 < passi.size() ? sql.exec(passi[i].righe, nullptr, passi[i].valori)
                                             : sql.open(passi[i].righe, rs, passi[i].valori);
        if (!qEnvironmentVariableIsEmpty("VORN_BENCH_SOLO"))
            std::fprintf(stderr, "  passo %zu: %.3f s\n", i + 1, ora() - da);
        if (!ok) {
            std::fprintf(stderr, "passo %zu: %s\n", i + 1, qPrintable(sql.lastError()));
            return false;
        }
    }
    return true;
}

// The yearly sums of the final statements, on the date ranges.
std::string sommeAnni(const char *importo)
{
    std::string s;
    for (int k = 0; k < 3; ++k)
        s += ",SUM(CASE WHEN DATA BETWEEN '" + std::to_string(2025 - k) + "-01-01' AND '" + std::to_string(2025 - k) +
             "-12-31' THEN " + importo + " ELSE 0 END) AS T" + std::to_string(k + 1);
    return s;
}

void stampa(const char *nome, double nostri, double rif, long righe, double picco, double anonima, double chiamate,
            const std::string &altri)
{
    std::printf("%s: ours=%.3f ref=%.3f ratio=%.2f rows=%ld peak_mb=%.1f anon_mb=%.1f calls=%.4f%s\n", nome, nostri,
                rif, nostri / rif, righe, picco, anonima, chiamate, altri.c_str());
    std::fflush(stdout);
}

std::string finestre(const char *data)
{
    std::string s = " AND (";
    for (int j = 0; j < 6; ++j)
        s += std::string(j ? " OR " : "") + "(" + data + " BETWEEN '" + std::to_string(2025 - j) + "-01-01' AND '" +
             std::to_string(2025 - j) + "-12-31')";
    return s + ")";
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const long fatture = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 28333;
    const long righe = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 141665;
    if (fatture <= 0 || righe <= 0) {
        std::fprintf(stderr, "uso: bench_fatturati [fatture per anno] [righe per anno]\n");
        return 2;
    }
    ui::ScriptedServices servizi;
    const double inizio = ora();
    QTemporaryDir temporanea;
    std::vector<fs::path> anni; // 2023, 2024, 2025
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, fs::path(temporanea.path().toStdString()),
                                    {kAnni[2], kAnni[1], kAnni[0]}, anni))
        return 1;
    Sessione_corrente().Anno_lavoro = kAnni[0];
    const std::vector<fs::path> cartelle{anni[2], anni[1], anni[0]};
    for (size_t y = 0; y < 3; ++y)
        riempi(cartelle[y], kAnni[y], fatture, righe);
    clienti();

    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    for (size_t y = 0; y < 3; ++y) {
        vorn::bench::copiaNativo(db, cartelle[y], QStringLiteral("CAUSAMAG"), {"CODICE", "TIPO", "FATTURATO1"},
                                 "CAUSAMAG" + std::to_string(kAnni[y]), kTesti_nativi);
        vorn::bench::copiaNativo(db, cartelle[y], QStringLiteral("FATTURE"),
                                 {"DATA", "CODCAUSA", "MMCC", "SSSS", "TNET"}, "FATTURE" + std::to_string(kAnni[y]),
                                 kTesti_nativi);
        vorn::bench::copiaNativo(db, cartelle[y], QStringLiteral("FATMOV"),
                                 {"DATA", "CODCAUSA", "TIPO", "ARTICOLO", "MMCC", "SSSS", "QTA", "IMPXFAT"},
                                 "FATMOV" + std::to_string(kAnni[y]), kTesti_nativi);
    }

    std::fprintf(stderr, "preparazione: %.1f s\n", ora() - inizio);
    // VORN_BENCH_SOLO=<name>: that run alone (for a profiler).
    const QByteArray solo = qgetenv("VORN_BENCH_SOLO");
    auto esegue = [&solo](const char *nome) { return solo.isEmpty() || solo == nome; };
    const double sorgenti_testate = 3.0 * double(fatture), sorgenti_righe = 3.0 * double(righe);
    auto chiamate = [](const FileCallCounts &c, double sorgenti) {
        return double(c.reads + c.opens + c.stats + c.locks) / sorgenti;
    };

    // Headers: the customer chain by "Cliente" over the three years.
    if (esegue("fatturati_testate")) {
        Richiesta_fatturati_clienti r;
        r.periodo = {.inizio = QDate(2025, 1, 1), .fine = QDate(2025, 12, 31)};
        r.anni = {2025, 2024, 2023};
        r.cartella_lavoro = q(fs::path(temporanea.path().toStdString()));
        vorn::bench::Tratto nostro;
        Picco_anonimo anonima;
        const Catena_fatturati c = Catena_fatturati_clienti(r);
        std::vector<Passo> passi;
        for (const Fase_fatturati &f : c.fasi)
            passi.push_back({f.righe, f.valori, f.tipi});
        SqlConnection sql;
        Prepara_connessione_archivi(sql);
        SqlRowSet rs;
        if (!sql.connect() || !catena(sql, passi, rs))
            return 1;
        nostro.ferma();
        const double nostri = nostro.secondiTratto();
        const double picco = nostro.piccoMb();
        const double anon = anonima.Ferma();
        const double k = chiamate(nostro.chiamate(), sorgenti_testate);
        double totale = 0;
        for (rs.first(); !rs.eof(); rs.next())
            totale += rs.getDouble("IMPFATG");

        std::string u;
        for (size_t y = 0; y < 3; ++y) {
            const std::string a = std::to_string(kAnni[y]);
            u += std::string(y ? " UNION ALL " : "") +
                 "SELECT F.DATA,F.MMCC,F.SSSS,CASE WHEN S.TIPO IN ('N','Z') THEN -F.TNET ELSE F.TNET END AS TNET "
                 "FROM FATTURE" +
                 a + " F LEFT JOIN CAUSAMAG" + a +
                 " S ON F.CODCAUSA=S.CODICE "
                 "WHERE S.FATTURATO1='S' AND F.TNET<>0" +
                 finestre("F.DATA");
        }
        std::string s = "SELECT F.MMCC,F.SSSS";
        for (int k = 0; k < 6; ++k)
            s += ",SUM(CASE WHEN F.DATA BETWEEN '" + std::to_string(2025 - k) + "-01-01' AND '" +
                 std::to_string(2025 - k) + "-12-31' THEN F.TNET ELSE 0 END)";
        s += ",SUM(F.TNET) FROM (" + u + ") F GROUP BY 1,2 ORDER BY 1,2";
        vorn::bench::Tratto riferimento;
        const auto [n, t] = nativo(db, s);
        riferimento.ferma();
        const double rif = riferimento.secondiTratto();
        if (n != rs.recordCount() || std::fabs(t - totale) > 0.005 * double(n)) {
            std::fprintf(stderr, "testate diverse: %ld/%d righe, %.2f/%.2f\n", n, rs.recordCount(), t, totale);
            return 1;
        }
        stampa("fatturati_testate", nostri, rif, n, picco, anon, k,
               vorn::bench::campiTratti(nostro, riferimento, sorgenti_testate));
    }

    // Lines: the union of the three years' invoice lines, each branch summed
    // per year and key, then the final statement per article, per customer
    // and article, and per article under a family level.
    struct Variante
    {
        const char *nome;
        bool clienti;
        const char *chiavi;      // ours, on the union's columns
        const char *riferimento; // native, on the straight union's columns
        int colonne_chiave;
        int chiavi_anni; // the key of the yearly sums
        bool raggruppa;  // false: the yearly sums' rows are the groups already
    } varianti[] = {
        {"fatturati_righe", false, "ARTICOLO", "ARTICOLO", 1, Anni_somme_articolo, false},
        {"fatturati_clienti_articoli", true, "MMCC,SSSS,ARTICOLO", "MMCC,SSSS,ARTICOLO", 3,
         Anni_somme_mmcc | Anni_somme_ssss | Anni_somme_articolo, false},
        {"fatturati_livelli_articolo", false, "SUBSTR(ARTICOLO,1,8) AS GR1,ARTICOLO AS GR2",
         "SUBSTR(ARTICOLO,1,8) AS GR1,ARTICOLO AS GR2", 2, Anni_somme_articolo, true},
    };
    SqlRowSet clienti_articoli; // kept for the grid
    for (const Variante &v : varianti) {
        if (!esegue(v.nome) && !(v.clienti && esegue("fatturati_griglia")))
            continue;
        Opzioni_fatturato o;
        o.periodo = {.inizio = QDate(2025, 1, 1), .fine = QDate(2025, 12, 31)};
        o.anni = {2025, 2024, 2023};
        o.into = QStringLiteral("#FATXXX");
        o.raggruppa = Raggruppa_fonti::Anno;
        o.clienti = v.clienti;
        // VORN_BENCH_SQL=1: the branches as SQL selects (to compare).
        o.somme_in_lettura = qEnvironmentVariableIsEmpty("VORN_BENCH_SQL");
        o.somme_anni = o.somme_in_lettura;
        o.chiavi_anni = v.chiavi_anni;
        if (o.somme_anni)
            o.into.clear();
        vorn::bench::Tratto nostro;
        Picco_anonimo anonima;
        Anni_precedenti a;
        a.Carica({.anno = 2025, .anni = o.anni, .tabelle = Fonti_fatturato::Tabelle_righe()});
        Fonti_fatturato fonti;
        Parametri_sql par;
        const QStringList l = fonti.Righe(o, a, par);
        std::string gruppi;
        for (int k = 1; k <= v.colonne_chiave; ++k)
            gruppi += std::string(k > 1 ? "," : "") + std::to_string(k);
        std::string finale = std::string("SELECT ") + v.chiavi + sommeAnni("TNET") +
                             ",SUM(QTA) AS Q,SUM(TNET) AS T FROM #FATXXX GROUP BY " + gruppi + " ORDER BY " + gruppi;
        std::vector<Passo> passi;
        if (o.somme_anni) {
            // The yearly sums summed straight: no work table.
            std::string u;
            for (const QString &x : l)
                u += x.toStdString();
            // Their rows come in the key's order: grouped again only under
            // a level on part of the key.
            finale = v.raggruppa
                         ? std::string("SELECT ") + v.chiavi +
                               ",SUM(IMPFAT1) AS T1,SUM(IMPFAT2) AS T2,SUM(IMPFAT3) AS T3,SUM(QTAFAT1+QTAFAT2+QTAFAT3) "
                               "AS Q,SUM(IMPFAT1+IMPFAT2+IMPFAT3) AS T FROM (" +
                               u + ") GROUP BY " + gruppi + " ORDER BY " + gruppi
                         : std::string("SELECT ") + v.chiavi +
                               ",IMPFAT1 AS T1,IMPFAT2 AS T2,IMPFAT3 AS T3,QTAFAT1+QTAFAT2+QTAFAT3 AS Q,"
                               "IMPFAT1+IMPFAT2+IMPFAT3 AS T FROM (" +
                               u + ") ORDER BY " + gruppi;
            // The result's types given, as the statistics give their
            // columns' (no value read to guess them).
            passi.push_back({{QString::fromStdString(finale)},
                             par.Valori(),
                             {{"MMCC", 'N', 4, 0},
                              {"SSSS", 'N', 4, 0},
                              {"ARTICOLO", 'C', 20, 0},
                              {"GR1", 'C', 20, 0},
                              {"GR2", 'C', 20, 0},
                              {"T1", 'N', 15, 2},
                              {"T2", 'N', 15, 2},
                              {"T3", 'N', 15, 2},
                              {"Q", 'N', 15, 3},
                              {"T", 'N', 15, 2}}});
        } else {
            passi.push_back({std::vector<QString>(l.begin(), l.end()), par.Valori(), Fonti_fatturato::Tipi_righe()});
            passi.push_back({{QString::fromStdString(finale)}});
        }
        SqlConnection sql;
        Prepara_connessione_archivi(sql);
        SqlRowSet rs;
        rs.setCompact(true); // as the statistics hold their results
        if (!sql.connect() || !catena(sql, passi, rs))
            return 1;
        nostro.ferma();
        const double nostri = nostro.secondiTratto();
        const double picco = nostro.piccoMb();
        const double anon = anonima.Ferma();
        const double k = chiamate(nostro.chiamate(), sorgenti_righe);
        double totale = 0;
        for (rs.first(); !rs.eof(); rs.next())
            totale += rs.getDouble("T");

        std::string u;
        for (size_t y = 0; y < 3; ++y) {
            const std::string a = std::to_string(kAnni[y]);
            u += std::string(y ? " UNION ALL " : "") +
                 "SELECT D.DATA,D.MMCC,D.SSSS,D.ARTICOLO,CASE WHEN S.TIPO IN ('N','Z') THEN -D.QTA ELSE D.QTA END AS "
                 "QTA,CASE WHEN S.TIPO IN ('N','Z') THEN -D.IMPXFAT ELSE D.IMPXFAT END AS TNET FROM FATMOV" +
                 a + " D LEFT JOIN CAUSAMAG" + a +
                 " S ON S.CODICE=D.CODCAUSA WHERE D.TIPO='A' AND S.CODICE>0 AND "
                 "S.FATTURATO1='S' AND D.ARTICOLO<>'.3'" +
                 finestre("D.DATA");
        }
        vorn::bench::Tratto riferimento;
        const auto [n, t] =
            nativo(db, std::string("SELECT ") + v.riferimento + sommeAnni("TNET") + ",SUM(QTA),SUM(TNET) FROM (" + u +
                           ") GROUP BY " + gruppi + " ORDER BY " + gruppi);
        riferimento.ferma();
        const double rif = riferimento.secondiTratto();
        if (n != rs.recordCount() || std::fabs(t - totale) > 0.005 * double(n)) {
            std::fprintf(stderr, "%s diverse: %ld/%d, %.2f/%.2f\n", v.nome, n, rs.recordCount(), t, totale);
            return 1;
        }
        stampa(v.nome, nostri, rif, n, picco, anon, k, vorn::bench::campiTratti(nostro, riferimento, sorgenti_righe));
        if (v.clienti)
            clienti_articoli = std::move(rs);
    }

    // The grouped grid over the customer-article rows (grouped by customer):
    // read in place, against every cell copied into the grid's rows.
    if (esegue("fatturati_griglia")) {
        QWidget pagina;
        std::vector<ui::GridColumn> colonne;
        for (const char *f : {"MMCC", "SSSS", "ARTICOLO", "T1", "T2", "T3", "Q", "T"}) {
            ui::GridColumn c = Colonna_lista(QString(), f, QString::fromLatin1(f), 0, *f == 'A' ? 'C' : 'N', 80);
            if (*f == 'T' || *f == 'Q')
                Piede_somma(c);
            colonne.push_back(std::move(c));
        }
        auto misura = [&](bool in_luogo, double &mb) {
            Lista_selezione l(&pagina, QStringLiteral("DBG_BENCH"), colonne, {{QStringLiteral("LISTA")}});
            const double prima = vorn::bench::statoMb("VmRSS");
            const double da = ora();
            if (in_luogo)
                l.Mostra(clienti_articoli, {1});
            else
                l.Carica(clienti_articoli, {1});
            const double s = ora() - da;
            mb = vorn::bench::statoMb("VmRSS") - prima;
            if (l.Gruppi().rowCount() == 0)
                std::exit(1);
            return s;
        };
        double nostri_mb = 0, rif_mb = 0;
        const double nostri = misura(true, nostri_mb);
        const double rif = misura(false, rif_mb);
        std::printf("fatturati_griglia: ours=%.3f ref=%.3f ratio=%.2f rows=%d ours_mb=%.1f ref_mb=%.1f\n", nostri, rif,
                    nostri / rif, clienti_articoli.recordCount(), nostri_mb, rif_mb);
    }
    sqlite3_close(db);
    return 0;
}
