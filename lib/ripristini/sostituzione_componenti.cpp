/*
 * Rewrites the component code in the chosen rows in two passes: the first collects the records
 * that still match, the second hands their number to Scrivi_registrato, whose steps rewrite them
 * by index. When nothing matches, the job ends before a bracket opens.
 */
#include "lib/ripristini/sostituzione_componenti.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/scrittura_registrata.h"

namespace vorn {

Esito_sostituzione_componenti Sostituisci_componente(Tabella &artcom, const Richiesta_sostituzione_componenti &r,
                                                     Avanzamento *avanzamento)
{
    Esito_sostituzione_componenti esito;
    Operazione_lunga op(avanzamento, r.titolo, true);
    // No abandon once confirmed: Esc asks nothing.
    op.senza_abbandono();
    op.mostra(r.stato);
    // The rows that still name the component under the lock.
    std::vector<uint32_t> da_scrivere;
    artcom.Refresh();
    for (uint32_t rec : r.righe) {
        if (rec == 0 || rec > artcom.RecCount())
            continue;
        artcom.Go(rec);
        // r.vecchio is compared as it comes, so it must already be trimmed and upper case.
        if (!artcom.IsDeleted() && artcom.GetString("CODICECOM").trimmed().toUpper() == r.vecchio)
            da_scrivere.push_back(rec);
    }
    if (da_scrivere.empty())
        return esito;
    const int totale = int(da_scrivere.size());
    const Esito_scrittura w = Scrivi_registrato(r.titolo, totale, op, [&](Registrazione &reg, int i) {
        op.progresso(i + 1, totale);
        artcom.Go(da_scrivere[size_t(i)]);
        reg.Prima_di_modificare(artcom);
        artcom.ReplaceString("CODICECOM", r.nuovo);
        artcom.Commit();
        // Counted by reference while writing; Esito_dopo_scrittura clears the count when the
        // writes were undone.
        ++esito.sostituiti;
    });
    return Esito_dopo_scrittura(w, esito);
}

} // namespace vorn
