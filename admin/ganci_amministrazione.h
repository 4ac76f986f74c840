#pragma once
// The hooks through which the archive administration reaches the program
// above it: one registry, filled once at start-up by the program
// (app/ganci_programma.h). A hook not installed does nothing.

#include <functional>

namespace vorn {

class Tabella;

struct Ganci_amministrazione
{
    // After the company table (DITTA) was saved in the browser's record
    // editor: the program refreshes its company data.
    std::function<void(Tabella &ditta)> ditta_salvata;
};

// The program-wide registry.
Ganci_amministrazione &Ganci_admin();

} // namespace vorn
