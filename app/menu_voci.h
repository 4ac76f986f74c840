#pragma once
// The main menu bar as data: top menus, submenus, separators and items in
// menu order. Item names are data (the users' hidden-item lists hold them).

namespace vorn {

struct Voce_menu
{
    int livello; // 0 top menu, 1 its entries, 2 entries of a submenu ...
    enum Tipo { Menu, Separatore, Voce } tipo;
    const char16_t *nome;    // component name, e.g. "gesfat"
    const char16_t *caption; // exact caption, blanks included
    const char16_t *classe;  // form class opened, "" for none
    const char16_t *azione;  // action bound to the item or run by the side bar
};

extern const Voce_menu kVoci_menu[];
extern const int kNumero_voci_menu;

} // namespace vorn
