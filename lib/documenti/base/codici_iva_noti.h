#pragma once
// VAT codes met before and the TAB_IVA records they were found at: a later
// line reads that record again and checks it instead of seeking the code.

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Tabella;

struct Codici_iva_noti
{
    QHash<QString, uint32_t> record;
    // Set for one walk that totals its lines at one moment (Giro_iva): a
    // record read in the walk serves the code's later lines while the
    // table still stands on it.
    bool in_giro = false;
    std::vector<uint32_t> letti_nel_giro;
    // TAB_IVA on the code (trimmed, upper case), as Cerca_codice_iva finds
    // it; false when it is unknown.
    bool Trova(Tabella &tab_iva, const QString &codice);
};

} // namespace vorn
