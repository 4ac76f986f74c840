// The counter sale: its touch panels built for twelve groups of forty
// positions (Pannelli_banco::Costruisci), and a day of retail sales of five
// lines each posted through Conferma_vendita_banco.
//
//   bench_vendita_banco [sales] [builds] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first). The references are the floor: for the panels, the
// same 480 articles found by a plain seek with their list price and VAT
// code; for the sales, the same MOVMAG header, MOVDET lines, stock of the
// articles, counters and TOTFAT record written directly through the engine
// without checks, locks and the posting journal. Lines:
//   banco_pannelli: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> positions=480 builds=<n>
//   banco_giornata: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> sales=<n> lines=5
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per build, per sale).

#include "area_bench.h"
#include "articoli_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/registrazioni/vendita_banco.h"
#include "lib/vendite/pannelli_banco.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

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

constexpr int kRighe = 5;
// Falls in 2025, the one year the area is created for; both sides stamp their records with it.
const QDate kData(2025, 3, 10);

// The open tables of one generated data folder. Main makes two of these in separate folders, so
// the sales posted by one side never touch the stock or the counters seen by the other. The
// constructor either leaves the folder filled and the tables open, or ends the process with status
// 1.
struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, cau{QStringLiteral("CAUSAMAG")}, mag{QStringLiteral("TAB_MAG")},
        iva{QStringLiteral("TAB_IVA")}, tip{QStringLiteral("BANCOTIP")}, pos{QStringLiteral("BANCOART")},
        movmag{QStringLiteral("MOVMAG")}, movdet{QStringLiteral("MOVDET")}, totfat{QStringLiteral("TOTFAT")};
    int causale = 0;

    explicit Area(const fs::path &radice)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false, {&art, &cau, &mag, &iva, &tip, &pos, &movmag, &movdet, &totfat}, {}, catalogo, true))
            std::exit(1);
        // venditaDiretta goes straight to record 1 of TAB_MAG for its counters, so this one record
        // must exist before the first sale. N_SCONTRI starts at 0, which gives the first directly
        // written sale number 1.
        mag.AppendBlank();
        mag.ReplaceLong("N_SCONTRI", 0);
        mag.Commit();
        iva.AppendBlank();
        iva.ReplaceString("CODICE", QStringLiteral("22"));
        iva.ReplaceDouble("ALIQUOTA", 22);
        iva.Commit();
        cau.AppendBlank();
        cau.ReplaceString("DESC", QStringLiteral("VENDITA BANCO"));
        cau.ReplaceString("TIPO", QStringLiteral("V"));
        cau.ReplaceString("SCA_QTA", QStringLiteral("+"));
        cau.ReplaceString("GIACENZA", QStringLiteral("-"));
        cau.ReplaceString("AGG_TF", QStringLiteral("S"));
        cau.Commit();
        // The causal is referred to by its record number, not by a code: this value goes into
        // CAUSALE on the direct side and into the posting parameters on the other.
        causale = int(cau.RecNo());
        creaArticoli(art);
        for (int g = 1; g <= Gruppi_banco; ++g) {
            tip.AppendBlank();
            tip.ReplaceString("CODICE", Codice_gruppo_banco(g));
            tip.ReplaceString("DESC", QStringLiteral("GRUPPO %1").arg(g));
            tip.Commit();
            for (int p = 1; p <= Posizioni_banco; ++p) {
                pos.AppendBlank();
                pos.ReplaceString("TIPOPRO", Codice_gruppo_banco(g));
                pos.ReplaceDouble("NPOS", p);
                pos.ReplaceString("TIPO", QStringLiteral("A"));
                // Numbers the articles straight through the groups. With forty positions, group 3
                // position 5 gets article 2 * 40 + 5 = 85, and the last position gets 480.
                // pannelliDiretti relies on this when it seeks 1 to 480 without reading BANCOART.
                pos.ReplaceString("ARTICOLO", codiceArticolo((g - 1) * Posizioni_banco + p));
                pos.ReplaceString("COLORE", QStringLiteral("FFCC00"));
                pos.ReplaceDouble("QTADEF", 1);
                pos.Commit();
            }
        }
        // Covers the six tables filled here, so that the locks of the setup do not reach into the
        // measured work.
        for (Tabella *t : {&art, &cau, &mag, &iva, &tip, &pos})
            t->Unlock(0);
    }
};

// The floor of a build: each position's article found by code with its price.
double pannelliDiretti(Area &a)
{
    // Adding up the price, the length of the VAT code and the record number makes sure the fields
    // are really read. The record number also keeps the sum above zero once an article is found,
    // which main checks afterwards.
    double controllo = 0;
    a.art.SetOrder(1);
    for (int n = 1; n <= Gruppi_banco * Posizioni_banco; ++n)
        if (a.art.Seek(codiceArticolo(n)))
            controllo += a.art.GetDouble("PREZZO_1") + a.art.GetTrimString("ALIQUOTA").size() + a.art.RecNo();
    return controllo;
}

// Both sides call this inside their timed loop, so the cost of building the sale weighs on both
// alike. The same n gives the same sale.
Vendita_banco venditaDelGiorno(long n)
{
    Vendita_banco v(QLatin1Char('V'));
    for (int i = 0; i < kRighe; ++i) {
        Riga_banco r;
        r.tipo = QStringLiteral("A");
        // Steps through the articles without overlap between neighbouring sales: sale 0 takes
        // numbers 0 to 4, sale 1 takes 5 to 9.
        r.articolo = codiceArticolo(n * kRighe + i);
        r.iva = QStringLiteral("22");
        r.aliquota = 22;
        // The quantities run 1, 2, 3, 1, 2, so a sale moves nine pieces.
        r.qta = 1 + i % 3;
        r.preiva = r.prezzoiva = 6.10 + i;
        // The net price is derived from the gross one: 6.10 on the first line is 6.10 / 1.22 =
        // 5.00 without VAT.
        r.prezzo = Scorporo_iva(4, r.preiva, 22, 0);
        v.Aggiungi_riga(r);
    }
    return v;
}

// One sale written straight through the engine.
void venditaDiretta(Area &a, long n)
{
    // The lock comes before the counters are read and is released after the commit, so taking the
    // next two numbers is one step. Releasing it earlier would let another station read the same
    // numbers.
    a.mag.Rlock(1);
    a.mag.Go(1);
    const long numero = a.mag.GetLong("N_REGISTRA") + 1, scontrino = a.mag.GetLong("N_SCONTRI") + 1;
    a.mag.ReplaceLong("N_REGISTRA", numero);
    a.mag.ReplaceLong("N_SCONTRI", scontrino);
    a.mag.Commit();
    a.mag.Unlock(0);
    a.art.SetOrder(1);
    const Vendita_banco v = venditaDelGiorno(n);
    for (const Riga_banco &r : v.Righe()) {
        a.movdet.AppendBlank();
        a.movdet.ReplaceLong("N_REGISTRA", numero);
        a.movdet.ReplaceDate("DATA_REG", kData);
        a.movdet.ReplaceDouble("CAUSALE", a.causale);
        a.movdet.ReplaceString("TIPO", QStringLiteral("A"));
        a.movdet.ReplaceString("ARTICOLO", r.articolo);
        a.movdet.ReplaceString("IVA", r.iva);
        a.movdet.ReplaceDouble("QTA", r.qta);
        a.movdet.ReplaceDouble("PREZZO", r.prezzo);
        // venditaDelGiorno does not set importo; the value is the one the line carries once it is
        // held by the Vendita_banco.
        a.movdet.ReplaceDouble("IMPORTO", r.importo);
        a.movdet.Commit();
        a.movdet.Unlock(0);
        // The quantity goes in negated because the causal created in Area has "-" in GIACENZA:
        // three pieces sold add -3. If the article is not found, its MOVDET line stays and the
        // stock step is passed over.
        if (a.art.Seek(r.articolo)) {
            a.art.Rlock(a.art.RecNo());
            somma(a.art, "GIACENZA", -r.qta);
            a.art.Commit();
            a.art.Unlock(0);
        }
    }
    // The header shares N_REGISTRA with the lines written above, which is what ties them together.
    // The receipt number goes into N_DOCUMENT here and into NUMERO of TOTFAT below.
    a.movmag.AppendBlank();
    a.movmag.ReplaceLong("N_REGISTRA", numero);
    a.movmag.ReplaceDate("DATA_REG", kData);
    a.movmag.ReplaceDouble("CAUSALE", a.causale);
    a.movmag.ReplaceString("TIPO", QStringLiteral("V"));
    a.movmag.ReplaceLong("N_DOCUMENT", scontrino);
    a.movmag.ReplaceDate("DATA_DOC", kData);
    a.movmag.ReplaceDouble("TGEN", v.Totali().totale_vendita);
    a.movmag.Commit();
    a.movmag.Unlock(0);
    a.totfat.AppendBlank();
    a.totfat.ReplaceString("TIPO", QStringLiteral("VE"));
    a.totfat.ReplaceDate("DATA", kData);
    a.totfat.ReplaceDouble("NUMERO", scontrino);
    a.totfat.ReplaceDouble("T_FATTURA", v.Totali().totale_vendita);
    a.totfat.Commit();
    a.totfat.Unlock(0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long vendite = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 500;
    const long costruzioni = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 20;
    // strtol gives 0 for text that is not a number, so such arguments are refused here too. The
    // lower limit also matters at the end, where the call counts are divided by these two numbers.
    if (vendite <= 0 || vendite > 99999 || costruzioni <= 0 || costruzioni > 10000) {
        std::fprintf(stderr, "uso: bench_vendita_banco [vendite] [costruzioni] [cartella]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 3 ? fs::path(argv[3]) : fs::path(temporanea.path().toStdString());
    if (argc > 3) {
        std::error_code ec;
        // The overloads with an error code do not throw; this block stands outside the try, which
        // catches TableError alone.
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        double pannelli = 0, giornata = 0, pannelli_rif = 0, giornata_rif = 0;
        FileCallCounts c_pannelli, c_giornata, c_pannelli_rif, c_giornata_rif;
        {
            // The area is generated and the panels are opened before the clock starts, so neither
            // counts in the result.
            Area a(radice / "nostro");
            Pannelli_banco p;
            if (!p.Apri())
                return 1;
            auto t = Orologio::now();
            // fileCallCounts() returns a reference to running counters; auto drops the reference,
            // so c is a snapshot to measure from. It is taken again before the sales.
            auto c = fileCallCounts();
            for (long i = 0; i < costruzioni; ++i)
                p.Costruisci(0, 1, 0);
            pannelli = secondi(t);
            c_pannelli = chiamateDa(c);
            // The last position of the last group must have found its article record, otherwise
            // the builds timed above did not fill the panels and the figure would mean nothing.
            if (p.Pannello(Gruppi_banco, Posizioni_banco).recart == 0)
                return 1;
            // One movement object is opened ahead of the timing and serves all the sales, so
            // opening its tables is not charged to them.
            Movimento_magazzino movimento;
            if (!movimento.Apri())
                return 1;
            Conferma_banco parametri;
            parametri.movimento = &movimento;
            parametri.causale = a.causale;
            parametri.data = kData;
            parametri.mmcc = 1;
            parametri.ssss = 7;
            parametri.deposito = 1;
            t = Orologio::now();
            c = fileCallCounts();
            for (long n = 0; n < vendite; ++n)
                if (!Conferma_vendita_banco(venditaDelGiorno(n), parametri)) {
                    // Nobody sits at the prompts in this run, so the texts collected by the
                    // scripted services are the way to learn why a sale was refused.
                    std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
                    return 1;
                }
            giornata = secondi(t);
            c_giornata = chiamateDa(c);
        }
        {
            // The first area has gone out of scope by now and its tables are closed. This one
            // starts from freshly generated data, as the first did.
            Area a(radice / "motore");
            auto t = Orologio::now();
            auto c = fileCallCounts();
            double controllo = 0;
            for (long i = 0; i < costruzioni; ++i)
                controllo += pannelliDiretti(a);
            pannelli_rif = secondi(t);
            c_pannelli_rif = chiamateDa(c);
            if (controllo <= 0)
                return 1;
            t = Orologio::now();
            c = fileCallCounts();
            for (long n = 0; n < vendite; ++n)
                venditaDiretta(a, n);
            giornata_rif = secondi(t);
            c_giornata_rif = chiamateDa(c);
        }
        // The memory peak is read after both halves have run, so it does not tell them apart.
        std::printf("banco_pannelli: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f positions=%d builds=%ld%s\n", pannelli,
                    pannelli_rif, pannelli / pannelli_rif, peakMb(), Gruppi_banco * Posizioni_banco, costruzioni,
                    campiChiamate(c_pannelli, c_pannelli_rif, double(costruzioni)).c_str());
        std::printf("banco_giornata: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f sales=%ld lines=%d%s\n", giornata,
                    giornata_rif, giornata / giornata_rif, peakMb(), vendite, kRighe,
                    campiChiamate(c_giornata, c_giornata_rif, double(vendite)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
