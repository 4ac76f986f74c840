#include "lib/anagrafiche/email_anagrafica.h"

#include "lib/archivi/archivi.h"

namespace vorn {

QString Email_anagrafica::Testo() const
{
    // An address without a contact (EMAIL, EMAILPEC) keeps the empty
    // brackets, so every item of the menu reads the same way.
    if (!con_contatto)
        return indirizzo + QStringLiteral("  < >");
    return indirizzo + QStringLiteral("  < ") + contatto + QStringLiteral(" >");
}

std::vector<Email_anagrafica> Email_di_anagrafica(Tabella &t, bool cliente, bool pec)
{
    std::vector<Email_anagrafica> elenco;
    if (t.Eof())
        return elenco;
    t.Go(t.RecNo()); // as stored now, another workstation may have changed it
    if (t.IsDeleted())
        return elenco;
    auto campo = [&t](const char *nome) { return t.FieldNum(nome) > 0 ? t.GetTrimString(nome) : QString(); };
    auto aggiungi = [&](const char *indirizzo, const char *contatto) {
        const QString a = campo(indirizzo);
        if (!a.isEmpty())
            elenco.push_back({a, contatto ? campo(contatto) : QString(), contatto != nullptr});
    };
    aggiungi("EMAIL", nullptr);
    if (cliente) {
        aggiungi("EMAILFT", "CORTESEFT");
        aggiungi("EMAILEC", "CORTESEEC");
        aggiungi("EMAILPR", "CORTESEPR");
        if (pec)
            aggiungi("EMAILPEC", nullptr);
    } else {
        aggiungi("RAP_EMA", "RAP_NOM");
    }
    return elenco;
}

Testi_email_anagrafica Testi_email(bool cliente)
{
    if (cliente)
        return {QStringLiteral("Email Cliente"),
                QStringLiteral("ATTENZIONE !\n\nNessuna Email specificata in Anagrafica.")};
    return {QStringLiteral("Email Fornitore"),
            QStringLiteral("ATTENZIONE !\n\nNessuna Email specificata in anagrafica Fornitore.")};
}

} // namespace vorn
