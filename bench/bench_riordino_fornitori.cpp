// The reorder proposal of a supplier order (Proponi_riordino) over a
// generated article file: one supplier in ten articles, half of them below
// their minimum stock, some priced by a discount class.
//
//   bench_riordino_fornitori [articles] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first). The reference is the floor: a plain physical walk
// of ARTICOLI reading the same fields and working out the same quantities,
// without pricing and without writing the line buffer. Line:
//   ordfor_riordino: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> articles=<n> lines=<n>
// followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per article walked).

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/ordini/riordino_fornitori.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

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

namespace {

// The supplier that the proposal is run for. creaArticoli gives the other articles the
// neighbouring code 13, so both fields have to be compared to select the right ones.
constexpr int kMmcc = 40, kSsss = 12;

// Articles written without indexes, indexed once.
bool creaArticoli(long n)
{
    // One catalogue table serves both openings of ARTICOLI in this function.
    Tabella catalogo(QStringLiteral("TABM2"));
    {
        Tabella t(QStringLiteral("ARTICOLI"));
        if (!Apri_archivi(true, {&t}, {}, catalogo, false))
            return false;
        for (long i = 0; i < n; ++i) {
            t.AppendBlank();
            // Seven zero-padded digits, R0000000 onwards. The upper limit on the argument in main
            // keeps the index within that width, so codes have equal length and stay unique.
            t.ReplaceString("CODICE", QStringLiteral("R%1").arg(i, 7, 10, QLatin1Char('0')));
            t.ReplaceString("DESC", QStringLiteral("ARTICOLO DA RIORDINARE %1").arg(i));
            t.ReplaceString("UNITA_MISU", QStringLiteral("PZ"));
            t.ReplaceString("ALIQUOTA", QStringLiteral("22"));
            t.ReplaceDouble("MMCC_FORAB", kMmcc);
            // Indexes 0, 10, 20 and so on belong to the supplier under test, so 100000 articles
            // give it 10000.
            t.ReplaceDouble("SSSS_FORAB", i % 10 == 0 ? kSsss : kSsss + 1);
            // For the tested supplier the index is a multiple of 10, so stock is either 0 or 10
            // against a minimum of 10. Index 20 has stock 0, ordered 2, committed 0 and lot 25;
            // index 30 has stock 10, ordered 0, committed 2 and no lot. Changing one modulus
            // shifts how many lines are proposed.
            t.ReplaceDouble("GIACENZA", double(i % 20));
            t.ReplaceDouble("ORDINATO", double(i % 3));
            t.ReplaceDouble("IMPEGNATO", double(i % 4));
            t.ReplaceDouble("SCORTA_MIN", 10);
            t.ReplaceDouble("LOTTO_ECON", i % 3 ? 25 : 0);
            t.ReplaceDouble("COSTO_ULT", 1 + double(i % 50) / 4);
            t.ReplaceDouble("PREZZO_1", 5 + double(i % 40));
            // Among the tested supplier's articles this hits the multiples of 70. CL1 must match
            // the record that main adds to TAB_CLS.
            if (i % 7 == 0)
                t.ReplaceString("CLASCONTI", QStringLiteral("CL1"));
        }
        // Closes the table opened without indexes before the same file is opened again with them.
        t.Close();
    }
    Tabella x(QStringLiteral("ARTICOLI"));
    if (!Apri_archivi(true, {&x}, {}, catalogo, true))
        return false;
    // Builds the indexes in one pass over the finished file, which avoids updating them at every
    // appended record.
    x.Reindex();
    return true;
}

// The floor: the walk and the quantities only.
long camminoDiretto(Tabella &art)
{
    long righe = 0;
    // Order 0 selects physical record order. The table is open with its indexes, and following one
    // of them would add index reads to the floor.
    art.SetOrder(0);
    for (art.GoTop(); !art.Eof(); art.Skip(1)) {
        if (art.GetInteger("MMCC_FORAB") != kMmcc || art.GetInteger("SSSS_FORAB") != kSsss)
            continue;
        const double qta =
            Quantita_riordino(art.GetDouble("GIACENZA"), art.GetDouble("ORDINATO"), art.GetDouble("IMPEGNATO"),
                              art.GetDouble("SCORTA_MIN"), art.GetDouble("LOTTO_ECON"), false);
        // A quantity of zero or less means nothing to reorder, so the article is not counted. The
        // reads that follow discard their results: they charge the floor with fetching the fields
        // of a proposed line.
        if (qta <= 0)
            continue;
        (void)art.GetTrimString("CODICE");
        (void)art.GetString("UNITA_MISU");
        (void)art.GetTrimString("ALIQUOTA");
        (void)art.GetTrimString("CLASCONTI");
        (void)art.GetDouble("COSTO_ULT");
        (void)art.GetDouble("PREZZO_1");
        ++righe;
    }
    // Besides being the timed floor, this count is the number of lines main expects from the
    // proposal.
    return righe;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long articoli = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    // Zero also covers text that strtol cannot read.
    if (articoli <= 0 || articoli > 9999999) {
        std::fprintf(stderr, "uso: bench_riordino_fornitori [articoli] [cartella]\n");
        return 2;
    }
    // Declared before the try block, so the temporary folder is removed after the tables opened
    // inside that block have been destroyed.
    QTemporaryDir temporanea;
    fs::path radice = argc > 2 ? fs::path(argv[2]) : fs::path(temporanea.path().toStdString());
    if (argc > 2) {
        std::error_code ec;
        // This deletes the whole tree under the folder given on the command line. The error_code
        // overloads report through ec instead of throwing, and this code runs outside the try
        // block.
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        std::vector<fs::path> anni;
        // The order matters: the area has to exist before ARTICOLI can be opened and filled.
        if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni) || !creaArticoli(articoli))
            return 1;
        Tabella catalogo{QStringLiteral("TABM2")};
        Tabella art{QStringLiteral("ARTICOLI")}, listini{QStringLiteral("LISTINI")}, mezzi{QStringLiteral("MEZZI")},
            artvar{QStringLiteral("ARTVAR")}, clienti{QStringLiteral("CLIENTI")}, clidesti{QStringLiteral("CLIDESTI")},
            agenti{QStringLiteral("AGENTI")}, condvend{QStringLiteral("CONDVEND")}, condgru{QStringLiteral("CONDGRU")},
            tab_cls{QStringLiteral("TAB_CLS")}, fasceor{QStringLiteral("FASCEOR")}, fascepr{QStringLiteral("FASCEPR")},
            tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")}, ordmovf{QStringLiteral("ORDMOVF")},
            fornalt{QStringLiteral("FORNALT")}, buffer{QStringLiteral("_ORDMOVF")};
        // The line buffer is declared with the others but left out of this list, because
        // Apri_buffer_righe opens it further down with the help of ordmovf.
        if (!Apri_archivi(false,
                          {&art, &listini, &mezzi, &artvar, &clienti, &clidesti, &agenti, &condvend, &condgru, &tab_cls,
                           &fasceor, &fascepr, &tab_iva, &tab_mag, &ordmovf, &fornalt},
                          {}, catalogo, true))
            return 1;
        tab_mag.AppendBlank();
        tab_mag.Commit();
        // Code 22 is the ALIQUOTA text written on the generated articles, so their rate can be
        // found.
        tab_iva.AppendBlank();
        tab_iva.ReplaceString("CODICE", QStringLiteral("22"));
        tab_iva.ReplaceDouble("ALIQUOTA", 22);
        tab_iva.Commit();
        tab_cls.AppendBlank();
        tab_cls.ReplaceString("CODICE", QStringLiteral("CL1"));
        tab_cls.ReplaceDouble("SCONTOA_1", 10);
        tab_cls.ReplaceDouble("SCONTOA_2", 5);
        tab_cls.Commit();
        // Releases the three tables that were just appended to, so no lock from the preparation is
        // still held when the measured part starts.
        for (Tabella *t : {&tab_mag, &tab_iva, &tab_cls})
            t->Unlock(0);
        // Needs ordmovf already open. The seven fields listed here are passed along with it for
        // the buffer; each entry gives name, type, width and decimals.
        if (!Apri_buffer_righe(ordmovf, buffer, QStringLiteral("_ORDMOVF.DBF"),
                               {{"RECART", 'N', 6, 0},
                                {"SELEZIONA", 'N', 1, 0},
                                {"TIPOCODICE", 'N', 1, 0},
                                {"TIPOINP", 'N', 1, 0},
                                {"IMMAGINE", 'C', 30, 0},
                                {"RECARTPRE", 'N', 6, 0},
                                {"TIPOPRE", 'C', 1, 0}}))
            return 1;

        camminoDiretto(art); // the file into the page cache for both
        // Clock and call counters are sampled together just before the work. Both variables are
        // reused for the second measurement and must be reset there, or it would include the
        // floor.
        auto t = Orologio::now();
        auto c = fileCallCounts();
        const long attese = camminoDiretto(art);
        const double rif = secondi(t);
        const FileCallCounts c_rif = chiamateDa(c);

        // Built before the clock restarts, so its construction is not part of the measured time.
        Prezzi_ordine prezzi({art, listini, mezzi, artvar, clienti, clidesti, agenti, condvend, condgru, tab_cls,
                              fasceor, fascepr, tab_iva, tab_mag});
        // The answer has to be queued before the call, since no user is there to reply to a
        // question.
        servizi.prompts.answers = {ui::IDYES};
        t = Orologio::now();
        c = fileCallCounts();
        const Esito_riordino e =
            Proponi_riordino(prezzi, art, buffer, {.mmcc = kMmcc, .ssss = kSsss, .fornalt = &fornalt});
        const double nostro = secondi(t);
        const FileCallCounts c_nostro = chiamateDa(c);
        // Three conditions must hold: the proposal ran, it reports as many lines as the floor
        // counted, and the buffer holds exactly that many records. A fast run with missing or
        // surplus lines is thus rejected, with the prompts shown as explanation.
        if (!e.eseguito || e.righe != attese || buffer.RecCount() != uint32_t(attese)) {
            std::fprintf(stderr, "righe %d attese %ld: %s\n", e.righe, attese,
                         qPrintable(servizi.prompts.texts().join(u'|')));
            return 1;
        }
        // The ratio falls back to 0 when the reference time is not positive. Calls are divided by
        // the articles generated, not by the proposed lines.
        std::printf("ordfor_riordino: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f articles=%ld lines=%d%s\n", nostro,
                    rif, rif > 0 ? nostro / rif : 0.0, peakMb(), articoli, e.righe,
                    campiChiamate(c_nostro, c_rif, double(articoli)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
