// Menu handlers of the archive administration forms.
#include "app/u_menu.h"

namespace vorn {

void Registra_form_browser(TFM_MENU &)
{
}

} // namespace vorn
