// The pick-ups of the stock-movement form: the order page (F5), the quotes
// (F12) and the imports from the blackboard, the clipboard and a terminal
// file (Ctrl+I, Ctrl+W, Ctrl+F). The rows themselves are made by the
// library (prelievo_ordini.h, prelievi_movimento.h).

#include "documents/comune/griglia_righe.h"
#include "documents/comune/strumenti_righe.h"
#include "documents/magazzino/u_gesmov.h"
#include "documents/ordini/pagina_ordini.h"
#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste_documenti.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/registrazioni/righe_caricamento.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn {

namespace {

} // namespace

// A snapshot of the form's options for the library, taken anew at each pick-up so that a change of
// deposit or date counts from the next one.
Stato_prelievo TFM_GESMOV::Stato_prelievi() const
{
    Stato_prelievo s;
    s.novalori = m_novalori;
    s.controllo_giacenza = Controllo_giacenza;
    // The outgoing deposit wins when its box is enabled, otherwise the incoming one is used. What
    // is passed is the position in the list, not the deposit's name.
    s.deposito = CB_DEP_ESCE->isEnabled() ? CB_DEP_ESCE->currentIndex() : CB_DEP_ENTRA->currentIndex();
    s.data = ME_DATA_REG->date();
    s.lotto_da_preventivo = m_lotto_da_preventivo;
    return s;
}

// Builds the order page and gives it callbacks instead of the form itself. They run later and read
// the form at that moment, so they see the current movement and header, not those of creation
// time.
void TFM_GESMOV::Crea_pagina_ordini()
{
    Legami_pagina_ordini l;
    l.buffer = [this]() -> Tabella & { return m_mov->Tabella_di(QStringLiteral("_ORDMAG")); };
    l.documento = [this] { return Prelievo_movimento(*m_mov); };
    l.stato = [this] { return Stato_prelievi(); };
    l.caricato = [this] { return Caricato; };
    l.ordini_presi = [this]() -> QString & { return m_mov->ordini_presi; };
    l.mmcc = [this] { return m_mov->testata.mmcc; };
    l.ssss = [this] { return m_mov->testata.ssss; };
    l.lotto_da_ordine = [this] { return m_lotto_da_ordine; };
    l.esenzione = [] { return QString(); };
    // Whatever way the page ends, the form's own status comes back.
    l.stato_uscita = [this] { return m_stato_corpo; };
    l.testi_pagina = false;
    // Decides whether an order may join the movement. For the first one the payment code need only
    // exist, because applica_testata then copies its conditions; later orders are compared with
    // the fields, and each difference needs a yes. With 10 in AE_SCONTO1, a second customer order
    // at 5 asks, one at 10 does not.
    l.accetta_testata = [this](Tabella &testate, bool primo) {
        Movimento_magazzino &m = *m_mov;
        const bool cliente = m.causale.cli_for == u"C";
        const int pagamento = testate.GetInteger("PAGAMENTO");
        const double sc1 = testate.GetDouble("SCONTO1"), sc2 = testate.GetDouble("SCONTO2"),
                     scp = testate.GetDouble("SCONTOPAG");
        const int commessa = testate.GetInteger("COMMESSA");
        // Equal values pass without a question. The callers stop at the first refusal, so the user
        // is not asked about the remaining differences.
        auto accetta = [](bool diverso, const char *testo) {
            return !diverso || Chiedi_conferma(QString::fromUtf8(testo), QStringLiteral("Selezione Ordine"), 292) == Si;
        };
        // With the payment field disabled, neither the code nor its discount is checked, and
        // applica_testata leaves both alone as well.
        if (AE_PAGAMENTO->isEnabled()) {
            Tabella &p = m.Tabella_di(QStringLiteral("CONDPAG"));
            p.Refresh();
            // The code is the record number in CONDPAG. The comma expression moves to the record
            // before IsDeleted reads it, and the range tests come first so that Go never gets a
            // number out of range: with 12 records, 13 is refused without moving.
            const bool esiste = pagamento > 0 && uint32_t(pagamento) <= p.RecCount() &&
                                (p.Go(uint32_t(pagamento)), true) && !p.IsDeleted();
            if (!esiste) {
                Mostra_messaggio(
                    QStringLiteral("ATTENZIONE ! Il tipo di pagamento dell'Ordine selezionato è inesistente"));
                return false;
            }
            if (!primo && (!accetta(pagamento != int(AE_PAGAMENTO->value()),
                                    "ATTENZIONE ! Il tipo di pagamento è diverso da quello selezionato nel Documento. "
                                    "Accetti ?") ||
                           !accetta(scp != AE_SCONTOPAG->value(), "ATTENZIONE ! La % di sconto pagamento è diversa da "
                                                                  "quella selezionata nel Documento. Accetti ?")))
                return false;
        }
        if (!primo && cliente &&
            (!accetta(sc1 != AE_SCONTO1->value(),
                      "ATTENZIONE ! La % di sconto 1 è diversa da quella selezionata nel Documento. Accetti ?") ||
             !accetta(sc2 != AE_SCONTO2->value(),
                      "ATTENZIONE ! La % di sconto 2 è diversa da quella selezionata nel Documento. Accetti ?")))
            return false;
        return primo || accetta(commessa != int(AE_COMMESSA->value()),
                                "ATTENZIONE ! Il n° commessa è diverso da quello selezionato nel Documento. Accetti ?");
    };
    l.applica_testata = [this](Tabella &testate) {
        // The first order's conditions become the movement's.
        Movimento_magazzino &m = *m_mov;
        // The values are copied out before any field is set, so the rest does not depend on where
        // the order table stands.
        const double sc1 = testate.GetDouble("SCONTO1"), sc2 = testate.GetDouble("SCONTO2"),
                     scp = testate.GetDouble("SCONTOPAG");
        const int pagamento = testate.GetInteger("PAGAMENTO"), commessa = testate.GetInteger("COMMESSA");
        if (m.causale.cli_for == u"C") {
            // Field and header are both written: accetta_testata compares later orders with the
            // fields, while the movement works from testata.
            AE_SCONTO1->setValue(sc1);
            AE_SCONTO2->setValue(sc2);
            m.testata.sconto1 = sc1;
            m.testata.sconto2 = sc2;
        }
        if (AE_PAGAMENTO->isEnabled()) {
            AE_PAGAMENTO->setValue(pagamento);
            Dati_pagamento(false);
            // Comes after Dati_pagamento, so the order's own percentage stands whatever that call
            // leaves in the field.
            AE_SCONTOPAG->setValue(scp);
            m.testata.scontopag = scp;
        }
        AE_COMMESSA->setValue(commessa);
        m.testata.commessa = commessa;
    };
    l.chiusa = [this] { Chiudi_pagina_ordini(false); };
    // The callbacks are moved into the page, so l must be complete by here and not be used
    // afterwards.
    m_pagina_ordini = new Pagina_ordini(QStringLiteral("_ORDMAG"), std::move(l), SB_INFO);
    dxTS_ORDINE = m_pagina_ordini;
    DBG_ORD = m_pagina_ordini->DBG_ORD;
    // Enter: from the price, and from the list discount on, to the next
    // row's quantity; from the amount to the delivered quantity, to the
    // first discount; elsewhere the next column.
    DBG_ORD->startColumn = [this] { return DBG_ORD->columnByName(QStringLiteral("DBG_ORDQTA")); };
    // Gives the column Enter goes to, or -1 for the grid's own next one. If the price were column
    // 4 and the first discount 7, columns 5 and 6 would lead to 7 and column 3 would give -1.
    // Positions are looked up by name at each call, so they follow the columns.
    DBG_ORD->nextColumn = [this](uint32_t, int colonna) {
        const int prezzo = DBG_ORD->columnByName(QStringLiteral("DBG_ORDPREZZO"));
        const int sconto1 = DBG_ORD->columnByName(QStringLiteral("DBG_ORDSCONTO1"));
        if (colonna == prezzo || colonna >= DBG_ORD->columnByName(QStringLiteral("DBG_ORDSCONTOLIST")))
            return DBG_ORD->columnByName(QStringLiteral("DBG_ORDSELEZIONE")); // the next row
        return colonna > prezzo && colonna < sconto1 ? sconto1 : -1;
    };
    PN_ORDINT = m_pagina_ordini->PN_ORDINT;
    PN_ORDRES = m_pagina_ordini->PN_ORDRES;
    TB_ORD_PRE = m_pagina_ordini->TB_ORD_PRE;
    TB_ORD_ESC = m_pagina_ordini->TB_ORD_ESC;
    TB_ORD_SEL = m_pagina_ordini->TB_ORD_SEL;
    PC_DOCUMENTO->addPage(dxTS_ORDINE, QStringLiteral("Ordini"));
    PC_DOCUMENTO->setPageVisible(dxTS_ORDINE, false);
    // The order page is entered only by F5; it is left by F9, Esc or a
    // page change the user confirms.
    auto cambio = PC_DOCUMENTO->onChanging;
    // False refuses the change. The order of the tests matters: first entry into a side page, then
    // leaving the order page through its own exit check, then any change while another side page
    // is open. What passes goes to the hook installed before, which must stay in the chain.
    PC_DOCUMENTO->onChanging = [this, cambio](QWidget *da, QWidget *a) {
        if (a == dxTS_ORDINE || a == dxTS_DDT)
            return false;
        if (da == dxTS_ORDINE && Pagina_laterale) {
            if (!m_pagina_ordini->Uscita_pagina(PC_DOCUMENTO, Pagina_laterale))
                return false;
            return cambio ? cambio(da, a) : true;
        }
        if (Pagina_laterale)
            return false;
        return cambio ? cambio(da, a) : true;
    };
}

// Opens the order page if the movement's type allows it; otherwise the key does nothing and shows
// no message.
void TFM_GESMOV::TB_ORDINIClick()
{
    Movimento_magazzino &m = *m_mov;
    if (DBG_MOV->editorOpen() || Pagina_laterale || m.causale.cli_for.isEmpty() || m.causale.officina == u"S" ||
        m.causale.officina == u"T")
        return;
    Tabella &causali = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    causali.Go(uint32_t(m.causale.codice));
    const QString segno = causali.GetTrimString("GIACENZA");
    const bool cliente = m.causale.cli_for == u"C";
    // The stock sign must suit the party: type C needs a movement that lowers stock (-), the
    // others one that raises it (+). A customer return with + therefore takes no orders here.
    if ((cliente && segno != u"-") || (!cliente && segno != u"+"))
        return;
    // Saved before the choice begins, because the page's stato_uscita callback gives this text
    // back when it ends.
    m_stato_corpo = SB_INFO->panelText(0);
    if (m_pagina_ordini->Scegli_ordine())
        m_pagina_ordini->Mostra(PC_DOCUMENTO, Pagina_laterale);
}

// Reached through the page's chiusa callback. The lines grid gets its table back here because
// TB_ORD_PREClick may have detached it, and the totals follow the rows just taken.
void TFM_GESMOV::Chiudi_pagina_ordini(bool rilascia)
{
    (void)rilascia;
    PC_DOCUMENTO->setCurrentPage(TS_CORPO);
    m_pagina_ordini->Nascondi(PC_DOCUMENTO, Pagina_laterale);
    DBG_MOV->attachTable(&m_mov->Buffer());
    DBG_MOV->reload();
    Aggiorna_totali();
    DBG_MOV->setFocus();
}

// The grid is detached while rows are added, so it does not work on a table that is changing. If
// the page closed itself, Chiudi_pagina_ordini has already attached it again; if it is still open,
// that is done here.
void TFM_GESMOV::TB_ORD_PREClick()
{
    if (!Pagina_laterale)
        return;
    DBG_MOV->attachTable(nullptr);
    m_pagina_ordini->TB_ORD_PREClick();
    if (Pagina_laterale)
        DBG_MOV->attachTable(&m_mov->Buffer());
}

void TFM_GESMOV::TB_ORD_ESCClick()
{
    if (Pagina_laterale)
        m_pagina_ordini->TB_ORD_ESCClick();
}

void TFM_GESMOV::TB_ORD_SELClick()
{
    if (Pagina_laterale)
        m_pagina_ordini->TB_ORD_SELClick();
}

// Sends a key to the part of the form that holds the focus; the first match wins, and true means
// the key is used up. What no branch takes goes to DocumentForm, so a new branch must stand before
// that last call.
bool TFM_GESMOV::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const bool nessuno = e->modifiers() == Qt::NoModifier;
    if (DBG_ART && (w == DBG_ART || DBG_ART->isAncestorOf(w)))
        return Tasto_articoli_ordine(e);
    // The order page's own keys.
    if (DBG_ORD && (w == DBG_ORD || DBG_ORD->isAncestorOf(w))) {
        // F9 is caught here and not left to the page's Tasto, because TB_ORD_PREClick also
        // detaches the lines grid. While a cell is being edited the key goes to the page.
        if (e->key() == Qt::Key_F9 && !DBG_ORD->editorOpen()) {
            TB_ORD_PREClick();
            return true;
        }
        return m_pagina_ordini->Tasto(w, e);
    }
    // The loads' page: Enter or Space ticks, F9 takes, Esc leaves.
    if (TL_DDT && (w == TL_DDT || TL_DDT->isAncestorOf(w))) {
        switch (e->key()) {
        case Qt::Key_Escape:
            Chiudi_pagina_ddt();
            return true;
        case Qt::Key_F9:
            TL_DDTPreleva();
            return true;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            TL_DDTClick();
            return true;
        // Swallowed so that they start nothing else while the list has the focus.
        case Qt::Key_F10:
        case Qt::Key_F5:
        case Qt::Key_F8:
            return true;
        default:
            return false;
        }
    }
    // F5 and F12 of the lines grid come before the tool bar's keys.
    if (w == DBG_MOV || DBG_MOV->isAncestorOf(w)) {
        // Without modifiers only: Ctrl+F5, for example, goes on to the later handlers.
        if (nessuno && e->key() == Qt::Key_F5) {
            TB_ORDINIClick();
            return true;
        }
        if (nessuno && e->key() == Qt::Key_F12) {
            TB_OFFERTEClick();
            return true;
        }
    }
    // F2 in a header field: the fidelity card's code.
    if (TS_DATI->isAncestorOf(w) && Tasto_carta(e, ED_CFIDELITY))
        return true;
    // Enter past the discounts and the deposits goes to the deposits in use,
    // then to the job; the frame page's birth date back to the description.
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (invio && nessuno) {
        // isVisibleTo ignores whether the window itself is shown, so it fails only for a control
        // hidden by itself or by a parent below the window.
        const auto usabile = [](QWidget *c) { return c->isEnabled() && c->isVisibleTo(c->window()); };
        QWidget *verso = nullptr;
        QWidget *entra = CB_DEP_ENTRA, *esce = CB_DEP_ESCE, *commessa = AE_COMMESSA;
        // From the payment discount: with the incoming deposit disabled and the outgoing one
        // usable, Enter goes to the outgoing; with both out of use, to the job.
        if (w == AE_SCONTOPAG)
            verso = usabile(entra) ? entra : usabile(esce) ? esce : commessa;
        else if (w == CB_DEP_ENTRA)
            verso = usabile(esce) ? esce : commessa;
        else if (w == CB_DEP_ESCE)
            verso = AE_COMMESSA;
        else if (w == ME_MNATOIL)
            verso = ED_MDESC;
        else if (w == ED_CLIFOR && !m_depositi && !usabile(AE_SCONTO1) && !usabile(AE_SCONTO2))
            verso = AE_COMMESSA;
        // If the chosen target cannot be used either, nothing is moved and Enter gets its normal
        // treatment from DocumentForm.
        if (verso && usabile(verso)) {
            // As the next control would be reached: the exit check runs on the move.
            Salta_uscita = false;
            Uscita_gestita = false;
            verso->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return DocumentForm::inputKeyDown(w, e);
}

// Takes the rows and conditions of one quote. The stages are choosing, checking the payment,
// accepting the conditions and adding the rows; leaving at any stage before the last adds no rows.
void TFM_GESMOV::TB_OFFERTEClick()
{
    Movimento_magazzino &m = *m_mov;
    if (DBG_MOV->editorOpen() || Pagina_laterale || !TB_OFFERTE->isVisible())
        return;
    Tabella preventi(QStringLiteral("PREVENTI"));
    Tabella catalogo(QStringLiteral("TABM2"));
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Preventivi in corso ..."));
    ui::BusyCursor attesa;
    const auto fermo = [this] { SB_INFO->setPanelText(0, QStringLiteral(" Inserimento righe del Movimento")); };
    // Must run on each way out once the panel text has been changed: it closes the quotes and puts
    // the lines page's text back. The separate fermo changes the text only, since the list still
    // needs the table open.
    const auto fine = [&] {
        preventi.Close();
        fermo();
    };
    if (!Apri_archivi(false, {&preventi}, {QStringLiteral("PREVENTI")}, catalogo, true)) {
        fine();
        return;
    }
    // The list opens under the lines page's own status text.
    const uint32_t scelto = Preventivo_scelto(preventi, m, m.testata.mmcc, m.testata.ssss, m_offcon, fermo);
    if (scelto == 0) {
        fine();
        return;
    }
    Condizioni_preventivo q;
    // Read from the current record, so PREVENTI must still stand on the chosen quote here.
    q.numero = preventi.GetInteger("NUMERO");
    q.data = preventi.GetDate("DATA");
    q.pagamento = preventi.GetInteger("PAGAMENTO");
    q.sconto1 = preventi.GetDouble("SCONTO1");
    q.sconto2 = preventi.GetDouble("SCONTO2");
    q.scontopag = preventi.GetDouble("SCONTOPAG");
    q.commessa = preventi.GetInteger("COMMESSA");
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento Preventivo in corso ..."));
    const bool con_pagamento = AE_PAGAMENTO->isEnabled();
    if (con_pagamento) {
        Tabella &p = m.Tabella_di(QStringLiteral("CONDPAG"));
        p.Refresh();
        const bool esiste = q.pagamento > 0 && uint32_t(q.pagamento) <= p.RecCount() &&
                            (p.Go(uint32_t(q.pagamento)), true) && !p.IsDeleted();
        if (!esiste) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Il tipo di pagamento del Preventivo selezionato è inesistente"));
            fine();
            return;
        }
    }
    // Brings the header up to date with the fields first, because the acceptance below gets the
    // movement and the quote, not the widgets.
    Leggi_testata();
    if (!Condizioni_preventivo_accettate(m, q, con_pagamento)) {
        fine();
        return;
    }
    // The header shows the conditions now in force, zero as empty.
    AE_SCONTO1->setText(Decimale_o_vuoto(m.testata.sconto1));
    AE_SCONTO2->setText(Decimale_o_vuoto(m.testata.sconto2));
    AE_COMMESSA->setText(Intero_o_vuoto(m.testata.commessa));
    if (con_pagamento) {
        AE_PAGAMENTO->setValue(m.testata.pagamento);
        Dati_pagamento(false);
        AE_SCONTOPAG->setText(Decimale_o_vuoto(m.testata.scontopag));
    }
    // The grid is kept off the buffer while rows are added and totals computed, then attached
    // again before the totals are shown.
    DBG_MOV->attachTable(nullptr);
    Preleva_preventivo(m, Stato_prelievi(), q);
    m.Calcola_totali();
    DBG_MOV->attachTable(&m.Buffer());
    Aggiorna_totali();
    // Needs PREVENTI open, so it must come before fine, which closes it.
    if (m_offcon)
        Conferma_stato_preventivo(preventi, uint32_t(scelto));
    fine();
    DBG_MOV->setFocus();
}

// Works in two steps: the rows are first made ready from the source, then added to the movement.
// If the first step fails, the movement's rows are left as they are.
void TFM_GESMOV::Importa_righe(int tasto, bool chiedi)
{
    Movimento_magazzino &m = *m_mov;
    if (DBG_MOV->editorOpen())
        return;
    const int sorgente = tasto == Qt::Key_I ? 0 : tasto == Qt::Key_W ? 1 : 2;
    Avanzamento_barra avanzamento(SB_INFO);
    if (!Righe_lavagna_pronte(sorgente, m.Tabella_di(QStringLiteral("ARTICOLI")), nullptr, &avanzamento, chiedi))
        return;
    {
        // The inner block ends the busy cursor before the totals are refreshed.
        ui::BusyCursor attesa;
        DBG_MOV->attachTable(nullptr);
        Importa_lavagna_movimento(m, Stato_prelievi());
        DBG_MOV->attachTable(&m.Buffer());
    }
    Aggiorna_totali();
}

void TFM_GESMOV::PN_TERMINALEClick()
{
    PN_TERMINALE->setText(Scegli_terminale_import());
}

// Builds the page for choosing supplier loads, hidden until TB_DDTClick fills it, and adds its own
// steps to the page control's two hooks. Both keep the previous hook and call it.
void TFM_GESMOV::Crea_pagina_ddt()
{
    dxTS_DDT = new QWidget;
    dxTS_DDT->setObjectName(QStringLiteral("dxTS_DDT"));
    auto *l = new QVBoxLayout(dxTS_DDT);
    TL_DDT = new QTreeWidget(dxTS_DDT);
    TL_DDT->setObjectName(QStringLiteral("TL_DDT"));
    TL_DDT->setRootIsDecorated(false);
    TL_DDT->setHeaderLabels({QStringLiteral("Sel."), QStringLiteral("N° DDT"), QStringLiteral("Data DDT"),
                             QStringLiteral("N° Registrazione"), QStringLiteral("Data Reg."),
                             QStringLiteral("N° Altro Rif."), QStringLiteral("Data"), QString()});
    TL_DDT->setColumnHidden(7, true);
    // A click ticks the row as Enter does (with its warning).
    QObject::connect(TL_DDT, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *i) {
        // TL_DDTClick works on the current item, so the clicked row is made current first.
        TL_DDT->setCurrentItem(i);
        TL_DDTClick();
    });
    auto *titolo = new QLabel(QStringLiteral("SELEZIONARE I DDT"), dxTS_DDT);
    titolo->setAlignment(Qt::AlignCenter);
    l->addWidget(titolo);
    l->addWidget(TL_DDT, 1);
    l->addWidget(new QLabel(QStringLiteral("ESC=Abbandona - F9=Conferma Selezione"), dxTS_DDT));
    PC_DOCUMENTO->addPage(dxTS_DDT, QStringLiteral("Sel. DDT"));
    PC_DOCUMENTO->setPageVisible(dxTS_DDT, false);
    // A page tab may leave the loads' page for the data or lines page; the
    // frame page is refused and the list keeps the focus.
    auto cambio = PC_DOCUMENTO->onChanging;
    PC_DOCUMENTO->onChanging = [this, cambio](QWidget *da, QWidget *a) {
        // The mark, set by TB_DDTClick, tells an open choice from a page that is merely present.
        if (da == dxTS_DDT && Pagina_laterale && PC_DOCUMENTO->pageMarked(dxTS_DDT)) {
            if (a != TS_DATI && a != TS_CORPO) {
                TL_DDT->setFocus();
                return false;
            }
            // Cleared before the earlier hook is called: the order page's hook refuses changes
            // while this is set, and would block leaving the page.
            Pagina_laterale = false;
            PC_DOCUMENTO->setPageMarked(dxTS_DDT, false);
            Stato_ritorno_corpo();
        }
        return cambio ? cambio(da, a) : true;
    };
    auto cambiata = PC_DOCUMENTO->onChanged;
    PC_DOCUMENTO->onChanged = [this, cambiata](QWidget *pagina) {
        // The second half of leaving by a tab: onChanging takes the mark off, and only after the
        // change is the page hidden and emptied. While the mark is still on, nothing is cleaned
        // here.
        if (pagina != dxTS_DDT && !PC_DOCUMENTO->pageMarked(dxTS_DDT) && PC_DOCUMENTO->pageVisible(dxTS_DDT)) {
            PC_DOCUMENTO->setPageVisible(dxTS_DDT, false);
            PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(dxTS_DDT), QStringLiteral("Sel. DDT"));
            TL_DDT->clear();
        }
        if (cambiata)
            cambiata(pagina);
    };
}

void TFM_GESMOV::TB_DDTClick()
{
    Movimento_magazzino &m = *m_mov;
    if (DBG_MOV->editorOpen() || Pagina_laterale || !TB_DDT->isVisible())
        return;
    // The number and date tested below come from testata, so the fields must be read into it
    // first.
    Leggi_testata();
    if (m.testata.n_document < 1 || !m.testata.data_doc.isValid()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nPer la selezione dei DDT è necessario specificare\nil Numero "
                           "e la Data del documento relativo alla fattura differita\nnella pagina iniziale "
                           "del Movimento."));
        return;
    }
    const QString stato1 = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Prelevamento dati in corso ..."));
    SB_INFO->setPanelText(1, QString());
    TL_DDT->clear();
    {
        ui::BusyCursor attesa;
        for (const DDT_fornitore &d : Elenca_DDT_fornitore(m)) {
            auto *i = new QTreeWidgetItem(TL_DDT);
            // Ticked by TL_DDTClick only, so a click never toggles twice.
            i->setFlags(i->flags() & ~Qt::ItemIsUserCheckable);
            i->setCheckState(0, Qt::Unchecked);
            // Column 0 carries the data the code uses: the record number, read back by
            // TL_DDTPreleva, and whether the load already refers to an invoice, which makes
            // TL_DDTClick warn.
            i->setData(0, Qt::UserRole, d.record);
            i->setData(0, Qt::UserRole + 1, d.riferito());
            i->setText(1, QString::number(d.n_document));
            i->setText(2, Data_testo(d.data_doc));
            i->setText(3, QString::number(d.n_registra));
            i->setText(4, Data_testo(d.data_reg));
            i->setText(5, d.numfat > 0 ? QString::number(d.numfat) : QString());
            i->setText(6, Data_testo(d.datfat));
            i->setText(7, QString::number(d.record));
        }
    }
    // Put back before the page opens, because Stato_pagina_laterale saves this panel as the text
    // to return to; otherwise the loading message would come back on leaving.
    SB_INFO->setPanelText(0, QStringLiteral(" Inserimento righe del Movimento"));
    SB_INFO->setPanelText(1, stato1);
    // Tested before Pagina_laterale is set, so with an empty list the form simply stays on the
    // lines page.
    if (TL_DDT->topLevelItemCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! DDT Fornitore inesistenti in archivio."));
        return;
    }
    Pagina_laterale = true;
    PC_DOCUMENTO->setPageVisible(dxTS_DDT, true);
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(dxTS_DDT), QStringLiteral("Selezione DDT"));
    PC_DOCUMENTO->setPageMarked(dxTS_DDT, true);
    PC_DOCUMENTO->setCurrentPage(dxTS_DDT);
    Stato_pagina_laterale(QStringLiteral(" Selezionare i DDT da importare."));
    TL_DDT->setCurrentItem(TL_DDT->topLevelItem(0));
    TL_DDT->setFocus();
}

void TFM_GESMOV::TL_DDTClick()
{
    QTreeWidgetItem *i = TL_DDT->currentItem();
    if (!i)
        return;
    const bool spunta = i->checkState(0) != Qt::Checked;
    // The row is ticked before the warning and stays ticked after it: a load already referred to
    // an invoice can still be taken. Removing a tick gives no warning.
    i->setCheckState(0, spunta ? Qt::Checked : Qt::Unchecked);
    if (spunta && i->data(0, Qt::UserRole + 1).toBool())
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il DDT è già stato riferito ad una Fattura Differita."));
}

// Takes the ticked loads into the movement and closes the page. A no to the first question, or an
// empty choice, leaves the page open with its ticks.
void TFM_GESMOV::TL_DDTPreleva()
{
    Movimento_magazzino &m = *m_mov;
    if (Chiedi_conferma(QStringLiteral("Prelevamento dati. Confermi ?"), QStringLiteral(" DDT Fornitore "), 36) != Si)
        return;
    ui::BusyCursor attesa;
    const QString stato1 = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica DDT in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    std::vector<uint32_t> scelti;
    for (int k = 0; k < TL_DDT->topLevelItemCount(); ++k)
        if (QTreeWidgetItem *i = TL_DDT->topLevelItem(k); i->checkState(0) == Qt::Checked)
            scelti.push_back(i->data(0, Qt::UserRole).toUInt());
    if (scelti.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un DDT, o premere ESC per Uscire."));
        // Both panels were changed above, so they are put back for the page that stays open.
        SB_INFO->setPanelText(0, QStringLiteral(" Selezionare i DDT da importare."));
        SB_INFO->setPanelText(1, stato1);
        return;
    }
    // A no here does not stop the pick-up; it only passes riferimento as false, and the rows are
    // still taken.
    const bool riferimento =
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole aggiornare il riferimento Fattura nel Movimento\ndei "
                                       "Documento di Trasporto selezionati ?"),
                        QStringLiteral(" Riferimento "), 292) == Si;
    SB_INFO->setPanelText(0, QStringLiteral(" Prelevamento DDT in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    DBG_MOV->attachTable(nullptr);
    Preleva_DDT(m, scelti, riferimento);
    DBG_MOV->attachTable(&m.Buffer());
    // Set before closing, because Chiudi_pagina_ddt shows this text again through
    // Stato_ritorno_corpo.
    m_stato_corpo = QStringLiteral(" Inserimento righe del Movimento");
    Chiudi_pagina_ddt();
}

// Pairs with Stato_ritorno_corpo. Calling it twice in a row would save the side page's own text
// and lose that of the lines page.
void TFM_GESMOV::Stato_pagina_laterale(const QString &stato)
{
    m_stato_corpo = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, stato);
    SB_INFO->setPanelText(1, QString());
}

void TFM_GESMOV::Stato_ritorno_corpo()
{
    SB_INFO->setPanelText(0, m_stato_corpo);
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
}

// Ends the choice after Esc or a pick-up. It hides and empties the page itself, since the
// onChanged hook does so only once the mark is off.
void TFM_GESMOV::Chiudi_pagina_ddt()
{
    // Only while the page is still open, so a status already given back is not written again.
    if (Pagina_laterale)
        Stato_ritorno_corpo();
    // The move comes before the flag and mark are cleared; the page's onChanging hook allows a
    // move to the lines page in that state.
    PC_DOCUMENTO->setCurrentPage(TS_CORPO);
    Pagina_laterale = false;
    PC_DOCUMENTO->setPageMarked(dxTS_DDT, false);
    PC_DOCUMENTO->setPageVisible(dxTS_DDT, false);
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(dxTS_DDT), QStringLiteral("Sel. DDT"));
    TL_DDT->clear();
    // After a pick-up the buffer holds new rows, so the grid is read again before the totals are
    // shown; after Esc this changes nothing.
    DBG_MOV->reload();
    Aggiorna_totali();
    DBG_MOV->setFocus();
}

} // namespace vorn
