/*
 * Finds an article from typed text by trying the requested key first, then other keys, then the
 * table of additional codes. A seek gives a candidate, and the checks then compare the field
 * itself, apply the supplier and may show a choice list; 0 means nothing was confirmed. Leaving
 * the list raises a flag that stops the remaining attempts. The search can run on the caller's
 * open table, whose order and record are put back on request, or on one opened for the call. The
 * last routine prepares and shows the choice list of additional codes.
 */
#include "lib/anagrafiche/trova_articolo.h"

#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"

#include <memory>

namespace vorn {

namespace {

// Negative, so it cannot be mistaken for a record number or for the 0 of nothing found.
constexpr int kEsc = -1000;

// nullptr for an order without a field here, which callers treat as a search that cannot hit.
const char *campoOrdine(int ordine)
{
    switch (ordine) {
    case ART_CODICE:
        return "CODICE";
    case ART_DESC:
        return "DESC";
    case ART_COD_FORNITORE:
        return "COD_ART_FO";
    case ART_GRUPPO:
        return "GRUPPO";
    case ART_CODICEBAR:
        return "CODICEBAR";
    case ART_CODICESOS:
        return "CODICESOS";
    default:
        return nullptr;
    }
}

// Search texts are put in upper case before they get here, so comparisons ignore the case stored
// in the table.
QString campoSu(const Tabella &t, const char *campo)
{
    return t.GetTrimString(campo).trimmed().toUpper();
}

bool fornitoreAmmesso(const Tabella &t, const QString &fornitore)
{
    return fornitore.isEmpty() || campoSu(t, "ZFORN") == fornitore;
}

// Refresh, order, top and seek of the padded text; a hit when found and the
// order's field equals the text. An order the table lacks never hits.
bool cercaPassaggio(Tabella &t, int ordine, const QString &testo)
{
    const char *campo = campoOrdine(ordine);
    if (!campo || ordine > t.IndexCount() || !t.FieldNum(campo))
        return false;
    t.Refresh();
    t.SetOrder(ordine);
    t.GoTop();
    // The field is compared with the whole text, because the key may have been cut to the width of
    // the order.
    return t.Seek(Chiave_articolo(testo, ordine)) && campoSu(t, campo) == testo;
}

// The article with that code (order 1), accepted when its supplier fits.
uint32_t confermaCodice(Tabella &t, const QString &codice, const QString &fornitore)
{
    // Leaves t on order 1, so callers that need another order must set it again.
    if (!codice.isEmpty() && cercaPassaggio(t, ART_CODICE, codice) && fornitoreAmmesso(t, fornitore))
        return t.RecNo();
    return 0;
}

// Hit check of orders 2, 3, 6 and 7: every article sharing the value, with
// the choice list from the second on; the one taken is sought again by code.
// esc is set when the user left the choice list.
uint32_t verificaCampo(Tabella &t, int ordine, const QString &testo, const QString &fornitore, bool &esc)
{
    if (ordine > t.IndexCount())
        return 0;
    // Goes in as the searched value and is then used as the article code, which is why it is a
    // copy of testo.
    QString codice = testo;
    const int r = Trova_articolo_per_campo(t, t, codice, true, ordine, fornitore);
    if (r == kEsc) {
        esc = true;
        return 0;
    }
    return r > 0 ? confermaCodice(t, codice, fornitore) : 0;
}

// Expects t to stand on the record just found: for the code order that record is the answer if the
// supplier fits. Orders without a case confirm nothing.
uint32_t verificaOrdine(Tabella &t, int ordine, const QString &testo, const QString &fornitore, bool &esc)
{
    switch (ordine) {
    case ART_CODICE:
        return fornitoreAmmesso(t, fornitore) ? t.RecNo() : 0;
    case ART_DESC:
    case ART_COD_FORNITORE:
    case ART_CODICEBAR:
    case ART_CODICESOS:
        return verificaCampo(t, ordine, testo, fornitore, esc);
    default:
        return 0;
    }
}

// One step of the chain that starts from order 6 or 3: the first article
// found is taken; only a supplier sends it through the order's check.
uint32_t passaggioSemplice(Tabella &t, int ordine, const QString &testo, const QString &fornitore, bool &esc,
                           bool &colpito)
{
    // colpito tells a key that found nothing from one whose article was refused; both return 0,
    // but the caller tries the second key only in the first case.
    colpito = cercaPassaggio(t, ordine, testo);
    if (!colpito)
        return 0;
    if (fornitore.isEmpty())
        return t.RecNo();
    return verificaOrdine(t, ordine, testo, fornitore, esc);
}

} // namespace

// Pads with spaces and cuts to the width of the order: "AB12" under the code order becomes 4
// characters and 16 spaces.
QString Chiave_articolo(const QString &testo, int ordine)
{
    const int larghezza = ordine == ART_DESC ? 90 : ordine == ART_GRUPPO ? 10 : 20;
    return testo.leftJustified(larghezza, QLatin1Char(' '), true);
}

// Returns the record number of the article, or 0. The code and description in r are cleared at the
// start, so an old result does not survive a failed search.
int Trova_articolo(Articolo_cercato &r)
{
    QString cod = r.testo.trimmed().toUpper();
    const QString fornitore = r.fornitore.trimmed().toUpper();
    r.codice.clear();
    r.descrizione.clear();
    if (cod.isEmpty() && r.vuoto_nessuno)
        return 0;
    int ordine = r.ordine;
    Tabella *articoli = r.articoli;
    Tabella *artagg = r.artagg;

    // Owns the table opened here and closes it on return; the caller then has the number, code and
    // description but no positioned table.
    std::unique_ptr<Tabella> propria;
    const bool delChiamante = articoli != nullptr && articoli->IsOpen();
    int ordineIniziale = 0;
    uint32_t recordIniziale = 0;
    if (delChiamante) {
        ordineIniziale = articoli->IndexOrd();
        recordIniziale = articoli->RecNo();
    } else {
        propria = std::make_unique<Tabella>(QStringLiteral("ARTICOLI"));
        Tabella catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {propria.get()}, {}, catalogo, true))
            return 0;
        articoli = propria.get();
    }
    Tabella &t = *articoli;

    if (ordine == ART_CODICE) {
        QString pulito;
        Pulisci_codice_articolo(cod, r.caratteri, t, pulito);
        cod = pulito;
        // A leading plus asks for the supplier's code: "+AB12" searches AB12 under that order. At
        // most 19 characters after the sign are kept.
        if (cod.startsWith(QLatin1Char('+'))) {
            ordine = ART_COD_FORNITORE;
            cod = cod.mid(1, 19);
        }
    }

    uint32_t confermato = 0;
    bool esc = false;
    const char *campo = campoOrdine(ordine);
    const bool ordineValido = ordine >= 0 && ordine <= t.IndexCount();
    // Without imposta_ordine the caller's table keeps its current order, and the seek below relies
    // on it being the one requested.
    if (ordineValido && (!delChiamante || r.imposta_ordine)) {
        t.Refresh();
        t.SetOrder(ordine);
    }
    if (ordineValido && campo && t.FieldNum(campo) && t.Seek(Chiave_articolo(cod, ordine)) && campoSu(t, campo) == cod)
        confermato = verificaOrdine(t, ordine, cod, fornitore, esc);

    // Not tried after the user left a list, nor on a table with fewer than six orders.
    if (!confermato && !esc && r.altre_chiavi && !cod.isEmpty() && t.IndexCount() >= 6) {
        bool colpito = false;
        switch (ordine) {
        case ART_CODICE:
            // Bar code first, supplier's code only when no bar code matches. A bar code hit that
            // the supplier test refuses ends this chain.
            colpito = cercaPassaggio(t, ART_CODICEBAR, cod);
            if (colpito)
                confermato = verificaOrdine(t, ART_CODICEBAR, cod, fornitore, esc);
            else if (cercaPassaggio(t, ART_COD_FORNITORE, cod))
                confermato = verificaOrdine(t, ART_COD_FORNITORE, cod, fornitore, esc);
            t.SetOrder(ART_CODICE);
            break;
        case ART_CODICEBAR:
        case ART_COD_FORNITORE: {
            // As in the chain of order 1: the second key only when the
            // first found no article at all.
            const int seconda = ordine == ART_CODICEBAR ? ART_COD_FORNITORE : ART_CODICEBAR;
            confermato = passaggioSemplice(t, ART_CODICE, cod, fornitore, esc, colpito);
            if (!colpito && !esc)
                confermato = passaggioSemplice(t, seconda, cod, fornitore, esc, colpito);
            t.SetOrder(ordine);
            break;
        }
        default:
            break;
        }
        // Changing order and checking other keys may have moved the table, so it returns to the
        // confirmed record.
        if (confermato)
            t.Go(confermato);
    }

    // The additional codes lead to an article code, which is then sought in the articles like a
    // typed one. This step needs the caller's own open table.
    if (!confermato && !esc && r.altre_chiavi && !cod.isEmpty() && delChiamante && artagg && artagg->IsOpen()) {
        QString trovato = cod;
        if (Trova_articolo_per_campo(*artagg, t, trovato, r.scegli_aggiuntivi, 2, fornitore) > 0)
            confermato = confermaCodice(t, trovato, fornitore);
        t.SetOrder(ordineIniziale);
        if (confermato)
            t.Go(confermato);
    }

    int risultato = 0;
    if (confermato) {
        // Code and description are read from the confirmed record and before the caller's position
        // is put back; the reverse order would read the wrong article.
        t.Go(confermato);
        risultato = int(confermato);
        r.codice = campoSu(t, "CODICE");
        r.descrizione = t.GetTrimString("DESC");
    }
    if (delChiamante && r.ripristina) {
        t.SetOrder(ordineIniziale);
        t.Go(recordIniziale);
    }
    return risultato;
}

// Returns the chosen record of cercata, 0 for no choice, or kEsc when the list was left.
int Apri_lista_codici_aggiuntivi(Tabella &cercata, Tabella &articoli, const QString &codice, const QString &campo,
                                 int ordine)
{
    const uint32_t record = articoli.RecNo();
    const int ordineArticoli = articoli.IndexOrd();
    Parametri_codici_aggiuntivi p;
    p.cercata = &cercata;
    p.articoli = &articoli;
    p.campo = campo;
    p.ordine = ordine;
    p.codice = codice.trimmed().toUpper();

    cercata.Imposta_modo_veloce(true);
    cercata.Refresh();
    cercata.SetOrder(ordine);
    const QString chiave = p.codice.leftJustified(20, QLatin1Char(' '), true);
    // Equal limits restrict the list to rows with exactly this code. The order must be set before,
    // as the scope applies to the active one.
    cercata.SetScope(chiave, chiave);
    cercata.Imposta_modo_veloce(false);
    cercata.GoTop();

    int scelto = 0;
    auto &ganci = Ganci_lib().liste;
    // Without a registered list the call counts as abandoned and returns kEsc.
    if (ganci.codici_aggiuntivi)
        scelto = ganci.codici_aggiuntivi(p);
    else
        p.abbandonata = true;

    cercata.Imposta_modo_veloce(true);
    // The scope must be gone before the table is handed back, or later searches would see just
    // this code.
    cercata.ClearScope();
    cercata.Refresh();
    cercata.SetOrder(ordine);
    cercata.GoTop();
    // The list receives this table too and may move it, so its order and record are put back
    // whatever was chosen.
    articoli.Refresh();
    if (ordineArticoli > 0)
        articoli.SetOrder(ordineArticoli);
    articoli.Go(record);

    if (scelto > 0) {
        // Comes after the restoring, so the choice holds even if both parameters are the same
        // table.
        cercata.Go(uint32_t(scelto));
        return scelto;
    }
    return p.abbandonata ? kEsc : 0;
}

} // namespace vorn
