// Menu letters: one letter per entry of a menu, taken from its caption.

#include "platform/ui/controls.h"
#include "platform/ui/menu_keys.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

#include <gtest/gtest.h>

using namespace vorn::ui;

namespace {

// The letters chosen, '.' for none.
QString letters(const QStringList &captions)
{
    const std::vector<int> p = mnemonicPositions(captions);
    QString s;
    for (int i = 0; i < captions.size(); ++i)
        s += p[size_t(i)] < 0 ? QChar(u'.') : captions.at(i).at(p[size_t(i)]);
    return s;
}

} // namespace

TEST(MenuKeys, EachEntryTakesAFreeLetterOfItsCaption)
{
    const struct
    {
        QStringList captions;
        const char *letters;
    } cases[] = {
        // Word starts first, then any letter still free.
        {{"  Lista", "  Lista per numero", "  Lista per cliente"}, "Lpc"},
        {{"Apri", "Annulla", "Avanti"}, "Anv"},
        {{"  Inserimento/Modifica", "  Lista per numero"}, "IL"},
        {{"D.D.T.", "Dati"}, "Da"},
        // An earlier entry moves to another of its letters so a later one
        // gets its only one.
        {{"Ab", "A"}, "bA"},
        {{"Ab", "Bc", "A"}, "bcA"},
        // Digits count, accented letters do not.
        {{"Qualità", "Analisi ultimi 2 anni", "à"}, "QA."},
        {{"2 anni", "20 anni"}, "2a"},
        // Fewer letters than entries: the one left shares its first.
        {{"Aa", "A", "a"}, "AAa"},
        {{}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(letters(c.captions), QString::fromLatin1(c.letters)) << c.captions.join('|').toStdString();
}

TEST(MenuKeys, TheMarkGoesInAndComesOutLeavingTheCaption)
{
    const struct
    {
        const char *caption;
        int position;
        const char *text;
    } cases[] = {
        {"  Inserimento/Modifica", 2, "  &Inserimento/Modifica"},
        {" Carico/Scarico     ", 8, " Carico/&Scarico     "},
        {"Sali & Tabacchi", 7, "Sali && &Tabacchi"},
        {"Sali & Tabacchi", -1, "Sali && Tabacchi"},
        {"", -1, ""},
    };
    for (const auto &c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        const QString text = withMnemonic(caption, c.position);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.caption;
        EXPECT_EQ(withoutMnemonic(text), caption) << c.caption;
    }
}

TEST(MenuKeys, TheBarAndItsMenusGetTheirLettersOnceForAll)
{
    QMenuBar bar;
    QMenu *file = bar.addMenu(QStringLiteral("File"));
    QMenu *ordini = bar.addMenu(QStringLiteral("Fatture"));
    file->addAction(QStringLiteral("Apri"));
    file->addSeparator();
    file->addAction(QStringLiteral("Annulla"));
    QMenu *sotto = file->addMenu(QStringLiteral("Altro"));
    sotto->addAction(QStringLiteral("Apri"));
    ordini->addAction(QStringLiteral("Lista"));
    assignMnemonics(&bar);
    assignMnemonics(&bar); // again: the same letters, no marks added
    EXPECT_EQ(file->title(), QStringLiteral("&File"));
    EXPECT_EQ(ordini->title(), QStringLiteral("F&atture"));
    QStringList testi;
    for (QAction *a : file->actions())
        testi << a->text();
    EXPECT_EQ(testi, (QStringList{"&Apri", "", "A&nnulla", "A&ltro"}));
    EXPECT_EQ(sotto->actions().at(0)->text(), QStringLiteral("&Apri"));
    EXPECT_EQ(ordini->actions().at(0)->text(), QStringLiteral("&Lista"));
}

TEST(MenuKeys, TheApplicationStyleLetsAltEnterTheMenuBar)
{
    installApplicationStyle();
    QMenuBar bar;
    EXPECT_TRUE(bar.style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, &bar));
}
