#pragma once
// Whether a code of a master table is still named by another table, before
// the code is deleted.

#include <QString>

namespace vorn {

enum class Esito_uso { Libero, Usato, Errore };

// Scans the table (opened through the catalogue for the call, without its
// indexes) for a record whose field, trimmed and compared without regard to
// case, equals the code. A table that does not exist in the work areas
// names nothing; one that cannot be opened gives Errore (already reported).
Esito_uso Uso_codice(const QString &tabella, const QString &campo, const QString &codice);

} // namespace vorn
