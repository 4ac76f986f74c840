/*
 * Drives the margins form through its widgets: it checks the starting values, then that a zero or
 * empty margin is refused with its own message and writes nothing, then that a valid set reaches
 * both Margini.ini and the running session. The refusals come before the save because they rely on
 * the ini file not existing yet.
 */
#include "app/u_marginista.h"

#include "lib/archivi/sessione.h"
#include "lib/area_fixture.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QLineEdit>

using namespace vorn;

TEST(Margini, DefaultsRefusalsAndSaveIntoTheRunningProgram)
{
    test::AreaDiLavoro a;
    ui::ScriptedServices services;
    TFM_MARGINISTA *f = ui::openUncounted(FM_MARGINISTA);
    test::showActive(f);
    // The name must match a widget's object name: findChild returns null otherwise, and the
    // callers dereference the result at once.
    auto field = [f](const char *n) { return f->findChild<QLineEdit *>(QLatin1String(n)); };
    EXPECT_EQ(field("AE_MSU")->text(), QStringLiteral("6,35"));
    EXPECT_EQ(field("AE_MSO")->text(), QStringLiteral("11,35"));
    EXPECT_EQ(field("AE_MDE")->text(), QStringLiteral("3"));

    struct Case
    {
        const char *field, *value, *message;
    } refused[] = {
        {"AE_MSU", "0", "ATTENZIONE ! Specificare il margine superiore"},
        {"AE_MSI", "", "ATTENZIONE ! Specificare il margine sinistro"},
        {"AE_MSO", "0,00", "ATTENZIONE ! Specificare il margine inferiore"},
    };
    const auto ini =
        std::filesystem::path(QDir(Sessione_corrente().Area_comune_2).filePath("Margini.ini").toStdString());
    for (const Case &c : refused) {
        // Back to the defaults, so that one field is wrong per pass and exactly one message is
        // expected.
        f->Azzera_variabili();
        field(c.field)->setText(QLatin1String(c.value));
        services.prompts.calls.clear();
        f->TB_CONFClick();
        EXPECT_EQ(services.prompts.texts(), QStringList{QLatin1String(c.message)}) << c.field;
        EXPECT_FALSE(std::filesystem::exists(ini)) << c.field;
    }
    f->Azzera_variabili();
    // Differs from the default 6,35, so TOP proves the edit was saved, while BOTTOM at 11,35
    // proves untouched fields are written too.
    field("AE_MSU")->setText(QStringLiteral("0,5"));
    services.prompts.calls.clear();
    f->TB_CONFClick();
    EXPECT_TRUE(services.prompts.calls.empty());
    EXPECT_EQ(IniFile::read(ini, "Margini", "TOP"), QStringLiteral("0,5"));
    EXPECT_EQ(IniFile::read(ini, "Margini", "BOTTOM"), QStringLiteral("11,35"));
    EXPECT_EQ(Sessione_corrente().Margine_alto, QStringLiteral("0,5"));
    EXPECT_EQ(Sessione_corrente().Margine_sinistro, QStringLiteral("3"));
    f->close();
    test::pump();
    EXPECT_EQ(FM_MARGINISTA, nullptr);
    EXPECT_EQ(ui::formsOpen(), 0);
}
