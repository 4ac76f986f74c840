#pragma once
// The earlier working years of the demo company get the master data of the
// last one, as a new year's area is made by copying the current one: every
// year table still empty there takes the last year's file with its indexes
// and memo file. Tables the years already fill themselves (causals, VAT
// codes, counters, the company record) are left as they are.

#include "lib/schema/schema.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

bool Copia_anagrafiche_anni(const std::vector<TableSchema> &tables, const std::vector<std::filesystem::path> &cartelle,
                            QString *error);

} // namespace vorn::demo
