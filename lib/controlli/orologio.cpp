#include "lib/controlli/orologio.h"

namespace vorn {

namespace {

QDate &oggiFissato()
{
    static QDate d;
    return d;
}

} // namespace

QDate Oggi()
{
    return oggiFissato().isValid() ? oggiFissato() : QDate::currentDate();
}

void Imposta_oggi(const QDate &data)
{
    oggiFissato() = data;
}

} // namespace vorn
