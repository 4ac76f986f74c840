/*
 * Checks a list of scheduled price changes against the records under lock, then writes the ones
 * that still hold. Programma_condizioni goes over the same table twice: the first pass only reads
 * and collects pointers to the unchanged rows, the second writes them through Scrivi_registrato.
 * The result tells apart a refused lock, a table error, an abandon and a finished write.
 */
#include "lib/ripristini/condizioni_vendita.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/scrittura_registrata.h"
#include "platform/table/table_error.h"

namespace vorn {

Esito_condizioni Programma_condizioni(const Richiesta_condizioni &r, Avanzamento *avanzamento)
{
    Esito_condizioni esito;
    Tabella &c = *r.condvend;
    Blocchi_documento blocchi;
    for (const Condizione_da_programmare &x : r.righe)
        blocchi.Record(c, x.punta);
    if (!blocchi.Prendi()) {
        esito.bloccato = true;
        return esito;
    }
    // Read again under the locks.
    std::vector<const Condizione_da_programmare *> tenute;
    try {
        c.Refresh();
        for (const Condizione_da_programmare &x : r.righe) {
            if (x.punta == 0)
                continue;
            // The order matters: the range check comes before Go, and the fields are read only
            // once the record is known to exist and not to be deleted. Prices are compared at 4
            // decimals, so 12.50001 and 12.5 count as the same.
            const bool uguale = x.punta <= c.RecCount() && (c.Go(x.punta), !c.IsDeleted()) &&
                                c.GetInteger("MMCC") == x.mmcc && c.GetInteger("SSSS") == x.ssss &&
                                c.GetTrimString("ARTICOLO").toUpper() == x.articolo.trimmed().toUpper() &&
                                Arrotonda(4, c.GetDouble("PREZZO")) == Arrotonda(4, x.prezzo);
            if (uguale)
                tenute.push_back(&x);
            else
                esito.cambiate << x.articolo.trimmed();
        }
    } catch (const TableError &e) {
        esito.errore = true;
        esito.testo_errore = QString::fromUtf8(e.what());
        return esito;
    }
    if (tenute.empty())
        return esito;
    // No abandon once confirmed: Esc asks nothing.
    Operazione_lunga op(avanzamento, r.titolo);
    op.senza_abbandono();
    const Esito_scrittura s = Scrivi_registrato(r.documento, int(tenute.size()), op, [&](Registrazione &reg, int i) {
        op.progresso(i + 1, int(tenute.size()));
        const Condizione_da_programmare &x = *tenute[size_t(i)];
        c.Go(x.punta);
        reg.Prima_di_modificare(c);
        c.ReplaceDouble("PREZZONEW", Arrotonda(4, x.prezzon));
        c.ReplaceDate("DATAAGG", r.data);
        c.Commit();
    });
    esito.abbandonato = s.abbandonato;
    esito.errore = s.errore;
    esito.testo_errore = s.testo_errore;
    // scritte stays 0 unless the whole bracket went through.
    if (!s.abbandonato && !s.errore)
        esito.scritte = int(tenute.size());
    return esito;
}

} // namespace vorn
