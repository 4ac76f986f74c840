#pragma once
// What the supplier order and the supplier quote share around their line
// grids: the board, clipboard and terminal import set up for the purchase
// side, and the index files of the find-in-lines.

#include <QString>

namespace vorn {

struct Documento_lavagna;

// d set up for a supplier order (quantity QTAORD, the note from the row or
// the article's location) or a quote (preventivo: quantity QTA, no note,
// terminal descriptions beginning "||"), with the questions of each and the
// supplier mmcc/ssss the import may keep to. No pack check.
void Lavagna_fornitore(Documento_lavagna &d, bool preventivo, int mmcc, int ssss);

// The prefix of the two temporary indexes of the find by code and by
// description in Area_comune_2 ("1.NTX" and "2.NTX" follow it).
QString Prefisso_ricerca_righe_fornitore(bool preventivo);

} // namespace vorn
