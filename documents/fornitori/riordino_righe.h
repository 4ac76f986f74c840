#pragma once
// " Riordino" of a new supplier order: the reorder proposal written into the
// order's line buffer while its grid is detached, the status bar telling
// the run and the grid bound again on the first line.

#include "platform/ui/widgets_fwd.h"

#include <QString>

namespace vorn {

class Prezzi_ordine;
class Tabella;
struct Esito_riordino;
struct Richiesta_riordino;

struct Riordino_griglia
{
    ui::WorkGrid *griglia = nullptr;
    ui::StatusBar *stato = nullptr;
    QString testo_modo; // panel 0 after the run
    int colonna = 0;    // the column focused afterwards
};

// Nothing while a cell is being edited. Esc during the walk asks whether to
// leave it. The prices' ARTICOLI must be articoli; buffer is the grid's.
Esito_riordino Riordino_in_griglia(const Riordino_griglia &g, Prezzi_ordine &prezzi, Tabella &articoli, Tabella &buffer,
                                   Richiesta_riordino richiesta);

} // namespace vorn
