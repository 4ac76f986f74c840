#pragma once
// The customer's concessional VAT code on a contract: applied to the price
// rows and accessory lines, or taken away again (back to the codes of the
// master data). Widget-free; writes only the accessory buffer.

#include <QString>

namespace vorn {

class Tabella;

// A price row of page F7: VAT code, amount without and with VAT.
struct Riga_iva_contratto
{
    QString iva;
    double netto = 0, lordo = 0;
    QString standard; // the code of the master data (blank: none found)
};

// The row moved to the concessional code (indietro false, agevolata the
// code) or back to its standard code (indietro true). False: left as it is.
bool Cambia_iva_riga(Tabella &tab_iva, Riga_iva_contratto &r, bool indietro, const QString &agevolata);

// The ARTVAR code of a charge row: its ALIQUOTA in capitals, blank when the
// code is missing.
QString Iva_standard_voce(Tabella &artvar, const QString &codice);

// Every line of the buffer (deleted ones too): taxable lines to the
// concessional code, or back to their article's or miscellaneous code's.
void Cambia_iva_accessori(Tabella &buffer, Tabella &articoli, Tabella &artvar, Tabella &tab_iva, bool indietro,
                          const QString &agevolata);

} // namespace vorn
