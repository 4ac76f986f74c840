/*
 * Adds the smaller commands to the invoice form: the groups page, the popup menu of the lines, the
 * Ctrl keys, and the clicks on headings and labels. The constructor builds the controls and chains
 * its own page handlers behind those already installed. Keys arrive through Tasto for the line
 * grid and Tasto_pagina for other controls, and both answer true when the key is used up. Commands
 * that scan or rewrite the line buffer detach the grid first and attach it again afterwards.
 * Reprint and accounting lock read what they need from the form before resetting it.
 */
#include "documents/vendite/gesfat_comandi.h"

#include "documents/comune/doppio_clic.h"
#include "documents/comune/griglia_righe.h"
#include "documents/comune/lingua_righe.h"
#include "documents/comune/strumenti_righe.h"
#include "documents/comune/tasti_righe.h"
#include "documents/vendite/gesfat_fonti.h"
#include "documents/vendite/u_gesfat.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/riepilogo_righe.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace vorn {

Comandi_fattura::Comandi_fattura(TFM_GESFAT &form) : f(form)
{
    DTL_GRUPPI = Crea_pagina_gruppi(*f.PC_DOCUMENTO, "dxTS_GRUPPI", dxTS_GRUPPI,
                                    [this] { f.PC_DOCUMENTO->userChange(f.PC_DOCUMENTO->indexOf(f.TS_CORPO)); });
    TB_GRUPPI = f.Aggiungi_pulsante(QStringLiteral(" F6 - Riepilogo Gruppi"), QStringLiteral("TB_GRUPPI"));
    TB_GRUPPI->setToolTip(QStringLiteral("F6 - Raggruppa qtà e importi per Gruppi"));
    QObject::connect(TB_GRUPPI, &QAbstractButton::clicked, &f, [this] { TB_GRUPPIClick(); });
    // The groups are a view of the lines, filled at every entry.
    auto guardia = f.PC_DOCUMENTO->onChanging;
    // A false answer refuses the page change. The earlier guard is asked first and its refusal is
    // final, so nothing is computed for a change that will not happen.
    f.PC_DOCUMENTO->onChanging = [this, guardia](QWidget *da, QWidget *a) {
        if (guardia && !guardia(da, a))
            return false;
        if (a != dxTS_GRUPPI)
            return true;
        // The groups can be entered from the lines page alone, and only with an open document;
        // from the header the change is refused.
        if (da != f.TS_CORPO || !f.Documento().Aperto())
            return false;
        Documento_fattura &m = f.Documento();
        // The summary runs through the line buffer, so the grid is detached meanwhile and does not
        // follow the moving record. It must be attached again before the return, or the lines page
        // would come back without its table.
        f.DBG_FAT->attachTable(nullptr);
        DTL_GRUPPI->clear();
        f.SB_INFO->setPanelText(0, QStringLiteral(" Raggruppamento per Gruppi Merceologici in corso"));
        f.SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
        std::vector<Riga_gruppo> righe;
        {
            // The block ends the busy cursor as soon as the summary is computed, before the groups
            // are shown.
            const ui::BusyCursor attesa;
            righe = Riepilogo_gruppi_righe(m.Buffer(), m.Tabella_di(QStringLiteral("GRUPPI")), "QTA");
        }
        Mostra_gruppi(*DTL_GRUPPI, righe, f.SB_INFO);
        f.DBG_FAT->attachTable(&m.Buffer());
        return true;
    };
    // Its tab is named only once the lines were entered.
    const auto titolo = [this](bool corpo) {
        // The page stays in place and only its caption changes: an empty text takes the name off
        // the tab until the lines are entered.
        f.PC_DOCUMENTO->setTabText(f.PC_DOCUMENTO->indexOf(dxTS_GRUPPI), corpo ? QStringLiteral("Gruppi") : QString());
    };
    titolo(false);
    auto cambiata = f.PC_DOCUMENTO->onChanged;
    f.PC_DOCUMENTO->onChanged = [this, cambiata, titolo](QWidget *pagina) {
        if (cambiata)
            cambiata(pagina);
        // Entering the groups page itself is not in the list, so the caption given on the lines
        // survives there.
        if (pagina == f.TS_CORPO || pagina == f.TS_DATI || pagina == f.Fonti().dxTS_PERMUTA)
            titolo(pagina == f.TS_CORPO);
    };
    QObject::connect(f.TB_RISTAMPA, &QAbstractButton::clicked, &f, [this] { TB_RISTAMPAClick(); });
    // "T" until a terminal is chosen on this form.
    PN_TERMINALE = f.Aggiungi_pulsante(QStringLiteral("T"), QStringLiteral("PN_TERMINALE"));
    PN_TERMINALE->setToolTip(QStringLiteral("Seleziona il Terminale per l'import dei dati da file"));
    PN_TERMINALE->setFocusPolicy(Qt::NoFocus);
    QObject::connect(PN_TERMINALE, &QAbstractButton::clicked, &f, [this] { PN_TERMINALEClick(); });
    f.LB_D_VTOTQTA->installEventFilter(new Doppio_clic(f.LB_D_VTOTQTA, [this] { LB_D_VTOTQTADblClick(); }));
    f.PN_D_CAUSALE->installEventFilter(new Doppio_clic(f.PN_D_CAUSALE, [this] { PN_D_CAUSALEDblClick(); }));
    // The clicked section is compared with columns looked up by name at the time of the click, so
    // the order in which the columns were created does not matter.
    QObject::connect(f.DBG_FAT->header(), &QHeaderView::sectionClicked, &f, [this](int c) {
        if (c == f.DBG_FAT->columnByName(QStringLiteral("DBG_FATARTICOLO")))
            Trova_riga();
        else if (c == f.DBG_FAT->columnByName(QStringLiteral("DBG_FATDESC")))
            Scegli_lingua();
    });
    Crea_menu();
}

void Comandi_fattura::Crea_menu()
{
    // One entry per menu item with its key and modifier; the order here is the order in the menu.
    // The texts go through fromUtf8 because they hold accented letters.
    const struct
    {
        const char *nome, *testo;
        int tasto;
        Qt::KeyboardModifiers mod;
    } voci[] = {
        {"MENU_05", "F5 - Attiva la Pagina Ordini", Qt::Key_F5, {}},
        {"MENU_06", "F6 - Raggruppa qtà e importi per Gruppi", Qt::Key_F6, {}},
        {"MENU_07", "F8 - Calcola i costi di Trasporto Forfettario, Tassa Cobat e Addizionale Piombo", Qt::Key_F8, {}},
        {"MENU_08", "CTRL+L - Visualizza i Listini", Qt::Key_L, Qt::ControlModifier},
        {"MENU_10", "CTRL+K - Articoli Catalogo", Qt::Key_K, Qt::ControlModifier},
    };
    // Insert, delete and return first, then the invoice's own items; Esc last.
    f.Voci_elimina_riga(true, true);
    for (const auto &v : voci)
        f.Voce_menu(QString::fromLatin1(v.nome), QString::fromUtf8(v.testo), v.tasto, v.mod);
    f.Voci_articolo_righe();
    f.Voce_annulla();
    // The menu is prepared again at each opening, since the line under the cursor and the causal
    // can change between two openings.
    QObject::connect(f.MENU_RIGHE, &QMenu::aboutToShow, &f, [this] {
        Documento_fattura &m = f.Documento();
        const QString tipi = m.causale.tipi_riga;
        Tabella &b = m.Buffer();
        const uint32_t r = f.DBG_FAT->currentRecNo();
        int numero = 0;
        // The buffer is moved only to a record that exists and with no cell in edit. In the other
        // cases the line number handed to the menu stays 0.
        if (m.Aperto() && !f.DBG_FAT->editorOpen() && r >= 1 && r <= b.RecCount()) {
            b.Go(r);
            numero = b.GetInteger("ORDINE");
        }
        Prepara_menu_righe(f.MENU_RIGHE, tipi.contains(u'A') || tipi.contains(u'E'), numero);
    });
}

// Handles keys without modifiers, so combinations such as Ctrl+F6 go on to whoever handles them
// next.
bool Comandi_fattura::Tasto_pagina(QWidget *w, QKeyEvent *e)
{
    if (!w || e->modifiers() != Qt::NoModifier)
        return false;
    // F6 on the lines shows the groups (not the frame's next document).
    if (e->key() == Qt::Key_F6 && (w == f.DBG_FAT || f.DBG_FAT->isAncestorOf(w))) {
        // The key is used up even when TB_GRUPPIClick finds a cell in edit and does nothing;
        // otherwise the frame would take F6 for its next document.
        TB_GRUPPIClick();
        return true;
    }
    // Esc on the groups goes back to the lines.
    if (e->key() != Qt::Key_Escape || (w != DTL_GRUPPI && !DTL_GRUPPI->isAncestorOf(w)))
        return false;
    // The way back goes through userChange, like a click on the tab.
    f.PC_DOCUMENTO->userChange(f.PC_DOCUMENTO->indexOf(f.TS_CORPO));
    return true;
}

// Answers true when the key belongs to these commands, including the cases where its conditions
// fail and nothing happens. With no document or with a cell in edit it answers false at once,
// leaving the key to the editor.
bool Comandi_fattura::Tasto(QKeyEvent *e)
{
    Documento_fattura &m = f.Documento();
    if (!m.Aperto() || f.DBG_FAT->editorOpen())
        return false;
    const int tasto = e->key();
    if (tasto == Qt::Key_F6 && e->modifiers() == Qt::NoModifier) {
        TB_GRUPPIClick();
        return true;
    }
    if (e->modifiers() != Qt::ControlModifier)
        return false;
    Tabella &b = m.Buffer();
    const uint32_t r = f.DBG_FAT->currentRecNo();
    const bool corrente = f.DBG_FAT->rowCount() > 0 && r >= 1 && r <= b.RecCount();
    // Tests that the current line is a live article line, and leaves the buffer on it as a side
    // effect. Deleted records, lines with ELIMINATO equal to 1 and types other than A fail.
    auto articolo = [&] {
        if (!corrente)
            return false;
        b.Go(r);
        return !b.IsDeleted() && b.GetInteger("ELIMINATO") != 1 && b.GetTrimString("TIPO").toUpper() == u"A";
    };
    switch (tasto) {
    case Qt::Key_K:
        if (!m.Sola_lettura() && m.causale.tipi_riga.contains(u'A'))
            Cerca_catalogo();
        return true;
    case Qt::Key_A:
        // The order of the conditions counts: articolo() puts the buffer on the line, and RECART
        // is read from there.
        if (!m.Sola_lettura() && articolo() && !m.novalori && Apri_articolo)
            Apri_articolo(b.GetInteger("RECART"));
        return true;
    case Qt::Key_P:
    case Qt::Key_R: {
        if (!articolo())
            return true;
        // Sales with the customer, costs without.
        const bool costi = tasto == Qt::Key_R;
        Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
        mag.Refresh();
        mag.GoTop();
        const bool aperti = !mag.Eof() && Campo_maiuscolo(mag, "ATINPTOT") == u"S";
        b.Go(r);
        // Ctrl+P passes the invoice's customer account and name. Ctrl+R passes 0, 0 and an empty
        // name, so the costs are not tied to a customer.
        Storico_articolo(costi, aperti, b.GetTrimString("ARTICOLO"), b.GetTrimString("DESC"), f.SB_INFO,
                         costi ? 0 : m.testata.mmcc, costi ? 0 : m.testata.ssss,
                         costi ? QString() : f.ED_CLIENTE->text().trimmed());
        return true;
    }
    case Qt::Key_E:
    case Qt::Key_Q:
    case Qt::Key_S:
    case Qt::Key_T:
    case Qt::Key_X:
    case Qt::Key_N:
    case Qt::Key_Y: {
        // These keys belong to the line tools shared between documents; the structure hands them
        // the grid, the buffer and the status bar of this form.
        Tasti_righe_documento t;
        t.griglia = f.DBG_FAT;
        t.buffer = &b;
        t.stato = f.SB_INFO;
        // An invoice whose causal has no type counts as "F".
        t.tipo_lavagna = m.causale.tipo.isEmpty() ? QStringLiteral("F") : m.causale.tipo;
        // Account 125 with the name Rossi gives "125 Rossi".
        t.riferimento = QString::number(m.testata.ssss) + QStringLiteral(" ") + f.ED_CLIENTE->text().trimmed();
        t.pannello = [this](bool attivo) {
            if (attivo)
                f.Pannello_riga();
        };
        return Tasto_ctrl_righe(tasto, t);
    }
    default:
        return false;
    }
}

// The groups are not computed here: the change of page triggers the guard set in the constructor,
// which fills them. A click from another page or with a cell in edit has no effect.
void Comandi_fattura::TB_GRUPPIClick()
{
    if (f.PC_DOCUMENTO->currentWidget() == f.TS_CORPO && !f.DBG_FAT->editorOpen())
        f.PC_DOCUMENTO->userChange(f.PC_DOCUMENTO->indexOf(dxTS_GRUPPI));
}

// The chosen catalogue article into the code cell, to be confirmed.
void Comandi_fattura::Cerca_catalogo()
{
    Documento_fattura &m = f.Documento();
    Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const int scelto = Cerca_articolo_catalogo(articoli, {.tab_mag = &mag});
    // The focus returns to the grid even when nothing was chosen, so typing can go on in the
    // lines.
    f.DBG_FAT->setFocus();
    if (scelto > 0) {
        articoli.Go(uint32_t(scelto));
        f.DBG_FAT->Codice_in_cella(QStringLiteral("DBG_FATARTICOLO"), articoli.GetTrimString("CODICE").toUpper(),
                                   QStringLiteral("DBG_FATDESC"));
    }
}

void Comandi_fattura::Trova_riga()
{
    Documento_fattura &m = f.Documento();
    if (!m.Aperto() || f.DBG_FAT->editorOpen())
        return;
    Trova_riga_dettaglio(*f.DBG_FAT, m.Buffer(), QStringLiteral("_FATMOV"),
                         f.DBG_FAT->columnByName(QStringLiteral("DBG_FATARTICOLO")), f.SB_INFO);
    // The search can move the current line, so the line panel is shown again.
    f.Pannello_riga();
}

void Comandi_fattura::Scegli_lingua()
{
    Documento_fattura &m = f.Documento();
    const bool rifare =
        Scegli_lingua_righe(f.DBG_FAT, f.DBG_FAT->columnByName(QStringLiteral("DBG_FATDESC")),
                            m.Aperto() && f.DBG_FAT->rowCount() > 0, Lingua_traduzione, Nome_lingua, {}, false);
    // Set before the early return, so the document knows the language even when there are no lines
    // to rewrite.
    m.lingua = Lingua_traduzione;
    if (!rifare)
        return;
    Tabella &b = m.Buffer();
    // Ripristina_descrizioni works on the line buffer with the grid detached. Afterwards the grid
    // goes back to its first row, at the column given by startColumn or at 0 when that callback is
    // not set.
    f.DBG_FAT->attachTable(nullptr);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m.Ripristina_descrizioni();
    QApplication::restoreOverrideCursor();
    f.DBG_FAT->attachTable(&b);
    f.DBG_FAT->goToRow(0, f.DBG_FAT->startColumn ? f.DBG_FAT->startColumn() : 0);
    f.Pannello_riga();
}

// Switching the stock check off needs the administrator; on, nothing.
void Comandi_fattura::LB_D_VTOTQTADblClick()
{
    // Switching the check on asks nothing. Switching it off happens only after the password is
    // accepted; a refusal leaves it on.
    if (!f.Controllo_giacenza) {
        f.Controllo_giacenza = true;
    } else if (Richiesta_password_amministratore(
                   QString(),
                   QStringLiteral("ATTENZIONE !\n\nPer disabilitare il controllo sulla giacenza\nbisogna inputare "
                                  "la password."),
                   PSW_AMMINISTRATORE, QString())) {
        f.Controllo_giacenza = false;
    }
    f.LB_D_VTOTQTA->setToolTip(f.Controllo_giacenza ? QString()
                                                    : QStringLiteral("Controllo sulla giacenza disabilitato"));
}

void Comandi_fattura::PN_TERMINALEClick()
{
    const int n = Messaggio_pulsanti(
        QStringLiteral("ATTENZIONE !\n\nIMPOSTARE IL TERMINALE DA CUI IMPORTARE I DATI DA FILE."),
        QStringLiteral(" Terminale "),
        {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4"), QStringLiteral("T5")});
    // The buttons T1 to T5 give 1 to 5, and any other answer stores 0, meaning no terminal. The
    // choice is kept in the session rather than in this form.
    Sessione_corrente().Terminale_import = n >= 1 && n <= 5 ? n : 0;
    PN_TERMINALE->setText(Didascalia_terminale());
}

// The stored invoice printed again by the main menu's reprint: the form
// starts a new invoice first.
void Comandi_fattura::TB_RISTAMPAClick()
{
    if (!f.TB_TASTI->isEnabled())
        return;
    // Number and causal are read before the reset, which starts a new invoice and would take them
    // from the fields. Domanda_uscita_attiva is off just for the reset and on again before the
    // reprint starts.
    const int numero = int(Stringa_in_numero(f.AE_NUMERO->text()));
    const int causale = int(Stringa_in_numero(f.AE_CODCAUSA->text()));
    f.Domanda_uscita_attiva = false;
    f.Azzera_variabili(true);
    f.Domanda_uscita_attiva = true;
    if (Ristampa)
        Ristampa(numero, causale);
    f.AE_CODCAUSA->setFocus();
}

// A loaded invoice with its accounting record: the record marked posted or
// back to be posted, after the administrator's password.
void Comandi_fattura::PN_D_CAUSALEDblClick()
{
    Documento_fattura &m = f.Documento();
    if (!m.Caricato())
        return;
    Tabella &tf = m.Tabella_di(QStringLiteral("TOTFAT"));
    tf.Refresh();
    tf.SetOrder(1);
    // The key is date, number and causal in the order of index 1, with the number padded to 6
    // characters and the causal to 3. Other widths would make the search miss the record, and the
    // double click would then do nothing.
    if (!tf.Seek(Data_chiave(m.testata.data) + Numero_con_spazi(m.testata.numero, 6) +
                 Numero_con_spazi(m.causale.codice, 3)))
        return;
    // The record is taken now because the reset below empties the document. When the state has
    // changed, the invoice is loaded again from it, so the screen shows the new state.
    const uint32_t fattura = m.Record_fattura();
    if (Cambia_stato_contabile(tf, tf.RecNo())) {
        f.Domanda_uscita_attiva = false;
        f.Azzera_variabili(true);
        f.Domanda_uscita_attiva = true;
        f.Carica_dati(fattura);
    }
}

} // namespace vorn
