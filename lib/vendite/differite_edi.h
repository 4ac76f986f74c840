#pragma once
// The EDI invoice file of a deferred invoice, written after the invoice's
// bracket closed for a customer that exchanges invoices by EDI: its lines
// come from the run's invoice lines (_FATMOV, which carry the documents'
// EDI data) and the charge and stamp lines the invoice added (FATMOV); the
// identifiers from the group's _BOLFTR row.
//
// File FT_<yyyy>_<counter, 2>_<number, 6>.txt, Latin-1 (euro 0x80), one
// segment a line, each ended by CR LF. Text fields are left-aligned, cut or
// blank-filled to their width, control characters blanked; amounts and
// quantities "+" and 15 characters (3 implied decimals, zero-filled, a
// minus sign inside); rates 7 digits (4 implied decimals) or 7 blanks for
// 0; dates yyyymmdd. Widths in brackets:
//   BGM  ID_MITT(35) ID_TIPO(4) 14b EDI_CID(35) EDI_CTI(4) 14b "INVOIC"
//        number(35) date(8) 10b
//   NAS  EDI_FID(17) EDI_FTI(3) DI_DENOMIN(70) DI_INDSEDE(70) DI_COMSEDE(35)
//        DI_PROSEDE(9) DI_CAPSEDE(9) 3b DI_PARTITA(35) 406b
//   NAI  EDI_INT(17) EDI_ITI(3) name(70) INDIRIZZO(70) LOCALITA(35)
//        PROVINCIA(9) CAP(9) 3b COD_PARTIV(35) 70b
//   per line, in order:
//   ".3" with a text: FTX 3b DESC(350) before the first DET, else
//        FTL "ZZZ" DESC(350)
//   other lines:
//   PAT  (before the first DET, per instalment 1..5 with amount and due
//        date) "21 " (several instalments) or "10E", due(8) "66 " 9b
//        amount without stamp(16) 10b terms(35) 111b
//   DET  line no.(6) 9b CODICEBAR(35) "EN "|3b 35b ARTICOLO(35) 35b "L01"
//        qty(16) unit(3) qty(16) unit(3) 19b net unit price(16) "AAA"
//        unit(3) PREZZO(16) "AAB" unit(3) amount(16) 22b
//   DES  DESC(175)
//   TAX  "VAT" 35b VAT EDI code(3) rate(7) 16b
//   ALD  (per line discount) "A  " 44b amount(16) percent(7) 3b
//   NAD  (line of a new document) delivery id(17) qualifier(3) name(70)
//        address(70) town(35) province(9) post code(9) 3b document
//        number(35) document date(8) 43b
//   ALT  (per document discount) "A  " 44b amount(16) percent(7)
//   IVA  (per VAT code) "VAT" rate or exemption text(35) XEDI(3) rate(7)
//        taxable(16) VAT(16)
//   TMA  TGEN(16) TIVA(16) TIMP(16) TMER(16) 166b
// Discounts run from quantity x price (the document's from TMER): each
// amount is percent x running value / 100 to 3 decimals, the running value
// then loses the percent, to 4 decimals; the last line discount takes the
// rest so that the discounts of a line add up to quantity x price less its
// amount.

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

namespace vorn {

class Tabella;
struct Totali_fattura;

// "+" and the value with 3 implied decimals, zero-filled to 15 (a negative
// value keeps its minus sign inside the fill).
QString Importo_edi(double valore);
// The percentage with 4 implied decimals, zero-filled to 7.
QString Aliquota_edi(double percentuale);
// A text in the ANSI code page of the EDI peers: Latin-1 with the euro
// sign at 0x80, '?' for what it lacks.
QByteArray Testo_ansi_edi(const QString &t);

struct Edi_differita
{
    Tabella *fatture = nullptr; // FATTURE on the invoice's record
    Tabella *righe = nullptr;   // _FATMOV: the invoice's lines from its documents
    Tabella *fatmov = nullptr;  // FATMOV: its charge and stamp lines ".4", ".6", ".8", ".9"
    Tabella *gruppo = nullptr;  // _BOLFTR on the group's first row
    Tabella *ditta = nullptr, *clienti = nullptr, *clidesti = nullptr, *condpag = nullptr, *tab_iva = nullptr;
    uint32_t record_cliente = 0;
    QString mittente{}, tipo_mittente{};    // DOC_EDI.ini [FATTURA] ID_MITT, ID_TIPO
    const Totali_fattura *totali = nullptr; // the invoice's VAT summary and instalments
    QString cartella{};                     // DOCUMENTI_EDI/FATTURE of the program folder when empty
    // The form's text buffer: emptied, then given the file's segments, one
    // a line, before the file is saved.
    std::function<void(const QString &)> testo{};
};

// "FT_2024_03_000042.txt".
QString Nome_file_edi_differita(const QDate &data, int contatore, int numero);
// The file's bytes. Throws TableError.
QByteArray Componi_edi_differita(const Edi_differita &e);
// Composes and saves the file; false after "File EDI ... non generato." was
// shown (the invoice it describes stays as it is). file gets its path.
bool Scrivi_edi_differita(const Edi_differita &e, QString *file = nullptr);

} // namespace vorn
