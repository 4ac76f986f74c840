// Turnover by years over three year areas: the customer chain (selected
// customers, the header union, the yearly sums, the merge, the result) and
// the line union summed per article, against native SQLite running the
// straight statements on the same rows (loaded beforehand, not timed).
//
//   bench_fatturati [invoices per year] [lines per year]
//
// Lines:
//   fatturati_testate: ours=<s> ref=<s> ratio=<ours/ref> rows=<n> peak_mb=<MB>
//   fatturati_righe: ours=<s> ref=<s> ratio=<ours/ref> rows=<n> peak_mb=<MB>
//   fatturati_articoli: ours=<s> ref=<s> ratio=<ours/ref> rows=<n> peak_mb=<MB>
//   fatturati_clienti_articoli: ours=<s> ref=<s> ratio=<ours/ref> rows=<n> peak_mb=<MB>
//
// The article chains (selected articles, the line union, the yearly sums
// per article or per customer and article, the merge, the result) against
// the straight native statement: the union grouped once with the six
// yearly amount and quantity sums.

#include "area_bench.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/anni_precedenti.h"
#include "lib/statistiche/fatturati_articoli.h"
#include "lib/statistiche/fatturati_clienti.h"
#include "lib/statistiche/fonti_fatturato.h"
#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
    auto apri = [&](Tabella &t) {
        if (!Apri_file_tabella(t, false, t.Nome() + QStringLiteral(".DBF"), {}, q(cartella), true))
            std::exit(1);
    };
    Tabella cau(QStringLiteral("CAUSAMAG")), fat(QStringLiteral("FATTURE")), mov(QStringLiteral("FATMOV"));
    apri(cau);
    apri(fat);
    apri(mov);
    for (const char *tipo : {"F", "N"}) {
        cau.AppendBlank();
        cau.ReplaceString("TIPO", QLatin1String(tipo));
        cau.ReplaceString("FATTURATO1", QStringLiteral("S"));
        cau.ReplaceString("GIACENZA", QLatin1String(*tipo == 'F' ? "-" : "+"));
        cau.ReplaceDouble("CODICE", double(cau.RecNo()));
        cau.Commit();
    }
    uint64_t seme = uint64_t(anno) * 7919;
    auto caso = [&seme] {
        seme = seme * 6364136223846793005ULL + 1442695040888963407ULL;
        return seme >> 33;
    };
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

std::string finestre(const char *data);

void articoli()
{
    Tabella a(QStringLiteral("ARTICOLI"));
    Tabella tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&a}, {}, tabm2, false))
        std::exit(1);
    for (int i = 0; i < kArticoli; ++i) {
        a.AppendBlank();
        a.ReplaceString("CODICE", QStringLiteral("ART-%1").arg(i, 6, 10, QLatin1Char('0')));
        a.ReplaceString("DESC", QStringLiteral("ARTICOLO %1").arg(i));
        a.Commit();
    }
    a.Unlock(0);
}

// Runs a chain on a fresh connection: its seconds, rows and the sum of IMPFAT1..6.
struct Esito_catena
{
    double secondi = 0;
    int righe = 0;
    double totale = 0;
};
Esito_catena catena(const Catena_fatturati &c)
{
    const double da = ora();
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    SqlRowSet rs;
    if (!sql.connect())
        std::exit(1);
    for (const Fase_fatturati &f : c.fasi)
        if (!sql.open(f.righe, rs, f.valori)) {
            std::fprintf(stderr, "fase %d: %s\n", f.fase, qPrintable(sql.lastError()));
            std::exit(1);
        }
    Esito_catena e;
    e.secondi = ora() - da;
    e.righe = rs.recordCount();
    for (rs.first(); !rs.eof(); rs.next())
        for (int k = 1; k <= 6; ++k)
            e.totale += rs.getDouble(QStringLiteral("IMPFAT%1").arg(k).toStdString());
    return e;
}

// The native union of the years' invoice lines with their signs.
std::string unioneRigheNativa()
{
    std::string u;
    for (size_t y = 0; y < 3; ++y) {
        const std::string a = std::to_string(kAnni[y]);
        u += std::string(y ? " UNION ALL " : "") +
             "SELECT D.DATA,D.MMCC,D.SSSS,D.ARTICOLO,CASE WHEN S.TIPO IN ('N','Z') THEN -D.QTA ELSE D.QTA END AS QTA,"
             "CASE WHEN S.TIPO IN ('N','Z') THEN -D.IMPXFAT ELSE D.IMPXFAT END AS TNET FROM FATMOV" +
             a + " D LEFT JOIN CAUSAMAG" + a +
             " S ON S.CODICE=D.CODCAUSA WHERE D.TIPO='A' AND S.CODICE>0 AND "
             "S.FATTURATO1='S' AND D.ARTICOLO<>'.3'" +
             finestre("D.DATA");
    }
    return u;
}

std::string sommeNative()
{
    std::string s;
    for (const char *c : {"TNET", "QTA"})
        for (int k = 0; k < 6; ++k)
            s += ",SUM(CASE WHEN F.DATA BETWEEN '" + std::to_string(2025 - k) + "-01-01' AND '" +
                 std::to_string(2025 - k) + "-12-31' THEN F." + c + " ELSE 0 END)";
    return s;
}

void esegui(sqlite3 *db, const std::string &sql)
{
    char *errore = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &errore) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n%s\n", errore, sql.c_str());
        std::exit(1);
    }
}

// A year's table copied into the native database through our own reader.
void copia(sqlite3 *db, const fs::path &cartella, const QString &tabella, const QStringList &campi, int anno)
{
    SqlConnection c;
    c.setReadOnly(true);
    if (cartella.empty())
        Prepara_connessione_archivi(c); // the company's tables through the work areas
    else
        c.setConnectPath(cartella);
    SqlRowSet rs;
    if (!c.connect() || !c.open(QStringLiteral("SELECT %1 FROM %2").arg(campi.join(u','), tabella), rs)) {
        std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
        std::exit(1);
    }
    const std::string nome = tabella.toStdString() + std::to_string(anno);
    esegui(db, "CREATE TABLE " + nome + "(" + campi.join(u',').toStdString() + ")");
    esegui(db, "BEGIN");
    sqlite3_stmt *st = nullptr;
    std::string ins = "INSERT INTO " + nome + " VALUES(";
    for (qsizetype i = 0; i < campi.size(); ++i)
        ins += i ? ",?" : "?";
    sqlite3_prepare_v2(db, (ins + ")").c_str(), -1, &st, nullptr);
    for (rs.first(); !rs.eof(); rs.next()) {
        for (int i = 0; i < int(campi.size()); ++i) {
            const std::string f = campi[i].toStdString();
            if (f == "DATA")
                sqlite3_bind_text(st, i + 1, rs.getDate(f).toString(Qt::ISODate).toUtf8().constData(), -1,
                                  SQLITE_TRANSIENT);
            else if (f == "TIPO" || f == "ARTICOLO" || f == "FATTURATO1" || f == "DESC" || f == "RAG_SOC" ||
                     (f == "CODICE" && tabella == QLatin1String("ARTICOLI")))
                sqlite3_bind_text(st, i + 1, rs.getString(f).trimmed().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_double(st, i + 1, rs.getDouble(f));
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    esegui(db, "COMMIT");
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
    articoli();

    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    for (size_t y = 0; y < 3; ++y) {
        copia(db, cartelle[y], QStringLiteral("CAUSAMAG"), {"CODICE", "TIPO", "FATTURATO1"}, kAnni[y]);
        copia(db, cartelle[y], QStringLiteral("FATTURE"), {"DATA", "CODCAUSA", "MMCC", "SSSS", "TNET"}, kAnni[y]);
        copia(db, cartelle[y], QStringLiteral("FATMOV"),
              {"DATA", "CODCAUSA", "TIPO", "ARTICOLO", "MMCC", "SSSS", "QTA", "IMPXFAT"}, kAnni[y]);
    }

    // Headers: the customer chain by "Cliente" over the three years.
    {
        Richiesta_fatturati_clienti r;
        r.periodo = {.inizio = QDate(2025, 1, 1), .fine = QDate(2025, 12, 31)};
        r.anni = {2025, 2024, 2023};
        const double da = ora();
        const Catena_fatturati c = Catena_fatturati_clienti(r);
        SqlConnection sql;
        Prepara_connessione_archivi(sql);
        SqlRowSet rs;
        if (!sql.connect())
            return 1;
        for (const Fase_fatturati &f : c.fasi)
            if (!sql.open(f.righe, rs, f.valori)) {
                std::fprintf(stderr, "fase %d: %s\n", f.fase, qPrintable(sql.lastError()));
                return 1;
            }
        const double nostri = ora() - da;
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
        const double dr = ora();
        const auto [n, t] = nativo(db, s);
        const double rif = ora() - dr;
        if (n != rs.recordCount() || std::fabs(t - totale) > 0.005 * double(n)) {
            std::fprintf(stderr, "testate diverse: %ld/%d righe, %.2f/%.2f\n", n, rs.recordCount(), t, totale);
            return 1;
        }
        std::printf("fatturati_testate: ours=%.3f ref=%.3f ratio=%.2f rows=%d peak_mb=%.1f\n", nostri, rif,
                    nostri / rif, rs.recordCount(), peakMb());
    }

    // Lines: the union of the three years' invoice lines, summed per article.
    {
        Opzioni_fatturato o;
        o.periodo = {.inizio = QDate(2025, 1, 1), .fine = QDate(2025, 12, 31)};
        o.anni = {2025, 2024, 2023};
        o.into = QStringLiteral("#FATXXX");
        const double da = ora();
        Anni_precedenti a;
        a.Carica({.anno = 2025, .anni = o.anni, .tabelle = Fonti_fatturato::Tabelle_righe()});
        Fonti_fatturato fonti;
        Parametri_sql par;
        const QStringList l = fonti.Righe(o, a, par);
        SqlConnection sql;
        Prepara_connessione_archivi(sql);
        SqlRowSet rs;
        if (!sql.connect() || !sql.open(std::vector<QString>(l.begin(), l.end()), rs, par.Valori()) ||
            !sql.open(QStringLiteral("SELECT ARTICOLO,SUM(QTA) AS Q,SUM(TNET) AS T FROM #FATXXX GROUP BY 1 ORDER BY 1"),
                      rs)) {
            std::fprintf(stderr, "righe: %s\n", qPrintable(sql.lastError()));
            return 1;
        }
        const double nostri = ora() - da;
        double totale = 0;
        for (rs.first(); !rs.eof(); rs.next())
            totale += rs.getDouble("T");

        std::string u;
        for (size_t y = 0; y < 3; ++y) {
            const std::string a = std::to_string(kAnni[y]);
            u += std::string(y ? " UNION ALL " : "") +
                 "SELECT D.ARTICOLO,CASE WHEN S.TIPO IN ('N','Z') THEN -D.QTA ELSE D.QTA END AS QTA,"
                 "CASE WHEN S.TIPO IN ('N','Z') THEN -D.IMPXFAT ELSE D.IMPXFAT END AS TNET FROM FATMOV" +
                 a + " D LEFT JOIN CAUSAMAG" + a +
                 " S ON S.CODICE=D.CODCAUSA WHERE D.TIPO='A' AND S.CODICE>0 AND "
                 "S.FATTURATO1='S' AND D.ARTICOLO<>'.3'" +
                 finestre("D.DATA");
        }
        const double dr = ora();
        const auto [n, t] = nativo(db, "SELECT ARTICOLO,SUM(QTA),SUM(TNET) FROM (" + u + ") GROUP BY 1 ORDER BY 1");
        const double rif = ora() - dr;
        if (n != rs.recordCount() || std::fabs(t - totale) > 0.005 * double(n)) {
            std::fprintf(stderr, "righe diverse: %ld/%d, %.2f/%.2f\n", n, rs.recordCount(), t, totale);
            return 1;
        }
        std::printf("fatturati_righe: ours=%.3f ref=%.3f ratio=%.2f rows=%d peak_mb=%.1f\n", nostri, rif, nostri / rif,
                    rs.recordCount(), peakMb());
    }
    copia(db, {}, QStringLiteral("ARTICOLI"), {"CODICE", "DESC"}, 0);
    copia(db, {}, QStringLiteral("CLIENTI"), {"MMCC", "SSSS", "RAG_SOC"}, 0);

    // Articles: the chain by "Codice e Descrizione".
    {
        Richiesta_fatturati_articoli r;
        r.periodo = {.inizio = QDate(2025, 1, 1), .fine = QDate(2025, 12, 31)};
        r.anni = {2025, 2024, 2023};
        const Esito_catena e = catena(Catena_fatturati_articoli(r));
        const double dr = ora();
        const auto [n, t] =
            nativo(db, "SELECT F.ARTICOLO,A.DESC" + sommeNative() + ",SUM(F.TNET) FROM (" + unioneRigheNativa() +
                           ") F LEFT JOIN ARTICOLI0 A ON A.CODICE=F.ARTICOLO GROUP BY 1,2 ORDER BY 1");
        const double rif = ora() - dr;
        if (n != e.righe || std::fabs(t - e.totale) > 0.005 * double(n)) {
            std::fprintf(stderr, "articoli diversi: %ld/%d, %.2f/%.2f\n", n, e.righe, t, e.totale);
            return 1;
        }
        std::printf("fatturati_articoli: ours=%.3f ref=%.3f ratio=%.2f rows=%d peak_mb=%.1f\n", e.secondi, rif,
                    e.secondi / rif, e.righe, peakMb());
    }

    // Customers and articles: "Cliente", then "Codice e Descrizione".
    {
        Richiesta_fatturati_clienti_articoli r;
        r.periodo = {.inizio = QDate(2025, 1, 1), .fine = QDate(2025, 12, 31)};
        r.anni = {2025, 2024, 2023};
        const Esito_catena e = catena(Catena_fatturati_clienti_articoli(r));
        const double dr = ora();
        const auto [n, t] =
            nativo(db, "SELECT F.MMCC,F.SSSS,C.RAG_SOC,F.ARTICOLO,A.DESC" + sommeNative() + ",SUM(F.TNET) FROM (" +
                           unioneRigheNativa() +
                           ") F LEFT JOIN CLIENTI0 C ON C.MMCC=F.MMCC AND C.SSSS=F.SSSS "
                           "LEFT JOIN ARTICOLI0 A ON A.CODICE=F.ARTICOLO GROUP BY 1,2,3,4,5 ORDER BY 3,4");
        const double rif = ora() - dr;
        if (n != e.righe || std::fabs(t - e.totale) > 0.005 * double(n)) {
            std::fprintf(stderr, "clienti e articoli diversi: %ld/%d, %.2f/%.2f\n", n, e.righe, t, e.totale);
            return 1;
        }
        std::printf("fatturati_clienti_articoli: ours=%.3f ref=%.3f ratio=%.2f rows=%d peak_mb=%.1f\n", e.secondi, rif,
                    e.secondi / rif, e.righe, peakMb());
    }
    sqlite3_close(db);
    return 0;
}
