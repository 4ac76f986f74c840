#pragma once
// Installs the document lists of the archives of orders, quotes, transport
// documents, invoices, job sheets, contracts and supplier orders behind
// their openers (lib/liste_documenti.h).

namespace vorn {

void Registra_liste_testate();

} // namespace vorn
