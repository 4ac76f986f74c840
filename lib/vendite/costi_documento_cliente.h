#pragma once
// Transport, Cobat and lead-surcharge charges of a customer document: the
// charge codes named by the article lines (ARTICOLI CODICETRA, CODICECOB,
// CODICEADD; the customer's GRUPPO for the lead surcharge when TAB_MAG
// SIGLA5 is "ADD") added up per code, per unit or as a percentage of the
// line amount, and appended as one miscellaneous-code line per code.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Tabella;

struct Costi_documento
{
    Tabella *righe = nullptr; // the document's line work table
    Tabella *articoli = nullptr, *artvar = nullptr, *clienti = nullptr, *tab_mag = nullptr;
    const char *campo_qta = "QTA"; // QTAORD on orders
    uint32_t record_cliente = 0;
    // Around each appended line (righe on it): the running totals.
    std::function<void(char segno)> importo_dettaglio;
    // Optional: the document's own fields of a charge line (righe on it,
    // artvar on its code) before it is posted.
    std::function<void()> completa_riga;
    // Optional: the work table the charges add up in (PUNTA, QTA, PREZZO,
    // IMPORTO), emptied first; its rows, as stored, make the lines.
    Tabella *totali = nullptr;
    // Or the name of a work table of Area_comune_2 ("_BOLCOS") made again at
    // each run to serve as that table (it keeps what was gathered also when
    // the run stops on an error).
    QString tabella_lavoro{};
};

// One charge code and what it adds up to over the lines.
struct Costo_documento
{
    uint32_t punta = 0; // ARTVAR record of the charge code
    double qta = 0, prezzo = 0, importo = 0;
    bool percentuale = false; // a percentage of the lines' amounts
};

// Quantity and price of a charge line that is not an amount line. The line
// is valued as quantity x a four-decimal price: a percentage that price
// cannot carry (1 % of 999,90 over 3000 units) goes on one unit at the
// amount, so the line keeps the amount computed.
struct Quantita_prezzo_costo
{
    double qta = 0, prezzo = 0;
};
Quantita_prezzo_costo Riga_di_costo(const Costo_documento &k);

// The charges per code in the order the codes are met; false (the reason
// shown) as Calcola_costi_documento.
bool Raccogli_costi_documento(const Costi_documento &c, std::vector<Costo_documento> &costi);

// Appends the charge lines; false (the reason shown) when nothing was added:
// a line without quantity or amount, a code missing or without a charge,
// no charge code at all, or charges already in the document.
bool Calcola_costi_documento(const Costi_documento &c);

} // namespace vorn
