/*
 * Works out the components an order needs and adds them as lines, sums the order by group and
 * prints its picking list. The component calculation gathers quantities in the scratch table
 * _ORDCOS before it touches the order, so a missing article or components already present leave
 * the lines unchanged. The other two functions pass the order's tables and field names to shared
 * routines.
 */
#include "lib/ordini/strumenti_ordine.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"

#include <algorithm>
#include <utility>

namespace vorn {

namespace {

// A line can be dropped in two ways, by the table's deletion mark or by ELIMINATO set to 1, and
// both must be tested.
bool rigaViva(const Table &b)
{
    return !b.IsDeleted() && b.GetInteger("ELIMINATO") != 1;
}

} // namespace

// Works in three passes: total the components of the ordered articles, check that none is already
// in the order, then add one line for each. It goes down one level only, as components of
// components are not expanded. Returns true when at least one line was added.
bool Aggiungi_componenti_ordine(Ordine_cliente &o)
{
    Tabella &b = o.Buffer();
    Tabella &articoli = o.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &artcom = o.Tabella_di(QStringLiteral("ARTCOM"));
    articoli.Refresh();
    articoli.SetOrder(1);
    artcom.Refresh();
    artcom.SetOrder(1);
    // The passes below move the buffer; this is the record it is put back on at the end.
    const uint32_t corrente = b.RecNo();
    // The totals per component: PUNTA the ARTICOLI record, QTA the quantity.
    Tabella &totali = o.Tabella_di(QStringLiteral("_ORDCOS"));
    // Clears what an earlier calculation left, which would otherwise be added to these totals.
    totali.Zap();
    // On a match it leaves totali on the matching record, and the caller updates that record
    // directly.
    const auto riga_totale = [&totali](uint32_t rec) {
        for (uint32_t i = 1; i <= totali.RecCount(); ++i) {
            totali.Go(i);
            if (!totali.IsDeleted() && uint32_t(std::max(0, totali.GetInteger("PUNTA"))) == rec)
                return true;
        }
        return false;
    };
    bool fallito = false;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (!rigaViva(b) || b.GetTrimString("TIPO").toUpper() != u"A" || b.GetInteger("RECART") < 1 ||
            b.GetDouble("QTAORD") <= 0)
            continue;
        const QString codice = b.GetTrimString("ARTICOLO").toUpper();
        const double qtaord = b.GetDouble("QTAORD");
        artcom.SetSoftSeek(true);
        // The code is padded or cut to 20 characters to form the key. The soft seek may stop on
        // the next higher code, so the loop condition compares CODICEPRO again; a product without
        // components gives no turns.
        artcom.Seek(codice.leftJustified(20, u' ', true));
        artcom.SetSoftSeek(false);
        for (; !artcom.Eof() && artcom.GetTrimString("CODICEPRO").toUpper() == codice; artcom.Skip(1)) {
            const QString componente = artcom.GetTrimString("CODICECOM").toUpper();
            const double qtacom = artcom.GetDouble("QTACOM");
            // A component quantity of 0 counts as 1: for 5 pieces ordered, QTACOM 2 needs 10 and
            // QTACOM 0 needs 5.
            const double serve = qtaord * (qtacom == 0 ? 1 : qtacom);
            if (!articoli.Seek(componente.leftJustified(20, u' ', true)) ||
                articoli.GetTrimString("CODICE").toUpper() != componente) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nComponente \"") + componente +
                                 QStringLiteral("\", presente nel codice \"") + codice +
                                 QStringLiteral("\"\nma inesistente nella Tabella Articoli. Impossibile Proseguire."));
                fallito = true;
                // Leaves only this product's components. The remaining lines are still examined,
                // so further missing components are reported too, but fallito prevents any
                // addition.
                break;
            }
            const uint32_t rec = articoli.RecNo();
            // A component shared by several products ends in one total: 10 for one and 6 for
            // another make a single record of 16.
            if (riga_totale(rec)) {
                totali.ReplaceDouble("QTA", totali.GetDouble("QTA") + serve);
            } else {
                totali.AppendBlank();
                totali.ReplaceDouble("PUNTA", double(rec));
                totali.ReplaceDouble("QTA", serve);
            }
            totali.Commit();
        }
    }
    bool aggiunti = false;
    std::vector<std::pair<uint32_t, double>> righe_totali; // in the order the components were met
    for (uint32_t i = 1; i <= totali.RecCount(); ++i) {
        totali.Go(i);
        if (!totali.IsDeleted() && totali.GetInteger("PUNTA") > 0)
            righe_totali.emplace_back(uint32_t(totali.GetInteger("PUNTA")), totali.GetDouble("QTA"));
    }
    if (!fallito && righe_totali.empty()) {
        Mostra_messaggio(QStringLiteral("Componenti su Articoli inesistenti."));
    } else if (!fallito) {
        bool presenti = false;
        for (uint32_t i = 1; i <= b.RecCount() && !presenti; ++i) {
            b.Go(i);
            const uint32_t rec = uint32_t(std::max(0, b.GetInteger("RECART")));
            // Compares record numbers, not codes. One live article line matching any component
            // blocks the whole addition, even if that line was ordered in its own right; this
            // keeps a second run from doubling the quantities.
            presenti =
                rigaViva(b) && b.GetTrimString("TIPO").toUpper() == u"A" &&
                std::any_of(righe_totali.begin(), righe_totali.end(), [rec](const auto &t) { return t.first == rec; });
        }
        if (presenti) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nComponenti già presenti nel Documento. Non è possibile "
                                            "aggiungere nuovi componenti.\n\nPer effettuare nuovamente il calcolo "
                                            "eliminare le righe relative ai componenti."));
        } else {
            for (const auto &[rec, qta] : righe_totali) {
                articoli.Go(rec);
                Nuova_riga_ordine r;
                r.tipo = QStringLiteral("A");
                r.articolo = articoli.GetTrimString("CODICE");
                r.qta = qta;
                if (o.Aggiungi_riga(r))
                    aggiunti = true;
            }
            Mostra_messaggio(QStringLiteral("Calcolo Componenti effettuato."));
        }
    }
    // The check skips the move when the saved number is no longer within the buffer.
    if (corrente > 0 && corrente <= b.RecCount())
        b.Go(corrente);
    return aggiunti;
}

std::vector<Riga_gruppo> Riepilogo_gruppi_ordine(Ordine_cliente &o)
{
    // QTAORD is the quantity field that the shared summary adds up for an order.
    return Riepilogo_gruppi_righe(o.Buffer(), o.Tabella_di(QStringLiteral("GRUPPI")), "QTAORD");
}

// Describes the order and hands over to the overload that takes the tables.
bool Stampa_lista_prelievo(Ordine_cliente &o, const Lista_prelievo &l)
{
    Documento_lista_prelievo d;
    d.modello = QStringLiteral("PRELORDC");
    d.indice = QStringLiteral("_ORDMOVC1.NTX");
    // Selects live article lines still to be delivered: 10 ordered and 4 delivered is listed, 10
    // and 10 is not.
    d.condizione = QStringLiteral("QTAORD>QTACONS .AND. ELIMINATO<>1 .AND. TIPO=\"A\"");
    // The number is shown only for a loaded order; otherwise the heading has the word alone.
    d.documento =
        o.Caricato() ? QStringLiteral("Ordine n. ") + QString::number(o.testata.numero) : QStringLiteral("Ordine ");
    d.data = o.testata.data;
    return Stampa_lista_prelievo(o.Buffer(), o.Tabella_di(QStringLiteral("ARTICOLI")),
                                 o.Tabella_di(QStringLiteral("DITTA")), d, l);
}

} // namespace vorn
