#pragma once
// Program-wide input rules, kept in one application event filter:
//  - F1 pressed anywhere calls the help hook with the active window (the
//    key itself still reaches its control);
//  - the mouse wheel does nothing while the focus is in a grid whose record
//    is being edited, so it never moves off that record.

#include <functional>

class QWidget;

namespace vorn::ui {

// Installs the filter once; later calls do nothing.
void installAppHooks();
// Runs on F1 with the active window (never null); empty = no help.
void setHelpHook(std::function<void(QWidget *window)> hook);

} // namespace vorn::ui
