#pragma once
// Demo articles of the household and hardware shelves, entered through the
// article card's own save: price lists, costs, stock by deposit, notes,
// supplier costs, alternatives, kits with their components, translations
// and customer conditions; bar codes numbered by the warehouse counter.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

bool Riempi_articoli_scheda_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                 const std::filesystem::path &year, QString *error);

} // namespace vorn::demo
