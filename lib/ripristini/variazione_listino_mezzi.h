#pragma once
// One price or cost of chosen vehicle models varied at once, the caller
// holding MEZZI whole: every new value is computed first from the records
// read under the lock (the net price recomputing the VAT-inclusive one and
// the other way round at the model's rate), then all are written in one
// posting bracket, so Esc, a failed write or a killed process leaves every
// model as it was.

#include "lib/documenti/base/variazione_prezzi.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

// The target: "normale" (PREZZO), "ivato" (PREZZOLOR), "costo ultimo" (COSTO).
enum class Listino_mezzo { Normale = 1, Ivato = 2, Costo_ultimo = 3 };
// The source by its index: PREZZO, PREZZOLOR, COSTO, COSTOMEDIO, COSTO_OLD,
// COSTO_ORD; "" out of range.
const char *Campo_origine_mezzo(int origine);

struct Esito_variazione_mezzi
{
    bool abbandonato = false; // Esc and Yes: the models counted were changed
    bool errore = false;      // the journal or a write failed: nothing changed
    QString testo_errore;
    int variati = 0;
    // Models left as they were because their VAT code has no rate: "code
    // (VAT code)".
    QStringList senza_aliquota;
};

struct Richiesta_variazione_mezzi
{
    Listino_mezzo bersaglio = Listino_mezzo::Normale;
    int origine = 0;
    Variazione_prezzo variazione{};
    // The Esc question's caption, the status while it computes and writes.
    QString titolo, stato, domanda;
};

Esito_variazione_mezzi Varia_listino_mezzi(Tabella &mezzi, Tabella &tab_iva, const std::vector<uint32_t> &record,
                                           const Richiesta_variazione_mezzi &r, Avanzamento *avanzamento);

} // namespace vorn
