/*
 * Turns the outcome of the usage lookup into a yes or no for the caller, showing the caller's
 * message only when the code is in use.
 */
#include "masterdata/uso_codici.h"

#include "lib/anagrafiche/uso_codici.h"
#include "lib/interfaccia/messaggi.h"

namespace vorn {

bool Uso_codice_consentito(const QString &tabella, const QString &campo, const QString &codice,
                           const QString &messaggio)
{
    switch (Uso_codice(tabella, campo, codice)) {
    case Esito_uso::Libero:
        return true;
    case Esito_uso::Usato:
        Mostra_messaggio(messaggio);
        return false;
    // Refuses without showing the message.
    case Esito_uso::Errore:
        return false;
    }
    return false;
}

} // namespace vorn
