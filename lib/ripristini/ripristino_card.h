#pragma once
// The used and residual totals of the customers' fidelity cards (CLICARD)
// zeroed (nothing used, residual = loaded), or rebuilt from the card
// amounts of the transport documents (BOLLE) and the retail movements
// (MOVMAG, the opposite sign) of every working year, the causals counting
// for the card (CAUSAMAG CARD 1). CLICARD is held whole, the figures are
// computed first and written in one posting bracket: a duplicate year, a
// failed statement, Esc or a kill leaves the cards as they were. A card
// without movements gets nothing used.

#include "lib/ripristini/ripristino_totali.h"

namespace vorn {

class Avanzamento;

// Messages of the checks and of the missing year tables shown here.
Esito_ripristino Ripristina_card(bool ripristina, Avanzamento *avanzamento);

} // namespace vorn
