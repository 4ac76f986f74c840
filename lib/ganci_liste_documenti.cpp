/*
 * Keeps one row per kind of document list and answers three questions about it: form name, caption
 * and the lookup tables the opener passes. The three functions index the same constant table with
 * the enum's numeric value and check no range, so the caller must pass a declared kind.
 */
#include "lib/ganci_liste_documenti.h"

namespace vorn {

namespace {

using P = Parametri_lista_documenti;

// A kind's form and caption, and the fields its opener's lookup tables fill,
// in the opener's order.
struct Voce_lista_documenti
{
    const char *nome;
    const char *titolo;
    // Unused places are null member pointers, so a reader has to stop at or skip a null before
    // applying one to the parameters.
    std::array<Campo_lista_documenti, 4> anagrafiche;
};

// Row order must equal the order of Lista_documenti: Ddt has value 2 and so reads the third row,
// the one with no lookup tables. A kind inserted in the enum needs its row at the same place and a
// new kListe_documenti.
constexpr std::array<Voce_lista_documenti, kListe_documenti> kVoci{{
    {"TFM_LISTADOCORDCLI", " Ordini Clienti", {&P::clienti}},
    {"TFM_LISTADOCPRECLI", " Preventivi Clienti", {&P::clienti}},
    {"TFM_LISTADOCDDT", " Documenti di Trasporto", {}},
    {"TFM_LISTADOCFATTURE", " Fatture e Note di Credito", {&P::clienti, &P::agenti, &P::commesse, &P::causali}},
    {"TFM_LISTADOCOFF", " Schede Officina", {&P::clienti}},
    {"TFM_LISTADOCCONT", " Contratti", {&P::clienti}},
    {"TFM_LISTADOCORDFOR", " Ordini Fornitori", {&P::fornitori}},
    {"TFM_LISTADOCPREFOR", " Preventivi Fornitori", {&P::fornitori}},
    {"TFM_LISTADOCMOV", " Movimenti di Magazzino", {&P::clienti, &P::fornitori, &P::commesse, &P::causali}},
    {"TFM_LISTADOCSCHPRO", " Schede Produzione", {&P::articoli}},
    {"TFM_LISTADOCTRASFE", " Trasferte", {&P::clienti}},
    {"TFM_LISTADOCRICEVUTE", " Ricevute Fiscali", {&P::clienti, &P::causali}},
    {"TFM_LISTAASSEGNI", " Lista Assegni", {&P::clienti}},
    {"TFM_LISTAINCASSI", " Movimenti di Incasso", {&P::clienti, &P::tipi_pagamento, &P::causali}},
    {"TFM_LISTADOCTAGLI", " Tagliandi di Accettazione", {&P::clienti}},
    {"TFM_LISTACAMPAGNE", " Campagne", {&P::clienti}},
    {"TFM_LISTADOCIMBA", " Imballi Movimenti", {&P::clienti}},
}};

} // namespace

QString Nome_lista_documenti(Lista_documenti tipo)
{
    return QString::fromLatin1(kVoci[size_t(tipo)].nome);
}

QString Titolo_lista_documenti(Lista_documenti tipo)
{
    return QString::fromLatin1(kVoci[size_t(tipo)].titolo);
}

const std::array<Campo_lista_documenti, 4> &Anagrafiche_lista_documenti(Lista_documenti tipo)
{
    return kVoci[size_t(tipo)].anagrafiche;
}

} // namespace vorn
