#pragma once
// " Abilita" of the document forms: after the administrator's password
// the user's forbidden rights (1) are released (2) for the document on
// screen; every reset of the form turns a 2 back into 1.

#include <initializer_list>

namespace vorn {

// False when the password was not given (nothing changes).
bool Abilita_modifiche(std::initializer_list<int *> diritti);

} // namespace vorn
