#pragma once
// The files a saved invoice leaves for the outside: its e-invoice XML in the
// month's XML folder and, for the customers that exchange documents by EDI,
// its EDI file. The tables are opened here in the current work area.

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Avanzamento;
struct Totali_fattura;

struct File_fattura
{
    QString progressivo; // e-invoice code written, "" when none
    QString file_edi;    // EDI file written, "" when none
};

// tipo_documento: the FatturaPA type of the invoice's causal ("XXXX": no
// e-invoice). modo_ean and senza_software_house as the invoice options
// "CODICEEAN" and "ASSO" of section [XML] give them. con_xml false: the
// EDI file only (no documents area, or a sent file kept as it was sent).
// totali: the totals of the save that wrote the invoice (its instalments
// go into the EDI file), or none. avanzamento: the caller's status bar.
// con_edi false: no EDI file (written already). variazione: the invoice
// was stored before the save that calls.
File_fattura Genera_file_fattura(uint32_t record_fattura, const QString &tipo_documento, int modo_ean = 0,
                                 int senza_software_house = 0, bool con_xml = true,
                                 const Totali_fattura *totali = nullptr, Avanzamento *avanzamento = nullptr,
                                 bool con_edi = true, bool variazione = true);

// An invoice of the year area left without its e-invoice file, as a
// workstation that died between the posting of a save and its file leaves
// it: not a pro forma, of a causal that makes e-invoices, not sent, with no
// FILE_PA or with its file missing from the month's XML folder.
struct Fattura_senza_xml
{
    uint32_t record = 0; // FATTURE
    int numero = 0;
    QDate data;
    QString sezionale, tipo_documento;
};
// Empty when the documents area is not set or the tables cannot be opened.
std::vector<Fattura_senza_xml> Fatture_senza_file_xml();
// At start-up, after the dead postings were undone: names the invoices
// without their file and, on the user's Yes, writes them. Returns the
// files written.
int Recupera_file_xml_mancanti();

} // namespace vorn
