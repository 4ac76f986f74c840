#pragma once
// The save and deletion locks of a document, taken in the one global lock
// order of every writer of the document tables (see the top of
// registrazione.h):
//   1. by the table's file name (upper case), then by its whole path, so
//      two workstations that mount the folder under different paths still
//      agree;
//   2. within a table, the whole table before its records, records by
//      number.
// A record of a table already held whole is not locked again. Taking stops
// at the first lock the user gives up in the lock window, releasing all it
// took; Rilascia releases everything (also on destruction).

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace vorn {

class Tabella;

class Blocchi_documento
{
public:
    Blocchi_documento() = default;
    ~Blocchi_documento();
    Blocchi_documento(const Blocchi_documento &) = delete;
    Blocchi_documento &operator=(const Blocchi_documento &) = delete;

    // testo: the line the lock window shows for the table (its file name
    // when empty).
    void Tabella_intera(Tabella &tabella, const QString &testo = {});
    void Record(Tabella &tabella, uint32_t record); // 0 is ignored
    // Waits for each lock with the lock window; false when the user gave up
    // (nothing is held then).
    bool Prendi();
    void Rilascia();
    bool Presi() const { return m_presi; }
    // The locks held now: table and record (0: whole), in the order taken.
    std::vector<std::pair<Tabella *, uint32_t>> Tenuti() const;
    // Told the table and record (0: whole) of the lock the user gave up,
    // before the others are released.
    std::function<void(Tabella &, uint32_t)> rifiuto;

private:
    struct Voce
    {
        Tabella *tabella;
        uint32_t record; // 0 = whole table
        QString nome;    // file name, upper case
        QString chiave;  // file path, upper case
        QString testo;   // of the lock window, whole tables only
    };
    std::vector<Voce> m_voci;
    std::vector<Voce> m_tenuti;
    bool m_presi = false;
};

} // namespace vorn
