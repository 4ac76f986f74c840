/*
 * Prepares the payment data, clearing the results of an earlier run, and hands it to the
 * registered cash dialog. The caller gets back whether a receipt was asked for.
 */
#include "lib/documenti/base/dialoghi_documenti.h"

#include "lib/ganci.h"

namespace vorn {

bool Dialogo_pagamento_cassa(Dati_pagamento_cassa &d)
{
    if (d.tipo_pagamento < 1 || d.tipo_pagamento > 5)
        d.tipo_pagamento = PAGAMENTO_CONTANTI;
    d.contante = d.totale;
    d.codice_lotteria.clear();
    d.emetti_scontrino = false;
    d.annullato = false;
    const auto &dialogo = Ganci_lib().dialogo_cassa;
    if (!dialogo) {
        // No dialog in this program: nothing was confirmed.
        d.annullato = true;
        return false;
    }
    dialogo(d);
    return d.emetti_scontrino;
}

} // namespace vorn
