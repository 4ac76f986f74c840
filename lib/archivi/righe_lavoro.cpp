/*
 * Walks a work copy by physical record number and carries each row to the stored table as an
 * overwrite, an append or a delete mark. PUNTA links the two tables: it is read to find the stored
 * row and written back after an append, so that a later save for an existing owner finds that row.
 * The stored table is committed row by row, so what was done before an error stays written.
 */
#include "lib/archivi/righe_lavoro.h"

#include "lib/archivi/tabelle_lavoro.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

namespace vorn {

bool Scrivi_righe_lavoro(const Scrittura_righe &r, QString *errore)
{
    Table &lavoro = *r.lavoro;
    Table &reale = *r.reale;
    const bool nascosti = lavoro.DeletedHidden();
    try {
        lavoro.Commit();
        lavoro.SetDeleted(false);
        const int ordine = lavoro.IndexOrd();
        lavoro.SetOrder(0);
        const uint32_t righe = lavoro.RecCount();
        for (uint32_t n = 1; n <= righe; ++n) {
            lavoro.Go(n);
            const uint32_t punta = uint32_t(std::max(0, lavoro.GetInteger("PUNTA")));
            // With 10 stored records a PUNTA of 12 names no row, and for a new owner no PUNTA is
            // trusted; such a row is handled as new.
            const bool memorizzata = punta > 0 && r.proprietario_esistente && punta <= reale.RecCount();
            const bool via = lavoro.IsDeleted() || lavoro.GetInteger("ELIMINATO") == 1;
            // completa is not asked about a removed or marked row.
            const bool completa = !via && (!r.completa || r.completa(lavoro));
            if (!completa) {
                if (memorizzata && (via || r.elimina_incomplete)) {
                    reale.Go(punta);
                    if (!reale.IsDeleted()) {
                        if (r.prima_di_modificare)
                            r.prima_di_modificare(reale);
                        reale.Delete();
                        reale.Commit();
                    }
                }
                continue;
            }
            if (r.timbra) {
                r.timbra(lavoro);
                lavoro.Commit();
            }
            bool sovrascrivi = false;
            if (memorizzata) {
                reale.Go(punta);
                sovrascrivi = !reale.Eof() && !reale.IsDeleted();
            }
            if (!sovrascrivi && r.accoda)
                r.accoda(reale);
            else if (!sovrascrivi)
                reale.AppendBlank();
            else if (r.prima_di_modificare)
                r.prima_di_modificare(reale);
            Copia_record(reale, lavoro);
            reale.Commit();
            // Go(n) puts the work table back on this row, even if a callback moved it, before the
            // new record number is stored.
            if (!sovrascrivi) {
                lavoro.Go(n);
                lavoro.Replace("PUNTA", R_LONG, double(reale.RecNo()));
                lavoro.Commit();
            }
        }
        lavoro.SetOrder(ordine);
        lavoro.SetDeleted(nascosti);
    } catch (const TableError &e) {
        lavoro.SetDeleted(nascosti);
        if (errore)
            *errore = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void Per_ogni_riga_lavoro(Table &lavoro, const std::function<void()> &riga)
{
    const bool nascosti = lavoro.DeletedHidden();
    lavoro.SetDeleted(false);
    const int ordine = lavoro.IndexOrd();
    lavoro.SetOrder(0);
    // riga must leave the table on the row it was called for, since Skip(1) moves on from the
    // current record.
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1))
        riga();
    lavoro.SetOrder(ordine);
    lavoro.SetDeleted(nascosti);
}

} // namespace vorn
