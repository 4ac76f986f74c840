// Deferred invoicing over generated transport documents: the selection scan
// into the work tables (Seleziona_ddt_differite) and the generation run of
// its invoices (Genera_fatture_differite), one invoice per customer.
//
//   bench_fatture_differite [ddt] [customers] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first): the customers, the transport documents of February
// (5 lines each, customer n % customers) and their lines written straight
// through the engine. The references are floors measured in the same run:
//   differite_selezione: the same BOLLE (order 3, per customer) and BOLMOV
//     (order 1, per document) records read by seek and walk;
//   differite_generazione: the same FATTURE/FATMOV/TOTFAT/EFFETTI records
//     appended, the counter and the BOLLE marks changed directly through the
//     engine, without checks, journal and shared routines;
//   differite_blocchi: the locks the save of each invoice takes for its
//     documents (Blocchi_documento: FATTURE and FATMOV whole, the group's
//     BOLLE records, each document read again under its lock by
//     Verifica_ddt_da_fatturare, then released) against the same Flock and
//     Rlock calls and one read of each record straight through the engine.
// Lines:
//   differite_selezione: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> ddt=<n> customers=<n>
//   differite_generazione: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> invoices=<n> lines=<FATMOV records>
//   differite_blocchi: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> invoices=<n> ddt=<n>
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<...> kinds_ref=<...>
// (file-layer system calls per document of the selection, per invoice of the
// run and of the locking).

#include "area_bench.h"
#include "articoli_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/registrazioni/base/ddt_fatturati.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/vendite/differite_fatture.h"
#include "lib/vendite/differite_selezione.h"
#include "lib/vendite/differite_tabelle.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#ifndef VORN_SCHEMA_DIR
// Used when the build gives no path. It is relative, so the program then has to be started from
// the folder that holds schema/.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// The generated lines, articoloRiga and the line layout of fatturaDiretta all build on this
// number, so the two areas change together when it changes.
constexpr int kRighe_ddt = 5;
constexpr int kMastro = 100;
const QDate kData_fattura(2025, 3, 10);

QString spazi(long n, int larghezza)
{
    // Pads on the left to the width of a key field: 12 in width 4 gives two blanks and 12. A
    // longer number is not cut, it would push the rest of the key to the right and the seek would
    // miss. The limits checked in main keep document numbers within six digits and customer
    // numbers within four.
    return QString::number(n).rightJustified(larghezza, u' ');
}

QDate dataDdt(long n)
{
    // The remainder runs from 0 to 27, so the days stay between 1 and 28 February 2025 and come
    // before kData_fattura. Document 27 falls on the 28th, document 28 on the 1st again.
    return QDate(2025, 2, 1 + int(n % 28));
}

// Article of line k of document n.
long articoloRiga(long n, int k)
{
    // Consecutive documents take consecutive blocks of numbers: document 1 has 5 to 9, document 2
    // has 10 to 14. The result is not limited to kArticoli; the callers reduce it where they need
    // a number inside the catalogue of articles.
    return n * kRighe_ddt + k;
}

// The open tables of one area together with the data generated in it. The content depends only on
// the two counts given, so two areas built with the same counts hold the same customers, documents
// and lines. That is what makes the times taken on one comparable with those taken on the other.
struct Area
{
    // Handed to Apri_archivi as an argument of its own, and therefore not in the list returned by
    // tutte().
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella clienti{QStringLiteral("CLIENTI")}, bolle{QStringLiteral("BOLLE")}, bolmov{QStringLiteral("BOLMOV")},
        bolalt{QStringLiteral("BOLALT")}, causamag{QStringLiteral("CAUSAMAG")}, articoli{QStringLiteral("ARTICOLI")},
        mezzi{QStringLiteral("MEZZI")}, mezzitel{QStringLiteral("MEZZITEL")}, artvar{QStringLiteral("ARTVAR")},
        condvend{QStringLiteral("CONDVEND")}, clidesti{QStringLiteral("CLIDESTI")}, piacon{QStringLiteral("PIACON")},
        tab_iva{QStringLiteral("TAB_IVA")}, condpag{QStringLiteral("CONDPAG")}, agenti{QStringLiteral("AGENTI")},
        listini{QStringLiteral("LISTINI")}, ditta{QStringLiteral("DITTA")}, fatture{QStringLiteral("FATTURE")},
        fatmov{QStringLiteral("FATMOV")}, totfat{QStringLiteral("TOTFAT")}, effetti{QStringLiteral("EFFETTI")},
        tab_auv{QStringLiteral("TAB_AUV")}, tab_mag{QStringLiteral("TAB_MAG")};
    // These are record numbers, read back with RecNo after each append, and the customers and
    // documents store them as their codes for the cause and the payment.
    int causale_ddt = 0, causale_fattura = 0, pagamento = 0;
    long ddt = 0, clienti_n = 0;

    // One list serves both the opening and the final unlock. A table added to the struct has to be
    // added here as well, or the constructor leaves it closed. The pointers are to members, so
    // they last only as long as the Area.
    std::vector<Tabella *> tutte()
    {
        return {&clienti, &bolle,    &bolmov,   &bolalt, &causamag, &articoli, &mezzi,  &mezzitel,
                &artvar,  &condvend, &clidesti, &piacon, &tab_iva,  &condpag,  &agenti, &listini,
                &ditta,   &fatture,  &fatmov,   &totfat, &effetti,  &tab_auv,  &tab_mag};
    }

    // The order of the steps counts: payment terms and causes come first because customers and
    // documents store their record numbers. If the area cannot be created or opened the program
    // ends with status 1, as there is nothing to measure.
    Area(const fs::path &radice, long n_ddt, long n_clienti) : ddt(n_ddt), clienti_n(n_clienti)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false, tutte(), {}, catalogo, true))
            std::exit(1);
        tab_mag.AppendBlank();
        tab_mag.ReplaceString("DEPOSITI", QStringLiteral("S"));
        tab_mag.Commit();
        tab_iva.AppendBlank();
        tab_iva.ReplaceString("CODICE", QStringLiteral("22"));
        tab_iva.ReplaceDouble("ALIQUOTA", 22);
        tab_iva.Commit();
        // This is record 1 of the table, and fatturaDiretta locks and changes the invoice counter
        // by that fixed number.
        tab_auv.AppendBlank();
        tab_auv.ReplaceDouble("ANNO", 2025);
        tab_auv.Commit();
        // Bank receipts at 30 and 60 days: two per invoice.
        condpag.AppendBlank();
        condpag.ReplaceString("PAGAMENTO", QStringLiteral("RIBA 30/60"));
        condpag.ReplaceDouble("TIPO1", 3);
        condpag.ReplaceDouble("INTERVA1", 30);
        condpag.ReplaceDouble("TIPO2", 3);
        condpag.ReplaceDouble("INTERVA2", 60);
        condpag.Commit();
        pagamento = int(condpag.RecNo());
        causamag.AppendBlank();
        for (auto [campo, valore] :
             {std::pair{"DESC", "DDT VENDITA"}, {"TIPO", "B"}, {"CLI_FOR", "C"}, {"SELARTICO", "A"}, {"GIACENZA", "-"}})
            causamag.ReplaceString(campo, QString::fromLatin1(valore));
        causamag.ReplaceDouble("CONTA_BL", 1);
        causamag.Commit();
        causale_ddt = int(causamag.RecNo());
        // No e-invoice ("XXXX"): the benchmark measures the posting.
        causamag.AppendBlank();
        for (auto [campo, valore] : {std::pair{"DESC", "FATTURA DIFFERITA"},
                                     {"TIPO", "R"},
                                     {"CLI_FOR", "C"},
                                     {"MODULO", "FATTURA"},
                                     {"TIPOCAU", "XXXX"},
                                     {"AGG_TF", "S"}})
            causamag.ReplaceString(campo, QString::fromLatin1(valore));
        causamag.ReplaceDouble("CONTA_DC", 1);
        causamag.Commit();
        causale_fattura = int(causamag.RecNo());
        creaArticoli(articoli);
        // Customers are numbered from 1 to clienti_n, the same range that the documents below get
        // from n % clienti_n + 1.
        for (long c = 0; c < clienti_n; ++c) {
            clienti.AppendBlank();
            clienti.ReplaceDouble("MMCC", kMastro);
            clienti.ReplaceDouble("SSSS", double(c + 1));
            clienti.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(c + 1, 4, 10, QLatin1Char('0')));
            clienti.ReplaceString("INDIRIZZO", QStringLiteral("VIA ROMA 1"));
            clienti.ReplaceString("CAP", QStringLiteral("20100"));
            clienti.ReplaceString("LOCALITA", QStringLiteral("MILANO"));
            clienti.ReplaceString("PROVINCIA", QStringLiteral("MI"));
            clienti.ReplaceString("CODISO", QStringLiteral("IT"));
            clienti.ReplaceString("COD_PARTIV", QStringLiteral("12345678903"));
            clienti.ReplaceDouble("COD_PAG", pagamento);
            clienti.ReplaceDouble("RAGG_BOLLE", 1);
            clienti.Commit();
        }
        // Starting from 1 and appending in order makes NUMERO equal to the record number. main
        // depends on it when it goes to record n to read document n.
        for (long n = 1; n <= ddt; ++n) {
            const QDate data = dataDdt(n);
            // With 500 customers, document 1 goes to customer 2, document 499 to customer 500 and
            // document 500 to customer 1. With fewer documents than customers, some customers get
            // none.
            const int ssss = int(n % clienti_n) + 1;
            bolle.AppendBlank();
            bolle.ReplaceDouble("NUMERO", double(n));
            bolle.ReplaceDate("DATA", data);
            bolle.ReplaceDouble("CODCAUSA", causale_ddt);
            bolle.ReplaceString("TIPO_CAUSA", QStringLiteral("B"));
            // E is the state that the direct selection seeks; fatturaDiretta replaces it with F
            // once the document is on an invoice.
            bolle.ReplaceString("STATO", QStringLiteral("E"));
            bolle.ReplaceDouble("MMCC", kMastro);
            bolle.ReplaceDouble("SSSS", ssss);
            bolle.ReplaceDouble("PAGAMENTO", pagamento);
            bolle.Commit();
            for (int k = 0; k < kRighe_ddt; ++k) {
                const long a = articoloRiga(n, k);
                // Quantities run from 1 to 9 and prices from 5 to 44, so no line amounts to zero.
                // Article number 8 gives 9 pieces, number 9 gives 1 again. fatturaDiretta repeats
                // both formulas and must be kept equal to them.
                const double qta = double(1 + a % 9), prezzo = double(5 + (a % kArticoli) % 40);
                bolmov.AppendBlank();
                bolmov.ReplaceDouble("NUMERO", double(n));
                bolmov.ReplaceDate("DATA", data);
                bolmov.ReplaceDouble("CODCAUSA", causale_ddt);
                bolmov.ReplaceDouble("MMCC", kMastro);
                bolmov.ReplaceDouble("SSSS", ssss);
                bolmov.ReplaceString("TIPO", QStringLiteral("A"));
                bolmov.ReplaceString("ARTICOLO", codiceArticolo(a));
                bolmov.ReplaceString("DESC", QStringLiteral("ARTICOLO %1").arg(a % kArticoli));
                bolmov.ReplaceString("UM", QStringLiteral("PZ"));
                bolmov.ReplaceString("IVA", QStringLiteral("22"));
                bolmov.ReplaceDouble("QTA", qta);
                bolmov.ReplaceDouble("PREZZO", prezzo);
                bolmov.ReplaceDouble("IMPORTO", qta * prezzo);
                bolmov.Commit();
            }
            // Locks left by the appends are dropped document by document, so that they do not pile
            // up until the end of the generation.
            bolle.Unlock(0);
            bolmov.Unlock(0);
        }
        // Also covers the tables filled above without an unlock of their own, such as customers
        // and payment terms, so no lock from the generation is carried into the measures.
        for (Tabella *t : tutte())
            t->Unlock(0);
    }
};

// The floor of the selection: per customer its documents to invoice by
// BOLLE order 3, per document its lines by BOLMOV order 1, the fields the
// scan reads. Returns the documents found.
long selezioneDiretta(Area &a)
{
    long trovati = 0;
    // The sum makes use of the values read from the lines. It also acts as a check: with no line
    // found it stays at zero, the function returns 0 instead of the count, and main stops.
    double somma = 0;
    a.clienti.SetOrder(1);
    a.bolle.SetOrder(3);
    a.bolmov.SetOrder(1);
    for (a.clienti.GoTop(); !a.clienti.Eof(); a.clienti.Skip()) {
        const int mmcc = a.clienti.GetInteger("MMCC"), ssss = a.clienti.GetInteger("SSSS");
        // The key is the state followed by the two customer codes, four characters each: for
        // customer 100/12 it is "E 100  12". A customer without documents to invoice is passed
        // over.
        if (!a.bolle.Seek(QStringLiteral("E") + spazi(mmcc, 4) + spazi(ssss, 4)))
            continue;
        // Order 3 keeps the documents of one state and customer next to each other, so the walk
        // can stop at the first record that differs. The end of the table is tested first because
        // the last group has no record after it.
        for (; !a.bolle.Eof() && a.bolle.GetTrimString("STATO") == u"E" && a.bolle.GetInteger("MMCC") == mmcc &&
               a.bolle.GetInteger("SSSS") == ssss;
             a.bolle.Skip()) {
            const long numero = a.bolle.GetLong("NUMERO");
            const QDate data = a.bolle.GetDate("DATA");
            const int causale = a.bolle.GetInteger("CODCAUSA");
            // Six characters of number, eight of date, three of cause. Document 7, dated 8
            // February with cause 1, gives "     720250208  1".
            const QString chiave = spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd")) + spazi(causale, 3);
            // Counted before its lines are sought, so a document without lines still counts.
            ++trovati;
            if (!a.bolmov.Seek(chiave))
                continue;
            for (; !a.bolmov.Eof() && a.bolmov.GetLong("NUMERO") == numero && a.bolmov.GetDate("DATA") == data &&
                   a.bolmov.GetInteger("CODCAUSA") == causale;
                 a.bolmov.Skip())
                somma += a.bolmov.GetDouble("QTA") * a.bolmov.GetDouble("PREZZO") +
                         double(a.bolmov.GetTrimString("ARTICOLO").size());
        }
    }
    return somma > 0 ? trovati : 0;
}

// What the run wrote for one invoice, counted in our area after it.
struct Scritte
{
    int numero = 0, ssss = 0;
    // These counts drive the append loops of fatturaDiretta, which is how the direct writing comes
    // to the same number of records as the run.
    long righe = 0, totali = 0, effetti = 0;
};

// Walks the table by record number with no index, leaving out deleted records, and counts the rest
// by invoice number. The number alone is enough as a key because the generation of the area puts
// no invoices in it. The table is left on order 0, so a caller that needs an index has to set it
// again.
std::map<int, long> perNumero(Tabella &t)
{
    std::map<int, long> n;
    t.Refresh();
    t.SetOrder(0);
    for (uint32_t r = 1; r <= t.RecCount(); ++r) {
        t.Go(r);
        if (!t.IsDeleted())
            ++n[int(t.GetLong("NUMERO"))];
    }
    return n;
}

// The floor of one invoice: counter, lines, header, accounting total,
// receipts and the documents' marks written straight through the engine.
void fatturaDiretta(Area &a, const Scritte &f, const std::vector<uint32_t> &ddt)
{
    // The record is locked before it is read and committed before it is released, so the counter
    // changes entirely under its lock.
    a.tab_auv.Rlock(1);
    a.tab_auv.Go(1);
    a.tab_auv.ReplaceLong("AU_NUM1", f.numero);
    a.tab_auv.Commit();
    a.tab_auv.Unlock(0);
    double totale = 0;
    for (long i = 0; i < f.righe; ++i) {
        const long n = long(ddt[size_t(i / (kRighe_ddt + 1)) % ddt.size()]);
        const long k = articoloRiga(n, int(i % kRighe_ddt));
        const double qta = double(1 + k % 9), prezzo = double(5 + (k % kArticoli) % 40);
        a.fatmov.AppendBlank();
        a.fatmov.ReplaceDouble("NUMERO", f.numero);
        a.fatmov.ReplaceDate("DATA", kData_fattura);
        a.fatmov.ReplaceDouble("CODCAUSA", a.causale_fattura);
        a.fatmov.ReplaceString("TIPO", QStringLiteral("A"));
        a.fatmov.ReplaceString("ARTICOLO", codiceArticolo(k));
        a.fatmov.ReplaceString("IVA", QStringLiteral("22"));
        a.fatmov.ReplaceDouble("QTA", qta);
        a.fatmov.ReplaceDouble("PREZZO", prezzo);
        a.fatmov.ReplaceDouble("IMPORTO", qta * prezzo);
        a.fatmov.ReplaceDouble("N_BOL", double(n));
        a.fatmov.ReplaceDate("D_BOL", dataDdt(n));
        a.fatmov.Commit();
        a.fatmov.Unlock(0);
        // The net total is complete only after the last line, which is why the header is appended
        // after the lines. The factor 1.22 used from here on matches the rate of 22 written in
        // TAB_IVA: 100 net gives 122.
        totale += qta * prezzo;
    }
    a.fatture.AppendBlank();
    a.fatture.ReplaceDouble("NUMERO", f.numero);
    a.fatture.ReplaceDate("DATA", kData_fattura);
    a.fatture.ReplaceDouble("CODCAUSA", a.causale_fattura);
    a.fatture.ReplaceDouble("MMCC", kMastro);
    a.fatture.ReplaceDouble("SSSS", f.ssss);
    a.fatture.ReplaceDouble("TGEN", totale * 1.22);
    a.fatture.Commit();
    a.fatture.Unlock(0);
    for (long i = 0; i < f.totali; ++i) {
        a.totfat.AppendBlank();
        a.totfat.ReplaceDouble("NUMERO", f.numero);
        a.totfat.ReplaceDate("DATA", kData_fattura);
        a.totfat.ReplaceDouble("T_FATTURA", totale * 1.22);
        a.totfat.Commit();
        a.totfat.Unlock(0);
    }
    // Due dates are 30 days apart: the first receipt falls on 9 April 2025, the second on 9 May.
    // The total is split equally among the receipts, and with no receipts the loop, and so the
    // division, is not reached.
    for (long i = 0; i < f.effetti; ++i) {
        a.effetti.AppendBlank();
        a.effetti.ReplaceDouble("NUMERO", f.numero);
        a.effetti.ReplaceDate("DATA", kData_fattura);
        a.effetti.ReplaceDouble("N_RATA", double(i + 1));
        a.effetti.ReplaceDate("SCADENZA", kData_fattura.addDays(30 * (i + 1)));
        a.effetti.ReplaceDouble("T_RATA", totale * 1.22 / double(f.effetti));
        a.effetti.Commit();
        a.effetti.Unlock(0);
    }
    // Each document is locked, read, marked and released by itself. The mark takes it out of the
    // group that selezioneDiretta seeks, so on the same area the selection has to be measured
    // before this.
    for (uint32_t r : ddt) {
        a.bolle.Rlock(r);
        a.bolle.Go(r);
        a.bolle.ReplaceString("STATO", QStringLiteral("F"));
        a.bolle.ReplaceLong("NUMFAT", f.numero);
        a.bolle.ReplaceDate("DATAFAT", kData_fattura);
        a.bolle.Commit();
        a.bolle.Unlock(r);
    }
}

// The documents of each invoice locked as its save locks them, read again
// under the locks and released; false when a lock or a check failed.
bool blocchiDifferite(Area &a, const std::vector<std::vector<Ddt_atteso>> &gruppi)
{
    for (const std::vector<Ddt_atteso> &g : gruppi) {
        // A new set of locks for each invoice: the two tables and the documents are listed first,
        // then requested together by Prendi. The check follows it because a state read before the
        // lock could change in the meantime.
        Blocchi_documento b;
        b.Tabella_intera(a.fatture);
        b.Tabella_intera(a.fatmov);
        for (const Ddt_atteso &x : g)
            b.Record(a.bolle, x.record);
        if (!b.Prendi())
            return false;
        for (const Ddt_atteso &x : g)
            if (!Verifica_ddt_da_fatturare(a.bolle, x))
                return false;
        b.Rilascia();
    }
    return true;
}

// The floor: the same table and record locks, one read of each record.
long blocchiDiretti(Area &a, const std::vector<std::vector<Ddt_atteso>> &gruppi)
{
    // Counts the documents still in state E and without an invoice number. main expects all of
    // them, which also shows that the locking measured just before left the records as they were.
    long liberi = 0;
    for (const std::vector<Ddt_atteso> &g : gruppi) {
        a.fatmov.Flock();
        a.fatture.Flock();
        for (const Ddt_atteso &x : g) {
            a.bolle.Rlock(x.record);
            a.bolle.Go(x.record);
            liberi += a.bolle.GetTrimString("STATO") == u"E" && a.bolle.GetLong("NUMFAT") == 0 ? 1 : 0;
        }
        // The zero releases the locks of the whole group in one call; the tables follow in the
        // reverse of the order in which they were locked.
        a.bolle.Unlock(0);
        a.fatture.Unlock(0);
        a.fatmov.Unlock(0);
    }
    return liberi;
}

} // namespace

// Works on two areas in turn. The first is used for the library's selection and generation, the
// second for the locking, both ways, and for the direct selection and generation. The counts of
// the first area decide what is written directly in the second. Returns 2 for wrong arguments and
// 1 when a step fails or a count does not match.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The benchmark's session: creaAreaBench points it at the area.
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long ddt = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 5000;
    const long clienti = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 500;
    // An argument that is not a number is read by strtol as 0 and so is refused here too.
    if (ddt <= 0 || clienti <= 0 || clienti > 9999 || ddt > 999999) {
        std::fprintf(stderr, "uso: bench_fatture_differite [ddt] [clienti fino a 9999] [cartella]\n");
        return 2;
    }
    // Declared outside the blocks of the two areas, so its folder is removed only after their
    // tables are gone.
    QTemporaryDir temporanea;
    fs::path radice = argc > 3 ? fs::path(argv[3]) : fs::path(temporanea.path().toStdString());
    if (argc > 3) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    // Prints the texts collected by the scripted services, where messages from the library end up
    // as there is no user to read them.
    auto messaggi = [&] { std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|'))); };
    try {
        double selezione = 0, generazione = 0;
        FileCallCounts c_sel, c_gen;
        long accettati = 0;
        // Filled from the first area and read while working on the second, so it has to live
        // outside both blocks.
        std::vector<Scritte> scritte;
        {
            // The block ends the first area before the second is made, because both go through the
            // one session.
            Area a(radice / "nostro", ddt, clienti);
            Tabelle_differite lavoro;
            // The work tables are created before the clock starts, so their creation is not part
            // of the selection's time.
            if (!lavoro.Crea(a.fatture, a.fatmov, a.bolmov)) {
                messaggi();
                return 1;
            }
            Selezione_differite s{.clienti = &a.clienti,
                                  .bolle = &a.bolle,
                                  .bolmov = &a.bolmov,
                                  .bolalt = &a.bolalt,
                                  .causamag = &a.causamag,
                                  .articoli = &a.articoli,
                                  .mezzi = &a.mezzi,
                                  .mezzitel = &a.mezzitel,
                                  .artvar = &a.artvar,
                                  .condvend = &a.condvend,
                                  .clidesti = &a.clidesti,
                                  .piacon = &a.piacon,
                                  .tab_iva = &a.tab_iva,
                                  .condpag = &a.condpag,
                                  .agenti = &a.agenti,
                                  .listini = &a.listini,
                                  .ditta = &a.ditta,
                                  .lavoro = &lavoro,
                                  .data_fattura = kData_fattura};
            // Clock and call counter are read right around the call. At the end the time is taken
            // first, so that reading the counters does not add to it.
            auto t = Orologio::now();
            auto prima = fileCallCounts();
            const bool scelti = Seleziona_ddt_differite(s);
            selezione = secondi(t);
            c_sel = chiamateDa(prima);
            // A selection that took fewer documents would be compared with a reference that reads
            // all of them, so a different count ends the program.
            if (!scelti || s.accettati != ddt) {
                std::fprintf(stderr, "selezione: %d DDT su %ld\n", s.accettati, ddt);
                messaggi();
                return 1;
            }
            accettati = s.accettati;

            Documento_fattura documento(QStringLiteral("_FATGEN"));
            if (!documento.Apri()) {
                messaggi();
                return 1;
            }
            lavoro.Senza_limiti();
            Generazione_differite g;
            g.lavoro = &lavoro;
            g.documento = &documento;
            g.bolle = &a.bolle;
            g.mezzi = &a.mezzi;
            g.bolalt = &a.bolalt;
            g.causale = a.causale_fattura;
            g.data = kData_fattura;
            t = Orologio::now();
            prima = fileCallCounts();
            const bool generate = Genera_fatture_differite(g);
            generazione = secondi(t);
            c_gen = chiamateDa(prima);
            documento.Chiudi();
            lavoro.Chiudi();
            if (!generate || g.fatte.empty()) {
                messaggi();
                return 1;
            }
            // What each invoice wrote, for the floor to write the same.
            const std::map<int, long> righe = perNumero(a.fatmov), totali = perNumero(a.totfat),
                                      effetti = perNumero(a.effetti);
            // A number missing from the map means that nothing was written for that invoice, and
            // counts as 0.
            auto di = [](const std::map<int, long> &m, int n) {
                const auto i = m.find(n);
                return i == m.end() ? 0L : i->second;
            };
            for (const Generazione_differite::Fattura &f : g.fatte)
                scritte.push_back({.numero = f.numero,
                                   .ssss = f.ssss,
                                   .righe = di(righe, f.numero),
                                   .totali = di(totali, f.numero),
                                   .effetti = di(effetti, f.numero)});
            // Every document invoiced.
            long marcati = 0;
            // Reads the marks back from the table instead of relying on the result of the run:
            // each document must have state F and an invoice number.
            a.bolle.Refresh();
            a.bolle.SetOrder(0);
            for (uint32_t r = 1; r <= a.bolle.RecCount(); ++r) {
                a.bolle.Go(r);
                marcati += a.bolle.GetTrimString("STATO") == u"F" && a.bolle.GetLong("NUMFAT") > 0 ? 1 : 0;
            }
            if (marcati != ddt) {
                std::fprintf(stderr, "generazione: %ld DDT fatturati su %ld\n", marcati, ddt);
                return 1;
            }
        }
        double selezione_rif = 0, generazione_rif = 0, blocchi = 0, blocchi_rif = 0;
        FileCallCounts c_sel_rif, c_gen_rif, c_blo, c_blo_rif;
        size_t gruppi_n = 0;
        {
            // A new area, because in the first one the documents are already invoiced. The
            // measures follow a fixed order here: locking changes no data, the selection only
            // reads, and the generation comes last because it marks the documents.
            Area a(radice / "motore", ddt, clienti);
            // The documents of each invoice as the selection read them.
            std::vector<std::vector<Ddt_atteso>> gruppi(static_cast<size_t>(clienti));
            for (long n = 1; n <= ddt; ++n) {
                a.bolle.Go(uint32_t(n));
                gruppi[size_t(n % clienti)].push_back(Ddt_corrente(a.bolle));
            }
            // With 3 documents and 500 customers only 3 groups remain. An empty group would add a
            // round of table locks for an invoice that does not exist and would raise the divisor
            // of the calls per invoice.
            std::erase_if(gruppi, [](const std::vector<Ddt_atteso> &g) { return g.empty(); });
            gruppi_n = gruppi.size();
            auto t0 = Orologio::now();
            auto prima0 = fileCallCounts();
            if (!blocchiDifferite(a, gruppi)) {
                messaggi();
                return 1;
            }
            blocchi = secondi(t0);
            c_blo = chiamateDa(prima0);
            t0 = Orologio::now();
            prima0 = fileCallCounts();
            const long liberi = blocchiDiretti(a, gruppi);
            blocchi_rif = secondi(t0);
            c_blo_rif = chiamateDa(prima0);
            if (liberi != ddt) {
                std::fprintf(stderr, "blocchi: %ld DDT liberi su %ld\n", liberi, ddt);
                return 1;
            }
            auto t = Orologio::now();
            auto prima = fileCallCounts();
            const long trovati = selezioneDiretta(a);
            selezione_rif = secondi(t);
            c_sel_rif = chiamateDa(prima);
            if (trovati != ddt) {
                std::fprintf(stderr, "riferimento: %ld DDT su %ld\n", trovati, ddt);
                return 1;
            }
            // The documents of each customer, by record (document n is record n).
            std::map<int, std::vector<uint32_t>> per_cliente;
            for (long n = 1; n <= ddt; ++n)
                per_cliente[int(n % clienti) + 1].push_back(uint32_t(n));
            t = Orologio::now();
            prima = fileCallCounts();
            // The customer number comes from the run on the first area and finds its documents
            // here because both areas assign them with the same formula.
            for (const Scritte &f : scritte)
                fatturaDiretta(a, f, per_cliente[f.ssss]);
            generazione_rif = secondi(t);
            c_gen_rif = chiamateDa(prima);
        }
        // Cannot be zero as a divisor: the program has already ended if the run made no invoice.
        const double fatte = double(scritte.size());
        long righe_fatture = 0;
        for (const Scritte &f : scritte)
            righe_fatture += f.righe;
        // The peak is read only here, after all the work, so the three output lines do not show
        // the memory of the single measures.
        std::printf("differite_selezione: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f ddt=%ld customers=%ld%s\n",
                    selezione, selezione_rif, selezione / selezione_rif, peakMb(), accettati, clienti,
                    campiChiamate(c_sel, c_sel_rif, double(accettati)).c_str());
        std::printf("differite_generazione: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f invoices=%zu lines=%ld%s\n",
                    generazione, generazione_rif, generazione / generazione_rif, peakMb(), scritte.size(),
                    righe_fatture, campiChiamate(c_gen, c_gen_rif, fatte).c_str());
        std::printf("differite_blocchi: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f invoices=%zu ddt=%ld%s\n", blocchi,
                    blocchi_rif, blocchi / blocchi_rif, peakMb(), gruppi_n, ddt,
                    campiChiamate(c_blo, c_blo_rif, double(gruppi_n)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
