// Menu handlers of the master-data windows and the service lists.
#include "app/apertura_form.h"
#include "masterdata/u_gesage.h"
#include "masterdata/u_gesalb.h"
#include "masterdata/u_gesart.h"
#include "masterdata/u_gesartvar.h"
#include "masterdata/u_gesaut.h"
#include "masterdata/u_gesban.h"
#include "masterdata/u_gesclasco.h"
#include "masterdata/u_gesgru.h"
#include "masterdata/u_gesimb.h"
#include "masterdata/u_gesmec.h"
#include "masterdata/u_gestru.h"
#include "masterdata/u_gesvet.h"
#include "masterdata/u_liste_servizio.h"
#include "masterdata/u_segescom.h"
#include "masterdata/u_segeslav.h"
#include "masterdata/u_segesstacf.h"
#include "masterdata/u_segesstamag.h"
#include "masterdata/u_segestippro.h"

namespace vorn {

void Registra_form_anagrafiche(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("gesart"), [&m] {
        TFM_GESART *f = Apertura_comune(FM_GESART, QStringLiteral("gesart"));
        if (f && m.Richieste.Rec_articolo > 0) {
            f->Azzera_scheda_articolo(true);
            f->Carica_scheda_articolo(uint32_t(m.Richieste.Rec_articolo), false);
            if (QWidget *d = f->findChild<QWidget *>(QStringLiteral("ED_DESC")))
                d->setFocus(Qt::OtherFocusReason);
            m.Richieste.Rec_articolo = 0;
        }
    });
    m.Registra_gestore(QStringLiteral("gesvet"), [] { Apertura_comune(FM_GESVET, QStringLiteral("gesvet")); });
    m.Registra_gestore(QStringLiteral("gesgru"), [] { Apertura_comune(FM_GESGRU, QStringLiteral("gesgru")); });
    m.Registra_gestore(QStringLiteral("gesmec"), [] { Apertura_comune(FM_GESMEC, QStringLiteral("gesmec")); });
    m.Registra_gestore(QStringLiteral("gesage"), [] { Apertura_comune(FM_GESAGE, QStringLiteral("gesage")); });
    m.Registra_gestore(QStringLiteral("MAGESAUT"), [] { Apertura_comune(FM_GESAUT, QStringLiteral("MAGESAUT")); });
    m.Registra_gestore(QStringLiteral("GESALB"), [] { Apertura_comune(FM_GESALB, QStringLiteral("GESALB")); });
    m.Registra_gestore(QStringLiteral("GESTRU"), [] { Apertura_comune(FM_GESTRU, QStringLiteral("GESTRU")); });
    m.Registra_gestore(QStringLiteral("SEGESCOM"), [] { Apertura_comune(FM_SEGESCOM, QStringLiteral("SEGESCOM")); });
    m.Registra_gestore(QStringLiteral("SEGESSTACF"),
                       [] { Apertura_comune(FM_SEGESSTACF, QStringLiteral("SEGESSTACF")); });
    m.Registra_gestore(QStringLiteral("SEGESTIPPRO"),
                       [] { Apertura_comune(FM_SEGESTIPPRO, QStringLiteral("SEGESTIPPRO")); });
    m.Registra_gestore(QStringLiteral("SEGESSTAMAG"),
                       [] { Apertura_comune(FM_SEGESSTAMAG, QStringLiteral("SEGESSTAMAG")); });
    m.Registra_gestore(QStringLiteral("MAGESBAN"), [] { Apertura_comune(FM_GESBAN, QStringLiteral("MAGESBAN")); });
    m.Registra_gestore(QStringLiteral("GESCLASCO"), [] { Apertura_comune(FM_GESCLASCO, QStringLiteral("GESCLASCO")); });
    m.Registra_gestore(QStringLiteral("VA_GESTIONE"),
                       [] { Apertura_comune(FM_GESARTVAR, QStringLiteral("VA_GESTIONE")); });
    m.Registra_gestore(QStringLiteral("GESIMB"), [] { Apertura_comune(FM_GESIMB, QStringLiteral("GESIMB")); });
    m.Registra_gestore(QStringLiteral("SEGESLAV"), [] { Apertura_comune(FM_SEGESLAV, QStringLiteral("SEGESLAV")); });
    m.Registra_gestore(QStringLiteral("SE_SSBATO"), [] { Apertura_comune(FM_SSBATO, QStringLiteral("SE_SSBATO")); });
    m.Registra_gestore(QStringLiteral("SE_SSCODE"), [] { Apertura_comune(FM_SSCODE, QStringLiteral("SE_SSCODE")); });
    m.Registra_gestore(QStringLiteral("SE_SSTAIV"), [] { Apertura_comune(FM_SSTAIV, QStringLiteral("SE_SSTAIV")); });
    m.Registra_gestore(QStringLiteral("SE_SSTACP"), [] { Apertura_comune(FM_SSTACP, QStringLiteral("SE_SSTACP")); });
}

} // namespace vorn
