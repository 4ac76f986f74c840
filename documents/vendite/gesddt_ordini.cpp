// The transport document's "Ordini" page (F5): the shared order page with
// the document's header checks and the lines taken into _BOLMOV.

#include "documents/comune/griglia_righe.h"
#include "documents/ordini/pagina_ordini.h"
#include "documents/vendite/u_gesddt.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/registrazioni/righe_caricamento.h"
#include "lib/vendite/ddt_documento.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace vorn {

namespace {
} // namespace

// Gathers the form's current choices for both order pages, which ask for it anew through their
// links. A disabled CB_DEPUSCITA counts as deposit 0, whatever entry it still shows.
Stato_prelievo TFM_GESDDT::Stato_prelievi() const
{
    Stato_prelievo s;
    s.controllo_giacenza = Controllo_giacenza;
    s.deposito = CB_DEPUSCITA->isEnabled() ? CB_DEPUSCITA->currentIndex() : 0;
    s.data = ME_DATA->date();
    return s;
}

// Creates the page, hides its tab and wraps the page control's two handlers. It must run before
// Tasti_ordini or Azzera_pagina_ordini, which use DBG_ORD and m_pagina_ordini without a null test.
void TFM_GESDDT::Crea_pagina_ordini()
{
    TB_ORDINI = Aggiungi_pulsante(QStringLiteral(" F5 - Ordini"), QStringLiteral("TB_ORDINI"));
    TB_ORDINI->setToolTip(QStringLiteral("F5 - Preleva ordini"));
    TB_ORDINI->setVisible(false);
    QObject::connect(TB_ORDINI, &QAbstractButton::clicked, this, [this] { TB_ORDINIClick(); });

    Legami_pagina_ordini l;
    l.documento = [this] { return Prelievo_ddt(*m_doc, Stato_prelievi()); };
    l.stato = [this] { return Stato_prelievi(); };
    l.caricato = [this] { return Caricato; };
    l.ordini_presi = [this]() -> QString & { return m_doc->ordini_bloccati; };
    l.mmcc = [this] { return m_doc->testata.mmcc; };
    l.ssss = [this] { return m_doc->testata.ssss; };
    l.lotto_da_ordine = [this] { return m_lotto_da_ordine; };
    l.esenzione = [this] { return ED_ESEIVA->text().trimmed().toUpper(); };
    l.stato_uscita = [this] { return Testo_stato; };
    l.accetta_testata = [this](Tabella &o, bool primo) { return Accetta_testata_ordine(o, primo); };
    l.applica_testata = [this](Tabella &o) { Applica_testata_ordine(o); };
    l.chiusa = [this] { Chiudi_pagina_ordini(); };
    m_pagina_ordini = new Pagina_ordini(QStringLiteral("_ORDBOL"), std::move(l), SB_INFO);
    dxTS_ORDINE = m_pagina_ordini;
    DBG_ORD = m_pagina_ordini->DBG_ORD;
    Colonne_ordini_documento(*DBG_ORD, true);
    PC_DOCUMENTO->addPage(dxTS_ORDINE, QStringLiteral("Ordini"));
    PC_DOCUMENTO->setPageVisible(dxTS_ORDINE, false);
    // Entered only by F5; left by F9, Esc or a page change the user confirms.
    auto guardia = PC_DOCUMENTO->onChanging;
    // Moving to the order page through this handler is refused. Leaving it while it is open is
    // refused outright towards TS_GRUPPI, without asking; for other pages Uscita_pagina decides.
    // The earlier guard has its say only after these tests pass.
    PC_DOCUMENTO->onChanging = [this, guardia](QWidget *da, QWidget *a) {
        if (a == dxTS_ORDINE)
            return false;
        if (da == dxTS_ORDINE && Pagina_laterale &&
            (a == TS_GRUPPI || !m_pagina_ordini->Uscita_pagina(PC_DOCUMENTO, Pagina_laterale)))
            return false;
        return guardia ? guardia(da, a) : true;
    };
    auto cambiata = PC_DOCUMENTO->onChanged;
    PC_DOCUMENTO->onChanged = [this, cambiata](QWidget *pagina) {
        // Unlike the articles button, this one needs just a non-empty cli_for, so it also serves
        // documents that are not for customers, as long as they can be written.
        TB_ORDINI->setVisible(pagina == TS_CORPO && !m_doc->causale.cli_for.isEmpty() && !m_doc->Sola_lettura());
        if (cambiata)
            cambiata(pagina);
    };
}

// Returns true when the order may join the document. A customer order first has its header codes
// checked, even when it is the first one; the first then passes, while later ones are compared
// with the document's header.
bool TFM_GESDDT::Accetta_testata_ordine(Tabella &o, bool primo)
{
    Documento_trasporto &m = *m_doc;
    if (m.causale.cli_for == u"C") {
        if (!Testata_caricamento_esistente(o, m.Tabella_di(QStringLiteral("CONDPAG")),
                                           m.Tabella_di(QStringLiteral("AGENTI")), QStringLiteral("dell'Ordine")))
            return false;
        if (primo)
            return true;
        const Testata_confronto t = Testata_per_confronto();
        return Confronta_testata_documento(o, t, QStringLiteral("Selezione Ordine"));
    }
    // For other documents only the job number counts. With 12 on the document, a later order with
    // 12 passes silently and one with 15 asks the user; the first order is never asked about, as
    // its number becomes the document's.
    return primo || o.GetInteger("COMMESSA") == int(AE_COMMESSA->value()) ||
           Chiedi_conferma(QStringLiteral("ATTENZIONE ! Il n° commessa è diverso da quello selezionato nel Documento. "
                                          "Accetti ?"),
                           QStringLiteral("Selezione Ordine"), 292) == Si;
}

// Fills the fields first and then copies them into testata, so the form and the document agree.
// Documents that are not for customers take only the job number.
void TFM_GESDDT::Applica_testata_ordine(Tabella &o)
{
    // The first order's header becomes the document's.
    if (m_doc->causale.cli_for == u"C") {
        // Zeros show as empty fields.
        Valore_o_vuoto(AE_PAGAMENTO, o.GetInteger("PAGAMENTO"));
        // Leaving AE_PAGAMENTO fills in the discount that belongs to the payment code. The order's
        // own discount is written after that, so it wins: if the code gives 2 and the order has 3,
        // the field ends at 3.
        const double scp = o.GetDouble("SCONTOPAG");
        Uscita_campo(AE_PAGAMENTO); // description, payment discount and down payment field
        Valore_o_vuoto(AE_SCONTOPAG, scp);
        Valore_o_vuoto(AE_SCONTO1, o.GetDouble("SCONTO1"));
        Valore_o_vuoto(AE_SCONTO2, o.GetDouble("SCONTO2"));
        Valore_o_vuoto(AE_PROVAGE, o.GetDouble("PROVAGE"));
        ED_DESTINATAR->setText(o.GetTrimString("DESTI_CONS"));
        ED_CONS_INDIR->setText(o.GetTrimString("INDIR_CONS"));
        ED_CONS_LOCAL->setText(o.GetTrimString("CAPLO_CONS"));
        // FieldNum is tested first because the order table may lack REFERENTE; the field is then
        // emptied instead of keeping an old name.
        ED_REFERENTE->setText(o.FieldNum("REFERENTE") > 0 ? o.GetTrimString("REFERENTE") : QString());
        Valore_o_vuoto(AE_CODAGE, o.GetInteger("CODAGE"));
        Uscita_campo(AE_CODAGE);
        // The values come from the fields and not from the order, so they include what
        // Uscita_campo changed. The destination search runs last because it needs cons_indir; a
        // negative result becomes record 0, as -1 cast to uint32_t would give 4294967295.
        Testata_ddt &t = m_doc->testata;
        t.sconto1 = AE_SCONTO1->value();
        t.sconto2 = AE_SCONTO2->value();
        t.scontopag = AE_SCONTOPAG->value();
        t.codage = int(AE_CODAGE->value());
        t.provage = AE_PROVAGE->value();
        t.pagamento = int(AE_PAGAMENTO->value());
        t.destinatar = ED_DESTINATAR->text().trimmed();
        t.cons_indir = ED_CONS_INDIR->text().trimmed();
        t.cons_local = ED_CONS_LOCAL->text().trimmed();
        t.referente = ED_REFERENTE->text().trimmed();
        // The customer's destination at the order's delivery address.
        t.record_destinazione =
            uint32_t(std::max(0, Cerca_destinazione({.mmcc = t.mmcc,
                                                     .ssss = t.ssss,
                                                     .indirizzo = t.cons_indir,
                                                     .tabella = &m_doc->Tabella_di(QStringLiteral("CLIDESTI"))})));
    }
    // The job number is kept in three places, the field, Codice_commessa and testata, and they are
    // set together; the field alone shows zero as empty.
    Valore_o_vuoto(AE_COMMESSA, o.GetInteger("COMMESSA"));
    Codice_commessa = o.GetInteger("COMMESSA");
    m_doc->testata.commessa = o.GetInteger("COMMESSA");
}

void TFM_GESDDT::TB_ORDINIClick()
{
    Documento_trasporto &m = *m_doc;
    // F5 comes here without passing through the button, so the conditions for its visibility are
    // tested again, along with the open editor and side page.
    if (DBG_BOL->editorOpen() || Pagina_laterale || !Nel_corpo() || m.causale.cli_for.isEmpty() || m.Sola_lettura())
        return;
    // The page opens only if an order was chosen; otherwise the document stays as it was.
    if (m_pagina_ordini->Scegli_ordine())
        m_pagina_ordini->Mostra(PC_DOCUMENTO, Pagina_laterale);
}

// Runs through the page's chiusa link. The lines grid is attached again and reloaded, and the
// totals are worked out anew, because lines may have been taken from the order.
void TFM_GESDDT::Chiudi_pagina_ordini()
{
    PC_DOCUMENTO->setCurrentPage(TS_CORPO);
    m_pagina_ordini->Nascondi(PC_DOCUMENTO, Pagina_laterale);
    DBG_BOL->attachTable(&m_doc->Buffer());
    DBG_BOL->reload();
    Aggiorna_totali();
    DBG_BOL->setFocus();
}

void TFM_GESDDT::Azzera_pagina_ordini()
{
    PN_PDF->setVisible(false);
    // Hiding applies only while a side page is open, but the page's own data is reset in either
    // case.
    if (Pagina_laterale)
        m_pagina_ordini->Nascondi(PC_DOCUMENTO, Pagina_laterale);
    m_pagina_ordini->Azzera();
}

// Returns true when the key has been dealt with. Keys inside the order grid go to the page, and F5
// counts only from the document's lines.
bool TFM_GESDDT::Tasti_ordini(QWidget *w, QKeyEvent *e)
{
    if (w == DBG_ORD || DBG_ORD->isAncestorOf(w)) {
        if (e->key() == Qt::Key_F9 && !DBG_ORD->editorOpen()) {
            // The lines grid is detached while the order's lines are taken into its table. If the
            // page closes in the process, Chiudi_pagina_ordini attaches it again; if it stays
            // open, the test on Pagina_laterale does so here.
            DBG_BOL->attachTable(nullptr);
            m_pagina_ordini->TB_ORD_PREClick();
            if (Pagina_laterale)
                DBG_BOL->attachTable(&m_doc->Buffer());
            return true;
        }
        return m_pagina_ordini->Tasto(w, e);
    }
    // F5 with a modifier is left to others. Plain F5 counts as handled even when TB_ORDINIClick
    // refuses to open the page.
    if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier && (w == DBG_BOL || DBG_BOL->isAncestorOf(w))) {
        TB_ORDINIClick();
        return true;
    }
    return false;
}

} // namespace vorn
