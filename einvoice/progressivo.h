#pragma once
// Progressive codes of e-invoice files and packages: five characters over
// "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" (bijective base 35), left-padded
// with "0", always holding a letter.

#include <QString>

#include <cstdint>

namespace vorn {

// The largest counter that fits five characters ("ZZZZZ").
constexpr int64_t kMassimo_progressivo = 54066635;

// Empty codice: encodes contatore, raising it first while its code would be
// digits only. Otherwise decodes: contatore becomes the value whose code is
// codice (0 and an empty risultato when none up to the limit matches).
void Progressivo_alfanumerico(int64_t &contatore, const QString &codice, QString &risultato);

} // namespace vorn
