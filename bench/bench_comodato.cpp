// Loan-for-use contracts: the documents of one customer with their cost and
// margin (Margini_documenti_cliente) and the save of a contract with its
// interventions (Contratto_comodato::Salva).
//
//   bench_comodato [invoices] [lines] [saves] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first): one customer with many invoices, each with article
// lines (half of them with an active discount class) and one frame line,
// among the invoices of other customers. The references are the floor: the
// same walks of FATTURE order 2 and FATMOV with the same seeks, and the
// same records appended directly, without locks, checks and journal. Lines:
//   comodato_documenti: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> scans=<n> invoices=<n> lines=<n>
//   comodato_salva: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> saves=<n> interventions=<n>
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/contratti/comodato.h"
#include "lib/controlli/conversioni.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#ifndef VORN_SCHEMA_DIR
// Area builds the data and keeps its tables open for the whole run, and main then measures two
// pairs of stretches over it. The margin routine and documentiDiretti read the same invoices, and
// both must find the number asked for. Contratto_comodato::Salva and salvaDiretto then write
// contracts with equal contents under consecutive numbers. Each stretch starts by taking the clock
// and the call counters again, so preparation and closing in between stay out of the figures. A
// count or number that differs from the expected one ends the run with code 1 before any result is
// printed.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// Both sides repeat the whole scan this many times inside one timed stretch. The same constant
// goes to campiChiamate with the call counts.
constexpr int kScansioni = 5;
// Both saves write this many interventions, main through its vector and salvaDiretto through its
// loop, so the two sides stay comparable when it changes.
constexpr int kInterventi = 5;
constexpr int kArticoli = 200;

// The number wraps at kArticoli, so any n from 0 up gives a code that the constructor has stored:
// 203 becomes ART00003.
QString codiceArticolo(long n)
{
    return QStringLiteral("ART%1").arg(n % kArticoli, 5, 10, QLatin1Char('0'));
}

struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella fatture{QStringLiteral("FATTURE")}, fatmov{QStringLiteral("FATMOV")}, art{QStringLiteral("ARTICOLI")},
        tel{QStringLiteral("MEZZITEL")}, cls{QStringLiteral("TAB_CLS")}, iva{QStringLiteral("TAB_IVA")},
        mag{QStringLiteral("TAB_MAG")}, cli{QStringLiteral("CLIENTI")}, com{QStringLiteral("COMODATO")},
        inte{QStringLiteral("COMOINTE")};

    // Failure to create or open the area ends the process here, so main never sees a half-built
    // Area.
    Area(const fs::path &radice, long fatture_n, long righe)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false, {&fatture, &fatmov, &art, &tel, &cls, &iva, &mag, &cli, &com, &inte}, {}, catalogo,
                          true))
            std::exit(1);
        mag.AppendBlank();
        mag.ReplaceString("SCORPORO", QStringLiteral("S"));
        mag.Commit();
        iva.AppendBlank();
        iva.ReplaceString("CODICE", QStringLiteral("22"));
        iva.ReplaceDouble("ALIQUOTA", 22);
        iva.Commit();
        cls.AppendBlank();
        cls.ReplaceString("CODICE", QStringLiteral("C1"));
        cls.ReplaceDouble("SCONTOA_1", 10);
        cls.ReplaceDouble("SCONTOA_2", 5);
        cls.Commit();
        for (long k = 0; k < kArticoli; ++k) {
            art.AppendBlank();
            art.ReplaceString("CODICE", codiceArticolo(k));
            // Costs run from 10 to 16 and are never zero, so every article line adds to the sum
            // that documentiDiretti tests at its end.
            art.ReplaceDouble("COSTO_ULT", 10 + k % 7);
            art.ReplaceDouble("PREZZO_1", 30 + k % 11);
            art.ReplaceString("ALIQUOTA", QStringLiteral("22"));
            if (k % 2)
                art.ReplaceString("CLASCONTI", QStringLiteral("C1"));
            art.Commit();
        }
        tel.AppendBlank();
        tel.ReplaceString("CODICE", QStringLiteral("MACCHINA"));
        tel.ReplaceString("TELAIO", QStringLiteral("MC0001"));
        tel.ReplaceDouble("COSTO", 900);
        tel.Commit();
        cli.AppendBlank();
        // This is the customer both scans ask for, 1/7. The invoices of 1/8 only stand between its
        // own.
        cli.ReplaceDouble("MMCC", 1);
        cli.ReplaceDouble("SSSS", 7);
        cli.ReplaceString("RAG_SOC", QStringLiteral("BAR CENTRALE"));
        cli.Commit();
        // The customer's invoices, one other customer's for each of them.
        for (long n = 0; n < 2 * fatture_n; ++n) {
            // Invoices go in pairs with the same date, an even n for customer 7 and the next odd n
            // for customer 8. The date wraps after 360 pairs, so it stays between 1 January and 26
            // December 2025: n = 720 is back on 1 January.
            const QDate data = QDate(2025, 1, 1).addDays(int(n / 2 % 360));
            fatture.AppendBlank();
            fatture.ReplaceDouble("NUMERO", double(n + 1));
            fatture.ReplaceDate("DATA", data);
            fatture.ReplaceDouble("CODCAUSA", 1);
            fatture.ReplaceString("TIPO_CAUSA", QStringLiteral("F"));
            fatture.ReplaceDouble("MMCC", 1);
            fatture.ReplaceDouble("SSSS", n % 2 ? 8 : 7);
            fatture.ReplaceDouble("TIMP", 1000);
            fatture.ReplaceDouble("TIVA", 220);
            fatture.ReplaceDouble("TGEN", 1220);
            fatture.Commit();
            for (long r = 0; r < righe; ++r) {
                fatmov.AppendBlank();
                fatmov.ReplaceDouble("NUMERO", double(n + 1));
                fatmov.ReplaceDate("DATA", data);
                fatmov.ReplaceDouble("CODCAUSA", 1);
                // The first line is the frame and counts among the lines asked for: 10 lines are
                // one frame and nine articles. With one line the invoice has the frame alone.
                const bool mezzo = r == 0;
                fatmov.ReplaceString("TIPO", mezzo ? QStringLiteral("M") : QStringLiteral("A"));
                fatmov.ReplaceString("ARTICOLO", mezzo ? QStringLiteral("MACCHINA") : codiceArticolo(n + r));
                if (mezzo)
                    fatmov.ReplaceString("TELAIO", QStringLiteral("MC0001"));
                fatmov.ReplaceDouble("QTA", 1 + double(r % 3));
                fatmov.Commit();
            }
        }
        // Appends leave their records locked.
        for (Tabella *t : {&fatture, &fatmov, &art, &tel, &cls, &iva, &mag, &cli, &com, &inte})
            t->Unlock(0);
    }
};

// The floor of a scan: the same index walks and seeks, the fields read.
long documentiDiretti(Area &a)
{
    Tabella &f = a.fatture;
    f.SetOrder(2);
    f.SetSoftSeek(true);
    // The key holds only the customer, two numbers of four places each. The walk starts where this
    // seek lands and relies on order 2 keeping the invoices of one customer together.
    f.Seek(Numero_con_spazi(1, 4) + Numero_con_spazi(7, 4));
    a.fatmov.SetOrder(1);
    a.fatmov.SetSoftSeek(true);
    a.art.SetOrder(1);
    a.tel.SetOrder(1);
    a.cls.SetOrder(1);
    long documenti = 0;
    double somma = 0;
    for (; !f.Eof() && f.GetLong("MMCC") == 1 && f.GetLong("SSSS") == 7; f.Skip(1)) {
        const int numero = f.GetLong("NUMERO");
        const QDate data = f.GetDate("DATA");
        somma += f.GetDouble("TIMP") + f.GetDouble("TIVA") + f.GetDouble("TGEN");
        Tabella &m = a.fatmov;
        // The number takes six places, the date eight and the causal three. The loop below
        // compares number and date only, which is enough because every generated line has causal
        // 1.
        m.Seek(Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd")) + Numero_con_spazi(1, 3));
        for (; !m.Eof() && m.GetLong("NUMERO") == numero && m.GetDate("DATA") == data; m.Skip(1)) {
            // Padding and cutting to exactly 20 characters keeps the frame number at the same
            // place in the longer key of MEZZITEL.
            const QString codice = m.GetTrimString("ARTICOLO").leftJustified(20, u' ', true);
            if (m.GetTrimString("TIPO") == u"M") {
                a.tel.Seek(codice + m.GetTrimString("TELAIO").leftJustified(20, u' ', true));
                somma += a.tel.GetDouble("COSTO") * m.GetDouble("QTA");
            } else {
                a.art.Seek(codice);
                // The class key can be fixed because the area has the single class C1. The seek is
                // made only for articles that carry a class.
                if (!a.art.GetTrimString("CLASCONTI").isEmpty())
                    a.cls.Seek(QStringLiteral("C1   "));
                somma += a.art.GetDouble("COSTO_ULT") * m.GetDouble("QTA");
            }
        }
        ++documenti;
    }
    // The sum depends on the amounts read, and -1 can never equal the invoice count, so a walk
    // that read no amounts makes main stop.
    return somma > 0 ? documenti : -1;
}

// The floor of a save: the contract and its interventions appended.
void salvaDiretto(Area &a, int numero)
{
    a.com.AppendBlank();
    a.com.ReplaceDouble("NUMERO", numero);
    a.com.ReplaceDate("DATA", QDate(2025, 6, 1));
    a.com.ReplaceDouble("MMCC", 1);
    a.com.ReplaceDouble("SSSS", 7);
    // Cost, duration and notes repeat the values main puts in Dati_comodato. A change on one side
    // has to be made on the other, or the two saves no longer write the same data.
    a.com.ReplaceDouble("COSTOBEN", 1850);
    a.com.ReplaceString("DURATA", QStringLiteral("36 mesi"));
    a.com.ReplaceMemo("NOTE", QStringLiteral("Macchina caffè"));
    a.com.Commit();
    for (int k = 0; k < kInterventi; ++k) {
        a.inte.AppendBlank();
        a.inte.ReplaceDouble("NUMERO", numero);
        a.inte.ReplaceDate("DATA", QDate(2025, 6, 1));
        a.inte.ReplaceDate("DATAINT", QDate(2025, 6, 2).addDays(k));
        a.inte.ReplaceMemo("NOTE", QStringLiteral("Intervento"));
        a.inte.ReplaceDouble("COSTO", 40);
        a.inte.Commit();
    }
}

} // namespace

// Returns 2 for arguments out of range, 1 for a failed step or a table error, and 0 once both
// result lines are printed.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    // Declared after the session it refers to, so it is destroyed first, while that session still
    // exists.
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long fatture = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
    const long righe = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10;
    const long salvataggi = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 200;
    // strtol gives 0 for text that is not a number, and 0 is refused here for all three counts.
    // The invoice limit follows from the area holding twice as many: 400000 become numbers up to
    // 800000, which still fit the six places of the FATMOV key.
    if (fatture <= 0 || fatture > 400000 || righe < 1 || righe > 500 || salvataggi <= 0 || salvataggi > 100000) {
        std::fprintf(stderr, "uso: bench_comodato [fatture] [righe da 1 a 500] [salvataggi] [cartella]\n");
        return 2;
    }
    // It lives outside the try block, so the Area inside is destroyed before the temporary folder
    // is removed.
    QTemporaryDir temporanea;
    fs::path radice = argc > 4 ? fs::path(argv[4]) : fs::path(temporanea.path().toStdString());
    // Everything under the given folder is deleted, so it must hold nothing worth keeping. The
    // error_code overloads do not throw on a failed operation; the catch below takes only
    // TableError.
    if (argc > 4) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        Area a(radice / "area", fatture, righe);
        // The routine gets the tables already open in the area, so opening them weighs on neither
        // side of the scan.
        const Tabelle_margine tabelle{a.fatture, a.fatmov, a.art, a.tel, a.cls, a.iva, a.mag};

        auto t = Orologio::now();
        auto conta = fileCallCounts();
        for (int k = 0; k < kScansioni; ++k)
            if (long(Margini_documenti_cliente(tabelle, 1, 7).size()) != fatture)
                return 1;
        const double scansione = secondi(t);
        const FileCallCounts c_scansione = chiamateDa(conta);

        t = Orologio::now();
        conta = fileCallCounts();
        for (int k = 0; k < kScansioni; ++k)
            if (documentiDiretti(a) != fatture)
                return 1;
        const double scansione_rif = secondi(t);
        const FileCallCounts c_scansione_rif = chiamateDa(conta);

        std::vector<Intervento_comodato> interventi;
        for (int k = 0; k < kInterventi; ++k)
            interventi.push_back({QDate(2025, 6, 2).addDays(k), QStringLiteral("Intervento"), 40, 0, false});
        // Opened before the clock starts, so the stretch below measures saves only.
        Contratto_comodato c;
        if (!c.Apri())
            return 1;
        // No contract number is set here, because Salva gives it back in the outcome.
        Dati_comodato d;
        d.data = QDate(2025, 6, 1);
        d.mmcc = 1;
        d.ssss = 7;
        d.costo_bene = 1850;
        d.durata = QStringLiteral("36 mesi");
        d.note = QStringLiteral("Macchina caffè");
        t = Orologio::now();
        conta = fileCallCounts();
        for (long k = 0; k < salvataggi; ++k) {
            Esito_comodato e;
            // COMODATO starts empty, so the numbers must come out as 1, 2, 3 and so on. A gap
            // counts as a failure just like a refused save, and the prompts collected by the
            // scripted services are printed as the reason.
            if (!c.Salva(d, interventi, e) || e.numero != k + 1) {
                std::fprintf(stderr, "contratto %ld non salvato: %s\n", k + 1,
                             qPrintable(servizi.prompts.texts().join(u'|')));
                return 1;
            }
        }
        const double salva = secondi(t);
        const FileCallCounts c_salva = chiamateDa(conta);
        // Closed after the figures are taken and before the next clock start, so closing falls in
        // neither stretch.
        c.Chiudi();

        t = Orologio::now();
        conta = fileCallCounts();
        for (long k = 0; k < salvataggi; ++k)
            salvaDiretto(a, int(salvataggi + k + 1));
        const double salva_rif = secondi(t);
        const FileCallCounts c_salva_rif = chiamateDa(conta);

        // Both lines are printed after all the work, so both peak values are read at the end of
        // the run and not after their own stretch.
        std::printf(
            "comodato_documenti: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f scans=%d invoices=%ld lines=%ld%s\n",
            scansione, scansione_rif, scansione / scansione_rif, peakMb(), kScansioni, fatture, righe,
            campiChiamate(c_scansione, c_scansione_rif, kScansioni).c_str());
        std::printf("comodato_salva: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f saves=%ld interventions=%d%s\n", salva,
                    salva_rif, salva / salva_rif, peakMb(), salvataggi, kInterventi,
                    campiChiamate(c_salva, c_salva_rif, double(salvataggi)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
