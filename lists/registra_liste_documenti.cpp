#include "lists/registra_liste_documenti.h"

#include "lib/liste/liste_documenti.h"
#include "lists/u_listaassegni.h"
#include "lists/u_listadoccont.h"
#include "lists/u_listadocddt.h"
#include "lists/u_listadocfatture.h"
#include "lists/u_listadocoff.h"
#include "lists/u_listadocordcli.h"
#include "lists/u_listadocordfor.h"
#include "lists/u_listadocprecli.h"

namespace vorn {

void Registra_liste_testate()
{
    Imposta_lista_documenti(Lista_documenti::OrdiniClienti, Mostra_lista_ordini_clienti);
    Imposta_lista_documenti(Lista_documenti::PreventiviClienti, Mostra_lista_preventivi_clienti);
    Imposta_lista_documenti(Lista_documenti::Ddt, Mostra_lista_ddt);
    Imposta_lista_documenti(Lista_documenti::Fatture, Mostra_lista_fatture);
    Imposta_lista_documenti(Lista_documenti::SchedeOfficina, Mostra_lista_schede_officina);
    Imposta_lista_documenti(Lista_documenti::Contratti, Mostra_lista_contratti);
    Imposta_lista_documenti(Lista_documenti::OrdiniFornitori, Mostra_lista_ordini_fornitori);
    Imposta_lista_documenti(Lista_documenti::Assegni, Mostra_lista_assegni);
}

} // namespace vorn
