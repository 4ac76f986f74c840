/*
 * Runs the comment list through the registered hook on a scratch parameter set holding just the
 * code, then trims the texts and overwrites the caller's set after a choice.
 */
#include "lib/anagrafiche/commenti.h"

#include "lib/ganci.h"
#include "lib/liste/liste.h"

#include <QDebug>

namespace vorn {

bool Apri_lista_commenti(Parametri_lista_commenti &commento)
{
    Parametri_lista_commenti p{.codice = commento.codice};
    const auto &gancio = Ganci_lib().liste.commenti;
    if (!gancio)
        qWarning("Lista non registrata");
    if (!gancio || gancio(p) < 1)
        return false;
    p.desc = p.desc.trimmed();
    p.desc1 = p.desc1.trimmed();
    p.desc2 = p.desc2.trimmed();
    p.aliquota = p.aliquota.trimmed();
    commento = p;
    return true;
}

} // namespace vorn
