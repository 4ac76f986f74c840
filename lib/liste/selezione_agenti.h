#pragma once
// The agents of a list or statistic: the range of their names (upper case,
// both ends included, compared character by character) and, where asked,
// only the active ones (ATTIVO not 1). An agent's code is its record number
// in AGENTI. Widget-free; the controls are selezioni/intervallo_nominativi.h.

#include <QString>

#include <vector>

namespace vorn {

class Condizioni_sql;
class Tabella;

struct Valori_selezione_agenti
{
    QString da{}, a{}; // names, trimmed
    bool solo_attivi = false;
};

// On the alias of AGENTI in the statement ("TAGE"): the name range, bound,
// never open (an emptied range takes only agents without a name), and the
// active test. A row whose agent has no record fails the range.
void Condizioni_agenti(Condizioni_sql &c, const Valori_selezione_agenti &v, const QString &alias);

// Whether the record the table is on is a live agent of the selection.
bool Agente_selezionato(const Tabella &agenti, const Valori_selezione_agenti &v);

// The codes (record numbers) of the agents of the selection, in name order.
std::vector<int> Agenti_selezionati(Tabella &agenti, const Valori_selezione_agenti &v);

} // namespace vorn
