#pragma once
// Sub-accounts of customers and suppliers: the next free SSSS under a
// master code of TAB_AUT, and the chart-of-accounts row (PIACON) that
// carries the account's name.
//
// Invariants:
//  1. Everything between choosing the sub-account and appending the party's
//     record runs under the lock of TAB_AUT record 1: the seek for a typed
//     or counted number and the append cannot interleave with another
//     workstation's, so two parties never share MMCC+SSSS.
//  2. The counter AU_PROMC?n only grows, and only for numbers given by the
//     count; a typed number leaves it alone (later counts skip it).
//  3. Nothing is written when the lock is refused, when the count passes
//     9999, or when a typed number is taken: the counter stays as it was.

#include <QString>

#include <cstdint>
#include <functional>

namespace vorn {

class Registrazione;
class Tabella;

enum class Parte_conto { Cliente, Fornitore };

// The slot 1..5 of TAB_AUT whose master code (AU_MCCn / AU_MCFn) is mmcc,
// 0 when none. tab_aut must be open.
int Slot_mastro(Tabella &tab_aut, Parte_conto parte, int mmcc);
// The sub-account the status bar proposes: the slot's counter + 1 (0 when
// the master code is not configured).
int Sottoconto_proposto(Tabella &tab_aut, Parte_conto parte, int mmcc);

struct Richiesta_sottoconto
{
    Parte_conto parte = Parte_conto::Fornitore;
    Tabella *tab_aut = nullptr;    // open
    Tabella *anagrafica = nullptr; // CLIENTI / FORNITOR, open, order 1 = STR(MMCC,4)+STR(SSSS,4)
    int mmcc = 0;
    int ssss = 0; // typed sub-account; 0 = the next free one
    // Takes the lock of TAB_AUT record 1 (waiting as the caller wishes);
    // empty = one attempt.
    std::function<bool(Tabella &, uint32_t)> blocca;
    // Appends the party's record with the pair, under the lock; false when
    // it could not (its own message shown or errore set).
    std::function<bool(int mmcc, int ssss)> aggiungi;
};

enum class Esito_sottoconto { Assegnato, Tabella_occupata, Limite_superato, Codice_esistente, Mastro_assente, Errore };

// Chooses the sub-account and appends the record through aggiungi, all
// under the TAB_AUT lock. ssss receives the number used. errore gets the
// message to show (the Italian texts of the refusals) or the table error.
Esito_sottoconto Assegna_sottoconto(const Richiesta_sottoconto &r, int &ssss, QString &errore);

// The chart row of the account: the row at record (when above 0 and still
// the pair's) or the one found by the pair; appended when missing; its
// description set to the name and committed. Returns its record number.
// With a posting bracket the change is journalled (undone with the bracket).
// Throws TableError.
uint32_t Scrivi_riga_piano_conti(Tabella &piacon, int mmcc, int ssss, const QString &nome, uint32_t record,
                                 Registrazione *registrazione = nullptr);

} // namespace vorn
