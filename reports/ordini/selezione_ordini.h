#pragma once
// What the order lists share on showing and on checking their selection.

#include "platform/ui/widgets_fwd.h"

#include <vector>

namespace vorn {

class Tabella;

// The tables opened shared through the catalogue, with their indexes, and
// read fast; false after the first that does not open (already shown).
bool Apri_archivi_veloci(const std::vector<Tabella *> &tabelle, Tabella &catalogo);

// The period from da to a, an empty end open (up to 31.12.2099): a start
// past the end shows "ATTENZIONE ! Selezione date errata." with the focus on
// the start (false).
bool Periodo_ordini_valido(ui::DateEdit *da, ui::DateEdit *a);

} // namespace vorn
