#pragma once
// The two prints of a saved acceptance coupon: the receipt for the customer
// (print model "TAGLIANDO": PP_TAGLIAND on the coupon, PP_CLIENTI on its
// customer) and the work sheet for the workshop ("TAGLIAFOG": the same and
// PP_STAMPA over the line buffer, with the LBS_ labels of the VAT summary
// and totals). A loaded coupon asks before each print; nothing prints
// without a template.

#include <QString>

namespace vorn {

class Tagliando;

struct Stampa_tagliando
{
    bool nuovo = true; // a new coupon prints without the question
    QString operatore; // LBS_OPERATORE, LBS_OPERATORE1
    QString giorni;    // LBS_GIORNI, LBS_GIORNI1
};

// True when the print ran.
bool Stampa_ricevuta_tagliando(Tagliando &t, const Stampa_tagliando &s);
// Lines marked deleted are left out (the buffer skips them).
bool Stampa_foglio_lavoro(Tagliando &t, const Stampa_tagliando &s);
// The report designer on the template of modello ("TAGLIANDO" or
// "TAGLIAFOG") with the coupon's pipelines.
void Disegna_modello_tagliando(Tagliando &t, const QString &modello);

} // namespace vorn
