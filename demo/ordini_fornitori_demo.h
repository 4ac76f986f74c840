#pragma once
// Demo supplier orders of every working year, saved through the order's own
// routine, so their numbers, ordered quantities and order costs follow from
// it: orders typed for a few suppliers (one received in part and one in
// full by stock loads that take their lines, one still open), and one
// proposed by the reorder from the articles below their minimum stock.
// Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

bool Riempi_ordini_fornitori_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                  const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                                  QString *error);

} // namespace vorn::demo
