#pragma once
// Puts the forms of this folder into the hooks of the shared library's
// registry (lib/ganci.h): the lookup lists, the document lists of every
// kind and the accounts list. Called by the program's installation of the
// hooks and by the tests that link these forms.

namespace vorn {

struct Ganci_libreria;

void Installa_ganci_liste(Ganci_libreria &ganci);

} // namespace vorn
