/*
 * Drives the screen on which one acceptance coupon is typed, loaded, changed, saved, printed and
 * deleted. The widgets hold what the user sees, while the Tagliando in m_tag holds the header, the
 * customer, the tables and the line buffer that the grid DBG_ORD shows; Leggi_testata and
 * Mostra_testata carry the header between the two. A coupon enters through Carica_dati, from the
 * list, a typed number or the previous and next buttons, and Azzera_variabili brings the form back
 * to a new one. Caricato tells the two situations apart, and many checks depend on it. The grid is
 * detached whenever the buffer is reset, loaded or saved, and attached again afterwards.
 */
#include "workshop/u_gestag.h"
#include "workshop/strumenti_officina.h"

#include "workshop/righe_tagliando.h"

#include "documents/comune/griglia_righe.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/residui_ordini.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche.h"
#include "lib/officina/stampa_tagliando.h"
#include "lib/officina/tagliando.h"
#include "lib/ordini/stampa_ordini.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <optional>

#include <cmath>
#include <utility>

namespace vorn {

// The instance the rest of the program reaches; the destructor hands this pointer to
// Chiudi_istanza.
TFM_GESTAG *FM_GESTAG = nullptr;

namespace {

// The position of a letter is the index of its entry in CB_STATO, so this string and the entries
// of Voci_stato_tagliando must keep the same order. Index 2, for example, is stored as T, and a
// stored R selects index 4.
const QString Lettere_tagliando = QStringLiteral("IPTLRAS");

QString importoTotaleTagliando(double v)
{
    // A zero total leaves the label empty instead of showing a currency sign with nothing useful
    // after it.
    if (v == 0)
        return {};
    return QStringLiteral("€ ") +
           Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2}).trimmed();
}

} // namespace

// The coupon object is created before the body runs, because the grid callbacks set up below reach
// their tables and buffer through m_tag each time they are called.
TFM_GESTAG::TFM_GESTAG(QWidget *owner)
    : WorkshopDocumentForm(owner, QStringLiteral("FM_GESTAG"), QStringLiteral(" Gestione Tagliandi di Accettazione")),
      m_tag(std::make_unique<Tagliando>())
{
    resize(920, 640);
    Righe_da_tastiera = true;
    Righe_senza_barra = true;
    TB_EXIT->setText(QStringLiteral(" Uscita"));
    Ordina_pulsanti({QStringLiteral("TB_EXIT"), QStringLiteral("TB_PULIZIA"), QStringLiteral("TB_TOTALE"),
                     QStringLiteral("TB_CONF"), QStringLiteral("TB_ELIMINA")});
    TB_PULIZIA->setText(QStringLiteral(" F4 - Nuovo"));
    TB_CONF->setText(QStringLiteral(" F10 Salva"));
    TB_ELIMINA->setText(QStringLiteral(" Elimina"));
    TB_ELIMINA->setToolTip(QStringLiteral("F3 - Elimina il tagliando"));
    TB_PREV->setText(QStringLiteral(" F5"));
    TB_NEXT->setText(QStringLiteral(" F6"));
    TB_TOTALE->setVisible(false);
    TB_ABILITA = Aggiungi_pulsante(QStringLiteral(" Abilita modifiche"), QStringLiteral("TB_ABILITA"));
    QObject::connect(TB_ABILITA, &QAbstractButton::clicked, this, [this] {
        // While a load or a save has the tool bar disabled, the click is ignored.
        if (TB_TASTI->isEnabled())
            TB_ABILITAClick();
    });
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_DATI), QStringLiteral("Dati documento"));
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_CORPO), QStringLiteral("Dettaglio documento"));
    // Back from the lines: the coupon's total; each page its commands.
    QObject::connect(PC_DOCUMENTO, &QTabWidget::currentChanged, this, [this] {
        // Aperto() is tested before the total is computed, since the page can change while the
        // coupon has no open tables to read.
        if (!Nel_corpo() && m_tag->Aperto())
            Mostra_totale();
        Barra_pagina(Nel_corpo());
    });

    auto *modulo = new QFormLayout;
    Pagina_dati()->addLayout(modulo);
    AE_NUMERO = Riga_numero(modulo, TS_DATI, "AE_NUMERO", "numero");
    AE_NUMERO->setMaxLength(6);
    ME_DATA = Riga_data(modulo, TS_DATI, "ME_DATA", "data");
    AE_OPERATORE = Riga_numero(modulo, TS_DATI, "AE_OPERATORE", "operatore");
    AE_OPERATORE->setMaxLength(3);
    LB_D_OPERATORE = Riga_etichetta(modulo, TS_DATI, "LB_D_OPERATORE");
    CB_STATO = Riga_scelta(modulo, TS_DATI, "CB_STATO", "stato", Voci_stato_tagliando());
    PN_D_INTEDOC = Riga_etichetta(modulo, TS_DATI, "PN_D_INTEDOC", "DOCUMENTO");
    PN_D_NDOC = Riga_etichetta(modulo, TS_DATI, "PN_D_NDOC", "numero");
    PN_D_DDOC = Riga_etichetta(modulo, TS_DATI, "PN_D_DDOC", "data");
    PN_D_TOTALE = Riga_etichetta(modulo, TS_DATI, "PN_D_TOTALE", "totale");
    PN_D_GIORNI = Riga_etichetta(modulo, TS_DATI, "PN_D_GIORNI", "consegna tra");

    Crea_pannello_cliente();
    ED_CLIENTE->setMaxLength(30);

    auto [dati, fd] = Pagina_interna("dxTE_DATI", " dati documento ");
    Crea_listino(dati, fd);
    ED_NOMINATIVO = Riga_testo(fd, dati, "ED_NOMINATIVO", "nominativo", 60);
    // The stored field holds 20 characters.
    ED_TELEFONO = Riga_testo(fd, dati, "ED_TELEFONO", "telefono", 20);
    ED_EMAIL = Riga_testo(fd, dati, "ED_EMAIL", "e-mail", 60);
    ED_OGGETTO = Riga_testo(fd, dati, "ED_OGGETTO", "oggetto", 100);
    ED_PROBLEMI1 = Riga_testo(fd, dati, "ED_PROBLEMI1", "problemi riscontrati dal Cliente", 100);
    ED_PROBLEMI2 = Riga_testo(fd, dati, "ED_PROBLEMI2", "", 100);
    ME_DATACON = Riga_data(fd, dati, "ME_DATACON", "termine di consegna");
    ME_DATARIT = Riga_data(fd, dati, "ME_DATARIT", "data ritiro");
    ED_ADDETTO = Riga_testo(fd, dati, "ED_ADDETTO", "consegna effettuata da", 20);
    ED_NOTE1 = Riga_testo(fd, dati, "ED_NOTE1", "ulteriori note", 100);
    ED_NOTE2 = Riga_testo(fd, dati, "ED_NOTE2", "", 100);
    Pagina_dati()->addWidget(dxTE_DOCUMENTO, 1);
    Crea_modelli(true);
    Image3->setToolTip(QStringLiteral("Modello di stampa del tagliando"));
    JvImageSquare2->setText(QStringLiteral("Foglio di lavoro"));
    JvImageSquare2->setToolTip(QStringLiteral("Modello di stampa del foglio di lavoro"));
    // This drops every connection from these two clicked signals to the form, so it must come
    // before the loop below; placed after it, the new handlers would be lost as well.
    QObject::disconnect(Image3, &QAbstractButton::clicked, this, nullptr);
    QObject::disconnect(JvImageSquare2, &QAbstractButton::clicked, this, nullptr);
    // The model name is copied into each handler because the loop variables no longer exist when a
    // button is pressed. The form is emptied after the designer, so the coupon on screen does not
    // survive a visit to it.
    for (auto [b, modello] : {std::pair{Image3, "TAGLIANDO"}, std::pair{JvImageSquare2, "TAGLIAFOG"}})
        QObject::connect(b, &QAbstractButton::clicked, this, [this, m = QString::fromLatin1(modello)] {
            Disegna_modello_tagliando(*m_tag, m);
            Azzera_variabili(true);
        });

    BTR_NUMERO = Pulsante_ricerca(AE_NUMERO, "BTR_NUMERO", "Ricerca i Tagliandi", [this] { BTR_NUMEROClick(); });
    BTR_PERSONA = Pulsante_ricerca(AE_OPERATORE, "BTR_PERSONA", "Ricerca l'operatore", [this] { BTR_PERSONAClick(); });
    BTR_CLIENTE = Pulsante_ricerca(ED_CLIENTE, "BTR_CLIENTE", "Ricerca il cliente",
                                   [this] { Lista_clienti([this](uint32_t r) { Dati_Cliente(r, true); }); });
    Crea_pulsanti_cliente();

    Crea_righe([this] { Colonne_righe_officina(false); });
    Crea_strumenti_righe();
    // A new line starts as kind A, which makes its cells follow the article rules in canEdit until
    // the user types another kind.
    DBG_ORD->newRow = [](Table &t) { t.ReplaceString("TIPO", QStringLiteral("A")); };
    DBG_ORD->nextColumn = [this](uint32_t r, int c) {
        Tabella &b = m_tag->Buffer();
        // Row 0 or a row beyond the buffer has no fields to decide on, and -1 is returned before
        // the buffer is moved.
        if (r == 0 || r > b.RecCount())
            return -1;
        b.Go(r);
        return Colonna_successiva_tagliando({.tipo = b.GetTrimString("TIPO"),
                                             .articolo = b.GetTrimString("ARTICOLO"),
                                             .iva = b.GetTrimString("IVA"),
                                             .tipocodice = b.GetInteger("TIPOCODICE"),
                                             .tipoinp = b.GetInteger("TIPOINP")},
                                            c);
    };
    Colori_righe_officina({});
    Collega_righe();
    Crea_menu_righe(false);
    Adatta_menu_righe();
    Collega_scritture_righe();
    // Which cells a line kind opens.
    DBG_ORD->canEdit = [this](uint32_t r, const QString &campo) {
        Tabella &b = m_tag->Buffer();
        b.Go(r);
        if (b.GetInteger("ELIMINATO") == 1)
            return false;
        // The numbers compared below are positions in this list: 0 TIPO, 1 ARTICOLO, 2 DESC, 3 UM,
        // 4 IVA, 5 QTA, 6 PREZZO, 7 IMPORTO, 8 GARANZIA, 9 to 11 the discounts. Inserting a name
        // shifts all the rules after it. A field outside the list gets -1.
        static const QStringList colonne{
            QStringLiteral("TIPO"),    QStringLiteral("ARTICOLO"), QStringLiteral("DESC"),
            QStringLiteral("UM"),      QStringLiteral("IVA"),      QStringLiteral("QTA"),
            QStringLiteral("PREZZO"),  QStringLiteral("IMPORTO"),  QStringLiteral("GARANZIA"),
            QStringLiteral("SCONTO1"), QStringLiteral("SCONTO2"),  QStringLiteral("SCONTOLIST")};
        const int c = int(colonne.indexOf(campo));
        const QString codice = b.GetTrimString("ARTICOLO");
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        // Without a kind, and below without both code and description, the first three cells alone
        // stay open, so a line must be identified before it can be given quantities or prices.
        if (tipo.isEmpty() && c >= 3)
            return false;
        if (codice.isEmpty() && b.GetTrimString("DESC").isEmpty() && c >= 3)
            return false;
        const QString s = Codice_riga_speciale(codice);
        // These codes leave kind, code, description, VAT and amount open: the line carries an
        // amount typed directly, with no unit, quantity, price, guarantee or discount.
        if (s == u".1" || s == u".5")
            return !(c == 3 || c == 5 || c == 6 || c >= 8);
        // Here the kind, the code and the amount are closed, and the other cells stay open.
        if (s == u".2")
            return c != 0 && c != 1 && c != 7;
        // A line with this code is text: kind, code and description can be changed, nothing beyond
        // them.
        if (s == u".3")
            return c <= 2;
        if (!s.isEmpty())
            return true;
        if (tipo == u"A") {
            // The pricing mode is read from the first TAB_MAG record. N closes price and amount on
            // article lines; an empty table counts as prices allowed.
            Tabella &mag = m_tag->Tabella_di(QStringLiteral("TAB_MAG"));
            mag.GoTop();
            const bool prezzi = mag.Eof() || Campo_maiuscolo(mag, "MODPREZZI") != u"N";
            if ((c == 6 || c == 7) && !prezzi)
                return false;
            // Under guarantee S the amount is closed even where prices may be changed.
            return !(c == 7 && b.GetTrimString("GARANZIA").toUpper() == u"S");
        }
        // TIPOCODICE and TIPOINP choose the cells. With 1 and 1 the amount is typed directly, so
        // unit, quantity and price are closed; with 1 and 0 it is the reverse, cells 1 to 6 being
        // open and the amount closed. With TIPOCODICE 0 the three discounts open as well. Other
        // combinations fall through to the final true.
        if (tipo == u"V") {
            const int tc = b.GetInteger("TIPOCODICE"), ti = b.GetInteger("TIPOINP");
            if (tc == 1 && ti == 1)
                return c == 1 || c == 2 || c == 4 || c == 7;
            if (tc == 1 && ti == 0)
                return c >= 1 && c <= 6;
            if (tc == 0)
                return (c >= 1 && c <= 6) || (c >= 9 && c <= 11);
        }
        return true;
    };
}

QString TFM_GESTAG::Iva_commento(const QString &aliquota)
{
    // Worked on a copy, because Codice_iva_riga takes the code as a variable it can change, and
    // the caller's rate must stay as it was.
    QString codice = aliquota;
    Codice_iva_riga(m_tag->Tabella_di(QStringLiteral("TAB_IVA")), 0, QString(), codice);
    return codice;
}

TFM_GESTAG::~TFM_GESTAG()
{
    Chiudi_istanza(FM_GESTAG);
}

Tagliando &TFM_GESTAG::Coupon()
{
    return *m_tag;
}

// Gives the shared document code the same object that Coupon() returns, so the frame and this form
// work on one header and one line buffer.
Documento_cliente &TFM_GESTAG::Documento() const
{
    return *m_tag;
}

bool TFM_GESTAG::Apri_tabelle()
{
    return Apri_documento(DBG_ORD, *m_tag);
}

void TFM_GESTAG::Leggi_opzioni()
{
    // ATTESCMOV "X" or "V" asks before closing; the older option file is
    // renamed once.
    IniFile ini;
    Leggi_file_opzioni(u'V', "M_GESTAG.ini", "TAGLIANDI.ini", ini);
    m_note_articolo = ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("NOTEART")).trimmed();
    Modo_ricerca_iniziale();
}

// With completo false the caller goes on to fill the form, as Carica_dati does, and the focus is
// left alone; with true the form is ready for a new coupon, starting at the operator.
void TFM_GESTAG::Azzera_variabili(bool completo)
{
    // The grid lets go of the buffer before Nuovo() resets it, so that it cannot draw or edit
    // lines while they are being replaced.
    DBG_ORD->attachTable(nullptr);
    m_tag->Nuovo(); // every lock of the coupon released
    Pulisci_campi(ME_DATA, true, true);
    PN_D_INTEDOC->setText(QStringLiteral("DOCUMENTO"));
    // m_in_listino marks a change of the price list made by the code itself. Without it, putting
    // the list back to the first entry would count as a choice by the user; Dati_Cliente leaves it
    // down on purpose to get that effect.
    m_in_listino = true;
    CB_LISTINO->setCurrentIndex(0);
    m_in_listino = false;
    // From here on the restrictions Carica_dati may have set are undone: number and date disabled,
    // customer fields read-only, customer buttons off, number search hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{AE_NUMERO, ME_DATA, PN_CLIENTE, CB_LISTINO, CB_STATO})
        w->setEnabled(true);
    for (QLineEdit *e : {static_cast<QLineEdit *>(AE_MMCC), static_cast<QLineEdit *>(AE_SSSS), ED_CLIENTE})
        e->setReadOnly(false);
    for (QWidget *b : {BTR_CLIENTE, BTR_NEWCLI, BTR_MODCLI})
        b->setEnabled(true);
    BTR_NUMERO->setVisible(true);
    TB_ABILITA->setVisible(false);
    TB_TOTALE->setVisible(false);
    // Read after Nuovo(), so that the text kept for the status bar describes the new coupon and
    // not the previous one.
    Testo_documento = m_tag->Testo_stato();
    Stato_nuovo(DBG_ORD, m_tag->Buffer(), Testo_documento);
    Aggiorna_totali();
    if (completo)
        AE_OPERATORE->setFocus();
}

void TFM_GESTAG::Leggi_testata()
{
    Testata_tagliando &t = m_tag->testata;
    // Number and date come from the fields for a new coupon alone. On a loaded one both fields are
    // disabled and the values read from the archive stay in the header.
    if (!Caricato) {
        t.numero = int(AE_NUMERO->value());
        t.data = ME_DATA->date();
        t.data_digitata = ME_DATA->dateText();
    } else {
        t.data_digitata.clear();
    }
    if (int(AE_MMCC->value()) != t.mmcc || int(AE_SSSS->value()) != t.ssss) {
        // Codes typed but not confirmed: the check says so.
        t.mmcc = int(AE_MMCC->value());
        t.ssss = int(AE_SSSS->value());
    }
    // Both codes at zero mean a person without a customer record, so a customer chosen earlier
    // must not remain attached to the coupon.
    if (t.mmcc == 0 && t.ssss == 0)
        m_tag->cliente = {}; // a walk-in person
    t.operatore = int(AE_OPERATORE->value());
    const int stato = CB_STATO->currentIndex();
    // An index of -1 means the stored letter matched no entry; the loaded state is then written
    // back unchanged instead of being replaced by an empty one.
    t.stato = stato >= 0 ? Lettere_tagliando.mid(stato, 1) : m_tag->Stato_caricato();
    // Lists are numbered from 1 and combo entries from 0: the first entry is list 1.
    // Mostra_testata subtracts the 1 again.
    t.listino = CB_LISTINO->currentIndex() + 1;
    t.nominativo = ED_NOMINATIVO->text().trimmed();
    t.telefono = ED_TELEFONO->text().trimmed();
    t.email = ED_EMAIL->text().trimmed();
    t.oggetto = ED_OGGETTO->text().trimmed();
    t.problemi1 = ED_PROBLEMI1->text().trimmed();
    t.problemi2 = ED_PROBLEMI2->text().trimmed();
    t.note1 = ED_NOTE1->text().trimmed();
    t.note2 = ED_NOTE2->text().trimmed();
    t.addetto = ED_ADDETTO->text().trimmed();
    t.datacon = ME_DATACON->date();
    t.datarit = ME_DATARIT->date();
}

// The reverse of Leggi_testata, for a coupon just loaded. It relies on Azzera_variabili having
// emptied the fields, since customer codes of zero are skipped and not cleared here.
void TFM_GESTAG::Mostra_testata()
{
    const Testata_tagliando &t = m_tag->testata;
    AE_NUMERO->setValue(t.numero);
    ME_DATA->setDate(t.data);
    if (t.operatore > 0)
        AE_OPERATORE->setValue(t.operatore);
    else
        AE_OPERATORE->clear();
    // The empty case is tested apart because searching for an empty string returns position 0,
    // which would select the first state. With -1 the combo shows no choice.
    const qsizetype i = t.stato.isEmpty() ? -1 : Lettere_tagliando.indexOf(t.stato.left(1));
    CB_STATO->setCurrentIndex(int(i));
    if (t.mmcc > 0)
        AE_MMCC->setValue(t.mmcc);
    if (t.ssss > 0)
        AE_SSSS->setValue(t.ssss);
    m_in_listino = true;
    CB_LISTINO->setCurrentIndex(t.listino - 1);
    m_in_listino = false;
    ME_DATACON->setDate(t.datacon);
    ED_NOMINATIVO->setText(t.nominativo);
    ED_TELEFONO->setText(t.telefono);
    ED_EMAIL->setText(t.email);
    ED_OGGETTO->setText(t.oggetto);
    ED_PROBLEMI1->setText(t.problemi1);
    ED_PROBLEMI2->setText(t.problemi2);
    ED_NOTE1->setText(t.note1);
    ED_NOTE2->setText(t.note2);
    ME_DATARIT->setDate(t.datarit);
    ED_ADDETTO->setText(t.addetto);
    PN_D_NDOC->setText(t.ndoc > 0 ? QString::number(t.ndoc) : QString());
    PN_D_DDOC->setText(Data_testo(t.ddoc));
    PN_D_INTEDOC->setText(t.tdoc == u"F"   ? QStringLiteral("Riferimento FATTURA")
                          : t.tdoc == u"I" ? QStringLiteral("Riferimento RICEVUTA")
                          : t.tdoc == u"S" ? QStringLiteral("Riferimento MOVIMENTO")
                                           : QString());
    // The total shown after loading is the one stored in the header record; Mostra_totale replaces
    // it with a computed one when the user comes back from the lines.
    Tabella &tag = m_tag->Tabella_di(QStringLiteral("TAGLIAND"));
    tag.Go(m_tag->Record_testata());
    PN_D_TOTALE->setText(importoTotaleTagliando(tag.GetDouble("TGEN")));
    // These two read the operator field and the two date fields, so they must follow the lines
    // that fill them.
    Cerca_operatore(false);
    Mostra_giorni();
}

// Loads the coupon at a TAGLIAND record and returns false, with the form emptied for a new one,
// when the record cannot be taken. The tool bar stays disabled until the buffer is attached, which
// keeps its commands off a half-filled form.
bool TFM_GESTAG::Carica_dati(uint32_t record)
{
    Azzera_variabili(false);
    TB_TASTI->setEnabled(false);
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento documento in corso ..."));
    SB_INFO->setPanelText(1, QString());
    DBG_ORD->attachTable(nullptr);
    Tagliando &t = *m_tag;
    if (!t.Carica_record(record)) {
        Azzera_variabili(true);
        return false;
    }
    // Set before AE_NUMERO is filled and disabled: Uscita_campo looks up a typed number while
    // Caricato is false, so leaving the field during the load would otherwise start another load.
    Caricato = true;
    Mostra_testata();
    // A walk-in person has no customer record to show; the name and telephone typed on the coupon
    // were already set by Mostra_testata.
    if (t.cliente.record > 0)
        Mostra_cliente();
    AE_NUMERO->setEnabled(false);
    ME_DATA->setEnabled(false);
    BTR_NUMERO->setVisible(false);
    // Protetto() and Sola_lettura() restrict different things. A protected coupon has its customer
    // locked and offers TB_ABILITA, with saving refused later by TB_CONFClick; a read-only one,
    // held by another workstation, loses the save and delete buttons.
    const bool protetto = t.Protetto();
    for (QLineEdit *e : {static_cast<QLineEdit *>(AE_MMCC), static_cast<QLineEdit *>(AE_SSSS), ED_CLIENTE})
        e->setReadOnly(protetto);
    BTR_CLIENTE->setEnabled(!protetto);
    BTR_MODCLI->setEnabled(!protetto);
    BTR_NEWCLI->setEnabled(false);
    TB_ABILITA->setVisible(protetto);
    TB_ELIMINA->setVisible(!t.Sola_lettura());
    TB_CONF->setVisible(!t.Sola_lettura());
    TB_PREV->setVisible(true);
    TB_NEXT->setVisible(true);
    DBG_ORD->attachTable(&t.Buffer());
    Testo_documento = t.Testo_stato();
    SB_INFO->setPanelText(0, Testo_documento);
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    Aggiorna_totali();
    TB_TASTI->setEnabled(true);
    dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    CB_LISTINO->setFocus();
    return true;
}

// Takes a customer for the coupon, or returns false and leaves the present one when
// Cliente_ammesso refuses. Without interaction it stops after showing the customer, so neither the
// price list nor the focus moves.
bool TFM_GESTAG::Dati_Cliente(uint32_t record, bool interattivo)
{
    Tagliando &t = *m_tag;
    if (!Cliente_ammesso(record, interattivo,
                         QStringLiteral("ATTENZIONE ! Impossibile emettere tagliandi per questo cliente")))
        return false;
    // Read before Applica_cliente is called, so the value does not depend on where that call
    // leaves the CLIENTI table.
    const int listino = t.Tabella_di(QStringLiteral("CLIENTI")).GetInteger("LISTINO");
    t.Applica_cliente(record, false);
    Mostra_cliente();
    if (!interattivo)
        return true;
    // Lists 1 to 30 are accepted and become indexes 0 to 29; list 5 gives index 4, while 0 or 31
    // falls back to index 0, the first list.
    const int indice = listino >= 1 && listino <= 30 ? listino - 1 : 0;
    if (indice != CB_LISTINO->currentIndex())
        CB_LISTINO->setCurrentIndex(indice); // the lines re-priced after the question
    ED_CLIENTE->setFocus();
    return true;
}

// Zero typed in the field just clears code and name. A code that is found shows its name, and one
// that is not opens the list of operators, even when lista is false.
void TFM_GESTAG::Cerca_operatore(bool lista)
{
    const int codice = int(AE_OPERATORE->value());
    if (codice == 0 && !lista) {
        AE_OPERATORE->clear();
        LB_D_OPERATORE->clear();
        return;
    }
    QString nome;
    int trovato = 0;
    if (Cerca_personale(codice, nome, trovato, false, nullptr) > 0) {
        LB_D_OPERATORE->setText(nome);
        return;
    }
    if (!lista)
        LB_D_OPERATORE->clear();
    if (lista || codice != 0)
        BTR_PERSONAClick();
}

void TFM_GESTAG::BTR_PERSONAClick()
{
    QString nome;
    int trovato = 0;
    // A result above zero means a choice was made in the list; then a zero trovato clears the
    // code. Any other result leaves code and name as they were, and the focus returns to the code
    // in both cases.
    if (Cerca_personale(int(AE_OPERATORE->value()), nome, trovato, true, nullptr) > 0) {
        if (trovato > 0)
            AE_OPERATORE->setValue(trovato);
        else
            AE_OPERATORE->clear();
        LB_D_OPERATORE->setText(nome);
    }
    AE_OPERATORE->setFocus();
}

void TFM_GESTAG::BTR_NUMEROClick()
{
    Tagliando &t = *m_tag;
    Tabella &tag = t.Tabella_di(QStringLiteral("TAGLIAND"));
    // Refreshed first so that the list also shows coupons written by other workstations.
    tag.Refresh();
    const int scelto = Lista_tagliandi(tag, &t.Tabella_di(QStringLiteral("CLIENTI")));
    // The number order is restored after the list, which may have browsed the table in another
    // one. It is done before Carica_dati, so the load starts from a known order.
    tag.SetOrder(1);
    if (scelto > 0)
        Carica_dati(uint32_t(scelto));
    AE_OPERATORE->setFocus();
}

void TFM_GESTAG::Mostra_giorni()
{
    const QDate da = ME_DATA->date(), a = ME_DATACON->date();
    // Counts the days from the coupon's date to the delivery term: from the 10th to the 15th of a
    // month gives 5. The same day, an earlier term or a missing date gives 0 and an empty label.
    const qint64 giorni = da.isValid() && a.isValid() ? da.daysTo(a) : 0;
    PN_D_GIORNI->setText(giorni > 0 ? QString::number(giorni) + QStringLiteral(" giorni") : QString());
}

void TFM_GESTAG::Mostra_totale()
{
    // A new coupon's date is still in its field alone, so it is copied to the header before the
    // summary is calculated; a loaded coupon keeps its stored date.
    m_tag->testata.data = Caricato ? m_tag->testata.data : ME_DATA->date();
    m_tag->Calcola_riepilogo();
    PN_D_TOTALE->setText(importoTotaleTagliando(m_tag->totali_tagliando.tgen));
}

void TFM_GESTAG::Uscita_campo(QWidget *w)
{
    Tagliando &t = *m_tag;
    Mostra_giorni();
    // Typing an existing number on a new coupon opens that coupon. If none is found, the number
    // simply stays in the field for the coupon being entered.
    if (w == AE_NUMERO && !Caricato) {
        const int numero = int(AE_NUMERO->value());
        if (numero <= 0)
            return;
        Tabella &tag = t.Tabella_di(QStringLiteral("TAGLIAND"));
        tag.Refresh();
        tag.SetOrder(1);
        // With soft seek a missing key leaves the table on the next higher number instead of at
        // the end. The loop then compares NUMERO itself: searching 42 and landing on 43 ends it at
        // once. It also steps over deleted records bearing the same number.
        tag.SetSoftSeek(true);
        tag.Seek(Numero_con_spazi(numero, 6));
        tag.SetSoftSeek(false);
        for (; !tag.Eof() && tag.GetLong("NUMERO") == numero; tag.Skip(1))
            if (!tag.IsDeleted()) {
                Carica_dati(tag.RecNo());
                return;
            }
        return;
    }
    if (w == AE_OPERATORE) {
        Cerca_operatore(false);
        return;
    }
    if (w == AE_MMCC) {
        const int mmcc = int(AE_MMCC->value());
        // An unchanged code keeps the customer. A different one, or zero, drops it together with
        // the second code, the name and the labels, so that the old customer cannot remain under a
        // new code. The typed value is stored, so leaving the field again changes nothing.
        if (mmcc != 0 && mmcc == t.testata.mmcc)
            return;
        t.cliente = {};
        t.testata.mmcc = mmcc;
        t.testata.ssss = 0;
        AE_SSSS->clear();
        ED_CLIENTE->clear();
        for (QLabel *l : {LB_D_RAGIONE, LB_D_INDIRIZZO, LB_D_TELEFONI})
            l->clear();
        return;
    }
    if (w == AE_SSSS || w == ED_CLIENTE)
        Cerca_cliente_digitato(w, false); // an empty name is a walk-in person
}

// Outside the grid, plain Enter follows its own path: operator, customer name, price list, and
// from the last note back to the price list. The first jump that applies ends the chain; other
// keys go to DocumentForm's handler.
bool TFM_GESTAG::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const bool griglia = DBG_ORD == w || DBG_ORD->isAncestorOf(w);
    if (!griglia && e->modifiers() == Qt::NoModifier && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        const auto salta = [&](QWidget *da, QWidget *a, const char *pagina) { return Salta_campo(w, da, a, pagina); };
        if (salta(AE_OPERATORE, ED_CLIENTE, nullptr) || salta(ED_CLIENTE, CB_LISTINO, "dxTE_DATI") ||
            salta(ED_NOTE2, CB_LISTINO, "dxTE_DATI"))
            return true;
    }
    return DocumentForm::inputKeyDown(w, e);
}

bool TFM_GESTAG::Tasto_righe(QKeyEvent *e)
{
    // F9: back to the header's document data, on the price list.
    if (e->key() == Qt::Key_F9 && e->modifiers() == Qt::NoModifier && !DBG_ORD->editorOpen()) {
        if (Vai_al_corpo(false)) {
            dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
            CB_LISTINO->setFocus();
        }
        return true;
    }
    // Aperto() comes first, so the shared Ctrl commands are not tried while the coupon's tables
    // are closed.
    return m_tag->Aperto() && Tasto_ctrl_documento(e);
}

bool TFM_GESTAG::Puo_entrare_corpo()
{
    Tagliando &t = *m_tag;
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    // Two situations let the user into the lines: no codes and no customer at all, or a customer
    // whose codes still equal the fields. With customer 12/345 loaded and 346 typed but not
    // confirmed, entry is refused, because the lines would be priced for someone else.
    const bool senza = mmcc == 0 && ssss == 0 && t.cliente.record == 0;
    const bool cliente = t.cliente.record > 0 && mmcc == t.testata.mmcc && ssss == t.testata.ssss;
    if (!senza && !cliente) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il cliente in modo corretto prima di accedere al "
                                        "dettaglio del documento"));
        Focus(QStringLiteral("AE_MMCC"));
        return false;
    }
    // The list is copied to the header before the first line is typed, as lines priced from now on
    // refer to it.
    t.testata.listino = CB_LISTINO->currentIndex() + 1;
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    return true;
}

// Checks a typed cell before it is stored: false refuses it, and valore may be rewritten into the
// form to store. Fields without a rule of their own are accepted as typed.
bool TFM_GESTAG::Controlla_cella(uint32_t r, const QString &campo, QString &valore)
{
    Tagliando &t = *m_tag;
    Tabella &b = t.Buffer();
    b.Go(r);
    Tabella &mag = t.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    // The warehouse settings are on the first record; the checks below test Eof() and skip their
    // restriction when the table is empty.
    mag.GoTop();
    // A line whose kind or special code changes starts blank (its link to
    // the stored line kept).
    auto svuota = [&] {
        // A line with neither code nor description has nothing to lose, so it is left untouched.
        if (b.GetTrimString("ARTICOLO").isEmpty() && b.GetTrimString("DESC").isEmpty())
            return;
        Azzera_record(b, r, 0, b.FieldCount() - 4);
        b.Go(r);
    };
    if (campo == u"TIPO") {
        Controlla_tipo_riga(valore);
        // Compared after Controlla_tipo_riga has had its chance to change the value, so that a
        // different spelling of the same kind does not empty the line.
        if (valore != b.GetTrimString("TIPO").toUpper())
            svuota();
        return true;
    }
    if (campo == u"ARTICOLO") {
        valore = valore.trimmed().toUpper();
        if (valore.isEmpty())
            return false;
        const QString speciale = Codice_riga_speciale(valore);
        if (speciale == u".1" || speciale == u".2" || speciale == u".3" || speciale == u".5") {
            // The line is emptied first and TIPO written after it, because emptying wipes the kind
            // too. In the other order the line would end up without V and canEdit would treat it
            // as incomplete.
            if (valore != b.GetTrimString("ARTICOLO").toUpper())
                svuota();
            b.ReplaceString("TIPO", QStringLiteral("V"));
            b.Commit();
            return true;
        }
        if (!speciale.isEmpty())
            return true;
        // An article by the search mode of the code column, else chosen in
        // the list (no additional codes, no deposit).
        return Controlla_articolo_riga(valore);
    }
    if (campo == u"DESC")
        return Controlla_descrizione_riga(r, valore);
    if (campo == u"UM") {
        // A free-goods unit is emptied without a word.
        valore = valore.trimmed().toUpper();
        if (Unita_omaggio(valore))
            valore.clear();
        // Brought to exactly two characters: "N" becomes "N" and a space, "PEZ" becomes "PE", and
        // an emptied unit becomes two spaces.
        valore = valore.leftJustified(2, u' ', true);
        return true;
    }
    if (campo == u"IVA")
        return Controlla_iva_riga_cliente(valore);
    if (campo == u"QTA") {
        const double q = Stringa_in_numero(valore);
        if (!Quantita_riga_ammessa(mag, q))
            return false;
        // Whole packs when the warehouse sells by the pack: a warning, the
        // quantity taken.
        Tabella &articoli = t.Tabella_di(QStringLiteral("ARTICOLI"));
        // RECART is checked against the size of the table before moving to it, since a line
        // without an article holds no usable record number.
        const int recart = b.GetInteger("RECART");
        if (b.GetTrimString("TIPO").toUpper() == u"A" && recart > 0 && uint32_t(recart) <= articoli.RecCount() &&
            q > 0 && !mag.Eof() && Campo_maiuscolo(mag, "TIPOVORN") == u"S") {
            articoli.Go(uint32_t(recart));
            const double pezzi = articoli.GetDouble("PEZZIXCONF");
            // With 12 pieces a pack and 30 typed, 30 / 12 is 2.5, so the message proposes 24 and
            // 36. With 24 the division is whole and nothing is said. From a million packs on, the
            // message is left out.
            if (pezzi > 0 && std::floor(q / pezzi) < 1000000 && q / pezzi != std::floor(q / pezzi)) {
                const double n = std::floor(q / pezzi);
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Qtà errata. DIGITARE : ") +
                                 Arrotonda_testo(0, pezzi * n) + QStringLiteral(" - ") +
                                 Arrotonda_testo(0, pezzi * (n + 1)));
            }
            b.Go(r);
        }
        return true;
    }
    if (campo == u"GARANZIA") {
        Controlla_garanzia_riga(valore);
        return true;
    }
    // In mode C a price already on the line is changed after a confirmation, and a refusal rejects
    // the cell. A price of zero can be filled in without a question, which keeps the first entry
    // quick.
    if (campo == u"PREZZO" && !mag.Eof() && Campo_maiuscolo(mag, "MODPREZZI") == u"C" && b.GetDouble("PREZZO") != 0 &&
        Stringa_in_numero(valore) != b.GetDouble("PREZZO") &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nConfermi la variazione del prezzo ?\n\nPrezzo precedente : ") +
                            Arrotonda_testo(4, b.GetDouble("PREZZO")) + QStringLiteral("\nPrezzo impostato : ") +
                            Arrotonda_testo(4, Stringa_in_numero(valore)),
                        QStringLiteral(" Variazione Prezzo "), 292) != Si)
        return false;
    if (campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST") {
        const double sconto = Stringa_in_numero(valore), prima = b.GetDouble(campo.toLatin1().constData());
        // A negative discount is refused in every mode; the confirmation below follows the same
        // rule as for the price and skips a discount that was zero.
        if (sconto < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"));
            return false;
        }
        if (!mag.Eof() && Campo_maiuscolo(mag, "MODPREZZI") == u"C" && prima != 0 && sconto != prima &&
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nConfermi la variazione della % di sconto ?\n\n% Sconto "
                                           "precedente : ") +
                                Arrotonda_testo(2, prima) + QStringLiteral("\n% Sconto impostato : ") +
                                Arrotonda_testo(2, sconto),
                            QStringLiteral(" Variazione % di Sconto "), 292) != Si)
            return false;
    }
    return true;
}

// The line page hides the commands that act on the whole coupon. The status text is restored for
// the header page alone, since Puo_entrare_corpo has already set the hint for the lines.
void TFM_GESTAG::Barra_pagina(bool righe)
{
    const bool tenuto = m_tag->Sola_lettura();
    TB_CONF->setVisible(!righe && !tenuto);
    TB_PULIZIA->setVisible(!righe);
    TB_ELIMINA->setVisible(!righe && Caricato && !tenuto);
    TB_PREV->setVisible(!righe && Caricato);
    TB_NEXT->setVisible(!righe && Caricato);
    if (!righe) {
        SB_INFO->setPanelText(0, Testo_documento);
        SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    }
}

void TFM_GESTAG::TB_CONFClick()
{
    Tagliando &t = *m_tag;
    // F10 saves from the lines too, whose page hides the button; a coupon
    // another workstation holds saves nothing.
    if (t.Sola_lettura() || !TB_CONF->isEnabled())
        return;
    // A protected coupon is refused here although its save button is visible; TB_ABILITA must be
    // used first.
    if (Caricato && t.Protetto()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Tagliando Ritirato/Annullato. Impossibile confermare le modifiche."));
        Focus(QStringLiteral("AE_OPERATORE"));
        return;
    }
    // Moving to the header page comes first, and a refused move stops the save before anything is
    // read or disabled.
    if (!Vai_al_corpo(false))
        return;
    Leggi_testata();
    TB_TASTI->setEnabled(false);
    TB_CONF->setEnabled(false);
    DBG_ORD->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Tagliando in corso ..."));
    // Both values are taken before Salva(), because the outcome is judged against the situation at
    // the start: whether the coupon was new and which number had been proposed.
    const bool nuovo = !Caricato;
    const int annunciato = t.numero_proposto;
    t.stato_salvataggio = [this](const QString &testo) {
        SB_INFO->setPanelText(0, testo);
        SB_INFO->repaintNow();
    };
    // Held in an optional so that the busy cursor can be ended right after the save, before a
    // message or a printing step needs the user.
    std::optional<ui::BusyCursor> clessidra(std::in_place); // checks, locks and writes
    const bool salvato = t.Salva();
    clessidra.reset();
    // The callback is removed as soon as the save ends, so later work on the coupon does not write
    // to the status bar through it.
    t.stato_salvataggio = {};
    // This failure ends the work on the form: it closes, with the exit question switched off so
    // that the user cannot stay in it.
    if (!salvato && t.fine_lavoro) {
        Domanda_uscita_attiva = false;
        close();
        return;
    }
    // After any other failure the user can correct and try again: the lines come back in the grid,
    // the commands are enabled and the focus goes to the field Salva() named, if there is one.
    if (!salvato) {
        DBG_ORD->attachTable(&t.Buffer());
        SB_INFO->setPanelText(0, Testo_documento);
        TB_TASTI->setEnabled(true);
        TB_CONF->setEnabled(true);
        if (!t.campo_errore.isEmpty())
            Focus(t.campo_errore);
        return;
    }
    // The proposed number may differ from the one saved. If 120 was proposed and 121 assigned, the
    // user is told; an unchanged number needs no message.
    if (nuovo && t.numero_salvato != annunciato)
        Mostra_messaggio(QStringLiteral("Assegnazione Tagliando n° ") + QString::number(t.numero_salvato));
    Registrato(QStringLiteral("Tagliando"), t.testata.numero, t.testata.data);
    if (!Riapri_archivi())
        return;
    QApplication::processEvents();
    // Printing must precede the reset, because Stampa reads the coupon's lines and the operator
    // and days labels that Azzera_variabili empties.
    Stampa(nuovo, false);
    Azzera_variabili(true);
}

void TFM_GESTAG::Stampa(bool nuovo, bool)
{
    Tagliando &t = *m_tag;
    Stampa_tagliando s;
    s.nuovo = nuovo;
    s.operatore = LB_D_OPERATORE->text();
    s.giorni = PN_D_GIORNI->text();
    // The receipt is printed before the loop below removes lines from the buffer, so it still
    // receives those marked ELIMINATO; the work sheet does not.
    Stampa_ricevuta_tagliando(t, s);
    // The lines marked deleted stay out of the work sheet.
    Tabella &b = t.Buffer();
    bool righe = false;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.IsDeleted())
            continue;
        if (b.GetInteger("ELIMINATO") == 1) {
            b.Delete();
            b.Commit();
        } else {
            // Set when at least one line remains, so a coupon with no lines, or with all of them
            // marked deleted, prints no work sheet.
            righe = true;
        }
    }
    if (righe)
        Stampa_foglio_lavoro(t, s);
}

LineDocumentForm::Archivio_copie TFM_GESTAG::Archivio() const
{
    return {QStringLiteral("TAGLIANDI"), QStringLiteral("tagliando"), QStringLiteral("G"), QString(), QString()};
}

Modello_cliente TFM_GESTAG::Modello_documento()
{
    Modello_cliente m;
    m.modello = QStringLiteral("TAGLIANDO");
    m.testata = QStringLiteral("TAGLIAND");
    m.pipeline_testata = QStringLiteral("PP_TAGLIAND");
    return m;
}

void TFM_GESTAG::TB_ABILITAClick()
{
    // Without the permission nothing changes, and the button stays visible for another attempt.
    if (!Abilitazione_concessa())
        return;
    m_tag->Abilita_modifiche();
    TB_ABILITA->setVisible(false);
}

void TFM_GESTAG::TB_PREVNETXClick(int verso)
{
    Tagliando &t = *m_tag;
    if (!Caricato || t.Record_testata() == 0)
        return;
    Tabella &tag = t.Tabella_di(QStringLiteral("TAGLIAND"));
    tag.Refresh();
    tag.SetOrder(1);
    // Lists and searches move this shared table, so it is put back on the coupon shown before
    // stepping. Any negative verso goes back, any other value forward.
    tag.Go(t.Record_testata());
    tag.Skip(verso < 0 ? -1 : 1);
    // At either end the table returns to the present record and the coupon on screen stays as it
    // is, with a message in place of a load.
    if (tag.Eof() || tag.Bof()) {
        tag.Go(t.Record_testata());
        Mostra_messaggio(verso < 0 ? QStringLiteral("Primo Tagliando.") : QStringLiteral("Ultimo Tagliando."));
        return;
    }
    Carica_dati(tag.RecNo());
}

void TFM_GESTAG::Elimina()
{
    Tagliando &t = *m_tag;
    if (!Caricato || t.Sola_lettura())
        return;
    if (t.Protetto()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tagliando Ritirato/Annullato. Impossibile eliminarlo."));
        Focus(QStringLiteral("AE_OPERATORE"));
        return;
    }
    Vai_al_corpo(false);
    // The busy cursor lives inside the function passed on, so it covers the deletion itself and
    // not the time spent on the confirmation.
    if (!Conferma_eliminazione(QStringLiteral("Tagliando"), QStringLiteral("AE_OPERATORE"), [&t] {
            const ui::BusyCursor clessidra;
            return t.Elimina();
        }))
        return;
    // The form is emptied for a new coupon once the archives are open again; if they cannot be
    // reopened, or the deletion did not take place, it is left alone.
    if (Riapri_archivi())
        Azzera_variabili(true);
}

} // namespace vorn
