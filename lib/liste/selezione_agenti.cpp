/*
 * Applies one agent selection in two ways, as conditions added to an SQL statement and as a test
 * on the current record of an open table. The name range and the active test appear in both, so a
 * change to one has to be matched in the other.
 */
#include "lib/liste/selezione_agenti.h"

#include "lib/archivi/archivi.h"
#include "lib/sql/condizioni_sql.h"

namespace vorn {

void Condizioni_agenti(Condizioni_sql &c, const Valori_selezione_agenti &v, const QString &alias)
{
    // Without an alias the field names stay bare; "TAGE" gives "TAGE.NOMINATIVO".
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    c.Intervallo_testi_chiuso(p + QStringLiteral("NOMINATIVO"), v.da.trimmed(), v.a.trimmed(), true);
    if (v.solo_attivi)
        c.Fissa(p + QStringLiteral("ATTIVO <> 1"));
}

bool Agente_selezionato(const Tabella &agenti, const Valori_selezione_agenti &v)
{
    if (agenti.Eof() || agenti.IsDeleted())
        return false;
    const QString nome = agenti.GetTrimString("NOMINATIVO").toUpper();
    if (nome < v.da.trimmed().toUpper() || nome > v.a.trimmed().toUpper())
        return false;
    return !v.solo_attivi || agenti.GetInteger("ATTIVO") != 1;
}

std::vector<int> Agenti_selezionati(Tabella &agenti, const Valori_selezione_agenti &v)
{
    std::vector<int> codici;
    agenti.Refresh();
    agenti.SetOrder(1);
    for (agenti.GoTop(); !agenti.Eof(); agenti.Skip())
        if (Agente_selezionato(agenti, v))
            codici.push_back(int(agenti.RecNo()));
    return codici;
}

} // namespace vorn
