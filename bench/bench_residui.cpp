// The walk of the residual lists (Giro_residui): suppliers (and then
// customers, with the balance of account read once per customer) by code,
// their orders on the header index, the lines of each order, the item's
// stock figures, one work-table row per open line.
//
//   bench_residui [suppliers] [orders per supplier] [lines per order] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first); one line in three is closed. The reference is the
// floor: the same index walks and seeks, and the same rows appended with the
// computed fields only (no field-by-field copy, no value rule). Line:
//   residui_giro: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> suppliers=<n> lines=<n> rows=<n>
//   residui_giro_clienti: the same over customers, their balances included
//   residui_valori_disponibili: the walk of the values coverable by stock,
//     each customer's lines measured on an in-memory stock ledger and one row
//     per customer, against the same walk summing into a plain map
// followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<...> kinds_ref=<...> per row.

#include "area_bench.h"
#include "lib/anagrafiche/saldi_conti.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/ordini/residui_righe.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#ifndef VORN_SCHEMA_DIR
// Fallback for builds that do not pass the path. It is relative, so the program must then be
// started from the folder that contains schema.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// Item codes cycle over this many articles, so orders share items. main also accepts at most 500
// lines per order: the lines of one order take consecutive numbers, and up to 500 of them give
// distinct codes.
constexpr int kArticoli = 500;

// The modulo wraps, so any non-negative number gives the code of an article that the Area
// constructor has created: 503 becomes 3 and then ART00003. The code is 8 characters long, and the
// seeks pad it to 20.
QString codiceArticolo(long n)
{
    return QStringLiteral("ART%1").arg(n % kArticoli, 5, 10, QLatin1Char('0'));
}

// Holds one generated area with its tables open and filled. The same members serve suppliers and
// customers: with cliente set, fornitor, ordfor and ordmovf are opened on CLIENTI, ORDCLI and
// ORDMOVC, so the floor walks below run unchanged on either.
struct Area
{
    bool cliente;
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella fornitor, ordfor, ordmovf, art{QStringLiteral("ARTICOLI")}, mezzi{QStringLiteral("MEZZI")},
        artvar{QStringLiteral("ARTVAR")};
    Tabella lavoro, floor;

    // Creates, fills and opens everything before any clock starts. A session must already be in
    // use, because the work tables go in the folder read from Sessione_corrente(). A failure to
    // create or open a table ends the program with code 1, so a constructed Area has all its
    // tables ready.
    Area(const fs::path &radice, long fornitori, long ordini, long righe, bool clienti = false)
        : cliente(clienti), fornitor(clienti ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR")),
          ordfor(clienti ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR")),
          ordmovf(clienti ? QStringLiteral("ORDMOVC") : QStringLiteral("ORDMOVF")),
          lavoro(clienti ? QStringLiteral("_ORDXRCL") : QStringLiteral("_ORDXRFO")),
          floor(clienti ? QStringLiteral("_ORDXRCB") : QStringLiteral("_ORDXRFB"))
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false, {&fornitor, &ordfor, &ordmovf, &art, &mezzi, &artvar}, {}, catalogo, true))
            std::exit(1);
        for (long k = 0; k < kArticoli; ++k) {
            art.AppendBlank();
            art.ReplaceString("CODICE", codiceArticolo(k));
            art.ReplaceDouble("GIACENZA", double(k % 17));
            art.ReplaceDouble("ORDINATO", double(k % 5));
            art.Commit();
        }
        // The order number runs on across partners instead of restarting, so number and date
        // together identify one order. The line lookup relies on that: its key holds no account.
        long numero = 0;
        for (long f = 0; f < fornitori; ++f) {
            fornitor.AppendBlank();
            fornitor.ReplaceDouble("MMCC", 200);
            fornitor.ReplaceDouble("SSSS", double(f + 1));
            fornitor.ReplaceString("RAG_SOC", QStringLiteral("FORNITORE %1").arg(f + 1, 6, 10, QLatin1Char('0')));
            fornitor.Commit();
            for (long o = 0; o < ordini; ++o) {
                ++numero;
                // The remainder keeps each date in 2025, the one year generated: order 1 falls on
                // 2 January, order 359 on 26 December and order 360 back on 1 January.
                const QDate data = QDate(2025, 1, 1).addDays(int(numero % 360));
                ordfor.AppendBlank();
                ordfor.ReplaceDouble("NUMERO", double(numero));
                ordfor.ReplaceDate("DATA", data);
                ordfor.ReplaceDouble("MMCC", 200);
                ordfor.ReplaceDouble("SSSS", double(f + 1));
                ordfor.ReplaceDouble("SCONTOPAG", 2);
                if (cliente)
                    ordfor.ReplaceDouble("SCONTO1", 10);
                ordfor.Commit();
                for (long r = 0; r < righe; ++r) {
                    ordmovf.AppendBlank();
                    ordmovf.ReplaceDouble("NUMERO", double(numero));
                    ordmovf.ReplaceDate("DATA", data);
                    ordmovf.ReplaceDouble("MMCC", 200);
                    ordmovf.ReplaceDouble("SSSS", double(f + 1));
                    ordmovf.ReplaceDouble("DETTAGLIO", double(r + 1));
                    ordmovf.ReplaceString("TIPO", QStringLiteral("A"));
                    ordmovf.ReplaceString("ARTICOLO", codiceArticolo(numero + r));
                    ordmovf.ReplaceString("DESC", QStringLiteral("Articolo di prova"));
                    ordmovf.ReplaceString("UM", QStringLiteral("PZ"));
                    ordmovf.ReplaceDouble("QTAORD", 10);
                    // The lines with r = 0, 3, 6 and so on are delivered in full and leave nothing
                    // open; the others keep 10 - 4 = 6 pieces. The expected row count in main is
                    // derived from this pattern, so the two must change together.
                    ordmovf.ReplaceDouble("QTACONS", r % 3 == 0 ? 10 : 4);
                    ordmovf.ReplaceDouble("IMPORTO", 123.45);
                    ordmovf.Commit();
                }
            }
        }
        for (Tabella *t : {&fornitor, &ordfor, &ordmovf, &art})
            t->Unlock(0);
        const QString area = Sessione_corrente().Area_comune_2;
        Nuova_tabella_lavoro n = cliente ? Tabella_residui_clienti(area) : Tabella_residui_fornitori(area);
        if (!Crea_tabella_lavoro(lavoro, n) || !Apri_tabella(lavoro, true))
            std::exit(1);
        // Only the file name changes in the definition, so the floor's table has the same
        // structure as lavoro and both sides append rows of equal shape.
        n.file = cliente ? QStringLiteral("_ORDXRCB.DBF") : QStringLiteral("_ORDXRFB.DBF");
        if (!Crea_tabella_lavoro(floor, n) || !Apri_tabella(floor, true))
            std::exit(1);
    }
};

// The floor: the same walks and seeks, the computed fields appended.
long giroDiretto(Area &a)
{
    Tabella &p = a.fornitor, &t = a.ordfor, &l = a.ordmovf, &w = a.floor;
    w.Zap();
    // The seeks below depend on these orders: headers by account (MMCC, SSSS), lines by order
    // number and date, articles by code.
    p.SetOrder(1);
    t.SetOrder(2);
    l.SetOrder(1);
    a.art.SetOrder(1);
    long righe = 0;
    for (p.GoTop(); !p.Eof(); p.Skip(1)) {
        const int mmcc = p.GetLong("MMCC"), ssss = p.GetLong("SSSS");
        // The key holds the account alone. For a partner without orders the soft seek stops on the
        // next higher key, and the loop condition then rejects that header because its account
        // differs. Soft seek is switched off at once so that it does not affect later seeks on
        // this table.
        t.SetSoftSeek(true);
        t.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
        t.SetSoftSeek(false);
        for (; !t.Eof() && t.GetLong("MMCC") == mmcc && t.GetLong("SSSS") == ssss; t.Skip(1)) {
            const int numero = t.GetLong("NUMERO");
            const QDate data = t.GetDate("DATA");
            if (!l.Seek(Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd"))))
                continue;
            for (; !l.Eof() && l.GetLong("NUMERO") == numero && l.GetDate("DATA") == data; l.Skip(1)) {
                const double residuo = l.GetDouble("QTAORD") - l.GetDouble("QTACONS");
                // Closed and over-delivered lines are left out. What remains has a positive
                // ordered quantity, given the delivered quantities written above, so the division
                // for VALRES has no zero divisor.
                if (residuo <= 0)
                    continue;
                // The code is padded, or cut, to exactly 20 characters before the seek. The result
                // is not tested because each generated line names one of the articles created by
                // Area.
                a.art.Seek(l.GetTrimString("ARTICOLO").leftJustified(20, u' ', true));
                w.AppendBlank();
                w.ReplaceDouble("NUMERO", numero);
                w.ReplaceDate("DATA", data);
                w.ReplaceString("ARTICOLO", l.GetTrimString("ARTICOLO"));
                w.ReplaceDouble("RESIDUO", residuo);
                // Unit value times open quantity: 123.45 / 10 * 6 = 74.07.
                w.ReplaceDouble("VALRES", l.GetDouble("IMPORTO") / l.GetDouble("QTAORD") * residuo);
                w.ReplaceDouble("GIACENZA", a.art.GetDouble("GIACENZA"));
                w.ReplaceDouble("ORDINATO", a.art.GetDouble("ORDINATO"));
                w.Commit();
                ++righe;
            }
        }
    }
    return righe;
}

// The floor of the coverable values: the same walks and stock seeks, the
// residual and what stock covers summed per customer in a plain map (no
// value rule), one row per customer.
long giroDisponibili(Area &a, Tabella &w)
{
    Tabella &p = a.fornitor, &t = a.ordfor, &l = a.ordmovf;
    w.Zap();
    p.SetOrder(1);
    t.SetOrder(2);
    l.SetOrder(1);
    a.art.SetOrder(1);
    long righe = 0;
    for (p.GoTop(); !p.Eof(); p.Skip(1)) {
        const int mmcc = p.GetLong("MMCC"), ssss = p.GetLong("SSSS");
        // Declared inside the loop, so each customer starts from the full stock: what is assigned
        // to one customer is not taken from the next. This matches the Azzera() call at the end of
        // each partner in main.
        std::map<QString, std::pair<double, double>> stock; // giacenza, assigned
        double tme = 0, tmd = 0;
        t.SetSoftSeek(true);
        t.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
        t.SetSoftSeek(false);
        for (; !t.Eof() && t.GetLong("MMCC") == mmcc && t.GetLong("SSSS") == ssss; t.Skip(1)) {
            const int numero = t.GetLong("NUMERO");
            const QDate data = t.GetDate("DATA");
            if (!l.Seek(Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd"))))
                continue;
            for (; !l.Eof() && l.GetLong("NUMERO") == numero && l.GetDate("DATA") == data; l.Skip(1)) {
                const double residuo = l.GetDouble("QTAORD") - l.GetDouble("QTACONS");
                if (residuo <= 0)
                    continue;
                const QString codice = l.GetTrimString("ARTICOLO");
                auto v = stock.find(codice);
                if (v == stock.end()) {
                    a.art.Seek(codice.leftJustified(20, u' ', true));
                    v = stock.emplace(codice, std::pair{a.art.GetDouble("GIACENZA"), 0.0}).first;
                }
                const double unitario = l.GetDouble("IMPORTO") / l.GetDouble("QTAORD");
                // Stock goes to the lines in the order they are walked. For article ART00008, with
                // 8 in stock and two open lines of 6, the first line covers 6 and the second
                // min(6, 8 - 6) = 2; a third would get 0. The outer max keeps a negative stock
                // figure from producing negative coverage.
                const double coperta = std::max(0.0, std::min(residuo, v->second.first - v->second.second));
                v->second.second += coperta;
                tme += unitario * residuo;
                tmd += unitario * coperta;
            }
        }
        // Written also for a customer with no open line, with zero totals, so that the returned
        // count equals the number of customers, as main requires.
        w.AppendBlank();
        w.ReplaceDouble("MMCC", mmcc);
        w.ReplaceDouble("SSSS", ssss);
        w.ReplaceDouble("TME", tme);
        w.ReplaceDouble("TMD", tmd);
        w.Commit();
        ++righe;
    }
    return righe;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long fornitori = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
    const long ordini = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10;
    const long righe = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 10;
    // strtol gives 0 for text that is not a number, which the lower bounds reject. The partner
    // limit is the largest SSSS that fits the four-character key part and the a_ssss limit given
    // to the walks.
    if (fornitori <= 0 || fornitori > 9999 || ordini <= 0 || ordini > 1000 || righe <= 0 || righe > 500) {
        std::fprintf(stderr, "uso: bench_residui [fornitori fino a 9999] [ordini] [righe] [cartella]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 4 ? fs::path(argv[4]) : fs::path(temporanea.path().toStdString());
    if (argc > 4) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        Area a(radice / "area", fornitori, ordini, righe);
        // (righe + 2) / 3 rounds up the count of closed lines. With 10 lines, r = 0, 3, 6 and 9
        // are closed: 12 / 3 = 4, which leaves 6. The defaults give 2000 * 10 * 6 = 120000 rows.
        const long attese = fornitori * ordini * (righe - (righe + 2) / 3);

        auto t = Orologio::now();
        auto conta = fileCallCounts();
        // The upper limits of 9999 for both account parts take in each generated partner; fields
        // not named keep their defaults. The count returned in righe is the check that none was
        // left out.
        const Esito_giro_residui e = Giro_residui({.partner = &a.fornitor,
                                                   .testate = &a.ordfor,
                                                   .righe = &a.ordmovf,
                                                   .articoli = &a.art,
                                                   .mezzi = &a.mezzi,
                                                   .artvar = &a.artvar,
                                                   .lavoro = &a.lavoro,
                                                   .cliente = false,
                                                   .a_mmcc = 9999,
                                                   .a_ssss = 9999});
        const double ours = secondi(t);
        const FileCallCounts c_ours = chiamateDa(conta);
        if (e.righe != attese) {
            std::fprintf(stderr, "righe %d, attese %ld\n", e.righe, attese);
            return 1;
        }

        t = Orologio::now();
        conta = fileCallCounts();
        if (giroDiretto(a) != attese)
            return 1;
        const double ref = secondi(t);
        const FileCallCounts c_ref = chiamateDa(conta);

        std::printf("residui_giro: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f suppliers=%ld lines=%ld rows=%ld%s\n",
                    ours, ref, ours / ref, peakMb(), fornitori, fornitori * ordini * righe, attese,
                    campiChiamate(c_ours, c_ref, double(attese)).c_str());

        // Customers: the same walk with the header discounts and the balance
        // of each customer read once (the progressives of the company year).
        Area c(radice / "clienti", fornitori, ordini, righe, true);
        // Opened through the catalogue of the customers' area after that area is built, since
        // saldi.Apri() is given this table, with the working year in its one appended record.
        Tabella ditta(QStringLiteral("DITTA"));
        if (!Apri_archivi(false, {&ditta}, {}, c.catalogo, true))
            return 1;
        ditta.AppendBlank();
        ditta.ReplaceDouble("DI_ANNOLAV", 2025);
        ditta.Commit();
        ditta.Unlock(0);
        Saldi_conti_anno saldi;
        if (!saldi.Apri(ditta))
            return 1;
        t = Orologio::now();
        conta = fileCallCounts();
        const Esito_giro_residui ec = Giro_residui(
            {.partner = &c.fornitor,
             .testate = &c.ordfor,
             .righe = &c.ordmovf,
             .articoli = &c.art,
             .mezzi = &c.mezzi,
             .artvar = &c.artvar,
             .lavoro = &c.lavoro,
             .cliente = true,
             .a_mmcc = 9999,
             .a_ssss = 9999,
             .completa = [&saldi](Tabella &w, Tabella &testata, Tabella &) {
                 // Adds the customer's balance to the work row. The floor writes no SALDOCLI, so
                 // this cost appears only on our side of the ratio.
                 w.ReplaceDouble("SALDOCLI", saldi.Saldo(int(testata.GetLong("MMCC")), int(testata.GetLong("SSSS"))));
             }});
        const double ours_c = secondi(t);
        const FileCallCounts c_ours_c = chiamateDa(conta);
        if (ec.righe != attese) {
            std::fprintf(stderr, "righe clienti %d, attese %ld\n", ec.righe, attese);
            return 1;
        }
        t = Orologio::now();
        conta = fileCallCounts();
        if (giroDiretto(c) != attese)
            return 1;
        const double ref_c = secondi(t);
        const FileCallCounts c_ref_c = chiamateDa(conta);
        std::printf(
            "residui_giro_clienti: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f customers=%ld lines=%ld rows=%ld%s\n",
            ours_c, ref_c, ours_c / ref_c, peakMb(), fornitori, fornitori * ordini * righe, attese,
            campiChiamate(c_ours_c, c_ref_c, double(attese)).c_str());

        // The values coverable by stock: one row per customer from the
        // ledger of his lines.
        const QString area = Sessione_corrente().Area_comune_2;
        Tabella vdi(QStringLiteral("_ORDXVDI")), vdi_floor(QStringLiteral("_ORDXVDB"));
        Nuova_tabella_lavoro nv = Tabella_valori_disponibili(area);
        if (!Crea_tabella_lavoro(vdi, nv) || !Apri_tabella(vdi, true))
            return 1;
        nv.file = QStringLiteral("_ORDXVDB.DBF");
        if (!Crea_tabella_lavoro(vdi_floor, nv) || !Apri_tabella(vdi_floor, true))
            return 1;
        // Supplies the ledger with the stock of an article, looked up as type A like the generated
        // lines. The lambda holds c by reference, so the area must outlive the ledger, as the
        // declaration order ensures.
        Registro_disponibilita registro([&c](const QString &articolo) {
            return Dati_articolo_riga(QStringLiteral("A"), articolo, &c.art, nullptr, nullptr).giacenza;
        });
        long clienti_scritti = 0;
        t = Orologio::now();
        conta = fileCallCounts();
        Giro_residui(
            {.partner = &c.fornitor,
             .testate = &c.ordfor,
             .righe = &c.ordmovf,
             .articoli = &c.art,
             .mezzi = &c.mezzi,
             .artvar = &c.artvar,
             .lavoro = &vdi,
             .cliente = true,
             .a_mmcc = 9999,
             .a_ssss = 9999,
             .conta = [&registro](Tabella &testata, const Riga_residua &r,
                                  const Sconti_residuo &s) { registro.Aggiungi(r, s, testata.GetDate("DATACON")); },
             .fine_partner =
                 [&](Tabella &p) {
                     // The totals must be taken before Azzera() empties the ledger, and Azzera()
                     // must run before the next partner, or his lines would be measured against
                     // stock already assigned to this one.
                     const Totali_copertura x = registro.Totali();
                     registro.Azzera();
                     vdi.AppendBlank();
                     vdi.ReplaceDouble("MMCC", p.GetLong("MMCC"));
                     vdi.ReplaceDouble("SSSS", p.GetLong("SSSS"));
                     vdi.ReplaceDouble("TME", x.tme);
                     vdi.ReplaceDouble("TMD", x.tmd);
                     vdi.ReplaceDouble("QTA", x.qta);
                     vdi.ReplaceDouble("QTAEVA", x.qtaeva);
                     vdi.ReplaceDouble("TSA", saldi.Saldo(int(p.GetLong("MMCC")), int(p.GetLong("SSSS"))));
                     vdi.Commit();
                     ++clienti_scritti;
                 }});
        const double ours_v = secondi(t);
        const FileCallCounts c_ours_v = chiamateDa(conta);
        t = Orologio::now();
        conta = fileCallCounts();
        // The floor runs inside this condition, so the clock read below covers it. Both sides must
        // have written one row per customer.
        if (giroDisponibili(c, vdi_floor) != fornitori || clienti_scritti != fornitori)
            return 1;
        const double ref_v = secondi(t);
        const FileCallCounts c_ref_v = chiamateDa(conta);
        // Calls are divided by customers here, not by rows of open lines as in the two results
        // above, because one row per customer is written.
        std::printf(
            "residui_valori_disponibili: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f customers=%ld lines=%ld%s\n",
            ours_v, ref_v, ours_v / ref_v, peakMb(), fornitori, fornitori * ordini * righe,
            campiChiamate(c_ours_v, c_ref_v, double(fornitori)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
