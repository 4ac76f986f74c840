/*
 * Lays a caption and its controls in one form row; the final stretch keeps the controls packed
 * together.
 */
#include "selezioni/riga_modulo.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace vorn {

void Riga_modulo(QFormLayout *modulo, const QString &titolo, std::initializer_list<QWidget *> controlli)
{
    auto *h = new QHBoxLayout();
    for (QWidget *c : controlli)
        h->addWidget(c);
    h->addStretch();
    modulo->addRow(titolo, h);
}

} // namespace vorn
