#pragma once
// TFM_GESFAT: the pages of the invoice's outputs. The "Email" page (the
// shared one, with the customer's addresses on its buttons), the
// " allegati " page with the document's files (PDF and XML copies, their
// folders, the exchange system's check page), the series restore on a
// double-click of "ALTRI DATI", the change of price list applied to the
// rows, and what a save hands to the outputs after it (print, files,
// F11 mail). Also the form's print tools: the picking list (" Lista
// Prelievo"), the customer's information sheet (BTR_INFOCLI) and the
// designer on the invoice and picking-list templates (the small pictures
// beside the number and the date).

#include "documents/comune/pagina_email.h"
#include "einvoice/uscite_fattura.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QStringList>

class QLabel;
class QTreeWidget;

namespace vorn {

class TFM_GESFAT;

class Pagine_file_fattura
{
public:
    explicit Pagine_file_fattura(TFM_GESFAT &form);

    // The form's own "Email" page (one page, filled from the customer).
    Pagina_email &Email;
    QWidget *dxTE_ALLE = nullptr;
    QTreeWidget *DTL_ALL = nullptr;
    ui::ToolButton *TB_AGGALL = nullptr, *TB_ELIALL = nullptr, *TB_ALLPDF = nullptr, *TB_ALLXML = nullptr,
                   *TB_PDF = nullptr, *TB_XML = nullptr, *TB_VERXML = nullptr;
    QLabel *Panel55 = nullptr;
    ui::ToolButton *TB_PRELIEVO = nullptr, *BTR_INFOCLI = nullptr, *Image3 = nullptr, *Image9 = nullptr;
    ui::ToolButton *JvImageSquare68 = nullptr; // the designer on the trade-in purchase document
    // M_GESFAT.ini [ATTIVA] "LISTA PRELIEVO": 2 by article code, else by
    // location then code.
    int Ordine_lista_prelievo = 0;
    int Listino_precedente = 0;
    bool Salva_e_invia = false;
    Uscite_fattura Uscite;
    // Read from M_GESFAT.ini by the form.
    bool Genera_pdf_sempre = false, Firma_documenti = false;
    QString Pagina_verifica;

    // A new invoice: lists, addresses and buttons cleared.
    void Azzera();
    // A loaded invoice: its stored attachments and document buttons.
    void Carica();
    // The customer chosen: its addresses on the "Email" page.
    void Cliente();
    // F11: the addresses checked, then the save with the mail.
    void Salva_email();

    void TB_AGGALLClick();
    void TB_ELIALLClick();
    void DTL_ALLDblClick();
    void TB_ALLPDFClick();
    void TB_ALLXMLClick();
    void TB_PDFClick();
    void TB_XMLClick();
    void TB_VERXMLClick();
    void Panel55DblClick();
    void dxTE_DOCUMENTOChange(QWidget *pagina);
    void CB_LISTINOChange();
    void TB_PRELIEVOClick();
    void BTR_INFOCLIClick();
    void Image3DblClick();
    void Image9DblClick();

    // The PDF copy's and the e-invoice's paths of the invoice on screen.
    QString File_pdf() const;
    QString File_xml() const;
    // The stored attachments of the deleted invoice removed from disk.
    void Elimina_allegati_documento();

private:
    void Prepara_uscite();
    void Cartella(bool xml);
    TFM_GESFAT &f;
    QStringList m_rimossi;
};

} // namespace vorn
