/*
 * Reads the stored password of an agent's record and compares typed text with it; the confirmation
 * window gets that comparison as a callback. Each check reads the table again and moves it to the
 * record.
 */
#include "lib/anagrafiche/password_agente.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/password_amministratore.h"

namespace vorn {

namespace {

// A record out of range or deleted gives an empty string, which the callers treat as no password.
QString valore_salvato(Tabella &agenti, uint32_t record)
{
    agenti.Refresh();
    if (record == 0 || record > agenti.RecCount())
        return {};
    agenti.Go(record);
    return agenti.IsDeleted() ? QString() : agenti.GetTrimString("PSWAGE");
}

} // namespace

bool Agente_con_password(Tabella &agenti, uint32_t record)
{
    return !valore_salvato(agenti, record).isEmpty();
}

bool Conferma_agente_password(Tabella &agenti, uint32_t record)
{
    agenti.Go(record);
    return Conferma_password_agente(agenti.GetTrimString("NOMINATIVO"), [&agenti, record](const QString &digitata) {
        return Verifica_password_agente(agenti, record, digitata);
    });
}

bool Verifica_password_agente(Tabella &agenti, uint32_t record, const QString &digitata)
{
    const QString salvato = valore_salvato(agenti, record);
    const QString d = digitata.trimmed();
    if (salvato.isEmpty() || d.isEmpty())
        return false;
    // "Abc" is tried as "Abc", "ABC" and "abc", so a stored "aBc" matches only when typed exactly
    // so.
    for (const QString &forma : {d, d.toUpper(), d.toLower()})
        if (Password_salvata_corrisponde(salvato, forma, Forma_password::Chiaro))
            return true;
    return false;
}

} // namespace vorn
