/*
 * Finds the record of a code in the table its type letter stands for, giving 0 for a blank code or
 * any other type.
 */
#include "lib/documenti/archivi_documento_cliente.h"

#include "lib/liste/ricerche.h"

#include <algorithm>

namespace vorn {

uint32_t Archivi_documento_cliente::cercaCodice(const QString &tipo, const QString &codice)
{
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty())
        return 0;
    // max turns a negative result into 0, which the unsigned cast would otherwise make a huge
    // record number.
    if (tipo == u"A")
        return uint32_t(std::max(0, Trova_articolo(c, articoli)));
    if (tipo == u"V") {
        Articolo_vario_cercato vario{.codice = c, .artvar = &artvar};
        return uint32_t(std::max(0, Cerca_articolo_vario(vario)));
    }
    if (tipo == u"M") {
        mezzi.Refresh();
        mezzi.SetOrder(1);
        return mezzi.Seek(c) ? mezzi.RecNo() : 0;
    }
    return 0;
}

} // namespace vorn
