#pragma once
// The customers' yearly turnover statistics (CLSTOFAT) removed for one year
// or all, and rebuilt from the invoices (FATTURE) and the customer orders
// (ORDCLI) of every working year. Both hold CLSTOFAT whole, so no posting
// moves it meanwhile, compute every change first and write it in one posting
// bracket: a duplicate year, a failed statement or a kill leaves the old
// figures. Only the reset of one year can be left with Esc: the rows taken
// before it go all the same. The rebuild places each group's figures through the rule
// the invoice posting uses (Effetto_fatturato_cliente), so reset and rebuild give what the postings gave.

#include "lib/ripristini/ripristino_totali.h"

namespace vorn {

class Avanzamento;

// anno 0: every year. righe: the rows removed (with abbandonato, those
// taken before the Esc).
Esito_ripristino Azzera_fatturato_clienti(int anno, Avanzamento *avanzamento);

// anno 0: every year. The checks' messages and those of the missing year
// tables are shown here; righe: the rows the statements gave (0 with
// errore: the job stopped after its message).
Esito_ripristino Ripristina_fatturato_clienti(int anno, Avanzamento *avanzamento);

} // namespace vorn
