#pragma once
// Demo customer quotes of the last working year, saved through the quote
// form's own routine (open, suspended and confirmed ones); the first is
// then taken into an order and the order saved, which marks the quote as
// confirmed with the order's number. Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

bool Riempi_preventivi_demo(const InstallAreas &areas, const std::filesystem::path &company,
                            const std::filesystem::path &cartella, int anno, QString *error);

} // namespace vorn::demo
