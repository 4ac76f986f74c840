/*
 * Sums turnover, quantity, cost and gross value per article from invoice, retail and receipt lines
 * into one work row each, then builds the SQL that groups and sorts those rows. Elabora_fatturato
 * walks the articles; the label and cost functions read the article record it stands on, so that
 * record must not move before they have run. One Giro_fatturato serves the whole run: its totals
 * restart with each article, while its causals, last headers and abandonment flag persist.
 * Istruzione_artsel fills #ARTSEL, which the statement of Istruzione_risultato_fatturato reads, so
 * they must be executed in that order.
 */
#include "lib/statistiche/fatturati/fatturato_articoli.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/liste/lista_codici.h"
#include "lib/statistiche/piattaforma/percentuali.h"
#include "lib/statistiche/piattaforma/tabelle_analisi.h"

namespace vorn {

namespace {

// Stands for a missing text, so that no label has an empty part.
const QString kVuotoFat = QStringLiteral("***");

QString parte_fat(const QString &t)
{
    return t.isEmpty() ? kVuotoFat : t;
}

QString destra_fat(int n, int larghezza)
{
    return QString::number(n).rightJustified(larghezza, QLatin1Char(' '));
}

// "code / description" of a code table sought by the code padded.
QString codice_desc_fat(Tabella &t, const QString &codice, int larghezza)
{
    if (!codice.isEmpty() && t.IsOpen()) {
        t.SetOrder(1);
        // The code is padded to the width of the key, so "ab" with width 5 is sought as "AB   ".
        // The field is then compared again, so a record with another code is not taken.
        if (t.Seek(codice.toUpper().leftJustified(larghezza, QLatin1Char(' '))) &&
            t.GetTrimString("CODICE").toUpper() == codice.toUpper())
            return parte_fat(t.GetTrimString("CODICE")) + QStringLiteral(" / ") + parte_fat(t.GetTrimString("DESC"));
    }
    // An empty code, an unknown one and a closed table give the same text, so their articles fall
    // into one group.
    return kVuotoFat + QStringLiteral(" / ") + kVuotoFat;
}

// Builds the group label of the current article. The summary groups by this text alone, so two
// articles belong together exactly when their labels are equal.
QString gr1_fat(const Tabelle_fatturato &t, const Selezione_fatturato &s)
{
    Tabella &a = *t.articoli;
    const auto status = [&](const char *campo) { return codice_desc_fat(*t.tipostma, a.GetTrimString(campo), 5); };
    switch (s.raggruppa) {
    case Raggruppa_fatturato::Articolo:
        // Without a grouping the articles share one constant label, and the sort by GR1 then
        // leaves the order to GR2.
        return kVuotoFat;
    case Raggruppa_fatturato::Tipo_prodotto:
        return codice_desc_fat(*t.tipoprod, a.GetTrimString("TIPO_PROD"), 5);
    case Raggruppa_fatturato::Gruppo:
        return codice_desc_fat(*t.gruppi, a.GetTrimString("GRUPPO"), 10);
    case Raggruppa_fatturato::Fornitore: {
        const int mmcc = a.GetInteger("MMCC_FORAB"), ssss = a.GetInteger("SSSS_FORAB");
        Tabella &f = *t.fornitor;
        // The name comes first so that groups sort by it, and the code keeps apart suppliers with
        // the same name. Without a supplier, or when it is not found, the label is "*** 0/0".
        if (mmcc >= 1 && ssss >= 1 && f.IsOpen()) {
            f.SetOrder(1);
            if (f.Seek(destra_fat(mmcc, 4) + destra_fat(ssss, 4)) && f.GetInteger("MMCC") == mmcc &&
                f.GetInteger("SSSS") == ssss)
                return parte_fat(f.GetTrimString("RAG_SOC").toUpper()) + QStringLiteral(" ") +
                       Numero_con_zeri(mmcc, 4) + QStringLiteral("/") + Numero_con_zeri(ssss, 4);
        }
        return kVuotoFat + QStringLiteral(" 0/0");
    }
    case Raggruppa_fatturato::Status:
        return status("STATUS");
    case Raggruppa_fatturato::Status_a:
        return status("STATUSA");
    case Raggruppa_fatturato::Status_b:
        return status("STATUSB");
    case Raggruppa_fatturato::Status_c:
        return status("STATUSC");
    case Raggruppa_fatturato::Status_d:
        return status("STATUSD");
    case Raggruppa_fatturato::Categoria:
        return status("CATEGORIA");
    case Raggruppa_fatturato::Classe_sconto:
        // The class code itself is the label; no table is read for a description.
        return parte_fat(a.GetTrimString("CLASCONTI"));
    }
    return kVuotoFat;
}

// The label starts with the field of the chosen order, so sorting by GR2 follows that order, and
// the article's code is always part of it to tell apart articles with equal descriptions.
QString gr2_fat(const Tabella &a, int ordine)
{
    const QString codice = parte_fat(a.GetTrimString("CODICE").toUpper());
    const QString d = a.GetString("DESC");
    const QString sep = QStringLiteral(" / ");
    switch (ordine) {
    case 2:
        return parte_fat(d.trimmed().toUpper()) + sep + codice;
    case 3:
        return parte_fat(a.GetTrimString("COD_ART_FO")) + sep + parte_fat(d.trimmed()) + sep + codice;
    case 4:
        return parte_fat(a.GetTrimString("UBICAZIONE")) + sep + parte_fat(d.trimmed()) + sep + codice;
    case 6:
        return parte_fat(a.GetTrimString("CODICEBAR")) + sep + parte_fat(d.trimmed()) + sep + codice;
    default: {
        QString desc = d;
        // Only trailing blanks are cut here; leading blanks of the description stay, unlike in the
        // other orders, which trim both ends.
        while (desc.endsWith(u' '))
            desc.chop(1);
        return codice + sep + parte_fat(desc);
    }
    }
}

// Collects the article's prices, its VAT rate and its class discounts, then leaves the choice to
// Costo_articolo_analisi. A code missing from its table leaves the defaults of
// Articolo_costo_analisi in place. The result is per unit and is multiplied by the quantity in
// aggiungi.
double costo_fat(const Tabelle_fatturato &t, const Selezione_fatturato &s)
{
    if (s.costo == Scelta_costo::Nessuno)
        return 0;
    Tabella &a = *t.articoli;
    Articolo_costo_analisi c;
    c.costo_ult = a.GetDouble("COSTO_ULT");
    c.cos_med_po = a.GetDouble("COS_MED_PO");
    c.prezzo_1 = a.GetDouble("PREZZO_1");
    c.clasconti = a.GetTrimString("CLASCONTI");
    const QString iva = a.GetTrimString("ALIQUOTA");
    if (!iva.isEmpty() && t.tab_iva->IsOpen()) {
        t.tab_iva->SetOrder(1);
        if (t.tab_iva->Seek(iva.toUpper().leftJustified(4, QLatin1Char(' '))) &&
            t.tab_iva->GetTrimString("CODICE").toUpper() == iva.toUpper())
            c.aliquota = t.tab_iva->GetDouble("ALIQUOTA");
    }
    if (!c.clasconti.isEmpty() && t.tab_cls->IsOpen()) {
        t.tab_cls->SetOrder(1);
        if (t.tab_cls->Seek(c.clasconti.toUpper().leftJustified(5, QLatin1Char(' '))) &&
            t.tab_cls->GetTrimString("CODICE").toUpper() == c.clasconti.toUpper()) {
            c.classe_trovata = true;
            // Only an explicit "N" switches the class off; a blank field counts as active.
            c.classe_attiva = t.tab_cls->GetTrimString("ATTIVA").toUpper() != u"N";
            // The array counts from 0 and the fields from 1: sconti_classe[0] is SCONTOA_1 and
            // sconti_classe[5] is SCONTOA_6.
            for (int i = 0; i < 6; ++i)
                c.sconti_classe[i] = t.tab_cls->GetDouble(QStringLiteral("SCONTOA_%1").arg(i + 1).toStdString());
        }
    }
    return Costo_articolo_analisi(c, s.costo, s.scorporo_listino);
}

// An empty filter lets each article through, and codes are compared without regard to case.
bool filtri_fat(const Tabella &a, const Valori_selezione_articoli &v)
{
    const auto uguale = [&](const QString &filtro, const char *campo) {
        return filtro.isEmpty() || a.GetTrimString(campo).toUpper() == filtro.toUpper();
    };
    if (!uguale(v.categoria, "CATEGORIA") || !uguale(v.tipo_prod, "TIPO_PROD") || !uguale(v.status, "STATUS") ||
        !uguale(v.statusa, "STATUSA") || !uguale(v.statusb, "STATUSB") || !uguale(v.statusc, "STATUSC") ||
        !uguale(v.statusd, "STATUSD") || !uguale(v.gruppo, "GRUPPO"))
        return false;
    // The supplier filter is off only when both numbers are 0. With 5 and 0 an article passes only
    // if its supplier is exactly 5/0.
    if (v.mmcc == 0 && v.ssss == 0)
        return true;
    return a.GetInteger("MMCC_FORAB") == v.mmcc && a.GetInteger("SSSS_FORAB") == v.ssss;
}

// The defaults describe a causal that counts nowhere: fatturato is false for invoices and
// receipts, and the empty giacenza matches neither sign asked for by the retail lines.
struct Causale_fatturato
{
    bool fatturato = false;
    QString tipo, giacenza;
};

// The code is the record number, so it is checked against RecCount before going there. A code out
// of range or a deleted record gives the defaults.
Causale_fatturato causale_fat(Tabella &c, int codice)
{
    Causale_fatturato r;
    if (codice <= 0 || !c.IsOpen() || uint32_t(codice) > c.RecCount())
        return r;
    c.Go(uint32_t(codice));
    if (c.Eof() || c.IsDeleted())
        return r;
    r.fatturato = c.GetTrimString("FATTURATO1").toUpper() == u"S" || c.GetTrimString("FATTURATO2").toUpper() == u"S";
    r.tipo = c.GetTrimString("TIPO").toUpper();
    r.giacenza = c.GetTrimString("GIACENZA");
    return r;
}

// The causals of one walk, each read once by its record number.
class Causali_fatturato
{
public:
    explicit Causali_fatturato(Tabella &c) : m_c(c) {}
    // The reference points into m_causali, which a later call with a higher code may reallocate,
    // so it must be used before the next lookup.
    const Causale_fatturato &operator()(int codice)
    {
        if (codice <= 0)
            return m_nessuna;
        // Both vectors grow together to codice + 1 entries, so a code can serve directly as the
        // index: code 12 needs 13 entries.
        if (size_t(codice) >= m_lette.size()) {
            m_lette.resize(size_t(codice) + 1);
            m_causali.resize(size_t(codice) + 1);
        }
        if (!m_lette[size_t(codice)]) {
            m_causali[size_t(codice)] = causale_fat(m_c, codice);
            m_lette[size_t(codice)] = true;
        }
        return m_causali[size_t(codice)];
    }

private:
    Tabella &m_c;
    Causale_fatturato m_nessuna;
    std::vector<Causale_fatturato> m_causali;
    // Kept apart from the causals because an empty causal is also a valid result; without the flag
    // a missing code would be read again for each line.
    std::vector<bool> m_lette;
};

// The fields of a line table of order 2 (FATMOV, RICMOV), found once per open.
struct Campi_righe_fat
{
    FieldRef tipo{"TIPO"}, articolo{"ARTICOLO"}, data{"DATA"}, numero{"NUMERO"}, codcausa{"CODCAUSA"},
        impxfat{"IMPXFAT"}, qta{"QTA"}, prezzo{"PREZZO"}, provv{"PROVV"};
};

// A document header (FATTURE, RICEVUTE) sought by number, date and causal;
// the last one is kept, so the lines of one document seek it once.
struct Testata_fat
{
    // letta says that the key below has been sought, trovata that a header exists for it. A failed
    // search is kept as well, so the remaining lines of that document do not repeat it.
    bool letta = false, trovata = false;
    int numero = 0, cc = 0;
    QDate d;
    QString sigla;
    int agente = 0, mmcc = 0, ssss = 0, stato = 0;
};

// The state of one walk.
class Giro_fatturato
{
public:
    // Keeps references to its arguments, the message function included, so they must live as long
    // as the walk.
    Giro_fatturato(const Tabelle_fatturato &t, const Selezione_fatturato &s, Operazione_lunga &op,
                   const std::function<void(const QString &)> &messaggio)
        : m_t(t), m_s(s), m_op(op), m_messaggio(messaggio), m_causali(*t.causamag), m_da(s.da.toString(u"yyyyMMdd")),
          m_sigla(s.sigla.toUpper())
    {
    }

    bool abbandonato = false;
    // Set by the caller for each article; azzera leaves it alone.
    double cos = 0; // the article's unit cost
    QDate ultima;
    // fatcos repeats the turnover only for articles with a cost, so that the margin sets costs
    // against the turnover they belong to. pro and lor feed TOTPRO and TOTLOR.
    double fat = 0, qta = 0, tcos = 0, fatcos = 0, pro = 0, lor = 0;

    void azzera()
    {
        ultima = {};
        fat = qta = tcos = fatcos = pro = lor = 0;
    }

    // testo() gives the text of the poll, made only when the bar is shown.
    template <class T> bool esc(const T &testo)
    {
        // After the first confirmation each later call answers true without asking again, which
        // lets the nested loops unwind up to Elabora_fatturato.
        if (abbandonato)
            return true;
        if (m_passo.abbandonato(m_op, testo, 1))
            abbandonato = true;
        return abbandonato;
    }

    // A customer that passes the status and category lists.
    bool cliente_ok(int mmcc, int ssss)
    {
        // With both lists empty no customer is looked up, so lines without a customer count too.
        // Once a list is set, a line with no customer or an unknown one is refused.
        if (m_s.clista.isEmpty() && m_s.clicat.isEmpty())
            return true;
        if (mmcc <= 0 || ssss <= 0)
            return false;
        Tabella &c = *m_t.clienti;
        c.SetOrder(1);
        if (!c.Seek(destra_fat(mmcc, 4) + destra_fat(ssss, 4)) || c.GetInteger("MMCC") != mmcc ||
            c.GetInteger("SSSS") != ssss)
            return false;
        return Codice_in_lista(m_s.clista, c.GetTrimString("STATUS")) &&
               Codice_in_lista(m_s.clicat, c.GetTrimString("CATEGORIA"));
    }

    // Adds one line to the totals; segno is -1 for credit notes and returns. A return of 2 pieces
    // at price 10 with a net value of 18 and a unit cost of 5 adds -18 to fat, -2 to qta, -20 to
    // lor, -10 to tcos and -18 to fatcos.
    void aggiungi(double v, double q, double prezzo, const QDate &d, double segno)
    {
        if (m_s.escludi_zero && v == 0)
            return;
        const double g = Arrotonda(2, prezzo * q);
        fat = Arrotonda(2, fat + segno * v);
        qta += segno * q;
        lor = Arrotonda(2, lor + segno * g);
        if (cos != 0) {
            tcos += segno * cos * q;
            fatcos = Arrotonda(2, fatcos + segno * v);
        }
        // An invalid QDate compares lower than a valid one, so the first line sets the date.
        // Credit notes and returns move it as well.
        if (d > ultima)
            ultima = d;
    }

    // The article's lines of order 2 (TIPO + article + date) from the
    // period's first day to its last, each under a turnover causal handed
    // to riga with its number, date and causal; Esc polled per line.
    template <class F>
    void righe_periodo(Tabella &r, const Campi_righe_fat &f, const QString &codice, const QString &testo, F &&riga)
    {
        r.SetOrder(2);
        r.SetSoftSeek(true);
        // The key ends with the first day as yyyymmdd, so the soft seek skips the article's
        // earlier lines and lands on the first one of the period, or on whatever follows it.
        r.Seek(QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' ')) + m_da);
        r.SetSoftSeek(false);
        for (; !r.Eof(); r.Skip()) {
            if (r.GetTrimString(f.tipo) != u"A" || r.GetTrimString(f.articolo).toUpper() != codice)
                break;
            const QDate d = r.GetDate(f.data);
            // Within an article the lines are in date order, so the first one past the last day
            // ends the search.
            if (d > m_s.a)
                break;
            const int numero = r.GetInteger(f.numero), cc = r.GetInteger(f.codcausa);
            const Causale_fatturato &c = m_causali(cc);
            if (esc([&] {
                    return testo + QString::number(numero) + QStringLiteral(" del ") + d.toString(u"dd.MM.yyyy");
                }))
                return;
            if (c.fatturato && d >= m_s.da)
                riga(numero, d, cc, c);
        }
    }

    // The header of a line (number right-aligned in 6, date, causal in 3),
    // read through t when it is not the one read last.
    template <class F>
    static const Testata_fat &testata_fat(Tabella &h, Testata_fat &t, int numero, const QDate &d, int cc, F &&leggi)
    {
        // Lines of one document usually follow each other under different articles or repeat
        // within one; an equal key returns the kept header without a seek.
        if (t.letta && t.numero == numero && t.d == d && t.cc == cc)
            return t;
        t = Testata_fat{};
        t.letta = true;
        t.numero = numero;
        t.d = d;
        t.cc = cc;
        h.SetOrder(1);
        // Number 123 of 5 March 2024 with causal 7 is sought as "   12320240305  7". The three
        // fields are then compared with the record found.
        t.trovata = h.Seek(destra_fat(numero, 6) + d.toString(u"yyyyMMdd") + destra_fat(cc, 3)) &&
                    h.GetInteger("NUMERO") == numero && h.GetDate("DATA") == d && h.GetInteger("CODCAUSA") == cc;
        // A header that is not found keeps its zeros and empty texts, since leggi is not called.
        if (t.trovata)
            leggi(t);
        return t;
    }

    // Adds the article's invoice lines that pass the prefix, agent and customer filters. A line
    // whose header is not found carries an empty prefix, agent 0 and customer 0/0, so it counts
    // only when none of these filters is set.
    void fatture(const QString &codice)
    {
        Tabella &r = *m_t.fatmov;
        const Campi_righe_fat &f = m_campi_fatmov;
        righe_periodo(r, f, codice, QStringLiteral(" Documento N° "),
                      [&](int numero, const QDate &d, int cc, const Causale_fatturato &c) {
                          Tabella &h = *m_t.fatture;
                          const Testata_fat &t = testata_fat(h, m_fattura, numero, d, cc, [&](Testata_fat &l) {
                              l.sigla = h.GetTrimString("SIGLA").toUpper();
                              l.agente = h.GetInteger("CODAGE");
                              l.mmcc = h.GetInteger("MMCC");
                              l.ssss = h.GetInteger("SSSS");
                          });
                          if ((!m_sigla.isEmpty() && m_sigla != t.sigla) ||
                              (m_s.agente != 0 && m_s.agente != t.agente) || !cliente_ok(t.mmcc, t.ssss))
                              return;
                          const double v = r.GetDouble(f.impxfat);
                          if (m_s.escludi_zero && v == 0)
                              return;
                          // A causal of type "N" turns the line negative, in turnover and quantity
                          // alike.
                          const double segno = c.tipo == u"N" ? -1 : 1;
                          aggiungi(v, r.GetDouble(f.qta), r.GetDouble(f.prezzo), d, segno);
                          const double provv = r.GetDouble(f.provv);
                          // Worked out on the signed value, so a credit note takes back what its
                          // invoice added. Both the share and the running sum are rounded to
                          // cents.
                          if (provv > 0 && v != 0)
                              pro = Arrotonda(2, pro + Arrotonda(2, Calcola_percentuale(2, segno * v, provv)));
                      });
    }

    // Adds the article's retail lines, sales (TIPOMOV "V") or returns ("J"), in one pass each.
    // Customer data stands on the line itself, so no header is sought.
    void dettaglio(const QString &codice, bool resi)
    {
        Tabella &r = *m_t.movdet;
        r.SetOrder(4);
        const QString tipo = resi ? QStringLiteral("J") : QStringLiteral("V");
        r.SetSoftSeek(true);
        r.Seek(QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' ')) + tipo);
        r.SetSoftSeek(false);
        for (; !r.Eof(); r.Skip()) {
            if (r.GetTrimString("TIPO") != u"A" || r.GetTrimString("ARTICOLO").toUpper() != codice ||
                r.GetTrimString("TIPOMOV").toUpper() != tipo)
                break;
            const QDate d = r.GetDate("DATA_REG");
            const Causale_fatturato &c = m_causali(r.GetInteger("CAUSALE"));
            if (esc([&] {
                    return (resi ? QStringLiteral(" Reso Vendita N° ") : QStringLiteral(" Vendita N° ")) +
                           QString::number(r.GetInteger("N_REGISTRA")) + QStringLiteral(" del ") +
                           d.toString(u"dd.MM.yyyy");
                }))
                return;
            // Retail lines are chosen by the causal's stock sign, "-" for a sale and "+" for a
            // return, not by its turnover flag. The seek key holds no date, so a line outside the
            // period is skipped and the loop goes on.
            if (c.giacenza != (resi ? u"+" : u"-") || d < m_s.da || d > m_s.a)
                continue;
            if (!cliente_ok(r.GetInteger("MMCC"), r.GetInteger("SSSS")))
                continue;
            aggiungi(r.GetDouble("IMPORTONET"), r.GetDouble("QTA"), r.GetDouble("PREZZO"), d, resi ? -1 : 1);
        }
    }

    void ricevute(const QString &codice)
    {
        Tabella &r = *m_t.ricmov;
        const Campi_righe_fat &f = m_campi_ricmov;
        righe_periodo(r, f, codice, QStringLiteral(" Ricevuta N° "),
                      [&](int numero, const QDate &d, int cc, const Causale_fatturato &) {
                          Tabella &h = *m_t.ricevute;
                          const Testata_fat &t = testata_fat(h, m_ricevuta, numero, d, cc, [&](Testata_fat &l) {
                              l.stato = h.GetInteger("STATO");
                              l.sigla = h.GetTrimString("SIGLA").toUpper();
                              l.mmcc = h.GetInteger("MMCC");
                              l.ssss = h.GetInteger("SSSS");
                          });
                          // A receipt line without its header is reported and left out. The kept
                          // header saves the seek but not the message, which is repeated for each
                          // such line.
                          if (!t.trovata) {
                              if (m_messaggio)
                                  m_messaggio(QStringLiteral("ATTENZIONE ! Ricevuta n° ") + QString::number(numero) +
                                              QStringLiteral(" del ") + d.toString(u"dd.MM.yyyy") +
                                              QStringLiteral(" inesistente."));
                              return;
                          }
                          // Only receipts with STATO below 1 count, and they are always added with
                          // a positive sign.
                          if (t.stato >= 1 || (!m_sigla.isEmpty() && m_sigla != t.sigla) || !cliente_ok(t.mmcc, t.ssss))
                              return;
                          aggiungi(r.GetDouble(f.impxfat), r.GetDouble(f.qta), r.GetDouble(f.prezzo), d, 1);
                      });
    }

private:
    const Tabelle_fatturato &m_t;
    const Selezione_fatturato &m_s;
    Operazione_lunga &m_op;
    const std::function<void(const QString &)> &m_messaggio;
    Passo_operazione m_passo;
    Causali_fatturato m_causali;
    const QString m_da, m_sigla; // the first day as "yyyymmdd", the prefix in capitals
    Campi_righe_fat m_campi_fatmov, m_campi_ricmov;
    // One kept header for each table: the same number, date and causal may occur in both.
    Testata_fat m_fattura, m_ricevuta;
};

} // namespace

// The field names must match the FieldRefs in Elabora_fatturato and the columns in
// Istruzione_artsel. SENZACOSTO is a number so that the summary can add it up to a count of
// articles.
const Tabella_analisi &Tabella_artxfat()
{
    static const Tabella_analisi t{QStringLiteral("_ARTXFAT"),
                                   QStringLiteral("_ARTXFAT.DBF"),
                                   {{"GR1", 'C', 100, 0},
                                    {"GR2", 'C', 100, 0},
                                    {"DATAULTIMA", 'D', 8, 0},
                                    {"TOTFAT", 'N', 15, 2},
                                    {"TOTQTA", 'N', 13, 3},
                                    {"TOTCOS", 'N', 15, 2},
                                    {"TOTFATCOS", 'N', 15, 2},
                                    {"SENZACOSTO", 'N', 6, 0},
                                    {"TOTPRO", 'N', 15, 2},
                                    {"TOTLOR", 'N', 15, 2}},
                                   {}};
    return t;
}

Esito_fatturato Elabora_fatturato(const Tabelle_fatturato &t, const Selezione_fatturato &s, Tabella &lavoro,
                                  Avanzamento *avanzamento, const std::function<void(const QString &)> &messaggio)
{
    Esito_fatturato e;
    Operazione_lunga op(avanzamento, QStringLiteral(" Analisi Fatturato "));
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    Giro_fatturato g(t, s, op, messaggio);
    Tabella &a = *t.articoli;
    const int ordine = s.articoli.ordine;
    // The field the range is compared with. It must be the one that leads the index chosen by
    // ordine, because the loop stops at the first value beyond the range.
    const std::string campo = s.articoli.campo.toStdString();
    const QString primo = s.articoli.da.trimmed().toUpper(), ultimo = s.articoli.a.trimmed().toUpper();
    const bool con_agente = s.agente != 0;
    struct
    {
        FieldRef gr1{"GR1"}, gr2{"GR2"}, dataultima{"DATAULTIMA"}, totfat{"TOTFAT"}, totqta{"TOTQTA"}, totcos{"TOTCOS"},
            totfatcos{"TOTFATCOS"}, senzacosto{"SENZACOSTO"}, totpro{"TOTPRO"}, totlor{"TOTLOR"};
    } f;
    a.Refresh();
    a.SetOrder(ordine);
    a.SetSoftSeek(true);
    if (primo.isEmpty())
        a.GoTop();
    else
        a.Seek(primo);
    a.SetSoftSeek(false);
    for (; !a.Eof(); a.Skip()) {
        const QString chiave = a.GetTrimString(campo).toUpper();
        // A plain text comparison on the whole value: with an upper end of "B", the article "B1"
        // is already beyond it.
        if (!ultimo.isEmpty() && chiave > ultimo)
            break;
        if (g.esc([&] { return QStringLiteral(" Elaborazione in corso ... Codice ") + chiave; }))
            break;
        if (chiave < primo || !filtri_fat(a, s.articoli))
            continue;
        const QString codice = a.GetTrimString("CODICE").toUpper();
        g.cos = costo_fat(t, s);
        const QString gr1 = gr1_fat(t, s), gr2 = gr2_fat(a, ordine);
        g.azzera();
        const Documenti_fatturato d = s.documenti;
        if (d == Documenti_fatturato::Tutti || d == Documenti_fatturato::Fatture)
            g.fatture(codice);
        // Neither of these two sources is filtered by agent in the walker, so a request for one
        // agent takes invoices alone.
        if (!con_agente && (d == Documenti_fatturato::Tutti || d == Documenti_fatturato::Vendite_dettaglio)) {
            g.dettaglio(codice, false);
            g.dettaglio(codice, true);
        }
        if (!con_agente && (d == Documenti_fatturato::Tutti || d == Documenti_fatturato::Ricevute))
            g.ricevute(codice);
        // The row is written once, whole; an abandoned article keeps its texts alone.
        lavoro.AppendBlank();
        lavoro.ReplaceString(f.gr1, gr1);
        lavoro.ReplaceString(f.gr2, gr2);
        // The totals of an interrupted article are partial, so they are not written, and it enters
        // neither e.totale nor e.articoli.
        if (g.abbandonato) {
            lavoro.Commit();
            break;
        }
        // An article without movement keeps its row with the two labels alone; the statements can
        // leave it out with solo_movimentati.
        if (g.fat != 0 || g.qta != 0) {
            if (g.ultima.isValid())
                lavoro.ReplaceDate(f.dataultima, g.ultima);
            lavoro.ReplaceDouble(f.totfat, g.fat);
            lavoro.ReplaceDouble(f.totqta, g.qta);
            lavoro.ReplaceDouble(f.totcos, g.tcos);
            lavoro.ReplaceDouble(f.totfatcos, g.fatcos);
            // 1 only when a cost was asked for and the article has none, so a run without costs
            // reports no article as lacking one.
            lavoro.ReplaceDouble(f.senzacosto, g.cos == 0 && s.costo != Scelta_costo::Nessuno ? 1 : 0);
            lavoro.ReplaceDouble(f.totpro, g.pro);
            lavoro.ReplaceDouble(f.totlor, g.lor);
            e.totale = Arrotonda(2, e.totale + g.fat);
        }
        lavoro.Commit();
        ++e.articoli;
    }
    e.abbandonato = g.abbandonato;
    return e;
}

// Returns the statement in pieces that end with a blank, so they can be joined as they are.
// artxfat goes into the text as a table name and cannot be a bound value. The summary has no GR2,
// as its articles are merged by GR1.
std::vector<QString> Istruzione_artsel(const QString &artxfat, bool riepilogo, bool solo_movimentati)
{
    std::vector<QString> r;
    if (riepilogo) {
        r = {QStringLiteral("SELECT GR1, "),
             QStringLiteral("MAX(DATAULTIMA) AS DATAULTIMA,SUM(TOTFAT) AS TOTFAT,SUM(TOTQTA) AS TOTQTA, "),
             QStringLiteral("SUM(TOTCOS) AS TOTCOS,SUM(TOTFATCOS) AS TOTFATCOS,SUM(TOTPRO) AS TOTPRO, "),
             QStringLiteral("SUM(TOTLOR) AS TOTLOR,SUM(SENZACOSTO) AS SENZACOSTO ")};
    } else {
        r = {QStringLiteral("SELECT GR1,GR2,DATAULTIMA,TOTFAT,TOTQTA,TOTCOS,TOTFATCOS, "),
             QStringLiteral("TOTPRO,TOTLOR,SENZACOSTO ")};
    }
    r.push_back(QStringLiteral("INTO #ARTSEL "));
    r.push_back(QStringLiteral("FROM ") + artxfat + QStringLiteral(" "));
    if (solo_movimentati)
        r.push_back(QStringLiteral("WHERE TOTFAT<>0 "));
    if (riepilogo) {
        r.push_back(QStringLiteral("GROUP BY GR1 "));
        r.push_back(QStringLiteral("ORDER BY GR1 "));
    } else {
        r.push_back(QStringLiteral("ORDER BY GR1,GR2 "));
    }
    return r;
}

QString Margine_fatturato_sql()
{
    // Cut to two decimals after adding 0.0049 to the size, so that -20 stays
    // -20: added to the signed value it would make a -20 margin -19.99.
    const QString m = Scostamento_sql(QStringLiteral("TOTFATCOS"), QStringLiteral("(TOTCOS+TOTPRO)"));
    // Both signs are rounded by size: 12.348 becomes Truncate(12.3529, 2) = 12.35, and -12.348
    // becomes -12.35.
    return QStringLiteral("IIF(") + m + QStringLiteral("<0,-Truncate(0.0049-") + m + QStringLiteral(",2),Truncate(") +
           m + QStringLiteral("+0.0049,2))");
}

std::vector<QString> Istruzione_risultato_fatturato(bool riepilogo, bool solo_movimentati, int ordine)
{
    // The IIF tests keep the divisions away from zero. SCONTO is what the turnover lacks to the
    // gross value: 90 on 100 gives 100 - 90 = 10.
    std::vector<QString> r{
        riepilogo ? QStringLiteral("SELECT GR1, ") : QStringLiteral("SELECT GR1,GR2, "),
        QStringLiteral("DATAULTIMA,TOTFAT,TOTQTA,TOTCOS,TOTFATCOS,TOTPRO,TOTLOR,SENZACOSTO, "),
        Margine_fatturato_sql() + QStringLiteral(" AS MARGINE, "),
        QStringLiteral("IIF(TOTFAT>0 AND TOTQTA>0,Truncate(TOTFAT/TOTQTA,2),0) AS PREMED, "),
        QStringLiteral("IIF(TOTCOS>0 AND TOTQTA>0,Truncate(TOTCOS/TOTQTA,2),0) AS COSTO, "),
        QStringLiteral("IIF(TOTFAT<>0 AND TOTLOR<>0,100-Truncate(TOTFAT/TOTLOR*100,2),0) AS SCONTO "),
        QStringLiteral("FROM #ARTSEL ")};
    // Needed again after the summary: two articles with 50 and -50 both pass the first filter, but
    // their group sums to 0.
    if (solo_movimentati)
        r.push_back(QStringLiteral("WHERE TOTFAT<>0 "));
    // The position of MARGINE among the selected columns: nine stand before it in the summary, ten
    // with GR2. A column added or removed ahead of it moves these numbers.
    const QString margine = riepilogo ? QStringLiteral("10") : QStringLiteral("11");
    QString suffisso;
    switch (ordine) {
    case 1:
        suffisso = QStringLiteral("TOTFAT DESC ");
        break;
    case 2:
        suffisso = QStringLiteral("TOTFAT ASC ");
        break;
    case 3:
        suffisso = margine + QStringLiteral(" DESC ");
        break;
    case 4:
        suffisso = margine + QStringLiteral(" ASC ");
        break;
    default:
        suffisso = riepilogo ? QStringLiteral("GR1 ") : QStringLiteral("GR2 ");
    }
    // In the detail the chosen order applies inside each group, as GR1 always leads; in the
    // summary it sorts the groups themselves.
    r.push_back((riepilogo ? QStringLiteral("ORDER BY ") : QStringLiteral("ORDER BY GR1,")) + suffisso);
    return r;
}

QString Nome_raggruppamento(Raggruppa_fatturato r)
{
    // Indexed by the numeric value of the enum, so the texts must stay in its order, and a new
    // value needs its text here or the read runs past the array.
    static const char *const nomi[] = {"Articolo", "Tipo prodotto", "Gruppo",          "Fornitore",
                                       "Status",   "Status A",      "Status B",        "Status C",
                                       "Status D", "Categoria",     "Classe di Sconto"};
    return QString::fromLatin1(nomi[int(r)]);
}

} // namespace vorn
