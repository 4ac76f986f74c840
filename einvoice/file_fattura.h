#pragma once
// The files a saved invoice leaves for the outside: its e-invoice XML in the
// month's XML folder and, for the customers that exchange documents by EDI,
// its EDI file. The tables are opened here in the current work area.

#include <QString>

#include <cstdint>

namespace vorn {

struct File_fattura
{
    QString progressivo; // e-invoice code written, "" when none
    QString file_edi;    // EDI file written, "" when none
};

// tipo_documento: the FatturaPA type of the invoice's causal ("XXXX": no
// e-invoice). modo_ean and senza_software_house as the invoice options
// "CODICEEAN" and "ASSO" of section [XML] give them.
File_fattura Genera_file_fattura(uint32_t record_fattura, const QString &tipo_documento, int modo_ean = 0,
                                 int senza_software_house = 0);

} // namespace vorn
