// Handlers of the menu items whose forms exist. An item without a handler
// stays in the menu, disabled; each new form adds its line here.
#include "app/aggiornamento.h"
#include "app/apertura_form.h"
#include "app/u_about.h"
#include "app/u_gesmod.h"
#include "app/u_inizializza.h"
#include "app/u_marginista.h"
#include "app/u_newcop.h"
#include "app/u_pswutente.h"
#include "app/u_ripcopia.h"
#include "app/u_salvadit.h"
#include "app/u_selezionaditta.h"
#include "app/u_setupemail.h"
#include "app/u_utenti.h"
#include "lib/archivi/sessione.h"

namespace vorn {

// Ties menu item codes to handlers that run later, when an item is chosen. Some handlers first ask
// Form_aperte() and, if the count is above zero, show a message and stop; two pass their refusal
// text to a helper, and the others open their form or call a function with no such test here.
// FM_MENU and the session are read when the handler runs, so registering needs neither.
void Registra_form_menu(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("sceltaditta"), [] {
        // Tested before the open forms, so a hidden item ends silently instead of showing the
        // message. Without FM_MENU the visibility test is skipped.
        if (FM_MENU && !FM_MENU->Voce_visibile(QStringLiteral("sceltaditta")))
            return;
        if (Form_aperte() > 0) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Chiudere tutte le applicazioni prima di selezionare la Ditta"));
            return;
        }
        Apertura_modale(FM_SELEZIONADITTA);
    });
    m.Registra_gestore(QStringLiteral("AM_UTENTI"), [] {
        if (Form_aperte() > 0) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Chiudere tutte le applicazioni prima di inizializzare la procedura"));
            return;
        }
        Apertura_modale(FM_UTENTI);
    });
    m.Registra_gestore(QStringLiteral("PSWUTENTE"), [] {
        // With no user record in the session there is no password to work on, so nothing opens.
        if (Sessione_corrente().Record_utente == 0)
            return;
        ui::openUncounted(FM_PSWUTENTE, FM_MENU)->show();
    });
    m.Registra_gestore(QStringLiteral("Inizializzaprocedura1"), [] {
        if (Form_aperte() > 0) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Chiudere tutte le applicazioni prima di inizializzare la procedura"));
            return;
        }
        Apertura_modale(FM_INIZIALIZZA);
    });
    // Both handlers below capture this text by value: they run after this function has returned,
    // when a reference to the local would dangle.
    const QString esclusiva =
        QStringLiteral("ATTENZIONE ! Chiudere tutte le applicazioni prima di eseguire l'operazione");
    m.Registra_gestore(QStringLiteral("SE_NEWCOP"), [esclusiva] { Apertura_modale_esclusiva(FM_NEWCOP, esclusiva); });
    m.Registra_gestore(QStringLiteral("SE_COPDIT"), [esclusiva] { Apertura_modale_esclusiva(FM_COPDIT, esclusiva); });
    m.Registra_gestore(QStringLiteral("SEREMOTO"), [] { SEREMOTOClick(); });
    m.Registra_gestore(QStringLiteral("ON_AGGIORNAMENTO"), [] { ON_AGGIORNAMENTOClick(); });
    m.Registra_gestore(QStringLiteral("LBS_INFOFILE"), [] { LBS_INFOFILEDblClick(); });
    m.Registra_gestore(QStringLiteral("SA_COPIADITTA"), [] { Apertura_copia(FM_SALVADIT); });
    m.Registra_gestore(QStringLiteral("SA_COPIATOTALE"), [] { Apertura_copia(FM_SALVATOT); });
    // These three pass no item code to Apertura_comune, unlike the registrations of the lists.
    m.Registra_gestore(QStringLiteral("RIPCOPIA"), [] { Apertura_comune(FM_RIPCOPIA); });
    m.Registra_gestore(QStringLiteral("SETUPEMAIL"), [] { Apertura_comune(FM_SETUPEMAIL); });
    m.Registra_gestore(QStringLiteral("menu_gesmod"), [] { Apertura_comune(FM_GESMOD); });
    m.Registra_gestore(QStringLiteral("SE_MARGINISTA"), [] { Apertura_modale(FM_MARGINISTA); });
    m.Registra_gestore(QStringLiteral("INF_VORN"), [] { Apertura_modale(FM_ABOUT); });
}

} // namespace vorn
