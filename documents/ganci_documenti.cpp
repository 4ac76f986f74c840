/*
 * Connects the cash dialog to the hook structure handed in by the caller.
 */
#include "documents/ganci_documenti.h"

#include "documents/banco/u_cassa.h"
#include "lib/ganci.h"

namespace vorn {

void Installa_ganci_documenti(Ganci_libreria &ganci)
{
    ganci.dialogo_cassa = Mostra_dialogo_cassa;
}

} // namespace vorn
