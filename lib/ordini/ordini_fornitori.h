#pragma once
// A supplier order while it is entered, loaded, changed, saved or deleted:
// the header values, the line buffer _ORDMOVF (every ORDMOVF field plus the
// work fields, PUNTA and ELIMINATO) and the save and deletion:
//
//   check -> locks -> number -> post -> release
//
// Invariants:
//   1. Nothing is written to ORDFOR, ORDMOVF, OFFFOR, TAB_MAG or an item
//      before every check has passed and every lock is held.
//   2. A loaded order keeps its ORDFOR record locked (waited for in the lock
//      window) until the next order or the close. Under the save and
//      deletion locks the header and its stored lines are read again: a copy
//      another workstation changed or deleted since the load is refused, so
//      no stored line is reversed twice.
//   3. A number, typed or automatic, is checked under the TAB_MAG record
//      lock against every stored order; N_ORDFOR moves only for an
//      automatic number, inside the bracket (Scrivi_contatore).
//   4. ORDINATO of ARTICOLI and MEZZI = the residual QTAORD - QTACONS of
//      every stored "A"/"M" line (special lines ".1", ".2", ".3", ".5"
//      excluded): the save takes back each stored line's residual from the
//      item it was stored with and adds the new one to its current item;
//      the deletion takes everything back. COSTO_ORD and DATA_C_ORD of an
//      item are looked up again from its order lines whenever one of its
//      lines is written, removed or moved to another item. DATA_O_CON only
//      rises, to the order's expected delivery date.
//   5. Every write runs inside one Registrazione bracket: a workstation
//      that dies in it leaves a journal the next start undoes.
//   6. A quote is linked to one new order at a time: it stays locked from
//      its pick-up (Carica_offerta) until the order is saved or cleared,
//      and it is still "D" under the save's locks, so two orders never
//      confirm the same quote. The save marks it "C" with the order's
//      number and date; the deletion gives it back "D".
//
// The routines show their messages through the message services and
// return false; campo_errore names the control the form should focus.

#include "lib/ordini/documento_fornitore.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace vorn {

class Blocchi_documento;
class Registrazione;
class Tabella;

struct Testata_ordine_fornitore
{
    int numero = 0; // typed, 0 for the next free one
    QDate data;
    QString sigla;
    QString stato = QStringLiteral("I"); // I, P, E (from the lines)
    int mmcc = 0, ssss = 0, pagamento = 0;
    QDate datacon, datault, dataeff;
    QString note;
    int offnum = 0;
    QDate offdat;
    double scontopag = 0, acconto = 0;
    QString nsrif, vsrif, cortese, notecon, esenzione;
    bool pagato = false;
    int commessa = 0;
};

// The header totals (computed by the form's totals).
struct Totali_ordine_fornitore
{
    double tmer = 0, tsco = 0, tspe = 0, tnet = 0, timp = 0, tiva = 0, tgen = 0;
};

// tipo: A, M, V.
struct Riga_ordine_fornitore : Riga_fornitore
{
    double qtaord = 0, qtacons = 0;
    QDate consegna;
};

class Ordine_fornitore : public Documento_fornitore
{
public:
    Ordine_fornitore();
    ~Ordine_fornitore();
    Ordine_fornitore(const Ordine_fornitore &) = delete;
    Ordine_fornitore &operator=(const Ordine_fornitore &) = delete;

    // Opens the tables through the catalogue (all or nothing) and creates
    // the line buffer in the workstation's work area. False: shown.
    bool Apri();
    void Chiudi();
    // A new order: buffer emptied, header cleared, locks released, the
    // proposed number (N_ORDFOR + 1) read again.
    void Nuovo();

    Testata_ordine_fornitore testata;
    Totali_ordine_fornitore totali;
    // The OFFFOR record of the quote the order comes from (0: none).
    uint32_t record_preventivo = 0;

    // A line appended to the buffer with the record of its item (RECART);
    // false when the code is blank or unknown for kind "A"/"M"/"V".
    bool Aggiungi_riga(const Riga_ordine_fornitore &riga);
    // The state from the live lines of the buffer.
    QString Stato_righe();

    bool Caricato() const;
    // Carica, Carica_record: a stored order, the quote it comes from
    // locked too.

    // A new order taken from the supplier quote at OFFFOR record: the quote
    // is locked first (waited for) and read again under its lock, then the
    // order is cleared keeping its typed number, date and sigla and the
    // quote's lock, and gets the quote's header values, its link (offnum,
    // offdat, record_preventivo) and its lines (QTA as QTAORD). True when
    // handled: the quote taken, or the order cleared because the quote's
    // supplier is missing (shown). False, the order unchanged: the wait for
    // the quote's lock given up, or the quote no longer to be confirmed
    // (confirmed or deleted elsewhere), or a loaded order.
    bool Carica_offerta(uint32_t record);
    // The quote link dropped (a zero typed as the quote, another supplier):
    // its lock released, the lines kept.
    void Rilascia_preventivo();

    // F10: check, locks, number, posting, release. F3: reverses and
    // deletes the loaded order. After either has succeeded the order is
    // done: both refuse until Nuovo or the next load.
    bool Salva();
    bool Elimina();

    struct Impl;

private:
    bool Controlli();
    // A taken header read with its lines, the quote locked (false, the
    // order begun anew, when that lock is given up).
    bool Leggi_caricato(uint32_t record, int numero, const QDate &data);
    // Nuovo, keeping the lock of the quote record tenuto (0: none).
    void Azzera(uint32_t tenuto);
    void Blocchi_righe(Blocchi_documento &blocchi, bool solo_memorizzate);
    bool Scrivi_righe(Registrazione &reg, int numero, const QDate &data, bool modifica);
    void Scrivi_testata(Registrazione &reg, uint32_t record);
    std::unique_ptr<Impl> d;
};

// The quote button of a new order: the quotes still to be confirmed of the
// order's supplier (of every supplier when none is chosen) in their list;
// a chosen one replaces the order's lines after the question. The result
// of Carica_offerta, false when nothing was chosen or No was answered.
// avanzamento shows the step under way (" Verifica Preventivi in corso ...",
// " Caricamento Preventivo in corso ..."), empty when it is over; both
// steps run under the hourglass.
bool Scegli_offerta(Ordine_fornitore &o, const std::function<void(const QString &)> &avanzamento = {});

} // namespace vorn
