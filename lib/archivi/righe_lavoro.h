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
    // A journalled save: called before a stored row changes (overwrite or
    // delete mark) and instead of the plain append.
    std::function<void(Table &reale)> prima_di_modificare;
    std::function<void(Table &reale)> accoda;
};

// False (with the engine's message) when a write failed; the rows before it
// are written.
bool Scrivi_righe_lavoro(const Scrittura_righe &richiesta, QString *errore);

} // namespace vorn
