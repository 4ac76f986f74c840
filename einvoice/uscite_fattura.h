#pragma once
// What a saved invoice leaves behind once its locks are released, in this
// order: attachments removed on the form deleted from disk, the print with
// its PDF copy, the attachments stored, the e-invoice XML (and the EDI file
// when the posting did not write it), with F11 the mail and the certified mail of the PDF copy, and last the
// purchase document of a traded-in vehicle. The invoice is saved already:
// an output that fails says so and undoes nothing.

#include "einvoice/file_fattura.h"
#include "lib/documenti/allegati_documenti.h"
#include "lib/vendite/stampa_fatture.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vorn {

class Conferma_fattura;
class Documento_fattura;

struct Uscite_fattura
{
    Stampa_fattura stampa;
    bool invia_email = false, invia_pec = false; // F11, as the "Email" page chose and checked
    QStringList email;                           // addresses 1..5
    QString cortese, pec;
    std::vector<Riga_allegato> allegati; // the attachments list at the save
    QStringList allegati_rimossi;        // stored copies removed from the list
    int modo_ean = 0, senza_software_house = 0;
    ui::StatusBar *barra = nullptr;
    bool conferma_email = true;

    // Of the last save.
    QString file_pdf;
    File_fattura file;
    int email_inviate = 0;
    bool edi_scritto = false; // the EDI file came before the outputs
};

// The EDI file of the invoice the confirmation has just posted, before its
// tables are reopened (variazione: it was stored before this save); the
// outputs then write no other.
void Scrivi_file_edi_fattura(Documento_fattura &doc, Conferma_fattura &c, Uscite_fattura &u, bool variazione);
// Runs the outputs of the invoice the confirmation has just saved.
void Esegui_uscite_fattura(Documento_fattura &doc, Conferma_fattura &c, Uscite_fattura &u);

// The document-number text of the mails: "12/B del 14.03.2025".
QString Numero_email_fattura(int numero, const QString &sezionale, const QDate &data);

} // namespace vorn
