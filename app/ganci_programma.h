#pragma once
// The program's hooks. Each library that reaches the code above it through
// hooks keeps them in one registry; the program fills each registry with
// one call from main (the shared library's before the login, the form
// framework's after it), and the tests through their shared fixture.
//
// The program's own registry holds what it replaces only in tests.

#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vorn {

struct Ganci_libreria;
struct Ganci_amministrazione;

struct Ganci_programma
{
    // Starts an outside program (update, remote assistance); true when
    // started. Not installed: Avvia_programma_esterno (app/aggiornamento.h).
    std::function<bool(const QString &programma, const QStringList &argomenti)> avvio_programma;
};

// The program-wide registry.
Ganci_programma &Ganci_app();

// The shared library's: the lists of lists/, the cash dialog of documents/,
// the picture window and the browser of app/, the lock window.
void Installa_ganci_lib(Ganci_libreria &ganci);
// The archive administration's: saving the company in the browser refreshes
// the program's company data, the menu's status bar and the companies list.
void Installa_ganci_admin(Ganci_amministrazione &ganci);
// The program's own.
void Installa_ganci_app(Ganci_programma &ganci);
// The form framework's: help notes on F1 (with the program's input filter).
void Installa_ganci_interfaccia(ui::AppHooks &ganci);

} // namespace vorn
