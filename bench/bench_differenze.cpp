// Price differences from the base price list: an area made from schema/
// with N invoice lines of one year (default 300,000), one in ten differing
// from its base amount, a thousand articles and customers; the list form
// confirmed offscreen (F10: the statement, the loop grouping the candidate
// lines, the work table, the grid), against the floor: the same statement,
// the small tables read once, the same rows grouped and written with the
// same fields into a work table of the same layout through the engine.
// Prints the time, the peak memory and the file-layer calls per candidate.
//
//   bench_differenze [lines]
// Output:
//   bench_differenze: ours=<s> ref=<s> ratio=<x> peak_mb=<MB> calls_ours=.. calls_ref=..
#include "area_bench.h"
#include "chiamate.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/osfile.h"
#include "platform/ui/controls.h"
#include "reports/riepiloghi/u_ssfatxdif.h"
#include "selezioni/lista_selezione.h"
#include "support/ganci_prova.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>

#include <unistd.h>

using namespace vorn;
namespace fs = std::filesystem;

// The area is built once, then the floor is timed before the form over the same tables. The
// figures are printed only when both produced the same number of groups.
int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is constructed, so the variable
    // must be set before that. A value already in the environment is kept, which lets the form be
    // watched on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    // Text that is not a number becomes 0 lines. Such a run prints no figures, because the final
    // check wants at least one group.
    const uint32_t righe = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 300000u;
    constexpr uint32_t kArticoli = 1000, kClienti = 1000, kRighePerFattura = 5;
    // The process id keeps the folders of simultaneous runs apart. The removal clears what an
    // earlier process with the same id may have left.
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_differenze_" + std::to_string(::getpid()));
    fs::remove_all(base);
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;
    Sessione_corrente().Codice_utente = QStringLiteral("BENCH");
    Sessione_corrente().Anno_lavoro = 2025;
    vorn::test::Installa_ganci_collegati();

    const QDate inizio(2025, 1, 1);
    // Counted by the FATMOV generator below. It is both the row count expected from the statement
    // and the divisor for the calls per candidate.
    uint32_t candidate = 0;
    // The chain stops at the first table that fails. CAUSAMAG gets exactly two rows, and the
    // invoice lines refer to them by their row numbers 1 and 2.
    const bool ok =
        vorn::bench::generaTabella(QStringLiteral("CAUSAMAG"), 2,
                                   [](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("CODICE", i + 1);
                                       t.ReplaceString("DESC", i == 0 ? QStringLiteral("FATTURA")
                                                                      : QStringLiteral("NOTA DI CREDITO"));
                                       t.ReplaceString("TIPO", i == 0 ? QStringLiteral("F") : QStringLiteral("N"));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("ARTICOLI"), kArticoli,
                                   [](Tabella &t, uint32_t i) {
                                       // The number is padded to five digits, from ART00001 to
                                       // ART01000. The invoice lines build their article code with
                                       // the same pattern, so a change here must be repeated
                                       // there.
                                       t.ReplaceString("CODICE",
                                                       QStringLiteral("ART%1").arg(i + 1, 5, 10, QLatin1Char('0')));
                                       t.ReplaceString("DESC", QStringLiteral("Articolo %1").arg(i + 1));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("CLIENTI"), kClienti,
                                   [](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("MMCC", 4101);
                                       t.ReplaceDouble("SSSS", i + 1);
                                       t.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE DI PROVA %1").arg(i + 1));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("TAB_IVA"), 1,
                                   [](Tabella &t, uint32_t) {
                                       t.ReplaceString("CODICE", QStringLiteral("22"));
                                       t.ReplaceDouble("ALIQUOTA", 22);
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("FATMOV"), righe, [&](Tabella &t, uint32_t i) {
            const uint32_t fattura = i / kRighePerFattura;
            const double importo = 10.0 + i % 97;
            const bool diversa = i % 10 == 0;
            candidate += diversa ? 1 : 0;
            t.ReplaceDouble("NUMERO", fattura + 1);
            // Spreads the invoices over 2025. The added 1 keeps the divisor above zero for fewer
            // than five lines and the offset below 365: with 300,000 lines the last invoice gets
            // 59999 * 365 / 60001 = 364, the 31st of December. The product is taken in 64 bits
            // because it would overflow 32 bits on very large runs.
            t.ReplaceDate("DATA", inizio.addDays(int(uint64_t(fattura) * 365 / (righe / kRighePerFattura + 1))));
            t.ReplaceDouble("CODCAUSA", 1 + fattura % 2);
            t.ReplaceDouble("MMCC", 4101);
            // Customers repeat after 1000 invoices, so this value stays within the SSSS range 1 to
            // 1000 written to CLIENTI.
            t.ReplaceDouble("SSSS", fattura % kClienti + 1);
            t.ReplaceString("TIPO", QStringLiteral("A"));
            t.ReplaceString("ARTICOLO", QStringLiteral("ART%1").arg(i % kArticoli + 1, 5, 10, QLatin1Char('0')));
            t.ReplaceString("IVA", QStringLiteral("22"));
            t.ReplaceDouble("IMPXFAT", importo);
            t.ReplaceDouble("LP_IMPORTO", diversa ? importo + 1 : importo);
        });
    if (!ok) {
        std::fprintf(stderr, "Archivi di prova non creati\n");
        return 1;
    }

    // The floor: the statement, the causals, customers, articles and VAT
    // codes read once into memory, the lines grouped per document and VAT
    // code, and the same fields of the same rows written through the engine
    // into a work table of the same layout.
    Tabella lavoro_ref(QStringLiteral("_XDIFREF"));
    // The four lists run in parallel: the same position in each describes one field, so a field
    // added or moved in one must be changed in all four. CODICE and DESCART belong to the layout
    // although the floor leaves them unwritten. Creating the table stays outside the measured
    // time.
    if (!Crea_tabella_lavoro(
            lavoro_ref,
            {.cartella = Sessione_corrente().Area_comune_2,
             .file = QStringLiteral("_XDIFREF.DBF"),
             .nomi = {"NUMERO", "DATA", "CODCAUSA", "MMCC", "SSSS", "IMPFAT", "IMPBAS", "IMPDIF", "DESCCAU", "RAG_SOC",
                      "TIPO", "CODICE", "DESCART", "ALIQUOTA", "IMPIVA", "PERDIF", "TOTDIF", "GRUPPO"},
             .tipi = {'N', 'D', 'N', 'N', 'N', 'N', 'N', 'N', 'C', 'C', 'C', 'C', 'C', 'N', 'N', 'N', 'N', 'C'},
             .larghezze = {6, 8, 3, 4, 4, 15, 15, 15, 30, 90, 1, 20, 45, 6, 15, 7, 15, 30},
             .decimali = {0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 0, 0, 0, 2, 2, 2, 2, 0}}) ||
        !Apri_tabella(lavoro_ref, true))
        return 1;
    const FileCallCounts prima_ref = fileCallCounts();
    auto t0 = vorn::bench::Orologio::now();
    size_t righe_ref = 0, gruppi_ref = 0;
    {
        // This block closes before the clock is read, so the release of the tables, the connection
        // and the row set counts in the floor's time.
        Tabella catalogo(QStringLiteral("TABM2")), art(QStringLiteral("ARTICOLI")), cau(QStringLiteral("CAUSAMAG")),
            cli(QStringLiteral("CLIENTI")), iva(QStringLiteral("TAB_IVA"));
        if (!Apri_archivi(false, {&art, &cau, &cli, &iva}, {}, catalogo, true))
            return 1;
        // Keyed by row number and not by the CODICE field, because CODCAUSA on a line is looked up
        // as the row of the causal.
        std::map<int, std::pair<QString, QString>> causali;
        for (cau.GoTop(); !cau.Eof(); cau.Skip(1))
            causali[int(cau.RecNo())] = {cau.GetTrimString("DESC"), cau.GetTrimString("TIPO").toUpper()};
        std::map<std::pair<int, int>, QString> clienti;
        for (cli.GoTop(); !cli.Eof(); cli.Skip(1))
            clienti[{cli.GetInteger("MMCC"), cli.GetInteger("SSSS")}] = cli.GetTrimString("RAG_SOC");
        // True marks an article whose lines are left out of the sums. The generated articles never
        // have CONSIDERA written, so here all of them count.
        std::map<QString, bool> articoli;
        for (art.GoTop(); !art.Eof(); art.Skip(1))
            articoli[art.GetTrimString("CODICE").toUpper()] = art.GetTrimString("CONSIDERA").toUpper() == u"S";
        std::map<QString, double> aliquote;
        for (iva.GoTop(); !iva.Eof(); iva.Skip(1))
            aliquote[iva.GetTrimString("CODICE").toUpper()] = iva.GetDouble("ALIQUOTA");
        SqlConnection c;
        Prepara_connessione_archivi(c);
        SqlRowSet r;
        // The ORDER BY positions are DATA, NUMERO, CODCAUSA, MMCC, SSSS and IVA, the same six
        // fields that form the grouping key. Lines of one group are therefore adjacent and a
        // single pass is enough; another order could split a group into several rows.
        if (!c.connect() ||
            !c.open(QStringLiteral("SELECT NUMERO,DATA,CODCAUSA,MMCC,SSSS,IVA,ARTICOLO,IMPXFAT,LP_IMPORTO FROM FATMOV "
                                   "WHERE NUMERO>0 AND TIPO='A' AND IMPXFAT<>LP_IMPORTO ORDER BY 2,1,3,4,5,6"),
                    r)) {
            std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
            return 1;
        }
        righe_ref = size_t(r.recordCount());
        // Captures the row set by reference, so each call builds the key of the row current at
        // that moment.
        const auto chiave = [&r] {
            return std::make_tuple(r.getInteger("NUMERO"), r.getDate("DATA"), r.getInteger("CODCAUSA"),
                                   r.getInteger("MMCC"), r.getInteger("SSSS"), r.getString("IVA").trimmed().toUpper());
        };
        lavoro_ref.Zap();
        // The loop has no step of its own: the inner loop moves the row set on and leaves it at
        // the first line of the next group.
        for (bool ok = r.first(); ok && !r.eof();) {
            const auto k = chiave();
            // These names refer to the saved key, so they keep the group's values while the row
            // set moves on.
            const auto &[numero, data, causa, mmcc, ssss, codice_iva] = k;
            // A causal not in the map is inserted with empty texts, and an empty type gives the
            // positive sign below.
            const auto &[desccau, tipo] = causali[int(causa)];
            double applicato = 0, base = 0;
            do {
                const auto ia = articoli.find(r.getString("ARTICOLO").trimmed().toUpper());
                // A line is skipped only when its article exists and is marked; a line whose
                // article is unknown still counts.
                if (ia == articoli.end() || !ia->second) {
                    const double imp = r.getDouble("IMPXFAT"), bas = r.getDouble("LP_IMPORTO");
                    // Rounding after each addition stops binary residues from building up, so that
                    // the equality test after the loop can compare the two totals directly.
                    applicato = Arrotonda(2, applicato + imp);
                    // A base of zero is replaced by the applied amount, so a line without a base
                    // price adds no difference.
                    base = Arrotonda(2, base + (bas == 0 ? imp : bas));
                }
                ok = r.next();
            } while (ok && !r.eof() && chiave() == k);
            // Differences that cancel out within a group leave no row, and neither does a group
            // whose lines were all skipped. The row set has already moved on, so continuing cannot
            // repeat the group.
            if (applicato == base)
                continue;
            // For a group with 20 applied and 21 base the difference is -1. A causal of type N
            // turns the sign of each amount written, so the same group would be stored with +1.
            const double aliquota = aliquote[codice_iva], dif = Arrotonda(2, applicato - base),
                         imposta = Calcola_percentuale(2, dif, aliquota), segno = tipo == u"N" ? -1 : 1;
            Tabella &w = lavoro_ref;
            w.AppendBlank();
            w.ReplaceDouble("NUMERO", double(numero));
            w.ReplaceDate("DATA", data);
            w.ReplaceDouble("CODCAUSA", double(causa));
            w.ReplaceDouble("MMCC", double(mmcc));
            w.ReplaceDouble("SSSS", double(ssss));
            w.ReplaceDouble("IMPFAT", segno * applicato);
            w.ReplaceDouble("IMPBAS", segno * base);
            w.ReplaceDouble("IMPDIF", segno * dif);
            w.ReplaceString("DESCCAU", desccau);
            w.ReplaceString("RAG_SOC", clienti[{int(mmcc), int(ssss)}]);
            w.ReplaceString("TIPO", tipo);
            w.ReplaceDouble("ALIQUOTA", aliquota);
            w.ReplaceDouble("IMPIVA", segno * imposta);
            w.ReplaceDouble("PERDIF", segno * Scostamento_listino(applicato, base));
            w.ReplaceDouble("TOTDIF", segno * Arrotonda(2, dif + imposta));
            w.ReplaceString("GRUPPO", QStringLiteral("Fatture e Note di Credito"));
            w.Commit();
            ++gruppi_ref;
        }
    }
    const double ref = vorn::bench::secondi(t0);
    const FileCallCounts chiamate_ref = vorn::bench::chiamateDa(prima_ref);

    // Building and showing the form, with the events this raises, happens before the clock starts.
    // Only the run itself is compared with the floor.
    TFM_SSFATXDIF f;
    f.show();
    app.processEvents();
    f.CB_DOCUMENTI->setCurrentIndex(1);
    const FileCallCounts prima = fileCallCounts();
    t0 = vorn::bench::Orologio::now();
    f.Esegui();
    const double ours = vorn::bench::secondi(t0);
    const FileCallCounts chiamate = vorn::bench::chiamateDa(prima);
    // Without a result the count is zero and the list is not touched, so the check below reports
    // it.
    const size_t gruppi = f.Risultato() ? f.Lista()->Righe().rows().size() : 0;
    // Timings mean something only if both sides did the same work: the statement must return every
    // generated candidate, and form and floor must agree on a group count above zero.
    if (righe_ref != candidate || gruppi == 0 || gruppi != gruppi_ref) {
        std::fprintf(stderr, "Righe: %zu candidate invece di %u, %zu gruppi invece di %zu\n", righe_ref, candidate,
                     gruppi, gruppi_ref);
        return 1;
    }
    // The calls are divided by the candidates, which cannot be zero here because the check above
    // has required at least one group.
    std::printf("bench_differenze: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f%s\n", ours, ref,
                ref > 0 ? ours / ref : 0.0, vorn::bench::peakMb(),
                vorn::bench::callFields(vorn::bench::PerOp(chiamate, double(candidate)),
                                        vorn::bench::PerOp(chiamate_ref, double(candidate)))
                    .c_str());
    f.close();
    fs::remove_all(base);
    return 0;
}
