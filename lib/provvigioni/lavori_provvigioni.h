#pragma once
// The work tables of the commission statement in Area_comune_2, private to
// the workstation and opened exclusively:
//   __AGESOK  one row per document (Documento_provvigione), index on
//             NOMINATIVO (the agent's name text, padded to 40);
//   _TOTAGE   one row per agent: AGETOT's fields, CODICE, NOMINATIVO,
//             NOMECODI, SELEZIONA, PAGATO, OKREPORT, PUNTAAGE, EMAIL, PUNTA,
//             ELIMINATO; index on UPPER(NOMECODI);
//   _TOTAME   one row per consolidated month of the year: AGETOT's fields,
//             CODICE, NOMINATIVO, NUMMESE, DESCMESE, PUNTA (the AGETOT
//             record), ELIMINATO; index on UPPER(NOMINATIVO);
//   _TOTRIE   the same rows, index on STR(ANNO,4)+NUMMESE+UPPER(NOMINATIVO);
//   _AGESCA   one row per overdue item (Scaduto_agente), index on
//             NOMINATIVO+GRUPPO+DTOS(SCADENZA)+DTOS(DATADOC).

#include "lib/provvigioni/calcolo_provvigioni.h"
#include "lib/provvigioni/scaduto_provvigioni.h"

#include "lib/archivi/archivi.h"

namespace vorn {

struct Lavori_provvigioni
{
    Tabella dettaglio{QStringLiteral("__AGESTR")};
    Tabella agenti{QStringLiteral("_TOTAGE")}, mesi{QStringLiteral("_TOTAME")}, riepilogo{QStringLiteral("_TOTRIE")};
    Tabella scaduto{QStringLiteral("_AGESCA")};
    // Creates and opens the four (agetot open); false: shown.
    bool Apri(const Tabella &agetot);
    void Chiudi();
    void Svuota();
    // The result into the emptied tables.
    void Scrivi(const Risultato_provvigioni &r);
    void Scrivi_scaduto(const std::vector<Scaduto_agente> &righe);
};

// The name text padded to 40, the key of an agent's rows.
QString Chiave_agente_provvigioni(const QString &nomecodi);

// The AGETOT figures of the current row of _TOTAGE.
Periodo_provvigioni Periodo_da_riga(const Tabella &riga);

} // namespace vorn
