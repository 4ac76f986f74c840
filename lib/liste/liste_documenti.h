#pragma once
// Openers of the document lists: each positions the caller's header table
// (its index order, the last document), hands the list form the caller's
// tables and options, shows it modally and returns the chosen document.
//
// The kinds and the contract of their lists: lib/ganci_liste_documenti.h.

#include "lib/ganci_liste_documenti.h"

#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;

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

// The coupon list as every form that takes a coupon opens it: number order,
// typed seeks, search and filters on, no condition.
int Lista_tagliandi(Tabella &tagliand, Tabella *clienti);
// The open job sheets (state empty or "A") to load into a document: the
// list by date with search, OFFICINA restricted to them meanwhile (order 5
// scoped " " to "A" and filtered), then unrestricted in its own order again,
// on the chosen sheet. Result: its record number, or 0.
int Apri_lista_schede_aperte(Tabella &officina, Tabella *clienti);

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
