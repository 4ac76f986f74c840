// Workshop job sheets through their save (Scheda_lavoro::Salva): one sheet
// of many lines, then many sheets of 20 lines in a row; and the load of the
// big sheet among the customer's sheets (Carica_record).
//
//   bench_schede_officina [lines] [sheets] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first). The references are the floor: for the saves, the
// same table updates (OFFMOV lines, OFFTEMPO times, the articles' IMPE_PROD
// found by code, the counter, the OFFICINA header) made directly through
// the engine without checks, locks and the posting journal; for the load,
// the same records read through the engine (the header, its lines and times
// by seek and skip). Every sheet belongs to one customer. Lines:
//   scheda_salva: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n>
//   schede_serie: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> sheets=<n>
//   scheda_carica: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n> loads=<n> customer_sheets=<n>
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per line of the big sheet, per sheet of the
// series, per load).

#include "area_bench.h"
#include "articoli_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/officina/scheda_lavoro.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#ifndef VORN_SCHEMA_DIR
// Used when the build does not name the schema folder; the path is relative, so the benchmark must
// then be started from the directory that holds schema.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// kRighe_serie is also the stride between sheets: sheet f of the series takes articles f * 20 to f
// * 20 + 19, so sheet 3 takes 60 to 79. The printed load times are totals over kCaricamenti loads,
// while the call counts are given per load.
constexpr int kRighe_serie = 20, kCaricamenti = 50;
// One fixed date for both sides, so that the sheets saved and the rows written directly carry the
// same days on every run.
const QDate kData(2025, 3, 10);

// A newly generated area with its tables open and the few rows a sheet refers to. Each side of the
// comparison builds its own under a separate folder, so neither starts from tables the other has
// already grown.
struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, cau{QStringLiteral("CAUSAMAG")}, mag{QStringLiteral("TAB_MAG")},
        iva{QStringLiteral("TAB_IVA")}, mec{QStringLiteral("MECCANI")}, artvar{QStringLiteral("ARTVAR")},
        testate{QStringLiteral("OFFICINA")}, righe{QStringLiteral("OFFMOV")}, tempi{QStringLiteral("OFFTEMPO")};
    // Record number of the single causal appended below; lines and headers store it as CODCAUSA.
    int causale = 0;

    // Ends the whole process with status 1 when the area cannot be created or opened, so a
    // constructed Area can be used without further checks.
    explicit Area(const fs::path &radice)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false, {&art, &cau, &mag, &iva, &mec, &artvar, &testate, &righe, &tempi}, {}, catalogo, true))
            std::exit(1);
        // schedaDiretta goes straight to record 1 of this table to write the counter, so this row
        // must exist before the first sheet.
        mag.AppendBlank();
        mag.ReplaceString("MANODOPERA", QStringLiteral("MANOD|"));
        mag.Commit();
        iva.AppendBlank();
        iva.ReplaceString("CODICE", QStringLiteral("22"));
        iva.ReplaceDouble("ALIQUOTA", 22);
        iva.Commit();
        cau.AppendBlank();
        cau.ReplaceString("DESC", QStringLiteral("SCHEDA OFFICINA"));
        cau.ReplaceString("TIPO", QStringLiteral("T"));
        cau.Commit();
        // Read while the table still stands on the row just committed.
        causale = int(cau.RecNo());
        mec.AppendBlank();
        mec.ReplaceString("NOMINATIVO", QStringLiteral("ROSSI MARCO"));
        mec.Commit();
        creaArticoli(art);
        // Only tables that received rows here are listed; their locks must be gone before sheets
        // are saved, because a save updates the articles and the counter.
        for (Tabella *t : {&art, &cau, &mag, &iva, &mec})
            t->Unlock(0);
    }
};

// Runs from 1 to 9 and is never zero: n = 0 gives 1, n = 8 gives 9, n = 9 gives 1 again. Both
// sides derive the quantity from n, so their lines match without sharing data.
double quantita(long n)
{
    return double(1 + n % 9);
}
// Runs from 5 to 44. For n = 41 the price is 5 + 1 = 6 and the quantity 1 + 5 = 6, so the line
// amounts to 36.
double prezzo(long n)
{
    return double(5 + n % 40);
}

// The sheet entered as the form does; the save is timed apart.
bool entraScheda(Area &a, Scheda_lavoro &s, long prima, long righe)
{
    // The same object serves every sheet of the run, so each one has to begin from a new sheet
    // before its header is filled.
    s.Nuovo();
    Testata_scheda_lavoro &t = s.testata;
    t.data = kData;
    t.causale = a.causale;
    t.mmcc = 1;
    t.ssss = 7;
    t.pagamento = 1;
    t.datacar = kData;
    t.oracar = QStringLiteral("08:30");
    t.telaio = QStringLiteral("ZDM1234567");
    t.t_lav = QStringLiteral("R");
    // Takes articles prima to prima + righe - 1. The amount is not entered here, only quantity and
    // price; the direct writer computes IMPORTO itself.
    for (long n = prima; n < prima + righe; ++n) {
        Riga_scheda r;
        r.articolo = codiceArticolo(n);
        r.iva = QStringLiteral("22");
        r.qta = quantita(n);
        r.prezzo = prezzo(n);
        if (!s.Aggiungi_riga(r))
            return false;
    }
    // 1 h 30 on the first day and 2 h on the next. schedaDiretta writes the same two times and
    // their total, so a change here must be repeated there.
    return s.Aggiungi_tempo({.meccanico = 1, .data = kData, .ore = 1, .minuti = 30}) &&
           s.Aggiungi_tempo({.meccanico = 1, .data = kData.addDays(1), .ore = 2});
}

// One sheet written straight through the engine.
void schedaDiretta(Area &a, int numero, long prima, long righe)
{
    // The counter is locked, written and released before any line is appended. The caller chooses
    // the number, so nothing is read back from the counter.
    a.mag.Rlock(1);
    a.mag.Go(1);
    a.mag.ReplaceLong("LAVORAZION", numero);
    a.mag.Commit();
    a.mag.Unlock(0);
    // The articles must be in code order for the Seek in the loop; set once, it holds for all the
    // lines.
    a.art.SetOrder(1);
    double imponibile = 0;
    for (long n = prima; n < prima + righe; ++n) {
        const QString codice = codiceArticolo(n);
        a.righe.AppendBlank();
        a.righe.ReplaceDouble("NUMERO", numero);
        a.righe.ReplaceDate("DATA", kData);
        a.righe.ReplaceDouble("CODCAUSA", a.causale);
        a.righe.ReplaceString("TIPO", QStringLiteral("A"));
        a.righe.ReplaceString("ARTICOLO", codice);
        a.righe.ReplaceString("IVA", QStringLiteral("22"));
        a.righe.ReplaceDouble("QTA", quantita(n));
        a.righe.ReplaceDouble("PREZZO", prezzo(n));
        a.righe.ReplaceDouble("IMPORTO", quantita(n) * prezzo(n));
        // The row is committed before its lock is released, so nobody else can take it half
        // written; the other tables below follow the same order.
        a.righe.Commit();
        a.righe.Unlock(0);
        imponibile += quantita(n) * prezzo(n);
        // The lock is taken on the record the seek has just found. A code that is not found leaves
        // the line written and changes no article.
        if (a.art.Seek(codice)) {
            a.art.Rlock(a.art.RecNo());
            somma(a.art, "IMPE_PROD", quantita(n));
            a.art.Commit();
            a.art.Unlock(0);
        }
    }
    // i = 0 writes 1 h 30 on 10 March, i = 1 writes 2 h 00 on 11 March.
    for (int i = 0; i < 2; ++i) {
        a.tempi.AppendBlank();
        a.tempi.ReplaceDouble("NUMERO", numero);
        a.tempi.ReplaceDate("DATA", kData.addDays(i));
        a.tempi.ReplaceDouble("MECCANICO", 1);
        a.tempi.ReplaceDouble("ORE", i + 1);
        a.tempi.ReplaceDouble("MINUTI", i == 0 ? 30 : 0);
        a.tempi.Commit();
        a.tempi.Unlock(0);
    }
    a.testate.AppendBlank();
    a.testate.ReplaceDouble("NUMERO", numero);
    a.testate.ReplaceDate("DATA", kData);
    a.testate.ReplaceDouble("CODCAUSA", a.causale);
    a.testate.ReplaceDouble("MMCC", 1);
    a.testate.ReplaceDouble("SSSS", 7);
    a.testate.ReplaceString("STATO", QStringLiteral("A"));
    a.testate.ReplaceString("TELAIO", QStringLiteral("ZDM1234567"));
    a.testate.ReplaceDouble("TIMP", imponibile);
    // Sum of the two times above, 1 h 30 plus 2 h 00; constants, so they must follow any change to
    // that loop.
    a.testate.ReplaceDouble("TOREMAN", 3);
    a.testate.ReplaceDouble("TMINMAN", 30);
    a.testate.Commit();
    a.testate.Unlock(0);
}

// The floor of a load: the header, its lines and times read by seek and skip.
long letturaDiretta(Area &a, int numero)
{
    // Returns the number of lines read, or -1 when the header is not found or nothing readable
    // came back. The values read are summed into controllo, which the result depends on, so the
    // reads cannot be dropped as unused.
    long letti = 0;
    double controllo = 0;
    a.testate.Refresh();
    a.testate.SetOrder(1);
    if (!a.testate.Seek(Numero_con_spazi(numero, 6)))
        return -1;
    for (const char *campo : {"STATO", "SIGLA", "TELAIO", "MARCA", "MODELLO", "TARGA", "LAVORI", "INCONVE1"})
        controllo += a.testate.GetTrimString(campo).size();
    a.righe.Refresh();
    a.righe.SetOrder(1);
    // A soft seek stops at the next higher key when there is no exact match, so a sheet without
    // lines lands on another sheet's line or at the end; the loop condition below handles both.
    // The setting is turned off again at once, so later seeks on this table are exact.
    a.righe.SetSoftSeek(true);
    a.righe.Seek(Numero_con_spazi(numero, 6));
    a.righe.SetSoftSeek(false);
    a.art.SetOrder(1);
    // The lines of one sheet are adjacent in this order, so the first different number ends the
    // walk.
    for (; !a.righe.Eof() && a.righe.GetLong("NUMERO") == numero; a.righe.Skip(1)) {
        controllo += a.righe.GetTrimString("ARTICOLO").size() + a.righe.GetDouble("QTA") + a.righe.GetDouble("PREZZO") +
                     a.righe.GetDouble("IMPORTO");
        const uint32_t riga = a.righe.RecNo();
        if (a.art.Seek(a.righe.GetTrimString("ARTICOLO")))
            controllo += a.art.RecNo();
        a.righe.Go(riga);
        ++letti;
    }
    a.tempi.Refresh();
    a.tempi.SetOrder(1);
    a.tempi.SetSoftSeek(true);
    a.tempi.Seek(Numero_con_spazi(numero, 6));
    a.tempi.SetSoftSeek(false);
    // Same end condition as for the lines: the soft seek may have landed on another sheet's time.
    for (; !a.tempi.Eof() && a.tempi.GetLong("NUMERO") == numero; a.tempi.Skip(1))
        controllo += a.tempi.GetDouble("ORE") + a.tempi.GetDouble("MINUTI") + a.tempi.GetDouble("MECCANICO");
    return controllo > 0 ? letti : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The benchmark's session: creaAreaBench points it at the area.
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    // Collects the texts of the prompts raised during a save; salvata prints them when Salva
    // fails.
    ui::ScriptedServices servizi;
    const long righe = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200;
    const long schede = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1000;
    // Text that is not a number reads as 0 and is refused here with exit code 2. The upper limit
    // keeps the direct numbers within the six characters of the seek key: 99999 sheets plus the
    // big one end at 100000.
    if (righe <= 0 || righe > kArticoli || schede <= 0 || schede > 99999) {
        std::fprintf(stderr, "uso: bench_schede_officina [righe fino a %d] [schede] [cartella]\n", kArticoli);
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 3 ? fs::path(argv[3]) : fs::path(temporanea.path().toStdString());
    if (argc > 3) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        double salva = 0, serie = 0, carica = 0;
        FileCallCounts c_salva, c_serie, c_carica, c_salva_rif, c_serie_rif, c_carica_rif;
        long righe_caricate = 0;
        {
            // This block closes before the second Area is built, because building it points the
            // session at the other folder; the sheet, declared after the area, is destroyed first.
            Area a(radice / "nostro");
            Scheda_lavoro s;
            if (!s.Apri())
                return 1;
            // Times only Salva, with the entry of the sheet already done. It adds to the totals
            // instead of setting them, since the series calls it once per sheet.
            auto salvata = [&](double &tempo, FileCallCounts &chiamate) {
                const auto t = Orologio::now();
                const auto prima = fileCallCounts();
                const bool ok = s.Salva();
                tempo += secondi(t);
                sommaChiamate(chiamate, chiamateDa(prima));
                if (!ok)
                    std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
                return ok;
            };
            if (!entraScheda(a, s, 0, righe) || !salvata(salva, c_salva))
                return 1;
            // Must be read before the series starts, because the same object then saves other
            // sheets.
            const uint32_t grande = s.Record_salvato();
            for (long f = 0; f < schede; ++f)
                if (!entraScheda(a, s, f * kRighe_serie, kRighe_serie) || !salvata(serie, c_serie))
                    return 1;
            const auto t = Orologio::now();
            const auto prima = fileCallCounts();
            for (int i = 0; i < kCaricamenti; ++i) {
                if (!s.Carica_record(grande))
                    return 1;
                righe_caricate = long(s.Buffer().RecCount());
            }
            carica = secondi(t);
            c_carica = chiamateDa(prima);
            s.Nuovo();
            // A load that brought back a different number of lines would make the timing
            // meaningless, so the run ends without printing results.
            if (righe_caricate != righe)
                return 1;
        }
        double salva_rif = 0, serie_rif = 0, carica_rif = 0;
        {
            Area a(radice / "motore");
            auto t = Orologio::now();
            auto c = fileCallCounts();
            // The big sheet is number 1, the one letturaDiretta reads back; the series follows
            // from number 2.
            schedaDiretta(a, 1, 0, righe);
            salva_rif = secondi(t);
            c_salva_rif = chiamateDa(c);
            t = Orologio::now();
            c = fileCallCounts();
            for (long f = 0; f < schede; ++f)
                schedaDiretta(a, int(f + 2), f * kRighe_serie, kRighe_serie);
            serie_rif = secondi(t);
            c_serie_rif = chiamateDa(c);
            t = Orologio::now();
            c = fileCallCounts();
            // The line count is checked on every load, inside the timed part; -1 also fails this
            // test.
            for (int i = 0; i < kCaricamenti; ++i)
                if (letturaDiretta(a, 1) != righe)
                    return 1;
            carica_rif = secondi(t);
            c_carica_rif = chiamateDa(c);
        }
        std::printf("scheda_salva: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld%s\n", salva, salva_rif,
                    salva / salva_rif, peakMb(), righe, campiChiamate(c_salva, c_salva_rif, double(righe)).c_str());
        std::printf("schede_serie: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f sheets=%ld%s\n", serie, serie_rif,
                    serie / serie_rif, peakMb(), schede, campiChiamate(c_serie, c_serie_rif, double(schede)).c_str());
        // customer_sheets counts the series plus the big sheet: 1000 sheets give 1001.
        std::printf("scheda_carica: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld loads=%d "
                    "customer_sheets=%ld%s\n",
                    carica, carica_rif, carica / carica_rif, peakMb(), righe, kCaricamenti, schede + 1,
                    campiChiamate(c_carica, c_carica_rif, double(kCaricamenti)).c_str());
    } catch (const TableError &e) {
        // Table errors from either side end here, with the file they concern.
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
