#pragma once
// Demo collections: the collection option file with the balance register
// on, a part of the open documents of both years collected through the
// collection posting (the whole balance on every third document, half of
// it on the next), and the balance register rebuilt from every year.
// Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

bool Riempi_incassi_demo(const InstallAreas &areas, const std::filesystem::path &company,
                         const std::filesystem::path &cartella, int anno, QString *error);

} // namespace vorn::demo
