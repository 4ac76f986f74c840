#pragma once
// Orders a stock movement takes lines from: the form's list of taken orders
// and the fulfilment that posting and deletion make from it.
//
// List of taken orders: one text of 22-character entries, one per order the
// movement took lines from or referred to when loaded:
//   cols 1-6   order number, right-aligned with blanks
//   cols 7-14  order date "yyyymmdd"
//   col  15    "R"
//   cols 16-21 record number of the order header, zero-padded
//   col  22    "X"
//
// Fulfilment writes inside the open posting bracket when there is one
// (delivered quantities as additive progressives, the split of a vehicle
// line as document records, the state as a derived value), so an undone
// save gives every order back as it was.

#include <QString>

#include <cstdint>
#include <vector>

class QDate;

namespace vorn {

class Table;
class Tabella;

QString Voce_ordine_preso(int numero, const QDate &data, uint32_t record_testata);
// True when the list holds the order (number and date).
bool Ordine_preso(const QString &lista, int numero, const QDate &data);
// The header records of the list, each once, in list order.
std::vector<uint32_t> Record_ordini_presi(const QString &lista);

// The order tables of the causal: ORDCLI/ORDMOVC for a customer causal,
// ORDFOR/ORDMOVF otherwise.
struct Tabelle_ordine
{
    Tabella &testate;
    Tabella &righe;
    bool cliente = true;
    // A supplier's transport document sends back what was received: its
    // lines take their quantity off QTACONS (vehicles split alike).
    bool resa = false;
};

// The movement line that delivers (or no longer delivers) an order line.
struct Consegna_ordine
{
    uint32_t riga_ordine = 0; // RECOCF (applying) or RECOCFPRE (reversing)
    int nuovo_dettaglio = 0;  // DETTANEW: a vehicle taken out of a line for several
    double quantita = 0;
    QString articolo, desc, telaio; // of the movement line
};

// Posts (applica) or reverses one movement line into its order line. An
// order line that no longer exists is left alone; false only when the
// user gave up waiting for a lock.
bool Aggiorna_ordini(Tabelle_ordine &t, bool applica, const Consegna_ordine &c);
// The buffer's current line riga delivering order line riga_ordine: its
// DETTANEW, QTA, ARTICOLO, DESC and TELAIO posted.
bool Consegna_riga_ordine(Tabelle_ordine &t, const Table &riga, uint32_t riga_ordine);
// A stored line's delivery of quantita on order line riga_ordine taken back.
bool Storna_consegna_ordine(Tabelle_ordine &t, uint32_t riga_ordine, double quantita);

// Recomputes the state (I/P/E) of every order named by the list or by the
// list as loaded, each once; DATAULT moves to the registration date when
// the state changes and the date is later. False when a lock was given up.
bool Aggiorna_statoordini(Tabelle_ordine &t, const QString &lista, const QString &lista_caricata,
                          const QDate &data_registrazione);

} // namespace vorn
