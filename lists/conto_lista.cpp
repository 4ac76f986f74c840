/*
 * Looks up an account by its two codes and turns the record into cell text, giving empty text when
 * there is none.
 */
#include "lists/conto_lista.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "platform/table/table_error.h"

namespace vorn {

QString Testo_conto_lista(Tabella &conti, int mmcc, int ssss, const std::function<QString(const Tabella &)> &testo)
{
    if (mmcc <= 0 || ssss <= 0)
        return {};
    try {
        conti.Refresh();
        conti.SetOrder(1);
        // Both codes are compared again after the seek, so testo only sees the exact account.
        if (!conti.Seek(Chiave_conto(mmcc, ssss)) || conti.GetInteger("MMCC") != mmcc ||
            conti.GetInteger("SSSS") != ssss)
            return {};
        return testo(conti);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
        return {};
    }
}

QString Prima_riga_aggiuntiva(const Tabella &conti)
{
    // ABC becomes ABC plus one blank, while an empty field ends up empty, as the added blank is
    // stripped too.
    QString agg1 = conti.GetTrimString("DE_AGG1") + u' ';
    while (agg1.startsWith(u' '))
        agg1.remove(0, 1);
    return agg1;
}

} // namespace vorn
