/*
 * Keeps the totals of a counter sale while its lines change, and turns the finished sale into a
 * stock movement or an invoice. Metti and Togli add and subtract a line's amounts in the totals
 * and in the summary by VAT rate, so whatever those amounts depend on may change only between a
 * Togli and a Metti. Calcolo_totali then derives discounts, taxable amount and VAT, rebuilding the
 * summary when the document discount changes. The Riempi functions copy the lines into an engine,
 * new or loaded, and the Conferma functions fill one and save it. Scale barcodes and the INI
 * settings are handled here too.
 */
#include "lib/registrazioni/vendita_banco.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/base/file_cassa.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"

#include <cmath>
#include <map>
#include <memory>

namespace vorn {

const QString Messaggio_aliquote_banco =
    QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di dieci aliquote IVA per documento.\n\nRiga non "
                   "inserita.");

namespace {

// Rates are compared by their two-decimal text, not as doubles, so binary noise cannot open a
// second row for the same rate. The same text labels the rate in Riepilogo_totali_banco.
QString chiaveAliquota(double aliquota)
{
    return Arrotonda_testo(2, aliquota).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Lines in unit "SM" and guarantee lines stay in the document but count in neither the totals nor
// the VAT summary.
bool esclusaBanco(const QString &um, bool garanzia)
{
    return um.trimmed().toUpper() == u"SM" || garanzia;
}

// The calls in mode 1 pass no document discount and give a line's gross amount; the calls in mode
// 2 pass it and give the discounted one.
double importoBanco(const QString &articolo, double qta, double prezzo, double s1, double s2, double s3,
                    double sconto_documento, int modo)
{
    return Importo_riga({.modo = modo,
                         .articolo = articolo,
                         .quantita = qta,
                         .prezzo = prezzo,
                         .sconto1 = s1,
                         .sconto2 = s2,
                         .sconto3 = s3,
                         .sconto_doc1 = sconto_documento});
}

// Only lines of type "A" earn points: 10.00 with imppunto 4 gives 2.5. Togli subtracts the same
// calculation, so importo and imppunto must still be those that Metti counted.
double puntiRiga(const Riga_banco &r)
{
    if (r.tipo.trimmed().toUpper() == u"A" && r.imppunto > 0 && r.importo != 0)
        return Arrotonda(4, r.importo / r.imppunto);
    return 0;
}

// A line with VAT under a split-payment code (TAB_IVA IVANO 1): such a sale is
// not made here; false after the message.
bool Senza_split_banco(const Vendita_banco &v, Tabella &tab_iva)
{
    tab_iva.Refresh();
    for (const Riga_banco &r : v.Righe()) {
        // Lines that carry no VAT amount cannot make the sale a split-payment one.
        if (r.eliminato || r.aliquota <= 0 || esclusaBanco(r.um, r.garanzia) || (r.impiva == 0 && r.importo == 0))
            continue;
        const QString codice = r.iva.trimmed().toUpper();
        // The walk goes by record number, so the table's current order does not matter. A match
        // whose IVANO is not 1 does not end it: a second live record with the same code can still
        // block the sale.
        for (uint32_t i = 1; i <= tab_iva.RecCount() && !codice.isEmpty(); ++i) {
            tab_iva.Go(i);
            if (!tab_iva.IsDeleted() && tab_iva.GetTrimString("CODICE").toUpper() == codice &&
                tab_iva.GetInteger("IVANO") == 1) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumento con Iva Art. 17/TER DPR 633/72 (Split "
                                                "Payment)\n\nImpossibile emettere documenti da questa gestione."));
                return false;
            }
        }
    }
    return true;
}

} // namespace

// The order of the tests decides mixed cases: a ".3" line is descriptive whatever its unit, and a
// charge in unit "SM" or under guarantee is excluded rather than counted as a charge.
Classe_riga_banco Classe_riga(const Riga_banco &r)
{
    if (r.articolo.trimmed().left(2) == u".3")
        return Classe_riga_banco::Descrittiva;
    if (esclusaBanco(r.um, r.garanzia))
        return Classe_riga_banco::Esclusa;
    if (r.tipocodice == 1)
        return Classe_riga_banco::Spesa;
    return Classe_riga_banco::Merce;
}

// The amount of such a charge is entered directly, so it must not be recalculated from quantity
// and price.
bool Spesa_a_importo(const Riga_banco &r)
{
    return r.tipocodice == 1 && r.tipoinp == 1;
}

// Lets Metti ask whether a rate fits before any total has moved. A rate already present is
// accepted even when the table is full.
bool Riepilogo_iva_banco::Accetta(double aliquota) const
{
    const QString chiave = chiaveAliquota(aliquota);
    for (const Aliquota_banco &a : m_righe)
        if (a.chiave == chiave)
            return true;
    return int(m_righe.size()) < Massimo_aliquote_banco;
}

// Adds a line to the row of its rate, or takes it off when aggiungi is false. A row emptied this
// way stays with zero amounts until Azzera; Cambia_riga depends on that to put a line back.
bool Riepilogo_iva_banco::Registra(const QString &um, bool garanzia, bool aggiungi, bool spesa, double aliquota,
                                   double netto, double importo)
{
    // Excluded lines succeed without opening a row, so they never use up one of the allowed rates.
    if (esclusaBanco(um, garanzia))
        return true;
    const QString chiave = chiaveAliquota(aliquota);
    Aliquota_banco *riga = nullptr;
    for (Aliquota_banco &a : m_righe)
        if (a.chiave == chiave)
            riga = &a;
    if (!riga) {
        if (int(m_righe.size()) >= Massimo_aliquote_banco)
            return false;
        m_righe.push_back({.chiave = chiave, .aliquota = aliquota});
        // The pointer is taken after push_back, which may move the rows in memory.
        riga = &m_righe.back();
    }
    const double a = aggiungi ? importo : -importo;
    const double n = aggiungi ? netto : -netto;
    if (spesa) {
        riga->spese = Arrotonda(2, riga->spese + a);
    } else {
        riga->merce = Arrotonda(2, riga->merce + a);
        // The discount is the gap between gross and net: importo 100 and netto 90 give merce 100,
        // sconto 10 and merce_netta 90. Charges have no such gap and go to spese whole.
        riga->sconto = Arrotonda(2, riga->sconto + (a - n));
    }
    riga->merce_netta = Arrotonda(2, riga->merce - riga->sconto);
    riga->imponibile = Arrotonda(2, riga->merce_netta + riga->spese);
    // VAT is worked out on the rate's accumulated taxable amount, not added up line by line, so it
    // is rounded once. Two lines of 0.11 at 22 give 0.05 on 0.22, where separate rounding would
    // give 0.02 twice.
    riga->iva = riga->aliquota > 0 ? Calcola_percentuale(2, riga->imponibile, riga->aliquota) : 0;
    return true;
}

// A discount by value is VAT-included in a sale and net in an invoice, so no discount is carried
// across the change of kind. The rounding is kept. The full recalculation is needed because every
// goods line's netto still holds the old discount.
void Vendita_banco::Cambia_tipo(QChar tipo)
{
    m_tipo = tipo;
    m_totali.sconto_documento = 0;
    m_totali.sconto_valore_netto = 0;
    m_totali.sconto_valore_ivato = 0;
    m_totali.modo_sconto = Modo_sconto_banco::Nessuno;
    Calcolo_totali(true);
}

// The line goes in first because Metti works by index and fills in its amounts. Metti refuses
// before touching any total, so removing the line again is all the undoing needed.
bool Vendita_banco::Aggiungi_riga(const Riga_banco &r, QString *errore)
{
    m_righe.push_back(r);
    if (Metti(int(m_righe.size()) - 1, errore))
        return true;
    m_righe.pop_back();
    return false;
}

// Subtracts the amounts stored in the line, so it must run before the line is edited or marked
// deleted. Descriptive and deleted lines were never counted and are left alone. The line itself
// stays in the list.
void Vendita_banco::Togli(int i)
{
    Riga_banco &r = m_righe.at(size_t(i));
    const Classe_riga_banco k = Classe_riga(r);
    if (k == Classe_riga_banco::Descrittiva || r.eliminato)
        return;
    Totali_banco &t = m_totali;
    if (k == Classe_riga_banco::Spesa) {
        t.spese_ivato = Arrotonda(2, t.spese_ivato - r.impiva);
        t.spese = Arrotonda(2, t.spese - r.importo);
    } else if (k == Classe_riga_banco::Merce) {
        t.merce_ivato = Arrotonda(2, t.merce_ivato - r.impiva);
        t.merce = Arrotonda(2, t.merce - r.importo);
        t.punti = Arrotonda(4, t.punti - puntiRiga(r));
    }
    m_riepilogo.Registra(r.um, r.garanzia, false, k == Classe_riga_banco::Spesa, r.aliquota, r.netto, r.importo);
    Calcolo_totali(false);
}

// Calculates the line's amounts and counts it in. The line must not be counted already: on an
// existing line a Togli has to come first.
bool Vendita_banco::Metti(int i, QString *errore)
{
    Riga_banco &r = m_righe.at(size_t(i));
    const Classe_riga_banco k = Classe_riga(r);
    if (k == Classe_riga_banco::Descrittiva || r.eliminato)
        return true;
    // Checked before the line or a total changes, which lets Aggiungi_riga, Cambia_riga and
    // Segna_eliminata back out simply. Excluded lines need no rate.
    if (k != Classe_riga_banco::Esclusa && !m_riepilogo.Accetta(r.aliquota)) {
        if (errore)
            *errore = Messaggio_aliquote_banco;
        return false;
    }
    const bool articolo = r.tipo.trimmed().toUpper() == u"A";
    Totali_banco &t = m_totali;
    // Here importo and impiva stay as entered; only netto and lp_importo are set.
    if (k == Classe_riga_banco::Spesa && Spesa_a_importo(r)) {
        r.netto = r.importo;
        r.lp_importo = 0;
    } else {
        // The same quantity and line discounts are applied to each price of the line: prezzo feeds
        // the net totals, preiva the VAT-included ones.
        r.importo = importoBanco(r.articolo, r.qta, r.prezzo, r.sconto1, r.sconto2, r.scontolist, 0, 1);
        r.impiva = importoBanco(r.articolo, r.qta, r.preiva, r.sconto1, r.sconto2, r.scontolist, 0, 1);
        r.importoiva = importoBanco(r.articolo, r.qta, r.prezzoiva, r.sconto1, r.sconto2, r.scontolist, 0, 1);
        r.lp_importo =
            articolo ? importoBanco(r.articolo, r.qta, r.lp_prezzo, r.lp_sconto1, r.lp_sconto2, r.lp_scontol, 0, 1) : 0;
        // An excluded line still shows its own amounts, but its netto is 0.
        if (k == Classe_riga_banco::Esclusa)
            r.netto = 0;
        else if (k == Classe_riga_banco::Spesa)
            r.netto = r.importo; // the document discount never reaches a charge
        else
            r.netto =
                importoBanco(r.articolo, r.qta, r.prezzo, r.sconto1, r.sconto2, r.scontolist, t.sconto_documento, 2);
    }
    if (k == Classe_riga_banco::Spesa) {
        t.spese_ivato = Arrotonda(2, t.spese_ivato + r.impiva);
        t.spese = Arrotonda(2, t.spese + r.importo);
    } else if (k == Classe_riga_banco::Merce) {
        t.merce_ivato = Arrotonda(2, t.merce_ivato + r.impiva);
        t.merce = Arrotonda(2, t.merce + r.importo);
        t.punti = Arrotonda(4, t.punti + puntiRiga(r));
    }
    m_riepilogo.Registra(r.um, r.garanzia, true, k == Classe_riga_banco::Spesa, r.aliquota, r.netto, r.importo);
    Calcolo_totali(false);
    return true;
}

// Takes the line out with its old values, lets cambia edit it and counts it in again. On a refusal
// the line and the totals return to what they were.
bool Vendita_banco::Cambia_riga(int i, const std::function<void(Riga_banco &)> &cambia, QString *errore)
{
    Riga_banco &r = m_righe.at(size_t(i));
    const Riga_banco prima = r;
    Togli(i);
    cambia(r);
    if (Metti(i, errore))
        return true;
    r = prima;
    // This second Metti is not refused: Togli left the old rate's row in the summary, so Accetta
    // finds it even when the table is full.
    Metti(i);
    return false;
}

// The flag and the totals must move in the right order, because Togli and Metti both ignore a line
// marked deleted. So Togli runs before the flag is set, and Metti after it is cleared. Marking a
// line with the state it already has changes nothing, which keeps it from being subtracted twice.
bool Vendita_banco::Segna_eliminata(int i, bool eliminata, QString *errore)
{
    Riga_banco &r = m_righe.at(size_t(i));
    if (r.eliminato == eliminata)
        return true;
    if (eliminata) {
        Togli(i);
        r.eliminato = true;
        return true;
    }
    r.eliminato = false;
    if (Metti(i, errore))
        return true;
    r.eliminato = true;
    return false;
}

// Derives discount and totals from the running amounts. With ricalcola it also reworks every
// line's netto and rebuilds the VAT summary, which is needed whenever the document discount
// changes; without it the summary is taken as Metti and Togli left it.
void Vendita_banco::Calcolo_totali(bool ricalcola)
{
    Totali_banco &t = m_totali;
    const double G = t.merce_ivato, N = t.merce;
    double g1 = G;
    // A percentage comes first, and a discount by value becomes one: with G 200 and a discount of
    // 15, g1 is 185 and p is 7.5. As p is stored in sconto_documento, later calls take this
    // branch, and the discount then follows the goods: with G at 300 it is 22.50.
    if (t.sconto_documento > 0) {
        // The total passes through the line routine as one unit at price G, so the document
        // discount is applied by the same calculation as on the lines.
        g1 = importoBanco(QStringLiteral("AA"), 1, G, 0, 0, 0, t.sconto_documento, 2);
        t.sconto_valore_ivato = Arrotonda(2, G - g1);
        t.sconto_valore_netto =
            Arrotonda(2, N - importoBanco(QStringLiteral("AA"), 1, N, 0, 0, 0, t.sconto_documento, 2));
    } else if (Vendita() && t.sconto_valore_ivato > 0 && G > 0 && t.modo_sconto == Modo_sconto_banco::Valore) {
        // G > 0 in the condition protects the division below. A value discount entered while there
        // are no goods falls to the last branch and is cleared.
        g1 = Arrotonda(2, G - t.sconto_valore_ivato);
        const double p = Arrotonda(2, 100 - g1 / G * 100);
        t.sconto_valore_netto = Calcola_percentuale(2, N, p);
        t.sconto_documento = p;
    } else if (!Vendita() && t.sconto_valore_netto > 0 && N > 0 && t.modo_sconto == Modo_sconto_banco::Valore) {
        const double n1 = Arrotonda(2, N - t.sconto_valore_netto);
        const double p = Arrotonda(2, 100 - n1 / N * 100);
        t.sconto_valore_ivato = Calcola_percentuale(2, G, p);
        g1 = Arrotonda(2, G - t.sconto_valore_ivato);
        t.sconto_documento = p;
    } else {
        t.sconto_valore_ivato = 0;
        t.sconto_valore_netto = 0;
    }
    // Charges are added after the discount, which touches goods only. This total comes from
    // VAT-included prices, while totale_fattura below is built from taxable amount plus VAT; the
    // two can differ by cents.
    t.totale_vendita = Arrotonda(2, t.spese_ivato + g1 + t.arrotondamento);
    if (ricalcola) {
        m_riepilogo.Azzera();
        for (Riga_banco &r : m_righe) {
            const Classe_riga_banco k = Classe_riga(r);
            if (r.eliminato || k == Classe_riga_banco::Descrittiva)
                continue;
            if (k == Classe_riga_banco::Esclusa)
                r.netto = 0;
            else if (k == Classe_riga_banco::Spesa)
                r.netto = r.importo;
            else
                r.netto = importoBanco(r.articolo, r.qta, r.prezzo, r.sconto1, r.sconto2, r.scontolist,
                                       t.sconto_documento, 2);
            // The lines are all in already: no rate beyond the tenth.
            m_riepilogo.Registra(r.um, r.garanzia, true, k == Classe_riga_banco::Spesa, r.aliquota, r.netto, r.importo);
        }
    }
    double sconti = 0, imponibile = 0, iva = 0;
    for (const Aliquota_banco &a : m_riepilogo.Righe()) {
        sconti = Arrotonda(2, sconti + a.sconto);
        imponibile = Arrotonda(2, imponibile + a.imponibile);
        iva = Arrotonda(2, iva + a.iva);
    }
    // Replaces the net discount worked out above with the sum over the rates, so that it agrees
    // with the taxable amount, which is built from lines rounded one by one.
    t.sconto_valore_netto = sconti;
    t.imponibile = imponibile;
    t.iva = iva;
    // The rounding is added after VAT and belongs to no rate: taxable 100.00, VAT 22.00 and
    // rounding -0.02 give 121.98.
    t.totale_fattura = Arrotonda(2, imponibile + iva + t.arrotondamento);
}

bool Vendita_banco::Sconto_percentuale(double valore, QString *errore)
{
    const double v = Arrotonda(2, valore);
    if (v < 0 || v > 99.99) {
        *errore = QStringLiteral("ATTENZIONE !\n\nValore consentito : 0,00 - 99,99");
        return false;
    }
    m_totali.modo_sconto = Modo_sconto_banco::Percentuale;
    m_totali.sconto_documento = v;
    Calcolo_totali(true);
    return true;
}

// The value is VAT-included for a sale and net for an invoice. Zero removes the discount. As in
// Sconto_percentuale, errore must be given.
bool Vendita_banco::Sconto_valore(double valore, QString *errore)
{
    const double v = Arrotonda(2, valore);
    if (v < 0) {
        *errore = QStringLiteral("ATTENZIONE !\n\nImpossibile inserire valori negativi");
        return false;
    }
    m_totali.modo_sconto = Modo_sconto_banco::Valore;
    if (Vendita())
        m_totali.sconto_valore_ivato = v;
    else
        m_totali.sconto_valore_netto = v;
    // Without this reset Calcolo_totali would keep using the earlier percentage and ignore the new
    // value.
    m_totali.sconto_documento = 0;
    Calcolo_totali(true);
    return true;
}

// The rounding enters only the final totals, not the lines or the rates, so the summary need not
// be rebuilt.
void Vendita_banco::Arrotondamento(double valore)
{
    m_totali.arrotondamento = Arrotonda(2, valore);
    Calcolo_totali(false);
}

// Builds the rows of the totals panel: three totals, a heading between blank rows, then the rates.
// It works on a copy of the summary, so the adjustment made for a sale never reaches the sale
// itself.
std::vector<Riga_riepilogo_banco> Riepilogo_totali_banco(const Vendita_banco &v)
{
    const Totali_banco &t = v.Totali();
    std::vector<Aliquota_banco> aliquote = v.Riepilogo().Righe();
    double imponibile = 0, iva = 0;
    for (const Aliquota_banco &a : aliquote) {
        imponibile = Arrotonda(2, imponibile + a.imponibile);
        iva = Arrotonda(2, iva + a.iva);
    }
    const double totale = v.Vendita() ? t.totale_vendita : t.totale_fattura;
    if (v.Vendita()) {
        // A sale's total comes from VAT-included prices, so taxable plus VAT may miss it. The gap,
        // rounding included, goes into the taxable amount and the first rate: with a total of
        // 10.00, taxable 8.19 and VAT 1.80, b is 0.01 and the taxable amount shown becomes 8.20.
        // It is left alone when the taxable amount is not positive or not larger than the gap.
        const double b = Arrotonda(2, totale - (imponibile + iva));
        if (imponibile > 0 && imponibile > b && !aliquote.empty()) {
            imponibile = Arrotonda(2, imponibile + b);
            aliquote.front().imponibile = Arrotonda(2, aliquote.front().imponibile + b);
        }
    }
    std::vector<Riga_riepilogo_banco> r{
        {QStringLiteral("TOTALE IMPONIBILE"), imponibile, QStringLiteral("+")},
        {QStringLiteral("TOTALE IVA"), iva, QStringLiteral("+")},
        {QStringLiteral("TOTALE DOCUMENTO"), totale, QStringLiteral("=")},
        {},
        {QStringLiteral("* RIEPILOGO PER CODICI IVA *"), 0, QStringLiteral("C")},
        {},
    };
    // Six rows always follow, blank where there is no rate, so the result has twelve rows in all.
    // Rates past the sixth count only in the totals above.
    for (size_t i = 0; i < 6; ++i) {
        if (i < aliquote.size())
            r.push_back({aliquote[i].chiave, Arrotonda(2, aliquote[i].imponibile + aliquote[i].iva), QString()});
        else
            r.push_back({});
    }
    return r;
}

// Gives 12.50 as "12,5%", 10.00 as "10%" and zero as a bare "%". Stripping zeros is harmless to
// "10.00" because the two fixed decimals make the loop stop at the point.
QString Testo_sconto_banco(double percentuale)
{
    const double p = Arrotonda(2, percentuale);
    if (p == 0)
        return QStringLiteral("%");
    QString s = QString::number(p, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s.replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%');
}

// All four settings are needed; with one missing, no barcode is read as a scale code.
bool Codici_bilancia::Attivi() const
{
    return !prefissi.isEmpty() && lunghezza_prefisso > 0 && posizione_importo > 0 && lunghezza_importo > 0;
}

// Blank pieces are dropped, so "21| |22" gives the two prefixes 21 and 22.
Codici_bilancia Codici_bilancia_da_testo(const QString &p_cod, int p_len, int p_pim, int p_ple)
{
    Codici_bilancia c;
    for (const QString &p : p_cod.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty())
            c.prefissi << p.trimmed();
    c.lunghezza_prefisso = p_len;
    c.posizione_importo = p_pim;
    c.lunghezza_importo = p_ple;
    return c;
}

// Splits a scale barcode into article and amount. With prefix length 2, amount position 8 (counted
// from 1) and amount length 5, "2112345007503" gives prefix 21, article "12345" and digits
// "00750", that is 7.50. Whatever follows the amount is ignored. A code that does not fit gives no
// value, and the caller can treat it as an ordinary one.
std::optional<Codice_bilancia_letto> Leggi_codice_bilancia(const Codici_bilancia &c, const QString &codice)
{
    if (!c.Attivi())
        return std::nullopt;
    const QString t = codice.trimmed();
    const int lp = c.lunghezza_prefisso, pim = c.posizione_importo, ple = c.lunghezza_importo;
    // The code lies between the prefix and the amount and is not empty.
    if (pim <= lp + 1 || t.size() < pim - 1 + ple)
        return std::nullopt;
    if (!c.prefissi.contains(t.left(lp)))
        return std::nullopt;
    const QString cifre = t.mid(pim - 1, ple);
    // Tested against plain 0 to 9, so blanks, signs and the digits of other scripts are refused
    // before the conversion.
    for (const QChar ch : cifre)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
    Codice_bilancia_letto l;
    l.articolo = t.mid(lp, pim - lp - 1);
    l.importo = Arrotonda(2, cifre.toDouble() / 100.0);
    return l;
}

// Recognises an article's stored barcode whose amount places are all zeros. With position 8 and
// length 5, characters 8 to 12 must be "00000"; a barcode too short to hold them does not match.
bool Barcode_articolo_bilancia(const Codici_bilancia &c, const QString &codicebar)
{
    if (!c.Attivi())
        return false;
    return codicebar.mid(c.posizione_importo - 1, c.lunghezza_importo) ==
           QString(c.lunghezza_importo, QLatin1Char('0'));
}

namespace {

// The fields that say which stored line a buffer line stands for and what
// it posted (the save reverses the stored line from them).
constexpr const char *Campi_versione[] = {"PUNTA",     "TIPOPRE",  "RECARTPRE", "RECTELPRE", "RECOCFPRE", "DEPARTPRE",
                                          "DEPGRUPRE", "PIMB1PRE", "PIMB2PRE",  "CIMB1PRE",  "CIMB2PRE"};

// A loaded engine's stored lines marked out; their buffer records by the
// stored record they came from.
std::map<uint32_t, uint32_t> righeMemorizzateFuori(Tabella &b)
{
    // Entries still in the map after the sale's lines have been added are stored lines the sale no
    // longer has: they stay marked out and keep their PUNTA. Buffer lines without a PUNTA are
    // marked out but not entered.
    std::map<uint32_t, uint32_t> memorizzate;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof() || b.IsDeleted())
            continue;
        const int punta = b.GetInteger("PUNTA");
        if (b.GetInteger("ELIMINATO") != 1) {
            b.ReplaceDouble("ELIMINATO", 1);
            b.Commit();
        }
        if (punta > 0)
            memorizzate[uint32_t(punta)] = i;
    }
    return memorizzate;
}

// What a counter line gives a movement's or an invoice's new line alike.
template <class Nuova> void campiRigaBanco(const Riga_banco &r, Nuova &n)
{
    n.tipo = r.tipo.isEmpty() ? QStringLiteral("A") : r.tipo;
    n.articolo = r.articolo;
    n.desc = r.desc;
    n.um = r.um;
    n.iva = r.iva;
    n.qta = r.qta;
}

// The buffer's current (new) line takes the place of the stored line
// `punta`: its version fields move over, the marked-out copy keeps none.
void sullaRigaMemorizzata(Tabella &b, std::map<uint32_t, uint32_t> &memorizzate, uint32_t punta)
{
    // A line with no stored counterpart simply stays a new one.
    const auto it = punta > 0 ? memorizzate.find(punta) : memorizzate.end();
    if (it == memorizzate.end())
        return;
    const uint32_t nuova = b.RecNo(), vecchia = it->second;
    // Removed from the map so that no second line can take over the same stored line.
    memorizzate.erase(it);
    std::vector<std::pair<const char *, QString>> testi;
    std::vector<std::pair<const char *, double>> numeri;
    // The buffer has one current record, so the old values are collected in memory before moving
    // back to the new line.
    b.Go(vecchia);
    for (const char *campo : Campi_versione) {
        // The list serves the buffers of both movement and invoice; a field that a buffer lacks is
        // skipped.
        const int n = b.FieldNum(campo);
        if (n <= 0)
            continue;
        if (b.FieldType(n) == 'C')
            testi.emplace_back(campo, b.GetString(campo));
        else
            numeri.emplace_back(campo, b.GetDouble(campo));
    }
    // If both copies kept PUNTA, two buffer lines would stand for the same stored line.
    b.ReplaceDouble("PUNTA", 0);
    b.Commit();
    b.Go(nuova);
    for (const auto &[campo, testo] : testi)
        b.ReplaceString(campo, testo);
    for (const auto &[campo, valore] : numeri)
        b.ReplaceDouble(campo, valore);
    b.Commit();
}

// With the cash payment kinds in use a sale names one.
bool Tipo_pagamento_scelto(bool tipi_pagamento, const QString &tipopagcas)
{
    if (!tipi_pagamento || !tipopagcas.trimmed().isEmpty())
        return true;
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il Tipo di Pagamento."));
    return false;
}

const QString Arrotondamento_non_definito =
    QStringLiteral("ATTENZIONE !\n\nCodice VARI per arrotondamento errato o non definito.\n\nDeve essere specificato "
                   "in M_GESVFB.INI");

// The rounding line's VAT code and, under a causal posting to goods
// accounts (merci), its revenue account, as the tables hold them now: the
// form found the code usable when it opened, another workstation may have
// changed it since. False with the message.
bool Arrotondamento_registrabile(const QString &codice, bool merci)
{
    // Uses its own table objects, so the engine's tables keep their positions. A table error is
    // shown and counts as a refusal.
    try {
        Tabella catalogo(QStringLiteral("TABM2")), artvar(QStringLiteral("ARTVAR")), tab_iva(QStringLiteral("TAB_IVA")),
            piacon(QStringLiteral("PIACON"));
        if (!Apri_archivi(false, {&artvar, &tab_iva, &piacon}, {}, catalogo, true))
            return false;
        const QString c = codice.trimmed().toUpper();
        artvar.SetOrder(1);
        // A code gone is the line's own refusal when it is added.
        if (!artvar.Seek(c) || artvar.GetTrimString("CODICE").toUpper() != c)
            return true;
        const QString iva = artvar.GetTrimString("ALIQUOTA");
        if (Cerca_codice_iva(iva, &tab_iva) == 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCodice Iva ") + iva +
                             QStringLiteral(" per ARROTONDAMENTO inesistente in TABELLA IVA"));
            return false;
        }
        if (!merci)
            return true;
        const int mmcc = artvar.GetInteger("MMCC_RICAV"), ssss = artvar.GetInteger("SSSS_RICAV");
        // Both parts of the account are required, and the account must then exist in PIACON.
        // Without merci the account is not checked at all.
        if (mmcc <= 0 || ssss <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Contabile per ARROTONDAMENTO non specificato."));
            return false;
        }
        Conto_cercato conto{
            .piacon = &piacon, .mmcc = mmcc, .ssss = ssss, .solo_completi = true, .tipo = QStringLiteral("P")};
        if (Trova_conto(conto) <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Contabile per Arrotondamento inesistente."));
            return false;
        }
        return true;
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
}

} // namespace

// Sets up an invoice confirmation for the counter, apart from the output step, which the caller
// sets itself.
void Prepara_conferma_fattura_banco(Conferma_fattura &c, const Conferma_banco_fattura &p)
{
    c.opzioni.codici_tolleranti = p.codici_tolleranti;
    c.opzioni.banco = true;
    c.stato = p.stato;
    c.avanzamento = p.avanzamento;
    c.controllo_email = p.controllo_email;
    // The two values are copied into the function, so it does not depend on p when the save calls
    // it.
    c.controlli_personalizzati = [tipi = p.tipi_pagamento, codice = p.tipopagcas] {
        return Tipo_pagamento_scelto(tipi, codice);
    };
}

// Fills the engine from the sale without saving. A new movement is started and given its causal;
// in a loaded one the stored lines are marked out and the sale's lines take their places. False
// means a refusal that may leave the engine partly filled, so the caller must discard it, as
// Conferma_vendita_banco does with Nuovo.
bool Riempi_movimento_banco(const Vendita_banco &v, const Conferma_banco &p, Movimento_magazzino &m,
                            uint32_t punta_arrotondamento)
{
    if (!v.Vendita())
        return false;
    const bool caricato = m.Caricato();
    std::map<uint32_t, uint32_t> memorizzate;
    if (caricato) {
        memorizzate = righeMemorizzateFuori(m.Buffer());
    } else {
        m.Nuovo();
        if (!m.Applica_causale(p.causale))
            return false;
    }
    m.codici_uguali = true; // one article on several lines, as touched
    m.scontrino_banco = true;
    // The cash payment kind is asked after the header's date, customer and
    // deposit; a sale without lines is told by the save after the header.
    m.controlli_personalizzati = [tipi = p.tipi_pagamento, codice = p.tipopagcas] {
        return Tipo_pagamento_scelto(tipi, codice);
    };
    m.scontrino_digitato = !caricato && p.numero_scontrino > 0;
    if (p.cassa)
        m.Imposta_cassa(*p.cassa);
    Testata_movimento &t = m.testata;
    // A stored sale keeps its own date and receipt number.
    if (!caricato) {
        t.data = p.data;
        t.n_document = p.numero_scontrino;
        t.data_doc = p.data;
    }
    t.mmcc = p.mmcc;
    t.ssss = p.ssss;
    t.dep_esce = p.deposito;
    t.listino = p.listino;
    // The sale's one discount; a stored sale's second and payment discounts
    // are already in it.
    t.sconto1 = v.Totali().sconto_documento;
    t.sconto2 = t.scontopag = 0;
    t.cfidelity = p.cfidelity;
    t.tipopagcas = p.tipopagcas.trimmed().toUpper();
    // With a payment kind chosen, the register's payment number is at least 1; without one it is
    // 0.
    m.registratore_pagamento = t.tipopagcas.isEmpty() ? 0 : std::max(1, p.registratore_pagamento);
    m.descrizione_pagamento = p.descrizione_pagamento;
    m.opzione_tipopagcas = p.tipi_pagamento;
    bool righe = false;
    for (const Riga_banco &r : v.Righe()) {
        if (r.eliminato)
            continue;
        Nuova_riga_movimento n;
        campiRigaBanco(r, n);
        n.garanzia = r.garanzia;
        // A charge by amount passes only its amount; other lines pass the VAT-included price and
        // the discounts, and the engine works out theirs.
        if (Spesa_a_importo(r)) {
            n.importo = r.importo;
        } else {
            n.preiva = r.preiva;
            n.sconto1 = r.sconto1;
            n.sconto2 = r.sconto2;
        }
        if (!m.Aggiungi_riga(n))
            return false;
        Tabella &b = m.Buffer();
        // The list discount is set after the line has been added. The line's amount must leave the
        // totals before the field changes and return after the recalculation, otherwise the totals
        // would keep the undiscounted amount.
        if (r.scontolist != 0) {
            m.Importo_dettaglio('-');
            b.ReplaceDouble("SCONTOLIST", r.scontolist);
            m.Calcola_importo_riga();
            b.Commit();
            m.Importo_dettaglio('+');
        }
        sullaRigaMemorizzata(b, memorizzate, r.punta);
        righe = true;
    }
    if (!righe)
        return true;
    // Checked only when at least one line was added.
    if (!Senza_split_banco(v, m.Tabella_di(QStringLiteral("TAB_IVA"))))
        return false;
    const double arrotondamento = v.Totali().arrotondamento;
    // The rounding is posted as a line of its own, of type "V", with the configured code.
    if (arrotondamento != 0) {
        if (p.codice_arrotondamento.trimmed().isEmpty()) {
            Mostra_messaggio(Arrotondamento_non_definito);
            return false;
        }
        // A negative rounding is refused only when the sale goes to an active register.
        if (p.cassa && p.cassa->registratore > 0 && arrotondamento < 0 && m.Cassa_attiva()) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE !\n\nImpossibile impostare un ARROTONDAMENTO negativo per gli Scontrini"));
            return false;
        }
        if (!Arrotondamento_registrabile(p.codice_arrotondamento, m.causale.merci))
            return false;
        Nuova_riga_movimento n;
        n.tipo = QStringLiteral("V");
        n.articolo = p.codice_arrotondamento.trimmed();
        n.importo = arrotondamento;
        if (!m.Aggiungi_riga(n))
            return false;
        sullaRigaMemorizzata(m.Buffer(), memorizzate, punta_arrotondamento);
    }
    if (caricato)
        m.Calcola_totali(); // the marked-out lines leave the running totals
    return true;
}

// Confirms a new sale with the caller's engine, or with one opened here when none is given. The
// engine is reset after success and after a failed fill or save, so the next sale starts empty.
bool Conferma_vendita_banco(const Vendita_banco &v, const Conferma_banco &p, Esito_banco *esito)
{
    if (!v.Vendita())
        return false;
    std::unique_ptr<Movimento_magazzino> proprio;
    if (!p.movimento) {
        proprio = std::make_unique<Movimento_magazzino>();
        if (!proprio->Apri())
            return false;
    }
    Movimento_magazzino &m = p.movimento ? *p.movimento : *proprio;
    if (m.Caricato())
        return false; // a stored sale is confirmed again by its own engine
    if (!Riempi_movimento_banco(v, p, m)) {
        m.Nuovo();
        return false;
    }
    const bool salvata = m.Salva();
    if (!salvata) {
        // The control to focus outlives the new sale.
        const QString campo = m.campo_errore;
        m.Nuovo();
        m.campo_errore = campo;
        return false;
    }
    // Must come before Nuovo, which clears the numbers read here.
    Dopo_salvataggio_banco(p, m, esito);
    m.Nuovo();
    return true;
}

// The caller's step runs first, so the outcome reports the movement as that step leaves it. Both
// the step and esito are optional.
void Dopo_salvataggio_banco(const Conferma_banco &p, Movimento_magazzino &m, Esito_banco *esito)
{
    if (p.dopo_salvataggio)
        p.dopo_salvataggio(m);
    if (esito) {
        esito->movimento = m.testata.numero;
        esito->scontrino = m.testata.n_document;
        esito->scontrino_emesso = m.scontrino_emesso;
    }
}

// The invoice counterpart of Riempi_movimento_banco, for a document that is not a sale. It also
// fills without saving, and after false the document may be partly filled.
bool Riempi_fattura_banco(const Vendita_banco &v, const Conferma_banco_fattura &p, Documento_fattura &d,
                          uint32_t punta_arrotondamento)
{
    if (v.Vendita())
        return false;
    const double arrotondamento = v.Totali().arrotondamento;
    // Checked before the document is touched, so this refusal leaves it as it was.
    if (arrotondamento != 0 && p.codice_arrotondamento.trimmed().isEmpty()) {
        Mostra_messaggio(Arrotondamento_non_definito);
        return false;
    }
    const bool caricata = d.Caricato();
    std::map<uint32_t, uint32_t> memorizzate;
    Testata_fattura &t = d.testata;
    if (caricata) {
        memorizzate = righeMemorizzateFuori(d.Buffer());
        // On a stored invoice the customer is applied again only when it has changed; otherwise
        // its header data stay as loaded.
        if ((p.mmcc != t.mmcc || p.ssss != t.ssss) && !d.Applica_cliente(p.mmcc, p.ssss))
            return false;
    } else {
        d.Nuovo();
        d.testata.data = p.data;
        if (!d.RicercaTabella(p.data.year()) || !d.Applica_causale(p.causale, false) ||
            !d.Applica_cliente(p.mmcc, p.ssss))
            return false;
        // Set after the causal and customer have been applied, so the sale's own payment is the
        // one that stands. A negative number becomes 0.
        t.causale = p.causale;
        t.pagamento = p.pagamento;
        t.numero = std::max(0, p.numero);
    }
    t.deposito = p.deposito;
    // A price list outside 1 to 30 leaves the one already in the header.
    if (p.listino >= 1 && p.listino <= 30)
        t.listino = p.listino;
    t.eseiva = d.cliente.esenzione;
    t.sconto1 = v.Totali().sconto_documento;
    t.sconto2 = t.scontopag = 0;
    // Paid at the counter: the whole total as down payment, in the kind of
    // the panel chosen.
    t.acconto = v.Totali().totale_fattura;
    t.tipopagcas = p.tipopagcas.trimmed().toUpper();
    bool righe = false;
    for (const Riga_banco &r : v.Righe()) {
        if (r.eliminato)
            continue;
        Nuova_riga_fattura n;
        campiRigaBanco(r, n);
        n.garanzia = r.garanzia ? QStringLiteral("S") : QString();
        // A charge by amount gives its amount as price too; the other lines pass the net price,
        // where the movement passes the VAT-included one.
        if (Spesa_a_importo(r)) {
            n.importo = r.importo;
            n.prezzo = r.importo;
        } else {
            n.prezzo = r.prezzo;
            n.sconto1 = r.sconto1;
            n.sconto2 = r.sconto2;
        }
        n.prezzo_dato = true;
        if (!d.Aggiungi_riga(n))
            return false;
        sullaRigaMemorizzata(d.Buffer(), memorizzate, r.punta);
        righe = true;
    }
    // No lines: the save refuses the invoice after its header checks.
    if (!righe)
        return true;
    if (!Senza_split_banco(v, d.Tabella_di(QStringLiteral("TAB_IVA"))))
        return false;
    if (arrotondamento != 0) {
        if (!Arrotondamento_registrabile(p.codice_arrotondamento, d.causale.merci))
            return false;
        Nuova_riga_fattura n;
        n.tipo = QStringLiteral("V");
        n.articolo = p.codice_arrotondamento.trimmed();
        n.qta = 1;
        n.importo = arrotondamento;
        n.prezzo = arrotondamento;
        n.prezzo_dato = true;
        if (!d.Aggiungi_riga(n))
            return false;
        sullaRigaMemorizzata(d.Buffer(), memorizzate, punta_arrotondamento);
    }
    return true;
}

// Fills a new invoice and saves it through Conferma_fattura. The document and the confirmation
// live only for this call, and numero is written only on success.
bool Conferma_fattura_banco(const Vendita_banco &v, const Conferma_banco_fattura &p, int *numero)
{
    if (v.Vendita())
        return false;
    Documento_fattura d;
    if (!d.Apri() || !Riempi_fattura_banco(v, p, d))
        return false;
    Conferma_fattura c(d);
    c.pagamento_cassa_dato = !d.testata.tipopagcas.isEmpty();
    Prepara_conferma_fattura_banco(c, p);
    // The references held by this function stay valid because Salva runs before d, c and p go out
    // of scope.
    if (p.uscite)
        c.uscite = [&] { p.uscite(d, c); };
    if (!c.Salva())
        return false;
    if (numero)
        *numero = c.numero;
    return true;
}

// A file that cannot be loaded gives the default settings and no message. Shared settings come
// from section DATI, the causals and the right to change values from the user's own section.
Impostazioni_banco Leggi_impostazioni_banco(const QString &file_ini, const QString &utente)
{
    Impostazioni_banco s;
    IniFile ini;
    if (!ini.load(file_ini.toStdString()))
        return s;
    const QString d = QStringLiteral("DATI"), u = utente.trimmed();
    // Only the value 1 means yes; a missing key or any other number means no.
    auto si = [&](const QString &sezione, const char *chiave) {
        return ini.readInteger(sezione, QString::fromLatin1(chiave), 0) == 1;
    };
    s.listino = ini.readInteger(d, QStringLiteral("LISTINO"), 0);
    if (s.listino < 1 || s.listino > 30)
        s.listino = 1;
    // Out of range gives 0 here, no supplement list, whereas the main list falls back to 1.
    s.listino_supplemento = ini.readInteger(d, QStringLiteral("LISTSUP"), 0);
    if (s.listino_supplemento < 1 || s.listino_supplemento > 30)
        s.listino_supplemento = 0;
    s.pagamento = ini.readInteger(d, QStringLiteral("PAGAMENTO"), 0);
    s.codice_arrotondamento = ini.readString(d, QStringLiteral("CODICEARR")).trimmed();
    s.modifica_listino = si(d, "MODIFICALISTINO");
    s.note_cliente = si(d, "NOTECLIENTE");
    s.offerte_confermate = si(d, "OFFCON");
    s.firma = si(d, "FIRMA");
    s.mmcc_occasionale = ini.readInteger(d, QStringLiteral("MMCC_OCC"), 0);
    s.ssss_occasionale = ini.readInteger(d, QStringLiteral("SSSS_OCC"), 0);
    s.bilancia = Codici_bilancia_da_testo(
        ini.readString(d, QStringLiteral("P_COD")), ini.readInteger(d, QStringLiteral("P_LEN"), 0),
        ini.readInteger(d, QStringLiteral("P_PIM"), 0), ini.readInteger(d, QStringLiteral("P_PLE"), 0));
    // Without a user name there is no section to read, and the user's settings keep their
    // defaults.
    if (!u.isEmpty()) {
        s.causale_fattura = ini.readInteger(u, QStringLiteral("N_CAUFAT"), 0);
        s.causale_vendita = ini.readInteger(u, QStringLiteral("N_CAUVEN"), 0);
        s.modifica_valori = si(u, "PREZZO");
    }
    return s;
}

} // namespace vorn

namespace vorn {

// Writes the settings under the keys that Leggi_impostazioni_banco reads; the two must change
// together. The user's section is written only when a user is named.
bool Scrivi_impostazioni_banco(const QString &file_ini, const QString &utente, const Impostazioni_banco &s,
                               QString *errore)
{
    IniFile ini;
    // The existing contents are loaded first and the keys changed on top of them, so saving does
    // not start from an empty file.
    if (!ini.load(file_ini.toStdString(), errore))
        return false;
    const QString d = QStringLiteral("DATI"), u = utente.trimmed();
    auto numero = [&](const QString &sezione, const char *chiave, int v) {
        ini.writeInteger(sezione, QString::fromLatin1(chiave), v);
    };
    numero(d, "LISTINO", s.listino);
    numero(d, "LISTSUP", s.listino_supplemento);
    numero(d, "PAGAMENTO", s.pagamento);
    ini.writeString(d, QStringLiteral("CODICEARR"), s.codice_arrotondamento.trimmed());
    numero(d, "MODIFICALISTINO", s.modifica_listino ? 1 : 0);
    numero(d, "NOTECLIENTE", s.note_cliente ? 1 : 0);
    numero(d, "MMCC_OCC", s.mmcc_occasionale);
    numero(d, "SSSS_OCC", s.ssss_occasionale);
    numero(d, "OFFCON", s.offerte_confermate ? 1 : 0);
    // Joined with the same bar on which Codici_bilancia_da_testo splits.
    ini.writeString(d, QStringLiteral("P_COD"), s.bilancia.prefissi.join(QLatin1Char('|')));
    numero(d, "P_LEN", s.bilancia.lunghezza_prefisso);
    numero(d, "P_PIM", s.bilancia.posizione_importo);
    numero(d, "P_PLE", s.bilancia.lunghezza_importo);
    if (!u.isEmpty()) {
        numero(u, "N_CAUFAT", s.causale_fattura);
        numero(u, "N_CAUVEN", s.causale_vendita);
        numero(u, "PREZZO", s.modifica_valori ? 1 : 0);
    }
    return ini.saveAs(file_ini.toStdString(), errore);
}

// A rounding code is usable when it is exactly this code in ARTVAR, a charge entered by amount,
// with an existing VAT code at rate 0 and an existing revenue account. Table errors are shown and
// count as not usable.
bool Codice_arrotondamento_usabile(const QString &codice)
{
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty())
        return false;
    Tabella catalogo(QStringLiteral("TABM2")), artvar(QStringLiteral("ARTVAR")), tab_iva(QStringLiteral("TAB_IVA")),
        piacon(QStringLiteral("PIACON"));
    try {
        if (!Apri_archivi(false, {&artvar, &tab_iva, &piacon}, {}, catalogo, true))
            return false;
        artvar.SetOrder(1);
        // The code itself, not one that only begins with it.
        if (!artvar.Seek(c) || artvar.GetTrimString("CODICE").toUpper() != c || artvar.GetInteger("TIPOCODICE") != 1 ||
            artvar.GetInteger("TIPOINP") != 1)
            return false;
        const QString iva = artvar.GetTrimString("ALIQUOTA");
        // ALIQUOTA holds a VAT code in ARTVAR but the rate itself in TAB_IVA. The rate must be 0
        // because Calcolo_totali adds the rounding outside taxable amount and VAT; a taxed line
        // would make the posted total differ from the one shown.
        if (iva.isEmpty() || Cerca_codice_iva(iva, &tab_iva) == 0 || tab_iva.GetDouble("ALIQUOTA") != 0)
            return false;
        Conto_cercato conto{.piacon = &piacon,
                            .mmcc = artvar.GetInteger("MMCC_RICAV"),
                            .ssss = artvar.GetInteger("SSSS_RICAV"),
                            .solo_completi = true,
                            .tipo = QStringLiteral("P")};
        return Trova_conto(conto) > 0;
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
}

} // namespace vorn
