/*
 * Fills the hook registry passed by the caller with the functions that open the lists, so that
 * code holding the registry can show a list without including any of these headers. Nothing is
 * opened here: a function runs only when its hook is called. Lookup lists go to named members,
 * document lists to a table indexed by kind, and the totals summary passes through a small
 * adapter.
 */
#include "lists/ganci_liste.h"

#include "lib/ganci.h"
#include "lib/interfaccia/riepilogo_totali.h"
#include "lists/u_listaaggiuntivi.h"
#include "lists/u_listaalberghi.h"
#include "lists/u_listaalternativi.h"
#include "lists/u_listaarticoli.h"
#include "lists/u_listaartstat.h"
#include "lists/u_listaartsucpre.h"
#include "lists/u_listaassegni.h"
#include "lists/u_listacampagne.h"
#include "lists/u_listaclienti.h"
#include "lists/u_listacodici.h"
#include "lists/u_listacommenti.h"
#include "lists/u_listadoccont.h"
#include "lists/u_listadocddt.h"
#include "lists/u_listadocfatture.h"
#include "lists/u_listadocimba.h"
#include "lists/u_listadocmov.h"
#include "lists/u_listadocoff.h"
#include "lists/u_listadocordcli.h"
#include "lists/u_listadocordfor.h"
#include "lists/u_listadocprecli.h"
#include "lists/u_listadocprefor.h"
#include "lists/u_listadocricevute.h"
#include "lists/u_listadocschpro.h"
#include "lists/u_listadoctagli.h"
#include "lists/u_listadoctrasfe.h"
#include "lists/u_listafornitori.h"
#include "lists/u_listaincassi.h"
#include "lists/u_listalav.h"
#include "lists/u_listamezzi.h"
#include "lists/u_listanew.h"
#include "lists/u_listatelaidis.h"
#include "lists/u_listini.h"
#include "lists/u_riepilogototali.h"

namespace vorn {

// Must run before anything calls these hooks. Running it again on the same registry assigns the
// same functions once more, and hooks not named here stay as they were.
void Installa_ganci_liste(Ganci_libreria &ganci)
{
    Ganci_liste &l = ganci.liste;
    l.clienti = Mostra_lista_clienti;
    l.fornitori = Mostra_lista_fornitori;
    l.lista = Mostra_lista_generica;
    l.articoli = Mostra_lista_articoli;
    l.codici_aggiuntivi = Mostra_lista_codici_aggiuntivi;
    l.alternativi = Mostra_lista_alternativi;
    l.sostituti = Mostra_lista_sostituti;
    l.mezzi = Mostra_lista_mezzi;
    l.telai_disponibili = Mostra_lista_telai_disponibili;
    l.commenti = Mostra_lista_commenti;
    l.alberghi = Mostra_lista_alberghi;
    l.statistica_articolo = Mostra_statistica_articolo;
    l.listini = Mostra_listini;
    l.lavagna = Mostra_lista_lavagna;

    // The enumerator is the key, so a caller can pick the list from a document kind known only at
    // run time. A new kind needs its own line here; without one this function leaves its entry
    // untouched.
    Ganci_liste_documenti &d = ganci.liste_documenti;
    d[Lista_documenti::OrdiniClienti] = Mostra_lista_ordini_clienti;
    d[Lista_documenti::PreventiviClienti] = Mostra_lista_preventivi_clienti;
    d[Lista_documenti::Ddt] = Mostra_lista_ddt;
    d[Lista_documenti::Fatture] = Mostra_lista_fatture;
    d[Lista_documenti::SchedeOfficina] = Mostra_lista_schede_officina;
    d[Lista_documenti::Contratti] = Mostra_lista_contratti;
    d[Lista_documenti::OrdiniFornitori] = Mostra_lista_ordini_fornitori;
    d[Lista_documenti::PreventiviFornitori] = Mostra_lista_preventivi_fornitori;
    d[Lista_documenti::Movimenti] = Mostra_lista_movimenti;
    d[Lista_documenti::SchedeProduzione] = Mostra_lista_schede_produzione;
    d[Lista_documenti::Trasferte] = Mostra_lista_trasferte;
    d[Lista_documenti::Ricevute] = Mostra_lista_ricevute;
    d[Lista_documenti::Assegni] = Mostra_lista_assegni;
    d[Lista_documenti::Incassi] = Mostra_lista_incassi;
    d[Lista_documenti::Tagliandi] = Mostra_lista_tagliandi;
    d[Lista_documenti::Campagne] = Mostra_lista_campagne;
    d[Lista_documenti::MovimentiImballi] = Mostra_lista_movimenti_imballi;

    ganci.lista_codici_contabili = Mostra_lista_codici;
    // The hook takes one structure while the form function takes five separate arguments, so the
    // lambda unpacks it. Order matters: the codes stand between the two sets of amounts.
    ganci.riepilogo_totali = [](const Riepilogo_totali &r) {
        Apri_riepilogo_totali(r.didascalia_terza, r.etichette, r.importi, r.codici, r.importi2);
    };
}

} // namespace vorn
