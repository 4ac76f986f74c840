#pragma once
// Demo master data of one working year: articles (with additional codes),
// customers, suppliers, vehicle models and frames, deposit names and the
// basic VAT codes. Deterministic: the same rows on every run.

#include "lib/schema/schema.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

bool Riempi_anagrafiche_demo(const std::vector<TableSchema> &tables, const std::filesystem::path &year, QString *error);

} // namespace vorn::demo
