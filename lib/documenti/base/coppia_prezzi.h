#pragma once
// The pair of a price without and with VAT kept consistent on the master
// forms (vehicle models, frames, the article card): whichever side the user
// changed is the source, the other is worked out at the VAT rate.

namespace vorn {

struct Coppia_prezzi
{
    double netto = 0, lordo = 0;                     // as shown
    double netto_ricordato = 0, lordo_ricordato = 0; // as last computed or loaded
};

// Kinds: 1 the net price changed, 2 the gross price changed, 3 the VAT rate
// changed. Kind 1: gross = net + VAT (2 decimals). Kind 2: net = gross with
// the VAT taken out (2 decimals). Kind 3: from the net when it is not 0 and
// the rate is above 0, else from the gross when it is not 0 and the rate is
// above 0, else (no rate) gross = net when the net is not 0. Both prices
// end rounded to 2 decimals and become the remembered pair.
void Calcola_coppia_prezzi(int tipo, double aliquota, Coppia_prezzi &p);
// The two sides of the pair alone: gross = net + VAT, net = gross with the
// VAT taken out, both to 2 decimals.
double Lordo_da_netto(double netto, double aliquota);
double Netto_da_lordo(double lordo, double aliquota);

// Kind of a save: 1 when the net differs from the remembered one, else 2
// when the gross does, else 3.
int Tipo_ricalcolo_prezzi(const Coppia_prezzi &p);

} // namespace vorn
