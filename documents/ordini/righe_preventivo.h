#pragma once
// Where Enter goes in a customer quote's line grid: the order grid's rules
// over the quote's columns (no frame, delivered, note, lot or arrival).

#include "documents/ordini/righe_ordine.h"

namespace vorn {

// Column positions of the quote's DBG_ORD.
enum Colonna_preventivo : int {
    COL_PRE_TIPO = 0,
    COL_PRE_ARTICOLO,
    COL_PRE_DESC,
    COL_PRE_UM,
    COL_PRE_IVA,
    COL_PRE_QTA,
    COL_PRE_PREZZO,
    COL_PRE_IMPORTO,
    COL_PRE_SCONTO1,
    COL_PRE_SCONTO2,
    COL_PRE_SCONTOLIST,
    COL_PRE_PROVV,
    COL_PRE_NLOTTO,
    COL_PRE_COLORE,
    COL_PRE_TAGLIA,
    COL_PRE_FINE // past the last column
};

// Whether the editor of column colonna opens on the line.
bool Cella_riga_preventivo_modificabile(const Stato_riga_ordine &s, int colonna);

// The column Enter goes to from colonna; 0 (TIPO) when the line is finished,
// colonna itself when the focus stays.
int Colonna_successiva_riga_preventivo(const Stato_riga_ordine &s, int colonna);

} // namespace vorn
