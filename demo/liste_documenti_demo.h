#pragma once
// The settings of the document lists' exports in the demo installation:
// Packinglist.ini in the program folder, so the invoice and transport
// document lists offer the packing list of their documents; filtemra.ini and
// CONTROLLI/GORLAT.ini with their export folders for the partner files.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

bool Riempi_liste_documenti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                 const std::filesystem::path &anno, QString *error);
// GORLAT's products among the articles and a customer taking part, once
// the year's documents exist.
bool Riempi_gorlat_demo(const InstallAreas &areas, const std::filesystem::path &company,
                        const std::filesystem::path &anno, QString *error);

} // namespace vorn::demo
