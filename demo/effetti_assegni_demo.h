#pragma once
// Demo cheques and presented bills: customers' and suppliers' cheques
// entered through the cheques window, part of them collected through the
// collection routine; one presentation run of the bank receipts due in the
// first quarter, the bank file written and the bills marked presented.
// Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

bool Riempi_effetti_assegni_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                 const std::filesystem::path &cartella, int anno, QString *error);

} // namespace vorn::demo
