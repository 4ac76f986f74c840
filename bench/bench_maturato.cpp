// The accrued commissions list of every agent (Seleziona_maturato) over a
// MATURATO of many instalments.
//
//   bench_maturato [instalments] [agents] [customers] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first): MATURATO holds the instalments (two per document,
// a third not yet accrued, one in ten paid) of the agents' documents spread
// over the customers. The reference is the floor: MATURATO walked through
// the engine summing each instalment's share into its kind per agent, with
// one AGENTI read and one CLIENTI seek per new agent or customer. Line:
//   maturato: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> instalments=<n> agents=<n>
// followed by the file-layer system calls per instalment.

#include "agenti_clienti_bench.h"
#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/provvigioni/maturato_provvigioni.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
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

bool creaArea(const fs::path &radice, long rate, int agenti, long clienti)
{
    std::vector<fs::path> cartelle;
    if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, cartelle))
        return false;
    Sessione_corrente().Anno_lavoro = 2025;
    Tabella catalogo{QStringLiteral("TABM2")}, mat{QStringLiteral("MATURATO")}, cli{QStringLiteral("CLIENTI")},
        age{QStringLiteral("AGENTI")};
    if (!Apri_archivi(false, {&mat, &cli, &age}, {}, catalogo, true))
        return false;
    riempiAgentiClienti(age, cli, agenti, clienti);
    for (long n = 0; n < rate; ++n) {
        const long doc = n / 3, k = (doc * 7) % clienti;
        mat.AppendBlank();
        mat.ReplaceDouble("AGENTE", double(1 + doc % agenti));
        mat.ReplaceDouble("NUMERO", double(1 + doc % 999999));
        mat.ReplaceDate("DATA", QDate(2025, 1, 1).addDays(int(doc % 360)));
        mat.ReplaceDouble("CAUSAM", 1);
        mat.ReplaceDouble("MMCC_CLI", 1 + double(k / 1000));
        mat.ReplaceDouble("SSSS_CLI", 1 + double(k % 1000));
        mat.ReplaceDouble("N_RATA", double(1 + n % 3));
        mat.ReplaceDate("SCADENZA", QDate(2025, 1, 31).addDays(int(doc % 360)));
        mat.ReplaceDouble("TIPOSCAD", 2);
        mat.ReplaceDouble("T_FATTURA", 1220);
        mat.ReplaceDouble("T_PROV", 50);
        mat.ReplaceDouble("T_MERA", 1000);
        mat.ReplaceDouble("T_RATA", 406.67);
        mat.ReplaceDouble("T_PROVRATA", 16.67);
        if (n % 3 == 2)
            mat.ReplaceString("STAMPARE", QStringLiteral("*"));
        else
            mat.ReplaceDate("INCASSO", QDate(2025, 2, 1).addDays(int(doc % 300)));
        if (n % 10 == 0)
            mat.ReplaceString("PAGATA", QStringLiteral("S"));
        mat.Commit();
    }
    for (Tabella *t : {&mat, &cli, &age})
        t->Unlock(0);
    return true;
}

// The floor: the shares summed per agent and kind.
double maturatoDiretto()
{
    Tabella catalogo{QStringLiteral("TABM2")}, mat{QStringLiteral("MATURATO")}, cli{QStringLiteral("CLIENTI")},
        age{QStringLiteral("AGENTI")};
    Apri_archivi(false, {&mat, &cli, &age}, {}, catalogo, true);
    cli.SetOrder(1);
    std::map<int, double> mat_agente;
    std::set<long> visti;
    mat.SetOrder(0);
    for (mat.GoTop(); !mat.Eof(); mat.Skip(1)) {
        const int a = mat.GetInteger("AGENTE");
        if (!mat_agente.count(a) && a >= 1 && uint32_t(a) <= age.RecCount())
            age.Go(uint32_t(a));
        const long c = long(mat.GetInteger("MMCC_CLI")) * 10000 + mat.GetInteger("SSSS_CLI");
        if (visti.insert(c).second)
            cli.Seek(Numero_con_spazi(c / 10000, 4) + Numero_con_spazi(c % 10000, 4));
        double &s = mat_agente[a];
        if (mat.GetTrimString("PAGATA") != u"S" && mat.GetTrimString("STAMPARE") != u"*")
            s = Arrotonda(2, s + mat.GetDouble("T_PROVRATA"));
    }
    double t = 0;
    for (const auto &[a, s] : mat_agente)
        t = Arrotonda(2, t + s);
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long rate = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 300000;
    const int agenti = argc > 2 ? int(std::strtol(argv[2], nullptr, 10)) : 50;
    const long clienti = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 5000;
    if (rate < 1 || rate > 9999999 || agenti < 1 || agenti > 9999 || clienti < 1 || clienti > 999000) {
        std::fprintf(stderr, "uso: bench_maturato [rate] [agenti] [clienti] [cartella]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    const fs::path radice = radiceBench(argc, argv, 4, temporanea);
    try {
        if (!creaArea(radice / "maturato", rate, agenti, clienti))
            return 1;
        Tabella catalogo{QStringLiteral("TABM2")}, mat{QStringLiteral("MATURATO")};
        Tabella det, rap;
        if (!Apri_archivi(false, {&mat}, {}, catalogo, true) || !Apri_lavori_maturato(mat, {&det, &rap}, 0))
            return 1;
        Richiesta_maturato r;
        r.agenti = {QStringLiteral("AGENTE 0001"), QStringLiteral("AGENTE 9999"), false};
        auto t = Orologio::now();
        auto k = fileCallCounts();
        QString errore;
        const int n = Seleziona_maturato(r, {&det, &rap}, errore);
        const double ours = secondi(t);
        const FileCallCounts k_ours = chiamateDa(k);
        if (n != rate) {
            std::fprintf(stderr, "%d %s\n", n, qPrintable(errore));
            return 1;
        }
        double tmat = 0;
        for (rap.GoTop(); !rap.Eof(); rap.Skip(1))
            tmat = Arrotonda(2, tmat + rap.GetDouble("TMAT"));
        t = Orologio::now();
        k = fileCallCounts();
        const double atteso = maturatoDiretto();
        const double ref = secondi(t);
        const FileCallCounts k_ref = chiamateDa(k);
        if (std::fabs(atteso - tmat) > 0.005) {
            std::fprintf(stderr, "totali diversi: %.2f %.2f\n", atteso, tmat);
            return 1;
        }
        std::printf("maturato: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f instalments=%ld agents=%d%s\n", ours, ref,
                    ours / ref, peakMb(), rate, agenti, campiChiamate(k_ours, k_ref, double(rate)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
