/*
 * Runs the window where a fiscal receipt is entered, reloaded, saved, voided and printed. The
 * constructor builds a header page, a lines page and a hidden page for picking from an order, and
 * hangs lambdas on them; the receipt's data, tables and running totals live in the one object
 * behind m_ric. A causal comes first, because applying it to a new receipt starts that receipt
 * over; customer, workshop sheet and lines follow, and Puo_entrare_corpo checks the header before
 * the lines open. Edited cells pass through Controlla and then Dopo_scrittura, while Togli and
 * Rimetti keep the totals in step. Bulk work on the lines detaches the grid from the buffer first
 * and attaches it again afterwards.
 */
#include "documents/banco/u_gesric.h"

#include "documents/comune/colonne_valori.h"
#include "documents/comune/doppio_clic.h"
#include "documents/comune/griglia_righe.h"
#include "documents/comune/pannello_riga.h"
#include "documents/comune/strumenti_righe.h"
#include "documents/comune/tasti_righe.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/residui_ordini.h"
#include "lib/documenti/riepilogo_righe.h"
#include "lib/documenti/righe_digitate.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/controlli_personalizzati.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/interfaccia/riepilogo_totali.h"
#include "lib/interfaccia/tasti_griglia.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/vendite/ricevuta_fiscale.h"
#include "platform/ini/ini_file.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn {

// Starts null; the destructor passes it to Chiudi_istanza, so code that uses this pointer has to
// test it first.
TFM_GESRIC *FM_GESRIC = nullptr;

namespace {

// The receipts' causals: kind I with a counter of 1..30.
int Cerca_causale_ricevuta(Ricevuta_fiscale &r, int codice, QString &descrizione, bool lista)
{
    // One condition is written twice, in xbase syntax and in SQL. A change to the range or the
    // kind has to be made in both, or the two forms would admit different causals. With lista
    // false the typed code is tried as it stands; BTR_CAUSALEClick passes true to open the lookup.
    return Cerca_causale(codice, descrizione, lista, &r.Tabella_di(QStringLiteral("CAUSAMAG")),
                         QStringLiteral("UPPER(TIPO)=\"I\" .AND. CONTA_DC>=1 .AND. CONTA_DC<=30"),
                         QStringLiteral("UPPER(TIPO)='I' AND CONTA_DC>=1 AND CONTA_DC<=30"));
}

} // namespace

// m_ric is made in the initializer list because the body hangs callbacks on it at once. The
// lambdas below capture this and reach for m_ric when the user acts, so they read the receipt as
// it is at that moment, not as it was while the window was being built.
TFM_GESRIC::TFM_GESRIC(QWidget *owner)
    : DocumentForm(owner, QStringLiteral("FM_GESRIC"), QStringLiteral(" Gestione Ricevute Fiscali")),
      m_ric(std::make_unique<Ricevuta_fiscale>())
{
    Righe_da_tastiera = true;
    // The lines page hides the toolbar; F10 saves from it all the same.
    Righe_senza_barra = true;
    // Gives the receipt object a way to run the form's custom controls without knowing the window:
    // the lambda supplies the form and the two names, and its result goes back to the receipt.
    m_ric->controlli_personalizzati = [this] {
        return Controlli_personalizzati(this, QStringLiteral("GESRIC"), QStringLiteral("CONTROLLI"));
    };
    resize(920, 640);
    TB_EXIT->setText(QStringLiteral(" Uscita"));
    // The order is given by name, and three of the names belong to buttons made further down with
    // Aggiungi_pulsante. A button renamed there has to be renamed here as well.
    Ordina_pulsanti({QStringLiteral("TB_EXIT"), QStringLiteral("TB_PULIZIA"), QStringLiteral("TB_CONF"),
                     QStringLiteral("TB_ELIMINA"), QStringLiteral("TB_ANNULLA"), QStringLiteral("TB_TOTALE"),
                     QStringLiteral("TB_PRELIEVO"), QStringLiteral("TB_ABILITA")});
    TB_PULIZIA->setText(QStringLiteral(" F4 - Nuovo"));
    TB_CONF->setText(QStringLiteral(" F10 - Salva"));
    TB_ELIMINA->setText(QStringLiteral(" Elimina"));
    TB_ELIMINA->setToolTip(QStringLiteral("F3 - Elimina il Documento"));
    TB_TOTALE->setText(QStringLiteral(" F8 - Totali"));
    TB_ANNULLA = Aggiungi_pulsante(QStringLiteral(" Annulla"), QStringLiteral("TB_ANNULLA"));
    TB_ANNULLA->setToolTip(QStringLiteral("Annullamento della Ricevuta"));
    TB_PRELIEVO = Aggiungi_pulsante(QStringLiteral(" Lista Prelievo"), QStringLiteral("TB_PRELIEVO"));
    QObject::connect(TB_PRELIEVO, &QAbstractButton::clicked, this, [this] {
        // TB_TASTI is disabled while a save, a deletion or the totals are running. Testing it here
        // drops a click that arrives in that time, so the list is not printed from a receipt in
        // the middle of another operation.
        if (TB_TASTI->isEnabled())
            TB_PRELIEVOClick();
    });
    TB_ABILITA = Aggiungi_pulsante(QStringLiteral(" Abilita"), QStringLiteral("TB_ABILITA"));
    TB_ABILITA->setToolTip(QStringLiteral("Abilita modifica dati"));
    QObject::connect(TB_ANNULLA, &QAbstractButton::clicked, this, [this] {
        // The same routine deletes and voids; true chooses voiding, which changes the question put
        // to the user and the argument handed to the receipt's Elimina.
        if (TB_TASTI->isEnabled())
            TB_ELIMINAClick(true);
    });
    QObject::connect(TB_ABILITA, &QAbstractButton::clicked, this, [this] { TB_ABILITAClick(); });

    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_DATI), QStringLiteral("Dati documento"));
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_CORPO), QStringLiteral("Dettaglio documento"));
    // The header page back: its tool bar and ED_SIGLA; the lines: their hint.
    PC_DOCUMENTO->onChanged = [this, cambiata = PC_DOCUMENTO->onChanged](QWidget *pagina) {
        // The handler that was in place before is captured when this one is assigned, and runs
        // first. Assigning without calling it would cut off whatever it does on a page change.
        if (cambiata)
            cambiata(pagina);
        if (pagina == TS_CORPO) {
            for (QWidget *b : std::initializer_list<QWidget *>{TB_CONF, TB_ELIMINA, TB_ANNULLA, TB_PULIZIA, TB_PRELIEVO,
                                                               TB_TOTALE, TB_ABILITA})
                b->setVisible(false);
            SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
        } else if (pagina == TS_DATI) {
            // The lines page hid these buttons one by one, but not all of them may come back:
            // which ones show depends on whether the receipt is loaded or read-only and on the
            // user's rights, so the choice is left to Mostra_pulsanti.
            Mostra_pulsanti();
            SB_INFO->setPanelText(0, m_stato);
            SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
            ED_SIGLA->setFocus();
        } else if (pagina && pagina == dxTS_ORDINE) {
            SB_INFO->setPanelText(0, QStringLiteral(" Vistare i codici da importare nel documento"));
            SB_INFO->setPanelText(1, QStringLiteral(" [Esc] Abbandona [F9] Conferma [F8] Ordina"));
        }
        // The picking page left by its tab is put away.
        if (dxTS_ORDINE && pagina != dxTS_ORDINE && !Pagina_laterale && PC_DOCUMENTO->pageVisible(dxTS_ORDINE))
            PC_DOCUMENTO->setPageVisible(dxTS_ORDINE, false);
    };
    // The picking page left by a tab: not while a row is edited; rows not
    // taken are given up after the question (the order's lock with them).
    PC_DOCUMENTO->onChanging = [this, guardia = PC_DOCUMENTO->onChanging](QWidget *da, QWidget *a) {
        // Pagina_laterale is true while an order is open for picking. Chiudi_prelievo turns it off
        // before it changes page, so leaving by F9 or Esc does not pass through this question;
        // leaving by a click on another tab does. Returning false keeps the picking page in front.
        if (da == dxTS_ORDINE && a != dxTS_ORDINE && Pagina_laterale) {
            if (DBG_ORD->editorOpen())
                return false;
            // With no rows the question is skipped, since the count is tested first, and the order
            // is given up straight away. Any answer but Si keeps the page.
            if (m_ric->Righe_ordine().RecCount() > 0 &&
                Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nIl prelevamento dell'ordine non è stato "
                                               "confermato.\n\nSi vuole uscire lo stesso ?"),
                                QStringLiteral(" Selezione ordine "), 292) != Si)
                return false;
            // The grid lets go of the order's rows before Abbandona_ordine gives them up, and the
            // flag goes off last, so that onChanged then finds the picking finished and hides the
            // page.
            DBG_ORD->attachTable(nullptr);
            m_ric->Abbandona_ordine();
            Pagina_laterale = false;
        }
        // The earlier guard has the last word; where there was none the move is allowed.
        return !guardia || guardia(da, a);
    };
    auto *modulo = new QFormLayout;
    Pagina_dati()->addLayout(modulo);
    // The names passed as strings matter as much as the pointers: Focus() is called later with
    // names such as AE_CODCAUSA, and a failed save reports the control to go to by name in
    // campo_errore.
    AE_NUMERO = Riga_numero(modulo, TS_DATI, "AE_NUMERO", "numero");
    ME_DATA = Riga_data(modulo, TS_DATI, "ME_DATA", "data");
    ED_SIGLA = Riga_testo(modulo, TS_DATI, "ED_SIGLA", "sigla", 3);
    ED_SIGLA->setToolTip(
        QStringLiteral("Codici particolari :\r\nIND - La % provvigione agente, nell'articolo selezionato, sarà "
                       "calcolata a metà\r\nANN - La % provvigione agente, nell'articolo selezionato, non verrà "
                       "calcolata"));
    PN_D_SEZIONALE = Riga_etichetta(modulo, TS_DATI, "PN_D_SEZIONALE", "sez.");
    AE_CODCAUSA = Riga_numero(modulo, TS_DATI, "AE_CODCAUSA", "causale");
    PN_D_CAUSALE = Riga_etichetta(modulo, TS_DATI, "PN_D_CAUSALE");
    CB_DEPOSITO = Riga_scelta(modulo, TS_DATI, "CB_DEPOSITO", "deposito", {});
    AE_COMMESSA = Riga_numero(modulo, TS_DATI, "AE_COMMESSA", "commessa");
    PN_D_STATO = Riga_etichetta(modulo, TS_DATI, "PN_D_STATO");
    AE_N_LAVOFFIC = Riga_numero(modulo, TS_DATI, "AE_N_LAVOFFIC", "n° scheda");
    // The caption of the sheet number is taken from the form layout and kept, because Dati_causale
    // rewrites it to match the causal. The pointer is used on the next line without a test, so
    // this row has to keep a QLabel as its caption.
    PN_SCHEDA = qobject_cast<QLabel *>(modulo->labelForField(AE_N_LAVOFFIC));
    PN_SCHEDA->setObjectName(QStringLiteral("PN_SCHEDA"));
    AE_MMCC = Riga_numero(modulo, TS_DATI, "AE_MMCC", "cliente");
    AE_SSSS = Riga_numero(modulo, TS_DATI, "AE_SSSS", "");
    ED_CLIENTE = Riga_testo(modulo, TS_DATI, "ED_CLIENTE", "ragione sociale", 30);
    auto [dati, fd] = Pagina_interna("dxTE_DATI", " dati documento ");
    // The entries are the list numbers 1 to 30, so a list's position is its number less one. List
    // 3 is shown with index 2, and Leggi_testata turns index 2 back into 3. Entries added in front
    // would shift this for the whole form.
    QStringList listini;
    for (int i = 1; i <= 30; ++i)
        listini << QString::number(i);
    CB_LISTINO = Riga_scelta(fd, dati, "CB_LISTINO", "listino", listini);
    AE_SCONTO1 = Riga_numero(fd, dati, "AE_SCONTO1", "% sconto 1", 2);
    AE_SCONTO2 = Riga_numero(fd, dati, "AE_SCONTO2", "% sconto 2", 2);
    ED_TIPOPAGCAS = Riga_testo(fd, dati, "ED_TIPOPAGCAS", "tipo pagamento", 2);
    LB_D_TIPOPAGCAS = Riga_etichetta(fd, dati, "LB_D_TIPOPAGCAS");
    ED_NOTE = Riga_testo(fd, dati, "ED_NOTE", "note", 35);
    Pagina_dati()->addWidget(dxTE_DOCUMENTO, 1);
    // The designer on the receipt's model, as the other documents have it:
    // from its button and from a double click on the number's caption.
    auto *modelli = new QHBoxLayout;
    Image3 = new ui::ToolButton(QStringLiteral("Modello"), TS_DATI, QStringLiteral("Image3"));
    Image3->setToolTip(QStringLiteral("Modello di stampa del documento"));
    Image3->setFocusPolicy(Qt::NoFocus);
    // One action serves both the button and the double click on the number's caption, so both
    // respect the same test on TB_TASTI.
    const auto disegna = [this] {
        if (TB_TASTI->isEnabled())
            m_ric->Disegna_modello();
    };
    QObject::connect(Image3, &QAbstractButton::clicked, this, disegna);
    if (QWidget *numero = modulo->labelForField(AE_NUMERO))
        numero->installEventFilter(new Doppio_clic(numero, disegna));
    modelli->addWidget(Image3);
    Image9 = new ui::ToolButton(QStringLiteral("Prelievo"), TS_DATI, QStringLiteral("Image9"));
    Image9->setToolTip(QStringLiteral("Modello di stampa della lista prelievo"));
    Image9->setFocusPolicy(Qt::NoFocus);
    QObject::connect(Image9, &QAbstractButton::clicked, this, [this] {
        if (TB_TASTI->isEnabled() && m_ric->Aperto())
            m_ric->Disegna_prelievo();
    });
    modelli->addWidget(Image9);
    modelli->addStretch();
    Pagina_dati()->addLayout(modelli);
    BTR_NUMERO = Pulsante_ricerca(AE_NUMERO, "BTR_NUMERO", "Ricerca i Documenti", [this] {
        // The lists are callable members tested before use: one that is not set gives 0, the same
        // as a list closed without a choice. Record numbers start at 1, so 0 is free to mean none,
        // and the focus goes back to the number.
        const uint32_t r = Lista_ricevute ? Lista_ricevute() : 0;
        if (r > 0)
            Carica_dati(r);
        else
            AE_NUMERO->setFocus();
    });
    BTR_CAUSALE = Pulsante_ricerca(AE_CODCAUSA, "BTR_CAUSALE", "Ricerca la causale", [this] { BTR_CAUSALEClick(); });
    BTR_CLIENTE = Pulsante_ricerca(ED_CLIENTE, "BTR_CLIENTE", "Ricerca il cliente", [this] {
        // None chosen: the list's own field keeps the focus.
        const uint32_t r = Lista_clienti ? Lista_clienti() : 0;
        Tabella &c = m_ric->Tabella_di(QStringLiteral("CLIENTI"));
        // The chosen record number is checked against the table's count before Go, so a number
        // beyond the end leaves both the table and the customer as they were.
        if (r > 0 && r <= c.RecCount()) {
            c.Go(r);
            Dati_Cliente(c.GetInteger("MMCC"), c.GetInteger("SSSS"));
        }
    });
    BTR_TIPOPAG =
        Pulsante_ricerca(ED_TIPOPAGCAS, "BTR_TIPOPAG", "Ricerca il tipo di pagamento", [this] { BTR_TIPOPAGClick(); });

    BTR_COMMESSA =
        Pulsante_ricerca(AE_COMMESSA, "BTR_COMMESSA", "Ricerca la commessa", [this] { BTR_COMMESSAClick(); });
    BTR_OFFICINA = Pulsante_ricerca(AE_N_LAVOFFIC, "BTR_OFFICINA", "Ricerca le schede officina o tagliandi",
                                    [this] { BTR_OFFICINAClick(); });
    const Pulsanti_cliente pc = Crea_pulsanti_cliente_testata(
        ED_CLIENTE, modulo, [this] { BTR_INFOCLIClick(); }, [this](bool nuovo) { BTR_NEWMODCLIClick(nuovo); });
    BTR_INFOCLI = pc.info;
    BTR_NEWCLI = pc.nuovo;
    BTR_MODCLI = pc.modifica;
    // Opens the list of coupons (TAGLIAND) or of open workshop sheets (OFFICINA) and returns the
    // chosen record, 0 for none. The list is handed the receipt's own CLIENTI table, so its
    // position may have moved by the time the list closes.
    Lista_schede = [this](bool tagliandi) {
        Ricevuta_fiscale &r = *m_ric;
        Tabella &t = r.Tabella_di(tagliandi ? QStringLiteral("TAGLIAND") : QStringLiteral("OFFICINA"));
        Tabella *clienti = &r.Tabella_di(QStringLiteral("CLIENTI"));
        int rec = 0;
        if (tagliandi) {
            rec = Lista_tagliandi(t, clienti);
        } else {
            rec = Apri_lista_schede_aperte(t, clienti);
        }
        // The receipt's customer record again.
        if (r.testata.ssss > 0) {
            // Puts CLIENTI back on the receipt's customer by seeking the key made of the two
            // account numbers, each formatted with 4. Order 1 has to be set first, because Seek
            // searches in the current order. With no customer (ssss 0) there is nothing to go back
            // to.
            clienti->SetOrder(1);
            clienti->Seek(Numero_con_spazi(r.testata.mmcc, 4) + Numero_con_spazi(r.testata.ssss, 4));
        }
        // The negative results are cut off before the cast. Cast as it is, -1 would become
        // 4294967295 and pass each test for a record greater than zero.
        return uint32_t(std::max(0, rec));
    };

    Lista_ricevute = [this] {
        Ricevuta_fiscale &r = *m_ric;
        const int rec =
            Apri_lista_ricevute(r.Tabella_di(QStringLiteral("RICEVUTE")), &r.Tabella_di(QStringLiteral("CLIENTI")),
                                &r.Tabella_di(QStringLiteral("CAUSAMAG")), 1);
        return uint32_t(std::max(0, rec));
    };
    Lista_clienti = [this] {
        const Ricevuta_fiscale &r = *m_ric;
        const int rec =
            Lista_clienti_testata(m_ric->Tabella_di(QStringLiteral("CLIENTI")), {AE_MMCC, AE_SSSS, ED_CLIENTE},
                                  {r.cliente.nome, r.testata.mmcc, r.testata.ssss});
        return uint32_t(std::max(0, rec));
    };

    // Lines.
    TB_ORDINI = new QToolButton(TS_CORPO);
    TB_ORDINI->setText(QStringLiteral(" F5 - Ordini"));
    TB_ORDINI->setObjectName(QStringLiteral("TB_ORDINI"));
    TB_ORDINI->setToolTip(QStringLiteral("F5 - Preleva ordini"));
    TB_OFFERTE = new QToolButton(TS_CORPO);
    TB_OFFERTE->setText(QStringLiteral(" F12 - Preventivi"));
    TB_OFFERTE->setObjectName(QStringLiteral("TB_OFFERTE"));
    TB_OFFERTE->setToolTip(QStringLiteral("F12 - Preleva Preventivi"));
    auto *comandi = new QHBoxLayout;
    comandi->addWidget(TB_ORDINI);
    comandi->addWidget(TB_OFFERTE);
    comandi->addStretch(1);
    // The terminal the file import (Ctrl+F) reads.
    PN_TERMINALE = new QPushButton(Didascalia_terminale(), TS_CORPO);
    PN_TERMINALE->setObjectName(QStringLiteral("PN_TERMINALE"));
    PN_TERMINALE->setToolTip(QStringLiteral("Seleziona il Terminale per l'import dei dati da file"));
    PN_TERMINALE->setFocusPolicy(Qt::NoFocus);
    // The caption is replaced by what the chooser returns, so the button shows the terminal now in
    // force.
    QObject::connect(PN_TERMINALE, &QPushButton::clicked, this,
                     [this] { PN_TERMINALE->setText(Scegli_terminale_import()); });
    comandi->addWidget(PN_TERMINALE);
    Pagina_corpo()->addLayout(comandi);
    QObject::connect(TB_ORDINI, &QAbstractButton::clicked, this, [this] { TB_ORDINIClick(); });
    QObject::connect(TB_OFFERTE, &QAbstractButton::clicked, this, [this] { TB_OFFERTEClick(); });
    DBG_FAT = new DocumentLineGrid(TS_CORPO, QStringLiteral("DBG_FAT"));
    // Shortens the column definitions below. Elsewhere the columns are looked up under the grid's
    // name followed by the field, as in DBG_FATARTICOLO.
    const auto colonna = [g = DBG_FAT](const char *campo, const char *titolo, int larghezza, char tipo = 'C',
                                       int dec = 0) { return g->Colonna(campo, titolo, larghezza, tipo, dec); };
    std::vector<ui::GridColumn> colonne{colonna("TIPO", "T", 25),
                                        colonna("ARTICOLO", "articolo", 120),
                                        colonna("DESC", "descrizione", 220),
                                        colonna("UM", "um", 30),
                                        colonna("IVA", "% iva", 35),
                                        colonna("QTA", "quantità", 75, 'N', 3),
                                        colonna("PREZZO", "prezzo", 85, 'N', 4),
                                        colonna("IMPORTO", "importo", 90, 'N', 2),
                                        colonna("GARANZIA", "garanzia", 55),
                                        colonna("SCONTO1", "1", 45, 'N', 2),
                                        colonna("SCONTO2", "2", 45, 'N', 2),
                                        colonna("SCONTOLIST", "listino", 45, 'N', 2),
                                        colonna("MMCC_MERCI", "mmcc", 45, 'N'),
                                        colonna("SSSS_MERCI", "ssss", 45, 'N')};
    // Bands are assigned by position: 0 and 1 are the codes, 2 to 8 the detail, 9 to 11 the
    // discounts, 12 and 13 the revenue account. SCONTO1 stands at 9 and so opens the discounts
    // band. A column inserted in the middle shifts these limits, and also the price's index 6 used
    // just below.
    for (size_t i = 0; i < colonne.size(); ++i)
        colonne[i].band = i < 2 ? 0 : i < 9 ? 1 : i < 12 ? 2 : 3;
    // The price cell's button opens the price lists.
    colonne[6].onButton = [this] { DBG_FATPREZZOButtonClick(); };
    // What the rows are drawn by.
    for (const char *campo : {"PUNTA", "ELIMINATO", "ORDINE", "TIPOCODICE", "SELEZIONA"})
        colonne.push_back(DBG_FAT->Colonna_nascosta(campo, 3));
    // The vector is moved into the grid; from here on columns are reached through the grid and no
    // longer through colonne.
    DBG_FAT->setColumns(std::move(colonne));
    DBG_FAT->setBands(
        {{QStringLiteral("Codici di Magazzino"), true},
         {QStringLiteral(" Dettaglio Documento - Premere il tasto F9 per ritornare nella pagina iniziale")},
         {QStringLiteral("% Sconti")},
         {QStringLiteral("Codice Ricavo")}});
    // A click on the codes band chooses how a typed article code is sought.
    DBG_FAT->onBandClick = [this](int banda) {
        if (banda != 0)
            return;
        const int scelta = DBG_FAT->Scegli_codice_ricerca(
            QStringLiteral("DBG_FATARTICOLO"),
            {QStringLiteral("articolo"), QStringLiteral("articolo fornitore"), QStringLiteral("codice ean")});
        // A result outside 1 to 4, such as 0, falls back to 1, the search by the article's own
        // code. Leggi_opzioni applies the same range to the stored setting.
        Modo_ricerca_articolo = scelta >= 1 && scelta <= 4 ? scelta : 1;
    };
    DBG_FAT->rowColor = Colore_riga_documento;
    DBG_FAT->currentRowColor = QColor::fromRgb(ui::kColorMoneyGreen);
    // Lines without value name themselves in the amount (a unit "IM" is goods here).
    DBG_FAT->cellText = [](const QString &campo,
                           const std::function<QVariant(const QString &)> &valore) -> std::optional<QString> {
        // Returning nullopt leaves the cell to the grid's own text, so the replacement below
        // touches the amount column and no other.
        if (campo != u"IMPORTO")
            return std::nullopt;
        const QString um = valore(QStringLiteral("UM")).toString().trimmed().toUpper();
        // The unit IM is passed on as an empty one, so that it is not taken for a mark of a line
        // without value.
        QString t = Testo_importo_riga(valore(QStringLiteral("GARANZIA")).toString(), um == u"IM" ? QString() : um);
        // Null and empty are told apart here: a null string means the amount is shown as usual,
        // while an empty but non-null one would replace it with a blank cell.
        return t.isNull() ? std::nullopt : std::optional<QString>(std::move(t));
    };
    // A click on the code heading finds a line by code or description.
    QObject::connect(DBG_FAT->header(), &QHeaderView::sectionClicked, this, [this](int c) {
        const int codice = DBG_FAT->columnByName(QStringLiteral("DBG_FATARTICOLO"));
        // The search needs an open receipt, at least one row and no cell being edited, since it
        // moves the current row.
        if (c == codice && m_ric->Aperto() && !DBG_FAT->editorOpen() && DBG_FAT->rowCount() > 0)
            Trova_riga_dettaglio(*DBG_FAT, m_ric->Buffer(), QStringLiteral("_RICMOV"), codice, SB_INFO);
    });
    Pagina_corpo()->addWidget(DBG_FAT, 1);
    Crea_pannello_riga();
    auto *pannello = new QHBoxLayout;
    auto etichetta = [&](const char *nome, const char *titolo) {
        auto *t = new QLabel(QString::fromUtf8(titolo), TS_CORPO);
        auto *l = new QLabel(TS_CORPO);
        l->setObjectName(QString::fromLatin1(nome));
        pannello->addWidget(t);
        pannello->addWidget(l);
        return l;
    };
    LB_D_RIGA = etichetta("LB_D_RIGA", "N° riga");
    LB_D_ELIMINATO = etichetta("LB_D_ELIMINATO", "");
    LB_D_VTOTALE = etichetta("LB_D_VTOTALE", "Totale merce");
    LB_D_VSPESE = etichetta("LB_D_VSPESE", "Totale spese");
    // This has to remain the last pair added. The double click below finds its caption as the item
    // at count() - 2: five calls make ten items, so that is index 8, the caption of this label at
    // index 9.
    LB_D_VTOTQTA = etichetta("LB_D_VTOTQTA", "Totale qtà");
    Pagina_corpo()->addLayout(pannello);
    // A double click on the quantity total switches the stock check.
    for (QWidget *w : {static_cast<QWidget *>(LB_D_VTOTQTA), pannello->itemAt(pannello->count() - 2)->widget()})
        w->installEventFilter(new Doppio_clic(w, [this] { PN_QTADblClick(); }));
    // The causal's description: the accounting lock of a stored receipt.
    PN_D_CAUSALE->installEventFilter(new Doppio_clic(PN_D_CAUSALE, [this] { PN_D_CAUSALEDblClick(); }));

    // The picking page of an order.
    dxTS_ORDINE = new QWidget;
    dxTS_ORDINE->setObjectName(QStringLiteral("dxTS_ORDINE"));
    auto *ordine = new QVBoxLayout(dxTS_ORDINE);
    auto *striscia = new QHBoxLayout;
    PN_ORDINT = new QLabel(dxTS_ORDINE);
    PN_ORDINT->setObjectName(QStringLiteral("PN_ORDINT"));
    striscia->addWidget(PN_ORDINT, 1);
    striscia->addWidget(new QLabel(QStringLiteral("Importo Residuo"), dxTS_ORDINE));
    PN_ORDRES = new QLabel(dxTS_ORDINE);
    PN_ORDRES->setObjectName(QStringLiteral("PN_ORDRES"));
    striscia->addWidget(PN_ORDRES);
    ordine->addLayout(striscia);
    DBG_ORD = new ui::WorkGrid(dxTS_ORDINE, QStringLiteral("DBG_ORD"));
    DBG_ORD->tableOrder = true; // the rows as sorted by " Ordinamento"
    const auto colonna_ordine = [](const char *campo, const char *titolo, int larghezza, char tipo = 'C', int dec = 0) {
        return DocumentLineGrid::Colonna_di(QStringLiteral("DBG_ORD"), campo, titolo, larghezza, tipo, dec);
    };
    // The bands below depend on this order: 0 is SELEZIONE, 1 to 3 quantity, price and amount, 4
    // to 6 the article, 7 the VAT code, 8 and 9 the ordered and delivered quantities, and the rest
    // the discounts. Moving a column means changing those limits too.
    std::vector<ui::GridColumn> righe_ordine{colonna_ordine("SELEZIONE", "S", 25, 'L'),
                                             colonna_ordine("QTA", "qtà", 75, 'N', 3),
                                             colonna_ordine("PREZZO", "prezzo", 85, 'N', 4),
                                             colonna_ordine("IMPORTO", "importo", 85, 'N', 2),
                                             colonna_ordine("ARTICOLO", "codice", 110),
                                             colonna_ordine("DESC", "descrizione", 220),
                                             colonna_ordine("UM", "um", 30),
                                             colonna_ordine("IVA", "codice", 40),
                                             colonna_ordine("QTAORD", "ordinata", 75, 'N', 3),
                                             colonna_ordine("QTACONS", "consegnata", 75, 'N', 3),
                                             colonna_ordine("SCONTO1", "1", 45, 'N', 2),
                                             colonna_ordine("SCONTO2", "2", 45, 'N', 2),
                                             colonna_ordine("SCONTOLIST", "listino", 45, 'N', 2)};
    // Bands: SELEZIONE, (none), ARTICOLO, IVA, QTA', % SCONTI.
    for (size_t i = 0; i < righe_ordine.size(); ++i)
        righe_ordine[i].band = i == 0 ? 0 : i < 4 ? 1 : i < 7 ? 2 : i == 7 ? 3 : i < 10 ? 4 : 5;
    // Columns the user does not see and cannot edit. TIPOCODICE and ELIMINATO are the fields the
    // row colour below asks for.
    for (const char *campo : {"PUNTA", "TIPOCODICE", "ELIMINATO"}) {
        ui::GridColumn c = DocumentLineGrid::Colonna_di(QStringLiteral("DBG_ORD"), campo, "", 10, 'N', 0);
        c.visible = false;
        c.readOnly = true;
        c.canHide = false;
        c.band = 5;
        righe_ordine.push_back(c);
    }
    DBG_ORD->setColumns(std::move(righe_ordine));
    DBG_ORD->setBands({{QStringLiteral("SELEZIONE")},
                       {QString()},
                       {QStringLiteral("ARTICOLO")},
                       {QStringLiteral("IVA")},
                       {QStringLiteral("QTA'")},
                       {QStringLiteral("% SCONTI")}});
    DBG_ORD->currentRowColor = QColor::fromRgb(ui::kColorMoneyGreen);
    DBG_ORD->rowColor = [](const std::function<QVariant(const QString &)> &valore) {
        const QString articolo = valore(QStringLiteral("ARTICOLO")).toString().trimmed();
        // Tested before the other colour, so a row that is both deleted and special is drawn as
        // deleted. A row that matches neither test gets an invalid QColor, which stands for no
        // colour of its own.
        if (valore(QStringLiteral("ELIMINATO")).toDouble() == 1)
            return ui::bgrColor(13293051);
        if (valore(QStringLiteral("TIPOCODICE")).toDouble() == 1 || articolo.startsWith(u".1") ||
            articolo.startsWith(u".3") || articolo.startsWith(u".5"))
            return ui::bgrColor(13035775);
        return QColor();
    };
    DBG_ORD->removable = false;
    DBG_ORD->markField.clear();
    // Enter runs right as far as the price, then back to the quantity.
    DBG_ORD->nextColumn = [this](uint32_t, int colonna) {
        // The positions are looked up at each step instead of being fixed. With the columns as
        // declared, quantity is 1 and price 2: from 1 the answer is -1, the grid's own step to the
        // right; from 2 or beyond it is 1, back to the quantity; from the selection at 0 it is -1
        // again.
        const int qta = DBG_ORD->columnByName(QStringLiteral("DBG_ORDQTA"));
        const int prezzo = DBG_ORD->columnByName(QStringLiteral("DBG_ORDPREZZO"));
        return colonna >= qta && colonna < prezzo ? -1 : colonna >= prezzo ? qta : -1;
    };
    DBG_ORD->canEdit = [this](uint32_t r, const QString &campo) {
        // The selection may be changed on each row, the quantity where the receipt allows it for
        // that record; the other cells are refused here.
        return campo == u"SELEZIONE" || (campo == u"QTA" && m_ric->Quantita_ordine_modificabile(r));
    };
    DBG_ORD->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        // A row is chosen only when it may be taken; unchosen always.
        if (campo == u"SELEZIONE")
            return testo != u"true" || m_ric->Riga_ordine_sceglibile(r, true);
        if (campo != u"QTA")
            return true;
        // The typed value is kept apart from q because Quantita_riga_ordine takes q by reference
        // and may change it. Comparing the two afterwards tells whether the receipt put another
        // quantity in its place.
        const double digitata = Stringa_in_numero(testo);
        double q = digitata;
        if (!m_ric->Quantita_riga_ordine(r, q))
            return false;
        // The exact comparison works because q starts as a copy of the typed number: if nobody
        // touched it the two are equal bit for bit. When it changed, the cell gets the new figure
        // with three decimals and a comma, so 2.5 is written as 2,500.
        if (q != digitata) // not covered by the stock: back to the residual
            testo = QString::number(q, 'f', 3).replace(u'.', u',');
        return true;
    };
    ordine->addWidget(DBG_ORD, 1);
    auto *tasti = new QHBoxLayout;
    TB_ORD_PRE = new QToolButton(dxTS_ORDINE);
    TB_ORD_PRE->setText(QStringLiteral(" F9 - Preleva i dati"));
    TB_ORD_PRE->setObjectName(QStringLiteral("TB_ORD_PRE"));
    TB_ORD_PRE->setToolTip(QStringLiteral(" Conferma il prelevamento dei dati selezionati   [F9]"));
    TB_ORD_ESC = new QToolButton(dxTS_ORDINE);
    TB_ORD_ESC->setText(QStringLiteral(" ESC - Abbandona"));
    TB_ORD_ESC->setObjectName(QStringLiteral("TB_ORD_ESC"));
    TB_ORD_ESC->setToolTip(QStringLiteral("Abbandona il prelevamento dei dati   [ESC]"));
    TB_ORD_SEL = new QToolButton(dxTS_ORDINE);
    TB_ORD_SEL->setText(QStringLiteral(" Selezione"));
    TB_ORD_SEL->setObjectName(QStringLiteral("TB_ORD_SEL"));
    TB_ORD_SEL->setToolTip(QStringLiteral("Seleziona o diseleziona tutti i dettagli"));
    TB_ORD_ART = new QToolButton(dxTS_ORDINE);
    TB_ORD_ART->setText(QStringLiteral(" Ordinamento"));
    TB_ORD_ART->setObjectName(QStringLiteral("TB_ORD_ART"));
    TB_ORD_ART->setToolTip(QStringLiteral("Ordinamento dei dettagli dell'ordine   [F8]"));
    tasti->addWidget(TB_ORD_PRE);
    tasti->addWidget(TB_ORD_ESC);
    tasti->addWidget(TB_ORD_SEL);
    tasti->addWidget(TB_ORD_ART);
    tasti->addStretch(1);
    ordine->addLayout(tasti);
    QObject::connect(TB_ORD_PRE, &QAbstractButton::clicked, this, [this] { TB_ORD_PREClick(); });
    QObject::connect(TB_ORD_ESC, &QAbstractButton::clicked, this, [this] { TB_ORD_ESCClick(); });
    QObject::connect(TB_ORD_SEL, &QAbstractButton::clicked, this, [this] { TB_ORD_SELClick(); });
    QObject::connect(TB_ORD_ART, &QAbstractButton::clicked, this, [this] { TB_ORD_ARTClick(); });
    PC_DOCUMENTO->addPage(dxTS_ORDINE, QStringLiteral("Ordini"));
    PC_DOCUMENTO->setPageVisible(dxTS_ORDINE, false);
    Lista_ordini = [this] {
        Ricevuta_fiscale &r = *m_ric;
        Tabella &oc = r.Tabella_di(QStringLiteral("ORDCLI"));
        const QString cliente = Numero_con_spazi(r.testata.mmcc, 4) + Numero_con_spazi(r.testata.ssss, 4);
        // Only the customer's orders not yet delivered nor taken into this
        // receipt are listed; none gives the message and no list.
        const auto sgombra = [&oc] {
            // ORDCLI belongs to the receipt and is used by it after this list, so both ways out
            // clear the scope and the filter. Left in place, they would hide the orders of other
            // customers from whoever reads the table next.
            oc.SetOrder(2);
            oc.ClearScope();
            oc.Query(QString());
        };
        bool aperti = false;
        {
            // The block closes before the message or the list appears, so the busy cursor is gone
            // by the time the user has to answer.
            const ui::BusyCursor attesa;
            oc.Refresh();
            oc.SetOrder(2);
            oc.SetScope(cliente, cliente);
            // The operator $ means contained in. Each order is known by its number in six
            // characters followed by its date in eight: number 42 gives four blanks, 42 and the
            // date, 14 characters in all. That key is looked for in ordini_presi, which is bound
            // as a parameter and so needs no quoting in the expression.
            oc.Query(QStringLiteral("UPPER(STATO)<>\"E\" .AND. !(STR(NUMERO,6)+DTOS(DATA) $ ?1)"),
                     {XValue::text(r.ordini_presi)});
            oc.GoTop();
            aperti = !oc.Eof();
        }
        if (!aperti) {
            sgombra();
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il Cliente non ha Ordini Aperti."));
            return uint32_t(0);
        }
        SB_INFO->setPanelText(0, QStringLiteral(" Posizionarsi sull'Ordine prescelto e premere Invio"));
        SB_INFO->setPanelText(1, QStringLiteral(" Premere ESC per abbandonare"));
        const int rec =
            Apri_lista_ordini_clienti(oc, &r.Tabella_di(QStringLiteral("CLIENTI")), 2, false, QString(), QString());
        sgombra();
        return uint32_t(std::max(0, rec));
    };

    // Unlike the orders, the quotes are read through a table opened here for this one list. Its
    // scope and filter go away with the local object, so nothing has to be cleared at the end.
    // What is returned is the record number, and Preleva_preventivo takes the quote by that
    // number.
    Lista_preventivi = [this] {
        Ricevuta_fiscale &r = *m_ric;
        Tabella pr(QStringLiteral("PREVENTI")), catalogo(QStringLiteral("TABM2"));
        // Quotes that cannot be opened give 0, which the caller treats as no quote chosen.
        if (!Apri_archivi(false, {&pr}, {QStringLiteral("PREVENTI")}, catalogo, true))
            return uint32_t(0);
        const QString cliente = Numero_con_spazi(r.testata.mmcc, 4) + Numero_con_spazi(r.testata.ssss, 4);
        {
            const ui::BusyCursor attesa;
            pr.SetOrder(2);
            pr.SetScope(cliente, cliente);
            // Here too $ means contained in: a state that is blank or A passes, any other letter
            // is left out.
            pr.Query(QStringLiteral("UPPER(STATO) $ \" A\""));
        }
        const int rec =
            Apri_lista_preventivi_clienti(pr, &r.Tabella_di(QStringLiteral("CLIENTI")), 2, false, QString(), QString());
        return uint32_t(std::max(0, rec));
    };

    // A new line starts as kind A, the article kind, which is also the default kind Controlla_voce
    // passes to its checks.
    DBG_FAT->newRow = [](Table &t) { t.ReplaceString("TIPO", QStringLiteral("A")); };
    // Ctrl+Ins: a blank line before the current one.
    DBG_FAT->insertRow = [this] { Inserisci_riga_prima(m_ric->Buffer(), DBG_FAT->currentRecNo(), 0); };

    // The lines' popup menu: each item sends its key to the grid.
    Voci_inizio_righe();
    Voci_menu({{"MENU_05", "F5 - Attiva la Pagina Ordini", Qt::Key_F5}, {}});
    Voci_listini_catalogo();
    // These items send Ctrl+B and Ctrl+A to the grid, where Tasto_righe hands them to
    // Comando_ctrl. A new Ctrl item needs a case there too, or choosing it from the menu would do
    // nothing.
    Voci_menu({{"MENU_61", "CTRL+B - Ricerca gli Articoli Alternativi", Qt::Key_B, Qt::ControlModifier},
               {"MENU_65", "CTRL+A - Gestione Articolo", Qt::Key_A, Qt::ControlModifier},
               {}});
    Voci_selezione_lavagna(true);
    MENU_RIGHE->addSeparator();
    Voci_storici();
    Voci_menu({{"MENU_83", "CTRL + O - Elimina le righe di un ordine", Qt::Key_O, Qt::ControlModifier}, {}});
    Voce_annulla();
    QObject::connect(MENU_RIGHE, &QMenu::aboutToShow, this, [this] {
        Ricevuta_fiscale &r = *m_ric;
        int ordine = 0;
        // Riga_scritta also places the buffer on the grid's current line, so ORDINE is read after
        // it and belongs to that line. While a cell is being edited, or on a row not yet stored,
        // the order stays 0.
        if (r.Aperto() && !DBG_FAT->editorOpen() && Riga_scritta(false))
            ordine = r.Buffer().GetInteger("ORDINE");
        Prepara_menu_righe(MENU_RIGHE, r.causale.codice > 0, ordine);
    });
    // Togli and Rimetti work as a pair around an edit: the line's amount leaves the totals, the
    // line changes, the new amount goes back in. With goods at 100, a line of 10 that becomes
    // 12.50 takes the total to 90 and then to 102.50. A step left out or repeated would leave the
    // totals wrong for the rest of the entry.
    DBG_FAT->Togli = [this](uint32_t r) {
        m_ric->Buffer().Go(r);
        m_ric->Importo_dettaglio('-');
    };
    DBG_FAT->Rimetti = [this](uint32_t r) {
        m_ric->Buffer().Go(r);
        m_ric->Importo_dettaglio('+');
        Aggiorna_totali();
    };
    // Colonna_successiva judges by the buffer's current line, so the buffer is placed on the row
    // asked about first. canEdit below does the same for the same reason.
    DBG_FAT->nextColumn = [this](uint32_t r, int colonna) {
        m_ric->Buffer().Go(r);
        return m_ric->Colonna_successiva(colonna);
    };
    DBG_FAT->canEdit = [this](uint32_t r, const QString &campo) {
        Tabella &b = m_ric->Buffer();
        b.Go(r);
        // Past the end means the row is still being typed and has no record. Until it has one,
        // just the kind, the code and the description can be filled in, since the other cells
        // belong to a stored line.
        if (b.Eof())
            return campo == u"TIPO" || campo == u"ARTICOLO" || campo == u"DESC";
        return m_ric->Cella_modificabile(campo);
    };
    DBG_FAT->Controlla = [this](uint32_t r, const QString &campo, QString &valore) {
        // These three cells decide what the line is and may open lists or blank the line, so they
        // have a check of their own; the remaining cells go through the receipt's Valida_cella.
        if (campo == u"TIPO" || campo == u"ARTICOLO" || campo == u"DESC")
            return Controlla_voce(r, campo, valore);
        Tabella &b = m_ric->Buffer();
        b.Go(r);
        // The line is out of the totals here; the check keeps them itself.
        m_ric->Importo_dettaglio('+');
        const bool ok = m_ric->Valida_cella(campo, valore);
        // The check may have moved the buffer, so it goes back to the line before the amount is
        // taken out; otherwise another line's amount would be subtracted. The line, in the totals
        // during the check, leaves them again with its new amount, and Rimetti adds it once the
        // cell is written.
        b.Go(r);
        m_ric->Importo_dettaglio('-');
        if (ok) {
            // The accepted value is read back from the record, because the check may have changed
            // what was typed and the grid goes on with valore. A numeric field is formatted with
            // its own number of decimals, others are trimmed; a name that is not a field gives -1
            // and takes the text branch.
            const std::string f = campo.toStdString();
            const int n = b.FieldNum(f.c_str());
            valore = n >= 0 && b.FieldType(n) == 'N' ? QString::number(b.GetDouble(f.c_str()), 'f', b.FieldDecimals(n))
                                                     : b.GetTrimString(f.c_str());
        }
        return ok;
    };
    DBG_FAT->Dopo_scrittura = [this](uint32_t r, const QString &campo) {
        Tabella &b = m_ric->Buffer();
        // A new code or kind brings the item's data into the line. The second argument is true for
        // the code alone, and lets Dati_voce add the article's notes or further descriptions.
        if (campo == u"ARTICOLO" || campo == u"TIPO")
            Dati_voce(r, campo == u"ARTICOLO");
        b.Go(r);
        // std::exchange reads the flag and clears it in one step, so one change leads to one
        // reload. The reload is queued because the grid is still finishing this cell; it runs when
        // control is back in the event loop.
        if (std::exchange(m_righe_aggiunte, false))
            QMetaObject::invokeMethod(
                this,
                [this, r] {
                    // The reload makes the added lines visible, and the selection then returns to
                    // the line just edited. Records count from 1 and grid rows from 0, so record 5
                    // is row 4.
                    DBG_FAT->reload();
                    Aggiorna_totali();
                    DBG_FAT->goToRow(int(r) - 1, DBG_FAT->currentIndex().column());
                },
                Qt::QueuedConnection);
        // The other articles chosen come from the clipboard once the cell is done.
        if (std::exchange(m_altri_scelti, false))
            QTimer::singleShot(0, this, [this, r] {
                // Ctrl+W is the clipboard source, and false leaves out the question. The row is
                // selected again afterwards, if that record still exists.
                Importa_righe(Qt::Key_W, false);
                if (r <= m_ric->Buffer().RecCount())
                    DBG_FAT->goToRow(int(r) - 1, DBG_FAT->currentIndex().column());
            });
    };
}

TFM_GESRIC::~TFM_GESRIC()
{
    // The close handlers use m_ric: run them while it lives.
    Chiudi_istanza(FM_GESRIC);
}

// The reference is to the object the form owns, and is good for as long as the form exists.
Ricevuta_fiscale &TFM_GESRIC::Ricevuta()
{
    return *m_ric;
}

bool TFM_GESRIC::Apri_tabelle()
{
    // On failure nothing else is touched, because the reads that follow need the receipt's tables
    // open.
    if (!Apri_documento(DBG_FAT, *m_ric))
        return false;
    // The depots are listed when the first record of TAB_MAG has DEPOSITI set to S; an empty table
    // counts as no depots.
    Tabella &mag = m_ric->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.GoTop();
    const bool depositi = !mag.Eof() && Campo_maiuscolo(mag, "DEPOSITI") == u"S";
    if (depositi)
        Elenco_depositi(m_ric->Tabella_di(QStringLiteral("TAB_DEP")), {CB_DEPOSITO});
    // The enabled state is more than looks: Leggi_testata, Mostra_testata and others test it
    // before they read or set the depot, so a disabled box leaves the receipt's depot alone.
    CB_DEPOSITO->setEnabled(depositi);
    return true;
}

// Collects the settings from two places: TAB_MAG for the exit question and the way articles are
// sought, and the ini file for the print, price and user options. The table is refreshed first, so
// that a setting changed elsewhere is seen.
void TFM_GESRIC::Leggi_opzioni()
{
    Tabella &mag = m_ric->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    Domanda_sempre = !mag.Eof() && Domanda_uscita(mag, u'F');
    Modo_ricerca_articolo = mag.Eof() ? 1 : Campo_intero(mag, "CAR_CODI");
    // An unknown value falls back to the plain article code, as it does after a choice on the
    // codes band.
    if (Modo_ricerca_articolo < 1 || Modo_ricerca_articolo > 4)
        Modo_ricerca_articolo = 1;
    if (ui::GridModel *g = DBG_FAT->gridModel()) {
        const int c = DBG_FAT->columnByName(QStringLiteral("DBG_FATARTICOLO"));
        // The heading follows the search mode: 2 shows the supplier's code, 3 the EAN code. Modes
        // 1 and 4 both read articolo, since 4 accepts any of the keys.
        g->columns()[size_t(c)].caption = Modo_ricerca_articolo == 2   ? QStringLiteral("articolo fornitore")
                                          : Modo_ricerca_articolo == 3 ? QStringLiteral("codice ean")
                                                                       : QStringLiteral("articolo");
        // The caption was written straight into the model's columns, which the view does not
        // notice by itself. The signal makes it repaint this one heading.
        emit g->headerDataChanged(Qt::Horizontal, c, c);
    }
    // A missing file or key: every option off.
    IniFile ini;
    const QString nome = File_opzioni("GESRIC.ini", "GESRIC.ini", false);
    // A load that fails is replaced by an empty IniFile, so that nothing read halfway is taken for
    // a setting.
    if (nome.isEmpty() || !ini.load(nome.toStdString()))
        ini = IniFile();
    // The user's own options sit in a section named after the user code. Without a code there is
    // no section to read, and the options that depend on it stay at 0 or false.
    const QString utente = Sessione_corrente().Codice_utente.trimmed();
    Opzioni_ricevuta &o = m_ric->opzioni;
    o.genera_pdf = ini.readInteger(QStringLiteral("ATTIVA"), QStringLiteral("GENERAPDF")) == 1;
    m_note_articolo = ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("NOTEART")).trimmed();
    // The two denials are kept in the form as well as in the receipt's options. TB_ABILITAClick
    // lifts the copies in the options, and Azzera_variabili sets them again from these members.
    m_elimina_negato = !utente.isEmpty() && ini.readInteger(utente, QStringLiteral("Elimina")) == 1;
    m_salva_negato = !utente.isEmpty() && ini.readInteger(utente, QStringLiteral("Salva")) == 1;
    o.prezzo = utente.isEmpty() ? 0 : ini.readInteger(utente, QStringLiteral("Prezzo"));
    o.qta = utente.isEmpty() ? 0 : ini.readInteger(utente, QStringLiteral("Qta"));
    o.novalori = !utente.isEmpty() && ini.readInteger(utente, QStringLiteral("NOVALORI")) == 1;
}

// Used in two places: Azzera_variabili enables this list, and Carica_dati disables it on a
// read-only receipt. A control added here follows both.
std::vector<QWidget *> TFM_GESRIC::Campi_modificabili() const
{
    return {ED_SIGLA, ED_NOTE, AE_COMMESSA, BTR_COMMESSA, ED_TIPOPAGCAS, BTR_TIPOPAG};
}

// Returns the form to an empty new receipt. With completo true the header fields are cleared too
// and the focus is placed; Carica_dati_officina passes false, to start the receipt over without
// emptying the header.
void TFM_GESRIC::Azzera_variabili(bool completo)
{
    // The grid lets go of the buffer before Nuovo starts the receipt over, so it does not draw
    // lines that are being dropped.
    DBG_FAT->attachTable(nullptr);
    m_ric->Nuovo();
    // Nuovo comes first, then the user's denials, so that a permission given by password for the
    // last receipt does not pass on to the next.
    m_ric->opzioni.salva_negato = m_salva_negato;
    m_ric->opzioni.elimina_negato = m_elimina_negato;
    if (completo)
        Pulisci_campi(ME_DATA, true, true);
    for (QWidget *w : std::initializer_list<QWidget *>{AE_NUMERO, ME_DATA, AE_CODCAUSA, AE_MMCC, AE_SSSS, ED_CLIENTE,
                                                       BTR_CLIENTE, BTR_NEWCLI, BTR_MODCLI})
        w->setEnabled(true);
    for (QWidget *w : Campi_modificabili())
        w->setEnabled(true);
    for (QWidget *w : {BTR_NUMERO, BTR_CAUSALE})
        w->setVisible(true);
    AE_N_LAVOFFIC->setEnabled(false);
    CB_LISTINO->setCurrentIndex(0);
    // With novalori set the user works without prices, so the price list and both discounts stay
    // closed on a new receipt as well.
    CB_LISTINO->setEnabled(!m_ric->opzioni.novalori);
    AE_SCONTO1->setEnabled(!m_ric->opzioni.novalori);
    AE_SCONTO2->setEnabled(!m_ric->opzioni.novalori);
    PN_SCHEDA->setText(QStringLiteral("n° scheda"));
    DBG_FAT->Righe_dal_codice = m_ric->opzioni.codice_iniziale;
    Mostra_pulsanti();
    // No state text until a causal proposes the number.
    m_stato.clear();
    Stato_nuovo(DBG_FAT, m_ric->Buffer(), m_stato, false);
    Aggiorna_totali();
    // When today falls in the period, the date needs no change and entry starts from the causal;
    // otherwise it starts from the date, which has to be put right first.
    if (completo)
        (Nel_periodo(Oggi()) ? static_cast<QWidget *>(AE_CODCAUSA) : ME_DATA)->setFocus();
}

// A read-only receipt counts as having no lines, whatever its buffer holds.
bool TFM_GESRIC::Righe_presenti()
{
    return m_ric->Aperto() && m_ric->Buffer().RecCount() > 0 && !m_ric->Sola_lettura();
}

ui::WorkGrid *TFM_GESRIC::Griglia() const
{
    return DBG_FAT;
}

bool TFM_GESRIC::Dati_causale(int codice)
{
    // Dati_causale resets, applies and shows a causal, and returns false when the causal cannot be
    // applied. Callers go on with a sheet or with lines only after true.
    Ricevuta_fiscale &r = *m_ric;
    // A causal applied starts the receipt over, the number and date kept.
    const QString numero = AE_NUMERO->text();
    // Number and date are read before the reset because Azzera_variabili(true) clears their
    // fields. On a loaded receipt there is no reset, so its lines stay.
    const QDate data = ME_DATA->date();
    if (!r.Caricato()) {
        Azzera_variabili(true);
        AE_NUMERO->setText(numero);
        if (data.isValid())
            ME_DATA->setDate(data);
        // The receipt needs a date of its own before the causal is applied: the one typed, or
        // today's when the field holds none.
        r.testata.data = data.isValid() ? data : Oggi();
    }
    // After a refusal the causal's field and description are blank while the reset has already
    // taken place, so the form stands on an empty new receipt.
    if (!r.Applica_causale(codice)) {
        AE_CODCAUSA->clear();
        PN_D_CAUSALE->clear();
        return false;
    }
    AE_CODCAUSA->setValue(codice);
    PN_D_CAUSALE->setText(r.causale.descrizione);
    PN_D_SEZIONALE->setText(r.causale.sezionale);
    // The sheet number opens only for a causal tied to the workshop. The value S stands for a
    // workshop sheet and T for a coupon, and the caption changes to match.
    AE_N_LAVOFFIC->setEnabled(!r.causale.officina.isEmpty());
    PN_SCHEDA->setText(r.causale.officina == u"S"   ? QStringLiteral("n° scheda officina")
                       : r.causale.officina == u"T" ? QStringLiteral("n° tagliando")
                                                    : QStringLiteral("n° scheda"));
    // The causal may have set a job on the receipt; with none, whatever the field holds is left
    // alone.
    if (r.testata.commessa > 0)
        AE_COMMESSA->setValue(r.testata.commessa);
    if (CB_DEPOSITO->isEnabled())
        CB_DEPOSITO->setCurrentIndex(r.testata.deposito);
    // The text is kept in m_stato and not just shown, because methods that put a passing message
    // in the first panel restore it from there.
    m_stato = QStringLiteral(" Inserimento. N° Documento disponibile : ") + QString::number(r.Prossimo_numero());
    SB_INFO->setPanelText(0, m_stato);
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    // A second Enter with the same causal moves on.
    AE_CODCAUSA->setFocus();
    return true;
}

// Applies a customer by its two account numbers and shows it; false means it was not accepted, and
// the name is cleared. The third argument of Applica_cliente is true for a new receipt and false
// for a loaded one.
bool TFM_GESRIC::Dati_Cliente(int mmcc, int ssss)
{
    Ricevuta_fiscale &r = *m_ric;
    if (!r.Applica_cliente(mmcc, ssss, !r.Caricato())) {
        ED_CLIENTE->clear();
        return false;
    }
    AE_MMCC->setText(mmcc == 0 ? QString() : QString::number(mmcc));
    AE_SSSS->setText(ssss == 0 ? QString() : QString::number(ssss));
    ED_CLIENTE->setText(r.cliente.nome);
    // A new receipt shows the price list and discounts just applied. On a loaded one the fields
    // keep what the document was stored with, although the customer has changed.
    if (!r.Caricato()) {
        CB_LISTINO->setCurrentIndex(r.testata.listino - 1);
        // A discount of zero is shown as an empty field, others with two decimals.
        AE_SCONTO1->setText(r.testata.sconto1 == 0 ? QString() : QString::number(r.testata.sconto1, 'f', 2));
        AE_SCONTO2->setText(r.testata.sconto2 == 0 ? QString() : QString::number(r.testata.sconto2, 'f', 2));
    }
    // A disabled control cannot take the focus, and on a loaded receipt the name may be closed to
    // changes.
    if (ED_CLIENTE->isEnabled())
        ED_CLIENTE->setFocus();
    return true;
}

// The date is completed and judged before the base method runs, so that the outcome is already in
// m_data_errata when Uscita_campo handles this exit.
void TFM_GESRIC::exitEdit(QWidget *w)
{
    if (w == ME_DATA)
        m_data_errata = !Completa_data_digitata(ME_DATA);
    DocumentForm::exitEdit(w);
}

// Checks a header field when it is left. The branches share one pattern: a value already applied
// does nothing, one that is found is applied, and one that is not found opens the field's list.
// The first step matters most, since applying a causal or a sheet again would drop the lines
// entered.
void TFM_GESRIC::Uscita_campo(QWidget *w)
{
    Ricevuta_fiscale &r = *m_ric;
    if (w == ME_DATA) {
        // A wrong date holds the focus on the field, and nothing is looked up with it.
        if (m_data_errata) {
            ME_DATA->setFocus();
            return;
        }
        const QDate data = ME_DATA->date();
        if (data.isValid() && !r.Caricato()) {
            // Another year starts the receipt over, number and date kept;
            // a year not in the counters' table, from scratch.
            const bool altro_anno = data.year() != r.Anno_contatori();
            const QString numero = AE_NUMERO->text();
            // The reset moves the focus to its own starting field. The control the user was
            // heading for is remembered here and gets the focus back afterwards.
            QWidget *fuoco = QApplication::focusWidget();
            // The call looks up the counters of the new year, so the comparison with the year in
            // force was made before it.
            const bool anno = r.RicercaTabella(data.year());
            // An unknown year ends with an empty form. A known but different year gets number and
            // date written back, and the checks below go on with them.
            if (!anno || altro_anno) {
                Azzera_variabili(true);
                if (!anno)
                    return;
                AE_NUMERO->setText(numero);
                ME_DATA->setDate(data);
                if (fuoco)
                    fuoco->setFocus();
            }
            if (!Data_nel_periodo(ME_DATA))
                return;
        }
        // Number, causal and date together identify a stored receipt, so each of the three exits
        // tries the load; the one filled in last is the one that finds it.
        Carica_digitata();
    } else if (w == AE_NUMERO) {
        Carica_digitata();
    } else if (w == AE_CODCAUSA) {
        const int codice = int(AE_CODCAUSA->value());
        // Leaving the field with the same causal must not go further, because Dati_causale would
        // start the receipt over and drop its lines.
        if (codice > 0 && codice == r.causale.codice)
            return;
        // A code not found (or not a receipt's) opens the lookup.
        QString descrizione;
        const int trovata = Cerca_causale_ricevuta(r, codice, descrizione, false);
        // A code counts as found when it also has a description. Otherwise the lookup opens, and
        // the choice made there is applied by the lookup itself.
        if (trovata > 0 && !descrizione.trimmed().isEmpty())
            Dati_causale(trovata);
        else
            BTR_CAUSALEClick();
        Carica_digitata();
    } else if (w == AE_MMCC) {
        // Another ledger group: the customer is to be chosen again.
        const int mmcc = int(AE_MMCC->value());
        if (mmcc == 0 || mmcc != r.testata.mmcc) {
            r.Applica_cliente(0, 0, false);
            // The typed group is stored after the customer has been cleared, so the later
            // comparisons on AE_SSSS and in Puo_entrare_corpo find field and receipt equal.
            r.testata.mmcc = mmcc;
            AE_SSSS->clear();
            ED_CLIENTE->clear();
        }
    } else if (w == AE_SSSS) {
        const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
        // A customer by its account; none found: the list. 0/0: no customer.
        if ((mmcc == 0) != (ssss == 0) || mmcc != r.testata.mmcc || ssss != r.testata.ssss) {
            // An account with one half missing goes straight to the list, since && and || stop
            // before Dati_Cliente is tried. With both halves the customer is applied, and the list
            // opens if that fails.
            if (mmcc == 0 || ssss == 0 || !Dati_Cliente(mmcc, ssss))
                static_cast<QAbstractButton *>(BTR_CLIENTE)->click();
        }
    } else if (w == ED_CLIENTE) {
        const QString nome = ED_CLIENTE->text().trimmed().toUpper();
        // The name is compared in capitals and without outer blanks. An empty name or the present
        // customer's leaves things as they are.
        if (nome.isEmpty() || nome == r.cliente.nome)
            return;
        int mmcc = 0, ssss = 0;
        // The search returns the account through mmcc and ssss, and Dati_Cliente then does the
        // rest, as it does for a customer typed by number.
        if (Trova_ragione_sociale(r.Tabella_di(QStringLiteral("CLIENTI")), nome, mmcc, ssss) > 0)
            Dati_Cliente(mmcc, ssss);
        else
            static_cast<QAbstractButton *>(BTR_CLIENTE)->click();
    } else if (w == ED_TIPOPAGCAS) {
        const QString codice = ED_TIPOPAGCAS->text().trimmed().toUpper();
        // The code is taken as settled when it is the receipt's own and its description is on
        // screen. With the label blank the same code is applied again, which brings the
        // description back.
        if (!codice.isEmpty() && codice == r.testata.tipopagcas && !LB_D_TIPOPAGCAS->text().isEmpty())
            return;
        QString descrizione;
        if (!r.Applica_pagamento(codice, &descrizione))
            descrizione.clear();
        LB_D_TIPOPAGCAS->setText(descrizione);
        // A code not found opens the list instead.
        if (descrizione.isEmpty())
            BTR_TIPOPAGClick();
    } else if (w == AE_COMMESSA) {
        const int n = int(AE_COMMESSA->value());
        if (n != r.testata.commessa) {
            QString descrizione;
            int trovata = 0;
            // Zero is accepted without a search and means no job. Another number has to be found,
            // and what is stored is the number the search returned; if there is none, the list
            // opens.
            if (n == 0 || Cerca_commessa(n, descrizione, trovata, false, nullptr) > 0)
                r.testata.commessa = n == 0 ? 0 : trovata;
            else
                BTR_COMMESSAClick();
        }
    } else if (w == AE_N_LAVOFFIC && !r.Caricato() && !r.causale.officina.isEmpty()) {
        // A number found and still open loads its lines; else (or empty) the list.
        const int n = int(AE_N_LAVOFFIC->value());
        if (n == 0 || n != r.testata.n_lavoffic) {
            // Record_scheda is read after Prendi_scheda has succeeded, because it is that call
            // which settles the sheet the record belongs to. An empty field skips the search and
            // opens the list.
            if (n > 0 && r.Prendi_scheda(n, false))
                Carica_dati_officina(r.Record_scheda());
            else
                BTR_OFFICINAClick();
        }
    }
}

// Loads the stored receipt that matches what is typed, if there is one. Without a causal or a
// valid date the number does not identify a receipt, so nothing is sought; a loaded receipt is
// left alone, so that leaving a field cannot replace it.
void TFM_GESRIC::Carica_digitata()
{
    Ricevuta_fiscale &r = *m_ric;
    if (r.Caricato() || r.causale.codice <= 0 || !ME_DATA->date().isValid())
        return;
    const int trovata = Trova_ricevuta(int(AE_NUMERO->value()), r.causale.codice, Data_testo(ME_DATA->date()),
                                       &r.Tabella_di(QStringLiteral("RICEVUTE")), true);
    if (trovata > 0)
        Carica_dati(uint32_t(trovata));
}

// Copies the controls into the receipt's header, the opposite way to Mostra_testata. It runs
// before the lines are opened, before a save and before the totals, so those work on what is on
// screen.
void TFM_GESRIC::Leggi_testata()
{
    Testata_ricevuta &t = m_ric->testata;
    // A stored receipt keeps its number and date: the fields are not read again once it is loaded.
    if (!m_ric->Caricato()) {
        t.numero = int(AE_NUMERO->value());
        t.data = ME_DATA->date();
        t.data_digitata = ME_DATA->dateText();
    }
    t.sigla = ED_SIGLA->text().trimmed().toUpper();
    t.note = ED_NOTE->text();
    // Index to list number: the third entry has index 2 and gives list 3.
    t.listino = CB_LISTINO->currentIndex() + 1;
    t.sconto1 = AE_SCONTO1->value();
    t.sconto2 = AE_SCONTO2->value();
    t.commessa = int(AE_COMMESSA->value());
    // When the box is disabled its index says nothing about this receipt, so the depot already in
    // the header stays.
    if (CB_DEPOSITO->isEnabled())
        t.deposito = CB_DEPOSITO->currentIndex();
    t.tipopagcas = ED_TIPOPAGCAS->text().trimmed().toUpper();
    // What is typed for causal, account and sheet goes into fields of its own, beside the values
    // already applied. A difference between the two therefore stays visible to the receipt's
    // checks instead of overwriting a good value.
    t.causale_digitata = int(AE_CODCAUSA->value());
    t.mmcc_digitato = int(AE_MMCC->value());
    t.ssss_digitato = int(AE_SSSS->value());
    t.n_lavoffic_digitato = int(AE_N_LAVOFFIC->value());
}

// Shows the receipt's header in the controls after a load or after a quote has been taken in. It
// writes the controls and changes nothing in the receipt.
void TFM_GESRIC::Mostra_testata()
{
    const Ricevuta_fiscale &r = *m_ric;
    const Testata_ricevuta &t = r.testata;
    AE_NUMERO->setValue(t.numero);
    ME_DATA->setDate(t.data);
    AE_CODCAUSA->setValue(r.causale.codice);
    PN_D_CAUSALE->setText(r.causale.descrizione);
    PN_D_SEZIONALE->setText(r.causale.sezionale);
    ED_SIGLA->setText(t.sigla);
    ED_NOTE->setText(t.note);
    // Numbers that may be absent are shown blank when zero, here and for the discounts, the job
    // and the sheet.
    AE_MMCC->setText(t.mmcc == 0 ? QString() : QString::number(t.mmcc));
    AE_SSSS->setText(t.ssss == 0 ? QString() : QString::number(t.ssss));
    ED_CLIENTE->setText(r.cliente.nome);
    CB_LISTINO->setCurrentIndex(t.listino - 1);
    AE_SCONTO1->setText(t.sconto1 == 0 ? QString() : QString::number(t.sconto1, 'f', 2));
    AE_SCONTO2->setText(t.sconto2 == 0 ? QString() : QString::number(t.sconto2, 'f', 2));
    AE_COMMESSA->setText(t.commessa == 0 ? QString() : QString::number(t.commessa));
    AE_N_LAVOFFIC->setText(t.n_lavoffic == 0 ? QString() : QString::number(t.n_lavoffic));
    ED_TIPOPAGCAS->setText(t.tipopagcas);
    // Carica_dati calls this before it disables the depot box; done the other way round, this test
    // would fail and the stored depot would not be shown.
    if (CB_DEPOSITO->isEnabled())
        CB_DEPOSITO->setCurrentIndex(t.deposito);
    PN_D_STATO->setText(r.Annullata() ? QStringLiteral("*** RICEVUTA ANNULLATA ***") : QString());
}

// Replaces what is on the form with the stored receipt at this record. The form is emptied first,
// whatever the outcome, and false leaves it as a new, empty receipt.
bool TFM_GESRIC::Carica_dati(uint32_t record)
{
    Azzera_variabili(true);
    DBG_FAT->attachTable(nullptr);
    Ricevuta_fiscale &r = *m_ric;
    bool ok = false;
    {
        const ui::LongOperation attesa(QString(), SB_INFO, true);
        SB_INFO->setPanelText(0, QStringLiteral(" Caricamento documento in corso ..."));
        // The callback writes on the form's status bar, so it is taken off again as soon as the
        // load ends and later work does not report through it.
        r.avanzamento = [this](const QString &testo) { SB_INFO->setPanelText(1, testo); };
        ok = r.Carica_record(record);
        r.avanzamento = {};
    }
    DBG_FAT->attachTable(&r.Buffer());
    // A failed load may have left part of a receipt behind, so the form is reset a second time.
    if (!ok) {
        Azzera_variabili(true);
        return false;
    }
    Caricato = true;
    Mostra_testata();
    QString descrizione;
    // Called for the description of the stored payment kind; a code that is no longer accepted
    // leaves the label as the reset left it and does not stop the load.
    if (r.Applica_pagamento(r.testata.tipopagcas, &descrizione))
        LB_D_TIPOPAGCAS->setText(descrizione);
    // A job that no longer exists is told; the receipt keeps its number.
    if (const int commessa = int(AE_COMMESSA->value()); commessa != 0) {
        QString desc;
        int trovata = 0;
        if (Cerca_commessa(commessa, desc, trovata, false, nullptr) <= 0 || trovata <= 0)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Commessa inesistente"));
    }
    // These fields identify the document or decided how it was built, so a stored receipt does not
    // let them change, whatever the user's rights.
    for (QWidget *w : std::initializer_list<QWidget *>{AE_NUMERO, ME_DATA, AE_CODCAUSA, CB_DEPOSITO, AE_N_LAVOFFIC})
        w->setEnabled(false);
    // The number and the causal are the stored ones; the customer changes
    // only by an administrator, never on a receipt of a sheet or coupon.
    for (QWidget *w : {BTR_NUMERO, BTR_CAUSALE})
        w->setVisible(false);
    BTR_NEWCLI->setEnabled(false);
    const bool cliente = Sessione_corrente().Amministratore && r.testata.n_lavoffic <= 0;
    for (QWidget *w : std::initializer_list<QWidget *>{ED_CLIENTE, AE_MMCC, AE_SSSS, BTR_CLIENTE, BTR_MODCLI})
        w->setEnabled(cliente && !r.Sola_lettura());
    // Reprint only: nothing of the header can change.
    if (r.Sola_lettura()) {
        for (QWidget *w : Campi_modificabili())
            w->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{CB_LISTINO, AE_SCONTO1, AE_SCONTO2})
            w->setEnabled(false);
    }
    // Which buttons show depends on the receipt being loaded and on its being read-only, so they
    // are worked out again now that both are known.
    Mostra_pulsanti();
    // Kept in m_stato so that saving, the orders or the totals can write their own messages in the
    // panel and then bring this line back.
    m_stato = (r.Sola_lettura() ? QStringLiteral(" NON MODIFICABILE - Documento n° ")
                                : QStringLiteral(" Modifica Documento n° ")) +
              QString::number(r.testata.numero) + QStringLiteral(" del ") + Data_testo(r.testata.data);
    SB_INFO->setPanelText(0, m_stato);
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    Aggiorna_totali();
    ED_TIPOPAGCAS->setFocus();
    return true;
}

// Lets a sheet be handed to the form together with its causal, without anything typed. It goes
// through the same steps as manual entry: reset, causal, then the sheet.
void TFM_GESRIC::Consegna_scheda_officina(int causale, uint32_t record)
{
    Azzera_variabili(true);
    AE_CODCAUSA->setValue(causale);
    // Dati_causale clears the field when it fails, and the comparison confirms that the causal in
    // force is the one asked for before the sheet is loaded under it.
    if (Dati_causale(causale) && int(AE_CODCAUSA->value()) == causale)
        Carica_dati_officina(record);
}

// Fills a new receipt from a workshop sheet or a coupon, chosen by the causal's officina. It
// returns true when lines were loaded; when it fails after the load was tried, the causal is
// applied again and the number is emptied.
bool TFM_GESRIC::Carica_dati_officina(uint32_t record)
{
    Ricevuta_fiscale &r = *m_ric;
    const int causale = r.causale.codice;
    // A stored receipt is not rebuilt from a sheet.
    if (Caricato)
        return false;
    const bool tagliando = r.causale.officina == u"T";
    // The typed causal must be the one applied, because the causal decides between sheet and
    // coupon. Otherwise the sheet number is dropped and the user is sent back to the causal.
    if (causale < 1 || causale != int(AE_CODCAUSA->value())) {
        Mostra_messaggio(
            tagliando
                ? QStringLiteral("ATTENZIONE !\n\nInserire la Causale prima di selezionare un Tagliando.")
                : QStringLiteral("ATTENZIONE !\n\nInserire la Causale prima di selezionare una Scheda Officina."));
        AE_N_LAVOFFIC->clear();
        r.testata.n_lavoffic = 0;
        AE_CODCAUSA->setFocus();
        return false;
    }
    // The causal again: a new receipt, the lines entered dropped.
    Azzera_variabili(false);
    if (!Dati_causale(causale))
        return false;
    if (CB_DEPOSITO->isEnabled())
        r.testata.deposito = CB_DEPOSITO->currentIndex();
    SB_INFO->setPanelText(0, tagliando ? QStringLiteral(" Caricamento Tagliando in corso ...")
                                       : QStringLiteral(" Caricamento Scheda in corso ..."));
    DBG_FAT->attachTable(nullptr);
    int righe = 0;
    {
        // The hourglass through the load; keys pressed meanwhile are dropped.
        const ui::LongOperation attesa(QString(), SB_INFO, true);
        righe = r.Carica_scheda_officina(record);
        // Runs while attesa still exists, so keys pressed during the load are delivered and
        // dropped here. Left for later, they would reach the header fields that get the focus
        // next.
        QCoreApplication::processEvents();
    }
    DBG_FAT->attachTable(&r.Buffer());
    // A sheet that yields no lines counts as not loaded. The receipt starts over with the same
    // causal, so the user can go on with another number.
    if (righe <= 0) {
        Azzera_variabili(false);
        Dati_causale(causale);
        AE_N_LAVOFFIC->clear();
        AE_N_LAVOFFIC->setFocus();
        return false;
    }
    const Testata_ricevuta &t = r.testata;
    AE_N_LAVOFFIC->setValue(t.n_lavoffic);
    ED_SIGLA->setText(t.sigla);
    // Both halves of the account depend on ssss: without a customer the group is hidden too, even
    // if it has a value.
    AE_MMCC->setText(t.ssss == 0 ? QString() : QString::number(t.mmcc));
    AE_SSSS->setText(t.ssss == 0 ? QString() : QString::number(t.ssss));
    ED_CLIENTE->setText(r.cliente.nome);
    ED_NOTE->setText(t.note);
    CB_LISTINO->setCurrentIndex(t.listino - 1);
    AE_SCONTO1->setText(t.sconto1 == 0 ? QString() : QString::number(t.sconto1, 'f', 2));
    AE_SCONTO2->setText(t.sconto2 == 0 ? QString() : QString::number(t.sconto2, 'f', 2));
    if (CB_DEPOSITO->isEnabled())
        CB_DEPOSITO->setCurrentIndex(t.deposito);
    SB_INFO->setPanelText(0, m_stato);
    Aggiorna_totali();
    // A coupon may come without a customer. In that case the customer fields stay open and get the
    // focus; with one, the lines below lock them, so the receipt keeps the coupon's customer.
    if (tagliando && t.ssss == 0) {
        ED_CLIENTE->setFocus();
        return true;
    }
    if (tagliando)
        for (QWidget *w : std::initializer_list<QWidget *>{AE_MMCC, AE_SSSS, ED_CLIENTE, BTR_CLIENTE, BTR_NEWCLI})
            if (w)
                w->setEnabled(false);
    ED_TIPOPAGCAS->setFocus();
    return true;
}

// Decides whether the lines page may open. The tests go from causal to sheet to customer, the
// order in which the header is filled, and the first that fails shows its message and puts the
// focus on its field.
bool TFM_GESRIC::Puo_entrare_corpo()
{
    Ricevuta_fiscale &r = *m_ric;
    if (int(AE_CODCAUSA->value()) == 0 || int(AE_CODCAUSA->value()) != r.causale.codice) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Selezionare la causale prima di accedere al dettaglio del documento"));
        Focus(QStringLiteral("AE_CODCAUSA"));
        return false;
    }
    // A number in the field is not enough: Record_scheda is 0 when no sheet has been taken, as
    // with a number typed but not accepted.
    if (r.causale.officina == u"S" && (AE_N_LAVOFFIC->value() == 0 || r.Record_scheda() == 0)) {
        Mostra_messaggio(QStringLiteral(
            "ATTENZIONE ! Selezionare il n° scheda officina prima di accedere al dettaglio del documento"));
        Focus(QStringLiteral("AE_N_LAVOFFIC"));
        return false;
    }
    if (r.causale.officina == u"T" && (AE_N_LAVOFFIC->value() == 0 || r.Record_scheda() == 0)) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Selezionare il n° tagliando prima di accedere al dettaglio del documento"));
        Focus(QStringLiteral("AE_N_LAVOFFIC"));
        return false;
    }
    // What is typed must match the customer applied; otherwise the lines would be priced for one
    // customer while the screen names another.
    if (int(AE_MMCC->value()) != r.testata.mmcc || int(AE_SSSS->value()) != r.testata.ssss) {
        Mostra_messaggio(QStringLiteral(
            "ATTENZIONE ! Selezionare il cliente in modo corretto prima di accedere al dettaglio del documento"));
        Focus(QStringLiteral("AE_MMCC"));
        return false;
    }
    // The header is copied after the tests have passed, so that the lines work with the list,
    // discounts and depot on screen.
    Leggi_testata();
    // Orders and quotes belong to a customer, so their buttons need both halves of the account and
    // a receipt that may change. F5 and F12 test this same visibility.
    TB_ORDINI->setVisible(r.testata.mmcc >= 1 && r.testata.ssss >= 1 && !r.Sola_lettura());
    // isVisible() would be false here, as the lines page is not in front yet.
    // isVisibleTo(TS_CORPO) tells whether the button would show together with its page, which is
    // what counts.
    TB_OFFERTE->setVisible(TB_ORDINI->isVisibleTo(TS_CORPO));
    return true;
}

// Returns true when the key is dealt with and false when the grid is to handle it.
bool TFM_GESRIC::Tasto_righe(QKeyEvent *e)
{
    Ricevuta_fiscale &r = *m_ric;
    const int k = e->key();
    // The keypad flag is removed, so F keys and Enter count the same wherever they are pressed;
    // the raw modifiers are read again below for the keypad's 0.
    const Qt::KeyboardModifiers mod = e->modifiers() & ~Qt::KeypadModifier;
    const bool riposo = !DBG_FAT->editorOpen();
    if (k == Qt::Key_F5 && mod == Qt::NoModifier && riposo) {
        // The key is used up even when the button is hidden, so F5 does not fall through to the
        // grid on a receipt without a customer.
        if (TB_ORDINI->isVisible())
            TB_ORDINIClick();
        return true;
    }
    // F9 at rest: the header's payment kind.
    if (k == Qt::Key_F9 && mod == Qt::NoModifier) {
        if (riposo && Vai_al_corpo(false)) {
            dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
            ED_TIPOPAGCAS->setFocus();
        }
        return true;
    }
    if (k == Qt::Key_F12 && mod == Qt::NoModifier && riposo) {
        if (TB_OFFERTE->isVisible())
            TB_OFFERTEClick();
        return true;
    }
    // Inserting, marking and removing lines (the grid's own) only on a
    // receipt that may change.
    const bool inserisci = (mod == Qt::ControlModifier &&
                            (k == Qt::Key_Insert || (k == Qt::Key_0 && (e->modifiers() & Qt::KeypadModifier)))) ||
                           (mod == Qt::NoModifier && k == Qt::Key_Insert);
    const bool elimina = k == Qt::Key_Delete && (mod == Qt::NoModifier || mod == Qt::ControlModifier);
    // The sense is reversed here: false lets the grid insert or delete, true swallows the key
    // because the receipt is not open or is read-only.
    if (riposo && (inserisci || elimina))
        return !r.Aperto() || r.Sola_lettura();
    if (mod != Qt::ControlModifier || k < Qt::Key_A || k > Qt::Key_Z)
        return false;
    if (riposo && r.Aperto())
        Comando_ctrl(k);
    // Ctrl with a letter ends here even when no command ran, for example while a cell is being
    // edited.
    return true;
}

// Tells whether the current row is a stored line and, with articolo true, a live article line. It
// also moves the buffer to that line, and the callers count on this when they read fields right
// after it.
bool TFM_GESRIC::Riga_scritta(bool articolo)
{
    Tabella &b = m_ric->Buffer();
    const uint32_t r = DBG_FAT->currentRecNo();
    // Record 0 or one beyond the count is the empty row below the last line, which has no data to
    // read.
    if (DBG_FAT->rowCount() == 0 || r == 0 || r > b.RecCount())
        return false;
    b.Go(r);
    return !articolo || (!b.IsDeleted() && b.GetInteger("ELIMINATO") != 1 && b.GetTrimString("TIPO").toUpper() == u"A");
}

// Runs the Ctrl commands. Tasto_righe calls it with the receipt open and no cell being edited, so
// these are not tested again here; each command still checks that the receipt may change or that
// there is a line, as it needs.
void TFM_GESRIC::Comando_ctrl(int tasto)
{
    Ricevuta_fiscale &r = *m_ric;
    Tabella &b = r.Buffer();
    const bool modificabile = !r.Sola_lettura();
    const bool righe = DBG_FAT->rowCount() > 0;
    const auto tabella = [&r](const QString &nome) -> Tabella & { return r.Tabella_di(nome); };
    switch (tasto) {
    case Qt::Key_L:
        if (righe && modificabile)
            DBG_FATPREZZOButtonClick();
        return;
    case Qt::Key_K:
        if (modificabile && r.causale.codice > 0)
            Articolo_catalogo_in_riga(tabella, DBG_FAT, QStringLiteral("DBG_FATARTICOLO"));
        return;
    case Qt::Key_I:
    case Qt::Key_W:
    case Qt::Key_F:
        if (modificabile)
            Importa_righe(tasto);
        return;
    case Qt::Key_B:
        // The article line is tested first, so the buffer stands on it when Alternativo_riga looks
        // for a substitute. The code found goes in through the cell, and so passes the same checks
        // as a typed one.
        if (modificabile && Riga_scritta(true)) {
            if (const QString codice = Alternativo_riga(r, r.testata.listino, false); !codice.isEmpty())
                DBG_FAT->Codice_in_cella(QStringLiteral("DBG_FATARTICOLO"), codice);
        }
        return;
    case Qt::Key_A:
        if (modificabile && Riga_scritta(true) && !r.opzioni.novalori && Apri_articolo)
            Apri_articolo(int(b.GetDouble("RECART")));
        return;
    case Qt::Key_P:
        // The article's history with this customer. It changes nothing, so it is offered on a
        // read-only receipt too.
        if (Riga_scritta(true))
            Storico_articolo(false, true, b.GetTrimString("ARTICOLO"), b.GetTrimString("DESC"), SB_INFO, r.testata.mmcc,
                             r.testata.ssss, ED_CLIENTE->text().trimmed());
        return;
    case Qt::Key_R:
        if (Riga_scritta(true)) {
            Tabella &mag = r.Tabella_di(QStringLiteral("TAB_MAG"));
            mag.Refresh();
            mag.GoTop();
            // The article's history without a customer, hence the zeros for the account. How it
            // opens follows a setting of TAB_MAG, refreshed just above so that the present value
            // counts.
            const bool aperti = !mag.Eof() && mag.GetTrimString("ATINPTOT") == u"S";
            Storico_articolo(true, aperti, b.GetTrimString("ARTICOLO"), b.GetTrimString("DESC"), SB_INFO, 0, 0,
                             QString());
        }
        return;
    case Qt::Key_O:
        if (modificabile && Riga_scritta(false)) {
            // Removing an order's lines changes the buffer under the grid, so the grid is detached
            // for the duration and the totals are shown afresh at the end.
            DBG_FAT->attachTable(nullptr);
            r.Togli_righe_ordine();
            DBG_FAT->attachTable(&b);
            Aggiorna_totali();
        }
        return;
    default: {
        Tasti_righe_documento t;
        t.griglia = DBG_FAT;
        t.buffer = &b;
        t.stato = SB_INFO;
        t.tipo_lavagna = r.causale.tipo;
        t.riferimento = QString::number(r.testata.ssss) + QStringLiteral(" ") + ED_CLIENTE->text().trimmed();
        // Only the keys of the receipt's grid.
        if (tasto == Qt::Key_S || tasto == Qt::Key_T || tasto == Qt::Key_E || tasto == Qt::Key_Q || tasto == Qt::Key_X)
            Tasto_ctrl_righe(tasto, t);
        return;
    }
    }
}

void TFM_GESRIC::DBG_FATPREZZOButtonClick()
{
    Ricevuta_fiscale &r = *m_ric;
    Tabella &b = r.Buffer();
    // Repeated here because the price cell's button comes straight to this method, without the
    // tests of Comando_ctrl. Riga_scritta comes last and leaves the buffer on the line.
    if (!r.Aperto() || r.Sola_lettura() || DBG_FAT->rowCount() == 0 || !Riga_scritta(false))
        return;
    Listini_riga_documento l;
    l.buffer = &b;
    l.tabella = [&r](const QString &nome) -> Tabella & { return r.Tabella_di(nome); };
    l.agenti = false;
    l.mmcc = r.testata.mmcc;
    l.ssss = r.testata.ssss;
    // The price being typed (its thousands dots as the cell shows them), else the line's.
    l.prezzo = DBG_FAT->editorOpen() ? Stringa_in_numero(DBG_FAT->editorText().remove(u'.')) : b.GetDouble("PREZZO");
    l.codice_riga = ED_SIGLA->text().trimmed().toUpper();
    l.applica = !r.opzioni.novalori;
    l.provvigione = false;
    // The price routine can take the line's amount out of the totals and put it back around its
    // change, which it could not do by itself since the totals belong to the receipt.
    l.importo_dettaglio = [&r](char segno) { r.Importo_dettaglio(segno); };
    // The record is noted because the reload below may move the buffer; the last line returns to
    // it.
    const uint32_t riga = b.RecNo();
    // When no price was taken, an open editor keeps its text and nothing is redrawn.
    if (!Prezzo_da_listini_riga(l))
        return;
    // An open price cell closes on the values just written, not its text.
    DBG_FAT->cancelEditor();
    DBG_FAT->setFocus();
    DBG_FAT->reload();
    Aggiorna_totali();
    b.Go(riga);
}

void TFM_GESRIC::Importa_righe(int tasto, bool chiedi)
{
    Ricevuta_fiscale &r = *m_ric;
    const int sorgente = tasto == Qt::Key_I ? 0 : tasto == Qt::Key_W ? 1 : 2;
    Avanzamento_barra avanzamento(SB_INFO);
    if (!Righe_lavagna_pronte(sorgente, r.Tabella_di(QStringLiteral("ARTICOLI")),
                              &r.Tabella_di(QStringLiteral("ARTAGG")), &avanzamento, chiedi))
        return;
    // The structure refers to the receipt's tables and its lambdas refer to r; it is used within
    // this method and goes away with it.
    Documento_lavagna d{r.Buffer(), r.Tabella_di(QStringLiteral("ARTICOLI")), r.Tabella_di(QStringLiteral("ARTVAR")),
                        r.Tabella_di(QStringLiteral("TAB_IVA")), r.Tabella_di(QStringLiteral("TAB_MAG"))};
    d.novalori = r.opzioni.novalori;
    d.dati_articolo = [&r] { return r.dati_articolo(false); };
    d.importo_dettaglio = [&r](char segno) { r.Importo_dettaglio(segno); };
    d.dati_nei_totali = false;
    // The rows' quantities as they stand (no package check).
    d.confezioni = false;
    // An article line keeps the article's own description; the re-pricing
    // question shows the board's price with two decimals.
    d.traduzione = true;
    d.decimali_prezzo = 2;
    // Articles are checked for stock (kept whatever it says); the charge
    // lines ".1", ".2", ".5" take their revenue accounts.
    d.completa_articolo = [&r] { r.Avviso_disponibilita(); };
    d.completa_spesa = [&r](const QString &speciale) {
        Tabella &b = r.Buffer();
        const auto [mmcc, ssss] = Conto_riga_speciale(r.Tabella_di(QStringLiteral("TAB_AGG")),
                                                      r.Tabella_di(QStringLiteral("TAB_MAG")), speciale);
        b.ReplaceDouble("MMCC_MERCI", mmcc);
        b.ReplaceDouble("SSSS_MERCI", ssss);
    };
    // The import adds many lines to the buffer, so the grid is detached until it is done and shows
    // the result in one go.
    DBG_FAT->attachTable(nullptr);
    Importa_lavagna_documento(d);
    DBG_FAT->attachTable(&r.Buffer());
    Aggiorna_totali();
}

// Shows the running totals as the receipt holds them; nothing is summed here. Code that changes a
// line therefore has to pass its amount through Importo_dettaglio, or these figures no longer
// match the lines.
void TFM_GESRIC::Aggiorna_totali()
{
    const Totali_correnti &c = m_ric->correnti;
    LB_D_VTOTALE->setText(Importo_testo(c.merce).trimmed());
    LB_D_VSPESE->setText(Importo_testo(c.spese).trimmed());
    LB_D_VTOTQTA->setText(Importo_testo(c.quantita, QStringLiteral("@ZE 999.999.999.999,999")).trimmed());
    Mostra_riga_corrente();
}

void TFM_GESRIC::Crea_pannello_riga()
{
    // The current line: description, revenue account, locations, discounts,
    // order reference; the article's stock, committed (the workshop's
    // included), ordered and availability, each figure opening its view.
    auto *griglia = new QGridLayout;
    griglia->setHorizontalSpacing(6);
    griglia->setVerticalSpacing(0);
    // Makes a value label, with its caption when one is given. The caption takes the value's name
    // with LB_T_ in place of LB_D_, so LB_D_GIAATT goes with LB_T_GIAATT; the click setup and
    // Mostra_riga_corrente find captions by that rule.
    auto etichetta = [&](const char *nome, const char *didascalia, int r, int c, int larga = 1) {
        if (didascalia) {
            auto *t = new QLabel(QString::fromUtf8(didascalia), TS_CORPO);
            QString n = QString::fromLatin1(nome);
            t->setObjectName(n.replace(QStringLiteral("LB_D_"), QStringLiteral("LB_T_")));
            griglia->addWidget(t, r, c);
        }
        auto *l = new QLabel(TS_CORPO);
        l->setObjectName(QString::fromLatin1(nome));
        griglia->addWidget(l, r, c + 1, 1, larga);
        return l;
    };
    etichetta("LB_D_DESCRIZIONE", "Descrizione :", 0, 0, 3);
    etichetta("LB_D_MERCI", "Codice Ricavi :", 0, 4, 3);
    etichetta("LB_D_UBICAZIONE", "Ubicazione :", 1, 0);
    etichetta("LB_D_UBICAZIO_2", nullptr, 1, 2);
    etichetta("LB_D_CLASCONTI", "Classe Sconto :", 1, 4);
    etichetta("LB_D_ORDINE", "Rif.nto ORDINE :", 1, 6);
    etichetta("LB_D_SCONTI", "Sconti :", 2, 0);
    etichetta("LB_D_SCONTOMEDIO", "% Sconto Medio :", 2, 2);
    LB_D_GIAATT = etichetta("LB_D_GIAATT", "Giacenza", 3, 0);
    LB_D_GIATOT = etichetta("LB_D_GIATOT", "Giacenza Totale", 3, 2);
    LB_D_IMPEGNATO = etichetta("LB_D_IMPEGNATO", "Impegnato", 3, 4);
    LB_D_ORDINATO = etichetta("LB_D_ORDINATO", "Ordinato", 3, 6);
    LB_D_QTACAM = etichetta("LB_D_QTACAM", "Campagne", 2, 6);
    PN_QTADIS = new QWidget(TS_CORPO);
    PN_QTADIS->setObjectName(QStringLiteral("PN_QTADIS"));
    PN_QTADIS->setAutoFillBackground(true);
    auto *d = new QHBoxLayout(PN_QTADIS);
    d->setContentsMargins(2, 0, 2, 0);
    auto *titolo = new QLabel(QStringLiteral("Disponibilità"), PN_QTADIS);
    titolo->setObjectName(QStringLiteral("LB_T_QTADIS"));
    d->addWidget(titolo);
    LB_D_QTADIS = new QLabel(PN_QTADIS);
    LB_D_QTADIS->setObjectName(QStringLiteral("LB_D_QTADIS"));
    d->addWidget(LB_D_QTADIS);
    griglia->addWidget(PN_QTADIS, 2, 4, 1, 2);
    Pagina_corpo()->addLayout(griglia);
    // Makes a value and its caption answer the same click. The caption is looked up by name, and
    // one that is missing is passed over.
    const auto cliccabile = [this](QLabel *valore, const std::function<void()> &azione) {
        QString nome = valore->objectName();
        nome.replace(QStringLiteral("LB_D_"), QStringLiteral("LB_T_"));
        for (QLabel *l : {valore, findChild<QLabel *>(nome)})
            if (l) {
                l->setCursor(Qt::PointingHandCursor);
                Al_clic(l, azione);
            }
    };
    cliccabile(LB_D_IMPEGNATO, [this] { Riepilogo_riga(1); });
    cliccabile(LB_D_ORDINATO, [this] { Riepilogo_riga(2); });
    cliccabile(LB_D_QTACAM, [this] { Riepilogo_riga(3); });
    cliccabile(LB_D_GIAATT, [this] { ARTSTAMOVClick(true); });
    cliccabile(LB_D_GIATOT, [this] { ARTSTAMOVClick(false); });
    cliccabile(LB_D_QTADIS, [this] { CLIARTSTAMOVClick(); });
    // The panel itself answers too, so a click between caption and figure is not lost.
    Al_clic(PN_QTADIS, [this] { CLIARTSTAMOVClick(); });
    // Each change of the current record refreshes the panel, so it describes the line the user is
    // on.
    DBG_FAT->onRecordChanged = [this](uint32_t) { Mostra_riga_corrente(); };
}

void TFM_GESRIC::Mostra_riga_corrente()
{
    // The totals may be shown before the panel has been built; without its labels there is nothing
    // to fill.
    if (!LB_D_GIAATT)
        return;
    const Etichette_pannello_riga e = Etichette_pannello_riga_di(this);
    Ricevuta_fiscale &r = *m_ric;
    // A detached grid has no table, which is the case during imports, loads and saves. The panel
    // is then blanked instead of reading a buffer that is being changed.
    if (!r.Aperto() || !DBG_FAT->table()) {
        Pulisci_pannello_riga(e);
        return;
    }
    Tabella &mag = r.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.GoTop();
    const bool depositi = !mag.Eof() && Campo_maiuscolo(mag, "DEPOSITI") == u"S";
    Titoli_giacenza_depositi(findChild<QLabel *>(QStringLiteral("LB_T_GIAATT")),
                             findChild<QLabel *>(QStringLiteral("LB_T_GIATOT")), LB_D_GIATOT, depositi);
    Riga_pannello p;
    p.buffer = &r.Buffer();
    // With no rows the record is 0, which stands for no line at all.
    p.record = DBG_FAT->rowCount() > 0 ? DBG_FAT->currentRecNo() : 0;
    Tabella &articoli = r.Tabella_di(QStringLiteral("ARTICOLI"));
    articoli.Refresh();
    p.articoli = &articoli;
    p.depositi_gestiti = depositi;
    // Depot 0 is used when depots are not managed or the box is disabled.
    p.deposito = depositi && CB_DEPOSITO->isEnabled() ? CB_DEPOSITO->currentIndex() : 0;
    p.data = ME_DATA->text();
    p.conto = true;
    Mostra_pannello_riga(e, p);
}

// Gives code and kind of the current line in capitals, for the clicks on the stock figures. False
// means there is nothing to open: receipt closed, a cell being edited, an empty row or a line
// without code.
bool TFM_GESRIC::Riga_articolo(QString &codice, QString &tipo)
{
    Ricevuta_fiscale &r = *m_ric;
    if (!r.Aperto() || DBG_FAT->editorOpen() || !Riga_scritta(false))
        return false;
    Tabella &b = r.Buffer();
    codice = b.GetTrimString("ARTICOLO").toUpper();
    tipo = b.GetTrimString("TIPO").toUpper();
    return !codice.isEmpty();
}

// The kinds follow the labels: 1 committed, 2 ordered, 3 campaigns. The date is passed for
// campaigns and left empty for the other two.
void TFM_GESRIC::Riepilogo_riga(int genere)
{
    QString codice, tipo;
    if (Riga_articolo(codice, tipo) && Apri_riepilogo)
        Apri_riepilogo(codice, tipo, genere == 3 ? ME_DATA->text() : QString(), genere);
}

// Opens the article's movements for the current depot or, with false, for depot 0, behind the
// total stock figure. Lines that are not of kind A are passed over.
void TFM_GESRIC::ARTSTAMOVClick(bool deposito)
{
    QString codice, tipo;
    if (!Riga_articolo(codice, tipo) || tipo != u"A" || !Apri_scheda_articolo)
        return;
    Tabella &mag = m_ric->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.GoTop();
    const bool depositi = !mag.Eof() && Campo_maiuscolo(mag, "DEPOSITI") == u"S";
    // max() turns the index -1 of a box without a selection into depot 0.
    Apri_scheda_articolo(codice, depositi && deposito ? std::max(CB_DEPOSITO->currentIndex(), 0) : 0, 0, 0);
}

void TFM_GESRIC::CLIARTSTAMOVClick()
{
    QString codice, tipo;
    if (!Riga_articolo(codice, tipo) || tipo != u"A" || !Apri_scheda_articolo)
        return;
    // The same view for the current customer: the account goes along and the depot is 0.
    Apri_scheda_articolo(codice, 0, m_ric->testata.mmcc, m_ric->testata.ssss);
}

// Saves the receipt, prints it and empties the form. The order is fixed: header read, receipt
// stored, tables reopened, print, reset; the print and the message still need the receipt's data,
// so the reset comes last.
void TFM_GESRIC::TB_CONFClick()
{
    Ricevuta_fiscale &r = *m_ric;
    // F10 can arrive while the button is hidden on the lines page, so the state is tested here as
    // well as on the button.
    if (!TB_CONF->isEnabled() || !TB_TASTI->isEnabled())
        return;
    // The denial concerns a loaded receipt; a new one can be saved by the same user.
    if (r.Caricato() && m_ric->opzioni.salva_negato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUtente non abilitato alla modifica di un documento."));
        return;
    }
    TB_TASTI->setEnabled(false);
    DBG_FAT->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica documento in corso ..."));
    uint32_t salvata = 0;
    bool ok = false;
    {
        // The hourglass through the save; keys and clicks meanwhile are lost.
        const ui::LongOperation attesa(QString(), SB_INFO, true);
        Area_xml_pdf_pronta();
        Leggi_testata();
        // uscite notes the number of the stored record during the save. It refers to a local
        // variable, so it has to be cleared before this method returns. If it is not called,
        // salvata stays 0 and nothing is printed.
        r.uscite = [&r, &salvata] { salvata = r.record_salvato; };
        r.avanzamento = [this](const QString &testo) { SB_INFO->setPanelText(1, testo); };
        r.stato = [this](const QString &testo) { SB_INFO->setPanelText(0, testo); };
        try {
            // A table error is shown and leaves ok false. It is caught inside the block, so the
            // callbacks are cleared and the buttons enabled after an error as well.
            ok = r.Salva();
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
        r.uscite = {};
        r.avanzamento = {};
        r.stato = {};
    }
    TB_TASTI->setEnabled(true);
    if (!ok && r.campo_errore == u"FINE") {
        // The warehouse table could not be reopened: the work ends here.
        Domanda_uscita_attiva = false;
        // With the exit question switched off just above, canClose lets the window go at once.
        close();
        return;
    }
    if (!ok) {
        // After a failed save the lines are still in the buffer; the grid shows them again, so the
        // user can correct them and retry.
        DBG_FAT->attachTable(&r.Buffer());
        SB_INFO->setPanelText(0, m_stato);
        SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
        if (!r.campo_errore.isEmpty())
            Focus(r.campo_errore == u"DBG_FAT" ? QStringLiteral("DBG_FAT") : r.campo_errore);
        return;
    }
    // Number and date are taken from the receipt after the save and before the reset that would
    // clear them.
    Registrato(QStringLiteral("Ricevuta"), r.testata.numero, r.testata.data, true);
    // The tables opened afresh before the print; when they cannot be, the
    // receipt stays stored unprinted and the form closes.
    if (!r.Riapri_archivi()) {
        Domanda_uscita_attiva = false;
        close();
        return;
    }
    // The receipts' PDF folder of the month, made when missing.
    Cartella_documenti(r.testata.data, QStringLiteral("RICEVUTE"), false);
    // A print hook, when set, takes the place of the receipt's own print. With no record number
    // neither runs.
    if (Stampa_ricevuta && salvata > 0)
        Stampa_ricevuta(salvata);
    else if (salvata > 0)
        r.Stampa_documento(true);
    Azzera_variabili(true);
}

// Deletes the loaded receipt or, with annulla, voids it. A new receipt has nothing stored, so
// nothing happens. Each way out after the lock has to enable TB_TASTI again, or the form's
// commands would stay dead.
void TFM_GESRIC::TB_ELIMINAClick(bool annulla)
{
    Ricevuta_fiscale &r = *m_ric;
    if (!r.Caricato() || !TB_TASTI->isEnabled())
        return;
    TB_TASTI->setEnabled(false);
    // The form goes to the header page first, so the document in question is in view when the
    // confirmation appears.
    PC_DOCUMENTO->setCurrentPage(TS_DATI);
    if (dxTE_DOCUMENTO)
        dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    if (r.opzioni.elimina_negato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUtente non abilitato alla cancellazione di un documento."));
        TB_TASTI->setEnabled(true);
        ED_SIGLA->setFocus();
        return;
    }
    // A receipt already in the accounts or already voided stops here, before the question.
    if (r.Contabilizzato() || r.Annullata()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nDocumento già contabilizzato. Impossibile effettuare modifiche"));
        TB_TASTI->setEnabled(true);
        return;
    }
    if (Chiedi_conferma(
            QStringLiteral("ATTENZIONE !\n\n") +
                (annulla ? QStringLiteral("Annullamento Ricevuta.") : QStringLiteral("Eliminazione Ricevuta.")) +
                QStringLiteral("\n\nConfermi ?"),
            QStringLiteral(" Elimina / Annulla "), 292) != Si) {
        TB_TASTI->setEnabled(true);
        return;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Eliminazione Documento in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere"));
    bool ok = false;
    {
        // The hourglass through the deletion; keys and clicks meanwhile are lost.
        const ui::LongOperation attesa(QString(), SB_INFO, true);
        try {
            // An exception counts as a refusal: ok stays false, and the receipt remains on the
            // form with its status line restored.
            ok = r.Elimina(annulla);
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
    }
    TB_TASTI->setEnabled(true);
    if (!ok) {
        SB_INFO->setPanelText(0, m_stato);
        ED_SIGLA->setFocus();
        return;
    }
    // The tables opened afresh; when they cannot be, the form closes.
    if (!r.Riapri_archivi()) {
        Domanda_uscita_attiva = false;
        close();
        return;
    }
    Azzera_variabili(true);
}

void TFM_GESRIC::TB_ABILITAClick()
{
    // Without the right password nothing changes.
    if (!Richiesta_password_amministratore(QStringLiteral(" Abilita "),
                                           QStringLiteral("ATTENZIONE !\n\nPer attivare la possibilità di modificare "
                                                          "alcuni dati\nbisogna inputare la password."),
                                           PSW_AMMINISTRATORE, QString()))
        return;
    // Lifted for this receipt only: the next reset restores them.
    m_ric->opzioni.salva_negato = false;
    m_ric->opzioni.elimina_negato = false;
    // Save and Delete may come back into view now, and TB_ABILITA goes away since neither denial
    // is left. A read-only receipt still does not offer Delete.
    Mostra_pulsanti();
}

// Sets the buttons from three facts: receipt loaded, receipt read-only, user's denials. For
// instance, a loaded receipt that may change, with saving denied, hides Save and shows Delete,
// Void and TB_ABILITA; a new one shows Save and none of those three.
void TFM_GESRIC::Mostra_pulsanti()
{
    const Ricevuta_fiscale &r = *m_ric;
    const bool caricata = r.Caricato();
    const Opzioni_ricevuta &o = r.opzioni;
    TB_CONF->setVisible(!caricata || !o.salva_negato);
    for (QWidget *b : std::initializer_list<QWidget *>{TB_TOTALE, TB_PULIZIA, TB_PRELIEVO})
        b->setVisible(true);
    const bool elimina = caricata && !r.Sola_lettura() && !o.elimina_negato;
    TB_ELIMINA->setVisible(elimina);
    TB_ANNULLA->setVisible(elimina);
    TB_ABILITA->setVisible(caricata && (o.salva_negato || o.elimina_negato));
}

// True lets the window close. No question is asked when the form has given up after a table
// failure or when the whole program is closing. With the setting on, Conferma_uscita asks;
// otherwise the base class decides.
bool TFM_GESRIC::canClose()
{
    if (!Domanda_uscita_attiva || Sessione_corrente().Chiusura_programma)
        return true;
    // Without the setting's question a receipt with unsaved changes asks.
    if (!Domanda_sempre)
        return DocumentForm::canClose();
    return Conferma_uscita();
}

void TFM_GESRIC::Codice_di_ricerca(uint32_t r, QString &valore)
{
    // A supplier's or EAN code (or any of the three) of a stock line becomes
    // the article's own code; the plain code is the line's own search.
    if (Modo_ricerca_articolo == 1 || valore.trimmed().isEmpty() || !Codice_riga_speciale(valore.trimmed()).isEmpty())
        return;
    Tabella &b = m_ric->Buffer();
    b.Go(r);
    // A row not yet stored has no kind and is treated as an article; a stored line of another kind
    // keeps the code as typed.
    const QString tipo = b.Eof() ? QString() : b.GetTrimString("TIPO").toUpper();
    if (!tipo.isEmpty() && tipo != u"A")
        return;
    Articolo_cercato c;
    c.testo = valore.trimmed().toUpper();
    // Mode 2 searches by the supplier's code, 3 by the bar code, and the rest by the article's
    // code. Mode 4 also sets altre_chiavi, which widens the search to the other keys.
    c.ordine = Modo_ricerca_articolo == 2 ? ART_COD_FORNITORE : Modo_ricerca_articolo == 3 ? ART_CODICEBAR : ART_CODICE;
    c.articoli = &m_ric->Tabella_di(QStringLiteral("ARTICOLI"));
    c.ripristina = true;
    c.altre_chiavi = Modo_ricerca_articolo == 4;
    c.scegli_aggiuntivi = false;
    // When nothing is found the typed text stays, and the caller's own search goes on with it.
    if (Trova_articolo(c) > 0 && !c.codice.isEmpty())
        valore = c.codice.trimmed().toUpper();
    b.Go(r);
}

// Checks the kind, code or description of a line and returns false to refuse it. valore goes in as
// typed and comes out as what the cell is to hold. A line whose kind or code changes is blanked,
// so that no price or quantity of the old item stays with the new one.
bool TFM_GESRIC::Controlla_voce(uint32_t r, const QString &campo, QString &valore)
{
    Ricevuta_fiscale &ric = *m_ric;
    Tabella &b = ric.Buffer();
    b.Go(r);
    const bool riga = !b.Eof();
    const QString tipo_riga = riga ? b.GetTrimString("TIPO").toUpper() : QString();
    const QString codice_riga = riga ? b.GetTrimString("ARTICOLO").toUpper() : QString();
    // Wraps the search with the list and depot on screen. The search may move the buffer, so it
    // returns to the line before the result is used.
    const auto cerca = [&](QString &tipo, const QString &testo, bool per_descrizione, int modo) {
        const Voce_riga_cercata v = Cerca_voce_riga_documento(
            ric, tipo, testo, per_descrizione, QStringLiteral("AV"), QStringLiteral("A"), modo,
            CB_LISTINO->currentIndex() + 1, CB_DEPOSITO->isEnabled() ? std::max(CB_DEPOSITO->currentIndex(), 0) : 0);
        b.Go(r);
        return v;
    };
    if (campo == u"TIPO") {
        Controlla_tipo_riga(valore, QStringLiteral("AV"), QStringLiteral("A"));
        // Another kind starts the line anew.
        if (riga && valore != tipo_riga)
            ric.Azzera_riga();
        return true;
    }
    if (campo == u"ARTICOLO") {
        const QString digitato = valore.trimmed().toUpper();
        if (digitato.isEmpty())
            return true;
        const QString speciale = Codice_riga_speciale(digitato);
        // These codes are not articles and are not searched for: the text is taken in capitals,
        // and the line is blanked if the code is new to it.
        if (speciale == u".1" || speciale == u".2" || speciale == u".3" || speciale == u".5") {
            valore = digitato;
            if (riga && digitato != codice_riga)
                ric.Azzera_riga();
            return true;
        }
        // A supplier's or EAN code read by the codes band first; then the
        // kind's search, its list when not found (nothing chosen: refused).
        Codice_di_ricerca(r, valore);
        // A supplier's or EAN code has by now become the article's own code, so the search below
        // runs in mode 1. In the mode chosen on the band, the article's code would be sought among
        // supplier or bar codes.
        const bool convertito = valore.trimmed().toUpper() != digitato;
        QString tipo = tipo_riga;
        const Voce_riga_cercata v = cerca(tipo, valore, false, convertito ? 1 : Modo_ricerca_articolo);
        // Nothing found and nothing chosen: the typed text goes back into the cell and the entry
        // is refused.
        if (v.codice.isEmpty()) {
            valore = digitato;
            return false;
        }
        valore = v.codice;
        if (riga && (valore != codice_riga || tipo != tipo_riga))
            ric.Azzera_riga();
        // The search may have settled on another kind than the line had, so the kind is written
        // here. The code is not: the grid writes it from valore.
        b.ReplaceString("TIPO", tipo);
        b.Commit();
        // Notes that more than one article was picked. Dopo_scrittura reads this once the cell is
        // written and brings in the others.
        m_altri_scelti = v.altri;
        return true;
    }
    // The description column.
    const QString cercata = valore.trimmed().toUpper();
    if (codice_riga.isEmpty()) {
        if (cercata.isEmpty())
            return true;
        // A line without code: its item sought by the description.
        QString tipo = tipo_riga;
        const Voce_riga_cercata v = cerca(tipo, cercata, true, Modo_ricerca_articolo);
        if (v.codice.isEmpty())
            return false;
        // The line is blanked before kind and code are written; the other way round the two would
        // be lost.
        ric.Azzera_riga();
        b.ReplaceString("TIPO", tipo);
        b.ReplaceString("ARTICOLO", v.codice);
        b.Commit();
        m_altri_scelti = v.altri;
        // The cell then shows the item's own description.
        Dati_voce(r, true);
        // Read back after Dati_voce has filled in the line, so the cell shows the item's
        // description in place of the text that was searched for.
        valore = b.GetTrimString("DESC");
        return true;
    }
    // An empty description of a special line: its comments' list.
    const QString speciale = Codice_riga_speciale(codice_riga);
    // A description that is typed is accepted as it is, and so is an empty one on an ordinary
    // article; the list of comments opens for the four special codes.
    if (!cercata.isEmpty() || !QStringList{".1", ".2", ".3", ".5"}.contains(speciale))
        return true;
    const auto iva = [&ric](QString &aliquota) {
        Codice_iva_riga(ric.Tabella_di(QStringLiteral("TAB_IVA")), 0, QString(), aliquota);
    };
    const uint32_t righe = b.RecCount();
    const bool scelto = Commento_riga_speciale(
        b, iva, [this](const QString &t) { Nota_riga(t); }, valore);
    b.Go(r);
    // Comments of several rows are added as further lines through Nota_riga. A changed count is
    // how the form learns that the grid needs a reload.
    if (b.RecCount() != righe)
        m_righe_aggiunte = true;
    return scelto;
}

// Fills the line with its item's data after the code or the kind was written. With codice true it
// may also add notes or descriptions as further lines, and then sets m_righe_aggiunte.
void TFM_GESRIC::Dati_voce(uint32_t r, bool codice)
{
    Tabella &b = m_ric->Buffer();
    b.Go(r);
    // The article's data are fetched for both cells, because codice is tested last. What follows
    // is for a new code, so a change of kind does not add the notes a second time.
    if (!b.GetTrimString("ARTICOLO").isEmpty() && m_ric->dati_articolo(true) && codice) {
        b.Go(r);
        if (b.GetTrimString("TIPO").toUpper() == u"A") {
            // The article's notes chosen by NOTEART, after the last line.
            if (r == b.RecCount() && !m_note_articolo.isEmpty()) {
                Inserisci_note_articolo(b.GetTrimString("ARTICOLO"), m_note_articolo, r,
                                        m_ric->Tabella_di(QStringLiteral("ARTNOTE")), b, QString());
                // The notes are added when r is the last line, so any count other than r means
                // lines were added: with r at 4 and two notes the count is 6.
                m_righe_aggiunte = b.RecCount() != r;
            }
        } else if (Descrizioni_aggiuntive_riga(b, m_ric->Tabella_di(QStringLiteral("ARTVAR")),
                                               [this](const QString &t) { Nota_riga(t); })) {
            // The miscellaneous code's further descriptions, on the last line.
            m_righe_aggiunte = true;
        }
    }
    b.Go(r);
}

// Adds a text as a line of its own, kind V with code .3, and returns the buffer to the line it was
// on, so the caller can go on with its own.
void TFM_GESRIC::Nota_riga(const QString &testo)
{
    Tabella &b = m_ric->Buffer();
    const uint32_t riga = b.RecNo();
    Nuova_riga_ricevuta nota;
    nota.tipo = QStringLiteral("V");
    nota.articolo = QStringLiteral(".3");
    nota.desc = testo;
    m_ric->Aggiungi_riga(nota);
    b.Go(riga);
}

void TFM_GESRIC::PN_D_CAUSALEDblClick()
{
    Ricevuta_fiscale &r = *m_ric;
    // Both record numbers are read before the reset below, which clears them. A receipt that is
    // not stored has 0 and is passed over.
    const uint32_t ricevuta = r.Record_ricevuta(), totali = r.Record_totali();
    if (ricevuta == 0 || totali == 0)
        return;
    if (Cambia_stato_contabile(r.Tabella_di(QStringLiteral("TOTFAT")), totali)) {
        // The receipt is read again from its record, because the changed lock decides whether it
        // is read-only and with it the state of fields and buttons.
        Azzera_variabili(true);
        Carica_dati(ricevuta);
    }
}

void TFM_GESRIC::PN_QTADblClick()
{
    Opzioni_ricevuta &o = m_ric->opzioni;
    // Switching the check on is free; switching it off needs the administrator's password.
    if (!o.controllo_giacenza) {
        o.controllo_giacenza = true;
        return;
    }
    if (Richiesta_password_amministratore(QString(),
                                          QStringLiteral("ATTENZIONE !\n\nPer disabilitare il controllo sulla "
                                                         "giacenza\nbisogna inputare la password."),
                                          PSW_AMMINISTRATORE, QString()))
        o.controllo_giacenza = false;
}

void TFM_GESRIC::BTR_OFFICINAClick()
{
    Ricevuta_fiscale &r = *m_ric;
    if (r.Caricato() || r.causale.officina.isEmpty() || !AE_N_LAVOFFIC->isEnabled())
        return;
    const bool tagliandi = r.causale.officina == u"T";
    if (!tagliandi)
        SB_INFO->setPanelText(0, QStringLiteral(" Verifica schede in corso ..."));
    // Without a list the result is 0, handled below like a list closed without a choice.
    const uint32_t rec = Lista_schede ? Lista_schede(tagliandi) : 0;
    if (!tagliandi)
        SB_INFO->setPanelText(0, m_stato);
    Tabella &t = r.Tabella_di(tagliandi ? QStringLiteral("TAGLIAND") : QStringLiteral("OFFICINA"));
    int numero = 0;
    if (rec > 0 && rec <= t.RecCount()) {
        t.Go(rec);
        numero = t.GetInteger("NUMERO");
        // A coupon is accepted when its state begins with one of the letters I, T, P or L.
        // Otherwise the number goes back to 0, and the code below clears the field as if nothing
        // had been chosen.
        if (tagliandi && numero > 0 && !QStringLiteral("ITPL").contains(Campo_maiuscolo(t, "STATO").left(1))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare tagliandi già Ritirati o "
                                            "Annullati."));
            numero = 0;
        }
    }
    // Taking the sheet can fail even for one just chosen from the list; the field is then emptied
    // like after no choice. On success the record is read from the receipt, as when the number is
    // typed.
    if (numero > 0 && r.Prendi_scheda(numero)) {
        AE_N_LAVOFFIC->setValue(numero);
        Carica_dati_officina(r.Record_scheda());
        return;
    }
    // No coupon was taken, so those held by the receipt are released.
    if (tagliandi)
        r.Rilascia_tagliandi();
    AE_N_LAVOFFIC->clear();
    r.testata.n_lavoffic = 0;
    AE_N_LAVOFFIC->setFocus();
}

void TFM_GESRIC::BTR_CAUSALEClick()
{
    QString descrizione;
    const int r = Cerca_causale_ricevuta(*m_ric, int(AE_CODCAUSA->value()), descrizione, true);
    PN_D_CAUSALE->setText(descrizione);
    // Nothing chosen empties the field and keeps the user on it, since a receipt cannot go on
    // without a causal.
    if (r <= 0) {
        AE_CODCAUSA->clear();
        AE_CODCAUSA->setFocus();
        return;
    }
    AE_CODCAUSA->setValue(r);
    Dati_causale(r);
}

void TFM_GESRIC::BTR_TIPOPAGClick()
{
    Codice_cercato c{.codice = ED_TIPOPAGCAS->text(),
                     .lista = true,
                     .tabella = &m_ric->Tabella_di(QStringLiteral("TAB_TPA")),
                     .filtro_xbase = QStringLiteral("TIPO=\"+\" .AND. \"I\" $ UPPER(GESTOK)"),
                     .filtro_sql = QStringLiteral("TIPO='+' AND (UPPER(GESTOK) LIKE '%I%')")};
    const bool scelto = Cerca_tipo_pagamento_cassa(c) > 0;
    ED_TIPOPAGCAS->setText(scelto ? c.codice_trovato : QString());
    // The kind's account follows the code (none chosen: cleared).
    m_ric->Applica_pagamento(ED_TIPOPAGCAS->text());
    LB_D_TIPOPAGCAS->setText(scelto ? c.descrizione : QString());
    ED_TIPOPAGCAS->setFocus();
}

void TFM_GESRIC::BTR_COMMESSAClick()
{
    if (!AE_COMMESSA->isEnabled())
        return;
    QString descrizione;
    int trovata = 0;
    if (Cerca_commessa(int(AE_COMMESSA->value()), descrizione, trovata, true, nullptr) > 0 && trovata > 0)
        AE_COMMESSA->setValue(trovata);
    // The field is copied in either case: with no choice it still holds the number that was there.
    m_ric->testata.commessa = int(AE_COMMESSA->value());
    AE_COMMESSA->setFocus();
}

void TFM_GESRIC::BTR_INFOCLIClick()
{
    Ricevuta_fiscale &r = *m_ric;
    if (r.Aperto() && r.cliente.record > 0)
        Informazioni_cliente_fornitore(r.Tabella_di(QStringLiteral("CLIENTI")), int(r.cliente.record), true, false);
    if (ED_CLIENTE->isEnabled())
        ED_CLIENTE->setFocus();
}

// Opens the customer's record, -1 for a new one and the present record otherwise, and takes up the
// result. Without a present customer there is nothing to modify.
void TFM_GESRIC::BTR_NEWMODCLIClick(bool nuovo)
{
    Ricevuta_fiscale &r = *m_ric;
    if (!r.Aperto() || !Apri_cliente || !ED_CLIENTE->isEnabled() || (!nuovo && r.cliente.record == 0))
        return;
    const uint32_t corrente = r.cliente.record;
    const int salvato = Apri_cliente(nuovo ? -1 : int(corrente));
    Tabella &clienti = r.Tabella_di(QStringLiteral("CLIENTI"));
    // The record may have just been added by the other window; the refresh lets this table see it
    // before the count is tested.
    clienti.Refresh();
    if (salvato > 0 && uint32_t(salvato) <= clienti.RecCount()) {
        clienti.Go(uint32_t(salvato));
        const int mmcc = clienti.GetInteger("MMCC"), ssss = clienti.GetInteger("SSSS");
        // The customer is applied anew even when it is the same one, so a changed name reaches the
        // header; on a new receipt the list and discounts are shown again too.
        Dati_Cliente(mmcc, ssss);
    } else if (corrente > 0) {
        clienti.Go(corrente);
    }
    ED_CLIENTE->setFocus();
}

void TFM_GESRIC::TB_ORDINIClick()
{
    Ricevuta_fiscale &r = *m_ric;
    // Orders are not offered under a workshop causal, whose lines come from the sheet. The quotes
    // follow the same rule.
    if (!r.Aperto() || r.Sola_lettura() || DBG_FAT->editorOpen() || !r.causale.officina.isEmpty())
        return;
    if (r.testata.mmcc < 1 || r.testata.ssss < 1)
        return;
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Ordini in corso ..."));
    SB_INFO->setPanelText(1, QString());
    const uint32_t rec = Lista_ordini ? Lista_ordini() : 0;
    bool aperto = false;
    if (rec > 0) {
        SB_INFO->setPanelText(0, QStringLiteral(" Verifica dati Ordine in corso"));
        SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
        const ui::LongOperation attesa(QString(), SB_INFO, true);
        // The receipt reports its progress in the status bar just for this call; the second call
        // takes the callbacks off again.
        Passi_stato(true);
        aperto = r.Apri_ordine(rec);
        Passi_stato(false);
    }
    SB_INFO->setPanelText(0, m_stato);
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    if (!aperto)
        return;
    Tabella &p = r.Righe_ordine();
    const double residuo = r.Residuo_ordine();
    // The heading reads number and date from the first row. This is done before the grid is
    // attached, so moving the table does not disturb it.
    p.GoTop();
    PN_ORDINT->setText(QStringLiteral("Ordine n° ") + QString::number(p.GetLong("NUMERO")) + QStringLiteral(" del ") +
                       Data_testo(p.GetDate("DATA")));
    PN_ORDRES->setText(
        residuo == 0 ? QString() : QStringLiteral("€ ") + Importo_testo(residuo, QStringLiteral("@ZE 999.999.999,99")));
    DBG_ORD->attachTable(&p);
    // Set before the page is shown. When another page comes up with this flag off, onChanged takes
    // the picking page for finished and hides it.
    Pagina_laterale = true;
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(dxTS_ORDINE), QStringLiteral("Ordine"));
    PC_DOCUMENTO->setPageVisible(dxTS_ORDINE, true);
    PC_DOCUMENTO->setCurrentPage(dxTS_ORDINE);
    DBG_ORD->setFocus();
}

void TFM_GESRIC::TB_PRELIEVOClick()
{
    Ricevuta_fiscale &r = *m_ric;
    if (!r.Aperto() || DBG_FAT->editorOpen())
        return;
    Lista_prelievo l;
    l.cliente = ED_CLIENTE->text().trimmed();
    // The grid is detached while the list goes through the lines, and afterwards takes the buffer
    // up again.
    DBG_FAT->attachTable(nullptr);
    r.Stampa_prelievo(l);
    DBG_FAT->attachTable(&r.Buffer());
}

void TFM_GESRIC::TB_OFFERTEClick()
{
    Ricevuta_fiscale &r = *m_ric;
    if (!r.Aperto() || r.Sola_lettura() || DBG_FAT->editorOpen() || !r.causale.officina.isEmpty())
        return;
    if (r.testata.mmcc < 1 || r.testata.ssss < 1)
        return;
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Preventivi in corso ..."));
    const uint32_t rec = Lista_preventivi ? Lista_preventivi() : 0;
    if (rec > 0) {
        SB_INFO->setPanelText(0, QStringLiteral(" Caricamento Preventivo in corso ..."));
        DBG_FAT->attachTable(nullptr);
        const int presi = r.Preleva_preventivo(rec);
        DBG_FAT->attachTable(&r.Buffer());
        // A result of 0 or more also shows the header again, since the quote may have changed it;
        // a negative one means it was not taken, and the header stays as it is.
        if (presi >= 0)
            Mostra_testata();
        Aggiorna_totali();
    }
    SB_INFO->setPanelText(0, m_stato);
    DBG_FAT->setFocus();
}

// Connects the receipt's two progress callbacks to the status panels, or takes them off. Calls
// come in pairs, true before a long step and false after it, so that later work does not write
// over the panels.
void TFM_GESRIC::Passi_stato(bool mostra)
{
    Ricevuta_fiscale &r = *m_ric;
    if (mostra) {
        r.stato = [this](const QString &testo) { SB_INFO->setPanelText(0, testo); };
        r.avanzamento = [this](const QString &testo) { SB_INFO->setPanelText(1, testo); };
    } else {
        r.stato = {};
        r.avanzamento = {};
    }
}

// Common end of the picking, taken or given up. The flag goes off before the page changes, because
// onChanging would otherwise ask the question about rows not taken. The page is hidden after the
// lines page has come to the front.
void TFM_GESRIC::Chiudi_prelievo()
{
    DBG_ORD->attachTable(nullptr);
    Pagina_laterale = false;
    PC_DOCUMENTO->setCurrentPage(TS_CORPO);
    PC_DOCUMENTO->setPageVisible(dxTS_ORDINE, false);
    DBG_FAT->reload();
    Aggiorna_totali();
    DBG_FAT->setFocus();
}

void TFM_GESRIC::TB_ORD_PREClick()
{
    if (DBG_ORD->editorOpen()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUscire dall'operazione di inserimento."));
        return;
    }
    // The two texts are saved because Preleva_ordine reports its progress in the same panels.
    const QString stato = SB_INFO->panelText(0), aiuto = SB_INFO->panelText(1);
    DBG_FAT->attachTable(nullptr);
    Passi_stato(true);
    const int presi = m_ric->Preleva_ordine();
    Passi_stato(false);
    DBG_FAT->attachTable(&m_ric->Buffer());
    SB_INFO->setPanelText(0, stato);
    SB_INFO->setPanelText(1, aiuto);
    // A negative result means the rows were not taken: the page stays open with the choices made,
    // so the user can change them. With 0 or more it closes.
    if (presi < 0)
        return;
    Chiudi_prelievo();
}

void TFM_GESRIC::TB_ORD_ESCClick()
{
    if (DBG_ORD->editorOpen()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUscire dall'operazione di inserimento."));
        return;
    }
    // The order is given up here, in place of the question asked on leaving by the tab: Esc is
    // taken as the answer.
    m_ric->Abbandona_ordine();
    Chiudi_prelievo();
}

void TFM_GESRIC::TB_ORD_SELClick()
{
    if (DBG_ORD->editorOpen()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUscire dall'operazione di inserimento."));
        return;
    }
    const int scelta = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nCosa fare ?"), QStringLiteral(" Selezione "),
                                          {QStringLiteral("Seleziona tutti"), QStringLiteral("Diseleziona tutti")});
    const QString stato = SB_INFO->panelText(0), aiuto = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione codici in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere"));
    DBG_ORD->attachTable(nullptr);
    {
        const ui::LongOperation attesa(QString(), SB_INFO, true);
        // The first button selects all rows; any other result deselects them.
        m_ric->Scegli_righe_ordine(scelta == 1);
    }
    DBG_ORD->attachTable(&m_ric->Righe_ordine());
    DBG_ORD->goToRow(0);
    SB_INFO->setPanelText(0, stato);
    SB_INFO->setPanelText(1, aiuto);
}

void TFM_GESRIC::TB_ORD_ARTClick()
{
    if (DBG_ORD->editorOpen()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUscire dall'operazione di inserimento."));
        return;
    }
    const int scelta = Messaggio_pulsanti(
        QStringLiteral("Selezionare il tipo di ordinamento\n"), QStringLiteral("Dettagli Ordine"),
        {QStringLiteral("Inserimento"), QStringLiteral("Codice Articolo"), QStringLiteral("Descrizione Articolo")});
    const QString stato = SB_INFO->panelText(1);
    SB_INFO->setPanelText(1, QStringLiteral(" attendere prego ..."));
    Tabella &p = m_ric->Righe_ordine();
    DBG_ORD->attachTable(nullptr);
    // The buttons count from 1 and the receipt's orders from 0: 2 becomes 1 (article code), 3
    // becomes 2 (description), and anything else is 0, the order of entry.
    m_ric->Ordina_prelievo(scelta == 2 ? 1 : scelta == 3 ? 2 : 0);
    DBG_ORD->attachTable(&p);
    DBG_ORD->goToRow(0);
    SB_INFO->setPanelText(1, stato);
}

// Sees the keys of the whole form before the base class; true means the key has been used up.
bool TFM_GESRIC::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The picking grid's own keys, before the frame's.
    if ((w == DBG_ORD || DBG_ORD->isAncestorOf(w)) && e->modifiers() == Qt::NoModifier) {
        if (Tasto_ignorato_griglia(e->key()))
            return true;
        switch (e->key()) {
        case Qt::Key_F8:
            if (!DBG_ORD->editorOpen())
                TB_ORD_ARTClick();
            return true;
        case Qt::Key_F9:
            if (!DBG_ORD->editorOpen())
                TB_ORD_PREClick();
            return true;
        case Qt::Key_Escape:
            // The first Esc belongs to the open cell and closes its editor; the next one, with no
            // editor open, gives up the order.
            if (DBG_ORD->editorOpen())
                return false;
            TB_ORD_ESCClick();
            return true;
        default:
            break;
        }
    }
    // Enter (Tab) in a header field: its move, the exit's checks on the way.
    const int k = e->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        if (QWidget *a = Campo_dopo_invio(w); a && a->isEnabled() && a->isVisible()) {
            // Both flags are cleared before the focus moves, so that the field being left goes
            // through its exit check. The Tab reason makes a line edit select its text on arrival,
            // so typing replaces it.
            Salta_uscita = false;
            Uscita_gestita = false;
            a->setFocus(Qt::TabFocusReason);
            return true;
        }
    return DocumentForm::inputKeyDown(w, e);
}

// Gives the field Enter goes to from a header field, or null to leave the step to the base class.
// It depends on the receipt: after the sheet number comes the customer if there is none yet,
// otherwise the payment kind.
QWidget *TFM_GESRIC::Campo_dopo_invio(QWidget *w) const
{
    const Ricevuta_fiscale &r = *m_ric;
    if (w == ED_SIGLA)
        return r.causale.codice > 0 ? static_cast<QWidget *>(ED_CLIENTE) : AE_CODCAUSA;
    if (w == AE_CODCAUSA) {
        // With a workshop causal the next step is left to the base class.
        if (!r.causale.officina.isEmpty())
            return nullptr;
        return CB_DEPOSITO->isEnabled() ? static_cast<QWidget *>(CB_DEPOSITO) : ED_CLIENTE;
    }
    if (w == AE_N_LAVOFFIC)
        return r.testata.ssss == 0 ? ED_CLIENTE : ED_TIPOPAGCAS;
    if (w == AE_COMMESSA)
        return ED_CLIENTE;
    if (w == ED_CLIENTE || w == ED_NOTE)
        return ED_TIPOPAGCAS;
    return nullptr;
}

// Works out and shows the totals without storing the receipt. The buttons are locked meanwhile,
// and each panel gets its earlier text back at the end.
void TFM_GESRIC::Totale_documento()
{
    Ricevuta_fiscale &r = *m_ric;
    if (!r.Aperto())
        return;
    if (r.Buffer().RecCount() == 0) {
        r.Totale_documento(); // says the lines are missing
        return;
    }
    TB_TASTI->setEnabled(false);
    const QString secondo = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Calcolo Totale Documento in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    // The header is read first, so that discounts changed but not yet taken up count in the
    // totals.
    Leggi_testata();
    Totali_ricevuta T;
    {
        ui::BusyCursor cursore;
        T = r.Totale_documento();
    }
    // No rows means there is nothing to show, and the summary does not open.
    if (!T.righe.empty()) {
        Riepilogo_totali righe;
        // A row without text is a spacer: its amount is passed as 0, so no figure depends on it.
        for (const Riga_totale_ricevuta &x : T.righe)
            righe.riga(x.testo, x.testo.isEmpty() ? 0 : x.importo, x.segno);
        Apri_riepilogo_totali(righe);
    }
    SB_INFO->setPanelText(1, secondo);
    SB_INFO->setPanelText(0, m_stato);
    TB_TASTI->setEnabled(true);
}

} // namespace vorn
