/*
 * Builds the stock inventory as rows of a work table, one for each selected article that meets the
 * stock condition. Calcola_inventario walks the articles, works out a unit value from the chosen
 * base, and has Giacenza_articolo sum the lines of four sources up to the closing date. Lines with
 * a bad causale or a missing header are gathered in two Causali_errate lists of the result while
 * the stock is summed. Abandoning during the lines of an article travels back through the flag in
 * Giacenza_inventario and ends the walk; rows already committed stay in the work table.
 */
#include "lib/statistiche/analisi/inventario.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/statistiche/analisi/costo_articolo.h"

#include <QElapsedTimer>
#include <QHash>
#include <QStringList>

#include <cmath>
#include <iterator>

namespace vorn {

// The offset is a fixed 3, so the result depends on the numeric value of INV_LISTINO_1 and
// renumbering the bases would pick other price columns. Any base outside the seven list prices
// gives list 1, which is how PREZZO gets a value when the inventory is valued at cost.
int Listino_della_base(int base)
{
    return base >= INV_LISTINO_1 && base <= INV_LISTINO_1 + 6 ? base - 3 : 1;
}

double Valore_unitario_inventario(const Dati_valore_inventario &a, int base)
{
    double v = 0;
    switch (base) {
    case INV_COSTO_MEDIO:
        v = a.cos_med_po;
        break;
    case INV_COSTO_ULTIMO:
        v = a.costo_ult;
        break;
    case INV_COSTO_VECCHIO:
        v = a.costo_old;
        break;
    case INV_COSTO_ORDINATO:
        v = a.costo_ord;
        break;
    case INV_COSTO_LAVORAZIONE:
        v = a.costo_lav;
        break;
    case INV_COSTO_ALTRO:
        v = a.costo_alt;
        break;
    default:
        v = a.listino_netto;
    }
    // The range test relies on the numeric order of the cost constants. Only a base within it
    // falls back on the discounted price 1, and only if the article has a class code; when the
    // class gives no discount, the zero or negative cost is returned as it was.
    if (base >= INV_COSTO_MEDIO && base <= INV_COSTO_ORDINATO && v <= 0 && a.classe && a.prezzo_1_netto > 0) {
        const double s = Prezzo_sconti_classe(a.prezzo_1_netto, a.classe_trovata, a.classe_attiva, a.sconti_classe);
        if (s > 0)
            v = s;
    }
    return v;
}

// Decides whether an article enters the inventory from its closing stock s. Choice 4 also looks at
// the unit value and finds goods in stock without one; choices 8 to 10 compare with typed limits,
// both included, so with 5 and 20 a stock of 5 passes and 21 does not. An unknown choice lets the
// article through.
bool Condizione_giacenza(int c, double s, double valore, double v1, double v2)
{
    switch (c) {
    case 0:
        return true;
    case 1:
        return s != 0;
    case 2:
        return s == 0;
    case 3:
        return s > 0;
    case 4:
        return s > 0 && valore <= 0;
    case 5:
        return s >= 0;
    case 6:
        return s < 0;
    case 7:
        return s <= 0;
    case 8:
        return s >= v1;
    case 9:
        return s <= v1;
    case 10:
        return s >= v1 && s <= v2;
    default:
        return true;
    }
}

// The count goes up in both cases, but a line is either handed to the callback at once or kept for
// Testo, not both. The kept lines are limited to kPrime so that a bad causale used in thousands of
// lines does not fill memory.
void Causali_errate::Aggiungi(Fonte_righe fonte, const Riga_fonte &r)
{
    ++numero;
    if (avviso)
        avviso(Testo_riga(fonte, r));
    else if (prime.size() < kPrime)
        prime.emplace_back(fonte, r);
}

QString Causali_errate::Testo_riga(Fonte_righe fonte, const Riga_fonte &r) const
{
    // The same class serves both lists; this flag turns the message from a wrong causale to a
    // missing header.
    if (testate)
        return Testo_testata_mancante(fonte, r);
    const char *di = fonte == Fonte_righe::Movimenti ? " della Registrazione n° "
                     : fonte == Fonte_righe::Fatture ? " del Documento n° "
                     : fonte == Fonte_righe::Ddt     ? " del DDT n° "
                                                     : " della Ricevuta n° ";
    // The source names hold a degree sign, so they are decoded as UTF-8.
    return QStringLiteral("ATTENZIONE ! Causale ") + QString::number(r.causale) + QString::fromUtf8(di) +
           QString::number(r.numero) + QStringLiteral(" del ") + r.data.toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(" inesistente o errata");
}

QString Testo_riga_inventario(Fonte_righe fonte, const Riga_fonte &riga)
{
    const char *n = fonte == Fonte_righe::Movimenti ? " Registrazione N° "
                    : fonte == Fonte_righe::Fatture ? " Documento N° "
                    : fonte == Fonte_righe::Ddt     ? " DDT N° "
                                                    : " Ricevuta N° ";
    return QString::fromUtf8(n) + QString::number(riga.numero) + QStringLiteral(" del ") +
           riga.data.toString(QStringLiteral("dd.MM.yyyy"));
}

QString Causali_errate::Testo() const
{
    QStringList l;
    for (const auto &[fonte, r] : prime)
        l << Testo_riga(fonte, r);
    // Tells how many lines were counted but not kept: 8 counted and 3 kept add a last line for 5.
    if (numero > int(prime.size()))
        l << QStringLiteral("... e altre %1 righe.").arg(numero - int(prime.size()));
    return l.join(u'\n');
}

// Sums the movements, invoices, delivery notes and receipts of one article into opening and period
// quantities. Lines before da make the opening stock and those from da to a the period. Without
// the causali table nothing can be classified, and the result is all zero. When passo asks to
// stop, the sums are partial and abbandonato is set, so the caller must test it before using them.
Giacenza_inventario Giacenza_articolo(const Tabelle_scheda &anno, const QString &codice, const QDate &da,
                                      const QDate &a, int deposito, bool gestione_depositi, Causali_errate *errate,
                                      Causali_errate *mancanti, const Passo_riga_inventario &passo)
{
    Giacenza_inventario g;
    if (!anno.causali)
        return g;
    // 0 means all deposits, which is also the case when deposits are not managed.
    const int filtro = gestione_depositi ? deposito : 0;
    const Fonte_righe fonti[] = {Fonte_righe::Movimenti, Fonte_righe::Fatture, Fonte_righe::Ddt, Fonte_righe::Ricevute};
    // Keeps each causale after its first use, so an article with many lines of one causale has it
    // decoded once.
    QHash<int, Causale_scheda> causali;
    for (Fonte_righe f : fonti) {
        const int i = int(f);
        if (!anno.righe[i])
            continue;
        const bool ricevute = f == Fonte_righe::Ricevute;
        // Headers are passed only where something depends on them: the deposits, or receipts.
        // Without deposit management a missing header of the other sources is therefore not
        // reported.
        Tabella *testate = gestione_depositi || ricevute ? anno.testate[i] : nullptr;
        Righe_fonte it(f, *anno.righe[i], *anno.causali, testate);
        // These are lines the reader drops, so they never reach the sums below; those with no
        // quantity are not reported because they could not have changed the stock.
        if (errate || mancanti)
            it.Scarti([errate, mancanti, f](Righe_fonte::Scarto s, const Riga_fonte &r) {
                if (s == Righe_fonte::Scarto::Causale && r.quantita != 0 && errate)
                    errate->Aggiungi(f, r);
                // A receipt without its header is named, not counted.
                if (s == Righe_fonte::Scarto::Testata && r.quantita != 0 && mancanti)
                    mancanti->Aggiungi(f, r);
            });
        // There is no lower date: the lines before da are needed for the opening stock.
        if (!it.Per_articolo(QStringLiteral("A"), codice, {}, a))
            continue;
        Riga_fonte r;
        while (it.Prossima(r)) {
            // Called before any line is skipped, so progress and stopping work even through long
            // runs of lines that add nothing.
            if (passo && passo(f, r)) {
                g.abbandonato = true;
                return g;
            }
            if (r.quantita == 0)
                continue;
            // Unlike the lines dropped by the reader, this one is reported and still goes on to be
            // counted.
            if (testate && !r.testata && mancanti)
                mancanti->Aggiungi(f, r);
            auto c = causali.find(r.causale);
            // The call receives the table but no causale number, so it relies on the record the
            // table stands on after Prossima. Moving the table between the two would store the
            // wrong causale under this number.
            if (c == causali.end())
                c = causali.insert(r.causale, Leggi_causale_scheda(*anno.causali));
            // Deposit numbers outside 0 to 32 count as 0: a line from deposit 40 into deposit 2
            // becomes 0 to 2. Receipts have no incoming deposit, and their outgoing one is taken
            // as it is, only when deposits are managed.
            const int entrata =
                ricevute ? 0 : (r.deposito_entrata < 0 || r.deposito_entrata > 32 ? 0 : r.deposito_entrata);
            const int uscita = ricevute ? (gestione_depositi ? r.deposito_uscita : 0)
                                        : (r.deposito_uscita < 0 || r.deposito_uscita > 32 ? 0 : r.deposito_uscita);
            // A transfer stays if either side is the chosen deposit; which quantity counts is then
            // left to Colonne_riga_scheda, which gets the same filter.
            if (filtro > 0 && entrata != filtro && uscita != filtro)
                continue;
            const Colonne_scheda k = Colonne_riga_scheda(*c, r.quantita, 0, entrata, uscita, filtro);
            // A line dated exactly da belongs to the period. With no valid start date, or no valid
            // date on the line, it goes to the period as well.
            const bool prima = da.isValid() && r.data.isValid() && r.data < da;
            // Initial stock counts as an entry, so such a line dated inside the period adds to the
            // period's entries, not to the opening stock.
            const double dentro = k.qtacar + k.qtaini, fuori = k.qtasca;
            (prima ? g.entrata_iniziale : g.entrata) += dentro;
            (prima ? g.uscita_iniziale : g.uscita) += fuori;
            // The sign of the causale keeps corrections out of the dates: a load with "-" is not a
            // last entry, nor an unload with "+" a last exit. The latest date is found by
            // comparison because the sources are read one after another, and lines before da take
            // part too.
            const QString segno = c->giacenza.trimmed();
            if ((k.carico || k.iniziale) && segno != u"-" && (!g.ultima_entrata.isValid() || r.data > g.ultima_entrata))
                g.ultima_entrata = r.data;
            if (k.scarico && segno != u"+" && (!g.ultima_uscita.isValid() || r.data > g.ultima_uscita))
                g.ultima_uscita = r.data;
        }
    }
    return g;
}

namespace {

// Name, type, width and decimals of each column. The names must match those written in
// Calcola_inventario. SENZACOSTO is numeric because it holds 1 for an article without a unit
// value, so its sum is the number of such articles.
const Campo_tracciato kCampi_inventario[] = {
    {"CODICE", 'C', 20, 0},     {"DESCART", 'C', 90, 0},    {"COD_ART_FO", 'C', 20, 0}, {"DATA_U_CAR", 'D', 8, 0},
    {"DATA_U_SCA", 'D', 8, 0},  {"PRO_CAR_QU", 'N', 13, 3}, {"PRO_SCA_QU", 'N', 13, 3}, {"COSTO_ULT", 'N', 15, 4},
    {"COS_MED_PO", 'N', 15, 4}, {"COSTO_OLD", 'N', 15, 4},  {"COSTO_ORD", 'N', 15, 4},  {"PREZZO", 'N', 15, 4},
    {"GIACENZA", 'N', 13, 3},   {"GIAINIZ", 'N', 13, 3},    {"VALSEL", 'N', 15, 4},     {"VALGIA", 'N', 15, 2},
    {"TIPOPROD", 'C', 50, 0},   {"GRUPPO", 'C', 50, 0},     {"FORNITORE", 'C', 50, 0},  {"PEZZIXCONF", 'N', 8, 0},
    {"ZFORN", 'C', 50, 0},      {"UBICAZIONE", 'C', 20, 0}, {"VUOTO", 'C', 1, 0},       {"SENZACOSTO", 'N', 8, 0},
    {"VALCU", 'N', 15, 2},      {"VALCM", 'N', 15, 2},      {"VALCO", 'N', 15, 2},      {"VALCP", 'N', 15, 2},
    {"VALP1", 'N', 15, 2},      {"STATUS", 'C', 5, 0},      {"STATUSA", 'C', 5, 0},     {"STATUSB", 'C', 5, 0},
    {"STATUSC", 'C', 5, 0},     {"STATUSD", 'C', 5, 0},     {"CODICEBAR", 'C', 20, 0},
};

// "DESCRIPTION / CODE" of a code in a table (order 1), empty when missing.
QString descrizione(Tabella *t, const QString &codice, int larghezza, const char *campo = "DESC")
{
    if (!t || codice.trimmed().isEmpty())
        return {};
    // Set on every call, since the lookup must not depend on the order or seek mode left on the
    // table by other code.
    t->SetOrder(1);
    t->SetSoftSeek(false);
    const QString c = codice.trimmed().toUpper();
    // The key is padded or cut to the given width; comparing the whole code afterwards rejects a
    // record that shares only the cut part.
    if (!t->Seek(c.leftJustified(larghezza, QLatin1Char(' '), true)) || t->GetTrimString("CODICE").toUpper() != c)
        return {};
    return t->GetTrimString(campo).toUpper() + QStringLiteral(" / ") + c;
}

} // namespace

Nuova_tabella_lavoro Tracciato_inventario(const QString &cartella, const QString &file)
{
    return Tracciato_lavoro(cartella, file, kCampi_inventario, std::size(kCampi_inventario));
}

Esito_inventario Calcola_inventario(const Richiesta_inventario &r)
{
    Esito_inventario esito;
    esito.causali_errate.avviso = esito.testate_mancanti.avviso = r.avviso;
    Operazione_lunga op(r.avanzamento, QStringLiteral(" Inventario Articoli "));
    QElapsedTimer orologio;
    orologio.start();
    Passo_operazione per_riga; // the line being read, in the second panel
    uint32_t passi = 0;
    const int listino = Listino_della_base(r.base);
    const QString zforn = r.zforn.trimmed().toUpper();
    Tabella &inv = *r.inventario;
    // In the article callback, true goes on to the next article, even when this one was skipped,
    // and false ends the walk.
    const int esito_scorri = Scorri_articoli(
        *r.anno.articoli, r.selezione,
        [&](Tabella &t) {
            if (!zforn.isEmpty() && t.GetTrimString("ZFORN").toUpper() != zforn)
                return true;
            const QString codice = t.GetTrimString("CODICE").toUpper();
            Dati_valore_inventario d;
            d.cos_med_po = t.GetDouble("COS_MED_PO");
            d.costo_ult = t.GetDouble("COSTO_ULT");
            d.costo_old = t.GetDouble("COSTO_OLD");
            d.costo_ord = t.GetDouble("COSTO_ORD");
            d.costo_lav = t.GetDouble("COSTO_LAV");
            d.costo_alt = t.GetDouble("COSTO_ALT");
            const QString aliquota = t.GetTrimString("ALIQUOTA");
            // The list number picks the columns by name: list 3 reads PREZZO_3 and SCONTOL_3.
            const double prezzo_l = t.GetDouble(QStringLiteral("PREZZO_%1").arg(listino).toStdString());
            const double sconto_l = t.GetDouble(QStringLiteral("SCONTOL_%1").arg(listino).toStdString());
            // Needs both tables to take VAT off; if either is absent the price is used as stored.
            auto netto = [&](double p) {
                return r.tab_iva && r.tab_mag ? Prezzo_scorporato(*r.tab_iva, *r.tab_mag, aliquota, p, false) : p;
            };
            // The list's own discount comes off first, and VAT is then removed from the discounted
            // price.
            d.listino_netto = netto(Importo_riga({.modo = 1, .quantita = 1, .prezzo = prezzo_l, .sconto1 = sconto_l}));
            d.prezzo_1_netto = netto(t.GetDouble("PREZZO_1"));
            const QString classe = t.GetTrimString("CLASCONTI").toUpper();
            d.classe = !classe.isEmpty();
            // The class record is read only when there is a price to discount. If the class is not
            // found, classe_trovata stays false and the fallback yields nothing.
            if (d.classe && r.tab_cls && d.prezzo_1_netto > 0) {
                r.tab_cls->SetOrder(1);
                r.tab_cls->SetSoftSeek(false);
                d.classe_trovata = r.tab_cls->Seek(classe.leftJustified(5, QLatin1Char(' '), true)) &&
                                   r.tab_cls->GetTrimString("CODICE").toUpper() == classe;
                if (d.classe_trovata) {
                    // Only "N" switches a class off; a blank counts as active.
                    d.classe_attiva = r.tab_cls->GetTrimString("ATTIVA").toUpper() != u"N";
                    for (int k = 0; k < 6; ++k)
                        d.sconti_classe[k] =
                            r.tab_cls->GetDouble(QStringLiteral("SCONTOA_%1").arg(k + 1).toStdString());
                }
            }
            // Worked out before the stock condition, which may test it.
            const double valore = Valore_unitario_inventario(d, r.base);
            const Giacenza_inventario g =
                Giacenza_articolo(r.anno, codice, r.da, r.a, r.deposito, r.gestione_depositi, &esito.causali_errate,
                                  &esito.testate_mancanti, [&](Fonte_righe f, const Riga_fonte &x) {
                                      return per_riga.abbandonato(
                                          op, [&] { return Testo_riga_inventario(f, x); }, 1);
                                  });
            // The quantities are incomplete at this point, so the article is left without a row.
            if (g.abbandonato)
                return false;
            const double finale = g.Finale();
            if (!Condizione_giacenza(r.condizione, finale, valore, r.valore_da, r.valore_a))
                return true;
            inv.AppendBlank();
            inv.ReplaceString("CODICE", codice);
            inv.ReplaceString("DESCART", t.GetTrimString("DESC"));
            inv.ReplaceString("COD_ART_FO", t.GetTrimString("COD_ART_FO"));
            inv.ReplaceDate("DATA_U_CAR", g.ultima_entrata);
            inv.ReplaceDate("DATA_U_SCA", g.ultima_uscita);
            inv.ReplaceDouble("PRO_CAR_QU", g.entrata);
            inv.ReplaceDouble("PRO_SCA_QU", g.uscita);
            inv.ReplaceDouble("COSTO_ULT", d.costo_ult);
            inv.ReplaceDouble("COS_MED_PO", d.cos_med_po);
            inv.ReplaceDouble("COSTO_OLD", d.costo_old);
            inv.ReplaceDouble("COSTO_ORD", d.costo_ord);
            inv.ReplaceDouble("PREZZO", d.listino_netto);
            inv.ReplaceDouble("GIACENZA", finale);
            inv.ReplaceDouble("GIAINIZ", g.Iniziale());
            // VALGIA follows the sign of the stock: a value of 2.50 with a stock of -4 gives
            // -10.00. An article without a positive value gets no amounts here, only the mark that
            // counts it.
            if (valore > 0) {
                inv.ReplaceDouble("VALSEL", valore);
                inv.ReplaceDouble("VALGIA", Arrotonda(2, valore * finale));
            } else {
                inv.ReplaceDouble("SENZACOSTO", 1);
            }
            inv.ReplaceString("TIPOPROD", descrizione(r.tipoprod, t.GetTrimString("TIPO_PROD"), 5));
            inv.ReplaceString("GRUPPO", descrizione(r.gruppi, t.GetTrimString("GRUPPO"), 10));
            const int mmcc = t.GetInteger("MMCC_FORAB"), ssss = t.GetInteger("SSSS_FORAB");
            if (r.fornitor && mmcc > 0 && ssss > 0) {
                r.fornitor->SetOrder(1);
                r.fornitor->SetSoftSeek(false);
                // The supplier key is two numbers, each right-aligned in four characters: 12 and
                // 345 become "  12 345". Both are checked again on the record found.
                if (r.fornitor->Seek(QString::number(mmcc).rightJustified(4) +
                                     QString::number(ssss).rightJustified(4)) &&
                    r.fornitor->GetInteger("MMCC") == mmcc && r.fornitor->GetInteger("SSSS") == ssss)
                    inv.ReplaceString("FORNITORE", r.fornitor->GetTrimString("RAG_SOC").toUpper() +
                                                       QStringLiteral(" / %1-%2").arg(mmcc).arg(ssss));
            }
            const QString sigla = t.GetTrimString("ZFORN").toUpper();
            if (r.artcasf && !sigla.isEmpty()) {
                r.artcasf->SetOrder(1);
                r.artcasf->SetSoftSeek(false);
                if (r.artcasf->Seek(sigla.leftJustified(5, QLatin1Char(' '), true)) &&
                    r.artcasf->GetTrimString("ZFORN").toUpper() == sigla)
                    inv.ReplaceString("ZFORN",
                                      r.artcasf->GetTrimString("FORNITORE").toUpper() + QStringLiteral(" / ") + sigla);
            }
            const int pezzi = t.GetInteger("PEZZIXCONF");
            // With stock and a pack size this is the number of full packs: 50 pieces in packs of
            // 12 give 4. Otherwise the pack size itself is written.
            inv.ReplaceDouble("PEZZIXCONF", pezzi > 0 && finale > 0 ? std::trunc(finale / pezzi) : pezzi);
            inv.ReplaceString("UBICAZIONE", t.GetTrimString("UBICAZIONE").toUpper());
            inv.ReplaceString("CODICEBAR", t.GetTrimString("CODICEBAR").toUpper());
            const struct
            {
                const char *campo;
                double costo;
            } valori[] = {{"VALCU", d.costo_ult},
                          {"VALCM", d.cos_med_po},
                          {"VALCO", d.costo_ord},
                          {"VALCP", d.costo_old},
                          {"VALP1", d.prezzo_1_netto}};
            for (const auto &v : valori)
                if (v.costo > 0)
                    inv.ReplaceDouble(v.campo, Arrotonda(2, v.costo * finale));
            for (const char *s : {"STATUS", "STATUSA", "STATUSB", "STATUSC", "STATUSD"})
                inv.ReplaceString(s, t.GetTrimString(s).toUpper());
            inv.Commit();
            ++esito.articoli;
            return true;
        },
        [&](const QString &chiave) {
            // The clock is read only on every sixteenth article, and the panel is redrawn at most
            // once in 100 ms, so that display does not slow the walk. Abandoning between articles
            // is noticed at the same pace.
            if (++passi % 16 != 0 || orologio.elapsed() < 100)
                return true;
            orologio.restart();
            op.mostra(QStringLiteral(" Elaborazione in corso ... Codice ") + chiave, 0);
            op.mostra(QString(), 1);
            return !op.abbandonato();
        });
    // A negative result marks a walk that did not finish; the rows and the article count then
    // cover only part of the selection.
    esito.completato = esito_scorri >= 0;
    return esito;
}

} // namespace vorn
