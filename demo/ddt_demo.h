#pragma once
// Demo transport documents of the two working years (sales to customers
// out of the central deposit), saved through the transport-document
// form's own routine, so their stock effects follow from it; the first of
// each month delivers the order taken at the month's start, picked as F5
// does (every third month one piece stays to deliver). The invoice demo
// invoices them (deferred invoices). Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

bool Riempi_ddt_demo(const InstallAreas &areas, const std::filesystem::path &company,
                     const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni, QString *error);

} // namespace vorn::demo
