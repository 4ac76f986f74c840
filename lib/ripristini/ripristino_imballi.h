#pragma once
// The packaging stock (IMBALLI) and the customers' packaging balances
// (IMBCLI) zeroed, or rebuilt from the packaging movement lines (IMBDET):
// both tables held whole, the new figures computed first, then written in
// one posting bracket (Scrittura_calcolata). A customer row is never
// removed: a zeroed row holds 0, so a stop at any point can be undone.

#include "lib/ripristini/ripristino_totali.h"

namespace vorn {

class Avanzamento;

// ripristina: zero and rebuild; otherwise zero only.
Esito_ripristino Ripristina_imballi(bool ripristina, Avanzamento *avanzamento);

} // namespace vorn
