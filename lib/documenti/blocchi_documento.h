#pragma once
// The save and deletion locks of a document, taken in one global order so
// that two workstations saving at once never wait on each other in a
// circle:
//   1. whole tables first, in the order of their file paths;
//   2. then single records, ordered by the table's file path and then by
//      record number.
// A record of a table already held whole is not locked again. Taking stops
// at the first lock the user gives up in the lock window, releasing all it
// took; Rilascia releases everything (also on destruction).

#include <QString>

#include <cstdint>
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

    void Tabella_intera(Tabella &tabella);
    void Record(Tabella &tabella, uint32_t record); // 0 is ignored
    // Waits for each lock with the lock window; false when the user gave up
    // (nothing is held then).
    bool Prendi();
    void Rilascia();
    bool Presi() const { return m_presi; }

private:
    struct Voce
    {
        Tabella *tabella;
        uint32_t record; // 0 = whole table
        QString chiave;  // file path, upper case
    };
    std::vector<Voce> m_voci;
    std::vector<Voce> m_tenuti;
    bool m_presi = false;
};

} // namespace vorn
