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
// one AGENTI read and one CLIENTI seek per new agent or customer, writing
// the same rows and fields into the same work tables. Line:
//   maturato: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> instalments=<n> agents=<n>
// followed by the file-layer system calls per instalment.

#include "agenti_clienti_bench.h"
#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/provvigioni/maturato_provvigioni.h"
#include "misure.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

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

// The floor: the same rows with the same fields written to the same work
// tables through the engine (MATURATO's fields copied as stored, the kind,
// the share, the customer's and agent's names; one total row per agent, the
// detail's index built at the end), with one AGENTI read per agent and one
// CLIENTI seek per new customer; the shares summed per agent.
double maturatoDiretto(Tabella &det, Tabella &rap)
{
    Tabella catalogo{QStringLiteral("TABM2")}, mat{QStringLiteral("MATURATO")}, cli{QStringLiteral("CLIENTI")},
        age{QStringLiteral("AGENTI")};
    Apri_archivi(false, {&mat, &cli, &age}, {}, catalogo, true);
    cli.SetOrder(1);
    struct Agente
    {
        QString nominativo, email;
        double tfat = 0, tpro = 0, tmat = 0, tdma = 0, tpag = 0;
    };
    std::map<int, Agente> agenti;
    std::map<long, QString> ragioni;
    det.ClearScope();
    det.Zap();
    rap.Zap();
    const QString file_indice = det.IndexFile(1), chiave_indice = det.IndexKey(1);
    det.CloseIndexes();
    std::vector<std::pair<int, uint32_t>> copia;
    for (const DbfField &f : mat.Fields())
        if (const int n = det.FieldNum(f.name); n > 0 && f.type != 'M')
            copia.emplace_back(n, f.offset);
    mat.SetOrder(0);
    for (mat.GoTop(); !mat.Eof(); mat.Skip(1)) {
        const int a = mat.GetInteger("AGENTE");
        auto [ia, nuovo_agente] = agenti.try_emplace(a);
        if (nuovo_agente && a >= 1 && uint32_t(a) <= age.RecCount()) {
            age.Go(uint32_t(a));
            ia->second.nominativo = age.GetTrimString("NOMINATIVO").toUpper();
            ia->second.email = age.GetTrimString("EMAIL").toLower();
        }
        Agente &g = ia->second;
        const long c = long(mat.GetInteger("MMCC_CLI")) * 10000 + mat.GetInteger("SSSS_CLI");
        auto [ic, nuovo] = ragioni.try_emplace(c);
        if (nuovo && cli.Seek(Numero_con_spazi(c / 10000, 4) + Numero_con_spazi(c % 10000, 4)))
            ic->second = cli.GetTrimString("RAG_SOC");
        const double prov = mat.GetDouble("T_PROV"), mera = mat.GetDouble("T_MERA"),
                     quota = mat.GetDouble("T_PROVRATA");
        const bool pagata = mat.GetTrimString("PAGATA") == u"S", da_maturare = mat.GetTrimString("STAMPARE") == u"*";
        det.AppendBlank();
        det.ReplaceFieldsBytes(mat.RecordBuffer(), copia);
        det.ReplaceDouble("PESOPRO", prov != 0 && mera != 0 ? prov / mera * 100 : 0);
        det.ReplaceString("TIPO", pagata        ? QStringLiteral("PAGATE")
                                  : da_maturare ? QStringLiteral("DA MATURARE")
                                                : QStringLiteral("MATURATE"));
        det.ReplaceDouble("IMPMAT", !pagata && !da_maturare ? quota : 0);
        det.ReplaceDouble("IMPDMA", !pagata && da_maturare ? quota : 0);
        det.ReplaceDouble("IMPPAG", pagata ? quota : 0);
        det.ReplaceDate("DATAORD", mat.GetDate(pagata ? "DATA" : da_maturare ? "SCADENZA" : "INCASSO"));
        det.ReplaceString("RAG_SOC", ic->second);
        det.ReplaceString("NOMINATIVO", g.nominativo);
        det.ReplaceString("EMAIL", g.email);
        det.ReplaceDouble("PUNTA", mat.RecNo());
        det.Commit();
        double &s = pagata ? g.tpag : da_maturare ? g.tdma : g.tmat;
        s = Arrotonda(2, s + quota);
    }
    double t = 0;
    for (const auto &[a, g] : agenti) {
        rap.AppendBlank();
        rap.ReplaceDouble("AGENTE", a);
        rap.ReplaceString("NOMINATIVO", g.nominativo);
        rap.ReplaceString("EMAIL", g.email);
        rap.ReplaceDouble("TFAT", g.tfat);
        rap.ReplaceDouble("TPRO", g.tpro);
        rap.ReplaceDouble("PESOPRO", 0);
        rap.ReplaceDouble("TMAT", g.tmat);
        rap.ReplaceDouble("TDMA", g.tdma);
        rap.ReplaceDouble("TPAG", g.tpag);
        rap.Commit();
        t = Arrotonda(2, t + g.tmat);
    }
    det.Index(file_indice.toStdString(), chiave_indice);
    det.SetOrder(1);
    rap.SetOrder(1);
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
        // The floor writes the same work tables again.
        if (!Apri_lavori_maturato(mat, {&det, &rap}, 0))
            return 1;
        t = Orologio::now();
        k = fileCallCounts();
        const double atteso = maturatoDiretto(det, rap);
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
