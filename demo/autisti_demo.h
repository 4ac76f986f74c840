#pragma once
// Demo drivers and their day lists of the current year: two drivers
// through their window; the first invoices assigned to one driver and the
// first transport documents to the other, each assignment saved with its
// day list; on the first list the first invoice collected in full.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

// Needs a QApplication; runs after the invoices and the transport documents.
bool Riempi_autisti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                         const std::filesystem::path &year, int anno, QString *error);

} // namespace vorn::demo
