// The commission statement of every agent (Calcola_provvigioni) over the
// working year and, in accrual mode, the year before.
//
//   bench_provvigioni [invoices per year] [agents] [customers] [folder]
//
// The areas are generated from schema/ in a temporary folder (or the folder
// given, emptied first): two years whose FATTURE hold the invoices (one in
// ten a credit note, one in twenty without commission) spread over the
// agents and customers. Ours is the statement and its work tables as the
// screen writes them. The reference is the floor: both years' FATTURE
// walked through the engine summing the signed commission per agent with one
// CLIENTI seek per new customer, writing the same fields of the same rows
// into the same work tables. Line:
//   provvigioni: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> invoices=<n> agents=<n>
// followed by the file-layer system calls per invoice.

#include "agenti_clienti_bench.h"
#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/provvigioni/calcolo_provvigioni.h"
#include "lib/provvigioni/lavori_provvigioni.h"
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

#ifndef VORN_SCHEMA_DIR
// Fallback for a build that does not define the folder itself. The path is relative, so the
// program must then be started from the directory that holds schema.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// The working year. The year before is taken as kUltimo - 1 in the generated areas, in the request
// and in the floor, so changing this one value moves them all together.
constexpr int kUltimo = 2025;

// Builds the two areas, the older year first, so that index i of the returned folders stands for
// year kUltimo - 1 + i. The same invoices go into both years with only the dates differing.
// Returns false as soon as an area or its tables cannot be made or opened.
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
        // The single causal that the invoices name with CODCAUSA 1. The floor keeps the invoices
        // with that number and does not read the causal's row.
        cau.AppendBlank();
        cau.ReplaceString("DESC", QStringLiteral("FATTURA"));
        cau.ReplaceString("FATTURATO1", QStringLiteral("S"));
        cau.Commit();
        riempiAgentiClienti(age, cli, agenti, clienti);
        const int anno = kUltimo - 1 + int(i);
        for (long n = 1; n <= fatture; ++n) {
            // Steps through the customers seven at a time, so that neighbouring invoices belong to
            // different customers. With 5000 customers invoice 1 gets k = 7 and invoice 715 gets
            // 5005 % 5000 = 5.
            const long k = (n * 7) % clienti;
            fat.AppendBlank();
            fat.ReplaceDouble("NUMERO", double(n));
            // At most 359 days after 1 January, so the date stays inside its own year and before
            // the 31 December processing date set in main.
            fat.ReplaceDate("DATA", QDate(anno, 1, 1).addDays(int(n % 360)));
            fat.ReplaceDouble("CODCAUSA", 1);
            fat.ReplaceString("TIPO_CAUSA", n % 10 == 0 ? QStringLiteral("N") : QStringLiteral("F"));
            // The customer number is split into two code parts that both start at 1: k = 1234
            // gives MMCC 2 and SSSS 235. The limit of 999000 customers keeps MMCC within 999 and
            // SSSS within 1000, so both fit the four places of the customer key.
            fat.ReplaceDouble("MMCC", 1 + double(k / 1000));
            fat.ReplaceDouble("SSSS", 1 + double(k % 1000));
            // Stays between 1 and agenti, because the floor uses the code directly as the record
            // number in AGENTI.
            fat.ReplaceDouble("CODAGE", double(1 + n % agenti));
            fat.ReplaceDouble("TMERA", 100 + double(n % 100));
            fat.ReplaceDouble("TGEN", 122 + double(n % 100));
            // A multiple of 20 is also a multiple of 10, so the invoices without commission are
            // all credit notes. Of every 20 headers 19 give a statement row: 18 invoices and one
            // credit note. The default 50000 a year therefore gives 47500 rows a year.
            fat.ReplaceDouble("TPROV", n % 20 == 0 ? 0 : 5 + double(n % 7));
            fat.Commit();
        }
        for (Tabella *t : {&fat, &cli, &cau, &age})
            t->Unlock(0);
    }
    return true;
}

// The floor: both years' headers walked, the signed commission summed per
// agent, one customer seek per new customer and one agent read per new
// agent, and the same fields of the same rows written to the same work
// tables through the engine (a detail row per invoice, a total per agent).
double provvigioniDirette(Lavori_provvigioni &l)
{
    // Running totals of one agent over both years. primo is the record number of the agent's first
    // detail row, which later goes into PUNTAAGE.
    struct Agente
    {
        QString nominativo, email;
        double tdoc = 0, tnet = 0, tpro = 0;
        int ndoc = 0;
        uint32_t primo = 0;
    };
    // Ordered by agent code, so the total rows are appended in ascending code. References into a
    // map stay valid while others are inserted, which lets a be used for the whole pass.
    std::map<int, Agente> somme;
    std::map<long, QString> ragioni;
    Tabella catalogo{QStringLiteral("TABM2")}, cli{QStringLiteral("CLIENTI")}, age{QStringLiteral("AGENTI")};
    Apri_archivi(false, {&cli, &age}, {}, catalogo, true);
    // The customer seek below needs the index whose key is the two code parts side by side.
    cli.SetOrder(1);
    l.Svuota();
    Tabella &d = l.dettaglio;
    // The working year goes first, so an agent with invoices in both years has primo on a row of
    // the working year.
    for (int anno = kUltimo; anno >= kUltimo - 1; --anno) {
        Tabella cat{QStringLiteral("TABM2")}, fat{QStringLiteral("FATTURE")};
        QString cartella;
        Area_anno(anno, cartella, nullptr, false);
        Apri_archivi(false, {&fat}, {}, cat, true, cartella);
        // Order 0 walks the headers in record order without an index, the cheapest way to read
        // them all.
        fat.SetOrder(0);
        for (fat.GoTop(); !fat.Eof(); fat.Skip(1)) {
            const double p = fat.GetDouble("TPROV");
            if (p == 0 || fat.GetInteger("CODCAUSA") != 1)
                continue;
            const QString t = fat.GetTrimString("TIPO_CAUSA").toUpper();
            const bool nota = t == u"N" || t == u"Z";
            const double segno = nota ? -1 : 1, mera = fat.GetDouble("TMERA");
            const int codice = fat.GetInteger("CODAGE");
            // Inserts an empty total only for a code not met before, and the flag limits the agent
            // read to that first time.
            auto [ia, nuovo_agente] = somme.try_emplace(codice);
            Agente &a = ia->second;
            // The code serves as a record number, so it is checked against the table's size before
            // Go. A code out of range keeps its totals but has an empty name and address.
            if (nuovo_agente && codice >= 1 && uint32_t(codice) <= age.RecCount()) {
                age.Go(uint32_t(codice));
                a.nominativo = age.GetTrimString("NOMINATIVO").toUpper();
                a.email = age.GetTrimString("EMAIL").toLower();
            }
            // Packs both parts into one number for the map: 2 and 235 give 20235, and dividing by
            // 10000 gives 2 with remainder 235 again.
            const long c = long(fat.GetInteger("MMCC")) * 10000 + fat.GetInteger("SSSS");
            auto [ic, nuovo] = ragioni.try_emplace(c);
            // The key is each part padded with spaces to four places. A customer that is not found
            // stays in the map with an empty name and is not sought again.
            if (nuovo && cli.Seek(Numero_con_spazi(c / 10000, 4) + Numero_con_spazi(c % 10000, 4)))
                ic->second = (cli.GetTrimString("RAG_SOC") + u' ' + cli.GetTrimString("DE_AGG1")).trimmed();
            d.AppendBlank();
            d.ReplaceString("NOMINATIVO", a.nominativo + QStringLiteral(" - ") + QString::number(codice));
            d.ReplaceDouble("CODICE", codice);
            d.ReplaceDouble("TGEN", segno * fat.GetDouble("TGEN"));
            d.ReplaceDouble("TNET", segno * mera);
            d.ReplaceDouble("TPROV", segno * p);
            // The commission as a percentage of the net, with the sign of the document, and 0 when
            // the net is zero. Invoice 1 has 6 on 101 and gives 5.94; credit note 10 has 8 on 110
            // and gives -7.27.
            d.ReplaceDouble("PERPROV", mera != 0 ? segno * p * 100 / mera : 0);
            d.ReplaceDouble("NUMERO", fat.GetInteger("NUMERO"));
            d.ReplaceDate("DATA", fat.GetDate("DATA"));
            d.ReplaceDouble("LISTINO", 1);
            d.ReplaceString("DLISTINO", QString());
            d.ReplaceDouble("MMCCFAT", double(c / 10000));
            d.ReplaceDouble("SSSSFAT", double(c % 10000));
            d.ReplaceDouble("CODCAUSA", 1);
            d.ReplaceString("RAG_SOC", ic->second);
            d.ReplaceString("TIPO_CAUSA", t);
            d.ReplaceDouble("RECFAT", fat.RecNo());
            d.ReplaceDate("DATAPAG", fat.GetDate("DCONTRA"));
            // 1 for the working year and 2 for the year before. RECFAT alone would be ambiguous,
            // since both years' tables number their records from 1.
            d.ReplaceDouble("ANNOFAT", 1 + kUltimo - anno);
            d.ReplaceDouble("FATPRO", mera);
            // The zeros are written as well, so that the floor pays for the same fields as the
            // statement.
            for (const char *z : {"FATCAL", "PROCAL", "PERCAL", "OKSCA"})
                d.ReplaceDouble(z, 0);
            d.ReplaceDouble("NTOTNC", nota ? 1 : 0);
            d.ReplaceDouble("NTOTFT", nota ? 0 : 1);
            // The credit note and invoice columns hold the amount without sign; only PROXTOT
            // carries it.
            d.ReplaceDouble("PROXNC", nota ? p : 0);
            d.ReplaceDouble("PROXFT", nota ? 0 : p);
            d.ReplaceDouble("PROXTOT", segno * p);
            for (const char *z : {"T_TRPR", "T_TGEN", "T_TSCA", "T_TSSP", "T_TG_PRN", "T_TPAG", "T_TRES"})
                d.ReplaceDouble(z, 0);
            d.Commit();
            // Read after the append and commit, while the detail table still stands on the new
            // row. The post-increment makes this true for the first document only.
            if (a.ndoc++ == 0)
                a.primo = d.RecNo();
            // Rounded to cents after each addition, so that binary remainders do not pile up over
            // thousands of documents and blur the comparison in main.
            a.tdoc = Arrotonda(2, a.tdoc + segno * fat.GetDouble("TGEN"));
            a.tnet = Arrotonda(2, a.tnet + segno * mera);
            a.tpro = Arrotonda(2, a.tpro + segno * p);
        }
    }
    double totale = 0;
    for (const auto &[codice, a] : somme) {
        Periodo_provvigioni p;
        p.agente = codice;
        p.anno = kUltimo;
        p.ndoc = a.ndoc;
        p.tdoc = a.tdoc;
        p.tnet = a.tnet;
        p.tpro = a.tpro;
        p.tprm = Percentuale_media(a.tpro, a.tnet);
        // The floor handles no payments or earlier settlements, so the general totals equal the
        // commission just summed.
        p.tg_pro = p.tg_prn = a.tpro;
        p.tg_pme = p.tprm;
        l.agenti.AppendBlank();
        for (const auto &[campo, v] : std::initializer_list<std::pair<const char *, double>>{
                 {"AGENTE", p.agente}, {"ANNO", p.anno},     {"MESE", 0},          {"NDOC", p.ndoc}, {"TDOC", p.tdoc},
                 {"TNET", p.tnet},     {"TPRO", p.tpro},     {"TPRM", p.tprm},     {"TPRS", 0},      {"TNES", 0},
                 {"TPMS", 0},          {"TG_PRO", p.tg_pro}, {"TG_PME", p.tg_pme}, {"TRPR", 0},      {"TGEN", 0},
                 {"TSCA", 0},          {"TSSP", 0},          {"TG_PRN", p.tg_prn}, {"TPAG", 0},      {"TRES", 0}})
            l.agenti.ReplaceDouble(campo, Arrotonda(2, v));
        l.agenti.ReplaceDouble("CODICE", codice);
        l.agenti.ReplaceString("NOMINATIVO", a.nominativo);
        l.agenti.ReplaceString("NOMECODI", a.nominativo + QStringLiteral(" - ") + QString::number(codice));
        l.agenti.ReplaceString("EMAIL", a.email);
        l.agenti.ReplaceDouble("PUNTAAGE", a.primo);
        l.agenti.Commit();
        totale = Arrotonda(2, totale + a.tpro);
    }
    for (Tabella *t : {&l.dettaglio, &l.agenti}) {
        // Leaves both tables on the first row of their first index, and this positioning is part
        // of the measured work.
        t->SetOrder(1);
        t->GoTop();
    }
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
    // strtol gives 0 for text that is not a number, so such an argument also ends here. Wrong
    // usage returns 2, while a failed run returns 1.
    if (fatture < 1 || fatture > 999999 || agenti < 1 || agenti > 9999 || clienti < 1 || clienti > 999000) {
        std::fprintf(stderr, "uso: bench_provvigioni [fatture per anno] [agenti] [clienti] [cartella]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    // The temporary folder is declared outside the try block, so the tables opened inside are
    // closed before it is removed.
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
        // The range is by agent name and has to take in every generated agent: the floor filters
        // none, and the check on totals would fail if one were left out.
        r.agenti = {QStringLiteral("AGENTE 0001"), QStringLiteral("AGENTE 9999"), false};
        r.anno_lavoro = kUltimo;
        r.elaborazione = QDate(kUltimo, 12, 31);
        // Declared here because they are read after the block; the values that count are set again
        // once the work tables are open.
        auto t = Orologio::now();
        auto k = fileCallCounts();
        Risultato_provvigioni ris;
        size_t righe = 0;
        {
            // The statement and its work tables, as the screen writes them.
            Lavori_provvigioni lavori;
            if (!lavori.Apri(agetot))
                return 1;
            t = Orologio::now();
            k = fileCallCounts();
            ris = Calcola_provvigioni(r, {&age, &cli, &cau, &agetot, nullptr});
            if (ris.esito == Risultato_provvigioni::Esito::Fatto)
                lavori.Scrivi(ris);
            // Taken while the table is still open, for the comparison with the floor's rows.
            righe = lavori.dettaglio.RecCount();
            lavori.Chiudi();
        }
        const double ours = secondi(t);
        const FileCallCounts k_ours = chiamateDa(k);
        if (ris.esito != Risultato_provvigioni::Esito::Fatto) {
            std::fprintf(stderr, "%s\n", qPrintable(ris.messaggio));
            return 1;
        }
        // Opened only after the statement's own work tables are closed, and before the clock
        // starts again, so opening is left out of the floor's time.
        Lavori_provvigioni lavori;
        if (!lavori.Apri(agetot))
            return 1;
        t = Orologio::now();
        k = fileCallCounts();
        const double atteso = provvigioniDirette(lavori);
        const double ref = secondi(t);
        const FileCallCounts k_ref = chiamateDa(k);
        // A timing counts only if both sides did the same work. The totals are rounded to cents,
        // so half a cent of tolerance absorbs the binary representation and still catches a
        // difference of one cent.
        if (std::fabs(atteso - ris.totali.tpro) > 0.005 || righe != lavori.dettaglio.RecCount()) {
            std::fprintf(stderr, "totali diversi: %.2f %.2f, righe %zu %u\n", atteso, ris.totali.tpro, righe,
                         lavori.dettaglio.RecCount());
            return 1;
        }
        // Both years count, so the default run reports 100000 invoices and divides the file calls
        // by that number.
        std::printf("provvigioni: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f invoices=%ld agents=%d%s\n", ours, ref,
                    ours / ref, peakMb(), 2 * fatture, agenti,
                    campiChiamate(k_ours, k_ref, double(2 * fatture)).c_str());
    } catch (const TableError &e) {
        // An error raised by the table engine anywhere in the run ends here with the file's name.
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
