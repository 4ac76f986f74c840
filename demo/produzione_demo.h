#pragma once
// Demo production sheets of every working year for the kits of the article
// catalogue, and a filling sheet drawing on them, confirmed through the
// sheets' own save routines, so their load and unload movements and the
// stock follow from them. The production and filling causals (entered with
// the others) are named in TAB_MAG.
// Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

bool Riempi_produzione_demo(const InstallAreas &areas, const std::filesystem::path &company,
                            const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                            QString *error);

} // namespace vorn::demo
