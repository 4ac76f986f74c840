#pragma once
// Invoiced against ordered per agent: for every pair (agent written on the
// document, customer) the current year's orders (ordered, goods still to
// ship, ordered since a limit date) and invoices up to a reference date,
// beside the previous year's up to the same day; then the contacts list of
// the customers whose business fell more than 10 % below the previous year
// or who ordered less than a threshold since the limit date. The walk
// reaches each agent's documents by one seek on the agent-and-date orders;
// the rows are summed in memory and written once.

#include "lib/liste/selezione_agenti.h"
#include "lib/statistiche/piattaforma/tabelle_analisi.h"

#include <QDate>
#include <QString>

namespace vorn {

class Avanzamento;
class Tabella;

// _AGFAOR and _AGCHEK with their indexes (the analysis list's in the order
// of "Ordina per", 1 .. 5).
Tabella_analisi Tabella_agfaor();
Tabella_analisi Tabella_agchek();

struct Tabelle_fatturato_agenti
{
    Tabella *agenti, *clienti, *fatture, *ordcli, *ordmovc;
    // The previous year's invoices, orders and customers (all three or none).
    Tabella *fatpre = nullptr, *ordpre = nullptr, *clipre = nullptr;
};

struct Richiesta_fatturato_agenti
{
    Valori_selezione_agenti agenti;
    bool tutti_clienti = false; // also the agents' customers without documents
    bool parziali = false;      // goods to ship also from partly delivered orders ("P")
    bool escludi_fatturato = false;
    QDate data, data_pre, data_limite;
    double limite = 0;
};

struct Riga_fatturato_agente
{
    int codage = 0, mmcc = 0, ssss = 0;
    QString nominativo, rag_soc, cap, localita, status, indirizzo, provincia, telefono, teluff, cellulare, telefax,
        email, tipocli, check;
    uint32_t reccli = 0;
    double residuo = 0, fatturato = 0, fatpre = 0, fatper = 0, ordinato = 0, ordper = 0, ordlim = 0, impufa = 0;
    QDate datault, dataufa;
    void Scrivi(Tabella &t) const;
};

// The invoiced comparison's mark: the current business (invoiced plus goods
// to ship) more than 10 % below the previous year's invoiced to the same day.
bool Calo_fatturato(double fatturato, double residuo, double fatper);

// The value of one order line still to ship: the line's amount net of the
// order's discounts over the quantity ordered, times the quantity left; 0
// for a line with nothing ordered.
double Valore_da_spedire(double importo, double qtaord, double qtacons, double sconto1, double sconto2,
                         double sconto_pag);

// The walk; false when the user left it (Esc confirmed).
bool Calcola_fatturato_agenti(const Tabelle_fatturato_agenti &t, const Richiesta_fatturato_agenti &r,
                              Righe_lavoro<Riga_fatturato_agente> &righe, Avanzamento *avanzamento);

// The rows into _AGFAOR (key order) and the contacts into _AGCHEK: a row
// marked, or with less ordered since the limit date than the limit (above
// 0), is copied; the latter is marked afterwards in _AGFAOR. The progress
// runs from 0 to the number of rows, one step a row.
void Scrivi_fatturato_agenti(Righe_lavoro<Riga_fatturato_agente> &righe, double limite, Tabella &agfaor,
                             Tabella &agchek, Avanzamento *avanzamento = nullptr);

} // namespace vorn
