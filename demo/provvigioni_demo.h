#pragma once
// The commission statement in the demo installation: monthly statements
// consolidated (CONTROLLI/SSAGEPRO.ini, the statements' PDF folder, the
// overdue items held back) and the first two months of the working year
// (early in January, of the year before)
// with invoices consolidated for every agent through the statement's own
// computation, the first paid in part, so the consolidated months, their
// summary and the residual carried show in the next month.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

bool Riempi_provvigioni_demo(const InstallAreas &areas, const std::filesystem::path &company,
                             const std::vector<std::filesystem::path> &anni, const std::vector<int> &numeri,
                             QString *error);

} // namespace vorn::demo
