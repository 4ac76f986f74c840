#pragma once
// The print of a saved invoice or credit note through the print model of
// its causal (MODULO): pipelines PP_FATTURE (the stored header), PP_STAMPA
// (its stored lines, each line putting PP_ARTICOLI or PP_MEZZI on its
// record), PP_CLIENTI, PP_CONDPAG and PP_DITTA; the LBS_ labels of the VAT
// summary, totals, instalments and operator; the signature; and the PDF
// copy "<yy>_<nnnnnn>[-<series>]_<cc>_<kind word>.PDF" in the FATTURE
// folder of the documents archive. Under the lines PP_CLIDEPAR gives the
// customer's stock held at the customer (causal AGG_PRE4 "S", or "R" and
// asked) or its packaging balance (_CLIDAFT). The workstation's margins
// apply to every print here.
//
// Also: the purchase document of a traded-in vehicle (print model of the
// causal's used-vehicle load, LBS_..PER labels), and the picking list
// "PRELFAT" of the invoice being entered.

#include <QString>

#include <cstdint>
#include <functional>

namespace vorn {

namespace report {
class Report;
struct PageList;
} // namespace report

class Documento_fattura;
class Tabella;
struct Lista_prelievo;
struct Permuta_fattura;
struct Totali_fattura;

struct Stampa_fattura
{
    bool nuovo = true;                   // a new invoice prints without the question
    bool genera_pdf_sempre = false;      // option GENERAPDF
    bool pdf_con_xml = false;            // the company's DI_PDFXML
    bool firma = false;                  // option FIRMA
    bool email = false;                  // the save came from F11
    QString pagamento, agente, commessa; // as the form shows them
    // A reprint of the stored document: printed without the question and
    // without a signature, the archive PDF left as it is; the stock held at
    // the customer as asked once for the whole run (-1: as the causal says).
    bool ristampa = false;
    int riepilogo_giacenze = -1;
    bool copia_uso = false;        // LBS_COPIAUSO shown
    bool pdf_minuscolo = false;    // the copy ends ".pdf" (the counter sale's), not ".PDF"
    bool avvisi_pdf_brevi = false; // the copy's failures in the counter sale's plain sentence
    // A batch: the pages are appended here instead of being printed.
    report::PageList *pagine = nullptr;
    // Labels a caller's print sets its own way, after the invoice's.
    std::function<void(report::Report &, const Totali_fattura &)> etichette;
    // A caller's own PDF copy in place of the archive's: gets the laid-out
    // report, answers the path written ("" when none).
    std::function<QString(report::Report &)> scrivi_pdf;
};

// The archive PDF's settings of an invoice print: the option GENERAPDF
// (M_GESFAT.ini [ATTIVA], as the caller read it) and the company's
// DI_PDFXML "S" (the PDF goes with the electronic invoice), from `ditta`.
void Opzioni_pdf_fattura(Stampa_fattura &s, bool genera_pdf, Tabella &ditta);

// Prints the invoice of FATTURE record `record` with the totals of its
// save; the archive PDF written, "" when none. Nothing without a template.
QString Stampa_documento_fattura(Documento_fattura &doc, const Totali_fattura &t, uint32_t record,
                                 const Stampa_fattura &s);

// The print model of the trade-in's purchase document: the MODULO of the
// causal's used-vehicle load causal (USATO_CAR) when that is a load from a
// supplier; "" for a consignment or a purchase with VAT.
QString Modello_acquisto_usato(Documento_fattura &doc, const Permuta_fattura &p);
// The same model from the causal alone, whatever the trade-in page holds.
QString Modello_acquisto_causale(Documento_fattura &doc);
// The report designer on that model's template, with the company, the
// customer and the stored header attached; nothing without a template.
void Disegna_acquisto_usato(Documento_fattura &doc);
// Prints it (a change asks first); nothing without a model or template.
// record: the invoice's stored FATTURE header the report reads.
bool Stampa_permuta(Documento_fattura &doc, const Permuta_fattura &p, bool nuovo, uint32_t record);

// The report designer on the invoice's template (its causal's print model)
// or on the picking list's, with their pipelines attached.
void Disegna_modello_fattura(Documento_fattura &doc, bool prelievo);

// The article lines with a positive quantity not deleted, by location and
// code or by code; the buffer is back in its own order afterwards.
bool Stampa_lista_prelievo_fattura(Documento_fattura &doc, const Lista_prelievo &l);

} // namespace vorn
