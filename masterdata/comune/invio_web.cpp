/*
 * Walks the table once while the caller's callbacks gather and send the rows, then settles the
 * transaction with one commit or rollback.
 */
#include "masterdata/comune/invio_web.h"

#include "lib/archivi/archivi.h"
#include "platform/table/table_error.h"
#include "platform/webdb/webdb.h"

namespace vorn {

bool Invia_tabella_web(const Invio_tabella_web &invio, int &inviati, QString &errore)
{
    Tabella &t = invio.tabella;
    bool ok = true;
    try {
        t.Refresh();
        const int ordine = t.IndexOrd();
        t.SetOrder(0);
        const uint32_t totale = t.RecCount();
        int nel_gruppo = 0;
        for (t.GoTop(); ok && !t.Eof(); t.Skip(1)) {
            if (invio.abbandona && invio.abbandona(t.RecNo(), totale))
                break;
            if (!invio.riga())
                continue;
            // Adds to the caller's starting value and is not taken back on rollback.
            ++inviati;
            // With per_invio 3 and 7 records taken, sends follow the 3rd and 6th; the 7th waits
            // for the final send.
            if (++nel_gruppo >= invio.per_invio) {
                ok = invio.invia();
                nel_gruppo = 0;
            }
        }
        t.SetOrder(ordine);
    } catch (const TableError &e) {
        ok = false;
        errore = QString::fromUtf8(e.what());
    }
    ok = ok && invio.invia() && invio.connessione.exec(QStringLiteral("COMMIT"), {}, &errore);
    // Run without errore, so the first failure's text stays.
    if (!ok)
        invio.connessione.exec(QStringLiteral("ROLLBACK"));
    return ok;
}

} // namespace vorn
