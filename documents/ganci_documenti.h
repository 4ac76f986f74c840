#pragma once
// Puts the dialogs of this folder into the hooks of the shared library's
// registry (lib/ganci.h): the receipt payment dialog. Called by the
// program's installation of the hooks and by the tests that link these forms.

namespace vorn {

struct Ganci_libreria;

void Installa_ganci_documenti(Ganci_libreria &ganci);

} // namespace vorn
