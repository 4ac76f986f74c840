#pragma once
// The customer's sub-tables as the customer window edits them: one work
// copy per sub-table in the common work folder (the stored table's fields,
// a display description for the condition tables, PUNTA and ELIMINATO),
// their load from the stored rows, and the journalled write of the chart
// row and of every sub-table at save.
//
// Invariants:
//  1. A save writes the customer record, its chart row and its sub-table
//     rows inside one posting bracket (Registrazione): a failure anywhere
//     undoes every change of that save, and a workstation that dies half
//     way is undone by the next start's recovery.
//  2. Rows are stamped with the customer's own code as stored, never with
//     the code a combo shows.
//  3. Condition discounts are 0..99,99 and prices not negative in every
//     work copy (the grid refuses the others).

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace vorn {

class Registrazione;
class Tabella;

enum class Sottotabella_cliente { Destinazioni, Note, Gruppi, Articoli, Classi, Carte };
inline constexpr int kSottotabelle_cliente = 6;

struct Descrizione_sottotabella
{
    const char *reale;    // CLIDESTI
    const char *lavoro;   // _MCLDES
    const char *codice;   // GRUPPO / ARTICOLO / CLASSE, null for destinations and notes
    const char *anagrafe; // GRUPPI / ARTICOLI / CLASSI (descriptions)
    int larghezza_codice;
};
const Descrizione_sottotabella &Sottotabella(Sottotabella_cliente s);

// Creates the work copy of the sub-table in cartella (not opened).
bool Crea_copia_cliente(const QString &cartella, Sottotabella_cliente s, Tabella &lavoro);

// Empties the work copy and fills it with the customer's stored rows (PUNTA
// = their record numbers); anagrafe, when given, fills DESC. Throws TableError.
void Carica_righe_cliente(Sottotabella_cliente s, Tabella &reale, Tabella &lavoro, Tabella *anagrafe, int mmcc,
                          int ssss);

struct Scrittura_cliente
{
    Registrazione *reg = nullptr; // open bracket
    Tabella *piacon = nullptr;
    uint32_t riga_piacon = 0; // in: the loaded row (0 = seek); out: the row written
    int mmcc = 0, ssss = 0;
    QString nome;
    bool esistente = false; // the customer was loaded (stored rows may be overwritten)
    std::array<Tabella *, kSottotabelle_cliente> reali{};
    std::array<Tabella *, kSottotabelle_cliente> lavoro{};
    // Called before each table is written (its name); a test stops here.
    std::function<void(const QString &tabella)> prima_della_tabella;
};

// The chart row, then destinations, notes, group, article and class
// conditions, fidelity cards (a new card takes the next number; a card
// numbered over 999 stops the save with a message). False with errore naming the table that failed; the bracket
// is left to the caller (to end or undo).
bool Scrivi_conto_e_righe_cliente(Scrittura_cliente &s, QString &errore);

// Bounds of the condition grids.
bool Sconto_valido(double v); // 0 .. 99,99
bool Prezzo_valido(double v); // 0 .. 9999999999,9999

} // namespace vorn
