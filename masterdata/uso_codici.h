#pragma once
// The use check of the master-data windows before a delete.

#include <QString>

namespace vorn {

// True when the code may be deleted: no record of the table names it in
// the field. A used code is refused with the message; an archive that
// cannot be read refuses too.
bool Uso_codice_consentito(const QString &tabella, const QString &campo, const QString &codice,
                           const QString &messaggio);

} // namespace vorn
