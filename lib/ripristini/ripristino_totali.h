#pragma once
// The running totals that documents keep on the master records, zeroed or
// rebuilt from the open document lines: the whole master table locked, the
// new totals computed first (one read-only statement, into memory), then
// zeroed and written in one posting bracket, so a lock refused, a failed
// statement, Esc or a killed process leaves the old totals as they were.
//
// Invariants:
//  1. Nothing is written before every new total is known.
//  2. Every write happens inside one Registrazione while the master table is
//     held whole; a record is written only when its total changes.
//  3. Esc at any step undoes what the bracket wrote: no total is left half
//     rebuilt.

#include <QString>

#include <vector>

namespace vorn {

class Avanzamento;
class Operazione_lunga;
class Scrittura_calcolata;

// How a row of the statement finds its master record: an article by its
// exact code, a vehicle model by its code (and, with tabella_telai, the
// frame of TELAIO under that model), or a frame by TELAIO under the model
// of CODICE.
enum class Ricerca_ripristino { Articolo, Mezzo, Telaio };

// A member of the family: the master table, its total and the statement
// that rebuilds it (one row per code: CODICE, TOTALE, and TELAIO where
// frames are sought).
struct Totale_ripristino
{
    QString tabella;    // "ARTICOLI"
    QString campo;      // "IMPEGNATO"
    QString titolo;     // the Esc question's caption: " Ripristino Impegnato "
    QString pulizia;    // status of the zeroing: " Pulizia Impegnato Articoli in corso ..."
    QString selezione;  // status of the statement: " Selezione dati da Ordini in corso ..."
    QString istruzione; // the statement (codes in CODICE, totals in TOTALE)
    bool somma = false; // rows of one code add up (else the last row's total stands)
    // A date written with the total (DATA of the statement) and blanked with
    // it; a row then counts when its total is not 0 or its date is set
    // (else only a total above 0 counts).
    QString campo_data{};
    Ricerca_ripristino ricerca = Ricerca_ripristino::Articolo;
    // A second master, the frames, whose same total takes the rows' totals
    // too (locked, zeroed and written after the first).
    QString tabella_telai{};
};

// The committed quantity of customer orders on the articles.
const Totale_ripristino &Impegnato_articoli();
// The quantity ordered from suppliers on the articles, with the date of the
// latest supplier-order line: the balance of every line (negative when they
// are over-delivered on balance).
const Totale_ripristino &Ordinato_articoli();
// The quantity committed on the articles by open job sheets and service
// coupons (one row per source: an article on both gets their sum).
const Totale_ripristino &Impegnato_officina();
// The quantity committed by customer orders on the vehicle models and on the
// frames the order lines name: a model gets the sum of its rows.
const Totale_ripristino &Impegnato_mezzi();
// The quantity ordered from suppliers on the vehicle models (no date).
const Totale_ripristino &Ordinato_mezzi();
// The frames named by an open sale contract: IMPECONTR 1, the others 0.
const Totale_ripristino &Impegnato_telai();

struct Esito_ripristino
{
    bool bloccato = false;    // the lock wait was given up: nothing done
    bool abbandonato = false; // Esc and Yes: nothing changed
    bool errore = false;      // the statement failed (testo_errore) or a write failed
    QString testo_errore;
    int righe = 0;        // rows of the statement
    bool scritto = false; // a total was zeroed (zero only) or rebuilt (restore)
    int modificati = 0;   // records whose total changed
};

// The write phase of a job of the family: the computed writes in one bracket
// named documento, its outcome marked on esito. False when they were not
// all written (nothing was).
bool Scrivi_ripristino(Scrittura_calcolata &scrittura, const QString &documento, Operazione_lunga &op,
                       Esito_ripristino &esito);

// ripristina: zero and rebuild; otherwise zero only.
Esito_ripristino Ripristina_totale(const Totale_ripristino &membro, bool ripristina, Avanzamento *avanzamento);

} // namespace vorn
