// Menu handlers of the master-data windows and the service lists.
#include "app/apertura_form.h"
#include "app/u_menu.h"
#include "lists/u_cl_ssclan.h"
#include "lists/u_fo_ssfoan.h"
#include "lists/u_riepilogoimpord.h"
#include "masterdata/articoli_mezzi/u_gesart.h"
#include "masterdata/articoli_mezzi/u_gesartvar.h"
#include "masterdata/articoli_mezzi/u_gesimb.h"
#include "masterdata/articoli_mezzi/u_gesmez.h"
#include "masterdata/articoli_mezzi/u_gestel.h"
#include "masterdata/clienti_fornitori/u_gesage.h"
#include "masterdata/clienti_fornitori/u_gescli.h"
#include "masterdata/clienti_fornitori/u_gescliass.h"
#include "masterdata/clienti_fornitori/u_gesfor.h"
#include "masterdata/codici/u_gesalb.h"
#include "masterdata/codici/u_gesaut.h"
#include "masterdata/codici/u_gesban.h"
#include "masterdata/codici/u_gesgru.h"
#include "masterdata/codici/u_gesmec.h"
#include "masterdata/codici/u_gestru.h"
#include "masterdata/codici/u_gesvet.h"
#include "masterdata/comune/u_liste_servizio.h"
#include "masterdata/regole/u_gescau.h"
#include "masterdata/regole/u_gesclasco.h"
#include "masterdata/regole/u_gespag.h"
#include "masterdata/regole/u_gespro.h"

#include "masterdata/regole/u_segescom.h"
#include "masterdata/regole/u_segeslav.h"
#include "masterdata/regole/u_segesstacf.h"
#include "masterdata/regole/u_segesstamag.h"
#include "masterdata/regole/u_segestge.h"
#include "masterdata/regole/u_segestippro.h"
#include "masterdata/regole/u_segestiv.h"
#include "workshop/u_semecpre.h"
#include <QAction>
#include <QColor>
#include <QPalette>

namespace vorn {

namespace {

// Cheques: one window, opened for one section at a time.
void Apertura_assegni(QChar sezione)
{
    // Only a window open on the other section is refused. With the window on 'F', GESCLIASS asks
    // for 'C' and stops here, while GESFORASS asks for 'F' and goes on to Apertura_comune with the
    // window that is already there.
    if (FM_GESCLIASS && FM_GESCLIASS->Sezione() != sezione) {
        // The text names the section already open, not the one asked for, so the choice looks
        // reversed: a refused 'C' means the window is on Fornitori. This holds because the two
        // menu items pass only 'C' or 'F'; a third letter would need its own text.
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa \"Gestione Assegni\" è già aperta per la sezione ") +
                         (sezione == QLatin1Char('C') ? QStringLiteral("Fornitori") : QStringLiteral("Clienti")) +
                         QStringLiteral(".\n\nOperazione non consentita in simultanea."));
        return;
    }
    // Set before the opening, because Apertura_comune gets only the form pointer and has no
    // argument to carry the section.
    TFM_GESCLIASS::Sezione_iniziale(sezione);
    Apertura_comune(FM_GESCLIASS);
}

// The suppliers item, also asked by the document forms through Rec_clifor:
// a record to show (above 0) or a new supplier (below 0); the form then
// hands each saved record back in Rec_clifor_salvato.
void Apertura_fornitori()
{
    // Nothing is opened on this path, so Rec_clifor_salvato keeps the 0 written by
    // Apri_anagrafica_menu and the asking document reads "no record saved".
    if (!FM_MENU || !FM_MENU->Voce_visibile(QStringLiteral("gesfor")))
        return;
    // The request stays until the opening has passed.
    const int richiesto = FM_MENU->Richieste.Rec_clifor;
    // The value lives on in richiesto, so the menu's field can be cleared before the form is given
    // its request.
    const auto azzera = [] { FM_MENU->Richieste.Rec_clifor = 0; };
    // Captures nothing and looks FM_MENU up at each call, since the form keeps this callback after
    // the function has returned. Apri_anagrafica_menu reads the field as soon as its Clic_voce
    // returns and then zeroes it.
    auto salvato = [](int record) {
        if (FM_MENU)
            FM_MENU->Richieste.Rec_clifor_salvato = record;
    };
    // A request that meets an open form is used up at once, whether it is then refused or served,
    // so that it can't come back at the next click on the item.
    if (FM_GESFOR && richiesto != 0) {
        azzera();
        // A loaded record may hold changes, so it is never replaced by the requested one.
        if (FM_GESFOR->Record_caricato) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Gestione Fornitori è già aperta\nin modifica di "
                                            "un'altro codice.\n\nImpossibile eseguire l'operazione richiesta."));
            return;
        }
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Gestione Fornitori è già aperta.\n\nInserimento di un "
                                        "nuovo codice o modifiche su\nuno esistente non verranno riportate "
                                        "automaticamente\nnel documento."));
        FM_GESFOR->Azzera_scheda_fornitore(false);
        // The form exists already, so the request is assigned to it directly instead of through
        // the preparation step of the modal opening below.
        FM_GESFOR->Rec_da_caricare = richiesto;
        FM_GESFOR->Salvato = salvato;
        // Only a positive request names a record. With -1 the card just emptied stays empty for
        // the new supplier, and the cast, which would turn -1 into 4294967295, is not reached.
        if (richiesto > 0)
            FM_GESFOR->Carica_scheda(uint32_t(richiesto));
    }
    // Taken by a plain click (request 0) and by the open form served just above, which goes
    // through the ordinary opening with its existing pointer. A request with the form closed skips
    // this and opens modally.
    if (FM_GESFOR || richiesto == 0) {
        bool aperta = false;
        Apertura_comune(FM_GESFOR, QStringLiteral("gesfor"), true, &aperta);
        if (aperta)
            azzera();
        return;
    }
    // Reached only with a request and no open form. When the check stops the opening, Rec_clifor
    // has not been cleared yet.
    if (Verifica_apertura_form(true))
        return;
    // Cleared before the modal opening, not after it, so a request written while the form is up is
    // not wiped on return.
    azzera();
    // The callback captures the locals by reference, so it has to run before this function
    // returns; it must not be stored in the form as salvato is.
    Apertura_modale_contata(FM_GESFOR, [&](TFM_GESFOR &f) {
        f.Rec_da_caricare = richiesto;
        f.Salvato = salvato;
        Colore_richiesta(f.Panel_GESFOR);
    });
}

// The customers item, asked by the document forms as the suppliers one is;
// -2 brings the document's texts for a new customer.
void Apertura_clienti()
{
    if (!FM_MENU || !FM_MENU->Voce_visibile(QStringLiteral("gescli")))
        return;
    // The request stays until the opening has passed.
    auto &r = FM_MENU->Richieste;
    // Above 0 a record to show, -1 an empty new customer, -2 a new customer with texts.
    const int richiesto = r.Rec_clifor;
    QStringList dati;
    // Copied before azzera empties the originals. Empty texts are copied too, since each text is
    // known by its position: dropping a blank third one would shift the fourth into its place.
    for (const QString &d : r.Dati_nuovo_cliente)
        dati << d;
    // Clears the texts along with the number, so one customer's data can't turn up in a later
    // request. The slots themselves stay, only their contents go.
    const auto azzera = [&r] {
        r.Rec_clifor = 0;
        for (QString &d : r.Dati_nuovo_cliente)
            d.clear();
    };
    auto salvato = [](int record) {
        if (FM_MENU)
            FM_MENU->Richieste.Rec_clifor_salvato = record;
    };
    if (FM_GESCLI && richiesto != 0) {
        azzera();
        // As for suppliers, a loaded customer wins over the request, which has already been
        // dropped.
        if (FM_GESCLI->Record_caricato) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Gestione Clienti è già aperta\nin modifica di "
                                            "un'altro codice.\n\nImpossibile eseguire l'operazione richiesta."));
            return;
        }
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Gestione Clienti è già aperta.\n\nInserimento di un "
                                        "nuovo codice o modifiche su\nuno esistente non verranno riportate "
                                        "automaticamente\nnel documento."));
        FM_GESCLI->Azzera_scheda_cliente(false);
        FM_GESCLI->Rec_da_caricare = richiesto;
        FM_GESCLI->Salvato = salvato;
        // Both -1 and -2 skip the load and leave the emptied card.
        if (richiesto > 0)
            FM_GESCLI->Carica_scheda(uint32_t(richiesto));
    }
    // The same split as for suppliers: a plain click or an open form takes the ordinary opening, a
    // request with the form closed goes on to the modal one.
    if (FM_GESCLI || richiesto == 0) {
        bool aperta = false;
        Apertura_comune(FM_GESCLI, QStringLiteral("gescli"), true, &aperta);
        if (aperta)
            azzera();
        return;
    }
    if (Verifica_apertura_form(true))
        return;
    azzera();
    Apertura_modale_contata(FM_GESCLI, [&](TFM_GESCLI &f) {
        f.Rec_da_caricare = richiesto;
        // Handed over whatever the request is. For -1 or a record, Apri_anagrafica_menu has
        // written blank texts, so only -2 brings real ones.
        f.Dati_nuovo_cliente = dati;
        f.Salvato = salvato;
        Colore_richiesta(f.Panel_GESCLI);
    });
}

} // namespace

// Binds each menu item to a handler that runs later, on the click. The gesart handler and its card
// callback keep a reference to m, so the menu must outlive them.
void Registra_form_anagrafiche(TFM_MENU &m)
{
    // The article card is the heaviest form and among the most opened.
    ui::keepSpare<TFM_GESART>();
    // Customers and suppliers have their own openers because they also answer requests from
    // document forms, by way of Richieste.
    m.Registra_gestore(QStringLiteral("gescli"), [] { Apertura_clienti(); });
    m.Registra_gestore(QStringLiteral("gesfor"), [] { Apertura_fornitori(); });
    m.Registra_gestore(QStringLiteral("gesmez"), [] { Apertura_comune(FM_GESMEZ, QStringLiteral("gesmez")); });
    m.Registra_gestore(QStringLiteral("gestel"), [] { Apertura_comune(FM_GESTEL, QStringLiteral("gestel")); });
    m.Registra_gestore(QStringLiteral("menu_magespro"),
                       [] { Apertura_comune(FM_GESPRO, QStringLiteral("menu_magespro")); });
    m.Registra_gestore(QStringLiteral("gesart"), [&m] {
        TFM_GESART *f = Apertura_comune(FM_GESART, QStringLiteral("gesart"));
        // Both callbacks are installed together, so testing one is enough, and a form that is
        // already wired is left as it is.
        if (f && !f->Apri_riepilogo) {
            // The card's report buttons: the movement card through its menu
            // item, the committed/ordered summary of the lists.
            f->Apri_scheda_movimenti = [&m](const QString &codice) {
                // Checked before Scheda_articolo is written, so a missing, hidden or disabled item
                // leaves no code behind.
                QAction *voce = m.Voce(QStringLiteral("SSMOVSART"));
                if (!voce || !m.Voce_visibile(QStringLiteral("SSMOVSART")) || !voce->isEnabled())
                    return;
                // Must come before the click, which passes only the item's name.
                Scheda_articolo = codice;
                m.Clic_voce(QStringLiteral("SSMOVSART"));
            };
            // Capturing f is sound because the callback is stored in that same form.
            f->Apri_riepilogo = [f](const QString &codice, const QString &tipo, const QString &data, int genere) {
                Apri_riepilogo_impegnato_ordinato(codice, tipo, data, genere, f->SB_INFO);
            };
        }
        // Set by Apri_articolo_menu when a document line asks for its article; a plain click finds
        // 0 and leaves the card alone.
        if (f && m.Richieste.Rec_articolo > 0) {
            f->Azzera_scheda_articolo(true);
            f->Carica_scheda_articolo(uint32_t(m.Richieste.Rec_articolo), false);
            if (QWidget *d = f->findChild<QWidget *>(QStringLiteral("ED_DESC")))
                d->setFocus(Qt::OtherFocusReason);
            // Used up once loaded, otherwise the next plain click would load the same article
            // again.
            m.Richieste.Rec_articolo = 0;
        }
    });
    m.Registra_gestore(QStringLiteral("gesvet"), [] { Apertura_comune(FM_GESVET, QStringLiteral("gesvet")); });
    m.Registra_gestore(QStringLiteral("gesgru"), [] { Apertura_comune(FM_GESGRU, QStringLiteral("gesgru")); });
    m.Registra_gestore(QStringLiteral("gesmec"), [] { Apertura_comune(FM_GESMEC, QStringLiteral("gesmec")); });
    m.Registra_gestore(QStringLiteral("SEMECPRE"), [] { Apertura_comune(FM_SEMECPRE, QStringLiteral("SEMECPRE")); });
    m.Registra_gestore(QStringLiteral("gesage"), [] { Apertura_comune(FM_GESAGE, QStringLiteral("gesage")); });
    // The item name and the form name can differ, as here, in MAGESBAN (FM_GESBAN) and in
    // VA_GESTIONE (FM_GESARTVAR), so search for both when tracing an item.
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
    m.Registra_gestore(QStringLiteral("gespag"), [] { Apertura_comune(FM_GESPAG, QStringLiteral("gespag")); });
    m.Registra_gestore(QStringLiteral("gescau"), [] { Apertura_comune(FM_GESCAU, QStringLiteral("gescau")); });
    // This item and the next pass the form pointer alone, without their item name.
    m.Registra_gestore(QStringLiteral("SEGESTIV"), [] { Apertura_comune(FM_SEGESTIV); });
    m.Registra_gestore(QStringLiteral("SE_GESTGE"), [] { Apertura_comune(FM_SEGESTGE); });
    // Two items share one window: 'C' is the customers' section, 'F' the suppliers'.
    m.Registra_gestore(QStringLiteral("GESCLIASS"), [] { Apertura_assegni(QLatin1Char('C')); });
    m.Registra_gestore(QStringLiteral("GESFORASS"), [] { Apertura_assegni(QLatin1Char('F')); });
    m.Registra_gestore(QStringLiteral("SE_SSTACP"), [] { Apertura_comune(FM_SSTACP, QStringLiteral("SE_SSTACP")); });
    m.Registra_gestore(QStringLiteral("ssliscli"), [] { Apertura_comune(FM_CL_SSCLAN, QStringLiteral("ssliscli")); });
    m.Registra_gestore(QStringLiteral("sslisfor"), [] { Apertura_comune(FM_FO_SSFOAN, QStringLiteral("sslisfor")); });
}

} // namespace vorn
