#pragma once
// Openers of the document lists: each positions the caller's header table
// (its index order, the last document), hands the list form the caller's
// tables and options, shows it modally and returns the chosen document.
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
// opener puts the header back in the order and on the record it had before
// the call. A kind whose hook is not installed counts as Esc.

#include <QString>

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

// The lists with one lookup table, the kind's own (the customers; the
// suppliers for the supplier orders and quotes, the articles for the
// production cards).
int Apri_lista_documenti(Lista_documenti tipo, Tabella &testate, Tabella *anagrafica, int ordine, bool ricerca,
                         const QString &condizione_xbase, const QString &condizione_sql);

template <Lista_documenti tipo>
int Apri_lista_di(Tabella &testate, Tabella *anagrafica, int ordine, bool ricerca, const QString &condizione_xbase,
                  const QString &condizione_sql)
{
    return Apri_lista_documenti(tipo, testate, anagrafica, ordine, ricerca, condizione_xbase, condizione_sql);
}

inline constexpr auto &Apri_lista_ordini_clienti = Apri_lista_di<Lista_documenti::OrdiniClienti>;
inline constexpr auto &Apri_lista_preventivi_clienti = Apri_lista_di<Lista_documenti::PreventiviClienti>;
inline constexpr auto &Apri_lista_schede_officina = Apri_lista_di<Lista_documenti::SchedeOfficina>;
inline constexpr auto &Apri_lista_contratti = Apri_lista_di<Lista_documenti::Contratti>;
inline constexpr auto &Apri_lista_ordini_fornitori = Apri_lista_di<Lista_documenti::OrdiniFornitori>;
inline constexpr auto &Apri_lista_preventivi_fornitori = Apri_lista_di<Lista_documenti::PreventiviFornitori>;
inline constexpr auto &Apri_lista_schede_produzione = Apri_lista_di<Lista_documenti::SchedeProduzione>;
inline constexpr auto &Apri_lista_trasferte = Apri_lista_di<Lista_documenti::Trasferte>;
inline constexpr auto &Apri_lista_movimenti_imballi = Apri_lista_di<Lista_documenti::MovimentiImballi>;
inline constexpr auto &Apri_lista_tagliandi = Apri_lista_di<Lista_documenti::Tagliandi>;
inline constexpr auto &Apri_lista_campagne = Apri_lista_di<Lista_documenti::Campagne>;

// The transport documents: testate, the lookup tables, ordine and ricerca
// of the request (its kind is Ddt whatever it says).
int Apri_lista_ddt(Parametri_lista_documenti richiesta);
int Apri_lista_fatture(Tabella &testate, Tabella *clienti, Tabella *agenti, Tabella *commesse, Tabella *causali,
                       int ordine);
// After a pick from the quotes held on a scope and a filter: testate on
// its whole view in order 1 (a table error shown), then scelto when it is
// a live quote with a number, else 0.
uint32_t Preventivo_scelto(Tabella &testate, int scelto);
int Apri_lista_movimenti(Tabella &testate, Tabella *clienti, Tabella *fornitori, Tabella *commesse, Tabella *causali,
                         int ordine);
int Apri_lista_ricevute(Tabella &testate, Tabella *clienti, Tabella *causali, int ordine);
// The receipts of one customer (order 3 scoped to it; mmcc or ssss 0: every
// receipt by number); the table ends unscoped in the order it had.
int Apri_lista_ricevute_cliente(Tabella &testate, Tabella *clienti, Tabella *causali, int mmcc, int ssss);
// Only the cheques of the party kind (the scope of the order on it); the
// table ends unscoped, back on the record it had (last when none).
int Apri_lista_assegni(Tabella &assegni, Tabella *clienti_fornitori, int ordine, const QString &tipo_parte);
int Apri_lista_incassi(Tabella &testate, Tabella *clienti, Tabella *tipi_pagamento, Tabella *causali, int ordine);

// The document at that record of the kind's header table (FATTURE,
// RICEVUTE, BOLLE, MOVMAG) opened for change in its form: the hand-over of
// the lists whose change button reopens a document. False when it was not
// handed over (no form for the kind, the user's menu item off, record 0).
bool Apri_documento_in_modifica(Lista_documenti tipo, uint32_t record);

// Record number of campaign numero in CAMPAGNE (opened here when null), 0
// when missing or numero <= 0. Shows nothing.
int Trova_campagna(int numero, Tabella *campagne);

} // namespace vorn
