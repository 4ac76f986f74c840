#pragma once
// A one-letter mark of a record (a document's shipped-goods mark, an order
// line's arrived mark) switched from a list: the user decides on the value
// the row shows; the record is then locked, read again and written only
// while it is still the same record with the same mark and still admits it.
// A row changed, deleted or delivered meanwhile is left alone and the value
// the record holds is given back for the row.

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vorn {

class Tabella;

struct Richiesta_segno
{
    Tabella *tabella = nullptr;
    uint32_t record = 0;
    std::string campo; // "MERCESPEDI", "ARRIVATO"
    // The mark as the row shows it: the write happens only while the record
    // still holds it (compared trimmed, upper case).
    QString mostrato{};
    QString nuovo{}; // the value stored ("S" or empty)
    // Fields the record must still hold: dates as "yyyymmdd", numbers by
    // value, texts trimmed.
    std::vector<std::pair<std::string, QString>> identita{};
    // A further rule on the record as read again under its lock (a line
    // still to deliver); empty = none.
    std::function<bool(const Tabella &)> ammesso{};
    QString documento{}; // how the posting bracket names the write
    QString cartella{};  // the journal folder (the table's year folder)
    // Writes the record's fields in place of nuovo (the record stands on
    // it, under its lock and the bracket).
    std::function<void(Tabella &)> scrivi{};
};

enum class Esito_segno {
    Scritto,     // the new value is stored
    Abbandonato, // the user gave up waiting for the lock
    Cambiato,    // the record is no longer as the row showed it: not written
    Errore,      // a table or journal failure (already shown)
};

struct Risultato_segno
{
    Esito_segno esito = Esito_segno::Errore;
    QString valore{}; // the mark the record holds now (trimmed), for the row
};

// Locks the record (waiting with the lock window), reads it again, checks
// it and writes the mark in its own posting bracket, or in the one open
// here (the record then stays locked for it); otherwise the lock is let go
// at the end unless it was held before. A record
// that is no longer as the row showed it gets the message
// "Il record è stato modificato da un altro utente: la voce non è stata cambiata."
// when messaggi is on.
Risultato_segno Cambia_segno_sotto_blocco(const Richiesta_segno &richiesta, bool messaggi = true);

} // namespace vorn
