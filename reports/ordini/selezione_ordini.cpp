/*
 * Opens the tables of an order list for fast reading and checks its date period, each reporting
 * success as a bool.
 */
#include "reports/ordini/selezione_ordini.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"

namespace vorn {

bool Apri_archivi_veloci(const std::vector<Tabella *> &tabelle, Tabella &catalogo)
{
    if (!Apri_archivi(false, tabelle, {}, catalogo, true))
        return false;
    for (Tabella *t : tabelle)
        t->Imposta_modo_veloce(true);
    return true;
}

bool Periodo_ordini_valido(ui::DateEdit *da, ui::DateEdit *a)
{
    const QDate inizio = da->date(), fine = a->date().isValid() ? a->date() : QDate(2099, 12, 31);
    // A start without a valid date passes, and equal dates make a period of one day.
    if (inizio.isValid() && inizio > fine) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        da->setFocus();
        return false;
    }
    return true;
}

} // namespace vorn
