#pragma once
// Demo attendance and leave of the workshop's mechanics: their working
// days of the current year's last weeks, written day by day through the
// attendance form's own routine in the posting bracket.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

// After the mechanics (code tables). Points the folders of the session in
// use at the demo installation for the call.
bool Riempi_presenze_demo(const InstallAreas &areas, const std::filesystem::path &company,
                          const std::filesystem::path &year, int anno, QString *error);

} // namespace vorn::demo
