/*
 * Passes the cash payment data to a dialog function registered by the program and copies its
 * answers back to the caller.
 */
#include "lib/documenti/dialoghi_documenti.h"

namespace vorn {

namespace {

// The function-local static is created on first use, so registration works even during start-up.
std::function<void(Dati_pagamento_cassa &)> &dialogoCassa()
{
    static std::function<void(Dati_pagamento_cassa &)> f;
    return f;
}

} // namespace

void Imposta_dialogo_cassa(std::function<void(Dati_pagamento_cassa &)> dialogo)
{
    dialogoCassa() = std::move(dialogo);
}

bool Dialogo_pagamento_cassa(int &tipo_pagamento, double &contante, int tipo, double totale, bool rigenerazione,
                             bool lotteria, QString &codice_lotteria, bool &annullato, bool blocca_tipo)
{
    Dati_pagamento_cassa d;
    // A type outside 1 to 5 becomes cash.
    d.tipo_pagamento = tipo >= 1 && tipo <= 5 ? tipo : PAGAMENTO_CONTANTI;
    d.totale = totale;
    d.rigenerazione = rigenerazione;
    d.lotteria = lotteria;
    d.blocca_tipo = blocca_tipo;
    // Set before the dialog check, so both outputs hold usable values even when no dialog is
    // registered.
    tipo_pagamento = d.tipo_pagamento;
    contante = totale;
    if (!dialogoCassa()) {
        // No dialog in this program: nothing was confirmed.
        annullato = true;
        return false;
    }
    dialogoCassa()(d);
    tipo_pagamento = d.tipo_pagamento;
    contante = d.contante;
    codice_lotteria = d.codice_lotteria;
    annullato = d.annullato;
    return d.emetti_scontrino;
}

} // namespace vorn
