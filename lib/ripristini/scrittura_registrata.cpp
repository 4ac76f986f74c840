/*
 * Runs a caller's writing steps between the opening and the closing of a journal bracket and folds
 * what happened into a single Esito_scrittura, which callers can turn into their own result
 * through Esito_dopo_scrittura.
 */
#include "lib/ripristini/scrittura_registrata.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "platform/table/table_error.h"

namespace vorn {

Esito_scrittura Scrivi_registrato(const QString &titolo, int passi, Operazione_lunga &op,
                                  const std::function<void(Registrazione &, int)> &scrivi, bool esc_mantiene)
{
    Esito_scrittura esito;
    Registrazione reg;
    // A bracket that cannot open is an error without text; no step has run.
    if (!reg.Inizia(titolo.trimmed(), Sessione_corrente().Area_1)) {
        esito.errore = true;
        return esito;
    }
    try {
        for (int i = 0; i < passi; ++i) {
            if (op.abbandonato()) {
                esito.abbandonato = true;
                if (!esc_mantiene) {
                    reg.Annulla(false);
                    return esito;
                }
                esito.mantenuto = true;
                break;
            }
            scrivi(reg, i);
        }
    } catch (const TableError &e) {
        reg.Annulla(false);
        esito.errore = true;
        esito.testo_errore = QString::fromStdString(e.what());
        return esito;
    }
    // Reached after Esc with esc_mantiene too, so mantenuto and errore can both be set.
    if (!reg.Termina())
        esito.errore = true;
    return esito;
}

} // namespace vorn
