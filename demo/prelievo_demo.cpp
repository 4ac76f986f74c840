/*
 * Finds an open customer order among the order headers and moves its rows into a document through
 * a temporary work table. The record number returned by the search is the header the pick-up
 * expects, and the same pick-up state serves both to fill the buffer and to take rows from it.
 * Zero means no order found in the search and no line taken in the pick-up.
 */
#include "demo/prelievo_demo.h"
#include "demo/documenti_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"

namespace vorn::demo {

Stato_prelievo Stato_prelievo_demo(const QDate &data)
{
    Stato_prelievo s;
    s.controllo_giacenza = false;
    s.deposito = 1;
    s.data = data;
    return s;
}

uint32_t Ordine_aperto_demo(Tabella &testate, const std::vector<Cliente_demo> &clienti, const QDate &dal,
                            const QDate &al)
{
    testate.Refresh();
    testate.SetOrder(0);
    // Order 0 walks the headers in record order, so the first match is the lowest record number,
    // not the earliest date.
    for (testate.GoTop(); !testate.Eof(); testate.Skip(1)) {
        const QDate data = testate.GetDate("DATA");
        // Only the demo's sale orders (shop, phone, web): a return's
        // replacement order (its own sigla, lines without prices) is not
        // delivered from here.
        const QString sigla = testate.GetTrimString("SIGLA_ORD").toUpper();
        if (!testate.IsDeleted() && data >= dal && data <= al && testate.GetTrimString("STATO").toUpper() == u"I" &&
            (sigla == u"DEM" || sigla == u"TEL" || sigla == u"WEB") &&
            Trova_cliente_demo(clienti, testate.GetInteger("MMCC"), testate.GetInteger("SSSS")))
            return testate.RecNo();
    }
    return 0;
}

int Preleva_ordine_demo(Documento_prelievo_ordini &documento, Tabelle_ordine &t, const QString &nome, uint32_t testata,
                        const Stato_prelievo &s, QString &presi, bool parziale)
{
    Tabella buffer{nome};
    if (!Crea_buffer_ordini(buffer, nome))
        return 0;
    const Esito_riempimento e = Riempi_buffer_ordine(documento, t, buffer, testata, s);
    uint32_t ultima = 0;
    // Record 1 is never selected. Rows without a positive quantity are passed over, and ultima
    // ends on the last selected row, or stays 0 if there is none.
    for (uint32_t r = 2; r <= buffer.RecCount(); ++r) {
        buffer.Go(r);
        if (buffer.GetDouble("QTA") <= 0)
            continue;
        buffer.ReplaceLogical("SELEZIONE", true);
        buffer.Commit();
        ultima = r;
    }
    if (parziale && ultima > 0) {
        buffer.Go(ultima);
        // A last row of 5 is taken as 4. A row of 1 is left whole, since reducing it would leave
        // nothing to take, so parziale then has no effect.
        if (buffer.GetDouble("QTA") > 1) {
            buffer.ReplaceDouble("QTA", buffer.GetDouble("QTA") - 1);
            buffer.Commit();
        }
    }
    int massimo = e.dettaglio_massimo;
    const int n = e.righe > 0 ? Preleva_righe_ordine(documento, buffer, s, massimo, presi, false) : 0;
    buffer.Close();
    return n;
}

} // namespace vorn::demo
