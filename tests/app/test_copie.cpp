/*
 * Drives the area backup, the total backup and the restore with scripted answers, and checks the
 * archives, the messages and the files on disk. BackupArea prepares a company, a year and a backup
 * folder in the shared session; takeBackup runs the area backup at a fixed moment and hands back
 * the archive's path, which the restore tests then extract, spoil or interrupt. Folder snapshots
 * taken before and after show whether an area was changed. The open forms are held in global
 * pointers such as FM_RIPCOPIA, so the event queue is pumped after a close before the pointers or
 * the form count are checked.
 */
#include "app/apertura_form.h"
#include "app/u_ripcopia.h"
#include "app/u_salvadit.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/area_fixture.h"
#include "lib/stampa/nomi_copie.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "platform/zip/zip_archive.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>

#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace vorn;

namespace {

// Binary mode keeps line ends and zero bytes as they are on disk. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string bytes(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Maps file names to contents. The map sorts by name, so two snapshots compare equal whatever
// order the directory gives; sub-folders are skipped, and a missing folder throws.
std::map<std::string, std::string> snapshot(const fs::path &folder)
{
    std::map<std::string, std::string> m;
    for (const auto &e : fs::directory_iterator(folder))
        if (e.is_regular_file())
            m[e.path().filename().string()] = bytes(e.path());
    return m;
}

QDateTime at(int h, int m, int s)
{
    return QDateTime(QDate(2026, 12, 15), QTime(h, m, s));
}

// The settings go into the shared session and not into this object, so they would outlive it if
// the destructor did not clear them.
struct BackupArea : test::AreaDiLavoro
{
    BackupArea()
    {
        Sessione_corrente().Area_copie = q(home / "copie");
        // The backup form refuses a missing folder, so it is created here; the test of that
        // refusal removes it again.
        fs::create_directories(home / "copie");
        Sessione_corrente().Amministratore = true;
        // The company's name, as the backup name takes it.
        Tabella ditta;
        ditta.Open(anno() / "DITTA.DBF");
        if (ditta.RecCount() == 0)
            ditta.AppendBlank();
        ditta.GoTop();
        // The dots do not reach the archive name: ACME S.R.L. with the year 2025 becomes ACME
        // SRL-2025.
        ditta.ReplaceString("DI_RAGIONE", QStringLiteral("ACME S.R.L."));
        ditta.ReplaceLong("DI_ANNOLAV", 2025);
        // snapshot reads DITTA.DBF from disk and not through this table, so the changes must be
        // written out before a test starts.
        ditta.Commit();
    }
    ~BackupArea()
    {
        Sessione_corrente().Area_copie.clear();
        Sessione_corrente().Amministratore = false;
    }
    ui::ScriptedServices services;
};

// Takes an area backup through the form, answering Yes; returns the archive.
fs::path takeBackup(BackupArea &a, const QDateTime &when)
{
    TFM_SALVADIT *f = Apertura_copia(FM_SALVADIT);
    // An ASSERT macro cannot be used in a function that returns a value, so a failed opening is
    // recorded here and an empty path goes back, on which the callers' check that the archive
    // exists stops them.
    EXPECT_NE(f, nullptr);
    if (!f)
        return {};
    test::pump();
    f->Imposta_momento(when);
    // On top, with a title and no system buttons.
    const Qt::WindowFlags flags = f->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    for (Qt::WindowType b : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                             Qt::WindowCloseButtonHint})
        EXPECT_FALSE(flags & b) << int(b);
    // Kept now, because the form closes itself after the backup and f must not be used beyond
    // that.
    const QString name = f->Nome_archivio();
    // The form shows the name of the file it writes, case included.
    EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("PN_NOME"))->text(), name + QStringLiteral(".Zip"));
    EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("PN_CARTELLA"))->text(), Sessione_corrente().Area_copie);
    a.services.prompts.answers = {ui::IDYES};
    f->TB_CONFClick();
    test::pump();
    EXPECT_EQ(FM_SALVADIT, nullptr) << "the form closes itself after a backup";
    return fs::path(Sessione_corrente().Area_copie.toStdString()) / (name + ".Zip").toStdString();
}

} // namespace

TEST(CopieNomi, ArchiveNamesFromCompanyYearAndMoment)
{
    // The hour loses its leading zero while minutes and seconds keep two digits, so 09:05:07 gives
    // 90507.
    EXPECT_EQ(Nome_copia_ditta(QStringLiteral("ACME S.R.L."), 2025, at(9, 5, 7)),
              QStringLiteral("ACME SRL-2025-15122026-90507"));
    // Outer spaces and the dot go, the ampersand stays, and the year is filled to four digits: 925
    // becomes 0925.
    EXPECT_EQ(Nome_copia_ditta(QStringLiteral(" Rossi & C. "), 925, at(16, 29, 18)),
              QStringLiteral("Rossi & C-0925-15122026-162918"));
    EXPECT_EQ(Nome_copia_totale(at(9, 5, 7)), QStringLiteral("VornWin-Salvataggio-15122026-90507"));
}

TEST(CopieNomi, WhichFilesAreAreaBackups)
{
    // A hyphen inside the company name is kept, as in Alfa-Beta. A year that is not a number is
    // still listed, as 0000, and a five-digit time comes back with six, 90507 as 090507. Total
    // backups, an empty company, a seven-digit date and an extension other than zip are refused;
    // the case of the extension does not matter.
    struct Case
    {
        const char *file;
        bool listed;
        const char *ditta, *anno, *data, *ora;
    } cases[] = {
        {"ACME SRL-2025-15122026-90507.Zip", true, "ACME SRL", "2025", "15122026", "090507"},
        {"acme-2024-01022025-162918.ZIP", true, "acme", "2024", "01022025", "162918"},
        {"Alfa-Beta-2025-15122026-162918.zip", true, "Alfa-Beta", "2025", "15122026", "162918"},
        {"ACME-20x5-15122026-90507.Zip", true, "ACME", "0000", "15122026", "090507"},
        {"VornWin-Salvataggio-15122026-90507.Zip", false, "", "", "", ""},
        {"QELWIN-SALVATAGGIO-15122026-90507.zip", false, "", "", "", ""},
        {"copia.zip", false, "", "", "", ""},
        {"ACME-2025-1512202-90507.zip", false, "", "", "", ""},
        {"-2025-15122026-90507.zip", false, "", "", "", ""},
        {"ACME-2025-15122026-90507.txt", false, "", "", "", ""},
    };
    for (const Case &c : cases) {
        Copia_salvataggio s;
        ASSERT_EQ(Analizza_nome_copia(QString::fromLatin1(c.file), s), c.listed) << c.file;
        if (!c.listed)
            continue;
        EXPECT_EQ(s.ditta, QString::fromLatin1(c.ditta)) << c.file;
        EXPECT_EQ(s.anno, QString::fromLatin1(c.anno)) << c.file;
        EXPECT_EQ(s.data, QString::fromLatin1(c.data)) << c.file;
        EXPECT_EQ(s.ora, QString::fromLatin1(c.ora)) << c.file;
    }
}

TEST(Copie, BackupThenRestoreGivesTheAreaBackByteForByte)
{
    BackupArea a;
    const fs::path area = a.anno();
    const auto before = snapshot(area);
    ASSERT_FALSE(before.empty());

    const fs::path zip = takeBackup(a, at(9, 5, 7));
    EXPECT_EQ(zip.filename().string(), "ACME SRL-2025-15122026-90507.Zip");
    ASSERT_TRUE(fs::exists(zip));
    EXPECT_TRUE(a.services.prompts.texts().contains(QStringLiteral("Copia effettuata.")));
    // A second opinion from the unzip command, which must be installed, since a missing command
    // also gives a non-zero result. The quotes are needed for the space in ACME SRL.
    EXPECT_EQ(std::system(("unzip -tqq '" + zip.string() + "' >/dev/null 2>&1").c_str()), 0);
    // The year area, the company folder, the common areas and the program folder are in it.
    std::vector<std::string> names;
    ASSERT_TRUE(zip::listEntries(zip, names));
    // Entries are stored under the name zip::entryName derives from a path, so the path sought is
    // converted the same way.
    auto has = [&names](const fs::path &p) {
        return std::find(names.begin(), names.end(), zip::entryName(p)) != names.end();
    };
    EXPECT_TRUE(has(area / "DITTA.DBF"));
    EXPECT_TRUE(has(a.ditta / "AREEDIT.DBF"));
    EXPECT_TRUE(has(a.home / "UTENTIMA.DBF"));

    // The area changes after the backup...
    {
        Tabella ditta;
        ditta.Open(area / "DITTA.DBF");
        ditta.GoTop();
        ditta.ReplaceString("DI_RAGIONE", QStringLiteral("CAMBIATA"));
        ditta.Commit();
    }
    // The loop ends with the last eligible name in the map's order. DITTA.DBF is left out because
    // it already serves as the changed file; this one serves as the deleted file.
    std::string removed;
    for (const auto &[name, content] : before)
        if (name != "TABM2.DBF" && name != "TABM1.DBF" && name != "DITTA.DBF")
            removed = name;
    fs::remove(area / removed);
    ASSERT_NE(snapshot(area), before);

    // ... and the restore brings it back.
    a.services.prompts.calls.clear();
    TFM_RIPCOPIA *r = ui::openForm(FM_RIPCOPIA);
    ASSERT_NE(r, nullptr);
    test::showActive(r);
    // A restore form with nothing to list closes itself, so the pointer is compared again after
    // the show and before r is used.
    ASSERT_EQ(FM_RIPCOPIA, r) << a.services.prompts.texts().join("|").toStdString();
    ASSERT_EQ(r->lista()->topLevelItemCount(), 1);
    QTreeWidgetItem *row = r->lista()->topLevelItem(0);
    EXPECT_EQ(row->text(1), QStringLiteral("acme srl"));
    EXPECT_EQ(row->text(2), QStringLiteral("2025"));
    EXPECT_EQ(row->text(3), QStringLiteral("15 Dicembre 2026"));
    EXPECT_EQ(row->text(4), QStringLiteral("09.05.07"));

    // A backup is refused while a function form is open.
    EXPECT_EQ(Apertura_copia(FM_SALVADIT), nullptr);
    EXPECT_EQ(a.services.prompts.texts().value(0),
              QStringLiteral("ATTENZIONE ! Chiudere prima tutte le applicazioni aperte"));

    // Declining the second question touches nothing.
    a.services.prompts.answers = {ui::IDYES, ui::IDNO};
    // After Yes and No the deleted file must still be absent: nothing may be extracted before the
    // second answer.
    r->Ripristina();
    EXPECT_EQ(snapshot(area).count(removed), 0u);

    a.services.prompts.calls.clear();
    a.services.prompts.answers = {ui::IDYES, ui::IDYES};
    r->Ripristina();
    const QStringList texts = a.services.prompts.texts();
    ASSERT_EQ(texts.size(), 3);
    // The question sets the present area against the copy: CAMBIATA is the name as changed above,
    // acme srl the one of the archive.
    EXPECT_TRUE(texts[0].contains(QStringLiteral("DITTA :\n\nCAMBIATA\nESERCIZIO : 2025"))) << texts[0].toStdString();
    EXPECT_TRUE(
        texts[0].contains(QStringLiteral("acme srl\nEsercizio : 2025\nSalvataggio del : 15 Dicembre 2026 09.05.07")));
    EXPECT_EQ(texts[2], QStringLiteral("Ripristino terminato."));
    const auto after = snapshot(area);
    // The loop goes over the earlier files, so a file the area gained in the meantime would not
    // fail the test.
    for (const auto &[name, content] : before)
        EXPECT_TRUE(after.count(name) && after.at(name) == content) << name;
    r->close();
    test::pump();
    EXPECT_EQ(ui::formsOpen(), 0);
}

TEST(Copie, DamagedArchiveFailsWithTheMessageAndLeavesTheArea)
{
    BackupArea a;
    const fs::path zip = takeBackup(a, at(16, 29, 18));
    ASSERT_TRUE(fs::exists(zip));
    // Cut the archive short: its directory is gone.
    std::string data = bytes(zip);
    // The content is already in memory, so the file can be truncated and rewritten in place. A zip
    // keeps its directory at the end, which is why the first half lacks it.
    std::ofstream(zip, std::ios::binary | std::ios::trunc) << data.substr(0, data.size() / 2);
    // A valid name is enough to be listed: this file holds plain text, yet the form must show two
    // rows.
    std::ofstream(fs::path(Sessione_corrente().Area_copie.toStdString()) / "ALTRA-2024-01012026-101010.zip")
        << "non un archivio";

    const auto before = snapshot(a.anno());
    TFM_RIPCOPIA *r = ui::openForm(FM_RIPCOPIA);
    test::showActive(r);
    ASSERT_EQ(FM_RIPCOPIA, r) << a.services.prompts.texts().join("|").toStdString();
    ASSERT_EQ(r->lista()->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // Cleared for each row, so that last() is the message of this attempt.
        a.services.prompts.calls.clear();
        a.services.prompts.answers = {ui::IDYES, ui::IDYES};
        r->lista()->setCurrentItem(r->lista()->topLevelItem(i));
        r->Ripristina();
        EXPECT_TRUE(a.services.prompts.texts().last().startsWith(
            QStringLiteral("ATTENZIONE !\n\nErrore nel ripristino della copia.")));
        EXPECT_EQ(snapshot(a.anno()), before);
    }
    r->close();
    test::pump();
}

TEST(Copie, EscDuringTheRestoreAsksToLeaveTheRestoreAndSaysNothingAtTheEnd)
{
    BackupArea a;
    ASSERT_TRUE(fs::exists(takeBackup(a, at(11, 0, 0))));
    TFM_RIPCOPIA *r = ui::openForm(FM_RIPCOPIA);
    test::showActive(r);
    ASSERT_EQ(FM_RIPCOPIA, r) << a.services.prompts.texts().join("|").toStdString();
    a.services.prompts.calls.clear();
    // Esc waits in the queue when the extraction starts; the user leaves.
    QApplication::postEvent(r->lista(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    a.services.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDYES};
    r->Ripristina();
    const QStringList texts = a.services.prompts.texts();
    // Two questions start the restore and the third leaves it; a fourth text would be an end
    // message.
    ASSERT_EQ(texts.size(), 3) << texts.join("|").toStdString();
    EXPECT_EQ(texts[2], QStringLiteral("Si vuole abbandonare il Ripristino ?"));
    EXPECT_EQ(a.services.prompts.calls[2].caption, QStringLiteral(" Ripristino "));
    EXPECT_EQ(a.services.prompts.calls[2].flags & 0xFFF, 292);
    r->close();
    test::pump();
}

TEST(Copie, MissingBackupFolderAndEmptyListAreRefused)
{
    BackupArea a;
    fs::remove_all(a.home / "copie");
    TFM_SALVADIT *f = Apertura_copia(FM_SALVADIT);
    ASSERT_NE(f, nullptr);
    test::pump();
    f->TB_CONFClick();
    // The list holds this one text, so the folder is checked before any confirmation is asked.
    EXPECT_EQ(a.services.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE ! Area di salvataggio dati inesistente")});
    EXPECT_EQ(FM_SALVADIT, f) << "the form stays open";
    f->close();
    test::pump();

    fs::create_directories(a.home / "copie");
    std::ofstream(a.home / "copie" / "VornWin-Salvataggio-15122026-90507.Zip") << "x";
    a.services.prompts.calls.clear();
    TFM_RIPCOPIA *r = ui::openForm(FM_RIPCOPIA);
    // The opening itself succeeds; the form closes once events are pumped, so r is not used
    // afterwards.
    ASSERT_NE(r, nullptr);
    test::pump(5);
    EXPECT_EQ(FM_RIPCOPIA, nullptr);
    EXPECT_EQ(a.services.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE ! Copie di salvataggio da ripristinare inesistenti")});
    EXPECT_EQ(ui::formsOpen(), 0);
}

// The total backup: everything under the data folder, sub-folders included,
// named after the moment only; the file being compressed shown in lower case.
TEST(Copie, TotalBackupTakesTheSubFoldersAndShowsTheFileInLowerCase)
{
    BackupArea a;
    TFM_SALVATOT *f = Apertura_copia(FM_SALVATOT);
    ASSERT_NE(f, nullptr);
    test::pump();
    f->Imposta_momento(at(16, 29, 18));
    EXPECT_EQ(f->Nome_archivio(), QStringLiteral("VornWin-Salvataggio-15122026-162918"));
    a.services.prompts.answers = {ui::IDYES};
    f->TB_CONFClick();
    EXPECT_EQ(a.services.prompts.texts().value(0), QStringLiteral("ATTENZIONE !\n\nSalvataggio Totale. Confermi ?"));
    EXPECT_EQ(a.services.prompts.texts().value(1), QStringLiteral("Copia effettuata."));
    // Read before the events are pumped, since the form is gone after that.
    const QString file = f->findChild<QLabel *>(QStringLiteral("PN_FILE"))->text();
    EXPECT_FALSE(file.isEmpty());
    EXPECT_EQ(file, file.toLower());
    test::pump();
    EXPECT_EQ(FM_SALVATOT, nullptr);
    const fs::path zip = a.home / "copie" / "VornWin-Salvataggio-15122026-162918.Zip";
    std::vector<std::string> names;
    ASSERT_TRUE(zip::listEntries(zip, names));
    auto has = [&names](const fs::path &p) {
        return std::find(names.begin(), names.end(), zip::entryName(p)) != names.end();
    };
    EXPECT_TRUE(has(a.anno() / "DITTA.DBF")) << "the year folder lies below the data folder";
}
