// TFM_GESORF: the "Selezione articoli" page (reachable with a supplier,
// cleared on every entry, its generated lines into the order on screen) and
// the parts-order file written after a save started by TB_ESPORTA (F12).

#include "documents/comune/griglia_righe.h"
#include "documents/fornitori/pagina_selezione_fornitore.h"
#include "documents/fornitori/u_gesorf.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/officina/file_ordine_ricambi.h"
#include "lib/ordini/ordini_fornitori.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace vorn {

// Gives the page its data and actions through callbacks rather than a pointer to the form, then
// hooks it into the page control. The two page handlers already installed there are copied and
// wrapped, so they must be set before this runs.
void TFM_GESORF::Crea_pagina_selezione()
{
    // The long loops of the page poll Esc through one operation per click.
    auto operazione = std::make_shared<std::unique_ptr<ui::LongOperation>>();
    Legami_selezione_fornitore l;
    l.ordine = [this]() -> Ordine_fornitore & { return *m_ord; };
    l.prezzi = [this]() -> Prezzi_ordine & { return Prezzi_selezione(); };
    l.tabelle = [this] {
        Ordine_fornitore &o = *m_ord;
        return Tabelle_selezione_articoli{
            o.Tabella_di(QStringLiteral("ARTICOLI")), o.Tabella_di(QStringLiteral("LISTINI")),
            o.Tabella_di(QStringLiteral("DEPOSITI")), o.Tabella_di(QStringLiteral("FORNITOR")),
            o.Tabella_di(QStringLiteral("FORNALT")),  o.Tabella_di(QStringLiteral("TAB_IVA")),
            o.Tabella_di(QStringLiteral("TAB_MAG")),  o.Tabella_di(QStringLiteral("TAB_DEP"))};
    };
    l.quantita_intere = [this] { return m_imp.qta_intere; };
    // The first record of TAB_MAG decides, reread at each call; an empty table or a value other
    // than S means the list prices are without VAT.
    l.listini_ivati = [this] {
        Tabella &mag = m_ord->Tabella_di(QStringLiteral("TAB_MAG"));
        mag.Refresh();
        mag.GoTop();
        return !mag.Eof() && Campo_maiuscolo(mag, "SCORPORO") == u"S";
    };
    l.costo_da_fornitore = [this] { return m_imp.costo_da_fornitore; };
    l.anno_lavoro = [] { return Sessione_corrente().Anno_lavoro; };
    l.nome_fornitore = [this] { return ED_FORNITORE->text().trimmed(); };
    l.lingua = [this] { return Lingua_traduzione(); };
    l.generate = [this](const Esito_generazione_selezione &e) { Righe_generate(e); };
    // The operation is created at the first poll and kept for the later ones of the same loop; the
    // click handlers connected below drop it, so the next click starts with a fresh one.
    l.esc = [this, operazione] {
        if (!*operazione)
            *operazione = std::make_unique<ui::LongOperation>(QString(), SB_INFO, false);
        return (*operazione)->escPressed();
    };
    dxTS_SELEARTI = new Pagina_selezione_fornitore(std::move(l), SB_INFO);
    PC_DOCUMENTO->addPage(dxTS_SELEARTI, QStringLiteral("Selezione articoli"));
    // Connected after the page's own handlers: the loop is over by then.
    for (QPushButton *b : {dxTS_SELEARTI->TB_RICERCA, dxTS_SELEARTI->TB_GENORD})
        QObject::connect(b, &QPushButton::clicked, this, [operazione] { operazione->reset(); });

    // The earlier guard runs first and its refusal is final, so the supplier message does not
    // follow it.
    auto guardia = PC_DOCUMENTO->onChanging;
    PC_DOCUMENTO->onChanging = [this, guardia](QWidget *da, QWidget *a) {
        if (guardia && !guardia(da, a))
            return false;
        return a != dxTS_SELEARTI || Puo_entrare_selezione();
    };
    auto cambiata = PC_DOCUMENTO->onChanged;
    PC_DOCUMENTO->onChanged = [this, cambiata](QWidget *pagina) {
        if (cambiata)
            cambiata(pagina);
        Pagina_cambiata(pagina);
    };
}

// Built on first use and then reused. The closed table is created before the price object because
// it is passed in to stand for the tables a purchase does not need.
Prezzi_ordine &TFM_GESORF::Prezzi_selezione()
{
    // Purchase costs only: the customer tables stay closed.
    if (!m_chiusa)
        m_chiusa = std::make_unique<Tabella>();
    if (!m_prezzi_selezione)
        m_prezzi_selezione = std::make_unique<Prezzi_ordine>(m_ord->Tabelle_acquisto(*m_chiusa));
    return *m_prezzi_selezione;
}

bool TFM_GESORF::Puo_entrare_selezione()
{
    if (Fornitore_pronto())
        return true;
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il fornitore prima di accedere alla pagina"));
    Focus(QStringLiteral("AE_MMCC"));
    return false;
}

// Pagina_laterale remembers whether the selection page is showing, so a move between two other
// pages does nothing here. Leaving the selection restores the buttons; entering hides the order
// buttons and copies the supplier into the header, where the search and the generation read it.
void TFM_GESORF::Pagina_cambiata(QWidget *pagina)
{
    const bool selezione = pagina == dxTS_SELEARTI;
    if (selezione == Pagina_laterale)
        return;
    Pagina_laterale = selezione;
    if (!selezione) {
        Pulsanti_pagina(pagina);
        return;
    }
    for (QWidget *b :
         std::initializer_list<QWidget *>{TB_CONF, TB_PULIZIA, TB_TOTALE, TB_EMAIL, TB_ELIMINA, TB_ESPORTA})
        b->setVisible(false);
    // The page works on the supplier on screen.
    m_ord->testata.mmcc = fornitore.mmcc;
    m_ord->testata.ssss = fornitore.ssss;
    dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    // Clearing comes before the focus: it brings the criteria page back, and the combo on it could
    // not take the focus while hidden.
    dxTS_SELEARTI->Pul_multipla();
    dxTS_SELEARTI->CB_TIPOORD->setFocus();
}

// Adds the new lines to the running totals instead of summing the order again. Goods are rounded
// to cents, so 100.10 plus 25.251 gives 125.35; the quantity is added as it is.
void TFM_GESORF::Righe_generate(const Esito_generazione_selezione &e)
{
    Totali_correnti &t = m_ord->correnti;
    t.merce = Arrotonda(2, t.merce + e.totale_merce);
    t.quantita += e.totale_quantita;
    Aggiorna_totali();
    DBG_ORD->attachTable(&m_ord->Buffer());
    Vai_al_corpo(true);
}

void TFM_GESORF::TB_ESPORTAClick()
{
    if (!TB_ESPORTA->isVisible() || m_customer.isEmpty())
        return;
    // The flag is raised just for this save and lowered as soon as the call returns.
    m_esporta = true;
    TB_CONFClick(false);
    m_esporta = false;
}

// Record 0 means there is no saved order to export. Otherwise ORDFOR must stand on that record
// before the request is built from it and from the line buffer.
void TFM_GESORF::EsportaOrdine()
{
    const uint32_t record = Record_ordine();
    Tabella &ordfor = m_ord->Tabella_di(QStringLiteral("ORDFOR"));
    if (record == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! File Ordine Honda non generato."));
        return;
    }
    ordfor.Go(record);
    Esporta_ordine_ricambi(Richiesta_ordine_ricambi_salvato(ordfor, m_ord->Buffer(), m_customer));
}

// The result says whether the key has been dealt with here, consumato whether it was used. With a
// cell editor open the result is true and consumato false, which leaves the key to the editor.
bool TFM_GESORF::Tasto_selezione(QWidget *w, QKeyEvent *e, bool &consumato)
{
    Pagina_selezione_fornitore &p = *dxTS_SELEARTI;
    if (w != &p && !p.isAncestorOf(w))
        return false;
    consumato = false;
    // The list grid has its own keys, before the form's button keys (F3,
    // F4); a cell editor's go to the editor.
    if (w == p.DBG_ART || p.DBG_ART->isAncestorOf(w)) {
        if (!p.DBG_ART->editorOpen())
            consumato = p.DBG_ARTKeyDown(e);
        return true;
    }
    // The keypad flag is masked out so that keypad Enter counts as a plain key; Ctrl, Shift and
    // Alt combinations go back to the caller.
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Valori Ivati is the last criterion, so Enter wraps to the first one after the form's usual
    // handling of the key.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && w == p.CB_IVATI) {
        DocumentForm::inputKeyDown(w, e);
        p.CB_TIPOORD->setFocus();
        return consumato = true;
    }
    if (e->key() == Qt::Key_F9) {
        // F9 is consumed even when TB_TASTI is disabled; it just does not move then.
        if (TB_TASTI->isEnabled())
            Vai_al_corpo(true);
        return consumato = true;
    }
    return false;
}

} // namespace vorn
