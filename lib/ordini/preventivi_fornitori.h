#pragma once
// A supplier quote (a request for offer) while it is entered, loaded,
// changed, saved or deleted: the header values with the head and tail
// notes, the line buffer _OFFFMOV (every OFFFMOV field plus the work fields
// of a supplier line buffer, then PUNTA and ELIMINATO) and the save and
// deletion:
//
//   check -> locks -> number -> post -> release
//
// Invariants:
//   1. Nothing is written to OFFFOR, OFFFMOV or TAB_MAG before every check
//      has passed and every lock is held.
//   2. A loaded quote keeps its OFFFOR record locked (waited for in the
//      lock window) until the next quote or the close. Under the save and
//      deletion locks the header and its stored lines are read again: a
//      copy another workstation changed or deleted since the load is
//      refused, so no stored line is rewritten or deleted twice.
//   3. A number, typed or automatic, is checked under the TAB_MAG record
//      lock against every stored quote; N_OFFFOR moves only for an
//      automatic number, inside the bracket (Scrivi_contatore).
//   4. A quote loaded in state "C" (taken into an order) is neither saved
//      nor deleted here: its state and its order link belong to the save
//      and deletion of that order (Ordine_fornitore).
//   5. Every write runs inside one Registrazione bracket: a workstation
//      that dies in it leaves a journal the next start undoes.
//
// Lock order (L1 of registrazione.h). The save and the deletion take, in
// one Blocchi_documento, OFFFMOV whole, the OFFFOR record of a loaded quote
// (held since the load) and TAB_MAG record 1 for a new quote. The supplier
// order's save takes ARTICOLI and MEZZI records, the OFFFOR record of its
// quote (held since the pick-up or the load), the ORDFOR record, ORDMOVF
// whole and TAB_MAG record 1. The only lock both may want besides the
// counter is an OFFFOR record, and each holds its own before it takes
// anything else: a quote taken into an order on one workstation cannot be
// loaded on another (it waits in the lock window), so the two never wait
// on each other in a circle.
//
// The routines show their messages through the message services and
// return false; campo_errore names the control the form should focus.

#include "lib/ordini/documento_fornitore.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace vorn {

class Registrazione;
class Tabella;

struct Testata_preventivo_fornitore
{
    int numero = 0; // typed, 0 for the next free one
    QDate data;
    QString sigla;
    QString stato = QStringLiteral("D"); // D, C, S
    int mmcc = 0, ssss = 0, pagamento = 0;
    double scontopag = 0;
    QString note, nsrif, vsrif, esenzione;
    int commessa = 0;
    int numord = 0; // the order the quote went into
    QDate datord;
    std::array<QString, 3> notet, notec; // head and tail notes
    QString codtes, codpie;              // saved notes' codes, as loaded (never written)
};

// The header totals (computed by the form's totals).
struct Totali_preventivo_fornitore
{
    double totimpo = 0, totiva = 0;
};

// tipo: A, V.
struct Riga_preventivo_fornitore : Riga_fornitore
{
    double qta = 0;
};

class Preventivo_fornitore : public Documento_fornitore
{
public:
    Preventivo_fornitore();
    ~Preventivo_fornitore();
    Preventivo_fornitore(const Preventivo_fornitore &) = delete;
    Preventivo_fornitore &operator=(const Preventivo_fornitore &) = delete;

    // Opens the tables through the catalogue (all or nothing) and creates
    // the line buffer in the workstation's work area. False: shown.
    bool Apri();
    void Chiudi();
    // A new quote: buffer emptied, header cleared ("D"), the quote's lock
    // released, the proposed number (N_OFFFOR + 1) read again.
    void Nuovo();

    Testata_preventivo_fornitore testata;
    Totali_preventivo_fornitore totali;

    // A line appended to the buffer with the record of its item (RECART);
    // false when the kind is not "A" or "V", or the code is blank or unknown.
    bool Aggiungi_riga(const Riga_preventivo_fornitore &riga);

    bool Caricato() const;
    // Loaded in state "C": neither saved nor deleted here.
    bool Confermato() const;
    // Carica, Carica_record: a stored quote. Head (tail) notes all blank
    // and a CODTES (CODPIE) code: the saved notes of that code.

    // F10: check, locks, number, posting, release. F3: deletes the loaded
    // quote with its lines. After either has succeeded the quote is done:
    // both refuse until Nuovo or the next load.
    bool Salva();
    bool Elimina();

    struct Impl;

private:
    bool Controlli();
    // A taken header read with its lines.
    bool Leggi_caricato(int numero, const QDate &data);
    bool Scrivi_righe(Registrazione &reg, int numero, const QDate &data, bool modifica);
    void Scrivi_testata(Registrazione &reg, uint32_t record);
    std::unique_ptr<Impl> d;
};

} // namespace vorn
