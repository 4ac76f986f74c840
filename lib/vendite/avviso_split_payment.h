#pragma once
// The warning of a document line whose VAT code disagrees with the
// customer on split payment.

#include <QString>

namespace vorn {

class Tabella;

// A code with a rate above 0 whose split payment (TAB_IVA IVANO 1) is not
// the customer's: the warning is shown and the code stays accepted. True
// when it was shown.
bool Avviso_split_payment_iva(Tabella &tab_iva, const QString &codice, bool split_cliente);

} // namespace vorn
