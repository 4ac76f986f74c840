#pragma once
// Where Enter goes in the coupon's and the job sheet's line grids: the
// column after the one left,
// by the line's kind, special code, VAT code and the flags of a
// miscellaneous code. Columns: 0 TIPO, 1 ARTICOLO, 2 DESC, 3 UM, 4 IVA,
// 5 QTA, 6 PREZZO, 7 IMPORTO, 8 GARANZIA, 9 SCONTO1, 10 SCONTO2,
// 11 SCONTOLIST.

#include <QString>

namespace vorn {

struct Riga_tagliando_griglia
{
    QString tipo, articolo, iva;
    int tipocodice = 0, tipoinp = 0;
};

// The next column; 0 ends the line (the next one starts); the column left
// when the focus stays.
int Colonna_successiva_tagliando(const Riga_tagliando_griglia &r, int colonna);
// The same on the job sheet's grid, whose column 12 is ORE (reached from
// the price of a labour code); past ORE the line ends.
int Colonna_successiva_scheda(const Riga_tagliando_griglia &r, int colonna, bool manodopera);

} // namespace vorn
