#pragma once
// New status, category, group and zone for the customers of a list, by
// record number, row by row in the list's order: each customer locked
// alone (waited for with the lock window; a customer given up is left out
// and named), read again under its lock (a record that now holds another
// customer, or none, is left out too), written in its own posting bracket
// and released, so other workstations keep working on the table. Esc
// between two rows stops the walk; the customers already written stay
// written.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vorn {

class Operazione_lunga;
class Tabella;

struct Cliente_da_sostituire
{
    uint32_t record = 0; // in CLIENTI; 0: a row without customer
    int mmcc = 0, ssss = 0;
    QString nome{};
};

// Blank texts and a zone not above 0 are left as they are.
struct Dati_sostituzione
{
    QString status{}, categoria{}, gruppo{};
    int zona = 0;
    bool Vuota() const;
};

struct Esito_sostituzione
{
    enum class Stato { Scritta, Abbandonata, Errore };
    Stato stato = Stato::Scritta;
    int righe = 0;       // rows of the list gone through
    int aggiornati = 0;  // customers holding the new data
    QStringList saltati; // "mmcc/ssss name": held elsewhere or no longer there
    QString errore{};    // the engine's text of a failed write
};

// clienti: CLIENTI open shared. elenco: every row of the list, a row
// without customer too (counted, nothing written). The progress takes one
// step per row.
Esito_sostituzione Sostituisci_dati_clienti(Tabella &clienti, const std::vector<Cliente_da_sostituire> &elenco,
                                            const Dati_sostituzione &dati, Operazione_lunga &op);

} // namespace vorn
