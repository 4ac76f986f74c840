/*
 * Runs the customer order form: builds its pages, moves values between the fields and the order
 * object, and checks what is typed. The order object m_ord holds the header, the causal, the
 * customer and the buffer of lines shown by the grid, which is detached while the buffer is reset
 * or saved. Header fields act when left, in Uscita_campo; a cell passes Controlla_cella before it
 * is written and Dopo_scrittura afterwards, with flags such as m_componenti carrying news from one
 * to the other. Some methods of the base OrderDocumentForm stand here too and reach the order
 * through Documento().
 */
#include "documents/ordini/u_gesorc.h"

#include "documents/comune/colonne_valori.h"
#include "documents/comune/griglia_righe.h"
#include "documents/ordini/strumenti_gesorc.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/fido.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/righe_digitate.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/controlli_personalizzati.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/interfaccia/riepilogo_totali.h"
#include "lib/magazzino/controlli_riga_movimento.h"
#include "lib/ordini/stampa_ordini.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"

#include <QAbstractButton>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

namespace vorn {

TFM_GESORC *FM_GESORC = nullptr;

namespace {

const QStringList kStatiOrdine{QStringLiteral("Inserito"), QStringLiteral("Parzialmente Evaso"),
                               QStringLiteral("Evaso")};

} // namespace

// The order of the steps counts. The order object is made before the body, because the grid and
// the callbacks use its buffer and causal. The tools and the down-payment page are installed after
// the pages they hook into, and the "Email" tab can be moved only once the down-payment page is
// there.
TFM_GESORC::TFM_GESORC(QWidget *owner)
    : OrderDocumentForm(owner, QStringLiteral("FM_GESORC"), QStringLiteral(" Gestione Ordini Clienti")),
      m_ord(std::make_unique<Ordine_cliente>())
{
    Righe_da_tastiera = true;
    // The order reports progress through these callbacks: the document's into the first panel of
    // the status bar, the lines' into the second.
    m_ord->avanzamento = [this](const QString &testo) { SB_INFO->setPanelText(0, testo); };
    m_ord->avanzamento_righe = [this](const QString &testo) { SB_INFO->setPanelText(1, testo); };
    resize(920, 698);
    PC_DOCUMENTO->setFlatTabsOnLeft();
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_DATI), QStringLiteral("Dati documento"));
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_CORPO), QStringLiteral("Dettaglio documento"));
    TB_EXIT->setText(QStringLiteral(" Uscita"));
    // The order goes by object name and includes buttons made further on, such as TB_ABILITA below
    // and TB_PRELIEVO in Installa_strumenti_ordine. A button renamed there must be renamed here
    // too.
    Ordina_pulsanti({QStringLiteral("TB_EXIT"), QStringLiteral("TB_PULIZIA"), QStringLiteral("TB_CONF"),
                     QStringLiteral("TB_EMAIL"), QStringLiteral("TB_TOTALE"), QStringLiteral("TB_IMPORTA"),
                     QStringLiteral("TB_ABILITA"), QStringLiteral("TB_ELIMINA"), QStringLiteral("TB_PRELIEVO"),
                     QStringLiteral("TB_RISTAMPA")});
    TB_PULIZIA->setText(QStringLiteral(" F4 - Pulizia"));
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_CONF->setText(QStringLiteral(" F10 - Salva"));
    TB_TOTALE->setText(QStringLiteral(" F8 Totali"));
    TB_ELIMINA->setText(QStringLiteral(" Elimina"));
    Pulsante_email([this] { TB_CONFClick(true); });
    TB_EMAIL->setToolTip(QStringLiteral("F11 - Conferma l'Ordine e attiva l'invio della Email"));
    TB_ABILITA = Aggiungi_pulsante(QStringLiteral(" Abilita modifica"), QStringLiteral("TB_ABILITA"));
    TB_RISTAMPA = Aggiungi_pulsante(QStringLiteral(" Ristampa ordine"), QStringLiteral("TB_RISTAMPA"));
    TB_RISTAMPA->setToolTip(QStringLiteral("Esegue la ristampa del documento senza tenere conto \r\n"
                                           "delle eventuali variazioni effettuate"));
    QObject::connect(TB_RISTAMPA, &QAbstractButton::clicked, this, [this] { TB_RISTAMPAClick(); });
    Crea_pulsante_costi(QStringLiteral(" F8 - Calcolo costo Trasporto, Cobat ...."));
    Crea_pulsante_terminale();
    TB_IMPORTA = Aggiungi_pulsante(QStringLiteral(" Importa da Excel"), QStringLiteral("TB_IMPORTA"));
    TB_IMPORTA->setToolTip(QStringLiteral("Importa i dati da Foglio Excel"));
    QObject::connect(TB_IMPORTA, &QAbstractButton::clicked, this, [this] { TB_IMPORTAClick(); });
    QObject::connect(TB_EMAIL, &QAbstractButton::clicked, this, [this] {
        if (TB_CONF->isEnabled() && TB_CONF->isVisible())
            TB_CONFClick(true);
    });
    QObject::connect(TB_ABILITA, &QAbstractButton::clicked, this, [this] { TB_ABILITAClick(); });

    auto *modulo = new QFormLayout;
    Pagina_dati()->addLayout(modulo);
    AE_NUMERO = Riga_numero(modulo, TS_DATI, "AE_NUMERO", "numero");
    AE_NUMERO->setMaxLength(6);
    ME_DATA = Riga_data(modulo, TS_DATI, "ME_DATA", "data");
    ED_SIGLA_ORD = Riga_testo(modulo, TS_DATI, "ED_SIGLA_ORD", "sigla", 3, true);
    ED_SIGLA_ORD->setToolTip(
        QStringLiteral("Codici particolari :\r\nIND - La % provvigione agente, nell'articolo selezionato, sarà "
                       "calcolata a metà\r\nANN - La % provvigione agente, nell'articolo selezionato, non verrà "
                       "calcolata"));
    auto *testata = new QHBoxLayout;
    modulo->addRow(testata);
    {
        auto [g, f] = Cornice_campi(testata, TS_DATI, nullptr, "CAUSALE");
        AE_CODCAUSA = Riga_numero(f, g, "AE_CODCAUSA", "codice");
        AE_CODCAUSA->setMaxLength(3);
        PN_D_CAUSALE = Riga_etichetta(f, g, "PN_D_CAUSALE");
    }
    {
        // The state is shown in words; its combo stays hidden.
        auto [g, f] = Cornice_campi(testata, TS_DATI, nullptr, "STATO ORDINE");
        CB_STATO = new ui::ComboBox(g, QStringLiteral("CB_STATO"));
        CB_STATO->addItems(kStatiOrdine);
        CB_STATO->setEnabled(false);
        CB_STATO->hide();
        PN_D_STATO = Riga_etichetta(f, g, "PN_D_STATO");
    }

    Crea_pannello_cliente();
    Crea_carta_fedelta();

    auto [dati, fd] = Pagina_interna("dxTE_DATI", " dati documento ");
    Crea_listino(dati, fd);
    AE_SCONTO1 = Riga_numero(fd, dati, "AE_SCONTO1", "Sconto n° 1 e 2", 2);
    AE_SCONTO1->setMaxLength(5);
    AE_SCONTO2 = Riga_numero(fd, dati, "AE_SCONTO2", "", 2);
    AE_SCONTO2->setMaxLength(5);
    auto *fornitore_consegna = new QHBoxLayout;
    fd->addRow(fornitore_consegna);
    {
        auto [g, f] = Cornice_campi(fornitore_consegna, dati, nullptr, "Ordine Fornitore");
        AE_NUMRFOR = Riga_numero(f, g, "AE_NUMRFOR", "Numero");
        AE_NUMRFOR->setMaxLength(6);
        ME_DATRFOR = Riga_data(f, g, "ME_DATRFOR", "Data");
    }
    {
        auto [g, f] = Cornice_campi(fornitore_consegna, dati, nullptr, "   Date di Consegna");
        ME_DATACON = Riga_data(f, g, "ME_DATACON", "Prevista");
        ME_DATAULT = Riga_data(f, g, "ME_DATAULT", "Ultima");
    }
    Righe_pagamento_agente(fd, dati);
    auto *commessa_preventivo = new QHBoxLayout;
    fd->addRow(commessa_preventivo);
    {
        auto [g, f] = Cornice_campi(commessa_preventivo, dati, nullptr, "COMMESSA");
        AE_COMMESSA = Riga_numero(f, g, "AE_COMMESSA", "numero");
        AE_COMMESSA->setMaxLength(7);
    }
    AE_NUMTRA = Riga_numero(fd, dati, "AE_NUMTRA", "Riferimento Trasferta");
    AE_NUMTRA->setMaxLength(6);
    {
        auto [g, f] = Cornice_campi(commessa_preventivo, dati, "PN_PREVENTIVO", "PREVENTIVO CLIENTE");
        AE_OFFNUM = Riga_numero(f, g, "AE_OFFNUM", "numero");
        AE_OFFNUM->setMaxLength(6);
        ME_OFFDAT = Riga_data(f, g, "ME_OFFDAT", "data");
    }
    // Shown and reached by Enter, never typed: the quote's own date.
    ME_OFFDAT->setReadOnly(true);
    ED_NOTE = Riga_testo(fd, dati, "ED_NOTE", "Note", 50);
    auto [dest, fdest] = Crea_destinatario();
    ED_REFERENTE = Riga_testo(fdest, dest, "ED_REFERENTE", "Referente", 80);
    Pagina_dati()->addWidget(dxTE_DOCUMENTO, 1);
    // Lines.
    Crea_righe([this] {
        Imposta_griglia();
        Imposta_ricerche();
    });
    Crea_uscite();
    Email.Titolo(QStringLiteral("per l'invio della Conferma Ordine"));
    Crea_modelli(true);
    // Gives the order the two delivery fields as they stand on screen when it asks, without
    // waiting for Leggi_testata to copy the header.
    m_ord->destinazione_digitata = [this] { return std::pair{ED_INDIR_CONS->text(), ED_CAPLO_CONS->text()}; };
    // After the header's checks: the addresses of an F11 save, then the
    // firm's own checks.
    m_ord->controlli_form = [this] {
        if (m_salva_con_email && m_area_pdf && !Email.Controlla(PC_DOCUMENTO, m_invia_email, m_invia_pec))
            return false;
        return Controlli_personalizzati(this, QStringLiteral("ORDINI_CLIENTI"), QStringLiteral("CONTROLLI"));
    };
    // The default kind is read when the line is made, so a causal changed in the meantime counts
    // for the next new line.
    DBG_ORD->newRow = [this](Table &t) { t.ReplaceString("TIPO", m_ord->causale.tipo_predefinito); };
    // Ctrl+Insert: a blank line before the current one.
    Inserimento_righe_griglia(*DBG_ORD, m_ord->Buffer(), 6);
    Collega_righe();
    // Follow-up of a cell already written. The buffer is placed on record r first, because the
    // cell's check may have left it on another record.
    DBG_ORD->Dopo_scrittura = [this](uint32_t r, const QString &campo) {
        Tabella &b = m_ord->Buffer();
        b.Go(r);
        if (campo == u"ARTICOLO") {
            // Articolo_riga raises this flag when several articles were chosen. It is taken and
            // lowered in one step, even if the article's data are then refused, so it cannot act
            // on a later line.
            const bool altri = std::exchange(Altri_scelti, false);
            // True only around dati_articolo, which thereby knows that the code comes from the
            // keyboard; left on, it would affect later calls.
            m_ord->codice_digitato = true;
            const bool preso = m_ord->dati_articolo(false, true);
            m_ord->codice_digitato = false;
            if (preso && altri)
                Altri_articoli_scelti(r);
        }
        // Avvisi_quantita asks for the components during the check, but they are added only here,
        // when the quantity they depend on is in the buffer. The flag is lowered first so that
        // they are added once.
        if (campo == u"QTAORD" && m_componenti) {
            m_componenti = false;
            Componenti_riga(b.GetDouble("QTAORD"));
        }
        if (campo == u"PREZZO" || campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST") {
            // A warning only: the binding check with the markup is the save's.
            Controllo_prezzo_minimo(m_ord->Tabella_di(QStringLiteral("ARTICOLI")),
                                    &m_ord->Tabella_di(QStringLiteral("TAB_CLS")), {.riga = Prezzo_della_riga(b)});
            b.Go(r);
        }
    };
    Installa_strumenti_ordine(*this);
    Installa_acconti(*this);
    // The "Email" page, made with the header, stands after the down payments.
    PC_DOCUMENTO->tabBar()->moveTab(PC_DOCUMENTO->indexOf(Email.TS_EMAIL), PC_DOCUMENTO->indexOf(dxTS_ACCONTI));
    Crea_pagina_prodotti();
    setStayOnTop(true);
}

TFM_GESORC::~TFM_GESORC()
{
    Chiudi_istanza(FM_GESORC);
}

Ordine_cliente &TFM_GESORC::Ordine()
{
    return *m_ord;
}

// The same object as Ordine(), seen as a general customer document: the base form's methods reach
// the buffer and the tables through this one.
Documento_cliente &TFM_GESORC::Documento() const
{
    return *m_ord;
}

void TFM_GESORC::Leggi_opzioni()
{
    IniFile ini;
    Leggi_opzioni_comuni(u'U', "M_GESORC.ini", "Ordini_Clienti.ini", ini);
    Codici_articolo_da_magazzino();
    const QString attiva = QStringLiteral("ATTIVA");
    // These switches are on at exactly 1; another number leaves them off. ARTFAT instead keeps its
    // number, and a value above 0 shows TB_CLIART.
    m_utesig = ini.readInteger(attiva, QStringLiteral("UTESIG")) == 1;
    Qta_campagna = ini.readInteger(attiva, QStringLiteral("QTACAMPAGNA")) == 1;
    m_importa_excel = ini.readInteger(attiva, QStringLiteral("IMPORT ORDINI")) == 1;
    m_ord->ordina_righe = ini.readInteger(attiva, QStringLiteral("ORDDET")) == 1;
    m_componenti_msg = ini.readInteger(attiva, QStringLiteral("COMPONENTI MSG")) == 1;
    m_pezzi_minimi = ini.readInteger(attiva, QStringLiteral("CONTROLLO PEZZI MINIMI")) == 1;
    m_genera_pdf = ini.readInteger(attiva, QStringLiteral("GENERAPDF")) == 1;
    m_firma = ini.readInteger(attiva, QStringLiteral("FIRMA")) == 1;
    Articoli_fatturati = ini.readInteger(attiva, QStringLiteral("ARTFAT"));
    TB_CLIART->setVisible(Articoli_fatturati > 0);
}

bool TFM_GESORC::Apri_tabelle()
{
    if (!Apri_documento(DBG_ORD, *m_ord))
        return false;
    // Reached only with the tables open; a failed opening leaves by the return above.
    Imposta_colori_taglie();
    return true;
}

// Starts an empty order and undoes the locks set by Carica_dati: causal, quote, customer and
// search buttons become usable again. With completo the typed fields and the email page are
// cleared too, and the focus goes to the causal.
void TFM_GESORC::Azzera_variabili(bool completo)
{
    Chiudi_prodotti();
    // The grid is released before Nuovo resets the buffer it shows.
    DBG_ORD->attachTable(nullptr);
    m_ord->Nuovo();
    if (completo) {
        Pulisci_campi(ME_DATA, false, true);
        Email.Azzera();
    }
    Email.CY_EMA_1->setChecked(true); // a new order goes out by mail unless unticked
    CB_STATO->setCurrentIndex(0);
    AE_CODCAUSA->setEnabled(true);
    Pannello_preventivo(*this, true);
    for (QWidget *b : {BTR_NUMERO, BTR_CAUSALE, BTR_PAGAMENTO, BTR_AGENTE})
        b->setVisible(true);
    BTR_NEWCLI->setEnabled(true);
    Blocca_cliente_caricato(false);
    // The sign starts as the first three characters of the user's code, the length the field
    // accepts: ABCDE gives ABC.
    if (m_utesig)
        ED_SIGLA_ORD->setText(Sessione_corrente().Codice_utente.left(3).trimmed());
    TB_IMPORTA->setVisible(m_importa_excel);
    Mostra_stato();
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_GRUPPI), QString());
    Azzera_comuni(QStringLiteral(" Inserimento. N° Ordine disponibile : "));
    TB_RISTAMPA->setVisible(false); // nothing stored to print again yet
    if (completo)
        AE_CODCAUSA->setFocus();
}

void TFM_GESORC::Pulsanti_testata(bool testata)
{
    // The two buttons exclude each other: importing is for a new order, unlocking for a loaded one
    // whose changes are blocked. Away from the header both are hidden.
    TB_IMPORTA->setVisible(testata && !Caricato && m_importa_excel);
    TB_ABILITA->setVisible(testata && Caricato && m_ord->Modifica_bloccata());
}

void TFM_GESORC::Blocca_cliente_caricato(bool bloccato)
{
    // Read-only rather than disabled, so the focus can still enter the fields and their text can
    // be selected.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{AE_MMCC, AE_SSSS, ED_CLIENTE})
        e->setReadOnly(bloccato);
    // The cast gives the braced list a single element type, which the loop needs in order to
    // deduce it.
    for (QWidget *w : {BTR_CLIENTE, BTR_MODCLI, static_cast<QWidget *>(ED_CFIDELITY)})
        w->setEnabled(!bloccato);
}

void TFM_GESORC::Mostra_stato()
{
    // The letter's position in "IPE" is the index of the state in words: P is found at 1 and shows
    // "* Parzialmente Evaso *". An unknown letter gives -1 and an empty state is tested apart;
    // both fall back to index 0, "Inserito".
    const qsizetype i = QStringLiteral("IPE").indexOf(m_ord->testata.stato);
    CB_STATO->setCurrentIndex(i >= 0 && !m_ord->testata.stato.isEmpty() ? int(i) : 0);
    PN_D_STATO->setText(QStringLiteral("* ") + CB_STATO->currentText() + QStringLiteral(" *"));
}

// Run when the lines page is left, so that the state in the header follows the quantities just
// changed in the buffer.
void TFM_GESORC::Stato_dalle_righe()
{
    m_ord->testata.stato = m_ord->Stato_righe();
    Mostra_stato();
}

// Applies a causal to the order and shows it. A refused code empties the field, takes the focus
// back there and returns false, so the caller must not go on as if a causal were in force.
bool TFM_GESORC::Dati_causale(int codice)
{
    if (!m_ord->Applica_causale(codice)) {
        AE_CODCAUSA->clear();
        PN_D_CAUSALE->clear();
        AE_CODCAUSA->setFocus();
        return false;
    }
    AE_CODCAUSA->setValue(codice);
    PN_D_CAUSALE->setText(m_ord->causale.descrizione);
    // The frame column is shown only where the causal admits lines of kind M.
    DBG_ORD->setColumnVisible(DBG_ORD->columnByName(QStringLiteral("DBG_ORDTELAIO")),
                              m_ord->causale.tipi_riga.contains(u'M'));
    // The causal may bring its own job, which is shown on a new order only. A loaded order keeps
    // the job it was stored with.
    if (!Caricato) {
        if (m_ord->testata.commessa > 0)
            AE_COMMESSA->setValue(m_ord->testata.commessa);
        else
            AE_COMMESSA->clear();
    }
    return true;
}

// Applies the customer at that CLIENTI record to the order, then shows it. Without completo it
// stops after the name and the email addresses. False means that the customer was refused or that
// the check on overdue amounts did not pass.
bool TFM_GESORC::Dati_Cliente(uint32_t record, bool completo)
{
    Ordine_cliente &o = *m_ord;
    if (!o.Applica_cliente(record, completo)) {
        Cliente_rifiutato();
        return false;
    }
    Mostra_cliente();
    Email.Indirizzi(o.Tabella_di(QStringLiteral("CLIENTI")));
    if (!completo)
        return true;
    Tabella &c = o.Tabella_di(QStringLiteral("CLIENTI"));
    // A new order drops the quote shown and takes the customer's defaults; a loaded one keeps its
    // stored values.
    if (!Caricato) {
        AE_OFFNUM->clear();
        ME_OFFDAT->clear();
        Mostra_predefiniti_cliente();
    }
    // Back on the customer's record, since the calls above may have moved the table that the
    // checks below read.
    c.Go(record);
    Controllo_partita_iva();
    Avvisi_cliente(record, Lettera_cliente);
    // Credit display.
    QString testo;
    int giorni = 0;
    Mostra_fido(record, giorni, testo);
    // The days and the text filled in by the credit display decide here. A refusal stops before
    // the customer's price list is applied.
    if (!Controllo_scaduto(giorni, testo))
        return false;
    if (!Caricato)
        Listino_del_cliente();
    ED_CLIENTE->setFocus();
    return true;
}

void TFM_GESORC::exitEdit(QWidget *w)
{
    // A date is completed and checked on every exit, and always runs its
    // field's checks.
    if (auto *d = dynamic_cast<ui::DateEdit *>(w)) {
        Uscita_gestita = false;
        Completa_data_digitata(d);
    }
    DocumentForm::exitEdit(w);
}

// Acts on the field just left. Several branches first compare the typed value with the one in the
// order and return when they agree, so that walking through the header with Enter neither repeats
// a lookup nor overwrites stored values. The order of the branches matters: Cerca_cliente_digitato
// says whether the field was its own, and the ones below it are reached only when it was not.
void TFM_GESORC::Uscita_campo(QWidget *w)
{
    Ordine_cliente &o = *m_ord;
    if (w == AE_CODCAUSA) {
        // The causal in force goes on; an unknown code or 0 opens the list.
        const int c = int(AE_CODCAUSA->value());
        if (c != 0 && c == o.causale.codice)
            return;
        QString descrizione;
        // The same condition is passed twice, with double and with single quotes around the value,
        // so both texts must be changed together. A causal found with a blank description is
        // treated as not found and opens the list.
        const int r = Cerca_causale(c, descrizione, false, &o.Tabella_di(QStringLiteral("CAUSAMAG")),
                                    QStringLiteral("UPPER(TIPO)=\"O\""), QStringLiteral("UPPER(TIPO)='O'"));
        if (r > 0 && !descrizione.trimmed().isEmpty())
            Dati_causale(r);
        else
            BTR_CAUSALEClick();
        return;
    }
    if ((w == AE_NUMERO || w == ME_DATA) && !Caricato && AE_NUMERO->value() > 0 && ME_DATA->date().isValid()) {
        // The number and date of a stored order load it.
        Tabella &t = o.Tabella_di(QStringLiteral("ORDCLI"));
        // Refreshed first, so that an order stored meanwhile from elsewhere is found. The key must
        // match the first index: the number in six places, then the date in eight digits, 14
        // characters in all. With no match the new order simply goes on.
        t.Refresh();
        t.SetOrder(1);
        if (t.Seek(Numero_con_spazi(int(AE_NUMERO->value()), 6) + ME_DATA->date().toString(QStringLiteral("yyyyMMdd"))))
            Carica_dati(t.RecNo());
        return;
    }
    if (w == AE_MMCC) {
        // Another code empties the customer before its sub-account is typed.
        const int mmcc = int(AE_MMCC->value());
        // The same code keeps the customer; another one, or 0, removes it both from the order and
        // from the labels, so the old customer's data cannot remain beside a new code.
        if (mmcc > 0 && mmcc == o.testata.mmcc)
            return;
        o.testata.mmcc = mmcc;
        o.testata.ssss = 0;
        o.cliente = {};
        AE_SSSS->clear();
        ED_CLIENTE->clear();
        for (QLabel *l : {LB_D_RAGIONE, LB_D_INDIRIZZO, LB_D_TELEFONI, LB_D_SCADUTO, LB_D_OLDFATDAINC})
            l->clear();
        return;
    }
    // The sub-account or the name: found, or chosen in the customer list.
    if (Cerca_cliente_digitato(w, true))
        return;
    if (w == AE_PAGAMENTO) {
        // The payment in force keeps its discount (a loaded order's as stored).
        const int codice = int(AE_PAGAMENTO->value());
        if (codice != 0 && codice == o.testata.pagamento)
            return;
        Scegli_pagamento(codice, false);
        // A payment still at 0 after the choice means that the code was not accepted. The typed
        // code is put back in the field and the list opens; a typed 0 opens nothing here.
        if (codice > 0 && o.testata.pagamento == 0) {
            AE_PAGAMENTO->setValue(codice);
            Lista_pagamenti();
        }
        return;
    }
    if (w == AE_CODAGE) {
        Uscita_agente_digitato();
        return;
    }
    if (w == AE_COMMESSA) {
        const int numero = int(AE_COMMESSA->value());
        if (numero == o.testata.commessa)
            return;
        QString descrizione;
        int trovata = 0;
        const bool esiste = Cerca_commessa(numero, descrizione, trovata, false, nullptr) > 0;
        // An unknown job leaves 0 in the order, and the list opens so that one can be chosen.
        // Typing 0 does not open the list.
        o.testata.commessa = esiste ? std::max(trovata, 0) : 0;
        if (numero != 0 && !esiste)
            Lista_commesse();
        return;
    }
    if (w == AE_NUMTRA) {
        Uscita_trasferta();
        return;
    }
    if (w == ED_CFIDELITY)
        Uscita_cfidelity();
    if (w == AE_OFFNUM)
        Uscita_numero_preventivo(*this);
}

// True means that the key has been dealt with here. The tests run from the particular to the
// general: Enter from certain header fields, the article page, the down-payment page, the function
// keys, and last the base form. Moving a test up would take keys away from the pages below it.
bool TFM_GESORC::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Enter (or Tab) from some header fields goes on where the work goes on.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The key pad's Enter counts like the main one, since its modifier is masked out above. A
        // target that is missing or disabled lets Enter follow its usual way.
        const QString dopo = Campo_dopo_invio(w);
        QWidget *t = dopo.isEmpty() ? nullptr : findChild<QWidget *>(dopo);
        if (t && t->isEnabled()) {
            // The base handles the key first, with whatever it does on leaving the field; the
            // focus is moved afterwards, so that this destination wins over the base's.
            DocumentForm::inputKeyDown(w, e);
            Focus(dopo);
            return true;
        }
    }
    // The function keys tested with this count only without modifiers; with Shift, for example,
    // they go on to the tests further down.
    const bool solo = e->modifiers() == Qt::NoModifier;
    if (DBG_ART == w || DBG_ART->isAncestorOf(w))
        return Tasto_prodotti(e);
    if (DBG_ACC == w || DBG_ACC->isAncestorOf(w)) {
        // The down-payment page: F4 clears, F9 back; no saving from here.
        const bool riposo = !DBG_ACC->editorOpen();
        switch (e->key()) {
        case Qt::Key_F4:
            DBG_ACC->setFocus();
            Azzera_variabili(true);
            return true;
        case Qt::Key_F9:
            if (riposo && solo && Vai_al_corpo(false))
                Focus(QStringLiteral("ED_SIGLA_ORD"));
            return true;
        case Qt::Key_F10:
        case Qt::Key_F11:
            return true;
        // Other keys return at once as not handled: on this page they do not reach the shortcuts
        // below nor the base form.
        default:
            return false;
        }
    }
    if (e->key() == Qt::Key_F2 && solo && PC_DOCUMENTO->currentWidget() == TS_DATI) {
        ED_CFIDELITY->setFocus();
        return true;
    }
    if (e->key() == Qt::Key_F7 && solo) {
        const bool righe = DBG_ORD == w || DBG_ORD->isAncestorOf(w);
        // From the lines the page opens only with no cell editor open; elsewhere the tool bar must
        // be enabled and the groups page not in view. The key is consumed even when nothing opens.
        if (righe ? !DBG_ORD->editorOpen() : TB_TASTI->isEnabled() && PC_DOCUMENTO->currentWidget() != TS_GRUPPI)
            Pagina_acconti(*this);
        return true;
    }
    if (e->key() == Qt::Key_F5 && solo && (DBG_ORD == w || DBG_ORD->isAncestorOf(w))) {
        Componenti_ordine(*this);
        return true;
    }
    if (e->key() == Qt::Key_F12 && solo && (DBG_ORD == w || DBG_ORD->isAncestorOf(w))) {
        // The customer's products, where the form shows their button.
        auto *b = findChild<QAbstractButton *>(QStringLiteral("TB_CLIART"));
        if (!DBG_ORD->editorOpen() && b && b->isVisible() && b->isEnabled())
            b->click();
        return true;
    }
    if (e->key() == Qt::Key_F6 && e->modifiers() == Qt::NoModifier && (DBG_ORD == w || DBG_ORD->isAncestorOf(w))) {
        Gruppi_ordine(*this);
        return true;
    }
    if (e->key() == Qt::Key_Escape && (DTL_GRUPPI == w || DTL_GRUPPI->isAncestorOf(w))) {
        PC_DOCUMENTO->userChange(PC_DOCUMENTO->indexOf(TS_CORPO));
        return true;
    }
    // F4 clears the order from the lines too, an open cell editor included.
    if (Pulizia_dalle_righe(w, e))
        return true;
    return DocumentForm::inputKeyDown(w, e);
}

// The object name of the field where Enter should land, or an empty string to keep the usual
// order. inputKeyDown looks the name up among the form's children, so a name that matches no field
// also falls back to the usual order.
QString TFM_GESORC::Campo_dopo_invio(QWidget *w) const
{
    if (w == ED_SIGLA_ORD)
        return QStringLiteral("AE_CODCAUSA");
    if (w == AE_CODCAUSA || w == ME_OFFDAT)
        return QStringLiteral("AE_MMCC");
    if (w == ED_CLIENTE || w == ED_REFERENTE || w == AE_SCONTO2 || w == ME_DATRFOR)
        return QStringLiteral("AE_PAGAMENTO");
    if (w == ED_NOTE)
        return QStringLiteral("ED_DESTI_CONS");
    if (w == AE_COMMESSA && Caricato)
        return QStringLiteral("ED_CLIENTE");
    if (w == ME_DATAULT)
        return QStringLiteral("AE_NUMRFOR");
    if (const QWidget *email = Email.Dopo_invio(w))
        return email->objectName();
    return {};
}

// Copies the typed header into the order just before the save. The quote and the order's state are
// not among the fields copied below, because they change through their own routes: the quote when
// it is chosen or released, the state from the lines.
void TFM_GESORC::Leggi_testata()
{
    Testata_ordine &t = m_ord->testata;
    Leggi_testata_comune(t);
    t.causale = int(AE_CODCAUSA->value());
    t.sigla = ED_SIGLA_ORD->text().trimmed().toUpper();
    t.datacon = ME_DATACON->date();
    t.datault = ME_DATAULT->date();
    t.numrfor = int(AE_NUMRFOR->value());
    t.datrfor = ME_DATRFOR->date();
    t.referente = ED_REFERENTE->text().trimmed();
    t.numtra = int(AE_NUMTRA->value());
}

void TFM_GESORC::Mostra_testata()
{
    const Testata_ordine &t = m_ord->testata;
    AE_NUMERO->setValue(t.numero);
    ME_DATA->setDate(t.data);
    // A header without causal leaves the field as it is instead of showing 0.
    if (t.causale > 0)
        AE_CODCAUSA->setValue(t.causale);
    PN_D_CAUSALE->setText(m_ord->causale.descrizione);
    ED_SIGLA_ORD->setText(t.sigla);
    Mostra_testata_comune(t);
    ME_DATACON->setDate(t.datacon);
    ME_DATAULT->setDate(t.datault);
    AE_NUMRFOR->setValue(t.numrfor);
    ME_DATRFOR->setDate(t.datrfor);
    AE_OFFNUM->setValue(t.offnum);
    ME_OFFDAT->setDate(t.offdat);
    ED_REFERENTE->setText(t.referente);
    AE_NUMTRA->setValue(t.numtra);
    Mostra_pagamento_agente();
    Mostra_stato();
}

// Replaces what the form holds with the stored order at that ORDCLI record. Buttons are off until
// everything is shown. If the record cannot be loaded the form falls back to a new order and
// returns false.
bool TFM_GESORC::Carica_dati(uint32_t record)
{
    Avvia_caricamento();
    Abilita_pulsanti(false);
    const Clessidra clessidra;
    if (!m_ord->Carica_record(record)) {
        Azzera_variabili(true);
        return false;
    }
    Ordine_cliente &o = *m_ord;
    // Set before the display calls, which depend on it: Dati_causale, for one, would otherwise put
    // the causal's job in place of the stored one.
    Caricato = true;
    // The causal is applied before the header is shown, so the stored values are written last and
    // prevail.
    if (o.causale.codice > 0)
        Dati_causale(o.causale.codice);
    Mostra_testata();
    Mostra_codici_letti();
    Mostra_cliente_caricato();
    AE_NUMERO->setEnabled(false);
    ME_DATA->setEnabled(false);
    AE_CODCAUSA->setEnabled(false);
    Pannello_preventivo(*this, false);
    BTR_NUMERO->setVisible(false);
    BTR_CAUSALE->setVisible(false);
    BTR_NEWCLI->setEnabled(false);
    const bool bloccata = o.Modifica_bloccata();
    // The customer stays shown: its information and statement still open.
    Blocca_cliente_caricato(bloccata);
    BTR_PAGAMENTO->setVisible(!bloccata);
    BTR_AGENTE->setVisible(!bloccata);
    // Read-only, not disabled: the focus still goes to the payment.
    for (ui::AlignEdit *w : {AE_PAGAMENTO, AE_SCONTO1, AE_SCONTO2, AE_SCONTOPAG, AE_PROVAGE, AE_CODAGE}) {
        w->setReadOnly(bloccata);
        // Where the user may not change values, the discounts and the commission are disabled; the
        // payment and agent codes stay enabled in either case, read-only if the order is blocked.
        w->setEnabled(!m_novalori || w == AE_PAGAMENTO || w == AE_CODAGE);
    }
    TB_ABILITA->setVisible(bloccata);
    TB_ELIMINA->setVisible(true);
    TB_RISTAMPA->setVisible(true);
    TB_IMPORTA->setVisible(false);
    DBG_ORD->attachTable(&o.Buffer());
    // Kept in a member because the tools write their progress over the same status panel and put
    // this text back when they finish.
    Testo_documento = QStringLiteral(" Modifica Ordine n° ") + QString::number(o.testata.numero) +
                      QStringLiteral(" del ") + o.testata.data.toString(QStringLiteral("dd.MM.yyyy"));
    Stato_documento(Testo_documento);
    Aggiorna_totali();
    Mostra_allegati();
    Abilita_pulsanti(true);
    AE_PAGAMENTO->setFocus();
    return true;
}

void TFM_GESORC::TB_ABILITAClick()
{
    if (!Richiesta_password_amministratore(
            QString(),
            QStringLiteral("ATTENZIONE !\n\nPer attivare la possibilità di modificare alcuni dati\nbisogna inputare la "
                           "password."),
            PSW_AMMINISTRATORE, QString()))
        return;
    // Only the fields listed here are opened again. The payment, its search button and the
    // customer remain locked as Carica_dati left them.
    m_ord->Sblocca_modifica();
    TB_ABILITA->setVisible(false);
    for (ui::AlignEdit *w : {AE_SCONTO1, AE_SCONTO2, AE_SCONTOPAG, AE_PROVAGE, AE_CODAGE})
        w->setReadOnly(false);
    BTR_AGENTE->setVisible(true);
}

// The stored order printed again by the main menu's confirmation reprint:
// what is typed and not saved is dropped, the form starts a new order.
void TFM_GESORC::TB_RISTAMPAClick()
{
    if (!Caricato)
        return;
    // Read before the form is cleared, which empties both fields.
    const int numero = Stringa_in_intero(AE_NUMERO->text());
    const int causale = Stringa_in_intero(AE_CODCAUSA->text());
    // The question about leaving unsaved data is suspended just for this clearing and switched on
    // again at once, so later exits still ask.
    Domanda_uscita_attiva = false;
    Azzera_variabili(true);
    Domanda_uscita_attiva = true;
    // The reprint is a callback that may not be set; the form is then only cleared.
    if (Ristampa)
        Ristampa(numero, causale);
    AE_CODCAUSA->setFocus();
}

// Called once a quote has been taken into the order. The customer's panel is refreshed only if the
// quote brought a customer found in the archive.
void TFM_GESORC::Mostra_preventivo()
{
    Mostra_testata();
    Mostra_codici_letti();
    if (m_ord->cliente.record > 0)
        Mostra_cliente();
    Aggiorna_totali();
}

bool TFM_GESORC::Puo_entrare_corpo()
{
    // The causal is checked first, because the kinds of line allowed and the default kind come
    // from it; then the rest of the header, customer included.
    Ordine_cliente &o = *m_ord;
    if (!Causale_applicata(o.causale.codice, AE_CODCAUSA))
        return false;
    return Testata_pronta(ED_SIGLA_ORD, QStringLiteral("ATTENZIONE ! Selezionare il cliente prima di accedere al "
                                                       "dettaglio del documento"));
}

QWidget *TFM_GESORC::Primo_campo(QWidget *pagina) const
{
    if (pagina == TS_DATI)
        return ED_SIGLA_ORD;
    if (pagina == Email.TS_EMAIL)
        return Email.ED_EMAIL[0];
    return nullptr;
}

// Judges a cell before it is written. False refuses the value; on true the cell gets valore, which
// may have been rewritten on the way. The buffer still holds the old value here, which several
// checks rely on. Fields not treated here go on to Controlla_valori_riga.
bool TFM_GESORC::Controlla_cella(uint32_t r, const QString &campo, QString &valore)
{
    Ordine_cliente &o = *m_ord;
    Tabella &mag = Magazzino_per_riga(r);
    Tabella &b = o.Buffer();
    if (campo == u"TIPO") {
        Controlla_tipo_riga(valore, o.causale.tipi_riga, o.causale.tipo_predefinito);
        // Another kind starts the line anew; the fields tying it to its
        // stored line stay.
        b.Go(r);
        // Typing the same kind again keeps the line's content. The bound FieldCount() - 6 supposes
        // that the fields to be kept stand at the end of the record, so adding fields to the
        // buffer changes what is cleared.
        if (valore != b.GetTrimString("TIPO").toUpper()) {
            Azzera_record(b, r, 0, int(b.FieldCount()) - 6);
            b.Commit();
        }
        return true;
    }
    if (campo == u"TELAIO") {
        Telaio_riga(r, valore);
        return true;
    }
    if (campo == u"DESC")
        return Descrizione_riga(r, valore);
    if (campo == u"ARTICOLO") {
        // An emptied code goes to the lookups like any other.
        valore = valore.trimmed().toUpper();
        if (!Codice_riga_speciale(valore).isEmpty()) {
            // Another code makes the line anew; the fields tying it to its
            // stored line stay.
            b.Go(r);
            // Confirming the same special code leaves the line alone, with its description and
            // values.
            if (valore.trimmed().toUpper() != b.GetTrimString("ARTICOLO").toUpper()) {
                Azzera_record(b, r, 0, int(b.FieldCount()) - 6);
                b.Commit();
            }
            return true;
        }
        QString tipo = b.GetTrimString("TIPO").toUpper();
        // A line without kind is read as the causal's default one. Kind A goes through the full
        // article search, the others are looked up in the archive of their kind.
        if (tipo.isEmpty())
            tipo = o.causale.tipo_predefinito;
        if (tipo == u"A")
            return Articolo_riga(r, valore, mag);
        return Codice_in_archivio(o.Tabella_di(Archivio_tipo_riga(tipo)), valore, true);
    }
    if (campo == u"QTAORD" || campo == u"QTACONS") {
        const double q = Stringa_in_numero(valore);
        const bool ordinata = campo == u"QTAORD";
        if (!Quantita_confermata(q))
            return false;
        // The two quantities hold each other. With 10 ordered and 4 delivered, a delivered
        // quantity of 12 is refused here and an ordered one of 3 further down; delivered may equal
        // ordered.
        if (!ordinata && q > b.GetDouble("QTAORD")) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà Consegnata maggiore della Qtà Ordinata"));
            return false;
        }
        if (q < 0) {
            Mostra_messaggio(
                ordinata ? QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà Ordinata minore di zero")
                         : QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà Consegnata minore di zero"));
            return false;
        }
        // Where the warehouse has "N" in MOD_CON2 only whole quantities pass: 2.5 is refused, 3 is
        // accepted. With no warehouse record decimals are allowed.
        if (!mag.Eof() && mag.GetTrimString("MOD_CON2").toUpper() == u"N" && q != std::floor(q)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
            return false;
        }
        if (ordinata && q < b.GetDouble("QTACONS")) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Qtà Ordinata minore della Qtà Consegnata"));
            return false;
        }
        // Reached only by an accepted quantity, so the warnings and the request for components do
        // not come from a refused one.
        if (ordinata)
            Avvisi_quantita(r, q);
        return true;
    }
    return Controlla_valori_riga(r, campo, valore, mag);
}

// The description of a line without code is a search of its item by
// description; an empty one on a special line (.1, .2, .3, .5) chooses a
// stock comment, whose further texts follow the last line as descriptive
// lines. Any other text is the description.
bool TFM_GESORC::Descrizione_riga(uint32_t r, QString &valore)
{
    Ordine_cliente &o = *m_ord;
    Tabella &b = o.Buffer();
    b.Go(r);
    const QString codice = b.GetTrimString("ARTICOLO");
    if (codice.isEmpty()) {
        QString tipo = b.GetTrimString("TIPO").toUpper();
        // The search takes the kind as a variable and may settle it, so the kind written to the
        // line below is the one it leaves here. Giving up returns no code, and the cell is
        // refused.
        const Voce_riga_cercata v = Cerca_voce_riga_documento(o, tipo, valore.trimmed().toUpper(), true,
                                                              o.causale.tipi_riga, o.causale.tipo_predefinito,
                                                              Tipo_codice_articolo, CB_LISTINO->currentIndex() + 1, 0);
        if (v.codice.isEmpty())
            return false;
        // The chosen code must be in the buffer before dati_articolo, which fills the line from
        // it. If the data are refused, the earlier empty code goes back and the cell is refused as
        // well.
        b.Go(r);
        b.ReplaceString("TIPO", tipo);
        b.ReplaceString("ARTICOLO", v.codice);
        b.Commit();
        o.codice_digitato = true;
        const bool preso = o.dati_articolo(false, true);
        o.codice_digitato = false;
        b.Go(r);
        if (!preso) {
            b.ReplaceString("ARTICOLO", codice);
            b.Commit();
            return false;
        }
        // The cell takes the description found for the item; otherwise the text typed for the
        // search would be written over it.
        valore = b.GetTrimString("DESC");
        DBG_ORD->Righe_aggiunte_dopo_controllo();
        if (v.altri)
            Altri_articoli_scelti(r);
        return true;
    }
    const QString speciale = Codice_riga_speciale(codice);
    // Only an empty text on one of the four listed codes goes on to choose a comment; a typed text
    // is accepted as it stands.
    if (!valore.trimmed().isEmpty() || !QStringList{".1", ".2", ".3", ".5"}.contains(speciale))
        return true;
    // Counted before the choice, so that the grid is told about added lines only when there are
    // some.
    const uint32_t righe = b.RecCount();
    const auto iva = [&o](QString &aliquota) {
        Codice_iva_riga(o.Tabella_di(QStringLiteral("TAB_IVA")), o.cliente.split_payment, o.cliente.iva, aliquota);
    };
    // Each further text becomes a line of its own at the end, of kind V and code .3.
    const auto nota = [&o](const QString &testo) {
        Nuova_riga_ordine n;
        n.tipo = QStringLiteral("V");
        n.articolo = QStringLiteral(".3");
        n.desc = testo;
        o.Aggiungi_riga(n);
    };
    const bool scelto = Commento_riga_speciale(b, iva, nota, valore, "QTAORD");
    b.Go(r);
    if (b.RecCount() != righe)
        DBG_ORD->Righe_aggiunte_dopo_controllo();
    return scelto;
}

// The frame typed on a vehicle line: taken when in stock and free, else
// chosen among the model's available frames; none leaves the line without
// frame, quantity and price. Never refused.
void TFM_GESORC::Telaio_riga(uint32_t r, QString &valore)
{
    Ordine_cliente &o = *m_ord;
    Tabella &b = o.Buffer();
    Tabella &tab_iva = o.Tabella_di(QStringLiteral("TAB_IVA"));
    // Describes the movement to the frame search as an outgoing one towards a customer, with this
    // order's customer and the used-goods settings of causal and warehouse.
    Contesto_riga_movimento c;
    c.cli_for = QStringLiteral("C");
    c.segno = QStringLiteral("-");
    c.usato = o.causale.usato;
    // An order is a document under VAT: a margin-scheme frame is taken only
    // under a used-goods causal.
    c.agg_tf = true;
    c.mmcc = o.testata.mmcc;
    c.ssss = o.testata.ssss;
    Impostazioni_usato(c, o.Tabella_di(QStringLiteral("TAB_MAG")));
    Telaio_scelto t;
    b.Go(r);
    const bool preso = Scegli_telaio_buffer(c, b,
                                            {.mezzitel = o.Tabella_di(QStringLiteral("MEZZITEL")),
                                             .mezzi = o.Tabella_di(QStringLiteral("MEZZI")),
                                             .tab_iva = tab_iva,
                                             .tab_dep = o.Tabella_di(QStringLiteral("TAB_DEP")),
                                             .tab_mag = o.Tabella_di(QStringLiteral("TAB_MAG"))},
                                            valore, t);
    b.Go(r);
    // The frame's VAT code is adapted to the customer before it is stored. The cell then shows the
    // frame actually chosen, which may differ from the typed one.
    if (preso) {
        Codice_iva_riga(tab_iva, o.cliente.split_payment, o.cliente.iva, t.iva);
        if (!t.desc.isEmpty())
            b.ReplaceString("DESC", t.desc);
        b.ReplaceString("IVA", t.iva);
        valore = t.telaio;
    } else {
        valore.clear();
    }
    // A frame is one vehicle, so its quantity is 1. Without a frame quantity, price and the link
    // in RECTEL all return to 0, and no value of an earlier frame survives.
    b.ReplaceDouble("QTAORD", preso ? 1 : 0);
    b.ReplaceDouble("PREZZO", preso ? t.prezzo : 0);
    b.ReplaceDouble("RECTEL", preso ? double(t.record) : 0);
    b.Commit();
}

void OrderDocumentForm::Banda_codici_articolo(int banda)
{
    if (banda != 0)
        return;
    Tipo_codice_articolo = DBG_ORD->Scegli_codice_ricerca(
        QStringLiteral("DBG_ORDARTICOLO"),
        {QStringLiteral("articolo"), QStringLiteral("articolo fornitore"), QStringLiteral("codice ean")});
}

void OrderDocumentForm::Codici_articolo_da_magazzino()
{
    Tabella &mag = Documento().Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    // The warehouse sets which kind of code is searched at first; without a warehouse record it is
    // kind 1.
    Tipo_codice_articolo = DBG_ORD->Codice_ricerca_iniziale(
        mag.Eof() ? 1 : Campo_intero(mag, "CAR_CODI"), QStringLiteral("DBG_ORDARTICOLO"), Didascalie_codice_articolo());
    DBG_ORD->Inizio_righe(mag);
}

bool OrderDocumentForm::Articolo_riga(uint32_t r, QString &valore, Tabella &mag)
{
    // The list when not found, then the substitutes when the warehouse
    // offers them.
    Documento_base &d = Documento();
    Ricerca_articolo_riga ricerca;
    ricerca.articoli = &d.Tabella_di(QStringLiteral("ARTICOLI"));
    ricerca.listini = &d.Tabella_di(QStringLiteral("LISTINI"));
    ricerca.tab_cls = &d.Tabella_di(QStringLiteral("TAB_CLS"));
    ricerca.artagg = &d.Tabella_di(QStringLiteral("ARTAGG"));
    ricerca.tab_mag = &mag;
    ricerca.modo = Tipo_codice_articolo;
    ricerca.listino = CB_LISTINO->currentIndex() + 1;
    ricerca.scelta_multipla = true;
    // The result has three cases: 0 refuses the cell, a positive one is a single article, a
    // negative one means that more were chosen. The last is noted in Altri_scelti, which
    // Dopo_scrittura reads when the first article has been written.
    const int scelto = Cerca_articolo_riga(valore, ricerca);
    Altri_scelti = scelto < 0;
    if (scelto == 0)
        return false;
    d.Buffer().Go(r);
    return true;
}

void OrderDocumentForm::Altri_articoli_scelti(uint32_t r)
{
    // Put off until control returns to the event loop, so that the import does not change the
    // buffer while the grid is still finishing the current cell. The form is the timer's context:
    // if it is destroyed first, the call does not run.
    QTimer::singleShot(0, this, [this, r] {
        // Afterwards the grid returns to the starting line, if that record still exists. Records
        // count from 1 and rows from 0, so record 5 is row 4.
        Importa_righe(Qt::Key_W, false);
        if (r <= Documento_righe().Buffer().RecCount())
            DBG_ORD->goToRow(int(r) - 1, DBG_ORD->currentIndex().column());
    });
}

// The checks shared by order forms on cells other than kind, code and quantity. Controlla_um_iva
// says whether the field was one of its own and leaves the verdict in ok. A field with no rule
// here is accepted.
bool OrderDocumentForm::Controlla_valori_riga(uint32_t r, const QString &campo, QString &valore, Tabella &mag)
{
    Tabella &b = Documento().Buffer();
    b.Go(r);
    bool ok = true;
    if (Controlla_um_iva(campo, valore, ok))
        return ok;
    if (campo == u"IMPORTO" && Stringa_in_numero(valore) > 100000 &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nImporto superiore a 100.000 euro.\n\nSi è sicuri del valore "
                                       "inserito ?"),
                        QStringLiteral(" Verifica "), 292) != Si)
        return false;
    if (campo == u"COLORE" || campo == u"TAGLIA")
        return Colore_taglia_riga(campo, valore);
    if (campo == u"LOTTO") {
        // The lot is rewritten as a plain whole number, so 007 is stored as 7.
        const int n = Stringa_in_intero(valore.trimmed());
        if (n < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire un valore negativo."));
            return false;
        }
        valore = QString::number(n);
        return true;
    }
    if (campo == u"ARRIVATO") {
        if (valore != u"S" && !valore.trimmed().isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nValore errato.\n\nSELEZIONARE :\n\n- per Arrivato "
                                            "digitare \"S\"\n- altrimenti lasciare il campo vuoto"));
            return false;
        }
        return true;
    }
    if (campo == u"NLOTTO" || campo == u"NOTE") {
        valore = valore.trimmed();
        return true;
    }
    const bool prezzo = campo == u"PREZZO";
    const bool sconto = campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST";
    if (prezzo || sconto || campo == u"PROVV") {
        const double n = Stringa_in_numero(valore), vecchio = b.GetDouble(campo.toStdString());
        // With "C" in MODPREZZI a change of price or discount has to be confirmed.
        const bool conferma = !mag.Eof() && mag.GetTrimString("MODPREZZI").toUpper() == u"C";
        if (prezzo && n > 100000 &&
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nPrezzo superiore a 100.000 euro.\n\nSi è sicuri del "
                                           "valore inserito ?"),
                            QStringLiteral(" Verifica "), 292) != Si)
            return false;
        if (sconto && n < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"));
            return false;
        }
        // The field holds up to 99,99: more would be stored as nothing.
        if (sconto && n > 99.99) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto maggiore di 99,99"));
            return false;
        }
        if (campo == u"PROVV" && n < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una % provvigione minore di zero"));
            return false;
        }
        // A price or a discount changed over a value already there is confirmed.
        if (conferma && (prezzo || sconto) && n != vecchio && vecchio != 0) {
            // Going from 10 to 12 asks, while filling in a value that was 0 does not, nor does
            // retyping the same number. Prices are shown with 4 decimals, discounts with 2.
            const int dec = prezzo ? 4 : 2;
            const QString cosa = prezzo ? QStringLiteral("Prezzo") : QStringLiteral("% Sconto");
            const QString testo =
                (prezzo ? QStringLiteral("ATTENZIONE !\n\nConfermi la variazione del prezzo ?\n\n")
                        : QStringLiteral("ATTENZIONE !\n\nConfermi la variazione della % di sconto ?\n\n")) +
                cosa + QStringLiteral(" precedente : ") + Arrotonda_testo(dec, vecchio).trimmed() +
                QStringLiteral("\n") + cosa + QStringLiteral(" impostato : ") + Arrotonda_testo(dec, n).trimmed();
            if (Chiedi_conferma(
                    testo, prezzo ? QStringLiteral(" Variazione Prezzo ") : QStringLiteral(" Variazione % di Sconto "),
                    292) != Si)
                return false;
        }
        // The buffer still has the old value of the cell being checked, so the typed number stands
        // in for that field alone. With a price of 12 typed on a line discounted by 5, the
        // contract check gets 12 and 5.
        auto valore_di = [&](const char *f) { return campo == QLatin1String(f) ? n : b.GetDouble(f); };
        if (!Controllo_contratto(valore_di("PREZZO"), valore_di("SCONTO1"), valore_di("SCONTO2"),
                                 valore_di("SCONTOLIST"), valore_di("PROVV")))
            return false;
        return true;
    }
    return true;
}

bool OrderDocumentForm::Quantita_confermata(double q)
{
    // Up to 100000 included no question is asked; above it the answer decides.
    return q <= 100000 ||
           Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nQuantità superiore a 100.000\n\nSi è sicuri del valore "
                                          "inserito ?"),
                           QStringLiteral(" Verifica "), 292) == Si;
}

// Warns when the quantity is not a whole number of packs and returns the pack size of the line's
// article, which can be 0. It returns -1 when the line is not of kind A or has no usable article
// record; callers stop there.
double OrderDocumentForm::Avviso_confezione(uint32_t r, double q, const QString &testo)
{
    Documento_cliente &o = Documento();
    Tabella &b = o.Buffer();
    b.Go(r);
    const double recart = b.GetDouble("RECART");
    if (b.GetTrimString("TIPO").toUpper() != u"A" || recart < 1)
        return -1;
    Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    Tabella &a = o.Tabella_di(QStringLiteral("ARTICOLI"));
    // RECART is a record number in ARTICOLI; one past the end of the table is dropped instead of
    // being read.
    if (uint32_t(recart) > a.RecCount())
        return -1;
    a.Go(uint32_t(recart));
    const double p = a.GetDouble("PEZZIXCONF");
    if (p > 0 && q > 0 && !mag.Eof() && Campo_maiuscolo(mag, "TIPOVORN") == u"S") {
        // With packs of 10 and a quantity of 25 there are 2 whole packs, 20 is not 25, and the
        // message proposes 20 - 30. A quantity of 30 passes in silence, as does one of a million
        // packs or more.
        const double intere = std::floor(q / p);
        if (intere < 1000000 && q != intere * p)
            Mostra_messaggio(testo + Arrotonda_testo(0, p * intere).trimmed() + QStringLiteral(" - ") +
                             Arrotonda_testo(0, p * (intere + 1)).trimmed());
    }
    return p;
}

// Pack and minimum quantities warn without refusing; the components of the
// last line's composite article follow its first quantity.
void TFM_GESORC::Avvisi_quantita(uint32_t r, double q)
{
    const double p = Avviso_confezione(r, q, QStringLiteral("ATTENZIONE ! Qtà Ordinata errata. DIGITARE : "));
    if (p < 0)
        return;
    Ordine_cliente &o = *m_ord;
    Tabella &b = o.Buffer();
    b.Go(r);
    // Used without repositioning, because Avviso_confezione has just refreshed it and gone to its
    // first record.
    Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
    if (m_pezzi_minimi && p > 0 && q > 0 && p > q)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nQtà minima ordinabile : ") + Arrotonda_testo(0, p).trimmed());
    // The buffer's quantity is still the old one, so 0 there means this is the first one typed.
    // The line must be the last, as the components follow it. "S" in AREASTADO adds them by this
    // route, while "M" leaves them to Componenti_ordine.
    m_componenti = !mag.Eof() && Campo_maiuscolo(mag, "AREASTADO") == u"S" && b.GetDouble("QTAORD") == 0 && q > 0 &&
                   r == b.RecCount();
}

// Saves the order, runs its outputs and starts a new one. The steps depend on each other: the
// header is read from the fields, the sending flags are set before Salva because controlli_form
// uses them, and the form is cleared last because the print still reads the order and some labels.
void TFM_GESORC::TB_CONFClick(bool email)
{
    Ordine_cliente &o = *m_ord;
    if (!Vai_al_corpo(false))
        return;
    Leggi_testata();
    if (o.cliente.record > 0 && o.testata.mmcc == 0) {
        // A customer typed over the applied one and not confirmed.
        o.cliente = {};
    }
    Abilita_pulsanti(false);
    m_area_pdf = Area_pdf_pronta();
    m_salva_con_email = email;
    m_invia_email = m_invia_pec = false;
    // The grid is detached while the order is checked and stored, as the save works on the same
    // buffer.
    DBG_ORD->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Ordine in corso ..."));
    // Noted before the save, so the outputs know whether the order was new whatever happens to
    // Caricato in between.
    const bool nuovo = !Caricato;
    if (!o.Salva()) {
        Salvataggio_fallito();
        return;
    }
    Registrato(QStringLiteral("Ordine"), o.testata.numero, o.testata.data);
    // If the archives do not reopen it ends here, with the order stored but neither printed nor
    // cleared from the screen.
    if (!Riapri_archivi())
        return;
    Uscite_salvataggio(nuovo, email, m_invia_email, m_invia_pec);
    SB_INFO->setPanelText(0, QStringLiteral(" pulizia dati ..."));
    Azzera_variabili(true);
}

void TFM_GESORC::TB_ELIMINAClick()
{
    Ordine_cliente &o = *m_ord;
    if (!Caricato)
        return;
    // The password is asked only when three things hold together: the order is past its first
    // state, its changes are blocked, and the user is not an administrator.
    if (o.testata.stato != u"I" && o.Modifica_bloccata() && !Sessione_corrente().Amministratore &&
        !Richiesta_password_amministratore(
            QString(),
            QStringLiteral("ATTENZIONE !\n\nPer eliminare un ordine parzialmente o totalmente\nevaso bisogna inputare "
                           "la password."),
            PSW_AMMINISTRATORE, QString()))
        return;
    Vai_al_corpo(false);
    dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    // The deletion itself is passed as a callback, to be run by the confirmation step. A false
    // result leaves the form on the order, with its files untouched.
    if (!Conferma_eliminazione(QStringLiteral("Ordine"), QStringLiteral("ED_SIGLA_ORD"), [&o] { return o.Elimina(); }))
        return;
    // Before the form is cleared, while it still holds the order that the files belong to.
    Elimina_file_documento();
    if (Riapri_archivi())
        Azzera_variabili(true);
}

LineDocumentForm::Archivio_copie TFM_GESORC::Archivio() const
{
    return {QStringLiteral("ORDINI_CLIENTI"), QStringLiteral("ordine_cliente"), QStringLiteral("O"),
            QStringLiteral("MAILORDINICLI"), QStringLiteral("ORDINE CLIENTE EMAIL")};
}

Modello_cliente TFM_GESORC::Modello_documento()
{
    return Modello_ordine_cliente(*m_ord);
}

// Gathers what the print needs beyond the order itself. Payment and agent are taken from the
// labels on screen, so this has to run before the form is cleared. The result is kept in
// Pdf_generato.
void TFM_GESORC::Stampa(bool nuovo, bool email)
{
    Ordine_cliente &o = *m_ord;
    Stampa_cliente s;
    s.nuovo = nuovo;
    s.genera_pdf = m_genera_pdf;
    s.firma = m_firma;
    s.email = email;
    Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    // The question on the kind of print depends on the warehouse record; without one it is not
    // asked.
    s.chiedi_tipo = !mag.Eof() && mag.GetInteger("CAUSARICNC") == 1;
    s.pagamento = LB_D_PAGAMENTO->text();
    s.agente = LB_D_AGENTE->text();
    s.commessa = Descrizione_commessa_ordine(*this);
    s.vettore = o.cliente.vettore;
    Pdf_generato = Stampa_ordine_cliente(o, s);
}

// F8: on the line page the charges, elsewhere the totals.
void TFM_GESORC::Totale()
{
    if (Nel_corpo()) {
        if (!DBG_ORD->editorOpen())
            TB_COSTIClick();
        return;
    }
    Totale_documento();
}

void TFM_GESORC::Totale_documento()
{
    Ordine_cliente &o = *m_ord;
    // The cost, markup and margin after the document's rows.
    Mostra_totali(QStringLiteral("Ordine"), true, [&o] {
        const Totali_ordine &t = o.totali;
        Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
        mag.Refresh();
        mag.GoTop();
        // Administrators get the costs in any case, other users only with a capital "S" in
        // ATINPTOT. The rows are added either way; the mark given to them is what changes.
        const bool costi = Sessione_corrente().Amministratore || (!mag.Eof() && mag.GetTrimString("ATINPTOT") == u"S");
        // The note goes on all three rows, because markup and margin are worked out from the same
        // cost and are partial when it is.
        const QString incompleto = t.costo_incompleto ? QStringLiteral(" ( incompleto )") : QString();
        const QString marca = costi ? QStringLiteral("ZT") : QStringLiteral("ZF");
        Riepilogo_totali r;
        r.vuota()
            .riga(QStringLiteral("Totale costo merce") + incompleto, t.costo, marca)
            .riga(QStringLiteral("% di Ricarico") + incompleto, Percentuale_ricarico(2, t.tnet, t.costo), marca)
            .riga(QStringLiteral("% di Margine") + incompleto, Percentuale_differenza_prezzi(2, t.tnet, t.costo),
                  marca);
        return r;
    });
}

void OrderDocumentForm::Crea_pulsante_terminale()
{
    PN_TERMINALE = Aggiungi_pulsante(Didascalia_terminale(), QStringLiteral("PN_TERMINALE"));
    PN_TERMINALE->setToolTip(QStringLiteral("Seleziona il Terminale per l'import dei dati da file"));
    // Without focus of its own, a click on the button does not take the focus away from the field
    // being typed.
    PN_TERMINALE->setFocusPolicy(Qt::NoFocus);
    QObject::connect(PN_TERMINALE, &QAbstractButton::clicked, this, [this] { PN_TERMINALEClick(); });
}

void OrderDocumentForm::Prepara_lavagna(Documento_lavagna &d)
{
    d.codice_esatto = true;
}

void OrderDocumentForm::PN_TERMINALEClick()
{
    // The caption doubles as the display of the chosen terminal, so it is replaced by what the
    // choice returns.
    PN_TERMINALE->setText(Scegli_terminale_import());
}

} // namespace vorn
