// Menu handlers of the list-and-print forms and of the batch jobs.
#include "app/apertura_form.h"
#include "app/u_menu.h"
#include "batch/u_seartvci.h"
#include "batch/u_seconagim.h"
#include "batch/u_semezvci.h"
#include "batch/u_seoffagimar.h"
#include "batch/u_seordcagimar.h"
#include "batch/u_seordcagimme.h"
#include "batch/u_seordfagorar.h"
#include "batch/u_seordfagorme.h"
#include "reports/u_ssageana.h"
#include "reports/u_ssageclp.h"
#include "reports/u_ssageeti.h"
#include "reports/u_ssageiri.h"
#include "reports/u_ssagemat.h"
#include "reports/u_ssagepro.h"
#include "reports/u_ssimblis.h"
#include "reports/u_ssordfres.h"
#include "reports/u_ssvetana.h"

namespace vorn {

void Registra_form_liste(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("SSIMBLIS"), [] { Apertura_comune(FM_SSIMBLIS, QStringLiteral("SSIMBLIS")); });
    m.Registra_gestore(QStringLiteral("SEORDCAGIMAR"),
                       [] { Apertura_comune(FM_SEORDCAGIMAR, QStringLiteral("SEORDCAGIMAR")); });
    m.Registra_gestore(QStringLiteral("SSORDFRES"), [] { Apertura_comune(FM_SSORDFRES, QStringLiteral("SSORDFRES")); });
    m.Registra_gestore(QStringLiteral("sslisage"), [] { Apertura_comune(FM_SSAGEANA, QStringLiteral("sslisage")); });
    m.Registra_gestore(QStringLiteral("SSAGECLP"), [] { Apertura_comune(FM_SSAGECLP, QStringLiteral("SSAGECLP")); });
    m.Registra_gestore(QStringLiteral("SSAGEIRI"), [] { Apertura_comune(FM_SSAGEIRI, QStringLiteral("SSAGEIRI")); });
    m.Registra_gestore(QStringLiteral("SSAGEETI"), [] { Apertura_comune(FM_SSAGEETI, QStringLiteral("SSAGEETI")); });
    m.Registra_gestore(QStringLiteral("SSAGEMAT"), [] { Apertura_comune(FM_SSAGEMAT, QStringLiteral("SSAGEMAT")); });
    m.Registra_gestore(QStringLiteral("SSAGEPRO"), [] { Apertura_comune(FM_SSAGEPRO, QStringLiteral("SSAGEPRO")); });
    m.Registra_gestore(QStringLiteral("SSVETANA"), [] { Apertura_comune(FM_SSVETANA, QStringLiteral("SSVETANA")); });
    m.Registra_gestore(QStringLiteral("SEORDFAGORAR"),
                       [] { Apertura_comune(FM_SEORDFAGORAR, QStringLiteral("SEORDFAGORAR")); });
    m.Registra_gestore(QStringLiteral("SEORDCAGIMME"),
                       [] { Apertura_comune(FM_SEORDCAGIMME, QStringLiteral("SEORDCAGIMME")); });
    m.Registra_gestore(QStringLiteral("SEORDFAGORME"),
                       [] { Apertura_comune(FM_SEORDFAGORME, QStringLiteral("SEORDFAGORME")); });
    m.Registra_gestore(QStringLiteral("SEARTVCI"), [] { Apertura_comune(FM_SEARTVCI, QStringLiteral("SEARTVCI")); });
    m.Registra_gestore(QStringLiteral("SEMEZVCI"), [] { Apertura_comune(FM_SEMEZVCI, QStringLiteral("SEMEZVCI")); });
    m.Registra_gestore(QStringLiteral("SECONAGIM"), [] { Apertura_comune(FM_SECONAGIM, QStringLiteral("SECONAGIM")); });
    // One form for the item of the job sheets and the one of the coupons.
    for (const char *voce : {"SEOFFAGIMAR", "SETAGAGIMAR"})
        m.Registra_gestore(QString::fromLatin1(voce),
                           [v = QString::fromLatin1(voce)] { Apertura_comune(FM_SEOFFAGIMAR, v); });
}

} // namespace vorn
