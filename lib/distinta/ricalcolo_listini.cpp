/*
 * Recalculates a product's cost from its bill of materials, derives the prices of its packages and
 * writes the chosen ones to the price lists. Ricalcola_prodotto fills a Prodotto_ricalcolo,
 * Proposte_listino turns it into one row per package, and Aggiorna_listini_proposte writes the
 * selected rows under locks and a registration. The position in listini_usati links markups,
 * current prices and new prices, so the same array must go through all the steps. Lists 1 to 7 are
 * fields of ARTICOLI, higher ones are fields of LISTINI. Record numbers found in the calculation
 * are used again when writing.
 */
#include "lib/distinta/ricalcolo_listini.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <algorithm>

namespace vorn {

namespace {

QString chiaveListini(const QString &codice)
{
    return codice.trimmed().toUpper().leftJustified(20, QLatin1Char(' '), true);
}

// Markup and price of list n of the package article (ARTICOLI on it) or of
// its LISTINI row (record, 0 none).
void datiListino(Tabella &articoli, Tabella &listini, uint32_t record_listino, int n, double &ricarico, double &prezzo)
{
    // Zeroed first, so an unused list or a package without a LISTINI row reads as 0.
    ricarico = prezzo = 0;
    if (n <= 0)
        return;
    const std::string r = "RICARICO" + std::to_string(n), p = "PREZZO_" + std::to_string(n);
    // Reads whatever record articoli is on, so the caller must place it on the package first.
    if (n <= 7) {
        ricarico = articoli.GetDouble(r);
        prezzo = articoli.GetDouble(p);
    } else if (record_listino > 0) {
        listini.Go(record_listino);
        ricarico = listini.GetDouble(r);
        prezzo = listini.GetDouble(p);
    }
}

uint32_t rigaListino(Tabella &listini, const QString &codice)
{
    listini.SetOrder(1);
    // The key is cut to 20 characters, so the full code is compared again after the seek. The
    // table is left on order 1 and on another record.
    if (listini.Seek(chiaveListini(codice)) && listini.GetTrimString("CODICE").toUpper() == codice.trimmed().toUpper())
        return listini.RecNo();
    return 0;
}

} // namespace

// Non_prodotto means no such article or no components recorded for it, Errore a failed development
// with its text in messaggio, Escluso a product that is left out. Ok can also come with a message,
// when several packages are marked as the reference.
Esito_ricalcolo Ricalcola_prodotto(Richiesta_ricalcolo &r, const QString &codice, Prodotto_ricalcolo &p,
                                   QString &messaggio)
{
    p = {};
    messaggio.clear();
    const QString c = codice.trimmed().toUpper();
    r.articoli.SetOrder(1);
    if (!r.articoli.Seek(chiaveListini(c)) || r.articoli.GetTrimString("CODICE").toUpper() != c)
        return Esito_ricalcolo::Non_prodotto;
    r.artcom.SetOrder(1);
    // The first ARTCOM row at or after the code is enough to tell whether the article has
    // components.
    r.artcom.SetSoftSeek(true);
    r.artcom.Seek(chiaveListini(c));
    r.artcom.SetSoftSeek(false);
    if (r.artcom.Eof() || r.artcom.GetTrimString("CODICEPRO").toUpper() != c)
        return Esito_ricalcolo::Non_prodotto;
    p.codice = c;
    p.descrizione = r.articoli.GetTrimString("DESC");
    p.costo_precedente = r.articoli.GetDouble("COSTO_OLD");
    p.data_costo_precedente = r.articoli.GetDate("DATA_C_OLD");
    const QString intestazione = QStringLiteral("ATTENZIONE !\n\nARTICOLO : ") + p.codice + QLatin1Char('/') +
                                 p.descrizione + QStringLiteral(".\n\n");

    // Packages, at most five, in ARTCON order.
    r.artcon.SetOrder(1);
    r.artcon.SetSoftSeek(true);
    r.artcon.Seek(chiaveListini(c));
    r.artcon.SetSoftSeek(false);
    struct Voce
    {
        QString codice, base;
        double qtarif, prezzop, prezzor;
    };
    std::vector<Voce> voci;
    for (; !r.artcon.Eof() && r.artcon.GetTrimString("ARTICOLO").toUpper() == c; r.artcon.Skip())
        voci.push_back({r.artcon.GetTrimString("CODICECON").toUpper(), r.artcon.GetTrimString("BASE"),
                        r.artcon.GetDouble("QTARIF"), r.artcon.GetDouble("PREZZOP"), r.artcon.GetDouble("PREZZOR")});
    for (const Voce &v : voci) {
        // The limit counts accepted packages: rows skipped below for an empty code, a missing
        // article or no quantity per package do not use up a place.
        if (p.confezioni.size() == 5)
            break;
        if (v.codice.isEmpty())
            continue;
        r.articoli.SetOrder(1);
        if (!r.articoli.Seek(chiaveListini(v.codice)) || r.articoli.GetTrimString("CODICE").toUpper() != v.codice)
            continue;
        const double qtaxconf = r.articoli.GetDouble("QTAXCONF");
        if (qtaxconf <= 0)
            continue;
        Confezione_ricalcolo k;
        k.etichetta = Decimale_o_vuoto(qtaxconf);
        k.codice = v.codice;
        k.descrizione = r.articoli.GetTrimString("DESC");
        // Without a quantity the package counts as one unit of product, otherwise its material
        // cost would come out as 0.
        k.qtarif = v.qtarif > 0 ? v.qtarif : 1;
        k.record = r.articoli.RecNo();
        k.record_listino = rigaListino(r.listini, v.codice);
        k.incremento_pubblico = v.prezzop;
        k.incremento_altri = v.prezzor;
        k.costo_imballo = Arrotonda(4, r.articoli.GetDouble("COSTO_ALT") + r.articoli.GetDouble("COSTO_LAV"));
        for (int x = 0; x < kListini_ricalcolo; ++x) {
            // Puts articoli back on the package, because datiListino takes lists 1 to 7 from the
            // current record.
            r.articoli.Go(k.record);
            datiListino(r.articoli, r.listini, k.record_listino, r.listini_usati[size_t(x)], k.ricarico[size_t(x)],
                        k.attuale[size_t(x)]);
        }
        k.base = !v.base.isEmpty();
        p.confezioni.push_back(k);
    }
    // riferimento is a position counted from 1, and 0 means none. With packages 2 and 4 marked,
    // the loop sets 2 and counts two marks; the block below then resets it to 0, and each package
    // is priced from its own markup. The calculation goes on with the warning in messaggio.
    int basi = 0;
    for (size_t i = 0; i < p.confezioni.size(); ++i)
        if (p.confezioni[i].base && ++basi == 1)
            p.riferimento = int(i) + 1;
    if (basi > 1) {
        p.riferimento = 0;
        p.riferimento_multiplo = true;
        messaggio = intestazione + QStringLiteral("Il riferimento base delle confezioni per il ricarico dei prezzi è "
                                                  "multiplo.\nI prezzi verranno calcolati dalla % di ricarico "
                                                  "specificata nella scheda della confezione.");
    }

    // The tree and its roll-up.
    p.sviluppo = Sviluppa_distinta({.articoli = r.articoli,
                                    .artcom = r.artcom,
                                    .artdbase = r.artdbase,
                                    .prodotto = c,
                                    .quantita = 1,
                                    .base = r.base,
                                    .livelli = r.livelli,
                                    .uso = Uso_sviluppo::Ricalcolo});
    Sviluppo_distinta &s = p.sviluppo;
    switch (s.esito) {
    case Esito_sviluppo::Ok:
        break;
    case Esito_sviluppo::Componente_mancante:
        messaggio = intestazione + QStringLiteral("Il componente \"") + s.componente +
                    QStringLiteral("\" è inesistente in archivio articoli.\nArticolo non considerato.");
        return Esito_ricalcolo::Errore;
    case Esito_sviluppo::Ciclo:
        messaggio = intestazione +
                    QStringLiteral("Nello sviluppo del calcolo è stato riscontrato\nun errore di impostazione della "
                                   "distinta. Un articolo composto viene\nrichiamato da un livello inferiore rispetto "
                                   "alla sua posizione generando\nun ciclo infinito di calcolo. Articolo non "
                                   "cosiderato.");
        return Esito_ricalcolo::Errore;
    default:
        messaggio = intestazione + Messaggio_limite_sviluppo(s) + QStringLiteral("\nArticolo non considerato.");
        return Esito_ricalcolo::Errore;
    }
    // Row 0 is the product itself, so fewer than two rows means nothing to add up.
    if (s.righe.size() < 2)
        return Esito_ricalcolo::Escluso;
    if (!r.componente.trimmed().isEmpty()) {
        const QString k = r.componente.trimmed().toUpper();
        // The search starts after row 0: the product does not match its own component filter.
        if (std::none_of(s.righe.begin() + 1, s.righe.end(), [&k](const Riga_sviluppo &x) { return x.codice == k; }))
            return Esito_ricalcolo::Escluso;
    }
    const std::vector<int> ordine = Ordine_posizioni(s);
    // Walked backwards so that a composite has received the costs of its own components before it
    // is added to its parent. A component with quantity 2 and cost 1.50 adds 3.00 to the parent's
    // cost; a parent with unit quantity 4 and no other cost then totals 12.00.
    for (auto it = ordine.rbegin(); it != ordine.rend(); ++it) {
        Riga_sviluppo &riga = s.righe[size_t(*it)];
        if (riga.padre < 0)
            continue;
        // First-level rows only add to the formula quantity; their totals make up the product cost
        // in the loop further down.
        if (riga.padre == 0) {
            p.quantita_formula = Arrotonda(6, p.quantita_formula + riga.qta_unitaria);
            continue;
        }
        Riga_sviluppo &padre = s.righe[size_t(riga.padre)];
        padre.costo = Arrotonda(4, padre.costo + Arrotonda(4, riga.qta_unitaria * riga.costo));
        padre.totale = Arrotonda(4, padre.qta_unitaria * padre.costo);
    }
    // Deeper rows are left out because their cost is already inside the composite above them;
    // adding them would count it twice.
    for (const Riga_sviluppo &riga : s.righe)
        if (riga.padre == 0)
            p.costo += riga.totale;

    // Package prices: the reference first, the others from it.
    const double m = p.costo;
    const int d = r.decimali;
    // Price from the package's own cost and markup: cost 10.00 with 30 % gives 13.00.
    auto prezzaDaRicarico = [&](Confezione_ricalcolo &k) {
        for (int x = 0; x < kListini_ricalcolo; ++x)
            k.prezzo[size_t(x)] = Arrotonda(d, k.costo + Calcola_percentuale(4, k.costo, k.ricarico[size_t(x)]));
    };
    // With a unit cost of 2.50, 4 units and packaging 0.30, the materials are 10.00 and the cost
    // 10.30. A product cost of 0 gives a package cost of 0 even if packaging has a cost.
    for (Confezione_ricalcolo &k : p.confezioni) {
        k.costo_materiali = Arrotonda(2, m * k.qtarif);
        k.costo = m == 0 ? 0 : Arrotonda(2, m * k.qtarif + k.costo_imballo);
    }
    // Done before the loop because a package listed ahead of the reference would otherwise add its
    // increment to a price still to be calculated.
    if (p.riferimento > 0)
        prezzaDaRicarico(p.confezioni[size_t(p.riferimento - 1)]);
    for (size_t i = 0; i < p.confezioni.size(); ++i) {
        Confezione_ricalcolo &k = p.confezioni[i];
        if (p.riferimento == 0) {
            prezzaDaRicarico(k);
        } else if (int(i) + 1 != p.riferimento) {
            const Confezione_ricalcolo &rif = p.confezioni[size_t(p.riferimento - 1)];
            // Beside a reference, the package's own cost and markup do not count. The first list
            // takes the public increment and the others the second one: reference 13.00 plus 0.50
            // gives 13.50.
            k.prezzo[0] = Arrotonda(d, rif.prezzo[0] + k.incremento_pubblico);
            for (int x = 1; x < kListini_ricalcolo; ++x)
                k.prezzo[size_t(x)] = Arrotonda(d, rif.prezzo[size_t(x)] + k.incremento_altri);
        }
        // Comes last, as the pricing above fills all positions. Clearing the reference early does
        // no harm to later packages, since the same positions are cleared there as well.
        for (int x = 0; x < kListini_ricalcolo; ++x)
            if (r.listini_usati[size_t(x)] <= 0)
                k.prezzo[size_t(x)] = 0;
    }
    return Esito_ricalcolo::Ok;
}

std::vector<Proposta_listino> Proposte_listino(const Prodotto_ricalcolo &p,
                                               const std::array<int, kListini_ricalcolo> &listini_usati)
{
    std::vector<Proposta_listino> out;
    if (std::none_of(listini_usati.begin(), listini_usati.end(), [](int n) { return n > 0; }))
        return out;
    for (const Confezione_ricalcolo &k : p.confezioni) {
        Proposta_listino x;
        x.prodotto = p.codice + QStringLiteral(" - ") + p.descrizione;
        x.codice = k.codice;
        x.descrizione = k.descrizione;
        x.etichetta = k.etichetta;
        x.punta = k.record;
        x.puntal = k.record_listino;
        // Positions without a list keep the defaults of the new row, so old and new prices stay
        // aligned with listini_usati.
        for (int i = 0; i < kListini_ricalcolo; ++i)
            if (listini_usati[size_t(i)] > 0) {
                x.nuovo[size_t(i)] = k.prezzo[size_t(i)];
                x.attuale[size_t(i)] = k.attuale[size_t(i)];
            }
        out.push_back(x);
    }
    return out;
}

// scritti counts records, not proposals: one proposal with prices for lists 2 and 9 writes an
// ARTICOLI record and a LISTINI record and counts 2. It goes back to 0 if the registration does
// not close or a table error occurs.
bool Aggiorna_listini_proposte(const std::vector<Proposta_listino> &proposte,
                               const std::array<int, kListini_ricalcolo> &listini_usati, int &scritti)
{
    scritti = 0;
    Tabella catalogo(QStringLiteral("TABM2")), articoli(QStringLiteral("ARTICOLI")), listini(QStringLiteral("LISTINI"));
    if (!Apri_archivi(false, {&articoli, &listini}, {}, catalogo, true))
        return false;
    try {
        Blocchi_documento blocchi;
        blocchi.Tabella_intera(articoli);
        blocchi.Tabella_intera(listini);
        if (!blocchi.Prendi())
            return false;
        Registrazione reg;
        if (!reg.Inizia(QStringLiteral("Variazione listini"), Sessione_corrente().Area_1))
            return false;
        for (const Proposta_listino &x : proposte) {
            if (!x.selezione || x.punta < 1)
                continue;
            // Split by the table that holds the list: 3 goes to bassi, 9 to alti. A new price of 0
            // or less is dropped, so it never overwrites a stored one.
            std::vector<std::pair<int, double>> bassi, alti;
            for (int i = 0; i < kListini_ricalcolo; ++i) {
                const int n = listini_usati[size_t(i)];
                if (n <= 0 || x.nuovo[size_t(i)] <= 0)
                    continue;
                (n <= 7 ? bassi : alti).push_back({n, x.nuovo[size_t(i)]});
            }
            if (!bassi.empty()) {
                articoli.Go(x.punta);
                // Must come before the first replace, while the record still holds the values an
                // undo has to restore.
                reg.Prima_di_modificare(articoli);
                for (auto [n, v] : bassi)
                    articoli.ReplaceDouble("PREZZO_" + std::to_string(n), v);
                articoli.Commit();
                Rileggi_dopo_commit(articoli);
                ++scritti;
            }
            if (!alti.empty()) {
                uint32_t riga = x.puntal;
                // The row number dates from the calculation, before these locks, and the row may
                // since have been deleted or hold another code. It is checked first, then the code
                // is searched again, and a row is added only if that finds none.
                if (riga > 0) {
                    listini.Go(riga);
                    if (listini.IsDeleted() || listini.GetTrimString("CODICE").toUpper() != x.codice)
                        riga = 0;
                }
                if (riga == 0)
                    riga = rigaListino(listini, x.codice);
                if (riga > 0) {
                    listini.Go(riga);
                    reg.Prima_di_modificare(listini);
                } else {
                    // An added row has no code yet, so CODICE is written with the prices;
                    // rigaListino finds the row by it later.
                    reg.Accoda(listini);
                    listini.ReplaceString("CODICE", x.codice);
                }
                for (auto [n, v] : alti)
                    listini.ReplaceDouble("PREZZO_" + std::to_string(n), v);
                listini.Commit();
                Rileggi_dopo_commit(listini);
                ++scritti;
            }
        }
        if (!reg.Termina()) {
            // Takes back the changes of all the proposals, not just the last, so the count returns
            // to 0.
            reg.Annulla();
            scritti = 0;
            return false;
        }
        blocchi.Rilascia();
        return true;
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        scritti = 0;
        return false;
    }
}

} // namespace vorn
