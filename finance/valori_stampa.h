#pragma once
// The current record of a work table as the row of a print: each field by
// its type (a number, a date, an empty date as an empty text, else the
// trimmed text); a field the table lacks reads as text.

#include <span>
#include <vector>

namespace vorn {

class Tabella;
struct XValue;

std::vector<XValue> Valori_stampa(Tabella &t, std::span<const char *const> campi);

} // namespace vorn
