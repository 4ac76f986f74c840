#pragma once
// The overdue items of the agents' customers (SCADENZE of the accounting
// program, read only) and the commission they hold back: for each customer
// of an agent of the statement, the open items due by the reference date
// are listed and summed into the agent's TSCA; the agent's average rate
// (TG_PRO on TDOC, else the option's percentage) of TSCA is held back
// (TSSP, never above TGEN) and TG_PRN = TGEN - TSSP.

#include "lib/provvigioni/calcolo_provvigioni.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace vorn {

class Tabella;

// One row of _AGESCA.
struct Scaduto_agente
{
    QDate scadenza{}; // due date, else the document date
    QString causale{};
    int numdoc = 0;
    QDate datadoc{};
    double scaduto = 0;
    int partita = 0;
    QString gruppo{};     // customer: name upper case, "  ", MMCC/SSSS right-aligned in 4
    QString nominativo{}; // agent's name text
};

struct Richiesta_scaduto_provvigioni
{
    Tabella *scadenze = nullptr, *clienti = nullptr;
    int modo = 1;           // 2: credit rows and items without a due date left out
    QDate riferimento{};    // items due after it are not overdue
    double percentuale = 0; // rate for an agent without an average rate
    // Asked on every row of an item's balance; true to stop.
    std::function<bool()> abbandona_partita{};
};

// Phase 4 on a computed statement; false when abandoned (r unchanged then).
bool Calcola_scaduto_provvigioni(Risultato_provvigioni &r, const Richiesta_scaduto_provvigioni &q,
                                 std::vector<Scaduto_agente> &righe, const Avanzamento_provvigioni &avanzamento = {});

} // namespace vorn
