// The price-list package both ways over N articles with lists 8 to 30: the
// package written (the selection walk, _ARTTRA with its 118 fields, the
// code tables, the archive) against a bare copy of the same records into a
// table of the package's layout, packed the same way; then the package applied to an empty
// installation (every article and LISTINI record appended in one posting
// bracket, the tables held exclusive, the variation records of the watched
// list) against bare appends of the same records and variation records,
// flushed.
//
//   bench_pacchetto_listini [articles]
//
//   pacchetto_listini_scrittura: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> ...
//   pacchetto_listini_aggiornamento: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> ...

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/scambio/aggiorna_listini.h"
#include "lib/scambio/pacchetto_listini.h"
#include "misure.h"
#include "platform/ui/scripted_services.h"
#include "platform/zip/zip_archive.h"

#include <QCoreApplication>
#include <QDir>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#ifndef VORN_SCHEMA_DIR
// This fallback is a relative path, so it resolves against the directory the bench is started
// from.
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

QString q(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

// Walks the package's field list once and pushes name, type, width and decimals together, so entry
// i of the four lists describes the same field. The write floor creates its _COPIA table from
// this, which gives it rows of the same width as the package's.
Nuova_tabella_lavoro strutturaArttra(const QString &cartella, const QString &file)
{
    Nuova_tabella_lavoro n{.cartella = cartella, .file = file};
    for (const Campo_pacchetto &c : Campi_arttra()) {
        n.nomi << QString::fromStdString(c.nome);
        n.tipi.push_back(c.tipo);
        n.larghezze.push_back(c.larghezza);
        n.decimali.push_back(c.decimali);
    }
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ui::ScriptedServices servizi;
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    // The count drives the generators and is also what the results are checked against further
    // down, so both passes must handle exactly this many articles.
    const uint32_t articoli = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u;
    // The process id keeps two benches running at once in separate trees; the removal below clears
    // what an earlier process with the same id may have left.
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_paclis_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "trasferimento");
    const QString cartella = q(base / "trasferimento" / "LISTINI"),
                  archivio = q(base / "trasferimento" / "Listini.Zip");

    // The sender: articles in 20 groups, each with its lists 8 to 30.
    std::vector<fs::path> anni;
    // The generators and Apri_archivi name tables without a path, so each creaAreaBench call has
    // to come before the work meant for its installation.
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base / "sede", {2025}, anni))
        return 1;
    // Seven padded digits, so 42 becomes ART-0000042. Text order then equals number order, and the
    // range from codice(0) to codice(articoli - 1) used for the export takes in all the articles,
    // as long as the numbers fit in seven digits.
    auto codice = [](uint32_t i) { return QStringLiteral("ART-%1").arg(i, 7, 10, QLatin1Char('0')); };
    if (!vorn::bench::generaTabella(QStringLiteral("ARTICOLI"), articoli,
                                    [&](Tabella &t, uint32_t i) {
                                        t.ReplaceString("CODICE", codice(i));
                                        t.ReplaceString("DESC", QStringLiteral("ARTICOLO %1").arg(i));
                                        // Yields G0 to G19, the same twenty codes the GRUPPI table
                                        // gets below, so every article's group exists.
                                        t.ReplaceString("GRUPPO", QStringLiteral("G%1").arg(i % 20));
                                        t.ReplaceString("ALIQUOTA", QStringLiteral("22"));
                                        // Article 250 gets 10 + 3 + 50 = 63 in list 3. No price is
                                        // zero, list 3 included, which is the one the receiver
                                        // watches.
                                        for (int n = 1; n <= 7; ++n)
                                            t.ReplaceDouble("PREZZO_" + std::to_string(n), 10.0 + n + i % 100);
                                    }) ||
        !vorn::bench::generaTabella(QStringLiteral("LISTINI"), articoli,
                                    [&](Tabella &t, uint32_t i) {
                                        // Same code as the article, one record each: this is the
                                        // key that joins the two tables when the package is
                                        // written and in the floor's Seek.
                                        t.ReplaceString("CODICE", codice(i));
                                        for (int n = 8; n <= 30; ++n)
                                            t.ReplaceDouble("PREZZO_" + std::to_string(n), 20.0 + n + i % 50);
                                    }) ||
        !vorn::bench::generaTabella(QStringLiteral("GRUPPI"), 20, [](Tabella &t, uint32_t i) {
            t.ReplaceString("CODICE", QStringLiteral("G%1").arg(i));
            t.ReplaceString("DESC", QStringLiteral("GRUPPO %1").arg(i));
        }))
        return 1;

    double ours_out = 0, ref_out = 0;
    FileCallCounts c_out, c_rif_out;
    {
        Tabella art(QStringLiteral("ARTICOLI")), lis(QStringLiteral("LISTINI")), agg(QStringLiteral("ARTAGG")),
            note(QStringLiteral("ARTNOTE")), gru(QStringLiteral("GRUPPI")), tst(QStringLiteral("TIPOSTMA")),
            ttp(QStringLiteral("TIPOPROD")), cla(QStringLiteral("CLASSI")), tabm2(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {&art, &lis, &agg, &note, &gru, &tst, &ttp, &cla}, {}, tabm2, true))
            return 1;
        // Counters and clock are read after the tables are open, so opening them is charged to
        // neither side.
        FileCallCounts prima = fileCallCounts();
        auto t0 = Orologio::now();
        Esito_pacchetto_listini e;
        // The article count is compared as well as the return value, so a run that exported only
        // part of the range stops here and never prints a time.
        if (!Scrivi_pacchetto_listini({art, lis, agg, note, gru, tst, ttp, cla},
                                      {.da = codice(0), .a = codice(articoli - 1)}, cartella, archivio, e) ||
            e.articoli != int(articoli)) {
            std::fprintf(stderr, "%s (%d)\n", qPrintable(e.errore), e.articoli);
            return 1;
        }
        ours_out = secondi(t0);
        c_out = chiamateDa(prima);
        // The floor: the same records copied into a table of the layout.
        Tabella copia(QStringLiteral("_COPIA"));
        // Creating and opening the copy stays outside the timed part, which starts again at the
        // two lines after this check.
        if (!Crea_tabella_lavoro(copia, strutturaArttra(q(base), QStringLiteral("_COPIA.DBF"))) ||
            !Apri_file_tabella(copia, true, QStringLiteral("_COPIA.DBF"), {}, q(base), false))
            return 1;
        prima = fileCallCounts();
        t0 = Orologio::now();
        // Sets the order the article walk follows; the one on lis is what the Seek by CODICE
        // searches, so both must be set before the loop.
        art.SetOrder(1);
        lis.SetOrder(1);
        for (art.GoTop(); !art.Eof(); art.Skip()) {
            copia.AppendBlank();
            // The article and its LISTINI record go into the same appended row, one after the
            // other. When the Seek finds nothing, the row keeps the article's data alone.
            Copia_record(copia, art, false);
            if (lis.Seek(art.GetString("CODICE")))
                Copia_record(copia, lis, false);
            copia.Commit();
        }
        // Packed as ours packs its tables.
        copia.Close();
        // The table is closed first because the archive reads it as a file. Closing the writer is
        // inside the timed part too, so the floor pays for a finished archive.
        zip::ZipWriter w;
        zip::Progress p;
        if (!w.create(base / "copia.zip") || !w.addFiles(base, {QStringLiteral("_COPIA.DBF")}, false) || !w.close(p))
            return 1;
        ref_out = secondi(t0);
        c_rif_out = chiamateDa(prima);
    }

    // The receiver: an empty installation watching list 3.
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base / "negozio", {2025}, anni) ||
        !vorn::bench::generaTabella(QStringLiteral("TAB_MAG"), 1,
                                    [](Tabella &t, uint32_t) { t.ReplaceDouble("STA_CON1", 3); }) ||
        !vorn::bench::generaTabella(QStringLiteral("TAB_IVA"), 1, [](Tabella &t, uint32_t) {
            // The code matches the ALIQUOTA given to every article, and its rate of 22 is where
            // the floor's factor 1.22 comes from.
            t.ReplaceString("CODICE", QStringLiteral("22"));
            t.ReplaceDouble("ALIQUOTA", 22);
        }))
        return 1;
    const QString arrivo = q(base / "arrivo");
    QString errore;
    // Unpacking happens before the clock starts, so the update time covers only applying the
    // tables. The extracted folder is read again by the floor below.
    if (!Estrai_pacchetto_listini(archivio, arrivo, false, errore)) {
        std::fprintf(stderr, "%s\n", qPrintable(errore));
        return 1;
    }
    double ours_in = 0, ref_in = 0;
    FileCallCounts c_in, c_rif_in;
    {
        // The position matters: the update call takes these tables as t[0] to t[9], so a change of
        // order here must be repeated there.
        Tabella t[10] = {Tabella(QStringLiteral("ARTICOLI")), Tabella(QStringLiteral("LISTINI")),
                         Tabella(QStringLiteral("GRUPPI")),   Tabella(QStringLiteral("TIPOSTMA")),
                         Tabella(QStringLiteral("TIPOPROD")), Tabella(QStringLiteral("CLASSI")),
                         Tabella(QStringLiteral("ARTNOTE")),  Tabella(QStringLiteral("ARTAGG")),
                         Tabella(QStringLiteral("TAB_IVA")),  Tabella(QStringLiteral("TAB_MAG"))};
        Tabella tabm2(QStringLiteral("TABM2")), mod(QStringLiteral("_ARTMOD"));
        std::vector<Tabella *> tutte;
        for (Tabella &x : t)
            tutte.push_back(&x);
        const QString comune = Sessione_corrente().Area_comune_2;
        // The conditions run left to right: _ARTMOD has to be created before it can be opened.
        if (!Apri_archivi(false, tutte, {}, tabm2, true) || !Crea_tabella_lavoro(mod, Struttura_artmod(comune)) ||
            !Apri_file_tabella(mod, true, QStringLiteral("_ARTMOD.DBF"), {}, comune, false))
            return 1;
        const FileCallCounts prima = fileCallCounts();
        const auto t0 = Orologio::now();
        Esito_aggiorna_listini e;
        // The installation starts without articles and all have a list 3 price, so each must count
        // once as new and once as a difference. For 100,000 articles both figures must be 100,000.
        if (!Aggiorna_da_pacchetto_listini({t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], mod}, arrivo,
                                           e) ||
            e.articoli_nuovi != int(articoli) || e.differenze != int(articoli)) {
            std::fprintf(stderr, "%s (%d nuovi, %d differenze)\n", qPrintable(e.errore), e.articoli_nuovi,
                         e.differenze);
            return 1;
        }
        ours_in = secondi(t0);
        c_in = chiamateDa(prima);
    }
    // The floor: the same records appended bare into a third installation.
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base / "pavimento", {2025}, anni))
        return 1;
    {
        Tabella art(QStringLiteral("ARTICOLI")), lis(QStringLiteral("LISTINI")), tabm2(QStringLiteral("TABM2"));
        Tabella pacchetto(QStringLiteral("_ARTTRA")), mod(QStringLiteral("_ARTMOD"));
        const QString comune = Sessione_corrente().Area_comune_2;
        // The source is the _ARTTRA that was extracted for the receiver, so both sides start from
        // the same rows, while the destination is a fresh area without the articles just added.
        if (!Apri_archivi(true, {&art, &lis}, {}, tabm2, true) ||
            !Apri_file_tabella(pacchetto, true, QStringLiteral("_ARTTRA.DBF"), {}, arrivo, false) ||
            !Crea_tabella_lavoro(mod, Struttura_artmod(comune)) ||
            !Apri_file_tabella(mod, true, QStringLiteral("_ARTMOD.DBF"), {}, comune, false))
            return 1;
        const FileCallCounts prima = fileCallCounts();
        const auto t0 = Orologio::now();
        for (pacchetto.GoTop(); !pacchetto.Eof(); pacchetto.Skip()) {
            art.AppendBlank();
            // One package row is split over two tables: this copy fills the article, the one below
            // its LISTINI record. No Seek for an existing code is made, as the area is empty.
            Copia_record(art, pacchetto, false);
            art.Commit();
            lis.AppendBlank();
            Copia_record(lis, pacchetto, false);
            lis.Commit();
            // The variation record of the watched list 3, as ours writes it.
            mod.AppendBlank();
            mod.ReplaceString("CODICE", pacchetto.GetTrimString("CODICE"));
            mod.ReplaceString("DESC", pacchetto.GetTrimString("DESC"));
            for (int n = 1; n <= 7; ++n) {
                mod.ReplaceDouble("PREZZO_" + std::to_string(n) + "V",
                                  pacchetto.GetDouble("PREZZO_" + std::to_string(n)));
                mod.ReplaceDouble("SCONTOL_" + std::to_string(n) + "V",
                                  pacchetto.GetDouble("SCONTOL_" + std::to_string(n)));
            }
            // The rate is written in instead of looked up, which holds because every generated
            // article has ALIQUOTA 22. Article 250 with 63 in list 3 gives 76.86, stored in both
            // price fields.
            const double l = pacchetto.GetDouble("PREZZO_3") * 1.22;
            mod.ReplaceDouble("PREZZO_I", l);
            mod.ReplaceDouble("PREZZO_D", l);
            mod.ReplaceString("CODIVA", pacchetto.GetTrimString("ALIQUOTA"));
            mod.Commit();
        }
        // On disk, as ours is before its journal goes.
        art.Flush();
        lis.Flush();
        mod.Flush();
        // Read after the three flushes, so their cost is part of the reference time.
        ref_in = secondi(t0);
        c_rif_in = chiamateDa(prima);
    }
    // Both lines are printed after all the passes have run, so the peak memory covers the whole
    // process, floors included, and not the single pass named on the line.
    std::printf("pacchetto_listini_scrittura: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f articles=%u %s\n", ours_out,
                ref_out, ours_out / ref_out, peakMb(), articoli, campiChiamate(c_out, c_rif_out, articoli).c_str());
    std::printf("pacchetto_listini_aggiornamento: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f articles=%u %s\n", ours_in,
                ref_in, ours_in / ref_in, peakMb(), articoli, campiChiamate(c_in, c_rif_in, articoli).c_str());
    // Reached only when every step and check succeeded; an earlier return leaves the tree in the
    // temporary directory.
    fs::remove_all(base);
    return 0;
}
