// Invoiced against ordered per agent over a year (Calcola_fatturato_agenti
// and the rows written into _AGFAOR and _AGCHEK) against its floor. The area
// is generated from schema/ in a temporary folder: 30 agents, 1,000
// customers, the year's invoices and orders (by default 200,000 each, one in
// three orders still open, five lines an order). The floor reads what the
// walk reads (each agent's invoices and orders by one seek on their
// agent-and-date orders, the open orders' lines by seek, the fields summed)
// and writes nothing.
//
//   bench_fatturato_agenti [invoices] [orders] [lines per order]
//
// Line:
//   fatturato_agenti: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> documents=<n> lines=<n> rows=<n>
//     then the calls per line read (every header and order line) of ours and of the floor, and the
//     memory each added at its peak over what was resident before it.

#include "agenti_clienti_bench.h"
#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/statistiche/fatturati/fatturato_agenti.h"
#include "misure.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

using namespace vorn;
using namespace vorn::bench;

namespace {

constexpr int kAgenti = 30;
constexpr long kClienti = 1000;

QDate giorno(long i)
{
    return QDate(2025, 1, 1).addDays(int(i % 360));
}

// Document i's customer, always one of its agent's.
void cliente(Tabella &t, long i)
{
    const long k = (i * 7919) % kClienti;
    t.ReplaceDouble("MMCC", 1 + double(k / 1000));
    t.ReplaceDouble("SSSS", 1 + double(k % 1000));
}

// The floor: per agent its invoices to the reference date and its orders,
// the open orders' lines; the invoiced and the value left to ship.
struct Giro_floor
{
    long letti = 0;
    double fatturato = 0, residuo = 0, altri = 0; // altri: the other fields read
};

Giro_floor giro(Tabelle_bench &b, const QDate &fino)
{
    Giro_floor g;
    Tabella &f = b.t("FATTURE"), &o = b.t("ORDCLI"), &m = b.t("ORDMOVC");
    f.SetOrder(4);
    o.SetOrder(5);
    m.SetOrder(1);
    for (int a = 1; a <= kAgenti; ++a) {
        const QString agente = Numero_con_spazi(a, 4);
        f.SetSoftSeek(true);
        f.Seek(agente + QStringLiteral("20250101"));
        f.SetSoftSeek(false);
        for (; !f.Eof() && f.GetInteger("CODAGE") == a && f.GetDate("DATA") <= fino; f.Skip(), ++g.letti) {
            const double v = f.GetDouble("TMERA");
            g.fatturato += f.GetTrimString("TIPO_CAUSA") == u"N" ? -v : v;
            g.altri += f.GetDouble("TGEN") + f.GetInteger("MMCC") + f.GetInteger("SSSS");
        }
        o.SetSoftSeek(true);
        o.Seek(agente);
        o.SetSoftSeek(false);
        for (; !o.Eof() && o.GetInteger("CODAGE") == a; o.Skip(), ++g.letti) {
            if (o.GetTrimString("STATO") != u"I")
                continue;
            const int numero = o.GetInteger("NUMERO");
            const QDate d = o.GetDate("DATA");
            const double s1 = o.GetDouble("SCONTO1"), s2 = o.GetDouble("SCONTO2"), sp = o.GetDouble("SCONTOPAG");
            if (!m.Seek(Numero_con_spazi(numero, 6) + d.toString(QStringLiteral("yyyyMMdd"))))
                continue;
            double valore = 0;
            for (; !m.Eof() && m.GetInteger("NUMERO") == numero && m.GetDate("DATA") == d; m.Skip(), ++g.letti) {
                const double qtaord = m.GetDouble("QTAORD"), qtacons = m.GetDouble("QTACONS");
                if (m.GetTrimString("TIPO") == u"A" && m.GetTrimString("UM") == u"PZ" &&
                    !m.GetTrimString("ARTICOLO").isEmpty() && qtaord > qtacons)
                    valore =
                        Arrotonda(2, valore + Valore_da_spedire(m.GetDouble("IMPORTO"), qtaord, qtacons, s1, s2, sp));
            }
            g.residuo += valore;
        }
    }
    return g;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const long fatture = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200000;
    const long ordini = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 200000;
    const long per_ordine = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 5;
    if (fatture <= 0 || ordini <= 0 || per_ordine <= 0) {
        std::fprintf(stderr, "uso: bench_fatturato_agenti [fatture] [ordini] [righe per ordine]\n");
        return 2;
    }
    ui::ScriptedServices servizi;
    QTemporaryDir temporanea;
    std::vector<std::filesystem::path> anni;
    if (!creaAreaBench(VORN_SCHEMA_DIR, std::filesystem::path(temporanea.path().toStdString()), {2025}, anni))
        return 1;
    Sessione_corrente().Anno_lavoro = 2025;
    {
        Tabella catalogo(QStringLiteral("TABM2")), age(QStringLiteral("AGENTI")), cli(QStringLiteral("CLIENTI"));
        if (!Apri_archivi(true, {&age, &cli}, {}, catalogo, true))
            return 1;
        riempiAgentiClienti(age, cli, kAgenti, kClienti);
    }
    const bool ok =
        generaTabella(QStringLiteral("FATTURE"), uint32_t(fatture),
                      [](Tabella &t, uint32_t i) {
                          t.ReplaceDouble("NUMERO", i + 1);
                          t.ReplaceDate("DATA", giorno(i));
                          t.ReplaceDouble("CODCAUSA", 1);
                          t.ReplaceDouble("CODAGE", 1 + (i / 7) % kAgenti);
                          t.ReplaceString("TIPO_CAUSA", i % 50 == 0 ? QStringLiteral("N") : QStringLiteral("F"));
                          cliente(t, i);
                          t.ReplaceDouble("TMERA", 50 + i % 500);
                          t.ReplaceDouble("TGEN", 61 + i % 610);
                          t.Commit();
                      }) &&
        generaTabella(QStringLiteral("ORDCLI"), uint32_t(ordini),
                      [](Tabella &t, uint32_t i) {
                          t.ReplaceDouble("NUMERO", i + 1);
                          t.ReplaceDate("DATA", giorno(i * 3));
                          t.ReplaceDouble("CODAGE", 1 + (i / 5) % kAgenti);
                          t.ReplaceString("STATO", QLatin1String(i % 3 == 0 ? "I" : "E"));
                          cliente(t, i);
                          t.ReplaceDouble("SCONTO1", i % 4 == 0 ? 5 : 0);
                          t.ReplaceDouble("TMERA", 50 + i % 500);
                          t.Commit();
                      }) &&
        generaTabella(QStringLiteral("ORDMOVC"), uint32_t(ordini * per_ordine), [per_ordine](Tabella &t, uint32_t k) {
            const uint32_t i = uint32_t(k / per_ordine);
            t.ReplaceDouble("NUMERO", i + 1);
            t.ReplaceDate("DATA", giorno(i * 3));
            t.ReplaceString("TIPO", QStringLiteral("A"));
            t.ReplaceString("ARTICOLO", QStringLiteral("ART%1").arg(k % 2000, 5, 10, QLatin1Char('0')));
            t.ReplaceString("UM", QStringLiteral("PZ"));
            t.ReplaceDouble("QTAORD", double(k % 4 + 2));
            t.ReplaceDouble("QTACONS", double(k % 3));
            t.ReplaceDouble("IMPORTO", 10 + k % 90);
            t.Commit();
        });
    if (!ok)
        return 1;

    Tabelle_bench tb;
    tb.Apri({"AGENTI", "CLIENTI", "FATTURE", "ORDCLI", "ORDMOVC"});
    std::vector<std::unique_ptr<Tabella>> lavoro;
    if (!Crea_tabelle_analisi({Tabella_agfaor(), Tabella_agchek()}, Sessione_corrente().Area_comune_2, lavoro))
        return 1;
    Richiesta_fatturato_agenti r;
    r.agenti = {QStringLiteral("A"), QStringLiteral("Z"), false};
    r.data = QDate(2025, 12, 31);
    r.data_pre = QDate(2024, 12, 31);
    r.data_limite = QDate(2025, 10, 1);
    r.limite = 500;
    const Tabelle_fatturato_agenti t{&tb.t("AGENTI"), &tb.t("CLIENTI"), &tb.t("FATTURE"), &tb.t("ORDCLI"),
                                     &tb.t("ORDMOVC")};

    Tratto nostro;
    Righe_lavoro<Riga_fatturato_agente> righe;
    if (!Calcola_fatturato_agenti(t, r, righe, nullptr))
        return 1;
    double fatturato = 0, residuo = 0;
    for (const auto &[chiave, x] : righe.Righe()) {
        fatturato += x.fatturato;
        residuo += x.residuo;
    }
    const size_t n_righe = righe.Numero();
    Scrivi_fatturato_agenti(righe, r.limite, *lavoro[0], *lavoro[1]);
    nostro.ferma();

    Tratto riferimento;
    const Giro_floor g = giro(tb, r.data);
    riferimento.ferma();
    if (std::fabs(g.fatturato - fatturato) > 0.01 || std::fabs(g.residuo - residuo) > 0.01 * double(n_righe + 1)) {
        std::fprintf(stderr, "risultati diversi: fatturato %.2f/%.2f, residuo %.2f/%.2f\n", fatturato, g.fatturato,
                     residuo, g.residuo);
        return 1;
    }
    const double ours = nostro.secondiTratto(), ref = riferimento.secondiTratto();
    std::printf("fatturato_agenti: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f documents=%ld lines=%ld rows=%zu%s\n",
                ours, ref, ref > 0 ? ours / ref : 0, peakMb(), fatture + ordini, g.letti, n_righe,
                (campiChiamate(nostro.chiamate(), riferimento.chiamate(), double(g.letti)) +
                 campiTratti(nostro, riferimento, double(g.letti)))
                    .c_str());
    return 0;
}
