// Transport documents through the form's own routines (Documento_trasporto):
// the save and the reload of one document of many lines.
//
//   bench_ddt [lines] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first). The reference is the floor: the same table updates
// (BOLMOV lines, the article progressives and deposit rows, each article
// found by its code, the BOLLE header) made directly through the engine in
// one process, without checks, locks, the posting journal and the shared
// routines; for the reload, the
// lines read by a seek and a walk of BOLMOV, with each line's article row
// found by its code (the loaded line needs it). Lines:
//   ddt_salva: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n>
//   ddt_carica: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n>
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per line).

#include "area_bench.h"
#include "articoli_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/vendite/ddt_documento.h"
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
using namespace vorn::bench;

namespace {

struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, cau{QStringLiteral("CAUSAMAG")}, dep{QStringLiteral("DEPOSITI")},
        mag{QStringLiteral("TAB_MAG")}, iva{QStringLiteral("TAB_IVA")}, cli{QStringLiteral("CLIENTI")},
        righe{QStringLiteral("BOLMOV")}, testate{QStringLiteral("BOLLE")};
    int causale = 0;

    explicit Area(const fs::path &radice)
    {
        std::vector<fs::path> anni;
        if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false, {&art, &cau, &dep, &mag, &iva, &cli, &righe, &testate}, {}, catalogo, true))
            std::exit(1);
        mag.AppendBlank();
        mag.ReplaceString("DEPOSITI", QStringLiteral("S"));
        mag.Commit();
        iva.AppendBlank();
        iva.ReplaceString("CODICE", QStringLiteral("22"));
        iva.ReplaceDouble("ALIQUOTA", 22);
        iva.Commit();
        cli.AppendBlank();
        cli.ReplaceDouble("MMCC", 1);
        cli.ReplaceDouble("SSSS", 7);
        cli.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE"));
        cli.Commit();
        cau.AppendBlank();
        for (auto [campo, segno] : {std::pair{"TIPO", "B"},
                                    {"CLI_FOR", "C"},
                                    {"SCA_QTA", "+"},
                                    {"GIACENZA", "-"},
                                    {"SCA_VALORE", "+"},
                                    {"BOLLA_DAFT", "N"}})
            cau.ReplaceString(campo, QString::fromLatin1(segno));
        cau.ReplaceDouble("CONTA_BL", 1);
        cau.Commit();
        causale = int(cau.RecNo());
        creaArticoli(art);
        for (Tabella *t : {&art, &cau, &mag, &iva, &cli})
            t->Unlock(0);
    }

    QString codice(long n) const { return codiceArticolo(n); }
};

void ddtDiretto(Area &a, long righe)
{
    const QDate data(2025, 3, 10);
    for (long n = 0; n < righe; ++n) {
        const QString codice = a.codice(n);
        const double qta = double(1 + n % 9), prezzo = double(5 + n % 40);
        a.righe.AppendBlank();
        a.righe.ReplaceDouble("NUMERO", 1);
        a.righe.ReplaceDate("DATA", data);
        a.righe.ReplaceDouble("CODCAUSA", a.causale);
        a.righe.ReplaceString("TIPO", QStringLiteral("A"));
        a.righe.ReplaceString("ARTICOLO", codice);
        a.righe.ReplaceDouble("QTA", qta);
        a.righe.ReplaceDouble("PREZZO", prezzo);
        a.righe.ReplaceDouble("IMPORTO", qta * prezzo);
        a.righe.Commit();
        a.righe.Unlock(0);
        scaricoDiretto(a.art, a.dep, n, qta);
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
        std::fprintf(stderr, "uso: bench_ddt [righe fino a %d] [cartella]\n", kArticoli);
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
            Documento_trasporto d;
            if (!d.Apri())
                return 1;
            d.Nuovo();
            if (!d.Applica_causale(a.causale, false))
                return 1;
            d.testata.data = QDate(2025, 3, 10);
            d.testata.mmcc = 1;
            d.testata.ssss = 7;
            d.testata.depuscita = 1;
            auto t = Orologio::now();
            auto c = fileCallCounts();
            for (long n = 0; n < righe; ++n) {
                Nuova_riga_ddt r;
                r.articolo = a.codice(n);
                r.qta = double(1 + n % 9);
                if (!d.Aggiungi_riga(r))
                    return 1;
            }
            if (!d.Salva()) {
                std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
                return 1;
            }
            salva = secondi(t);
            c_salva = chiamateDa(c);
            d.Nuovo();
            t = Orologio::now();
            c = fileCallCounts();
            if (!d.Carica(1, QDate(2025, 3, 10), a.causale, false) || d.Buffer().RecCount() != uint32_t(righe))
                return 1;
            carica = secondi(t);
            c_carica = chiamateDa(c);
        }
        double salva_rif = 0, carica_rif = 0;
        {
            Area a(radice / "motore");
            a.dep.SetOrder(1);
            auto t = Orologio::now();
            auto c = fileCallCounts();
            ddtDiretto(a, righe);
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
                somma_qta += a.righe.GetDouble("QTA");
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
        std::printf("ddt_salva: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld%s\n", salva, salva_rif,
                    salva / salva_rif, peakMb(), righe, campiChiamate(c_salva, c_salva_rif, double(righe)).c_str());
        std::printf("ddt_carica: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld%s\n", carica, carica_rif,
                    carica / carica_rif, peakMb(), righe, campiChiamate(c_carica, c_carica_rif, double(righe)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
