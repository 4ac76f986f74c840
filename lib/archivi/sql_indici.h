#pragma once
// Index files that SQL changes keep up to date, taken from the table catalogue.

#include <filesystem>
#include <vector>

namespace vorn {

// The NTX files the catalogue (TABM2 of the table's folder, else of the
// current work area) lists for the table, as they exist in the table's folder.
std::vector<std::filesystem::path> Indici_catalogo(const std::filesystem::path &dbf);

// Makes every SQL connection keep the catalogue indexes of the tables it writes.
void Installa_indici_sql();

} // namespace vorn
