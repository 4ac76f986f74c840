// The job summary and the staff card over generated stock movement lines,
// against the bare grouped statement over the same lines (what any summary
// of them must read: one pass over MOVDET with a grouping).
//
//   bench_riepilogo_commesse [lines]
//
//   riepilogo_commesse: the current area, ordering job, sub-job, article
//   riepilogo_commesse_anni: the same with the earlier area (two areas)
//   schede_personale: the staff card of the current year
// each as NAME: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> calls...

#include "area_bench.h"
#include "misure.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/statistiche/analisi/riepilogo_commesse.h"
#include "lib/statistiche/piattaforma/schede_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#ifndef VORN_SCHEMA_DIR
// Used when the build defines no schema directory; being relative, it is looked up from the
// working directory.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

QString q(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

// Gives a table by its full path in brackets, such as [<area>/MOVDET], so that one statement can
// read tables of two years whichever area is current.
QString tabella(const fs::path &anno, const char *nome)
{
    return QStringLiteral("[") + q(anno) + QLatin1Char('/') + QString::fromLatin1(nome) + QLatin1Char(']');
}

// One year's causals, articles, jobs, staff and lines: each line on one of
// 100 jobs, each job's lines on 200 articles in 10 sub-jobs, a third of the
// lines handed to one of 50 people.
bool generaAnno(const fs::path &anno, int numero, uint32_t righe)
{
    // generaTabella is given only a table name, so the current area has to be set before the first
    // call below.
    Sessione_corrente().Imposta_area_corrente(q(anno), q(anno.parent_path()));
    // One article for every ten lines, so 1,000,000 lines give 100,000 articles. The minimum of 1
    // keeps the modulo in the MOVDET rows from dividing by zero when there are fewer than ten
    // lines.
    const uint32_t articoli = std::max<uint32_t>(1, righe / 10);
    // Pads to seven digits, so 42 becomes ART0000042. ARTICOLI and MOVDET both take their codes
    // from here, which is what makes them join.
    auto codice = [](uint32_t i) { return QStringLiteral("ART%1").arg(i, 7, 10, QLatin1Char('0')); };
    const QDate inizio(numero, 1, 1);
    // The calls are chained with &&, so the first table that fails stops the rest and the function
    // returns false.
    return generaTabella(QStringLiteral("CAUSAMAG"), 2,
                         [](Tabella &t, uint32_t i) {
                             t.ReplaceString("DESC", i == 0 ? QStringLiteral("CARICO") : QStringLiteral("SCARICO"));
                             t.ReplaceString("TIPO", i == 0 ? QStringLiteral("C") : QStringLiteral("S"));
                             t.ReplaceString("GIACENZA", i == 0 ? QStringLiteral("+") : QStringLiteral("-"));
                             // The load row marks CAR_QTA and the unload row SCA_QTA; the other
                             // column is left unset.
                             t.ReplaceString(i == 0 ? "CAR_QTA" : "SCA_QTA", QStringLiteral("+"));
                             // Gives codes 1 (load) and 2 (unload), the two values that CAUSALE
                             // takes in the MOVDET rows.
                             t.ReplaceDouble("CODICE", i + 1);
                         }) &&
           generaTabella(QStringLiteral("ARTICOLI"), articoli,
                         [&](Tabella &t, uint32_t i) {
                             t.ReplaceString("CODICE", codice(i));
                             t.ReplaceString("DESC", QStringLiteral("ARTICOLO %1").arg(i));
                             t.ReplaceDouble("COSTO_ULT", 1 + i % 50);
                         }) &&
           generaTabella(QStringLiteral("DESCCOM"), 100,
                         [](Tabella &t, uint32_t i) {
                             t.ReplaceDouble("COMMESSA", i + 1);
                             t.ReplaceString("DESCRIZION", QStringLiteral("COMMESSA %1").arg(i + 1));
                         }) &&
           generaTabella(QStringLiteral("SSSSCOM"), 10,
                         [](Tabella &t, uint32_t i) {
                             t.ReplaceDouble("SSSS", i + 1);
                             t.ReplaceString("DESC", QStringLiteral("FASE %1").arg(i + 1));
                         }) &&
           generaTabella(QStringLiteral("PERSONA"), 50,
                         [](Tabella &t, uint32_t i) {
                             t.ReplaceDouble("CODICE", i + 1);
                             t.ReplaceString("NOME", QStringLiteral("ADDETTO %1").arg(i + 1));
                         }) &&
           generaTabella(QStringLiteral("MOVDET"), righe, [&](Tabella &t, uint32_t i) {
               const uint32_t h = i / 10;
               t.ReplaceDouble("N_REGISTRA", h + 1);
               // Spreads the registrations evenly over the year. With 1,000,000 lines, h = 50,000
               // gives 50,000 * 365 / 100,000 = 182 days after 1 January. The product is taken in
               // 64 bits because h * 365 can pass the 32-bit range on very large runs.
               t.ReplaceDate("DATA_REG", inizio.addDays(int(uint64_t(h) * 365 / std::max<uint32_t>(1, righe / 10))));
               t.ReplaceDouble("CAUSALE", (i % 3 == 0) ? 1 : 2);
               t.ReplaceString("TIPO", QStringLiteral("A"));
               // Each job draws on 200 articles of its own, in ten sub-jobs.
               t.ReplaceString("ARTICOLO", codice(((i / 7) % 100 * 997u + i % 200) % articoli));
               t.ReplaceDouble("QTA", 1 + i % 7);
               // Only the loads (every third line) carry an amount, from 10 to 22; unloads have 0.
               t.ReplaceDouble("IMPORTO", (i % 3 == 0) ? 10 + i % 13 : 0);
               t.ReplaceDouble("COMMESSA", 1 + (i / 7) % 100);
               t.ReplaceDouble("SSSSCOMMES", 1 + i % 10);
               if (i % 3 == 1)
                   t.ReplaceDouble("CODPER", 1 + (i / 3) % 50);
           });
}

// The time and the file calls cover the whole chain, while the row count is that of its last
// statement.
struct Misura
{
    double secondi = 0;
    FileCallCounts chiamate{};
    int righe = 0;
};

// The statements in a chain on one connection, timed; the last one's rows.
Misura esegui(const std::vector<std::pair<QStringList, std::vector<SqlValue>>> &catena,
              const std::vector<SqlColumnHint> &tipi = {})
{
    Misura m;
    const FileCallCounts c0 = fileCallCounts();
    // The clock starts before the connection is prepared and opened, so both sides of a comparison
    // carry that cost.
    const auto t0 = Orologio::now();
    SqlConnection c;
    Prepara_connessione_archivi(c);
    if (!c.connect()) {
        std::fprintf(stderr, "connessione non aperta\n");
        std::exit(1);
    }
    for (const auto &[testo, valori] : catena) {
        const auto t1 = Orologio::now();
        // The binding is a reference into the chain, so comparing addresses tells the first
        // statement without an index; binding by value would never match. The column hints are set
        // for that statement alone.
        if (&testo == &catena.front().first && !tipi.empty())
            c.setIntoHints(tipi);
        SqlRowSet r;
        // A failure ends the process with code 1, so no ratio is ever printed from a chain that
        // ran only in part.
        if (!c.open(std::vector<QString>(testo.begin(), testo.end()), r, valori)) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(c.lastError()), qPrintable(testo.join(u'\n')));
            std::exit(1);
        }
        m.righe = int(r.recordCount());
        // Progress goes to stderr, which leaves stdout with the result lines alone.
        std::fprintf(stderr, "  statement %.3f s, %d rows\n", secondi(t1), m.righe);
    }
    m.secondi = secondi(t0);
    m.chiamate = chiamateDa(c0);
    return m;
}

// linee is the number of movement lines read, the divisor for the per-line call figures. A
// reference time of zero prints a ratio of 0 instead of dividing by it.
void riga(const char *nome, const Misura &ours, const Misura &ref, double linee)
{
    std::printf("%s: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f%s\n", nome, ours.secondi, ref.secondi,
                ref.secondi > 0 ? ours.secondi / ref.secondi : 0.0, peakMb(),
                campiChiamate(ours.chiamate, ref.chiamate, linee).c_str());
    std::fflush(stdout);
}

// The floor: every line of the areas grouped by job and article.
std::vector<std::pair<QStringList, std::vector<SqlValue>>> pavimento(const std::vector<fs::path> &aree)
{
    QStringList l;
    for (size_t i = 0; i < aree.size(); ++i) {
        if (i > 0)
            l << QStringLiteral("UNION ALL ");
        // The areas are joined with UNION ALL because a plain UNION would drop equal lines and
        // lower the sums.
        l << QStringLiteral("SELECT COMMESSA,SSSSCOMMES,ARTICOLO,QTA,IMPORTO FROM ") + tabella(aree[i], "MOVDET") +
                 QStringLiteral(" ");
    }
    return {{QStringList{QStringLiteral("SELECT COMMESSA,SSSSCOMMES,ARTICOLO,SUM(QTA),SUM(IMPORTO) FROM (")} + l +
                 QStringList{QStringLiteral(") GROUP BY 1,2,3 ORDER BY 1,2,3")},
             {}}};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::ScriptedServices servizi;
    Sessione sessione;
    // The session has to be in use before generaAnno and the lines below reach it through
    // Sessione_corrente().
    Sessione_in_uso in_uso(sessione);
    const uint32_t righe = argc > 1 ? uint32_t(std::atol(argv[1])) : 1000000;
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_commesse_XXXXXX"));
    std::vector<fs::path> anni;
    if (!creaAreaBench(VORN_SCHEMA_DIR, dir.path().toStdString(), {2024, 2025}, anni) || anni.size() < 2)
        return 1;
    Sessione_corrente().Anno_lavoro = 2025;
    // The 2025 area is generated last, so it is the one left current during the measurements.
    if (!generaAnno(anni[0], 2024, righe) || !generaAnno(anni[1], 2025, righe))
        return 1;
    const fs::path &ora = anni[1], &prima = anni[0];

    Richiesta_riepilogo_commesse r;
    r.movdet = tabella(ora, "MOVDET");
    r.causamag = tabella(ora, "CAUSAMAG");
    r.articoli = tabella(ora, "ARTICOLI");
    r.desccom = tabella(ora, "DESCCOM");
    r.ssssscom = tabella(ora, "SSSSCOM");
    r.fornitor = tabella(ora, "FORNITOR");
    r.ordinamento = 0;
    // Puts the two statements in running order; only the first has bound values.
    auto catena = [](const Istruzioni_riepilogo_commesse &s) {
        return std::vector<std::pair<QStringList, std::vector<SqlValue>>>{{s.prima, s.valori_prima}, {s.seconda, {}}};
    };
    const Misura ref1 = esegui(pavimento({ora}));
    // The statements are built before esegui starts its clock, so ours measures their execution
    // only.
    const Istruzioni_riepilogo_commesse s1 = Istruzioni_commesse(r);
    const Misura ours1 = esegui(catena(s1), s1.tipi_prima);
    riga("riepilogo_commesse", ours1, ref1, righe);
    std::fprintf(stderr, "rows=%d floor rows=%d\n", ours1.righe, ref1.righe);

    // The same request is reused with the earlier year's lines and causals added; articles and job
    // names still come from the current area.
    r.precedenti.push_back({tabella(prima, "MOVDET"), tabella(prima, "CAUSAMAG")});
    const Misura ref2 = esegui(pavimento({ora, prima}));
    const Istruzioni_riepilogo_commesse s2 = Istruzioni_commesse(r);
    const Misura ours2 = esegui(catena(s2), s2.tipi_prima);
    // Each area holds righe lines, so two areas make twice as many.
    riga("riepilogo_commesse_anni", ours2, ref2, 2.0 * righe);

    // The staff card of the current year against its lines' bare ordered read.
    Richiesta_schede_personale p;
    p.anni.push_back({tabella(ora, "MOVDET"), tabella(ora, "PERSONA"), tabella(ora, "DESCCOM"), tabella(ora, "MOVMAG"),
                      tabella(ora, "CAUSAMAG")});
    const Istruzione_scheda s = Istruzione_schede_personale(p);
    // The floor keeps only lines with a person, a third of them, ordered by person and then newest
    // date first.
    const Misura ref3 =
        esegui({{QStringList{QStringLiteral("SELECT CODPER,ARTICOLO,DATA_REG,QTA FROM ") + tabella(ora, "MOVDET") +
                             QStringLiteral(" WHERE CODPER>0 ORDER BY 1,3 DESC")},
                 {}}});
    const Misura ours3 = esegui({{s.righe, s.valori}});
    riga("schede_personale", ours3, ref3, righe);
    std::fprintf(stderr, "staff rows=%d floor rows=%d\n", ours3.righe, ref3.righe);
    return 0;
}
