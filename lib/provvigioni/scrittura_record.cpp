/*
 * Changes one record in a fixed order: range check, lock, verifica on the locked record, then the
 * journalled write, so a caller gets Cambiato or Occupato before anything is touched.
 */
#include "lib/provvigioni/scrittura_record.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "platform/table/table_error.h"

namespace vorn {

Esito_scrittura Scrivi_record_bloccato(Tabella &t, uint32_t record, const QString &descrizione,
                                       const std::function<bool(const Tabella &)> &verifica,
                                       const std::function<void(Tabella &)> &scrivi, QString *errore)
{
    t.Refresh();
    if (record == 0 || record > t.RecCount())
        return Esito_scrittura::Cambiato;
    Blocchi_documento blocco;
    blocco.Record(t, record);
    if (!blocco.Prendi())
        return Esito_scrittura::Occupato;
    t.Go(record);
    if (t.IsDeleted() || !verifica(t))
        return Esito_scrittura::Cambiato;
    // Declared after blocco and so destroyed before it, which keeps the posting's lifetime inside
    // that of the record lock.
    Registrazione reg;
    if (!reg.Inizia(descrizione, Sessione_corrente().Area_1))
        return Esito_scrittura::Fallito;
    try {
        // The image must be taken before scrivi changes the fields, since Annulla restores from
        // it.
        reg.Prima_di_modificare(t);
        scrivi(t);
        t.Commit();
        Rileggi_dopo_commit(t);
    } catch (const TableError &e) {
        reg.Annulla(false);
        if (errore)
            *errore = QString::fromUtf8(e.what());
        return Esito_scrittura::Fallito;
    }
    return reg.Termina() ? Esito_scrittura::Scritto : Esito_scrittura::Fallito;
}

} // namespace vorn
