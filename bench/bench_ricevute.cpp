// Fiscal receipts through their save (Ricevuta_fiscale::Salva): one receipt
// of many lines, then many receipts of 20 lines in a row; and the load of
// the big receipt (Carica_record).
//
//   bench_ricevute [lines] [receipts] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first). The references are the floor: for the saves, the
// same table updates (RICMOV lines, the articles' stock found by code, the
// counter, the RICEVUTE header, the TOTFAT record) made directly through
// the engine without checks, locks and the posting journal; for the load,
// the same records read through the engine (the header and its lines by
// seek and skip, each line's article sought). Lines:
//   ricevuta_salva: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n>
//   ricevute_serie: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> receipts=<n>
//   ricevuta_carica: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n> loads=<n>
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per line of the big receipt, per receipt of the
// series, per load).

#include "area_bench.h"
#include "articoli_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/vendite/ricevuta_fiscale.h"
#include "misure.h"
#include "platform/table/table_error.h"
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
using namespace vorn::bench;

namespace {

constexpr int kRighe_serie = 20, kCaricamenti = 50;
// One date for all receipts, in 2025, the year generated for the area and entered in TAB_AUV.
const QDate kData(2025, 3, 10);

// Builds an area with the few records a receipt needs and keeps the tables open for the direct
// writes. main builds one for each side, so both start without receipts and with the same
// articles.
struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, cau{QStringLiteral("CAUSAMAG")}, mag{QStringLiteral("TAB_MAG")},
        iva{QStringLiteral("TAB_IVA")}, auv{QStringLiteral("TAB_AUV")}, tpa{QStringLiteral("TAB_TPA")},
        piacon{QStringLiteral("PIACON")}, testate{QStringLiteral("RICEVUTE")}, righe{QStringLiteral("RICMOV")},
        totfat{QStringLiteral("TOTFAT")};
    int causale = 0;

    explicit Area(const fs::path &radice)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false, {&art, &cau, &mag, &iva, &auv, &tpa, &piacon, &testate, &righe, &totfat}, {}, catalogo,
                          true))
            std::exit(1);
        // Account 70/1 set here is also the one that ricevutaDiretta writes as MMCC_MERCI and
        // SSSS_MERCI on the lines.
        mag.AppendBlank();
        mag.ReplaceDouble("MMCC_VEND", 70);
        mag.ReplaceDouble("SSSS_VEND", 1);
        mag.Commit();
        iva.AppendBlank();
        iva.ReplaceString("CODICE", QStringLiteral("22"));
        iva.ReplaceDouble("ALIQUOTA", 22);
        iva.Commit();
        auv.AppendBlank();
        auv.ReplaceDouble("ANNO", 2025);
        auv.Commit();
        tpa.AppendBlank();
        tpa.ReplaceString("CODICE", QStringLiteral("CO"));
        tpa.ReplaceString("TIPO", QStringLiteral("+"));
        tpa.ReplaceString("GESTOK", QStringLiteral("I"));
        // Payment CO points at account 20/1, which is then created in PIACON.
        tpa.ReplaceDouble("MMCC", 20);
        tpa.ReplaceDouble("SSSS", 1);
        tpa.Commit();
        piacon.AppendBlank();
        piacon.ReplaceDouble("PC_MMCC", 20);
        piacon.ReplaceDouble("PC_SSSS", 1);
        piacon.Commit();
        cau.AppendBlank();
        cau.ReplaceString("DESC", QStringLiteral("RICEVUTA FISCALE"));
        cau.ReplaceString("TIPO", QStringLiteral("I"));
        // The minus here and the plus on SCA_QTA correspond to the direct version, which lowers
        // GIACENZA and raises PRO_SCA_QU by the quantity.
        cau.ReplaceString("GIACENZA", QStringLiteral("-"));
        cau.ReplaceString("SCA_QTA", QStringLiteral("+"));
        cau.ReplaceDouble("CONTA_DC", 1);
        cau.ReplaceString("AGG_TF", QStringLiteral("S"));
        cau.Commit();
        // A causal is identified by its record number, read while the table is still on the record
        // just appended.
        causale = int(cau.RecNo());
        creaArticoli(art);
        // testate, righe and totfat are not in the list because nothing has been appended to them
        // here.
        for (Tabella *t : {&art, &cau, &mag, &iva, &auv, &tpa, &piacon})
            t->Unlock(0);
    }
};

// Runs from 1 to 9, so no line has a zero quantity: n = 8 gives 9, n = 9 gives 1 again. Both sides
// call it with the same n and so move the same stock.
double quantita(long n)
{
    return double(1 + n % 9);
}

// The receipt entered as the form does; the save is timed apart.
bool entraRicevuta(Area &a, Ricevuta_fiscale &r, long prima, long righe)
{
    // The header is completed before the first line: date, then causal, then payment. Any step
    // that is refused stops the entry and leaves the receipt incomplete, and main then ends the
    // run.
    r.Nuovo();
    r.testata.data = kData;
    if (!r.Applica_causale(a.causale) || !r.Applica_pagamento(QStringLiteral("CO")))
        return false;
    // Lines take consecutive articles from prima: prima = 40 and righe = 20 use 40 to 59.
    for (long n = prima; n < prima + righe; ++n) {
        Nuova_riga_ricevuta l;
        l.articolo = codiceArticolo(n);
        l.qta = quantita(n);
        if (!r.Aggiungi_riga(l))
            return false;
    }
    return true;
}

// One receipt written straight through the engine.
void ricevutaDiretta(Area &a, int numero, long prima, long righe)
{
    // The counter is kept in record 1 of TAB_AUV. The number comes from the caller and is not
    // derived from the old value, so callers must pass numbers not yet used.
    a.auv.Rlock(1);
    a.auv.Go(1);
    a.auv.ReplaceLong("AU_NUM1", numero);
    a.auv.Commit();
    a.auv.Unlock(0);
    a.art.SetOrder(1);
    double imponibile = 0;
    for (long n = prima; n < prima + righe; ++n) {
        const QString codice = codiceArticolo(n);
        // An article that is not found leaves price 0, and its line is still written.
        double prezzo = 0;
        if (a.art.Seek(codice)) {
            prezzo = a.art.GetDouble("PREZZO_1");
            // The record is locked before the two fields are changed and released only after
            // Commit.
            a.art.Rlock(a.art.RecNo());
            somma(a.art, "GIACENZA", -quantita(n));
            somma(a.art, "PRO_SCA_QU", quantita(n));
            a.art.Commit();
            a.art.Unlock(0);
        }
        a.righe.AppendBlank();
        a.righe.ReplaceDouble("NUMERO", numero);
        a.righe.ReplaceDate("DATA", kData);
        a.righe.ReplaceDouble("CODCAUSA", a.causale);
        a.righe.ReplaceString("TIPO", QStringLiteral("A"));
        a.righe.ReplaceString("ARTICOLO", codice);
        a.righe.ReplaceString("IVA", QStringLiteral("22"));
        a.righe.ReplaceDouble("QTA", quantita(n));
        a.righe.ReplaceDouble("PREZZO", prezzo);
        a.righe.ReplaceDouble("IMPORTO", quantita(n) * prezzo);
        a.righe.ReplaceDouble("IMPXFAT", quantita(n) * prezzo);
        a.righe.ReplaceDouble("MMCC_MERCI", 70);
        a.righe.ReplaceDouble("SSSS_MERCI", 1);
        a.righe.Commit();
        a.righe.Unlock(0);
        // The total is gathered here, so the header and the TOTFAT record can be written only
        // after the loop.
        imponibile += quantita(n) * prezzo;
    }
    a.testate.AppendBlank();
    a.testate.ReplaceDouble("NUMERO", numero);
    a.testate.ReplaceDate("DATA", kData);
    a.testate.ReplaceDouble("CODCAUSA", a.causale);
    a.testate.ReplaceString("TIPOPAGCAS", QStringLiteral("CO"));
    a.testate.ReplaceDouble("TIMP", imponibile);
    // The 22% rate is fixed because each line is written with IVA code 22. A taxable total of 100
    // gives TIVA 22 and TGEN 122.
    a.testate.ReplaceDouble("TIVA", imponibile * 0.22);
    a.testate.ReplaceDouble("TGEN", imponibile * 1.22);
    a.testate.Commit();
    a.testate.Unlock(0);
    a.totfat.AppendBlank();
    a.totfat.ReplaceString("TIPO", QStringLiteral("IC"));
    a.totfat.ReplaceDate("DATA", kData);
    a.totfat.ReplaceDouble("NUMERO", numero);
    a.totfat.ReplaceDouble("CAUSAM", a.causale);
    a.totfat.ReplaceDouble("T_FATTURA", imponibile * 1.22);
    // One VAT code means one group, so only the first set of numbered fields is filled.
    a.totfat.ReplaceString("C_IVA1", QStringLiteral("22"));
    a.totfat.ReplaceDouble("T_IMP1", imponibile);
    a.totfat.ReplaceDouble("MMCC1", 70);
    a.totfat.ReplaceDouble("SSSS1", 1);
    a.totfat.ReplaceDouble("I_IMP1", imponibile);
    a.totfat.Commit();
    a.totfat.Unlock(0);
}

// The floor of a load: the header and its lines by seek and skip.
long letturaDiretta(Area &a, int numero)
{
    long letti = 0;
    // Collects something from each value read, so that the reads are really used and the caller
    // gets -1 if nothing came back.
    double controllo = 0;
    a.testate.Refresh();
    a.testate.SetOrder(1);
    if (!a.testate.Seek(Numero_con_spazi(numero, 6)))
        return -1;
    for (const char *campo : {"SIGLA", "NOTE", "TIPOPAGCAS", "SEZIONALE"})
        controllo += a.testate.GetTrimString(campo).size();
    controllo += a.testate.GetDouble("TGEN");
    a.righe.Refresh();
    a.righe.SetOrder(1);
    // The number alone is sought. The soft seek stops on a higher key when the receipt has no
    // lines, and the loop's test on NUMERO then ends at once with a count of 0.
    a.righe.SetSoftSeek(true);
    a.righe.Seek(Numero_con_spazi(numero, 6));
    a.righe.SetSoftSeek(false);
    a.art.SetOrder(1);
    for (; !a.righe.Eof() && a.righe.GetLong("NUMERO") == numero; a.righe.Skip(1)) {
        controllo += a.righe.GetTrimString("ARTICOLO").size() + a.righe.GetDouble("QTA") + a.righe.GetDouble("PREZZO") +
                     a.righe.GetDouble("IMPORTO");
        // The line's record number is noted before the article seek, and the table is put back on
        // it before Skip.
        const uint32_t riga = a.righe.RecNo();
        if (a.art.Seek(a.righe.GetTrimString("ARTICOLO")))
            controllo += a.art.RecNo();
        a.righe.Go(riga);
        ++letti;
    }
    return controllo > 0 ? letti : -1;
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
    const long ricevute = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 300;
    if (righe <= 0 || righe > kArticoli || ricevute <= 0 || ricevute > 99999) {
        std::fprintf(stderr, "uso: bench_ricevute [righe fino a %d] [ricevute] [cartella]\n", kArticoli);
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
            // The block ends the receipt object first and the area after it, before the reference
            // area is built in its own folder.
            Area a(radice / "nostro");
            Ricevuta_fiscale r;
            if (!r.Apri())
                return 1;
            // Measures Salva() alone and adds to the totals passed in, so it serves the single
            // save and the whole series. Time and calls are taken before a refusal is printed.
            // servizi holds the prompt texts, which are printed when a save fails.
            auto salvata = [&](double &tempo, FileCallCounts &chiamate) {
                const auto t = Orologio::now();
                const auto prima = fileCallCounts();
                const bool ok = r.Salva();
                tempo += secondi(t);
                sommaChiamate(chiamate, chiamateDa(prima));
                if (!ok)
                    std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
                return ok;
            };
            if (!entraRicevuta(a, r, 0, righe) || !salvata(salva, c_salva))
                return 1;
            // Taken now because the series below saves with the same object, and the record of the
            // big receipt is needed for the loads.
            const uint32_t grande = r.record_salvato;
            // Each receipt starts 20 articles after the previous one: receipt 0 uses 0 to 19,
            // receipt 1 uses 20 to 39. Entering the lines is outside the measurement.
            for (long f = 0; f < ricevute; ++f)
                if (!entraRicevuta(a, r, f * kRighe_serie, kRighe_serie) || !salvata(serie, c_serie))
                    return 1;
            const auto t = Orologio::now();
            const auto prima = fileCallCounts();
            // One clock covers the 50 loads, so the printed time is their sum.
            for (int i = 0; i < kCaricamenti; ++i) {
                if (!r.Carica_record(grande))
                    return 1;
                righe_caricate = long(r.Buffer().RecCount());
            }
            carica = secondi(t);
            c_carica = chiamateDa(prima);
            r.Nuovo();
            if (righe_caricate != righe)
                return 1;
        }
        double salva_rif = 0, serie_rif = 0, carica_rif = 0;
        {
            Area a(radice / "motore");
            auto t = Orologio::now();
            auto c = fileCallCounts();
            // Number 1 is the big receipt, read again by the loads below; the series therefore
            // starts at f + 2. Article ranges repeat those of our side.
            ricevutaDiretta(a, 1, 0, righe);
            salva_rif = secondi(t);
            c_salva_rif = chiamateDa(c);
            t = Orologio::now();
            c = fileCallCounts();
            for (long f = 0; f < ricevute; ++f)
                ricevutaDiretta(a, int(f + 2), f * kRighe_serie, kRighe_serie);
            serie_rif = secondi(t);
            c_serie_rif = chiamateDa(c);
            t = Orologio::now();
            c = fileCallCounts();
            // Each load must return as many lines as were written; the -1 for a missing header
            // also fails here.
            for (int i = 0; i < kCaricamenti; ++i)
                if (letturaDiretta(a, 1) != righe)
                    return 1;
            carica_rif = secondi(t);
            c_carica_rif = chiamateDa(c);
        }
        // The times are totals, while the calls are divided by lines, receipts or loads according
        // to the result.
        std::printf("ricevuta_salva: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld%s\n", salva, salva_rif,
                    salva / salva_rif, peakMb(), righe, campiChiamate(c_salva, c_salva_rif, double(righe)).c_str());
        std::printf("ricevute_serie: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f receipts=%ld%s\n", serie, serie_rif,
                    serie / serie_rif, peakMb(), ricevute,
                    campiChiamate(c_serie, c_serie_rif, double(ricevute)).c_str());
        std::printf("ricevuta_carica: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld loads=%d%s\n", carica,
                    carica_rif, carica / carica_rif, peakMb(), righe, kCaricamenti,
                    campiChiamate(c_carica, c_carica_rif, double(kCaricamenti)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
