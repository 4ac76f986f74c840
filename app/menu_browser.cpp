// Menu handlers of the archive administration forms.
#include "admin/u_gestar.h"
#include "app/apertura_form.h"
#include "app/u_selezionaditta.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/elenchi.h"

#include <QTreeWidget>

namespace vorn {

void Registra_form_browser(TFM_MENU &m)
{
    // Saving the company table in the browser refreshes the program's
    // company data, the menu's status bar and the list of companies.
    TFM_GESTAR::Aggiorna_dati_ditta_programma = [](Tabella &ditta) {
        if (FM_MENU)
            FM_MENU->Applica_dati_ditta(ditta);
        QTreeWidget elenco;
        elenco.setColumnCount(5);
        Carica_elenco_ditte(&elenco);
    };
    m.Registra_gestore(QStringLiteral("gestar"), [] { Apertura_comune(FM_GESTAR, QStringLiteral("gestar")); });
}

} // namespace vorn
