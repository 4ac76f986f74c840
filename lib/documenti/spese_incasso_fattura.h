#pragma once
// The collection charges of an invoice stored without its ".4" line, as
// its accounting hand-over record (TOTFAT) carries them.

#include <QString>

namespace vorn {

class Tabella;

// TOTFAT on the invoice's record. The first accounting slot of the charges
// account (mmcc/ssss) gives their amount; divided by the bank instalments
// (rate), rounded to 4 decimals, it is the charge per instalment. The VAT
// code among the record's C_IVA1..6: one whose taxable of the same slot
// equals the amount, else the current charges code (iva_spese), else one
// at 21 %, else at 20 %, else C_IVA1; the highest slot wins within each.
// False when there is no such amount.
bool Spese_incasso_da_totali(Tabella &totfat, Tabella &tab_iva, int mmcc, int ssss, int rate, const QString &iva_spese,
                             double &prezzo, QString &iva);

} // namespace vorn
