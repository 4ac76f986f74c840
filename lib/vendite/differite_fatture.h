#pragma once
// The generation run of deferred invoicing, after the selection and the
// review: every group of ticked transport documents in _BOLFTR becomes one
// invoice.
//
//   numbers checked (nothing written when one is taken or out of order)
//   -> per group: its lines in _FATMOV -> the invoice built and posted by
//   the invoice's own confirmation (Conferma_fattura with a
//   Fattura_differita): its save locks with the group's BOLLE records, in
//   the one global order; the documents read again under them; number,
//   counter (never lowered), invoice and the documents' marks in one
//   bracket -> the invoice copied into _FATTURE and its lines into _FATDET
//   for the print and mail page -> its EDI file, for a customer that takes
//   one (a file not saved is told; the invoice stays and the run goes on).
//
// So a run stopped or killed after its n-th invoice leaves n complete
// invoices with exactly their documents marked, and two workstations whose
// selections overlap never invoice one document twice: the second finds it
// invoiced under its lock and stops there.

#include "lib/registrazioni/fattura_registrazione.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Documento_fattura;
class Tabella;
struct Tabelle_differite;

struct Generazione_differite
{
    Tabelle_differite *lavoro = nullptr;
    Documento_fattura *documento = nullptr;                        // open: the invoice tables of the run
    Tabella *bolle = nullptr, *mezzi = nullptr, *bolalt = nullptr; // bolalt may be null

    int causale = 0; // the invoice causal
    QDate data;      // the invoice date
    int primo = 0;   // the first number typed, 0: the counter's next
    // The grouping choice: 0 one invoice per month of documents with the
    // documents' VAT date, 1 the same with the invoice's, 2 one invoice.
    int riepilogo = 0;
    QString descrizione_ddt = QStringLiteral("DDT N.");
    bool riporto_sigla = false;
    int listino_base = 1;
    int operatore = 0;
    Opzioni_conferma_fattura opzioni;
    // The EDI file of a customer whose rows carry CLI_EDI: DOC_EDI.ini's
    // sender and its type, the folder (the program folder's when empty).
    QString edi_mittente{}, edi_tipo{}, cartella_edi{};
    // The form's text buffer of each EDI file (emptied, then its segments).
    std::function<void(const QString &)> testo_edi;
    // Polled at every row of the numbering check (true: back to the review,
    // nothing written) and before each invoice (true stops the run there).
    std::function<bool()> abbandona;
    // Told as each phase begins: 1 the numbering check, 2 the invoices.
    std::function<void(int)> fase;

    // Results: the invoices made, in order.
    struct Fattura
    {
        int numero = 0;
        uint32_t record = 0;
        int mmcc = 0, ssss = 0;
    };
    std::vector<Fattura> fatte;
    bool abbandonata = false;
};

// False when the run stopped before its end (shown; what it made stays
// in fatte) or had nothing to make.
bool Genera_fatture_differite(Generazione_differite &g);

} // namespace vorn
