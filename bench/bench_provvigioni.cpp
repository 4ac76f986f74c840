// The commission statement of every agent (Calcola_provvigioni) over the
// working year and, in accrual mode, the year before.
//
//   bench_provvigioni [invoices per year] [agents] [customers] [folder]
//
// The areas are generated from schema/ in a temporary folder (or the folder
// given, emptied first): two years whose FATTURE hold the invoices (one in
// ten a credit note, one in twenty without commission) spread over the
// agents and customers. The reference is the floor: both years' FATTURE
// walked through the engine summing the signed commission per agent with one
// CLIENTI seek per new customer. Line:
//   provvigioni: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> invoices=<n> agents=<n>
// followed by the file-layer system calls per invoice.

#include "agenti_clienti_bench.h"
#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/provvigioni/calcolo_provvigioni.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

constexpr int kUltimo = 2025;

bool creaArea(const fs::path &radice, long fatture, int agenti, long clienti)
{
    std::vector<fs::path> cartelle;
    if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {kUltimo - 1, kUltimo}, cartelle))
        return false;
    Sessione_corrente().Anno_lavoro = kUltimo;
    for (size_t i = 0; i < cartelle.size(); ++i) {
        const QString cartella = QString::fromStdString(cartelle[i].string());
        Tabella catalogo{QStringLiteral("TABM2")}, fat{QStringLiteral("FATTURE")}, cli{QStringLiteral("CLIENTI")},
            cau{QStringLiteral("CAUSAMAG")}, age{QStringLiteral("AGENTI")};
        if (!Apri_archivi(false, {&fat, &cli, &cau, &age}, {}, catalogo, true, cartella))
            return false;
        cau.AppendBlank();
        cau.ReplaceString("DESC", QStringLiteral("FATTURA"));
        cau.ReplaceString("FATTURATO1", QStringLiteral("S"));
        cau.Commit();
        riempiAgentiClienti(age, cli, agenti, clienti);
        const int anno = kUltimo - 1 + int(i);
        for (long n = 1; n <= fatture; ++n) {
            const long k = (n * 7) % clienti;
            fat.AppendBlank();
            fat.ReplaceDouble("NUMERO", double(n));
            fat.ReplaceDate("DATA", QDate(anno, 1, 1).addDays(int(n % 360)));
            fat.ReplaceDouble("CODCAUSA", 1);
            fat.ReplaceString("TIPO_CAUSA", n % 10 == 0 ? QStringLiteral("N") : QStringLiteral("F"));
            fat.ReplaceDouble("MMCC", 1 + double(k / 1000));
            fat.ReplaceDouble("SSSS", 1 + double(k % 1000));
            fat.ReplaceDouble("CODAGE", double(1 + n % agenti));
            fat.ReplaceDouble("TMERA", 100 + double(n % 100));
            fat.ReplaceDouble("TGEN", 122 + double(n % 100));
            fat.ReplaceDouble("TPROV", n % 20 == 0 ? 0 : 5 + double(n % 7));
            fat.Commit();
        }
        for (Tabella *t : {&fat, &cli, &cau, &age})
            t->Unlock(0);
    }
    return true;
}

// The floor: both years' headers walked, the signed commission summed per
// agent, one customer seek per new customer.
double provvigioniDirette()
{
    std::map<int, double> somme;
    std::set<long> visti;
    Tabella catalogo{QStringLiteral("TABM2")}, cli{QStringLiteral("CLIENTI")};
    Apri_archivi(false, {&cli}, {}, catalogo, true);
    cli.SetOrder(1);
    for (int anno = kUltimo; anno >= kUltimo - 1; --anno) {
        Tabella cat{QStringLiteral("TABM2")}, fat{QStringLiteral("FATTURE")};
        QString cartella;
        Area_anno(anno, cartella, nullptr, false);
        Apri_archivi(false, {&fat}, {}, cat, true, cartella);
        fat.SetOrder(0);
        for (fat.GoTop(); !fat.Eof(); fat.Skip(1)) {
            const double p = fat.GetDouble("TPROV");
            if (p == 0 || fat.GetInteger("CODCAUSA") != 1)
                continue;
            const QString t = fat.GetTrimString("TIPO_CAUSA").toUpper();
            double &s = somme[fat.GetInteger("CODAGE")];
            s = Arrotonda(2, s + (t == u"N" || t == u"Z" ? -p : p));
            const long c = long(fat.GetInteger("MMCC")) * 10000 + fat.GetInteger("SSSS");
            if (visti.insert(c).second)
                cli.Seek(Numero_con_spazi(c / 10000, 4) + Numero_con_spazi(c % 10000, 4));
        }
    }
    double totale = 0;
    for (const auto &[a, s] : somme)
        totale = Arrotonda(2, totale + s);
    return totale;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long fatture = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 50000;
    const int agenti = argc > 2 ? int(std::strtol(argv[2], nullptr, 10)) : 50;
    const long clienti = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 5000;
    if (fatture < 1 || fatture > 999999 || agenti < 1 || agenti > 9999 || clienti < 1 || clienti > 999000) {
        std::fprintf(stderr, "uso: bench_provvigioni [fatture per anno] [agenti] [clienti] [cartella]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    const fs::path radice = radiceBench(argc, argv, 4, temporanea);
    try {
        if (!creaArea(radice / "provvigioni", fatture, agenti, clienti))
            return 1;
        Tabella catalogo{QStringLiteral("TABM2")}, age{QStringLiteral("AGENTI")}, cli{QStringLiteral("CLIENTI")},
            cau{QStringLiteral("CAUSAMAG")}, agetot{QStringLiteral("AGETOT")};
        if (!Apri_archivi(false, {&age, &cli, &cau, &agetot}, {}, catalogo, true))
            return 1;
        Richiesta_provvigioni r;
        r.opzioni.maturato = true;
        r.opzioni.anno_inizio = kUltimo - 1;
        r.agenti = {QStringLiteral("AGENTE 0001"), QStringLiteral("AGENTE 9999"), false};
        r.anno_lavoro = kUltimo;
        r.elaborazione = QDate(kUltimo, 12, 31);
        auto t = Orologio::now();
        auto k = fileCallCounts();
        const Risultato_provvigioni ris = Calcola_provvigioni(r, {&age, &cli, &cau, &agetot, nullptr});
        const double ours = secondi(t);
        const FileCallCounts k_ours = chiamateDa(k);
        if (ris.esito != Risultato_provvigioni::Esito::Fatto) {
            std::fprintf(stderr, "%s\n", qPrintable(ris.messaggio));
            return 1;
        }
        t = Orologio::now();
        k = fileCallCounts();
        const double atteso = provvigioniDirette();
        const double ref = secondi(t);
        const FileCallCounts k_ref = chiamateDa(k);
        if (std::fabs(atteso - ris.totali.tpro) > 0.005) {
            std::fprintf(stderr, "totali diversi: %.2f %.2f\n", atteso, ris.totali.tpro);
            return 1;
        }
        std::printf("provvigioni: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f invoices=%ld agents=%d%s\n", ours, ref,
                    ours / ref, peakMb(), 2 * fatture, agenti,
                    campiChiamate(k_ours, k_ref, double(2 * fatture)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
