#pragma once
// Installs the document lists behind their openers (lib/liste_documenti.h):
// orders, quotes, transport documents, invoices, job sheets, contracts,
// supplier orders and quotes, stock and packaging movements, production
// sheets, trips, receipts, cheques, collections and coupons.

namespace vorn {

void Registra_liste_testate();

} // namespace vorn
