#pragma once
// The agents' values of one year, month by month, over every year area of
// the company (AREEDIT): the commission and the goods of their invoices
// (only invoices with a commission whose causal counts in the turnover,
// credit notes negative), and the goods of their customer orders. Every
// area's documents dated in the year count, each agent once whatever the
// number of areas holding its documents; an orders table several areas
// share is read once.

#include "lib/liste/selezione_agenti.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace vorn {

class Tabella;

struct Valori_agente
{
    int codice = 0;
    QString nominativo{};
    std::array<double, 12> provvigioni{}, fatturato{}, ordinato{};
    double totale_provvigioni = 0, totale_fatturato = 0, totale_ordinato = 0;
};

struct Esito_valori_agenti
{
    std::vector<Valori_agente> agenti; // in name order, every agent of the range
    QStringList avvisi{};              // years passed over, told once each
    QString errore{};                  // the stop (a year listed twice, no area, the query)
};

// stato: the phase under way (" Selezione Fase 1/2 in corso ..." ...).
Esito_valori_agenti Calcola_valori_agenti(Tabella &agenti, const Valori_selezione_agenti &v, int anno,
                                          const std::function<void(const QString &)> &stato = {});

} // namespace vorn
