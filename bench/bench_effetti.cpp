// Bank receipts: the generation of the bank collection-order file with the
// marking of the bills (Seleziona_effetti, Generazione_effetti) and the
// list by due date (Leggi_effetti).
//
//   bench_effetti [bills] [rows of the list] [folder]
//
// The areas are generated from schema/ in a temporary folder (or the folder
// given, emptied first). The references are the floor: for the generation,
// the same bills read in order 3 through the engine, the same records
// written to a text file and STATUS 1 written directly, without the lock,
// the re-check and the journal; for the list, an engine walk of EFFETTI in
// order 3 with a CLIENTI seek per bill. Lines:
//   effetti_genera: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> bills=<n>
//   effetti_scadenza: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> rows=<n>
// each followed by the file-layer system calls per bill / per row.

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/effetti/effetti.h"
#include "lib/effetti/liste_effetti.h"
#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#ifndef VORN_SCHEMA_DIR
// Fallback for builds that do not define the macro. The path is relative, so it then depends on
// the working directory.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// The only year generated. The dates written below stay inside it: DATA runs from 1 January to 27
// October, SCADENZA from 31 January to 26 December.
constexpr int kAnno = 2025;

// One company account, 50 customers with their bank and n bills of kind 3
// (two per invoice) spread over the year.
bool creaArea(const fs::path &radice, long effetti)
{
    std::vector<fs::path> cartelle;
    if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {kAnno}, cartelle))
        return false;
    // The year goes into the current session before Apri, which is given neither a year nor a
    // folder.
    Sessione &s = Sessione_corrente();
    s.Anno_lavoro = kAnno;
    Archivi_effetti a;
    if (!a.Apri())
        return false;
    a.ditta.AppendBlank();
    a.ditta.ReplaceString("DI_RAGIONE", QStringLiteral("ROSSI RICAMBI SRL"));
    a.ditta.Commit();
    a.banche.AppendBlank();
    a.banche.ReplaceString("NUM_CC", QStringLiteral("CC1"));
    a.banche.ReplaceString("BANCA", QStringLiteral("BANCA"));
    a.banche.ReplaceString("DIPENDENZA", QStringLiteral("AG. 1"));
    a.banche.ReplaceDouble("CABI", 3069);
    a.banche.ReplaceDouble("CAB", 1600);
    a.banche.Commit();
    // Codes 1/1 to 1/50 cover every value that n % 50 + 1 can give below, so each bill finds its
    // customer.
    for (int k = 1; k <= 50; ++k) {
        a.clienti.AppendBlank();
        a.clienti.ReplaceDouble("MMCC", 1);
        a.clienti.ReplaceDouble("SSSS", k);
        a.clienti.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(k));
        a.clienti.ReplaceString("BANCAAPPO", QStringLiteral("CASSA"));
        a.clienti.ReplaceString("COD_PARTIV", QStringLiteral("01234567890"));
        a.clienti.ReplaceDouble("CABI", 8000);
        a.clienti.ReplaceDouble("CAB", 1000 + k);
        a.clienti.Commit();
    }
    for (long n = 0; n < effetti; ++n) {
        a.effetti.AppendBlank();
        // Integer division pairs the bills: n = 0 and 1 are instalments 1 and 2 of number 1, n = 2
        // and 3 those of number 2.
        a.effetti.ReplaceDouble("NUMERO", double(n / 2 + 1));
        a.effetti.ReplaceDate("DATA", QDate(kAnno, 1, 1).addDays(int(n / 2 % 300)));
        a.effetti.ReplaceDouble("CAUSAM", 1);
        a.effetti.ReplaceDouble("MMCC_CLI", 1);
        a.effetti.ReplaceDouble("SSSS_CLI", double(n % 50 + 1));
        a.effetti.ReplaceDouble("N_RATA", double(n % 2 + 1));
        // Due dates move one day per bill and start again after 330, so past that point the
        // records are no longer stored in due-date order.
        a.effetti.ReplaceDate("SCADENZA", QDate(kAnno, 1, 31).addDays(int(n % 330)));
        // Amounts go from 100.00 to 100.99 (n = 57 gives 100.57). They are never zero, which
        // scadenzaDiretto relies on for its final test.
        a.effetti.ReplaceDouble("T_RATA", 100 + double(n % 100) / 100);
        a.effetti.ReplaceDouble("T_FATTURA", 200);
        // Every bill has the same kind, so both runs and the list must return exactly the number
        // of bills asked for.
        a.effetti.ReplaceDouble("TIPOEFFE", 3);
        a.effetti.Commit();
    }
    // The tables just filled are unlocked, with 0 in place of a record number, before the measured
    // code opens the same area through its own objects.
    for (Tabella *t : {&a.ditta, &a.banche, &a.clienti, &a.effetti})
        t->Unlock(0);
    return true;
}

// The floor of the generation.
long generaDiretto(const QString &file)
{
    // Returns the number of bills marked, or -1 if the area or the output file cannot be opened.
    // The caller compares it with the bills generated, so -1 counts as a failure.
    Archivi_effetti a;
    if (!a.Apri())
        return -1;
    const Conto_banca conto = Leggi_conto_banca(a.banche, 1);
    File_riba riba(Dati_file_riba(a.ditta, conto, QStringLiteral("AB12C"), QStringLiteral("15.03.2025"), false));
    // Record numbers are kept during the walk so that the marking can go straight to each bill
    // without a second search.
    std::vector<uint32_t> record;
    Tabella &e = a.effetti;
    e.SetOrder(3);
    // The text "3" is only the beginning of a key in this order, so the soft seek is used to stop
    // at the first bill from there on. It may also stop on another kind or at the end, hence both
    // tests in the loop.
    e.SetSoftSeek(true);
    e.Seek(QStringLiteral("3"));
    for (; !e.Eof() && e.GetInteger("TIPOEFFE") == 3; e.Skip(1)) {
        Effetto_riba x;
        x.scadenza = e.GetDate("SCADENZA");
        x.importo = e.GetDouble("T_RATA");
        x.numero = e.GetInteger("NUMERO");
        x.data = e.GetDate("DATA");
        x.mmcc = e.GetInteger("MMCC_CLI");
        x.ssss = e.GetInteger("SSSS_CLI");
        riba.Aggiungi(x);
        record.push_back(e.RecNo());
    }
    // The file is written before any bill is touched: if it cannot be opened, every STATUS stays
    // as it was.
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    // Latin-1 gives one byte per character. The line end is written by hand because the file is
    // opened without the Text flag, so Qt translates nothing.
    for (const QString &r : riba.Record())
        f.write(r.toLatin1() + "\r\n");
    f.close();
    e.SetOrder(0);
    for (uint32_t r : record) {
        // Each bill is locked, changed and released on its own. Commit comes before Unlock so that
        // the change is written while the lock is still held.
        e.Rlock(r);
        e.Go(r);
        e.ReplaceDouble("STATUS", 1);
        e.Commit();
        e.Unlock(r);
    }
    return long(record.size());
}

// Returns the number of bills walked, or -1 if the area does not open or nothing was summed.
long scadenzaDiretto()
{
    Archivi_effetti a;
    if (!a.Apri())
        return -1;
    Tabella &e = a.effetti;
    e.SetOrder(3);
    e.SetSoftSeek(true);
    e.Seek(QStringLiteral("3"));
    a.clienti.SetOrder(1);
    long n = 0;
    double totale = 0;
    for (; !e.Eof() && e.GetInteger("TIPOEFFE") == 3; e.Skip(1)) {
        // Each code is right-aligned with spaces to four characters, so customer 1/7 is sought as
        // "   1   7". The outcome of the seek is not used: only its cost matters here.
        a.clienti.Seek(QStringLiteral("%1%2").arg(e.GetInteger("MMCC_CLI"), 4).arg(e.GetInteger("SSSS_CLI"), 4));
        totale += e.GetDouble("T_RATA");
        ++n;
    }
    return totale > 0 ? n : -1;
}

} // namespace

// Exits with 2 for arguments out of range, 1 when a step fails or a count differs, and 0 after
// both lines are printed.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    // The session has to be in use before creaArea, which writes the working year through
    // Sessione_corrente().
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    // Text that is not a number becomes 0 through strtol and is refused by the range check below.
    const long effetti = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
    const long righe = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 40000;
    if (effetti <= 0 || righe <= 0 || effetti > 999998 || righe > 999998) {
        std::fprintf(stderr, "uso: bench_effetti [effetti] [righe della lista] [cartella]\n");
        return 2;
    }
    // Declared outside the try block, so the folder is removed only after the tables opened in it
    // are gone.
    QTemporaryDir temporanea;
    fs::path radice = argc > 3 ? fs::path(argv[3]) : fs::path(temporanea.path().toStdString());
    if (argc > 3) {
        std::error_code ec;
        // Deletes everything under the folder given on the command line, so it must not hold
        // anything to keep.
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        double genera = 0, genera_rif = 0;
        FileCallCounts c_genera, c_genera_rif;
        {
            // Generation marks the bills, so this run and its reference each get a fresh area of
            // their own with the same contents.
            if (!creaArea(radice / "genera", effetti))
                return 1;
            Archivi_effetti a;
            Tabella lavoro, riba;
            if (!a.Apri() || !Apri_lavoro_effetti(lavoro) || !Apri_riba(riba))
                return 1;
            const auto t = Orologio::now();
            const auto c = fileCallCounts();
            if (Seleziona_effetti(a, lavoro, {}, nullptr) != effetti)
                return 1;
            // Sets SELEZIONA on all rows, so that the whole selection goes into the file.
            for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
                lavoro.ReplaceLogical("SELEZIONA", true);
                lavoro.Commit();
            }
            Generazione_effetti g(a, lavoro, riba);
            const Dati_riba d = Dati_file_riba(a.ditta, Leggi_conto_banca(a.banche, 1), QStringLiteral("AB12C"),
                                               QStringLiteral("15.03.2025"), false);
            const QString file = QString::fromStdString((radice / "RB CC1").string());
            // Scrivi is reached only if Prepara succeeds. On failure the messages collected by the
            // scripted services are the only explanation printed.
            if (!g.Prepara(d, nullptr) || !g.Scrivi(file, true, nullptr)) {
                std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
                return 1;
            }
            // Read inside the block, before the tables are destroyed, so closing them is not part
            // of the time.
            genera = secondi(t);
            c_genera = chiamateDa(c);
        }
        {
            if (!creaArea(radice / "genera_motore", effetti))
                return 1;
            const auto t = Orologio::now();
            const auto c = fileCallCounts();
            if (generaDiretto(QString::fromStdString((radice / "RB MOTORE").string())) != effetti)
                return 1;
            genera_rif = secondi(t);
            c_genera_rif = chiamateDa(c);
        }
        std::printf("effetti_genera: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f bills=%ld%s\n", genera, genera_rif,
                    genera / genera_rif, peakMb(), effetti,
                    campiChiamate(c_genera, c_genera_rif, double(effetti)).c_str());
        // Flushed now so that the first result is not lost in the buffer if the list part ends
        // badly.
        std::fflush(stdout);

        // The list only reads, so the measured run and its reference can share this area.
        if (!creaArea(radice / "scadenza", righe))
            return 1;
        auto t = Orologio::now();
        auto c = fileCallCounts();
        SqlRowSet q;
        QString errore;
        if (!Leggi_effetti({}, true, q, errore) || q.recordCount() != righe) {
            std::fprintf(stderr, "%s\n", qPrintable(errore));
            return 1;
        }
        const double scadenza = secondi(t);
        const FileCallCounts c_scadenza = chiamateDa(c);
        t = Orologio::now();
        c = fileCallCounts();
        if (scadenzaDiretto() != righe)
            return 1;
        const double scadenza_rif = secondi(t);
        const FileCallCounts c_scadenza_rif = chiamateDa(c);
        std::printf("effetti_scadenza: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f rows=%ld%s\n", scadenza, scadenza_rif,
                    scadenza / scadenza_rif, peakMb(), righe,
                    campiChiamate(c_scadenza, c_scadenza_rif, double(righe)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
