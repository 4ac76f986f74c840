// Menu handlers of the analysis forms.
#include "app/apertura_form.h"
#include "app/u_menu.h"
#include "statistics/u_ssanalisi.h"
#include "statistics/u_ssartanri.h"
#include "statistics/u_ssclistpu.h"
#include "statistics/u_ssfatanniart.h"
#include "statistics/u_ssfatannicli.h"
#include "statistics/u_ssfatannicliart.h"
#include "statistics/u_ssfatxeco.h"
#include "statistics/u_ssmovxgio.h"
#include "statistics/u_ssmovxvrc.h"
#include "statistics/u_ssordcana.h"

namespace vorn {

void Registra_form_statistiche(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("SSANALISI"), [] { Apertura_comune(FM_SSANALISI, QStringLiteral("SSANALISI")); });
    m.Registra_gestore(QStringLiteral("SSFATANNICLI"),
                       [] { Apertura_comune(FM_SSFATANNICLI, QStringLiteral("SSFATANNICLI")); });
    m.Registra_gestore(QStringLiteral("SSARTANRI"), [] { Apertura_comune(FM_SSARTANRI, QStringLiteral("SSARTANRI")); });
    m.Registra_gestore(QStringLiteral("SSCLISTPU"), [] { Apertura_comune(FM_SSCLISTPU, QStringLiteral("SSCLISTPU")); });
    m.Registra_gestore(QStringLiteral("SSFATXECO"), [] { Apertura_comune(FM_SSFATXECO, QStringLiteral("SSFATXECO")); });
    m.Registra_gestore(QStringLiteral("SSMOVXGIO"), [] { Apertura_comune(FM_SSMOVXGIO, QStringLiteral("SSMOVXGIO")); });
    m.Registra_gestore(QStringLiteral("SSMOVXVRC"), [] { Apertura_comune(FM_SSMOVXVRC, QStringLiteral("SSMOVXVRC")); });
    m.Registra_gestore(QStringLiteral("SSORDCANA"), [] { Apertura_comune(FM_SSORDCANA, QStringLiteral("SSORDCANA")); });
    m.Registra_gestore(QStringLiteral("SSFATANNIART"),
                       [] { Apertura_comune(FM_SSFATANNIART, QStringLiteral("SSFATANNIART")); });
    m.Registra_gestore(QStringLiteral("SSFATANNICLIART"),
                       [] { Apertura_comune(FM_SSFATANNICLIART, QStringLiteral("SSFATANNICLIART")); });
}

} // namespace vorn
