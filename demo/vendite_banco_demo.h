#pragma once
// Demo counter sales of the two working years: retail sales of a few
// articles at their VAT-inclusive list price, some with a document discount,
// posted through the counter sale's own confirmation (stock movement of
// kind V, receipt numbers, accounting hand-over). Deterministic.

#include "lib/schema/installation.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

namespace vorn::demo {

bool Riempi_vendite_banco_demo(const InstallAreas &areas, const std::filesystem::path &company,
                               const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                               QString *error);

// The counter sale's settings of each demo user, typed into the form's own
// settings page: the retail and the invoice causals of the working year
// (the first live causal of kind V, the first of kind F with an e-invoice
// type TD01 and a document counter), the rounding code (a miscellaneous
// code of the working year, saved first through its own form) and the
// price and rounding keys on. The form then opens ready to sell.
inline const QString Codice_arrotondamento_demo = QStringLiteral("ARROTONDA");
bool Imposta_vendita_banco_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                const std::filesystem::path &cartella, const QStringList &utenti, QString *error);

} // namespace vorn::demo
