#pragma once
// Order residues taken into a document: the rows of the form's work table
// marked for elimination shorten or delete their order lines, correct the
// articles' committed (customer orders) or ordered (supplier orders)
// quantity and recompute the order's totals and state; an order left with
// no goods line goes. Also the article notes added to a document's lines.

#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

// The locks Blocca_tabelle_residui took, so that unlocking releases those
// and leaves the caller's own locks alone.
struct Blocchi_residui
{
    bool righe = false;
    bool note = false;
    std::vector<uint32_t> articoli;
};

// blocca: the whole order lines table, the notes table (when given) and
// every ARTICOLI record of an "A" row of the work table marked ELIMINATO 1,
// with the lock window; false when the user gave up (what was taken is
// released then). Not blocca: releases what presi holds.
bool Blocca_tabelle_residui(bool blocca, Blocchi_residui &presi, Tabella &lavoro, Tabella &righe, Tabella *note,
                            Tabella &articoli);

struct Richiesta_residui_ordini
{
    Tabella *testate = nullptr; // ORDCLI (cliente) or ORDFOR
    Tabella *righe = nullptr;   // ORDMOVC or ORDMOVF
    // The taken lines (ELIMINATO, TIPO, PUNTA, RECART, TIPOCODICE, QTA, SELEZIONE).
    Tabella *lavoro = nullptr;
    // ORDNOTC for a customer order, closed and reopened through tabm2 and
    // closed at the end.
    Tabella *note = nullptr;
    Tabella *articoli = nullptr, *artvar = nullptr, *tab_iva = nullptr, *tabm2 = nullptr;
    uint32_t record_testata = 0;
    int numero = 0;
    QString data{};      // the order date "dd.mm.yyyy"
    QString esenzione{}; // the customer's VAT exemption (a supplier order uses its own ESENZIONE)
    bool cliente = true;
    Avanzamento *avanzamento = nullptr;
};

// The writes go through the open posting bracket, or through one of their
// own (so a workstation dying half-way leaves nothing half-changed); when
// the bracket is the caller's the notes table stays open for it.
// False when nothing was changed (bad arguments, a lock given up, a failure
// already shown to the user).
bool Elimina_residui_ordini(const Richiesta_residui_ordini &r);

// Adds the article's notes (ARTNOTE) to the document lines as ".3" lines:
// scelta "1" NOTE_A, "2" all seven, else the letters it holds ("ACD").
// A note is lower-cased and split at 90 characters; ORDDET is written when
// orddet is not empty. The line table goes back to record_ritorno.
void Inserisci_note_articolo(const QString &articolo, const QString &scelta, uint32_t record_ritorno, Tabella &artnote,
                             Tabella &righe, const QString &orddet);

} // namespace vorn
