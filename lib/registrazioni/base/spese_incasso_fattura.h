#pragma once
// The collection charges of an invoice stored without its ".4" line, as
// its accounting hand-over record (TOTFAT) carries them.

#include <QString>

namespace vorn {

class Tabella;

struct Parametri_spese_incasso
{
    int mmcc = 0, ssss = 0; // the charges account
    int rate = 0;           // the bank instalments
    QString iva_spese{};    // the current charges code
    // Filled here when found: the charge per instalment and its VAT code.
    double prezzo = 0;
    QString iva{};
};
// TOTFAT on the invoice's record. The first accounting slot of the charges
// account gives their amount; divided by the bank instalments, rounded to 4
// decimals, it is the charge per instalment. The VAT code among the
// record's C_IVA1..6: one whose taxable of the same slot equals the amount,
// else the current charges code, else one at 21 %, else at 20 %, else
// C_IVA1; the highest slot wins within each. False when there is no such
// amount.
bool Spese_incasso_da_totali(Tabella &totfat, Tabella &tab_iva, Parametri_spese_incasso &p);

} // namespace vorn
