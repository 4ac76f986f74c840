#pragma once
// The EDI file of a stored invoice or credit note for the customers that
// exchange documents by EDI: fixed-width segments (BGM, NAS, NAI, PAT, DET,
// DES, RFN, TAX, ALD, NAD, FTX, FTL, ALT, IVA, TMA), CR LF lines, written
// as FT_ or NC_ + year + counter + number in DOCUMENTI_EDI/FATTURE of the
// program folder. A missing datum is reported once and writes no file.

#include "lib/vendite/differite_edi.h" // Importo_edi, Aliquota_edi, Testo_ansi_edi

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;
struct Totali_fattura;

struct Archivi_fattura_edi
{
    Tabella *ditta = nullptr, *clienti = nullptr, *fatture = nullptr, *fatmov = nullptr, *tab_iva = nullptr;
    Tabella *totfat = nullptr, *condpag = nullptr, *articoli = nullptr, *clidesti = nullptr;
    Tabella *bolle = nullptr;   // deferred invoices: their transport documents (order 6)
    Tabella *tab_agg = nullptr; // TAB_AGG, or none (instalment stamps of derived totals)
    uint32_t record_cliente = 0, record_fattura = 0, record_destinazione = 0;
    // The save's totals: PAT takes their instalments, without their stamp
    // charges (null: the stored instalments).
    const Totali_fattura *totali_salvataggio = nullptr;
    // The invoice was stored before this save: only then are a deferred
    // invoice's transport documents required to be linked already.
    bool variazione = true;
};

// Whether DOC_EDI.ini makes files for the customer (MMCC, SSSS).
bool Edi_attivo(int mmcc, int ssss);

// The file's lines, CR LF each, in the ANSI code page; empty after a
// reported fault. nome gets the file name.
QByteArray Componi_file_edi(const Archivi_fattura_edi &a, QString &nome);
// Composes and writes the file; its full path, or "" when none was written.
QString Genera_file_edi_fattura(const Archivi_fattura_edi &a);

} // namespace vorn
