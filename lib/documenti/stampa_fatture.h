#pragma once
// The print of a saved invoice or credit note through the print model of
// its causal (MODULO): pipelines PP_FATTURE (the stored header), PP_STAMPA
// (its stored lines, each line putting PP_ARTICOLI or PP_MEZZI on its
// record), PP_CLIENTI, PP_CONDPAG and PP_DITTA; the LBS_ labels of the VAT
// summary, totals, instalments and operator; the signature; and the PDF
// copy "<yy>_<nnnnnn>[-<series>]_<cc>_<kind word>.PDF" in the FATTURE
// folder of the documents archive.

#include <QString>

#include <cstdint>

namespace vorn {

class Documento_fattura;
struct Totali_fattura;

struct Stampa_fattura
{
    bool nuovo = true;                   // a new invoice prints without the question
    bool genera_pdf_sempre = false;      // option GENERAPDF
    bool pdf_con_xml = false;            // the company's DI_PDFXML
    bool firma = false;                  // option FIRMA
    bool email = false;                  // the save came from F11
    QString pagamento, agente, commessa; // as the form shows them
};

// Prints the invoice of FATTURE record `record` with the totals of its
// save; the archive PDF written, "" when none. Nothing without a template.
QString Stampa_documento_fattura(Documento_fattura &doc, const Totali_fattura &t, uint32_t record,
                                 const Stampa_fattura &s);

} // namespace vorn
