// Price-list variation of articles: eight rows (lists 1-7 and list 8 of
// LISTINI) computed for every article into the work table, against a bare
// walk reading the same fields and appending the same rows; then every line
// confirmed (read again under the locks, written in one posting bracket)
// against every line read again under the locks as well, its reviewed
// values compared, and the same fields written directly without a journal
// (the LISTINI rows that exist, those missing appended, the work lines
// deleted).
//
//   bench_variazione_listini [articles]
//
// Two lines:
//   variazione_listini_calcolo: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> calls_...
//   variazione_listini_conferma: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> calls_...

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/variazione_listini.h"
#include "misure.h"

#include <QCoreApplication>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using vorn::bench::campiChiamate;
using vorn::bench::chiamateDa;
using vorn::bench::Orologio;
using vorn::bench::peakMb;
using vorn::bench::secondi;

// The order of the phases matters: the computation leaves the work lines that both confirmations
// read, and the reference confirmation has to be undone before ours runs. A failed check returns 1
// before any result line is printed.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t articoli = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u;
    // The process number keeps simultaneous runs in separate folders.
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_varlis_" + std::to_string(::getpid()));
    fs::remove_all(base);
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;
    // Pads the number to seven digits, so 42 becomes ART-0000042 and codes sort in the order of
    // their numbers.
    auto codice = [](uint32_t i) { return QStringLiteral("ART-%1").arg(i, 7, 10, QLatin1Char('0')); };
    const bool ok =
        vorn::bench::generaTabella(QStringLiteral("ARTICOLI"), articoli,
                                   [&](Tabella &t, uint32_t i) {
                                       t.ReplaceString("CODICE", codice(i));
                                       t.ReplaceString("DESC", QStringLiteral("Articolo %1").arg(i));
                                       // Gives each list its own price: article 100 has 10 + 3 +
                                       // 0.75 = 13.75 in list 3.
                                       for (int k = 1; k <= 7; ++k)
                                           t.ReplaceDouble("PREZZO_" + std::to_string(k), 10 + (i % 97) + k * 0.25);
                                       t.ReplaceDouble("COSTO_ULT", 5 + (i % 53) * 0.5);
                                       t.ReplaceDouble("RICARICO3", 10);
                                   }) &&
        // Half the articles have a LISTINI row.
        vorn::bench::generaTabella(QStringLiteral("LISTINI"), articoli / 2, [&](Tabella &t, uint32_t i) {
            // Doubling the index gives rows to even-numbered articles only, so the odd ones take
            // the path of a missing LISTINI row.
            t.ReplaceString("CODICE", codice(2 * i));
            t.ReplaceDouble("PREZZO_8", 20 + (i % 31));
        });
    if (!ok)
        return 1;

    Tabella art(QStringLiteral("ARTICOLI")), lis(QStringLiteral("LISTINI")), tabm2(QStringLiteral("TABM2"));
    Tabella lavoro(Nome_lavoro_variazione_listini());
    const QString area2 = Sessione_corrente().Area_comune_2;
    // Evaluated left to right: the work table must be created before it can be opened, and a
    // failure skips the steps after it.
    if (!Apri_archivi(false, {&art, &lis}, {}, tabm2, true) ||
        !Crea_tabella_lavoro(lavoro, Tracciato_variazione_listini(area2)) ||
        !Apri_file_tabella(lavoro, true, Nome_lavoro_variazione_listini() + QStringLiteral(".DBF"), {}, area2, true))
        return 1;
    std::vector<uint32_t> record;
    // Record numbers start at 1, and the list takes in every article in physical order.
    for (uint32_t r = 1; r <= art.RecCount(); ++r)
        record.push_back(r);
    // Between them the rows use markup, rounding up and down, automatic markup, a fixed amount, a
    // negative percentage, multiplication and division, so the computation does not repeat one
    // single case. Options not named keep their defaults.
    std::vector<Riga_variazione_listino> righe(kRighe_variazione);
    righe[0] = {1, 31, {.percentuale = 20, .tipo = Tipo_variazione::Ricarico, .decimali = 2}};
    righe[1] = {2, 2, {.decimali = 2, .arrotonda = Arrotondamento::Per_eccesso}};
    righe[2] = {3, 1, {.ricarico_automatico = true, .decimali = 0, .arrotonda = Arrotondamento::Per_difetto}};
    righe[3] = {4, 4, {.importo = 1.5, .decimali = 2}};
    righe[4] = {5, 5, {.percentuale = -10, .decimali = 2}};
    righe[5] = {6, 31, {.percentuale = 1.8, .tipo = Tipo_variazione::Moltiplica, .decimali = 1}};
    righe[6] = {7, 7, {.percentuale = 2, .tipo = Tipo_variazione::Dividi, .decimali = 2}};
    righe[7] = {8, 8, {.percentuale = 5, .decimali = 2}};

    // Reference of the computation: the same fields read, the same rows appended.
    auto c0 = fileCallCounts();
    auto t0 = Orologio::now();
    lavoro.Zap();
    for (uint32_t r : record) {
        art.Go(r);
        const QString c = art.GetTrimString("CODICE");
        lis.SetOrder(1);
        // The code is padded to 20 characters for the seek, then compared trimmed, so a row counts
        // as found only if the whole code is equal.
        const bool trovato = lis.Seek(c.leftJustified(20)) && lis.GetTrimString("CODICE") == c;
        lavoro.AppendBlank();
        lavoro.ReplaceString("CODICE", c);
        lavoro.ReplaceString("DESCART", art.GetTrimString("DESC").toLower());
        // The article's record number, by which the confirmation goes straight back to it without
        // a seek.
        lavoro.ReplaceLong("PUNTAART", r);
        for (int k = 1; k <= 8; ++k) {
            const std::string n = std::to_string(k);
            // Lists 1 to 7 are in the article itself. List 8 comes from LISTINI and is 0 for an
            // article without a row there.
            const double v = k <= 7 ? art.GetDouble("PREZZO_" + n) : (trovato ? lis.GetDouble("PREZZO_8") : 0);
            // The same value goes into all three columns: the reference bears the cost of reading
            // and writing, not that of working out a variation.
            lavoro.ReplaceDouble("PREOLD_" + n, v);
            lavoro.ReplaceDouble("PREZZO_" + n, v);
            lavoro.ReplaceDouble("PREZZO_V" + n, v);
        }
        lavoro.Commit();
    }
    const double ref_calcolo = secondi(t0);
    const FileCallCounts rif_calcolo = chiamateDa(c0);

    c0 = fileCallCounts();
    t0 = Orologio::now();
    Esito_calcolo_listini e;
    {
        // The inner block destroys the progress object before the clock is read, so its whole cost
        // counts in our time.
        Operazione_lunga op(nullptr, QStringLiteral(" Selezione Articoli"));
        e = Calcola_variazione_listini(art, lis, lavoro, record, righe, false, op);
    }
    const double ours_calcolo = secondi(t0);
    const FileCallCounts nostre_calcolo = chiamateDa(c0);
    // The times compare only if ours computed a line for each article generated.
    if (e.articoli != int(articoli)) {
        std::fprintf(stderr, "righe calcolate %d di %u\n", e.articoli, articoli);
        return 1;
    }
    // Selects every line, outside both timings. The check below passes over lines that are not
    // selected.
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
        lavoro.ReplaceLogical("SELEZIONA", true);
        lavoro.Commit();
    }

    // Reference of the confirmation: the same fields written directly (the
    // LISTINI rows that exist; ours also appends the missing half).
    art.Flock();
    // Both file locks are taken before the clock starts and held until ours has finished, so
    // taking them weighs on neither side.
    lis.Flock();
    c0 = fileCallCounts();
    t0 = Orologio::now();
    // What was read before the locks is read again under them: every line's
    // article and LISTINI row reached and the reviewed values compared.
    int cambiati = 0;
    // This pass only reads. It runs to the end before the first write, so a changed line stops the
    // run with the tables untouched.
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
        if (!lavoro.GetLogical("SELEZIONA"))
            continue;
        art.Go(uint32_t(lavoro.GetLong("PUNTAART")));
        const QString c = lavoro.GetTrimString("CODICE");
        // A record number alone does not prove that the row still holds the same article, so the
        // code is compared too.
        bool cambiato = art.GetTrimString("CODICE") != c;
        // Zero means that the article has no LISTINI row.
        const uint32_t l = uint32_t(lavoro.GetLong("PUNTALIS"));
        if (l > 0) {
            lis.Go(l);
            cambiato = cambiato || lis.GetTrimString("CODICE") != c;
        }
        for (int k = 1; k <= 8 && !cambiato; ++k) {
            const std::string n = std::to_string(k);
            // The list whose price was reviewed in this row; zero or less means there is nothing
            // to compare.
            const int t = lavoro.GetInteger("LIS_" + n);
            if (t <= 0)
                continue;
            const std::string f = "PREZZO_" + std::to_string(t);
            // Lists 1 to 7 are read from the article and higher ones from LISTINI. Without a
            // LISTINI row the last cost, COSTO_ULT, takes the place of the price.
            const double v = t <= 7 ? art.GetDouble(f) : (l > 0 ? lis.GetDouble(f) : art.GetDouble("COSTO_ULT"));
            // Compared as whole ten-thousandths, so 13.75 becomes 137500 and tiny differences in
            // the binary value do not count as a change.
            cambiato = std::round(v * 1e4) != std::round(lavoro.GetDouble("PREOLD_" + n) * 1e4);
        }
        // Adds one per article, however many of its prices differ, since the loop above stops at
        // the first.
        cambiati += cambiato;
    }
    if (cambiati > 0) {
        std::fprintf(stderr, "riferimento: %d righe cambiate\n", cambiati);
        return 1;
    }
    std::vector<uint32_t> aggiunti;
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
        // An existing row gets back the price it already has. The write is made, but the data stay
        // as ours needs to find them.
        if (const uint32_t l = uint32_t(lavoro.GetLong("PUNTALIS")); l > 0) {
            lis.Go(l);
            lis.ReplaceDouble("PREZZO_8", lis.GetDouble("PREZZO_8"));
            lis.Commit();
        } else {
            lis.AppendBlank();
            lis.ReplaceString("CODICE", lavoro.GetTrimString("CODICE"));
            lis.ReplaceDouble("PREZZO_8", lavoro.GetDouble("PREZZO_V8"));
            lis.Commit();
            // Kept so that exactly these rows can be deleted again before ours runs.
            aggiunti.push_back(lis.RecNo());
        }
        art.Go(uint32_t(lavoro.GetLong("PUNTAART")));
        // Prices are rewritten unchanged. New values would no longer match the PREOLD_ columns,
        // and the confirmation that follows could report the articles as changed.
        for (int k = 1; k <= 7; ++k) {
            const std::string n = std::to_string(k);
            art.ReplaceDouble("PREZZO_" + n, art.GetDouble("PREZZO_" + n));
        }
        art.ReplaceDate("DATAAGG", art.GetDate("DATAAGG"));
        art.ReplaceDate("DATAMOD", art.GetDate("DATAMOD"));
        art.Commit();
        lavoro.Delete();
        lavoro.Commit();
    }
    const double ref_conferma = secondi(t0);
    const FileCallCounts rif_conferma = chiamateDa(c0);
    // The work lines back and the rows appended gone, for ours.
    lavoro.SetDeleted(false);
    // Every work line is marked deleted by now, so the walk finds them only while deleted rows are
    // visible.
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
        lavoro.Recall();
        lavoro.Commit();
    }
    // Deleted rows are hidden again before the appended LISTINI rows are removed, so ours does not
    // meet those rows. The work lines still hold 0 in PUNTALIS for these articles, which agrees
    // with the rows being gone.
    lavoro.SetDeleted(true);
    for (uint32_t r : aggiunti) {
        lis.Go(r);
        lis.Delete();
        lis.Commit();
    }

    c0 = fileCallCounts();
    t0 = Orologio::now();
    Esito_conferma_listini w;
    {
        Operazione_lunga op(nullptr, QStringLiteral(" Listini "));
        // Runs on the restored work lines, under the file locks taken before the reference.
        w = Conferma_variazione_listini(art, lis, lavoro, QDate(2025, 3, 1), false, op);
    }
    const double ours_conferma = secondi(t0);
    const FileCallCounts nostre_conferma = chiamateDa(c0);
    art.Unlock(0);
    lis.Unlock(0);
    // The run counts only if every article was processed and none was reported as changed, since
    // lines left out would make our time look shorter.
    if (w.errore || w.elaborati != int(articoli) || !w.cambiati.isEmpty()) {
        std::fprintf(stderr, "conferma: errore %d, elaborati %d di %u, cambiati %lld\n", int(w.errore), w.elaborati,
                     articoli, qlonglong(w.cambiati.size()));
        return 1;
    }
    // A reference time of zero prints a ratio of 0 instead of dividing by it. The calls are given
    // per article.
    std::printf("variazione_listini_calcolo: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f%s\n", ours_calcolo, ref_calcolo,
                ref_calcolo > 0 ? ours_calcolo / ref_calcolo : 0.0, peakMb(),
                campiChiamate(nostre_calcolo, rif_calcolo, articoli).c_str());
    std::printf("variazione_listini_conferma: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f%s\n", ours_conferma,
                ref_conferma, ref_conferma > 0 ? ours_conferma / ref_conferma : 0.0, peakMb(),
                campiChiamate(nostre_conferma, rif_conferma, articoli).c_str());
    // The tables are closed before the folder holding their files is removed.
    lavoro.Close();
    art.Close();
    lis.Close();
    tabm2.Close();
    fs::remove_all(base);
    return 0;
}
