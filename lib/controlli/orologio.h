#pragma once
// Today's date for the forms that default to it: the system's, or a date
// fixed by a test so that runs are reproducible.

#include <QDate>

namespace vorn {

QDate Oggi();
// A null date goes back to the system clock.
void Imposta_oggi(const QDate &data);

} // namespace vorn
