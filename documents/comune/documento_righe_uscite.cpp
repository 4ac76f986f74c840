// LineDocumentForm: the "Email" page with the party's addresses on its
// buttons, the " allegati " page, the PDF panel, and the outputs of a save
// (print, F11 mail, attachments) and of a deletion.

#include "documents/comune/documento_righe_form.h"
#include "lib/anagrafiche/email_anagrafica.h"

#include "documents/comune/elenco_allegati.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/allegati_documenti.h"
#include "lib/documenti/base/email_documento.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ordini/stampa_ordini.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/services.h"

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTreeWidget>

namespace vorn {

void LineDocumentForm::Crea_uscite()
{
    Email.Crea(PC_DOCUMENTO);
    Testi_email_anagrafica testi = Testi_email(Email_cliente());
    // The message for a party without addresses is chosen once, here, while Crea_pulsanti also
    // receives Email_cliente() as a callable.
    if (Email_cliente())
        testi.nessuna = QStringLiteral("ATTENZIONE !\n\nNessuna Email specificata in anagrafica Cliente.");
    Email.Crea_pulsanti([this]() -> Tabella * { return Anagrafica_email(); }, [this] { return Email_cliente(); },
                        testi);

    auto [pagina, modulo] = Pagina_interna("dxTE_ALLE", " allegati");
    dxTE_ALLE = pagina;
    DTL_ALL = new QTreeWidget(pagina);
    DTL_ALL->setObjectName(QStringLiteral("DTL_ALL"));
    DTL_ALL->setColumnCount(4);
    DTL_ALL->setHeaderLabels(
        {QStringLiteral("nome file"), QStringLiteral("percorso"), QStringLiteral("descrzione"), QString()});
    DTL_ALL->setRootIsDecorated(false);
    // Columns 1 to 3 carry the source folder, the source path and the stored path of each row.
    // They are read back by index, so their order must match the one Riga_elenco_allegati writes.
    for (int c = 1; c <= 3; ++c)
        DTL_ALL->setColumnHidden(c, true);
    QObject::connect(DTL_ALL, &QTreeWidget::itemDoubleClicked, DTL_ALL, [this] { DTL_ALLDblClick(); });
    modulo->addRow(DTL_ALL);
    auto *tasti = new QHBoxLayout;
    TB_AGGALL = new ui::ToolButton(QStringLiteral(" Aggiungi"), pagina, QStringLiteral("TB_AGGALL"));
    TB_AGGALL->setToolTip(QStringLiteral("Aggiunge un allegato"));
    TB_ELIALL = new ui::ToolButton(QStringLiteral(" Elimina"), pagina, QStringLiteral("TB_ELIALL"));
    TB_ELIALL->setToolTip(QStringLiteral("Elimina l'allegato selezionato"));
    QObject::connect(TB_AGGALL, &QAbstractButton::clicked, TB_AGGALL, [this] { TB_AGGALLClick(); });
    QObject::connect(TB_ELIALL, &QAbstractButton::clicked, TB_ELIALL, [this] { TB_ELIALLClick(); });
    tasti->addWidget(TB_AGGALL);
    tasti->addWidget(TB_ELIALL);
    modulo->addRow(tasti);

    PN_PDF = Aggiungi_pulsante(QStringLiteral("PDF"), QStringLiteral("PN_PDF"));
    PN_PDF->setToolTip(QStringLiteral("Permette la visualizzazione del Documento PDF\r\nprecedentemente salvato-"));
    // Hidden until Mostra_allegati finds a PDF for the loaded document.
    PN_PDF->setVisible(false);
    QObject::connect(PN_PDF, &QAbstractButton::clicked, this, [this] { PN_PDFClick(); });
}

void LineDocumentForm::Azzera_allegati()
{
    // Before Crea_uscite has run there is nothing to empty. DTL_ALL alone is tested, so PN_PDF has
    // to be created in that same call.
    if (!DTL_ALL)
        return;
    DTL_ALL->clear();
    // Paths waiting for deletion belong to the document being left; if kept, they would be deleted
    // at the next document's save.
    m_allegati_rimossi.clear();
    Pdf_generato.clear();
    Percorso_pdf.clear();
    PN_PDF->setVisible(false);
}

void LineDocumentForm::Mostra_allegati()
{
    // Without the reset the rows would be added below those of the previous document, and an old
    // Percorso_pdf would survive when no folder is found.
    Azzera_allegati();
    const int numero = Numero_documento();
    const QDate data = Data_documento();
    const Archivio_copie a = Archivio();
    // An empty result means no folder to look in: Percorso_pdf then stays empty and the button
    // hidden.
    const QString cartella = Cartella_documenti(data, a.cartella, true);
    if (!cartella.isEmpty())
        Percorso_pdf = File_in_cartella(cartella, Nome_pdf_cliente(numero, data, a.parola_pdf));
    PN_PDF->setVisible(!Percorso_pdf.isEmpty());
    for (const Riga_allegato &r : Carica_allegati_pdf(data, a.cartella, numero))
        Riga_elenco_allegati(DTL_ALL, r);
}

void LineDocumentForm::PN_PDFClick()
{
    // The file is tested again because it can have gone from disk since Mostra_allegati found it.
    if (!Percorso_pdf.isEmpty() && QFileInfo(Percorso_pdf).isFile())
        ui::desktop().openFile(Percorso_pdf);
}

void LineDocumentForm::TB_AGGALLClick()
{
    // true lower-cases the name shown in the list; the folder and the path keep their case.
    Aggiungi_allegato(DTL_ALL, true);
}

void LineDocumentForm::TB_ELIALLClick()
{
    Rimuovi_allegato(DTL_ALL, Caricato, m_allegati_rimossi);
}

void LineDocumentForm::DTL_ALLDblClick()
{
    Apri_allegato(DTL_ALL);
}

void LineDocumentForm::Uscite_salvataggio(bool nuovo, bool email, bool invia, bool invia_pec)
{
    const int numero = Numero_documento();
    const QDate data = Data_documento();
    const Archivio_copie a = Archivio();
    Stampa(nuovo, email);
    // Pdf_generato is read after Stampa, and an empty one stops both mails while the attachments
    // below are still handled.
    if (email && !Pdf_generato.isEmpty() && (invia || invia_pec)) {
        Email_documento e;
        e.cortese = Email.ED_CORATT->text().trimmed();
        e.file = Pdf_generato;
        e.impostazioni = a.impostazioni;
        e.modello = a.modello;
        e.tipo = a.tipo_email;
        e.numero = QString::number(numero) + QStringLiteral(" del ") + Data_testo(data);
        Completa_email(e);
        Avanzamento_barra avanzamento(SB_INFO);
        e.avanzamento = &avanzamento;
        if (invia) {
            for (QLineEdit *ed : Email.ED_EMAIL)
                e.indirizzi << ed->text().trimmed();
            Invia_email_documento(e);
        }
        if (invia_pec) {
            // The second mail reuses e, so what differs must be replaced: the list now holds the
            // PEC address alone and cortese is emptied, while file, number and settings stay.
            e.indirizzi = {Email.ED_EMAIL_PEC->text().trimmed()};
            e.cortese.clear();
            e.canale = 2;
            Invia_email_documento(e);
        }
    }
    std::vector<Riga_allegato> elenco;
    for (int i = 0; i < DTL_ALL->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *r = DTL_ALL->topLevelItem(i);
        // An empty column 3 marks a row not yet stored. With two rows loaded from the archive and
        // one just added, elenco gets one entry, so the stored files are not copied again.
        if (r->text(3).trimmed().isEmpty())
            elenco.push_back({r->text(0), r->text(1), r->text(2), {}});
    }
    // The save finds or makes the month folder; the copy stores only into one
    // that is there.
    if (!elenco.empty())
        Cartella_documenti(data, a.cartella, false);
    Copia_allegati_pdf(data, a.cartella, numero, elenco);
    // Removed copies go after the new ones have been handed over for storing, and the list is then
    // emptied so that a second save does not ask for them again.
    Elimina_allegati(m_allegati_rimossi);
    m_allegati_rimossi.clear();
}

// A stored attachment removed from the list keeps its file until the save:
// deleting the document takes those files too, else a later document of the
// same number would load them by their prefix.
void LineDocumentForm::Elimina_file_documento()
{
    QStringList file = m_allegati_rimossi;
    // A row not yet stored adds an empty string, since its column 3 is empty; the user's own file,
    // in column 2, is not put on the list.
    for (int i = 0; i < DTL_ALL->topLevelItemCount(); ++i)
        file << DTL_ALL->topLevelItem(i)->text(3);
    file << Percorso_pdf;
    Elimina_allegati(file);
    m_allegati_rimossi.clear();
}

} // namespace vorn
