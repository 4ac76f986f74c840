// The environmental-contribution summary's statement (the invoice lines
// with a contribution joined to their headers, causals and customers and
// grouped per document) over a year of invoice lines, run by its form as
// F10 runs it (the rows read, no print); against native SQLite running the
// same statement with the same values on the same rows, loaded beforehand
// and not timed. The area is generated from schema/ in a temporary folder:
// invoices of four lines (one in ten a credit note), half the lines with a
// contribution, 1,000 customers.
//
//   bench_riepilogo_eco [invoice lines]
//
// Line:
//   riepilogo_eco: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> rows=<n> lines=<n>
//     ours_peak_mb=<MB> ours_calls_per_line=<n> ref_peak_mb=<MB> ref_calls_per_line=<n>

#include "statistics/fatturati/u_ssfatxeco.h"

#include "area_bench.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "misure.h"
#include "nativo_bench.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#ifndef VORN_SCHEMA_DIR
// Fallback used when the build does not define the macro; being relative, it resolves against the
// working directory, so the program must then be started from the folder that holds schema.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;

namespace {

constexpr int kRighe = 4, kClienti = 1000;

// The using declarations make the form's query steps callable from main, which runs them one by
// one and reads the resulting rows itself.
struct Eco_bench : TFM_SSFATXECO
{
    Eco_bench() : TFM_SSFATXECO(nullptr) {}
    using Lista_stampa::Interroga;
    using Lista_stampa::Righe_esecuzione;
    using TFM_SSFATXECO::Controlli;
    using TFM_SSFATXECO::Istruzione;
};

// The modulo keeps the dates inside 2025, the single year the area is created for: i = 359 gives
// 27 December and i = 360 starts again at 2 January. Headers and lines both call this with the
// invoice index, so their DATA values agree.
QDate giorno(long i)
{
    return QDate(2025, 1, 2).addDays(int(i % 360));
}

} // namespace

int main(int argc, char **argv)
{
    // Must run before QApplication is constructed, which reads the variable to choose its platform
    // plugin. A value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const long righe = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    // Text that is not a number comes out of strtol as 0 and is refused here too. The bound also
    // guarantees at least one invoice after the division below.
    if (righe < kRighe) {
        std::fprintf(stderr, "uso: bench_riepilogo_eco [righe di fattura]\n");
        return 2;
    }
    ui::ScriptedServices servizi;
    QTemporaryDir temporanea, modelli;
    std::vector<fs::path> anni;
    if (!bench::creaAreaBench(VORN_SCHEMA_DIR, fs::path(temporanea.path().toStdString()), {2025}, anni))
        return 1;
    Sessione_corrente().Area_modelli = modelli.path();
    // Integer division drops an incomplete invoice: 10 requested lines give 2 invoices and 8
    // lines. The result line therefore prints fatture * kRighe, not the argument.
    const long fatture = righe / kRighe;
    // Marks indexes 9, 19, 29 and so on, that is invoice numbers 10, 20, 30. FATTURE and FATMOV
    // share it, so a line carries the same causal as its header.
    const auto nota = [](long i) { return i % 10 == 9; };
    // The && chain stops at the first table that cannot be generated, and later ones are then not
    // attempted.
    const bool ok =
        bench::generaTabella(QStringLiteral("DITTA"), 1,
                             [](Tabella &t, uint32_t) {
                                 t.ReplaceString("DI_RAGIONE", QStringLiteral("ROSSI SRL"));
                                 t.Commit();
                             }) &&
        bench::generaTabella(QStringLiteral("CAUSAMAG"), 2,
                             [](Tabella &t, uint32_t i) {
                                 t.ReplaceString("DESC", QLatin1String(i ? "NOTA DI CREDITO" : "FATTURA"));
                                 t.ReplaceString("TIPO", QLatin1String(i ? "N" : "F"));
                                 // Codes 1 and 2 are the values that CODCAUSA takes in FATTURE and
                                 // FATMOV; changing them here alone would break the join to the
                                 // causals.
                                 t.ReplaceDouble("CODICE", double(i + 1));
                                 t.Commit();
                             }) &&
        bench::generaTabella(QStringLiteral("CLIENTI"), kClienti,
                             [](Tabella &t, uint32_t i) {
                                 t.ReplaceDouble("MMCC", 1);
                                 t.ReplaceDouble("SSSS", double(i + 1));
                                 t.ReplaceString("RAG_SOC", QStringLiteral("Cliente %1").arg(i + 1));
                                 t.Commit();
                             }) &&
        bench::generaTabella(QStringLiteral("FATTURE"), uint32_t(fatture),
                             [&nota](Tabella &t, uint32_t i) {
                                 t.ReplaceDouble("NUMERO", i + 1);
                                 t.ReplaceDate("DATA", giorno(i));
                                 t.ReplaceDouble("CODCAUSA", nota(i) ? 2 : 1);
                                 t.ReplaceString("TIPO_CAUSA", QLatin1String(nota(i) ? "N" : "F"));
                                 // Alternates by invoice index. Credit notes sit on odd indexes
                                 // (9, 19, ...), so they carry A, while ordinary invoices carry
                                 // both values.
                                 t.ReplaceString("SIGLA", QLatin1String(i % 2 ? "A" : "B"));
                                 t.ReplaceDouble("MMCC", 1);
                                 // Customers repeat every kClienti invoices: index 999 goes to
                                 // customer 1000 and index 1000 back to customer 1. The lines use
                                 // the same formula.
                                 t.ReplaceDouble("SSSS", double(1 + i % kClienti));
                                 t.ReplaceDouble("TGEN", 122);
                                 t.ReplaceDouble("TIMP", 100);
                                 t.ReplaceDouble("TIVA", 22);
                                 t.ReplaceDouble("TECO", 2);
                                 t.Commit();
                             }) &&
        bench::generaTabella(QStringLiteral("FATMOV"), uint32_t(fatture * kRighe), [&nota](Tabella &t, uint32_t k) {
            // Recovers the invoice from the row number: rows 36 to 39 belong to index 9, hence
            // NUMERO 10, a credit note. NUMERO, DATA, CODCAUSA and the customer must follow the
            // same formulas as the header rows above.
            const uint32_t i = k / kRighe;
            t.ReplaceDouble("NUMERO", i + 1);
            t.ReplaceDate("DATA", giorno(i));
            t.ReplaceDouble("CODCAUSA", nota(i) ? 2 : 1);
            t.ReplaceDouble("MMCC", 1);
            t.ReplaceDouble("SSSS", double(1 + i % kClienti));
            t.ReplaceString("TIPO", QStringLiteral("A"));
            t.ReplaceString("ARTICOLO", QStringLiteral("ART%1").arg(k % 2000, 5, 10, QLatin1Char('0')));
            t.ReplaceDouble("QTA", double(1 + k % 5));
            // Weights are quarters from 0 to 1.5, which a double holds exactly, so the generated
            // values add no rounding error of their own to the PESO comparison below.
            t.ReplaceDouble("PESO", double(k % 7) / 4);
            // Odd rows carry the contribution. With four lines per invoice that makes two in each,
            // so no invoice is without one.
            t.ReplaceDouble("IMPOECO", k % 2 ? 0.5 : 0.0);
            t.Commit();
        });
    if (!ok)
        return 1;

    // The statement's tables as native ones of the same names.
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    {
        // The block limits the life of this connection: it is destroyed before the form is opened
        // and the timing begins.
        SqlConnection c;
        Prepara_connessione_archivi(c);
        if (!c.connect())
            return 1;
        // The names must match those in the form's statement, since its text is later run
        // unchanged on this database. A table newly joined by the statement has to be added here
        // and generated above.
        for (const char *n : {"FATMOV", "FATTURE", "CAUSAMAG", "CLIENTI"}) {
            const QString nome = QString::fromLatin1(n);
            bench::copiaNativa(db, c, Percorso_tabella_sql(Cerca_cartella_file(nome + QStringLiteral(".DBF")), nome),
                               n);
        }
    }

    Eco_bench f;
    f.show();
    app.processEvents();
    // show() returns nothing, so visibility after the pending events have run is how a form that
    // did not stay open is detected.
    if (!f.isVisible())
        return 1;
    bench::Tratto nostro;
    // Controlli comes first and Interroga is skipped if it fails. The messages shown by the form
    // are collected by servizi, and the last one explains the failure on stderr.
    if (!f.Controlli() || !f.Interroga()) {
        const QStringList t = servizi.prompts.texts();
        std::fprintf(stderr, "%s\n", t.isEmpty() ? "" : qPrintable(t.last()));
        return 1;
    }
    nostro.ferma();
    // A reference to the form's own row set, so it has to be read while f exists. The walk that
    // follows lies after ferma() and sums PESO as a checksum for the comparison.
    SqlRowSet &rs = f.Righe_esecuzione();
    double peso = 0;
    for (rs.first(); !rs.eof(); rs.next())
        peso += rs.getDouble("PESO");

    QString sql;
    std::vector<SqlValue> valori;
    // Fetches the text and its bound values from the same form, with its controls untouched since
    // the run. It is done before the reference span starts, so building the statement is not
    // charged to SQLite.
    f.Istruzione(sql, valori);
    bench::Tratto riferimento;
    bench::Esito_nativo nativo;
    if (!bench::eseguiNativi(db, {{sql, valori}}, {}, nativo))
        return 1;
    riferimento.ferma();
    // The last native total is set against the PESO sum, so the check depends on PESO being the
    // last total that the statement yields.
    const double peso_rif = nativo.totali.empty() ? 0 : nativo.totali.back();
    // Row counts must be equal, while the weight may differ by 0.005 per row, half a unit of the
    // second decimal. With 999 rows the limit is 5.00; the added 1 keeps it above zero for an
    // empty result.
    if (nativo.righe != rs.recordCount() || std::fabs(peso_rif - peso) > 0.005 * double(nativo.righe + 1)) {
        std::fprintf(stderr, "risultati diversi: %ld/%d righe, peso %.2f/%.2f\n", nativo.righe, rs.recordCount(),
                     peso_rif, peso);
        return 1;
    }
    const double ours = nostro.secondiTratto(), ref = riferimento.secondiTratto();
    std::printf("riepilogo_eco: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f rows=%d lines=%ld%s\n", ours, ref,
                ref > 0 ? ours / ref : 0, bench::peakMb(), rs.recordCount(), fatture * kRighe,
                bench::campiTratti(nostro, riferimento, double(fatture * kRighe)).c_str());
    f.close();
    sqlite3_close(db);
    return 0;
}
