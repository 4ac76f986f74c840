#pragma once
// The writes of a master-data job in one posting bracket: each step writes
// one record (after Prima_di_modificare) while Esc is polled before it; a
// failed write or a failed journal undo every write, so a killed process
// leaves the records all old or all new. Esc and Yes undo them too, or, with
// esc_mantiene, close the bracket on the records written so far.

#include <QString>

#include <functional>

namespace vorn {

class Operazione_lunga;
class Registrazione;

struct Esito_scrittura
{
    bool abbandonato = false;
    bool mantenuto = false; // abandoned, the records written so far kept
    bool errore = false;
    QString testo_errore; // the engine's, when a write failed
};

// passi steps of scrivi(reg, i), i from 0; titolo names the bracket.
Esito_scrittura Scrivi_registrato(const QString &titolo, int passi, Operazione_lunga &op,
                                  const std::function<void(Registrazione &, int)> &scrivi, bool esc_mantiene = false);

// A job's outcome after its writes: writes undone (given up or failed)
// leave only that in it (nothing was changed); kept ones keep their counts.
template <class Esito> Esito Esito_dopo_scrittura(const Esito_scrittura &w, Esito esito)
{
    if (w.mantenuto && !w.errore) {
        esito.abbandonato = true;
        return esito;
    }
    if (w.abbandonato || w.errore) {
        esito = {};
        esito.abbandonato = w.abbandonato;
        esito.errore = w.errore;
        esito.testo_errore = w.testo_errore;
    }
    return esito;
}

} // namespace vorn
