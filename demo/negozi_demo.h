#pragma once
// The demo company's shops: one shop that is a customer of the demo's
// transport documents, with its transfer folder under the data area, so
// the head office's transfer to shops offers it. No form edits NEGOZI: the
// record is written as the administration would. Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

bool Riempi_negozi_demo(const InstallAreas &areas, const std::filesystem::path &company,
                        const std::filesystem::path &anno, QString *error);

} // namespace vorn::demo
