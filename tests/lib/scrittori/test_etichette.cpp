// Label sheets through the report layer: the labels a sheet holds, the
// first label printed at the chosen position of a partly used sheet, and
// the positions refused.

#include "lib/scrittori/etichette.h"

#include "platform/report/page_list.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/table/expr.h"

#include <gtest/gtest.h>

#include <QPointF>

namespace vorn::test {
namespace {

using namespace vorn::report;

// A 100 × 100 mm sheet with 10 mm margins: two columns of 40 × 20 mm labels,
// the name 2 mm from the label's left and 3 mm from its top.
struct Foglio_etichette
{
    MemoryPipeline nomi{QStringLiteral("PP_ETI"), {QStringLiteral("NOME")}};
    Report report;

    explicit Foglio_etichette(int colonne = 2)
    {
        for (const char *n : {"Anna", "Bruno", "Carla", "Dario", "Elena", "Franco"})
            nomi.addRow({XValue::text(QString::fromLatin1(n))});
        ReportTemplate t;
        t.pageWidth = t.pageHeight = 100;
        t.columns = colonne;
        t.pipeline = QStringLiteral("PP_ETI");
        Band b;
        b.kind = BandKind::Detail;
        b.height = 20;
        Element e;
        e.kind = ElementKind::Field;
        e.pipeline = QStringLiteral("PP_ETI");
        e.field = QStringLiteral("NOME");
        e.x = 2;
        e.y = 3;
        b.elements.push_back(e);
        t.bands.push_back(b);
        report.setLayout(t);
        report.attach(&nomi);
    }

    // Page and top-left corner of each name printed.
    std::vector<std::tuple<QString, int, QPointF>> posizioni()
    {
        PageList pagine;
        QString errore;
        EXPECT_TRUE(report.run(pagine, &errore)) << errore.toStdString();
        std::vector<std::tuple<QString, int, QPointF>> out;
        for (size_t p = 0; p < pagine.pages.size(); ++p)
            for (const PageItem &i : pagine.pages[p].items)
                if (i.kind == PageItem::Text)
                    out.emplace_back(i.text.trimmed(), int(p) + 1, i.r.topLeft());
        return out;
    }
};

TEST(Etichette, LabelsOfASheet)
{
    Foglio_etichette f;
    EXPECT_EQ(Etichette_per_foglio(f.report.layout()), 8); // 2 × (80 / 20)
    Band testata;
    testata.kind = BandKind::PageHeader;
    testata.height = 10;
    f.report.layout().bands.push_back(testata);
    EXPECT_EQ(Etichette_per_foglio(f.report.layout()), 6); // 2 × 3 rows under the heading
    f.report.layout().bands.clear();
    EXPECT_EQ(Etichette_per_foglio(f.report.layout()), 0);
}

TEST(Etichette, FirstLabelAtTheChosenPositionThenLeftToRightAndDown)
{
    Foglio_etichette f;
    QString errore;
    ASSERT_TRUE(Imposta_inizio_etichette(f.report, 4, errore)) << errore.toStdString();
    using P = std::tuple<QString, int, QPointF>;
    const std::vector<P> attese = {
        {QStringLiteral("Anna"), 1, {52, 33}},   // second column of the second row
        {QStringLiteral("Bruno"), 1, {12, 53}},  // third row
        {QStringLiteral("Carla"), 1, {52, 53}},  //
        {QStringLiteral("Dario"), 1, {12, 73}},  // fourth row, the sheet's last
        {QStringLiteral("Elena"), 1, {52, 73}},  //
        {QStringLiteral("Franco"), 2, {12, 13}}, // the next sheet from its first label
    };
    EXPECT_EQ(f.posizioni(), attese);
    // Position 1 uses the whole sheet again.
    ASSERT_TRUE(Imposta_inizio_etichette(f.report, 1, errore));
    const auto tutte = f.posizioni();
    ASSERT_EQ(tutte.size(), 6u);
    EXPECT_EQ(tutte[0], (P{QStringLiteral("Anna"), 1, {12, 13}}));
    EXPECT_EQ(tutte[5], (P{QStringLiteral("Franco"), 1, {52, 53}}));

    Foglio_etichette rotolo(1);
    ASSERT_TRUE(Imposta_inizio_etichette(rotolo.report, 3, errore));
    EXPECT_EQ(std::get<2>(rotolo.posizioni().at(0)), QPointF(12, 53));
}

TEST(Etichette, PositionOutsideTheSheetIsRefused)
{
    Foglio_etichette f;
    QString errore;
    for (int posizione : {0, -1, 9}) {
        EXPECT_FALSE(Imposta_inizio_etichette(f.report, posizione, errore)) << posizione;
        EXPECT_EQ(errore,
                  QStringLiteral("ATTENZIONE !\n\nPosizione di partenza errata.\n\nIndicare un valore da 1 a 8."));
        EXPECT_EQ(f.report.layout().skipLabels, 0);
    }
    f.report.layout().bands.clear();
    EXPECT_FALSE(Imposta_inizio_etichette(f.report, 1, errore));
    EXPECT_EQ(errore, QStringLiteral("ATTENZIONE !\n\nIl modello di stampa non contiene etichette."));
}

} // namespace
} // namespace vorn::test
