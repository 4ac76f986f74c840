// Customer orders through the form's own routines (Ordine_cliente): the
// save and the reload of one order of many lines.
//
//   bench_ordini [lines] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first). The reference is the floor: the same table updates
// (ORDMOVC lines, the articles' committed quantity with each article found
// by its code, the ORDCLI header) made
// directly through the engine in one process, without checks, pricing,
// locks, the posting journal and the shared routines; for the reload, the
// lines read by a seek and a walk of ORDMOVC, with each line's article row
// found by its code (the loaded line needs it). Lines:
//   ordini_salva: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n>
//   ordini_carica: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n>
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per line).

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/ordini_cliente.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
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
using vorn::bench::peakMb;

namespace {

constexpr int kArticoli = 2000;

using vorn::bench::Orologio;
using vorn::bench::secondi;

struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, cau{QStringLiteral("CAUSAMAG")}, mag{QStringLiteral("TAB_MAG")},
        iva{QStringLiteral("TAB_IVA")}, cli{QStringLiteral("CLIENTI")}, pag{QStringLiteral("CONDPAG")},
        righe{QStringLiteral("ORDMOVC")}, testate{QStringLiteral("ORDCLI")};
    int causale = 0;
    uint32_t cliente = 0;

    explicit Area(const fs::path &radice)
    {
        std::vector<fs::path> anni;
        if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false, {&art, &cau, &mag, &iva, &cli, &pag, &righe, &testate}, {}, catalogo, true))
            std::exit(1);
        mag.AppendBlank();
        mag.ReplaceDouble("N_ORDCLI", 0);
        mag.Commit();
        iva.AppendBlank();
        iva.ReplaceString("CODICE", QStringLiteral("22"));
        iva.ReplaceDouble("ALIQUOTA", 22);
        iva.Commit();
        pag.AppendBlank();
        pag.ReplaceString("PAGAMENTO", QStringLiteral("RIMESSA DIRETTA"));
        pag.ReplaceDouble("TIPO1", 1);
        pag.Commit();
        cli.AppendBlank();
        cli.ReplaceDouble("MMCC", 1);
        cli.ReplaceDouble("SSSS", 7);
        cli.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE"));
        cli.ReplaceDouble("COD_PAG", 1);
        cli.Commit();
        cliente = cli.RecNo();
        cau.AppendBlank();
        cau.ReplaceString("TIPO", QStringLiteral("O"));
        cau.ReplaceString("DESC", QStringLiteral("ORDINE CLIENTE"));
        cau.Commit();
        causale = int(cau.RecNo());
        for (int i = 0; i < kArticoli; ++i) {
            art.AppendBlank();
            art.ReplaceString("CODICE", QStringLiteral("ART-%1").arg(i * 7 + 11, 6, 10, QLatin1Char('0')));
            art.ReplaceString("ALIQUOTA", QStringLiteral("22"));
            art.ReplaceDouble("PREZZO_1", 5 + i % 40);
            art.Commit();
        }
        for (Tabella *t : {&art, &cau, &mag, &iva, &cli, &pag})
            t->Unlock(0);
    }

    QString codice(long n) const
    {
        return QStringLiteral("ART-%1").arg((n % kArticoli) * 7 + 11, 6, 10, QLatin1Char('0'));
    }
};

void ordineDiretto(Area &a, long righe)
{
    const QDate data(2025, 3, 10);
    for (long n = 0; n < righe; ++n) {
        const double qta = double(1 + n % 9), prezzo = double(5 + n % 40);
        a.righe.AppendBlank();
        a.righe.ReplaceDouble("NUMERO", 1);
        a.righe.ReplaceDate("DATA", data);
        a.righe.ReplaceDouble("DETTAGLIO", double(n + 1));
        a.righe.ReplaceString("TIPO", QStringLiteral("A"));
        a.righe.ReplaceString("ARTICOLO", a.codice(n));
        a.righe.ReplaceDouble("QTAORD", qta);
        a.righe.ReplaceDouble("PREZZO", prezzo);
        a.righe.ReplaceDouble("IMPORTO", qta * prezzo);
        a.righe.Commit();
        a.righe.Unlock(0);
        // The article found by its code, as a typed line finds it.
        a.art.SetOrder(1);
        const uint32_t r = a.art.Seek(a.codice(n)) ? a.art.RecNo() : uint32_t(n % kArticoli) + 1;
        a.art.Rlock(r);
        a.art.Go(r);
        a.art.ReplaceDouble("IMPEGNATO", a.art.GetDouble("IMPEGNATO") + qta);
        a.art.Commit();
        a.art.Unlock(r);
    }
    a.testate.AppendBlank();
    a.testate.ReplaceDouble("NUMERO", 1);
    a.testate.ReplaceDate("DATA", data);
    a.testate.Commit();
    a.testate.Unlock(0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The benchmark's session: creaAreaBench points it at the area.
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long righe = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 500;
    if (righe <= 0 || righe > kArticoli) {
        std::fprintf(stderr, "uso: bench_ordini [righe fino a %d] [cartella]\n", kArticoli);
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
        double salva = 0, carica = 0;
        FileCallCounts c_salva, c_carica, c_salva_rif, c_carica_rif;
        {
            Area a(radice / "nostro");
            Ordine_cliente o;
            if (!o.Apri())
                return 1;
            o.Nuovo();
            if (!o.Applica_causale(a.causale, false) || !o.Applica_cliente(a.cliente, true))
                return 1;
            o.testata.data = QDate(2025, 3, 10);
            auto t = Orologio::now();
            auto c = fileCallCounts();
            for (long n = 0; n < righe; ++n) {
                Nuova_riga_ordine r;
                r.articolo = a.codice(n);
                r.qta = double(1 + n % 9);
                if (!o.Aggiungi_riga(r))
                    return 1;
            }
            if (!o.Salva()) {
                std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
                return 1;
            }
            salva = secondi(t);
            c_salva = chiamateDa(c);
            o.Nuovo();
            t = Orologio::now();
            c = fileCallCounts();
            if (!o.Carica(1, QDate(2025, 3, 10)) || o.Buffer().RecCount() != uint32_t(righe))
                return 1;
            carica = secondi(t);
            c_carica = chiamateDa(c);
        }
        double salva_rif = 0, carica_rif = 0;
        {
            Area a(radice / "motore");
            auto t = Orologio::now();
            auto c = fileCallCounts();
            ordineDiretto(a, righe);
            salva_rif = secondi(t);
            c_salva_rif = chiamateDa(c);
            t = Orologio::now();
            c = fileCallCounts();
            a.righe.SetOrder(1);
            a.righe.SetSoftSeek(true);
            a.righe.Seek(Numero_con_spazi(1, 6) + QStringLiteral("20250310"));
            a.art.SetOrder(1);
            long lette = 0, articoli = 0;
            double somma_qta = 0;
            for (; !a.righe.Eof() && a.righe.GetLong("NUMERO") == 1; a.righe.Skip(1)) {
                somma_qta += a.righe.GetDouble("QTAORD");
                // Each line's article row, as the loaded line shows it.
                if (a.art.Seek(a.righe.GetTrimString("ARTICOLO").toUpper()) && !a.art.GetString("DESC").isNull())
                    ++articoli;
                ++lette;
            }
            carica_rif = secondi(t);
            c_carica_rif = chiamateDa(c);
            if (lette != righe || articoli != righe || somma_qta <= 0)
                return 1;
        }
        std::printf("ordini_salva: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld%s\n", salva, salva_rif,
                    salva / salva_rif, peakMb(), righe, campiChiamate(c_salva, c_salva_rif, double(righe)).c_str());
        std::printf("ordini_carica: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld%s\n", carica, carica_rif,
                    carica / carica_rif, peakMb(), righe, campiChiamate(c_carica, c_carica_rif, double(righe)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
