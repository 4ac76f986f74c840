#pragma once
// The catalogue as the archive functions read it: a table's TABM2 row found
// from the top without regard to case, its used index slots, a table's
// description from TABM1, the refresh from TABM1W/TABM2W, building one index
// slot, and the gauge fed by the engine's progress hook.

#include <QString>

#include <functional>
#include <vector>

class QProgressBar;

namespace vorn {

class Table;
class Tabella;

struct Slot_indice
{
    int n = 0;           // slot 1..14
    QString chiave;      // EXP_K n, trimmed
    QString file;        // NOME_K n, without folder and ".NTX"
    QString descrizione; // K_ n
};

// Slots of the current TABM2 record whose EXP_K is not blank, in slot order.
std::vector<Slot_indice> Slot_usati(const Table &tabm2);

// Goes to the first TABM2 record whose NOME_FILE equals the name without
// regard to case; false (at Eof) when there is none.
bool Trova_riga_catalogo(Table &tabm2, const QString &nome);

// DESC_ACHO of the TABM1 row named so (without regard to case), else the name.
QString Descrizione_tabella(Table &tabm1, const QString &nome);

// Empties TABM1 and TABM2 (opened here exclusively through the table search)
// and appends <program folder>/TABM1W.DBF and TABM2W.DBF in their order.
// False after the opening's own message; both are closed afterwards.
bool Aggiorna_catalogo(Tabella &tabm1, Tabella &tabm2);

// Builds (replaces) <folder of t>/<file>.NTX with the slot's key on the open
// table; the new order becomes current. Throws TableError.
void Costruisci_indice(Table &t, const Slot_indice &slot);

// Engine progress shown on a gauge: the percentage, then pending window
// events (input is swallowed while a long operation runs). Never stops.
std::function<bool(int)> Avanzamento_su(QProgressBar *gauge);

} // namespace vorn
