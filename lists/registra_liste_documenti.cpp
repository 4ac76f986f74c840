/*
 * Gives the shared library one show function per kind of document, keyed by a Lista_documenti
 * value, so that an opener which knows only the kind reaches the right form. The includes bring in
 * the forms' headers, and the single function below does the pairing; its calls do not depend on
 * one another's order.
 */
#include "lists/registra_liste_documenti.h"

#include "lib/liste/liste_documenti.h"
#include "lists/u_listaassegni.h"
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
#include "lists/u_listaincassi.h"

namespace vorn {

void Registra_liste_testate()
{
    // The link between a kind and its form exists only in these lines: an enumerator beside the
    // wrong function would make its opener show another document's list. A new kind needs its own
    // line here as well as its form's header above.
    Imposta_lista_documenti(Lista_documenti::OrdiniClienti, Mostra_lista_ordini_clienti);
    Imposta_lista_documenti(Lista_documenti::PreventiviClienti, Mostra_lista_preventivi_clienti);
    Imposta_lista_documenti(Lista_documenti::Ddt, Mostra_lista_ddt);
    Imposta_lista_documenti(Lista_documenti::Fatture, Mostra_lista_fatture);
    Imposta_lista_documenti(Lista_documenti::SchedeOfficina, Mostra_lista_schede_officina);
    Imposta_lista_documenti(Lista_documenti::Contratti, Mostra_lista_contratti);
    Imposta_lista_documenti(Lista_documenti::OrdiniFornitori, Mostra_lista_ordini_fornitori);
    Imposta_lista_documenti(Lista_documenti::PreventiviFornitori, Mostra_lista_preventivi_fornitori);
    Imposta_lista_documenti(Lista_documenti::Movimenti, Mostra_lista_movimenti);
    Imposta_lista_documenti(Lista_documenti::SchedeProduzione, Mostra_lista_schede_produzione);
    Imposta_lista_documenti(Lista_documenti::Trasferte, Mostra_lista_trasferte);
    Imposta_lista_documenti(Lista_documenti::MovimentiImballi, Mostra_lista_movimenti_imballi);
    Imposta_lista_documenti(Lista_documenti::Ricevute, Mostra_lista_ricevute);
    Imposta_lista_documenti(Lista_documenti::Assegni, Mostra_lista_assegni);
    Imposta_lista_documenti(Lista_documenti::Incassi, Mostra_lista_incassi);
    Imposta_lista_documenti(Lista_documenti::Tagliandi, Mostra_lista_tagliandi);
}

} // namespace vorn
