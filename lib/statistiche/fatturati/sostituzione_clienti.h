#pragma once
// New status, category, group and zone for the customers of a list, by
// record number. Computed first, written whole: the records are locked in
// record order, each waited for with the lock window (a customer given up
// is left out and named), read again under its lock (a record that now
// holds another customer, or none, is left out too), and the changes go in
// one posting bracket. Esc at any point, or a failed write, leaves every
// customer as it was; a killed process leaves a journal the next start
// undoes.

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
    int aggiornati = 0;  // customers holding the new data
    QStringList saltati; // "mmcc/ssss name": held elsewhere or no longer there
    QString errore{};    // the engine's text of a failed write
};

// clienti: CLIENTI open shared. The progress takes one step per customer
// locked and one per customer written.
Esito_sostituzione Sostituisci_dati_clienti(Tabella &clienti, std::vector<Cliente_da_sostituire> elenco,
                                            const Dati_sostituzione &dati, Operazione_lunga &op);

} // namespace vorn
