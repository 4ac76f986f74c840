/*
 * One static date, reached through oggiFissato, replaces the system date in Oggi and Adesso while
 * it is valid; Adesso keeps the system's time.
 */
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

QDateTime Adesso()
{
    const QDateTime ora = QDateTime::currentDateTime();
    return oggiFissato().isValid() ? QDateTime(oggiFissato(), ora.time()) : ora;
}

void Imposta_oggi(const QDate &data)
{
    oggiFissato() = data;
}

} // namespace vorn
