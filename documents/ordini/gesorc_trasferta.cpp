// TFM_GESORC: the order prefilled from a business trip, handed over by the
// main menu: causal, customer, agent, payment, the trip's number and one
// article line of quantity 1.

#include "documents/ordini/u_gesorc.h"

#include "documents/comune/griglia_righe.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QLabel>

namespace vorn {

// Builds the order step by step and returns false at the first step that fails. The causal comes
// first, then the customer, and the article line comes last.
bool TFM_GESORC::Ordine_da_trasferta(const Ordine_trasferta &t)
{
    // These four are required; agent, payment and price may be zero and are then skipped.
    if (t.causale <= 0 || t.cliente <= 0 || t.articolo <= 0 || t.trasferta <= 0)
        return false;
    if (Caricato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Gestione Ordini Clienti è già aperta\nin modifica di "
                                        "un'altro documento.\n\nImpossibile eseguire l'operazione richiesta."));
        return false;
    }
    Ordine_cliente &o = Ordine();
    Azzera_variabili(true);
    if (!Dati_causale(t.causale))
        return false;
    Tabella &clienti = o.Tabella_di(QStringLiteral("CLIENTI"));
    clienti.Refresh();
    // The customer is given as a record number, so one beyond the last record is refused before
    // Go.
    if (uint32_t(t.cliente) > clienti.RecCount())
        return false;
    clienti.Go(uint32_t(t.cliente));
    if (!Dati_Cliente(uint32_t(t.cliente), true))
        return false;
    if (t.agente > 0) {
        // With lista false the agent is looked up by number and no list is asked for.
        Agente_cercato agente{.numero = t.agente, .lista = false, .tabella = &o.Tabella_di(QStringLiteral("AGENTI"))};
        const int r = Cerca_agente(agente);
        // An agent not found leaves code 0, an empty field and an empty name, and the order goes
        // on without one.
        o.testata.codage = std::max(r, 0);
        if (r > 0)
            AE_CODAGE->setValue(r);
        else
            AE_CODAGE->clear();
        LB_D_AGENTE->setText(r > 0 ? agente.nome : QString());
    }
    if (t.pagamento > 0)
        Scegli_pagamento(t.pagamento, false);
    AE_NUMTRA->setValue(t.trasferta);
    o.testata.numtra = t.trasferta;

    // The trip's article: one unit, at the trip's price when it gives one.
    Tabella &articoli = o.Tabella_di(QStringLiteral("ARTICOLI"));
    articoli.Refresh();
    if (uint32_t(t.articolo) > articoli.RecCount())
        return false;
    articoli.Go(uint32_t(t.articolo));
    Tabella &b = o.Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("A"));
    b.ReplaceString("ARTICOLO", articoli.GetTrimString("CODICE").toUpper());
    b.Commit();
    // The line's record number is kept, because filling in the article data may leave the buffer
    // elsewhere.
    const uint32_t riga = b.RecNo();
    Documento_cliente &documento = o;
    if (!documento.dati_articolo(false, true)) {
        // The article was refused, so the line just appended is deleted again and no half-filled
        // row stays in the order.
        b.Go(riga);
        b.Delete();
        b.Commit();
        return false;
    }
    b.Go(riga);
    // The line's old amount leaves the totals before quantity and price change, and the new one
    // enters after the commit. Without this pair the totals would keep the old amount.
    o.Importo_dettaglio('-');
    b.ReplaceDouble("QTAORD", 1);
    // With no price from the trip, the line keeps the one already in the buffer.
    if (t.prezzo > 0)
        b.ReplaceDouble("PREZZO", t.prezzo);
    b.Commit();
    o.Importo_dettaglio('+');
    DBG_ORD->reload();
    Aggiorna_totali();
    return true;
}

} // namespace vorn
