// Article statistics: the six SQL steps for one article's sale prices over
// three years of invoice and movement lines, against the same sums read
// through the article index of each year's tables.
//
//   bench_statistica_articolo [invoice lines per year]
//
// One line:
//   statistica_articolo: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB>

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/schema/catalogue.h"
#include "lib/schema/installation.h"
#include "lib/schema/schema.h"
#include "lib/statistiche/analisi/statistica_articolo.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

using vorn::bench::peakMb;

#ifndef VORN_SCHEMA_DIR
// Used when the build does not define the folder. The path is relative, so it then depends on the
// directory the program is started from.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;

namespace {

// Newest first. riempi, riferimento and the comparison pair entry y with folder y, so the folder
// list in main has to keep this order.
constexpr int kAnni[3] = {2025, 2024, 2023};

QString q(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

QString codice(int i)
{
    // Codes are seven apart and padded to six digits: 0 gives ART-000011 and 7 gives ART-000060.
    // Different indexes give different codes, and the highest index used, 1999, gives ART-014004.
    return QStringLiteral("ART-%1").arg(i * 7 + 11, 6, 10, QLatin1Char('0'));
}

// A year's tables, the lines with their index on TIPO + ARTICOLO only.
void apri(const fs::path &cartella, Tabella &cau, Tabella &fat, Tabella &mov)
{
    // The tables open in turn and the first failure throws, which main catches and reports. Each
    // line table gets a single index, the one riferimento selects with SetOrder(1).
    if (!Apri_file_tabella(cau, false, QStringLiteral("CAUSAMAG.DBF"), {}, q(cartella), true) ||
        !Apri_file_tabella(fat, false, QStringLiteral("FATMOV.DBF"), QStringLiteral("FATMOVAR.NTX"), q(cartella),
                           true) ||
        !Apri_file_tabella(mov, false, QStringLiteral("MOVDET.DBF"), QStringLiteral("MOVDART.NTX"), q(cartella), true))
        throw std::runtime_error("tabelle dell'anno non aperte");
}

// One year's causal, invoice lines and retail sales.
void riempi(const fs::path &cartella, int anno, long righe, int articoli)
{
    Tabella cau(QStringLiteral("CAUSAMAG")), fat(QStringLiteral("FATMOV")), mov(QStringLiteral("MOVDET"));
    apri(cartella, cau, fat, mov);
    // This must be the first record of CAUSAMAG: the lines carry causal 1, and riferimento uses
    // that value as a record number.
    cau.AppendBlank();
    cau.ReplaceString("TIPO", QStringLiteral("F"));
    cau.ReplaceDouble("CODICE", 1);
    cau.Commit();
    // The seed depends on the year alone, so a year gets the same rows on each run with the same
    // arguments, while the three years differ.
    uint64_t seme = uint64_t(anno) * 7919;
    for (long n = 0; n < righe; ++n) {
        for (Tabella *t : {&fat, &mov}) {
            // Movement lines are written for even n, half as many as the invoice lines: 200000 per
            // year gives 100000 in MOVDET.
            if (t == &mov && n % 2)
                continue;
            // A linear congruential step, relying on unsigned wraparound. It runs once per row
            // written, and the article, month, quantity and price are taken from different bits of
            // the result.
            seme = seme * 6364136223846793005ULL + 1442695040888963407ULL;
            const bool fattura = t == &fat;
            t->AppendBlank();
            t->ReplaceString("TIPO", QStringLiteral("A"));
            t->ReplaceString("ARTICOLO", codice(int((seme >> 33) % uint64_t(articoli))));
            // The day runs from 1 to 28, which exists in every month, so the random month cannot
            // make an invalid date.
            t->ReplaceDate(fattura ? "DATA" : "DATA_REG", QDate(anno, 1 + int((seme >> 20) % 12), 1 + int(n % 28)));
            const double qta = double(1 + (seme >> 24) % 9);
            t->ReplaceDouble("QTA", qta);
            // The amount is the quantity times a whole price from 5 to 54, for example 3 x 20 =
            // 60. It cannot be zero, so the zero-amount test in riferimento drops none of these
            // rows.
            t->ReplaceDouble(fattura ? "IMPXFAT" : "IMPORTONET", qta * double(5 + (seme >> 40) % 50));
            t->ReplaceDouble(fattura ? "CODCAUSA" : "CAUSALE", 1);
            if (!fattura)
                t->ReplaceString("TIPOMOV", QStringLiteral("V"));
            t->ReplaceDouble("MMCC", 1201);
            t->ReplaceDouble("SSSS", 1 + double(n % 300));
            t->Commit();
        }
    }
    for (Tabella *t : {&cau, &fat, &mov})
        t->Unlock(0);
}

// The reference: per year, the article's lines sought in the index on TIPO +
// ARTICOLO, their causal read by record number; the averages as step 2.
std::vector<Riga_statistica> riferimento(const std::vector<fs::path> &cartelle, const QString &art)
{
    std::vector<Riga_statistica> righe;
    // The code is padded to the 20 characters of ARTICOLO because the loop below compares
    // untrimmed fields. For ART-000060 the key is A, the ten characters and ten spaces.
    const QString chiave = QStringLiteral("A") + art.leftJustified(20);
    for (size_t y = 0; y < 3; ++y) {
        Tabella cau(QStringLiteral("CAUSAMAG")), fat(QStringLiteral("FATMOV")), mov(QStringLiteral("MOVDET"));
        apri(cartelle[y], cau, fat, mov);
        // Declared inside the loop, so the totals start from zero for each year. Index 0 is
        // January, and invoices and movements add into the same arrays.
        double qta[12] = {}, imp[12] = {}, qn[12] = {};
        auto somma = [&](Tabella &t, const char *data, const char *importo, bool fattura) {
            t.SetOrder(1);
            // Lines with equal keys are adjacent in the index, so the walk ends at the first
            // different key or at the end of the table. When the article has no lines the body
            // does not run.
            for (t.Seek(chiave); !t.Eof() && t.GetString("TIPO") + t.GetString("ARTICOLO") == chiave; t.Skip(1)) {
                const double i = t.GetDouble(importo);
                if (i == 0)
                    continue;
                if (fattura) {
                    // Reads the causal directly by record number, without an index; this works
                    // because riempi gives the causal a code equal to its record number.
                    cau.Go(uint32_t(t.GetInteger("CODCAUSA")));
                    // The separate test for an empty type is needed because contains() is true for
                    // an empty string, which would let a blank causal through.
                    if (cau.Eof() || !QStringLiteral("FARDHK").contains(cau.GetTrimString("TIPO")) ||
                        cau.GetTrimString("TIPO").isEmpty())
                        continue;
                } else if (t.GetTrimString("TIPOMOV") != u"V") {
                    continue;
                }
                const int m = t.GetDate(data).month() - 1;
                qta[m] += t.GetDouble("QTA");
                imp[m] += i;
                qn[m] += t.GetDouble("QTA");
            }
        };
        somma(fat, "DATA", "IMPXFAT", true);
        somma(mov, "DATA_REG", "IMPORTONET", false);
        // A year without quantities gives no row, so the result can have fewer than three entries
        // and its positions need not match kAnni.
        if (std::all_of(std::begin(qta), std::end(qta), [](double v) { return v == 0; }))
            continue;
        Riga_statistica r;
        r.anno = kAnni[y];
        for (int m = 0; m < 12; ++m) {
            r.q[m] = qta[m];
            // Rounds the average to cents: 100 / 3 gives 33.3383 after adding 0.005, then 3333.83,
            // cut to 33.33. The 1e-9 lifts values such as 1012.9999999999 that binary fractions
            // leave just under a whole cent. Months without quantity or amount get 0, which also
            // avoids dividing by zero.
            r.p[m] = qn[m] != 0 && imp[m] != 0 ? std::trunc((imp[m] / qn[m] + 0.005) * 100 + 1e-9) / 100 : 0;
        }
        righe.push_back(r);
    }
    return righe;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is built, since Qt picks its platform plugin there. With
    // it the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The benchmark's session: creaAreaBench points it at the area.
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const long righe = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200000;
    // strtol returns 0 for text that is not a number, so such an argument ends here too.
    if (righe <= 0) {
        std::fprintf(stderr, "uso: bench_statistica_articolo [righe per anno]\n");
        return 2;
    }
    ui::ScriptedServices servizi;
    QTemporaryDir temporanea;
    std::vector<fs::path> anni; // 2023, 2024, 2025
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, fs::path(temporanea.path().toStdString()),
                                    {kAnni[2], kAnni[1], kAnni[0]}, anni))
        return 1;
    Sessione_corrente().Anno_lavoro = kAnni[0];
    try {
        // The area was created oldest year first; the list is turned round so that cartelle[y]
        // belongs to kAnni[y].
        const std::vector<fs::path> cartelle{anni[2], anni[1], anni[0]};
        // About a hundred lines of each article a year, 2000 articles at most.
        const int articoli = int(std::clamp(righe / 100, 1L, 2000L));
        for (size_t y = 0; y < 3; ++y)
            riempi(cartelle[y], kAnni[y], righe, articoli);
        // The remainder keeps the chosen article inside the generated range on small runs: with
        // 2000 articles it is number 7, with 5 it is number 2.
        const QString art = codice(7 % articoli);

        auto inizio = std::chrono::steady_clock::now();
        Statistica_articolo s;
        s.codice = art;
        s.anno = kAnni[0];
        // On failure the messages shown to the user were collected by the scripted prompts, so
        // they are printed from there.
        if (!Calcola_statistica_articolo(s, nullptr)) {
            std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(QLatin1Char('\n'))));
            return 1;
        }
        const double nostri = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();

        inizio = std::chrono::steady_clock::now();
        const std::vector<Riga_statistica> rif = riferimento(cartelle, art);
        const double secondi_rif = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();

        // Both ways must give the same figures.
        if (rif.size() != s.generale.size()) {
            std::fprintf(stderr, "anni diversi\n");
            return 1;
        }
        // Rows are compared by position, so both lists must have the years in the same order; a
        // different year already fails at month 1. The 1e-6 tolerance absorbs floating-point noise
        // but not a difference of a cent.
        for (size_t y = 0; y < rif.size(); ++y) {
            const Riga_statistica *r = &s.generale[y];
            for (int m = 0; m < 12; ++m)
                if (r->anno != rif[y].anno || std::fabs(r->p[m] - rif[y].p[m]) > 1e-6 ||
                    std::fabs(r->q[m] - rif[y].q[m]) > 1e-6) {
                    std::fprintf(stderr, "anno %d mese %d diverso\n", rif[y].anno, m + 1);
                    return 1;
                }
        }
        std::printf("statistica_articolo: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f\n", nostri, secondi_rif,
                    nostri / secondi_rif, peakMb());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
