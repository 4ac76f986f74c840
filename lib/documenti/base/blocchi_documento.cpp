#include "lib/documenti/base/blocchi_documento.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <tuple>

namespace vorn {

namespace {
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

void Blocchi_documento::Tabella_intera(Tabella &tabella, const QString &testo)
{
    m_voci.push_back({&tabella, 0, nome_blocco(tabella), chiave_blocco(tabella), testo});
}

void Blocchi_documento::Record(Tabella &tabella, uint32_t record)
{
    if (record == 0)
        return;
    // The records of one table come in runs: its names are worked out once.
    if (!m_voci.empty() && m_voci.back().tabella == &tabella) {
        const Voce &prima = m_voci.back();
        m_voci.push_back({&tabella, record, prima.nome, prima.chiave, {}});
        return;
    }
    m_voci.push_back({&tabella, record, nome_blocco(tabella), chiave_blocco(tabella), {}});
}

bool Blocchi_documento::Prendi()
{
    std::vector<Voce> voci = m_voci;
    std::sort(voci.begin(), voci.end(), [](const Voce &a, const Voce &b) {
        return std::tie(a.nome, a.chiave, a.record) < std::tie(b.nome, b.chiave, b.record);
    });
    QStringList intere;
    // A record lock taken at once leaves its table where it was; the table
    // goes back to (and reads again) its current record once, after the last
    // record of its run, as the lock window's wait leaves it after each lock.
    // A run of just the current record was read again by its Rlock.
    Tabella *in_corso = nullptr;
    uint32_t ricordato = 0, presi = 0;
    bool solo_corrente = false;
    const auto torna = [&] {
        if (in_corso && presi > 0 && ricordato > 0 &&
            !(presi == 1 && solo_corrente && in_corso->State() == TableState::AtRecord &&
              in_corso->RecNo() == ricordato))
            in_corso->Go(ricordato);
        in_corso = nullptr;
    };
    for (const Voce &v : voci) {
        if (in_corso && in_corso != v.tabella)
            torna();
        if (v.record == 0) {
            if (intere.contains(v.chiave))
                continue;
            if (!Blocca_tabella(*v.tabella, v.testo)) {
                if (rifiuto)
                    rifiuto(*v.tabella, 0);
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
            Tabella &t = *v.tabella;
            if (!in_corso && t.IsOpen()) {
                in_corso = &t;
                ricordato = t.RecNo();
                presi = 0;
            }
            if (in_corso == &t && t.Rlock(v.record)) {
                solo_corrente = ++presi == 1 && v.record == ricordato;
            } else {
                // The lock window's wait; it puts the table back itself.
                if (in_corso == &t)
                    torna();
                if (!Blocca_record(t, v.record)) {
                    if (rifiuto)
                        rifiuto(t, v.record);
                    Rilascia();
                    return false;
                }
            }
        }
        m_tenuti.push_back(v);
    }
    torna();
    m_presi = true;
    return true;
}

std::vector<std::pair<Tabella *, uint32_t>> Blocchi_documento::Tenuti() const
{
    std::vector<std::pair<Tabella *, uint32_t>> tenuti;
    tenuti.reserve(m_tenuti.size());
    for (const Voce &v : m_tenuti)
        tenuti.emplace_back(v.tabella, v.record);
    return tenuti;
}

void Blocchi_documento::Rilascia()
{
    for (auto it = m_tenuti.rbegin(); it != m_tenuti.rend(); ++it)
        if (Tabella_viva(it->tabella) && it->tabella->IsOpen()) {
            try {
                it->tabella->Unlock(it->record);
            } catch (const TableError &) {
                // The release commits what is pending first: a change the
                // disk refused (an undo its journal's recovery will finish)
                // is dropped. A disk that still fails keeps the lock until
                // the table's next release or closing.
                try {
                    it->tabella->Discard();
                    it->tabella->Unlock(it->record);
                } catch (const TableError &e) {
                    Mostra_errore_tabella(e);
                }
            }
        }
    m_tenuti.clear();
    m_voci.clear();
    m_presi = false;
}

} // namespace vorn
