// Menu handlers of the archive administration forms.
#include "app/u_menu.h"

namespace vorn {

void Registra_form_archivi(TFM_MENU &)
{
}

} // namespace vorn
