/*
 * Runs a stored callback, if there is one, when an enabled label is pressed with the left button.
 */
#include "platform/ui/click_label.h"

#include <QMouseEvent>

namespace vorn::ui {

ClickLabel::ClickLabel(QWidget *parent, std::function<void()> click) : QLabel(parent), m_click(std::move(click)) {}

void ClickLabel::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && isEnabled() && m_click)
        m_click();
    QLabel::mousePressEvent(e);
}

} // namespace vorn::ui
