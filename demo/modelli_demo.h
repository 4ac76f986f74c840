#pragma once
// The print models of the demo's documents, saved as the print models'
// form saves them: the MODELLI entry with its settings file in
// AREA COMUNE 2, on the templates shipped with the program, shown in
// preview without the print dialog.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

// The model nome (ten characters at most) on the template file: a model
// already in MODELLI, or with its settings file, keeps what it has; false
// when it cannot be saved (errore says why).
bool Modello_stampa_demo(const QString &nome, const QString &file, const QString &descrizione, QString *errore);

// Every print model the causals of the years name (MODULO) and the
// warehouse table's supplier-order model, each saved when missing.
bool Riempi_modelli_stampa_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                const std::vector<std::filesystem::path> &cartelle, QString *error);

} // namespace vorn::demo
