// Posting of document lines: each line is appended to MOVDET and posted to
// the article progressives with its deposit, the lot and the customer's
// turnover, through the routines the document forms use, documents of 20
// lines each inside one journaled posting bracket.
//
//   bench_registrazione [lines] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first). The reference is the floor: the same table updates
// made directly through the engine in one process, without the bracket,
// its journal and the shared library's routines, in an area of its own.
// One line:
//   registrazione_righe: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> lines_per_s=<n> ref_lines_per_s=<n>
//     calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per line).

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "lib/schema/catalogue.h"
#include "lib/schema/installation.h"
#include "lib/schema/schema.h"
#include "misure.h"
#include "platform/table/table_error.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

using vorn::bench::peakMb;

#ifndef VORN_SCHEMA_DIR
// Fallback when the build does not define the folder: a relative path, so the program must then be
// started from the directory that holds schema/.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;

namespace {

// Also the modulus of the random article draw, and the generated rows are addressed as records 1
// to 5000, so the row count and the draw must stay equal.
constexpr int kArticoli = 5000;
constexpr int kClienti = 300;
// Lines in one posting bracket. A run of 45 lines makes brackets of 20, 20 and 5.
constexpr int kRigheDocumento = 20;

// Tables held open for one run. Each call of misura builds its own set, so the two runs share no
// cursor.
struct Tavolo
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, cau{QStringLiteral("CAUSAMAG")}, dep{QStringLiteral("DEPOSITI")},
        fat{QStringLiteral("CLSTOFAT")}, lot{QStringLiteral("ARTLOT")}, righe{QStringLiteral("MOVDET")};
};

} // namespace

namespace {

// Exactly n characters: short text is filled with blanks on the right and longer text is cut.
// Composed keys are plain concatenations, so a part of another width would shift the parts after
// it and the seek would miss.
QString spazi(const QString &s, int n)
{
    return s.leftJustified(n, QLatin1Char(' '), true);
}

// Right-aligned number for a key part, 7 in width 4 giving three blanks and the digit. A number
// wider than w is not cut, so callers must keep within the width.
QString numero(int n, int w)
{
    return QString::number(n).rightJustified(w, QLatin1Char(' '));
}

// The row of the key on the first order, appended when missing: the seek
// is made again under the table lock, so two workstations never append the
// same row twice.
uint32_t riga(Tabella &t, const QString &chiave, const std::function<void()> &riempi)
{
    // An existing row costs one seek and no table lock. On both paths the row comes back unlocked,
    // so the caller must lock it before changing it.
    if (t.Seek(chiave))
        return t.RecNo();
    t.Flock();
    if (t.Seek(chiave)) {
        t.Unlock(0);
        return t.RecNo();
    }
    t.AppendBlank();
    // The new row gets its key fields before the commit, so that later seeks on the same key can
    // find it.
    riempi();
    t.Commit();
    const uint32_t r = t.RecNo();
    t.Unlock(0);
    return r;
}

// Reads, adds and writes back on the current row. The caller must already hold the row's lock and
// be positioned on it, or an update made in between would be lost.
void somma(Tabella &t, std::string_view campo, double delta)
{
    t.ReplaceDouble(campo, t.GetDouble(campo) + delta);
}

// Seconds for the lines in a fresh area under radice; diretto: the floor.
double misura(const fs::path &radice, long linee, bool diretto, FileCallCounts &chiamate)
{
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
        std::exit(1);
    Tavolo t;
    if (!Apri_archivi(false, {&t.art, &t.cau, &t.dep, &t.fat, &t.lot, &t.righe}, {}, t.catalogo, true))
        std::exit(1);
    t.cau.AppendBlank();
    // Signs the posting routines work from. The floor branch below writes the same directions by
    // hand (stock down, quantity, value and rotation up), so a change here must be repeated there.
    for (auto [campo, segno] : {std::pair{"TIPO", "F"},
                                {"GIACENZA", "-"},
                                {"SCA_QTA", "+"},
                                {"SCA_VALORE", "+"},
                                {"ROTAZIONE", "+"},
                                {"AGG_PRE3", "+"}})
        t.cau.ReplaceString(campo, QString::fromLatin1(segno));
    t.cau.Commit();
    t.cau.Unlock(0);
    const uint32_t causale = t.cau.RecNo();
    for (int i = 0; i < kArticoli; ++i) {
        t.art.AppendBlank();
        // Codes run from ART-000011 in steps of 7 to ART-035004, so they are unique and all ten
        // characters long.
        t.art.ReplaceString("CODICE", QStringLiteral("ART-%1").arg(i * 7 + 11, 6, 10, QLatin1Char('0')));
        t.art.ReplaceDouble("GIACENZA", 1000);
        t.art.Commit();
    }
    t.art.Unlock(0);
    // The posting routines are handed t.cau with no row number, so its cursor is set here and must
    // not be moved inside the loop.
    t.cau.Go(causale);
    // Codes indexed by record number less one. Reading them ahead keeps this lookup out of the
    // timed part; it relies on the fresh table numbering its rows from 1.
    std::vector<QString> codici(kArticoli);
    for (int i = 0; i < kArticoli; ++i) {
        t.art.Go(uint32_t(i + 1));
        codici[size_t(i)] = t.art.GetTrimString("CODICE");
    }
    const QString lotti[4] = {QStringLiteral("L2025A"), QStringLiteral("L2025B"), QStringLiteral("L2025C"),
                              QStringLiteral("L2025D")};
    // riga seeks on the current order, and the keys composed below follow the first one.
    for (Tabella *x : {&t.dep, &t.lot, &t.fat})
        x->SetOrder(1);

    // Creating the area and its articles is left out of the time, and the snapshot of the call
    // counters leaves it out of the counts as well.
    const auto inizio = std::chrono::steady_clock::now();
    const FileCallCounts prima = fileCallCounts();
    Registrazione reg;
    // A fixed seed gives both runs the same articles, quantities and values, so they make the same
    // updates. The unsigned product wraps at 64 bits, which is well defined.
    uint64_t seme = 12345;
    for (long n = 0; n < linee; ++n) {
        const long documento = n / kRigheDocumento;
        if (!diretto && n % kRigheDocumento == 0 &&
            !reg.Inizia(QStringLiteral("Fattura n° %1 del 10.03.2025").arg(documento + 1), Sessione_corrente().Area_1))
            std::exit(1);
        seme = seme * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat quickly, so each draw shifts them away first.
        // The result is a record number from 1 to 5000.
        const uint32_t articolo = uint32_t((seme >> 33) % kArticoli) + 1;
        const int cliente = int(documento % kClienti) + 1;
        // Quantity from 1 to 9; the unit price on the next line goes from 5 to 54, so a line is
        // worth at most 486.
        const double qta = double(1 + (seme >> 20) % 9);
        const double valore = qta * double(5 + (seme >> 40) % 50);
        // Deposits cycle by 3 and lots by 4, so the pair repeats every 12 lines.
        const int deposito = 1 + int(n % 3);
        const QString &codice = codici[articolo - 1];

        if (diretto)
            t.righe.AppendBlank();
        else
            reg.Accoda(t.righe);
        t.righe.ReplaceDouble("N_REGISTRA", double(documento + 1));
        t.righe.ReplaceString("ARTICOLO", codice);
        t.righe.ReplaceDouble("QTA", qta);
        t.righe.Commit();
        t.righe.Unlock(0);

        if (diretto) {
            // The lock comes before the positioning, so the values somma adds to are read while
            // the row is held.
            t.art.Rlock(articolo);
            t.art.Go(articolo);
            somma(t.art, "PRO_SCA_QU", qta);
            somma(t.art, "GIACENZA", -qta);
            somma(t.art, "ROTAZIONE", 1);
            somma(t.art, "PRO_SCA_VA", valore);
            t.art.Commit();
            t.art.Unlock(articolo);
            // One update of a keyed table. The lambdas capture the line's variables by reference,
            // which holds because the steps are run before the iteration ends.
            struct Passo
            {
                Tabella &tab;
                QString chiave;
                // riempi writes just the key fields and runs only when the row is missing; muovi
                // adds the amounts and runs for new and existing rows alike.
                std::function<void()> riempi, muovi;
            } passi[] = {
                {t.dep, QStringLiteral("A") + spazi(codice, 20),
                 [&] {
                     t.dep.ReplaceString("TIPO", QStringLiteral("A"));
                     t.dep.ReplaceString("CODICE", codice);
                 },
                 [&] { somma(t.dep, "QTA" + std::to_string(deposito), -qta); }},
                {t.lot, spazi(codice, 20) + numero(deposito, 2) + spazi(lotti[n % 4], 10),
                 [&] {
                     // The same three parts as the key above, which is 20 + 2 + 10 = 32 characters
                     // long.
                     t.lot.ReplaceString("CODICE", codice);
                     t.lot.ReplaceDouble("DEPOSITO", deposito);
                     t.lot.ReplaceString("LOTTO", lotti[n % 4]);
                 },
                 [&] {
                     somma(t.lot, "QTASCA", qta);
                     somma(t.lot, "GIAATT", -qta);
                 }},
                {t.fat, numero(1, 4) + numero(cliente, 4) + numero(2025, 4),
                 [&] {
                     t.fat.ReplaceDouble("MMCC", 1);
                     t.fat.ReplaceDouble("SSSS", cliente);
                     t.fat.ReplaceDouble("ANNO", 2025);
                 },
                 [&] {
                     somma(t.fat, "MAR_1", valore);
                     somma(t.fat, "TOT_1", valore);
                     somma(t.fat, "TOTGEN", valore);
                 }},
            };
            for (Passo &p : passi) {
                const uint32_t r = riga(p.tab, p.chiave, p.riempi);
                // riga has released its locks by now, so the row is locked again by number before
                // its amounts are read.
                p.tab.Rlock(r);
                p.tab.Go(r);
                p.muovi();
                p.tab.Commit();
                p.tab.Unlock(r);
            }
            // The floor ends here and never reaches the posting routines or the end of a bracket.
            continue;
        }
        Riga_magazzino r;
        r.record_articolo = articolo;
        r.quantita = qta;
        r.valore = valore;
        r.data = QDate(2025, 3, 10);
        r.depositi = true;
        r.deposito_uscita = deposito;
        r.tabella_depositi = &t.dep;
        // The three postings run in order and stop at the first that returns false. The program
        // then exits, so no timing is printed for a run posted only in part.
        if (!Aggiorna_progressivi(true, t.cau, t.art, r) ||
            !Aggiorna_giacenza_lotto(
                t.cau, t.lot, true,
                {.articolo = codice, .quantita = qta, .deposito_uscita = deposito, .lotto = lotti[n % 4]}) ||
            !Aggiorna_fatturato_cliente(t.fat, {.mmcc = 1,
                                                .ssss = cliente,
                                                .data_documento = QStringLiteral("10.03.2025"),
                                                .tipo_documento = QStringLiteral("F"),
                                                .importo = valore,
                                                .totale = valore}))
            std::exit(1);
        // The second test closes a short last document: with 45 lines the brackets end at n = 19,
        // 39 and 44.
        if ((n + 1) % kRigheDocumento == 0 || n + 1 == linee)
            reg.Termina();
    }
    chiamate = vorn::bench::chiamateDa(prima);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The benchmark's session: creaAreaBench points it at the area.
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    // Text that is not a number gives 0 and is refused by the test below.
    const long linee = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    if (linee <= 0) {
        std::fprintf(stderr, "uso: bench_registrazione [righe] [cartella]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 2 ? fs::path(argv[2]) : fs::path(temporanea.path().toStdString());
    if (argc > 2) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        FileCallCounts nostre, minime;
        // Each run has its own subfolder, so the floor does not find rows already created by the
        // posting run.
        const double secondi = misura(radice / "registrazione", linee, false, nostre);
        const double riferimento = misura(radice / "motore", linee, true, minime);
        std::printf("registrazione_righe: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines_per_s=%.0f "
                    "ref_lines_per_s=%.0f%s\n",
                    secondi, riferimento, secondi / riferimento, peakMb(), double(linee) / secondi,
                    double(linee) / riferimento, vorn::bench::campiChiamate(nostre, minime, double(linee)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
