#pragma once
// Demo customers of the hardware shop (companies with their recipient codes,
// private persons, a public body, foreign customers), with destinations,
// notes and sale conditions, then the generated ones, all entered through
// the customer window's own save (so each has its chart row).

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

// Needs a QApplication and the master codes of TAB_AUT. Points the
// folders of the session in use at the demo installation for the call.
// generati: how many generated customers follow the described ones.
bool Riempi_clienti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                         const std::filesystem::path &year, int generati, QString *error);

} // namespace vorn::demo
