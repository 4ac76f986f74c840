#pragma once
// Demo job sheets of the current year: the workshop's latest days, each
// sheet with a customer, a vehicle, its work and a part, the mechanic who
// did it and his hours, saved through the job sheet's own save; some closed,
// one still open.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

// After the invoices (the job-sheet causal), the customers, the articles
// and the mechanics. Points the folders of the session in use at the demo
// installation for the call.
bool Riempi_officina_demo(const InstallAreas &areas, const std::filesystem::path &company,
                          const std::filesystem::path &year, int anno, QString *error);

} // namespace vorn::demo
