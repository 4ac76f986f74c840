#pragma once
// The frame a window manager draws around a window, for placing windows
// before it is drawn. A window not framed yet is placed by its client area
// (the window manager then draws the title bar above it): keepOnScreen
// places it with the frame it will get, so that its title bar and bottom
// edge stay on the screen.

#include <QMargins>
#include <QSize>

class QWidget;

namespace vorn::ui {

// What the frame adds to the window's size: the one drawn, or for a
// window not framed yet on a platform that frames windows, a title bar and
// borders.
QSize expectedFrame(const QWidget *window);
// The frame's width on each side: the one drawn (as the window system tells
// it, also while the widget's own frame geometry is not updated yet), else
// the expected one (a title bar above, borders around; none offscreen).
QMargins frameMargins(const QWidget *window);
// keepOnScreen with the frame given: drawn (the window's position is its
// frame's) or expected (the window is placed by its client area).
void keepOnScreenFramed(QWidget *window, bool fit, QSize frame, bool drawn);

} // namespace vorn::ui
