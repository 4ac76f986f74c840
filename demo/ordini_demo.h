#pragma once
// Demo customer orders of the last working year, saved through the order
// form's own routine, so their numbers and commitments follow from it;
// some are then partly delivered as a transport document would (delivered
// quantity, commitment and state). Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

bool Riempi_ordini_demo(const InstallAreas &areas, const std::filesystem::path &company,
                        const std::filesystem::path &cartella, int anno, QString *error);

} // namespace vorn::demo
