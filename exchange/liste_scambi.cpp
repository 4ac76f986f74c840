/*
 * Opens the payment terms as a two-column list and reports a choice only when the table ends on a
 * record.
 */
#include "exchange/liste_scambi.h"

#include "lib/archivi/archivi.h"
#include "lib/liste/liste.h"

namespace vorn {

bool Lista_pagamenti_scambi(Tabella &condpag)
{
    // The code shown is RecNo() itself, not a field, so a caller takes the choice from the table's
    // position.
    return Apri_lista(condpag, {.titolo = QStringLiteral("Tipo pagamento"),
                                .colonne = {{.campo = QStringLiteral("RECNO"),
                                             .didascalia = QStringLiteral("Codice"),
                                             .larghezza = 70,
                                             .calcolo = [](Tabella &t) { return QString::number(t.RecNo()); }},
                                            {.campo = QStringLiteral("PAGAMENTO"),
                                             .didascalia = QStringLiteral("Descrizione"),
                                             .larghezza = 300}}}) &&
           !condpag.Eof();
}

} // namespace vorn
