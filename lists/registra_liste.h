#pragma once
// Installs the lookup-list forms of this library into the hooks of the
// shared library's openers (lib/liste.h). Called once by the program's
// start-up and by the test fixtures, before any list is opened.

namespace vorn {

void Registra_liste();

} // namespace vorn
