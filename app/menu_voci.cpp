// The main menu bar, in menu order: the entries are app/menu_voci.tsv.
#include "app/menu_voci.h"

namespace vorn {

const Voce_menu kVoci_menu[] = {
#include "app/menu_voci_tabella.inc"
};
const int kNumero_voci_menu = int(sizeof(kVoci_menu) / sizeof(kVoci_menu[0]));

} // namespace vorn
