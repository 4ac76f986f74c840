#pragma once
// Demo invoices of the two working years (immediate invoices out of the
// central deposit and a credit note now and then), confirmed through the
// invoice confirmation, so their numbers, stock, turnover and side records
// follow from it. Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

bool Riempi_fatture_demo(const InstallAreas &areas, const std::filesystem::path &company,
                         const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                         QString *error);

} // namespace vorn::demo
