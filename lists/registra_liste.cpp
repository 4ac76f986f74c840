/*
 * Points the hooks of one shared structure at the functions that show the list forms, so a caller
 * that knows only the hooks can open a list without including its form. The assignments are
 * independent of one another, and running them again stores the same functions.
 */
#include "lists/registra_liste.h"

#include "lib/liste/liste.h"
#include "lists/u_listaaggiuntivi.h"
#include "lists/u_listaalberghi.h"
#include "lists/u_listaalternativi.h"
#include "lists/u_listaarticoli.h"
#include "lists/u_listaartstat.h"
#include "lists/u_listaartsucpre.h"
#include "lists/u_listaclienti.h"
#include "lists/u_listacommenti.h"
#include "lists/u_listafornitori.h"
#include "lists/u_listalav.h"
#include "lists/u_listamezzi.h"
#include "lists/u_listanew.h"
#include "lists/u_listatelaidis.h"
#include "lists/u_listini.h"

namespace vorn {

void Registra_liste()
{
    // Bound by reference: on a copy the assignments would be lost at return.
    Ganci_liste &g = Ganci_delle_liste();
    g.clienti = Mostra_lista_clienti;
    g.fornitori = Mostra_lista_fornitori;
    g.lista = Mostra_lista_generica;
    g.codici_aggiuntivi = Mostra_lista_codici_aggiuntivi;
    g.articoli = Mostra_lista_articoli;
    g.alternativi = Mostra_lista_alternativi;
    g.sostituti = Mostra_lista_sostituti;
    g.mezzi = Mostra_lista_mezzi;
    g.telai_disponibili = Mostra_lista_telai_disponibili;
    g.commenti = Mostra_lista_commenti;
    g.alberghi = Mostra_lista_alberghi;
    g.listini = Mostra_listini;
    g.statistica_articolo = Mostra_statistica_articolo;
    g.lavagna = Mostra_lista_lavagna;
}

} // namespace vorn
