// The real dialogs of the services open as children of the window that asks,
// and above it when that window stays on top.

#include "platform/ui/services.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Visto
{
    QWidget *padre = nullptr;
    bool sopra = false;
    bool aperto = false;
};

// Runs one service call; the dialog it shows is looked at and abandoned.
Visto guarda(const std::function<void()> &chiamata)
{
    auto v = std::make_shared<Visto>();
    driveModal({[v](QWidget *m) {
        v->aperto = true;
        v->padre = m->parentWidget();
        v->sopra = m->windowFlags() & Qt::WindowStaysOnTopHint;
        if (auto *d = qobject_cast<QDialog *>(m))
            d->reject();
        else
            m->close();
    }});
    chiamata();
    pump();
    return *v;
}

class DialogParent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Qt services, not the scripted ones.
        ui::setPrompts(nullptr);
        ui::setFileDialogs(nullptr);
        principale.resize(600, 400);
        principale.show();
        ui::uiOptions().mainWindow = &principale;
    }
    void TearDown() override
    {
        ui::uiOptions().mainWindow = nullptr;
        ui::uiOptions().startFolder = nullptr;
    }
    QWidget principale;
};

} // namespace

TEST_F(DialogParent, EveryDialogIsAChildOfTheAskingWindow)
{
    QTemporaryDir dir;
    const std::vector<std::pair<const char *, std::function<void()>>> chiamate = {
        {"message", [] { ui::prompts().messageBox(QStringLiteral("Testo"), QStringLiteral(" Prova "), ui::MB_OK); }},
        {"question",
         [] { ui::prompts().messageBox(QStringLiteral("Confermi ?"), QStringLiteral(" Prova "), ui::MB_YESNO); }},
        {"buttons",
         [] {
             ui::prompts().buttons(QStringLiteral("Cosa fare ?"), QStringLiteral(" Prova "), {"Uno", "Due"});
         }},
        {"information", [] { ui::prompts().information(QStringLiteral(" Prova "), {"riga"}); }},
        {"input",
         [] {
             QString v;
             ui::prompts().input(QStringLiteral(" Prova "), QStringLiteral("Valore"), v);
         }},
        {"open", [&dir] { ui::fileDialogs().openFile(QStringLiteral("Apri"), dir.path(), QStringLiteral("*.*")); }},
        {"save", [&dir] { ui::fileDialogs().saveFile(QStringLiteral("Salva"), dir.path(), QStringLiteral("*.*")); }},
        {"folder", [&dir] { ui::fileDialogs().folder(QStringLiteral("Cartella"), dir.path()); }},
        {"colour",
         [] {
             QColor c(Qt::red);
             ui::fileDialogs().colour(c);
         }},
    };

    // A form of its own (no parent) that stays on top, as the archive browser.
    QWidget form;
    form.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    form.resize(300, 200);
    for (const auto &[nome, chiamata] : chiamate) {
        SCOPED_TRACE(nome);
        showActive(&form);
        const Visto v = guarda(chiamata);
        EXPECT_TRUE(v.aperto);
        EXPECT_EQ(v.padre, &form);
        EXPECT_TRUE(v.sopra);
    }

    // A plain form without parent: its child, not the main window's.
    QWidget semplice;
    semplice.resize(300, 200);
    showActive(&semplice);
    Visto v = guarda(chiamate[0].second);
    EXPECT_EQ(v.padre, &semplice);
    EXPECT_FALSE(v.sopra);

    // A question asked while a modal dialog is up belongs to that dialog.
    QDialog modale(&semplice);
    auto dentro = std::make_shared<Visto>();
    driveModal({[dentro](QWidget *m) {
        // The modal dialog itself is up: ask from inside it.
        dentro->aperto = true;
        QTimer::singleShot(0, [dentro, m] {
            *dentro =
                guarda([] { ui::prompts().messageBox(QStringLiteral("Testo"), QStringLiteral(" Prova "), ui::MB_OK); });
            static_cast<QDialog *>(m)->reject();
        });
    }});
    modale.exec();
    pump();
    EXPECT_EQ(dentro->padre, &modale);

    // Right after a dialog closes nothing may be active yet: the window last
    // worked in that is still open.
    showActive(&semplice);
    {
        QDialog chiuso(&semplice);
        showActive(&chiuso);
        chiuso.hide();
    }
    QApplication::setActiveWindow(nullptr);
    pump();
    v = guarda(chiamate[0].second);
    EXPECT_EQ(v.padre, &semplice);

    // Nothing open but the main window: the main window.
    semplice.hide();
    form.hide();
    QApplication::setActiveWindow(nullptr);
    pump();
    v = guarda(chiamate[0].second);
    EXPECT_EQ(v.padre, &principale);
}

TEST_F(DialogParent, FileDialogsStartInTheInstallationNotInTheWorkingFolder)
{
    QTemporaryDir dir;
    ui::uiOptions().startFolder = [&dir] { return dir.path(); };
    showActive(&principale);
    auto cartella = std::make_shared<QString>();
    auto guardaCartella = [cartella](const std::function<void()> &chiamata) {
        driveModal({[cartella](QWidget *m) {
            if (auto *d = qobject_cast<QFileDialog *>(m))
                *cartella = d->directory().absolutePath();
            static_cast<QDialog *>(m)->reject();
        }});
        chiamata();
        pump();
    };
    guardaCartella([] { ui::fileDialogs().saveFile(QStringLiteral("Salva"), QStringLiteral("lista"), "*.*"); });
    EXPECT_EQ(*cartella, QDir(dir.path()).absolutePath());
    cartella->clear();
    guardaCartella([] { ui::fileDialogs().openFile(QStringLiteral("Apri"), QString(), "*.*"); });
    EXPECT_EQ(*cartella, QDir(dir.path()).absolutePath());
    // A folder given by the caller stands.
    QTemporaryDir altra;
    guardaCartella([&altra] { ui::fileDialogs().openFile(QStringLiteral("Apri"), altra.path(), "*.*"); });
    EXPECT_EQ(*cartella, QDir(altra.path()).absolutePath());
}

// A filter given as text and pattern apart shows its text as written and
// lists by the pattern; the usual form keeps its pattern in sight.
TEST_F(DialogParent, AFilterTextStandsApartFromItsPattern)
{
    showActive(&principale);
    struct Visto_filtro
    {
        QStringList filtri;
        QString mostrato;
        bool solo_testo = false;
    };
    auto v = std::make_shared<Visto_filtro>();
    auto apri = [v](const QString &filtri) {
        *v = {};
        driveModal({[v](QWidget *m) {
            if (auto *d = qobject_cast<QFileDialog *>(m)) {
                v->filtri = d->nameFilters();
                v->solo_testo = d->testOption(QFileDialog::HideNameFilterDetails);
                if (auto *c = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
                    v->mostrato = c->currentText();
            }
            static_cast<QDialog *>(m)->reject();
        }});
        ui::fileDialogs().openFile(QStringLiteral("Apri indice"), QString(), filtri);
        pump();
    };
    apri(QStringLiteral("File NTX (*.nxt)|*.ntx"));
    EXPECT_EQ(v->filtri, QStringList{QStringLiteral("File NTX (*.nxt) (*.ntx)")});
    EXPECT_TRUE(v->solo_testo);
    EXPECT_EQ(v->mostrato, QStringLiteral("File NTX (*.nxt)"));
    apri(QStringLiteral("File DBF (*.dbf)"));
    EXPECT_EQ(v->filtri, QStringList{QStringLiteral("File DBF (*.dbf)")});
    EXPECT_FALSE(v->solo_testo);
    EXPECT_EQ(v->mostrato, QStringLiteral("File DBF (*.dbf)"));
}
