/*
 * Turns the current record of a table into print values, one for each requested name and in the
 * order requested, after looking up the field's type.
 */
#include "finance/valori_stampa.h"

#include "lib/archivi/archivi.h"
#include "platform/table/expr.h"
#include "platform/table/fields.h"

#include <QDate>
#include <QString>

namespace vorn {

std::vector<XValue> Valori_stampa(Tabella &t, std::span<const char *const> campi)
{
    // The record is read where it stands; moving through the table is left to the caller.
    std::vector<XValue> v;
    for (const char *c : campi) {
        char tipo = 'C';
        for (const DbfField &f : t.Fields())
            if (f.name == c)
                tipo = f.type;
        if (tipo == 'N')
            v.push_back(XValue::number(t.GetDouble(c)));
        else if (tipo == 'D')
            v.push_back(t.GetDate(c).isValid() ? XValue::date(t.GetDate(c)) : XValue::text(QString()));
        else
            v.push_back(XValue::text(t.GetTrimString(c)));
    }
    return v;
}

} // namespace vorn
