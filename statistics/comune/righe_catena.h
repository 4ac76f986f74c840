#pragma once
// The end of a statistic's chain of statements: a failed chain says why,
// a chain without rows says the list's "no data" message; the rows of a
// good one stand on the first.

#include "lib/sql/catena_sql.h"

#include <QString>

namespace vorn {

class SqlRowSet;

// False after the message (messaggio when the chain failed, vuoto when it
// found nothing); true with righe on its first row.
bool Righe_catena(Catena_sql::Esito esito, const QString &messaggio, SqlRowSet &righe, const QString &vuoto);

} // namespace vorn
