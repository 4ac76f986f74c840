#pragma once
// The price-list window a document line opens on its article: every price
// list with its discounts and the agent's commission, the line price net of
// VAT, the last five prices paid by the customer (this and last year's
// invoice lines) and the article's costs. The chosen row gives the line its
// price, discounts and commission. Nothing is written.

#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Tabella;

// One row of the window, each cell as shown (empty for zero). `listino` is
// true on the rows of a price list, the only ones whose commission counts.
struct Riga_listino
{
    QString listino, prezzo, sconto1, sconto2, sconto3, sconto_medio, sconto_acquisti, provvigione;
    bool listino_articolo = false;
};

// Arguments in the order the document forms pass them.
struct Parametri_listini
{
    Tabella *articoli = nullptr;  // ARTICOLI
    Tabella *listini = nullptr;   // LISTINI (lists 8 to 30)
    Tabella *classi = nullptr;    // TAB_CLS
    Tabella *agenti = nullptr;    // AGENTI, or none
    Tabella *magazzino = nullptr; // TAB_MAG
    Tabella *iva = nullptr;       // TAB_IVA
    Tabella *causali = nullptr;   // CAUSAMAG, or none: no last prices
    uint32_t record_articolo = 0;
    uint32_t record_agente = 0; // 0 none
    int mmcc = 0, ssss = 0;     // the customer, 0 none
    double prezzo_corrente = 0; // the line's price
    double maggiorazione = 0;   // MAGGIORAZI of the payment term
    bool costi = false;         // cost rows and purchase column
    QString codice_riga;        // "IND" halves the commission, "ANN" cancels it
    QString tipo_riga;          // ".2" for a value line
    QString iva_riga;           // the line's VAT code
    // Out, set only when a row is chosen.
    double prezzo = 0, sconto1 = 0, sconto2 = 0, sconto_listino = 0;
    double provvigione = 0;    // -1: keep the line's own commission
    bool prezzi_ivati = false; // the caller's prices include VAT
};

// The rows of the window, in display order. Reads the caller's tables (left
// refreshed, ARTICOLI back on its order and record) and FATMOV of this and
// last year through its customer index.
std::vector<Riga_listino> Righe_listini(Parametri_listini &p);

// The out values of a chosen row.
void Valori_riga_listino(const Riga_listino &riga, Parametri_listini &p);

// Builds the rows and shows them (hook listini of lib/ganci.h). False, the
// out values untouched, when there is no row or the user left with Esc.
bool Apri_lista_listini(Parametri_listini &p);

} // namespace vorn
