#pragma once
// The agents' exchange of the demo company, as far as it needs no network:
// each agent's data package made in the agents' area (through the package
// routine, the archive kept in the agent's folder instead of being sent),
// and two return packages of the agents' program in the orders area, one
// imported through the order import (its orders in ORDCLI, the package in
// IMPORT), one left waiting for the import form. Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

bool Riempi_agenti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                        const std::filesystem::path &anno, const QString &password_pacchetto, QString *error);

} // namespace vorn::demo
