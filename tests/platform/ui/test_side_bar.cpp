// The main menu's side bar.

#include "platform/ui/side_bar.h"
#include "support/ui_helpers.h"

#include <QIcon>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vorn::ui;
using namespace vorn::test;

namespace {
// Builds a bar of three groups, then clicks, folds and filters it. The tests address groups and
// entries by position, so the order of the addGroup and addItem calls here fixes the indices they
// use: group 0 holds two entries, groups 1 and 2 one each. The action string ties an entry to its
// caller: a click passes it to onItemClick, and keepItems passes it to its predicate.
SideBar *sample(QWidget *parent)
{
    auto *bar = new SideBar(parent);
    const int doc = bar->addGroup(QStringLiteral("documenti"));
    bar->addItem(doc, QStringLiteral("fatture e note di credito"), QStringLiteral("menu_gesfat"), QIcon());
    bar->addItem(doc, QStringLiteral("ordini clienti"), QStringLiteral("menu_gesorc"), QIcon());
    const int ges = bar->addGroup(QStringLiteral("gestioni"));
    bar->addItem(ges, QStringLiteral("articoli"), QStringLiteral("menu_gesart"), QIcon());
    const int lis = bar->addGroup(QStringLiteral("liste"));
    bar->addItem(lis, QStringLiteral("listino / catalogo"), QStringLiteral("menu_listino"), QIcon());
    return bar;
}
} // namespace

TEST(SideBar, ClickRunsTheEntrysActionAndGroupsFold)
{
    QWidget window;
    SideBar *bar = sample(&window);
    // A widget counts as visible only when its ancestors are shown too, so without this the
    // isVisible() checks below would fail even for unfolded entries.
    showActive(&window);
    QStringList ran;
    bar->onItemClick = [&](const QString &action) { ran << action; };
    bar->itemButton(0, 1)->click();
    bar->itemButton(2, 0)->click();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("menu_gesorc"), QStringLiteral("menu_listino")}));

    EXPECT_TRUE(bar->groupExpanded(0));
    bar->groupButton(0)->click(); // the caption folds its entries
    EXPECT_FALSE(bar->groupExpanded(0));
    EXPECT_FALSE(bar->itemButton(0, 0)->isVisible());
    EXPECT_TRUE(bar->itemButton(1, 0)->isVisible());
    bar->setGroupExpanded(0, true);
    EXPECT_TRUE(bar->itemButton(0, 0)->isVisible());
}

TEST(SideBar, EntriesOfHiddenItemsGoThenEmptyGroupsThenTheBar)
{
    QWidget window;
    SideBar *bar = sample(&window);
    showActive(&window);
    const QStringList hidden{QStringLiteral("menu_gesorc"), QStringLiteral("menu_gesart")};
    // The result counts the entries left: four less the two hidden gives 2. "gestioni" loses its
    // only entry and goes with it, so "liste" moves from index 2 to 1.
    EXPECT_EQ(bar->keepItems([&](const QString &a) { return !hidden.contains(a); }), 2);
    ASSERT_EQ(bar->groupCount(), 2);
    EXPECT_EQ(bar->groupCaption(1), QStringLiteral("liste"));
    EXPECT_EQ(bar->itemCount(0), 1);
    EXPECT_EQ(bar->itemData(0, 0), QStringLiteral("menu_gesfat"));
    EXPECT_TRUE(bar->isVisible());

    EXPECT_EQ(bar->keepItems([](const QString &) { return false; }), 0);
    EXPECT_EQ(bar->groupCount(), 0);
    EXPECT_FALSE(bar->isVisible());
}
