#pragma once
// The agents' productivity statement: for each agent, the current year's
// commissioned invoices up to a reference date by causal and order sigla,
// turnover per thousand inhabitants, the change on the previous year to the
// same day, the agent's cost, the shares of orders and turnover through the
// agent's own sigla, and the orders month by month. The rows of every agent
// go to _AGEREDT (by name and section); the sums by causal and sigla are
// kept in memory per agent, an order counted once per run.

#include "lib/liste/selezione_agenti.h"
#include "lib/statistiche/piattaforma/tabelle_analisi.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

// _AGERED, _AGEREDS, _ORDRED, _AGEREDT with their indexes.
std::vector<Tabella_analisi> Tabelle_resoconto_agenti();

struct Tabelle_resoconto_agenti_lette
{
    Tabella *agenti, *causamag, *fatture, *fatmov, *ordcli;
    Tabella *fatpre = nullptr; // the previous year's invoices
};

struct Richiesta_resoconto_agenti
{
    Valori_selezione_agenti agenti;
    QDate data, data_pre;
    QString sigla; // one upper-case letter, or empty for every sigla
    bool note_credito = false;
    double limite = 0;
    // The invoice lines read once in record order before the agents' walk
    // (false: sought invoice by invoice on the lines' order).
    bool somme_in_lettura = true;
};

struct Riga_resoconto
{
    QString nominativo;
    int tipo = 0;
    double valore = 0;
    QString descrizione;
};

// "1.500,00": the amount half-up to 2 decimals through "@E 999.999.999,99".
QString Importo_resoconto(double x);
// The sigla's label in the texts: "\"A\"", or "\"Tutti\"" for every sigla.
QString Etichetta_sigla(const QString &sigla);

// The walk; false when the user left it (Esc confirmed). righe gets every
// agent's rows in the order they are written.
bool Calcola_resoconto_agenti(const Tabelle_resoconto_agenti_lette &t, const Richiesta_resoconto_agenti &r,
                              std::vector<Riga_resoconto> &righe, Avanzamento *avanzamento);
void Scrivi_resoconto_agenti(const std::vector<Riga_resoconto> &righe, Tabella &agaredt);

} // namespace vorn
