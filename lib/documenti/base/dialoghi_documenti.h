#pragma once
// The receipt payment dialog, run on behalf of the document forms. The
// window belongs to the documents; it is reached through the hook
// dialogo_cassa of the library's registry (lib/ganci.h).

#include <QString>

namespace vorn {

class Tabella;

// Payment kinds of the cash dialog (4 ticks the cash box, without amount).
enum : int { PAGAMENTO_CONTANTI = 1, PAGAMENTO_CARTA = 2, PAGAMENTO_ASSEGNO = 3, PAGAMENTO_TICKET = 5 };

// What the payment dialog is given and gives back.
struct Dati_pagamento_cassa
{
    int tipo_pagamento = PAGAMENTO_CONTANTI; // 1..5 (else cash), changed by the operator
    double totale = 0;
    bool rigenerazione = false; // issuing needs the administrator's password
    bool lotteria = false;      // receipts-lottery code for card payments
    bool blocca_tipo = false;   // the kind cannot be changed
    // Read back.
    double contante = 0; // amount typed for cash or ticket, 0 otherwise
    QString codice_lotteria = {};
    bool emetti_scontrino = false;
    bool annullato = false;
};
// Shows the dialog on the values given and leaves the operator's choices
// in the ones read back. True when the operator confirmed and asked for the
// receipt; false when confirmed without receipt or cancelled (annullato
// tells them apart). Without a dialog nothing is confirmed: annullato, the
// cash amount the total.
bool Dialogo_pagamento_cassa(Dati_pagamento_cassa &dati);

} // namespace vorn
