/*
 * Drives the supplier order form: the constructor builds the header, the lines grid and the
 * buttons, while m_ord holds the order and its tables. Caricato tells a stored order from a new
 * one and decides whether number and date may change, how the state is found and what a save
 * writes. A number and date typed in, or a choice from the list, end in Carica_dati, which resets
 * the form, reads the record and fills the controls. A save goes the other way: Leggi_testata,
 * Calcola_totali, Ordine_fornitore::Salva, then the prints and the mail, and last
 * Azzera_variabili, which must come after them because it drops the header and the totals they
 * use.
 */
#include "documents/fornitori/u_gesorf.h"

#include "documents/comune/griglia_righe.h"
#include "documents/fornitori/pagina_selezione_fornitore.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/documento_cliente.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_personalizzati.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste_documenti.h"
#include "lib/officina/file_ordine_ricambi.h"
#include "lib/ordini/ordini_fornitori.h"
#include "lib/ordini/stampa_ordini.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace vorn {

TFM_GESORF *FM_GESORF = nullptr;

namespace {

// Same order as the letters "IPE" in Mostra_stato, since a letter's position there is the index
// here: "P" is 1, "Parzialmente Evaso". A new state needs both lists changed together.
const QStringList kStatiOrdineFornitore{QStringLiteral("Inserito"), QStringLiteral("Parzialmente Evaso"),
                                        QStringLiteral("Evaso")};

} // namespace

// The totals of the last save check, printed by the save.
struct TFM_GESORF::Totali_stampa
{
    // Filled by Calcola_totali before the write and read by Stampa after it, so it has to outlive
    // Salva; Azzera_variabili empties it.
    Totali_ordine totali;
};

TFM_GESORF::TFM_GESORF(QWidget *owner)
    : SupplierDocumentForm(owner, QStringLiteral("FM_GESORF"), QStringLiteral(" Gestione Ordini Fornitore")),
      m_ord(std::make_unique<Ordine_fornitore>()), m_totali(std::make_unique<Totali_stampa>())
{
    Righe_da_tastiera = true;
    // The order reports its progress through this callback, so the first panel of the status bar
    // changes during its work without the order knowing the form. It captures this, which holds
    // because the form owns m_ord.
    m_ord->stato = [this](const QString &testo) { SB_INFO->setPanelText(0, testo); };
    resize(960, 690);
    TB_EXIT->setText(QStringLiteral(" Uscita"));
    Ordina_pulsanti({QStringLiteral("TB_EXIT"), QStringLiteral("TB_PULIZIA"), QStringLiteral("TB_CONF"),
                     QStringLiteral("TB_EMAIL"), QStringLiteral("TB_TOTALE"), QStringLiteral("TB_ELIMINA"),
                     QStringLiteral("TB_ESPORTA")});
    TB_PULIZIA->setText(QStringLiteral(" F4 - Nuovo"));
    TB_CONF->setText(QStringLiteral(" F10 - Salva"));
    TB_TOTALE->setText(QStringLiteral(" F8 - Totale"));
    TB_ELIMINA->setText(QStringLiteral(" Elimina"));
    Pulsante_email([this] { TB_CONFClick(true); });
    TB_ESPORTA = Aggiungi_pulsante(QStringLiteral(" F12 - Genera il file Ordine Honda"), QStringLiteral("TB_ESPORTA"));
    // Hidden until Azzera_variabili has read a dealer code from TAB_MAG; F12 tests the same
    // visibility, so button and key are enabled together.
    TB_ESPORTA->setVisible(false);
    TB_ESPORTA->setToolTip(QStringLiteral("F12 - Conferma e genera il file Ordine Honda"));
    QObject::connect(TB_ESPORTA, &QAbstractButton::clicked, this, [this] { TB_ESPORTAClick(); });

    auto *righe = new QHBoxLayout;
    Pagina_dati()->addLayout(righe);
    auto *sinistra = new QFormLayout;
    auto *destra = new QFormLayout;
    righe->addLayout(sinistra, 1);
    righe->addLayout(destra, 1);
    Crea_testata(sinistra, "ED_SIGLA_ORD");
    CB_STATO->addItems(kStatiOrdineFornitore);
    PN_PREVENTIVO = new QWidget(TS_DATI);
    PN_PREVENTIVO->setObjectName(QStringLiteral("PN_PREVENTIVO"));
    auto *fp = new QFormLayout(PN_PREVENTIVO);
    fp->setContentsMargins(0, 0, 0, 0);
    AE_OFFNUM = Riga_numero(fp, PN_PREVENTIVO, "AE_OFFNUM", "Preventivo");
    AE_OFFNUM->setMaxLength(6);
    ME_OFFDAT = Riga_data(fp, PN_PREVENTIVO, "ME_OFFDAT", "del");
    // The date is not typed: it belongs to the linked quote, and is cleared when the quote number
    // goes to zero or another supplier is chosen.
    ME_OFFDAT->setEnabled(false);
    BTR_OFFERTA =
        Pulsante_ricerca(AE_OFFNUM, "BTR_OFFERTA", "Ricerca i Preventivi Fornitori", [this] { BTR_OFFERTAClick(); });
    destra->addRow(PN_PREVENTIVO);
    AE_CAMBIO = Riga_numero(destra, TS_DATI, "AE_CAMBIO", "Cambio", 4);
    AE_CAMBIO->setMaxLength(11);
    Pulsante_modello(destra);

    Crea_pannello_fornitore();
    auto [dati, fd] = Crea_dati_documento();
    ME_DATACON = Riga_data(fd, dati, "ME_DATACON", "Prevista");
    ME_DATAEFF = Riga_data(fd, dati, "ME_DATAEFF", "Effettiva");
    ME_DATAULT = Riga_data(fd, dati, "ME_DATAULT", "Ultima");
    ED_CORTESE = Riga_testo(fd, dati, "ED_CORTESE", "Alle cortese attenzione", 50);
    // The tab order of the page follows the Enter path.
    auto [cont, fc] = Pagina_interna("dxTE_CONT", " dati contabili ");
    AE_ACCONTO = Riga_numero(fc, cont, "AE_ACCONTO", "Acconto", 2);
    CB_PAGATO = Riga_scelta(fc, cont, "CB_PAGATO", "Pagato", {QStringLiteral("no"), QStringLiteral("si")});
    ED_NOTECON = Riga_testo(fc, cont, "ED_NOTECON", "Note contabili", 50);
    Pagina_dati()->addWidget(dxTE_DOCUMENTO, 1);

    Crea_righe([this] { Crea_colonne(); });
    Crea_pannello_riga();
    Crea_uscite();
    Email.Titolo(QStringLiteral("per l'invio della Conferma Ordine"));
    Crea_pagina_selezione();
    Crea_menu_righe();
    // Runs on each change of page. Pages other than the header and the lines leave here with their
    // buttons untouched, apart from TB_RIORDINA, which shows only on an order that was not loaded.
    QObject::connect(PC_DOCUMENTO, &QTabWidget::currentChanged, this, [this] {
        QWidget *pagina = PC_DOCUMENTO->currentWidget();
        TB_RIORDINA->setVisible(!Caricato);
        if (pagina != TS_DATI && pagina != TS_CORPO)
            return;
        // Back from the lines: the state from their quantities.
        if (pagina == TS_DATI)
            Mostra_stato();
        Pulsanti_pagina(pagina);
    });
}

TFM_GESORF::~TFM_GESORF()
{
    Chiudi_istanza(FM_GESORF);
}

Ordine_fornitore &TFM_GESORF::Ordine()
{
    return *m_ord;
}

Documento_fornitore &TFM_GESORF::Documento() const
{
    return *m_ord;
}

SupplierDocumentForm::Regole_fornitore TFM_GESORF::Regole() const
{
    return {.ordine = true, .documento = QStringLiteral("Ordine")};
}

// Gives 0 as long as the control does not exist, so a call made while the form is still being
// built does not read a null pointer.
double TFM_GESORF::Cambio() const
{
    return AE_CAMBIO ? AE_CAMBIO->value() : 0;
}

// A new order may be stored under another number than the one proposed: with 120 in the header and
// 121 written, this gives 121. On a loaded order the header's number counts, even if a saved
// number is set.
int TFM_GESORF::Numero_documento() const
{
    return m_ord->Numero_salvato() > 0 && !Caricato ? m_ord->Numero_salvato() : m_ord->testata.numero;
}

QDate TFM_GESORF::Data_documento() const
{
    return m_ord->testata.data;
}

LineDocumentForm::Archivio_copie TFM_GESORF::Archivio() const
{
    return {QStringLiteral("ORDINI_FORNITORI"), QStringLiteral("ordine_fornitore"), QStringLiteral("O"),
            QStringLiteral("MAILORDINIFOR"), QStringLiteral("ORDINE FORNITORE EMAIL")};
}

// Must run before Apri_tabelle_opzioni, which decides on m_qta_campagna. Only the value 1 switches
// QTACAMPAGNA and GENERAPDF on; a 2 leaves them off.
void TFM_GESORF::Leggi_opzioni()
{
    IniFile ini;
    Leggi_file_opzioni(u'Z', "M_GESORF.ini", "Ordini_Fornitori.ini", ini);
    const QString attiva = QStringLiteral("ATTIVA");
    m_qta_campagna = ini.readInteger(attiva, QStringLiteral("QTACAMPAGNA")) == 1;
    m_genera_pdf = ini.readInteger(attiva, QStringLiteral("GENERAPDF")) == 1;
    m_note_articolo = ini.readString(attiva, QStringLiteral("NOTEART")).trimmed();
}

// True also when the option is off, since there is then nothing to open and the form can go on.
// The table object is made once and kept; a later call opens it again only if it was closed.
bool TFM_GESORF::Apri_tabelle_opzioni()
{
    if (!m_qta_campagna)
        return true;
    if (!m_campadet)
        m_campadet = std::make_unique<Tabella>(QStringLiteral("CAMPADET"));
    if (m_campadet->IsOpen())
        return true;
    Tabella catalogo(QStringLiteral("TABM2"));
    return Apri_archivi(false, {m_campadet.get()}, {}, catalogo, true);
}

// Looks the article up at the order date on screen, not at today's. Without the option, or before
// CAMPADET exists, the answer is 0.
double TFM_GESORF::Quantita_campagna(const QString &articolo)
{
    double quantita = 0;
    if (m_qta_campagna && m_campadet)
        Quantita_in_campagna(articolo, ME_DATA->text(), quantita, m_campadet.get(), true);
    return quantita;
}

// The order's tables come first: the search code, the captions and the colour and size columns are
// all read from TAB_MAG and TAB_DEP through m_ord.
bool TFM_GESORF::Apri_tabelle()
{
    if (!Apri_documento(DBG_ORD, *m_ord) || !dxTS_SELEARTI->Crea())
        return false;
    Tabella &mag = m_ord->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    // An empty TAB_MAG or a code outside 1 to 4 falls back to 1, so a 7 searches by article. Codes
    // 2 and 3 also change the column's caption; 1 and 4 share "articolo".
    const int car = mag.Eof() ? 1 : mag.GetInteger("CAR_CODI");
    Codice_ricerca = car >= 1 && car <= 4 ? car : 1;
    const int colonna = DBG_ORD->columnByName(QStringLiteral("DBG_ORDARTICOLO"));
    DBG_ORD->gridModel()->columns()[size_t(colonna)].caption = Codice_ricerca == 2
                                                                   ? QStringLiteral("articolo fornitore")
                                                               : Codice_ricerca == 3 ? QStringLiteral("codice ean")
                                                                                     : QStringLiteral("articolo");
    Imposta_colori_taglie();
    PN_TERMINALE->setText(Didascalia_terminale());
    return true;
}

// TAB_MAG decides with an "S" in COLORI and TAGLIE, and an empty table counts as no for both. A
// column not in use is hidden and its pick list emptied as well. The pick lists are read from the
// first record of TAB_DEP, hence the GoTop before them.
void TFM_GESORF::Imposta_colori_taglie()
{
    Tabella &mag = m_ord->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const bool colori = !mag.Eof() && Campo_maiuscolo(mag, "COLORI") == u"S";
    const bool taglie = !mag.Eof() && Campo_maiuscolo(mag, "TAGLIE") == u"S";
    Tabella &dep = m_ord->Tabella_di(QStringLiteral("TAB_DEP"));
    dep.Refresh();
    dep.GoTop();
    ui::GridModel *g = DBG_ORD->gridModel();
    const int c = DBG_ORD->columnByName(QStringLiteral("DBG_ORDCOLORE"));
    const int t = DBG_ORD->columnByName(QStringLiteral("DBG_ORDTAGLIA"));
    g->columns()[size_t(c)].pickItems = colori ? Voci_colori_taglie(dep, "DESCOL") : QStringList();
    g->columns()[size_t(t)].pickItems = taglie ? Voci_colori_taglie(dep, "DESTAG") : QStringList();
    DBG_ORD->setColumnVisible(c, colori);
    DBG_ORD->setColumnVisible(t, taglie);
}

// Brings the form back to a new order; it serves a clear, the start of a load, a failed load and
// the end of a save. With completo false the header fields, the mail addresses and the focus stay
// as they are, while the lines, the supplier, the totals and the attachments still go.
void TFM_GESORF::Azzera_variabili(bool completo)
{
    // The grid lets go of the table before Nuovo renews the order, so it never paints lines that
    // are being replaced.
    DBG_ORD->attachTable(nullptr);
    m_ord->Nuovo();
    *m_totali = {};
    if (completo) {
        Pulisci_campi(ME_DATA, false, true);
        Email.Azzera();
    }
    dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    Azzera_fornitore();
    PN_PREVENTIVO->setEnabled(true);
    CB_PAGATO->setCurrentIndex(0);
    Leggi_impostazioni();
    Tabella &mag = m_ord->Tabella_di(QStringLiteral("TAB_MAG"));
    // An empty code hides TB_ESPORTA further down and, through it, turns F12 off.
    m_customer = mag.Eof() ? QString() : Codice_concessionario(mag.GetString("CUSTOMER"));
    Mostra_stato();
    Azzera_allegati();
    Testo_documento =
        QStringLiteral(" Inserimento. N° Ordine disponibile : ") + QString::number(m_ord->numero_proposto);
    Stato_nuovo(DBG_ORD, m_ord->Buffer(), Testo_documento);
    TB_TOTALE->setVisible(true);
    TB_PULIZIA->setVisible(true);
    TB_ESPORTA->setVisible(!m_customer.isEmpty());
    Aggiorna_totali();
    if (completo)
        ED_SIGLA->setFocus();
}

void TFM_GESORF::Mostra_stato()
{
    // From the live lines' ordered and received quantities.
    if (m_ord->Aperto())
        m_ord->testata.stato = m_ord->Stato_righe();
    // The position of the letter is the combo index: "I" 0, "P" 1, "E" 2. A letter not in the list
    // gives -1, and this or an empty state is shown as the first entry, "Inserito".
    const qsizetype i = QStringLiteral("IPE").indexOf(m_ord->testata.stato);
    CB_STATO->setCurrentIndex(i >= 0 && !m_ord->testata.stato.isEmpty() ? int(i) : 0);
    PN_D_STATO->setText(QStringLiteral("* ") + CB_STATO->currentText() + QStringLiteral(" *"));
}

// The frame sets its own buttons first; the export button is this form's, so its visibility is
// decided afterwards and again from the dealer code.
void TFM_GESORF::Mostra_pulsanti_dati()
{
    SupplierDocumentForm::Mostra_pulsanti_dati();
    TB_ESPORTA->setVisible(!m_customer.isEmpty());
}

std::vector<QWidget *> TFM_GESORF::Pulsanti_propri() const
{
    return {TB_ESPORTA};
}

std::vector<QWidget *> TFM_GESORF::Pagine_laterali() const
{
    return {dxTS_SELEARTI};
}

void TFM_GESORF::Fornitore_scelto()
{
    // A newly chosen supplier drops the quote link.
    AE_OFFNUM->clear();
    ME_OFFDAT->clear();
    // Clearing the two fields is not enough: the order itself holds the link, and would otherwise
    // stay tied to a quote picked for the previous supplier.
    m_ord->Rilascia_preventivo();
}

// Works only on a new order with its tables open. A record chosen in the list is loaded; leaving
// the list without a choice returns to the header.
void TFM_GESORF::BTR_NUMEROClick()
{
    if (Caricato || !m_ord->Aperto())
        return;
    Tabella &fornitori = m_ord->Tabella_di(QStringLiteral("FORNITOR"));
    const int r = Apri_lista_ordini_fornitori(m_ord->Tabella_di(QStringLiteral("ORDFOR")), &fornitori, 1, true, {}, {});
    // The list works on the same FORNITOR table as the form, so the table is put back on the
    // supplier already chosen before anything reads it again.
    if (fornitore.record > 0)
        fornitori.Go(fornitore.record);
    if (r > 0)
        Carica_dati(uint32_t(r));
    else
        ED_SIGLA->setFocus();
}

// Replaces what is on screen with a stored order. The reset comes first, so no value of the
// previous document survives; if the record cannot be loaded, a second reset leaves an empty new
// order. Supplier, payment and job are looked up again, and one that no longer exists brings a
// message but does not stop the load.
void TFM_GESORF::Carica_dati(uint32_t record)
{
    Ordine_fornitore &o = *m_ord;
    // Keeps the toolbar and F12, which tests this state, from acting on a half loaded order; it is
    // enabled again at the end.
    TB_TASTI->setEnabled(false);
    Azzera_variabili(true);
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento documento in corso ..."));
    SB_INFO->setPanelText(1, QString());
    const Clessidra clessidra;
    // The reset just above has handed grid and buffer to Stato_nuovo, so the grid is detached once
    // more. It gets the table back only after the loop over the lines, and does not follow every
    // Go.
    DBG_ORD->attachTable(nullptr);
    if (!o.Carica_record(record)) {
        Azzera_variabili(true);
        return;
    }
    // Set before the controls are filled: leaving AE_NUMERO or ME_DATA would otherwise look the
    // order up and load it a second time.
    Caricato = true;
    const Testata_ordine_fornitore &t = o.testata;
    AE_NUMERO->setValue(t.numero);
    ME_DATA->setDate(t.data);
    ED_SIGLA->setText(t.sigla);
    if (t.offnum != 0)
        AE_OFFNUM->setValue(t.offnum);
    ME_OFFDAT->setDate(t.offdat);
    ME_DATACON->setDate(t.datacon);
    ME_DATAULT->setDate(t.datault);
    ME_DATAEFF->setDate(t.dataeff);
    ED_NOTE->setText(t.note);
    ED_NSRIF->setText(t.nsrif);
    ED_VSRIF->setText(t.vsrif);
    ED_CORTESE->setText(t.cortese);
    ED_NOTECON->setText(t.notecon);
    ED_ESENZIONE->setText(t.esenzione);
    if (t.scontopag != 0)
        AE_SCONTOPAG->setValue(t.scontopag);
    if (t.acconto != 0)
        AE_ACCONTO->setValue(t.acconto);
    CB_PAGATO->setCurrentIndex(t.pagato ? 1 : 0);
    // The supplier, payment and job as stored.
    Conto_cercato c{.fornitor = &o.Tabella_di(QStringLiteral("FORNITOR")),
                    .mmcc = t.mmcc,
                    .ssss = t.ssss,
                    .tipo = QStringLiteral("F")};
    const int f = Trova_conto(c);
    if (f > 0) {
        dati_fornitore(uint32_t(f), false);
    } else {
        AE_MMCC->setValue(t.mmcc);
        AE_SSSS->setValue(t.ssss);
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Fornitore inesistente"));
    }
    // Written after Mostra_pagamento so that the stored discount has the last word: a stored 3 is
    // put back, a stored 0 blanks the field whatever the payment left there.
    const double scontopag = t.scontopag;
    Mostra_pagamento(t.pagamento);
    if (scontopag != 0)
        AE_SCONTOPAG->setValue(scontopag);
    else
        AE_SCONTOPAG->clear();
    if (pagamento == 0 && t.pagamento != 0) {
        AE_PAGAMENTO->setValue(t.pagamento);
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"));
    }
    // The number goes into the field after the lookup, so a job that is not found stays readable
    // next to the message.
    if (t.commessa != 0) {
        Prendi_commessa(t.commessa);
        AE_COMMESSA->setValue(t.commessa);
        if (commessa == 0)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Commessa inesistente"));
    }
    if (t.offnum != 0 && o.record_preventivo == 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! N° Preventivo inesistente in archivio."));
    Mostra_esenzione();
    // The stored lines into the running totals.
    Tabella &b = o.Buffer();
    // The totals restart from zero because Importo_dettaglio adds the buffer's current line to
    // them; without this the lines would pile up on earlier amounts. Records count from 1, and an
    // order without lines leaves zeros.
    o.correnti = {};
    double consegnata = 0;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        consegnata += b.GetDouble("QTACONS");
        o.Importo_dettaglio('+');
    }
    Mostra_stato();
    AE_NUMERO->setEnabled(false);
    ME_DATA->setEnabled(false);
    PN_PREVENTIVO->setEnabled(false);
    TB_ELIMINA->setVisible(true);
    BTR_NUMERO->setVisible(false);
    BTR_NEWFOR->setEnabled(false);
    // Once goods have come in, the supplier and the payment are fixed. Lines with 0 and 2.5
    // received add up to 2.5 and lock the fields; with nothing received they stay open.
    if (consegnata != 0) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{AE_MMCC, AE_SSSS, AE_PAGAMENTO, ED_FORNITORE, BTR_FORNITORE, BTR_MODFOR})
            w->setEnabled(false);
        BTR_PAGAMENTO->setVisible(false);
    }
    Mostra_allegati();
    Testo_documento = QStringLiteral(" Modifica Ordine n° ") + QString::number(t.numero) + QStringLiteral(" del ") +
                      Data_testo(t.data);
    SB_INFO->setPanelText(0, Testo_documento);
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    DBG_ORD->attachTable(&b);
    Aggiorna_totali();
    TB_CONF->setEnabled(true);
    TB_TASTI->setEnabled(true);
    ED_SIGLA->setFocus();
}

// The selection page is asked first, as its controls share this handler. What is neither number,
// date nor quote goes to the frame's header rules.
void TFM_GESORF::Uscita_campo(QWidget *w)
{
    if (dxTS_SELEARTI->Uscita_campo(w))
        return;
    if ((w == AE_NUMERO || w == ME_DATA) && !Caricato) {
        // The lookup needs both halves of the key, so a number without a valid date does nothing.
        // When no order has that key, the form stays on the new order with the values typed.
        if (AE_NUMERO->value() <= 0 || !ME_DATA->date().isValid())
            return;
        Tabella &t = m_ord->Tabella_di(QStringLiteral("ORDFOR"));
        t.Refresh();
        t.SetOrder(1);
        if (t.Seek(Chiave_numero_data(int(AE_NUMERO->value()), ME_DATA->date())))
            Carica_dati(t.RecNo());
        return;
    }
    if (w == AE_OFFNUM) {
        // A zero drops the link; another number only opens the list.
        if (AE_OFFNUM->value() == 0) {
            ME_OFFDAT->clear();
            m_ord->Rilascia_preventivo();
        } else if (int(AE_OFFNUM->value()) != Preventivo_collegato().first) {
            // Comparing with the linked quote lets the user pass through an unchanged field
            // without the list opening each time.
            BTR_OFFERTAClick();
        }
        return;
    }
    Uscita_testata(w);
}

// The order of the tests matters: selection page, F12, the Enter path, clearing from the lines,
// then the frame. The keypad modifier is masked out because the Enter of the numeric pad carries
// it.
bool TFM_GESORF::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (bool consumato = false; Tasto_selezione(w, e, consumato))
        return consumato;
    if (e->key() == Qt::Key_F12 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (TB_TASTI->isEnabled() && TB_ESPORTA->isVisible())
            TB_ESPORTAClick();
        // F12 ends here even when the button is hidden or disabled, so the key has no other effect
        // on this form.
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QString dopo;
        if (w == ED_SIGLA || w == AE_COMMESSA || w == ME_OFFDAT || w == AE_CAMBIO)
            dopo = QStringLiteral("AE_MMCC");
        else if (w == ED_FORNITORE || w == ED_NOTE || w == ED_NOTECON)
            dopo = QStringLiteral("AE_PAGAMENTO");
        else if (w == ED_ESENZIONE)
            dopo = QStringLiteral("ME_DATACON");
        else if (w == ME_DATAULT)
            dopo = QStringLiteral("ED_CORTESE");
        else if (w == ED_CORTESE)
            dopo = QStringLiteral("ED_NSRIF");
        else if (w == ED_VSRIF)
            dopo = QStringLiteral("ED_NOTE");
        else if (w == Email.ED_CORATT)
            dopo = QStringLiteral("ED_EMAIL_1");
        // A target that is missing or disabled leaves Enter to the ordinary handling. On an order
        // with goods received AE_MMCC is locked, so Enter on ED_SIGLA does not jump to it.
        QWidget *t = dopo.isEmpty() ? nullptr : findChild<QWidget *>(dopo);
        if (t && t->isEnabled()) {
            // The frame handles the key first, with whatever leaving the field involves; the focus
            // is set afterwards and so overrides the frame's own next field.
            DocumentForm::inputKeyDown(w, e);
            // Both targets lie on the inner page dxTE_DATI, while Enter may come from ED_NOTECON
            // on the accounting page. The page has to be in front before its field can take the
            // focus.
            if (dopo == u"AE_PAGAMENTO" || dopo == u"ME_DATACON")
                dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
            Focus(dopo);
            return true;
        }
    }
    if (Pulizia_dalle_righe(w, e))
        return true;
    return DocumentForm::inputKeyDown(w, e);
}

// Number and date are read only for a new order, since they are the key under which a loaded one
// is stored. Supplier and payment count only once accepted: 12 typed over an accepted payment 10
// goes in as 0. The state is never taken from the combo: a new order is "I", a loaded one follows
// its lines.
void TFM_GESORF::Leggi_testata()
{
    Testata_ordine_fornitore &t = m_ord->testata;
    if (!Caricato) {
        t.numero = int(AE_NUMERO->value());
        t.data = ME_DATA->date();
    }
    t.sigla = ED_SIGLA->text().trimmed().toUpper();
    t.mmcc = Fornitore_pronto() ? fornitore.mmcc : 0;
    t.ssss = Fornitore_pronto() ? fornitore.ssss : 0;
    t.pagamento = int(AE_PAGAMENTO->value()) == pagamento ? pagamento : 0;
    t.datacon = ME_DATACON->date();
    t.datault = ME_DATAULT->date();
    t.dataeff = ME_DATAEFF->date();
    t.note = ED_NOTE->text().trimmed();
    t.offnum = int(AE_OFFNUM->value());
    t.offdat = ME_OFFDAT->date();
    t.scontopag = AE_SCONTOPAG->value();
    t.nsrif = ED_NSRIF->text().trimmed();
    t.vsrif = ED_VSRIF->text().trimmed();
    t.cortese = ED_CORTESE->text().trimmed();
    t.acconto = AE_ACCONTO->value();
    t.pagato = CB_PAGATO->currentIndex() == 1;
    t.notecon = ED_NOTECON->text().trimmed();
    t.esenzione = ED_ESENZIONE->text().trimmed().toUpper();
    t.commessa = int(AE_COMMESSA->value()) == commessa ? commessa : int(AE_COMMESSA->value());
    t.stato = Caricato ? m_ord->Stato_righe() : QStringLiteral("I");
}

// Has to run before Salva, so the order carries its amounts when it is written. The same figures
// stay in m_totali for the print, which therefore agrees with the stored record.
void TFM_GESORF::Calcola_totali()
{
    Totali_ordine &t = m_totali->totali;
    Totali_fornitore(t, true, nullptr);
    m_ord->totali = {t.tmer, t.tsco, t.tspe, t.tnet, t.timp, t.tiva, t.tgen};
}

// The save in strict order: header read, checks, totals, write, outputs, reset. A refusal leaves
// through Salvataggio_fallito without a reset, so what was typed is not lost.
void TFM_GESORF::TB_CONFClick(bool email)
{
    Ordine_fornitore &o = *m_ord;
    if (!TB_CONF->isEnabled() || !Vai_al_corpo(false))
        return;
    Abilita_pulsanti(false);
    DBG_ORD->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Ordine in corso ..."));
    // Checks and writes under the hourglass; the print and the mail after.
    std::optional<Clessidra> clessidra(std::in_place);
    // Read once for the whole save: without a PDF area the mail addresses are not checked and both
    // sending flags stay false.
    m_area_pdf = Area_pdf_pronta();
    Leggi_testata();
    // For refusals decided by the form itself: campo names the control concerned, and an empty
    // testo shows no message of its own.
    auto rifiuta = [this](const QString &testo, const char *campo) {
        if (!testo.isEmpty())
            Mostra_messaggio(testo);
        m_ord->campo_errore = QString::fromLatin1(campo);
        Salvataggio_fallito();
    };
    // What only the form knows first: a supplier or payment typed but not accepted.
    if (!Controlli_testata_salva()) {
        Salvataggio_fallito();
        return;
    }
    m_salva_con_email = email;
    m_invia_email = m_invia_pec = false;
    if (email && m_area_pdf && !Email.Controlla(PC_DOCUMENTO, m_invia_email, m_invia_pec))
        return rifiuta({}, "ED_EMAIL_1");
    if (!Controlli_personalizzati(this, QStringLiteral("M_GESORF"), QStringLiteral("CONTROLLI")))
        return rifiuta({}, "ED_SIGLA_ORD");
    Calcola_totali();
    // Noted before the write, because the outputs need to know whether the order was new.
    const bool nuovo = !Caricato;
    if (!o.Salva()) {
        Salvataggio_fallito();
        return;
    }
    Registrato(QStringLiteral("Ordine"), o.Numero_salvato(), o.testata.data);
    // The number written can differ from the one proposed; from here on the header carries the
    // real one, under which the record can be found.
    if (nuovo)
        o.testata.numero = o.Numero_salvato();
    clessidra.reset();
    // If the archives do not reopen, the order is already written but nothing is printed or mailed
    // and the form is not cleared.
    if (!Riapri_archivi())
        return;
    Uscite_salvataggio(nuovo, email, m_invia_email, m_invia_pec);
    if (m_esporta)
        EsportaOrdine();
    Azzera_variabili(true);
}

// Does nothing on a new order, which has no record to delete. The deletion itself is passed on as
// a callback, so Elimina_documento controls when it runs.
void TFM_GESORF::Elimina()
{
    Ordine_fornitore &o = *m_ord;
    if (!Caricato)
        return;
    Vai_al_corpo(false);
    dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    Elimina_documento(QStringLiteral("Ordine"), QStringLiteral("ED_SIGLA_ORD"), [&o] { return o.Elimina(); });
}

void TFM_GESORF::Totale_documento()
{
    Riepilogo_totali();
}

Modello_cliente TFM_GESORF::Modello_ordine()
{
    return Modello_fornitore("MOD_CON1", QStringLiteral("ORDFOR"),
                             QStringLiteral("Si vuole ristampare l'Ordine di Acquisto ?"));
}

// The refresh makes a record written a moment ago visible to the search. Callers get 0 when there
// is no number or no order with that number and date.
uint32_t TFM_GESORF::Record_ordine()
{
    Tabella &ordfor = m_ord->Tabella_di(QStringLiteral("ORDFOR"));
    ordfor.Refresh();
    ordfor.SetOrder(1);
    const int numero = Numero_documento();
    return numero > 0 && ordfor.Seek(Chiave_numero_data(numero, m_ord->testata.data)) ? ordfor.RecNo() : 0;
}

// Takes the totals kept by the last save and does not work them out again, so it belongs between
// Calcola_totali and the reset.
void TFM_GESORF::Stampa(bool nuovo, bool email)
{
    Pdf_generato = Stampa_fornitore(Modello_ordine(), Record_ordine(), m_totali->totali, m_ord->testata.commessa, nuovo,
                                    email, m_genera_pdf);
}

void TFM_GESORF::Image3DblClick()
{
    Disegna_modello_documento(Dati_stampa(Record_ordine()), Modello_ordine());
}

// Only warns and never blocks the article. It walks the supplier's order lines for the article and
// stops at the first one still open, so a single order is named even when several are. Status
// text, cursor and line position are put back at the end.
void TFM_GESORF::Verifica_fornitore(const QString &codice)
{
    // The article still open on an order of the same supplier.
    Ordine_fornitore &o = *m_ord;
    Tabella &b = o.Buffer();
    const uint32_t riga = b.RecNo();
    const QString testo = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Articolo in ordine in corso ..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Tabella &m = o.Tabella_di(QStringLiteral("ORDMOVF"));
    m.Refresh();
    m.SetOrder(3);
    // Follows the fields of order 3: type, article, then the two supplier codes. The article is
    // padded or cut to exactly 20 characters, otherwise the codes after it would shift and the
    // search would miss.
    const QString chiave = QStringLiteral("A") + codice.trimmed().toUpper().leftJustified(20, u' ', true) +
                           Numero_con_spazi(fornitore.mmcc, 4) + Numero_con_spazi(fornitore.ssss, 4);
    QString avviso;
    if (m.Seek(chiave)) {
        // Equal keys stand next to each other in this order, so the first line with another type,
        // article or supplier ends the walk.
        while (!m.Eof() && m.GetTrimString("TIPO").toUpper() == u"A" &&
               m.GetTrimString("ARTICOLO").toUpper() == codice.trimmed().toUpper() &&
               m.GetInteger("MMCC") == fornitore.mmcc && m.GetInteger("SSSS") == fornitore.ssss) {
            const double ord = m.GetDouble("QTAORD"), cons = m.GetDouble("QTACONS");
            // The order on screen itself: its number and its date.
            const bool stesso =
                Caricato && m.GetLong("NUMERO") == o.testata.numero && m.GetDate("DATA") == o.testata.data;
            // Ordered 10 and received 4 gives the warning; 10 and 10 does not, nor does a line
            // with nothing ordered. The loaded order is skipped, as its own lines would otherwise
            // set off the warning.
            if (ord > cons && ord > 0 && !stesso) {
                avviso = QStringLiteral("ATTENZIONE !\n\nL'Articolo selezionato è già in ordine.\nVerifica su Ordine "
                                        "N° ") +
                         QString::number(m.GetLong("NUMERO")) + QStringLiteral(" del ") + Data_testo(m.GetDate("DATA"));
                break;
            }
            m.Skip(1);
        }
    }
    // Back to the first order, whichever way the walk ended, so order 3 does not remain set on the
    // shared table.
    m.SetOrder(1);
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, testo);
    if (!avviso.isEmpty())
        Mostra_messaggio(avviso);
    // The buffer returns to the line it was on at entry, so the caller goes on with the line being
    // edited.
    b.Go(riga);
}

} // namespace vorn
