/*
 * Seeks the line's VAT code in the VAT table and shows a warning when its split payment flag
 * differs from the customer's; an empty or unknown code, or one whose rate is not above 0, gives
 * no warning.
 */
#include "lib/vendite/avviso_split_payment.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"

namespace vorn {

bool Avviso_split_payment_iva(Tabella &tab_iva, const QString &codice, bool split_cliente)
{
    // Looked up silently: an unknown code is the column's own business.
    const QString cercato = codice.trimmed().toUpper();
    if (cercato.isEmpty())
        return false;
    tab_iva.Refresh();
    tab_iva.SetOrder(1);
    // The CODICE found is compared in full, so a match on part of the key does not count.
    if (!tab_iva.Seek(cercato) || tab_iva.GetTrimString("CODICE").toUpper() != cercato ||
        tab_iva.GetDouble("ALIQUOTA") <= 0)
        return false;
    const bool split_codice = tab_iva.GetInteger("IVANO") == 1;
    if (split_codice == split_cliente)
        return false;
    auto si_no = [](bool v) { return v ? QStringLiteral("SI") : QStringLiteral("NO"); };
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCLIENTE Split Payment : ") + si_no(split_cliente) +
                     QStringLiteral("\nCODICE IVA Split Payment : ") + si_no(split_codice) +
                     QStringLiteral("\n\nIncongruenza tra Cliente e Codice IVA"));
    return true;
}

} // namespace vorn
