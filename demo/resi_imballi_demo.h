#pragma once
// Demo customer returns (with their load, unload and replacement order) of
// the last working year and returnable packaging movements of every one,
// confirmed through the returns' and the packaging movements' own save
// routines, so stock, commitments and packaging balances follow from them.
// Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

// primo: the company's first year, whose packaging balances are counted by
// hand; con_resi: the year with the returns.
bool Riempi_resi_imballi_demo(const InstallAreas &areas, const std::filesystem::path &company,
                              const std::filesystem::path &cartella, int anno, bool primo, bool con_resi,
                              QString *error);
// Customer returns of a year of invoices: articles sold in it, back from the
// customers who bought them ten days later (a load each), so the returns
// statistic sets sales beside them.
bool Riempi_resi_venduti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                              const std::filesystem::path &anno, QString *error);

} // namespace vorn::demo
