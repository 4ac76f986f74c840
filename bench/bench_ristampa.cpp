// The reprint of stored invoices (Ristampa_documenti): N invoices of 20
// lines (default 200) saved through their confirmation on an area made from
// schema/, then reprinted by number through the shipped invoice template,
// each loaded from the files, its totals recomputed and laid out into the
// run's pages (the printer replaced by a sink that keeps them). Prints the
// time per document prepared; there is no reference.
//
//   bench_ristampa [invoices] [folder]
// Output:
//   bench_ristampa: ours=<s per document> ref=- ratio=- peak_mb=<MB> documents=<n> pages=<n>
//     calls_ours=<n> kinds_ours=<r/w/l/s/o/y> (file-layer system calls per document; no floor)

#include "area_bench.h"
#include "articoli_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/vendite/ristampa_documenti.h"
#include "misure.h"
#include "platform/report/page_list.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif
#ifndef VORN_MODELS_DIR
// The template path written into FATTURA.ini starts from this folder; the relative default works
// when the program is started from the folder containing models.
#define VORN_MODELS_DIR "models"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// Also the stride through the article codes: invoice f starts at article f * 20.
constexpr int kRighe_serie = 20;

// Holds the tables of the generated area and the record numbers that invoice entry needs. The
// constructor ends the process if the area cannot be made or opened, so an existing Area has its
// tables open.
struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, cau{QStringLiteral("CAUSAMAG")}, dep{QStringLiteral("DEPOSITI")},
        mag{QStringLiteral("TAB_MAG")}, iva{QStringLiteral("TAB_IVA")}, cli{QStringLiteral("CLIENTI")},
        pag{QStringLiteral("CONDPAG")}, auv{QStringLiteral("TAB_AUV")}, righe{QStringLiteral("FATMOV")},
        testate{QStringLiteral("FATTURE")};
    // Record numbers, not codes: the constructor reads them with RecNo() while the new record is
    // still the current one. They stay 0 until then.
    int causale = 0, pagamento = 0;

    explicit Area(const fs::path &radice)
    {
        std::vector<fs::path> anni;
        if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false, {&art, &cau, &dep, &mag, &iva, &cli, &pag, &auv, &righe, &testate}, {}, catalogo,
                          true))
            std::exit(1);
        mag.AppendBlank();
        mag.ReplaceString("DEPOSITI", QStringLiteral("S"));
        mag.Commit();
        iva.AppendBlank();
        iva.ReplaceString("CODICE", QStringLiteral("22"));
        iva.ReplaceDouble("ALIQUOTA", 22);
        iva.Commit();
        auv.AppendBlank();
        auv.ReplaceDouble("ANNO", 2025);
        auv.Commit();
        // Customer 1/7 is the one that entraFattura passes to Applica_cliente; the two places must
        // change together.
        cli.AppendBlank();
        cli.ReplaceDouble("MMCC", 1);
        cli.ReplaceDouble("SSSS", 7);
        cli.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE"));
        cli.Commit();
        pag.AppendBlank();
        pag.ReplaceString("PAGAMENTO", QStringLiteral("RIMESSA DIRETTA"));
        pag.ReplaceDouble("TIPO1", 2);
        pag.Commit();
        pagamento = int(pag.RecNo());
        // No e-invoice ("XXXX"): the benchmark measures the posting.
        cau.AppendBlank();
        // The first element spells out std::pair so that the type of the list can be deduced, and
        // the others can then be plain braces. MODULO must equal the NOME that modelloFattura
        // writes to MODELLI.
        for (auto [campo, valore] : {std::pair{"TIPO", "F"},
                                     {"CLI_FOR", "C"},
                                     {"SCA_QTA", "+"},
                                     {"GIACENZA", "-"},
                                     {"SCA_VALORE", "+"},
                                     {"TIPOCAU", "XXXX"},
                                     {"MODULO", "FATTURA"}})
            cau.ReplaceString(campo, QString::fromLatin1(valore));
        cau.ReplaceDouble("CONTA_DC", 1);
        cau.ReplaceDouble("DEPOSITO", 1);
        cau.Commit();
        causale = int(cau.RecNo());
        creaArticoli(art);
        // Releases the tables written here before Documento_fattura, which opens its files through
        // its own Apri(), starts to work on the same area.
        for (Tabella *t : {&art, &cau, &mag, &iva, &cli, &pag, &auv})
            t->Unlock(0);
    }

    QString codice(long n) const { return codiceArticolo(n); }
};

// The lines of an invoice entered as the form does; the save is timed apart.
bool entraFattura(Area &a, Documento_fattura &d, long prima, long righe)
{
    // Starts a fresh document, which lets the caller reuse one object for all the invoices.
    d.Nuovo();
    d.testata.data = QDate(2025, 3, 10);
    // The year matches the date set just above and the year of the area. Evaluation stops at the
    // first refusal, so the customer is applied after the causal has been accepted.
    if (!d.RicercaTabella(2025) || !d.Applica_causale(a.causale, false) || !d.Applica_cliente(1, 7))
        return false;
    d.testata.causale = a.causale;
    d.testata.pagamento = a.pagamento;
    d.testata.deposito = 1;
    for (long n = prima; n < prima + righe; ++n) {
        Nuova_riga_fattura r;
        r.articolo = a.codice(n);
        // Quantities run from 1 to 9. The second invoice starts at n = 20 and so opens with 1 + 20
        // % 9 = 3.
        r.qta = double(1 + n % 9);
        if (!d.Aggiungi_riga(r))
            return false;
    }
    return true;
}

// The invoice model of the causal in MODELLI, printed through the shipped
// template.
bool modelloFattura()
{
    Tabella catalogo{QStringLiteral("TABM2")}, modelli{QStringLiteral("MODELLI")};
    if (!Apri_archivi(false, {&modelli}, {}, catalogo, true))
        return false;
    modelli.AppendBlank();
    // The same name ties three things together: the causal's MODULO, this record and the
    // FATTURA.ini file below.
    modelli.ReplaceString("NOME", QStringLiteral("FATTURA"));
    modelli.ReplaceString("DESC", QStringLiteral("Fattura cliente"));
    modelli.Commit();
    modelli.Unlock(0);
    // The folder comes from the current session and MODELLI belongs to the area, so main calls
    // this function after constructing Area.
    QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    // The file is opened without text mode, so the explicit carriage returns reach the disk
    // unchanged on every platform. It is closed when ini goes out of scope, before a reprint can
    // need it.
    ini.write(("[Modello]\r\nModulo=" +
               QDir(QStringLiteral(VORN_MODELS_DIR)).filePath(QStringLiteral("FATTURA_CLIENTE.rtm")) +
               "\r\nDevice=0\r\nDialogo=1\r\n")
                  .toUtf8());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long fatture = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200;
    if (fatture <= 0) {
        std::fprintf(stderr, "uso: bench_ristampa [fatture] [cartella]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 2 ? fs::path(argv[2]) : fs::path(temporanea.path().toStdString());
    if (argc > 2) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    long pagine = 0;
    // setDeviceHook returns the hook that was in place, kept in prima to be put back after the
    // run. The lambda adds to pagine by reference, so that counter is declared outside the try
    // block and outlives the tables and documents.
    const report::Report::DeviceHook prima =
        report::Report::setDeviceHook([&pagine](report::Report &, const report::PageList &p, const QString &) {
            pagine += long(p.pages.size());
            return true;
        });
    int stampati = 0;
    double tempo = 0;
    FileCallCounts chiamate;
    try {
        Area a(radice / "ristampa");
        if (!modelloFattura())
            return 1;
        {
            // The inner block destroys the entry document and its confirmation, the latter first
            // because it was built on d, before the reprint opens a document of its own.
            Documento_fattura d;
            if (!d.Apri())
                return 1;
            Conferma_fattura c(d);
            // Replaces the confirmation's output step with an empty function, so saving produces
            // nothing through it.
            c.uscite = [] {};
            // Invoice 0 takes articles 0 to 19, invoice 1 takes 20 to 39. Each one is saved before
            // the next is entered, and a failure in either step prints the collected prompts and
            // stops.
            for (long f = 0; f < fatture; ++f)
                if (!entraFattura(a, d, f * kRighe_serie, kRighe_serie) || !c.Salva()) {
                    std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
                    return 1;
                }
        }
        // A separate document with its own name, _FATMRS, where the entry document used the
        // default. Opening it stays outside the measured time.
        Documento_fattura d(QStringLiteral("_FATMRS"));
        if (!d.Apri())
            return 1;
        Selezione_ristampa s;
        // The range 1 to fatture relies on the saves having numbered the invoices from 1 in the
        // fresh area. If they had not, the count check after the run would fail.
        s.numero_iniziale = 1;
        s.numero_finale = int(fatture);
        const auto t = Orologio::now();
        const auto c = fileCallCounts();
        stampati = Ristampa_documenti(d, s, nullptr);
        // The time is taken before the call counters are read, so that reading is not included in
        // it.
        tempo = secondi(t);
        chiamate = chiamateDa(c);
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    report::Report::setDeviceHook(prima);
    // Requires every saved invoice to have been reprinted. Since fatture is greater than zero, it
    // also ensures that the division by stampati below has a nonzero divisor.
    if (stampati != fatture) {
        std::fprintf(stderr, "Documenti stampati: %d invece di %ld\n%s\n", stampati, fatture,
                     qPrintable(servizi.prompts.texts().join(u'|')));
        return 1;
    }
    std::printf("bench_ristampa: ours=%.4f ref=- ratio=- peak_mb=%.1f documents=%d pages=%ld%s\n", tempo / stampati,
                peakMb(), stampati, pagine, campiChiamate(chiamate, FileCallCounts{}, double(stampati)).c_str());
    return 0;
}
