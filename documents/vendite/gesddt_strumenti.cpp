// Tools of the transport-document form: the "Email" page address buttons,
// the "PDF" link of a stored document, the picking list, the board,
// clipboard and terminal imports, the party panel's tools and the state
// change of a stored document.

#include "documents/comune/colonne_valori.h"
#include "documents/comune/dati_cliente_documento.h"
#include "documents/comune/doppio_clic.h"
#include "documents/comune/griglia_righe.h"
#include "documents/comune/strumenti_righe.h"
#include "documents/comune/tasti_righe.h"
#include "documents/vendite/u_gesddt.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/riepilogo_righe.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/ricerche.h"
#include "lib/magazzino/controlli_riga_movimento.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/vendite/ddt_documento.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <optional>

namespace vorn {

// Wires the form's menu, buttons and double clicks, and carries out the actions behind them on the
// document held in m_doc. Keys typed in the lines reach Tasto_righe, which serves some itself and
// passes the other Ctrl letters to a shared handler. The board import and the price list change
// detach DBG_BOL from the buffer, let the document rework the rows, then attach it again and
// refresh the totals. The party tools go through Anagrafica_documento, which finds the record of
// the header's account or returns null. The state change writes BOLLE directly inside a
// Registrazione and then reloads the form.
void TFM_GESDDT::Crea_strumenti()
{
    // The lines' menu items whose keys the grid handles here.
    Voce_menu(QStringLiteral("MENU_05"), QStringLiteral("F5 - Attiva la Pagina Ordini"), Qt::Key_F5);
    Voce_menu(QStringLiteral("MENU_06"), QStringLiteral("F6 - Raggruppa qtà e importi per Gruppi"), Qt::Key_F6);
    Voce_menu(QStringLiteral("MENU_07"),
              QStringLiteral("F8 - Calcola i costi di Trasporto Forfettario, Tassa Cobat e Addizionale Piombo"),
              Qt::Key_F8);
    MENU_RIGHE->addSeparator();
    const struct
    {
        const char *nome, *testo;
        int tasto;
    } voci[] = {
        {"MENU_08", "CTRL+L - Visualizza i Listini", Qt::Key_L},
        {"MENU_10", "CTRL+K - Articoli Catalogo", Qt::Key_K},
        {"MENU_61", "CTRL+B - Ricerca gli Articoli Alternativi", Qt::Key_B},
        {"MENU_62", "CTRL+N - Note Articolo", Qt::Key_N},
        {"MENU_63", "CTRL+Y - Immagine Articolo", Qt::Key_Y},
        {"MENU_65", "CTRL+A - Gestione Articolo", Qt::Key_A},
        {"MENU_21", "CTRL+S - Seleziona riga", Qt::Key_S},
        {"MENU_22", "CTRL+T - Seleziona/Diseleziona tutte le righe", Qt::Key_T},
        {"MENU_20", "CTRL+E - Esporta in Lavagna (solo selezionati)", Qt::Key_E},
        {"MENU_24", "CTRL+I - Importa dalla Lavagna (solo selezionati)", Qt::Key_I},
        {"MENU_80", "CTRL+W - Importa dalla ClipBoard", Qt::Key_W},
        {"MENU_81", "CTRL+Q - Esporta in ClipBoard (solo selezionati)", Qt::Key_Q},
        {"MENU_95", "CTRL+F - Importa da file esterno", Qt::Key_F},
        {"MENU_96", "CTRL+X - Esporta in excel", Qt::Key_X},
        {"MENU_82", "CTRL + P - Storico dei Prezzi Medi  di Vendita", Qt::Key_P},
        {"MENU_84", "CTRL + R - Storico dei Costi Medi", Qt::Key_R},
        {"MENU_83", "CTRL + O - Elimina le righe di un ordine", Qt::Key_O},
    };
    for (const auto &v : voci)
        Voce_menu(QString::fromLatin1(v.nome), QString::fromUtf8(v.testo), v.tasto, Qt::ControlModifier);
    // The items are prepared at each opening, because they depend on the document's reason and on
    // the current line. Without a usable line ordine stays 0.
    QObject::connect(MENU_RIGHE, &QMenu::aboutToShow, this, [this] {
        Documento_trasporto &m = *m_doc;
        Tabella &b = m.Buffer();
        const uint32_t r = DBG_BOL->currentRecNo();
        int ordine = 0;
        if (m.Aperto() && !DBG_BOL->editorOpen() && DBG_BOL->rowCount() > 0 && r >= 1 && r <= b.RecCount()) {
            b.Go(r);
            ordine = b.GetInteger("ORDINE");
        }
        const QString tipi = m.causale.tipi_riga;
        Prepara_menu_righe(MENU_RIGHE, tipi.contains(u'A') || tipi.contains(u'E'), ordine);
    });
    PN_D_CAUSALE->installEventFilter(new Doppio_clic(PN_D_CAUSALE, [this] { PN_D_CAUSALEDblClick(); }));
    for (QLabel *l : {LB_D_SCADUTO, LB_D_OLDFATDAINC})
        l->installEventFilter(new Doppio_clic(l, [this] { LB_D_SCADUTODblClick(); }));
    // Each header sub-page puts the focus on its first field.
    auto cambio = dxTE_DOCUMENTO->onChanged;
    // The handler already in place runs first, then the page's object name picks the field. An
    // unknown or null page leaves the focus alone.
    dxTE_DOCUMENTO->onChanged = [this, cambio](QWidget *pagina) {
        if (cambio)
            cambio(pagina);
        const QString nome = pagina ? pagina->objectName() : QString();
        QWidget *w = nome == u"dxTE_DATI"   ? static_cast<QWidget *>(ED_RIFEORD)
                     : nome == u"dxTE_DEST" ? static_cast<QWidget *>(ED_DESTINATAR)
                     : nome == u"dxTE_VETT" ? static_cast<QWidget *>(AE_CODVET)
                     : nome == u"dxTE_ALTR" ? static_cast<QWidget *>(ED_NOTECAU1)
                                            : nullptr;
        // While the form is hidden a page change must not move the focus.
        if (w && isVisible() && !w->hasFocus())
            w->setFocus();
    };

    // Both lambdas are evaluated when called, so they follow the party and the reason the document
    // has at that moment.
    Email.Crea_pulsanti([this] { return Anagrafica_documento(); }, [this] { return m_doc->causale.cli_for != u"F"; });

    // The party panel's tools.
    auto strumento = [this](const char *nome, const char *testo, const char *suggerimento, auto azione) {
        auto *b = new ui::ToolButton(QString::fromUtf8(testo), PN_CLIENTE, QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        // The button never takes the focus, so a click does not pull the cursor out of the field
        // being edited.
        b->setFocusPolicy(Qt::NoFocus);
        if (auto *f = qobject_cast<QFormLayout *>(PN_CLIENTE->layout()))
            f->addRow(QString(), b);
        // The button stays clickable to the eye, but the action runs only while TB_TASTI is
        // enabled.
        QObject::connect(b, &QAbstractButton::clicked, this, [this, azione] {
            if (TB_TASTI->isEnabled())
                azione();
        });
        return b;
    };
    BTR_INFOCLI = strumento("BTR_INFOCLI", "Info", "Visualizza le informazioni aggiuntive del Cliente o Fornitore",
                            [this] { BTR_INFOCLIClick(); });
    BTR_NEWCLI = strumento("BTR_NEWCLI", "Nuovo", "Inserisce un nuovo Cliente o Fornitore",
                           [this] { BTR_NEWMODCLIClick(true); });
    BTR_MODCLI = strumento("BTR_MODCLI", "Modifica", "Modifica i dati del Cliente o Fornitore",
                           [this] { BTR_NEWMODCLIClick(false); });
    // The click just raises a flag in the document's options; no check runs here.
    JvImageSquare36 = strumento("JvImageSquare36", "P.IVA",
                                "Controllo della Partita IVA e del Codice Fiscale con richiesta di conferma",
                                [this] { m_doc->opzioni.piva_tollerante = true; });

    // Under the lines: the availability-check switch and the terminal.
    auto *riga = new QHBoxLayout;
    PN_QTA = new QLabel(QStringLiteral("Totale qtà"), TS_CORPO);
    PN_QTA->setObjectName(QStringLiteral("PN_QTA"));
    // The same switch hangs on the total quantity and on the commission box of the line panel, so
    // all of them go through PN_QTADblClick.
    PN_QTA->installEventFilter(new Doppio_clic(PN_QTA, [this] { PN_QTADblClick(); }));
    PN_TERMINALE = new QPushButton(Didascalia_terminale(), TS_CORPO);
    PN_TERMINALE->setObjectName(QStringLiteral("PN_TERMINALE"));
    PN_TERMINALE->setToolTip(QStringLiteral("Seleziona il Terminale per l'import dei dati da file"));
    PN_TERMINALE->setFocusPolicy(Qt::NoFocus);
    QObject::connect(PN_TERMINALE, &QPushButton::clicked, this, [this] { PN_TERMINALEClick(); });
    riga->addWidget(PN_QTA);
    riga->addStretch(1);
    riga->addWidget(PN_TERMINALE);
    Pagina_corpo()->addLayout(riga);

    TB_PRELIEVO = Aggiungi_pulsante(QStringLiteral(" Lista prelievo"), QStringLiteral("TB_PRELIEVO"));
    TB_PRELIEVO->setToolTip(QStringLiteral("Lista Prelievo"));
    // Starts hidden; creating the button does not make the picking list available.
    TB_PRELIEVO->setVisible(false);
    QObject::connect(TB_PRELIEVO, &QAbstractButton::clicked, this, [this] { TB_PRELIEVOClick(); });

    PN_PDF = Aggiungi_pulsante(QStringLiteral("PDF"), QStringLiteral("PN_PDF"));
    PN_PDF->setToolTip(QStringLiteral("Permette la visualizzazione del Documento PDF\r\nprecedentemente salvato-"));
    // Mostra_pdf decides when it appears, from the presence of the file on disk.
    PN_PDF->setVisible(false);
    QObject::connect(PN_PDF, &QAbstractButton::clicked, this, [this] { PN_PDFClick(); });
}

// Prints the picking list from the header as it stands on screen, which is why Leggi_testata comes
// before anything is copied. An open cell editor stops it, since its value is not in the buffer
// yet.
void TFM_GESDDT::TB_PRELIEVOClick()
{
    Documento_trasporto &m = *m_doc;
    if (!m.Aperto() || DBG_BOL->editorOpen())
        return;
    Leggi_testata();
    Lista_prelievo l;
    // Option 2 sorts by code; any other value leaves per_codice false.
    l.per_codice = Lista_prelievo_opzione == 2;
    l.cliente = LB_D_RAGIONE->text();
    l.indirizzo = LB_D_INDIRIZZO->text();
    l.desti_cons = ED_DESTINATAR->text();
    l.indir_cons = ED_CONS_INDIR->text();
    l.caplo_cons = ED_CONS_LOCAL->text();
    // Job 0 means none, and the description then stays as the list was created.
    if (m.testata.commessa > 0) {
        int trovato = 0;
        Cerca_commessa(m.testata.commessa, l.descrizione_commessa, trovato, false, nullptr);
    }
    // Saved before the waiting text replaces it, so the same text can be put back at the end.
    const QString stato = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, QStringLiteral(" Ordinamento in corso. Attendere ..."));
    // The sort under the hourglass; the status comes back once it is done.
    std::optional<ui::BusyCursor> attesa(std::in_place);
    // Captures locals by reference, which holds because the list is used only within this call.
    l.ordinata = [&] {
        attesa.reset();
        SB_INFO->setPanelText(0, stato);
    };
    // The grid lets go of the buffer while the document works on it and gets it back once the list
    // is done.
    DBG_BOL->attachTable(nullptr);
    m.Stampa_lista_prelievo(l);
    // Resetting an empty optional does nothing, so this is harmless after the callback and still
    // clears the hourglass if the callback did not run.
    attesa.reset();
    DBG_BOL->attachTable(&m.Buffer());
    SB_INFO->setPanelText(0, stato);
}

// True only if at least one row came in. An open editor or a read-only document refuses the import
// before any source is read.
bool TFM_GESDDT::Importa_righe(int tasto)
{
    Documento_trasporto &m = *m_doc;
    if (DBG_BOL->editorOpen() || m.Sola_lettura())
        return false;
    // Source 0 is the board (Ctrl+I), 1 the clipboard (Ctrl+W) and 2 the external file, which is
    // also the value for any other key.
    const int sorgente = tasto == Qt::Key_I ? 0 : tasto == Qt::Key_W ? 1 : 2;
    Avanzamento_barra avanzamento(SB_INFO);
    // The chosen source is first made ready as board rows, so ImportaLavagna serves all three.
    if (!Righe_lavagna_pronte(sorgente, m.Tabella_di(QStringLiteral("ARTICOLI")), nullptr, &avanzamento))
        return false;
    return ImportaLavagna() > 0;
}

// True means the key has been dealt with, even when nothing could be done; false leaves it to the
// caller.
bool TFM_GESDDT::Tasto_righe(QKeyEvent *e)
{
    Documento_trasporto &m = *m_doc;
    // F9: back to the header, on " dati documento " and the order reference.
    if (e->key() == Qt::Key_F9 && e->modifiers() == Qt::NoModifier) {
        // The focus moves only if Vai_al_corpo agrees to leave the lines, but F9 is consumed
        // either way.
        if (!DBG_BOL->editorOpen() && Vai_al_corpo(false)) {
            dxTE_DOCUMENTO->setCurrentPage(ED_RIFEORD->parentWidget());
            ED_RIFEORD->setFocus();
        }
        return true;
    }
    // From here on only Ctrl with a letter counts, and Ctrl with a further modifier such as Shift
    // is left alone.
    if (e->modifiers() != Qt::ControlModifier || e->key() < Qt::Key_A || e->key() > Qt::Key_Z || !m.Aperto() ||
        DBG_BOL->editorOpen())
        return false;
    const int tasto = e->key();
    Tabella &b = m.Buffer();
    const uint32_t r = DBG_BOL->currentRecNo();
    // The row count and the record range are both tested, so an empty grid or a stale record
    // number never reaches Go.
    const bool corrente = DBG_BOL->rowCount() > 0 && r >= 1 && r <= b.RecCount();
    // Places the buffer on the line as well as testing it, so the cases that call it can read
    // fields at once. Lines marked ELIMINATO and types other than A are refused.
    auto articolo = [&] {
        if (!corrente)
            return false;
        b.Go(r);
        return b.GetInteger("ELIMINATO") != 1 && b.GetTrimString("TIPO").toUpper() == u"A";
    };
    switch (tasto) {
    case Qt::Key_L:
        // A read-only document still consumes the key; it just does nothing.
        if (corrente && !m.Sola_lettura())
            DBG_BOLPREZZOButtonClick();
        return true;
    case Qt::Key_O:
        if (corrente && !m.Sola_lettura())
            EliminaRigheOrdine();
        return true;
    case Qt::Key_I:
    case Qt::Key_W:
    case Qt::Key_F:
        // The result is ignored: a refused or empty import has still used up the key.
        Importa_righe(tasto);
        return true;
    case Qt::Key_K:
        if (m.causale.tipi_riga.contains(u'A'))
            Cerca_catalogo();
        return true;
    case Qt::Key_B:
        if (articolo())
            RicercaAlternativo();
        return true;
    case Qt::Key_A:
        // RECART is handed over as the record to open, so no search by code is needed.
        if (articolo() && !m_novalori && Apri_articolo)
            Apri_articolo(b.GetInteger("RECART"));
        return true;
    case Qt::Key_P:
    case Qt::Key_R: {
        if (!articolo())
            return true;
        // The party goes with the sales history of a customer document
        // and with the costs of a supplier document.
        const bool costi = tasto == Qt::Key_R;
        // The two tests must agree: a supplier document with Ctrl+R gives true == true, a customer
        // document with Ctrl+P gives false == false, and the mixed cases pass no party.
        const bool partner = (m.causale.cli_for == u"F") == costi;
        Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
        // Read afresh, so a setting changed meanwhile counts.
        mag.Refresh();
        mag.GoTop();
        const bool aperti = !mag.Eof() && mag.GetTrimString("ATINPTOT") == u"S";
        Storico_articolo(costi, aperti, b.GetTrimString("ARTICOLO"), b.GetTrimString("DESC"), SB_INFO,
                         partner ? m.testata.mmcc : 0, partner ? m.testata.ssss : 0,
                         partner ? ED_CLIFOR->text().trimmed() : QString());
        return true;
    }
    default: {
        Tasti_righe_documento t;
        t.griglia = DBG_BOL;
        t.buffer = &b;
        t.stato = SB_INFO;
        t.tipo_lavagna = QStringLiteral("B");
        // Lets the shared handler suspend the line panel. Switching it back on refreshes it at
        // once, for the line then current.
        t.pannello = [this](bool attivo) {
            Pannello_riga_attivo = attivo;
            if (attivo)
                _BOLMOVAfterScroll();
        };
        return Tasto_ctrl_righe(tasto, t);
    }
    }
}

// Puts the chosen frame on line r and returns its code in valore; false means no choice was made
// and the frame is not written.
bool TFM_GESDDT::Telaio_riga(uint32_t r, QString &valore)
{
    Documento_trasporto &m = *m_doc;
    Tabella &b = m.Buffer();
    Tabella &tab_iva = m.Tabella_di(QStringLiteral("TAB_IVA"));
    Tabella &mezzitel = m.Tabella_di(QStringLiteral("MEZZITEL"));
    const bool cliente = m.causale.cli_for != u"F";
    Contesto_riga_movimento c;
    c.tipo = m.causale.tipo;
    c.cli_for = m.causale.cli_for;
    c.segno = m.causale.giacenza;
    c.usato = m.causale.usato;
    // A document to be invoiced takes no margin code of its own side.
    c.agg_tf = m.testata.stato == u"E" || m.testata.stato == u"F";
    c.mmcc = m.testata.mmcc;
    c.ssss = m.testata.ssss;
    // Completes the context from TAB_MAG, so it must come before the choice that uses it.
    Impostazioni_usato(c, m.Tabella_di(QStringLiteral("TAB_MAG")));
    b.Go(r);
    // Both values are read before the choice, so the supplier branch below falls back on what the
    // line held at the start.
    const bool da_ordine = b.GetInteger("ORDINE") >= 1;
    const double prezzo_riga = b.GetDouble("PREZZO");
    Telaio_scelto t;
    if (!Scegli_telaio_documento(m, c, r, valore, t))
        return false;
    if (cliente) {
        // A party that cannot be found counts as no split payment and an empty VAT code, rather
        // than stopping the line.
        Tabella *anagrafica = Anagrafica_documento();
        Codice_iva_riga(tab_iva, anagrafica && Campo_intero(*anagrafica, "SPLITPAY") == 1 ? 1 : 0,
                        anagrafica ? Campo_maiuscolo(*anagrafica, "IVA_AGE") : QString(), t.iva);
    } else {
        // Bought: the frame's cost, the line's price without one; no account.
        mezzitel.Go(t.record);
        // A line from an order is given 0 on purpose, so the next test keeps its own price. With a
        // line price of 250 and a COSTO of 300, an order line stays at 250 and another line takes
        // 300; a COSTO of 0 leaves 250 as well.
        t.prezzo = da_ordine ? 0 : mezzitel.GetDouble("COSTO");
        if (!(t.prezzo > 0))
            t.prezzo = prezzo_riga;
        t.mmcc_merci = t.ssss_merci = 0;
        // The account is cleared in the buffer as well as in the chosen frame, so neither brings
        // back an earlier one.
        b.ReplaceDouble("MMCC_MERCI", 0);
        b.ReplaceDouble("SSSS_MERCI", 0);
    }
    // The buffer is put back on the line before writing, since the steps above may leave it
    // elsewhere.
    b.Go(r);
    Scrivi_telaio_riga(b, t);
    valore = t.telaio;
    return true;
}

// Price lists count from 1 and the combo from 0, so index 0 searches with list 1. Further articles
// picked in the same search are kept in m_altri_scelti, and the buffer goes back to line r before
// the code is returned.
QString TFM_GESDDT::Cerca_voce_riga(uint32_t r, QString &tipo, const QString &testo, bool per_descrizione)
{
    Documento_trasporto &m = *m_doc;
    const Voce_riga_cercata v = Cerca_voce_riga_documento(
        m, tipo, testo, per_descrizione, m.causale.tipi_riga, m.causale.tipo_riga, Modo_ricerca_articolo,
        CB_LISTINO->currentIndex() + 1, CB_DEPUSCITA->isEnabled() ? CB_DEPUSCITA->currentIndex() : 0);
    m_altri_scelti = v.altri;
    m.Buffer().Go(r);
    return v.codice;
}

// The current line of a writable document, the buffer on it; 0 for none.
uint32_t TFM_GESDDT::Riga_modificabile()
{
    Documento_trasporto &m = *m_doc;
    Tabella &b = m.Buffer();
    const uint32_t r = DBG_BOL->currentRecNo();
    // The range is tested before Go; the callers take 0 as the order to stop.
    if (!m.Aperto() || m.Sola_lettura() || r == 0 || r > b.RecCount())
        return 0;
    b.Go(r);
    return r;
}

// Lets the user pick a price from the lists for the current line, and refreshes the grid and the
// totals only if one was applied.
void TFM_GESDDT::DBG_BOLPREZZOButtonClick()
{
    const uint32_t r = Riga_modificabile();
    if (r == 0)
        return;
    Documento_trasporto &m = *m_doc;
    Tabella &b = m.Buffer();
    // A price still being typed in the cell takes precedence over the one in the buffer.
    const double prezzo = Valore_editor_aperto(DBG_BOL, b.GetDouble("PREZZO"));
    Listini_riga_documento l;
    l.buffer = &b;
    l.tabella = [&m](const QString &nome) -> Tabella & { return m.Tabella_di(nome); };
    // A negative code would wrap to a huge record number in the unsigned cast, so it is raised to
    // 0 first.
    l.record_agente = uint32_t(std::max(0, m.testata.codage));
    l.mmcc = int(AE_MMCC->value());
    l.ssss = int(AE_SSSS->value());
    l.prezzo = prezzo;
    Tabella &cp = m.Tabella_di(QStringLiteral("CONDPAG"));
    // The payment code is used directly as a CONDPAG record, so it must lie between 1 and
    // RecCount; outside that range maggiorazione is not set.
    if (m.testata.pagamento > 0 && uint32_t(m.testata.pagamento) <= cp.RecCount()) {
        cp.Go(uint32_t(m.testata.pagamento));
        l.maggiorazione = cp.GetDouble("MAGGIORAZI");
    }
    l.codice_riga = ED_SIGLA->text().trimmed();
    l.applica = !m_nolistino;
    // Goes back to line r at each call, so the amount is worked out on this line whatever record
    // the buffer was left on.
    l.importo_dettaglio = [&m, &b, r](char segno) {
        b.Go(r);
        m.Importo_dettaglio(segno);
    };
    if (!Prezzo_da_listini_riga(l))
        return;
    // An open editor closes on the values just written.
    Chiudi_editor_aperto(DBG_BOL);
    DBG_BOL->reload();
    DBG_BOL->goToRow(DBG_BOL->currentIndex().row(), DBG_BOL->currentIndex().column());
    Aggiorna_totali();
}

// Removes the lines drawn from an order, starting from the current line, on which
// Riga_modificabile has left the buffer. If the removal does not go through, the grid is not
// touched.
void TFM_GESDDT::EliminaRigheOrdine()
{
    Documento_trasporto &m = *m_doc;
    if (Riga_modificabile() == 0)
        return;
    if (!Togli_righe_ordine(*Prelievo_ddt(m, Stato_prelievi()), m.ordini_bloccati, m.Caricato(), true))
        return;
    DBG_BOL->reload();
    // The line that was current may be gone, so the cursor goes to the first row and keeps its
    // column.
    DBG_BOL->goToRow(0, DBG_BOL->currentIndex().column());
    Aggiorna_totali();
}

// Checks whether qta can be moved for line r; false means it was refused. A line that is not of
// type A, or has no article record, passes without any check.
bool TFM_GESDDT::Disponibilita_riga(uint32_t r, double qta)
{
    Documento_trasporto &m = *m_doc;
    Tabella &b = m.Buffer();
    b.Go(r);
    // A negative RECART becomes 0 and so counts as no article.
    const uint32_t recart = uint32_t(std::max(0, b.GetInteger("RECART")));
    if (b.GetTrimString("TIPO").toUpper() != u"A" || recart == 0)
        return true;
    const Stato_prelievo s = Stato_prelievi();
    Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
    // The structure works both ways: the check reads the settings and the quantity, and confezioni
    // and peso are read back from it below. Campaign details are passed only if they are in use
    // and their table is open.
    Parametri_disponibilita p{.record_articolo = recart,
                              .segno = m.causale.giacenza,
                              .tipo_documento = m.causale.tipo,
                              .quantita = qta,
                              .data = s.data.isValid() ? Data_testo(s.data) : QString(),
                              .controllo = s.controllo_giacenza,
                              .campadet = m_qta_campagna && m_campadet.IsOpen() ? &m_campadet : nullptr,
                              .quantita_minima = m_pezzi_minimi,
                              .tieni_confezioni = m_calcolo_colli,
                              .deposito = s.deposito,
                              .depositi = &m.Tabella_di(QStringLiteral("DEPOSITI"))};
    const bool ok = Controllo_disponibilita(articoli, m.Tabella_di(QStringLiteral("TAB_MAG")), p);
    // The article table is put back on the line's article whatever the outcome, before the refusal
    // returns.
    if (recart <= articoli.RecCount())
        articoli.Go(recart);
    b.Go(r);
    if (!ok)
        return false;
    // Written only after a successful check, so a refused quantity leaves the line's packages and
    // weight as they were.
    b.ReplaceDouble("COLLI", p.confezioni);
    b.ReplaceDouble("PESO", p.peso);
    b.Commit();
    return true;
}

// Covers customer documents in state I, E or F. The outcome of the check is not handed back, so a
// caller cannot stop the line on it.
void TFM_GESDDT::Avviso_sotto_costo(uint32_t r)
{
    Documento_trasporto &m = *m_doc;
    const QString stato = m.testata.stato;
    if (m.causale.cli_for != u"C" || !(stato == u"I" || stato == u"E" || stato == u"F"))
        return;
    Tabella &b = m.Buffer();
    b.Go(r);
    Controllo_prezzo_minimo(m.Tabella_di(QStringLiteral("ARTICOLI")), &m.Tabella_di(QStringLiteral("TAB_CLS")),
                            {.riga = Prezzo_della_riga(b), .numero_riga = int(r), .imponibile = true});
    // Leaves the buffer on the line for the caller, whatever the check did to its position.
    b.Go(r);
}

// Needs both parts of the account above zero and a callback to open the statement;
// Estratto_da_scaduto then has the last word.
void TFM_GESDDT::LB_D_SCADUTODblClick()
{
    Documento_trasporto &m = *m_doc;
    if (!m.Aperto() || m.testata.mmcc <= 0 || m.testata.ssss <= 0 || !Apri_estratto_conto)
        return;
    if (Estratto_da_scaduto(m.Tabella_di(QStringLiteral("TAB_MAG")), u'D'))
        Apri_estratto_conto(m.testata.mmcc, m.testata.ssss);
}

void TFM_GESDDT::Cerca_catalogo()
{
    Documento_trasporto &m = *m_doc;
    Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
    const int scelto = Cerca_articolo_catalogo(articoli, {.tab_mag = &m.Tabella_di(QStringLiteral("TAB_MAG"))});
    // The grid gets the focus back even when nothing was chosen.
    DBG_BOL->setFocus();
    if (scelto > 0) {
        // The choice is a record number, so the table must be on it before CODICE is read.
        articoli.Go(uint32_t(scelto));
        DBG_BOL->Codice_in_cella(QStringLiteral("DBG_BOLARTICOLO"), articoli.GetTrimString("CODICE"));
    }
}

void TFM_GESDDT::RicercaAlternativo()
{
    // Uses the header's price list; an empty code means no alternative was taken and only returns
    // the focus to the grid.
    if (const QString codice = Alternativo_riga(*m_doc, m_doc->testata.listino, true); !codice.isEmpty())
        DBG_BOL->Codice_in_cella(QStringLiteral("DBG_BOLARTICOLO"), codice);
    else
        DBG_BOL->setFocus();
}

// Brings the prepared board rows into the document and returns how many came in. The header is
// read first, so the rows are built on what the fields show now.
int TFM_GESDDT::ImportaLavagna()
{
    Documento_trasporto &m = *m_doc;
    Leggi_testata();
    // The line panel rests while the rows come in.
    Pannello_riga_attivo = false;
    // Detached while rows are added, so the grid does not follow a table that is changing under
    // it.
    DBG_BOL->attachTable(nullptr);
    const int n = Importa_lavagna_ddt(m, Stato_prelievi());
    DBG_BOL->attachTable(&m.Buffer());
    // Switched on only after the grid has its table again. It is set to true whatever it was
    // before.
    Pannello_riga_attivo = true;
    Aggiorna_totali();
    return n;
}

// Recalculates the lines after a change of price list, counting the affected ones first and asking
// before it touches them.
void TFM_GESDDT::CB_LISTINOChange()
{
    if (!m_doc)
        return;
    Documento_trasporto &m = *m_doc;
    const int indice = CB_LISTINO->currentIndex();
    const int precedente = Listino_applicato;
    // Recorded before the checks, so the index is followed even when nothing is recalculated.
    // Going from index 0 to 2 on an empty document and later to 3 names list 3 as the previous one
    // and 4 as the new one.
    Listino_applicato = indice;
    if (indice == precedente || !m.Aperto() || m.causale.cli_for == u"F" || m.Buffer().RecCount() == 0 ||
        m.Sola_lettura())
        return;
    // The header must carry the new list and agent before Righe_da_listino runs, because the call
    // receives neither.
    m.testata.listino = indice + 1;
    m.testata.codage = int(AE_CODAGE->value());
    SB_INFO->setPanelText(0, QStringLiteral(" Variazione da Listino in corso ..."));
    std::optional<ui::BusyCursor> attesa(std::in_place);
    const auto passo = [this](uint32_t i, uint32_t n) {
        SB_INFO->setPanelText(1, QStringLiteral(" Dettaglio ") + QString::number(i) + QStringLiteral(" di ") +
                                     QString::number(n));
        // Lets the status bar repaint during the loop but holds back mouse and keys, so the user
        // cannot change the document halfway.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Whatever the answer, the header's own status texts come back.
    const auto fine = [this] {
        SB_INFO->setPanelText(0, Testo_stato);
        SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    };
    int n = 0;
    // The first pass, with false, tells whether any line would change; only the second, with true,
    // is meant to apply the prices.
    if (m.Righe_da_listino(false, passo) > 0) {
        if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nVARIAZIONE LISTINO.\n\nN° LISTINO PRECEDENTE : ") +
                                QString::number(precedente + 1) + QStringLiteral("\nN° LISTINO SELEZIONATO : ") +
                                QString::number(indice + 1) +
                                QStringLiteral("\n\nSI VOGLIONO RICALCOLARE I PREZZI E LE % DI SCONTO E "
                                               "PROVVIGIONE ?\n\nNB.\nI VALORI IMPOSTATI SU ARTICOLI DA ORDINE "
                                               "NON SARANNO MODIFICATI."),
                            QStringLiteral(" Variazione Listino "), 292) != ui::IDYES) {
            // A refusal skips the second pass, while the header stays on the list just chosen.
            fine();
            return;
        }
        DBG_BOL->attachTable(nullptr);
        n = m.Righe_da_listino(true, passo);
        DBG_BOL->attachTable(&m.Buffer());
        DBG_BOL->goToRow(0);
        Aggiorna_totali();
    }
    fine();
    // The hourglass goes before the message box opens.
    attesa.reset();
    // n is still 0 when the first pass found no line, since the second one was then skipped.
    if (n == 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNel selezionare un Listino diverso, non è presente\nalcun "
                                        "Articolo soggetto alla variazione del Prezzo,\n% di Sconto e/o "
                                        "Provvigione.\n\nRicordiamo che i valori impostati su Articoli da "
                                        "Ordine\nnon possono essere variati in automatico."));
    else if (n == 1)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nVariato solo un ARTICOLO."));
    else
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nVariati ") + QString::number(n) +
                         QStringLiteral(" ARTICOLI."));
}

// Switching the stock check on is free, switching it off takes the administrator's password; a
// refused password leaves it on.
void TFM_GESDDT::PN_QTADblClick()
{
    if (!Controllo_giacenza) {
        Controllo_giacenza = true;
        return;
    }
    if (Richiesta_password_amministratore(QString(),
                                          QStringLiteral("ATTENZIONE !\n\nPer disabilitare il controllo sulla "
                                                         "giacenza\nbisogna inputare la password."),
                                          PSW_AMMINISTRATORE, QString()))
        Controllo_giacenza = false;
}

void TFM_GESDDT::PN_TERMINALEClick()
{
    const int prima = Sessione_corrente().Terminale_import;
    Scegli_terminale_import();
    // Valid terminals run from 1 to 5. If 2 was set and the choice leaves 0, 2 is put back and the
    // caption below is unchanged.
    if (Sessione_corrente().Terminale_import < 1 || Sessione_corrente().Terminale_import > 5)
        Sessione_corrente().Terminale_import = prima; // the box closed: the terminal stays
    PN_TERMINALE->setText(Didascalia_terminale());
}

// Without a party nothing is shown, but the focus returns to the party field all the same.
void TFM_GESDDT::BTR_INFOCLIClick()
{
    Documento_trasporto &m = *m_doc;
    if (Tabella *t = Anagrafica_documento())
        Informazioni_cliente_fornitore(*t, int(t->RecNo()), m.causale.cli_for != u"F", false);
    ED_CLIFOR->setFocus();
}

// Opens the party's record for a new entry or a change, then puts the saved party into the header.
// A change needs an existing party, a new entry does not.
void TFM_GESDDT::BTR_NEWMODCLIClick(bool nuovo)
{
    Documento_trasporto &m = *m_doc;
    if (!Apri_anagrafica || !PN_CLIENTE->isEnabled() || m.causale.cli_for.isEmpty())
        return;
    const bool cliente = m.causale.cli_for != u"F";
    Tabella *t = Anagrafica_documento();
    if (!nuovo && !t)
        return;
    const int corrente = t ? int(t->RecNo()) : 0;
    // -1 asks for a new record. The return value is used as the record saved, with 0 or less
    // meaning none.
    const int salvato = Apri_anagrafica(cliente, nuovo ? -1 : corrente);
    Tabella &conti = m.Tabella_di(cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"));
    // Refreshed before the range test, so that a party just added is within RecCount.
    conti.Refresh();
    if (salvato <= 0 || uint32_t(salvato) > conti.RecCount()) {
        // Nothing was saved, so the table goes back to the party it was on.
        if (corrente > 0)
            conti.Go(uint32_t(corrente));
        return;
    }
    // The party saved: into the header as if chosen.
    conti.Go(uint32_t(salvato));
    // Cleared first, so the former account is out of the header before the fields change and
    // Dati_CliFor runs.
    m.testata.mmcc = m.testata.ssss = 0;
    AE_MMCC->setValue(conti.GetInteger("MMCC"));
    AE_SSSS->setValue(conti.GetInteger("SSSS"));
    Dati_CliFor(true);
}

// Returns the customer or supplier table placed on the header's account, or null if the account is
// incomplete or not found. The table belongs to the document and is shared, so its position holds
// only until someone moves it.
Tabella *TFM_GESDDT::Anagrafica_documento()
{
    Documento_trasporto &m = *m_doc;
    if (m.testata.mmcc <= 0 || m.testata.ssss <= 0 || m.causale.cli_for.isEmpty())
        return nullptr;
    Tabella &t = m.Tabella_di(m.causale.cli_for == u"F" ? QStringLiteral("FORNITOR") : QStringLiteral("CLIENTI"));
    t.Refresh();
    // The key joins both parts of the account, so the matching order must be active before the
    // Seek.
    t.SetOrder(1);
    if (!t.Seek(Numero_con_spazi(m.testata.mmcc, 4) + Numero_con_spazi(m.testata.ssss, 4)))
        return nullptr;
    return &t;
}

// Gives the path the PDF would have; it does not look for the file, so the callers test that
// themselves. Empty for a document that is not loaded or has no folder.
QString TFM_GESDDT::File_pdf_documento() const
{
    if (!Caricato)
        return {};
    const QString cartella = Cartella_documenti(m_doc->testata.data, QStringLiteral("DDT"), true);
    return cartella.isEmpty() ? QString() : QDir(cartella).filePath(m_doc->Nome_file_pdf());
}

void TFM_GESDDT::Mostra_pdf()
{
    const QString f = File_pdf_documento();
    PN_PDF->setVisible(!f.isEmpty() && QFile::exists(f));
}

void TFM_GESDDT::PN_PDFClick()
{
    // The file is looked for again, because it may have gone since the button was shown.
    const QString f = File_pdf_documento();
    if (!f.isEmpty() && QFile::exists(f))
        ui::desktop().openFile(f);
}

} // namespace vorn

namespace vorn {

void TFM_GESDDT::PN_D_CAUSALEDblClick()
{
    Documento_trasporto &m = *m_doc;
    // The separate test for an empty state is needed, because contains() is true for an empty
    // string.
    if (!Caricato || !QStringLiteral("EFN").contains(m.testata.stato) || m.testata.stato.isEmpty())
        return;
    // Asked before the choices are shown, so without the password the dialog does not appear.
    if (!Password_operazione())
        return;
    const int scelta = Scelta_cambio_stato({QStringLiteral("EMESSO"), QStringLiteral("FATTURATO"),
                                            QStringLiteral("DA NON FATTURARE"), QStringLiteral("Annulla")});
    if (scelta < 1 || scelta > 3)
        return;
    // The letters follow the order of the buttons: choice 2, FATTURATO, takes one character at
    // position 1 and gives F. Adding or moving a button means changing this string too.
    const QString stato = QStringLiteral("EFN").mid(scelta - 1, 1);
    // Kept in a local, because the reload needs it after Azzera_variabili has reset the form.
    const uint32_t record = m.Record_testata();
    Tabella &bolle = m.Tabella_di(QStringLiteral("BOLLE"));
    // The form holds the record already; the write is the change alone.
    // The reset after it lets every BOLLE lock go and the reload takes the
    // document's own hold back.
    if (!bolle.Locked(record) && !Blocca_record(bolle, record))
        return;
    bolle.Go(record);
    Registrazione r;
    // If the registration does not start, the method leaves before any field is changed.
    if (!r.Inizia(QStringLiteral("DDT n° ") + QString::number(m.testata.numero) + QStringLiteral(" del ") +
                      m.testata.data.toString(QStringLiteral("dd.MM.yyyy")),
                  Sessione_corrente().Area_1))
        return;
    try {
        // Must come before ReplaceString, so that the registration meets the record with its old
        // state.
        r.Prima_di_modificare(bolle);
        bolle.ReplaceString("STATO", stato);
        bolle.Commit();
        // Closed only after the commit, so a failed write still ends in Annulla.
        r.Termina();
    } catch (const TableError &e) {
        // The pending change is dropped and the registration undone before the error box waits for
        // the user. Returning here skips the reset and the reload.
        bolle.Discard();
        r.Annulla();
        Mostra_errore_tabella(e);
        return;
    }
    Azzera_variabili(true);
    Carica_dati(record);
}

} // namespace vorn
