// The price-list combo over DESCLIST and the depth-first node walk.

#include "area_fixture.h"
#include "tabelle_prova.h"

#include "lib/elenchi.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTreeWidgetItem>

using namespace vorn;
using namespace vorn::test;

namespace {

QStringList voci(const QComboBox &c)
{
    QStringList v;
    for (int i = 0; i < c.count(); ++i)
        v << c.itemText(i);
    return v;
}

// Three loads go into the same combo and the counts run 30, 31, 3, so each load replaces the
// entries of the one before instead of adding to them.
TEST(Elenchi, ComboOfPriceListsWithTheirNames)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QComboBox combo;
    // No record yet: plain numbers.
    Carica_combo_listini(&combo, 30, false, nullptr);
    ASSERT_EQ(combo.count(), 30);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("1"));
    EXPECT_EQ(combo.itemText(29), QStringLiteral("30"));

    Tabella desclist;
    apriTabella(desclist, QStringLiteral("DESCLIST"));
    // Only lists 1, 3 and 30 get a name; the others must show their bare number, and the blanks
    // after "Ingrosso" must go.
    aggiungi(desclist, {{"LISTINO_01", "Dettaglio"}, {"LISTINO_03", "Ingrosso  "}, {"LISTINO_30", "Ultimo"}});
    Carica_combo_listini(&combo, 30, true, &desclist);
    const QStringList v = voci(combo);
    // The true flag puts an empty entry first, so list n sits at index n; without it, at n - 1.
    ASSERT_EQ(v.size(), 31);
    EXPECT_EQ(v.mid(0, 5), (QStringList{"", "1 - Dettaglio", "2", "3 - Ingrosso", "4"}));
    EXPECT_EQ(v.last(), QStringLiteral("30 - Ultimo"));
    EXPECT_TRUE(desclist.IsOpen()); // the caller's table stays open

    // With no table passed, the names must still come from the stored record.
    Carica_combo_listini(&combo, 3, false, nullptr);
    EXPECT_EQ(voci(combo), (QStringList{"1 - Dettaglio", "2", "3 - Ingrosso"}));
}

TEST(Elenchi, NodesDepthFirst)
{
    // The root owns the items created under it and deletes them with itself, so the plain new
    // calls leak nothing.
    QTreeWidgetItem radice({QStringLiteral("R")});
    auto *a = new QTreeWidgetItem(&radice, {QStringLiteral("A")});
    new QTreeWidgetItem(a, {QStringLiteral("A1")});
    new QTreeWidgetItem(&radice, {QStringLiteral("B")});
    QList<QTreeWidgetItem *> nodi;
    Aggiungi_nodi_figli(&radice, nodi);
    QStringList nomi;
    for (auto *n : nodi)
        nomi << n->text(0);
    // The starting node is included, and A's branch is finished before B.
    EXPECT_EQ(nomi, (QStringList{"R", "A", "A1", "B"}));
}

} // namespace
