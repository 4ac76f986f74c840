#pragma once
// The program's clock: today for every date a form proposes, compares or
// records, and the moment (today at the time of day) where a time is
// recorded: the system's, or a date fixed by a test so that a form, its
// log and its test agree.

#include <QDate>
#include <QDateTime>

namespace vorn {

QDate Oggi();
// Today (Oggi) at the system's time of day.
QDateTime Adesso();
// A null date goes back to the system clock.
void Imposta_oggi(const QDate &data);

} // namespace vorn
