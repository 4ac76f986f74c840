#pragma once
// The caller's open table, or a table of the same name opened through the
// catalogue (TABM2, or TAB2 for the accounting program's tables) for the
// life of the object and closed again at its end.

#include "lib/archivi/archivi.h"

#include <memory>

namespace vorn {

class Tabella_richiesta
{
public:
    // data: the caller's table (used when open); nome: the table to open
    // otherwise; catalogo: "TABM2" or "TAB2".
    Tabella_richiesta(Tabella *data, const QString &nome, const QString &catalogo = QStringLiteral("TABM2"));
    ~Tabella_richiesta();
    Tabella_richiesta(const Tabella_richiesta &) = delete;
    Tabella_richiesta &operator=(const Tabella_richiesta &) = delete;

    Tabella *tabella() const { return m_t; }
    Tabella *operator->() const { return m_t; }
    explicit operator bool() const { return m_t != nullptr; }
    // True when the table was opened here (not the caller's).
    bool propria() const { return m_propria != nullptr && m_t == m_propria.get(); }

private:
    std::unique_ptr<Tabella> m_propria;
    Tabella *m_t = nullptr;
};

} // namespace vorn
