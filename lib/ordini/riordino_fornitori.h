#pragma once
// The reorder proposal of a new supplier order, without widgets: every
// article whose usual supplier is the order's and whose availability
// (stock + ordered - committed) is below its minimum stock becomes an
// article line of the order's line buffer, for the quantity that brings
// the availability up to its economic lot or, without a lot, to the
// minimum stock. The lines are priced as the order's article lines are
// (Prezzi_ordine::Acquisto). Deactivated ("* "), excluded from reordering
// ("# ") and blocked (ATTIVO 1) articles are left out.
//
// The buffer must hold ORDMOVF's fields and RECART, PUNTA, ELIMINATO; it
// is emptied first. Nothing else is written: the articles are read without
// locks, the proposal lives in the buffer until the order is saved.

#include <QString>

#include <functional>

namespace vorn {

class Prezzi_ordine;
class Tabella;

struct Richiesta_riordino
{
    int mmcc = 0, ssss = 0;         // the order's supplier
    bool costo_da_fornitore = true; // TAB_MAG COSTODAFOR not "N"
    bool quantita_intere = false;   // TAB_MAG MOD_CON2 "N": quantities rounded up to whole units
    Tabella *fornalt = nullptr;     // the form's FORNALT; null: opened at every line
    // Called at every article of the walk: true when Esc was pressed.
    std::function<bool()> esc{};
    // Called with true when the walk starts (the questions answered) and
    // with false when it ends, before any message.
    std::function<void(bool)> cammino{};
};

struct Esito_riordino
{
    bool eseguito = false;    // false: refused by a question, the buffer untouched
    bool abbandonato = false; // stopped by Esc and Yes; the lines written stay
    bool errore = false;      // a table failure, shown; the lines written so far stay
    int righe = 0;
    // The form's running totals after the proposal (charges and the
    // ordered and received totals start again from 0).
    double totale_merce = 0, totale_quantita = 0;
};

// Quantity proposed for an article (0: none). Availability = stock +
// ordered - committed; below the minimum stock the lot less the
// availability, or without a lot the minimum less the availability.
double Quantita_riordino(double giacenza, double ordinato, double impegnato, double scorta_minima, double lotto,
                         bool quantita_intere);

// The whole run: "Riordino articoli. Confermi ?", the removal question when
// the buffer holds lines, the walk of ARTICOLI in physical order (left in
// index order 1 on its first record), the closing message (none after a
// table failure, which is shown). Nothing at all when either table is
// closed. The prices' ARTICOLI must be articoli.
Esito_riordino Proponi_riordino(Prezzi_ordine &prezzi, Tabella &articoli, Tabella &buffer,
                                const Richiesta_riordino &richiesta);

} // namespace vorn
