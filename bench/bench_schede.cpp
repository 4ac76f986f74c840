// Production and filling sheets through their confirmation
// (Scheda_produzione::Conferma, Scheda_riempimento::Conferma): a sheet of
// many components exploded and confirmed, the same sheet re-confirmed
// (both movements reversed and posted again), a filling sheet drawing on
// three production sheets, and a series of sheets of 10 components.
//
//   bench_schede [components] [sheets] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first). The references are the floor: the same table
// writes (PRODUZIO, PRODUMOV, the MOVMAG headers and MOVDET lines, the
// articles' stock, QTAUTI, the counters) made directly through the engine
// without checks, locks and the posting journal. Lines:
//   scheda_conferma: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n>
//   scheda_riconferma: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n>
//   riempimento_conferma: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> sheets=3
//   schede_serie: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> sheets=<n> lines_s_ours=<n> lines_s_ref=<n>
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per line, per filling sheet, per sheet).

#include "area_bench.h"
#include "articoli_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/produzione/scheda_produzione.h"
#include "lib/produzione/scheda_riempimento.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#ifndef VORN_SCHEMA_DIR
// Runs the same jobs in two separately generated areas, first through the production and filling
// classes, then through schedaDiretta and riconfermaDiretta, which write the records with plain
// table calls. The jobs build on each other: the re-confirmation needs the first sheet, and the
// filling needs the three bulk sheets made before the series. Area prepares articles, causes and
// formulas alike for both sides and keeps the tables open. On the direct side the last movement
// number used travels from call to call by reference. Results are printed only after both sides
// have finished.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// Components of PROD-PICCOLO. The same constant is given to schedaDiretta and counted in the lines
// per second, so the two sides stay comparable when it changes.
constexpr int kRighe_serie = 10;
const QDate kData(2025, 3, 10);

// A generated area with its tables open. The four numbers at the end of the fields are record
// numbers in ARTICOLI, not codes: they serve directly for Go, Rlock and Scegli_prodotto, and stay
// 0 until the constructor has created the articles.
struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, cau{QStringLiteral("CAUSAMAG")}, mag{QStringLiteral("TAB_MAG")},
        iva{QStringLiteral("TAB_IVA")}, com{QStringLiteral("ARTCOM")}, pro{QStringLiteral("PRODUZIO")},
        pmov{QStringLiteral("PRODUMOV")}, mm{QStringLiteral("MOVMAG")}, md{QStringLiteral("MOVDET")};
    uint32_t grande = 0, piccolo = 0, sfuso = 0, confezione = 0;

    // Appends an article and returns its record number. The rate code 22 is the one the
    // constructor writes in TAB_IVA before any article is made.
    uint32_t articolo(const QString &codice, const char *um, double qtaxconf)
    {
        art.AppendBlank();
        art.ReplaceString("CODICE", codice);
        art.ReplaceString("ALIQUOTA", QStringLiteral("22"));
        art.ReplaceString("UNITA_MISU", QString::fromLatin1(um));
        art.ReplaceDouble("QTAXCONF", qtaxconf);
        art.Commit();
        return art.RecNo();
    }

    // Fills the tables in order of dependence: rate, causes, warehouse settings, articles,
    // formulas. Failure to create or open the area ends the program, so whoever holds an Area can
    // count on its tables being open.
    Area(const fs::path &radice, long componenti)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false, {&art, &cau, &mag, &iva, &com, &pro, &pmov, &mm, &md}, {}, catalogo, true))
            std::exit(1);
        iva.AppendBlank();
        iva.ReplaceString("CODICE", QStringLiteral("22"));
        iva.ReplaceDouble("ALIQUOTA", 22);
        iva.Commit();
        // Returns the record number of the new cause, and that number is what TAB_MAG stores as
        // the cause to use.
        auto causale = [&](const char *tipo, const char *giacenza) {
            cau.AppendBlank();
            cau.ReplaceString("TIPO", QString::fromLatin1(tipo));
            cau.ReplaceString("GIACENZA", QString::fromLatin1(giacenza));
            cau.Commit();
            return int(cau.RecNo());
        };
        const int carico = causale("C", "+"), scarico = causale("S", "-");
        // The settings record that schedaDiretta later reaches as record 1 to update the counters.
        // Production and filling share the same load and unload causes.
        mag.AppendBlank();
        mag.ReplaceDouble("CS_PRO_CA", carico);
        mag.ReplaceDouble("CS_PRO_SC", scarico);
        mag.ReplaceDouble("CS_RIE_CA", carico);
        mag.ReplaceDouble("CS_RIE_SC", scarico);
        mag.Commit();
        // The component articles must be created first: schedaDiretta finds component i at record
        // i + 1, and the four products appended afterwards leave those positions unchanged.
        creaArticoli(art);
        for (uint32_t r = 1; r <= art.RecCount(); ++r) {
            art.Go(r);
            // Costs run from 1 to 7 by record number: record 7 gets 1, record 13 gets 7. The stock
            // of a million easily covers the unloads; a series of 1000 sheets takes 1 of each
            // component per sheet, 1000 in all.
            art.ReplaceDouble("COSTO_ULT", 1 + r % 7);
            art.ReplaceDouble("GIACENZA", 1e6);
            art.Commit();
        }
        grande = articolo(QStringLiteral("PROD-GRANDE"), "KG", 0);
        piccolo = articolo(QStringLiteral("PROD-PICCOLO"), "KG", 0);
        sfuso = articolo(QStringLiteral("SFUSO"), "KG", 0);
        // Five kilograms per package, the figure that ties the 20 packages of the filling sheet to
        // the 100 kg drawn from the bulk product.
        confezione = articolo(QStringLiteral("CONF-5"), "PZ", 5);
        auto distinta = [&](const char *prodotto, long n) {
            for (long i = 0; i < n; ++i) {
                com.AppendBlank();
                com.ReplaceString("CODICEPRO", QString::fromLatin1(prodotto));
                com.ReplaceString("CODICECOM", codiceArticolo(i));
                // The quantities of a formula add up to one unit of product. With 50 components
                // each has 0.02, so a sheet of 100 needs 2 of each.
                com.ReplaceDouble("QTACOM", 1.0 / double(n));
                com.Commit();
            }
        };
        distinta("PROD-GRANDE", componenti);
        distinta("PROD-PICCOLO", kRighe_serie);
        distinta("SFUSO", 3);
        // These are the five tables written during the preparation; they are unlocked before any
        // sheet is confirmed.
        for (Tabella *t : {&art, &cau, &mag, &iva, &com})
            t->Unlock(0);
    }
};

// A sheet written straight through the engine: header, lines, the load
// and unload movements with the stock of their articles, the counters.
void schedaDiretta(Area &a, int numero, long componenti, int &movimento, uint32_t prodotto, double quantita)
{
    a.mag.Rlock(1);
    a.mag.Go(1);
    a.mag.ReplaceLong("N_PRODUZ", numero);
    // Two movements follow, so the counter moves on by two at once: starting from 0 it becomes 2,
    // with 1 for the load and 2 for the unload.
    a.mag.ReplaceLong("N_REGISTRA", movimento + 2);
    a.mag.Commit();
    a.mag.Unlock(0);
    for (long i = 0; i < componenti; ++i) {
        a.pmov.AppendBlank();
        a.pmov.ReplaceDouble("NUMERO", numero);
        a.pmov.ReplaceDate("DATA", kData);
        a.pmov.ReplaceString("PRODOTTO", codiceArticolo(i));
        a.pmov.ReplaceDouble("QTAOCC", quantita / double(componenti));
        a.pmov.Commit();
        a.pmov.Unlock(0);
    }
    for (int m = 0; m < 2; ++m) {
        // The first movement loads the product on one line, the second unloads the components on
        // one line each.
        const long linee = m == 0 ? 1 : componenti;
        for (long i = 0; i < linee; ++i) {
            a.md.AppendBlank();
            a.md.ReplaceDouble("N_REGISTRA", movimento + 1 + m);
            a.md.ReplaceDate("DATA_REG", kData);
            // The load line carries the fixed text PROD instead of the product's code;
            // riconfermaDiretta recognises the line by it.
            a.md.ReplaceString("ARTICOLO", m == 0 ? QStringLiteral("PROD") : codiceArticolo(i));
            a.md.ReplaceDouble("QTA", quantita);
            a.md.Commit();
            a.md.Unlock(0);
            // The product is reached by the record number passed in, component i by its position:
            // i = 0 is record 1. The remainder keeps the number within the generated articles.
            const uint32_t r = m == 0 ? prodotto : uint32_t(i % kArticoli) + 1;
            a.art.Rlock(r);
            a.art.Go(r);
            // With a quantity of 100 and 50 components, the product gains 100 and each component
            // loses 2. The article stays locked from before the read until after the commit.
            somma(a.art, "GIACENZA", m == 0 ? quantita : -quantita / double(componenti));
            a.art.Commit();
            a.art.Unlock(r);
        }
        a.mm.AppendBlank();
        a.mm.ReplaceDouble("N_REGISTRA", movimento + 1 + m);
        a.mm.ReplaceDate("DATA_REG", kData);
        a.mm.Commit();
        a.mm.Unlock(0);
    }
    // The caller's variable moves on as well, so the next sheet continues the numbering instead of
    // using the same two numbers again.
    movimento += 2;
    a.pro.AppendBlank();
    a.pro.ReplaceDouble("NUMERO", numero);
    a.pro.ReplaceDate("DATA", kData);
    a.pro.ReplaceDouble("QTA", quantita);
    a.pro.Commit();
    a.pro.Unlock(0);
}

// The floor of a re-confirmation: the stored movements' lines and headers
// deleted with their stock taken back, then written again.
void riconfermaDiretta(Area &a, long componenti, int &movimento, uint32_t prodotto)
{
    // Relies on MOVDET holding just the first sheet: record 1 is the load line and the components
    // follow in order. Calling this after other sheets would delete their lines too and match them
    // to the wrong articles.
    for (uint32_t r = 1; r <= a.md.RecCount(); ++r) {
        a.md.Go(r);
        if (a.md.IsDeleted())
            continue;
        a.md.Rlock(r);
        a.md.Delete();
        a.md.Commit();
        a.md.Unlock(r);
        // Record 2 belongs to article 1, record 3 to article 2, and so on. The test on PROD has to
        // come first, because for record 1 the unsigned r - 2 would wrap round to a huge number.
        const uint32_t art = a.md.GetTrimString("ARTICOLO") == u"PROD" ? prodotto : (r - 2) % kArticoli + 1;
        a.art.Rlock(art);
        a.art.Go(art);
        somma(a.art, "GIACENZA", 1);
        a.art.Commit();
        a.art.Unlock(art);
    }
    for (uint32_t r = 1; r <= a.mm.RecCount(); ++r) {
        a.mm.Go(r);
        a.mm.Rlock(r);
        a.mm.Delete();
        a.mm.Commit();
        a.mm.Unlock(r);
    }
    for (uint32_t r = 1; r <= a.pmov.RecCount(); ++r) {
        a.pmov.Go(r);
        a.pmov.Rlock(r);
        a.pmov.ReplaceDouble("QTAOCC", 2);
        a.pmov.Commit();
        a.pmov.Unlock(r);
    }
    // Writes sheet 1 again with the doubled quantity the other side also confirms. movimento is 2
    // at this point, so the new movements are 3 and 4.
    schedaDiretta(a, 1, componenti, movimento, prodotto, 200);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long componenti = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 50;
    const long schede = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1000;
    // Each component needs its own article, hence the limit at kArticoli. Arguments that are not
    // numbers become 0 and get the usage line.
    if (componenti <= 0 || componenti > kArticoli || schede <= 0 || schede > 99999) {
        std::fprintf(stderr, "uso: bench_schede [componenti fino a %d] [schede] [cartella]\n", kArticoli);
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 3 ? fs::path(argv[3]) : fs::path(temporanea.path().toStdString());
    if (argc > 3) {
        std::error_code ec;
        // Everything in the given folder is deleted. The error code form keeps a file system
        // failure from ending the program with an exception.
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    // Messages raised during a sheet are collected by servizi instead of being shown, so a failed
    // step prints them here and its 1 becomes the exit code.
    auto errore = [&] {
        std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
        return 1;
    };
    try {
        double conferma = 0, riconferma = 0, riempimento = 0, serie = 0;
        FileCallCounts c_conf, c_ric, c_rie, c_serie, r_conf, r_ric, r_rie, r_serie;
        {
            // The area lives in this block, so its tables are released before the second area is
            // built. The inner block does the same for the production sheet before the filling
            // sheet is opened.
            Area a(radice / "nostro", componenti);
            {
                Scheda_produzione s;
                if (!s.Apri(false))
                    return 1;
                s.data = kData;
                // Timing starts after Apri, so opening the tables is not counted; choosing the
                // product, exploding it and confirming are.
                auto t = Orologio::now();
                auto c = fileCallCounts();
                s.Scegli_prodotto(a.grande);
                s.quantita = 100;
                if (!s.Esplodi() || !s.Conferma())
                    return errore();
                conferma = secondi(t);
                c_conf = chiamateDa(c);
                const int numero = s.numero_salvato;
                // The saved sheet is loaded back by its number and date before the clock restarts,
                // so the loading stays out of the re-confirmation time.
                if (!s.Carica(numero, kData))
                    return errore();
                t = Orologio::now();
                c = fileCallCounts();
                s.Abilita();
                // From 100 to 200: with 50 components the need of each goes from 2 to 4, so what
                // is posted again differs from what was reversed.
                s.Ricalcola_quantita(200);
                if (!s.Conferma())
                    return errore();
                riconferma = secondi(t);
                c_ric = chiamateDa(c);
                // Three production sheets of the bulk product, then the series.
                for (int i = 0; i < 3; ++i) {
                    s.data = kData;
                    s.Scegli_prodotto(a.sfuso);
                    s.quantita = 40;
                    if (!s.Esplodi() || !s.Conferma())
                        return errore();
                }
                t = Orologio::now();
                c = fileCallCounts();
                // One sheet object serves the whole series; date, product and quantity are set
                // anew each time before the explosion.
                for (long f = 0; f < schede; ++f) {
                    s.data = kData;
                    s.Scegli_prodotto(a.piccolo);
                    s.quantita = 10;
                    if (!s.Esplodi() || !s.Conferma())
                        return errore();
                }
                serie = secondi(t);
                c_serie = chiamateDa(c);
            }
            Scheda_riempimento r;
            if (!r.Apri(false))
                return 1;
            r.data = kData;
            const auto t = Orologio::now();
            const auto c = fileCallCounts();
            // The three bulk sheets confirmed above must be exactly the ones offered; any other
            // number stops the run, as the filling would no longer be the job the reference stands
            // for.
            if (!r.Scegli_prodotto(QStringLiteral("SFUSO")) || r.produzioni.size() != 3)
                return errore();
            for (size_t i = 0; i < 3; ++i)
                r.Seleziona(i);
            r.Scegli_articolo(0, QStringLiteral("CONF-5"));
            // 20 packages of 5 kg need 100 kg, within the 120 kg of the three sheets of 40. The
            // value is written straight into the row, so Calcola_righe has to run before the
            // confirmation.
            r.righe[0].totcon = 20;
            r.Calcola_righe();
            if (!r.Conferma())
                return errore();
            riempimento = secondi(t);
            c_rie = chiamateDa(c);
        }
        double conferma_rif = 0, riconferma_rif = 0, riempimento_rif = 0, serie_rif = 0;
        {
            // A fresh area, so the direct writes start from the same stock and tables as the other
            // side did, with movement numbers from zero.
            Area a(radice / "motore", componenti);
            int movimento = 0;
            auto t = Orologio::now();
            auto c = fileCallCounts();
            schedaDiretta(a, 1, componenti, movimento, a.grande, 100);
            conferma_rif = secondi(t);
            r_conf = chiamateDa(c);
            t = Orologio::now();
            c = fileCallCounts();
            riconfermaDiretta(a, componenti, movimento, a.grande);
            riconferma_rif = secondi(t);
            r_ric = chiamateDa(c);
            // Sheets 2, 3 and 4, written outside the timed stretches as on the other side; the
            // series then numbers its sheets from 5.
            for (int i = 0; i < 3; ++i)
                schedaDiretta(a, 2 + i, 3, movimento, a.sfuso, 40);
            t = Orologio::now();
            c = fileCallCounts();
            for (long f = 0; f < schede; ++f)
                schedaDiretta(a, int(5 + f), kRighe_serie, movimento, a.piccolo, 10);
            serie_rif = secondi(t);
            r_serie = chiamateDa(c);
            // A filling sheet: its two movements, the three QTAUTI, its record.
            t = Orologio::now();
            c = fileCallCounts();
            // First the load of 20 packages, then the unload of 100 kg of bulk product. movimento
            // is only read here, since no later movement takes a number.
            for (int m = 0; m < 2; ++m) {
                a.md.AppendBlank();
                a.md.ReplaceDouble("N_REGISTRA", movimento + 1 + m);
                a.md.ReplaceDate("DATA_REG", kData);
                a.md.ReplaceDouble("QTA", m == 0 ? 20 : 100);
                a.md.Commit();
                a.md.Unlock(0);
                const uint32_t r = m == 0 ? a.confezione : a.sfuso;
                a.art.Rlock(r);
                a.art.Go(r);
                somma(a.art, "GIACENZA", m == 0 ? 20 : -100);
                a.art.Commit();
                a.art.Unlock(r);
                a.mm.AppendBlank();
                a.mm.ReplaceDouble("N_REGISTRA", movimento + 1 + m);
                a.mm.ReplaceDate("DATA_REG", kData);
                a.mm.Commit();
                a.mm.Unlock(0);
            }
            for (uint32_t p = 2; p <= 4; ++p) {
                a.pro.Rlock(p);
                a.pro.Go(p);
                somma(a.pro, "QTAUTI", p == 4 ? 20 : 40);
                a.pro.Commit();
                a.pro.Unlock(p);
            }
            Tabella rie(QStringLiteral("RIEMPIME"));
            if (!Apri_archivi(false, {&rie}, {}, a.catalogo, true))
                return 1;
            rie.AppendBlank();
            rie.ReplaceDouble("NUMERO", 1);
            rie.ReplaceDate("DATA", kData);
            rie.ReplaceDouble("TOTALEKG", 100);
            rie.Commit();
            rie.Unlock(0);
            riempimento_rif = secondi(t);
            r_rie = chiamateDa(c);
        }
        // Each sheet of the series counts its 10 components and the product's load line: 1000
        // sheets make 11000 lines.
        const double linee_serie = double(schede) * (kRighe_serie + 1);
        // The calls are divided by the components plus the product's line, 51 for 50 components,
        // while lines= prints the components alone.
        std::printf("scheda_conferma: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld%s\n", conferma, conferma_rif,
                    conferma / conferma_rif, peakMb(), componenti,
                    campiChiamate(c_conf, r_conf, double(componenti + 1)).c_str());
        std::printf("scheda_riconferma: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld%s\n", riconferma,
                    riconferma_rif, riconferma / riconferma_rif, peakMb(), componenti,
                    campiChiamate(c_ric, r_ric, double(componenti + 1)).c_str());
        std::printf("riempimento_conferma: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f sheets=3%s\n", riempimento,
                    riempimento_rif, riempimento / riempimento_rif, peakMb(), campiChiamate(c_rie, r_rie, 1.0).c_str());
        std::printf("schede_serie: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f sheets=%ld lines_s_ours=%.0f "
                    "lines_s_ref=%.0f%s\n",
                    serie, serie_rif, serie / serie_rif, peakMb(), schede, linee_serie / serie, linee_serie / serie_rif,
                    campiChiamate(c_serie, r_serie, double(schede)).c_str());
    } catch (const TableError &e) {
        // Table failures from either side arrive here as exceptions, with the name of the file
        // concerned; no result line has been printed by then unless the failure came while
        // printing.
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
