// Menu handlers of the bill-of-materials jobs and reports.
#include "app/apertura_form.h"
#include "app/u_menu.h"
#include "batch/u_sedbsco.h"
#include "production/u_gesscp.h"
#include "production/u_gesscr.h"
#include "production/u_ssdbarco.h"
#include "production/u_ssdbccp.h"
#include "production/u_ssdbcfa.h"
#include "production/u_ssdbcmp.h"
#include "production/u_ssdblis.h"
#include "production/u_ssdbpmp.h"
#include "production/u_ssdbscpr.h"
#include "production/u_ssdbtmc.h"
#include "production/u_ssdbvdi.h"
#include "production/u_ssscpxnum.h"
#include "production/u_ssscrxnum.h"

namespace vorn {

// Ties the bill-of-materials menu items to their forms. Registration only stores the handlers; a
// form is opened when its item is clicked, through Apertura_comune, which receives the form's
// global pointer and the item's name. The handlers capture nothing and take nothing from the
// menu's Richieste, so they can be registered in any order. The name is written twice in each
// entry, once as the key and once for the opening, and both must be changed together.
void Registra_form_distinta(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("SSDBCFA"), [] { Apertura_comune(FM_SSDBCFA, QStringLiteral("SSDBCFA")); });
    m.Registra_gestore(QStringLiteral("SSDBCCP"), [] { Apertura_comune(FM_SSDBCCP, QStringLiteral("SSDBCCP")); });
    m.Registra_gestore(QStringLiteral("SSDBVDI"), [] { Apertura_comune(FM_SSDBVDI, QStringLiteral("SSDBVDI")); });
    m.Registra_gestore(QStringLiteral("SSDBCMP"), [] { Apertura_comune(FM_SSDBCMP, QStringLiteral("SSDBCMP")); });
    // The key is a long item name that doesn't resemble its form, FM_SSDBPMP.
    m.Registra_gestore(QStringLiteral("Peromaterieprimeinformula1"),
                       [] { Apertura_comune(FM_SSDBPMP, QStringLiteral("Peromaterieprimeinformula1")); });
    m.Registra_gestore(QStringLiteral("SSDBARCO"), [] { Apertura_comune(FM_SSDBARCO, QStringLiteral("SSDBARCO")); });
    m.Registra_gestore(QStringLiteral("SSDBLIS"), [] { Apertura_comune(FM_SSDBLIS, QStringLiteral("SSDBLIS")); });
    m.Registra_gestore(QStringLiteral("SSDBSCPR"), [] { Apertura_comune(FM_SSDBSCPR, QStringLiteral("SSDBSCPR")); });
    // Here too the names differ: this item opens FM_GESSCP, and MAGESSCR below opens FM_GESSCR.
    m.Registra_gestore(QStringLiteral("menu_magesscp"),
                       [] { Apertura_comune(FM_GESSCP, QStringLiteral("menu_magesscp")); });
    m.Registra_gestore(QStringLiteral("MAGESSCR"), [] { Apertura_comune(FM_GESSCR, QStringLiteral("MAGESSCR")); });
    m.Registra_gestore(QStringLiteral("SSSCPXNUM"), [] { Apertura_comune(FM_SSSCPXNUM, QStringLiteral("SSSCPXNUM")); });
    m.Registra_gestore(QStringLiteral("SSSCRXNUM"), [] { Apertura_comune(FM_SSSCRXNUM, QStringLiteral("SSSCRXNUM")); });
    m.Registra_gestore(QStringLiteral("SEDBSCO"), [] { Apertura_comune(FM_SEDBSCO, QStringLiteral("SEDBSCO")); });
    m.Registra_gestore(QStringLiteral("SSDBTMC"), [] { Apertura_comune(FM_SSDBTMC, QStringLiteral("SSDBTMC")); });
}

} // namespace vorn
