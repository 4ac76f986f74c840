// Workshop acceptance coupons through their save (Tagliando::Salva): many
// coupons of 20 article lines in a row, each with a new automatic number.
//
//   bench_tagliandi [coupons] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first). The reference is the floor: the same table
// updates (TAGLIDET lines, the articles' IMPE_PROD found by code, the
// counter, the TAGLIAND header) made directly through the engine without
// checks, locks and the posting journal. Line:
//   tagliando_salva: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> coupons=<n> lines=<n>
// followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per coupon).

#include "area_bench.h"
#include "articoli_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/officina/tagliando.h"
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

// Also the step between the first articles of successive coupons, so neighbouring coupons share no
// article until the modulo in main wraps.
constexpr int kRighe = 20;
// Falls in 2025, the only year the area is created for.
const QDate kData(2025, 3, 10);

// A freshly generated area with its tables open. Each side of the comparison builds its own under
// a different folder, so both start from the same contents and neither sees the other's rows.
struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, mag{QStringLiteral("TAB_MAG")}, iva{QStringLiteral("TAB_IVA")},
        testate{QStringLiteral("TAGLIAND")}, righe{QStringLiteral("TAGLIDET")};

    explicit Area(const fs::path &radice)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false, {&art, &mag, &iva, &testate, &righe}, {}, catalogo, true))
            std::exit(1);
        // The only TAB_MAG row. tagliandoDiretto reaches it as record 1 and writes the coupon
        // number into LAVORAZION, so the row has to exist before the first coupon.
        mag.AppendBlank();
        mag.ReplaceDouble("LAVORAZION", 0);
        mag.Commit();
        // Every coupon line carries the VAT code 22, which needs this row to refer to.
        iva.AppendBlank();
        iva.ReplaceString("CODICE", QStringLiteral("22"));
        iva.ReplaceDouble("ALIQUOTA", 22);
        iva.Commit();
        creaArticoli(art);
        for (Tabella *t : {&art, &mag, &iva})
            t->Unlock(0);
    }
};

// Cycles through 1 to 9 by article number: n = 20 gives 1 + 2 = 3. Both sides call it, so they
// write equal quantities.
double quantita(long n)
{
    return double(1 + n % 9);
}
// Cycles through 5 to 44: n = 20 gives 25, and with a quantity of 3 the line amounts to 75. Whole
// numbers keep the totals exact in a double.
double prezzo(long n)
{
    return double(5 + n % 40);
}

// The coupon entered as the form does; the save is timed apart.
bool entraTagliando(Tagliando &t, long prima)
{
    // One Tagliando serves for all the coupons, so it is reset before the header is filled in.
    t.Nuovo();
    Testata_tagliando &h = t.testata;
    h.data = kData;
    h.nominativo = QStringLiteral("ANNA NERI");
    h.telefono = QStringLiteral("333 1234567");
    h.oggetto = QStringLiteral("TOSAERBA");
    for (long n = prima; n < prima + kRighe; ++n) {
        Riga_tagliando r;
        r.articolo = codiceArticolo(n);
        r.iva = QStringLiteral("22");
        r.qta = quantita(n);
        r.prezzo = prezzo(n);
        // A refused line ends the entry at once, and main then stops without saving the coupon.
        if (!t.Aggiungi(r))
            return false;
    }
    return true;
}

// One coupon written straight through the engine.
void tagliandoDiretto(Area &a, int numero, long prima)
{
    // The number comes from the caller, so the counter is overwritten and not read first. Its row
    // is released before the lines are written.
    a.mag.Rlock(1);
    a.mag.Go(1);
    a.mag.ReplaceLong("LAVORAZION", numero);
    a.mag.Commit();
    a.mag.Unlock(0);
    a.art.SetOrder(1);
    // Summed while the lines are written, which is why the header carrying TIMP comes last. From
    // article 0 the first two lines give 1 * 5 + 2 * 6 = 17.
    double imponibile = 0;
    for (long n = prima; n < prima + kRighe; ++n) {
        const QString codice = codiceArticolo(n);
        a.righe.AppendBlank();
        a.righe.ReplaceDouble("NUMERO", numero);
        a.righe.ReplaceDate("DATA", kData);
        a.righe.ReplaceString("TIPO", QStringLiteral("A"));
        a.righe.ReplaceString("ARTICOLO", codice);
        a.righe.ReplaceString("IVA", QStringLiteral("22"));
        a.righe.ReplaceDouble("QTA", quantita(n));
        a.righe.ReplaceDouble("PREZZO", prezzo(n));
        a.righe.ReplaceDouble("IMPORTO", quantita(n) * prezzo(n));
        a.righe.Commit();
        a.righe.Unlock(0);
        imponibile += quantita(n) * prezzo(n);
        // An article that is not found is passed over; its coupon line is already written and
        // stays.
        if (a.art.Seek(codice)) {
            a.art.Rlock(a.art.RecNo());
            somma(a.art, "IMPE_PROD", quantita(n));
            a.art.Commit();
            a.art.Unlock(0);
        }
    }
    a.testate.AppendBlank();
    a.testate.ReplaceDouble("NUMERO", numero);
    a.testate.ReplaceDate("DATA", kData);
    a.testate.ReplaceString("STATO", QStringLiteral("I"));
    a.testate.ReplaceString("NOMINATIVO", QStringLiteral("ANNA NERI"));
    a.testate.ReplaceString("TELEFONO", QStringLiteral("333 1234567"));
    a.testate.ReplaceString("OGGETTO", QStringLiteral("TOSAERBA"));
    a.testate.ReplaceDouble("TIMP", imponibile);
    a.testate.Commit();
    a.testate.Unlock(0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    // Declared after sessione, so it is destroyed first and never outlives the session it refers
    // to.
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    // Text that is not a number converts to 0 and ends in the usage message.
    const long tagliandi = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    if (tagliandi <= 0 || tagliandi > 99999) {
        std::fprintf(stderr, "uso: bench_tagliandi [tagliandi] [cartella]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 2 ? fs::path(argv[2]) : fs::path(temporanea.path().toStdString());
    if (argc > 2) {
        std::error_code ec;
        // The folder itself goes with its contents, hence the creation that follows.
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        double serie = 0, serie_rif = 0;
        FileCallCounts c_serie, c_serie_rif;
        {
            Area a(radice / "nostro");
            Tagliando t;
            if (!t.Apri())
                return 1;
            for (long f = 0; f < tagliandi; ++f) {
                // The first article is at most kArticoli - 21, so the twentieth is at most
                // kArticoli - 2 and the codes stay within range.
                if (!entraTagliando(t, (f * kRighe) % (kArticoli - kRighe)))
                    return 1;
                // Started after the entry, so Nuovo and Aggiungi count neither in the time nor in
                // the calls.
                const auto inizio = Orologio::now();
                const auto prima = fileCallCounts();
                const bool ok = t.Salva();
                serie += secondi(inizio);
                sommaChiamate(c_serie, chiamateDa(prima));
                if (!ok) {
                    // The prompts collected by the scripted services tell why the save was
                    // refused.
                    std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
                    return 1;
                }
            }
            t.Nuovo();
        }
        {
            Area a(radice / "motore");
            const auto inizio = Orologio::now();
            const auto prima = fileCallCounts();
            // Coupon numbers run from 1, and the articles follow the same sequence as in the other
            // loop.
            for (long f = 0; f < tagliandi; ++f)
                tagliandoDiretto(a, int(f + 1), (f * kRighe) % (kArticoli - kRighe));
            serie_rif = secondi(inizio);
            c_serie_rif = chiamateDa(prima);
        }
        // Times are totals over all coupons, while the calls are divided by their number; lines is
        // the count per coupon.
        std::printf("tagliando_salva: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f coupons=%ld lines=%d%s\n", serie,
                    serie_rif, serie / serie_rif, peakMb(), tagliandi, kRighe,
                    campiChiamate(c_serie, c_serie_rif, double(tagliandi)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
