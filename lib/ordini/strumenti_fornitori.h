#pragma once
// What the supplier order and the supplier quote share around their line
// grids: the board, clipboard and terminal import set up for the purchase
// side, the index files of the find-in-lines, and the state of a quote.

#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;
struct Documento_lavagna;

// d set up for a supplier order (quantity QTAORD, the note from the row or
// the article's location) or a quote (preventivo: quantity QTA, no note,
// terminal descriptions beginning "||"), with the questions of each and the
// supplier mmcc/ssss the import may keep to. No pack check.
void Lavagna_fornitore(Documento_lavagna &d, bool preventivo, int mmcc, int ssss);

// The prefix of the two temporary indexes of the find by code and by
// description in Area_comune_2 ("1.NTX" and "2.NTX" follow it).
QString Prefisso_ricerca_righe_fornitore(bool preventivo);

// The state of a loaded supplier quote (after the administrator's
// password): the user picks "DA CONFERMARE", "CONFERMATO" or "SOSPESO" and
// STATO of its OFFFOR record becomes "D", "C" or "S", written under the
// record lock (the caller's, else taken here, waited for, and released).
// The state written; empty when "Annulla", the box closed, the wait given up
// or the record gone; a table failure is shown.
QString Cambia_stato_preventivo_fornitore(Tabella &offfor, uint32_t record);

} // namespace vorn
