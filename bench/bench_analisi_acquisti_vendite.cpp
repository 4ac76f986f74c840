// The purchase and sales analysis of a year (Calcola_analisi_acquisti_vendite)
// against its floor. The area is generated from schema/ in a temporary
// folder: documents of five lines over 2,000 articles with a cost and a
// product type, six in ten invoices (one in six of them a credit note), two
// receipts, one retail sale and one stock load. The floor reads what the run
// reads (each source's headers on the date index, their lines by seek, each
// looked-up line's article by its code, the fields the valuation takes) and
// writes no work table. One line:
//   analisi_acquisti_vendite: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> documents=<n> lines=<n> rows=<n>
// followed by the calls per line of ours and of the floor, and the memory
// each added at its peak over what was resident before it.
//
//   bench_analisi_acquisti_vendite [lines of the year]

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/statistiche/analisi/analisi_acquisti_vendite.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#ifndef VORN_SCHEMA_DIR
// Used only when the build does not define the path. It is relative, so the program must then be
// started from the folder that holds schema/.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// Article codes wrap at this count, so a line's article is found however large the year is.
constexpr int kArticoli = 2000;
// The header totals below assume this count: five lines of 50 make the 250 written in TMER, TNET
// and TIMP.
constexpr int kRighe = 5;

// Has to hold every name that archivi() and giro() ask for, since the constructor opens exactly
// this list.
const char *kNomi[] = {"ARTICOLI", "ARTVAR",  "CAUSAMAG", "DESCCOM",  "FATMOV",  "FATTURE",  "MEZZI",
                       "MEZZITEL", "MOVDET",  "MOVMAG",   "OFFICINA", "PIACON",  "RICEVUTE", "RICMOV",
                       "TAB_AGG",  "TAB_CLS", "TAB_CON",  "TAB_IVA",  "TAB_MAG", "TIPOPROD", "TIPOSTMA"};

QString codice(long n)
{
    // Zero padding makes the text order of the codes equal their numeric order. The remainder
    // keeps any n within the articles: 2203 gives ART00203.
    return QStringLiteral("ART%1").arg(n % kArticoli, 5, 10, QLatin1Char('0'));
}

// Document n of the year: its kind (0-5 invoice, 5 a credit note; 6-7
// receipt; 8 retail sale; 9 stock load), its number within its source and
// its date.
enum class Fonte_bench { Fattura, Ricevuta, Vendita, Carico };
// The kind depends only on the last digit of n, so ten consecutive documents always hold the full
// mix: 6 invoices, 2 receipts, 1 sale, 1 load.
Fonte_bench fonte(long n)
{
    const long k = n % 10;
    return k < 6 ? Fonte_bench::Fattura
                 : (k < 8 ? Fonte_bench::Ricevuta : (k < 9 ? Fonte_bench::Vendita : Fonte_bench::Carico));
}
// Numbers run from 1 without gaps within invoices and within receipts. Document 13 is invoice 1 *
// 6 + 3 + 1 = 10; documents 6, 7, 16 and 17 are receipts 1, 2, 3 and 4. The movements do not use
// it: they are numbered by row position.
long numero(long n)
{
    const long k = n % 10, giro = n / 10;
    return k < 6 ? giro * 6 + k + 1 : (k < 8 ? giro * 2 + k - 5 : giro + 1);
}
QDate data(long n, long documenti)
{
    // Spreads the documents evenly and never goes backwards as n grows. With n below documenti the
    // offset is at most 359 days, so the dates stay between 2 January and 27 December, inside the
    // period main asks for.
    return QDate(2025, 1, 2).addDays(int(n * 360 / (documenti + 1)));
}

// Generates the files, opens them and creates the work tables, all in the constructor, so none of
// this falls inside the stretches main measures.
struct Area : Tabelle_bench
{
    // Owns the work tables. The constructor creates them, the analysis receives them and
    // righe_lavoro counts their rows afterwards.
    std::vector<std::unique_ptr<Tabella>> lavoro;
    long documenti = 0;

    Area(const fs::path &radice, long righe)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        // Whole documents only: a remainder of fewer than five lines is dropped, so 1,000,003
        // lines give 200,000 documents.
        documenti = righe / kRighe;
        const long n_doc = documenti;
        // Causals: 1 invoice, 2 credit note, 3 receipt, 4 retail sale, 5 load.
        if (!generaTabella(QStringLiteral("CAUSAMAG"), 5, [](Tabella &c, uint32_t i) {
                static const char *const desc[] = {"FATTURA", "NOTA DI CREDITO", "RICEVUTA", "VENDITA BANCO", "CARICO"};
                c.ReplaceString("DESC", QLatin1String(desc[i]));
                // The credit note and the load carry the opposite stock sign to the invoice, the
                // receipt and the sale.
                c.ReplaceString("GIACENZA", QLatin1String(i == 1 || i == 4 ? "+" : "-"));
                if (i == 4)
                    c.ReplaceString("CAR_VALORE", QStringLiteral("+"));
                // The code must equal the record number, because giro() reaches a causal with
                // Go(code) and not with a seek.
                c.ReplaceDouble("CODICE", double(i + 1));
                c.Commit();
            }))
            std::exit(1);
        if (!generaTabella(QStringLiteral("ARTICOLI"), kArticoli, [](Tabella &a, uint32_t i) {
                a.ReplaceString("CODICE", codice(i));
                a.ReplaceString("DESC", QStringLiteral("ARTICOLO %1").arg(i));
                a.ReplaceString("TIPO_PROD", QStringLiteral("P%1").arg(i % 10));
                // Articles 0, 97, 194 and so on have no last cost, while COS_MED_PO is at least 1
                // for all of them, so the data also holds articles with only the second cost.
                a.ReplaceDouble("COSTO_ULT", i % 97 == 0 ? 0.0 : double(i % 50 + 1));
                a.ReplaceDouble("COS_MED_PO", double(i % 40 + 1));
                a.ReplaceDouble("PREZZO_1", double(i % 50 + 20));
                a.Commit();
            }))
            std::exit(1);
        if (!generaTabella(QStringLiteral("TIPOPROD"), 10, [](Tabella &t, uint32_t i) {
                // P0 to P9 are exactly the types that i % 10 gives the articles, so no article has
                // an unknown type.
                t.ReplaceString("CODICE", QStringLiteral("P%1").arg(i));
                t.ReplaceString("DESC", QStringLiteral("TIPO %1").arg(i));
                t.Commit();
            }))
            std::exit(1);
        for (const char *tabella : {"TAB_MAG", "TAB_AGG", "TAB_CON"})
            if (!generaTabella(QString::fromLatin1(tabella), 1, [](Tabella &t, uint32_t) { t.Commit(); }))
                std::exit(1);
        // The headers of each source, then their lines.
        struct Sorgente
        {
            Fonte_bench fonte;
            const char *testate, *righe, *numero, *data, *causale;
        } sorgenti[] = {{Fonte_bench::Fattura, "FATTURE", "FATMOV", "NUMERO", "DATA", "CODCAUSA"},
                        {Fonte_bench::Ricevuta, "RICEVUTE", "RICMOV", "NUMERO", "DATA", "CODCAUSA"}};
        for (const Sorgente &s : sorgenti) {
            // Maps a row position to its document number, in ascending order. For receipts it
            // holds 6, 7, 16, 17 and so on, so headers are written in number and date order.
            std::vector<long> doc;
            for (long n = 0; n < n_doc; ++n)
                if (fonte(n) == s.fonte)
                    doc.push_back(n);
            // Receipts always take causal 3. Invoices take 1, except those whose document number
            // ends in 5, which take 2 and are the credit notes.
            const auto causale = [&s](long n) { return s.fonte == Fonte_bench::Ricevuta ? 3 : (n % 10 == 5 ? 2 : 1); };
            if (!generaTabella(QString::fromLatin1(s.testate), uint32_t(doc.size()),
                               [&](Tabella &h, uint32_t i) {
                                   const long n = doc[i];
                                   h.ReplaceDouble(s.numero, double(numero(n)));
                                   h.ReplaceDate(s.data, data(n, n_doc));
                                   h.ReplaceDouble(s.causale, causale(n));
                                   h.ReplaceString("TIPO_CAUSA", QLatin1String(causale(n) == 2 ? "N" : "F"));
                                   // The totals agree with the lines: 5 * 50 = 250, 22 per cent of
                                   // it is 55, and together they make 305. A change to kRighe or
                                   // to IMPORTO needs the same change here.
                                   for (const char *campo : {"TMER", "TNET", "TIMP"})
                                       h.ReplaceDouble(campo, 250);
                                   h.ReplaceDouble("TIVA", 55);
                                   h.ReplaceDouble("TGEN", 305);
                                   h.Commit();
                               }) ||
                !generaTabella(QString::fromLatin1(s.righe), uint32_t(doc.size() * kRighe),
                               [&](Tabella &l, uint32_t i) {
                                   const long n = doc[i / kRighe];
                                   const int r = int(i % kRighe);
                                   // Number, date and causal repeat the header's values exactly,
                                   // because giro() builds the key of the lines from those three
                                   // header fields.
                                   l.ReplaceDouble(s.numero, double(numero(n)));
                                   l.ReplaceDate(s.data, data(n, n_doc));
                                   l.ReplaceDouble(s.causale, causale(n));
                                   l.ReplaceString("TIPO", QStringLiteral("A"));
                                   // Multiplying by 11 moves each document to a different run of
                                   // five articles, so lookups jump about the article table
                                   // instead of following it.
                                   l.ReplaceString("ARTICOLO", codice(n * 11 + r));
                                   l.ReplaceString("UM", QStringLiteral("PZ"));
                                   l.ReplaceString("IVA", QStringLiteral("22"));
                                   l.ReplaceDouble("QTA", double(r % 4 + 1));
                                   l.ReplaceDouble("PREZZO", 50.0 / double(r % 4 + 1));
                                   l.ReplaceDouble("IMPORTO", 50);
                                   l.Commit();
                               }))
                std::exit(1);
        }
        // Retail sales and stock loads share the movements.
        std::vector<long> mov;
        for (long n = 0; n < n_doc; ++n)
            if (fonte(n) == Fonte_bench::Vendita || fonte(n) == Fonte_bench::Carico)
                mov.push_back(n);
        if (!generaTabella(QStringLiteral("MOVMAG"), uint32_t(mov.size()),
                           [&](Tabella &h, uint32_t i) {
                               const long n = mov[i];
                               const bool carico = fonte(n) == Fonte_bench::Carico;
                               // Sales and loads share one numbering here, taken from the row
                               // position. MOVDET rebuilds it as i / kRighe + 1, so rows 5 to 9
                               // belong to registration 2.
                               h.ReplaceDouble("N_REGISTRA", double(i + 1));
                               h.ReplaceDate("DATA_REG", data(n, n_doc));
                               h.ReplaceString("TIPO", QLatin1String(carico ? "C" : "V"));
                               h.ReplaceDouble("CAUSALE", carico ? 5 : 4);
                               for (const char *campo : {"TMER", "TNET", "TIMP"})
                                   h.ReplaceDouble(campo, 250);
                               h.ReplaceDouble("TIVA", 55);
                               h.ReplaceDouble("TGEN", 305);
                               h.Commit();
                           }) ||
            !generaTabella(QStringLiteral("MOVDET"), uint32_t(mov.size() * kRighe), [&](Tabella &l, uint32_t i) {
                const long n = mov[i / kRighe];
                const int r = int(i % kRighe);
                l.ReplaceDouble("N_REGISTRA", double(i / kRighe + 1));
                l.ReplaceDate("DATA_REG", data(n, n_doc));
                l.ReplaceString("TIPO", QStringLiteral("A"));
                l.ReplaceString("ARTICOLO", codice(n * 13 + r));
                l.ReplaceString("UM", QStringLiteral("PZ"));
                l.ReplaceString("IVA", QStringLiteral("22"));
                l.ReplaceDouble("QTA", double(r % 4 + 1));
                l.ReplaceDouble("PREZZO", 50.0 / double(r % 4 + 1));
                l.ReplaceDouble("IMPORTO", 50);
                l.Commit();
            }))
            std::exit(1);
        Apri({std::begin(kNomi), std::end(kNomi)});
        if (!Crea_tabelle_analisi(Tabelle_analisi_acquisti_vendite(), Sessione_corrente().Area_comune_2, lavoro))
            std::exit(1);
    }

    Archivi_analisi archivi()
    {
        // Filled by position with pointers of one type, so two swapped entries would still
        // compile. The tables stay owned by this object, which must outlive the analysis.
        return {&t("ARTICOLI"), &t("ARTVAR"),   &t("CAUSAMAG"), &t("DESCCOM"), &t("FATMOV"),   &t("FATTURE"),
                &t("MEZZI"),    &t("MEZZITEL"), &t("MOVDET"),   &t("MOVMAG"),  &t("OFFICINA"), &t("PIACON"),
                &t("RICEVUTE"), &t("RICMOV"),   &t("TAB_AGG"),  &t("TAB_CLS"), &t("TAB_CON"),  &t("TAB_IVA"),
                &t("TAB_MAG"),  &t("TIPOPROD"), &t("TIPOSTMA")};
    }
};

// The floor: each source's headers on their date index, their lines by
// seek, each line's article by its code and the fields valued; the
// movements walked twice, as the run walks them (sales, then loads).
long giro(Area &a)
{
    struct Sorgente
    {
        const char *testate, *righe;
        int ordine;
        // A null causale marks the movements: their causal is read from CAUSALE and is left out of
        // the key of the lines.
        const char *numero, *data, *causale;
        const char *tipo; // of the movements, their kind
    } sorgenti[] = {{"FATTURE", "FATMOV", 3, "NUMERO", "DATA", "CODCAUSA", nullptr},
                    {"RICEVUTE", "RICMOV", 2, "NUMERO", "DATA", "CODCAUSA", nullptr},
                    {"MOVMAG", "MOVDET", 3, "N_REGISTRA", "DATA_REG", nullptr, "V"},
                    {"MOVMAG", "MOVDET", 3, "N_REGISTRA", "DATA_REG", nullptr, "C"}};
    Tabella &art = a.t("ARTICOLI"), &cau = a.t("CAUSAMAG");
    art.SetOrder(1);
    long righe = 0;
    double somma = 0;
    for (const Sorgente &s : sorgenti) {
        Tabella &h = a.t(s.testate), &l = a.t(s.righe);
        h.SetOrder(s.ordine);
        l.SetOrder(1);
        for (h.GoTop(); !h.Eof(); h.Skip()) {
            // MOVMAG is walked once for each kind, so every movement header is read twice but its
            // lines only once.
            if (s.tipo && h.GetTrimString("TIPO") != QLatin1String(s.tipo))
                continue;
            const int numero = h.GetInteger(s.numero);
            const QDate d = h.GetDate(s.data);
            const int codice = s.causale ? h.GetInteger(s.causale) : h.GetInteger("CAUSALE");
            cau.Go(uint32_t(codice));
            somma +=
                h.GetDouble("TMER") + h.GetDouble("TIMP") + h.GetDouble("TGEN") + cau.GetTrimString("GIACENZA").size();
            // Builds the key of the lines at fixed widths: number padded to 6, date, then causal
            // padded to 3. Credit note 42 of 2 January 2025 gives "    42", "20250102" and "  2".
            QString chiave = QString::number(numero).rightJustified(6) + d.toString(QStringLiteral("yyyyMMdd"));
            if (s.causale)
                chiave += QString::number(codice).rightJustified(3);
            if (!l.Seek(chiave))
                continue;
            // The causal need not be compared, because numbers do not repeat within a generated
            // source, so number and date already mark where a document ends.
            for (; !l.Eof() && l.GetInteger(s.numero) == numero && l.GetDate(s.data) == d; l.Skip()) {
                if (art.Seek(l.GetTrimString("ARTICOLO").toUpper()))
                    somma += art.GetDouble("COSTO_ULT") * l.GetDouble("QTA") + art.GetTrimString("TIPO_PROD").size();
                somma += l.GetDouble("IMPORTO") + l.GetTrimString("UM").size() + l.GetTrimString("IVA").size();
                ++righe;
            }
        }
    }
    // Every value read goes into somma, and testing it here keeps those reads in use. The result
    // is also the divisor of the per-line figures.
    return somma > 0 ? righe : 0;
}

long righe_lavoro(const std::vector<std::unique_ptr<Tabella>> &lavoro)
{
    long n = 0;
    for (const auto &t : lavoro)
        n += long(t->RecCount());
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    // The session has to be in use before Area is built, since its constructor takes the work
    // folder from Sessione_corrente().
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long righe = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    // Fifty lines make ten documents, one full round of fonte(), so each source has at least one
    // document. An argument that is not a number reads as 0 and is also refused here.
    if (righe < 10 * kRighe) {
        std::fprintf(stderr, "uso: bench_analisi_acquisti_vendite [righe dell'anno]\n");
        return 2;
    }
    // Declared outside the try block so that Area, with its open tables, is destroyed before the
    // folder is removed.
    QTemporaryDir temporanea;
    try {
        Area a(fs::path(temporanea.path().toStdString()) / "area", righe);
        Opzioni_analisi o;
        o.inizio = QDate(2025, 1, 1);
        o.fine = QDate(2025, 12, 31);
        Tratto nostro;
        const Esito_analisi e = Calcola_analisi_acquisti_vendite(a.archivi(), a.lavoro, o, nullptr);
        nostro.ferma();
        if (!e.trovati || e.abbandonato) {
            std::fprintf(stderr, "analisi: nessun documento\n");
            return 1;
        }
        const long prodotte = righe_lavoro(a.lavoro);
        // The floor starts only after the analysis has been stopped and its rows counted, so
        // neither measurement includes the other's work.
        Tratto riferimento;
        const long lette = giro(a);
        riferimento.ferma();
        const double ours = nostro.secondiTratto(), ref = riferimento.secondiTratto();
        std::printf(
            "analisi_acquisti_vendite: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f documents=%ld lines=%ld rows=%ld%s\n",
            ours, ref, ref > 0 ? ours / ref : 0, peakMb(), a.documenti, lette, prodotte,
            (campiChiamate(nostro.chiamate(), riferimento.chiamate(), double(lette)) +
             campiTratti(nostro, riferimento, double(lette)))
                .c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
