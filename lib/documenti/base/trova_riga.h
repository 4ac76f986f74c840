#pragma once
// A click on the code heading of a document's line grid: the lines listed
// by code or description (" Trova Codice nel Dettaglio del Documento ") to
// find one.

#include <QString>

#include <cstdint>
#include <functional>

namespace vorn {

class Tabella;

// The lines of b in the generic list, by code (index file nome + "1.NTX"
// of Area_comune_2 on ARTICOLO) or by description (nome + "2.NTX" on
// UPPER(DESC)); the buffer is left in natural order. The chosen line's
// record, 0 when none. ordinate runs once the indexes are built, before the
// list opens.
uint32_t Trova_riga_dettaglio(Tabella &b, const QString &nome, const std::function<void()> &ordinate = {});

} // namespace vorn
