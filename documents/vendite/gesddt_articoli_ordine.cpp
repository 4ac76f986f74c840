// " Articoli in ordine" of the transport document: the shared page over
// _ARTXORD for a new customer document, the orders taken kept locked in
// the document's list until it is saved or reset.

#include "documents/comune/articoli_ordini_aperti.h"
#include "documents/comune/griglia_righe.h"
#include "documents/vendite/u_gesddt.h"
#include "lib/archivi/archivi.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/vendite/ddt_documento.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QKeyEvent>
#include <QPushButton>

namespace vorn {

// Builds the button and the page once and joins them to PC_DOCUMENTO. The button starts hidden,
// and the onChanged handler set at the end decides when it shows.
void TFM_GESDDT::Crea_pagina_articoli_ordine()
{
    TB_ARTINORD = Aggiungi_pulsante(QStringLiteral(" Articoli in ordine"), QStringLiteral("TB_ARTINORD"));
    TB_ARTINORD->setToolTip(QStringLiteral("Seleziona tutti gli articoli in ordine con qtà residua"));
    TB_ARTINORD->setVisible(false);
    QObject::connect(TB_ARTINORD, &QAbstractButton::clicked, this, [this] { TB_ARTINORDClick(); });

    // Each link is a function over this form, so the page reads the customer, tables and pickup
    // state as they stand when it asks, not as they were at creation.
    Legami_articoli_ordine l;
    l.documento = [this] { return Prelievo_ddt(*m_doc, Stato_prelievi()); };
    l.ordini = [this] {
        return Tabelle_ordine{m_doc->Tabella_di(QStringLiteral("ORDCLI")), m_doc->Tabella_di(QStringLiteral("ORDMOVC")),
                              true};
    };
    l.depositi = [this] { return &m_doc->Tabella_di(QStringLiteral("DEPOSITI")); };
    l.stato = [this] { return Stato_prelievi(); };
    // The explicit QString & return type hands out the document's own list. Without it the lambda
    // would return a copy and changes made through the link would be lost.
    l.ordini_presi = [this]() -> QString & { return m_doc->ordini_bloccati; };
    l.mmcc = [this] { return m_doc->testata.mmcc; };
    l.ssss = [this] { return m_doc->testata.ssss; };
    l.lotto_da_ordine = [this] { return m_lotto_da_ordine; };
    l.rifiuta_non_disponibile = false; // only its warnings
    l.chiusa = [this] { Chiudi_pagina_articoli_ordine(); };
    m_articoli_ordine = new Pagina_articoli_ordine(QStringLiteral("_ARTXORD"), std::move(l), SB_INFO);
    dxTS_SELEZIONE = m_articoli_ordine;
    DBG_ART = m_articoli_ordine->DBG_ART;
    m_articoli_ordine->Aggancia(PC_DOCUMENTO, Pagina_laterale);
    // The handler already installed is kept and called after this one, since assigning onChanged
    // replaces it.
    auto cambiata = PC_DOCUMENTO->onChanged;
    PC_DOCUMENTO->onChanged = [this, cambiata](QWidget *pagina) {
        TB_ARTINORD->setVisible(pagina == TS_CORPO && m_doc->causale.cli_for == u"C" && !Caricato);
        if (cambiata)
            cambiata(pagina);
    };
}

void TFM_GESDDT::TB_ARTINORDClick()
{
    // The conditions are checked again here besides the button's visibility: no open cell editor,
    // no other side page, and a new customer document on its lines page.
    if (DBG_BOL->editorOpen() || Pagina_laterale || !Nel_corpo() || Caricato || m_doc->causale.cli_for != u"C")
        return;
    // The header is read before the list is made, because the page takes the customer from
    // m_doc->testata.
    Leggi_testata();
    // With nothing to list the flag goes back on at once; otherwise it stays off until
    // Chiudi_pagina_articoli_ordine.
    Pannello_riga_attivo = false;
    if (!m_articoli_ordine->Elenca()) {
        Pannello_riga_attivo = true;
        return;
    }
    m_articoli_ordine->Mostra(PC_DOCUMENTO, Pagina_laterale,
                              {TB_CONF, TB_EMAIL, TB_ELIMINA, TB_PULIZIA, TB_TOTALE, TB_PRELIEVO, TB_ABILITA,
                               TB_RISTAMPA, TB_ORDINI, TB_ARTINORD, TB_COSTI});
}

void TFM_GESDDT::Chiudi_pagina_articoli_ordine()
{
    // The grid gets its table back and reloads before the row panel is switched on, so the
    // _BOLMOVAfterScroll call that follows works on the current lines.
    m_articoli_ordine->Chiudi(PC_DOCUMENTO, TS_CORPO, Pagina_laterale);
    DBG_BOL->attachTable(&m_doc->Buffer());
    DBG_BOL->reload();
    Pannello_riga_attivo = true;
    _BOLMOVAfterScroll();
    DBG_BOL->setFocus();
}

void TFM_GESDDT::Azzera_articoli_ordine()
{
    // A reset that comes before Crea_pagina_articoli_ordine finds no page and does nothing.
    if (m_articoli_ordine)
        m_articoli_ordine->Azzera(PC_DOCUMENTO, Pagina_laterale);
}

} // namespace vorn
