#pragma once
// The demo shop's calendar: it is open Monday to Saturday, closed on New
// Year's Day and at Christmas, and nothing it records is dated after the
// demo's today (the program's clock).

#include "lib/controlli/orologio.h"

#include <QDate>

#include <algorithm>

namespace vorn::demo {

inline bool Giorno_apertura_demo(const QDate &d)
{
    return d.isValid() && d.dayOfWeek() != Qt::Sunday && !(d.month() == 1 && d.day() == 1) &&
           !(d.month() == 12 && (d.day() == 25 || d.day() == 26));
}

// The day a record planned on d takes: d itself, or today when d is later;
// a closed day becomes the next open one of its month up to today, else the
// last open one before it in its year; today when there is none (the demo
// made on New Year's Day).
inline QDate Giorno_lavoro_demo(const QDate &d)
{
    const QDate oggi = Oggi();
    const QDate x = std::min(d, oggi);
    for (QDate g = x; g.month() == x.month() && g <= oggi; g = g.addDays(1))
        if (Giorno_apertura_demo(g))
            return g;
    for (QDate g = x.addDays(-1); g.year() == x.year(); g = g.addDays(-1))
        if (Giorno_apertura_demo(g))
            return g;
    return oggi;
}

// The month of the year is today's: its days after today are still to come.
inline bool Mese_corrente_demo(int anno, int mese)
{
    const QDate oggi = Oggi();
    return oggi.year() == anno && oggi.month() == mese;
}

} // namespace vorn::demo
