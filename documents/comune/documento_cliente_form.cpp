/*
 * Common behaviour of the forms for documents made out to a customer: header widgets, customer
 * search and checks, line cell checks, totals and extra charges. The state lives in the object
 * returned by Documento(): its header, its line buffer and its tables; the Leggi methods copy
 * widgets into the header and the Mostra methods copy it back. Testata_pronta opens the way to the
 * lines once a customer is applied. Tables keep a current record shared by all methods, so the
 * position one leaves matters to the next. m_in_listino silences the price list handler while code
 * sets the list.
 */
#include "documents/comune/documento_cliente_form.h"

#include "documents/comune/dati_cliente_documento.h"
#include "documents/comune/griglia_righe.h"
#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/email_documento.h"
#include "lib/documenti/base/fido.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/documento_cliente.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/riepilogo_righe.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/interfaccia/riepilogo_totali.h"
#include "lib/ordini/preventivi_cliente.h"
#include "lib/ordini/stampa_ordini.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "lib/vendite/avviso_split_payment.h"
#include "lib/vendite/costi_documento_cliente.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <cmath>
#include <optional>

namespace vorn {

CustomerDocumentForm::CustomerDocumentForm(QWidget *owner, const QString &nome, const QString &titolo)
    : LineDocumentForm(owner, nome, titolo)
{
    SB_INFO->setPanels({350, 50});
    Righe_senza_barra = true; // the lines page hides " F10 - Salva" (Pulsanti_pagina)
}

CustomerDocumentForm::~CustomerDocumentForm() = default;

// This and the small accessors after it pass requests on to Documento(), so the form holds no
// second copy of number, date, totals or error field that could fall out of step.
Documento_base &CustomerDocumentForm::Documento_righe() const
{
    return Documento();
}

Totali_correnti &CustomerDocumentForm::Totali_righe() const
{
    return Documento().correnti;
}

void CustomerDocumentForm::Importo_riga(char segno)
{
    Documento().Importo_dettaglio(segno);
}

QString CustomerDocumentForm::Campo_errore() const
{
    return Documento().campo_errore;
}

bool CustomerDocumentForm::Riapri_documento()
{
    return Documento().Riapri_archivi();
}

int CustomerDocumentForm::Numero_documento() const
{
    return Documento().Testata().numero;
}

QDate CustomerDocumentForm::Data_documento() const
{
    return Documento().Testata().data;
}

// Null while no customer is applied. Otherwise the document's own CLIENTI table, moved to the
// customer; the document keeps it, and the caller must read it before anything else moves it.
Tabella *CustomerDocumentForm::Anagrafica_email()
{
    Documento_cliente &d = Documento();
    if (d.cliente.record == 0)
        return nullptr;
    Tabella &t = d.Tabella_di(QStringLiteral("CLIENTI"));
    t.Refresh();
    t.Go(d.cliente.record);
    return &t;
}

void CustomerDocumentForm::Completa_email(Email_documento &e)
{
    // Table and record number are handed over separately, so the customer can be found again after
    // the table has moved. Record 0 means no customer is applied.
    e.clienti = &Documento().Tabella_di(QStringLiteral("CLIENTI"));
    e.record_cliente = Documento().cliente.record;
}

void CustomerDocumentForm::Crea_pannello_cliente()
{
    PN_CLIENTE = new QGroupBox(QStringLiteral("CLIENTE"), TS_DATI);
    PN_CLIENTE->setObjectName(QStringLiteral("PN_CLIENTE"));
    auto *cliente = new QFormLayout(PN_CLIENTE);
    AE_MMCC = Riga_numero(cliente, PN_CLIENTE, "AE_MMCC", "mmcc");
    // Four digits is the width Cerca_cliente_digitato gives each half of the search key, so the
    // field limit and the key have to change together.
    AE_MMCC->setMaxLength(4);
    AE_SSSS = Riga_numero(cliente, PN_CLIENTE, "AE_SSSS", "ssss");
    AE_SSSS->setMaxLength(4);
    ED_CLIENTE = Riga_testo(cliente, PN_CLIENTE, "ED_CLIENTE", "ragione sociale", 30);
    LB_D_RAGIONE = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_RAGIONE");
    LB_D_INDIRIZZO = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_INDIRIZZO");
    LB_D_TELEFONI = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_TELEFONI");
    LB_D_SCADUTO = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_SCADUTO");
    LB_D_OLDFATDAINC = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_OLDFATDAINC");
    Pagina_dati()->addWidget(PN_CLIENTE);
}

void CustomerDocumentForm::Crea_listino(QWidget *pagina, QFormLayout *f)
{
    // The item at index i is price list i + 1, and every read or write of CB_LISTINO relies on it.
    // The 30 has to agree with the range accepted for LISDEF in Leggi_opzioni_comuni, or the
    // default could point to an item that is not there.
    QStringList listini;
    for (int i = 1; i <= 30; ++i)
        listini << QString::number(i);
    CB_LISTINO = Riga_scelta(f, pagina, "CB_LISTINO", "Listino", listini);
    QObject::connect(CB_LISTINO, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The signal comes for changes made by code as well as by the user. Without this guard,
        // resetting the form or showing a stored document would reprice its lines.
        if (m_in_listino || !Documento().Aperto())
            return;
        Cambia_listino_righe(i + 1);
        Aggiorna_totali();
    });
}

void CustomerDocumentForm::Cambia_listino_righe(int listino)
{
    Documento_cliente &o = Documento();
    Tabella &b = o.Buffer();
    // With no lines, or with the list the header already has, there is nothing to reprice and the
    // number is only stored. The comparison is with the header, so a caller must not write the new
    // list there first: going from 1 to 3, the header must still say 1 here, or the lines keep
    // their old prices.
    if (b.RecCount() == 0 || listino == o.Testata().listino) {
        o.Testata().listino = listino;
        return;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Variazione da Listino in corso ..."));
    {
        // The block limits clessidra to the repricing. The line count is taken beforehand for the
        // progress text, and the buffer goes back to its first line if it has any.
        const Clessidra clessidra;
        const uint32_t righe = b.RecCount();
        o.Cambia_listino(listino, Domanda_listino_cliente(), [this, righe](uint32_t i) {
            SB_INFO->setPanelText(1, QStringLiteral(" Dettaglio ") + QString::number(i) + QStringLiteral(" di ") +
                                         QString::number(righe));
        });
        if (b.RecCount() > 0)
            b.Go(1);
    }
    SB_INFO->setPanelText(0, Testo_documento);
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
}

std::pair<QWidget *, QFormLayout *> CustomerDocumentForm::Crea_destinatario()
{
    auto [dest, fdest] = Pagina_interna("dxTE_DEST", " destinatario ");
    ED_DESTI_CONS = Riga_testo(fdest, dest, "ED_DESTI_CONS", "Destinatario", 60);
    ED_INDIR_CONS = Riga_testo(fdest, dest, "ED_INDIR_CONS", "Indirizzo", 60);
    ED_CAPLO_CONS = Riga_testo(fdest, dest, "ED_CAPLO_CONS", "Località", 60);
    // Page and layout go back to the caller, which can add its own rows below the three common
    // ones.
    return {dest, fdest};
}

void CustomerDocumentForm::Leggi_opzioni_comuni(char16_t lettera, const char *file, const char *vecchio, IniFile &ini,
                                                const QString &ripiego)
{
    Documento_cliente &o = Documento();
    // This call fills ini, so it has to precede all the reads below.
    Leggi_file_opzioni(lettera, file, vecchio, ini, ripiego);
    o.Leggi_conto_costi();
    const QString attiva = QStringLiteral("ATTIVA");
    const QString lisdef = ini.readString(attiva, QStringLiteral("LISDEF")).trimmed();
    const int l = Stringa_in_intero(lisdef);
    // A blank LISDEF gives list 1, a number from 1 to 30 is taken as it is and anything else gives
    // 2: "" is 1, "7" is 7, "31" is 2. The result is therefore always a valid item of CB_LISTINO.
    m_listino_predefinito = lisdef.isEmpty() ? 1 : (l >= 1 && l <= 30 ? l : 2);
    o.fonte_saldo = ini.readInteger(attiva, QStringLiteral("SALDOEC"));
    o.mostra_saldo = ini.readInteger(attiva, QStringLiteral("SOLOSCADENZE")) != 1;
    o.note_articolo = ini.readString(attiva, QStringLiteral("NOTEART")).trimmed();
    m_gg_scaduto = ini.readInteger(attiva, QStringLiteral("GGAOLFATDAINC"));
    o.conferma_agente = ini.readInteger(attiva, QStringLiteral("UTEPSW")) == 2;
    o.cond_art = ini.readString(QStringLiteral("ESCLUDI"), QStringLiteral("COND_ART")).trimmed();
    o.cond_cli = ini.readString(QStringLiteral("ESCLUDI"), QStringLiteral("COND_CLI")).trimmed();
    const QString utente = Sessione_corrente().Codice_utente.trimmed();
    // The section of the options file is named after the user's code; the empty test keeps a
    // session without a code from reading a section without a name. The two limits take effect on
    // the widgets at the next Azzera_comuni.
    m_novalori = !utente.isEmpty() && ini.readInteger(utente, QStringLiteral("NOVALORI")) == 1;
    m_nolistino = !utente.isEmpty() && ini.readInteger(utente, QStringLiteral("NOLISTINO")) == 1;
}

void CustomerDocumentForm::Azzera_comuni(const QString &testo_numero)
{
    Documento_cliente &o = Documento();
    // With the handler silenced the header does not follow the combo, so the list is written to it
    // by hand just below. Left active, the handler could reprice lines still in the buffer.
    m_in_listino = true;
    CB_LISTINO->setCurrentIndex(m_listino_predefinito - 1);
    m_in_listino = false;
    o.Testata().listino = m_listino_predefinito;
    for (QWidget *w : std::initializer_list<QWidget *>{AE_NUMERO, ME_DATA, PN_CLIENTE, AE_PAGAMENTO, AE_CODAGE})
        w->setEnabled(true);
    CB_LISTINO->setEnabled(!m_nolistino);
    // A user with NOVALORI cannot type discounts or commission, while payment type and agent stay
    // open to him.
    for (QWidget *w : std::initializer_list<QWidget *>{AE_SCONTO1, AE_SCONTO2, AE_SCONTOPAG, AE_PROVAGE})
        w->setEnabled(!m_novalori);
    // Read-only and enabled are separate states in Qt: this removes a read-only lock, but fields
    // disabled above for NOVALORI stay closed.
    for (ui::AlignEdit *w : {AE_PAGAMENTO, AE_SCONTO1, AE_SCONTO2, AE_SCONTOPAG, AE_PROVAGE, AE_CODAGE})
        w->setReadOnly(false);
    TB_ABILITA->setVisible(false);
    Azzera_allegati();
    // Kept in a member and not just shown, because Cambia_listino_righe, Mostra_totali and
    // Pulsanti_pagina write it back to panel 0 after other texts have used the panel.
    Testo_documento = testo_numero + QString::number(o.Numero_disponibile());
    Stato_nuovo(DBG_ORD, o.Buffer(), Testo_documento);
    Aggiorna_totali();
}

// Places two tables in one call: the line buffer on r and TAB_MAG on its first record. TAB_MAG may
// be empty, so the result has to be tested with Eof() before its settings are trusted, as
// Quantita_riga_ammessa does.
Tabella &CustomerDocumentForm::Magazzino_per_riga(uint32_t r)
{
    Documento_cliente &o = Documento();
    o.Buffer().Go(r);
    Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    return mag;
}

void CustomerDocumentForm::Mostra_cliente_caricato()
{
    Documento_cliente &o = Documento();
    if (o.cliente.record == 0)
        return;
    // Has to come before the addresses: it moves CLIENTI to the customer, and Email.Indirizzi is
    // then given the table in that position.
    Mostra_cliente();
    Email.Indirizzi(o.Tabella_di(QStringLiteral("CLIENTI")));
}

void CustomerDocumentForm::Righe_pagamento_agente(QFormLayout *fd, QWidget *dati)
{
    // Widths of the stored fields: a percentage is 99,99 at most.
    AE_PAGAMENTO = Riga_numero(fd, dati, "AE_PAGAMENTO", "Tipo pagamento");
    AE_PAGAMENTO->setMaxLength(3);
    LB_D_PAGAMENTO = Riga_etichetta(fd, dati, "LB_D_PAGAMENTO");
    AE_SCONTOPAG = Riga_numero(fd, dati, "AE_SCONTOPAG", "Sconto pagamento", 2);
    AE_SCONTOPAG->setMaxLength(5);
    AE_CODAGE = Riga_numero(fd, dati, "AE_CODAGE", "Agente");
    AE_CODAGE->setMaxLength(4);
    LB_D_AGENTE = Riga_etichetta(fd, dati, "LB_D_AGENTE");
    AE_PROVAGE = Riga_numero(fd, dati, "AE_PROVAGE", "Provvigione", 2);
    AE_PROVAGE->setMaxLength(5);
}

void CustomerDocumentForm::Mostra_cliente()
{
    Documento_cliente &o = Documento();
    Tabella &c = o.Tabella_di(QStringLiteral("CLIENTI"));
    // Expects a customer already applied, a condition Mostra_cliente_caricato tests before
    // calling. Codes and name come from the document; the three lines below come from the record
    // this call moves to.
    c.Go(o.cliente.record);
    AE_MMCC->setValue(o.Testata().mmcc);
    AE_SSSS->setValue(o.Testata().ssss);
    ED_CLIENTE->setText(o.cliente.nome);
    const Righe_cliente r = Righe_dati_cliente(c);
    LB_D_RAGIONE->setText(r.ragione);
    LB_D_INDIRIZZO->setText(r.indirizzo);
    LB_D_TELEFONI->setText(r.telefoni);
}

void CustomerDocumentForm::Cliente_rifiutato()
{
    // Only the widgets are emptied here; the customer held by the document is not touched.
    for (QLineEdit *e : {static_cast<QLineEdit *>(AE_MMCC), static_cast<QLineEdit *>(AE_SSSS), ED_CLIENTE})
        e->clear();
    for (QLabel *l : {LB_D_RAGIONE, LB_D_INDIRIZZO, LB_D_TELEFONI, LB_D_SCADUTO, LB_D_OLDFATDAINC})
        l->clear();
    // Nor the addresses of the customer before it.
    for (QLineEdit *e : Email.ED_EMAIL)
        e->clear();
    Email.ED_CORATT->clear();
    Email.ED_EMAIL_PEC->clear();
    AE_MMCC->setFocus();
}

void CustomerDocumentForm::Mostra_predefiniti_cliente()
{
    // The values come from the header, so the customer's conditions must already be in it. The
    // price list is left out because changing it may reprice lines, which Listino_del_cliente
    // takes care of.
    Documento_cliente &o = Documento();
    Testata_cliente &t = o.Testata();
    AE_SCONTO1->setValue(t.sconto1);
    AE_SCONTO2->setValue(t.sconto2);
    AE_PAGAMENTO->setValue(t.pagamento);
    AE_SCONTOPAG->setValue(t.scontopag);
    AE_CODAGE->setValue(t.codage);
    AE_PROVAGE->setValue(t.provage);
    ED_DESTI_CONS->setText(t.desti_cons);
    ED_INDIR_CONS->setText(t.indir_cons);
    ED_CAPLO_CONS->setText(t.caplo_cons);
    Mostra_pagamento_agente();
}

void CustomerDocumentForm::Listino_del_cliente()
{
    // The re-pricing of the lines entered follows the customer's checks.
    Testata_cliente &t = Documento().Testata();
    // The header arrives with the customer's list while the combo still shows the old one. The
    // header is put back to the old list first, so that moving the combo makes its handler see a
    // difference. With the combo on 1 and a customer on list 3, the header becomes 1, the combo
    // moves to index 2 and Cambia_listino_righe(3) reprices the lines. If both are equal nothing
    // more is done.
    const int listino = t.listino;
    t.listino = CB_LISTINO->currentIndex() + 1;
    if (listino != t.listino)
        CB_LISTINO->setCurrentIndex(listino - 1);
}

void CustomerDocumentForm::Mostra_pagamento_agente()
{
    Documento_cliente &o = Documento();
    const Testata_cliente &t = o.Testata();
    Tabella &cp = o.Tabella_di(QStringLiteral("CONDPAG"));
    cp.Refresh();
    // The max keeps a negative code from turning into a huge unsigned record number: -1 would
    // become 4294967295. A code without a live record leaves the label empty.
    LB_D_PAGAMENTO->setText(Record_vivo(cp, uint32_t(std::max(0, t.pagamento))) ? cp.GetTrimString("PAGAMENTO")
                                                                                : QString());
    Tabella &ag = o.Tabella_di(QStringLiteral("AGENTI"));
    ag.Refresh();
    LB_D_AGENTE->setText(Record_vivo(ag, uint32_t(std::max(0, t.codage))) ? ag.GetTrimString("NOMINATIVO") : QString());
}

void CustomerDocumentForm::Mostra_fido(uint32_t record, int &giorni, QString &testo)
{
    Documento_cliente &o = Documento();
    Tabella &c = o.Tabella_di(QStringLiteral("CLIENTI"));
    c.Go(record);
    // The overdue days are counted with the date standing in ME_DATA at the moment of the call as
    // reference, so a later change of the date does not update the result by itself.
    const Esito_fido fido = Controllo_fido_cliente({.clienti = &c,
                                                    .clstofat = &o.Tabella_di(QStringLiteral("CLSTOFAT")),
                                                    .fatest = &o.Tabella_di(QStringLiteral("FATEST")),
                                                    .record = int(record),
                                                    .anno_lavoro = Sessione_corrente().Anno_lavoro,
                                                    .giorni_tolleranza = o.impostazioni.giorni_riba,
                                                    .massimo_aperte = o.impostazioni.fatture_aperte,
                                                    .data_riferimento = ME_DATA->text(),
                                                    .modo = o.impostazioni.scaduto,
                                                    .fonte_saldo = o.fonte_saldo,
                                                    .mostra_saldo = o.mostra_saldo});
    // Without a label in the result LB_D_SCADUTO keeps the text it had, while the other label is
    // always rewritten. giorni and testo go back to the caller in the form Controllo_scaduto takes
    // them.
    if (fido.etichetta)
        LB_D_SCADUTO->setText(*fido.etichetta);
    giorni = fido.giorni;
    testo = fido.testo;
    LB_D_OLDFATDAINC->setText(testo);
}

// An Italian customer's VAT number and fiscal code, each with its messages.
void CustomerDocumentForm::Controllo_partita_iva()
{
    // Reads the record CLIENTI stands on without moving it, so the caller must have placed the
    // table on the customer.
    Tabella &c = Documento().Tabella_di(QStringLiteral("CLIENTI"));
    const QString piva = c.GetTrimString("COD_PARTIV").toUpper(), cf = c.GetTrimString("COD_FISCAL").toUpper();
    // Tested before the country, so a foreign customer with neither number gets this message too.
    // The formal checks further down are for Italy alone, and a blank country code counts as
    // Italy.
    if (piva.isEmpty() && cf.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente senza Patita IVA e Codice Fiscale."));
        return;
    }
    QString paese = c.GetTrimString("CODISO").toUpper();
    if (paese.isEmpty())
        paese = QStringLiteral("IT");
    if (paese != u"IT")
        return;
    if (!piva.isEmpty())
        Controllo_piva_cf(piva, true);
    if (!cf.isEmpty())
        Controllo_piva_cf(cf, true);
}

// An invoice open longer than the option allows needs the administrator's
// password; false (the form cleared) without it.
bool CustomerDocumentForm::Controllo_scaduto(int giorni, const QString &testo)
{
    // An option of 0 or less turns the check off. With 60, an invoice 60 days overdue passes; at
    // 75 the password is asked and the message says 75 days, 15 beyond the limit.
    if (m_gg_scaduto <= 0 || giorni <= 0 || giorni <= m_gg_scaduto)
        return true;
    const QString riga = testo.section(u'\n', 0, 0);
    const QString messaggio =
        QStringLiteral(" ATTENZIONE !\n\n") + riga + QStringLiteral("\n\nIl documento è scaduto da ") +
        QString::number(giorni) + QStringLiteral(" giorni, ") + QString::number(giorni - m_gg_scaduto) +
        QStringLiteral(" giorni oltre\nil limite consentito impostato per il controllo Clienti.\n\nPer emettere nuovi "
                       "documenti al Cliente bisogna inputare la\npassword di amministratore.");
    if (Richiesta_password_amministratore(QString(), messaggio, PSW_AMMINISTRATORE, QString()))
        return true;
    Azzera_variabili(true);
    return false;
}

// The customer's information sheet where TAB_MAG's NOTECLIFAT holds the
// document's letter, and the missing consent to data processing.
void CustomerDocumentForm::Avvisi_cliente(uint32_t record, char16_t lettera)
{
    Documento_cliente &o = Documento();
    Tabella &c = o.Tabella_di(QStringLiteral("CLIENTI"));
    Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    if (!mag.Eof() && Campo_maiuscolo(mag, "NOTECLIFAT").contains(QChar(lettera)))
        Informazioni_cliente_fornitore(c, int(record), true, false);
    // The information sheet was given the same table and may have moved it, so the customer is
    // reached again before the consent is read.
    c.Go(record);
    // Anything but "S" counts as missing consent, an empty field included, but the message appears
    // only with SMORZAMEN at 1.
    if (!mag.Eof() && mag.GetInteger("SMORZAMEN") == 1 && c.GetTrimString("DATITRATTA").toUpper() != u"S")
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente con Trattamento Dati per la Privacy non specificato."));
}

void CustomerDocumentForm::Leggi_testata_comune(Testata_cliente &t)
{
    // A stored document keeps the number and date it was loaded with, whatever the widgets show.
    if (!Caricato) {
        t.numero = int(AE_NUMERO->value());
        t.data = ME_DATA->date();
        t.data_digitata = ME_DATA->dateText();
    }
    // With 12/5 applied and 12/7 in the fields, both codes become 0. Otherwise the document would
    // stay on the old customer while the screen shows another code.
    if (int(AE_MMCC->value()) != t.mmcc || int(AE_SSSS->value()) != t.ssss)
        t.mmcc = t.ssss = 0; // typed but not applied
    t.pagamento = int(AE_PAGAMENTO->value());
    t.listino = CB_LISTINO->currentIndex() + 1;
    t.note = ED_NOTE->text().trimmed();
    t.desti_cons = ED_DESTI_CONS->text().trimmed();
    t.indir_cons = ED_INDIR_CONS->text().trimmed();
    t.caplo_cons = ED_CAPLO_CONS->text().trimmed();
    t.sconto1 = AE_SCONTO1->value();
    t.sconto2 = AE_SCONTO2->value();
    t.scontopag = AE_SCONTOPAG->value();
    t.codage = int(AE_CODAGE->value());
    t.provage = AE_PROVAGE->value();
    t.commessa = int(AE_COMMESSA->value());
}

void CustomerDocumentForm::Mostra_testata_comune(const Testata_cliente &t)
{
    // The lines of a stored document have their own prices, so the list is shown with the handler
    // silenced. This method and Leggi_testata_comune mirror each other: a header value added to
    // one of them alone would be lost or overwritten at the next reading.
    m_in_listino = true;
    CB_LISTINO->setCurrentIndex(t.listino - 1);
    m_in_listino = false;
    ED_NOTE->setText(t.note);
    ED_DESTI_CONS->setText(t.desti_cons);
    ED_INDIR_CONS->setText(t.indir_cons);
    ED_CAPLO_CONS->setText(t.caplo_cons);
    AE_SCONTO1->setValue(t.sconto1);
    AE_SCONTO2->setValue(t.sconto2);
    AE_SCONTOPAG->setValue(t.scontopag);
    AE_PAGAMENTO->setValue(t.pagamento);
    AE_CODAGE->setValue(t.codage);
    AE_PROVAGE->setValue(t.provage);
    AE_COMMESSA->setValue(t.commessa);
}

void CustomerDocumentForm::Mostra_codici_letti()
{
    // These three fields are also set by Mostra_testata_comune, so the codes as read stay visible
    // only if this runs after it.
    const Documento_cliente::Codici_letti &c = Documento().codici_letti;
    AE_PAGAMENTO->setValue(c.pagamento);
    AE_CODAGE->setValue(c.agente);
    AE_COMMESSA->setValue(c.commessa);
}

void CustomerDocumentForm::Uscita_agente()
{
    const int a = int(AE_CODAGE->value());
    Tabella &ag = Documento().Tabella_di(QStringLiteral("AGENTI"));
    ag.Refresh();
    // The range is tested before Go, and the comma moves the table before IsDeleted looks at the
    // record; the order cannot change. A code of 0, one past the end or a deleted agent stores 0
    // in the header, while the field keeps what was typed.
    const bool ok = a > 0 && uint32_t(a) <= ag.RecCount() && (ag.Go(uint32_t(a)), !ag.IsDeleted());
    Documento().Testata().codage = ok ? a : 0;
    LB_D_AGENTE->setText(ok ? ag.GetTrimString("NOMINATIVO") : QString());
}

bool CustomerDocumentForm::Testata_pronta(QLineEdit *sigla, const QString &testo_cliente)
{
    Documento_cliente &o = Documento();
    Testata_cliente &t = o.Testata();
    // A customer counts as chosen only if the codes in the fields are those applied to the header,
    // so a code typed and not yet looked up is refused as well.
    if (o.cliente.record == 0 || int(AE_MMCC->value()) != t.mmcc || int(AE_SSSS->value()) != t.ssss) {
        Mostra_messaggio(testo_cliente);
        Focus(QStringLiteral("AE_MMCC"));
        return false;
    }
    Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    // The sigla is compulsory only when the SIGLAORDIN setting contains an "S"; an empty TAB_MAG
    // asks for nothing.
    if (!mag.Eof() && Campo_maiuscolo(mag, "SIGLAORDIN").contains(u'S') && sigla->text().trimmed().isEmpty()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Selezionare la sigla prima di accedere al dettaglio del documento"));
        Focus(sigla->objectName());
        return false;
    }
    // The header prices the new lines.
    const int listino = t.listino;
    Leggi_testata();
    // Reading the header takes the list from the combo. The earlier value is put back so that the
    // list of the lines changes only through Cambia_listino_righe, which reprices them.
    t.listino = listino;
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    return true;
}

bool CustomerDocumentForm::Controlla_um_iva(const QString &campo, QString &valore, bool &ok)
{
    Documento_cliente &o = Documento();
    // The return value and ok answer different questions: true means the column was handled here,
    // ok whether the value is accepted. False leaves the column to the caller's other checks, with
    // ok still true.
    ok = true;
    if (campo == u"UM") {
        valore = valore.trimmed().toUpper();
        Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
        mag.Refresh();
        mag.GoTop();
        // Gifts and goods discounts belong to article lines (the buffer
        // stands on the line being checked).
        const bool omaggio = valore == u"SM" || valore == u"OM" || valore == u"IM";
        if (omaggio && o.Buffer().GetTrimString("TIPO").toUpper() != u"A") {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Impossibile selezionare Omaggi o Sconti Merce per questo Codice"));
            ok = false;
        } else if (valore == u"SM" && Campo_maiuscolo(mag, "SCO_MERCE").isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Iva per lo Sconto Merce non specificato in Tabella "
                                            "Magazzino."));
            ok = false;
        } else if (valore == u"SM") {
            // A goods discount takes the warehouse's VAT code.
            o.Buffer().ReplaceString("IVA", Campo_maiuscolo(mag, "SCO_MERCE"));
            // The VAT code is written to the line at once, whereas the unit itself only goes back
            // in valore. The buffer must therefore stand on the line being checked.
            o.Buffer().Commit();
        } else if (valore == u"IM") {
            // Both halves of the cost account must be at least 1; one without the other refuses
            // the unit.
            if (o.conto_costi_mmcc < 1 || o.conto_costi_ssss < 1) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCodice Contabile per il giroconto del Costo Iva "
                                                "Omaggio\nnon specificato in Tabella di Aggancio"));
                ok = false;
            }
        }
        return true;
    }
    if (campo == u"IVA") {
        ok = Controlla_iva_riga_cliente(valore);
        return true;
    }
    return false;
}

// The VAT codes usable on sales documents, as an xBase filter and as SQL.
const QString kIvaVenditeCliente =
    QStringLiteral("UPPER(ACC4)$ \"V \" .AND.UPPER(RIGA1)<>\"RIT.\" .AND.UPPER(VENTILA)<>\"N\" .AND. !EMPTY(CODICE) "
                   ".AND.(!EMPTY(ALIQUOTA) .OR. !EMPTY(ESENZIONE)) .AND. UPPER(ACC5)<>\"S\" .AND. EMPTY(INDETRA)");
// Passed to Cerca_codice_iva together with the xBase text above, so a change to the conditions has
// to be made in both.
const QString kIvaVenditeClienteSql = QStringLiteral(
    "(UPPER(ACC4)='V' OR (ACC4 IS NULL)) AND (UPPER(RIGA1)<>'RIT.') AND (UPPER(VENTILA)<>'N') AND (CODICE IS NOT "
    "NULL) AND ((ALIQUOTA IS NOT NULL) OR (ESENZIONE IS NOT NULL)) AND (UPPER(ACC5)<>'S') AND (INDETRA IS NULL)");

// The VAT code of the current line: a sales code, found silently or chosen
// in its list; the customer's split payment compared with the code's; the
// used-goods margin codes kept to vehicles of a used-goods causal.
bool CustomerDocumentForm::Cerca_cliente_digitato(QWidget *w, bool nome_vuoto_lista)
{
    // True tells the caller that the field belongs to this search, even when nothing matched and
    // the list was opened. AE_MMCC is not among the fields, as the code can be searched only once
    // its second half is typed.
    if (w != AE_SSSS && w != ED_CLIENTE)
        return false;
    Documento_cliente &o = Documento();
    Tabella &c = o.Tabella_di(QStringLiteral("CLIENTI"));
    c.Refresh();
    bool trovato = false;
    if (w == AE_SSSS) {
        const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
        if (mmcc == 0 && ssss == 0)
            return true;
        // Passing through the field on an unchanged customer must not apply him again, since
        // Dati_Cliente would run a second time on a header the user may have edited.
        if (mmcc == o.Testata().mmcc && ssss == o.Testata().ssss && o.cliente.record > 0)
            return true;
        c.SetOrder(1);
        trovato = c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
    } else {
        const QString nome = ED_CLIENTE->text().trimmed().toUpper();
        // An empty name ends the search unless nome_vuoto_lista asks for the list; a name equal to
        // the current customer's, upper or lower case, ends it as well.
        if (nome.isEmpty() ? !nome_vuoto_lista : nome == o.cliente.nome.toUpper())
            return true;
        c.SetOrder(2);
        // The key is exactly 30 characters: "bar" becomes "BAR" and 27 spaces, a longer name is
        // cut. The empty test keeps a blank key from being searched, so a blank name goes straight
        // to the list.
        trovato = !nome.isEmpty() && c.Seek(nome.leftJustified(30, u' ', true));
    }
    if (trovato)
        Dati_Cliente(c.RecNo(), true);
    else
        Lista_clienti([this](uint32_t r) { Dati_Cliente(r, true); });
    return true;
}

bool CustomerDocumentForm::Quantita_riga_ammessa(Tabella &mag, double q)
{
    if (q < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
        return false;
    }
    // Only a setting of "N" forbids decimals: 2.5 is then refused and 2 passes. With no TAB_MAG
    // record decimals are allowed, and 0 is accepted in either case. The table must already stand
    // on its record, as Magazzino_per_riga leaves it.
    if (!mag.Eof() && Campo_maiuscolo(mag, "MOD_CON2") == u"N" && q != std::floor(q)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
        return false;
    }
    return true;
}

bool CustomerDocumentForm::Abilitazione_concessa()
{
    // The administrator's session passes without a question, because the password request is
    // reached only when the first test fails.
    return Sessione_corrente().Amministratore ||
           Richiesta_password_amministratore(
               QString(),
               QStringLiteral("ATTENZIONE !\n\nPer attivare la possibilità di modificare alcuni dati\nbisogna "
                              "inputare la password."),
               PSW_AMMINISTRATORE, QString());
}

bool Controlla_iva_riga_vendita(const Iva_riga_vendita &p, QString &valore)
{
    Tabella &tab_iva = p.tab_iva;
    // Found as typed, else chosen in the list.
    Codice_cercato iva{.codice = valore.trimmed().toUpper(),
                       .lista = true,
                       .tabella = &tab_iva,
                       .filtro_xbase = kIvaVenditeCliente,
                       .filtro_sql = kIvaVenditeClienteSql,
                       .controlla_prima = true};
    const int r = Cerca_codice_iva(iva);
    // Nothing was found or chosen. valore is assigned only at the two places that return true, so
    // after any refusal it still holds what was typed.
    if (r <= 0)
        return false;
    const QString codice = iva.codice_trovato.trimmed().toUpper();
    tab_iva.Go(uint32_t(r));
    // Read while the table stands on the code found. The split payment notice receives the same
    // table, so the later tests use this copy and do not depend on where the table is left.
    const double aliquota = tab_iva.GetDouble("ALIQUOTA");
    Avviso_split_payment_iva(tab_iva, codice, p.split_cliente);
    // Documents outside the margin rules accept any sales code here, and the settings of TAB_MAG
    // are not even read.
    if (!p.margine) {
        valore = codice;
        return true;
    }
    Tabella &mag = p.tab_mag;
    mag.Refresh();
    mag.GoTop();
    const QString escausa = mag.Eof() ? QString() : Campo_maiuscolo(mag, "ESESCAUSA");
    const QString carusa = mag.Eof() ? QString() : Campo_maiuscolo(mag, "ESECARUSA");
    // The empty test matters when the settings are blank: an empty code would otherwise equal an
    // empty ESESCAUSA and pass for a margin code.
    const bool margine = !codice.isEmpty() && (codice == escausa || codice == carusa);
    const QString &tipo = p.tipo;
    if ((tipo == u"A" || tipo == u"V") && margine) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon è possibile selezionare un Codice soggetto al Margine dei "
                                        "beni Usati\nper gli Articoli o Articoli Vari."));
        return false;
    }
    // On a used-goods causal a vehicle line refuses any code with a rate above 0. Among those
    // without a rate, the ESESCAUSA code passes without a question and a different one needs the
    // answer 6.
    if (tipo == u"M" && p.usato) {
        if (aliquota > 0) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE !\n\nNon è possibile selezionare un Codice soggetto ad aliquota "
                               "per\nDocumenti relativi al Margine dei beni Usati."));
            return false;
        }
        if (codice != escausa &&
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi sta selezionando un Codice IVA non soggetto ad "
                                           "aliquota diverso da quello\n\nproposto relativo al Margine dei beni "
                                           "Usati. Si è sicuri ?"),
                            QStringLiteral(" Codice IVA Mezzo "), 292) != 6)
            return false;
    } else if (tipo == u"M" && p.margine_vietato && !codice.isEmpty() && codice == escausa) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon è possibile selezionare un Codice soggetto al Margine dei "
                                        "beni Usati\nper questo documento."));
        return false;
    }
    valore = codice;
    return true;
}

bool CustomerDocumentForm::Controlla_iva_riga_cliente(QString &valore)
{
    Documento_cliente &o = Documento();
    Tabella &b = o.Buffer();
    // The cast gives null for a document that is not an order. The test of the pointer before
    // causale.usato then makes usato false, and the used-goods branch of
    // Controlla_iva_riga_vendita is not taken.
    const auto *ordine = dynamic_cast<const Ordine_cliente *>(&o);
    // A line kind is read only if the buffer stands on a line; at its end the kind is empty and no
    // rule by kind applies. Quotations pass margine false and so skip the margin checks
    // altogether.
    return Controlla_iva_riga_vendita({.tab_iva = o.Tabella_di(QStringLiteral("TAB_IVA")),
                                       .tab_mag = o.Tabella_di(QStringLiteral("TAB_MAG")),
                                       .tipo = b.Eof() ? QString() : b.GetTrimString("TIPO").toUpper(),
                                       .split_cliente = o.cliente.split_payment == 1,
                                       .usato = ordine && ordine->causale.usato,
                                       .margine = !dynamic_cast<const Preventivo_cliente *>(&o)},
                                      valore);
}

int CustomerDocumentForm::ImportaLavagna()
{
    Documento_cliente &o = Documento();
    // Holds references to the document's tables, and its callbacks refer to the document itself,
    // so it is meant to live only as long as this call.
    Documento_lavagna d{o.Buffer(), o.Tabella_di(QStringLiteral("ARTICOLI")), o.Tabella_di(QStringLiteral("ARTVAR")),
                        o.Tabella_di(QStringLiteral("TAB_IVA")), o.Tabella_di(QStringLiteral("TAB_MAG"))};
    d.campo_qta = o.Campo_quantita();
    d.split_payment = o.cliente.split_payment;
    d.iva_cliente = o.cliente.iva;
    d.novalori = m_novalori;
    d.traduzione = !o.lingua.isEmpty();
    d.dati_articolo = [&o] { return o.dati_articolo(false, true); };
    d.importo_dettaglio = [&o](char segno) { o.Importo_dettaglio(segno); };
    Prepara_lavagna(d);
    const bool visualizza = Visualizza_riga;
    // Switched off for the import and put back to its earlier value afterwards, whatever that was;
    // inserimento_interattivo instead is simply set to true at the end.
    Visualizza_riga = false;
    // No article notes while the rows go in.
    o.inserimento_interattivo = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The grid is detached so that it does not follow each row written to the buffer. It must be
    // attached again before Aggiorna_totali, when the rows are all in place.
    DBG_ORD->attachTable(nullptr);
    const int n = Importa_lavagna_documento(d);
    DBG_ORD->attachTable(&o.Buffer());
    QApplication::restoreOverrideCursor();
    o.inserimento_interattivo = true;
    Visualizza_riga = visualizza;
    Aggiorna_totali();
    return n;
}

double CustomerDocumentForm::Mostra_totali(const QString &documento, bool togli_decimali,
                                           const std::function<Riepilogo_totali()> &extra, bool mostra)
{
    Documento_cliente &o = Documento();
    // Without lines the result is 0 after a message, so a caller cannot tell an empty document
    // from a total of 0 by the number alone.
    if (!o.Aperto() || o.Buffer().RecCount() == 0) {
        Mostra_messaggio(QStringLiteral("Inserire i dettagli prima di calcolare il Totale ") + documento);
        return 0;
    }
    TB_TASTI->setEnabled(false);
    const QString pannello = SB_INFO->panelText(1);
    // Kept in an optional so that reset() can end the wait cursor before the summary opens,
    // without waiting for the end of the method.
    std::optional<ui::BusyCursor> clessidra(std::in_place);
    SB_INFO->setPanelText(0, QStringLiteral(" Calcolo Totale Documento in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    // Discounts and payment just typed are still only in the widgets; they must reach the header
    // before the totals are calculated.
    Leggi_testata();
    o.Calcola_totali(false);
    const Totali_ordine &t = o.totali;
    QStringList sconti;
    // Discounts of 0 are left out and the others joined by "+": 10,00 and 5,00 give "10+5" with
    // togli_decimali and "10,00+5,00" without.
    for (ui::AlignEdit *e : {AE_SCONTO1, AE_SCONTO2, AE_SCONTOPAG})
        if (e->value() != 0)
            sconti << (togli_decimali ? e->text().trimmed().remove(QStringLiteral(",00")) : e->text().trimmed());
    Riepilogo_totali righe = Righe_totali(t, sconti.join(u'+'));
    if (extra)
        righe << extra();
    SB_INFO->setPanelText(0, Testo_documento);
    SB_INFO->setPanelText(1, pannello);
    clessidra.reset();
    // With mostra false the total is calculated and returned without opening the summary.
    if (mostra)
        Apri_riepilogo_totali(righe);
    TB_TASTI->setEnabled(true);
    Aggiorna_totali();
    return t.tgen;
}

void CustomerDocumentForm::Crea_pulsante_costi(const QString &testo)
{
    TB_COSTI = Aggiungi_pulsante(testo, QStringLiteral("TB_COSTI"));
    TB_COSTI->setToolTip(
        QStringLiteral("F8 - Calcola i costi di Trasporto Forfettario, Tassa Cobat e Addizionale Piombo"));
    TB_COSTI->setVisible(false);
    QObject::connect(TB_COSTI, &QAbstractButton::clicked, this, [this] {
        // The charges rewrite rows of the buffer, so the click is ignored while a cell editor is
        // open on one of them, and on any page but the lines.
        if (Nel_corpo() && !DBG_ORD->editorOpen())
            TB_COSTIClick();
    });
    // Button visibility and the F8 key are both tied to the page change, so they cannot disagree:
    // F8 gives the charges on the lines and the totals elsewhere.
    QObject::connect(PC_DOCUMENTO, &QTabWidget::currentChanged, this, [this] {
        TB_COSTI->setVisible(Nel_corpo());
        Pulsanti_pagina();
        // The totals stand on the header, the charge rows on the lines, and
        // F8 is the key of the one shown.
        keys().bindKey(Qt::Key_F8, Nel_corpo() ? TB_COSTI : TB_TOTALE);
    });
}

void CustomerDocumentForm::Pulsanti_pagina()
{
    QWidget *pagina = PC_DOCUMENTO->currentPage();
    if (Email.TS_EMAIL && pagina == Email.TS_EMAIL)
        return; // reached from the header only: its commands stay
    // The header's commands; the other pages hide them, and F10 from the
    // lines saves through the grid's key.
    const bool testata = pagina == TS_DATI;
    // Not every form creates all of these buttons, hence the null test.
    for (QWidget *w : std::initializer_list<QWidget *>{TB_CONF, TB_EMAIL, TB_PULIZIA, TB_TOTALE, TB_RISTAMPA})
        if (w)
            w->setVisible(testata);
    // Deleting makes sense only for a stored document, so the header page alone is not enough to
    // show the button.
    TB_ELIMINA->setVisible(testata && Caricato);
    if (Email.TS_EMAIL)
        PC_DOCUMENTO->setPageVisible(Email.TS_EMAIL, testata);
    if (testata) {
        SB_INFO->setPanelText(0, Testo_documento);
        SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    }
}

void CustomerDocumentForm::TB_COSTIClick()
{
    Documento_cliente &p = Documento();
    const QString testo = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, QStringLiteral(" Calcolo Costi in corso ..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without a current cell the row is -1, raised to 0 here. The position is saved because
    // detaching the table loses it.
    const int riga = std::max(0, DBG_ORD->currentIndex().row());
    DBG_ORD->attachTable(nullptr);
    Costi_documento c;
    c.righe = &p.Buffer();
    c.articoli = &p.Tabella_di(QStringLiteral("ARTICOLI"));
    c.artvar = &p.Tabella_di(QStringLiteral("ARTVAR"));
    c.clienti = &p.Tabella_di(QStringLiteral("CLIENTI"));
    c.tab_mag = &p.Tabella_di(QStringLiteral("TAB_MAG"));
    c.campo_qta = p.Campo_quantita();
    c.record_cliente = p.cliente.record;
    c.importo_dettaglio = [&p](char segno) { p.Importo_dettaglio(segno); };
    c.totali = p.Tabella_costi();
    Calcola_costi_documento(c);
    DBG_ORD->attachTable(&p.Buffer());
    // The number of rows may differ after the calculation, so the saved row is limited to the last
    // one: row 9 with 5 rows left becomes 4. An empty grid is not moved at all.
    if (DBG_ORD->rowCount() > 0)
        DBG_ORD->goToRow(std::min(riga, DBG_ORD->rowCount() - 1));
    Aggiorna_totali();
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, testo);
}

void CustomerDocumentForm::Crea_modelli(bool prelievo)
{
    auto pulsante = [this](const char *nome, const char *testo, const char *suggerimento,
                           void (CustomerDocumentForm::*azione)()) {
        auto *b = new ui::ToolButton(QString::fromUtf8(testo), TS_DATI, QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        // The icon never takes the focus, so clicking it does not make the user leave the field
        // being edited.
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QAbstractButton::clicked, this, [this, azione] { (this->*azione)(); });
        return b;
    };
    // Each icon sits beside the caption of its header field ("numero" for
    // the document's template, "data" for the picking list's); a form
    // without that caption keeps them in a row of their own.
    auto accanto = [](QWidget *campo, QWidget *icona) {
        if (!campo || !campo->parentWidget())
            return false;
        // The field may sit in any form layout of its parent. A layout that does not hold it
        // leaves riga at -1, and one without a caption label for it is skipped too; if none fits,
        // the result is false and colloca puts the icon in the separate row.
        for (QFormLayout *f : campo->parentWidget()->findChildren<QFormLayout *>()) {
            int riga = -1;
            QFormLayout::ItemRole ruolo{};
            f->getWidgetPosition(campo, &riga, &ruolo);
            auto *didascalia = riga < 0 ? nullptr : qobject_cast<QLabel *>(f->labelForField(campo));
            if (!didascalia)
                continue;
            auto *cella = new QWidget(campo->parentWidget());
            auto *h = new QHBoxLayout(cella);
            h->setContentsMargins(0, 0, 0, 0);
            // The caption has to leave the form before the new cell is set, because QFormLayout
            // refuses a widget in a place already occupied. The cell then takes the same row and
            // role, with caption and icon side by side.
            f->removeWidget(didascalia);
            h->addWidget(didascalia);
            h->addWidget(icona);
            h->addStretch();
            f->setWidget(riga, QFormLayout::LabelRole, cella);
            return true;
        }
        return false;
    };
    auto *modelli = new QHBoxLayout;
    auto colloca = [&](ui::ToolButton *icona, QWidget *campo) {
        icona->setIcon(icona->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        if (!accanto(campo, icona))
            modelli->addWidget(icona);
    };
    Image3 = pulsante("Image3", "", "Modello di stampa del documento", &CustomerDocumentForm::Image3DblClick);
    colloca(Image3, AE_NUMERO);
    if (prelievo) {
        JvImageSquare2 = pulsante("JvImageSquare2", "", "Modello di stampa della lista prelievo",
                                  &CustomerDocumentForm::JvImageSquare2Click);
        colloca(JvImageSquare2, ME_DATA);
    }
    // When the icons all found a caption the row is empty. It was never given to a parent layout,
    // so nothing else would delete it.
    if (modelli->isEmpty()) {
        delete modelli;
        return;
    }
    modelli->addStretch();
    Pagina_dati()->addLayout(modelli);
}

void CustomerDocumentForm::Image3DblClick()
{
    Disegna_modello_cliente(Documento(), Modello_documento());
}

void CustomerDocumentForm::JvImageSquare2Click()
{
    Documento_cliente &doc = Documento();
    Disegna_lista_prelievo(doc.Buffer(), doc.Tabella_di(QStringLiteral("ARTICOLI")),
                           doc.Tabella_di(QStringLiteral("DITTA")), QStringLiteral("PRELORDC"));
}

} // namespace vorn
