#pragma once
// The opening of a new working year of the demo company, as the shop makes
// it once the year before is closed: the articles' stock, the vehicle frames
// in stock, the customers' returnable packaging and the articles in deposit
// at the customers carried over from the previous year's area through the
// opening jobs' own windows, dated 1 January.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

// Needs a QApplication; precedente is the previous year's area. Points the
// folders of the session in use at the year for the call.
bool Riempi_aperture_demo(const InstallAreas &areas, const std::filesystem::path &company,
                          const std::filesystem::path &precedente, const std::filesystem::path &cartella, int anno,
                          QString *error);

} // namespace vorn::demo
