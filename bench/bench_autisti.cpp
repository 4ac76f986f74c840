// Drivers' day lists over a year of documents: the save of an assignment
// that puts its documents on a new day list (each document checked again
// under the locks against the assignments and the day lists of the year),
// the load of a day list with the balance of each invoice in the
// accounting's due items, and the route of every driver over the year's
// assignments.
//
//   bench_autisti [invoices] [documents per list] [lists] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first): a year of invoices with 5 lines each, every one but
// the last `lists` × `documents` assigned to a driver and on a day list, a
// due item and a payment for each. The references are the floor: the same
// seeks of AUTFATTU, GIODIMOV, SCADENZE and FATMOV and the same records
// appended directly, without locks, checks and journal. Lines:
//   autisti_assegna: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> saves=<n> documents=<n> invoices=<n>
//   autisti_carica: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> loads=<n> documents=<n>
//   autisti_giro: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> assignments=<n> lines=<n>
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/vendite/distinte_autisti.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#ifndef VORN_SCHEMA_DIR
// Fallback for a build that does not define the schema folder: the relative path is resolved
// against the working directory, so such a binary has to be started from the folder that contains
// schema/.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// Lines per invoice. The FATMOV generator divides its record index by this to find the invoice, so
// the table must hold exactly n_fatture * kRighe records for the last invoice to be complete.
constexpr int kRighe = 5;
constexpr int kArticoli = 300;
constexpr int kClienti = 400;

// Spreads the zero-based invoice index over 360 days, about 111 invoices a day: index 200 gives
// 200 * 360 / 40000 = 1, hence 2 January. Dates do not decrease up to index 39999 (26 December);
// from 40000 the modulo starts the year again, so larger runs have more invoices per day rather
// than dates outside 2025. The generators and the floors both call it, which is what makes their
// keys meet.
QDate dataFattura(long n)
{
    return QDate(2025, 1, 1).addDays(int(n * 360 / 40000 % 360));
}

// The modulo keeps each code inside the 300 generated articles: 307 gives ART00007, the same as 7.
// The lines of an invoice can therefore pass a running number without checking the range.
QString codiceArticolo(long n)
{
    return QStringLiteral("ART%1").arg(n % kArticoli, 5, 10, QLatin1Char('0'));
}

// Date in the form the composite index keys use, eight digits without separators, to be joined to
// the fixed-width numbers in the seeks.
QString dtos(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// Builds the year on disk and then keeps its tables open for the floors, which work through these
// handles while the library classes open their own. A failed step ends the process, so a
// constructed Area has all its tables generated and open.
struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella fatture{QStringLiteral("FATTURE")}, fatmov{QStringLiteral("FATMOV")}, art{QStringLiteral("ARTICOLI")},
        cli{QStringLiteral("CLIENTI")}, cau{QStringLiteral("CAUSAMAG")}, aut{QStringLiteral("AUTISTI")},
        autf{QStringLiteral("AUTFATTU")}, gior{QStringLiteral("GIORDIST")}, giod{QStringLiteral("GIODIMOV")},
        mag{QStringLiteral("TAB_MAG")}, scad{QStringLiteral("SCADENZE")};

    // `liberi` is how many invoices at the end of the numbering stay without assignment and day
    // list. Everything is generated first and opened afterwards. With the defaults 40000 invoices
    // and 2000 free ones leave 38000 assigned.
    Area(const fs::path &radice, long n_fatture, long liberi)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        // The accounting's catalogue beside ours (its causals come with the
        // schema).
        const QString tabm2 = Cerca_cartella_file(QStringLiteral("TABM2.DBF"));
        // This copy is what the constructor opens at its end as the catalogue for SCADENZE, so it
        // has to exist before that point.
        QFile::copy(tabm2 + QStringLiteral("/TABM2.DBF"), tabm2 + QStringLiteral("/TAB2.DBF"));
        // The calls are chained with ||, so the first table that cannot be generated stops the
        // others and ends the run.
        if (!generaTabella(QStringLiteral("ARTICOLI"), kArticoli,
                           [](Tabella &t, uint32_t i) {
                               t.ReplaceString("CODICE", codiceArticolo(i));
                               t.ReplaceString("DESC", QStringLiteral("Articolo ") + codiceArticolo(i));
                           }) ||
            !generaTabella(QStringLiteral("CLIENTI"), kClienti,
                           [](Tabella &t, uint32_t i) {
                               t.ReplaceDouble("MMCC", 1);
                               // Customers are numbered 1 to 400 under MMCC 1. The documents
                               // derive SSSS as index % kClienti + 1, which lands in this range.
                               t.ReplaceDouble("SSSS", i + 1);
                               t.ReplaceString("RAG_SOC", QStringLiteral("Cliente %1").arg(i + 1));
                           }) ||
            !generaTabella(QStringLiteral("CAUSAMAG"), 1,
                           [](Tabella &t, uint32_t) {
                               t.ReplaceString("DESC", QStringLiteral("Vendita"));
                               t.ReplaceString("CLI_FOR", QStringLiteral("C"));
                           }) ||
            !generaTabella(QStringLiteral("AUTISTI"), 4,
                           [](Tabella &t, uint32_t i) {
                               // Four drivers, but the generated assignments below use i % 3 + 2,
                               // that is 2 to 4. The first one starts the run with no documents
                               // and is kept for the timed saves.
                               t.ReplaceString("NOME_AUTIS", QStringLiteral("AUTISTA %1").arg(i + 1));
                               t.ReplaceString("SIGLA_AUTI", QStringLiteral("A%1").arg(i + 1));
                           }) ||
            !generaTabella(QStringLiteral("TAB_MAG"), 1, [](Tabella &, uint32_t) {}))
            std::exit(1);
        // Assigned invoices are the first ones, numbers 1 to `assegnate`; the free ones follow
        // without gaps, which lets main compute their numbers by simple addition.
        const long assegnate = n_fatture - liberi;
        // Documents on each generated day list, independent of the size given on the command line.
        // The generators of GIORDIST and GIODIMOV repeat the 40 as a literal, so a change here
        // must be made there too.
        const long per_lista = 40;
        if (!generaTabella(QStringLiteral("FATTURE"), uint32_t(n_fatture),
                           [](Tabella &t, uint32_t i) {
                               t.ReplaceDouble("NUMERO", i + 1);
                               t.ReplaceDate("DATA", dataFattura(i));
                               t.ReplaceDouble("CODCAUSA", 1);
                               t.ReplaceString("TIPO_CAUSA", QStringLiteral("F"));
                               t.ReplaceDouble("MMCC", 1);
                               t.ReplaceDouble("SSSS", i % kClienti + 1);
                               // The same formula, 100 + index % 900, gives the amount of the due
                               // item in SCADENZE; the two have to change together.
                               t.ReplaceDouble("TGEN", 100 + i % 900);
                           }) ||
            !generaTabella(QStringLiteral("FATMOV"), uint32_t(n_fatture * kRighe),
                           [](Tabella &t, uint32_t i) {
                               // Five consecutive records share an invoice: record 7 belongs to
                               // index 1, number 2. Its article is 1 + 7 % 5 = 3, so an invoice
                               // carries five different articles and neighbouring invoices overlap
                               // in four of them.
                               const long n = i / kRighe;
                               t.ReplaceDouble("NUMERO", double(n + 1));
                               t.ReplaceDate("DATA", dataFattura(n));
                               t.ReplaceDouble("CODCAUSA", 1);
                               t.ReplaceString("TIPO", QStringLiteral("A"));
                               t.ReplaceString("ARTICOLO", codiceArticolo(n + i % kRighe));
                               t.ReplaceString("UM", QStringLiteral("PZ"));
                               t.ReplaceDouble("QTA", 1 + i % 3);
                           }) ||
            !generaTabella(QStringLiteral("AUTFATTU"), uint32_t(assegnate),
                           [](Tabella &t, uint32_t i) {
                               // Record i assigns invoice i + 1, with number, date and customer
                               // derived as in FATTURE, so that the seeks by document find the
                               // matching records.
                               t.ReplaceString("NOME_AUTIS", QStringLiteral("AUTISTA %1").arg(i % 3 + 2));
                               t.ReplaceString("SIGLA_AUTI", QStringLiteral("A%1").arg(i % 3 + 2));
                               t.ReplaceDouble("NUMERO", i + 1);
                               t.ReplaceDate("DATA", dataFattura(i));
                               t.ReplaceDouble("CODCAUSA", 1);
                               t.ReplaceDouble("MMCC", 1);
                               t.ReplaceDouble("SSSS", i % kClienti + 1);
                               t.ReplaceString("TIPODOC", QStringLiteral("F"));
                           }) ||
            !generaTabella(QStringLiteral("GIORDIST"), uint32_t((assegnate + per_lista - 1) / per_lista),
                           [](Tabella &t, uint32_t i) {
                               t.ReplaceDouble("NUMERO", i + 1);
                               // A list takes the date of its first document, index i * 40. The
                               // lines below must arrive at the same date, because a list is
                               // sought by number and date together.
                               t.ReplaceDate("DATA", dataFattura(i * 40));
                           }) ||
            !generaTabella(QStringLiteral("GIODIMOV"), uint32_t(assegnate),
                           [](Tabella &t, uint32_t i) {
                               t.ReplaceDouble("NUMERO", i / 40 + 1);
                               t.ReplaceDate("DATA", dataFattura(i / 40 * 40));
                               t.ReplaceDouble("NUMDOC", i + 1);
                               t.ReplaceDate("DATADOC", dataFattura(i));
                               t.ReplaceDouble("CODCAUSA", 1);
                               t.ReplaceDouble("MMCC", 1);
                               t.ReplaceDouble("SSSS", i % kClienti + 1);
                               t.ReplaceString("TIPODOC", QStringLiteral("F"));
                           }) ||
            !generaTabella(QStringLiteral("SCADENZE"), uint32_t(2 * n_fatture), [](Tabella &t, uint32_t i) {
                // Two records per invoice: the even one is the due item for the whole amount with
                // D_A 0, the odd one a payment of 50 with D_A 1. The open balance is therefore 50
                // + n % 900 and never zero, which gives the load something to compare.
                const long n = i / 2;
                t.ReplaceString("SOGGETTO", QStringLiteral("C"));
                t.ReplaceDouble("MMCC", 1);
                t.ReplaceDouble("SSSS", n % kClienti + 1);
                // The base added to the invoice number is repeated in caricaDiretto, both in the
                // seek and in the loop condition; a change in one place alone would make the floor
                // find nothing.
                t.ReplaceDouble("PARTITA", 25000000 + n + 1);
                t.ReplaceDouble("NUM_DOC", n + 1);
                t.ReplaceDate("DATA_DOC", dataFattura(n));
                t.ReplaceDouble("IMPORTO", i % 2 ? 50 : 100 + n % 900);
                t.ReplaceDouble("D_A", i % 2);
                t.ReplaceString("STATUS", i % 2 ? QStringLiteral("P") : QStringLiteral("F"));
            }))
            std::exit(1);
        // A handle of its own for this one write, closed before the member `mag` opens the same
        // table below.
        Tabella mag_t(QStringLiteral("TAB_MAG"));
        if (!Apri_archivi(false, {&mag_t}, {}, catalogo, true))
            std::exit(1);
        mag_t.Go(1);
        mag_t.Rlock(1);
        // Brings the counter to the number of the last generated list, using the same rounding up
        // as the header count, so that it agrees with the lists already on file (950 with the
        // defaults).
        mag_t.ReplaceDouble("NUM_ULT_DG", double((assegnate + per_lista - 1) / per_lista));
        mag_t.Commit();
        mag_t.Close();
        if (!Apri_archivi(false, {&fatture, &fatmov, &art, &cli, &cau, &aut, &autf, &gior, &giod, &mag}, {}, catalogo,
                          true))
            std::exit(1);
        // The due items belong to the accounting, so they are opened against its catalogue and not
        // with the ten tables above.
        Tabella tab2(QStringLiteral("TAB2"));
        if (!Apri_archivi(false, {&scad}, {}, tab2, true))
            std::exit(1);
    }
};

// The floor of an assignment save: the same two seeks per document, the
// header, assignments and lines appended.
void assegnaDiretto(Area &a, long primo, long documenti, int numero)
{
    for (Tabella *t : {&a.autf, &a.giod, &a.gior})
        t->Refresh();
    // Order 2 on both tables is the one by document: AUTFATTU is sought by number alone, GIODIMOV
    // by number, date and causal.
    a.autf.SetOrder(2);
    a.giod.SetOrder(2);
    a.gior.AppendBlank();
    a.gior.ReplaceDouble("NUMERO", numero);
    a.gior.ReplaceDate("DATA", QDate(2025, 12, 20));
    a.gior.Commit();
    for (long k = primo; k < primo + documenti; ++k) {
        const QDate data = dataFattura(k);
        a.autf.Seek(Numero_con_spazi(k + 1, 6));
        // The widths 6, 8 and 3 have to match the parts of the index key, since the seek compares
        // one joined string.
        a.giod.Seek(Numero_con_spazi(k + 1, 6) + dtos(data) + Numero_con_spazi(1, 3));
        // SIGLA_AUTI is not filled in here. The route runs later over these rows as well, and
        // giroDiretto then gathers them under an empty driver code.
        a.autf.AppendBlank();
        a.autf.ReplaceDouble("NUMERO", double(k + 1));
        a.autf.ReplaceDate("DATA", data);
        a.autf.ReplaceDouble("CODCAUSA", 1);
        a.autf.Commit();
        a.giod.AppendBlank();
        a.giod.ReplaceDouble("NUMERO", numero);
        a.giod.ReplaceDouble("NUMDOC", double(k + 1));
        a.giod.ReplaceDate("DATADOC", data);
        a.giod.Commit();
    }
    // Released once per list, after the last document, instead of row by row.
    for (Tabella *t : {&a.autf, &a.giod, &a.gior})
        t->Unlock(0);
}

// The floor of a load: the lines sought, each invoice's partita summed.
double caricaDiretto(Area &a, int numero, const QDate &data)
{
    a.giod.Refresh();
    a.scad.Refresh();
    a.giod.SetOrder(1);
    a.scad.SetOrder(1);
    double somma = 0;
    a.giod.Seek(Numero_con_spazi(numero, 6) + dtos(data));
    // The seek lands on the first line of the list and the walk stops when the number changes.
    // Number alone is enough as a limit because the lists compared here have numbers not shared
    // with another date.
    for (; !a.giod.Eof() && a.giod.GetLong("NUMERO") == numero; a.giod.Skip(1)) {
        const long n = a.giod.GetLong("NUMDOC");
        const int ssss = a.giod.GetLong("SSSS");
        // Subject, MMCC, customer and partita make up the key. The customer is read from the list
        // line, so a line saved with the wrong one would show up as a different balance.
        a.scad.Seek(QStringLiteral("C") + Numero_con_spazi(1, 4) + Numero_con_spazi(ssss, 4) +
                    Numero_con_spazi(25000000 + n, 8));
        // Due items add and payments subtract according to D_A. Invoice 38001 has index 38000,
        // remainder 200 by 900: 300 due less 50 paid leaves 250.
        for (; !a.scad.Eof() && a.scad.GetLong("PARTITA") == 25000000 + n; a.scad.Skip(1))
            somma += a.scad.GetDouble("IMPORTO") * (a.scad.GetLong("D_A") == 0 ? 1 : -1);
    }
    return somma;
}

// The floor of the route: every assignment's lines summed per driver,
// article and unit.
long giroDiretto(Area &a)
{
    std::map<QString, double> giro;
    for (Tabella *t : {&a.autf, &a.fatmov, &a.art})
        t->Refresh();
    a.autf.SetOrder(1);
    a.fatmov.SetOrder(1);
    a.art.SetOrder(1);
    for (a.autf.GoTop(); !a.autf.Eof(); a.autf.Skip(1)) {
        const int n = a.autf.GetLong("NUMERO");
        const QDate d = a.autf.GetDate("DATA");
        const QString sigla = a.autf.GetTrimString("SIGLA_AUTI");
        a.fatmov.Seek(Numero_con_spazi(n, 6) + dtos(d) + Numero_con_spazi(a.autf.GetLong("CODCAUSA"), 3));
        // The walk ends when number or date changes. The causal is part of the seek but not of
        // this test, since the generated lines all carry causal 1.
        for (; !a.fatmov.Eof() && a.fatmov.GetLong("NUMERO") == n && a.fatmov.GetDate("DATA") == d; a.fatmov.Skip(1)) {
            const QString codice = a.fatmov.GetTrimString("ARTICOLO");
            // The trimmed code is padded back to 20 characters to match the key. The record found
            // is not read: the seek stands for the cost of looking up the article.
            a.art.Seek(codice.leftJustified(20, u' '));
            giro[sigla + codice + a.fatmov.GetTrimString("UM")] += a.fatmov.GetDouble("QTA");
        }
    }
    return long(giro.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    // Puts the session in use before any table is generated or opened; the calls that follow get
    // their folders from it without receiving it as an argument.
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long fatture = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 40000;
    const long documenti = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 20;
    const long liste = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 50;
    // Our saves and the floor's consume separate invoices, hence the factor 2: the defaults need 2
    // * 50 * 20 = 2000 of 40000. An argument that is not a number becomes 0 through strtol and is
    // refused here.
    if (fatture <= 0 || fatture > 400000 || documenti < 1 || documenti > 500 || liste < 1 ||
        2 * liste * documenti > fatture) {
        std::fprintf(stderr, "uso: bench_autisti [fatture] [documenti per distinta] [distinte] [cartella]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 4 ? fs::path(argv[4]) : fs::path(temporanea.path().toStdString());
    if (argc > 4) {
        std::error_code ec;
        // Deletes the given folder with everything below it, so the argument must never point to a
        // folder holding other data. Unlike the temporary folder, it stays on disk after the run.
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        // Half of the free invoices for our saves, half for the floor's.
        Area a(radice / "area", fatture, 2 * liste * documenti);
        // Not a count: this is the zero-based index of the first free invoice. With the defaults
        // it is 38000, so our saves take numbers 38001 to 39000 and the floor 39001 to 40000.
        const long libere = fatture - 2 * liste * documenti;

        Assegnazione_autisti s;
        if (!s.Apri())
            return 1;
        const Archivi_documenti_autista arch = s.Archivi_ricerca();
        // Only the saves are timed: the driver's load and the lookups stay out.
        double assegna = 0;
        // Calls are added up save by save, like the seconds, because loading the driver and
        // finding the documents happen in between and would otherwise be counted.
        FileCallCounts c_assegna{};
        // Number and date of each list saved, the pair needed to load it again; the library and
        // the floor later read exactly these lists.
        std::vector<std::pair<int, QDate>> fatte;
        for (long l = 0; l < liste; ++l) {
            if (!s.Carica_autista(1))
                return 1;
            std::vector<Riga_assegnazione> righe;
            for (long k = 0; k < documenti; ++k) {
                Riga_assegnazione r;
                // The + 1 turns the index into the document number. For the second list (l = 1)
                // the first document is 38000 + 20 + 0 + 1 = 38021.
                if (!Trova_documento_autista(arch, QStringLiteral("F"), int(libere + l * documenti + k + 1), r.doc))
                    return 1;
                righe.push_back(r);
            }
            Esito_assegnazione e;
            const auto t0 = Orologio::now();
            const auto conta0 = fileCallCounts();
            const bool salvata = s.Salva(righe, true, QDate(2025, 12, 20), e);
            assegna += secondi(t0);
            sommaChiamate(c_assegna, chiamateDa(conta0));
            // A save without a list number also counts as failed, since the load phase could not
            // find the list. The messages collected by the scripted prompts say why.
            if (!salvata || e.distinta <= 0) {
                std::fprintf(stderr, "assegnazione %ld non salvata: %s\n", l + 1,
                             qPrintable(servizi.prompts.texts().join(u'|')));
                return 1;
            }
            fatte.emplace_back(e.distinta, QDate(2025, 12, 20));
        }
        s.Chiudi();

        auto t = Orologio::now();
        auto conta = fileCallCounts();
        for (long l = 0; l < liste; ++l)
            assegnaDiretto(a, libere + (liste + l) * documenti, documenti, int(100000 + l));
        const double assegna_rif = secondi(t);
        const FileCallCounts c_assegna_rif = chiamateDa(conta);

        Distinta_autisti d;
        // Without due items there would be no balances to time or compare, so the run stops here
        // instead of printing a figure for a lighter load.
        if (!d.Apri() || !d.Scadenze_disponibili())
            return 1;
        t = Orologio::now();
        conta = fileCallCounts();
        double saldi = 0;
        for (const auto &[n, data] : fatte) {
            // A list that comes back with a different number of lines ends the run: a time
            // measured on an incomplete load would mean nothing.
            if (!d.Carica(n, data) || long(d.Righe().size()) != documenti)
                return 1;
            for (const Riga_distinta &r : d.Righe())
                saldi += r.saldoqel;
            // Resets the list before the next load; the reset is part of the measured time.
            d.Nuovo();
        }
        const double carica = secondi(t);
        const FileCallCounts c_carica = chiamateDa(conta);
        d.Chiudi();

        t = Orologio::now();
        conta = fileCallCounts();
        double saldi_rif = 0;
        for (const auto &[n, data] : fatte)
            saldi_rif += caricaDiretto(a, n, data);
        const double carica_rif = secondi(t);
        const FileCallCounts c_carica_rif = chiamateDa(conta);
        // Both sums cover the same saved lists. With the defaults their thousand invoices should
        // come to 479500: 50 each plus the remainders 200 to 899 and 0 to 299. The tolerance
        // absorbs the rounding of adding doubles.
        if (std::abs(saldi - saldi_rif) > 0.01) {
            std::fprintf(stderr, "saldi diversi: %.2f %.2f\n", saldi, saldi_rif);
            return 1;
        }

        // A fresh object, opened after all the writes, so that library and floor walk the same
        // assignments, including those appended by assegnaDiretto.
        Assegnazione_autisti g;
        if (!g.Apri())
            return 1;
        QStringList avvisi;
        t = Orologio::now();
        conta = fileCallCounts();
        const long voci = long(g.Giro(nullptr, avvisi).size());
        const double giro = secondi(t);
        const FileCallCounts c_giro = chiamateDa(conta);
        g.Chiudi();
        t = Orologio::now();
        conta = fileCallCounts();
        const long voci_rif = giroDiretto(a);
        const double giro_rif = secondi(t);
        const FileCallCounts c_giro_rif = chiamateDa(conta);
        // Equal counts are required, and zero is refused because two empty routes would agree
        // while measuring nothing.
        if (voci != voci_rif || voci == 0) {
            std::fprintf(stderr, "giro diverso: %ld %ld\n", voci, voci_rif);
            return 1;
        }
        // Refreshed before counting so that the records appended through other handles are
        // included; the count is the divisor for the calls per assignment.
        a.autf.Refresh();
        const double assegnazioni = double(a.autf.RecCount());

        // The three peaks are read here, after the last phase, so none of them isolates the memory
        // of its own phase.
        std::printf("autisti_assegna: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f saves=%ld documents=%ld "
                    "invoices=%ld%s\n",
                    assegna, assegna_rif, assegna / assegna_rif, peakMb(), liste, documenti, fatture,
                    campiChiamate(c_assegna, c_assegna_rif, double(liste)).c_str());
        std::printf("autisti_carica: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f loads=%ld documents=%ld%s\n", carica,
                    carica_rif, carica / carica_rif, peakMb(), liste, documenti,
                    campiChiamate(c_carica, c_carica_rif, double(liste)).c_str());
        std::printf("autisti_giro: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f assignments=%.0f lines=%ld%s\n", giro,
                    giro_rif, giro / giro_rif, peakMb(), assegnazioni, long(kRighe),
                    campiChiamate(c_giro, c_giro_rif, assegnazioni).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
