/*
 * Runs the checks that an ini file adds to a form before saving. Each line names a control and
 * gives a condition, a double bar and a message; names in angle brackets are replaced by the
 * values of the controls, and a condition that comes out true brings up the message. scrivi()
 * rewrites the file, esegui() evaluates it on the form, and a true result means that the save may
 * go on. Recorded prompts pile up between runs, so tests clear them before counting again.
 */
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/controlli_personalizzati.h"
#include "platform/ui/scripted_services.h"
#include "support/sessione_prova.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

using namespace vorn;

namespace {

class ControlliPersonalizzati : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder must exist before scrivi() is called, since opening a file does not create
        // the folders above it.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("CONTROLLI")));
        sessione.s.Cartella_programma = dir.path();
        // The object name is what ties a control to the keys and placeholders of the ini file.
        auto edit = [this](const char *nome) {
            auto *e = new QLineEdit(&form);
            e->setObjectName(QString::fromLatin1(nome));
            return e;
        };
        codice = edit("ED_CODICE");
        nome = edit("ED_NOME");
        prezzo = edit("AE_PREZZO");
        data = edit("ME_DATA");
        tipo = new QComboBox(&form);
        tipo->setObjectName(QStringLiteral("CB_TIPO"));
        tipo->addItems({QStringLiteral("A"), QStringLiteral("B")});
    }
    void scrivi(const QString &righe)
    {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("CONTROLLI/GESCLI.ini")));
        // Opening for writing empties the file, so each call leaves just the lines it is given.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[CONTROLLI]\n" + righe).toUtf8());
    }
    // The name is passed with blanks around it and must still find GESCLI.ini.
    bool esegui() { return Controlli_personalizzati(&form, QStringLiteral(" GESCLI "), QStringLiteral("CONTROLLI")); }

    QTemporaryDir dir;
    test::Sessione_prova sessione;
    ui::ScriptedServices servizi;
    QWidget form;
    QLineEdit *codice, *nome, *prezzo, *data;
    QComboBox *tipo;
};

TEST_F(ControlliPersonalizzati, BlockingCheckAppliesOnlyWhileTheControlIsEnabled)
{
    scrivi(QStringLiteral("ED_CODICE=EMPTY(\"<ED_CODICE>\")||Specificare il codice\n"));
    EXPECT_FALSE(esegui());
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\n\nSpecificare il codice")});
    // The field is still empty, so the condition would still be true: only the disabled state lets
    // the save go on.
    codice->setEnabled(false);
    servizi.prompts.calls.clear();
    EXPECT_TRUE(esegui());
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
    codice->setEnabled(true);
    codice->setText(QStringLiteral("  C1 "));
    EXPECT_TRUE(esegui());
}

TEST_F(ControlliPersonalizzati, QuestionLetsTheSaveGoOnAndStopsTheOtherChecks)
{
    // The "@@" closing the message turns the refusal into a question. The second line would fail
    // as well, which shows whether the checks go on after the answer.
    scrivi(QStringLiteral("ED_CODICE=EMPTY(\"<ED_CODICE>\")||Codice vuoto@@\n"
                          "ED_NOME=EMPTY('<ED_NOME>')||Nome vuoto\n"));
    // Answer 6 lets the save go on and 7, further down, stops it.
    servizi.prompts.answers = {6};
    EXPECT_TRUE(esegui());
    // One prompt, although ED_NOME is empty too: a confirmed question ends the checks.
    ASSERT_EQ(servizi.prompts.texts().size(), 1);
    EXPECT_EQ(servizi.prompts.texts().at(0),
              QStringLiteral("ATTENZIONE !\n\nCodice vuoto\n\nSi vuole confermare lo stesso ?"));
    servizi.prompts.answers = {7};
    EXPECT_FALSE(esegui());
}

TEST_F(ControlliPersonalizzati, ValuesOfEachKind)
{
    struct Caso
    {
        const char *riga;
        bool blocca;
    };
    prezzo->clear();
    data->setText(QStringLiteral("15.03.2025"));
    tipo->setCurrentIndex(0);
    nome->setText(QStringLiteral("AB"));
    // A combo gives its index, so the first item equals 0. A date without quotes is a date value,
    // fit for YEAR(), while inside quotes it is text for CTOD(). Lines that cannot be used, for an
    // unknown name, a missing message or a single bar, are skipped and do not block.
    const Caso casi[] = {
        {"AE_PREZZO=<AE_PREZZO>=0||Prezzo zero", true},        // empty numeric edit is 0
        {"AE_PREZZO=<AE_PREZZO> > 0||Prezzo positivo", false}, // lone ">": line skipped
        {"CB_TIPO=<CB_TIPO>=0||Primo tipo", true},
        {"ME_DATA=YEAR(<ME_DATA>)=2025||Anno 2025", true},
        {"ME_DATA=CTOD(\"<ME_DATA>\")=CTOD(\"15.03.2025\")||Data", true},
        {"ED_NOME=\"<ED_NOME>\"+\"<ED_NOME>\"==\"ABAB\"||Ripetuto", true},
        {"ED_NOME=EMPTY(\"<ED_XYZ>\")||Controllo assente", false}, // unknown placeholder
        {"ED_XYZ=.T.||Campo assente", false},                      // unknown key
        {"ED_NOME=.T.||", false},                                  // no message
        {"ED_NOME=.T.|Separatore", false},
    };
    for (const Caso &c : casi) {
        scrivi(QString::fromLatin1(c.riga) + u'\n');
        servizi.prompts.calls.clear();
        EXPECT_EQ(esegui(), !c.blocca) << c.riga;
    }
    // The comma typed by the user becomes a decimal point in the condition, so "12,5" equals 12.5.
    prezzo->setText(QStringLiteral("12,5"));
    scrivi(QStringLiteral("AE_PREZZO=<AE_PREZZO>=12.5||Dodici e mezzo\n"));
    EXPECT_FALSE(esegui());
}

// Quotes and square brackets typed into an edit are left out of its value:
// the condition stays as written and compares what remains.
TEST_F(ControlliPersonalizzati, TypedQuotesCannotChangeTheCondition)
{
    scrivi(QStringLiteral("ED_NOME=\"<ED_NOME>\"==\"X\"||Vietato X\n"));
    // The flag tells whether the save is blocked. [X] loses its brackets, becomes X and is
    // blocked. The first entry loses its quote and stays one piece of text, X) .OR. (.T., which
    // differs from X, so its .OR. is never evaluated.
    const std::pair<const char *, bool> casi[] = {
        {"X\") .OR. (.T.", false},
        {"\"", false},
        {"'", false},
        {"X\"+\"", false},
        {"[X]", true},
        {"X\"", true},
        {"'X'", true},
        {"X", true},
    };
    for (const auto &[t, blocca] : casi) {
        nome->setText(QString::fromLatin1(t));
        servizi.prompts.calls.clear();
        EXPECT_EQ(esegui(), !blocca) << t;
        EXPECT_EQ(servizi.prompts.texts().size(), blocca ? 1 : 0) << t;
    }
}

TEST_F(ControlliPersonalizzati, BrokenConditionIsReportedAndTheOthersStillApply)
{
    // The first condition lacks its closing bracket and an operand, so it cannot be evaluated; the
    // second is sound and true.
    scrivi(QStringLiteral("ED_NOME=EMPTY(\"<ED_NOME>\" .AND.||Rotto\n"
                          "ED_CODICE=EMPTY(\"<ED_CODICE>\")||Specificare il codice\n"));
    EXPECT_FALSE(esegui());
    const QStringList t = servizi.prompts.texts();
    ASSERT_EQ(t.size(), 2);
    // The report names both the control and the file, so that whoever wrote the line can find it.
    EXPECT_TRUE(t.at(0).contains(QStringLiteral("ED_NOME"))) << t.at(0).toStdString();
    EXPECT_TRUE(t.at(0).contains(QStringLiteral("GESCLI.ini"))) << t.at(0).toStdString();
    EXPECT_EQ(t.at(1), QStringLiteral("ATTENZIONE !\n\nSpecificare il codice"));
}

TEST_F(ControlliPersonalizzati, MissingFileOrSectionAllowsTheSave)
{
    // At this point the folder exists but no file has been written yet.
    EXPECT_TRUE(esegui());
    scrivi(QStringLiteral("ED_CODICE=.T.||Sempre\n"));
    EXPECT_TRUE(Controlli_personalizzati(&form, QStringLiteral("GESCLI"), QStringLiteral("ALTRO")));
    EXPECT_TRUE(Controlli_personalizzati(&form, QStringLiteral(""), QStringLiteral("CONTROLLI")));
    // File and section are found in lower case too, and the check in them blocks the save as
    // usual.
    EXPECT_FALSE(Controlli_personalizzati(&form, QStringLiteral("gescli"), QStringLiteral("controlli")));
}

} // namespace
