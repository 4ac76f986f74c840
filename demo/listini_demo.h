#pragma once
// The demo's price-list exchanges: the price-list and blackboard packages
// of its articles in the transfer folder, made by the program's own
// routines, so the update form finds them; a supplier's price list as a
// workbook there for the article import; and the differences workbook's
// template with its settings (SEARTAGLI.INI) in the CONTROLLI folder.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

bool Riempi_listini_demo(const InstallAreas &areas, const std::filesystem::path &company,
                         const std::filesystem::path &anno, QString *error);

} // namespace vorn::demo
