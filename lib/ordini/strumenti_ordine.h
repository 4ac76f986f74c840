#pragma once
// Side tools of the order being entered, which save nothing: the
// components of its composite articles added as lines (F5), the quantity
// and amount per product group (F6), and the picking list of the article
// lines still to deliver (print model "PRELORDC").

#include "lib/documenti/riepilogo_righe.h"

#include <QString>

#include <vector>

namespace vorn {

class Ordine_cliente;

// F5: every component of the live "A" lines (QTAORD x QTACOM, 1 per unit
// when QTACOM is 0), summed per component, appended as priced lines. The
// messages are shown; true when lines were added.
bool Aggiungi_componenti_ordine(Ordine_cliente &o);

// F6: the live "A" and "M" lines per group, in the order of first use.
std::vector<Riga_gruppo> Riepilogo_gruppi_ordine(Ordine_cliente &o);

// Prints the article lines with a quantity still to deliver; "ATTENZIONE !
// Dati da prelevare inesistenti." when there is none. Nothing without the
// model. The buffer is back on its own order afterwards.
bool Stampa_lista_prelievo(Ordine_cliente &o, const Lista_prelievo &l);

} // namespace vorn
