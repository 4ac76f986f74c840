#pragma once
// The accounting program's progressive balances (PIAPRO) of the customers
// of each working year, as that program leaves them once the year's
// invoices are posted: debit the invoiced, credit what was collected (about
// two thirds). Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

bool Riempi_contabilita_demo(const InstallAreas &areas, const std::filesystem::path &company,
                             const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                             QString *error);

} // namespace vorn::demo
