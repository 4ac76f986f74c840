// The passwords the demo's generator keeps in protected form open in the
// program: the agents' package password and an agent's confirmation
// password, read back with the installation's key file only.
#include "lib/anagrafiche/password_agente.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/scambio/trasporto_agenti.h"
#include "platform/ui/scripted_services.h"
#include "sessione_demo.h"
#include "support/sessione_prova.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>

using namespace vorn;
namespace fs = std::filesystem;

TEST(VornDemo, TheProgramReadsThePasswordsTheGeneratorSealed)
{
    QTemporaryDir dir;
    const fs::path home = fs::path(dir.path().toStdString()) / "demo";
    QProcess p;
    p.start(QStringLiteral(VORN_BINARY_DIR "/demo/vorndemo"), {QString::fromStdString(home.string()), "--ridotta"});
    ASSERT_TRUE(p.waitForFinished(600000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ASSERT_TRUE(fs::exists(home / "VORN.KEY"));

    // The program: the key comes from the program folder's key file.
    Imposta_chiave_password({});
    Impostazioni_password_correnti() = {};
    test::Sessione_prova sessione;
    ui::ScriptedServices servizi;
    const int anno = QDate::currentDate().year();
    test::Sessione_demo(home, anno);
    EXPECT_EQ(Password_pacchetto_agenti(), QStringLiteral("DEMO"));

    Tabella agenti(QStringLiteral("AGENTI")), catalogo(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&agenti}, {}, catalogo, true));
    uint32_t ferri = 0;
    for (agenti.GoTop(); !agenti.Eof(); agenti.Skip())
        if (agenti.GetTrimString("NOMINATIVO") == u"Marco Ferri")
            ferri = agenti.RecNo();
    ASSERT_NE(ferri, 0u);
    EXPECT_TRUE(Verifica_password_agente(agenti, ferri, QStringLiteral("FERRI01")));
    EXPECT_FALSE(Verifica_password_agente(agenti, ferri, QStringLiteral("FERRI02")));
}
