#pragma once
// Last cost, previous cost and last order cost of an article or vehicle
// model, looked up again from the load and supplier-order history each time
// a line is saved or removed, and the supplier's cost row of the article.

#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;

// movdet on the line just posted (mantieni on) or being removed (off);
// causale on that line's reason; fornalt, areedit, precedente (a free
// component for earlier years' MOVDET) and ditta may be null. False only
// when a record lock was given up.
bool Aggiorna_ultimo_costo(uint32_t record_articolo, const QString &tipo, bool mantieni, Tabella &movdet,
                           Tabella &causale, Tabella &articoli, Tabella *fornalt, Tabella *areedit, Tabella *precedente,
                           Tabella *ditta, int mmcc, int ssss);

// ordmovf on the supplier order line saved (mantieni on) or being removed.
bool Ripristina_costo_ordine(uint32_t record_articolo, const QString &tipo, bool mantieni, Tabella &ordmovf,
                             Tabella &articoli);

} // namespace vorn
