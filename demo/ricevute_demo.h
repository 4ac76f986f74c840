#pragma once
// Demo fiscal receipts of each working year, saved through the receipt's
// own routine: counter sales of walk-in and known customers paid in cash,
// one of them cancelled by the receipt's own cancellation. Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

bool Riempi_ricevute_demo(const InstallAreas &areas, const std::filesystem::path &company,
                          const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                          QString *error);

} // namespace vorn::demo
