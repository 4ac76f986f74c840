// The handlers of the menu items of the data exchanges with agents and the
// web.
#include "app/apertura_form.h"
#include "app/u_menu.h"
#include "exchange/u_seagetra.h"
#include "exchange/u_seartagli.h"
#include "exchange/u_seartimport.h"
#include "exchange/u_searttrli.h"
#include "exchange/u_seddtcar.h"
#include "exchange/u_seddttdn.h"
#include "exchange/u_seddttdv.h"
#include "exchange/u_seordcage.h"
#include "exchange/u_seordwage.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"

#include <QDir>
#include <QFileInfo>

namespace vorn {

namespace {

// The agents' area must be set, exist and be none of the other work areas.
bool Area_agenti_valida()
{
    const Sessione &s = Sessione_corrente();
    const QString area = s.Area_agenti.trimmed();
    if (area.isEmpty() || !QFileInfo(area).isDir())
        return false;
    const QString propria = QDir(area).canonicalPath();
    for (const QString *altra : {&s.Area_1, &s.Area_2, &s.Area_dati, &s.Area_comune_1, &s.Area_comune_2,
                                 &s.Area_comune_server, &s.Area_ridotta, &s.Area_copie, &s.Area_modelli,
                                 &s.Area_immagini, &s.Area_ordini, &s.Area_xmlpdf, &s.Cartella_programma})
        if (!altra->trimmed().isEmpty() && QDir(*altra).canonicalPath() == propria)
            return false;
    return true;
}

} // namespace

void Registra_form_scambi(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("SEAGETRA"), [] {
        if (!Area_agenti_valida()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Area trasferimento dati per Ordini Agenti non impostata, "
                                            "inesistente o uguale ad un'altra area di lavoro."));
            return;
        }
        Apertura_comune(FM_SEAGETRA, QStringLiteral("SEAGETRA"));
    });
    m.Registra_gestore(QStringLiteral("SEORDCAGE"), [] {
        const QString area = Sessione_corrente().Area_ordini.trimmed();
        if (area.isEmpty() || !QFileInfo(area).isDir()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Area Ordini non impostata o inesistente."));
            return;
        }
        Apertura_comune(FM_SEORDCAGE, QStringLiteral("SEORDCAGE"));
    });
    m.Registra_gestore(QStringLiteral("SEORDWAGE"), [] { Apertura_comune(FM_SEORDWAGE, QStringLiteral("SEORDWAGE")); });
    m.Registra_gestore(QStringLiteral("SEDDTCAR"), [] { Apertura_comune(FM_SEDDTCAR, QStringLiteral("SEDDTCAR")); });
    m.Registra_gestore(QStringLiteral("SEDDTTDV"), [] { Apertura_comune(FM_SEDDTTDV, QStringLiteral("SEDDTTDV")); });
    m.Registra_gestore(QStringLiteral("SEDDTTDN"), [] { Apertura_comune(FM_SEDDTTDN, QStringLiteral("SEDDTTDN")); });
    m.Registra_gestore(QStringLiteral("SEARTTRLI"), [] { Apertura_comune(FM_SEARTTRLI, QStringLiteral("SEARTTRLI")); });
    m.Registra_gestore(QStringLiteral("SEARTIMPORT"),
                       [] { Apertura_comune(FM_SEARTIMPORT, QStringLiteral("SEARTIMPORT")); });
    m.Registra_gestore(QStringLiteral("SEARTAGLI"), [] { Apertura_comune(FM_SEARTAGLI, QStringLiteral("SEARTAGLI")); });
}

} // namespace vorn
