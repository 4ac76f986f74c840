#pragma once
// Demo suppliers of the hardware and household shop (the generated ones,
// then the described ones with their notes; all with their chart rows) and
// a few vehicle models and frames, entered through the supplier, model and
// frame windows' own save routines.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

// Needs a QApplication; the master codes of TAB_AUT are set first when the
// table is still empty. Points the folders of the session in use at the demo
// installation for the call.
// fornitori: how many generated suppliers come before the described ones.
bool Riempi_fornitori_mezzi_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                 const std::filesystem::path &year, int fornitori, QString *error);

} // namespace vorn::demo
