#pragma once
// What the stock-movement form does around a save besides posting: the
// prints its switches ask for and the cash-register command file of a
// retail movement. Kept beside the form, reached by one call each.

namespace vorn {

class TFM_GESMOV;
class Stampe_movimento;
struct Dati_pagamento_cassa;

// The prints of the form (switches, designer shortcuts), made on first use
// and owned by the form.
Stampe_movimento &Stampe_di(TFM_GESMOV &form);

// After a successful save, before the form is cleared. era_caricato: the
// movement was a stored one (reprints ask first).
void Dopo_salvataggio_movimento(TFM_GESMOV &form, bool era_caricato);

// The picking list of the lines on screen (" Lista prelievo").
void Lista_prelievo_movimento(TFM_GESMOV &form);

} // namespace vorn
