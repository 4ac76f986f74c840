// The program's installation of the hooks: every hook of every registry
// gets its form or routine.

#include "admin/ganci_amministrazione.h"
#include "app/ganci_programma.h"
#include "lib/ganci.h"
#include "platform/ui/app_hooks.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

TEST(GanciProgramma, EveryHookOfEveryRegistryIsInstalled)
{
    Ganci_libreria lib;
    Installa_ganci_lib(lib);
    EXPECT_EQ(Ganci_mancanti(lib), QStringList());

    Ganci_amministrazione admin;
    Installa_ganci_admin(admin);
    EXPECT_TRUE(admin.ditta_salvata);

    Ganci_programma app;
    Installa_ganci_app(app);
    EXPECT_TRUE(app.avvio_programma);

    ui::AppHooks interfaccia;
    Installa_ganci_interfaccia(interfaccia);
    EXPECT_TRUE(interfaccia.help);
}

} // namespace
