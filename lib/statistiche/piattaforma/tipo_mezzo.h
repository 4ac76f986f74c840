#pragma once
// The kind of a vehicle frame from its four flags of MEZZITEL (USATO,
// CVEND, CESPO, KMZERO; 1 means yes, any combination): the letters "U",
// "C", "E", "Z" and the texts "Usati - ", "C/Vendita - ", "C/Esposizione - ",
// "Km Zero" joined in that order; a frame with none is "N", "Nuovo".

#include <QString>

namespace vorn {

class Table;

struct Tipo_mezzo
{
    QString lettere, testo;
};

Tipo_mezzo Tipo_del_mezzo(bool usato, bool cvend, bool cespo, bool kmzero);
// The frame record the table is on.
Tipo_mezzo Tipo_del_telaio(const Table &mezzitel);

} // namespace vorn
