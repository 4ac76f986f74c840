#pragma once
// Demo customers of the hardware shop (companies with their recipient codes,
// private persons, a public body, foreign customers), with destinations,
// notes and sale conditions, entered through the customer window's own save.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

// Needs a QApplication and the master codes of TAB_AUT. Points the
// folders of the session in use at the demo installation for the call.
bool Riempi_clienti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                         const std::filesystem::path &year, QString *error);

} // namespace vorn::demo
