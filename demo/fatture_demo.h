#pragma once
// Demo invoices of the two working years along the shop's road: immediate
// invoices out of the central deposit (to the public body with split
// payment, to the foreign customer, exempt sales), invoices of the orders
// taken with F5, credit notes, deferred invoices of the transport
// documents (which are marked invoiced), and one invoice each from a
// quote, the counter's board, the packaging card and the articles' cost
// rows; confirmed through the invoice confirmation, so their numbers,
// stock, turnover, side records and e-invoices follow from it; the older
// e-invoices are sent. Deterministic.

#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::demo {

bool Riempi_fatture_demo(const InstallAreas &areas, const std::filesystem::path &company,
                         const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                         QString *error);

} // namespace vorn::demo
