/*
 * Builds a year of purchasing: typed supplier orders, some followed by the stock load that takes
 * their lines, two quotes of which one becomes an order, and a reorder of articles below minimum
 * stock. annoOrdiniFornitori runs these steps in that order with one Ordine_fornitore form, used
 * again for each order, and one set of tables shared by its lambdas. Each order gets its header,
 * then its lines, then salva, which works out state and totals, saves, and finds the record a load
 * needs. Random lines take only articles without a minimum stock, which keeps them apart from the
 * articles meant for the reorder.
 */
#include "demo/ordini_fornitori_demo.h"
#include "demo/documenti_demo.h"
#include "demo/giorni_demo.h"
#include "demo/ordini_demo.h"
#include "demo/prelievo_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/ordini/ordini_fornitori.h"
#include "lib/ordini/preventivi_fornitori.h"
#include "lib/ordini/riordino_fornitori.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "platform/ui/scripted_services.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <map>

namespace vorn::demo {

namespace {

// First part of the two-part supplier code; the suppliers used here differ only in ssss.
constexpr int Fornitore_mmcc = 4001;

// How a typed order goes on after its save.
enum class Arrivo { nessuno, parziale, completo };

// righe is also a condition: a supplier with fewer eligible articles than that gets no order, and
// the run goes on.
struct Ordine_demo
{
    int ssss;   // the supplier (a brand of the demo)
    int giorni; // days before today
    int righe;  // article lines
    int qta_min, qta_max;
    const char *nota, *vsrif;
    Arrivo arrivo;
};

// The tables the purchase prices read, and the ones the demo looks into.
struct Tabelle_demo
{
    Tabella catalogo{QStringLiteral("TABM2")}, articoli{QStringLiteral("ARTICOLI")}, listini{QStringLiteral("LISTINI")},
        mezzi{QStringLiteral("MEZZI")}, artvar{QStringLiteral("ARTVAR")}, clienti{QStringLiteral("CLIENTI")},
        clidesti{QStringLiteral("CLIDESTI")}, agenti{QStringLiteral("AGENTI")}, condvend{QStringLiteral("CONDVEND")},
        condgru{QStringLiteral("CONDGRU")}, tab_cls{QStringLiteral("TAB_CLS")}, fasceor{QStringLiteral("FASCEOR")},
        fascepr{QStringLiteral("FASCEPR")}, tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")},
        fornitor{QStringLiteral("FORNITOR")}, fornalt{QStringLiteral("FORNALT")}, condpag{QStringLiteral("CONDPAG")},
        causamag{QStringLiteral("CAUSAMAG")}, ordfor{QStringLiteral("ORDFOR")}, offfor{QStringLiteral("OFFFOR")};

    // Every table declared above must be in this list, apart from catalogo, which is passed on its
    // own; one left out would be used without being opened.
    bool Apri()
    {
        return Apri_archivi(false, {&articoli, &listini, &mezzi,   &artvar,   &clienti, &clidesti, &agenti,
                                    &condvend, &condgru, &tab_cls, &fasceor,  &fascepr, &tab_iva,  &tab_mag,
                                    &fornitor, &fornalt, &condpag, &causamag, &ordfor,  &offfor},
                            {}, catalogo, true);
    }
    // Filled by position, so the sequence has to match the one Tabelle_prezzi declares.
    Tabelle_prezzi Prezzi()
    {
        return {articoli, listini, mezzi,   artvar,  clienti, clidesti, agenti,
                condvend, condgru, tab_cls, fasceor, fascepr, tab_iva,  tab_mag};
    }
};

// The supplier's payment terms, else the first ones of the table.
int pagamentoFornitore(Tabelle_demo &t, int ssss)
{
    // A supplier found with PAGAMENTO 0 does not end the search, and falls back like one that is
    // not there. 0 comes back only when CONDPAG has no live record.
    Tabella &f = t.fornitor;
    f.SetOrder(1);
    for (f.GoTop(); !f.Eof(); f.Skip(1))
        if (!f.IsDeleted() && f.GetInteger("MMCC") == Fornitore_mmcc && f.GetInteger("SSSS") == ssss &&
            f.GetInteger("PAGAMENTO") > 0)
            return f.GetInteger("PAGAMENTO");
    Tabella &c = t.condpag;
    c.SetOrder(0);
    for (c.GoTop(); !c.Eof(); c.Skip(1))
        if (!c.IsDeleted())
            return int(c.RecNo());
    return 0;
}

// Scans the whole table, so the order left active on it does not matter. An empty text covers both
// a supplier not found and one without a contact.
QString contattoFornitore(Tabella &f, int ssss)
{
    for (f.GoTop(); !f.Eof(); f.Skip(1))
        if (!f.IsDeleted() && f.GetInteger("MMCC") == Fornitore_mmcc && f.GetInteger("SSSS") == ssss)
            return f.GetTrimString("RAP_NOM");
    return {};
}

// The live articles of the supplier an order may take, in code order.
std::vector<QString> articoliFornitore(Tabella &art, int ssss)
{
    // An article with a minimum stock is left out, since a random order for it would raise its
    // ordered quantity and could remove the shortage the reorder at the end looks for.
    std::vector<QString> v;
    art.SetOrder(1);
    for (art.GoTop(); !art.Eof(); art.Skip(1))
        if (!art.IsDeleted() && art.GetInteger("MMCC_FORAB") == Fornitore_mmcc &&
            art.GetInteger("SSSS_FORAB") == ssss && art.GetDouble("SCORTA_MIN") == 0)
            v.push_back(art.GetTrimString("CODICE"));
    return v;
}

// The totals of a supplier document's lines: goods, charges, VAT by code.
struct Totali_righe_demo
{
    double merce = 0, spese = 0, iva = 0;
};
// Serves orders and quotes alike, as both keep their lines in a buffer with the same field names.
// It moves the buffer's position, so a caller must not count on the current record afterwards.
Totali_righe_demo totaliRighe(Tabella &b, Tabella &tab_iva)
{
    // VAT is gathered by code over all the lines and summed once after the loop, not line by line.
    Riepilogo_iva riepilogo;
    Totali_righe_demo t;
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        // A line can be out in two ways, as a deleted record or by its ELIMINATO mark; neither may
        // reach the totals.
        if (b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
            continue;
        const QString codice = b.GetTrimString("ARTICOLO");
        // Empty for an ordinary article, whose amount goes to the goods. A special code goes to
        // the charges, except .3, a text line that counts nowhere.
        const QString speciale = Codice_riga_speciale(codice);
        if (speciale == u".3")
            continue;
        // Rounding at each addition keeps binary remainders from building up: 0.1 + 0.2 is held as
        // 0.3.
        const double importo = b.GetDouble("IMPORTO");
        (speciale.isEmpty() ? t.merce : t.spese) = Arrotonda(2, (speciale.isEmpty() ? t.merce : t.spese) + importo);
        // The amounts before and after are equal because these documents have no discount on the
        // total, the same reason why totaliOrdine sets tsco to 0.
        Parametri_ripartizione_iva p{.codice_riga = b.GetTrimString("IVA"),
                                     .importo_prima = importo,
                                     .importo_dopo = importo,
                                     .messaggi = false};
        Ripartizione_iva_riga(tab_iva, riepilogo, p);
    }
    t.iva = Somma_riepilogo_iva(riepilogo).iva;
    return t;
}

// The order's header totals from its lines.
void totaliOrdine(Ordine_fornitore &o, Tabella &tab_iva)
{
    // Goods of 100.00, charges of 10.00 and VAT of 24.20 give timp 110.00 and tgen 134.20. The
    // figures are a snapshot of the buffer, so this must run after the last change to a line and
    // before the save.
    const Totali_righe_demo t = totaliRighe(o.Buffer(), tab_iva);
    o.totali.tmer = t.merce;
    o.totali.tsco = 0;
    o.totali.tnet = t.merce;
    o.totali.tspe = t.spese;
    o.totali.timp = Arrotonda(2, t.merce + t.spese);
    o.totali.tiva = t.iva;
    o.totali.tgen = Arrotonda(2, o.totali.timp + o.totali.tiva);
}

// The header record of the saved order number on data.
uint32_t recordOrdine(Tabella &ordfor, int numero, const QDate &data)
{
    // The form saved the order, not this table object, so the table is refreshed before the
    // search. Record numbers start at 1, which leaves 0 free for not found.
    ordfor.Refresh();
    ordfor.SetOrder(1);
    return ordfor.Seek(Chiave_numero_data(numero, data)) ? ordfor.RecNo() : 0;
}

// A stock load from the supplier that takes the order's lines: all of
// them, or all but one piece of the last (parziale).
bool caricoOrdine(int causale, int ssss, uint32_t ordine, const QDate &giorno, int documento, bool parziale,
                  QString *errore)
{
    Movimento_magazzino m;
    if (!m.Apri()) {
        *errore = QStringLiteral("movimenti di magazzino non apribili");
        return false;
    }
    m.Nuovo();
    // A refusal is carried in ok down to the single error exit: the pick-up is then not tried and
    // nothing is saved.
    bool ok = m.Applica_causale(causale, false);
    m.testata.mmcc = Fornitore_mmcc;
    m.testata.ssss = ssss;
    m.testata.dep_entra = 1;
    m.testata.n_document = documento;
    m.testata.data_doc = giorno;
    m.testata.data = giorno;
    // The pick-up works on the movement form's own order tables, not on those of the caller.
    Tabelle_ordine t{m.Tabella_di(QStringLiteral("ORDFOR")), m.Tabella_di(QStringLiteral("ORDMOVF")), false};
    // Taking no line at all counts as a failure, so an empty load is never saved.
    ok = ok && Preleva_ordine_demo(*Prelievo_movimento(m), t, QStringLiteral("_ORDCAR"), ordine,
                                   Stato_prelievo_demo(giorno), m.ordini_presi, parziale) > 0;
    if (!ok || !m.Salva()) {
        *errore = QStringLiteral("carico dell'ordine fornitore del %1 non registrato").arg(Data_testo(giorno));
        return false;
    }
    return true;
}

// The stock load causal that takes supplier orders (ORDINATO "-").
int causaleCarico(Tabella &cau)
{
    // Both signs are required: the load has to lower the ordered quantity and raise the stock
    // together. Without such a causal the result is 0, and the caller then saves the orders but
    // loads none of them.
    cau.SetOrder(0);
    for (cau.GoTop(); !cau.Eof(); cau.Skip(1))
        if (!cau.IsDeleted() && cau.GetTrimString("TIPO").toUpper() == u"C" &&
            cau.GetTrimString("CLI_FOR").toUpper() == u"F" && cau.GetTrimString("ORDINATO") == u"-" &&
            cau.GetTrimString("GIACENZA") == u"+")
            return int(cau.RecNo());
    return 0;
}

// A failure ends the year at once and leaves what was already saved. Too few articles for an order
// or a quote only skips that one, while having nothing to reorder is an error.
bool annoOrdiniFornitori(int anno, QString *errore)
{
    Tabelle_demo t;
    if (!t.Apri()) {
        *errore = QStringLiteral("tabelle degli ordini fornitori non apribili");
        return false;
    }
    Ordine_fornitore o;
    if (!o.Apri()) {
        *errore = QStringLiteral("ordini fornitori non apribili");
        return false;
    }
    Prezzi_ordine prezzi(t.Prezzi());
    // An earlier year's orders stand as they were at its end.
    const QDate oggi = std::min(Oggi(), QDate(anno, 12, 31)), inizio(anno, 1, 1);
    // The clamp comes before the move to a working day. On 20 January, 40 days back would be 11
    // December, so the order starts from 1 January instead.
    auto giorno = [&](int prima) { return Giorno_lavoro_demo(std::max(inizio, oggi.addDays(-prima))); };
    const int carico = causaleCarico(t.causamag);
    t.tab_mag.GoTop();
    // Anything but N, a blank field included, means that the cost is taken from the supplier.
    const bool da_fornitore = Campo_maiuscolo(t.tab_mag, "COSTODAFOR") != u"N";
    // The supplier orders' print model (the order form's and the
    // confirmations').
    if (!t.tab_mag.Eof() && t.tab_mag.GetTrimString("MOD_CON1").isEmpty() && t.tab_mag.Rlock(t.tab_mag.RecNo())) {
        // Reached only with the field blank and the record locked: a model already chosen stays,
        // and a record that cannot be locked is passed over without an error.
        t.tab_mag.ReplaceString("MOD_CON1", QStringLiteral("ORDFOR"));
        t.tab_mag.Commit();
        t.tab_mag.Unlock(0);
    }
    t.tab_mag.GoTop();
    if (!t.tab_mag.Eof())
        Modello_conferma_demo(t.tab_mag.GetTrimString("MOD_CON1").toUpper(), QStringLiteral("ORDINE_FORNITORE.rtm"),
                              QStringLiteral("Conferma d'ordine fornitore"));

    // Typed orders and quotes draw from this one generator, so changing a row of either table
    // below also changes the articles and quantities of the rows after it.
    Caso_demo caso{20260105};
    // Nuovo comes first because it starts the form afresh. The header must be ready before the
    // lines, since the typed lines copy its datacon as their delivery date.
    auto testata = [&](int ssss, const QDate &data, const char *nota, const char *vsrif) {
        o.Nuovo();
        o.testata.data = data;
        o.testata.sigla = QStringLiteral("DEM");
        o.testata.mmcc = Fornitore_mmcc;
        o.testata.ssss = ssss;
        o.testata.pagamento = pagamentoFornitore(t, ssss);
        o.testata.datacon = data.addDays(15);
        o.testata.cortese = contattoFornitore(t.fornitor, ssss);
        o.testata.note = QString::fromUtf8(nota);
        o.testata.vsrif = QString::fromUtf8(vsrif);
        o.testata.nsrif = QStringLiteral("UFF. ACQUISTI");
    };
    // A line of an article of the supplier picked at random, at the cost
    // and discounts a purchase line proposes and a quantity between
    // qta_min and qta_max (picked after the article); the quantity.
    auto riga_acquisto = [&](auto &r, const std::vector<QString> &articoli, QStringList &usati, int ssss, int qta_min,
                             int qta_max) {
        r.articolo = Articolo_a_caso(caso, articoli, usati);
        // The code is padded to 20 characters for the search. The position found matters: Acquisto
        // is given the supplier but no article, so the current record of this table has to be the
        // right one, as it must be for the description, unit and VAT code below.
        t.articoli.SetOrder(1);
        t.articoli.Seek(r.articolo.leftJustified(20));
        Prezzo_riga p;
        prezzi.Acquisto(
            {.mmcc = Fornitore_mmcc, .ssss = ssss, .costo_da_fornitore = da_fornitore, .fornalt = &t.fornalt}, p);
        r.desc = t.articoli.GetTrimString("DESC");
        r.um = t.articoli.GetTrimString("UNITA_MISU").toUpper();
        r.iva = t.articoli.GetTrimString("ALIQUOTA");
        const auto qta = caso.tra(qta_min, qta_max);
        r.prezzo = p.prezzo;
        r.sconto1 = p.sconto1;
        r.sconto2 = p.sconto2;
        r.scontolist = p.scontolist;
        // The list discount takes the place of the third discount.
        r.importo = Importo_riga({.modo = 1,
                                  .articolo = r.articolo,
                                  .quantita = double(qta),
                                  .prezzo = r.prezzo,
                                  .sconto1 = r.sconto1,
                                  .sconto2 = r.sconto2,
                                  .sconto3 = r.scontolist});
        // Returned and not stored, because the two line types name the field differently: qtaord
        // in an order, qta in a quote.
        return qta;
    };
    // State and totals depend on the lines, so they are set last. The saved number is read before
    // Nuovo starts the next order. The result is the header's record, 0 when the save fails.
    auto salva = [&](const QDate &data) -> uint32_t {
        o.testata.stato = o.Stato_righe();
        totaliOrdine(o, t.tab_iva);
        if (!o.Salva()) {
            *errore = QStringLiteral("ordine fornitore del %1 non registrato").arg(Data_testo(data));
            return 0;
        }
        const int numero = o.Numero_salvato();
        o.Nuovo();
        return recordOrdine(t.ordfor, numero, data);
    };

    // From the oldest to the newest: the first arrives one piece short, the second in full, the
    // other two stay open.
    const Ordine_demo ordini[] = {
        {1, 40, 5, 20, 60, "Consegna al magazzino di via Emilia", "LISTINO 2025", Arrivo::parziale},
        {2, 30, 4, 10, 40, "", "OFFERTA TEL. SIG. BERTI", Arrivo::completo},
        {4, 12, 3, 2, 6, "Imballo originale", "", Arrivo::nessuno},
        {6, 4, 4, 10, 30, "Urgente: consegna entro la settimana", "VS. CONFERMA VIA EMAIL", Arrivo::nessuno},
    };
    // Raised before use and only when a load is made, so the first delivery note is 7001.
    int documento = 7000;
    for (const Ordine_demo &d : ordini) {
        const QDate data = giorno(d.giorni);
        const std::vector<QString> articoli = articoliFornitore(t.articoli, d.ssss);
        if (int(articoli.size()) < d.righe)
            continue;
        testata(d.ssss, data, d.nota, d.vsrif);
        QStringList usati;
        for (int i = 0; i < d.righe; ++i) {
            Riga_ordine_fornitore r;
            r.qtaord = riga_acquisto(r, articoli, usati, d.ssss, d.qta_min, d.qta_max);
            r.consegna = o.testata.datacon;
            if (!o.Aggiungi_riga(r)) {
                *errore = QStringLiteral("articolo %1 non utilizzabile negli ordini fornitori").arg(r.articolo);
                return false;
            }
        }
        const uint32_t record = salva(data);
        if (record == 0)
            return false;
        if (d.arrivo != Arrivo::nessuno && carico > 0) {
            // Goods arrive after half the order's age, at least a day later and not after oggi
            // before the working-day step: the order of 40 days ago arrives about 20 days ago, the
            // one of 30 about 15.
            const QDate arrivo = Giorno_lavoro_demo(std::min(oggi, data.addDays(std::max(1, d.giorni / 2))));
            if (!caricoOrdine(carico, d.ssss, record, arrivo, ++documento, d.arrivo == Arrivo::parziale, errore))
                return false;
        }
    }

    // Two quotes asked of suppliers: one still to be confirmed, one taken
    // into an order by the order's own pick-up.
    Preventivo_fornitore q;
    if (!q.Apri()) {
        *errore = QStringLiteral("preventivi fornitori non apribili");
        return false;
    }
    struct Preventivo_demo
    {
        int ssss, giorni, righe;
        const char *nota, *testa;
        bool in_ordine;
    };
    const Preventivo_demo preventivi[] = {
        {3, 20, 3, "Prezzi validi 30 giorni", "Richiesta di offerta per la fornitura di fine anno", false},
        {5, 9, 2, "Franco nostro magazzino", "Come da accordi telefonici", true},
    };
    for (const Preventivo_demo &d : preventivi) {
        const QDate data = giorno(d.giorni);
        const std::vector<QString> articoli = articoliFornitore(t.articoli, d.ssss);
        if (int(articoli.size()) < d.righe)
            continue;
        // The quote is saved complete before any order touches it, since the order loads it from
        // its stored record.
        q.Nuovo();
        q.testata.data = data;
        q.testata.sigla = QStringLiteral("DEM");
        q.testata.mmcc = Fornitore_mmcc;
        q.testata.ssss = d.ssss;
        q.testata.pagamento = pagamentoFornitore(t, d.ssss);
        q.testata.note = QString::fromUtf8(d.nota);
        q.testata.nsrif = QStringLiteral("UFF. ACQUISTI");
        q.testata.notet[0] = QString::fromUtf8(d.testa);
        q.testata.notec[0] = QStringLiteral("In attesa di Vs. cortese riscontro, distinti saluti.");
        QStringList usati;
        for (int i = 0; i < d.righe; ++i) {
            Riga_preventivo_fornitore r;
            r.qta = riga_acquisto(r, articoli, usati, d.ssss, 20, 100);
            if (!q.Aggiungi_riga(r)) {
                *errore = QStringLiteral("articolo %1 non utilizzabile nei preventivi fornitori").arg(r.articolo);
                return false;
            }
        }
        // A quote keeps only the taxable total, goods and charges together, and the VAT.
        const Totali_righe_demo tot = totaliRighe(q.Buffer(), t.tab_iva);
        q.totali.totimpo = Arrotonda(2, tot.merce + tot.spese);
        q.totali.totiva = tot.iva;
        if (!q.Salva()) {
            *errore = QStringLiteral("preventivo fornitore del %1 non registrato").arg(Data_testo(data));
            return false;
        }
        const int numero = q.Numero_salvato();
        q.Nuovo();
        if (!d.in_ordine)
            continue;
        // The form wrote the quote, so this table is refreshed first. The key joins number and
        // date, and the date is the quote's, not that of the order made from it.
        t.offfor.Refresh();
        t.offfor.SetOrder(1);
        if (!t.offfor.Seek(Chiave_numero_data(numero, data))) {
            *errore = QStringLiteral("preventivo fornitore n. %1 non trovato").arg(numero);
            return false;
        }
        // The order follows two days after the quote, 9 days back becoming 7. A row marked
        // in_ordine needs giorni of at least 2, or its order would be dated after oggi.
        const QDate ordine = giorno(d.giorni - 2);
        o.Nuovo();
        o.testata.data = ordine;
        o.testata.sigla = QStringLiteral("DEM");
        // testata is not used here: no supplier and no line is set by hand, both have to come from
        // the quote.
        if (!o.Carica_offerta(t.offfor.RecNo())) {
            *errore = QStringLiteral("preventivo fornitore n. %1 non caricato nell'ordine").arg(numero);
            return false;
        }
        // Set after the quote is loaded, so this date is the one saved whatever the loading put
        // there.
        o.testata.datacon = ordine.addDays(10);
        if (salva(ordine) == 0)
            return false;
    }

    // The wood screws below their minimum stock, reordered from the supplier
    // that has most of them.
    std::map<int, int> sotto_scorta;
    Tabella &art = t.articoli;
    // The loads above changed stock and ordered quantities through the forms' own tables, so the
    // articles are read afresh.
    art.Refresh();
    art.SetOrder(0);
    // Counts articles, not pieces: each one with a positive reorder quantity adds 1 to its
    // supplier.
    for (art.GoTop(); !art.Eof(); art.Skip(1))
        if (!art.IsDeleted() && art.GetInteger("MMCC_FORAB") == Fornitore_mmcc &&
            Quantita_riordino(art.GetDouble("GIACENZA"), art.GetDouble("ORDINATO"), art.GetDouble("IMPEGNATO"),
                              art.GetDouble("SCORTA_MIN"), art.GetDouble("LOTTO_ECON"), false) > 0)
            ++sotto_scorta[art.GetInteger("SSSS_FORAB")];
    if (sotto_scorta.empty()) {
        *errore = QStringLiteral("nessun articolo sotto scorta da riordinare");
        return false;
    }
    // The map is sorted by supplier and max_element keeps the first of equal values, so a tie goes
    // to the lowest number: 3 articles each for suppliers 2 and 5 choose 2.
    const int ssss = std::max_element(sotto_scorta.begin(), sotto_scorta.end(), [](const auto &a, const auto &b) {
                         return a.second < b.second;
                     })->first;
    const QDate data = Giorno_lavoro_demo(oggi);
    // The header comes before the proposal, which writes its lines into the same form's buffer; a
    // Nuovo after it would start the order over.
    testata(ssss, data, "Riordino mensile viteria", "");
    {
        // The operator confirms the proposal and reads its outcome.
        ui::ScriptedServices risposte;
        // One answer for each of the two prompts expected below, in the same sequence.
        risposte.prompts.answers = {6, 1};
        const Esito_riordino e = Proponi_riordino(
            prezzi, art, o.Buffer(),
            {.mmcc = Fornitore_mmcc, .ssss = ssss, .costo_da_fornitore = da_fornitore, .fornalt = &t.fornalt});
        // The texts must match exactly and in sequence, so an extra message also counts as a
        // failure. Rewording either prompt in the reorder routine means changing it here too.
        if (!e.eseguito || e.righe == 0 ||
            risposte.prompts.texts() !=
                QStringList{QStringLiteral("Riordino articoli. Confermi ?"), QStringLiteral("Riordino effettuato")}) {
            *errore = QStringLiteral("riordino del fornitore %1 non proposto").arg(ssss);
            return false;
        }
        // The proposal is not given the delivery date, so it is written into each line afterwards,
        // as the typed orders do through consegna.
        Tabella &b = o.Buffer();
        for (uint32_t r = 1; r <= b.RecCount(); ++r) {
            b.Go(r);
            b.ReplaceDate("CONSEGNA", o.testata.datacon);
            b.Commit();
        }
    }
    return salva(data) > 0;
}

} // namespace

// The folder argument is dropped because annoOrdiniFornitori opens its tables by name and needs
// only the year.
bool Riempi_ordini_fornitori_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                  const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                                  QString *error)
{
    return Riempi_anni_demo(areas, company, cartelle, anni, error,
                            [](const std::filesystem::path &, int a, QString *e) { return annoOrdiniFornitori(a, e); });
}

} // namespace vorn::demo
