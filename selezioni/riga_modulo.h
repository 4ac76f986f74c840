#pragma once
// A row of a form layout: its caption and the controls side by side, the
// rest of the row left empty.

#include <QString>

#include <initializer_list>

class QFormLayout;
class QWidget;

namespace vorn {

void Riga_modulo(QFormLayout *modulo, const QString &titolo, std::initializer_list<QWidget *> controlli);

} // namespace vorn
