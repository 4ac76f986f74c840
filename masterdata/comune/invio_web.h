#pragma once
// The upload of a table to the web-orders database in batches: every
// record read in natural order (the table's order restored after), each
// taken one gathered into the batch, the batch sent when full and once
// more at the end, then COMMIT; a read or send failure rolls the whole
// transaction back.

#include <QString>

#include <cstdint>
#include <functional>

namespace vorn {

class Tabella;

namespace webdb {
class Connection;
}

struct Invio_tabella_web
{
    webdb::Connection &connessione; // its transaction already started
    Tabella &tabella;
    int per_invio = 1; // records a batch
    // Asked before each record; true stops reading (what was gathered is
    // still sent and committed). Empty: never.
    std::function<bool(uint32_t record, uint32_t totale)> abbandona{};
    // The current record into the batch; false leaves it out.
    std::function<bool()> riga{};
    // Sends the batch gathered (true with nothing to send), its error in
    // the error text given to Invia_tabella_web.
    std::function<bool()> invia{};
};

// True when committed; else rolled back with errore set. inviati counts
// the records taken.
bool Invia_tabella_web(const Invio_tabella_web &invio, int &inviati, QString &errore);

} // namespace vorn
