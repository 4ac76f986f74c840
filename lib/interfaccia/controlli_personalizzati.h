#pragma once
// Checks a firm adds to the save of a form without a new release: the ini
// file CONTROLLI/<file>.ini of the program folder lists, in one section,
// key = a control of the form (ED_, AE_, ME_, CB_), value = an xBase
// condition on the values of the form's controls, "||", the warning. A
// control's value stands in the condition as its name in angle brackets; it
// goes into the evaluation as a bound value, never as expression text. A
// warning holding "@@" asks whether to save all the same; otherwise the
// check blocks the save. Checks of disabled controls do not apply.

#include <QString>

class QWidget;

namespace vorn {

// True when the form may save. The first check whose condition holds ends
// the processing. A condition the evaluator refuses is reported (file and
// control named) and left out; the others still apply.
bool Controlli_personalizzati(QWidget *form, const QString &file, const QString &sezione);

} // namespace vorn
