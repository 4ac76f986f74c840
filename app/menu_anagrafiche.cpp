// Menu handlers of the master-data windows and the service lists.
#include "app/apertura_form.h"
#include "masterdata/u_gesgru.h"
#include "masterdata/u_gesmec.h"
#include "masterdata/u_gesvet.h"
#include "masterdata/u_liste_servizio.h"

namespace vorn {

void Registra_form_anagrafiche(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("gesvet"), [] { Apertura_comune(FM_GESVET, QStringLiteral("gesvet")); });
    m.Registra_gestore(QStringLiteral("gesgru"), [] { Apertura_comune(FM_GESGRU, QStringLiteral("gesgru")); });
    m.Registra_gestore(QStringLiteral("gesmec"), [] { Apertura_comune(FM_GESMEC, QStringLiteral("gesmec")); });
    m.Registra_gestore(QStringLiteral("SE_SSBATO"), [] { Apertura_comune(FM_SSBATO, QStringLiteral("SE_SSBATO")); });
    m.Registra_gestore(QStringLiteral("SE_SSCODE"), [] { Apertura_comune(FM_SSCODE, QStringLiteral("SE_SSCODE")); });
    m.Registra_gestore(QStringLiteral("SE_SSTAIV"), [] { Apertura_comune(FM_SSTAIV, QStringLiteral("SE_SSTAIV")); });
    m.Registra_gestore(QStringLiteral("SE_SSTACP"), [] { Apertura_comune(FM_SSTACP, QStringLiteral("SE_SSTACP")); });
}

} // namespace vorn
