#pragma once
// Demo transport documents of the two working years (sales to customers
// out of the central deposit), saved through the transport-document
// form's own routine, so their stock effects follow from it; the first of
// each month, by carrier, delivers the order taken at the month's start,
// picked as F5 does (every third month one piece stays to deliver); in
// today's month it goes out on the days gone. The invoice demo invoices
// them (deferred invoices). Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

// The articles kept in deposit at the customers, in every year before it
// is opened or moved (the deposits' management, the sale causal's deposit
// sign, the first articles of the documents).
bool Prepara_depositi_clienti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                   const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                                   QString *error);

bool Riempi_ddt_demo(const InstallAreas &areas, const std::filesystem::path &company,
                     const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni, QString *error);

} // namespace vorn::demo
