/*
 * Fills the hook registries with functions of the program, so that the code below can reach the
 * menu and its windows. The two hand-overs to the main menu work alike: check the item, write the
 * request into FM_MENU->Richieste, click, then clear the request. They look up FM_MENU when called
 * and return false while it is null, so they can be installed before the menu exists.
 */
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

#include <QAction>
#include <QTreeWidget>

namespace vorn {

namespace {

// The menu item of the form that changes a document of the kind.
QString Voce_documento(Lista_documenti tipo)
{
    switch (tipo) {
    case Lista_documenti::Fatture:
        return QStringLiteral("gesfat");
    case Lista_documenti::Ricevute:
        return QStringLiteral("gesric");
    case Lista_documenti::Ddt:
        return QStringLiteral("gesddt");
    case Lista_documenti::Movimenti:
        return QStringLiteral("gesmov");
    default:
        return {};
    }
}

// Through the menu's hand-over: its item opens (or shows) the one form and
// loads Rec_documento, refusing while a stored document is on it.
bool Apri_documento_menu(Lista_documenti tipo, uint32_t record)
{
    const QString voce = Voce_documento(tipo);
    if (!FM_MENU || voce.isEmpty() || record == 0)
        return false;
    const QAction *a = FM_MENU->Voce(voce);
    if (!a || !a->isEnabled() || !FM_MENU->Voce_visibile(voce))
        return false;
    // The request stands only for the length of the click: left in place, a later click on the
    // same item would load this record again. True means the item was clicked, not that the
    // document was loaded.
    FM_MENU->Richieste.Rec_documento = int(record);
    FM_MENU->Clic_voce(voce);
    FM_MENU->Richieste.Rec_documento = 0;
    return true;
}

// The packaging card's sale: the invoice form's request, then the
// packaging-movement form's; the menu clears the fields after each.
bool Vendita_imballi_menu(int mmcc, int ssss, const QString &fattura, const QString &movimento)
{
    if (!FM_MENU)
        return false;
    // Both items are checked before either is clicked, so a disabled second form is found before
    // the invoice's request goes out. With both texts empty the call is just this check.
    for (const QString &voce : {QStringLiteral("gesfat"), QStringLiteral("GESMOVIMB")}) {
        const QAction *a = FM_MENU->Voce(voce);
        if (!a || !a->isEnabled() || !FM_MENU->Voce_visibile(voce))
            return false;
    }
    if (fattura.isEmpty() && movimento.isEmpty())
        return true;
    Richieste_menu &r = FM_MENU->Richieste;
    for (const auto &[voce, testo] :
         {std::pair{QStringLiteral("gesfat"), fattura}, std::pair{QStringLiteral("GESMOVIMB"), movimento}}) {
        // Set anew for each item, since the fields are cleared after every click. If just one text
        // is empty, its item is still clicked, with an empty list.
        r.Imballi_mmcc = mmcc;
        r.Imballi_ssss = ssss;
        r.Imballi_lista = testo;
        FM_MENU->Clic_voce(voce);
        r.Imballi_lista.clear();
        r.Imballi_mmcc = r.Imballi_ssss = 0;
    }
    return true;
}

} // namespace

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
    ganci.apri_documento = Apri_documento_menu;
    ganci.vendita_imballi = Vendita_imballi_menu;
}

void Installa_ganci_admin(Ganci_amministrazione &ganci)
{
    ganci.ditta_salvata = [](Tabella &ditta) {
        if (FM_MENU)
            FM_MENU->Applica_dati_ditta(ditta, true);
        // This tree is never shown and goes when the hook returns.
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
}

} // namespace vorn
