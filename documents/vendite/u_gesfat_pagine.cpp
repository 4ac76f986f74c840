// TFM_GESFAT: the "Email" and " allegati " pages, the document files, the
// series restore, the change of price list, and the outputs a save hands
// on to Esegui_uscite_fattura once its locks are released.

#include "documents/vendite/u_gesfat_pagine.h"

#include "documents/comune/doppio_clic.h"
#include "documents/comune/elenco_allegati.h"
#include "documents/comune/griglia_righe.h"
#include "documents/vendite/u_gesfat.h"
#include "einvoice/sigle_fatture.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/allegati_documenti.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/riepilogo_righe.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/vendite/stampa_fatture.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <utility>

namespace vorn {

namespace {

// Adds pages, buttons and handlers to a TFM_GESFAT that is already built, and plugs callbacks into
// its Conferma_fattura so that a save calls back here. The save runs controllo_email among its
// checks, then file_edi, then uscite, where Prepara_uscite copies the widgets into Uscite before
// Esegui_uscite_fattura works from it. Salva_e_invia is raised just for the length of a save
// started by the mail button. Attachment rows live in DTL_ALL and removed ones in m_rimossi;
// Azzera empties both, and Carica refills the list for a stored invoice. Both also set
// Listino_precedente, the baseline against which CB_LISTINOChange compares a new choice.
const QString Verifica_predefinita =
    QStringLiteral("https://www.fatturapa.gov.it/it/sistemainterscambio/controllare-file-fattura/");

} // namespace

// The header pages, the customer panel, CB_LISTINO and the document must exist before this runs:
// widgets are inserted into them, and f.Conferma() builds its object over the document on first
// use. The handlers capture this and read the form when they fire, so they see the invoice then on
// screen and not the one present at construction.
Pagine_file_fattura::Pagine_file_fattura(TFM_GESFAT &form) : Email(form.Email), f(form)
{
    // "Email": the shared page with the customer's addresses on its buttons,
    // the certified one among them.
    Email.Crea_pulsanti(
        [this]() -> Tabella * {
            Documento_fattura &m = f.Documento();
            // A null table tells the shared page that there is no customer to take addresses from.
            if (m.cliente.record == 0)
                return nullptr;
            Tabella &t = m.Tabella_di(QStringLiteral("CLIENTI"));
            // The refresh comes before the move so that the addresses are read from the current
            // state of the customer table. The table is the document's own, so its position
            // changes for the other code that uses it.
            t.Refresh();
            t.Go(m.cliente.record);
            return &t;
        },
        [] { return true; },
        {QStringLiteral("Email Cliente"),
         QStringLiteral("ATTENZIONE !\n\nNessuna Email specificata in anagrafica Cliente."), true});

    // " allegati ": the files of the document.
    auto [pagina, modulo] = f.Pagina_interna("dxTE_ALLE", " allegati ");
    dxTE_ALLE = pagina;
    DTL_ALL = new QTreeWidget(pagina);
    DTL_ALL->setObjectName(QStringLiteral("DTL_ALL"));
    DTL_ALL->setColumnCount(4);
    DTL_ALL->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Percorso"), QString(), QString()});
    DTL_ALL->setRootIsDecorated(false);
    // Columns 2 and 3 are hidden data carried by each row. Column 3 names the archived file and is
    // empty for a row without one; Elimina_allegati_documento relies on it, and Prepara_uscite
    // hands on all four texts.
    DTL_ALL->setColumnHidden(2, true);
    DTL_ALL->setColumnHidden(3, true);
    QObject::connect(DTL_ALL, &QTreeWidget::itemDoubleClicked, DTL_ALL, [this] { DTL_ALLDblClick(); });
    modulo->addRow(DTL_ALL);
    auto *tasti = new QHBoxLayout;
    // The outer lambda holds references to locals and is used just inside this constructor. The
    // click handler outlives it, so it copies this and the member pointer instead.
    auto pulsante = [&](ui::ToolButton *&b, const char *nome, const char *testo,
                        void (Pagine_file_fattura::*azione)()) {
        b = new ui::ToolButton(QString::fromUtf8(testo), pagina, QString::fromLatin1(nome));
        QObject::connect(b, &QAbstractButton::clicked, b, [this, azione] { (this->*azione)(); });
        tasti->addWidget(b);
    };
    pulsante(TB_AGGALL, "TB_AGGALL", " Aggiungi", &Pagine_file_fattura::TB_AGGALLClick);
    pulsante(TB_ELIALL, "TB_ELIALL", " Elimina", &Pagine_file_fattura::TB_ELIALLClick);
    pulsante(TB_ALLPDF, "TB_ALLPDF", " Documento PDF", &Pagine_file_fattura::TB_ALLPDFClick);
    pulsante(TB_ALLXML, "TB_ALLXML", " Documento XML", &Pagine_file_fattura::TB_ALLXMLClick);
    pulsante(TB_PDF, "TB_PDF", " Cartella PDF", &Pagine_file_fattura::TB_PDFClick);
    pulsante(TB_XML, "TB_XML", " Cartella XML", &Pagine_file_fattura::TB_XMLClick);
    pulsante(TB_VERXML, "TB_VERXML", " Verifica", &Pagine_file_fattura::TB_VERXMLClick);
    modulo->addRow(tasti);

    // " altri dati ": its heading restores the series on a double-click.
    QWidget *altri = f.dxTE_DOCUMENTO->findChild<QWidget *>(QStringLiteral("dxTE_ALTR"));
    if (altri) {
        Panel55 = new QLabel(QStringLiteral("ALTRI DATI"), altri);
        Panel55->setObjectName(QStringLiteral("Panel55"));
        Panel55->installEventFilter(new Doppio_clic(Panel55, [this] { Panel55DblClick(); }));
        if (auto *fa = qobject_cast<QFormLayout *>(altri->layout()))
            fa->insertRow(0, Panel55);
    }
    // A header page brought forward puts the focus on its first field.
    auto cambio = f.dxTE_DOCUMENTO->onChanged;
    // The handler already installed is kept by value and called first. Assigning without this
    // chain would silently drop what the form does on a page change.
    f.dxTE_DOCUMENTO->onChanged = [this, cambio](QWidget *pagina) {
        if (cambio)
            cambio(pagina);
        dxTE_DOCUMENTOChange(pagina);
    };
    // The activated signal fires on a user's choice and not on setCurrentIndex, so showing a list
    // from code never starts a repricing. That is why Azzera and Carica have to set
    // Listino_precedente themselves.
    QObject::connect(f.CB_LISTINO, &QComboBox::activated, f.CB_LISTINO, [this](int) { CB_LISTINOChange(); });
    f.Pulsante_email([this] { Salva_email(); });

    // Print tools.
    TB_PRELIEVO = f.Aggiungi_pulsante(QStringLiteral(" Lista Prelievo"), QStringLiteral("TB_PRELIEVO"));
    TB_PRELIEVO->setToolTip(QStringLiteral("Lista Prelievo"));
    QObject::connect(TB_PRELIEVO, &QAbstractButton::clicked, TB_PRELIEVO, [this] { TB_PRELIEVOClick(); });
    // The button gets no keyboard focus, so clicking it leaves the cursor in the field being
    // typed.
    auto strumento = [](ui::ToolButton *&b, QWidget *padre, const char *nome, const char *testo, const char *hint) {
        b = new ui::ToolButton(QString::fromUtf8(testo), padre, QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(hint));
        b->setFocusPolicy(Qt::NoFocus);
    };
    strumento(BTR_INFOCLI, f.PN_CLIENTE, "BTR_INFOCLI", "Info", "Visualizza le informazioni aggiuntive del cliente");
    // Without a form layout on the panel the button gets no row, but it still exists and its click
    // can be connected.
    if (auto *fl = qobject_cast<QFormLayout *>(f.PN_CLIENTE->layout()))
        fl->addRow(QString(), BTR_INFOCLI);
    QObject::connect(BTR_INFOCLI, &QAbstractButton::clicked, BTR_INFOCLI, [this] { BTR_INFOCLIClick(); });
    // The designer on the templates, beside the number and the date.
    strumento(Image3, f.TS_DATI, "Image3", "Modello", "Modello di stampa del documento");
    strumento(Image9, f.TS_DATI, "Image9", "Prelievo", "Modello di stampa della lista prelievo");
    strumento(JvImageSquare68, f.TS_DATI, "JvImageSquare68", "Permuta",
              "Modello di stampa del documento di acquisto della permuta");
    auto *modelli = new QHBoxLayout;
    modelli->addWidget(Image3);
    modelli->addWidget(Image9);
    modelli->addWidget(JvImageSquare68);
    modelli->addStretch();
    f.Pagina_dati()->addLayout(modelli);
    QObject::connect(Image3, &QAbstractButton::clicked, Image3, [this] { Image3DblClick(); });
    QObject::connect(Image9, &QAbstractButton::clicked, Image9, [this] { Image9DblClick(); });
    QObject::connect(JvImageSquare68, &QAbstractButton::clicked, JvImageSquare68,
                     [this] { Disegna_acquisto_usato(f.Documento()); });
    // True lets the save go on. The mail page is questioned only when the save came from the mail
    // button and the XML/PDF area is an existing folder; in the other cases the answer is true at
    // once. Both flags are cleared first so that a choice made in an earlier save cannot carry
    // over.
    f.Conferma().controllo_email = [this](QString &campo) {
        Uscite.invia_email = Uscite.invia_pec = false;
        const QString area = Cartella_senza_separatore(Sessione_corrente().Area_xmlpdf);
        return !Salva_e_invia || area.isEmpty() || !QFileInfo(area).isDir() ||
               Email.Controlla(f.PC_DOCUMENTO, Uscite.invia_email, Uscite.invia_pec, &campo);
    };
    // The EDI file ends the posting, before the tables are reopened.
    f.Conferma().file_edi = [this] { Scrivi_file_edi_fattura(f.Documento(), f.Conferma(), Uscite, f.Caricato); };
    // The widgets are copied while they still show the saved invoice: TFM_GESFAT::Salva empties
    // the form once Conferma_fattura's save has returned.
    f.Conferma().uscite = [this] {
        Prepara_uscite();
        Esegui_uscite_fattura(f.Documento(), f.Conferma(), Uscite);
    };
}

// Puts the pages in the state of a new invoice: attachments can be edited, and there is no PDF or
// XML button because nothing is stored yet.
void Pagine_file_fattura::Azzera()
{
    Email.Azzera();
    Email.Colori();
    DTL_ALL->clear();
    m_rimossi.clear();
    for (QWidget *w :
         {static_cast<QWidget *>(DTL_ALL), static_cast<QWidget *>(TB_AGGALL), static_cast<QWidget *>(TB_ELIALL)})
        w->setEnabled(true);
    TB_ALLPDF->setVisible(false);
    TB_ALLXML->setVisible(false);
    // Zero hides the picking list button. A positive value shows it, and 2 prints the list by code
    // (see TB_PRELIEVOClick).
    TB_PRELIEVO->setVisible(Ordine_lista_prelievo > 0);
    // The index shown at this moment becomes the baseline, so the combo must already hold its
    // reset value when this runs.
    Listino_precedente = f.CB_LISTINO->currentIndex();
    Salva_e_invia = false;
}

// Expects the header and causal of the stored invoice to be in the document already, since date,
// series, number and counter together find its attachments. Pending removals of the previous
// invoice are dropped.
void Pagine_file_fattura::Carica()
{
    Documento_fattura &m = f.Documento();
    DTL_ALL->clear();
    m_rimossi.clear();
    for (const Riga_allegato &r :
         Carica_allegati_xml(m.testata.data, m.causale.sezionale, m.testata.numero, m.causale.contatore))
        Riga_elenco_allegati(DTL_ALL, r);
    TB_ALLPDF->setVisible(true);
    // Documents whose causal is of type L get no XML button.
    TB_ALLXML->setVisible(m.causale.tipo != u"L");
    // On a read-only document the whole list is disabled, so a double-click no longer opens an
    // attachment either.
    const bool libero = !m.Sola_lettura();
    for (QWidget *w :
         {static_cast<QWidget *>(DTL_ALL), static_cast<QWidget *>(TB_AGGALL), static_cast<QWidget *>(TB_ELIALL)})
        w->setEnabled(libero);
    Listino_precedente = f.CB_LISTINO->currentIndex();
    Cliente();
}

// Without a customer it returns early and leaves the addresses on the page as they are; Azzera is
// what clears them.
void Pagine_file_fattura::Cliente()
{
    Documento_fattura &m = f.Documento();
    if (m.cliente.record == 0)
        return;
    Tabella &t = m.Tabella_di(QStringLiteral("CLIENTI"));
    t.Go(m.cliente.record);
    Email.Indirizzi(t);
}

// Does nothing while the button is disabled, as it is during a running save. The flag is read by
// controllo_email and Prepara_uscite inside f.Salva(), which returns after the outputs or a
// refusal, so lowering it afterwards keeps a later plain save from sending mail.
void Pagine_file_fattura::Salva_email()
{
    if (!f.TB_EMAIL->isEnabled() || !f.TB_EMAIL->isVisible())
        return;
    // The mail choice is checked among the save's checks.
    Salva_e_invia = true;
    f.Salva();
    Salva_e_invia = false;
}

// Takes a snapshot of the form for the outputs. Uscite is a member reused by every save, so its
// lists are cleared before they are filled; otherwise the addresses and attachments of the
// previous invoice would be added to this one.
void Pagine_file_fattura::Prepara_uscite()
{
    Documento_fattura &m = f.Documento();
    Stampa_fattura &s = Uscite.stampa;
    // Caricato still describes the invoice being saved here, because the form is reset later.
    s.nuovo = !f.Caricato;
    s.email = Salva_e_invia;
    s.firma = Firma_documenti;
    Opzioni_pdf_fattura(s, Genera_pdf_sempre, m.Tabella_di(QStringLiteral("DITTA")));
    s.pagamento = f.LB_D_PAGAMENTO->text();
    s.agente = f.LB_D_AGENTE->text();
    s.commessa = f.LB_D_COMMESSA->text().trimmed();
    if (!Salva_e_invia)
        Uscite.invia_email = Uscite.invia_pec = false;
    Uscite.email.clear();
    for (QLineEdit *e : Email.ED_EMAIL)
        Uscite.email << e->text().trimmed();
    Uscite.cortese = Email.ED_CORATT->text().trimmed();
    Uscite.pec = Email.ED_EMAIL_PEC->text().trimmed();
    Uscite.allegati.clear();
    for (int i = 0; i < DTL_ALL->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *r = DTL_ALL->topLevelItem(i);
        Uscite.allegati.push_back({r->text(0), r->text(1), r->text(2), r->text(3)});
    }
    Uscite.allegati_rimossi = m_rimossi;
    Uscite.barra = f.SB_INFO;
}

// Called by TFM_GESFAT::Elimina only after the invoice has been deleted, so a refused deletion
// keeps its files, and before the reset, which would lose the list. Files already taken off the
// list but not yet saved as removed are included: with three rows, one of them without an archived
// path, and one entry in m_rimossi, three files go.
void Pagine_file_fattura::Elimina_allegati_documento()
{
    QStringList archiviati = m_rimossi;
    for (int i = 0; i < DTL_ALL->topLevelItemCount(); ++i)
        if (const QString a = DTL_ALL->topLevelItem(i)->text(3).trimmed(); !a.isEmpty())
            archiviati << a;
    Elimina_allegati(archiviati);
    m_rimossi.clear();
}

void Pagine_file_fattura::TB_AGGALLClick()
{
    Aggiungi_allegato(DTL_ALL, true);
}

// Whether the invoice is a stored one is passed along with m_rimossi, the list that later reaches
// the outputs or the deletion.
void Pagine_file_fattura::TB_ELIALLClick()
{
    Rimuovi_allegato(DTL_ALL, f.Caricato, m_rimossi);
}

void Pagine_file_fattura::DTL_ALLDblClick()
{
    Apri_allegato(DTL_ALL);
}

// Number and date come from the fields on screen, while series, counter and type come from the
// causal. An empty result is what TB_ALLPDFClick reports as a missing document.
QString Pagine_file_fattura::File_pdf() const
{
    Documento_fattura &m = f.Documento();
    const QDate data = f.ME_DATA->date();
    const QString nome =
        Nome_pdf_fattura(int(f.AE_NUMERO->value()), data, m.causale.sezionale, m.causale.contatore, m.causale.tipo);
    return nome.isEmpty() ? QString()
                          : File_in_cartella(Cartella_documenti(data, QStringLiteral("FATTURE"), true), nome);
}

// The folder follows the date on screen, but the name is built from the company table and the
// e-invoice code in the header. TB_ALLXMLClick treats an empty path as a missing document.
QString Pagine_file_fattura::File_xml() const
{
    Documento_fattura &m = f.Documento();
    return File_in_cartella(Cartella_documenti_xml(f.ME_DATA->date(), true),
                            Nome_file_xml_fattura(m.Tabella_di(QStringLiteral("DITTA")), m.testata.file_pa));
}

void Pagine_file_fattura::TB_ALLPDFClick()
{
    const QString pdf = File_pdf();
    if (pdf.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumento PDF inesistente."));
    else
        ui::desktop().openFile(pdf);
}

void Pagine_file_fattura::TB_ALLXMLClick()
{
    const QString xml = File_xml();
    if (xml.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumento XML inesistente."));
    else
        Apri_browser(xml, true);
}

// An empty or invalid date on screen falls back to today, so the button also works on a blank
// form. When the folder does not exist nothing opens and no message appears.
void Pagine_file_fattura::Cartella(bool xml)
{
    const QDate scritta = f.ME_DATA->date();
    const QDate data = scritta.isValid() ? scritta : Oggi();
    const QString cartella =
        xml ? Cartella_documenti_xml(data, false) : Cartella_documenti(data, QStringLiteral("FATTURE"), false);
    if (!cartella.isEmpty() && QFileInfo(cartella).isDir())
        ui::desktop().openFolder(cartella);
}

void Pagine_file_fattura::TB_PDFClick()
{
    Cartella(false);
}

void Pagine_file_fattura::TB_XMLClick()
{
    Cartella(true);
}

void Pagine_file_fattura::TB_VERXMLClick()
{
    // A configured page takes precedence over the built-in address.
    Apri_browser(Pagina_verifica.isEmpty() ? Verifica_predefinita : Pagina_verifica, false);
}

// Works only with no stored invoice loaded, and asks for confirmation before the password.
// Whatever was typed is lost: the form is emptied before the tables are rewritten, and again
// afterwards so that it starts from the restored series.
void Pagine_file_fattura::Panel55DblClick()
{
    if (f.Caricato)
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE ! Ripristino SEZIONALI. Confermi ?"), QStringLiteral(" Fatture "),
                        292) != Si)
        return;
    if (!Password_operazione())
        return;
    f.Azzera_variabili(true);
    Documento_fattura &m = f.Documento();
    Esito_sezionali esito;
    bool fatto = false;
    {
        // The block ends the busy cursor before the result message is shown.
        const ui::BusyCursor attesa;
        fatto = Ripristina_sezionali(m.Tabella_di(QStringLiteral("FATTURE")), m.Tabella_di(QStringLiteral("CAUSAMAG")),
                                     m.Tabella_di(QStringLiteral("TOTFAT")), f.SB_INFO, esito);
    }
    // A failed restore ends here without a message of its own and without the second reset.
    if (!fatto)
        return;
    Mostra_messaggio(esito.saltate == 0
                         ? QStringLiteral("Operazione completata.")
                         : QStringLiteral("Operazione completata.\n\nDocumenti non aggiornati perché inviati, "
                                          "contabilizzati o incassati : ") +
                               QString::number(esito.saltate));
    f.Azzera_variabili(true);
}

// Pages not named here, such as the attachments, leave primo null and the focus where it was. On
// the withholding page the type combo may be disabled, and the focus then goes to ED_RA_CSPA.
void Pagine_file_fattura::dxTE_DOCUMENTOChange(QWidget *pagina)
{
    if (!pagina)
        return;
    const QString nome = pagina->objectName();
    QWidget *primo = nullptr;
    if (nome == u"dxTE_DATI")
        primo = f.ED_RIFBOLLE;
    else if (nome == u"dxTE_DEST")
        primo = f.ED_DESTINATAR;
    else if (nome == u"dxTE_VETT")
        primo = f.AE_CODVET;
    else if (nome == u"dxTE_ALTR")
        primo = f.ED_NOTECAU1;
    else if (nome == u"dxTE_RITENUTA")
        primo = f.CB_RA_TIPO->isEnabled() ? static_cast<QWidget *>(f.CB_RA_TIPO) : f.ED_RA_CSPA;
    else if (nome == u"dxTE_SCONTRINO")
        primo = f.ED_SC_NUMERO;
    // isVisible is false while any ancestor is hidden, so a header page changed behind another
    // page does not pull the focus away.
    if (primo && !primo->hasFocus() && primo->isEnabled() && primo->isVisible())
        primo->setFocus();
}

// Reprices the article lines after the user picks another price list. The question is put at the
// first line that qualifies, before anything is changed, so a refusal leaves all prices as they
// were and never a half-converted invoice.
void Pagine_file_fattura::CB_LISTINOChange()
{
    Documento_fattura &m = f.Documento();
    Tabella &b = m.Buffer();
    const int scelto = f.CB_LISTINO->currentIndex();
    if (b.RecCount() > 0 && scelto != Listino_precedente && !m.Sola_lettura()) {
        f.SB_INFO->setPanelText(0, QStringLiteral(" Variazione da Listino in corso ..."));
        ui::BusyCursor attesa;
        m.Tabella_di(QStringLiteral("ARTICOLI")).Refresh();
        bool chiesto = false, rifiutato = false;
        int variati = 0;
        // The combo counts from 0 and price lists from 1, so index 2 is list 3. The number is set
        // before the loop, and a refusal keeps it: the invoice is then on the new list with its
        // old prices.
        m.testata.listino = scelto + 1;
        const uint32_t righe = b.RecCount();
        for (uint32_t i = 1; i <= righe && !rifiutato; ++i) {
            f.SB_INFO->setPanelText(1, QStringLiteral(" Dettaglio ") + QString::number(i) + QStringLiteral(" di ") +
                                           QString::number(righe));
            b.Go(i);
            // Left alone are deleted or cancelled lines, lines that are not articles, articles
            // without a record, and lines taken from an order. With five lines, one from an order
            // and one not of type A, three are repriced.
            if (b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || b.GetTrimString("TIPO").toUpper() != u"A" ||
                b.GetInteger("RECART") <= 0 || b.GetInteger("ORDINE") != 0)
                continue;
            // With no qualifying line the question never appears, and the message for zero changes
            // is shown instead.
            if (!chiesto) {
                chiesto = true;
                rifiutato =
                    Chiedi_conferma(
                        QStringLiteral("ATTENZIONE !\n\nVARIAZIONE LISTINO.\n\nN° LISTINO PRECEDENTE : ") +
                            QString::number(Listino_precedente + 1) + QStringLiteral("\nN° LISTINO SELEZIONATO : ") +
                            QString::number(scelto + 1) +
                            QStringLiteral("\n\nSI VOGLIONO RICALCOLARE I PREZZI E LE % DI SCONTO E PROVVIGIONE ?\n\n"
                                           "NB.\nI VALORI IMPOSTATI SU ARTICOLI DA ORDINE NON SARANNO MODIFICATI."),
                        QStringLiteral(" Variazione Listino "), 292) != Si;
                if (rifiutato)
                    break;
            }
            // The old amount has to leave the totals while the row still holds the old price, and
            // the new one is added after the row is written. A line going from 100 to 80 in a
            // total of 500 gives 500 - 100 + 80 = 480; the reverse order would subtract the wrong
            // figure.
            m.Importo_dettaglio('-', false);
            m.Dati_articolo_riga(false, true, true);
            b.Commit();
            m.Importo_dettaglio('+', false);
            ++variati;
        }
        // The loop has moved the buffer's position, so it is put back on the first line before the
        // totals are shown.
        if (b.RecCount() > 0)
            b.Go(1);
        f.SB_INFO->setPanelText(0, f.Testo_stato);
        f.SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
        f.Aggiorna_totali();
        if (!rifiutato) {
            if (variati == 0)
                Mostra_messaggio(QStringLiteral(
                    "ATTENZIONE !\n\nNel selezionare un Listino diverso, non è presente\nalcun Articolo soggetto alla "
                    "variazione del Prezzo,\n% di Sconto e/o Provvigione.\n\nRicordiamo che i valori impostati su "
                    "Articoli da Ordine\nnon possono essere variati in automatico."));
            else if (variati == 1)
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nVariato solo un ARTICOLO."));
            else
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nVariati ") + QString::number(variati) +
                                 QStringLiteral(" ARTICOLI."));
        }
    }
    // Updated even after a refusal, on an empty grid or on a read-only document, so that the next
    // comparison starts from the list on screen. After a refused change from 1 to 3, choosing 2
    // names 3 as the previous list.
    Listino_precedente = scelto;
}

// Refused while a grid cell is being edited, since the typed value may not be in the lines yet.
void Pagine_file_fattura::TB_PRELIEVOClick()
{
    Documento_fattura &m = f.Documento();
    if (!m.Aperto() || f.DBG_FAT->editorOpen())
        return;
    Lista_prelievo l;
    l.per_codice = Ordine_lista_prelievo == 2;
    l.cliente = f.LB_D_RAGIONE->text();
    l.indirizzo = f.LB_D_INDIRIZZO->text();
    l.desti_cons = f.ED_DESTINATAR->text();
    l.indir_cons = f.ED_CONS_INDIR->text();
    l.caplo_cons = f.ED_CONS_LOCAL->text();
    l.descrizione_commessa = f.LB_D_COMMESSA->text();
    const QString stato = f.SB_INFO->panelText(0);
    f.SB_INFO->setPanelText(0, QStringLiteral(" Ordinamento in corso. Attendere ..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool in_attesa = true;
    // Puts back the cursor and the status text once, whoever calls it first: the print when it has
    // finished sorting, or the last line of this method if the print never did. Override cursors
    // are stacked, so a second restore could remove one set by other code. It refers to locals and
    // must not be called after this method returns.
    l.ordinata = [&] {
        if (!std::exchange(in_attesa, false))
            return;
        QApplication::restoreOverrideCursor();
        f.SB_INFO->setPanelText(0, stato);
    };
    // The grid is detached so that it does not follow the buffer while the print works on it, and
    // is attached again before the user can return to the lines.
    f.DBG_FAT->attachTable(nullptr);
    Stampa_lista_prelievo_fattura(m, l);
    f.DBG_FAT->attachTable(&m.Buffer());
    l.ordinata();
}

// The focus goes back to the customer field even when there is no customer to show, unless the
// panel is disabled.
void Pagine_file_fattura::BTR_INFOCLIClick()
{
    Documento_fattura &m = f.Documento();
    if (m.cliente.record > 0)
        Informazioni_cliente_fornitore(m.Tabella_di(QStringLiteral("CLIENTI")), int(m.cliente.record), true, false);
    if (f.PN_CLIENTE->isEnabled())
        f.ED_CLIENTE->setFocus();
}

void Pagine_file_fattura::Image3DblClick()
{
    Disegna_modello_fattura(f.Documento(), false);
}

void Pagine_file_fattura::Image9DblClick()
{
    Disegna_modello_fattura(f.Documento(), true);
}

} // namespace vorn
