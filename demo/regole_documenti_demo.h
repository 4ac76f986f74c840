#pragma once
// Demo rule tables of the documents: VAT codes of an Italian shop, payment
// terms, the movement causals the documents need and the per-year data with
// the document counters, entered through their windows' own save routines
// in every year of the demo company.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

// Needs a QApplication. Points the folders of the session in use at each year of the
// demo company in turn.
bool Riempi_regole_documenti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                  const std::vector<std::filesystem::path> &anni_cartelle, const std::vector<int> &anni,
                                  QString *error);

} // namespace vorn::demo
