// The daily summary (Calcola_riepilogo_giornaliero) over a year of invoice
// lines: one day, one month and the whole year. The area is generated from
// schema/ in a temporary folder: invoices spread over the year's working
// days, each with the same number of article lines over 2,000 articles in
// 20 groups, and 5 carriers. Two references: the floor (ref), the same
// header walk on the date index and the same line seeks, reading the fields
// the summary reads, with no lookups and no work-table rows; and the floor
// of the work (ref_work, lavoro::giro), that walk doing the invoices' pass
// in plain code: its lookups, line amounts and sums, and the rows appended
// once each (checked equal in number to ours). One line per window:
//   riepilogo_<giorno|mese|anno>: ours=<s> ref=<s> ratio=<r> ref_work=<s> ratio_work=<r> peak_mb=<MB> lines=<n>
//   rows=<n>
// followed by the calls per line of ours and of the floor.
//
//   bench_riepilogo [lines] [lines per invoice]
//
// Lines with a reference end with ours_peak_mb= and ref_peak_mb= (the memory each side added
// at its peak over what was resident before it), ours_calls_per_line= and ref_calls_per_line=
// (file-layer calls per line read), and work_peak_mb= and work_calls_per_line= of the floor of
// the work.

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/importi.h"
#include "lib/statistiche/analisi/riepilogo_giornaliero.h"
#include "misure.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#ifndef VORN_SCHEMA_DIR
// This fallback applies only when the build does not define the macro, and it is relative, so the
// program must then be started from the folder that holds schema.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// Article numbers wrap at this count in codice(), so each code written on a line also exists in
// ARTICOLI.
constexpr int kArticoli = 2000;
// Weekdays counted from 2 January 2025: the 250th is 17 December, so every generated date stays
// inside the year window.
constexpr int kGiorni = 250;

// Must name every table that Area::archivi() hands out, since the constructor opens just these.
const char *kNomi[] = {"ARTICOLI", "BOLLE",  "BOLMOV",   "CAUSAMAG", "CLASSI", "CLIENTI", "FATMOV",
                       "FATTURE",  "GRUPPI", "MEZZI",    "MOVDET",   "MOVMAG", "ORDCLI",  "ORDMOVC",
                       "RICEVUTE", "RICMOV", "TIPOPROD", "TIPOSTMA", "VETTORI"};

// The number wraps before it is padded: 3 and 2003 both give ART00003.
QString codice(long n)
{
    return QStringLiteral("ART%1").arg(n % kArticoli, 5, 10, QLatin1Char('0'));
}

// The working days of 2025 (Monday to Friday), the first kGiorni.
std::vector<QDate> giorni()
{
    // The loop ends on the number of days collected, not on a date, so callers may index up to
    // kGiorni - 1.
    std::vector<QDate> v;
    for (QDate d(2025, 1, 2); int(v.size()) < kGiorni; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            v.push_back(d);
    return v;
}

// The generated company area with its open tables. The constructor fills it once; after that the
// summary and both floors read the same documents and differ only in what they write to the work
// tables.
struct Area : Tabelle_bench
{
    // The summary's work tables, addressed by position in lavoro::giro: 0 causals, 1 quantities, 2
    // carriers, then 3 to 6 for group, product type, status and class. The order comes from
    // Tabelle_riepilogo_giornaliero().
    std::vector<std::unique_ptr<Tabella>> lavoro;

    // Both counts must be positive and give at least one invoice, because they are used as
    // divisors; main checks this first. Lines are rounded down to whole invoices: 1,000,000 at 5
    // each gives 200,000 invoices.
    Area(const fs::path &radice, long righe, long per_fattura)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        Apri({std::begin(kNomi), std::end(kNomi)});
        // Documents refer to causals by record number, so this first record is the one CODCAUSA 1
        // points to.
        Tabella &causali = t("CAUSAMAG");
        causali.AppendBlank();
        causali.ReplaceString("DESC", QStringLiteral("FATTURA"));
        // The minus sign makes an ordinary invoice move stock: without it the lines would add no
        // quantities or packages in lavoro::giro.
        causali.ReplaceString("GIACENZA", QStringLiteral("-"));
        causali.Commit();
        Tabella &gruppi = t("GRUPPI");
        for (int g = 0; g < 20; ++g) {
            gruppi.AppendBlank();
            gruppi.ReplaceString("CODICE", QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0')));
            gruppi.ReplaceString("DESC", QStringLiteral("GRUPPO %1").arg(g));
            gruppi.Commit();
        }
        // Carriers are also found by record number: the five records answer to CODVET 1 to 5
        // below.
        Tabella &vettori = t("VETTORI");
        for (int v = 0; v < 5; ++v) {
            vettori.AppendBlank();
            vettori.ReplaceString("NOMINATIVO", QStringLiteral("VETTORE %1").arg(v));
            vettori.Commit();
        }
        Tabella &art = t("ARTICOLI");
        for (long k = 0; k < kArticoli; ++k) {
            art.AppendBlank();
            art.ReplaceString("CODICE", codice(k));
            art.ReplaceString("GRUPPO", QStringLiteral("G%1").arg(k % 20, 2, 10, QLatin1Char('0')));
            // Costs run from 1 to 50 and are never zero, so no generated article raises the
            // missing cost mark.
            art.ReplaceDouble("COSTO_ULT", double(k % 50 + 1));
            art.Commit();
        }
        Tabella &fat = t("FATTURE"), &mov = t("FATMOV");
        const std::vector<QDate> date = giorni();
        const long fatture = righe / per_fattura;
        for (long n = 0; n < fatture; ++n) {
            // Multiplying before dividing spreads the invoices evenly and in date order. With
            // 200,000 invoices each day gets 800: invoice 799 falls on day 0, invoice 800 on day
            // 1, and the last one on day 249.
            const QDate data = date[size_t(n * kGiorni / fatture)];
            fat.AppendBlank();
            fat.ReplaceDouble("NUMERO", double(n + 1));
            fat.ReplaceDate("DATA", data);
            fat.ReplaceDouble("CODCAUSA", 1);
            fat.ReplaceDouble("MMCC", 1);
            // A hundred customers, each tied to one carrier because 5 divides 100. No customer
            // records are added here, so name lookups take the not-found path.
            fat.ReplaceDouble("SSSS", double(n % 100 + 1));
            fat.ReplaceDouble("CODVET", double(n % 5 + 1));
            fat.ReplaceDouble("TNET", 100);
            fat.Commit();
            for (long r = 0; r < per_fattura; ++r) {
                mov.AppendBlank();
                mov.ReplaceDouble("NUMERO", double(n + 1));
                mov.ReplaceDate("DATA", data);
                mov.ReplaceDouble("CODCAUSA", 1);
                mov.ReplaceString("TIPO", QStringLiteral("A"));
                // Each invoice starts 7 articles after the one before: invoice 0 takes 0 to 4,
                // invoice 1 takes 7 to 11. As 7 and 2000 share no factor, the starting points go
                // through all the articles before repeating.
                mov.ReplaceString("ARTICOLO", codice(n * 7 + r));
                mov.ReplaceString("UM", QStringLiteral("PZ"));
                mov.ReplaceDouble("QTA", double(r % 4 + 1));
                mov.ReplaceDouble("PREZZO", 12.5);
                mov.Commit();
            }
        }
        for (const auto &x : tabelle)
            x->Unlock(0);
        // Must come after the area exists, because the work tables are created in the shared
        // folder of the current session.
        if (!Crea_tabelle_analisi(Tabelle_riepilogo_giornaliero(), Sessione_corrente().Area_comune_2, lavoro))
            std::exit(1);
    }

    Archivi_riepilogo archivi()
    {
        // Filled by position with pointers of one type, so two swapped entries would still compile
        // and feed the summary the wrong table. The pointers belong to this Area, which must
        // outlive their use.
        return {&t("ARTICOLI"), &t("BOLLE"),    &t("BOLMOV"),   &t("CAUSAMAG"), &t("CLASSI"),
                &t("CLIENTI"),  &t("FATMOV"),   &t("FATTURE"),  &t("GRUPPI"),   &t("MEZZI"),
                &t("MOVDET"),   &t("MOVMAG"),   &t("ORDCLI"),   &t("ORDMOVC"),  &t("RICEVUTE"),
                &t("RICMOV"),   &t("TIPOPROD"), &t("TIPOSTMA"), &t("VETTORI")};
    }
};

// The floor: headers of the window on the date index, their lines by seek,
// the fields read.
long giroDiretto(Area &a, const QDate &da, const QDate &al)
{
    Tabella &h = a.t("FATTURE"), &l = a.t("FATMOV");
    // Order 3 walks the invoices by date, and order 1 finds lines by number, date and causal. The
    // seeks and the stop on the first later date depend on these orders.
    h.SetOrder(3);
    l.SetOrder(1);
    // A soft seek stops on the next later key when the date has no invoice. The year window needs
    // it: it starts on 1 January, while the first invoice is dated 2 January. It is switched off
    // again so that it does not affect later seeks on this table.
    h.SetSoftSeek(true);
    h.Seek(da.toString(QStringLiteral("yyyyMMdd")));
    h.SetSoftSeek(false);
    const QString fine = al.toString(QStringLiteral("yyyyMMdd"));
    long righe = 0;
    double somma = 0;
    for (; !h.Eof(); h.Skip()) {
        const QDate data = h.GetDate("DATA");
        // Written as yyyyMMdd, dates compare as text in calendar order, so the first one past the
        // end closes the window.
        if (data.toString(QStringLiteral("yyyyMMdd")) > fine)
            break;
        const int numero = h.GetInteger("NUMERO");
        // The key is six characters of number, eight of date and three of causal: invoice 42 of 22
        // May gives "    4220250522  1". The causal is fixed because every generated document uses
        // causal 1.
        const QString chiave = QString::number(numero).rightJustified(6) + data.toString(QStringLiteral("yyyyMMdd")) +
                               QStringLiteral("  1");
        somma += h.GetDouble("TNET");
        if (!l.Seek(chiave))
            continue;
        // The causal is not compared here, while lavoro::giro does compare it. The counts agree
        // because the generated lines all carry causal 1.
        for (; !l.Eof() && l.GetInteger("NUMERO") == numero && l.GetDate("DATA") == data; l.Skip()) {
            somma += l.GetDouble("QTA") * l.GetDouble("PREZZO") + l.GetTrimString("ARTICOLO").size() +
                     l.GetTrimString("UM").size() + l.GetDouble("SCONTO1");
            ++righe;
        }
    }
    // Making the result depend on the sum keeps the field reads from being dropped as unused work.
    // Each generated header adds 100, so the sum is positive as soon as one invoice is read.
    return somma > 0 ? righe : 0;
}

// The floor of the work: the same walk doing the invoices' pass of the
// summary without the framework. Causals, carriers and articles read once
// into memory (by record number, by code), customers sought once each, the
// line amounts with their discounts, the rows summed in memory by key and
// appended once each, whole, to the emptied work tables (descriptions
// sought once per row). Left out: the status text per header and the Esc
// poll per record, and the other four kinds (no documents here).
namespace lavoro {

// Returns a view on the same bytes, without copying: it must be used or copied before the record
// buffer changes. A field of blanks gives an empty view.
std::string_view senza_blank(std::string_view b)
{
    while (!b.empty() && b.back() == ' ')
        b.remove_suffix(1);
    return b;
}
// Trims and copies, so the result survives a move to another record. Only the letters a to z
// change; accented bytes stay as they are.
std::string maiuscolo(std::string_view b)
{
    std::string s(senza_blank(b));
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}
// Field numbers count from one and the field list from zero, hence the subtraction. The name is
// not checked, so it must belong to the table.
const DbfField &campo(Tabella &t, const char *nome)
{
    return t.Fields()[size_t(t.FieldNum(nome) - 1)];
}

// An entry stays not valid for slot 0 and for record numbers the loading walk does not meet;
// documents pointing there are skipped.
struct Causale
{
    bool valida = false;
    std::string desc, giacenza;
};
struct Articolo
{
    // The same order must hold in the field list that loads them, in larghezze, in descrizioni and
    // in work tables 3 to 6.
    std::string codici[4]; // group, product type, status, class
    double costo = 0;
};
// The totals shared by the carrier rows and the four code rows, fed by one lambda so that they
// cannot drift apart.
struct Somme
{
    double qtafat = 0, impfat = 0, tcos = 0, tcol = 0;
};
// Here qta holds only ordinary sales, with the SM, OM and warranty quantities kept apart; qtatot
// takes them all.
struct Quantita
{
    double qta = 0, qtasm = 0, qtaom = 0, qtagar = 0, qtatot = 0, tmer = 0, tpro = 0, tcol = 0, tcos = 0;
};
struct Testate
{
    double tmer = 0, tsco = 0, tspe = 0, tnet = 0, timp = 0, tiva = 0, tgen = 0, tpro = 0, tcon = 0, tcol = 0, tnum = 0,
           tcos = 0;
    // Raised when a line's article is on file with a zero cost; an article not on file does not
    // raise it.
    bool nocos = false;
};
// One carrier row. With cliente set it is the share of a single customer, otherwise the carrier's
// total, and the customer fields are not written.
struct Vettore
{
    int codice = 0, mmcc = 0, ssss = 0;
    std::string desc, rag_soc, tipo, um;
    bool cliente = false;
    Somme s;
};
struct Codice
{
    std::string codice, tipo, um;
    Somme s;
};

// Margin as a percentage of the larger amount, so it stays between -100 and 100: revenue 200
// against cost 150 gives 25, revenue 100 against cost 125 gives -20. If either is zero or negative
// the result is 0, which numero() then leaves blank.
double ricarico(double r, double c)
{
    if (r <= 0 || c <= 0 || r == c)
        return 0;
    return r > c ? 100 - c / r * 100 : -(100 - r / c * 100);
}

// Zeros stay blank, as the summary leaves them.
void numero(Tabella &w, const char *campo, double v)
{
    if (v != 0)
        w.ReplaceDouble(campo, v);
}

// Pads on the left but never cuts: 42 in six places becomes four blanks and 42, while a longer
// number keeps all its digits.
std::string destra(int v, int larghezza)
{
    std::string s = std::to_string(v);
    return s.size() < size_t(larghezza) ? std::string(size_t(larghezza) - s.size(), ' ') + s : s;
}
// Pads or cuts to exactly the given width, which keeps the joined keys aligned.
std::string sinistra(std::string s, size_t larghezza)
{
    s.resize(larghezza, ' ');
    return s;
}

// Loads the small tables, walks headers and lines adding into maps, then rewrites the work tables
// from the maps. It returns the lines read, including those it then leaves out of the totals,
// because main compares the count with giroDiretto.
long giro(Area &a, const QDate &da, const QDate &al)
{
    Tabella &h = a.t("FATTURE"), &l = a.t("FATMOV");
    // Once per run: causals and carriers by record number, articles by code.
    std::vector<Causale> causali(1);
    {
        Tabella &t = a.t("CAUSAMAG");
        const DbfField &desc = campo(t, "DESC"), &giac = campo(t, "GIACENZA");
        t.SetOrder(0);
        // Records count from one, so the extra slot 0 stays not valid and serves every code out of
        // range.
        causali.resize(t.RecCount() + 1);
        for (t.GoTop(); !t.Eof(); t.Skip())
            causali[t.RecNo()] = {true, std::string(senza_blank(fieldBytes(t.RecordBuffer(), desc))),
                                  std::string(senza_blank(fieldBytes(t.RecordBuffer(), giac)))};
    }
    std::vector<std::string> vettori(1);
    {
        Tabella &t = a.t("VETTORI");
        const DbfField &nome = campo(t, "NOMINATIVO");
        t.SetOrder(0);
        // All slots start with the not-found text, so slot 0 and any record not met by the walk
        // already give the right name.
        vettori.assign(t.RecCount() + 1, "*** inesistente ***");
        for (t.GoTop(); !t.Eof(); t.Skip())
            vettori[t.RecNo()] = senza_blank(fieldBytes(t.RecordBuffer(), nome));
    }
    std::unordered_map<std::string, Articolo> articoli;
    {
        Tabella &t = a.t("ARTICOLI");
        const DbfField *f[] = {&campo(t, "CODICE"), &campo(t, "GRUPPO"), &campo(t, "TIPO_PROD"), &campo(t, "STATUS"),
                               &campo(t, "CLASSE")};
        const FieldRef costo{"COSTO_ULT"};
        t.SetOrder(0);
        for (t.GoTop(); !t.Eof(); t.Skip()) {
            const char *r = t.RecordBuffer();
            Articolo x;
            for (int k = 0; k < 4; ++k)
                x.codici[k] = maiuscolo(fieldBytes(r, *f[k + 1]));
            x.costo = t.GetDouble(costo);
            // With duplicate codes the first record in file order wins, as try_emplace leaves an
            // existing entry alone.
            articoli.try_emplace(maiuscolo(fieldBytes(r, *f[0])), std::move(x));
        }
    }
    // Also remembers customers that were not found, so a missing one costs a single seek too.
    std::map<std::pair<int, int>, std::string> clienti;

    // The causals come out in ascending order, while the hashed maps below give rows in no fixed
    // order. That is enough here, as only the number of rows is compared.
    std::map<int, Testate> per_causale;
    std::unordered_map<std::string, Quantita> per_quantita;
    std::unordered_map<std::string, Vettore> per_vettore;
    std::array<std::unordered_map<std::string, Codice>, 4> per_codice;
    // Widths of the group, product type, status and class codes inside the keys; the same widths
    // cut the code out again for the description seek.
    const int larghezze[] = {10, 5, 5, 10};

    const FieldRef h_numero{"NUMERO"}, h_data{"DATA"}, h_causa{"CODCAUSA"}, h_tmer{"TMER"}, h_tsco{"TSCO"},
        h_tspe{"TSPE"}, h_tnet{"TNET"}, h_timp{"TIMP"}, h_tiva{"TIVA"}, h_tgen{"TGEN"}, h_tprov{"TPROV"},
        h_tcon{"TCONTRASSE"}, h_colli{"COLLI"}, h_codvet{"CODVET"}, h_mmcc{"MMCC"}, h_ssss{"SSSS"},
        h_sconto1{"SCONTO1"}, h_sconto2{"SCONTO2"}, h_scontopag{"SCONTOPAG"}, h_codage{"CODAGE"};
    const FieldRef l_numero{"NUMERO"}, l_causa{"CODCAUSA"}, l_qta{"QTA"}, l_prezzo{"PREZZO"}, l_sconto1{"SCONTO1"},
        l_sconto2{"SCONTO2"}, l_scontolist{"SCONTOLIST"}, l_provv{"PROVV"}, l_colli{"COLLI"};
    const DbfField &tipo_causa = campo(h, "TIPO_CAUSA");
    const DbfField &l_data = campo(l, "DATA"), &l_tipo = campo(l, "TIPO"), &l_articolo = campo(l, "ARTICOLO"),
                   &l_um = campo(l, "UM"), &l_garanzia = campo(l, "GARANZIA");

    h.SetOrder(3);
    l.SetOrder(1);
    h.SetSoftSeek(true);
    h.Seek(da.toString(QStringLiteral("yyyyMMdd")));
    h.SetSoftSeek(false);
    const std::string fine = al.toString(QStringLiteral("yyyyMMdd")).toStdString();
    const DbfField &h_data_f = campo(h, "DATA");
    long righe = 0;
    std::string chiave, kv, kc;
    for (; !h.Eof(); h.Skip()) {
        const char *rh = h.RecordBuffer();
        // A view on the header's record buffer, used down to the last line of the invoice, so h
        // must not move before the inner loop ends.
        const std::string_view data(fieldBytes(rh, h_data_f));
        if (data > fine)
            break;
        const int numero = h.GetInteger(h_numero), codice = h.GetInteger(h_causa);
        const Causale &c = codice >= 1 && size_t(codice) < causali.size() ? causali[size_t(codice)] : causali[0];
        // Lines under such a header are not counted either, whereas giroDiretto would count them;
        // the two agree because every generated invoice has causal 1.
        if (!c.valida)
            continue;
        const std::string tc = maiuscolo(fieldBytes(rh, tipo_causa));
        // The empty test is needed because an empty string is found at position 0 of any text,
        // which would turn every header without a type into a credit.
        const bool credito = !tc.empty() && std::string_view("NZ").find(tc) != std::string_view::npos;
        const double s = credito ? -1 : 1;
        Testate &t = per_causale[codice];
        t.tmer += s * h.GetDouble(h_tmer);
        t.tsco += s * h.GetDouble(h_tsco);
        t.tspe += s * h.GetDouble(h_tspe);
        t.tnet += s * h.GetDouble(h_tnet);
        t.timp += s * h.GetDouble(h_timp);
        t.tiva += s * h.GetDouble(h_tiva);
        t.tgen += s * h.GetDouble(h_tgen);
        t.tpro += s * h.GetDouble(h_tprov);
        t.tcon += s * h.GetDouble(h_tcon);
        // Credit documents neither add nor subtract packages, although their amounts enter with a
        // minus sign.
        if (!credito)
            t.tcol += h.GetDouble(h_colli);
        t.tnum += 1;
        const int codvet = h.GetInteger(h_codvet), mmcc = h.GetInteger(h_mmcc), ssss = h.GetInteger(h_ssss);
        const std::string &vettore =
            codvet >= 1 && size_t(codvet) < vettori.size() ? vettori[size_t(codvet)] : vettori[0];
        // Only the first invoice of each customer pays for a seek: a hundred for the whole year
        // instead of one per invoice.
        auto [ic, nuovo] = clienti.try_emplace({mmcc, ssss});
        if (nuovo) {
            Tabella &cl = a.t("CLIENTI");
            cl.SetOrder(1);
            ic->second = cl.Seek(QString::fromStdString(destra(mmcc, 4) + destra(ssss, 4)))
                             ? cl.GetTrimString("RAG_SOC").toStdString()
                             : "*** inesistente ***";
        }
        const std::string &cliente = ic->second;
        // The header's share of the carrier keys is built once per invoice. Fixed widths keep
        // neighbouring parts from running together into the same key.
        kv = destra(codvet, 3) + sinistra(maiuscolo(vettore), 30);
        kc = sinistra(maiuscolo(cliente), 30) + destra(mmcc, 4) + destra(ssss, 4);
        const double sd1 = h.GetDouble(h_sconto1), sd2 = h.GetDouble(h_sconto2), sdp = h.GetDouble(h_scontopag);
        const bool agente = h.GetInteger(h_codage) > 0;
        // A line moves stock only when the causal's sign fits the document: minus for an ordinary
        // invoice, plus for a credit.
        const bool muove = c.giacenza == (credito ? "+" : "-");
        const bool colli_si = c.giacenza == "-" && !credito;

        // The same key as in giroDiretto, but with the header's own causal in the last three
        // places.
        const std::string chiave_righe = destra(numero, 6) + std::string(data) + destra(codice, 3);
        if (!l.Seek(QString::fromLatin1(chiave_righe.data(), qsizetype(chiave_righe.size()))))
            continue;
        for (; !l.Eof(); l.Skip()) {
            const char *r = l.RecordBuffer();
            if (l.GetInteger(l_numero) != numero || fieldBytes(r, l_data) != data || l.GetInteger(l_causa) != codice)
                break;
            // Counted before the filters below, so that the total can equal the one from
            // giroDiretto.
            ++righe;
            const std::string cod = maiuscolo(fieldBytes(r, l_articolo));
            // Skips lines with no code and those whose code is a dot followed by one of the listed
            // digits: .3NOTE is skipped, while .7 or a lone dot goes on.
            if (cod.empty() || (cod[0] == '.' && cod.size() >= 2 &&
                                std::string_view("1234569").find(cod[1]) != std::string_view::npos))
                continue;
            const std::string tipo = maiuscolo(fieldBytes(r, l_tipo)), um = maiuscolo(fieldBytes(r, l_um));
            if (tipo != "A" && tipo != "M")
                continue;
            const auto ia = articoli.find(cod);
            // Stays null for a code not on file: the line then counts with zero cost and falls
            // under the blank codes. The pointer holds because the map no longer changes after
            // loading.
            const Articolo *art = ia == articoli.end() ? nullptr : &ia->second;
            if (art && art->costo == 0)
                t.nocos = true;
            const double q = l.GetDouble(l_qta);
            const double imp = Importo_riga({.modo = 2,
                                             .quantita = q,
                                             .prezzo = l.GetDouble(l_prezzo),
                                             .sconto1 = l.GetDouble(l_sconto1),
                                             .sconto2 = l.GetDouble(l_sconto2),
                                             .sconto3 = l.GetDouble(l_scontolist),
                                             .sconto_doc1 = sd1,
                                             .sconto_doc2 = sd2,
                                             .sconto_doc3 = sdp});
            const double costo = art ? art->costo : 0;
            // For 3 pieces at cost 10 this gives 3 and 30, or -3 and -30 on a credit. The cost
            // counts even when the line does not move stock.
            const double totale = muove ? s * q : 0, costo_riga = q != 0 && costo != 0 ? s * q * costo : 0;
            const bool garanzia = maiuscolo(fieldBytes(r, l_garanzia)) == "S";
            // At most one of the four quantities is set. An ordinary line of 4 at 12.50 gives 4
            // sold and an amount of 50; the same line in OM gives 4 there and no amount or
            // commission. A line that does not move stock always reaches the last branch, so it
            // keeps its amount but adds no quantity.
            double venduta = 0, sm = 0, om = 0, gar = 0, importo = 0, provv = 0;
            if (muove && garanzia)
                gar = s * q;
            else if (muove && um == "SM")
                sm = s * q;
            else if (muove && (um == "OM" || um == "IM"))
                om = s * q;
            else {
                venduta = muove ? s * q : 0;
                importo = s * imp;
                const double pv = l.GetDouble(l_provv);
                if (pv > 0 && agente)
                    provv = s * Calcola_percentuale(2, imp, pv);
            }
            const double colli = colli_si ? l.GetDouble(l_colli) : 0;
            // One character of type and two of unit, as in APZ. The quantity rows are later split
            // at these positions.
            const std::string tu = sinistra(tipo, 1) + sinistra(um, 2);
            Quantita &rq = per_quantita[tu];
            rq.qta += venduta;
            rq.qtasm += sm;
            rq.qtaom += om;
            rq.qtagar += gar;
            rq.qtatot += totale;
            rq.tmer += importo;
            rq.tcos += costo_riga;
            rq.tpro += provv;
            rq.tcol += colli;
            const auto somma = [&](Somme &x) {
                x.qtafat += totale;
                x.impfat += importo;
                x.tcos += costo_riga;
                x.tcol += colli;
            };
            // Each line is added twice, to the carrier's total and to the customer's share under
            // that carrier. The leading V or C keeps the two families of keys apart.
            for (const bool con_cliente : {false, true}) {
                chiave.assign(con_cliente ? "C" : "V").append(kv).append(tu);
                if (con_cliente)
                    chiave.append(kc);
                auto [iv, nv] = per_vettore.try_emplace(chiave);
                // The descriptive fields are set only when the row is new; later lines just add to
                // its sums.
                if (nv)
                    iv->second = {codvet, mmcc, ssss, vettore, cliente, tipo, um, con_cliente, {}};
                somma(iv->second.s);
            }
            for (size_t k = 0; k < 4; ++k) {
                // The empty string used for an unknown article is a temporary, which the const
                // reference keeps alive to the end of this pass.
                const std::string &cc = art ? art->codici[k] : std::string();
                chiave.assign(sinistra(cc, size_t(larghezze[k]))).append(tu);
                auto [ik, nk] = per_codice[k].try_emplace(chiave);
                if (nk)
                    ik->second = {cc, tipo, um, {}};
                somma(ik->second.s);
            }
            t.tcos += costo_riga;
        }
    }

    // The rows, each appended once, whole, to the emptied tables.
    for (const auto &x : a.lavoro)
        if (x->RecCount() > 0)
            x->Zap();
    // With the default arguments the year makes 130 rows: 1 causal, 1 quantity, 105 carrier rows
    // (5 totals and 100 customers), 20 groups, and 1 row of blank code for each of the other three
    // tables.
    Tabella &tc = *a.lavoro[0], &tq = *a.lavoro[1], &tv = *a.lavoro[2];
    for (const auto &[codice, t] : per_causale) {
        tc.AppendBlank();
        numero(tc, "CAUSALE", codice);
        tc.ReplaceString("DESCCAU", QString::fromStdString(causali[size_t(codice)].desc));
        // The margin here sets the net against cost plus commissions; the other tables use cost
        // alone.
        const std::pair<const char *, double> v[] = {{"TMER", t.tmer},
                                                     {"TSCO", t.tsco},
                                                     {"TSPE", t.tspe},
                                                     {"TNET", t.tnet},
                                                     {"TIMP", t.timp},
                                                     {"TIVA", t.tiva},
                                                     {"TGEN", t.tgen},
                                                     {"TPRO", t.tpro},
                                                     {"TCON", t.tcon},
                                                     {"TCOL", t.tcol},
                                                     {"TNUM", t.tnum},
                                                     {"TCOS", t.tcos},
                                                     {"TRIC", ricarico(t.tnet, t.tcos + t.tpro)}};
        for (const auto &[n, x] : v)
            numero(tc, n, x);
        if (t.nocos)
            tc.ReplaceString("NOCOS", QStringLiteral("*"));
        tc.Commit();
    }
    for (const auto &[k, q] : per_quantita) {
        tq.AppendBlank();
        tq.ReplaceString("TIPO", QString::fromStdString(k.substr(0, 1)));
        tq.ReplaceString("UM", QString::fromStdString(k.substr(1)));
        const std::pair<const char *, double> v[] = {{"QTA", q.qta},       {"QTASM", q.qtasm},
                                                     {"QTAOM", q.qtaom},   {"QTAGAR", q.qtagar},
                                                     {"QTATOT", q.qtatot}, {"TMER", q.tmer},
                                                     {"TPRO", q.tpro},     {"TCOL", q.tcol},
                                                     {"TCOS", q.tcos},     {"TRIC", ricarico(q.tmer, q.tcos)}};
        for (const auto &[n, x] : v)
            numero(tq, n, x);
        tq.Commit();
    }
    const auto somme = [](Tabella &w, const Somme &x) {
        numero(w, "QTAFAT", x.qtafat);
        numero(w, "IMPFAT", x.impfat);
        numero(w, "TCOS", x.tcos);
        numero(w, "TRIC", ricarico(x.impfat, x.tcos));
        numero(w, "TCOL", x.tcol);
    };
    for (const auto &[k, v] : per_vettore) {
        tv.AppendBlank();
        numero(tv, "CODICE", v.codice);
        tv.ReplaceString("DESC", QString::fromStdString(v.desc));
        tv.ReplaceString("TIPO", QString::fromStdString(v.tipo));
        tv.ReplaceString("UM", QString::fromStdString(v.um));
        if (v.cliente) {
            numero(tv, "MMCC", v.mmcc);
            numero(tv, "SSSS", v.ssss);
            tv.ReplaceString("RAG_SOC", QString::fromStdString(v.rag_soc));
            tv.ReplaceString("SECLI", QStringLiteral("S"));
        }
        somme(tv, v.s);
        tv.Commit();
    }
    const char *descrizioni[] = {"GRUPPI", "TIPOPROD", "TIPOSTMA", "CLASSI"};
    // The first three work tables are already written, hence the offset of 3.
    for (size_t k = 0; k < 4; ++k) {
        Tabella &w = *a.lavoro[3 + k], &d = a.t(descrizioni[k]);
        d.SetOrder(1);
        // The row's key starts with the code padded to its width, so its first part serves
        // directly as the seek key for the description.
        for (const auto &[chiave_riga, x] : per_codice[k]) {
            w.AppendBlank();
            w.ReplaceString("CODICE", QString::fromStdString(x.codice));
            // A blank code gets no description at all, which tells it from a code missing in its
            // table.
            if (!x.codice.empty())
                w.ReplaceString("DESC", d.Seek(QString::fromStdString(chiave_riga.substr(0, size_t(larghezze[k]))))
                                            ? d.GetTrimString("DESC")
                                            : QStringLiteral("*** inesistente ***"));
            w.ReplaceString("TIPO", QString::fromStdString(x.tipo));
            w.ReplaceString("UM", QString::fromStdString(x.um));
            somme(w, x.s);
            w.Commit();
        }
    }
    return righe;
}

} // namespace lavoro

// Totals the rows of all the work tables as they stand now, so it must be read before the next run
// replaces them.
long righe_lavoro(const Area &a)
{
    long n = 0;
    for (const auto &t : a.lavoro)
        n += long(t->RecCount());
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long righe = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    const long per_fattura = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 5;
    // Text that is not a number reads as 0 and is refused here too. There must be at least one
    // invoice per day: 1,000 lines at 5 each make 200 invoices and are refused, while 1,250 are
    // just enough.
    if (righe <= 0 || per_fattura <= 0 || per_fattura > 500 || righe / per_fattura < kGiorni) {
        std::fprintf(stderr, "uso: bench_riepilogo [righe] [righe per fattura]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    try {
        // The area goes out of scope at the end of this block, before the temporary folder
        // declared above is removed.
        Area a(fs::path(temporanea.path().toStdString()) / "area", righe, per_fattura);
        const std::vector<QDate> date = giorni();
        struct Finestra
        {
            const char *nome;
            // Day 100 is 22 May 2025, so the single day also lies inside the month window.
            QDate da, al;
        } finestre[] = {{"giorno", date[100], date[100]},
                        {"mese", QDate(2025, 5, 1), QDate(2025, 5, 31)},
                        {"anno", QDate(2025, 1, 1), QDate(2025, 12, 31)}};
        for (const Finestra &f : finestre) {
            Tratto misura_ours;
            const Esito_riepilogo e = Calcola_riepilogo_giornaliero(a.archivi(), a.lavoro, f.da, f.al, nullptr);
            misura_ours.ferma();
            const double ours = misura_ours.secondiTratto();
            const FileCallCounts c_ours = misura_ours.chiamate();
            // Every window contains generated invoices, so finding none means the run failed and
            // there is nothing to compare.
            if (!e.trovati)
                return 1;
            // Taken now because lavoro::giro empties these tables before writing its own rows.
            const long prodotte = righe_lavoro(a);
            Tratto misura_ref;
            const long lette = giroDiretto(a, f.da, f.al);
            misura_ref.ferma();
            const double ref = misura_ref.secondiTratto();
            const FileCallCounts c_ref = misura_ref.chiamate();
            Tratto misura_lavoro;
            const long lette_lavoro = lavoro::giro(a, f.da, f.al);
            misura_lavoro.ferma();
            const double ref_lavoro = misura_lavoro.secondiTratto();
            const long righe_fatte = righe_lavoro(a);
            // Times are printed only if both floors read the same lines and the work floor made as
            // many rows as the summary; otherwise the ratios would compare different work.
            if (lette_lavoro != lette || righe_fatte != prodotte) {
                std::fprintf(stderr, "riepilogo_%s: the work floor read %ld lines and made %ld rows\n", f.nome,
                             lette_lavoro, righe_fatte);
                return 1;
            }
            std::printf(
                "riepilogo_%s: ours=%.3f ref=%.3f ratio=%.2f ref_work=%.3f ratio_work=%.2f peak_mb=%.1f "
                "lines=%ld rows=%ld%s%s\n",
                f.nome, ours, ref, ref > 0 ? ours / ref : 0, ref_lavoro, ref_lavoro > 0 ? ours / ref_lavoro : 0,
                peakMb(), lette, prodotte,
                (campiChiamate(c_ours, c_ref, double(lette)) + campiTratti(misura_ours, misura_ref, double(lette)))
                    .c_str(),
                misura_lavoro.campi("work", double(lette)).c_str());
        }
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
