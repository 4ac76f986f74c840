/*
 * Asks for the administrator's password and, once it is accepted, releases the forbidden rights
 * among those the caller points to.
 */
#include "lib/interfaccia/abilita_modifiche.h"

#include "lib/interfaccia/password_amministratore.h"

#include <QString>

namespace vorn {

bool Abilita_modifiche(std::initializer_list<int *> diritti)
{
    if (!Richiesta_password_amministratore(QString(),
                                           QStringLiteral("ATTENZIONE !\n\nPer attivare la possibilità di modificare "
                                                          "alcuni dati\nbisogna inputare la password."),
                                           PSW_AMMINISTRATORE, QString()))
        return false;
    // Only a 1 becomes 2; other values stay as they are, so a second call changes nothing more.
    // The pointers are followed unchecked and must not be null.
    for (int *d : diritti)
        if (*d == 1)
            *d = 2;
    return true;
}

} // namespace vorn
