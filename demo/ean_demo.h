#pragma once
// The demo's EAN codes given this year: a few articles sold to the
// customers marked "Cliente EAN" get their automatic code through the EAN
// assignment's own save, which logs each change for the customers' letters;
// the other articles without a code stay for the assignment form. The
// price conditions scheduled for a customer come from the sales-condition
// change's own save. Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

// anni: the year folders, the working year last.
bool Riempi_ean_demo(const InstallAreas &areas, const std::filesystem::path &company,
                     const std::vector<std::filesystem::path> &anni, QString *error);

} // namespace vorn::demo
