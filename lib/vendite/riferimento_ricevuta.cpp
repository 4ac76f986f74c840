/*
 * Positions the receipts table on one record and copies its number, date and cancelled state into
 * a reference; past the last record the result stays blank.
 */
#include "lib/vendite/riferimento_ricevuta.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"

namespace vorn {

Riferimento_ricevuta Riferimento_da_ricevuta(Tabella &ricevute, uint32_t record)
{
    Riferimento_ricevuta r;
    ricevute.Refresh();
    ricevute.Go(record);
    if (ricevute.Eof())
        return r;
    r.numero = Numero_con_zeri(ricevute.GetInteger("NUMERO"), 8);
    r.data = ricevute.GetDate("DATA");
    r.annullata = ricevute.GetInteger("STATO") > 0;
    return r;
}

} // namespace vorn
