/*
 * Exercises the form that edits the program's folder settings, which live in two files of the same
 * name: a common one in the home folder and a local one in the second common folder. Without the
 * local file the form works on the common layer; with it, it starts on the local one and a button
 * switches over. Each test fills fields, saves, and then compares the file written, the running
 * session and the mode the form shows. The settings have to be read and a company chosen before
 * the form opens, which the fixture does.
 */
#include "app/u_inizializza.h"

#include "app_fixture.h"

#include "lib/archivi/sessione.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace vorn;
using namespace vorn::test;
namespace fs = std::filesystem;

namespace {

// Positions that Campo takes, counted from 0 in the form's field order. They must follow that
// order if fields are added or moved.
enum { DPM, DC1, LOC, SER, RID, COP, STA };

// Starts with settings read, a company chosen and that choice also written to disk, so that the
// tests can tell when a save clears it.
class AreeProcedura : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        QString errore;
        ASSERT_TRUE(Leggi_impostazioni_avvio(&errore)) << errore.toStdString();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        // The chosen areas are stored as well as set in memory, because a change of the data
        // folder is later expected to empty them in both places.
        ASSERT_TRUE(Scrivi_area_corrente(Sessione_corrente().Area_1, Sessione_corrente().Area_2));
    }
    void TearDown() override
    {
        if (FM_INIZIALIZZA)
            FM_INIZIALIZZA->close();
        // The closed form has to be gone before the base fixture takes down the areas it works on.
        pump();
        AppFixture::TearDown();
    }
    TFM_INIZIALIZZA *apri()
    {
        TFM_INIZIALIZZA *f = ui::openUncounted(FM_INIZIALIZZA);
        showActive(f);
        return f;
    }
    fs::path comune() const { return area->home / "Vorn.ini"; }
    // This file is missing unless a test writes it, and its presence is what puts the form in
    // local mode.
    fs::path locale() const { return area->aree.common2 / "Vorn.ini"; }
    static QString stato(TFM_INIZIALIZZA *f) { return f->statusBar()->simpleText(); }
    static QToolButton *locale_btn(TFM_INIZIALIZZA *f) { return f->findChild<QToolButton *>("TB_LOCALE"); }
};

} // namespace

TEST_F(AreeProcedura, CommonLayerSaveKeepsTheCompanyUnlessTheDataFoldersChange)
{
    TFM_INIZIALIZZA *f = apri();
    EXPECT_FALSE(f->Locale());
    EXPECT_EQ(stato(f), QStringLiteral(" Impostazione"));
    // With a single layer there is nothing to switch to, so the button is not shown.
    EXPECT_TRUE(locale_btn(f)->isHidden());
    EXPECT_TRUE(f->Campo(LOC)->isEnabled());
    // Folders are shown as the file names them (case kept: they are paths).
    EXPECT_EQ(f->Campo(DPM)->text(), q(area->aree.data));
    EXPECT_EQ(f->Campo(LOC)->text(), q(area->aree.common2));

    const QString modelli = q(area->home / "Modelli2");
    f->Campo(STA)->setText(modelli + QLatin1Char('\\'));
    press(f->Campo(STA), Qt::Key_F10);
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("DATI SALVATI.")});
    // The file keeps the trailing backslash as typed, while the session value loses it.
    EXPECT_EQ(IniFile::read(comune(), "Vornwin", "AREA MODELLI"), modelli + QLatin1Char('\\'));
    EXPECT_EQ(Sessione_corrente().Area_modelli, modelli) << "one trailing backslash dropped";
    EXPECT_EQ(Sessione_corrente().Area_1, q(area->anno())) << "the company stays chosen";

    // Case and blanks of the data folder do not count as a change.
    f->Campo(DPM)->setText(QStringLiteral(" ") + q(area->aree.data).toUpper() + QStringLiteral(" "));
    f->Salva();
    EXPECT_EQ(Sessione_corrente().Area_1, q(area->anno()));

    // An empty DITTE.MAG is planted so that its removal can be seen. A real change of the data
    // folder drops the company from the session, empties it in DITTAMAG.INI and deletes this file.
    QFile(QDir(q(area->aree.common2)).filePath("DITTE.MAG")).open(QIODevice::WriteOnly);
    f->Campo(DPM)->setText(q(area->home / "altri_dati"));
    f->Salva();
    EXPECT_EQ(Sessione_corrente().Area_dati, q(area->home / "altri_dati"));
    EXPECT_TRUE(Sessione_corrente().Area_1.isEmpty());
    EXPECT_TRUE(Sessione_corrente().Area_2.isEmpty());
    const fs::path dittamag = area->aree.common2 / "DITTAMAG.INI";
    EXPECT_TRUE(IniFile::read(dittamag, "Vornwin", "AREA 1").isEmpty());
    EXPECT_FALSE(fs::exists(area->aree.common2 / "DITTE.MAG"));
}

TEST_F(AreeProcedura, LocalLayerIsEditedAloneAndTheSwitchLeavesTheProgramAsItIs)
{
    const QString dati_locali = q(area->home / "dati_locali");
    // The local file gets just two keys, so the test can tell which missing settings are borrowed
    // from the common layer and which are shown blank.
    IniFile loc(locale());
    loc.writeString("Vornwin", "AREA DATI", dati_locali);
    loc.writeString("Vornwin", "AREA COMUNE 1", Sessione_corrente().Area_comune_1);
    ASSERT_TRUE(loc.save());
    TFM_INIZIALIZZA *f = apri();
    ASSERT_TRUE(f->Locale());
    EXPECT_EQ(stato(f), QStringLiteral(" Impostazione LOCALE"));
    // In local mode this folder belongs to the common layer, so its field can be read but not
    // edited.
    EXPECT_FALSE(f->Campo(LOC)->isEnabled());
    EXPECT_EQ(f->Campo(LOC)->text(), q(area->aree.common2)) << "AREA COMUNE 2 comes from the common layer";
    EXPECT_EQ(f->Campo(DPM)->text(), dati_locali);
    EXPECT_TRUE(f->Campo(COP)->text().isEmpty()) << "no fallback to the common layer";

    f->Campo(RID)->setText(QStringLiteral("/trasferimento"));
    f->Salva();
    EXPECT_EQ(IniFile::read(locale(), "Vornwin", "AREA RIDOTTA"), QStringLiteral("/trasferimento"));
    // The folder shown from the common layer must not leak into the local file on saving. A fresh
    // IniFile is used so that the answer comes from disk.
    EXPECT_FALSE(IniFile(locale()).hasKey("Vornwin", "AREA COMUNE 2"));
    EXPECT_EQ(Sessione_corrente().Area_ridotta, QStringLiteral("/trasferimento"));

    // Switching to the common layer: the common file changes, the program does not.
    locale_btn(f)->click();
    EXPECT_FALSE(f->Locale());
    EXPECT_EQ(stato(f), QStringLiteral(" Impostazione COMUNE"));
    // The button stays in view but disabled: the way back to the local layer is the save.
    EXPECT_TRUE(locale_btn(f)->isVisible());
    EXPECT_FALSE(locale_btn(f)->isEnabled());
    EXPECT_EQ(f->Campo(DPM)->text(), q(area->aree.data));
    // Copied before the save, to show that editing the common layer leaves the running program on
    // its local settings.
    const QString area1 = Sessione_corrente().Area_1, dati = Sessione_corrente().Area_dati;
    f->Campo(DPM)->setText(q(area->home / "nuovi_dati"));
    f->Salva();
    EXPECT_EQ(IniFile::read(comune(), "Vornwin", "AREA DATI"), q(area->home / "nuovi_dati"));
    EXPECT_EQ(Sessione_corrente().Area_dati, dati);
    EXPECT_EQ(Sessione_corrente().Area_1, area1);
    EXPECT_TRUE(f->Locale()) << "the save reloads the local layer";
}

TEST_F(AreeProcedura, EnterOnTheLastFieldGoesBackToTheFirstAndTheFieldIsColoured)
{
    TFM_INIZIALIZZA *f = apri();
    // Position 10 is the last field, beyond those named in the enumeration.
    focusOn(f->Campo(10));
    // No target widget is given, so the key follows the focus as it moves from field to field.
    press(nullptr, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->Campo(DPM));
    press(nullptr, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->Campo(DC1));
    // The field being edited is green, the one left white again.
    EXPECT_EQ(ui::controlColor(f->Campo(DC1)), QColor(ui::kColorMoneyGreen));
    EXPECT_EQ(ui::controlColor(f->Campo(DPM)), QColor(ui::kColorWindow));
}

// The browse buttons: a data folder is taken as chosen; any other folder
// that does not exist is created once the question is answered Yes, left
// out on No.
TEST_F(AreeProcedura, BrowseCreatesAMissingFolderAfterTheQuestion)
{
    TFM_INIZIALIZZA *f = apri();
    auto sfoglia = [&](const char *nome) { return f->findChild<QToolButton *>(QLatin1String(nome)); };
    // One browse button with the answers it needs and whether the folder must exist afterwards.
    struct Caso
    {
        const char *pulsante;
        int campo;
        std::vector<int> risposte; // Yes/No to the question, none when not asked
        bool creata;
    };
    const Caso casi[] = {
        {"BTR_DPM", DPM, {}, false},
        {"BTR_COP", COP, {ui::IDNO}, false},
        {"BTR_STA", STA, {ui::IDYES}, true},
    };
    int n = 0;
    for (const Caso &c : casi) {
        // Each case gets a folder name of its own, nuova0 to nuova2, which does not exist yet.
        const QString cartella = q(area->home / ("nuova" + std::to_string(n++)));
        const QString prima = f->Campo(c.campo)->text();
        servizi.files.answers = {cartella};
        // Prompts pile up over the cases, so the count before the click is subtracted to get the
        // questions of this one.
        const qsizetype domande = servizi.prompts.texts().size();
        servizi.prompts.answers.assign(c.risposte.begin(), c.risposte.end());
        ASSERT_TRUE(sfoglia(c.pulsante)) << c.pulsante;
        sfoglia(c.pulsante)->click();
        EXPECT_EQ(servizi.prompts.texts().size() - domande, qsizetype(c.risposte.size())) << c.pulsante;
        EXPECT_EQ(QFileInfo(cartella).isDir(), c.creata) << c.pulsante;
        // The field takes the chosen folder when no question was asked or the folder was created.
        // After a No it keeps its earlier text.
        EXPECT_EQ(f->Campo(c.campo)->text(), c.risposte.empty() || c.creata ? cartella : prima) << c.pulsante;
    }
}

// A save in local mode takes AREA COMUNE 2 from the common layer and applies
// the local-folder rule again: a user working in a sub-folder of the server
// folder moves to the sub-folder of the server folder the save names.
TEST_F(AreeProcedura, LocalSaveAppliesTheLocalFolderRuleAgain)
{
    // Trimmed because it serves as a folder name here.
    const QString utente = Sessione_corrente().Codice_utente.trimmed();
    const QString server = q(area->home / "server"), server2 = q(area->home / "server2");
    ASSERT_TRUE(QDir().mkpath(QDir(server).filePath(utente)));
    // The second server folder is made without the user's sub-folder; the save at the end has to
    // create it.
    ASSERT_TRUE(QDir().mkpath(server2));
    IniFile com(comune());
    // The second common folder is named but does not exist, and start-up is expected to settle on
    // the user's sub-folder of the server folder instead.
    com.writeString("Vornwin", "AREA COMUNE 2", q(area->home / "manca"));
    com.writeString("Vornwin", "AREA COMUNE SERVER", server);
    ASSERT_TRUE(com.save());
    // The local file goes into that sub-folder, because the local layer is looked for in the
    // second common folder finally in use.
    IniFile loc((fs::path(server.toStdString()) / utente.toStdString() / "Vorn.ini"));
    loc.writeString("Vornwin", "AREA DATI", Sessione_corrente().Area_dati);
    loc.writeString("Vornwin", "AREA COMUNE 1", Sessione_corrente().Area_comune_1);
    loc.writeString("Vornwin", "AREA COMUNE SERVER", server);
    ASSERT_TRUE(loc.save());
    QString errore;
    // SetUp has already read the settings once, so they are read again now that both files have
    // changed.
    ASSERT_TRUE(Leggi_impostazioni_avvio(&errore)) << errore.toStdString();
    ASSERT_EQ(Sessione_corrente().Area_comune_2, QDir(server).filePath(utente));

    TFM_INIZIALIZZA *f = apri();
    ASSERT_TRUE(f->Locale());
    f->Campo(SER)->setText(server2);
    f->Salva();
    EXPECT_EQ(Sessione_corrente().Area_comune_2, QDir(server2).filePath(utente));
    EXPECT_TRUE(QFileInfo(Sessione_corrente().Area_comune_2).isDir());
}
