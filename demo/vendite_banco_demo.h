#pragma once
// Demo counter sales of the two working years: retail sales of a few
// articles at their VAT-inclusive list price, some with a document discount,
// posted through the counter sale's own confirmation (stock movement of
// kind V, receipt numbers, accounting hand-over). Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

bool Riempi_vendite_banco_demo(const InstallAreas &areas, const std::filesystem::path &company,
                               const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                               QString *error);

} // namespace vorn::demo
