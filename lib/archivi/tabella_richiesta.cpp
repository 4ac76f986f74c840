/*
 * Borrows the caller's table when it is open, else opens its own and closes that one at
 * destruction; after a failed opening m_t stays null, so test the object before using it.
 */
#include "lib/archivi/tabella_richiesta.h"

namespace vorn {

Tabella_richiesta::Tabella_richiesta(Tabella *data, const QString &nome, const QString &catalogo)
{
    if (data && data->IsOpen()) {
        m_t = data;
        return;
    }
    std::unique_ptr<Tabella> cat;
    if (!Crea_tabella_dinamica(m_propria, nome) || !Crea_tabella_dinamica(cat, catalogo))
        return;
    if (Apri_archivi(false, {m_propria.get()}, {}, *cat, true))
        m_t = m_propria.get();
    cat->Close();
}

Tabella_richiesta::~Tabella_richiesta()
{
    if (m_propria)
        m_propria->Close();
}

} // namespace vorn
