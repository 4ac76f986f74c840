#pragma once
// A label that reports a left click while enabled (the calendar's days,
// "Oggi" links).

#include <QLabel>

#include <functional>

namespace vorn::ui {

class ClickLabel : public QLabel
{
public:
    ClickLabel(QWidget *parent, std::function<void()> click);

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    std::function<void()> m_click;
};

} // namespace vorn::ui
