#pragma once
// Writing the rows of a work copy back over the stored rows of a record
// (the work copy holds the stored table's fields plus PUNTA, the stored
// row's record number or 0 for a new row, and ELIMINATO, 1 = marked).
//
// Every work row is visited by record number, the removed ones included:
//  - removed (engine delete mark) or marked, with PUNTA above 0: the stored
//    row gets the delete mark (only when the owner existed before);
//  - incomplete (completa false): nothing is written; with
//    elimina_incomplete its stored row gets the delete mark;
//  - otherwise the owner's key is stamped on the work row (timbra), then the
//    stored row PUNTA is overwritten when the owner existed and PUNTA names a
//    live stored row, else a row is appended; the fields are copied by name.

#include <QString>

#include <functional>

namespace vorn {

class Table;

struct Scrittura_righe
{
    Table *lavoro = nullptr;
    Table *reale = nullptr;
    bool proprietario_esistente = false;
    std::function<bool(Table &riga)> completa; // empty: every row is complete
    std::function<void(Table &riga)> timbra;
    bool elimina_incomplete = false;
    // A posting bracket around the writes: called with the stored table on
    // a row about to be overwritten or deleted, and to append a stored row
    // (empty: AppendBlank).
    std::function<void(Table &reale)> prima_di_modificare;
    std::function<void(Table &reale)> accoda;
};

// False (with the engine's message) when a write failed; the rows before it
// are written.
bool Scrivi_righe_lavoro(const Scrittura_righe &richiesta, QString *errore);

// Calls riga on every row of a work copy by record number, the removed ones
// included; the copy's order and delete filter are given back after.
void Per_ogni_riga_lavoro(Table &lavoro, const std::function<void()> &riga);

} // namespace vorn
