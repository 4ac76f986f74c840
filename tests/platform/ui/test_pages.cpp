// Page control, the document forms' exit gate and the program-wide F1 and
// wheel rules, on a real form.

#include "platform/ui/app_hooks.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/grid.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace vorn::ui;
using namespace vorn::test;

namespace {

// A document header on two pages and a third page of lines.
class PagedForm : public FunctionForm
{
public:
    explicit PagedForm(QWidget *owner) : FunctionForm(owner, QStringLiteral("TFM_DOCUMENTO"))
    {
        auto *layout = new QVBoxLayout(this);
        numero = new AlignEdit(this, QStringLiteral("AE_NUMERO"));
        layout->addWidget(numero);
        pages = new PageControl(this, QStringLiteral("PC_DOCUMENTO"));
        testata = new QWidget;
        testata->setObjectName(QStringLiteral("TS_TESTATA"));
        auto *l1 = new QVBoxLayout(testata);
        cliente = new CodeEdit(testata, QStringLiteral("ED_CLIENTE"));
        note = new CodeEdit(testata, QStringLiteral("ED_NOTE"));
        l1->addWidget(cliente);
        l1->addWidget(note);
        dati = new QWidget;
        dati->setObjectName(QStringLiteral("TS_DATI"));
        auto *l2 = new QVBoxLayout(dati);
        pagamento = new AlignEdit(dati, QStringLiteral("AE_PAGAMENTO"));
        l2->addWidget(pagamento);
        righe = new QWidget;
        righe->setObjectName(QStringLiteral("TS_RIGHE"));
        auto *l3 = new QVBoxLayout(righe);
        articolo = new CodeEdit(righe, QStringLiteral("ED_ARTICOLO"));
        l3->addWidget(articolo);
        pages->addPage(testata, QStringLiteral("Testata"));
        pages->addPage(dati, QStringLiteral("Dati"));
        pages->addPage(righe, QStringLiteral("Righe"));
        layout->addWidget(pages);
        fine = new CodeEdit(this, QStringLiteral("ED_FINE"));
        layout->addWidget(fine);
    }
    void enterEdit(QWidget *w) override { log << QStringLiteral("enter ") + w->objectName(); }
    void exitEdit(QWidget *w) override
    {
        // A document header: checks only when the gate lets this exit through.
        const bool check = keys().takeExit();
        log << QStringLiteral("exit ") + w->objectName() + (check ? QStringLiteral(" check") : QString());
    }

    AlignEdit *numero;
    PageControl *pages;
    QWidget *testata, *dati, *righe;
    CodeEdit *cliente, *note, *articolo, *fine;
    AlignEdit *pagamento;
    QStringList log;
};

PagedForm *FM_DOCUMENTO = nullptr;

struct PagesTest : ::testing::Test
{
    ScriptedServices services;
    PagedForm *form = nullptr;
    void SetUp() override
    {
        form = openForm(FM_DOCUMENTO);
        ASSERT_NE(form, nullptr);
        showActive(form);
        focusOn(form->numero);
        form->log.clear();
    }
    void TearDown() override
    {
        if (FM_DOCUMENTO)
            FM_DOCUMENTO->close();
        pump();
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
};

} // namespace

TEST_F(PagesTest, EnterPassesOverControlsOfPagesNotShown)
{
    press(nullptr, Qt::Key_Return);
    EXPECT_EQ(focus(), form->cliente);
    press(nullptr, Qt::Key_Return);
    press(nullptr, Qt::Key_Return);
    // From the last field of the shown page straight to the field under the
    // pages: the other pages' fields are skipped.
    EXPECT_EQ(focus(), form->fine);
}

TEST_F(PagesTest, PageChangesByCodeAndByKeys)
{
    PageControl &pc = *form->pages;
    std::vector<std::pair<QString, QString>> asked;
    bool refuse = false;
    pc.onChanging = [&](QWidget *from, QWidget *to) {
        asked.emplace_back(from->objectName(), to->objectName());
        return !refuse;
    };

    // By code: never asked, by name case-insensitively.
    EXPECT_TRUE(pc.setCurrentPage(QStringLiteral("ts_righe")));
    EXPECT_EQ(pc.currentPageName(), QStringLiteral("TS_RIGHE"));
    EXPECT_TRUE(asked.empty());

    // Keys from a control on a page: Ctrl+Tab forward (wrapping), Ctrl+PgUp back.
    focusOn(form->articolo);
    press(nullptr, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pc.currentPage(), form->testata);
    press(nullptr, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(pc.currentPage(), form->righe);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], std::make_pair(QStringLiteral("TS_RIGHE"), QStringLiteral("TS_TESTATA")));

    // Hidden and disabled pages are passed over; code cannot show them.
    pc.setPageVisible(form->testata, false);
    pc.setPageEnabled(form->dati, false);
    EXPECT_FALSE(pc.setCurrentPage(form->testata));
    EXPECT_FALSE(pc.setCurrentPage(form->dati));
    EXPECT_EQ(pc.nextPage(pc.currentIndex(), true), -1);
    pc.setPageEnabled(form->dati, true);
    focusOn(form->articolo);
    press(nullptr, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(pc.currentPage(), form->dati);

    // A refused change keeps the page, whether asked by key or by a click.
    refuse = true;
    focusOn(form->pagamento);
    press(nullptr, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pc.currentPage(), form->dati);
    const QRect tab = pc.tabBar()->tabRect(pc.indexOf(form->righe));
    QMouseEvent click(QEvent::MouseButtonPress, tab.center(), pc.tabBar()->mapToGlobal(tab.center()), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pc.tabBar(), &click);
    EXPECT_EQ(pc.currentPage(), form->dati);
    refuse = false;
    QApplication::sendEvent(pc.tabBar(), &click);
    EXPECT_EQ(pc.currentPage(), form->righe);
}

// After a refused change the focus cannot leave the page: its control
// takes it back. Once a change is made the focus moves freely again.
TEST_F(PagesTest, RefusedChangeKeepsTheFocusOnThePage)
{
    PageControl &pc = *form->pages;
    bool refuse = false;
    pc.onChanging = [&](QWidget *, QWidget *) { return !refuse; };
    pc.keepFocusAfterRefusal(form->righe, form->articolo);
    const auto tabClick = [&pc](QWidget *page) {
        const QRect tab = pc.tabBar()->tabRect(pc.indexOf(page));
        windowClick(pc.tabBar(), tab.center());
    };
    ASSERT_TRUE(pc.setCurrentPage(form->righe));
    focusOn(form->articolo);

    // No change asked yet: the field under the pages takes the focus.
    windowClick(form->fine);
    EXPECT_EQ(focus(), form->fine);

    focusOn(form->articolo);
    refuse = true;
    tabClick(form->testata);
    ASSERT_EQ(pc.currentPage(), form->righe);
    EXPECT_FALSE(pc.lastChangeAllowed());
    windowClick(form->fine);
    EXPECT_EQ(focus(), form->articolo);

    // Allowed there and back: free again.
    refuse = false;
    tabClick(form->testata);
    tabClick(form->righe);
    ASSERT_EQ(pc.currentPage(), form->righe);
    EXPECT_TRUE(pc.lastChangeAllowed());
    focusOn(form->articolo);
    windowClick(form->fine);
    EXPECT_EQ(focus(), form->fine);
}

TEST_F(PagesTest, FaultyFieldBroughtForwardWithItsPage)
{
    form->pages->setCurrentPage(form->righe);
    form->pages->setPageVisible(form->dati, false);
    form->log.clear();
    focusControl(form->pagamento);
    pump();
    EXPECT_EQ(form->pages->currentPage(), form->dati);
    EXPECT_TRUE(form->pages->pageVisible(form->dati));
    EXPECT_EQ(focus(), form->pagamento);
    EXPECT_TRUE(form->log.contains(QStringLiteral("enter AE_PAGAMENTO")));
}

TEST_F(PagesTest, PageMarkedWhileChanged)
{
    PageControl &pc = *form->pages;
    pc.setPageMarked(form->dati, true);
    EXPECT_TRUE(pc.pageMarked(form->dati));
    EXPECT_EQ(pc.tabBar()->tabTextColor(1), QColor(Qt::red));
    pc.setPageMarked(form->dati, false);
    EXPECT_FALSE(pc.pageMarked(form->dati));
}

TEST_F(PagesTest, ExitGateChecksOnlyExitsArmedByEnterOrTab)
{
    FormKeys &k = form->keys();
    k.setExitGate(true);
    k.setTabAsEnter(true);
    k.resetExitGate(); // the form has just been cleared

    focusOn(form->cliente);         // first exit after clearing: skipped
    focusOn(form->note);            // left with the mouse: not checked
    press(nullptr, Qt::Key_Return); // armed by Enter: checked
    focusOn(form->numero);          // the mouse again: not checked
    press(nullptr, Qt::Key_Tab);    // Tab arms as Enter does
    EXPECT_EQ(form->log.filter(QStringLiteral("exit")),
              (QStringList{QStringLiteral("exit AE_NUMERO"), QStringLiteral("exit ED_CLIENTE"),
                           QStringLiteral("exit ED_NOTE check"), QStringLiteral("exit ED_FINE"),
                           QStringLiteral("exit AE_NUMERO check")}));

    // Enter right after a clearing arms at once: that exit checks.
    k.resetExitGate();
    form->log.clear();
    press(nullptr, Qt::Key_Return);
    EXPECT_EQ(form->log.filter(QStringLiteral("exit")), (QStringList{QStringLiteral("exit ED_CLIENTE check")}));

    // Without the gate every exit checks.
    k.setExitGate(false);
    form->log.clear();
    focusOn(form->fine);
    EXPECT_EQ(form->log.filter(QStringLiteral("exit")), (QStringList{QStringLiteral("exit ED_NOTE check")}));
}

TEST_F(PagesTest, HelpKeyNamesTheActiveWindowOnce)
{
    installAppHooks();
    QStringList asked;
    appHooks().help = [&](QWidget *w) { asked << w->objectName(); };
    // The edit leaves F1 alone and it climbs to the form: still one call.
    press(nullptr, Qt::Key_F1);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("TFM_DOCUMENTO")}));
    EXPECT_EQ(focus(), form->numero);
    appHooks().help = {};
    press(nullptr, Qt::Key_F1);
    EXPECT_EQ(asked.size(), 1);
}

TEST(WheelRule, SwallowedOnlyWhileTheGridsRecordIsEdited)
{
    installAppHooks();
    RowsetModel model({GridColumn{}});
    std::vector<RowsetModel::Row> rows;
    for (uint32_t i = 1; i <= 200; ++i)
        rows.push_back({i, {QString::number(i)}});
    model.setRows(std::move(rows));
    DataGrid grid;
    grid.resize(300, 200);
    grid.setGridModel(&model);
    showActive(&grid);
    focusOn(&grid);
    auto wheel = [&] {
        const QPoint at = grid.viewport()->rect().center();
        QWheelEvent e(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &e);
        pump();
        return grid.verticalScrollBar()->value();
    };
    grid.setRecordEditing(true);
    EXPECT_EQ(wheel(), 0);
    grid.setRecordEditing(false);
    EXPECT_GT(wheel(), 0);
}
