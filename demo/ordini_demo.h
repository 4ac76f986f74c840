#pragma once
// Demo customer orders of a working year, saved through the order form's
// own routine, so their numbers and commitments follow from it: each month
// one for a transport document and one for an invoice to take (the
// transport-document and invoice demos deliver them); the last two months
// of the current year keep one open. Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>

namespace vorn::demo {

// A confirmation's print model nome (ten characters at most): its
// <nome>.ini in Area_comune_2 on the shipped template file and its MODELLI
// entry, each made when missing.
bool Modello_conferma_demo(const QString &nome, const QString &file, const QString &descrizione);

bool Riempi_ordini_demo(const InstallAreas &areas, const std::filesystem::path &company,
                        const std::filesystem::path &cartella, int anno, QString *error);

} // namespace vorn::demo
