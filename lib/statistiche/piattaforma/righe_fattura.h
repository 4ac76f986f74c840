#pragma once
// The lines of one invoice on FATMOV's document order: number (6,
// right-aligned), date (yyyymmdd) and reason (3, right-aligned).

#include "lib/statistiche/piattaforma/documenti_agente.h"

namespace vorn {

// fai(righe) for each line of invoice numero of data with reason causa, Esc
// polled before every line; false when abandoned.
template <class F>
bool Per_righe_fattura(Tabella &righe, int numero, const QDate &data, int causa, Operazione_lunga &op, F &&fai)
{
    const SkipRun corsa(righe);
    righe.Seek(Numero_con_spazi(numero, 6) + Giorno_chiave(data) + Numero_con_spazi(causa, 3));
    for (; !righe.Eof(); righe.Skip()) {
        if (righe.GetInteger("NUMERO") != numero || righe.GetInteger("CODCAUSA") != causa ||
            righe.GetDate("DATA") != data)
            break;
        if (op.abbandonato())
            return false;
        fai(righe);
    }
    return true;
}

} // namespace vorn
