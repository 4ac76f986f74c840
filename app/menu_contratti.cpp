// Menu handlers of the vehicle sale contracts.
#include "app/apertura_form.h"
#include "app/u_menu.h"
#include "contracts/u_gescon.h"

namespace vorn {

void Registra_form_contratti(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("gescon"), [] { Apertura_comune(FM_GESCON, QStringLiteral("gescon")); });
}

} // namespace vorn
