#pragma once
// Demo sales campaigns and business trips of the current year: three
// campaigns for the first customers over articles of the catalogue, two
// make-up artists and two hotels through their windows, four trips (one of
// each state) through the trip's own save; all numbered by their counters.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

// Runs after the customers and the articles. Points the folders of the
// session in use at the demo year for the call.
bool Riempi_campagne_demo(const InstallAreas &areas, const std::filesystem::path &company,
                          const std::filesystem::path &year, int anno, QString *error);
// Needs a QApplication; runs after the agents, the customers and the
// articles.
bool Riempi_trasferte_demo(const InstallAreas &areas, const std::filesystem::path &company,
                           const std::filesystem::path &year, int anno, QString *error);

} // namespace vorn::demo
