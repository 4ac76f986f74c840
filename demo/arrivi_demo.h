#pragma once
// The demo company's expected arrivals: a few articles of the supplier
// orders arriving, two groups, stored through the arrivals' own save so
// their lots carry the arriving quantities. Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

bool Riempi_arrivi_demo(const InstallAreas &areas, const std::filesystem::path &company,
                        const std::filesystem::path &anno, QString *error);

} // namespace vorn::demo
