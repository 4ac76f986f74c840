#pragma once
// Demo stock movements of the two working years (the opening inventory of
// every article into its deposits on 1 January, loads from suppliers,
// unloads to customers, transfers between deposits, and in June the
// requirement calculation of the first kit with its unload and load),
// posted through the movement form's and the calculation's own routines,
// so the demo articles' stock, costs, deposits and the accounting hand-over
// follow from them. Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

// anni: the year folders with their years, oldest first. A year without
// articles, suppliers or customers gets a few of its own.
bool Riempi_movimenti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                           const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                           QString *error);

} // namespace vorn::demo
