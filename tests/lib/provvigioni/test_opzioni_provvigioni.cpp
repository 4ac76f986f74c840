// The statements' folder of the consolidation: named inside the program
// folder or whole, and consolidation off when it is not there.

#include "lib/provvigioni/opzioni_provvigioni.h"

#include "platform/ini/ini_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace vorn;

// Runs a table of AREAREPORT spellings (relative, backslashed, dotted, absolute, missing and
// empty) against one temporary program folder, and compares the flag and the path that
// Leggi_opzioni_provvigioni returns for each.
TEST(OpzioniProvvigioni, ReportFolderIsTakenInsideTheProgramFolder)
{
    QTemporaryDir dir;
    const QDir programma(dir.path());
    ASSERT_TRUE(programma.mkpath(QStringLiteral("locale/REPORT AGENTI")));
    const QString intera = programma.filePath(QStringLiteral("locale/REPORT AGENTI"));
    struct Caso
    {
        QString scritto;
        bool consolida;
        QString cartella;
    };
    const Caso casi[] = {
        {QStringLiteral("locale/REPORT AGENTI"), true, intera},
        {QStringLiteral("locale\\REPORT AGENTI\\"), true, intera},
        {QStringLiteral("./locale/../locale/REPORT AGENTI"), true, intera},
        {intera, true, intera},
        {QStringLiteral("locale/ALTRO"), false, programma.filePath(QStringLiteral("locale/ALTRO"))},
        {QString(), false, QString()},
    };
    for (const Caso &c : casi) {
        IniFile ini;
        // The switch is 1 in every case, so a false consolida can come only from the folder. The
        // uncreated locale/ALTRO still comes back as a full path, while an empty entry stays empty
        // instead of turning into the program folder itself.
        ini.writeInteger(QStringLiteral("CONSOLIDA"), QStringLiteral("ATTIVA"), 1);
        ini.writeString(QStringLiteral("CONSOLIDA"), QStringLiteral("AREAREPORT"), c.scritto);
        const Opzioni_provvigioni o = Leggi_opzioni_provvigioni(ini, 2026, programma.path());
        EXPECT_EQ(o.consolida, c.consolida) << c.scritto.toStdString();
        EXPECT_EQ(o.area_report, c.cartella) << c.scritto.toStdString();
    }
}
