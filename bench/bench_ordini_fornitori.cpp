// Supplier orders through their own routines (Ordine_fornitore): the save
// and the reload of one order of many lines; and the article selection of
// the order (Cerca_articoli_fornitore) over a generated article file.
//
//   bench_ordini_fornitori [lines] [articles] [folder]
//
// The areas are generated from schema/ in a temporary folder (or the folder
// given, emptied first). References, measured in the same run:
//   - save: the floor of the same table updates (ORDMOVF lines, ORDINATO,
//     COSTO_ORD, DATA_C_ORD and DATA_O_CON on ARTICOLI, the ORDFOR header,
//     N_ORDFOR) made directly through the engine, without checks, locks
//     waited for, the posting journal and the shared routines;
//   - load: the lines read by a seek and a walk of ORDMOVF;
//   - selection: the bare SQL query of the search (the same statement and
//     values through SqlConnection, every row read), without the list
//     buffer and the per-article figures.
// Lines:
//   ordine_fornitore_salva: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n>
//   ordine_fornitore_carica: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n>
//   selezione_articoli_fornitore: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> articles=<n> rows=<n>
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per line, or per article of the file; SQLite's
// own file calls counted in through the counting VFS).

#include "area_bench.h"
#include "chiamate.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/ordini/ordini_fornitori.h"
#include "lib/ordini/selezione_articoli_fornitore.h"
#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#ifndef VORN_SCHEMA_DIR
// Without a definition from the build, the schema folder is looked up relative to the working
// directory.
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

// Also the upper limit for the order's lines, checked in main, so within one order each line has a
// different article.
constexpr int kArticoliOrdine = 2000;
const QDate kData(2025, 3, 10);

// Codes go up in steps of 7 from 11: n = 0 gives ART-000011, n = 1 gives ART-000018 and n = 1999
// gives ART-014004. From n = 2000 the sequence starts again. Both the area and the two saves take
// their codes from here, so a line's article exists in the file.
QString codiceOrdine(long n)
{
    return QStringLiteral("ART-%1").arg((n % kArticoliOrdine) * 7 + 11, 6, 10, QLatin1Char('0'));
}

// The area of the order: settings, VAT 22 and the articles.
bool areaOrdine(const fs::path &radice)
{
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
        return false;
    // These tables are local to the function. The code that measures opens its own afterwards,
    // through Ordine_fornitore or Tabelle_dirette.
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, mag{QStringLiteral("TAB_MAG")}, iva{QStringLiteral("TAB_IVA")};
    if (!Apri_archivi(false, {&art, &mag, &iva}, {}, catalogo, true))
        return false;
    mag.AppendBlank();
    // The order counter starts from 0. ordineDiretto later locks and updates record 1 of TAB_MAG,
    // so a record has to exist before it runs.
    mag.ReplaceDouble("N_ORDFOR", 0);
    mag.Commit();
    iva.AppendBlank();
    // The same code 22 is written on the articles below and on the order lines, so their VAT code
    // is found in TAB_IVA.
    iva.ReplaceString("CODICE", QStringLiteral("22"));
    iva.ReplaceDouble("ALIQUOTA", 22);
    iva.Commit();
    for (int i = 0; i < kArticoliOrdine; ++i) {
        art.AppendBlank();
        art.ReplaceString("CODICE", codiceOrdine(i));
        art.ReplaceString("DESC", QStringLiteral("ARTICOLO %1").arg(i));
        art.ReplaceString("ALIQUOTA", QStringLiteral("22"));
        art.Commit();
    }
    return true;
}

// The tables for the reference save and reload. The constructor opens them together and ends the
// process if that fails, so a constructed object has its tables open. main creates it before
// starting the clock, which leaves the opening out of the reference time.
struct Tabelle_dirette
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, mag{QStringLiteral("TAB_MAG")}, testate{QStringLiteral("ORDFOR")},
        linee{QStringLiteral("ORDMOVF")};
    Tabelle_dirette()
    {
        if (!Apri_archivi(false, {&art, &mag, &testate, &linee}, {}, catalogo, true))
            std::exit(1);
    }
};

// The floor of the save: the same records written directly.
void ordineDiretto(Tabelle_dirette &d, long righe)
{
    Tabella &art = d.art, &mag = d.mag, &testate = d.testate, &linee = d.linee;
    // Order 1 is the one the Seek by article code below relies on. It is set once, since nothing
    // in the loop changes it.
    art.SetOrder(1);
    for (long n = 0; n < righe; ++n) {
        // Quantities run from 1 to 9 and prices from 5 to 44, by the same formulas main uses for
        // Ordine_fornitore. Line n = 10 has quantity 2, price 15 and amount 30. Change them in
        // both places, or the two saves no longer write the same figures.
        const double qta = double(1 + n % 9), prezzo = double(5 + n % 40);
        linee.AppendBlank();
        linee.ReplaceDouble("NUMERO", 1);
        linee.ReplaceDate("DATA", kData);
        linee.ReplaceDouble("DETTAGLIO", double(n + 1));
        linee.ReplaceDouble("MMCC", 40);
        linee.ReplaceDouble("SSSS", 12);
        linee.ReplaceString("TIPO", QStringLiteral("A"));
        linee.ReplaceString("ARTICOLO", codiceOrdine(n));
        linee.ReplaceString("IVA", QStringLiteral("22"));
        linee.ReplaceDouble("QTAORD", qta);
        linee.ReplaceDouble("PREZZO", prezzo);
        linee.ReplaceDouble("IMPORTO", qta * prezzo);
        linee.Commit();
        linee.Unlock(0);
        // areaOrdine wrote all the codes used here, so a miss means the area is not the expected
        // one and the timing would be worthless.
        if (!art.Seek(codiceOrdine(n)))
            std::exit(1);
        const uint32_t r = art.RecNo();
        // The lock comes before the record is positioned again and ORDINATO is read, so the sum is
        // made on the value of a record already held. Reading first could add to a figure that
        // another process has since changed.
        art.Rlock(r);
        art.Go(r);
        art.ReplaceDouble("ORDINATO", art.GetDouble("ORDINATO") + qta);
        art.ReplaceDouble("COSTO_ORD", prezzo);
        art.ReplaceDate("DATA_C_ORD", kData);
        // Ten days after the order date, 20 March 2025, the same delivery date main puts in the
        // header of the order saved by Ordine_fornitore.
        art.ReplaceDate("DATA_O_CON", kData.addDays(10));
        art.Commit();
        art.Unlock(r);
    }
    // The header follows the lines, and the order counter in TAB_MAG comes last.
    testate.AppendBlank();
    testate.ReplaceDouble("NUMERO", 1);
    testate.ReplaceDate("DATA", kData);
    testate.ReplaceDouble("MMCC", 40);
    testate.ReplaceDouble("SSSS", 12);
    testate.Commit();
    testate.Unlock(0);
    mag.Rlock(1);
    mag.Go(1);
    mag.ReplaceDouble("N_ORDFOR", 1);
    mag.Commit();
    mag.Unlock(1);
}

// The article file of the selection, written without indexes and indexed
// once: one in ten blocked, deactivated or left out of reordering.
bool areaSelezione(const fs::path &radice, long n)
{
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
        return false;
    Tabella catalogo(QStringLiteral("TABM2"));
    {
        // The inner scope ends the life of these tables before ARTICOLI is opened again below for
        // indexing.
        Tabella t(QStringLiteral("ARTICOLI"));
        Tabella mag{QStringLiteral("TAB_MAG")}, iva{QStringLiteral("TAB_IVA")}, forn{QStringLiteral("FORNITOR")};
        if (!Apri_archivi(true, {&t}, {}, catalogo, false) ||
            !Apri_archivi(false, {&mag, &iva, &forn}, {}, catalogo, true))
            return false;
        mag.AppendBlank();
        mag.Commit();
        iva.AppendBlank();
        iva.ReplaceString("CODICE", QStringLiteral("22"));
        iva.ReplaceDouble("ALIQUOTA", 22);
        iva.Commit();
        // Suppliers 40/1 to 40/20. The articles below refer to 40/1 to 40/25, so one in five has a
        // supplier code without a record here.
        for (int s = 1; s <= 20; ++s) {
            forn.AppendBlank();
            forn.ReplaceDouble("MMCC", 40);
            forn.ReplaceDouble("SSSS", s);
            forn.ReplaceString("RAG_SOC", QStringLiteral("FORNITORE %1 SRL").arg(s));
            forn.Commit();
        }
        for (long i = 0; i < n; ++i) {
            t.AppendBlank();
            // Seven digits hold the largest article count main accepts, 999999, so the codes keep
            // one width and ascend with i.
            t.ReplaceString("CODICE", QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0')));
            // Articles ending in 3 get the star and those ending in 7 the hash, while those ending
            // in 5 get ATTIVO = 1 below. Article 13 becomes "* Articolo da ordinare 13". The three
            // cases do not overlap, so seven articles in ten carry none of them.
            const QString segno = i % 10 == 3 ? QStringLiteral("* ") : i % 10 == 7 ? QStringLiteral("# ") : QString();
            t.ReplaceString("DESC", segno + QStringLiteral("Articolo da ordinare %1").arg(i));
            // Scatters the supplier's codes out of record order: i = 1 gives F000013 and i = 7692
            // gives 99996 % 99991 = 5, so F000005. The sequence repeats after 99991 articles, so
            // larger files contain duplicates.
            t.ReplaceString("COD_ART_FO", QStringLiteral("F%1").arg(i * 13 % 99991, 6, 10, QLatin1Char('0')));
            t.ReplaceString("ALIQUOTA", QStringLiteral("22"));
            t.ReplaceString("CATEGORIA", QStringLiteral("C%1").arg(i % 5));
            t.ReplaceDouble("ATTIVO", i % 10 == 5 ? 1 : 0);
            t.ReplaceDouble("MMCC_FORAB", 40);
            t.ReplaceDouble("SSSS_FORAB", double(1 + i % 25)); // 21..25 not in FORNITOR
            // The cycles of 30, 4 and 3 give a mix of stock, ordered and committed quantities that
            // repeats every 60 articles.
            t.ReplaceDouble("GIACENZA", double(i % 30));
            t.ReplaceDouble("ORDINATO", double(i % 4));
            t.ReplaceDouble("IMPEGNATO", double(i % 3));
            t.ReplaceDouble("PREZZO_1", 5 + double(i % 40));
            t.ReplaceDouble("SCONTOL_1", double(i % 3) * 5);
            // Costs go from 2 to 14.25 in steps of a quarter. The division is on a double, so the
            // fractions are kept.
            t.ReplaceDouble("COSTO_ORD", 2 + double(i % 50) / 4);
        }
        // The data must be closed here, before the same file is opened again through x.
        t.Close();
    }
    Tabella x(QStringLiteral("ARTICOLI"));
    if (!Apri_archivi(true, {&x}, {}, catalogo, true))
        return false;
    // One pass over the finished file builds the indexes, in place of an index update for each of
    // the n records appended.
    x.Reindex();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    // The session has to be in use before the first area is created, because creaAreaBench points
    // the current session at that area.
    Sessione_in_uso in_uso(sessione);
    // Collects the texts of the prompts raised by the shared routines. The failure branches below
    // print them, which is how a refused save tells its reason.
    ui::ScriptedServices servizi;
    // Called before the first SQL connection is opened, so that the file calls of the selection's
    // queries go through the counter.
    vorn::bench::countSqliteCalls();
    const long righe = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 500;
    const long articoli = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 100000;
    // Text that is not a number is read by strtol as 0 and is refused here together with the
    // out-of-range values.
    if (righe <= 0 || righe > kArticoliOrdine || articoli <= 0 || articoli > 999999) {
        std::fprintf(stderr, "uso: bench_ordini_fornitori [righe fino a %d] [articoli] [cartella]\n", kArticoliOrdine);
        return 2;
    }
    // Declared outside the try block, so the folder is removed after the tables and connections
    // opened inside it have gone.
    QTemporaryDir temporanea;
    fs::path radice = argc > 3 ? fs::path(argv[3]) : fs::path(temporanea.path().toStdString());
    // Everything already in the folder given on the command line is deleted, so that no records
    // from an earlier run are mixed in.
    if (argc > 3) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        // The order through its own routines.
        double salva = 0, carica = 0, salva_rif = 0, carica_rif = 0;
        FileCallCounts c_salva, c_carica, c_salva_rif, c_carica_rif;
        {
            if (!areaOrdine(radice / "nostro"))
                return 1;
            Ordine_fornitore o;
            if (!o.Apri())
                return 1;
            // Nuovo comes before the header fields are set. Supplier 40/12 and the dates match
            // those ordineDiretto writes.
            o.Nuovo();
            o.testata.data = kData;
            o.testata.mmcc = 40;
            o.testata.ssss = 12;
            o.testata.pagamento = 1;
            o.testata.datacon = kData.addDays(10);
            // The clock starts after the area is created, the archives are opened and the header
            // is filled, so the figure covers adding the lines and saving.
            auto t = Orologio::now();
            auto c = fileCallCounts();
            for (long n = 0; n < righe; ++n) {
                Riga_ordine_fornitore r;
                r.articolo = codiceOrdine(n);
                r.iva = QStringLiteral("22");
                r.qtaord = double(1 + n % 9);
                r.prezzo = double(5 + n % 40);
                r.importo = r.qtaord * r.prezzo;
                if (!o.Aggiungi_riga(r))
                    return 1;
            }
            if (!o.Salva()) {
                std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
                return 1;
            }
            salva = secondi(t);
            c_salva = chiamateDa(c);
            // The order just saved is left before the clock restarts, and the reload is then
            // measured on its own.
            o.Nuovo();
            t = Orologio::now();
            c = fileCallCounts();
            // The number comes from the save itself, not from a constant. The buffer must hold as
            // many lines as were added, or the timing would describe an incomplete load.
            if (!o.Carica(o.Numero_salvato(), kData) || o.Buffer().RecCount() != uint32_t(righe))
                return 1;
            carica = secondi(t);
            c_carica = chiamateDa(c);
        }
        {
            // The reference gets an area of its own with the same starting records, so it does not
            // find the lines and quantities left by the first save.
            if (!areaOrdine(radice / "motore"))
                return 1;
            Tabelle_dirette tabelle;
            auto t = Orologio::now();
            auto c = fileCallCounts();
            ordineDiretto(tabelle, righe);
            salva_rif = secondi(t);
            c_salva_rif = chiamateDa(c);
            Tabella &linee = tabelle.linee;
            t = Orologio::now();
            c = fileCallCounts();
            linee.SetOrder(1);
            // With soft seek, a key without an exact match leaves the table on the next higher
            // one, so the walk can start from the number and date alone.
            linee.SetSoftSeek(true);
            linee.Seek(Numero_con_spazi(1, 6) + QStringLiteral("20250310"));
            long lette = 0;
            double somma = 0;
            // Index order keeps the lines of order 1 together, so the walk stops at the first
            // other number or at the end of the table.
            for (; !linee.Eof() && linee.GetLong("NUMERO") == 1; linee.Skip(1)) {
                somma += linee.GetDouble("QTAORD");
                (void)linee.GetString("ARTICOLO");
                ++lette;
            }
            carica_rif = secondi(t);
            c_carica_rif = chiamateDa(c);
            // The count proves that the walk met the whole order. For 500 lines the quantities add
            // up to 2490, and a sum of zero would mean that they were not read.
            if (lette != righe || somma <= 0)
                return 1;
        }
        std::printf("ordine_fornitore_salva: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld%s\n", salva,
                    salva_rif, salva_rif > 0 ? salva / salva_rif : 0.0, peakMb(), righe,
                    campiChiamate(c_salva, c_salva_rif, double(righe)).c_str());
        std::printf("ordine_fornitore_carica: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld%s\n", carica,
                    carica_rif, carica_rif > 0 ? carica / carica_rif : 0.0, peakMb(), righe,
                    campiChiamate(c_carica, c_carica_rif, double(righe)).c_str());
        // Puts the two order results out at once, since the article file generated next can take
        // far longer.
        std::fflush(stdout);

        // The selection over the article file.
        if (!areaSelezione(radice / "selezione", articoli))
            return 1;
        Tabella catalogo{QStringLiteral("TABM2")};
        Tabella art{QStringLiteral("ARTICOLI")}, listini{QStringLiteral("LISTINI")},
            depositi{QStringLiteral("DEPOSITI")}, fornitor{QStringLiteral("FORNITOR")},
            fornalt{QStringLiteral("FORNALT")}, tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")},
            tab_dep{QStringLiteral("TAB_DEP")}, lista{QStringLiteral("_ARTXORF")};
        if (!Apri_archivi(false, {&art, &listini, &depositi, &fornitor, &fornalt, &tab_iva, &tab_mag, &tab_dep}, {},
                          catalogo, true) ||
            !Crea_lista_articoli_fornitore(lista))
            return 1;
        // The tables are given by position, so their sequence here has to follow that of the
        // structure's members.
        Tabelle_selezione_articoli tabelle{art, listini, depositi, fornitor, fornalt, tab_iva, tab_mag, tab_dep};
        Richiesta_selezione_articoli r;
        // Fills the start and end of the criteria from the article table. The bare query takes the
        // same r.criteri as the full search, so both select the same articles.
        Estremi_selezione_articoli(art, 1, r.criteri.inizio, r.criteri.fine);
        r.mmcc_ordine = 40;
        r.ssss_ordine = 12;

        // The bare query, run once first so both find the file in the cache.
        const fs::path file = art.FilePath();
        // Builds the table name as folder plus file name without extension, in brackets so that
        // SQL takes the slashes as part of one name. A file /tmp/a/ARTICOLI.DBF becomes
        // [/tmp/a/ARTICOLI].
        const QString nome = QLatin1Char('[') + QDir::cleanPath(QString::fromStdString(file.parent_path().string())) +
                             QLatin1Char('/') + QString::fromStdString(file.stem().string()) + QLatin1Char(']');
        std::vector<SqlValue> parametri;
        // The call also fills parametri with the values to bind, so it has to run before
        // interroga, which uses both by reference.
        const std::vector<QString> istruzione = Istruzione_selezione_articoli(r.criteri, nome, parametri);
        // Opens a new connection on each call, so its cost is part of the reference time. Returns
        // the number of rows read, or -1 after printing the SQL error.
        auto interroga = [&]() -> long {
            SqlConnection sql;
            sql.setReadOnly(true);
            sql.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
            SqlRowSet rs;
            if (!sql.connect() || !sql.open(istruzione, rs, parametri)) {
                std::fprintf(stderr, "%s\n", qPrintable(sql.lastError()));
                return -1;
            }
            long n = 0;
            for (bool ok = rs.first(); ok; ok = rs.next()) {
                // Counts the rows whose ROWID gives a valid record number. The columns after it
                // are read and discarded, so that the reference also pays for fetching their
                // values.
                n += Record_da_rowid(rs.getString("ROWID")) > 0 ? 1 : 0;
                (void)rs.getString("CODICE");
                (void)rs.getString("DESCART");
                (void)rs.getString("COD_ART_FO");
            }
            return n;
        };
        if (interroga() < 0)
            return 1;
        // Time and calls are taken from here, so the warm-up run above enters neither figure.
        auto t = Orologio::now();
        auto c = fileCallCounts();
        const long attese = interroga();
        const double sel_rif = secondi(t);
        const FileCallCounts c_sel_rif = chiamateDa(c);

        t = Orologio::now();
        c = fileCallCounts();
        const Esito_selezione_articoli e = Cerca_articoli_fornitore(tabelle, lista, r);
        const double sel = secondi(t);
        const FileCallCounts c_sel = chiamateDa(c);
        // The result's row count, the list table's record count and the bare query's count must
        // agree. A difference means the two sides did not do the same work, so no ratio is
        // printed.
        if (e.errore || e.righe != attese || lista.RecCount() != uint32_t(attese)) {
            std::fprintf(stderr, "righe %d attese %ld: %s\n", e.righe, attese,
                         qPrintable(servizi.prompts.texts().join(u'|')));
            return 1;
        }
        // Calls are divided by the articles in the file, not by the rows found, because the search
        // has to go through the file however few rows it selects.
        std::printf("selezione_articoli_fornitore: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f articles=%ld "
                    "rows=%d%s\n",
                    sel, sel_rif, sel_rif > 0 ? sel / sel_rif : 0.0, peakMb(), articoli, e.righe,
                    campiChiamate(c_sel, c_sel_rif, double(articoli)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
