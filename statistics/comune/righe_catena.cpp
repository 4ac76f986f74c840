/*
 * Reduces the outcome of a chain to true or false, testing failure before the row count so that a
 * run shows at most one message.
 */
#include "statistics/comune/righe_catena.h"

#include "lib/interfaccia/messaggi.h"
#include "platform/sql/sql_connection.h"

namespace vorn {

bool Righe_catena(Catena_sql::Esito esito, const QString &messaggio, SqlRowSet &righe, const QString &vuoto)
{
    if (esito != Catena_sql::Esito::Fatto) {
        Mostra_messaggio(messaggio);
        return false;
    }
    if (righe.recordCount() == 0) {
        Mostra_messaggio(vuoto);
        return false;
    }
    righe.first();
    return true;
}

} // namespace vorn
