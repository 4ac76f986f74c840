// The customer situation of every customer (Calcola_situazione_clienti into
// _CLISIT) against its floor. The area is generated from schema/ in a
// temporary folder: 1,000 customers, the year's customer orders (by default
// 200,000 of five lines, partly delivered), transport documents and
// invoices (half of them still to hand to the accounting program). The
// floor reads what the walk reads (each customer's orders, documents and
// invoices by seek on their customer orders, every order's lines and down
// payments by seek, each invoice's causal and accounting record, the fields
// the sums take) and writes nothing.
//
//   bench_situazione_clienti [orders] [lines per order] [documents and invoices]
//
// Line:
//   situazione_clienti: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> documents=<n> lines=<n> rows=<n>
//     then the calls per line read (every header and order line) of ours and of the floor, and the
//     memory each added at its peak over what was resident before it.

#include "agenti_clienti_bench.h"
#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/statistiche/fatturati/situazione_clienti.h"
#include "misure.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#ifndef VORN_SCHEMA_DIR
// A relative path, used when the build defines no VORN_SCHEMA_DIR; the schema is then looked for
// from the directory the program is started in.
#define VORN_SCHEMA_DIR "schema"
#endif

using namespace vorn;
using namespace vorn::bench;

namespace {

// Both the number of customers generated and the modulus in cliente(), so an assigned customer
// stays within the generated count.
constexpr long kClienti = 1000;

// A date from the index alone: 0 gives 1 January 2025, 359 gives 26 December, 360 starts again. It
// stays inside the one year the area is created for, and a header and its lines get the same date
// by passing the same index.
QDate giorno(long i)
{
    return QDate(2025, 1, 1).addDays(int(i % 360));
}

// Document i's customer.
void cliente(Tabella &t, long i)
{
    // 7919 shares no factor with 1000, so each run of 1,000 consecutive indexes visits every
    // customer once, out of order. Index 1 gives k = 919, that is MMCC 1 and SSSS 920; with k
    // below 1000 MMCC stays 1.
    const long k = (i * 7919) % kClienti;
    t.ReplaceDouble("MMCC", 1 + double(k / 1000));
    t.ReplaceDouble("SSSS", 1 + double(k % 1000));
}

// The customer part of the seek keys: MMCC and then SSSS, each at width 4. The walks in giro()
// compare the same two fields to know when the customer ends.
QString conto(int mmcc, int ssss)
{
    return Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
}

// The floor: the records read and a sum of the fields, so none is skipped.
long giro(Tabelle_bench &b, double &somma)
{
    Tabella &c = b.t("CLIENTI"), &o = b.t("ORDCLI"), &m = b.t("ORDMOVC"), &acc = b.t("ORDACCC"), &bol = b.t("BOLLE"),
            &f = b.t("FATTURE"), &cau = b.t("CAUSAMAG"), &tot = b.t("TOTFAT"), &sto = b.t("CLSTOFAT");
    // The keys built below follow the orders chosen here, so an order number and the layout of its
    // key have to change together. CAUSAMAG gets no order because it is reached by record number.
    c.SetOrder(1);
    o.SetOrder(2);
    m.SetOrder(1);
    acc.SetOrder(1);
    bol.SetOrder(4);
    f.SetOrder(2);
    tot.SetOrder(1);
    sto.SetOrder(1);
    long letti = 0;
    // A soft seek that finds no match stops at the next higher key instead of at the end. Each
    // loop that starts with it therefore tests Eof and the key fields before it uses a record. The
    // setting is switched off again so that it does not outlast this one seek.
    const auto cerca = [](Tabella &t, const QString &chiave) {
        t.SetSoftSeek(true);
        t.Seek(chiave);
        t.SetSoftSeek(false);
    };
    for (c.GoTop(); !c.Eof(); c.Skip()) {
        const int mmcc = c.GetInteger("MMCC"), ssss = c.GetInteger("SSSS");
        somma += c.GetTrimString("RAG_SOC").size() + c.GetTrimString("ESE_IVA").size();
        const QString k = conto(mmcc, ssss);
        // These records enter the sum but not letti, which counts order headers, order lines,
        // documents and invoices.
        for (cerca(sto, k); !sto.Eof() && sto.GetInteger("MMCC") == mmcc && sto.GetInteger("SSSS") == ssss; sto.Skip())
            somma += sto.GetDouble("TOT_1") + sto.GetDouble("TOT_2");
        for (cerca(o, k); !o.Eof() && o.GetInteger("MMCC") == mmcc && o.GetInteger("SSSS") == ssss; o.Skip(), ++letti) {
            const int numero = o.GetInteger("NUMERO");
            const QDate d = o.GetDate("DATA");
            // Number at width 6, then the date as eight digits: order 12, generated from index 11,
            // is dated 12 January and ends in "20250112". Number and date together identify an
            // order, so the two loops below test both.
            const QString chiave = Numero_con_spazi(numero, 6) + d.toString(QStringLiteral("yyyyMMdd"));
            somma += o.GetDouble("TGEN") + o.GetDouble("SCONTO1");
            for (cerca(m, chiave); !m.Eof() && m.GetInteger("NUMERO") == numero && m.GetDate("DATA") == d;
                 m.Skip(), ++letti)
                somma += m.GetDouble("QTAORD") - m.GetDouble("QTACONS") + m.GetDouble("PREZZO") +
                         m.GetDouble("IMPORTO") + m.GetTrimString("UM").size() + m.GetTrimString("IVA").size() +
                         m.GetTrimString("ARTICOLO").size();
            // Down payments cost a seek per order and are left out of letti; this program
            // generates none.
            for (cerca(acc, chiave); !acc.Eof() && acc.GetInteger("NUMERO") == numero && acc.GetDate("DATA") == d;
                 acc.Skip())
                somma += acc.GetDouble("IMPORTO");
        }
        for (cerca(bol, k); !bol.Eof() && bol.GetInteger("MMCC") == mmcc && bol.GetInteger("SSSS") == ssss;
             bol.Skip(), ++letti)
            somma += bol.GetDouble("TGEN") + bol.GetTrimString("STATO").size();
        for (cerca(f, k); !f.Eof() && f.GetInteger("MMCC") == mmcc && f.GetInteger("SSSS") == ssss; f.Skip(), ++letti) {
            const int numero = f.GetInteger("NUMERO"), causa = f.GetInteger("CODCAUSA");
            const QDate d = f.GetDate("DATA");
            // The causal code serves directly as the record number. The generated invoices all
            // carry code 1, the single CAUSAMAG record.
            cau.Go(uint32_t(causa));
            somma += cau.GetInteger("CS_CONTAB") + f.GetDouble("TGEN") + f.GetTrimString("TIPO_CAUSA").size();
            // Here the date comes first, then the number at width 6 and the causal at width 3,
            // unlike the order key. This seek is exact: the accounting record is read only when it
            // was found.
            if (tot.Seek(d.toString(QStringLiteral("yyyyMMdd")) + Numero_con_spazi(numero, 6) +
                         Numero_con_spazi(causa, 3)))
                somma += tot.GetInteger("STATUS");
        }
    }
    // With the default sizes this can reach 200,000 orders + 1,000,000 lines + 100,000 documents +
    // 100,000 invoices = 1,400,000. main() divides the calls of both sides by it.
    return letti;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    // Declared after the session it refers to, so it is destroyed first. Sessione_corrente() is
    // used further down and relies on it.
    Sessione_in_uso in_uso(sessione);
    const long ordini = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200000;
    const long per_ordine = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 5;
    const long documenti = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 100000;
    // strtol gives 0 for text that is not a number, so a mistyped argument ends here too. Status 2
    // means wrong usage, 1 a failed step.
    if (ordini <= 0 || per_ordine <= 0 || documenti <= 0) {
        std::fprintf(stderr, "uso: bench_situazione_clienti [ordini] [righe per ordine] [documenti e fatture]\n");
        return 2;
    }
    ui::ScriptedServices servizi;
    // The folder is deleted when this object is destroyed. The tables opened later in main() are
    // declared after it and so are destroyed before the folder goes.
    QTemporaryDir temporanea;
    std::vector<std::filesystem::path> anni;
    if (!creaAreaBench(VORN_SCHEMA_DIR, std::filesystem::path(temporanea.path().toStdString()), {2025}, anni))
        return 1;
    // Set before any table is opened, and equal to the year the area was just created for.
    Sessione_corrente().Anno_lavoro = 2025;
    {
        // The block ends the life of these three tables before the other archives are generated
        // and before the measured tables are opened.
        Tabella catalogo(QStringLiteral("TABM2")), age(QStringLiteral("AGENTI")), cli(QStringLiteral("CLIENTI"));
        if (!Apri_archivi(true, {&age, &cli}, {}, catalogo, true))
            return 1;
        riempiAgentiClienti(age, cli, 1, kClienti);
    }
    // The chain stops at the first table that fails. Indexes start at 0, so the numbers written
    // are i + 1, and each filler commits its own record.
    const bool ok =
        generaTabella(QStringLiteral("CAUSAMAG"), 1,
                      [](Tabella &t, uint32_t) {
                          t.ReplaceString("DESC", QStringLiteral("FATTURA"));
                          t.ReplaceDouble("CS_CONTAB", 1);
                          t.Commit();
                      }) &&
        generaTabella(QStringLiteral("TAB_IVA"), 1,
                      [](Tabella &t, uint32_t) {
                          t.ReplaceString("CODICE", QStringLiteral("22"));
                          t.ReplaceDouble("ALIQUOTA", 22);
                          t.Commit();
                      }) &&
        generaTabella(QStringLiteral("ORDCLI"), uint32_t(ordini),
                      [](Tabella &t, uint32_t i) {
                          t.ReplaceDouble("NUMERO", i + 1);
                          t.ReplaceDate("DATA", giorno(i));
                          cliente(t, i);
                          t.ReplaceDouble("TGEN", 61 + i % 610);
                          t.Commit();
                      }) &&
        generaTabella(QStringLiteral("ORDMOVC"), uint32_t(ordini * per_ordine),
                      [per_ordine](Tabella &t, uint32_t k) {
                          // Line k belongs to order k / per_ordine: with five lines per order, 0
                          // to 4 go to order 1 and 5 to 9 to order 2. Number and date repeat the
                          // ORDCLI formulas; if they drifted apart, the seek from the header would
                          // find no lines.
                          const uint32_t i = uint32_t(k / per_ordine);
                          t.ReplaceDouble("NUMERO", i + 1);
                          t.ReplaceDate("DATA", giorno(i));
                          t.ReplaceString("TIPO", QStringLiteral("A"));
                          t.ReplaceString("ARTICOLO", QStringLiteral("ART%1").arg(k % 2000, 5, 10, QLatin1Char('0')));
                          t.ReplaceString("UM", QStringLiteral("PZ"));
                          t.ReplaceString("IVA", QStringLiteral("22"));
                          t.ReplaceDouble("QTAORD", 4);
                          // All lines of an order share the delivered quantity, which cycles from
                          // 0 to 4 against 4 ordered: order 1 is untouched, order 3 has 2 of 4
                          // delivered, order 5 is complete.
                          t.ReplaceDouble("QTACONS", double((k / per_ordine) % 5));
                          t.ReplaceDouble("PREZZO", 2.5 + double(k % 40));
                          // Equal to QTAORD times PREZZO: for k = 3 the price is 5.5 and the
                          // amount 22. Changing either formula means changing this one.
                          t.ReplaceDouble("IMPORTO", 10 + 4 * double(k % 40));
                          t.Commit();
                      }) &&
        generaTabella(QStringLiteral("BOLLE"), uint32_t(documenti),
                      [](Tabella &t, uint32_t i) {
                          t.ReplaceDouble("NUMERO", i + 1);
                          t.ReplaceDate("DATA", giorno(i));
                          t.ReplaceDouble("CODCAUSA", 1);
                          t.ReplaceString("STATO", QLatin1String(i % 2 ? "F" : "E"));
                          cliente(t, i);
                          t.ReplaceDouble("TGEN", 30 + i % 300);
                          t.Commit();
                      }) &&
        generaTabella(QStringLiteral("FATTURE"), uint32_t(documenti),
                      [](Tabella &t, uint32_t i) {
                          t.ReplaceDouble("NUMERO", i + 1);
                          t.ReplaceDate("DATA", giorno(i));
                          t.ReplaceDouble("CODCAUSA", 1);
                          // One invoice in fifty gets the other type: numbers 1, 51, 101 and so
                          // on.
                          t.ReplaceString("TIPO_CAUSA", i % 50 == 0 ? QStringLiteral("N") : QStringLiteral("F"));
                          cliente(t, i);
                          t.ReplaceDouble("TGEN", 61 + i % 610);
                          t.Commit();
                      }) &&
        generaTabella(QStringLiteral("TOTFAT"), uint32_t(documenti), [](Tabella &t, uint32_t i) {
            // Number, date and causal repeat those of FATTURE, so the exact seek in giro() finds a
            // record for each invoice. STATUS alternates between 0 and 1.
            t.ReplaceDouble("NUMERO", i + 1);
            t.ReplaceDate("DATA", giorno(i));
            t.ReplaceDouble("CAUSAM", 1);
            t.ReplaceDouble("STATUS", i % 2);
            t.Commit();
        });
    if (!ok)
        return 1;

    Tabelle_bench tb;
    tb.Apri(
        {"CLIENTI", "CLSTOFAT", "ORDCLI", "ORDMOVC", "ORDACCC", "BOLLE", "FATTURE", "CAUSAMAG", "TOTFAT", "TAB_IVA"});
    std::vector<std::unique_ptr<Tabella>> lavoro;
    // lavoro owns the work tables; the calculation writes into the first one, which is why front()
    // is used below.
    if (!Crea_tabelle_analisi(Tabelle_situazione_clienti(), Sessione_corrente().Area_comune_2, lavoro))
        return 1;
    // The range takes in every generated customer, as the floor does by walking CLIENTI from the
    // top; a narrower one would make the two sides do different work.
    Richiesta_situazione_clienti r;
    r.da_mmcc = 0;
    r.da_ssss = 0;
    r.a_mmcc = 9999;
    r.a_ssss = 9999;
    r.anno = 2025;
    // Filled by position, so the pointers must follow the member order of the struct. They point
    // to tables held by tb, which has to outlive the calculation.
    const Tabelle_situazione_clienti_lette t{&tb.t("CLIENTI"), &tb.t("CLSTOFAT"), &tb.t("ORDCLI"),  &tb.t("ORDMOVC"),
                                             &tb.t("ORDACCC"), &tb.t("BOLLE"),    &tb.t("FATTURE"), &tb.t("CAUSAMAG"),
                                             &tb.t("TOTFAT"),  &tb.t("TAB_IVA")};

    Tratto nostro;
    if (!Calcola_situazione_clienti(t, r, *lavoro.front(), nullptr))
        return 1;
    // Stopped before RecCount, so that counting the result is not part of the measure.
    nostro.ferma();
    const long righe = long(lavoro.front()->RecCount());

    // The floor runs second on the same open tables, after the calculation has moved them; giro()
    // selects its own orders and starts from the top.
    Tratto riferimento;
    double somma = 0;
    const long letti = giro(tb, somma);
    riferimento.ferma();
    // An empty result or an empty walk would make the ratio meaningless, and letti is also the
    // divisor of the per-line figures.
    if (righe == 0 || letti == 0 || somma <= 0) {
        std::fprintf(stderr, "situazione: %ld righe, %ld letti\n", righe, letti);
        return 1;
    }
    const double ours = nostro.secondiTratto(), ref = riferimento.secondiTratto();
    // Documents are the orders plus as many transport documents as invoices: 200,000 + 2 * 100,000
    // = 400,000 by default. The joined string is a temporary that lives until printf returns, so
    // its c_str() stays valid for the call.
    std::printf("situazione_clienti: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f documents=%ld lines=%ld rows=%ld%s\n",
                ours, ref, ref > 0 ? ours / ref : 0, peakMb(), ordini + 2 * documenti, letti, righe,
                (campiChiamate(nostro.chiamate(), riferimento.chiamate(), double(letti)) +
                 campiTratti(nostro, riferimento, double(letti)))
                    .c_str());
    return 0;
}
