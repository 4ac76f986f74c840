// EAN code assignment: every article without a code given the next
// automatic EAN-13 from the counter (each candidate sought in the bar-code
// order so no code is given twice), the change log appended, the codes,
// the log and the counter written in one posting bracket after the
// settings and every article were read again under the locks; against a
// bare walk making the same codes with the same seeks and writing them
// directly with their log rows, without journal or re-read.
//
//   bench_assegnazione_ean [articles]      (default 100,000)
//
// One line:
//   assegnazione_ean: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> calls_...

#include "area_bench.h"
#include "lib/anagrafiche/codici_barre.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/ripristini/assegnazione_ean.h"
#include "misure.h"

#include <QCoreApplication>
#include <QDate>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t articoli = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u;
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_ean_" + std::to_string(::getpid()));
    fs::remove_all(base);
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;
    // Two runs over the same articles: the reference first (prefix 801),
    // then ours (prefix 802), both from an empty code.
    const bool ok = vorn::bench::generaTabella(
                        QStringLiteral("ARTICOLI"), articoli,
                        [&](Tabella &t, uint32_t i) {
                            t.ReplaceString("CODICE", QStringLiteral("ART-%1").arg(i, 7, 10, QLatin1Char('0')));
                            t.ReplaceString("DESC", QStringLiteral("Articolo %1").arg(i));
                        }) &&
                    vorn::bench::generaTabella(QStringLiteral("TAB_MAG"), 1, [](Tabella &t, uint32_t) {
                        t.ReplaceString("BARRE_PRE", QStringLiteral("801"));
                        t.ReplaceDouble("BARRE_LUN", 13);
                        t.ReplaceString("BARRE_AUT", QStringLiteral("S"));
                        t.ReplaceDouble("BARRE_CON", 0);
                    });
    if (!ok)
        return 1;
    Prepara_log_ean();
    Tabella art(QStringLiteral("ARTICOLI")), mag(QStringLiteral("TAB_MAG")), tabm2(QStringLiteral("TABM2"));
    Tabella log;
    if (!Apri_archivi(false, {&art, &mag}, {}, tabm2, true))
        return 1;
    Apri_log_ean(log);
    std::vector<Riga_ean> righe;
    for (uint32_t r = 1; r <= art.RecCount(); ++r) {
        art.Go(r);
        righe.push_back({art.GetTrimString("CODICE"), art.GetTrimString("DESC"), {}, r, true});
    }

    // Reference: the same codes, the same seeks, written directly with
    // their log rows.
    art.Flock();
    mag.Flock();
    log.Flock();
    auto c0 = fileCallCounts();
    auto t0 = Orologio::now();
    int64_t contatore = 0;
    for (const Riga_ean &x : righe) {
        art.SetOrder(6);
        const auto c = Genera_codice_barre(QStringLiteral("801"), 13, contatore, [&art](const QString &k) {
            return art.Seek(k.toUpper().leftJustified(20)) && art.GetTrimString("CODICEBAR").toUpper() == k.toUpper();
        });
        if (!c)
            return 1;
        contatore = c->numero;
        art.Go(x.punta);
        art.ReplaceString("CODICEBAR", c->codice);
        art.Commit();
        log.AppendBlank();
        log.ReplaceString("CODICE", x.codice);
        log.ReplaceString("DESC", x.descrizione);
        log.ReplaceString("EANNEW", c->codice);
        log.ReplaceDate("DATA", QDate(2025, 1, 1));
        log.Commit();
    }
    mag.Go(1);
    mag.ReplaceDouble("BARRE_CON", double(contatore));
    mag.Commit();
    const double ref = secondi(t0);
    const FileCallCounts rif_c = chiamateDa(c0);
    art.Unlock(0);
    mag.Unlock(0);
    log.Unlock(0);

    // Ours from empty codes again, another prefix.
    for (uint32_t r = 1; r <= art.RecCount(); ++r) {
        art.Go(r);
        art.Rlock();
        art.ReplaceString("CODICEBAR", QString());
        art.Commit();
        art.Unlock(r);
    }
    mag.Go(1);
    mag.Rlock();
    mag.ReplaceString("BARRE_PRE", QStringLiteral("802"));
    mag.ReplaceDouble("BARRE_CON", 0);
    mag.Commit();
    mag.Unlock(0);
    Blocchi_documento blocchi;
    blocchi.Record(mag, 1);
    blocchi.Tabella_intera(art);
    blocchi.Tabella_intera(log);
    if (!blocchi.Prendi())
        return 1;
    c0 = fileCallCounts();
    t0 = Orologio::now();
    const Esito_ean e = Assegna_codici_ean({.articoli = &art,
                                            .tab_mag = &mag,
                                            .log = &log,
                                            .righe = righe,
                                            .titolo = QStringLiteral(" Articoli "),
                                            .stato = QStringLiteral(" Assegnazione Codici Ean in corso. Attendere ..."),
                                            .domanda = QStringLiteral("Si vuole abbandonare ?")},
                                           nullptr);
    const double ours = secondi(t0);
    const FileCallCounts nostre = chiamateDa(c0);
    blocchi.Rilascia();
    if (e.errore || e.abbandonato || uint32_t(e.scritti) != articoli) {
        std::fprintf(stderr, "codici assegnati %d di %u\n", e.scritti, articoli);
        return 1;
    }
    std::printf("assegnazione_ean: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f articles=%u%s\n", ours, ref,
                ref > 0 ? ours / ref : 0.0, peakMb(), articoli, campiChiamate(nostre, rif_c, double(articoli)).c_str());
    fs::remove_all(base);
    return 0;
}
