#pragma once
// Demo master data of one working year: articles (with additional codes), vehicle models and frames, deposit names and
// the basic VAT codes. Deterministic: the same rows on every run.

#include "lib/schema/schema.h"

#include <QString>

#include <filesystem>
#include <utility>
#include <vector>

namespace vorn::demo {

bool Riempi_anagrafiche_demo(const std::vector<TableSchema> &tables, const std::filesystem::path &year, QString *error);

// The shop's other customers as the customer window is filled for them
// (control name, value): firms with a valid VAT number and a recipient code
// or certified mail, private persons with their computed fiscal code; no
// two with the same code.
std::vector<std::vector<std::pair<const char *, QString>>> Clienti_generati_demo(int quanti);
// The shop's suppliers for the supplier window: the article brands first
// (4001/1..12 when entered first), then others; valid VAT numbers.
std::vector<std::vector<std::pair<const char *, QString>>> Fornitori_generati_demo(int quanti);

} // namespace vorn::demo
