#pragma once
// The hooks in the tests. Before its first test an executable installs in
// every registry what it links, as the program does: with app/ the
// program's own installation, else the forms of lists/ and documents/ into
// the shared library's registry. After every test the registries are put
// back as they were before it (test_main.cpp), so a test or its fixture
// replaces a hook by plain assignment and never restores it by hand.
//
// VORN_CON_<LIBRARY> comes from the build (vorn_linked_definitions).

#include "platform/ui/app_hooks.h"

#include <vorn_con.h>

#if VORN_CON_LIB
#include "lib/ganci.h"
#endif
#if VORN_CON_ADMIN
#include "admin/ganci_amministrazione.h"
#endif
#if VORN_CON_APP
#include "app/ganci_programma.h"
#else
#if VORN_CON_LISTS
#include "lists/ganci_liste.h"
#endif
#if VORN_CON_DOCUMENTS
#include "documents/ganci_documenti.h"
#endif
#endif

namespace vorn::test {

inline void Installa_ganci_collegati()
{
#if VORN_CON_APP
    Installa_ganci_lib(Ganci_lib());
    Installa_ganci_admin(Ganci_admin());
    Installa_ganci_app(Ganci_app());
    Installa_ganci_interfaccia(ui::appHooks());
#else
#if VORN_CON_LISTS
    Installa_ganci_liste(Ganci_lib());
#endif
#if VORN_CON_DOCUMENTS
    Installa_ganci_documenti(Ganci_lib());
#endif
#endif
}

// Every registry of the executable as it stands, put back on destruction.
class Ganci_salvati
{
public:
    Ganci_salvati()
        : m_interfaccia(ui::appHooks())
#if VORN_CON_LIB
          ,
          m_lib(Ganci_lib())
#endif
#if VORN_CON_ADMIN
          ,
          m_admin(Ganci_admin())
#endif
#if VORN_CON_APP
          ,
          m_app(Ganci_app())
#endif
    {
    }
    ~Ganci_salvati()
    {
        ui::appHooks() = m_interfaccia;
#if VORN_CON_LIB
        Ganci_lib() = m_lib;
#endif
#if VORN_CON_ADMIN
        Ganci_admin() = m_admin;
#endif
#if VORN_CON_APP
        Ganci_app() = m_app;
#endif
    }
    Ganci_salvati(const Ganci_salvati &) = delete;
    Ganci_salvati &operator=(const Ganci_salvati &) = delete;

private:
    const ui::AppHooks m_interfaccia;
#if VORN_CON_LIB
    const Ganci_libreria m_lib;
#endif
#if VORN_CON_ADMIN
    const Ganci_amministrazione m_admin;
#endif
#if VORN_CON_APP
    const Ganci_programma m_app;
#endif
};

} // namespace vorn::test
