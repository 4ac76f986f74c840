#pragma once
// The balances rebuild: FATEST made again from the FATTURE headers of one
// working year or of all of them.
//
//   1. The headers are read by SQL (one part per year, joined) into the
//      work table _FATEST of Area_comune_2; nothing of FATEST changes while
//      they are read, so every stop before the replacement leaves it whole.
//   2. FATEST, locked whole from the start, is then replaced in one
//      Registrazione bracket: the year's old rows are rewritten with the
//      new ones in place, the ones left over deleted, the rest appended. A
//      rebuild killed at any write is undone whole at the next start.

#include <QString>

namespace vorn {

class Avanzamento;

// anno 0: every year of AREEDIT. The rows written, -1 when the run stopped
// (message shown; FATEST unchanged).
int Ripristina_saldi(int anno, Avanzamento *avanzamento);

} // namespace vorn
