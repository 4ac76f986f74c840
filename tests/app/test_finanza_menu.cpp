// The collection forms reached from the main menu: each item enabled, one
// instance however often it is chosen, the open-forms counter back where it
// was after closing.
#include "app_fixture.h"

#include "app/u_menu.h"
#include "finance/u_sefatinc.h"
#include "finance/u_seripfatest.h"
#include "finance/u_ssfatids.h"
#include "finance/u_ssfatinc.h"
#include "finance/u_ssfatminc.h"
#include "lib/archivi/sessione.h"
#include "lib/incassi/incassi.h"
#include "platform/ui/form.h"
#include "support/contabilita_prova.h"
#include "support/ui_helpers.h"
#include "tests/lib/tabelle_prova.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

using namespace vorn;
using namespace vorn::test;

namespace {

// Opens the collection forms through the menu's items and checks their pointers, titles and
// enabled state. The FM_ globals tell whether a form exists and ui::formsOpen how many are
// counted, so the tests compare both before and after each click. The option file decides which of
// SEFATINC and SEFATINRE can be used; the items take it up when their menu is about to show, so a
// test writes the file, calls apri_menu and only then looks at them.
class MenuFinanza : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    }
    // The option file of the collections with these lines (none: no file).
    static void opzioni(const char *righe)
    {
        const QString file = File_opzioni_incassi();
        // Removed first in every case, so null really leaves no file and nothing of the previous
        // case survives.
        QFile::remove(file);
        if (!righe)
            return;
        // Opening a file for writing does not create its folder.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The text reaches the disk when f is destroyed on return, before the menu is opened to
        // read it.
        f.write(righe);
    }
    // The menu holding the item opens, as the user opens it.
    static void apri_menu(QAction *a)
    {
        // An action may belong to widgets other than menus, which the cast leaves out. Emitting
        // the signal runs the menu's update without putting a popup on the screen.
        for (QObject *o : a->associatedObjects())
            if (auto *menu = qobject_cast<QMenu *>(o))
                emit menu->aboutToShow();
    }
    void TearDown() override
    {
        // The casts give the list one common pointer type. The values are copied before the first
        // close, and forms not open are null.
        for (QWidget *f : {static_cast<QWidget *>(FM_SEFATINC), static_cast<QWidget *>(FM_SERIPFATEST),
                           static_cast<QWidget *>(FM_SEFATINRE), static_cast<QWidget *>(FM_SSFATINC),
                           static_cast<QWidget *>(FM_SSFATMINC), static_cast<QWidget *>(FM_SSFATIDS)})
            if (f)
                f->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
};

} // namespace

// For each item the count goes from n to n + 1 at the first click, stays at n + 1 at the second,
// and returns to n after closing.
TEST_F(MenuFinanza, EachItemOpensItsFormOnce)
{
    struct Voce
    {
        const char *nome;
        // A function and not a stored pointer, because the global changes during the test: set by
        // the click, null again after closing.
        std::function<QWidget *()> form;
        const char *titolo;
    };
    const Voce voci[] = {
        {"SEFATINC", [] { return static_cast<QWidget *>(FM_SEFATINC); }, " Documenti - Incassi"},
        {"SERIPFATEST", [] { return static_cast<QWidget *>(FM_SERIPFATEST); },
         " Documenti - Incassi - Ripristino Saldo"},
        {"SSFATINC", [] { return static_cast<QWidget *>(FM_SSFATINC); }, " Documenti - Incassi"},
        {"SSFATMINC", [] { return static_cast<QWidget *>(FM_SSFATMINC); }, " Documenti - Lista Movimenti di Incasso"},
        {"SSFATIDS", [] { return static_cast<QWidget *>(FM_SSFATIDS); }, " Documenti - Incasso Fatture da scedenze"},
    };
    for (const Voce &v : voci) {
        SCOPED_TRACE(v.nome);
        QAction *a = m->Voce(QString::fromLatin1(v.nome));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        // Taken anew for each item, so the checks hold whatever number of forms is already
        // counted.
        const int aperte = ui::formsOpen();
        m->Clic_voce(QString::fromLatin1(v.nome));
        pump();
        QWidget *f = v.form();
        ASSERT_NE(f, nullptr) << servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(f->windowTitle(), QString::fromLatin1(v.titolo));
        EXPECT_EQ(ui::formsOpen(), aperte + 1);
        m->Clic_voce(QString::fromLatin1(v.nome));
        pump();
        // The second click must give back the same window, not a new one in place of the first.
        EXPECT_EQ(v.form(), f);
        EXPECT_EQ(ui::formsOpen(), aperte + 1);
        f->close();
        pump();
        EXPECT_EQ(v.form(), nullptr);
        EXPECT_EQ(ui::formsOpen(), aperte);
    }
}

// With the hand-over option the hand-over form opens from its item (and the
// plain one refuses).
TEST_F(MenuFinanza, HandOverItemOpensItsForm)
{
    // This local name hides the helper opzioni, so the test writes the option file itself.
    const QString opzioni = File_opzioni_incassi();
    QDir().mkpath(QFileInfo(opzioni).absolutePath());
    QFile file(opzioni);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[ATTIVA]\r\nGENQEL=1\r\n");
    // Closed here so that the option is on disk before the menu and the form look for it.
    file.close();
    Crea_catalogo_contabilita();
    Tabella tab2(QStringLiteral("TAB2"));
    ASSERT_TRUE(Apri_file_tabella(tab2, false, QStringLiteral("TAB2.DBF"), {},
                                  Cerca_cartella_file(QStringLiteral("TAB2.DBF")), false));
    // The catalogue must exist before TAB2 can be opened, and its row names the CAUSALI table
    // created just after.
    aggiungi(tab2, {{"NOME_FILE", QStringLiteral("CAUSALI")}});
    tab2.Close();
    Tabella causali(QStringLiteral("CAUSALI"));
    Crea_causali_contabili(causali, q(area->anno()));
    causali.Close();

    QAction *a = m->Voce(QStringLiteral("SEFATINRE"));
    ASSERT_NE(a, nullptr);
    // The items were last set without the option; opening the menu lets this one become enabled,
    // and a greyed item would open nothing.
    apri_menu(a);
    EXPECT_TRUE(a->isEnabled());
    const int aperte = ui::formsOpen();
    m->Clic_voce(QStringLiteral("SEFATINRE"));
    pump();
    ASSERT_NE(FM_SEFATINRE, nullptr) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(FM_SEFATINRE->windowTitle(),
              QStringLiteral(" Documenti - Gestione Incassi e Generazione per Scritture Contabili"));
    EXPECT_EQ(ui::formsOpen(), aperte + 1);
    // With the option on, the plain item must leave its pointer null and the count at the
    // hand-over form alone.
    m->Clic_voce(QStringLiteral("SEFATINC"));
    pump();
    EXPECT_EQ(FM_SEFATINC, nullptr);
    EXPECT_EQ(ui::formsOpen(), aperte + 1);
    FM_SEFATINRE->close();
    pump();
    EXPECT_EQ(ui::formsOpen(), aperte);
}

// Only the collection form the hand-over option opens is offered: the
// other item is greyed, and follows the option when the menu opens again.
TEST_F(MenuFinanza, CollectionItemsFollowTheHandOverOption)
{
    QAction *semplice = m->Voce(QStringLiteral("SEFATINC"));
    QAction *passaggio = m->Voce(QStringLiteral("SEFATINRE"));
    ASSERT_NE(semplice, nullptr);
    ASSERT_NE(passaggio, nullptr);
    const struct
    {
        // The content of the option file, or null for no file at all.
        const char *righe;
        // The enabled state expected of the two items; in every case exactly one is true.
        bool semplice, passaggio;
    } casi[] = {
        {nullptr, true, false},
        {"[ATTIVA]\r\nGENQEL=0\r\n", true, false},
        {"[ATTIVA]\r\nGENQEL=1\r\n", false, true},
        {"[ATTIVA]\r\nGENQEL=2\r\n", true, false},
    };
    // Only the value 1 switches to the hand-over: 0, 2 and a missing file all leave the plain
    // item. The cases share one menu, so the last also shows the items switching back after 1.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.righe ? c.righe : "no file");
        opzioni(c.righe);
        // Opening the menu through the plain item is enough to bring both up to date.
        apri_menu(semplice);
        EXPECT_EQ(semplice->isEnabled(), c.semplice);
        EXPECT_EQ(passaggio->isEnabled(), c.passaggio);
    }
    // A greyed item opens nothing and says nothing.
    opzioni(nullptr);
    apri_menu(passaggio);
    // Earlier prompts stay in the list, so silence is shown by an unchanged count and not by an
    // empty list.
    const qsizetype prima = servizi.prompts.texts().size();
    m->Clic_voce(QStringLiteral("SEFATINRE"));
    pump();
    EXPECT_EQ(FM_SEFATINRE, nullptr);
    EXPECT_EQ(servizi.prompts.texts().size(), prima);
}
