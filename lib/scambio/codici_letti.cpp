/*
 * Reads a table's codes into a set in one pass, unless the table is missing or has more records
 * than the run has rows, and restores the index order afterwards.
 */
#include "lib/scambio/codici_letti.h"

#include "lib/archivi/archivi.h"

namespace vorn {

Codici_letti::Codici_letti(Tabella *t, uint32_t righe, QString (*chiave)(const Tabella &))
{
    if (!t || t->RecCount() > righe)
        return;
    const int ordine = t->IndexOrd();
    t->SetOrder(0);
    for (t->GoTop(); !t->Eof(); t->Skip(1))
        m_codici.insert(chiave(*t));
    t->SetOrder(ordine);
    m_letti = true;
}

QString Codici_letti::Codice(const Tabella &t)
{
    return t.GetTrimString("CODICE").toUpper();
}

} // namespace vorn
