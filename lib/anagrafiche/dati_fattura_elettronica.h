#pragma once
// The gate before a document is confirmed or an e-invoice is made: are the
// company's and the customer's master data complete and coherent enough
// for a FatturaPA file the exchange system accepts? Reads DITTA and
// CLIENTI, writes nothing.
//
// Verdict: "" passed, "ERRORE" (a company check failed, or a customer check
// before its reason was set), or the customer's reason. Boxes and
// questions go through the message services (questions: " Fattura
// Elettronica ", Yes/No, No by default; Yes goes on).

#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;

struct Verifica_fattura_elettronica
{
    Tabella *ditta = nullptr;   // company checks when given (first record)
    Tabella *clienti = nullptr; // customer checks when given
    uint32_t record_cliente = 0;
    bool chiedi = false;     // a doubtful VAT number or fiscal code is asked, not refused
    bool periodo = false;    // within the e-invoice period: a missing reference refuses
    bool silenzioso = false; // no customer boxes and no questions
    QString chiusura;        // closing line ("" = "Impossibile confermare il documento.")
    QString tipo_documento;  // FatturaPA TipoDocumento, or ""
};

// Person type of a customer: R foreign, G legal person, I natural person
// with VAT number, E public body or association, F natural person.
QString Natura_fiscale(const QString &codiso, const QString &partita_iva, const QString &codice_fiscale);

// The customer's name as the e-invoice gives it: RAG_SOC, DE_AGG1 and
// DE_AGG2 trimmed, joined by a blank and trimmed after each join, first 80
// characters (case as stored).
QString Denominazione_cliente(const Tabella &clienti);

QString Controllo_dati_fattura_elettronica(const Verifica_fattura_elettronica &v);

// The check of a customer whose documents will be invoiced, as its DDT and
// its own save make it: messages shown, a missing recipient code and PEC
// only warned about, closing line "Non sarà possibile emettere Fatture per
// il Cliente."; chiedi: a doubtful VAT number or fiscal code is asked. The
// company is checked too when given.
QString Controllo_cliente_da_fatturare(Tabella *ditta, Tabella &clienti, uint32_t record, bool chiedi);

} // namespace vorn
