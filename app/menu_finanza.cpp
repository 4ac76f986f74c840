// Menu handlers of the collection forms.
#include "app/apertura_form.h"
#include "finance/u_sefatinc.h"
#include "finance/u_seripfatest.h"

namespace vorn {

void Registra_form_finanza(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("SEFATINC"), [] { Apertura_comune(FM_SEFATINC, QStringLiteral("SEFATINC")); });
    m.Registra_gestore(QStringLiteral("SEFATINRE"), [] { Apertura_comune(FM_SEFATINRE, QStringLiteral("SEFATINRE")); });
    m.Registra_gestore(QStringLiteral("SERIPFATEST"),
                       [] { Apertura_comune(FM_SERIPFATEST, QStringLiteral("SERIPFATEST")); });
}

} // namespace vorn
