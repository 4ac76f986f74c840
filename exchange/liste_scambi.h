#pragma once
// The lookup lists the exchange forms share.

namespace vorn {

class Tabella;

// "Tipo pagamento": the payment terms (CONDPAG) by record number, the list
// opened on the table's current record. True when one was chosen (the
// table on it).
bool Lista_pagamenti_scambi(Tabella &condpag);

} // namespace vorn
