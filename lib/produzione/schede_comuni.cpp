#include "lib/produzione/schede_comuni.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"

namespace vorn {

int Causale_scheda(Tabella &causali, int codice, const char *tipo)
{
    if (codice < 1 || uint32_t(codice) > causali.RecCount())
        return 0;
    causali.Go(uint32_t(codice));
    if (causali.IsDeleted())
        return 0;
    return causali.GetTrimString("TIPO").toUpper() == QLatin1String(tipo) && causali.GetTrimString("CLI_FOR").isEmpty()
               ? codice
               : 0;
}

bool Scheda_libera(bool bloccata_altrove)
{
    if (!bloccata_altrove)
        return true;
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Scheda in uso da altro utente."));
    return false;
}

} // namespace vorn
