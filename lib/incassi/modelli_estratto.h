#pragma once
// The report templates of the statements and the payment reminders: the
// models area's file (never a "PER_" copy) or, when it lacks one, the
// layout shipped with the program.

#include <QString>

namespace vorn::report {
class Report;
}

namespace vorn {

// True when a file of the models area was loaded; false when the built-in
// layout stands.
bool Carica_modello_estratto(report::Report &report, const QString &nome);

} // namespace vorn
