/*
 * Swaps a VAT code on master records and, where asked, recomputes the net or the VAT-inclusive
 * price from the other. Two entry points share the same record writer: one filters a list that may
 * span tables and writes the survivors in one bracket, the other locks, checks and writes a single
 * record. They differ on Esc: the list keeps what it has written, the single record is left as it
 * was.
 */
#include "lib/ripristini/sostituzione_iva.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/ripristini/scrittura_registrata.h"

namespace vorn {

void Prezzi_con_aliquota(Prezzi_iva prezzi, double aliquota, double &prezzo, double &prezzolor)
{
    switch (prezzi) {
    case Prezzi_iva::Nessuno:
        break;
    case Prezzi_iva::Lordo_da_netto:
        // At 22 % a PREZZO of 100.00 gives 100.00 + 22.00 = 122.00; the net price is left as it
        // came in.
        prezzolor = Arrotonda(2, prezzo + Calcola_percentuale(2, prezzo, aliquota));
        break;
    case Prezzi_iva::Netto_da_lordo:
        prezzo = Scorporo_iva(2, prezzolor, aliquota, 0);
        break;
    }
}

namespace {

void scriviRecordIva(Registrazione &reg, Tabella &t, uint32_t record, const QString &nuovo, Prezzi_iva prezzi,
                     double aliquota)
{
    t.Go(record);
    // The before-image has to be taken on the positioned record before its first field changes, or
    // an undo would bring back the new code.
    reg.Prima_di_modificare(t);
    t.ReplaceString("ALIQUOTA", nuovo);
    if (prezzi != Prezzi_iva::Nessuno) {
        double prezzo = t.GetDouble("PREZZO"), prezzolor = t.GetDouble("PREZZOLOR");
        Prezzi_con_aliquota(prezzi, aliquota, prezzo, prezzolor);
        t.ReplaceDouble("PREZZO", prezzo);
        t.ReplaceDouble("PREZZOLOR", prezzolor);
    }
    t.Commit();
}

} // namespace

Esito_sostituzione_iva Sostituisci_codice_iva(const std::vector<Record_iva> &record, const QString &vecchio,
                                              const QString &nuovo, Prezzi_iva prezzi, double aliquota,
                                              Avanzamento *avanzamento, const QString &titolo, const QString &stato,
                                              const QString &domanda)
{
    Esito_sostituzione_iva esito;
    Operazione_lunga op(avanzamento, titolo, false);
    op.domanda(domanda);
    op.mostra(stato);
    // Read again under the lock: only records still carrying the old code.
    const QString da = vecchio.trimmed().toUpper();
    std::vector<Record_iva> cambi;
    for (const Record_iva &r : record) {
        Tabella &t = *r.tabella;
        t.Go(r.record);
        if (t.Eof() || t.IsDeleted())
            continue;
        if (t.GetTrimString("ALIQUOTA").toUpper() == da)
            cambi.push_back(r);
    }
    if (cambi.empty())
        return esito;
    const Esito_scrittura w = Scrivi_registrato(
        titolo, int(cambi.size()), op,
        [&](Registrazione &reg, int i) {
            op.progresso(i + 1, int(cambi.size()));
            const Record_iva &r = cambi[size_t(i)];
            scriviRecordIva(reg, *r.tabella, r.record, nuovo, prezzi, aliquota);
            // A gruppo other than 0 counts in the second slot, so the index stays inside the
            // array.
            ++esito.modificati[r.gruppo ? 1 : 0];
        },
        true);
    return Esito_dopo_scrittura(w, esito);
}

Esito_record_iva Sostituisci_codice_iva_record(Tabella &tabella, uint32_t record, const QString &vecchio,
                                               const QString &nuovo, Prezzi_iva prezzi, double aliquota,
                                               Avanzamento *avanzamento, const QString &titolo, QString &errore)
{
    // Without the lock nothing is read and errore keeps the caller's value.
    if (!Blocca_record(tabella, record))
        return Esito_record_iva::Saltato;
    tabella.Go(record);
    Esito_record_iva esito = Esito_record_iva::Saltato;
    if (!tabella.Eof() && !tabella.IsDeleted() &&
        tabella.GetTrimString("ALIQUOTA").toUpper() == vecchio.trimmed().toUpper()) {
        Operazione_lunga op(avanzamento, titolo, false);
        // esc_mantiene stays false and Esc is polled before the single step: Abbandonato therefore
        // means the record was not written.
        const Esito_scrittura w = Scrivi_registrato(titolo, 1, op, [&](Registrazione &reg, int) {
            scriviRecordIva(reg, tabella, record, nuovo, prezzi, aliquota);
        });
        esito = w.errore ? Esito_record_iva::Errore
                         : (w.abbandonato ? Esito_record_iva::Abbandonato : Esito_record_iva::Fatto);
        errore = w.testo_errore;
    }
    // Skipped, failed and written records all pass here to give the lock back; the Go after it
    // leaves the table on the record.
    tabella.Unlock(record);
    tabella.Go(record);
    return esito;
}

} // namespace vorn
