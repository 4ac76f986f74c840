/*
 * Only asks, with the wording that reverses the state on display; any text other than exactly "S",
 * blank or lowercase included, gets the "attivare" question.
 */
#include "reports/comune/conferma_arrivato.h"

#include "lib/interfaccia/messaggi.h"

namespace vorn {

bool Conferma_arrivato(const QString &mostrato)
{
    const QString domanda = mostrato == u"S" ? QStringLiteral("ATTENZIONE !\n\nSi vuole disattivare la voce ARRIVATO ?")
                                             : QStringLiteral("ATTENZIONE !\n\nSi vuole attivare la voce ARRIVATO ?");
    return Chiedi_conferma(domanda, QStringLiteral(" Modifica stato Arrivato "), 292) == Si;
}

} // namespace vorn
