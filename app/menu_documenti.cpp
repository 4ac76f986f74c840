// Menu handlers of the document forms.
#include "app/apertura_form.h"
#include "documents/u_gesmov.h"

namespace vorn {

void Registra_form_documenti(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("gesmov"), [] { Apertura_comune(FM_GESMOV, QStringLiteral("gesmov")); });
}

} // namespace vorn
