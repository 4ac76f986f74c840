// Article recoding: one code rewritten in every table that holds it (the
// document lines of MOVDET, FATMOV and BOLMOV, one line in a hundred of the
// code, and the article itself), every place found first and written in
// one posting bracket under the tables held whole; against a bare walk of
// the same tables comparing the same field and writing the matching
// records directly, without journal and without the other places.
//
//   bench_ricodifica [lines]      (default 1,000,000, split over the three)
//
// One line:
//   ricodifica_articolo: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> calls_...

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/ripristini/ricodifica_articolo.h"
#include "misure.h"

#include <QCoreApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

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
    const uint32_t righe = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 1000000u;
    const uint32_t articoli = 10000;
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_ricod_" + std::to_string(::getpid()));
    fs::remove_all(base);
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;
    auto codice = [](uint32_t i) {
        return i % 100 == 7 ? QStringLiteral("OLD-CODE")
                            : QStringLiteral("ART-%1").arg(i % 9973, 6, 10, QLatin1Char('0'));
    };
    bool ok = vorn::bench::generaTabella(QStringLiteral("ARTICOLI"), articoli, [&](Tabella &t, uint32_t i) {
        t.ReplaceString("CODICE",
                        i == 0 ? QStringLiteral("OLD-CODE") : QStringLiteral("ART-%1").arg(i, 6, 10, QLatin1Char('0')));
        t.ReplaceString("DESC", QStringLiteral("Articolo %1").arg(i));
    });
    const char *const linee[] = {"MOVDET", "FATMOV", "BOLMOV"};
    for (const char *l : linee)
        ok = ok && vorn::bench::generaTabella(QString::fromLatin1(l), righe / 3, [&](Tabella &t, uint32_t i) {
                 const bool movimento = qstrcmp(l, "MOVDET") == 0;
                 t.ReplaceDouble(movimento ? "N_REGISTRA" : "NUMERO", 1 + i / 10);
                 t.ReplaceDate(movimento ? "DATA_REG" : "DATA", QDate(2025, 1 + int(i % 12), 1 + int(i % 28)));
                 t.ReplaceString("TIPO", QStringLiteral("A"));
                 t.ReplaceString("ARTICOLO", codice(i));
                 t.ReplaceDouble("QTA", 1 + i % 5);
             });
    if (!ok)
        return 1;

    // Every table of the mode, held whole as the form holds them.
    Tabella tabm2(QStringLiteral("TABM2"));
    std::map<QString, std::unique_ptr<Tabella>> tabelle;
    std::vector<Tabella *> aperte;
    for (const QString &n : Tabelle_ricodifica(Modo_ricodifica::Variazione)) {
        tabelle[n] = std::make_unique<Tabella>(n);
        aperte.push_back(tabelle[n].get());
    }
    if (!Apri_archivi(false, aperte, {}, tabm2, true))
        return 1;
    const auto tiene = [&] {
        auto b = std::make_unique<Blocchi_documento>();
        for (Tabella *t : aperte)
            b->Tabella_intera(*t);
        return b->Prendi() ? std::move(b) : nullptr;
    };

    // Reference: OLD-CODE to MID-CODE in the three line tables and the article.
    auto blocchi = tiene();
    if (!blocchi)
        return 1;
    auto c0 = fileCallCounts();
    auto t0 = Orologio::now();
    uint32_t rif = 0;
    for (const char *l : linee) {
        Tabella &t = *tabelle[QString::fromLatin1(l)];
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            if (t.GetString("TIPO") == QLatin1String("A") && t.GetTrimString("ARTICOLO").toUpper() == u"OLD-CODE") {
                t.ReplaceString("ARTICOLO", QStringLiteral("MID-CODE"));
                t.Commit();
                ++rif;
            }
    }
    {
        Tabella &a = *tabelle[QStringLiteral("ARTICOLI")];
        a.SetOrder(1);
        if (a.Seek(QStringLiteral("OLD-CODE")) && a.GetTrimString("CODICE") == u"OLD-CODE") {
            a.ReplaceString("CODICE", QStringLiteral("MID-CODE"));
            a.Commit();
        }
    }
    const double ref = secondi(t0);
    const FileCallCounts rif_c = chiamateDa(c0);
    blocchi.reset();

    // Ours: MID-CODE to NEW-CODE wherever the company-year stores it.
    blocchi = tiene();
    if (!blocchi)
        return 1;
    c0 = fileCallCounts();
    t0 = Orologio::now();
    const Esito_ricodifica e =
        Ricodifica_articolo({.modo = Modo_ricodifica::Variazione,
                             .vecchio = QStringLiteral("MID-CODE"),
                             .nuovo = QStringLiteral("NEW-CODE"),
                             .tabella = [&](const QString &n) { return tabelle[n].get(); },
                             .titolo = QStringLiteral(" Articoli "),
                             .stato_calcolo = QStringLiteral(" Elaborazione dati in corso. Attendere ..."),
                             .stato_scrittura = QStringLiteral(" Variazione dati in corso. Attendere ..."),
                             .domanda = QStringLiteral("Si vuole abbandonare ?")},
                            nullptr);
    const double ours = secondi(t0);
    const FileCallCounts nostre = chiamateDa(c0);
    blocchi.reset();
    if (e.errore || e.abbandonato || uint32_t(e.righe) != rif + 1) {
        std::fprintf(stderr, "righe ricodificate %d, attese %u\n", e.righe, rif + 1);
        return 1;
    }
    std::printf("ricodifica_articolo: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%u recoded=%d%s\n", ours, ref,
                ref > 0 ? ours / ref : 0.0, peakMb(), righe / 3 * 3, e.righe,
                campiChiamate(nostre, rif_c, double(righe / 3 * 3)).c_str());
    tabelle.clear();
    fs::remove_all(base);
    return 0;
}
