#pragma once
// The print of a saved customer order or quote through its print model:
// pipelines of the header record (PP_ORDCLI, PP_PREVENTI), PP_STAMPA over
// the line buffer (each line putting PP_ARTICOLI, and on orders PP_MEZZI,
// on its record), PP_CLIENTI, PP_CONDPAG and PP_DITTA; the LBS_ labels of
// the VAT summary, totals and descriptions; the signature; and the PDF
// copy in the document kind's folder of the documents archive. An order
// is "<yy>_<nnnnnn>_ordine_cliente.pdf" in ORDINI_CLIENTI; its model is
// the causal's MODULO.

#include <QDate>
#include <QString>

#include <cstdint>

namespace vorn {

class Documento_base;
class Documento_cliente;
struct Totali_ordine;
class Ordine_cliente;

struct Stampa_cliente
{
    bool nuovo = true;                            // a new document prints without the question
    bool ristampa = false;                        // reprint: no question, no signature, no PDF
    bool genera_pdf = false;                      // option GENERAPDF
    bool firma = false;                           // option FIRMA
    bool email = false;                           // the save came from F11
    bool chiedi_tipo = false;                     // orders: TAB_MAG CAUSARICNC 1 asks the print type
    QString pagamento, agente, commessa, vettore; // as the form shows them
};

// What differs between the documents' prints.
struct Modello_cliente
{
    QString modello;                 // print model name
    QString testata;                 // header table
    QString pipeline_testata;        // its pipeline
    bool mezzi = false;              // vehicle lines (PP_MEZZI)
    QString domanda_ristampa;        // asked before printing a changed document
    QString tipo_cartella;           // kind folder of the documents archive
    QString nome_pdf;                // archive file name
    bool avvisi_pdf_brevi = false;   // the supplier documents' wording of the copy's messages
    bool rifai_pdf_esistente = true; // a changed document's archived PDF is made again
    // The quote's print: LBS_TECO1..6 carry the slots' environmental
    // contribution (their "++" amounts), and the line pipeline's tag is left.
    bool preventivo = false;
};

// The document a print is fed from: its tables and line buffer, the header
// record, the party's table (CLIENTI or FORNITOR) with its pipeline and
// record, the payment terms.
struct Documento_stampa
{
    Documento_base &doc;
    uint32_t record_testata = 0;
    QString anagrafica, pipeline_anagrafica;
    uint32_t record_anagrafica = 0;
    int pagamento = 0;
};

// A supplier document's print: the pipelines, the VAT summary and totals,
// the discount in goods (the description of iva_sconto_merce), the
// pictures' folder, the user and the job; the reprint question of a
// changed document; the archive PDF of data's folder when due. The PDF's
// path, "" when none. senza_marcate: each slot's charges printed without
// its "++" amounts (the supplier orders and quotes).
QString Stampa_documento_fornitore(const Documento_stampa &d, const Modello_cliente &m, const Stampa_cliente &s,
                                   const Totali_ordine &totali, const QString &iva_sconto_merce, const QDate &data,
                                   bool senza_marcate = false);
// The report designer on m's template with d's pipelines.
void Disegna_modello_documento(const Documento_stampa &d, const Modello_cliente &m);

// Prints the document the save left positioned (header record and line
// buffer); the archive PDF written, "" when none. Nothing without a
// template.
QString Stampa_documento_cliente(Documento_cliente &doc, const Modello_cliente &m, const Stampa_cliente &s);

// The report designer on the template of modello (the document's own when
// empty), with the document's pipelines attached; nothing without a
// template. What the user saves there goes into the template file.
void Disegna_modello_cliente(Documento_cliente &doc, const Modello_cliente &m, const QString &modello = {});

// "<yy>_<nnnnnn>_<parola>.pdf" after the document's date and number.
QString Nome_pdf_cliente(int numero, const QDate &data, const QString &parola);
// "24_000123_ordine_cliente.pdf" for order 123 of 2024.
QString Nome_pdf_ordine(int numero, const QDate &data);
// The order's print: its causal's model, ORDCLI, the vehicles.
Modello_cliente Modello_ordine_cliente(Ordine_cliente &o);
QString Stampa_ordine_cliente(Ordine_cliente &o, const Stampa_cliente &s);

} // namespace vorn
