// The work-area tree and its save file, the price-list combo over DESCLIST
// and the depth-first node walk.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/interfaccia/elenchi.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <functional>

using namespace vorn;
using namespace vorn::test;

namespace {

// Reads the texts in index order, so that one comparison with a QStringList checks both the
// entries and their positions.
QStringList voci(const QComboBox &c)
{
    QStringList v;
    for (int i = 0; i < c.count(); ++i)
        v << c.itemText(i);
    return v;
}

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
    // LISTINO_02 stays blank, so list 2 must show as a plain number, and the two blanks after
    // "Ingrosso" must not reach the combo.
    aggiungi(desclist, {{"LISTINO_01", "Dettaglio"}, {"LISTINO_03", "Ingrosso  "}, {"LISTINO_30", "Ultimo"}});
    // With true an empty entry comes first: 30 lists give 31 items and list n sits at index n.
    // With false list n sits at index n - 1.
    Carica_combo_listini(&combo, 30, true, &desclist);
    const QStringList v = voci(combo);
    ASSERT_EQ(v.size(), 31);
    EXPECT_EQ(v.mid(0, 5), (QStringList{"", "1 - Dettaglio", "2", "3 - Ingrosso", "4"}));
    EXPECT_EQ(v.last(), QStringLiteral("30 - Ultimo"));
    EXPECT_TRUE(desclist.IsOpen()); // the caller's table stays open
    // Lists beyond the table's fields stay numbers.
    Carica_combo_listini(&combo, 32, false, &desclist);
    // Without the empty entry, index 29 is list 30, the last with a field in the table; 31 and 32
    // follow as bare numbers.
    EXPECT_EQ(voci(combo).mid(29), (QStringList{"30 - Ultimo", "31", "32"}));

    // No table is passed, yet the names appear now that DESCLIST has a record, unlike in the first
    // call. The 32 items of the call before are replaced, not added to.
    Carica_combo_listini(&combo, 3, false, nullptr);
    EXPECT_EQ(voci(combo), (QStringList{"1 - Dettaglio", "2", "3 - Ingrosso"}));
}

// A data folder of its own under the test installation.
class ElencoDitte : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(dati.isValid());
        // Carica_elenco_ditte takes no folder argument; it finds the one to scan in this shared
        // session field.
        Sessione_corrente().Area_dati = dati.path();
        // The tests read five DITTE_ columns: the four that righe prints and the ordering key.
        albero.setColumnCount(5);
    }

    // A folder with the files a work area needs; nome empty: no DITTA.DBF.
    void area(const QString &relativo, const QString &nome, int anno, bool fatture = true)
    {
        const QString cartella = dati.filePath(relativo);
        // The ASSERT macros return from the function they stand in, so this helper has to be void,
        // and a failure here ends the helper but not the calling test.
        ASSERT_TRUE(QDir().mkpath(cartella));
        if (fatture) {
            // Opening for writing creates the file, and the destructor closes it with zero bytes.
            // The listing accepts such a folder, so the presence of fatture.dbf is enough.
            QFile f(QDir(cartella).filePath(QStringLiteral("fatture.dbf")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // Leaves before the table is made; anno has no effect in this case.
        if (nome.isEmpty())
            return;
        Tabella ditta(QStringLiteral("DITTA"));
        ASSERT_TRUE(Crea_tabella_lavoro(ditta, {.cartella = cartella,
                                                .file = QStringLiteral("DITTA.DBF"),
                                                .nomi = {"DI_RAGIONE", "DI_ANNOLAV"},
                                                .tipi = {'C', 'N'},
                                                .larghezze = {70, 4},
                                                .decimali = {0, 0}}));
        // Creating the table and opening it are separate steps, and the record is added to the
        // open table. It is closed again before the listing reads the same file.
        ASSERT_TRUE(Apri_file_tabella(ditta, false, QStringLiteral("DITTA.DBF"), {}, cartella, false));
        aggiungi(ditta, {{"DI_RAGIONE", nome}, {"DI_ANNOLAV", anno}});
        ditta.Close();
    }

    // One line per node: depth, then the visible columns and the label.
    static QStringList righe(const QTreeWidget &t)
    {
        QStringList r;
        // A std::function rather than auto, because the lambda calls itself by name. It captures
        // nodo and r by reference, so it must not outlive this call.
        std::function<void(const QTreeWidgetItem *, int)> nodo = [&](const QTreeWidgetItem *n, int livello) {
            // Two blanks per level, then four columns split by bars: a 2024 area below its company
            // reads "  |2024|A\2024 -|a\2024", with an empty company column.
            r << QString(livello * 2, u' ') + n->text(DITTE_DITTA) + u'|' + n->text(DITTE_ANNO) + u'|' +
                     n->text(DITTE_AREA) + u'|' + n->text(DITTE_PERCORSO);
            for (int i = 0; i < n->childCount(); ++i)
                nodo(n->child(i), livello + 1);
        };
        for (int i = 0; i < t.topLevelItemCount(); ++i)
            nodo(t.topLevelItem(i), 0);
        return r;
    }

    // Fills with blanks up to 70 characters, the width of DI_RAGIONE; a longer text is not cut.
    static QString pad(const char *testo) { return QString::fromUtf8(testo).leftJustified(70, u' '); }

    // Declared first, so it is built before the other members and destroyed after them.
    AreaDiLavoro installazione;
    ui::ScriptedServices servizi;
    QTemporaryDir dati;
    QTreeWidget albero;
};

TEST_F(ElencoDitte, CompaniesYearsAndSingleAreas)
{
    // Case and outer blanks do not separate companies: these two names share the node "rossi srl".
    area("a/2023", "Rossi Srl", 2023);
    area("a/2024", " ROSSI SRL ", 2024);
    // The 2024 name differs and gets its own node, yet 2025 goes back to the "bianchi" node of
    // 2023, so matching cannot look at the previous node alone.
    area("b/2023", "Bianchi", 2023);
    area("b/2024", "Bianchi Spa", 2024);
    area("b/2025", "Bianchi", 2025);
    // A single area has no children: year and path stand on the top node itself, and 987 is shown
    // with four digits as 0987.
    area("c", "Verdi", 987); // the company folder itself, no year folder
    area("d/2024", "Senza Fatture", 2024, false);
    area("e/2024", {}, 0);   // no DITTA.DBF
    area("f", "Neri", 2020); // itself an area, but with a year folder
    area("f/2021", "Neri", 2021);
    area("g/2024", "Rossi Srl", 2024); // same name, other folder: its own node
    ASSERT_TRUE(QDir().mkpath(dati.filePath("h")));

    // The expected nodes follow the folders a, b, c, f, g, not the names. Folders d, e and h are
    // missing because each lacks a file that an area needs.
    Carica_elenco_ditte(&albero);
    EXPECT_EQ(righe(albero), (QStringList{
                                 "rossi srl||A -|",
                                 "  |2023|A\\2023 -|a\\2023",
                                 "  |2024|A\\2024 -|a\\2024",
                                 "bianchi||B -|",
                                 "  |2023|B\\2023 -|b\\2023",
                                 "  |2025|B\\2025 -|b\\2025",
                                 "bianchi spa||B -|",
                                 "  |2024|B\\2024 -|b\\2024",
                                 "verdi|0987|C -|c",
                                 "neri||F -|",
                                 "  |2021|F\\2021 -|f\\2021",
                                 "rossi srl||G -|",
                                 "  |2024|G\\2024 -|g\\2024",
                             }));
    // Ordering keys: name and paths padded to 70, the year between them.
    EXPECT_EQ(albero.topLevelItem(0)->text(DITTE_ORDINE), pad("rossi srl") + pad("a"));
    EXPECT_EQ(albero.topLevelItem(0)->child(1)->text(DITTE_ORDINE), pad("rossi srl") + "2024" + pad("a\\2024"));
    EXPECT_EQ(albero.topLevelItem(3)->text(DITTE_ORDINE), pad("verdi") + "0987" + pad("c"));
    // A missing DITTA.DBF, as in e/2024, is passed over without a message.
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());

    // DITTE.MAG in Area_comune_2 gives the same tree back.
    QTreeWidget letto;
    letto.setColumnCount(5);
    // No separate save is called: Carica_elenco_ditte has already written the file that is read
    // here.
    ASSERT_TRUE(Leggi_elenco_ditte(&letto));
    EXPECT_EQ(righe(letto), righe(albero));
    // righe does not print the ordering key, so it is compared on its own.
    EXPECT_EQ(letto.topLevelItem(0)->text(DITTE_ORDINE), albero.topLevelItem(0)->text(DITTE_ORDINE));

    // Sorted by the key: names first, then the company folder.
    letto.sortItems(DITTE_ORDINE, Qt::AscendingOrder);
    QStringList aree;
    for (int i = 0; i < letto.topLevelItemCount(); ++i)
        aree << letto.topLevelItem(i)->text(DITTE_AREA);
    // The area column is compared because two nodes share the name "rossi srl"; for them the
    // padded folder decides, A before G.
    EXPECT_EQ(aree, (QStringList{"B -", "B -", "F -", "A -", "G -", "C -"}));
}

TEST_F(ElencoDitte, NothingToListOrUnreadable)
{
    area("a/2024", "Rossi", 2024);
    // QFile just keeps the path here; the folder does not exist until area() makes it, so open
    // must come after that call.
    QFile rotto(dati.filePath("a/2025/DITTA.DBF"));
    area("a/2025", {}, 0);
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
    rotto.write("not a table");
    rotto.close();
    Carica_elenco_ditte(&albero);
    // The readable year is still listed; the broken table costs its own area and no other.
    EXPECT_EQ(righe(albero), (QStringList{"rossi||A -|", "  |2024|A\\2024 -|a\\2024"}));
    ASSERT_EQ(servizi.prompts.texts().size(), 1); // the broken table is named once
    EXPECT_TRUE(servizi.prompts.texts().first().contains(QStringLiteral("DITTA"), Qt::CaseInsensitive))
        << servizi.prompts.texts().first().toStdString();

    // Without a data folder the tree and its file stay as they are.
    for (const QString &cartella : {QString(), dati.filePath("manca")}) {
        Sessione_corrente().Area_dati = cartella;
        Carica_elenco_ditte(&albero);
        EXPECT_EQ(albero.topLevelItemCount(), 1);
    }
    QTreeWidget letto;
    // The file still holds the single company saved by the first call, so the two calls without a
    // folder did not overwrite it.
    ASSERT_TRUE(Leggi_elenco_ditte(&letto));
    EXPECT_EQ(letto.topLevelItemCount(), 1);
}

TEST(Elenchi, NodesDepthFirst)
{
    QTreeWidgetItem radice({QStringLiteral("R")});
    // Items built with a parent belong to it, so radice on the stack deletes them all; nodi holds
    // plain pointers that are valid as long as radice lives.
    auto *a = new QTreeWidgetItem(&radice, {QStringLiteral("A")});
    new QTreeWidgetItem(a, {QStringLiteral("A1")});
    new QTreeWidgetItem(&radice, {QStringLiteral("B")});
    QList<QTreeWidgetItem *> nodi;
    Aggiungi_nodi_figli(&radice, nodi);
    QStringList nomi;
    for (auto *n : nodi)
        nomi << n->text(0);
    // The start node itself comes first, and A1 precedes B; a walk level by level would give R, A,
    // B, A1.
    EXPECT_EQ(nomi, (QStringList{"R", "A", "A1", "B"}));
}

} // namespace
