#include "lib/produzione/schede_comuni.h"

#include "lib/archivi/archivi.h"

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

} // namespace vorn
