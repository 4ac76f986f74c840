// " Articoli in ordine" of the stock-movement form: the shared page over
// _ARTXOR2 with the movement's order tables and list of taken orders.

#include "documents/comune/articoli_ordini_aperti.h"
#include "documents/comune/griglia_righe.h"
#include "documents/magazzino/u_gesmov.h"
#include "lib/archivi/archivi.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QKeyEvent>
#include <QPushButton>

namespace vorn {

// Links the page to this movement through functions that read m_mov when called. The page is built
// once, yet it follows the header and causal in force at each use.
void TFM_GESMOV::Crea_pagina_articoli_ordine()
{
    Legami_articoli_ordine l;
    l.documento = [this] { return Prelievo_movimento(*m_mov); };
    l.ordini = [this] {
        Movimento_magazzino &m = *m_mov;
        // Causal type "C" takes the customers' orders with ORDMOVC; any other value takes the
        // suppliers' orders with ORDMOVF.
        const bool cliente = m.causale.cli_for == u"C";
        return Tabelle_ordine{m.Tabella_di(cliente ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR")),
                              m.Tabella_di(cliente ? QStringLiteral("ORDMOVC") : QStringLiteral("ORDMOVF")), cliente};
    };
    l.depositi = [this] { return &m_mov->Tabella_di(QStringLiteral("DEPOSITI")); };
    l.stato = [this] { return Stato_prelievi(); };
    // The return type is spelled out because a lambda would otherwise return a copy, and the page
    // has to reach the movement's own string.
    l.ordini_presi = [this]() -> QString & { return m_mov->ordini_presi; };
    l.mmcc = [this] { return m_mov->testata.mmcc; };
    l.ssss = [this] { return m_mov->testata.ssss; };
    l.lotto_da_ordine = [this] { return m_lotto_da_ordine; };
    l.chiusa = [this] { Chiudi_pagina_articoli_ordine(); };
    l.pannello_selezione = 1;
    m_articoli_ordine = new Pagina_articoli_ordine(QStringLiteral("_ARTXOR2"), std::move(l), SB_INFO);
    dxTS_SELEZIONE = m_articoli_ordine;
    DBG_ART = m_articoli_ordine->DBG_ART;
    TB_GENORD = m_articoli_ordine->TB_GENORD;
    TB_ORDORD = m_articoli_ordine->TB_ORDORD;
    TB_ESCEORD = m_articoli_ordine->TB_ESCEORD;
    QObject::connect(TB_ARTINORD, &QPushButton::clicked, this, [this] { TB_ARTINORDClick(); });
    PC_DOCUMENTO->addPage(dxTS_SELEZIONE, QStringLiteral("."));
    // Added hidden; the page is shown by TB_ARTINORDClick.
    PC_DOCUMENTO->setPageVisible(dxTS_SELEZIONE, false);
}

void TFM_GESMOV::TB_ARTINORDClick()
{
    // Ignored while a cell is being edited, with a side page already open or with the button
    // hidden.
    if (DBG_MOV->editorOpen() || Pagina_laterale || TB_ARTINORD->isHidden())
        return;
    // The header is read before Elenca, because the page takes the account codes from testata and
    // would otherwise list for the old ones.
    Leggi_testata();
    if (m_articoli_ordine->Elenca())
        m_articoli_ordine->Mostra(PC_DOCUMENTO, Pagina_laterale,
                                  {TB_CONF, TB_ELIMINA, TB_PULIZIA, TB_TOTALE, TB_PRELIEVO});
}

void TFM_GESMOV::TB_ORDORDClick()
{
    if (Pagina_laterale)
        m_articoli_ordine->TB_ORDORDClick();
}

void TFM_GESMOV::TB_GENORDClick()
{
    if (!Pagina_laterale)
        return;
    // The movement grid is detached while the page works on the orders. If that closes the page,
    // Chiudi_pagina_articoli_ordine has already attached the grid again; the test below covers the
    // case where the page stays open.
    DBG_MOV->attachTable(nullptr);
    m_articoli_ordine->TB_GENORDClick();
    if (Pagina_laterale)
        DBG_MOV->attachTable(&m_mov->Buffer());
}

void TFM_GESMOV::TB_ESCEORDClick()
{
    if (Pagina_laterale)
        m_articoli_ordine->TB_ESCEORDClick();
}

// Called by the page through the chiusa link. Totals are computed on the movement first, then the
// grid gets its buffer back and the form shows the new figures.
void TFM_GESMOV::Chiudi_pagina_articoli_ordine()
{
    m_mov->Calcola_totali();
    m_articoli_ordine->Chiudi(PC_DOCUMENTO, TS_CORPO, Pagina_laterale);
    DBG_MOV->attachTable(&m_mov->Buffer());
    Aggiorna_totali();
    DBG_MOV->setFocus();
}

bool TFM_GESMOV::Tasto_articoli_ordine(QKeyEvent *e)
{
    // F9 is taken here, ahead of the page's own keys, so that it passes through this form's
    // TB_GENORDClick and its detaching of the movement grid.
    if (e->key() == Qt::Key_F9 && !DBG_ART->editorOpen()) {
        TB_GENORDClick();
        return true;
    }
    return m_articoli_ordine->Tasto(e);
}

} // namespace vorn
