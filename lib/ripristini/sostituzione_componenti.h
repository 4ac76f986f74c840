#pragma once
// One component replaced by another in chosen bill-of-materials rows, the
// caller holding ARTCOM whole: each row is read again under the lock and
// only those still naming the component (trimmed, upper case) are
// rewritten, all in one posting bracket, so Esc, a failed write or a killed
// process leaves every row as it was or every one replaced.

#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

struct Esito_sostituzione_componenti
{
    bool abbandonato = false;
    bool errore = false;
    QString testo_errore;
    int sostituiti = 0;
};

struct Richiesta_sostituzione_componenti
{
    std::vector<uint32_t> righe; // ARTCOM records
    QString vecchio, nuovo;      // trimmed, upper case
    QString titolo, stato, domanda;
};

Esito_sostituzione_componenti Sostituisci_componente(Tabella &artcom, const Richiesta_sostituzione_componenti &r,
                                                     Avanzamento *avanzamento);

} // namespace vorn
