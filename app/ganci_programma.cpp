#include "app/ganci_programma.h"

#include "admin/ganci_amministrazione.h"
#include "app/aggiornamento.h"
#include "app/u_help.h"
#include "app/u_image.h"
#include "app/u_menu.h"
#include "app/u_webbro.h"
#include "documents/ganci_documenti.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/elenchi.h"
#include "lists/ganci_liste.h"
#include "platform/ui/app_hooks.h"

#include <QTreeWidget>

namespace vorn {

Ganci_programma &Ganci_app()
{
    static Ganci_programma ganci;
    return ganci;
}

void Installa_ganci_lib(Ganci_libreria &ganci)
{
    Installa_ganci_liste(ganci);
    Installa_ganci_documenti(ganci);
    ganci.visore_immagini = Mostra_immagine;
    ganci.browser = Mostra_browser;
    ganci.finestra_blocco = Crea_finestra_blocco_qt;
}

void Installa_ganci_admin(Ganci_amministrazione &ganci)
{
    ganci.ditta_salvata = [](Tabella &ditta) {
        if (FM_MENU)
            FM_MENU->Applica_dati_ditta(ditta);
        QTreeWidget elenco;
        elenco.setColumnCount(5);
        Carica_elenco_ditte(&elenco);
    };
}

void Installa_ganci_app(Ganci_programma &ganci)
{
    ganci.avvio_programma = Avvia_programma_esterno;
}

void Installa_ganci_interfaccia(ui::AppHooks &ganci)
{
    ganci.help = [](QWidget *attiva) { Apri_note_aiuto(attiva); };
    ui::installAppHooks();
}

} // namespace vorn
