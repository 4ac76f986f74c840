/*
 * Fills a work table with the open position of a range of customers: rows of type 1 for orders and
 * their advances, rows of type 2 for DDT with invoices set beside them. Calcola_situazione_clienti
 * walks the customers and hands each record to Giro::Cliente, which loads the heading data and
 * then runs orders, DDT and invoices in that order. Order rows are written as they are read, while
 * DDT and invoices are first collected and sorted. Residuo_ordine prices what an order still has
 * to deliver through Vettori_iva_ordine. A false return passes up through the callers when the
 * user leaves, and rows already written stay.
 */
#include "lib/statistiche/fatturati/situazione_clienti.h"

#include "lib/anagrafiche/saldi_conti.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/statistiche/piattaforma/documenti_agente.h"

#include <algorithm>

namespace vorn {

namespace calcolo_clisit {

// Both parts are padded to four places so that the text key sorts like the numbers: 12 and 7 give
// "  12   7". The seeks by customer depend on this exact width.
QString Chiave_conto_clisit(int mmcc, int ssss)
{
    return Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
}

// The customer's fields every row carries.
struct Cliente_riga
{
    int mmcc = 0, ssss = 0;
    QString rag_soc, de_agg1, de_agg2, indirizzo, cap, localita, prov;
    // saldo is debit less credit and stays 0 without a piapro table; fatturato adds up the
    // customer's clstofat rows.
    double saldo = 0, fatturato = 0;
};

// A DDT or an invoice collected for one customer.
struct Documento
{
    int numero = 0;
    QDate data{};
    // For the previous year's documents totale stays 0 and only residuo is filled, so they weigh
    // on what is open but not on the year's totals.
    double totale = 0, residuo = 0;
    // causale is filled for invoices, stato for DDT; the other one stays empty.
    QString causale{}, stato{};
};

// One output row before it is written; a member left at its default gives a zero, an empty text or
// an unset date. The designated initializers below name members in declaration order, so
// reordering the members breaks them.
struct Riga
{
    QString tipo{};
    int numero = 0;
    QDate data{};
    double totale = 0, residuo = 0;
    QDate datainc{};
    QString note{};
    // The advances of an order: impacccon and impaccdac split those not invoiced by STATUS,
    // impfacc is the invoiced amount, impuacc the part used and impdacc the invoiced amount less
    // the part used.
    double impacccon = 0, impaccdac = 0, impfacc = 0, impuacc = 0, impdacc = 0;
    QString gruppo{};
    int numfat = 0;
    QDate datafat{};
    double totalefat = 0, residuofat = 0;
    QString causale{}, staddt{};
};

// Appends one record and leaves t positioned on it. Invalid dates are skipped, so the field keeps
// the blank of the new record.
void Scrivi(Tabella &t, const Riga &r, const Cliente_riga &c)
{
    t.AppendBlank();
    t.ReplaceString("TIPO", r.tipo);
    t.ReplaceLong("NUMERO", r.numero);
    if (r.data.isValid())
        t.ReplaceDate("DATA", r.data);
    t.ReplaceDouble("TOTALE", r.totale);
    t.ReplaceDouble("RESIDUO", r.residuo);
    t.ReplaceLong("MMCC", c.mmcc);
    t.ReplaceLong("SSSS", c.ssss);
    t.ReplaceString("RAG_SOC", c.rag_soc);
    if (r.datainc.isValid())
        t.ReplaceDate("DATAINC", r.datainc);
    t.ReplaceString("NOTE", r.note);
    t.ReplaceDouble("IMPACCCON", r.impacccon);
    t.ReplaceDouble("IMPACCDAC", r.impaccdac);
    t.ReplaceString("GRUPPO", r.gruppo);
    t.ReplaceLong("NUMFAT", r.numfat);
    if (r.datafat.isValid())
        t.ReplaceDate("DATAFAT", r.datafat);
    t.ReplaceDouble("TOTALEFAT", r.totalefat);
    t.ReplaceDouble("RESIDUOFAT", r.residuofat);
    t.ReplaceString("CAUSALE", r.causale);
    t.ReplaceString("STADDT", r.staddt);
    t.ReplaceDouble("IMPFACC", r.impfacc);
    t.ReplaceDouble("IMPUACC", r.impuacc);
    t.ReplaceDouble("IMPDACC", r.impdacc);
    t.ReplaceDouble("SALDOCLI", c.saldo);
    t.ReplaceDouble("IMPFATSTO", c.fatturato);
    t.ReplaceString("DE_AGG1", c.de_agg1);
    t.ReplaceString("DE_AGG2", c.de_agg2);
    t.ReplaceString("INDIRIZZO", c.indirizzo);
    t.ReplaceString("CAP", c.cap);
    t.ReplaceString("LOCALITA", c.localita);
    t.ReplaceString("PROV", c.prov);
    t.Commit();
}

// The day comes first and the number is zero-filled, so groups sort by date and then by number.
// With a DTOS-style day key, number 42 of 5 March 2024 gives "20240305000042", which fits the 15
// characters of GRUPPO.
QString Gruppo(const QDate &data, int numero)
{
    return Giorno_chiave(data) + Numero_con_zeri(numero, 6);
}

// Sorts by day, then by number. The sort is stable, so documents equal in both keep the order of
// collection, the current year's before the previous year's.
void Per_data(std::vector<Documento> &v)
{
    std::stable_sort(v.begin(), v.end(), [](const Documento &a, const Documento &b) {
        return std::pair(Giorno_chiave(a.data), a.numero) < std::pair(Giorno_chiave(b.data), b.numero);
    });
}

// The names must match those used by Scrivi and by the invoice pairing in Giro::Cliente. DBF
// allows ten characters for a field name, which RESIDUOFAT already fills.
const std::vector<Campo_analisi> kCampi_clisit = {
    {"TIPO", 'C', 1, 0},        {"NUMERO", 'N', 6, 0},   {"DATA", 'D', 8, 0},       {"TOTALE", 'N', 15, 2},
    {"RESIDUO", 'N', 15, 2},    {"MMCC", 'N', 4, 0},     {"SSSS", 'N', 4, 0},       {"RAG_SOC", 'C', 40, 0},
    {"DATAINC", 'D', 8, 0},     {"NOTE", 'C', 60, 0},    {"IMPACCCON", 'N', 15, 2}, {"IMPACCDAC", 'N', 15, 2},
    {"GRUPPO", 'C', 15, 0},     {"NUMFAT", 'N', 6, 0},   {"DATAFAT", 'D', 8, 0},    {"TOTALEFAT", 'N', 15, 2},
    {"RESIDUOFAT", 'N', 15, 2}, {"CAUSALE", 'C', 30, 0}, {"STADDT", 'C', 1, 0},     {"IMPFACC", 'N', 15, 2},
    {"IMPUACC", 'N', 15, 2},    {"IMPDACC", 'N', 15, 2}, {"SALDOCLI", 'N', 15, 2},  {"IMPFATSTO", 'N', 15, 2},
    {"DE_AGG1", 'C', 30, 0},    {"DE_AGG2", 'C', 30, 0}, {"INDIRIZZO", 'C', 40, 0}, {"CAP", 'C', 5, 0},
    {"LOCALITA", 'C', 40, 0},   {"PROV", 'C', 2, 0},
};

// Has no fields for the paired invoice (NUMFAT, DATAFAT, TOTALEFAT, RESIDUOFAT) nor for invoiced
// advances (IMPFACC, IMPUACC, IMPDACC). Scrivi names those fields, so it suits _CLISIT alone.
const std::vector<Campo_analisi> kCampi_clisitbf = {
    {"TIPO", 'C', 1, 0},      {"NUMERO", 'N', 6, 0},   {"DATA", 'D', 8, 0},       {"TOTALE", 'N', 15, 2},
    {"RESIDUO", 'N', 15, 2},  {"MMCC", 'N', 4, 0},     {"SSSS", 'N', 4, 0},       {"RAG_SOC", 'C', 40, 0},
    {"DATAINC", 'D', 8, 0},   {"NOTE", 'C', 60, 0},    {"IMPACCCON", 'N', 15, 2}, {"IMPACCDAC", 'N', 15, 2},
    {"GRUPPO", 'C', 15, 0},   {"CAUSALE", 'C', 30, 0}, {"SALDOCLI", 'N', 15, 2},  {"IMPFATSTO", 'N', 15, 2},
    {"DE_AGG1", 'C', 30, 0},  {"DE_AGG2", 'C', 30, 0}, {"INDIRIZZO", 'C', 40, 0}, {"CAP", 'C', 5, 0},
    {"LOCALITA", 'C', 40, 0}, {"PROV", 'C', 2, 0},     {"STADDT", 'C', 1, 0},
};

// The walk of one run.
class Giro
{
public:
    // Keeps references only: the tables, the request and the operation must outlive the Giro.
    Giro(const Tabelle_situazione_clienti_lette &t, const Richiesta_situazione_clienti &r, Tabella &clisit,
         Operazione_lunga &op)
        : t(t), r(r), clisit(clisit), op(op)
    {
    }
    bool Cliente(const Tabella &c);

private:
    bool Ordini(const QString &esenzione);
    bool Ddt(Tabella &bolle, bool precedente, std::vector<Documento> &v);
    bool Fatture(Tabella &fatture, Tabella &causamag, Tabella &totfat, bool precedente, std::vector<Documento> &v);
    // Esc polled and the text shown at most every 100 ms.
    template <class T> bool Esc(const T &testo) { return passo.abbandonato(op, testo, 1); }

    const Tabelle_situazione_clienti_lette &t;
    const Richiesta_situazione_clienti &r;
    Tabella &clisit;
    Operazione_lunga &op;
    // Shared by the loops over orders, DDT and invoices, so the polling interval runs on from one
    // to the next.
    Passo_operazione passo;
    // Reset at the start of Cliente and then read by the three collecting methods, which therefore
    // work only from inside it.
    Cliente_riga cli;
    // Scratch space lent to Residuo_ordine, which clears it for each order.
    Vettori_iva_ordine vettori;
};

// Writes one row for each advance kept, or a single row for an order without advances.
bool Giro::Ordini(const QString &esenzione)
{
    Tabella &o = *t.ordcli;
    o.SetOrder(2);
    // The soft seek stops at the first key not below the one sought, so the loop condition tells
    // whether the customer has orders at all. It is switched off again at once so as not to change
    // later seeks on the same table.
    o.SetSoftSeek(true);
    o.Seek(Chiave_conto_clisit(cli.mmcc, cli.ssss));
    o.SetSoftSeek(false);
    for (; !o.Eof() && o.GetInteger("MMCC") == cli.mmcc && o.GetInteger("SSSS") == cli.ssss; o.Skip()) {
        const int numero = o.GetInteger("NUMERO");
        const QDate data = o.GetDate("DATA");
        if (Esc([&] {
                return QStringLiteral(" Ordine N° ") + QString::number(numero) + QStringLiteral(" del ") +
                       Data_testo_documento(data);
            }))
            return false;
        const double tgen = o.GetDouble("TGEN");
        const double residuo = Residuo_ordine(o, *t.ordmovc, *t.tab_iva, esenzione, vettori);
        // False only when fulfilled orders are excluded and nothing is left to deliver; the
        // order's own amounts are then not shown.
        const bool con_totale = !r.escludi_ordini_evasi || residuo > 0;
        const QString gruppo = Gruppo(data, numero);
        bool righe = false;
        Tabella &a = *t.ordaccc;
        a.SetOrder(1);
        a.SetSoftSeek(true);
        a.Seek(Numero_con_spazi(numero, 6) + Giorno_chiave(data));
        a.SetSoftSeek(false);
        for (; !a.Eof() && a.GetInteger("NUMERO") == numero && a.GetDate("DATA") == data; a.Skip()) {
            if (Esc([&] { return QStringLiteral(" Ordine N° ") + QString::number(numero); }))
                return false;
            const double importo = a.GetDouble("IMPORTO"), imputi = a.GetDouble("IMPUTI");
            Riga x{.tipo = QStringLiteral("1"), .numero = numero, .data = data, .gruppo = gruppo};
            x.datainc = a.GetDate("DATAINC");
            x.note = a.GetTrimString("NOTE");
            x.impuacc = imputi;
            // FATTURATO is tested before STATUS, so an invoiced advance never appears among the
            // amounts not invoiced. Invoiced for 500 with 200 used, it gives IMPFACC 500, IMPUACC
            // 200 and IMPDACC 300.
            if (a.GetInteger("FATTURATO") == 1) {
                x.impfacc = importo;
                x.impdacc = Arrotonda(2, importo - imputi);
            } else if (a.GetInteger("STATUS") == 1)
                x.impacccon = importo;
            else
                x.impaccdac = importo;
            // With fulfilled orders excluded, an order with no residue still shows the advances in
            // IMPACCDAC and the invoiced ones not wholly used; its other advances are dropped.
            if (!(!r.escludi_ordini_evasi || residuo > 0 || x.impaccdac > 0 || x.impdacc > 0))
                continue;
            // The order's amounts go on its first row only, so that adding up the column counts
            // them once. An order of 1000 with two advances has TOTALE 1000 on the first row and 0
            // on the second.
            if (!righe && con_totale) {
                x.totale = tgen;
                x.residuo = residuo;
            }
            righe = true;
            Scrivi(clisit, x, cli);
        }
        // When con_totale holds, the filter above drops no advance, so reaching this point without
        // rows means that the order has none.
        if (!righe && con_totale)
            Scrivi(clisit,
                   {.tipo = QStringLiteral("1"),
                    .numero = numero,
                    .data = data,
                    .totale = tgen,
                    .residuo = residuo,
                    .gruppo = gruppo},
                   cli);
    }
    return true;
}

// Appends the customer's DDT to v without clearing it, so that a second call can add the previous
// year's.
bool Giro::Ddt(Tabella &b, bool precedente, std::vector<Documento> &v)
{
    // The previous year's DDT are open on their customer index alone.
    b.SetOrder(precedente ? 1 : 4);
    b.SetSoftSeek(true);
    b.Seek(Chiave_conto_clisit(cli.mmcc, cli.ssss));
    b.SetSoftSeek(false);
    for (; !b.Eof() && b.GetInteger("MMCC") == cli.mmcc && b.GetInteger("SSSS") == cli.ssss; b.Skip()) {
        Documento d{.numero = b.GetInteger("NUMERO"), .data = b.GetDate("DATA")};
        if (Esc([&] {
                return QStringLiteral(" DDT N° ") + QString::number(d.numero) + QStringLiteral(" del ") +
                       Data_testo_documento(d.data);
            }))
            return false;
        d.stato = b.GetTrimString("STATO").toUpper();
        const double tgen = b.GetDouble("TGEN");
        // From the previous year only DDT in state E are taken, and their amount counts as residue
        // alone.
        if (precedente) {
            if (d.stato != u"E")
                continue;
            d.residuo = tgen;
        } else {
            if (r.escludi_ddt_fatturati && d.stato == u"F")
                continue;
            // Concerns the states other than E and F; F has its own filter just above, and E is
            // never filtered out.
            if (r.escludi_ddt_non_fatturare && d.stato != u"E" && d.stato != u"F")
                continue;
            d.totale = tgen;
            // A current DDT of 250 leaves a residue of 250 in state E and 0 in any other state.
            d.residuo = d.stato == u"E" ? tgen : 0;
        }
        v.push_back(d);
    }
    return true;
}

// Appends to v like Ddt. causamag and totfat must belong to the same year as f, since the causal
// is found by record number.
bool Giro::Fatture(Tabella &f, Tabella &causamag, Tabella &totfat, bool precedente, std::vector<Documento> &v)
{
    f.SetOrder(precedente ? 1 : 2);
    f.SetSoftSeek(true);
    f.Seek(Chiave_conto_clisit(cli.mmcc, cli.ssss));
    f.SetSoftSeek(false);
    totfat.SetOrder(1);
    for (; !f.Eof() && f.GetInteger("MMCC") == cli.mmcc && f.GetInteger("SSSS") == cli.ssss; f.Skip()) {
        Documento d{.numero = f.GetInteger("NUMERO"), .data = f.GetDate("DATA")};
        if (Esc([&] {
                return QStringLiteral(" Fattura N° ") + QString::number(d.numero) + QStringLiteral(" del ") +
                       Data_testo_documento(d.data);
            }))
            return false;
        // An invoice without its causal record goes to no accounting.
        const int causa = f.GetInteger("CODCAUSA");
        // CODCAUSA is a record number counted from 1, so it is checked against the table's size
        // before Go. The test for values below 1 comes first because a negative number cast to
        // unsigned would turn into a huge one.
        if (causa < 1 || uint32_t(causa) > causamag.RecCount())
            continue;
        causamag.Go(uint32_t(causa));
        if (causamag.Eof() || causamag.GetInteger("CS_CONTAB") <= 0)
            continue;
        d.causale = causamag.GetTrimString("DESC");
        // An invoice is open only if totfat holds its record with STATUS 0; a missing record
        // counts as not open. Number, date and causal are compared again after the seek to confirm
        // the match.
        const bool da_contabilizzare =
            totfat.Seek(Giorno_chiave(d.data) + Numero_con_spazi(d.numero, 6) + Numero_con_spazi(causa, 3)) &&
            totfat.GetInteger("NUMERO") == d.numero && totfat.GetDate("DATA") == d.data &&
            totfat.GetInteger("CAUSAM") == causa && totfat.GetInteger("STATUS") == 0;
        const QString tipo = f.GetTrimString("TIPO_CAUSA").toUpper();
        // Types N and Z count as negative: an open one of 100 gives total -100 and residue -100,
        // so it lowers the sums.
        const double segno = tipo == u"N" || tipo == u"Z" ? -1 : 1;
        const double tgen = f.GetDouble("TGEN");
        if (precedente) {
            if (!da_contabilizzare)
                continue;
            d.residuo = segno * tgen;
        } else {
            d.totale = segno * tgen;
            d.residuo = da_contabilizzare ? segno * tgen : 0;
            // The test is on the residue, so an invoice with a zero total is left out as well.
            if (r.escludi_fatture_contabilizzate && d.residuo == 0)
                continue;
        }
        v.push_back(d);
    }
    return true;
}

// Loads the heading data first because every row written afterwards carries it. Returns false as
// soon as one of the steps is abandoned.
bool Giro::Cliente(const Tabella &c)
{
    cli = {};
    cli.mmcc = c.GetInteger("MMCC");
    cli.ssss = c.GetInteger("SSSS");
    // The summary keeps the plain upper-case name; otherwise the account code follows the name, as
    // in "ROSSI 0012-0007", which tells customers of the same name apart.
    cli.rag_soc = r.riepilogo ? c.GetString("RAG_SOC").toUpper()
                              : c.GetTrimString("RAG_SOC") + u' ' + Numero_con_zeri(cli.mmcc, 4) + u'-' +
                                    Numero_con_zeri(cli.ssss, 4);
    cli.de_agg1 = c.GetTrimString("DE_AGG1");
    cli.de_agg2 = c.GetTrimString("DE_AGG2");
    cli.indirizzo = c.GetTrimString("INDIRIZZO");
    cli.cap = c.GetTrimString("CAP");
    cli.localita = c.GetTrimString("LOCALITA");
    cli.prov = c.GetTrimString("PROVINCIA");
    const QString esenzione = c.GetTrimString("ESE_IVA").toUpper();
    // The ledger is optional, and propre may be null when passed on. Debits of 1200 and credits of
    // 450 give a balance of 750.
    if (t.piapro) {
        t.piapro->SetOrder(1);
        if (t.propre)
            t.propre->SetOrder(1);
        Progressivi_richiesti conto{.mmcc = cli.mmcc, .ssss = cli.ssss, .anno = r.anno};
        Dare_avere_conto(*t.piapro, t.propre, conto);
        cli.saldo = Arrotonda(2, conto.dare - conto.avere);
    }
    Tabella &s = *t.clstofat;
    s.SetOrder(1);
    s.SetSoftSeek(true);
    s.Seek(Chiave_conto_clisit(cli.mmcc, cli.ssss));
    s.SetSoftSeek(false);
    for (; !s.Eof() && s.GetInteger("MMCC") == cli.mmcc && s.GetInteger("SSSS") == cli.ssss; s.Skip())
        cli.fatturato = Arrotonda(2, cli.fatturato + s.GetDouble("TOT_1") + s.GetDouble("TOT_2"));

    if (!Ordini(esenzione))
        return false;
    std::vector<Documento> ddt, fatture;
    if (!Ddt(*t.bolle, false, ddt))
        return false;
    if (r.ddt_precedenti && t.bolpre && !Ddt(*t.bolpre, true, ddt))
        return false;
    Per_data(ddt);
    // The record number that the first DDT row will get. It must be read after the order rows and
    // before the DDT rows are appended, and nothing else may append to clisit until those are
    // written.
    const uint32_t prima = clisit.RecCount() + 1;
    for (const Documento &d : ddt)
        Scrivi(clisit,
               {.tipo = QStringLiteral("2"),
                .numero = d.numero,
                .data = d.data,
                .totale = d.totale,
                .residuo = d.residuo,
                .gruppo = Gruppo(d.data, d.numero),
                .staddt = d.stato},
               cli);
    if (!Fatture(*t.fatture, *t.causamag, *t.totfat, false, fatture))
        return false;
    // fatpre must come with caupre and totpre: it is the only one tested before all three are
    // used.
    if (r.fatture_precedenti && t.fatpre && !Fatture(*t.fatpre, *t.caupre, *t.totpre, true, fatture))
        return false;
    Per_data(fatture);
    // Each invoice beside a DDT row in turn, then rows of their own.
    for (size_t i = 0; i < fatture.size(); ++i) {
        const Documento &d = fatture[i];
        // The pairing is by position in the two sorted lists and does not mean that the invoice
        // bills that DDT. With prima at 11, the third invoice (i = 2) goes on record 13, provided
        // there are at least three DDT.
        if (i < ddt.size()) {
            clisit.Go(prima + uint32_t(i));
            clisit.ReplaceLong("NUMFAT", d.numero);
            clisit.ReplaceDate("DATAFAT", d.data);
            clisit.ReplaceDouble("TOTALEFAT", d.totale);
            clisit.ReplaceDouble("RESIDUOFAT", d.residuo);
            clisit.ReplaceString("CAUSALE", d.causale);
            clisit.Commit();
        } else
            Scrivi(clisit,
                   {.tipo = QStringLiteral("2"),
                    .gruppo = QStringLiteral("ZZZZ"),
                    .numfat = d.numero,
                    .datafat = d.data,
                    .totalefat = d.totale,
                    .residuofat = d.residuo,
                    .causale = d.causale},
                   cli);
    }
    return true;
}

} // namespace calcolo_clisit

// _CLISIT gets no index and is reached by record number here; _CLISITBF is indexed by date and
// number.
std::vector<Tabella_analisi> Tabelle_situazione_clienti()
{
    using namespace calcolo_clisit;
    return {{QStringLiteral("_CLISIT"), QStringLiteral("_CLISIT.DBF"), kCampi_clisit, {}},
            {QStringLiteral("_CLISITBF"),
             QStringLiteral("_CLISITBF.DBF"),
             kCampi_clisitbf,
             {{QStringLiteral("_CLISITBF.NTX"), QStringLiteral("DTOS(DATA)+STR(NUMERO,6)")}}}};
}

void Vettori_iva_ordine::Azzera()
{
    m_numero = 0;
    m_slot = {};
}

// Adds one order line to the slot of its VAT code. A line whose code is not in TAB_IVA adds
// nothing.
void Vettori_iva_ordine::Aggiungi(Tabella &tab_iva, const QString &codice_iva, const QString &esenzione, double lordo,
                                  double netto, const QString &um)
{
    const QString unita = um.trimmed().toUpper();
    // Lines with these units add only their VAT to the total, never their value.
    const bool omaggio = unita == u"OM" || unita == u"IM";
    // A blank code names no rate: a blank row of TAB_IVA is never taken.
    const auto cerca = [&tab_iva](const QString &codice) {
        const QString c = codice.trimmed().toUpper();
        tab_iva.SetOrder(1);
        return !c.isEmpty() && tab_iva.Seek(c) && tab_iva.GetTrimString("CODICE").toUpper() == c;
    };
    tab_iva.Refresh();
    QString codice = codice_iva.trimmed().toUpper();
    bool trovato = cerca(codice);
    // The customer's exemption replaces only a code with a rate above or below zero; a line
    // already at zero rate keeps its own. The second lookup also moves tab_iva to the exemption's
    // record, from which the rate is read below.
    if (trovato && tab_iva.GetDouble("ALIQUOTA") != 0 && !esenzione.trimmed().isEmpty()) {
        codice = esenzione.trimmed().toUpper();
        trovato = cerca(codice);
    }
    if (!trovato)
        return;
    int n = 0;
    // The slots are six while the count can go beyond, so the search is capped at six to stay
    // within the array.
    for (int i = 0; i < std::min(m_numero, 6); ++i)
        if (m_slot[size_t(i)].codice == codice)
            n = i + 1;
    if (n == 0)
        n = ++m_numero;
    if (n > 6)
        return;
    Slot &s = m_slot[size_t(n - 1)];
    s.codice = codice;
    s.aliquota = tab_iva.GetDouble("ALIQUOTA");
    // VAT is worked out again on the slot's accumulated taxable amount instead of being added line
    // by line, which avoids piling up roundings. Two lines of gross 10 and net 9 at 22% give gross
    // 20, discount 2, taxable 18 and VAT 3.96.
    if (!omaggio) {
        s.lordo = Arrotonda(2, s.lordo + lordo);
        s.sconto = Arrotonda(2, s.sconto + lordo - netto);
        s.imponibile = Arrotonda(2, s.lordo - s.sconto);
        if (s.aliquota != 0)
            s.iva = Calcola_percentuale(2, s.imponibile, s.aliquota);
    } else if (s.aliquota != 0) {
        // OM and IM keep separate VAT sums and leave the taxable amount alone: a net of 50 at 22%
        // adds 11 to the total.
        double &iva = unita == u"OM" ? s.iva_om : s.iva_im;
        iva = Arrotonda(2, iva + Calcola_percentuale(2, netto, s.aliquota));
    }
}

// Taxable plus the three VAT sums of each slot, rounded at each step to keep to cents. The slot
// with taxable 18 and VAT 3.96 gives 21.96.
double Vettori_iva_ordine::Totale() const
{
    double imponibile = 0, iva = 0;
    for (const Slot &s : m_slot) {
        imponibile = Arrotonda(2, imponibile + s.imponibile);
        iva = Arrotonda(2, iva + Arrotonda(2, s.iva + s.iva_om + s.iva_im));
    }
    return Arrotonda(2, imponibile + iva);
}

// Needs o positioned on the order and leaves it there, but moves m and tab_iva. Returns the
// order's stored total, zero, or a value worked out from the quantities still to deliver.
double Residuo_ordine(Tabella &o, Tabella &m, Tabella &tab_iva, const QString &esenzione, Vettori_iva_ordine &vettori)
{
    using namespace calcolo_clisit;
    const int numero = o.GetInteger("NUMERO");
    const QDate data = o.GetDate("DATA");
    const double tgen = o.GetDouble("TGEN");
    const Sconti_documento sconti{o.GetDouble("SCONTO1"), o.GetDouble("SCONTO2"), o.GetDouble("SCONTOPAG")};
    double ordinato = 0, consegnato = 0;
    bool residue = false;
    vettori.Azzera();
    m.SetOrder(1);
    m.SetSoftSeek(true);
    m.Seek(Numero_con_spazi(numero, 6) + Giorno_chiave(data));
    m.SetSoftSeek(false);
    for (; !m.Eof() && m.GetInteger("NUMERO") == numero && m.GetDate("DATA") == data; m.Skip()) {
        // Rounded to three decimals so that a binary remainder of the subtraction does not pass
        // for an open quantity.
        const double q = Arrotonda(3, m.GetDouble("QTAORD") - m.GetDouble("QTACONS"));
        ordinato = Arrotonda(3, ordinato + m.GetDouble("QTAORD"));
        consegnato = Arrotonda(3, consegnato + m.GetDouble("QTACONS"));
        if (q <= 0)
            continue;
        residue = true;
        const QString um = m.GetTrimString("UM").toUpper();
        const QString articolo = m.GetTrimString("ARTICOLO");
        const double lordo = Importo_riga_record(m, 1, articolo, q);
        // These units are exempt from the document discounts, so net equals gross. SM lines are
        // also kept out of the VAT slots and add nothing to the value.
        const bool a_parte = um == u"SM" || um == u"OM" || um == u"IM";
        const double netto = a_parte ? lordo : Importo_riga_record(m, 2, articolo, q, sconti);
        if (um != u"SM")
            vettori.Aggiungi(tab_iva, m.GetTrimString("IVA"), esenzione, lordo, netto, um);
    }
    // With nothing delivered the stored total is used as it is, which avoids differences from
    // recalculating it.
    if (consegnato == 0 && ordinato > 0)
        return tgen;
    // The sums of the whole order decide, not the single lines. Ordered 10 and 5 with 10 and 2
    // delivered compares 12 with 15, so the missing 3 pieces are priced.
    if (consegnato >= ordinato && ordinato > 0)
        return 0;
    // An order without lines has both sums at 0, passes the two tests above and returns its stored
    // total.
    return residue ? vettori.Totale() : tgen;
}

// Appends to clisit without emptying it. Returns false if the user leaves the walk, true at the
// end of the range even when no customer falls in it.
bool Calcola_situazione_clienti(const Tabelle_situazione_clienti_lette &t, const Richiesta_situazione_clienti &r,
                                Tabella &clisit, Avanzamento *avanzamento)
{
    using namespace calcolo_clisit;
    Operazione_lunga op(avanzamento, QStringLiteral(" Situazione Clienti "));
    op.mostra(QStringLiteral(" Selezione dati in corso ..."), 0);
    // Tables not supplied are null and are skipped.
    for (Tabella *x : {t.clienti, t.clstofat, t.ordcli, t.ordmovc, t.ordaccc, t.bolle, t.fatture, t.causamag, t.totfat,
                       t.tab_iva, t.piapro, t.propre, t.bolpre, t.fatpre, t.caupre, t.totpre})
        if (x)
            x->Refresh();
    Giro giro(t, r, clisit, op);
    Passo_operazione passo;
    Tabella &c = *t.clienti;
    // Names compared on the width the range is typed in.
    const auto nome = [](const QString &n) { return n.toUpper().left(30).leftJustified(30); };
    // Joins the two codes into one comparable number: 12 and 7 give 120007. The 64-bit type keeps
    // the product from overflowing.
    const int64_t da = int64_t(r.da_mmcc) * 10000 + r.da_ssss, a = int64_t(r.a_mmcc) * 10000 + r.a_ssss;
    const QString da_nome = nome(r.da_nome), a_nome = nome(r.a_nome);
    c.SetOrder(r.per_nome ? 2 : 1);
    c.SetSoftSeek(true);
    c.Seek(r.per_nome ? da_nome : Chiave_conto_clisit(r.da_mmcc, r.da_ssss));
    c.SetSoftSeek(false);
    for (; !c.Eof(); c.Skip()) {
        const int mmcc = c.GetInteger("MMCC"), ssss = c.GetInteger("SSSS");
        const auto testo = [&] {
            return QStringLiteral(" Cliente : ") + QString::number(mmcc) + u'/' + QString::number(ssss) + u' ' +
                   c.GetTrimString("RAG_SOC");
        };
        if (passo.abbandonato(op, testo, 0))
            return false;
        if (r.per_nome) {
            const QString n = nome(c.GetString("RAG_SOC"));
            // The walk can stop here because the index is in name order. Padding makes the limit a
            // full name and not a prefix: with "ROSSI" as the upper end, "ROSSI SRL" is already
            // beyond it.
            if (n > a_nome)
                break;
            if (n < da_nome)
                continue;
        } else {
            const int64_t k = int64_t(mmcc) * 10000 + ssss;
            if (k > a)
                break;
            // Records below the lower end are passed over, not taken as the end of the range.
            if (k < da)
                continue;
        }
        // Noted before the customer is processed and restored afterwards, so that Skip resumes
        // from this record even if the table was moved meanwhile.
        const uint32_t rec = c.RecNo();
        if (!giro.Cliente(c))
            return false;
        c.Go(rec);
    }
    return true;
}

} // namespace vorn
