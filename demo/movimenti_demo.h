#pragma once
// Demo stock movements of a working year (the company's first year opens
// with the stock counted into every deposit on 1 January, articles and
// vehicle frames; loads from suppliers, unloads to customers, transfers
// between deposits, and in June the requirement calculation of the first
// kit with its unload and load), posted through the movement form's and
// the calculation's own routines, so the demo articles' stock, costs,
// deposits and the accounting hand-over follow from them. Deterministic.

#include "lib/schema/installation.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vorn {
class Movimento_magazzino;
class Tabella;
} // namespace vorn

namespace vorn::demo {

// The warehouse settings of every year (deposits kept, their names) and the
// movement causals, before any year is opened or moved.
bool Prepara_magazzino_demo(const InstallAreas &areas, const std::filesystem::path &company,
                            const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                            QString *error);

// inventario: the year opens with its counted stock (the company's first
// year). A year without articles, suppliers or customers gets a few of its
// own.
bool Riempi_movimenti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                           const std::filesystem::path &cartella, int anno, bool inventario, QString *error);

// The year's goods sold beyond the stock, loaded from their suppliers on
// the year's last open day up to today: no article ends below zero in a
// deposit.
bool Rifornisci_demo(const InstallAreas &areas, const std::filesystem::path &company,
                     const std::filesystem::path &cartella, int anno, QString *error);

// The opening inventory's causal (kind M, loading the year's opening
// stock) of the articles or of the vehicles, appended when the year has
// none; cau is an open CAUSAMAG.
int Causale_inventario_demo(Tabella &cau, bool mezzi);

// A load from a supplier into a deposit, on the supplier's delivery note of
// that number and day.
struct Carico_demo
{
    int causale = 0;
    QDate giorno{};
    int mmcc = 0, ssss = 0;
    int deposito = 0;
    int documento = 0;
};
// A new movement with the load's header; false when its causal is refused.
bool Nuovo_carico_demo(Movimento_magazzino &m, const Carico_demo &c);

// A vehicle frame on a movement line (one unit of its model at the cost),
// its record chosen as the window records it.
bool Aggiungi_telaio_demo(Movimento_magazzino &m, const QString &modello, const QString &telaio, uint32_t record,
                          double costo);

} // namespace vorn::demo
