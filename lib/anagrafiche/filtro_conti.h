#pragma once
// A filter field of the customer and supplier lists, sought by the name of
// its control: ED_CODISO the ISO code, ED_STATUS and ED_CATEGORIA (and their
// replacements ED_S_STATUS, ED_S_CATEGORIA) the status table, ED_PROV the
// province, AE_COD_ZON and AE_S_ZONA the zone, AE_COD_REG the region, any
// other the agent.

#include <QString>

namespace vorn {

class Tabella;

struct Filtro_conto_cercato
{
    QString campo{};            // the control's name
    QString valore{};           // as typed
    bool lista = false;         // choose in the list
    Tabella *agenti = nullptr;  // the caller's agents table; none: one of its own
    QString titolo{};           // the status/category/province list's caption ("" the shared one)
    bool agenti_attivi = false; // the agents' list without the inactive ones, an inactive one typed warned
    // Results
    int record = 0;   // above 0 when found
    QString codice{}; // the code to show in the field
    QString descrizione{};
};

// True when found.
bool Cerca_filtro_conto(Filtro_conto_cercato &cercato);

} // namespace vorn
