#include "lists/registra_liste.h"

#include "lib/liste.h"

namespace vorn {

void Registra_liste()
{
    Ganci_liste &g = Ganci_delle_liste();
    (void)g;
}

} // namespace vorn
