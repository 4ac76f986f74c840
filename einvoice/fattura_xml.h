#pragma once
// The FatturaPA 1.2 file of one stored invoice: checks on the parties and
// the document, the header, general data, lines, VAT summary, payment and
// attachments, the file name with its progressive code, the numbering
// record of the invoice and the save. Every stop shows one message and
// leaves no file.

#include <QString>

#include <cstdint>

namespace vorn {

class Avanzamento;
class Tabella;

struct Archivi_fattura_xml
{
    Tabella *ditta = nullptr;    // DITTA (first record)
    Tabella *clienti = nullptr;  // CLIENTI
    Tabella *fatture = nullptr;  // FATTURE
    Tabella *fatalt = nullptr;   // FATALT, or none
    Tabella *fatmov = nullptr;   // FATMOV, the stored lines
    Tabella *tab_iva = nullptr;  // TAB_IVA
    Tabella *totfat = nullptr;   // TOTFAT, or none (totals derived from the document)
    Tabella *tab_agg = nullptr;  // TAB_AGG, or none (instalment stamps of derived totals)
    Tabella *artvar = nullptr;   // ARTVAR
    Tabella *tab_aut = nullptr;  // TAB_AUT (record 1 keeps the counter)
    Tabella *tab_tpa = nullptr;  // TAB_TPA, or none
    Tabella *condpag = nullptr;  // CONDPAG
    Tabella *articoli = nullptr; // ARTICOLI
    Tabella *clidesti = nullptr; // CLIDESTI, or none
    uint32_t record_cliente = 0, record_fattura = 0, record_fatalt = 0, record_destinazione = 0;
    QString cartella_xml;   // the document's XML folder
    QString tipo_documento; // "TD01" ... "TD28" chosen for the causal, or ""
    int modo_ean = 0;       // 1 the article code is its EAN, 2 its CODICEBAR
    int senza_software_house = 0;
    bool numera = true;                 // false: a trial file PROVA.XML in Area_comune_2
    Avanzamento *avanzamento = nullptr; // the caller's status bar, or none
};

// The progressive code of the file written, "" when none was written.
QString Genera_xml_fattura_elettronica(const Archivi_fattura_xml &archivi);

// VAT groups of an e-invoice: ordinary and free goods, ten codes each.
struct Gruppo_iva_xml
{
    QString codice;
    double lordo = 0, sconto = 0, netto = 0, spese = 0, imponibile = 0, iva = 0;
};
struct Gruppi_iva_xml
{
    static constexpr int kMassimo = 10;
    Gruppo_iva_xml omaggi[kMassimo], ordinari[kMassimo];
    int n_omaggi = 0, n_ordinari = 0;
};
// The out-of-scope code of the free-goods reversal lines (never looked up).
QString Codice_fuori_campo_xml();

// Adds a line to its group; stato 0, -1 (an eleventh code) or -2 (code not
// in TAB_IVA; mancante gets the code looked up, the exemption code when it
// replaced the line's). Result: the index of the group joined.
int Accumula_riepilogo_iva(Tabella &tab_iva, const QString &codice, const QString &esenzione, const QString &um,
                           bool spesa, double netto, double lordo, Gruppi_iva_xml &gruppi, int &stato,
                           QString *mancante = nullptr);

// Standard Base64 of the whole file in lines of 76; false for a missing or
// empty file.
bool File_in_base64(const QString &file, QString &testo);

} // namespace vorn
