// Invoices through their confirmation (Conferma_fattura): the save of one
// invoice of many lines, and many invoices of 20 lines in a row.
//
//   bench_fatture [lines] [invoices] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first). The reference is the floor: the same table updates
// (FATMOV lines, the article progressives and deposit rows, each article
// found by its code, the counter, the FATTURE header) made directly through the engine in one process,
// without checks, locks, the posting journal and the shared routines.
// Lines:
//   fattura_salva: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n>
//   fatture_serie: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> invoices=<n>
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per line of the big invoice, per invoice of the series).

#include "area_bench.h"
#include "articoli_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

constexpr int kRighe_serie = 20;

struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, cau{QStringLiteral("CAUSAMAG")}, dep{QStringLiteral("DEPOSITI")},
        mag{QStringLiteral("TAB_MAG")}, iva{QStringLiteral("TAB_IVA")}, cli{QStringLiteral("CLIENTI")},
        pag{QStringLiteral("CONDPAG")}, auv{QStringLiteral("TAB_AUV")}, righe{QStringLiteral("FATMOV")},
        testate{QStringLiteral("FATTURE")};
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
        for (auto [campo, valore] : {std::pair{"TIPO", "F"},
                                     {"CLI_FOR", "C"},
                                     {"SCA_QTA", "+"},
                                     {"GIACENZA", "-"},
                                     {"SCA_VALORE", "+"},
                                     {"TIPOCAU", "XXXX"}})
            cau.ReplaceString(campo, QString::fromLatin1(valore));
        cau.ReplaceDouble("CONTA_DC", 1);
        cau.ReplaceDouble("DEPOSITO", 1);
        cau.Commit();
        causale = int(cau.RecNo());
        creaArticoli(art);
        for (Tabella *t : {&art, &cau, &mag, &iva, &cli, &pag, &auv})
            t->Unlock(0);
    }

    QString codice(long n) const { return codiceArticolo(n); }
};

// One invoice written straight through the engine.
void fatturaDiretta(Area &a, int numero, long prima, long righe)
{
    const QDate data(2025, 3, 10);
    a.auv.Rlock(1);
    a.auv.Go(1);
    a.auv.ReplaceLong("AU_NUM1", numero);
    a.auv.Commit();
    a.auv.Unlock(0);
    for (long n = prima; n < prima + righe; ++n) {
        const QString codice = a.codice(n);
        const double qta = double(1 + n % 9), prezzo = double(5 + n % 40);
        a.righe.AppendBlank();
        a.righe.ReplaceDouble("NUMERO", numero);
        a.righe.ReplaceDate("DATA", data);
        a.righe.ReplaceDouble("CODCAUSA", a.causale);
        a.righe.ReplaceString("TIPO", QStringLiteral("A"));
        a.righe.ReplaceString("ARTICOLO", codice);
        a.righe.ReplaceDouble("QTA", qta);
        a.righe.ReplaceDouble("PREZZO", prezzo);
        a.righe.ReplaceDouble("IMPORTO", qta * prezzo);
        a.righe.Commit();
        a.righe.Unlock(0);
        scaricoDiretto(a.art, a.dep, n, qta);
    }
    a.testate.AppendBlank();
    a.testate.ReplaceDouble("NUMERO", numero);
    a.testate.ReplaceDate("DATA", data);
    a.testate.ReplaceDouble("CODCAUSA", a.causale);
    a.testate.Commit();
    a.testate.Unlock(0);
}

// The lines of an invoice entered as the form does; the save is timed apart.
bool entraFattura(Area &a, Documento_fattura &d, long prima, long righe)
{
    d.Nuovo();
    d.testata.data = QDate(2025, 3, 10);
    if (!d.RicercaTabella(2025) || !d.Applica_causale(a.causale, false) || !d.Applica_cliente(1, 7))
        return false;
    d.testata.causale = a.causale;
    d.testata.pagamento = a.pagamento;
    d.testata.deposito = 1;
    for (long n = prima; n < prima + righe; ++n) {
        Nuova_riga_fattura r;
        r.articolo = a.codice(n);
        r.qta = double(1 + n % 9);
        if (!d.Aggiungi_riga(r))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The benchmark's session: creaAreaBench points it at the area.
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long righe = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 500;
    const long fatture = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1000;
    if (righe <= 0 || righe > kArticoli || fatture <= 0) {
        std::fprintf(stderr, "uso: bench_fatture [righe fino a %d] [fatture] [cartella]\n", kArticoli);
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 3 ? fs::path(argv[3]) : fs::path(temporanea.path().toStdString());
    if (argc > 3) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        double salva = 0, serie = 0;
        FileCallCounts c_salva, c_serie, c_salva_rif, c_serie_rif;
        {
            Area a(radice / "nostro");
            Documento_fattura d;
            if (!d.Apri())
                return 1;
            Conferma_fattura c(d);
            auto salvata = [&](double &tempo, FileCallCounts &chiamate) {
                const auto t = Orologio::now();
                const auto prima = fileCallCounts();
                const bool ok = c.Salva();
                tempo += secondi(t);
                sommaChiamate(chiamate, chiamateDa(prima));
                if (!ok)
                    std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
                return ok;
            };
            if (!entraFattura(a, d, 0, righe) || !salvata(salva, c_salva))
                return 1;
            for (long f = 0; f < fatture; ++f)
                if (!entraFattura(a, d, f * kRighe_serie, kRighe_serie) || !salvata(serie, c_serie))
                    return 1;
        }
        double salva_rif = 0, serie_rif = 0;
        {
            Area a(radice / "motore");
            a.dep.SetOrder(1);
            auto t = Orologio::now();
            auto c = fileCallCounts();
            fatturaDiretta(a, 1, 0, righe);
            salva_rif = secondi(t);
            c_salva_rif = chiamateDa(c);
            t = Orologio::now();
            c = fileCallCounts();
            for (long f = 0; f < fatture; ++f)
                fatturaDiretta(a, int(f + 2), f * kRighe_serie, kRighe_serie);
            serie_rif = secondi(t);
            c_serie_rif = chiamateDa(c);
        }
        std::printf("fattura_salva: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld%s\n", salva, salva_rif,
                    salva / salva_rif, peakMb(), righe, campiChiamate(c_salva, c_salva_rif, double(righe)).c_str());
        std::printf("fatture_serie: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f invoices=%ld%s\n", serie, serie_rif,
                    serie / serie_rif, peakMb(), fatture, campiChiamate(c_serie, c_serie_rif, double(fatture)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
