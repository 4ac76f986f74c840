/*
 * Sums orders and invoices per agent and customer into rows in memory, then writes them to two DBF
 * work tables. Calcola_fatturato_agenti refreshes the tables, seeds rows for customers without
 * documents when asked, and has Giro walk each selected agent: current orders, current invoices,
 * previous invoices, previous orders. The phases meet in one row per pair because they build the
 * same fixed-width key. The order counts: the mark set after the previous invoices compares them
 * with the current figures, which must be complete by then. Scrivi_fatturato_agenti follows once
 * the walk has finished.
 */
#include "lib/statistiche/fatturati/fatturato_agenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/statistiche/piattaforma/documenti_agente.h"

#include <set>

namespace vorn {

namespace calcolo_agfaor {

// Shared by _AGFAOR and _AGCHEK, so one Scrivi fills both. A field renamed here must be renamed
// there and in the index expressions of the two tables as well.
const std::vector<Campo_analisi> kCampi = {
    {"CODAGE", 'N', 4, 0},   {"NOMINATIVO", 'C', 37, 0}, {"MMCC", 'N', 4, 0},      {"SSSS", 'N', 4, 0},
    {"RAG_SOC", 'C', 95, 0}, {"RECCLI", 'N', 6, 0},      {"RESIDUO", 'N', 15, 2},  {"FATTURATO", 'N', 15, 2},
    {"CAP", 'C', 5, 0},      {"LOCALITA", 'C', 40, 0},   {"FATPRE", 'N', 15, 2},   {"FATPER", 'N', 15, 2},
    {"TIPOCLI", 'C', 1, 0},  {"CHECK", 'C', 1, 0},       {"ORDINATO", 'N', 15, 2}, {"ORDPER", 'N', 15, 2},
    {"STATUS", 'C', 2, 0},   {"DATAULT", 'D', 8, 0},     {"ORDLIM", 'N', 15, 2},   {"DATAUFA", 'D', 8, 0},
    {"IMPUFA", 'N', 15, 2},  {"INDIRIZZO", 'C', 40, 0},  {"PROVINCIA", 'C', 2, 0}, {"TELEFONO", 'C', 30, 0},
    {"TELUFF", 'C', 30, 0},  {"CELLULARE", 'C', 30, 0},  {"TELEFAX", 'C', 30, 0},  {"EMAIL", 'C', 60, 0},
};

// Same layout as the first index of _AGFAOR: agent 7 with customer 12/3 gives "   7  12   3". The
// padding keeps pairs apart that would join to the same digits, such as 1, 12, 3 and 11, 2, 3.
QByteArray Chiave(int codage, int mmcc, int ssss)
{
    return (Numero_con_spazi(codage, 4) + Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)).toLatin1();
}

// The outer trim drops the separators left by empty descriptions; with DE_AGG1 empty and DE_AGG2
// filled, two spaces stay inside the name.
QString Nome_cliente(const Tabella &c)
{
    return (c.GetTrimString("RAG_SOC") + u' ' + c.GetTrimString("DE_AGG1") + u' ' + c.GetTrimString("DE_AGG2"))
        .trimmed();
}

// Reads the record c stands on, so the caller must have found the customer first. reccli is a
// record number of that same table: this year's customers, or the previous year's for a row with
// tipocli "P".
void Dati_cliente(Riga_fatturato_agente &r, const Tabella &c)
{
    r.rag_soc = Nome_cliente(c);
    r.reccli = c.RecNo();
    r.cap = c.GetTrimString("CAP");
    r.localita = c.GetTrimString("LOCALITA");
    r.status = c.GetTrimString("STATUS");
    r.indirizzo = c.GetTrimString("INDIRIZZO");
    r.provincia = c.GetTrimString("PROVINCIA");
    r.telefono = c.GetTrimString("TELEFONO");
    r.teluff = c.GetTrimString("TELUFF");
    r.cellulare = c.GetTrimString("CELLULARE");
    r.telefax = c.GetTrimString("TELEFAX");
    r.email = c.GetTrimString("EMAIL");
}

// The walk of one run.
class Giro
{
public:
    Giro(const Tabelle_fatturato_agenti &t, const Richiesta_fatturato_agenti &r,
         Righe_lavoro<Riga_fatturato_agente> &righe, Operazione_lunga &op)
        : t(t), r(r), righe(righe), op(op)
    {
        // The bounds become day keys once, and the walks compare them as text with each document's
        // key. With data in March 2024, inizio is 1 January 2024 and inizio_pre 1 January 2023.
        anno = r.data.year();
        inizio = Giorno_chiave(QDate(anno, 1, 1));
        inizio_pre = Giorno_chiave(QDate(anno - 1, 1, 1));
        fine = Giorno_chiave(r.data);
        fine_pre = Giorno_chiave(r.data_pre);
        limite = Giorno_chiave(r.data_limite);
    }
    bool Clienti_senza_documenti();
    bool Agente(int codice, const QString &nome);

private:
    // verifica_cliente: the row of the pair, added with the customer's data
    // from this year's or the previous year's customers.
    Riga_fatturato_agente &Riga(int mmcc, int ssss, bool corrente);
    bool Ordini();
    bool Fatture();
    bool Fatture_precedenti();
    bool Ordini_precedenti();
    // A result below 0 means the user left the walk, so callers must test the sign before adding
    // it.
    double Da_spedire(Tabella &ordine);
    // Esc polled and the text shown at most every 100 ms.
    template <class T> bool Esc(const T &testo) { return passo.abbandonato(op, testo, 1); }

    // Borrowed, not owned: tables, request, rows and progress must outlive the walk.
    const Tabelle_fatturato_agenti &t;
    const Richiesta_fatturato_agenti &r;
    Righe_lavoro<Riga_fatturato_agente> &righe;
    Operazione_lunga &op;
    Passo_operazione passo;
    // codage and nominativo belong to the agent being walked; they are set before a row is asked
    // for, because the key and the new row take them from here.
    int anno = 0, codage = 0;
    QString nominativo, inizio, inizio_pre, fine, fine_pre, limite;
    std::set<QByteArray> marcabili; // rows met by a previous-year invoice
};

// The lambda builds the row of a pair not met before, so the first phase to meet a customer
// settles its data and tipocli. A customer with current documents keeps an empty tipocli even when
// previous-year invoices follow.
Riga_fatturato_agente &Giro::Riga(int mmcc, int ssss, bool corrente)
{
    return righe.Riga(Chiave(codage, mmcc, ssss), [&] {
        Riga_fatturato_agente n;
        n.codage = codage;
        n.nominativo = nominativo;
        n.mmcc = mmcc;
        n.ssss = ssss;
        // Without a customer table, or with the customer missing from it, the row still exists
        // with its codes and the agent's name, and its figures are not lost.
        Tabella *c = corrente ? t.clienti : t.clipre;
        if (c) {
            c->SetOrder(1);
            if (c->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && c->GetInteger("MMCC") == mmcc &&
                c->GetInteger("SSSS") == ssss)
                Dati_cliente(n, *c);
        }
        if (!corrente)
            n.tipocli = QStringLiteral("P");
        return n;
    });
}

// Adds a row with zero figures for each customer assigned to a selected agent. Here the agent
// comes from the customer's COD_AGE, while in the other phases it is the one on the document.
bool Giro::Clienti_senza_documenti()
{
    Tabella &c = *t.clienti;
    Tabella &a = *t.agenti;
    c.SetOrder(1);
    for (c.GoTop(); !c.Eof(); c.Skip()) {
        if (passo.abbandonato(
                op, [&] { return QStringLiteral(" Cliente ") + c.GetTrimString("RAG_SOC"); }, 0))
            return false;
        const int codice = c.GetInteger("COD_AGE");
        // The agent's code is its record number in agenti, so a code outside 1..RecCount has no
        // record to go to and the customer is passed over.
        if (codice < 1 || uint32_t(codice) > a.RecCount())
            continue;
        a.Go(uint32_t(codice));
        if (!Agente_selezionato(a, r.agenti))
            continue;
        codage = codice;
        nominativo = Numero_con_zeri(codice, 4) + QStringLiteral(" - ") + a.GetTrimString("NOMINATIVO").toUpper();
        const int mmcc = c.GetInteger("MMCC"), ssss = c.GetInteger("SSSS");
        righe.Riga(Chiave(codage, mmcc, ssss), [&] {
            Riga_fatturato_agente n;
            n.codage = codage;
            n.nominativo = nominativo;
            n.mmcc = mmcc;
            n.ssss = ssss;
            Dati_cliente(n, c);
            return n;
        });
    }
    return true;
}

// Sums what is left to ship on the order o stands on, line by line, with the order's own discounts
// applied to each line.
double Giro::Da_spedire(Tabella &o)
{
    Tabella &m = *t.ordmovc;
    const int numero = o.GetInteger("NUMERO");
    const QString giorno = Giorno_chiave(o.GetDate("DATA"));
    const double s1 = o.GetDouble("SCONTO1"), s2 = o.GetDouble("SCONTO2"), sp = o.GetDouble("SCONTOPAG");
    double valore = 0;
    m.SetOrder(1);
    // The soft seek stops at the order's first line or at the next key, and the loop condition
    // tells which. It is switched off at once so that later seeks on this table are exact again.
    m.SetSoftSeek(true);
    m.Seek(Numero_con_spazi(numero, 6) + giorno);
    m.SetSoftSeek(false);
    for (; !m.Eof() && m.GetInteger("NUMERO") == numero && Giorno_chiave(m.GetDate("DATA")) == giorno; m.Skip()) {
        if (Esc([&o] { return QStringLiteral(" Ordine") + Numero_e_data(o); }))
            return -1;
        const QString articolo = m.GetTrimString("ARTICOLO");
        const QString um = m.GetTrimString("UM").toUpper();
        const double qtaord = m.GetDouble("QTAORD"), qtacons = m.GetDouble("QTACONS"), importo = m.GetDouble("IMPORTO");
        static const QStringList kSpeciali = {".1", ".2", ".3", ".4", ".5"};
        // Only article lines of type "A" with an amount and a quantity left count. Codes are
        // judged by their first two characters, so ".35" is skipped like ".3".
        if (articolo.isEmpty() || kSpeciali.contains(articolo.left(2)) || um == u"SM" || um == u"OM" || um == u"IM" ||
            m.GetTrimString("TIPO").toUpper() != u"A" || qtaord <= qtacons || importo <= 0)
            continue;
        valore = Arrotonda(2, valore + Valore_da_spedire(importo, qtaord, qtacons, s1, s2, sp));
    }
    return valore;
}

// Reads the agent's orders with no date range, since an open order of any earlier day may still
// have goods to ship; the ordered amount is bounded by inizio and fine instead. In the callback,
// false stops the walk and true goes on to the next order.
bool Giro::Ordini()
{
    Tabella &o = *t.ordcli;
    const QString stati = r.parziali ? QStringLiteral("IP") : QStringLiteral("I");
    return Per_documenti_agente(o, 5, codage, {}, {}, [&](const QDate &data) {
        const QString giorno = Giorno_chiave(data);
        if (Esc([&] { return QStringLiteral(" Ordine") + Numero_e_data(o); }))
            return false;
        const double tmera = o.GetDouble("TMERA");
        const double ordinato = giorno >= inizio && giorno <= fine ? tmera : 0;
        const double da_limite = giorno >= limite && r.limite > 0 ? tmera : 0;
        double residuo = 0;
        const QString stato = o.GetTrimString("STATO").toUpper();
        // stati serves as a set of letters. The size test is needed because contains is true for
        // an empty text, and "IP" as a whole would match too.
        if (stato.size() == 1 && stati.contains(stato) && giorno <= fine) {
            residuo = Da_spedire(o);
            if (residuo < 0)
                return false;
        }
        // Leaves before Riga, so an order that adds nothing creates no row.
        if (residuo <= 0 && ordinato <= 0 && da_limite <= 0)
            return true;
        Riga_fatturato_agente &x = Riga(o.GetInteger("MMCC"), o.GetInteger("SSSS"), true);
        // The latest order day, whichever year's walk finds it.
        if (!x.datault.isValid() || data > x.datault)
            x.datault = data;
        x.residuo = Arrotonda(2, x.residuo + residuo);
        x.ordinato = Arrotonda(2, x.ordinato + ordinato);
        x.ordlim = Arrotonda(2, x.ordlim + da_limite);
        return true;
    });
}

// An invoice's value: TMERA, negated for a credit note.
double Valore_fattura(const Tabella &f, bool &nota)
{
    nota = f.GetTrimString("TIPO_CAUSA").toUpper() == u"N";
    return nota ? -f.GetDouble("TMERA") : f.GetDouble("TMERA");
}

// Credit notes do not count as a last invoice. Of several invoices on the same day the first one
// read stays, as the comparison is strict. impufa takes TGEN, while the turnover sums take TMERA,
// so the two amounts need not agree.
void Ultima_fattura(Riga_fatturato_agente &x, const Tabella &f, bool nota)
{
    const QDate data = f.GetDate("DATA");
    if (!nota && (!x.dataufa.isValid() || data > x.dataufa)) {
        x.dataufa = data;
        x.impufa = f.GetDouble("TGEN");
    }
}

bool Giro::Fatture()
{
    Tabella &f = *t.fatture;
    return Per_documenti_agente(f, 4, codage, QDate(anno, 1, 1), r.data, [&](const QDate &data) {
        if (Esc([&] { return QStringLiteral(" Fattura") + Numero_e_data(f); }))
            return false;
        bool nota = false;
        const double valore = Valore_fattura(f, nota);
        if (valore == 0 || Giorno_chiave(data) < inizio)
            return true;
        Riga_fatturato_agente &x = Riga(f.GetInteger("MMCC"), f.GetInteger("SSSS"), true);
        x.fatturato = Arrotonda(2, x.fatturato + valore);
        Ultima_fattura(x, f, nota);
        return true;
    });
}

// Walks the whole previous-year table: each invoice goes into fatpre, and those up to data_pre
// into fatper too. With data_pre on 15 March, 100 invoiced on 10 March and 50 on 20 March give
// fatpre 150 and fatper 100.
bool Giro::Fatture_precedenti()
{
    Tabella &f = *t.fatpre;
    const bool finito = Per_documenti_agente(f, 4, codage, {}, {}, [&](const QDate &data) {
        if (Esc([&] { return QStringLiteral(" Ft. Prec.") + Numero_e_data(f); }))
            return false;
        bool nota = false;
        const double valore = Valore_fattura(f, nota);
        if (valore == 0)
            return true;
        const int mmcc = f.GetInteger("MMCC"), ssss = f.GetInteger("SSSS");
        Riga_fatturato_agente &x = Riga(mmcc, ssss, false);
        x.fatpre = Arrotonda(2, x.fatpre + valore);
        if (Giorno_chiave(data) <= fine_pre)
            x.fatper = Arrotonda(2, x.fatper + valore);
        marcabili.insert(Chiave(codage, mmcc, ssss));
        Ultima_fattura(x, f, nota);
        return true;
    });
    if (!finito)
        return false;
    // This agent's orders and invoices are all in: the mark on final figures.
    if (!r.escludi_fatturato)
        for (const QByteArray &k : marcabili) {
            // Each key in marcabili got its row from Riga in the walk above, so at finds it.
            Riga_fatturato_agente &x = righe.Righe().at(k);
            x.check = Calo_fatturato(x.fatturato, x.residuo, x.fatper) ? QStringLiteral("S") : QString();
        }
    // Emptied so that the next agent marks only its own rows.
    marcabili.clear();
    return true;
}

// Runs after the marks are set, so a pair met only here has not been through Calo_fatturato; it
// can still enter the contacts through ordlim.
bool Giro::Ordini_precedenti()
{
    Tabella &o = *t.ordpre;
    return Per_documenti_agente(o, 5, codage, QDate(anno - 1, 1, 1), r.data_pre, [&](const QDate &data) {
        const QString giorno = Giorno_chiave(data);
        if (Esc([&] { return QStringLiteral(" Ordine Prec.") + Numero_e_data(o); }))
            return false;
        const double tmera = o.GetDouble("TMERA");
        const double ordinato = giorno >= inizio_pre ? tmera : 0;
        const double da_limite = giorno >= limite && r.limite > 0 ? tmera : 0;
        if (ordinato == 0 && da_limite <= 0)
            return true;
        Riga_fatturato_agente &x = Riga(o.GetInteger("MMCC"), o.GetInteger("SSSS"), false);
        if (!x.datault.isValid() || data > x.datault)
            x.datault = data;
        x.ordper = Arrotonda(2, x.ordper + ordinato);
        x.ordlim = Arrotonda(2, x.ordlim + da_limite);
        return true;
    });
}

bool Giro::Agente(int codice, const QString &nome)
{
    codage = codice;
    nominativo = Numero_con_zeri(codice, 4) + QStringLiteral(" - ") + nome;
    if (!Ordini() || !Fatture())
        return false;
    // Without the previous year's tables its figures stay 0 and no fall is marked.
    if (t.fatpre && t.ordpre && (!Fatture_precedenti() || !Ordini_precedenti()))
        return false;
    return true;
}

} // namespace calcolo_agfaor

// The last two indexes sort the largest amount first by subtracting it from a constant: 500 gives
// 999999999499 and 200 gives 999999999799, so 500 precedes 200 within the agent.
Tabella_analisi Tabella_agfaor()
{
    using namespace calcolo_agfaor;
    return {QStringLiteral("_AGFAOR"),
            QStringLiteral("_AGFAOR.DBF"),
            kCampi,
            {{QStringLiteral("_AGFAOR.NTX"), QStringLiteral("STR(CODAGE,4)+STR(MMCC,4)+STR(SSSS,4)")},
             {QStringLiteral("_AGFAORC.NTX"), QStringLiteral("STR(CODAGE,4)+UPPER(RAG_SOC)")},
             {QStringLiteral("_AGFAORL.NTX"), QStringLiteral("STR(CODAGE,4)+UPPER(CAP)+UPPER(RAG_SOC)")},
             {QStringLiteral("_AGFAORF.NTX"), QStringLiteral("STR(CODAGE,4)+STR(999999999999-FATTURATO,15,2)")},
             {QStringLiteral("_AGFAORR.NTX"), QStringLiteral("STR(CODAGE,4)+STR(999999999999-RESIDUO,15,2)")}}};
}

Tabella_analisi Tabella_agchek()
{
    using namespace calcolo_agfaor;
    return {QStringLiteral("_AGCHEK"),
            QStringLiteral("_AGCHEK.DBF"),
            kCampi,
            {{QStringLiteral("_AGCHEK.NTX"), QStringLiteral("STR(CODAGE,4)+UPPER(CAP)+UPPER(RAG_SOC)")}}};
}

void Riga_fatturato_agente::Scrivi(Tabella &t) const
{
    t.AppendBlank();
    t.ReplaceLong("CODAGE", codage);
    t.ReplaceString("NOMINATIVO", nominativo);
    t.ReplaceLong("MMCC", mmcc);
    t.ReplaceLong("SSSS", ssss);
    t.ReplaceString("RAG_SOC", rag_soc);
    t.ReplaceLong("RECCLI", reccli);
    t.ReplaceDouble("RESIDUO", residuo);
    t.ReplaceDouble("FATTURATO", fatturato);
    t.ReplaceString("CAP", cap);
    t.ReplaceString("LOCALITA", localita);
    t.ReplaceDouble("FATPRE", fatpre);
    t.ReplaceDouble("FATPER", fatper);
    t.ReplaceString("TIPOCLI", tipocli);
    t.ReplaceString("CHECK", check);
    t.ReplaceDouble("ORDINATO", ordinato);
    t.ReplaceDouble("ORDPER", ordper);
    t.ReplaceString("STATUS", status);
    // A row without orders has no valid date, and the field of the appended record is left blank.
    if (datault.isValid())
        t.ReplaceDate("DATAULT", datault);
    t.ReplaceDouble("ORDLIM", ordlim);
    if (dataufa.isValid())
        t.ReplaceDate("DATAUFA", dataufa);
    t.ReplaceDouble("IMPUFA", impufa);
    t.ReplaceString("INDIRIZZO", indirizzo);
    t.ReplaceString("PROVINCIA", provincia);
    t.ReplaceString("TELEFONO", telefono);
    t.ReplaceString("TELUFF", teluff);
    t.ReplaceString("CELLULARE", cellulare);
    t.ReplaceString("TELEFAX", telefax);
    t.ReplaceString("EMAIL", email);
    t.Commit();
}

// With 1000 invoiced the year before, 700 invoiced plus 200 to ship is a fall of exactly 10 % and
// gives false; one cent less gives true. fatper > 0 is tested before the division, so a previous
// year at zero or below never marks. Rounding to six decimals removes floating-point noise around
// the limit.
bool Calo_fatturato(double fatturato, double residuo, double fatper)
{
    const double attuale = fatturato + residuo;
    // Compared in cents: 10 % exactly is no fall.
    return attuale < fatper && fatper > 0 && Arrotonda(6, (fatper - attuale) / fatper * 100) > 10;
}

double Valore_da_spedire(double importo, double qtaord, double qtacons, double sconto1, double sconto2,
                         double sconto_pag)
{
    if (qtaord == 0)
        return 0;
    // The quantity is 1 because importo is already the amount of the whole line. If it nets to 90,
    // with 10 ordered and 4 delivered, the result is 90 / 10 * 6 = 54.
    const double valore = Importo_riga({.modo = 2,
                                        .quantita = 1,
                                        .prezzo = importo,
                                        .sconto_doc1 = sconto1,
                                        .sconto_doc2 = sconto2,
                                        .sconto_doc3 = sconto_pag});
    return valore / qtaord * (qtaord - qtacons);
}

bool Calcola_fatturato_agenti(const Tabelle_fatturato_agenti &t, const Richiesta_fatturato_agenti &r,
                              Righe_lavoro<Riga_fatturato_agente> &righe, Avanzamento *avanzamento)
{
    using namespace calcolo_agfaor;
    Operazione_lunga op(avanzamento, QStringLiteral(" Analisi Fatturato/Ordinato "));
    op.mostra(QStringLiteral(" Selezione Agenti in corso ... "), 0);
    // The previous year's tables may be null and are then passed over.
    for (Tabella *x : {t.agenti, t.clienti, t.fatture, t.ordcli, t.ordmovc, t.fatpre, t.ordpre, t.clipre})
        if (x)
            x->Refresh();
    Giro giro(t, r, righe, op);
    if (r.tutti_clienti && !giro.Clienti_senza_documenti())
        return false;
    return Per_agenti_selezionati(*t.agenti, r.agenti, op,
                                  [&giro](int codice, const QString &nome) { return giro.Agente(codice, nome); });
}

// Changes the rows it writes: the low-order mark stays in x.check. A second call on the same rows
// would copy that mark into the contacts too.
void Scrivi_fatturato_agenti(Righe_lavoro<Riga_fatturato_agente> &righe, double limite, Tabella &agfaor,
                             Tabella &agchek, Avanzamento *avanzamento)
{
    Operazione_lunga op(avanzamento, QStringLiteral(" Analisi Fatturato/Ordinato "));
    const int n = int(righe.Righe().size());
    int fatte = 0;
    op.progresso(0, n);
    for (auto &[chiave, x] : righe.Righe()) {
        const bool poco_ordinato = limite > 0 && x.ordlim < limite;
        // The copy is written before the mark is added, so in _AGCHEK "S" stands only for the fall
        // in turnover. With limit 500 and ordlim 300, an unmarked row goes there with CHECK blank
        // and into _AGFAOR with "S".
        if (x.check == u"S" || poco_ordinato)
            x.Scrivi(agchek);
        if (poco_ordinato)
            x.check = QStringLiteral("S");
        x.Scrivi(agfaor);
        op.progresso(++fatte, n);
    }
}

} // namespace vorn
