#pragma once
// The question before an order line's arrival mark is switched: "Si vuole
// disattivare la voce ARRIVATO ?" when the row shows "S", else "attivare".

#include <QString>

namespace vorn {

// True when the user answers yes.
bool Conferma_arrivato(const QString &mostrato);

} // namespace vorn
