#pragma once
// Program-wide input rules, kept in one application event filter:
//  - F1 pressed anywhere calls the help hook with the active window (the
//    key itself still reaches its control);
//  - the mouse wheel does nothing while the focus is in a grid whose record
//    is being edited, so it never moves off that record.
//
// The hooks of the form framework (what the program plugs into it) are
// kept in one registry, filled once by the program at start-up.

#include <functional>

class QWidget;

namespace vorn::ui {

struct AppHooks
{
    // Runs on F1 with the active window (never null); empty = no help.
    std::function<void(QWidget *window)> help;
};

// The program-wide registry.
AppHooks &appHooks();

// Installs the filter once; later calls do nothing until it is removed.
void installAppHooks();
void removeAppHooks();

} // namespace vorn::ui
