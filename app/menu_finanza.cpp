// Menu handlers of the collection forms.
#include "app/apertura_form.h"
#include "finance/u_sefatinc.h"
#include "finance/u_seripfatest.h"
#include "finance/u_ssfatids.h"
#include "finance/u_ssfatinc.h"
#include "finance/u_ssfatminc.h"

namespace vorn {

void Registra_form_finanza(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("SEFATINC"), [] { Apertura_comune(FM_SEFATINC, QStringLiteral("SEFATINC")); });
    m.Registra_gestore(QStringLiteral("SEFATINRE"), [] { Apertura_comune(FM_SEFATINRE, QStringLiteral("SEFATINRE")); });
    m.Registra_gestore(QStringLiteral("SERIPFATEST"),
                       [] { Apertura_comune(FM_SERIPFATEST, QStringLiteral("SERIPFATEST")); });
    // The collection lists.
    m.Registra_gestore(QStringLiteral("SSFATINC"), [] { Apertura_comune(FM_SSFATINC, QStringLiteral("SSFATINC")); });
    m.Registra_gestore(QStringLiteral("SSFATMINC"), [] { Apertura_comune(FM_SSFATMINC, QStringLiteral("SSFATMINC")); });
    m.Registra_gestore(QStringLiteral("SSFATIDS"), [] { Apertura_comune(FM_SSFATIDS, QStringLiteral("SSFATIDS")); });
}

} // namespace vorn
