#pragma once
// The rows of a statistics grid as the user reads them, groups first and
// their rows indented: "text: field field ..." (trailing blanks dropped);
// and a footer's text.

#include "selezioni/lista_selezione.h"
#include "selezioni/lista_stampa.h"

#include "platform/ui/grid.h"

#include <QStringList>

#include <vector>

namespace vorn::test {

inline QStringList Righe_griglia(Lista_stampa &f, const std::vector<const char *> &campi, const QModelIndex &padre = {},
                                 const QString &rientro = {})
{
    QStringList r;
    ui::GridModel &m = *f.Lista()->griglia->gridModel();
    for (int i = 0; i < m.rowCount(padre); ++i) {
        const QModelIndex x = m.index(i, 0, padre);
        QString t = rientro + x.data().toString() + QStringLiteral(":");
        for (const char *c : campi)
            t += QLatin1Char(' ') + m.index(i, m.columnIndex(QString::fromLatin1(c)), padre).data().toString();
        while (t.endsWith(u' '))
            t.chop(1);
        r << t;
        r << Righe_griglia(f, campi, x, rientro + QStringLiteral("  "));
    }
    return r;
}

inline QString Piede_griglia(Lista_stampa &f, const char *campo)
{
    return f.Lista()->griglia->footerText(f.Lista()->griglia->gridModel()->columnIndex(QString::fromLatin1(campo)));
}

} // namespace vorn::test
