#pragma once
// Stored invoices' e-invoice reference and series: freeing the reference of
// an invoice the exchange system rejected, and rewriting the series of the
// invoices from their causals.

#include "platform/ui/widgets_fwd.h"

#include <cstdint>

namespace vorn {

class Tabella;

// Clears FILE_PA, INVIATA, SIGLAZIP and DATAINV, so that the next save makes
// a file with a new progressive. False when the record cannot be locked.
bool Azzera_sigla_xml(Tabella &fatture, uint32_t record);

struct Esito_sezionali
{
    int aggiornate = 0, saltate = 0;
};

// Under the lock of the whole table, each invoice takes the series of its
// causal (CAUSAMAG by record number); invoices sent to the exchange system,
// handed over to accounting or collected keep theirs, since their number is
// already known outside. False when the table cannot be locked.
bool Ripristina_sezionali(Tabella &fatture, Tabella &causamag, Tabella &totfat, ui::StatusBar *barra,
                          Esito_sezionali &esito);

} // namespace vorn
