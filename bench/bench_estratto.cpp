// Statements of account of every customer (Seleziona_estratto and
// Riempi_clienti_estratto) and the statement PDFs of a mailing.
//
//   bench_estratto [years] [invoices per year] [customers] [pdf customers] [folder]
//
// The areas are generated from schema/ in a temporary folder (or the folder
// given, emptied first): every year's CLIENTI holds the customers, its
// FATTURE the open invoices spread over them. The references are the floor:
// for the statement, every year's FATTURE walked through the engine summing
// into a hash map, then one CLIENTI seek per customer; for the PDFs, the
// same report with the same documents written as one PDF. Lines:
//   estratto_tutti: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> years=<n> invoices=<n> customers=<n>
//   estratto_pdf: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> customers=<n>
// each followed by the file-layer system calls per customer.

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/incassi/estratto_conto.h"
#include "lib/incassi/modelli_estratto.h"
#include "lib/stampa/modelli_report.h"
#include "misure.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#ifndef VORN_SCHEMA_DIR
// Relative fallback, used when the build does not pass its own schema folder.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// Years are counted back from this one: with 8 years the areas go from 2018 to 2025.
constexpr int kUltimo = 2025;

// With ssssCliente, turns a running number from 0 into a unique pair of codes: 0 gives 1/1, 999
// gives 1/1000 and 1000 gives 2/1.
int mmccCliente(long k)
{
    return int(1 + k / 1000);
}
int ssssCliente(long k)
{
    return int(1 + k % 1000);
}

bool creaArea(const fs::path &radice, int anni, long fatture, long clienti)
{
    std::vector<int> elenco;
    // Oldest year first. The loop below takes elenco[i] as the year of cartelle[i], so the two
    // lists must keep the same order.
    for (int a = kUltimo - anni + 1; a <= kUltimo; ++a)
        elenco.push_back(a);
    std::vector<fs::path> cartelle;
    if (!creaAreaBench(VORN_SCHEMA_DIR, radice, elenco, cartelle))
        return false;
    Sessione &s = Sessione_corrente();
    s.Anno_lavoro = kUltimo;
    for (size_t i = 0; i < cartelle.size(); ++i) {
        // New table objects for each year: they go out of scope at the end of the pass, before the
        // next folder is opened.
        Tabella catalogo{QStringLiteral("TABM2")}, fat{QStringLiteral("FATTURE")}, cli{QStringLiteral("CLIENTI")};
        if (!Apri_archivi(false, {&fat, &cli}, {}, catalogo, true, QString::fromStdString(cartelle[i].string())))
            return false;
        for (long k = 0; k < clienti; ++k) {
            cli.AppendBlank();
            cli.ReplaceDouble("MMCC", mmccCliente(k));
            cli.ReplaceDouble("SSSS", ssssCliente(k));
            // Padded to five digits (k = 7 gives CLIENTE 00007), so names sort like the numbers up
            // to 99999.
            cli.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(k, 5, 10, QLatin1Char('0')));
            cli.Commit();
        }
        const int anno = elenco[i];
        for (long n = 1; n <= fatture; ++n) {
            // Deals the invoices out in turn: 20000 invoices over 2000 customers give ten each per
            // year, with customer 0 served at n = 2000. With fewer invoices than customers, some
            // get none.
            const long k = n % clienti;
            fat.AppendBlank();
            fat.ReplaceDouble("NUMERO", double(n));
            // The offset is at most 359 days, so the date stays within its year and before the
            // processing date used in main.
            fat.ReplaceDate("DATA", QDate(anno, 1, 1).addDays(int(n % 360)));
            fat.ReplaceDouble("CODCAUSA", 1);
            fat.ReplaceString("TIPO_CAUSA", QStringLiteral("F"));
            fat.ReplaceDouble("MMCC", mmccCliente(k));
            fat.ReplaceDouble("SSSS", ssssCliente(k));
            fat.ReplaceDouble("TGEN", 100 + double(n % 100) / 100);
            // Takes 0, 10 or 20 in turn, always less than the invoice total, so every invoice
            // stays open: n = 5 has a total of 100.05 and 20 collected.
            fat.ReplaceDouble("INCASSO", double(n % 3) * 10);
            fat.Commit();
        }
        fat.Unlock(0);
        cli.Unlock(0);
    }
    return true;
}

// The floor: each year's headers summed per customer, then one seek each.
double estrattoDiretto(int anni, const QDate &data)
{
    struct Somma
    {
        // The initial zero matters: the first access to a customer through operator[] creates the
        // entry, and the sum starts from it.
        double saldo = 0;
    };
    // Lives outside the loop over the years, so one entry gathers a customer's balance from all of
    // them.
    std::unordered_map<long, Somma> somme;
    for (int anno = kUltimo - anni + 1; anno <= kUltimo; ++anno) {
        Tabella catalogo{QStringLiteral("TABM2")}, fat{QStringLiteral("FATTURE")};
        QString cartella;
        // Fills cartella with the folder of that year, which the next call opens.
        Area_anno(anno, cartella, nullptr, false);
        Apri_archivi(false, {&fat}, {}, catalogo, true, cartella);
        // Order 0 is enough because the map accepts the invoices in whatever sequence they come.
        fat.SetOrder(0);
        for (fat.GoTop(); !fat.Eof(); fat.Skip(1)) {
            const Importi_estratto i =
                Importi_estratto_conto(fat.GetTrimString("TIPO_CAUSA"), fat.GetDouble("TGEN"), fat.GetDouble("INCASSO"),
                                       fat.GetDouble("ACCONTO"), fat.GetDate("DATAINCEC"), data);
            // Packs both codes into one number: 2/1 becomes 20001. SSSS stays below 10000, so
            // division and remainder give the two codes back further down.
            Somma &s = somme[long(fat.GetInteger("MMCC")) * 10000 + fat.GetInteger("SSSS")];
            // Rounded to cents at each addition, so that binary fractions do not pile up over
            // thousands of invoices.
            s.saldo = Arrotonda(2, s.saldo + i.saldo);
        }
    }
    Tabella catalogo{QStringLiteral("TABM2")}, cli{QStringLiteral("CLIENTI")};
    // No folder is passed here, unlike the yearly tables above: each customer is sought once, not
    // once per year.
    Apri_archivi(false, {&cli}, {}, catalogo, true);
    cli.SetOrder(1);
    double totale = 0;
    for (const auto &[chiave, s] : somme) {
        cli.Seek(Numero_con_spazi(chiave / 10000, 4) + Numero_con_spazi(chiave % 10000, 4));
        if (cli.Found())
            totale = Arrotonda(2, totale + s.saldo);
    }
    return totale;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform when QApplication is built, so this must come first. A value already
    // set in the environment is kept; otherwise no display is needed.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const int anni = argc > 1 ? int(std::strtol(argv[1], nullptr, 10)) : 8;
    const long fatture = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 20000;
    const long clienti = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 2000;
    const long pdf = argc > 4 ? std::strtol(argv[4], nullptr, 10) : 200;
    // The customer limit keeps MMCC at 9000 or less, within the four characters of the key. The
    // PDFs cannot outnumber the customers because the loops below index the groups up to that
    // count.
    if (anni < 1 || anni > 8 || fatture < 1 || fatture > 999999 || clienti < 1 || clienti > 9000000 || pdf < 1 ||
        pdf > clienti) {
        std::fprintf(stderr, "uso: bench_estratto [anni, 1-8] [fatture per anno] [clienti] [clienti pdf] "
                             "[cartella]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 5 ? fs::path(argv[5]) : fs::path(temporanea.path().toStdString());
    if (argc > 5) {
        std::error_code ec;
        // Clears the given folder with all its contents before the areas are created.
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        if (!creaArea(radice / "estratto", anni, fatture, clienti))
            return 1;
        // The last day of the last year, so no generated invoice is later than the processing
        // date.
        const QDate data(kUltimo, 12, 31);
        Criteri_estratto c{.data_elaborazione = data};
        Archivi_estratto archivi;
        Tabella clixest, fatxest;
        if (!archivi.Apri() || !Apri_lavoro_estratto(clixest, fatxest))
            return 1;
        // The clock starts after the archives and the two work tables are open.
        auto t = Orologio::now();
        auto k = fileCallCounts();
        Estratto_conto e;
        Totali_estratto totali;
        // The order matters: Seleziona_estratto fills e, which Riempi_clienti_estratto then reads
        // to write clixest and the totals. A count other than the customers generated ends the
        // bench.
        if (Seleziona_estratto(archivi, c, e, nullptr) != Esito_estratto::Pronto ||
            Riempi_clienti_estratto(archivi, e, c, false, clixest, totali, nullptr) != clienti) {
            std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
            return 1;
        }
        const double ours = secondi(t);
        const FileCallCounts k_ours = chiamateDa(k);
        t = Orologio::now();
        k = fileCallCounts();
        const double saldo = estrattoDiretto(anni, data);
        const double ref = secondi(t);
        const FileCallCounts k_ref = chiamateDa(k);
        // Both ways must reach the same overall balance, within half a cent, or the times would
        // not compare equal work.
        if (std::abs(saldo - totali.saldo) > 0.005) {
            std::fprintf(stderr, "totali diversi: %.2f %.2f\n", saldo, totali.saldo);
            return 1;
        }
        std::printf(
            "estratto_tutti: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f years=%d invoices=%ld customers=%ld%s\n", ours,
            ref, ours / ref, peakMb(), anni, fatture, clienti, campiChiamate(k_ours, k_ref, double(clienti)).c_str());
        std::fflush(stdout);

        // One PDF per customer for the first customers, against one PDF.
        report::Report r;
        // The model is loaded once, outside the timed part, and the same report serves every PDF
        // of both runs.
        Carica_modello_estratto(r, QStringLiteral("Documenti - Estratto conto clienti"));
        Tabella &ditta = archivi.Ditta();
        ditta.GoTop();
        // The report receives plain pointers, while pd and ps keep ownership. They are destroyed
        // before r, being declared after it, which is why they are detached once the last PDF is
        // written.
        auto pd = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
        auto ps = report::tablePipeline(QStringLiteral("PP_STAMPA"), fatxest);
        r.attach(pd.get());
        r.attach(ps.get());
        const std::vector<Gruppo_estratto> gruppi = Gruppi_estratto(e);
        const QDir cartella(Sessione_corrente().Area_comune_2);
        t = Orologio::now();
        k = fileCallCounts();
        for (long g = 0; g < pdf; ++g) {
            // Emptied at each turn, so that a PDF carries the documents of one customer only.
            fatxest.Zap();
            if (Cliente_del_gruppo(clixest, e, gruppi[size_t(g)], false))
                Aggiungi_documenti_estratto(fatxest, e, gruppi[size_t(g)], clixest);
            // Goes back to the first row after the additions, so the report starts from the top of
            // the table.
            fatxest.GoTop();
            if (!Report_in_pdf(r, cartella.filePath(QStringLiteral("estratto%1.pdf").arg(g))))
                return 1;
        }
        const double pdf_ours = secondi(t);
        const FileCallCounts k_pdf = chiamateDa(k);
        // Removes the rows of the last customer before the clock restarts. From here the table is
        // not emptied again, so the documents of all the customers build up for the single PDF.
        fatxest.Zap();
        t = Orologio::now();
        k = fileCallCounts();
        for (long g = 0; g < pdf; ++g)
            if (Cliente_del_gruppo(clixest, e, gruppi[size_t(g)], false))
                Aggiungi_documenti_estratto(fatxest, e, gruppi[size_t(g)], clixest);
        fatxest.GoTop();
        // Same customers and documents as above, so the ratio shows what producing a separate PDF
        // for each one adds.
        if (!Report_in_pdf(r, cartella.filePath(QStringLiteral("estratto_unico.pdf"))))
            return 1;
        const double pdf_ref = secondi(t);
        const FileCallCounts k_pdf_ref = chiamateDa(k);
        r.detach(pd.get());
        r.detach(ps.get());
        // File calls are divided by the number of PDF customers, not by all those generated.
        std::printf("estratto_pdf: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f customers=%ld%s\n", pdf_ours, pdf_ref,
                    pdf_ours / pdf_ref, peakMb(), pdf, campiChiamate(k_pdf, k_pdf_ref, double(pdf)).c_str());
    } catch (const TableError &e) {
        // A table error in either part ends here with the name of the file involved and exit code
        // 1.
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
