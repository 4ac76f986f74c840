// The agents' exchange: a return package of many orders imported through
// the customer order's writer, and the package encryption.
//
//   bench_agenti [orders] [lines per order] [zip MB] [folder] [articles] [customers]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first): 2,000 articles, one customer the package's orders
// belong to, an encrypted return package of the orders. The references are
// the floor measured in the same run: the same ORDCLI headers, ORDMOVC lines
// and committed quantities of ARTICOLI written directly through the engine
// (no checks, pricing, locks, posting journal or shared routines); the
// same bytes zipped without a password. Lines:
//   importa_pacchetto: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> orders=<n> lines=<n>
//   zip_cifrato: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> mb=<n>
//   verifica_web: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> orders=<n> lines=<n>
// verifica_web is the verification of web order files of as many orders and
// lines (housekeeping, customers, articles, the list); its floor scans the
// same WEBORD with one article seek a line, one customer seek and one list
// row an order.
//   pacchetto_agente: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> articles=<n> customers=<n> own=<n> mb=<n>
// pacchetto_agente is one agent's data package (the common part of the
// articles and then the agent's 500 customers of the 20,000, by default of
// 50,000 articles) made and zipped under the package password; its floor is
// a raw copy of the package's files and a plain ZIP of the same bytes.
// each followed by the file-layer system calls per line (per MB, per article).

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/scambio/import_ordini_agenti.h"
#include "lib/scambio/ordini_web.h"
#include "lib/scambio/pacchetto_agenti.h"
#include "lib/scambio/ritorni_agenti.h"
#include "lib/scambio/trasporto_agenti.h"
#include "misure.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"
#include "platform/zip/zip_archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#ifndef VORN_SCHEMA_DIR
// Fallback for a build that passes no path; being relative, it is looked up from the folder the
// program is started in.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using vorn::bench::campiChiamate;
using vorn::bench::chiamateDa;
using vorn::bench::Orologio;
using vorn::bench::peakMb;
using vorn::bench::secondi;

namespace {

// Also the upper limit main sets on lines per order, so the lines of one order, which take
// consecutive articles, never name the same article twice.
constexpr int kArticoli = 2000;
// Written on the orders, the lines and the web files, and repeated as 05032025 in the name of the
// return ZIP.
const QDate kData(2025, 3, 5);

// Maps any non-negative number to one of the kArticoli codes, wrapping round: 0 gives ART-000011,
// 1 gives ART-000018, 1999 gives ART-014004 and 2000 gives ART-000011 again. Codes grow with n
// inside one round, so the articles are appended in code order.
QString codice(long n)
{
    return QStringLiteral("ART-%1").arg((n % kArticoli) * 7 + 11, 6, 10, QLatin1Char('0'));
}

// One freshly generated company area with its tables open, filled with just the rows the runs
// need. Each run builds its own under a different folder, so no run starts from quantities or
// orders left by another. Tables are released when the object leaves its block; catalogo is
// declared first and therefore destroyed last.
struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, cau{QStringLiteral("CAUSAMAG")}, mag{QStringLiteral("TAB_MAG")},
        iva{QStringLiteral("TAB_IVA")}, cli{QStringLiteral("CLIENTI")}, pag{QStringLiteral("CONDPAG")},
        age{QStringLiteral("AGENTI")}, righe{QStringLiteral("ORDMOVC")}, testate{QStringLiteral("ORDCLI")};
    // Record number of the CAUSAMAG row appended by the constructor; the import and the web
    // verification receive it as their causale.
    int causale = 0;

    explicit Area(const fs::path &radice)
    {
        std::vector<fs::path> anni;
        if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false, {&art, &cau, &mag, &iva, &cli, &pag, &age, &righe, &testate}, {}, catalogo, true))
            std::exit(1);
        mag.AppendBlank();
        mag.ReplaceDouble("N_ORDCLI", 0);
        mag.Commit();
        iva.AppendBlank();
        iva.ReplaceString("CODICE", QStringLiteral("22"));
        iva.ReplaceDouble("ALIQUOTA", 22);
        iva.Commit();
        pag.AppendBlank();
        pag.ReplaceString("PAGAMENTO", QStringLiteral("RIMESSA DIRETTA"));
        pag.ReplaceDouble("TIPO1", 1);
        pag.Commit();
        age.AppendBlank();
        age.ReplaceString("NOMINATIVO", QStringLiteral("ROSSI LUCA"));
        age.Commit();
        // The package's customer row carries the code 1/1 while this one is 1/7; what the two have
        // in common is the name and the VAT number. Changing COD_PARTIV here means changing it in
        // pacchetto and fileWeb too.
        cli.AppendBlank();
        cli.ReplaceDouble("MMCC", 1);
        cli.ReplaceDouble("SSSS", 7);
        cli.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE"));
        cli.ReplaceString("COD_PARTIV", QStringLiteral("01234567897"));
        cli.ReplaceDouble("COD_PAG", 1);
        cli.Commit();
        cau.AppendBlank();
        cau.ReplaceString("TIPO", QStringLiteral("O"));
        cau.ReplaceString("DESC", QStringLiteral("ORDINE CLIENTE"));
        cau.ReplaceString("MODULO", QStringLiteral("ORDINE"));
        cau.Commit();
        // Read while the table still stands on the row just appended; another append to cau before
        // this line would give a different number.
        causale = int(cau.RecNo());
        // Article i must land on record i + 1, because ordiniDiretti computes the record from the
        // article number instead of seeking it.
        for (int i = 0; i < kArticoli; ++i) {
            art.AppendBlank();
            art.ReplaceString("CODICE", codice(i));
            art.ReplaceString("ALIQUOTA", QStringLiteral("22"));
            art.ReplaceDouble("PREZZO_1", 5 + i % 40);
            art.Commit();
        }
        // ORDMOVC and ORDCLI are left out because nothing has been appended to them at this point.
        for (Tabella *t : {&art, &cau, &mag, &iva, &cli, &pag, &age})
            t->Unlock(0);
    }
};

// One DBF column: name, type letter, total width and decimals. For an N field the width includes
// the decimal point, so 13 and 3 leave nine places before it.
struct Campo_bench
{
    const char *nome;
    char tipo;
    int larghezza, decimali;
};

// Creates nome.DBF in cartella from the field list and opens it into t without an index. The &&
// keeps a failed creation from being followed by an open, and the caller gets false in either
// case.
bool tabella(const QString &cartella, const char *nome, const std::vector<Campo_bench> &campi, Tabella &t)
{
    Nuova_tabella_lavoro n;
    n.cartella = cartella;
    n.file = QString::fromLatin1(nome) + QStringLiteral(".DBF");
    // The four lists run in parallel: position i in each describes the same field, so they have to
    // grow together.
    for (const Campo_bench &c : campi) {
        n.nomi << QString::fromLatin1(c.nome);
        n.tipi.push_back(c.tipo);
        n.larghezze.push_back(c.larghezza);
        n.decimali.push_back(c.decimali);
    }
    // The creation call gets this separate object, so t is touched only by the open that follows.
    Tabella vuota;
    return Crea_tabella_lavoro(vuota, n) && Apri_file_tabella(t, true, n.file, QString(), cartella, true);
}

// The agents' program's package: orders of the one customer, agent's prices.
bool pacchetto(const QString &area_ordini, long ordini, long righe)
{
    // Declared before the tables so that it outlives them: the folder and its files are deleted on
    // return, after the ZIP has been written elsewhere.
    QTemporaryDir d;
    const QString c = d.path();
    Tabella o, m, k, x, y;
    if (!tabella(c, "A_ORDINI",
                 {{"NUMERO", 'N', 6, 0},
                  {"DATA", 'D', 8, 0},
                  {"SIGLA_ORD", 'C', 3, 0},
                  {"MMCC", 'N', 4, 0},
                  {"SSSS", 'N', 4, 0},
                  {"PAGAMENTO", 'N', 4, 0},
                  {"LISTINO", 'N', 2, 0}},
                 o) ||
        !tabella(c, "A_ORDMOV",
                 {{"NUMERO", 'N', 6, 0},
                  {"DATA", 'D', 8, 0},
                  {"ARTICOLO", 'C', 20, 0},
                  {"DESC", 'C', 90, 0},
                  {"IVA", 'C', 4, 0},
                  {"QTAORD", 'N', 13, 3},
                  {"PREZZO", 'N', 15, 4},
                  {"TIPO", 'C', 1, 0}},
                 m) ||
        !tabella(c, "A_CLIENT",
                 {{"MMCC", 'N', 4, 0},
                  {"SSSS", 'N', 4, 0},
                  {"RAG_SOC", 'C', 30, 0},
                  {"COD_PARTIV", 'C', 11, 0},
                  {"COD_FISCAL", 'C', 16, 0}},
                 k) ||
        !tabella(c, "A_CLIDES", {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}}, x) ||
        !tabella(c, "A_CLINOT", {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}}, y))
        return false;
    // Orders are numbered from 1, and that number alone ties the lines in A_ORDMOV to their row in
    // A_ORDINI, since the date is the same everywhere.
    for (long n = 1; n <= ordini; ++n) {
        o.AppendBlank();
        o.ReplaceLong("NUMERO", n);
        o.ReplaceDate("DATA", kData);
        o.ReplaceString("SIGLA_ORD", QStringLiteral("AG"));
        o.ReplaceLong("MMCC", 1);
        o.ReplaceLong("SSSS", 1);
        o.ReplaceLong("PAGAMENTO", 1);
        o.ReplaceLong("LISTINO", 1);
        o.Commit();
        for (long r = 0; r < righe; ++r) {
            m.AppendBlank();
            m.ReplaceLong("NUMERO", n);
            m.ReplaceDate("DATA", kData);
            // Each order takes the next block of articles: with 50 lines, order 1 uses 50 to 99
            // and order 2 uses 100 to 149, until order 40 wraps back to 0. ordiniDiretti and
            // fileWeb use the same expression, which keeps the compared runs on the same articles.
            m.ReplaceString("ARTICOLO", codice(n * righe + r));
            m.ReplaceString("IVA", QStringLiteral("22"));
            // Quantities cycle from 1 to 9 and prices from 5 to 44 with the line number.
            // ordiniDiretti repeats both formulas, so a change here has to be made there as well.
            m.ReplaceDouble("QTAORD", double(1 + r % 9));
            m.ReplaceDouble("PREZZO", double(5 + r % 40));
            m.ReplaceString("TIPO", QStringLiteral("A"));
            m.Commit();
        }
    }
    k.AppendBlank();
    k.ReplaceLong("MMCC", 1);
    k.ReplaceLong("SSSS", 1);
    k.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE"));
    k.ReplaceString("COD_PARTIV", QStringLiteral("01234567897"));
    k.Commit();
    const fs::path cart(c.toStdString());
    // The indexes are built once all rows are in. STR right-aligns the number, so order 12 of this
    // date has the key "    1220250305" and the lines of an order lie next to each other.
    m.Index(cart / "A_ORDMOV.NTX", QStringLiteral("STR(NUMERO,6)+DTOS(DATA)"));
    k.Index(cart / "A_CLIENT.NTX", QStringLiteral("STR(MMCC,4)+STR(SSSS,4)"));
    x.Index(cart / "A_CLIDES.NTX", QStringLiteral("STR(MMCC,4)+STR(SSSS,4)"));
    y.Index(cart / "A_CLINOT.NTX", QStringLiteral("STR(MMCC,4)+STR(SSSS,4)"));
    // The ZIP is made from the files in the folder, so the tables are closed before it reads them.
    for (Tabella *t : {&o, &m, &k, &x, &y})
        t->Close();
    zip::ZipWriter w;
    // The file name must equal the one main puts in Pacchetto_ritorno, which is how the package is
    // found again.
    if (!w.create((area_ordini + QStringLiteral("/0001-rossil-05032025-093000.ZIP")).toStdString()))
        return false;
    // Set before the files are added, and read back from the setting main stored earlier;
    // pacchetto therefore cannot run ahead of Imposta_password_pacchetto_agenti.
    w.setPassword(Password_pacchetto_agenti().toStdString());
    // The pattern takes both the tables and their indexes. A failure on closing the archive counts
    // as a failure of the whole package.
    return w.addFiles(cart, {QStringLiteral("A_*.*")}, false) && w.close();
}

// Writes for each order its lines, the committed quantity of each article and one header at the
// end, committing row by row. It goes through the tables alone, so its time is the cost of the
// writes themselves.
void ordiniDiretti(Area &a, long ordini, long righe)
{
    for (long n = 1; n <= ordini; ++n) {
        for (long r = 0; r < righe; ++r) {
            const double qta = double(1 + r % 9), prezzo = double(5 + r % 40);
            a.righe.AppendBlank();
            a.righe.ReplaceDouble("NUMERO", double(n));
            a.righe.ReplaceDate("DATA", kData);
            // Line numbers inside an order start at 1 while the loop starts at 0.
            a.righe.ReplaceDouble("DETTAGLIO", double(r + 1));
            a.righe.ReplaceString("TIPO", QStringLiteral("A"));
            a.righe.ReplaceString("ARTICOLO", codice(n * righe + r));
            a.righe.ReplaceDouble("QTAORD", qta);
            a.righe.ReplaceDouble("PREZZO", prezzo);
            a.righe.ReplaceDouble("IMPORTO", qta * prezzo);
            a.righe.Commit();
            a.righe.Unlock(0);
            // The record follows from the order in which Area appended the articles: order 1 with
            // 50 lines starts at article 50, which is record 51 with code ART-000361.
            const uint32_t rec = uint32_t((n * righe + r) % kArticoli) + 1;
            // The lock comes before the read, so the old IMPEGNATO, the addition and the commit
            // all happen while the record is held.
            a.art.Rlock(rec);
            a.art.Go(rec);
            a.art.ReplaceDouble("IMPEGNATO", a.art.GetDouble("IMPEGNATO") + qta);
            a.art.Commit();
            a.art.Unlock(rec);
        }
        a.testate.AppendBlank();
        a.testate.ReplaceDouble("NUMERO", double(n));
        a.testate.ReplaceDate("DATA", kData);
        a.testate.ReplaceDouble("NUMRFOR", double(n));
        a.testate.ReplaceDate("DATRFOR", kData);
        a.testate.Commit();
        a.testate.Unlock(0);
    }
}

// The web order files of the one customer in cartella, indexed and closed.
bool fileWeb(const QString &cartella, long ordini, long righe)
{
    Tabella o, n, c;
    // WEBCLI is created and indexed but receives no rows: the orders all carry the VAT number of
    // the customer already in CLIENTI.
    if (!tabella(cartella, "WEBORD",
                 {{"NUMERO", 'N', 6, 0},
                  {"DATA", 'D', 8, 0},
                  {"CODAGE", 'N', 4, 0},
                  {"COD_PARTIV", 'C', 11, 0},
                  {"CODICE", 'C', 20, 0},
                  {"DESC", 'C', 90, 0},
                  {"QTAORD", 'N', 13, 3},
                  {"IMPORTATO", 'N', 1, 0}},
                 o) ||
        !tabella(cartella, "WEBNOT", {{"NUMERO", 'N', 6, 0}, {"NOTE", 'M', 10, 0}}, n) ||
        !tabella(cartella, "WEBCLI", {{"RAG_SOC", 'C', 30, 0}, {"COD_PARTIV", 'C', 16, 0}, {"IMPORTATO", 'N', 1, 0}},
                 c))
        return false;
    // WEBORD has no header table: order number, date, agent and VAT number are repeated on every
    // line, and an order is the run of lines sharing a number.
    for (long k = 1; k <= ordini; ++k) {
        for (long r = 0; r < righe; ++r) {
            o.AppendBlank();
            o.ReplaceLong("NUMERO", k);
            o.ReplaceDate("DATA", kData);
            o.ReplaceLong("CODAGE", 1);
            o.ReplaceString("COD_PARTIV", QStringLiteral("01234567897"));
            o.ReplaceString("CODICE", codice(k * righe + r));
            o.ReplaceDouble("QTAORD", double(1 + r % 9));
            o.Commit();
        }
        // One memo note per order, so each number in WEBORD has its match in WEBNOT.
        n.AppendBlank();
        n.ReplaceLong("NUMERO", k);
        n.ReplaceMemo("NOTE", QStringLiteral("Consegna al mattino"));
        n.Commit();
    }
    const fs::path cart(cartella.toStdString());
    // The order number leads the key, so walking the index meets all lines of an order in one
    // stretch; verificaDiretta depends on this to see where an order ends.
    o.Index(cart / "WEBORD.NTX", QStringLiteral("STR(NUMERO,6)+DTOS(DATA)+STR(CODAGE,4)+COD_PARTIV"));
    n.Index(cart / "WEBNOT.NTX", QStringLiteral("STR(NUMERO,6)"));
    c.Index(cart / "WEBCLI.NTX", QStringLiteral("UPPER(COD_PARTIV)"));
    for (Tabella *t : {&o, &n, &c})
        t->Close();
    return true;
}

// The floor of the verification: the same files opened, WEBORD scanned in
// its index with one article seek a line, one customer seek and one list row an order.
void verificaDiretta(Area &a, const QString &cartella, long &ordini_visti)
{
    Tabella o, n, c, l;
    if (!Apri_file_tabella(o, true, QStringLiteral("WEBORD.DBF"), QStringLiteral("WEBORD.NTX"), cartella, false) ||
        !Apri_file_tabella(n, true, QStringLiteral("WEBNOT.DBF"), QStringLiteral("WEBNOT.NTX"), cartella, false) ||
        !Apri_file_tabella(c, true, QStringLiteral("WEBCLI.DBF"), QStringLiteral("WEBCLI.NTX"), cartella, false) ||
        !tabella(cartella, "_LISTA", {{"NUMERO", 'N', 6, 0}, {"PCLI", 'N', 6, 0}, {"ERRORE", 'C', 60, 0}}, l))
        std::exit(1);
    // Order 1 of ARTICOLI is sought by code and order 3 of CLIENTI by VAT number. Both are chosen
    // once, as nothing in the loop changes them.
    a.art.SetOrder(1);
    a.cli.SetOrder(3);
    o.SetOrder(1);
    // Counts the orders met, starting from zero whatever the caller passed; main compares it with
    // the number of orders written.
    ordini_visti = 0;
    // The loop has no step of its own: the inner loop moves the table on. It always advances at
    // least once, because the line it starts from has the number just read.
    for (o.GoTop(); !o.Eof();) {
        const int numero = o.GetInteger("NUMERO");
        const QString piva = o.GetTrimString("COD_PARTIV");
        // The number is right-aligned to six places to match STR(NUMERO,6), so 7 is sought as "
        // 7". The seek is made for its cost and the note itself is not read.
        n.Seek(QStringLiteral("%1").arg(numero, 6));
        // The VAT number is trimmed and then padded to 16 places for the key: eleven digits and
        // five blanks. WEBORD holds it in a field of only 11.
        const bool cliente = a.cli.Seek(piva.leftJustified(16, QLatin1Char(' ')));
        int mancanti = 0;
        // End of file is tested before the number, since there is no line to read past the last
        // one.
        for (; !o.Eof() && o.GetInteger("NUMERO") == numero; o.Skip())
            if (!a.art.Seek(o.GetString("CODICE")))
                ++mancanti;
        // By now WEBORD already stands on the next order or at its end, so the row is filled from
        // the values saved in numero, cliente and mancanti.
        l.AppendBlank();
        l.ReplaceLong("NUMERO", numero);
        // Zero stands for a customer that was not found, as the record number is meaningful only
        // after a successful seek.
        l.ReplaceLong("PCLI", cliente ? a.cli.RecNo() : 0);
        l.ReplaceString("ERRORE", mancanti ? QStringLiteral("Articolo inesistente") : QString());
        l.Commit();
        ++ordini_visti;
    }
}

// Seconds to zip the file with or without the password.
double zippa(const fs::path &file, const fs::path &archivio, const std::string &password, FileCallCounts &chiamate)
{
    // The clock and the call counters start before the archive is created and are read after it is
    // closed, so the final writes are included.
    const auto t = Orologio::now();
    const auto c = fileCallCounts();
    zip::ZipWriter w;
    if (!w.create(archivio))
        std::exit(1);
    // An empty password means a plain archive. Otherwise it has to be set before the file is
    // added.
    if (!password.empty())
        w.setPassword(password);
    if (!w.addFile(file, "DATI.DBF") || !w.close())
        std::exit(1);
    chiamate = chiamateDa(c);
    return secondi(t);
}

// The area of the package: articles, customers (own of them the agent's,
// with a VAT number), the agent and the company.
void areaPacchetto(const fs::path &radice, long articoli, long clienti, long propri)
{
    // Builds and fills the area, then closes it again on return, because its tables are local;
    // main opens the package on it only afterwards.
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
        std::exit(1);
    Tabella catalogo(QStringLiteral("TABM2")), art(QStringLiteral("ARTICOLI")), cli(QStringLiteral("CLIENTI")),
        age(QStringLiteral("AGENTI")), ditta(QStringLiteral("DITTA"));
    if (!Apri_archivi(false, {&art, &cli, &age, &ditta}, {}, catalogo, true))
        std::exit(1);
    for (long i = 0; i < articoli; ++i) {
        art.AppendBlank();
        // These codes are consecutive from ART-000000 and do not come from codice(). Six digits
        // are enough because main accepts at most 999999 articles.
        art.ReplaceString("CODICE", QStringLiteral("ART-%1").arg(i, 6, 10, QLatin1Char('0')));
        art.ReplaceString("DESC", QStringLiteral("ARTICOLO %1").arg(i));
        art.ReplaceString("ALIQUOTA", QStringLiteral("22"));
        art.ReplaceDouble("PREZZO_1", double(5 + i % 40));
        art.ReplaceDouble("GIACENZA", double(i % 17));
        art.Commit();
    }
    // Spreads the agent's customers evenly: 20,000 customers with 500 own give a step of 40, so 0,
    // 40, 80 and so on up to 19960. The inner max avoids a division by zero and the outer one
    // keeps the step at 1 or more.
    const long passo = std::max(1L, clienti / std::max(1L, propri));
    for (long i = 0; i < clienti; ++i) {
        cli.AppendBlank();
        // SSSS runs from 1 to 9999 and then MMCC goes up: customer 9998 is 1/9999 and customer
        // 9999 is 2/1. The limit of 9 * 9999 customers in main keeps MMCC within 9.
        cli.ReplaceDouble("MMCC", double(1 + i / 9999));
        cli.ReplaceDouble("SSSS", double(1 + i % 9999));
        cli.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(i));
        // The second condition matters when the division leaves a remainder: 1,300 customers with
        // 500 own give a step of 2 and 650 candidates, of which only the first 500 are taken.
        const bool proprio = i % passo == 0 && i / passo < propri;
        cli.ReplaceDouble("COD_AGE", proprio ? 1 : 2);
        // Adding the index to an eleven-digit base gives each customer a different number of the
        // full width.
        cli.ReplaceString("COD_PARTIV", QStringLiteral("%1").arg(10000000000LL + i, 11, 10, QLatin1Char('0')));
        cli.Commit();
    }
    // Two agents, because the customers that are not agent 1's are assigned to code 2.
    for (const char *n : {"ROSSI LUCA", "VERDI ANNA"}) {
        age.AppendBlank();
        age.ReplaceString("NOMINATIVO", QString::fromLatin1(n));
        age.Commit();
    }
    // The new area may or may not already have a company row; one is appended only when there is
    // none, and row 1 is then filled in both cases.
    if (ditta.RecCount() == 0)
        ditta.AppendBlank();
    ditta.Go(1);
    ditta.ReplaceString("DI_RAGIONE", QStringLiteral("FERRAMENTA ROSSI SRL"));
    ditta.Commit();
    for (Tabella *t : {&art, &cli, &age, &ditta})
        t->Unlock(0);
}

// The package's files (S_*) of the area in order.
std::vector<fs::path> filePacchetto(const fs::path &area)
{
    std::vector<fs::path> f;
    // rfind with position 0 tests for a name that starts with S_. Subfolders are not searched.
    for (const auto &e : fs::directory_iterator(area))
        if (e.is_regular_file() && e.path().filename().string().rfind("S_", 0) == 0)
            f.push_back(e.path());
    // Directory iteration gives no guaranteed order, so the list is sorted to copy the files in
    // the same sequence each time.
    std::sort(f.begin(), f.end());
    return f;
}

} // namespace

// Runs the four measures one after the other, each pair in its own folders under radice, and
// prints a line as soon as both halves are done. Wrong arguments return 2 before any folder is
// touched; a failed step ends the program with 1, leaving the remaining lines unprinted.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    // Declared after sessione and so destroyed before it; the session has to outlive its use by
    // everything below.
    Sessione_in_uso in_uso(sessione);
    // Stands in for the user: answers are queued in advance, and the collected prompt texts are
    // printed when a step fails, to show what it complained about.
    ui::ScriptedServices servizi;
    const long ordini = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 30;
    const long righe = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 50;
    const long mb = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 50;
    // strtol returns 0 for text that is not a number, so such arguments are rejected here together
    // with zero and negative ones.
    if (ordini <= 0 || ordini > 9999 || righe <= 0 || righe > kArticoli || mb <= 0 || mb > 2000) {
        std::fprintf(stderr, "uso: bench_agenti [ordini] [righe per ordine] [MB zip] [cartella]\n");
        return 2;
    }
    const long articoli_pacchetto = argc > 5 ? std::strtol(argv[5], nullptr, 10) : 50000;
    const long clienti_pacchetto = argc > 6 ? std::strtol(argv[6], nullptr, 10) : 20000;
    if (articoli_pacchetto <= 0 || articoli_pacchetto > 999999 || clienti_pacchetto <= 0 ||
        clienti_pacchetto > 9 * 9999) {
        std::fprintf(stderr,
                     "uso: bench_agenti [ordini] [righe per ordine] [MB zip] [cartella] [articoli] [clienti]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    // An empty fourth argument counts as not given, which lets the article and customer counts be
    // passed while keeping the temporary folder.
    const bool cartella_data = argc > 4 && argv[4][0] != '\0';
    fs::path radice = cartella_data ? fs::path(argv[4]) : fs::path(temporanea.path().toStdString());
    if (cartella_data) {
        // With an error_code the two calls report failure in ec and do not throw; they stand
        // outside the try block.
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        double nostro = 0, rif = 0;
        FileCallCounts c_nostro, c_rif;
        {
            Area a(radice / "nostro");
            Imposta_chiave_password(QByteArray(32, 'b'));
            // Has to come before pacchetto, which encrypts the archive with the password stored
            // here.
            Imposta_password_pacchetto_agenti(QStringLiteral("Bench7pw"));
            const QString area_ordini = QString::fromStdString((radice / "nostro" / "ordini").string());
            QDir().mkpath(area_ordini);
            if (!pacchetto(area_ordini, ordini, righe)) {
                std::fprintf(stderr, "pacchetto non scritto\n");
                return 1;
            }
            Pacchetto_ritorno p;
            p.file = QStringLiteral("0001-rossil-05032025-093000.ZIP");
            p.agente = 1;
            p.agente_testo = QStringLiteral("0001-rossi luca");
            // The return is opened before the clock starts, so this step is not part of the
            // import's time.
            if (!Apri_ritorno_agente(area_ordini, p, a.cli, a.testate)) {
                std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
                return 1;
            }
            const QString dati = Cartella_dati_ritorni(area_ordini);
            Tabella w;
            if (!Apri_file_tabella(w, true, QStringLiteral("W_ORDCLI.DBF"), QString(), dati, true))
                return 1;
            Impostazioni_import_agenti imp;
            imp.area_ordini = area_ordini;
            imp.causale = a.causale;
            imp.agente = 1;
            imp.nome_zip = p.descrizione();
            // The import asks for confirmation, and the answer must already be in the queue when
            // it does.
            servizi.prompts.answers.push_back(ui::IDYES);
            const auto t = Orologio::now();
            const auto c = fileCallCounts();
            const Esito_import_agenti e = Importa_ordini_agenti(imp, dati, w);
            nostro = secondi(t);
            c_nostro = chiamateDa(c);
            // A partial import would take less time and look like a good result, so anything but
            // the full number of orders is a failure.
            if (e.importati != ordini) {
                std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
                return 1;
            }
        }
        {
            Area a(radice / "motore");
            const auto t = Orologio::now();
            const auto c = fileCallCounts();
            ordiniDiretti(a, ordini, righe);
            rif = secondi(t);
            c_rif = chiamateDa(c);
        }
        const double linee = double(ordini * righe);
        // The ratio is the application's time over the floor's: 3.0 s against 1.5 s prints 2.00.
        // System calls are divided by the total lines, 1,500 with the default 30 orders of 50.
        std::printf("importa_pacchetto: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f orders=%ld lines=%ld%s\n", nostro,
                    rif, nostro / rif, peakMb(), ordini, ordini * righe, campiChiamate(c_nostro, c_rif, linee).c_str());

        // Table-like bytes: records of digits and blanks, as DBF files hold.
        const fs::path dati = radice / "zip.dat";
        {
            // The inner block closes the file before zippa reads it.
            QFile f(QString::fromStdString(dati.string()));
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            // The fixed seed makes the generator give the same digits, and so the same file, on
            // every run with the same size.
            std::mt19937 g(7);
            QByteArray riga(256, ' ');
            // 4,096 records of 256 bytes make one MB, so the default 50 MB takes 204,800 records.
            for (long i = 0; i < mb * 4096; ++i) {
                // Digits go to every sixth place from 0 to 234, inside the 256 bytes; the rest of
                // the record stays blank.
                for (int k = 0; k < 40; ++k)
                    riga[k * 6] = char('0' + g() % 10);
                f.write(riga);
            }
        }
        FileCallCounts c_cif, c_chiaro;
        const double cifrato = zippa(dati, radice / "cifrato.zip", "Bench7pw", c_cif);
        const double chiaro = zippa(dati, radice / "chiaro.zip", std::string(), c_chiaro);
        std::printf("zip_cifrato: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f mb=%ld%s\n", cifrato, chiaro,
                    cifrato / chiaro, peakMb(), mb, campiChiamate(c_cif, c_chiaro, double(mb)).c_str());

        double web = 0, web_rif = 0;
        FileCallCounts c_web, c_web_rif;
        {
            Area a(radice / "web");
            const QString cartella = QString::fromStdString((radice / "web" / "webdbf").string());
            QDir().mkpath(cartella);
            if (!fileWeb(cartella, ordini, righe))
                return 1;
            // The folder is written to the ini file and saved before Leggi_impostazioni_web_agenti
            // runs, since the settings are read only once, when w is built.
            IniFile ini(fs::path(Sessione_corrente().Area_1.toStdString()) / "AREAORDINIAGENTI.ini");
            ini.writeString(QStringLiteral("AREA"), QStringLiteral("AREA WEBDBF"), cartella);
            if (!ini.save())
                return 1;
            Ordini_web w(Leggi_impostazioni_web_agenti());
            // Apri is called ahead of the clock, whereas the time of verificaDiretta includes
            // opening its files.
            if (!w.Apri())
                return 1;
            Scelte_ordini_web s;
            s.data_testo = QStringLiteral("  .  .    ");
            s.causale = a.causale;
            s.pagamento = 1;
            const auto t = Orologio::now();
            const auto c = fileCallCounts();
            const bool ok = w.Verifica(s);
            web = secondi(t);
            c_web = chiamateDa(c);
            // The selection must hold one row per order; a different count means the verification
            // did not cover the files written above.
            if (!ok || long(w.Selezione().RecCount()) != ordini) {
                std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
                return 1;
            }
            // Called after the figures are taken, so it does not count in them, and while the
            // area's tables are still open.
            w.Azzera();
        }
        {
            Area a(radice / "web_motore");
            const QString cartella = QString::fromStdString((radice / "web_motore" / "webdbf").string());
            QDir().mkpath(cartella);
            if (!fileWeb(cartella, ordini, righe))
                return 1;
            long visti = 0;
            const auto t = Orologio::now();
            const auto c = fileCallCounts();
            verificaDiretta(a, cartella, visti);
            web_rif = secondi(t);
            c_web_rif = chiamateDa(c);
            if (visti != ordini)
                return 1;
        }
        std::printf("verifica_web: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f orders=%ld lines=%ld%s\n", web, web_rif,
                    web / web_rif, peakMb(), ordini, ordini * righe,
                    campiChiamate(c_web, c_web_rif, double(ordini * righe)).c_str());

        {
            // With fewer than 500 customers they all belong to the agent: 300 customers give 300
            // own.
            const long propri = std::min(500L, clienti_pacchetto);
            const fs::path area = radice / "pacchetto";
            areaPacchetto(area, articoli_pacchetto, clienti_pacchetto, propri);
            const QString agenti = QString::fromStdString((area / "agenti").string());
            QDir().mkpath(agenti);
            Sessione_corrente().Area_agenti = agenti;
            // Assigned, not appended, so an answer left over from an earlier measure cannot be
            // taken for this one.
            servizi.prompts.answers = {ui::IDYES};
            FileCallCounts c_pac, c_pac_rif;
            const auto t = Orologio::now();
            const auto c = fileCallCounts();
            Pacchetto_agenti p(agenti);
            if (!p.Prepara())
                return 1;
            Tabella &omaggi = p.Omaggi();
            // The row is marked between Prepara and Esegui, so the selection is in place when the
            // package is made.
            omaggi.Go(1);
            omaggi.ReplaceLogical("SELEZIONA", true);
            omaggi.Commit();
            // Code 1 matches the COD_AGE that areaPacchetto gives to the agent's own customers.
            std::vector<Agente_pacchetto> scelti{
                {1, QStringLiteral("ROSSI LUCA"), QStringLiteral("rossi@esempio.it"), QStringLiteral("Pw47"), true}};
            long fatti = 0;
            // The archive as the transport makes it; nothing sent.
            auto zippa_agente = [&](const Agente_pacchetto &a, const QString &cartella) {
                zip::ZipWriter w;
                const fs::path z = fs::path(cartella.toStdString()) /
                                   QStringLiteral("%1.ZIP").arg(a.codice, 4, 10, QLatin1Char('0')).toStdString();
                if (!w.create(z))
                    return false;
                w.setPassword(Password_pacchetto_agenti().toStdString());
                // Counted once the archive has been created; a failure in adding or closing
                // reaches Esegui through the return value.
                ++fatti;
                return w.addFiles(fs::path(agenti.toStdString()), {QStringLiteral("S_*.*")}, false) && w.close();
            };
            // Success alone is not enough: fatti must be 1, which shows that the archive step
            // really ran, and ran once, for the single agent.
            if (!p.Esegui(scelti, true, {}, {}, zippa_agente) || fatti != 1) {
                std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
                return 1;
            }
            const double pac = secondi(t);
            c_pac = chiamateDa(c);
            // The floor: the same files copied raw and zipped plain.
            const std::vector<fs::path> file = filePacchetto(area / "agenti");
            const fs::path copia = radice / "pacchetto_copia";
            // The folder is made and the files are listed before the floor's clock starts, leaving
            // only the copy and the plain ZIP in its time.
            fs::create_directories(copia);
            double byte = 0;
            const auto t_rif = Orologio::now();
            const auto c_r = fileCallCounts();
            for (const fs::path &f : file) {
                fs::copy_file(f, copia / f.filename(), fs::copy_options::overwrite_existing);
                byte += double(fs::file_size(f));
            }
            zip::ZipWriter w;
            if (!w.create(radice / "pacchetto_chiaro.zip") || !w.addFiles(copia, {QStringLiteral("S_*.*")}, false) ||
                !w.close())
                return 1;
            const double pac_rif = secondi(t_rif);
            c_pac_rif = chiamateDa(c_r);
            // mb is the size of the uncompressed S_ files, and the system calls are divided by the
            // number of articles, not by customers.
            std::printf("pacchetto_agente: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f articles=%ld customers=%ld "
                        "own=%ld mb=%.1f%s\n",
                        pac, pac_rif, pac / pac_rif, peakMb(), articoli_pacchetto, clienti_pacchetto, propri,
                        byte / 1048576.0, campiChiamate(c_pac, c_pac_rif, double(articoli_pacchetto)).c_str());
        }
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
