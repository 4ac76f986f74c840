// The reorder and urgency chains (articles, the customer-order lines of
// three year folders by window and size class, returns and invoiced
// quantities of the year before, the result) against one SUM pass over the
// same order, return and invoice lines, in one run.
//
//   bench_sql_riordino [lines] [folder]   (default 1000000 lines: 3 x 30 %
//                                          order lines, 5 % returns, 5 %
//                                          invoice lines; articles = lines/20)
// Output, one line per chain:
//   NAME: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> rows=<n> calls...
//
// The SUM pass leaves out the Part's work on the articles: floor= is that
// pass plus the articles the result shows, read with their supplier's name
// and sorted as the result (one statement over the same tables), and
// floor_ratio= ours over it. That floor still leaves out the joins of the
// per-article sums onto the articles (the result has the order figures and,
// for the reorder, the return figures of each article): floor_joins= is
// the SUM pass plus the same articles statement joined on the code to one
// (urgency) or two (reorder) ready tables of a row per article, as wide as
// the chain's, made before the clock starts; floor_joins_ratio= ours over it.
//
// Lines with a reference end with ours_peak_mb= and ref_peak_mb= (the memory each side added
// at its peak over what was resident before it) and ours_calls_per_line= and ref_calls_per_line=
// (file-layer calls per line read).

#include "lib/archivi/anni_ditta.h"
#include "lib/sql/catena_sql.h"
#include "lib/statistiche/analisi/analisi_riordino.h"
#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/dbf.h"
#include "platform/table/fields.h"
#include "tabella_veloce.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

using namespace vorn;
using vorn::bench::peakMb;
using vorn::bench::writeTable;

namespace {

namespace fs = std::filesystem;

QString q(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

void righeOrdini(const fs::path &file, uint32_t n, int anno, uint32_t articoli)
{
    writeTable(file,
               {{"ARTICOLO", 'C', 20, 0},
                {"TIPO", 'C', 1, 0},
                {"DATA", 'D', 8, 0},
                {"QTAORD", 'N', 13, 3},
                {"QTACONS", 'N', 13, 3}},
               n, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   char b[32];
                   std::snprintf(b, sizeof b, "ART%07u", (i * 7919u) % articoli);
                   putBytes(rec, f[0], b);
                   putBytes(rec, f[1], i % 17 == 0 ? "D" : "A");
                   putDate(rec, f[2], QDate(anno, 1, 1).addDays(int(i % 365)));
                   putNumber(rec, f[3], double(i % 150) - 2);
                   putNumber(rec, f[4], double(i % 5));
               });
}

void righeQta(const fs::path &file, uint32_t n, int anno, uint32_t articoli, bool causa)
{
    std::vector<DbfFieldDef> campi{{"ARTICOLO", 'C', 20, 0}, {"DATA", 'D', 8, 0}, {"QTA", 'N', 13, 3}};
    if (causa)
        campi.push_back({"TIPOCAU", 'C', 5, 0});
    writeTable(file, campi, n, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
        char b[32];
        std::snprintf(b, sizeof b, "ART%07u", (i * 104729u) % articoli);
        putBytes(rec, f[0], b);
        putDate(rec, f[1], QDate(anno, 1, 1).addDays(int(i % 365)));
        putNumber(rec, f[2], double(1 + i % 20));
        if (causa)
            putBytes(rec, f[3], i % 3 ? "ROT" : "DIF");
    });
}

struct Misura
{
    double secondi = 0;
    int righe = 0;
    FileCallCounts chiamate;
    bench::Tratto tratto;
};

bool catena(SqlConnection &c, const std::function<void(Catena_sql &)> &passi, Misura &m)
{
    c.disconnect();
    if (!c.connect())
        return false;
    m.tratto.riparti();
    Catena_sql k(c);
    passi(k);
    SqlRowSet rs;
    if (k.Esegui(rs) != Catena_sql::Esito::Fatto) {
        std::fprintf(stderr, "bench_sql_riordino: %s\n", k.Messaggio().toStdString().c_str());
        return false;
    }
    m.tratto.ferma();
    m.secondi = m.tratto.secondiTratto();
    m.chiamate = m.tratto.chiamate();
    m.righe = rs.recordCount();
    return true;
}

bool somma(SqlConnection &c, const std::vector<QString> &tabelle, Misura &m)
{
    m.tratto.riparti();
    for (const QString &t : tabelle) {
        SqlRowSet rs;
        const QString campo = t.contains(QStringLiteral("ORDMOVC")) ? QStringLiteral("QTAORD") : QStringLiteral("QTA");
        if (!c.open(QStringLiteral("SELECT SUM(") + campo + QStringLiteral(") AS S FROM ") + t, rs)) {
            std::fprintf(stderr, "bench_sql_riordino: %s\n", c.lastError().toStdString().c_str());
            return false;
        }
        m.righe += rs.recordCount();
    }
    m.tratto.ferma();
    m.secondi = m.tratto.secondiTratto();
    m.chiamate = m.tratto.chiamate();
    return true;
}

// The SUM pass, then the articles with their figures and supplier's name
// in the result's order.
bool pavimento(SqlConnection &c, const std::vector<QString> &tabelle, const Tabelle_riordino &t, Misura &m)
{
    if (!somma(c, tabelle, m))
        return false;
    bench::Tratto tratto;
    SqlRowSet rs;
    if (!c.open(QStringLiteral("SELECT A.CODICE,A.[DESC],A.PREZZO_1,A.GIACENZA,A.ORDINATO,A.LOTTO_ECON,A.IMPEGNATO,"
                               "F.RAG_SOC AS DESCFOR FROM ") +
                    t.articoli + QStringLiteral(" A LEFT OUTER JOIN ") + t.fornitori +
                    QStringLiteral(" F ON (A.MMCC_FORAB=F.MMCC) AND (A.SSSS_FORAB=F.SSSS) ORDER BY 8,1"),
                rs)) {
        std::fprintf(stderr, "bench_sql_riordino: %s\n", c.lastError().toStdString().c_str());
        return false;
    }
    tratto.ferma();
    m.secondi += tratto.secondiTratto();
    return true;
}

// The SUM pass, then the articles as above joined on the code to tabelle
// ready tables of a row per article (9 and 4 figures, as the chain's).
bool pavimentoUnito(SqlConnection &c, const std::vector<QString> &righe, const Tabelle_riordino &t, int tabelle,
                    Misura &m)
{
    const char *nomi[] = {"#PAVORD", "#PAVRES"};
    const int colonne[] = {9, 4};
    for (int k = 0; k < tabelle; ++k) {
        QStringList s;
        for (int i = 1; i <= colonne[k]; ++i)
            s << QStringLiteral("A.PREZZO_1+%1 AS S%1").arg(i);
        if (!c.exec(QStringLiteral("SELECT UPPER(A.CODICE) AS CODICE,") + s.join(QLatin1Char(',')) +
                    QStringLiteral(" INTO ") + QString::fromLatin1(nomi[k]) + QStringLiteral(" FROM ") + t.articoli +
                    QStringLiteral(" A ORDER BY 1"))) {
            std::fprintf(stderr, "bench_sql_riordino: %s\n", c.lastError().toStdString().c_str());
            return false;
        }
    }
    if (!somma(c, righe, m))
        return false;
    QString sql = QStringLiteral("SELECT A.CODICE,A.[DESC],A.PREZZO_1,A.GIACENZA,A.ORDINATO,A.LOTTO_ECON,A.IMPEGNATO,"
                                 "F.RAG_SOC AS DESCFOR");
    QString da = QStringLiteral(" FROM ") + t.articoli + QStringLiteral(" A LEFT OUTER JOIN ") + t.fornitori +
                 QStringLiteral(" F ON (A.MMCC_FORAB=F.MMCC) AND (A.SSSS_FORAB=F.SSSS)");
    for (int k = 0; k < tabelle; ++k) {
        const QString x = QStringLiteral("X%1").arg(k);
        for (int i = 1; i <= colonne[k]; ++i)
            sql += QStringLiteral(",%1.S%2 AS %1S%2").arg(x).arg(i);
        da += QStringLiteral(" LEFT OUTER JOIN ") + QString::fromLatin1(nomi[k]) + QLatin1Char(' ') + x +
              QStringLiteral(" ON (UPPER(A.CODICE)=%1.CODICE)").arg(x);
    }
    bench::Tratto tratto;
    SqlRowSet rs;
    const bool ok = c.open(sql + da + QStringLiteral(" ORDER BY 8,1"), rs);
    tratto.ferma();
    for (int k = 0; k < tabelle; ++k)
        c.exec(QStringLiteral("DROP TABLE ") + QString::fromLatin1(nomi[k]));
    if (!ok) {
        std::fprintf(stderr, "bench_sql_riordino: %s\n", c.lastError().toStdString().c_str());
        return false;
    }
    m.secondi += tratto.secondiTratto();
    return true;
}

void stampa(const char *nome, const Misura &ours, const Misura &ref, const Misura &floor, const Misura &unito,
            double righe)
{
    std::printf(
        "%s: ours=%.3f ref=%.3f ratio=%.2f floor=%.3f floor_ratio=%.2f floor_joins=%.3f floor_joins_ratio=%.2f "
        "peak_mb=%.0f rows=%d%s\n",
        nome, ours.secondi, ref.secondi, ref.secondi > 0 ? ours.secondi / ref.secondi : 0.0, floor.secondi,
        floor.secondi > 0 ? ours.secondi / floor.secondi : 0.0, unito.secondi,
        unito.secondi > 0 ? ours.secondi / unito.secondi : 0.0, peakMb(), ours.righe,
        (bench::campiChiamate(ours.chiamate, ref.chiamate, righe) + bench::campiTratti(ours.tratto, ref.tratto, righe))
            .c_str());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const uint32_t righe = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 1000000u;
    const fs::path base = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
    const fs::path dir = base / ("bench_sql_riordino_" + std::to_string(::getpid()));
    const uint32_t articoli = std::max(10u, righe / 20), ordini = righe * 3 / 10, resi = righe / 20;
    for (int k = 0; k < 3; ++k)
        fs::create_directories(dir / std::to_string(2026 - k));
    writeTable(dir / "ARTICOLI.DBF",
               {{"CODICE", 'C', 20, 0},
                {"DESC", 'C', 90, 0},
                {"PREZZO_1", 'N', 13, 3},
                {"GIACENZA", 'N', 13, 3},
                {"ORDINATO", 'N', 13, 3},
                {"LOTTO_ECON", 'N', 13, 3},
                {"IMPEGNATO", 'N', 13, 3},
                {"MMCC_FORAB", 'N', 4, 0},
                {"SSSS_FORAB", 'N', 4, 0},
                {"CATEGORIA", 'C', 5, 0},
                {"TIPO_PROD", 'C', 5, 0},
                {"GRUPPO", 'C', 10, 0},
                {"STATUS", 'C', 5, 0},
                {"STATUSA", 'C', 5, 0},
                {"STATUSB", 'C', 5, 0},
                {"STATUSC", 'C', 5, 0},
                {"STATUSD", 'C', 5, 0}},
               articoli, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   char b[40];
                   std::snprintf(b, sizeof b, "ART%07u", i);
                   putBytes(rec, f[0], b);
                   std::snprintf(b, sizeof b, "Articolo di magazzino %07u", i);
                   putBytes(rec, f[1], b);
                   putNumber(rec, f[2], 10 + i % 90);
                   putNumber(rec, f[3], double(i % 50));
                   putNumber(rec, f[4], double(i % 7));
                   putNumber(rec, f[5], double(i % 3));
                   putNumber(rec, f[6], double(i % 40));
                   putNumber(rec, f[7], 1 + i % 30);
                   putNumber(rec, f[8], 1);
               });
    writeTable(dir / "FORNITOR.DBF", {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}, {"RAG_SOC", 'C', 40, 0}}, 30,
               [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   char b[40];
                   putNumber(rec, f[0], 1 + i);
                   putNumber(rec, f[1], 1);
                   std::snprintf(b, sizeof b, "Fornitore %02u S.p.A.", i);
                   putBytes(rec, f[2], b);
               });
    for (int k = 0; k < 3; ++k)
        righeOrdini(dir / std::to_string(2026 - k) / "ORDMOVC.DBF", ordini, 2026 - k, articoli);
    righeQta(dir / "2025" / "RESIMOV.DBF", resi, 2025, articoli, true);
    righeQta(dir / "2025" / "FATMOV.DBF", resi, 2025, articoli, false);

    const QString radice = q(dir);
    Tabelle_riordino t;
    t.articoli = Percorso_tabella_sql(radice, QStringLiteral("ARTICOLI"));
    t.fornitori = Percorso_tabella_sql(radice, QStringLiteral("FORNITOR"));
    for (size_t k = 0; k < 3; ++k)
        t.ordini[k] = Percorso_tabella_sql(q(dir / std::to_string(2026 - int(k))), QStringLiteral("ORDMOVC"));
    t.resi = Percorso_tabella_sql(q(dir / "2025"), QStringLiteral("RESIMOV"));
    t.fatture = Percorso_tabella_sql(q(dir / "2025"), QStringLiteral("FATMOV"));
    Selezione_riordino s;
    s.articoli.da = QStringLiteral("ART0000000");
    s.articoli.a = QStringLiteral("ART9999999");
    s.inizio = QDate(2026, 1, 1);
    s.fine = QDate(2026, 12, 31);
    s.per_ordini = 10;
    s.per_riordino = {5, 0, 0};
    s.causa1 = QStringLiteral("DIF");

    SqlConnection c;
    c.setConnectPath(dir);
    int rc = 0;
    Misura ref, floor, unito, riordino, urgenze;
    const std::vector<QString> tutte{t.ordini[0], t.ordini[1], t.ordini[2], t.resi, t.fatture};
    if (!c.connect() || !somma(c, tutte, ref) || !pavimento(c, tutte, t, floor) ||
        !pavimentoUnito(c, tutte, t, 2, unito) ||
        !catena(
            c, [&](Catena_sql &k) { Catena_riordino(k, s, t); }, riordino))
        rc = 1;
    else
        stampa("sql_riordino", riordino, ref, floor, unito, double(ordini * 3 + resi * 2));
    Tabelle_riordino tu = t;
    tu.ordini = {t.ordini[1], t.ordini[2], QString()};
    Selezione_riordino su = s;
    su.inizio = QDate(2025, 1, 1);
    su.fine = QDate(2025, 12, 31);
    Misura ref2, floor2, unito2;
    if (rc == 0 &&
        (!somma(c, {tu.ordini[0], tu.ordini[1]}, ref2) || !pavimento(c, {tu.ordini[0], tu.ordini[1]}, tu, floor2) ||
         !pavimentoUnito(c, {tu.ordini[0], tu.ordini[1]}, tu, 1, unito2) ||
         !catena(
             c, [&](Catena_sql &k) { Catena_urgenze(k, su, 10, tu); }, urgenze)))
        rc = 1;
    else if (rc == 0)
        stampa("sql_urgenze", urgenze, ref2, floor2, unito2, double(ordini * 2));
    c.disconnect();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return rc;
}
