// Menu handlers of the archive administration forms.
#include "admin/u_gestar.h"
#include "app/apertura_form.h"

namespace vorn {

void Registra_form_browser(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("gestar"), [] { Apertura_comune(FM_GESTAR, QStringLiteral("gestar")); });
}

} // namespace vorn
