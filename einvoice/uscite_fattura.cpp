/*
 * Produces the prints, files and mails of an invoice already saved, reporting table errors to the
 * user instead of passing them on. Uscite_fattura carries the form's choices in and the results of
 * the last save out. Scrivi_file_edi_fattura may run first: it leaves the EDI path and a flag
 * there, which Esegui_uscite_fattura takes over and clears. The mails depend on the PDF path set
 * by the print, so they follow it.
 */
#include "einvoice/uscite_fattura.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/email_documento.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace vorn {

namespace {

// Looked up again at each call, so an area that is configured but not present as a folder counts
// as none.
bool areaDocumenti()
{
    const QString area = Cartella_senza_separatore(Sessione_corrente().Area_xmlpdf);
    return !area.isEmpty() && QFileInfo(area).isDir();
}

// F11: the PDF copy by e-mail and by certified mail, as the form chose.
void Invia_email_fattura(Documento_fattura &doc, const Conferma_fattura &c, Uscite_fattura &u, const QString &documento,
                         const QDate &data, const QString &sezionale)
{
    // With no mail asked for this ends silently; the message below is only for a mail that was
    // wanted and has no PDF to attach.
    if (!u.stampa.email || (!u.invia_email && !u.invia_pec))
        return;
    if (!areaDocumenti() || u.file_pdf.isEmpty()) {
        Mostra_messaggio(documento + QStringLiteral("Documento PDF non disponibile: Email non inviata."));
        return;
    }
    Email_documento e;
    e.file = u.file_pdf;
    e.impostazioni = QStringLiteral("MAILFATTURE");
    e.modello = QStringLiteral("FATTURA EMAIL");
    e.tipo = doc.causale.tipo;
    e.numero = Numero_email_fattura(c.numero, sezionale, data);
    e.clienti = &doc.Tabella_di(QStringLiteral("CLIENTI"));
    e.record_cliente = doc.cliente.record;
    Avanzamento_barra avanzamento(u.barra);
    e.avanzamento = &avanzamento;
    e.conferma = u.conferma_email;
    if (u.invia_email) {
        e.indirizzi = u.email;
        e.cortese = u.cortese;
        // The mail routine tells its own failures.
        if (Invia_email_documento(e))
            ++u.email_inviate;
    }
    // The same request is used again with only address, courtesy copy and channel changed, so the
    // first mail's values must be overwritten here. With both mails sent, email_inviate ends at 2.
    if (u.invia_pec) {
        e.indirizzi = {u.pec};
        e.cortese.clear();
        e.canale = 2;
        if (Invia_email_documento(e))
            ++u.email_inviate;
    }
}

} // namespace

QString Numero_email_fattura(int numero, const QString &sezionale, const QDate &data)
{
    // A blank sezionale drops the slash too: number 12 gives "12 del 14.03.2025".
    return QString::number(numero) +
           (sezionale.trimmed().isEmpty() ? QString() : QStringLiteral("/") + sezionale.trimmed()) +
           QStringLiteral(" del ") + Data_testo(data);
}

void Scrivi_file_edi_fattura(Documento_fattura &doc, Conferma_fattura &c, Uscite_fattura &u, bool variazione)
{
    u.file = {};
    // Set before the attempt: if the generation fails, the path stays empty and the later outputs
    // still do not write the EDI file a second time.
    u.edi_scritto = true;
    try {
        u.file.file_edi =
            Genera_file_fattura(c.record, doc.causale.tipo_xml, 0, 0, false, &c.totali, nullptr, true, variazione)
                .file_edi;
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
}

void Esegui_uscite_fattura(Documento_fattura &doc, Conferma_fattura &c, Uscite_fattura &u)
{
    u.file_pdf.clear();
    // Reading the flag also clears it, so the file counts for this save only. The path is copied
    // out before u.file is reset two lines below.
    const bool edi_scritto = std::exchange(u.edi_scritto, false);
    const QString file_edi = edi_scritto ? u.file.file_edi : QString();
    u.file = {};
    u.email_inviate = 0;
    const QString documento = QStringLiteral("ATTENZIONE !\n\nDocumento n° ") + QString::number(c.numero) +
                              QStringLiteral(" registrato correttamente.\n\n");
    Tabella &fatture = doc.Tabella_di(QStringLiteral("FATTURE"));
    fatture.Refresh();
    fatture.Go(c.record);
    const QDate data = fatture.GetDate("DATA");
    const QString sezionale = fatture.GetTrimString("SEZIONALE");
    const int contatore = fatture.GetInteger("CONTADOC");
    auto stato = [&](const QString &testo) {
        if (u.barra)
            u.barra->setPanelText(1, testo);
    };
    // One try covers deletions, print and files: a table error in the print skips the XML, the
    // mails and the trade-in, while attachments already removed stay removed.
    try {
        // Stored attachments removed from the list go with the save.
        for (const QString &f : u.allegati_rimossi)
            if (!f.isEmpty() && QFile::exists(f))
                QFile::remove(f);
        stato(QStringLiteral(" generazione stampa PDF ..."));
        u.file_pdf = Stampa_documento_fattura(doc, c.totali, c.record, u.stampa);
        // A sent invoice's file stays as it was sent; the EDI file is
        // written again either way.
        const QString tipo_xml = doc.causale.tipo_xml.trimmed().toUpper();
        const bool con_xml = areaDocumenti() && !c.xml_conservato;
        // Causal type L and XML type XXXX need no XML folder; tipo_xml was trimmed and put in
        // capitals above, so " xxxx " matches as well.
        const bool documento_xml = con_xml && doc.causale.tipo != u"L" && tipo_xml != u"XXXX";
        // The XML folder, made with its ALLEGATI when missing, before the
        // attachments go into it; without it no XML file is written.
        const bool cartella_xml = documento_xml && !Cartella_documenti_xml(data, false).isEmpty();
        if (cartella_xml) {
            stato(QStringLiteral(" generazione file XML ..."));
            Copia_allegati_xml(data, sezionale, c.numero, contatore, u.allegati);
        }
        Avanzamento_barra barra(u.barra);
        // The fifth argument is false when an ordinary document has no folder, but stays true for
        // type L, where documento_xml is false and no folder was asked for. The eighth asks for
        // the EDI file only if the posting has not dealt with it.
        u.file = Genera_file_fattura(c.record, tipo_xml, u.modo_ean, u.senza_software_house,
                                     con_xml && (!documento_xml || cartella_xml), &c.totali, &barra, !edi_scritto,
                                     !u.stampa.nuovo);
        // The generator's result has just replaced u.file, so the path saved at the start is put
        // back.
        if (edi_scritto)
            u.file.file_edi = file_edi;
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        Mostra_messaggio(documento + QStringLiteral("Stampa e file del documento non completati."));
        return;
    }
    Invia_email_fattura(doc, c, u, documento, data, sezionale);
    // The trade-in's purchase document comes last.
    if (doc.causale.permuta && c.permuta.presente) {
        // A try of its own: the mails have already gone, and a failed print here only shows its
        // error.
        try {
            Stampa_permuta(doc, c.permuta, u.stampa.nuovo, c.record);
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
    }
}

} // namespace vorn
