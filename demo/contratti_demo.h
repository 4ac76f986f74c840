#pragma once
// Demo settings of the vehicle sale contracts: the miscellaneous codes of
// the contract's charges, the used-vehicle contract causal, the contract
// settings, two scooter models with their frames loaded into stock from the
// dealer, entered through the windows' and the stock movement's own save
// routines, and five sale contracts through the contract's own save.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

// Needs a QApplication; runs after the suppliers and the movement causals.
// Points the folders of the session in use at the demo year for the call.
bool Riempi_contratti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                           const std::filesystem::path &year, int anno, QString *error);

} // namespace vorn::demo
