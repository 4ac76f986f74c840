#pragma once
// Each record of a work table as "FIELD=value" of its non-empty fields, in
// the table's order; dates as dd.mm.yyyy.

#include "lib/archivi/archivi.h"

#include <QStringList>

namespace vorn::test {

inline QStringList righe(Tabella &t)
{
    QStringList v;
    for (t.GoTop(); !t.Eof(); t.Skip()) {
        QStringList campi;
        for (int i = 1; i <= t.FieldCount(); ++i) {
            const std::string nome = t.FieldName(i).toStdString();
            const QString s =
                t.FieldType(i) == 'D' ? t.GetDate(nome).toString(QStringLiteral("dd.MM.yyyy")) : t.GetTrimString(nome);
            if (s.isEmpty() || (t.FieldType(i) == 'N' && t.GetDouble(nome) == 0))
                continue;
            campi << t.FieldName(i) + u'=' + (t.FieldType(i) == 'N' ? QString::number(t.GetDouble(nome)) : s);
        }
        v << campi.join(u' ');
    }
    return v;
}

} // namespace vorn::test
