#pragma once
// The article inventory: each article's stock rebuilt to a date from the
// year's lines of the four sources (the card's line reader and its one
// causal-sign routine: an inflow is what the card loads or opens with, an
// outflow what it unloads), valued at one of thirteen bases with the
// class-discount fallback of a missing cost, kept when it meets one of
// eleven stock conditions, written to the work table _ARTXINV. Widget-free.
//
// Invariants:
//  1. The opening stock is the lines before the window, the final stock
//     the opening plus the window's inflow less its outflow: at a date, the
//     stock the postings up to that date made.
//  2. A line without its header counts without deposits (a receipt not at
//     all) and is counted once for the one message of the run.
//  3. A line whose causal is missing or deleted is skipped and named in the
//     run's one message (the first 20), never one box a line.

#include "lib/liste/selezione_articoli.h"
#include "lib/statistiche/analisi/schede_movimenti.h"

#include <QDate>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;
struct Nuova_tabella_lavoro;

// The bases of "Calcolo valore per", in the order of their list.
enum Base_inventario {
    INV_COSTO_MEDIO = 0,
    INV_COSTO_ULTIMO = 1,
    INV_COSTO_VECCHIO = 2,
    INV_COSTO_ORDINATO = 3,
    INV_LISTINO_1 = 4, // .. INV_LISTINO_1 + 6 for list 7
    INV_COSTO_LAVORAZIONE = 11,
    INV_COSTO_ALTRO = 12
};
// The price list a basis uses (1..7; list 1 for the costs).
int Listino_della_base(int base);

struct Dati_valore_inventario
{
    double cos_med_po = 0, costo_ult = 0, costo_old = 0, costo_ord = 0, costo_lav = 0, costo_alt = 0;
    double listino_netto = 0;  // the list in use, less its discount, net of VAT
    double prezzo_1_netto = 0; // PREZZO_1 net of VAT
    bool classe = false;       // a discount class is named
    bool classe_trovata = false, classe_attiva = true;
    double sconti_classe[6] = {};
};
// The unit value at a basis; a missing (not positive) cost of the four
// costs falls back to list 1 less the class's purchase discounts.
double Valore_unitario_inventario(const Dati_valore_inventario &a, int base);

// "Giacenza" 0..10 on the final stock s (valore: the unit value; v1, v2:
// the condition's values).
bool Condizione_giacenza(int condizione, double s, double valore, double v1, double v2);

// Lines with a causal out of range or deleted (the line is skipped) or a
// missing header (it counts without deposits): counted, and each told to
// avviso as it is met, else the first 20 kept for one message.
struct Causali_errate
{
    static constexpr size_t kPrime = 20;
    bool testate = false; // lines without their header
    int numero = 0;
    std::vector<std::pair<Fonte_righe, Riga_fonte>> prime{};
    std::function<void(const QString &)> avviso{};
    void Aggiungi(Fonte_righe fonte, const Riga_fonte &r);
    // The message of one line.
    QString Testo_riga(Fonte_righe fonte, const Riga_fonte &r) const;
    // "ATTENZIONE ! Causale 9 della Registrazione n° 4 del 02.02.2025
    // inesistente o errata" (headers: "ATTENZIONE ! Registrazione n° 4 del
    // 02.02.2025 inesistente."), one line each, with the count of the
    // others; empty without any.
    QString Testo() const;
};

struct Giacenza_inventario
{
    double entrata_iniziale = 0, uscita_iniziale = 0, entrata = 0, uscita = 0;
    QDate ultima_entrata{}, ultima_uscita{};
    bool abbandonato = false; // passo stopped it
    double Iniziale() const { return entrata_iniziale - uscita_iniziale; }
    double Finale() const { return entrata - uscita + Iniziale(); }
};
// One article's stock from the year's lines up to a (da: the window's
// start); deposito 0: every deposit. Headers are read only when deposits
// are managed (receipts always, for their state). passo sees each line
// read; true stops the article (abbandonato).
using Passo_riga_inventario = std::function<bool(Fonte_righe fonte, const Riga_fonte &riga)>;
Giacenza_inventario Giacenza_articolo(const Tabelle_scheda &anno, const QString &codice, const QDate &da,
                                      const QDate &a, int deposito, bool gestione_depositi,
                                      Causali_errate *errate = nullptr, Causali_errate *mancanti = nullptr,
                                      const Passo_riga_inventario &passo = {});
// " Registrazione N° 4 del 02.02.2025" (" Documento N° ", " DDT N° ",
// " Ricevuta N° "): the line being read.
QString Testo_riga_inventario(Fonte_righe fonte, const Riga_fonte &riga);

// _ARTXINV: the 34 fields of the inventory record, and the article's EAN
// code CODICEBAR for the grid's "codice EAN".
Nuova_tabella_lavoro Tracciato_inventario(const QString &cartella, const QString &file);

struct Richiesta_inventario
{
    Tabelle_scheda anno{};
    Valori_selezione_articoli selezione{};
    QString zforn{};
    QDate da{}, a{};
    int deposito = 0;
    bool gestione_depositi = false;
    int base = INV_COSTO_MEDIO;
    int condizione = 3; // "Giacenza > Zero"
    double valore_da = 0, valore_a = 0;
    Tabella *tab_iva = nullptr, *tab_mag = nullptr, *tab_cls = nullptr, *tipoprod = nullptr, *gruppi = nullptr,
            *fornitor = nullptr, *artcasf = nullptr;
    Tabella *inventario = nullptr; // _ARTXINV, open exclusive, empty
    Avanzamento *avanzamento = nullptr;
    // Each faulty line's message as it is met (none: gathered in the outcome).
    std::function<void(const QString &)> avviso{};
};
struct Esito_inventario
{
    bool completato = true;
    int articoli = 0;
    Causali_errate causali_errate{}, testate_mancanti{.testate = true};
};
Esito_inventario Calcola_inventario(const Richiesta_inventario &r);

} // namespace vorn
