/*
 * Builds the customer panel's three text lines from the record the table stands on, reading
 * without moving it.
 */
#include "documents/dati_cliente_documento.h"

#include "platform/table/table.h"

#include <QStringList>

namespace vorn {

namespace {

// Joins the trimmed non-blank parts, so no separator is left dangling: "Via Roma 1", " " and
// "Torino" with " - " give "Via Roma 1 - Torino", and all blanks give an empty string.
QString unisci(const QStringList &parti, const QString &sep)
{
    QStringList v;
    for (const QString &p : parti)
        if (!p.trimmed().isEmpty())
            v << p.trimmed();
    return v.join(sep);
}

} // namespace

Righe_cliente Righe_dati_cliente(const Table &c)
{
    Righe_cliente r;
    r.ragione = unisci({c.GetTrimString("RAG_SOC"), c.GetTrimString("DE_AGG1"), c.GetTrimString("DE_AGG2")},
                       QStringLiteral(" "));
    r.indirizzo = unisci({c.GetTrimString("INDIRIZZO"), c.GetTrimString("CAP"), c.GetTrimString("LOCALITA"),
                          c.GetTrimString("PROVINCIA")},
                         QStringLiteral(" - "));
    // Not done with unisci: the prefix would make a blank number count as filled.
    QStringList tel;
    for (auto [campo, prefisso] : {std::pair{"TELUFF", "Tel. "}, std::pair{"TELEFONO", "Tel. "},
                                   std::pair{"CELLULARE", "Cell. "}, std::pair{"TELEFAX", "Fax "}})
        if (!c.GetTrimString(campo).isEmpty())
            tel << QString::fromLatin1(prefisso) + c.GetTrimString(campo);
    r.telefoni = tel.join(QStringLiteral(" - "));
    return r;
}

} // namespace vorn
