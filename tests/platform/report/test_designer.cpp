// The designer model: band and element editing, properties, save and the
// personal copy, checked by reloading what was written.

#include "platform/report/designer.h"
#include "platform/report/report.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace vorn::report;

TEST(Designer, EditSaveReloadAndPersonalCopy)
{
    QTemporaryDir dir;
    Report r;
    r.templateFileName = dir.filePath(QStringLiteral("LISTA.rtm"));
    DesignerModel m(r);
    EXPECT_FALSE(m.modified());

    // Bands keep the printing order whatever the order they are added in.
    m.addBand(BandKind::Summary);
    m.addBand(BandKind::Detail, {}, 5);
    const int title = m.addBand(BandKind::Title, {}, 12);
    EXPECT_EQ(title, 0);
    ASSERT_EQ(m.layout().bands.size(), 3u);
    EXPECT_EQ(m.layout().bands[1].kind, BandKind::Detail);
    EXPECT_EQ(m.layout().bands[2].kind, BandKind::Summary);
    EXPECT_TRUE(m.modified());

    const int lbl = m.addElement(0, ElementKind::Label, QStringLiteral("Titolo"));
    ASSERT_EQ(lbl, 0);
    QString err;
    EXPECT_TRUE(m.setProperty(0, lbl, QStringLiteral("text"), QStringLiteral("Elenco"), &err)) << err.toStdString();
    EXPECT_TRUE(m.setProperty(0, lbl, QStringLiteral("x"), QStringLiteral("15.5"), &err)) << err.toStdString();
    EXPECT_TRUE(m.setProperty(0, lbl, QStringLiteral("bold"), QStringLiteral("1"), &err)) << err.toStdString();
    EXPECT_TRUE(m.setProperty(0, -1, QStringLiteral("height"), QStringLiteral("20"), &err)) << err.toStdString();
    EXPECT_EQ(m.property(0, lbl, QStringLiteral("x")), QStringLiteral("15.500"));
    EXPECT_EQ(m.property(0, -1, QStringLiteral("height")), QStringLiteral("20.000"));

    // Bad values are refused with a message and change nothing.
    for (const char *bad : {"x=abc", "align=diagonale", "nonesiste=1"}) {
        const QStringList kv = QString::fromLatin1(bad).split(QLatin1Char('='));
        err.clear();
        EXPECT_FALSE(m.setProperty(0, lbl, kv[0], kv[1], &err)) << bad;
        EXPECT_FALSE(err.isEmpty()) << bad;
    }
    EXPECT_EQ(m.property(0, lbl, QStringLiteral("x")), QStringLiteral("15.500"));
    EXPECT_FALSE(m.setProperty(7, 0, QStringLiteral("x"), QStringLiteral("1")));

    // A second element to delete, then an out-of-range delete.
    const int gone = m.addElement(1, ElementKind::Field, QStringLiteral("Codice"));
    EXPECT_TRUE(m.removeElement(1, gone));
    EXPECT_FALSE(m.removeElement(1, 0));
    EXPECT_FALSE(m.removeBand(3));
    EXPECT_TRUE(m.removeBand(2));

    ASSERT_TRUE(m.save(&err)) << err.toStdString();
    Report back;
    ASSERT_TRUE(back.loadFromFile(r.templateFileName, &err)) << err.toStdString();
    ASSERT_EQ(back.layout().bands.size(), 2u);
    ASSERT_EQ(back.layout().bands[0].elements.size(), 1u);
    const Element &e = back.layout().bands[0].elements[0];
    EXPECT_EQ(e.text, QStringLiteral("Elenco"));
    EXPECT_DOUBLE_EQ(e.x, 15.5);
    EXPECT_TRUE(e.font.bold);
    EXPECT_DOUBLE_EQ(back.layout().bands[0].height, 20);
    EXPECT_TRUE(back.layout().bands[1].elements.empty());

    // The personal copy goes beside the standard file; the standard one stays.
    EXPECT_EQ(m.personalFileName(), dir.filePath(QStringLiteral("PER_LISTA.rtm")));
    m.setProperty(0, lbl, QStringLiteral("text"), QStringLiteral("Mio"));
    ASSERT_TRUE(m.savePersonal(&err)) << err.toStdString();
    Report per, std;
    ASSERT_TRUE(per.loadFromFile(m.personalFileName(), &err));
    ASSERT_TRUE(std.loadFromFile(r.templateFileName, &err));
    EXPECT_EQ(per.layout().bands[0].elements[0].text, QStringLiteral("Mio"));
    EXPECT_EQ(std.layout().bands[0].elements[0].text, QStringLiteral("Elenco"));

    // A personal file is its own personal copy; no file name, no save.
    r.templateFileName = m.personalFileName();
    EXPECT_EQ(m.personalFileName(), dir.filePath(QStringLiteral("PER_LISTA.rtm")));
    r.templateFileName.clear();
    EXPECT_FALSE(m.save(&err));
    EXPECT_FALSE(err.isEmpty());
}
