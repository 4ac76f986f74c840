/*
 * Collects the tables and records a document needs, locks them all or none, and releases them
 * together. Requests are queued first, and Prendi then takes them in a fixed order, noting each
 * lock obtained so that Rilascia can undo exactly those. The tables belong to the caller and are
 * held by pointer only.
 */
#include "lib/documenti/blocchi_documento.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <tuple>

namespace vorn {

namespace {
// The full path identifies the file, so two Tabella objects open on the same file count as one
// when duplicates are looked for.
QString chiave_blocco(const Tabella &t)
{
    return QString::fromStdString(t.FilePath().string()).toUpper();
}
QString nome_blocco(const Tabella &t)
{
    return QString::fromStdString(t.FilePath().filename().string()).toUpper();
}
} // namespace

Blocchi_documento::~Blocchi_documento()
{
    Rilascia();
}

void Blocchi_documento::Tabella_intera(Tabella &tabella)
{
    m_voci.push_back({&tabella, 0, nome_blocco(tabella), chiave_blocco(tabella)});
}

void Blocchi_documento::Record(Tabella &tabella, uint32_t record)
{
    // Record 0 stands for the whole table in m_voci, so letting it through would lock everything.
    if (record > 0)
        m_voci.push_back({&tabella, record, nome_blocco(tabella), chiave_blocco(tabella)});
}

bool Blocchi_documento::Prendi()
{
    std::vector<Voce> voci = m_voci;
    // A common order keeps two users of this class from each holding a lock the other is waiting
    // for. Record 0 sorts first within a file, so a whole-table lock is already in intere when
    // that file's single records come up and are skipped.
    std::sort(voci.begin(), voci.end(), [](const Voce &a, const Voce &b) {
        return std::tie(a.nome, a.chiave, a.record) < std::tie(b.nome, b.chiave, b.record);
    });
    QStringList intere;
    for (const Voce &v : voci) {
        if (v.record == 0) {
            if (intere.contains(v.chiave))
                continue;
            if (!Blocca_tabella(*v.tabella)) {
                // Called before the release, while the earlier locks are still held.
                if (rifiuto)
                    rifiuto(*v.tabella, 0);
                // This also empties the requests, so they must be queued again before another
                // attempt.
                Rilascia();
                return false;
            }
            intere << v.chiave;
        } else {
            if (intere.contains(v.chiave))
                continue;
            const bool doppio = std::any_of(m_tenuti.begin(), m_tenuti.end(), [&](const Voce &t) {
                return t.record == v.record && t.chiave == v.chiave;
            });
            if (doppio)
                continue;
            if (!Blocca_record(*v.tabella, v.record)) {
                if (rifiuto)
                    rifiuto(*v.tabella, v.record);
                Rilascia();
                return false;
            }
        }
        m_tenuti.push_back(v);
    }
    m_presi = true;
    return true;
}

// Locks go in the reverse of the order they were taken, and tables destroyed or closed in the
// meantime are passed over. Calling it twice is harmless, since the lists are empty the second
// time.
void Blocchi_documento::Rilascia()
{
    // Releasing never throws (it runs from the destructor too): a write the
    // unlock could not flush was reported by the failing step, and its
    // posting is undone or left to the next start.
    for (auto it = m_tenuti.rbegin(); it != m_tenuti.rend(); ++it)
        if (Tabella_viva(it->tabella) && it->tabella->IsOpen()) {
            try {
                it->tabella->Unlock(it->record);
            } catch (const TableError &) {
            }
        }
    m_tenuti.clear();
    m_voci.clear();
    m_presi = false;
}

} // namespace vorn
