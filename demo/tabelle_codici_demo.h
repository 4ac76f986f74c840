#pragma once
// Demo code tables a shop needs (carriers, agents, company bank, discount
// classes, product groups, packaging, mechanics and the small status
// tables), entered through the master-data windows' own save routines.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

// Needs a QApplication. Points the folders of the session in use at the demo
// installation for the call.
bool Riempi_tabelle_codici_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                const std::filesystem::path &year, QString *error);

} // namespace vorn::demo
