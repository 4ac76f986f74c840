// TFM_GESFAT: the line keys beyond the frame's (Ctrl+B alternatives,
// Ctrl+O removal of an order's lines) and the cell checks that look codes
// up (packaging, revenue account).
#include "documents/comune/colonne_valori.h"
#include "documents/vendite/u_gesfat.h"

#include "documents/comune/griglia_righe.h"
#include "documents/comune/strumenti_righe.h"
#include "documents/vendite/gesfat_caricamenti.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/vendite/righe_caricamento_fattura.h"
#include "platform/ui/controls.h"

#include <QApplication>
#include <QKeyEvent>

namespace vorn {

// The current line of the grid, the buffer on it; 0 when none.
uint32_t TFM_GESFAT::Riga_corrente()
{
    Tabella &b = m_doc->Buffer();
    const uint32_t r = DBG_FAT->currentRecNo();
    if (r == 0 || r > b.RecCount())
        return 0;
    b.Go(r);
    return r;
}

bool TFM_GESFAT::Tasti_riga(QKeyEvent *e)
{
    if (e->modifiers() != Qt::ControlModifier || DBG_FAT->editorOpen() || !m_doc->Aperto())
        return false;
    Tabella &b = m_doc->Buffer();
    switch (e->key()) {
    case Qt::Key_B:
        if (!m_doc->Sola_lettura() && Riga_corrente() > 0 && b.GetTrimString("TIPO").toUpper() == u"A" &&
            b.GetInteger("ELIMINATO") != 1)
            RicercaAlternativo();
        return true;
    case Qt::Key_O:
        if (!m_doc->Sola_lettura() && Riga_corrente() > 0)
            EliminaRigheOrdine();
        return true;
    default:
        return false;
    }
}

// An alternative article goes into the article cell, to be confirmed.
void TFM_GESFAT::RicercaAlternativo()
{
    if (const QString codice = Alternativo_riga(*m_doc, CB_LISTINO->currentIndex() + 1, false); !codice.isEmpty())
        DBG_FAT->Codice_in_cella(QStringLiteral("DBG_FATARTICOLO"), codice);
    else
        DBG_FAT->setFocus();
}

// Every line of the current line's order leaves the invoice, and the order
// its list of locked orders (a new invoice lets the order go).
void TFM_GESFAT::EliminaRigheOrdine()
{
    Documento_fattura &m = *m_doc;
    Tabella &b = m.Buffer();
    if (b.GetInteger("ORDINE") <= 0)
        return;
    const uint32_t riga = b.RecNo();
    const QModelIndex cella = DBG_FAT->currentIndex();
    DBG_FAT->attachTable(nullptr);
    // The order tables are open whenever the list holds an order.
    if (!Togli_righe_ordine(*Prelievo_fattura(m, m_caricamenti->Ordini(), Stato_prelievi(), false),
                            m_caricamenti->Ordini_bloccati, Caricato, true)) {
        b.Go(riga);
        DBG_FAT->attachTable(&b);
        DBG_FAT->goToRow(cella.row(), cella.column());
        return;
    }
    DBG_FAT->attachTable(&b);
    Aggiorna_totali();
    Pannello_riga();
}

bool TFM_GESFAT::Controlla_imballo(QString &valore)
{
    return Controlla_imballo_riga(valore);
}

void TFM_GESFAT::Dati_imballo(const QString &campo)
{
    Dati_imballo_riga(m_doc->Buffer(), campo);
}

bool TFM_GESFAT::Controlla_conto(QString &valore)
{
    return Controlla_conto_riga(m_doc->Buffer(), valore);
}

} // namespace vorn
