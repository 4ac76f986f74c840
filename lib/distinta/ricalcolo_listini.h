#pragma once
// Package prices from the bill-of-materials cost of a product: the
// product's tree (all levels or a limit), its cost per unit, each package's
// cost and its prices on four lists (public, retailer, dealer, foreign),
// and the price-list update of the chosen proposals.
//
// Invariants:
//  1. The recalculation reads only; the update is the one writer, under
//     whole-table locks of ARTICOLI and LISTINI taken before its bracket.
//  2. A price of 0 or less is never written; lists 1..7 go to the package
//     article, lists 8..30 to its LISTINI row, made when it has none.

#include "lib/distinta/sviluppo_distinta.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace vorn {

class Tabella;

// Public, retailer, dealer, foreign.
inline constexpr int kListini_ricalcolo = 4;
using Valori_listini = std::array<double, kListini_ricalcolo>;

struct Confezione_ricalcolo
{
    QString etichetta; // the package size as text
    QString codice, descrizione;
    double qtarif = 1;
    uint32_t record = 0, record_listino = 0;
    double incremento_pubblico = 0, incremento_altri = 0; // PREZZOP, PREZZOR of ARTCON
    double costo_imballo = 0;
    Valori_listini ricarico{}, attuale{};
    bool base = false;
    // Results.
    double costo = 0, costo_materiali = 0;
    Valori_listini prezzo{};
};

struct Prodotto_ricalcolo
{
    QString codice, descrizione;
    double costo_precedente = 0;
    QDate data_costo_precedente{};
    Sviluppo_distinta sviluppo;  // rolled up; its first-level rows form the formula
    double quantita_formula = 0; // S
    double costo = 0;            // M, per unit of product
    std::vector<Confezione_ricalcolo> confezioni;
    int riferimento = 0; // 1-based, 0 none
    bool riferimento_multiplo = false;
};

struct Richiesta_ricalcolo
{
    Tabella &articoli, &artcom, &artdbase, &artcon, &listini;
    std::array<int, kListini_ricalcolo> listini_usati{}; // 0 = not used
    int decimali = 2;
    Base_costo base = Base_costo::Ultimo;
    int livelli = 0;
    QString componente{}; // only products whose tree holds it
};

enum class Esito_ricalcolo { Ok, Non_prodotto, Escluso, Errore };

// One product (ARTICOLI on it): Ok with the product filled; Escluso when
// the component filter leaves it out or it has no component; Errore with
// the message of a missing component, a cycle or a limit.
Esito_ricalcolo Ricalcola_prodotto(Richiesta_ricalcolo &r, const QString &codice, Prodotto_ricalcolo &p,
                                   QString &messaggio);

// A price proposal of one package (the _PREDB row).
struct Proposta_listino
{
    QString prodotto; // code + " - " + description
    QString codice, descrizione, etichetta;
    uint32_t punta = 0, puntal = 0;
    Valori_listini nuovo{}, attuale{};
    bool selezione = false;
};
std::vector<Proposta_listino> Proposte_listino(const Prodotto_ricalcolo &p,
                                               const std::array<int, kListini_ricalcolo> &listini_usati);

// Writes the selected proposals' prices; scritti: articles and price-list
// rows written. False when a lock was given up or a write failed (nothing
// written then).
bool Aggiorna_listini_proposte(const std::vector<Proposta_listino> &proposte,
                               const std::array<int, kListini_ricalcolo> &listini_usati, int &scritti);

} // namespace vorn
