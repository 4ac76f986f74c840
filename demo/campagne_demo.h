#pragma once
// Demo sales campaigns: three campaigns of the current year for the first
// customers, over articles of the catalogue, entered through the
// campaign's own save (numbered by its counter).

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

// Runs after the customers and the articles. Points the folders of the
// session in use at the demo year for the call.
bool Riempi_campagne_demo(const InstallAreas &areas, const std::filesystem::path &company,
                          const std::filesystem::path &year, int anno, QString *error);

} // namespace vorn::demo
