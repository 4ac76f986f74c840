#pragma once
// Demo production sheets of the last working year for the kits of the
// article catalogue, and a filling sheet drawing on them, confirmed through
// the sheets' own save routines, so their load and unload movements and the
// stock follow from them. The two production causals and the two filling
// causals are added to the stock causals and named in TAB_MAG.
// Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

bool Riempi_produzione_demo(const InstallAreas &areas, const std::filesystem::path &company,
                            const std::filesystem::path &anno, QString *error);

} // namespace vorn::demo
