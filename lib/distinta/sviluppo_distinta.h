#pragma once
// The development of a product's bill of materials over every level
// (ARTCOM order 1), as the requirement calculation and the price
// recalculation walk it: rows in the order they are appended (level by
// level), each with its position key ORDPOS_.
//
// Invariants:
//  1. The root has an empty position; a component has its parent's position
//     followed by its ordinal among the parent's components ("01".."99"),
//     so ordered by position the tree reads depth-first, each parent before
//     its components, and depth = position length / 2.
//  2. A parent holds at most 99 components and the tree at most 50 levels
//     (the key is 100 characters): beyond them the development stops with
//     its own outcome and no row past the limit is made.
//  3. A component that is the row itself or one of its ancestors is a
//     cycle: found through the chain of parents, so an article standing in
//     another branch first does not hide it.
//  4. On any outcome but Ok the rows are what was made before the stop and
//     the caller writes and prints nothing.

#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Tabella;

// The cost basis of the root and of the components ("Costo distinta": the
// root at its last cost, each component at COSTOCOM of the row bringing it).
enum class Base_costo { Ultimo, Medio, Vecchio, Ordinato, Distinta };
// The combo texts, in the order of Base_costo.
const std::vector<QString> &Voci_base_costo();

struct Riga_sviluppo
{
    QString posizione; // ORDPOS_
    QString codice, descrizione;
    double qta_unitaria = 0; // QTAOCCO: per unit of the parent (root: the quantity)
    double qta_totale = 0;   // QTATOT
    double giacenza = 0;     // QTADISP
    double costo = 0;        // PREZZO (requirement) / COSTO (recalculation)
    double totale = 0;
    bool composto = false; // PRIMARIO "*": it has components in the tree
    uint32_t record_articolo = 0, record_gruppo = 0;
    QString gruppo, aliquota, um, classe;
    int numero = 0; // running number of a direct component of the root
    int padre = -1; // index of the parent row, -1 for the root
    int livello() const { return int(posizione.size() / 2); }
};

enum class Esito_sviluppo {
    Ok,
    Prodotto_mancante,   // the root is not in ARTICOLI
    Componente_mancante, // a component code blank or not in ARTICOLI
    Ciclo,
    Quantita_non_positiva, // QTACOM / factor <= 0 (requirement only)
    Troppi_componenti,     // more than 99 components of one parent
    Troppi_livelli,        // more than 50 levels
};

enum class Uso_sviluppo {
    Fabbisogno, // totals Arrotonda(2, cost x total quantity); quantities checked
    Ricalcolo,  // totals Arrotonda(4, cost x unit quantity); running numbers
};

struct Richiesta_sviluppo
{
    Tabella &articoli; // order 1 on UPPER(CODICE)
    Tabella &artcom;   // order 1 on UPPER(CODICEPRO)
    Tabella &artdbase; // order 1 on UPPER(CODICE)
    Tabella *gruppi = nullptr;
    QString prodotto{};
    double quantita = 1;
    Base_costo base = Base_costo::Ultimo;
    int livelli = 0; // 0 = all
    Uso_sviluppo uso = Uso_sviluppo::Fabbisogno;
};

struct Sviluppo_distinta
{
    std::vector<Riga_sviluppo> righe; // in the order appended; [0] is the root
    Esito_sviluppo esito = Esito_sviluppo::Ok;
    QString componente, descrizione_componente; // of a stop on a component
    QString composto;                           // the parent at a limit
};

// The product's tree, level by level. Every row is read from the tables;
// nothing is written.
Sviluppo_distinta Sviluppa_distinta(const Richiesta_sviluppo &r);

// Indices of the rows ordered by position (the tree depth-first).
std::vector<int> Ordine_posizioni(const Sviluppo_distinta &s);

// Requirement roll-up: from the last row by position to the first, each
// row's Arrotonda(4, unit quantity x cost) goes into its parent's cost
// (Arrotonda 4) and the parent's total becomes Arrotonda(2, its total
// quantity x its cost).
void Ricalcola_costi_fabbisogno(Sviluppo_distinta &s);

// The message of a stop for the requirement calculation ("IMPOSSIBILE
// PROSEGUIRE"); empty for Ok.
QString Messaggio_sviluppo_fabbisogno(const Sviluppo_distinta &s);

// The texts of the limits, shared by every user of the development.
QString Messaggio_limite_sviluppo(const Sviluppo_distinta &s);

} // namespace vorn
