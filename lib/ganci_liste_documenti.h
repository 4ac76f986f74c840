#pragma once
// The kinds of document list and the contract of their hooks, below both
// the registry (lib/ganci.h) and the openers (lib/liste/liste_documenti.h).
//
// Contract of a document list (the hook of its kind in the library's
// registry, Ganci_liste_documenti in lib/ganci.h): it shows the header table from
// record_iniziale, reads names from the lookup tables given (a table not
// given, null, is opened by the form itself when a column needs it), offers
// typed seeks, text search and filters only when ricerca is on, leaves a
// record reached by a typed seek when condizione_xbase is false on it, adds
// " AND (" + condizione_sql + ") " to every text search (the header aliased
// A; without the "A." prefixes in the advanced filter), and returns the
// chosen record number with the header on it, 0 after Esc. After Esc the
// header stays where the list left it, in the opener's order: callers read
// it only after a choice. A kind whose hook is not installed counts as Esc.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace vorn {

class Tabella;

enum class Lista_documenti {
    OrdiniClienti,       // TFM_LISTADOCORDCLI
    PreventiviClienti,   // TFM_LISTADOCPRECLI
    Ddt,                 // TFM_LISTADOCDDT
    Fatture,             // TFM_LISTADOCFATTURE
    SchedeOfficina,      // TFM_LISTADOCOFF
    Contratti,           // TFM_LISTADOCCONT
    OrdiniFornitori,     // TFM_LISTADOCORDFOR
    PreventiviFornitori, // TFM_LISTADOCPREFOR
    Movimenti,           // TFM_LISTADOCMOV
    SchedeProduzione,    // TFM_LISTADOCSCHPRO
    Trasferte,           // TFM_LISTADOCTRASFE
    Ricevute,            // TFM_LISTADOCRICEVUTE
    Assegni,             // TFM_LISTAASSEGNI
    Incassi,             // TFM_LISTAINCASSI
    Tagliandi,           // TFM_LISTADOCTAGLI
    Campagne,            // TFM_LISTACAMPAGNE
    MovimentiImballi,    // TFM_LISTADOCIMBA
};
inline constexpr int kListe_documenti = 17;

// Form name and window caption of a kind ("TFM_LISTADOCORDCLI", " Ordini Clienti").
QString Nome_lista_documenti(Lista_documenti tipo);
QString Titolo_lista_documenti(Lista_documenti tipo);

// What an opener hands to its list form.
struct Parametri_lista_documenti
{
    Lista_documenti tipo = Lista_documenti::OrdiniClienti;
    Tabella *testate = nullptr; // the caller's header table
    int ordine = 1;             // its index order, set by the opener before the list
    Tabella *clienti = nullptr;
    Tabella *fornitori = nullptr;
    Tabella *agenti = nullptr;
    Tabella *commesse = nullptr; // DESCCOM
    Tabella *causali = nullptr;  // CAUSAMAG
    Tabella *articoli = nullptr;
    Tabella *tipi_pagamento = nullptr; // TAB_TPA
    uint32_t record_iniziale = 0;
    bool ricerca = true;
    QString condizione_xbase = {};
    QString condizione_sql = {};
    QString tipo_parte = {}; // cheques: "F" suppliers, anything else customers
};

using Gancio_lista_documenti = std::function<int(Parametri_lista_documenti &)>;

// The lookup tables a kind's opener hands over, in its order.
using Campo_lista_documenti = Tabella *Parametri_lista_documenti::*;
const std::array<Campo_lista_documenti, 4> &Anagrafiche_lista_documenti(Lista_documenti tipo);

} // namespace vorn
