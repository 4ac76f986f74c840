// Mechanics: the hours rule, the absences and attendance grids written back
// on save, a row inserted with Ctrl+Insert, the tombstone with its rows, the
// 99-mechanics bound, and a save and a deletion whose disk fails at any
// write.

#include "anagrafiche_fixture.h"
#include "tests/platform/table/crash_files.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/officina/meccanici.h"
#include "masterdata/codici/u_gesmec.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QBrush>
#include <QDir>
#include <QLineEdit>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

using namespace vorn;
using namespace vorn::test;

namespace {

TEST(OreMeccanici, TheHoursRule)
{
    ui::ScriptedServices servizi;
    const struct
    {
        const char *giorno;
        double limite, valore;
        bool ok;
        const char *messaggio;
    } casi[] = {
        {"", 12, 7.30, true, ""},
        {"", 12, 0, true, ""},
        {"", 12, 12, true, ""},
        {"", 12, 8.75, false, "ATTENZIONE !\nImpossibile inserire un numero di minuti maggiore di 59."},
        {"", 12, 12.30, false, "ATTENZIONE !\nImpossibile inserire un numero di ore maggiore di 12."},
        {"", 12, -0.5, false, "ATTENZIONE !\nImpossibile inserire un numero di ore e minuti minore di zero."},
        {"", 4, 5, false, "ATTENZIONE !\nImpossibile inserire un numero di ore e minuti maggiore di 4,00"},
        {"LUNEDI", 12, 20, false, "ATTENZIONE !\nLUNEDI\n\nImpossibile inserire un numero di ore maggiore di 12."},
    };
    for (const auto &c : casi) {
        servizi.prompts.calls.clear();
        EXPECT_EQ(OreOK(QString::fromLatin1(c.giorno), c.limite, c.valore), c.ok) << c.valore;
        EXPECT_EQ(servizi.prompts.texts().join('|'), QString::fromLatin1(c.messaggio)) << c.valore;
    }
}

class Meccanici : public AnagraficheFixture
{
protected:
    void SetUp() override
    {
        AnagraficheFixture::SetUp();
        ui::openForm(FM_GESMEC);
        showActive(FM_GESMEC);
        f = FM_GESMEC;
    }
    void TearDown() override
    {
        if (FM_GESMEC)
            FM_GESMEC->close();
        AnagraficheFixture::TearDown();
    }
    // Types a cell as the user would: the value goes through the cell checks.
    bool cella(ui::WorkGrid *g, int riga, const char *campo, const QString &valore)
    {
        QAbstractItemModel *m = g->model();
        const int col = g->columnByName(QString::fromLatin1(campo));
        return m->setData(m->index(riga, col), valore, Qt::EditRole);
    }
    TFM_GESMEC *f = nullptr;
};

TEST_F(Meccanici, AbsencesAndAttendanceAreWrittenBackOnSave)
{
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("  Luca Neri "));
    scrivi(f, "AE_MAR", QStringLiteral("4"));
    // Enter on an empty grid gives the first row.
    f->DBG_PER->setFocus();
    press(f->DBG_PER, Qt::Key_Return);
    ASSERT_EQ(f->DBG_PER->rowCount(), 1);
    // The hours wait for a date; 4 March 2025 is a Tuesday (limit 4,00).
    EXPECT_FALSE(cella(f->DBG_PER, 0, "DBG_PERORE", QStringLiteral("2")));
    EXPECT_FALSE(cella(f->DBG_PER, 0, "DBG_PERDATAPER", QStringLiteral("31.02.2025")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\n31.02.2025 non è una data valida"));
    EXPECT_TRUE(cella(f->DBG_PER, 0, "DBG_PERDATAPER", QStringLiteral("04.03.2025")));
    EXPECT_FALSE(cella(f->DBG_PER, 0, "DBG_PERORE", QStringLiteral("5")));
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE !\nImpossibile inserire un numero di ore e minuti maggiore di 4,00"));
    EXPECT_TRUE(cella(f->DBG_PER, 0, "DBG_PERORE", QStringLiteral("3,30")));
    // Enter on the last column of the last row appends a new row.
    f->DBG_PER->goToRow(0, f->DBG_PER->columnByName(QStringLiteral("DBG_PERORE")));
    press(f->DBG_PER, Qt::Key_Return);
    EXPECT_EQ(f->DBG_PER->rowCount(), 2);
    // A Sunday has the limit 12.
    EXPECT_TRUE(cella(f->DBG_PER, 1, "DBG_PERDATAPER", QStringLiteral("09.03.2025")));
    EXPECT_TRUE(cella(f->DBG_PER, 1, "DBG_PERORE", QStringLiteral("8")));

    press(f->DBG_ORE, Qt::Key_Return);
    EXPECT_TRUE(cella(f->DBG_ORE, 0, "DBG_OREDATA", QStringLiteral("05.03.2025")));
    EXPECT_FALSE(cella(f->DBG_ORE, 0, "DBG_OREORE", QStringLiteral("24")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Ore possibili da 1 a 23."));
    EXPECT_FALSE(cella(f->DBG_ORE, 0, "DBG_OREMINUTI", QStringLiteral("60")));
    EXPECT_TRUE(cella(f->DBG_ORE, 0, "DBG_OREORE", QStringLiteral("7")));
    EXPECT_TRUE(cella(f->DBG_ORE, 0, "DBG_OREMINUTI", QStringLiteral("45")));

    f->Primo_campo()->setFocus();
    pump();
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();

    Table m, p, o;
    m.Open(anno("MECCANI.DBF"));
    p.Open(anno("PERMESSI.DBF"));
    o.Open(anno("MECPRE.DBF"));
    ASSERT_EQ(m.RecCount(), 1u);
    m.Go(1);
    EXPECT_EQ(m.GetString("NOMINATIVO").trimmed(), QStringLiteral("Luca Neri"));
    EXPECT_EQ(m.GetLong("CODICE"), 1);
    EXPECT_EQ(m.GetDouble("OREMAR"), 4);
    ASSERT_EQ(p.RecCount(), 2u);
    p.Go(1);
    EXPECT_EQ(p.GetLong("MECCANICO"), 1);
    EXPECT_EQ(p.GetDate("DATAPER"), QDate(2025, 3, 4));
    EXPECT_EQ(p.GetDouble("ORE"), 3.30);
    ASSERT_EQ(o.RecCount(), 1u);
    o.Go(1);
    EXPECT_EQ(o.GetLong("CODICE"), 1);
    EXPECT_EQ(o.GetLong("ORE"), 7);
    EXPECT_EQ(o.GetLong("MINUTI"), 45);

    // Reloaded: Delete marks the first absence, hours 0 empty the second;
    // saving removes both stored rows and keeps the attendance.
    f->TB_NEXTClick();
    ASSERT_TRUE(f->Record_caricato);
    ASSERT_EQ(f->DBG_PER->rowCount(), 2);
    f->DBG_PER->setFocus();
    f->DBG_PER->goToRow(0);
    press(f->DBG_PER, Qt::Key_Delete);
    EXPECT_FALSE(cella(f->DBG_PER, 0, "DBG_PERORE", QStringLiteral("1"))); // a marked row is not edited
    EXPECT_TRUE(cella(f->DBG_PER, 1, "DBG_PERORE", QStringLiteral("0")));
    f->Primo_campo()->setFocus();
    pump();
    ASSERT_TRUE(f->TB_CONFClick());
    p.SetDeleted(false);
    for (uint32_t n : {1u, 2u}) {
        p.Go(n);
        EXPECT_TRUE(p.IsDeleted()) << n;
    }
    o.Go(1);
    EXPECT_FALSE(o.IsDeleted());
}

// Ctrl+Insert puts a blank row before the current one; each stored row keeps
// its place, so the save writes the three absences over and after the two.
TEST_F(Meccanici, CtrlInsertPutsARowBeforeTheCurrentOne)
{
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("Luca Neri"));
    f->DBG_PER->setFocus();
    press(f->DBG_PER, Qt::Key_Return);
    ASSERT_TRUE(cella(f->DBG_PER, 0, "DBG_PERDATAPER", QStringLiteral("03.03.2025")));
    ASSERT_TRUE(cella(f->DBG_PER, 0, "DBG_PERORE", QStringLiteral("1")));
    f->DBG_PER->goToRow(0, f->DBG_PER->columnByName(QStringLiteral("DBG_PERORE")));
    press(f->DBG_PER, Qt::Key_Return);
    ASSERT_TRUE(cella(f->DBG_PER, 1, "DBG_PERDATAPER", QStringLiteral("05.03.2025")));
    ASSERT_TRUE(cella(f->DBG_PER, 1, "DBG_PERORE", QStringLiteral("3")));
    f->Primo_campo()->setFocus();
    pump();
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();

    f->TB_NEXTClick();
    ASSERT_EQ(f->DBG_PER->rowCount(), 2);
    f->DBG_PER->setFocus();
    f->DBG_PER->goToRow(1);
    press(f->DBG_PER, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(f->DBG_PER->rowCount(), 3);
    const QAbstractItemModel *m = f->DBG_PER->model();
    const int data = f->DBG_PER->columnByName(QStringLiteral("DBG_PERDATAPER"));
    EXPECT_EQ(f->DBG_PER->currentIndex().row(), 1);
    EXPECT_EQ(m->index(0, data).data().toString(), QStringLiteral("03.03.2025"));
    EXPECT_TRUE(m->index(1, data).data().toString().remove(QLatin1Char('.')).trimmed().isEmpty());
    EXPECT_EQ(m->index(2, data).data().toString(), QStringLiteral("05.03.2025"));
    EXPECT_TRUE(cella(f->DBG_PER, 1, "DBG_PERDATAPER", QStringLiteral("04.03.2025")));
    EXPECT_TRUE(cella(f->DBG_PER, 1, "DBG_PERORE", QStringLiteral("2")));
    f->Primo_campo()->setFocus();
    pump();
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();

    Table p;
    p.Open(anno("PERMESSI.DBF"));
    ASSERT_EQ(p.RecCount(), 3u);
    const QDate attese[] = {QDate(2025, 3, 3), QDate(2025, 3, 4), QDate(2025, 3, 5)};
    const double ore[] = {1, 2, 3};
    for (uint32_t n = 1; n <= 3; ++n) {
        p.Go(n);
        EXPECT_FALSE(p.IsDeleted()) << n;
        EXPECT_EQ(p.GetDate("DATAPER"), attese[n - 1]) << n;
        EXPECT_EQ(p.GetDouble("ORE"), ore[n - 1]) << n;
    }
}

TEST_F(Meccanici, DeletingLeavesATombstoneAndRemovesTheRows)
{
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("Luca Neri"));
    press(f->DBG_ORE, Qt::Key_Return);
    ASSERT_TRUE(cella(f->DBG_ORE, 0, "DBG_OREDATA", QStringLiteral("05.03.2025")));
    ASSERT_TRUE(cella(f->DBG_ORE, 0, "DBG_OREORE", QStringLiteral("8")));
    ASSERT_TRUE(f->TB_CONFClick());
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("Gino Verdi"));
    ASSERT_TRUE(f->TB_CONFClick());

    f->TB_NEXTClick(); // Gino Verdi: name order
    EXPECT_EQ(testo(f, "AE_CODICE"), QStringLiteral("2"));
    f->TB_NEXTClick();
    EXPECT_EQ(testo(f, "AE_CODICE"), QStringLiteral("1"));
    servizi.prompts.answers.push_back(ui::IDYES);
    ASSERT_TRUE(f->TB_DELClick());
    Table m, o;
    m.Open(anno("MECCANI.DBF"));
    o.Open(anno("MECPRE.DBF"));
    m.Go(1);
    EXPECT_EQ(m.GetTrimString("NOMINATIVO"), QStringLiteral("."));
    EXPECT_EQ(m.GetLong("CODICE"), 1);
    o.SetDeleted(false);
    o.Go(1);
    EXPECT_TRUE(o.IsDeleted());
}

// The day of a row is typed through the date mask: digits only, the dots
// are the mask's; the absences' day is centred; the focused cell takes the
// tooltip colour.
TEST_F(Meccanici, TheDayIsTypedThroughTheDateMask)
{
    EXPECT_EQ(f->DBG_PER->gridModel()->columns()[0].alignment, Qt::AlignCenter);
    for (ui::WorkGrid *g : {f->DBG_PER, f->DBG_ORE}) {
        SCOPED_TRACE(g->objectName().toStdString());
        g->setFocus();
        press(g, Qt::Key_Return);
        ASSERT_EQ(g->rowCount(), 1);
        g->goToRow(0, 0);
        press(g, Qt::Key_Space);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        EXPECT_FALSE(editor->inputMask().isEmpty());
        editor->selectAll();
        type(editor, QStringLiteral("05032025"));
        press(editor, Qt::Key_Return);
        pump();
        Table *t = g->table();
        t->Go(1);
        EXPECT_EQ(t->GetDate(g == f->DBG_PER ? "DATAPER" : "DATA"), QDate(2025, 3, 5));
        // The focused cell in the tooltip colour.
        g->setFocus();
        g->goToRow(0, 0);
        pump();
        EXPECT_EQ(g->model()->data(g->currentIndex(), Qt::BackgroundRole).value<QBrush>().color(),
                  QApplication::palette().color(QPalette::ToolTipBase));
    }
}

// A loaded mechanic shows each grid on its last row.
TEST_F(Meccanici, ALoadShowsEachGridOnItsLastRow)
{
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("Luca Neri"));
    for (int i = 0; i < 3; ++i) {
        f->DBG_PER->goToRow(std::max(0, f->DBG_PER->rowCount() - 1), 1);
        press(f->DBG_PER, Qt::Key_Return);
        ASSERT_TRUE(cella(f->DBG_PER, i, "DBG_PERDATAPER", QStringLiteral("0%1.03.2025").arg(i + 3)));
        ASSERT_TRUE(cella(f->DBG_PER, i, "DBG_PERORE", QStringLiteral("1")));
    }
    press(f->DBG_ORE, Qt::Key_Return);
    ASSERT_TRUE(cella(f->DBG_ORE, 0, "DBG_OREDATA", QStringLiteral("05.03.2025")));
    ASSERT_TRUE(cella(f->DBG_ORE, 0, "DBG_OREORE", QStringLiteral("8")));
    f->Primo_campo()->setFocus();
    pump();
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    f->TB_NEXTClick();
    ASSERT_TRUE(f->Record_caricato);
    f->DBG_PER->goToRow(0, 0);
    f->Azzera_variabili();
    f->TB_NEXTClick();
    ASSERT_TRUE(f->Record_caricato);
    ASSERT_EQ(f->DBG_PER->rowCount(), 3);
    EXPECT_EQ(f->DBG_PER->currentIndex().row(), 2);
    EXPECT_EQ(f->DBG_ORE->currentIndex().row(), 0);
}

// Job sheets go on naming a deleted mechanic: no check stops the tombstone.
TEST_F(Meccanici, AMechanicNamedByJobSheetsIsDeletedAndTheSheetsKeepHim)
{
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("Luca Neri"));
    ASSERT_TRUE(f->TB_CONFClick());
    {
        Table j;
        j.Open(anno("OFFICINA.DBF"));
        j.AppendBlank();
        j.Replace("MECCANICO", R_INTEGER, 1.0);
        j.Commit();
    }
    f->TB_NEXTClick();
    servizi.prompts.calls.clear();
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_TRUE(f->TB_DELClick());
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE ! Eliminazione Meccanico. Confermi ?")});
    EXPECT_EQ(letto("MECCANI.DBF", 1, "NOMINATIVO"), QStringLiteral("."));
    EXPECT_EQ(letto("OFFICINA.DBF", 1, "MECCANICO"), QStringLiteral("1"));
}

TEST_F(Meccanici, WeekdayHoursDatesAndExportCodesInTheirGroups)
{
    const struct
    {
        const char *controllo;
        Posto posto;
    } casi[] = {
        {"AE_LUN", {"ore presenza", "", "Lunedi"}},
        {"AE_MER", {"ore presenza", "", "Mercoledi"}},
        {"AE_SAB", {"ore presenza", "", "Sabato"}},
        {"ME_DATAINI", {"date rapporto", "", "Inizio"}},
        {"ME_DATAFIN", {"date rapporto", "", "Fine"}},
        {"AE_CEXPCOM", {"codici import/export", "", "Commessa"}},
        {"AE_CEXPPRE", {"codici import/export", "", "Presenze"}},
    };
    for (const auto &c : casi)
        EXPECT_EQ(posto(f, c.controllo), c.posto) << c.controllo;
    // Enter runs down the groups as before: telephone, the six days, the dates.
    EXPECT_EQ(giro_fuoco(f, "ED_TELEFONO", 8, Qt::Key_Return),
              (std::vector<std::string>{"ED_TELEFONO", "AE_LUN", "AE_MAR", "AE_MER", "AE_GIO", "AE_VEN", "AE_SAB",
                                        "ME_DATAINI", "ME_DATAFIN"}));
}

// A weekday's hours are checked when the field is left with Enter only.
TEST_F(Meccanici, WeekdayHoursAreCheckedWhenLeftWithEnter)
{
    QWidget *lunedi = child<QWidget>(f, "AE_LUN");
    focusOn(lunedi);
    type(lunedi, QStringLiteral("20"));
    focusOn(child<QWidget>(f, "ED_TELEFONO")); // the mouse elsewhere
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
    EXPECT_FALSE(testo(f, "AE_LUN").isEmpty()) << "not emptied";
    enterField(lunedi, QStringLiteral("20"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\nImpossibile inserire un numero di ore maggiore di 12."));
    EXPECT_EQ(testo(f, "AE_LUN"), QString());
    EXPECT_EQ(QApplication::focusWidget(), lunedi);
}

// The code's jump waits for Enter too; the dates are never checked on leaving.
TEST_F(Meccanici, TheCodeJumpsOnEnterOnlyAndTheDatesAreNotChecked)
{
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("Luca Neri"));
    ASSERT_TRUE(f->TB_CONFClick());
    QWidget *codice = child<QWidget>(f, "AE_CODICE");
    focusOn(codice);
    type(codice, QStringLiteral("1"));
    focusOn(child<QWidget>(f, "ED_NOMINATIVO")); // the mouse elsewhere
    EXPECT_EQ(testo(f, "ED_NOMINATIVO"), QString()) << "loaded without Enter";
    enterField(codice, QStringLiteral("1"));
    EXPECT_EQ(testo(f, "ED_NOMINATIVO"), QStringLiteral("Luca Neri"));

    for (const char *nome : {"ME_DATAINI", "ME_DATAFIN"}) {
        auto *data = child<ui::DateEdit>(f, nome);
        enterField(data, QStringLiteral("32132025"));
        EXPECT_TRUE(messaggi().isEmpty()) << nome << ": " << messaggi().join('|').toStdString();
        EXPECT_EQ(data->dateText(), QStringLiteral("32.13.2025")) << nome;
    }
    // A date the table cannot hold stops the save with the table's word.
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(messaggi(), (QStringList{QStringLiteral("ATTENZIONE !\n\nErrore sulla tabella MECCANI.DBF :\n\nData non "
                                                      "valida \"32.13.2025\" per il campo DATAINI della tabella "
                                                      "MECCANI.DBF."),
                                       QStringLiteral("ATTENZIONE !\n\nSalvataggio non completato. Riprovare.")}));
    EXPECT_EQ(letto("MECCANI.DBF", 1, "DATAINI"), QString());
}

TEST_F(Meccanici, TheHundredthMechanicIsRefused)
{
    {
        Table m;
        m.Open(anno("MECCANI.DBF"));
        for (int i = 1; i <= 99; ++i) {
            m.AppendBlank();
            m.ReplaceString("NOMINATIVO", QStringLiteral("M%1").arg(i));
            m.Replace("CODICE", R_INTEGER, double(i));
            m.Commit();
        }
    }
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("Cento"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_TRUE(ultimo().contains(QStringLiteral("99 meccanici")));
    Table m;
    m.Open(anno("MECCANI.DBF"));
    EXPECT_EQ(m.RecCount(), 99u);
}

} // namespace

namespace {

// The lock window of a workstation alone on its folder: a wait there could
// only be on a lock of its own, so it gives up at once and is counted.
class Attesa_contata : public Finestra_blocco
{
public:
    static inline int mostrate = 0;
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override
    {
        ++mostrate;
        return true;
    }
    bool Attendi(int) override { return true; }
};

// What the three tables hold: mechanics by name (blank names included),
// and the live absence and attendance rows by mechanic code.
struct Contenuto_meccanici
{
    std::map<QString, int> meccanici;
    std::map<int, std::vector<double>> permessi;
    std::map<int, std::vector<int>> presenze;
    std::map<QString, int> codici;
};

Contenuto_meccanici Leggi_meccanici(const std::filesystem::path &anno)
{
    Contenuto_meccanici c;
    Table m, p, o;
    m.Open(anno / "MECCANI.DBF");
    p.Open(anno / "PERMESSI.DBF");
    o.Open(anno / "MECPRE.DBF");
    for (m.GoTop(); !m.Eof(); m.Skip())
        if (!m.IsDeleted()) {
            ++c.meccanici[m.GetTrimString("NOMINATIVO")];
            c.codici[m.GetTrimString("NOMINATIVO")] = m.GetInteger("CODICE");
        }
    for (p.GoTop(); !p.Eof(); p.Skip())
        if (!p.IsDeleted())
            c.permessi[p.GetInteger("MECCANICO")].push_back(p.GetDouble("ORE"));
    for (o.GoTop(); !o.Eof(); o.Skip())
        if (!o.IsDeleted())
            c.presenze[o.GetInteger("CODICE")].push_back(o.GetInteger("ORE"));
    return c;
}

} // namespace

// The disk fails from the n-th write of F10 on, for every n from the first
// write to the last one of the save, on a new mechanic and on a stored one
// being changed; F10 again (as the message says) stores the mechanic once,
// with its absence and attendance, never a blank record; nothing escapes
// the button and no save waits on a lock of its own workstation.
TEST_F(Meccanici, ASaveFailingAtAnyWriteIsAllOrNothing)
{
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_contata>(); };
    Attesa_contata::mostrate = 0;
    auto righe = [this](const QString &data_per, const QString &ore_per, const QString &ore_pre) {
        f->DBG_PER->setFocus();
        if (f->DBG_PER->rowCount() == 0)
            press(f->DBG_PER, Qt::Key_Return);
        EXPECT_TRUE(cella(f->DBG_PER, 0, "DBG_PERDATAPER", data_per));
        EXPECT_TRUE(cella(f->DBG_PER, 0, "DBG_PERORE", ore_per));
        if (f->DBG_ORE->rowCount() == 0)
            press(f->DBG_ORE, Qt::Key_Return);
        EXPECT_TRUE(cella(f->DBG_ORE, 0, "DBG_OREDATA", QStringLiteral("05.03.2025")));
        EXPECT_TRUE(cella(f->DBG_ORE, 0, "DBG_OREORE", ore_pre));
        f->Primo_campo()->setFocus();
        pump();
    };
    // The stored mechanic that the second half changes.
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("Stabile"));
    righe(QStringLiteral("04.03.2025"), QStringLiteral("1"), QStringLiteral("6"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();

    for (const bool nuovo : {true, false}) {
        long ultima = 0;
        for (long n = 1;; ++n) {
            SCOPED_TRACE(testing::Message() << (nuovo ? "new" : "changed") << " mechanic, failing from write " << n);
            const QString nome =
                QStringLiteral("%1 %2").arg(nuovo ? QStringLiteral("Nuovo") : QStringLiteral("Stabile")).arg(n);
            f->TB_PULIZIAClick();
            if (!nuovo) {
                f->Archivio().Go(1);
                f->Carica_variabili();
                ASSERT_TRUE(f->Abilita_salvataggio);
            }
            scrivi(f, "ED_NOMINATIVO", nome);
            righe(QStringLiteral("04.03.2025"), QStringLiteral("2"), QStringLiteral("7"));
            servizi.prompts.calls.clear();
            crashsim::failWritesFrom(n);
            bool primo = false;
            EXPECT_NO_THROW(primo = f->TB_CONFClick());
            const long scritture = crashsim::writeCount();
            crashsim::failWritesFrom(-1);
            if (!primo) {
                ASSERT_FALSE(messaggi().isEmpty());
                EXPECT_NO_THROW(primo = f->TB_CONFClick());
                ASSERT_TRUE(primo) << ultimo().toStdString();
            }
            const Contenuto_meccanici c = Leggi_meccanici(area->anno());
            EXPECT_EQ(c.meccanici.count(QString()), 0u) << "a blank mechanic was stored";
            ASSERT_EQ(c.meccanici.count(nome), 1u);
            EXPECT_EQ(c.meccanici.at(nome), 1);
            const int codice = c.codici.at(nome);
            EXPECT_EQ(c.permessi.count(codice) ? c.permessi.at(codice) : std::vector<double>{}, std::vector<double>{2});
            EXPECT_EQ(c.presenze.count(codice) ? c.presenze.at(codice) : std::vector<int>{}, std::vector<int>{7});
            // Every mechanic stored so far keeps its own rows, once.
            size_t vivi = 0;
            for (const auto &[nome_m, volte] : c.meccanici) {
                EXPECT_EQ(volte, 1) << nome_m.toStdString();
                vivi += size_t(volte);
            }
            EXPECT_EQ(c.permessi.size(), vivi);
            EXPECT_EQ(c.presenze.size(), vivi);
            if (!nuovo) {
                EXPECT_EQ(codice, 1);
            }
            EXPECT_EQ(Attesa_contata::mostrate, 0);
            EXPECT_TRUE(QDir(QString::fromStdString(area->anno().string()))
                            .entryList({QStringLiteral("_REG*.JRN")}, QDir::Files)
                            .isEmpty());
            if (HasFatalFailure() || Attesa_contata::mostrate > 0)
                return;
            // The failure came after the last write: every write has failed once.
            if (scritture < n) {
                ultima = n - 1;
                break;
            }
        }
        EXPECT_GT(ultima, 6) << (nuovo ? "new" : "changed");
    }
}

// Deleting a mechanic with the disk failing from the n-th write on, for
// every write of the deletion: once what was left behind is undone, the
// mechanic is whole with its two rows or a tombstone without them, and F3
// again finishes it.
TEST_F(Meccanici, ADeletionFailingAtAnyWriteIsAllOrNothing)
{
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_contata>(); };
    Attesa_contata::mostrate = 0;
    auto carica = [this](uint32_t codice) {
        f->TB_PULIZIAClick();
        f->Archivio().Go(codice);
        f->Carica_variabili();
        return f->Abilita_eliminazione;
    };
    for (long n = 1;; ++n) {
        SCOPED_TRACE(testing::Message() << "failing from write " << n);
        const QString nome = QStringLiteral("Uscente %1").arg(n);
        f->TB_PULIZIAClick();
        scrivi(f, "ED_NOMINATIVO", nome);
        f->DBG_PER->setFocus();
        press(f->DBG_PER, Qt::Key_Return);
        ASSERT_TRUE(cella(f->DBG_PER, 0, "DBG_PERDATAPER", QStringLiteral("04.03.2025")));
        ASSERT_TRUE(cella(f->DBG_PER, 0, "DBG_PERORE", QStringLiteral("2")));
        press(f->DBG_ORE, Qt::Key_Return);
        ASSERT_TRUE(cella(f->DBG_ORE, 0, "DBG_OREDATA", QStringLiteral("05.03.2025")));
        ASSERT_TRUE(cella(f->DBG_ORE, 0, "DBG_OREORE", QStringLiteral("7")));
        f->Primo_campo()->setFocus();
        pump();
        ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
        const uint32_t codice = uint32_t(Leggi_meccanici(area->anno()).codici.at(nome));
        ASSERT_TRUE(carica(codice));
        servizi.prompts.answers.push_back(ui::IDYES);
        crashsim::failWritesFrom(n);
        bool eliminato = false;
        EXPECT_NO_THROW(eliminato = f->TB_DELClick());
        const long scritture = crashsim::writeCount();
        crashsim::failWritesFrom(-1);
        auto esito = [&] {
            const Contenuto_meccanici c = Leggi_meccanici(area->anno());
            const int k = int(codice);
            return std::tuple{c.meccanici.count(nome) > 0, c.permessi.count(k) ? c.permessi.at(k).size() : 0u,
                              c.presenze.count(k) ? c.presenze.at(k).size() : 0u};
        };
        if (!eliminato) {
            f->TB_PULIZIAClick();
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
            const auto [vivo, permessi, presenze] = esito();
            EXPECT_TRUE(vivo ? permessi == 1 && presenze == 1 : permessi == 0 && presenze == 0)
                << vivo << " " << permessi << " " << presenze;
            if (vivo) {
                ASSERT_TRUE(carica(codice));
                servizi.prompts.answers.push_back(ui::IDYES);
                ASSERT_TRUE(f->TB_DELClick()) << ultimo().toStdString();
            }
        }
        EXPECT_EQ(esito(), std::tuple(false, size_t(0), size_t(0)));
        Table m;
        m.Open(area->anno() / "MECCANI.DBF");
        m.Go(codice);
        EXPECT_EQ(m.GetTrimString("NOMINATIVO"), QStringLiteral("."));
        EXPECT_EQ(Attesa_contata::mostrate, 0);
        if (HasFailure())
            return;
        if (eliminato && scritture < n)
            break;
    }
}

// A table lock given up stops the save or the deletion with nothing written:
// the state's status comes back and the focus goes to the name.
TEST_F(Meccanici, AGivenUpLockLeavesTheStatusAndTheFocusOnTheName)
{
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("Luca Neri"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    f->TB_NEXTClick();
    ASSERT_TRUE(f->Record_caricato);
    auto stato = [this] { return f->SB_INFO->simple() ? f->SB_INFO->simpleText() : f->SB_INFO->panelText(0); };
    const QString prima = stato();
    EXPECT_EQ(prima, QStringLiteral(" Modifica  --  [F8] Presenze - [F9] Permessi"));
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_contata>(); };
    Table altro;
    altro.Open(anno("PERMESSI.DBF"));
    ASSERT_TRUE(altro.Flock());
    const std::function<bool()> operazioni[] = {[this] { return f->TB_CONFClick(); },
                                                [this] {
                                                    servizi.prompts.answers.push_back(ui::IDYES);
                                                    return f->TB_DELClick();
                                                }};
    for (const auto &operazione : operazioni) {
        SCOPED_TRACE(&operazione == operazioni ? "save" : "delete");
        scrivi(f, "ED_NOMINATIVO", QStringLiteral("Luca Bianchi"));
        focusOn(child<QWidget>(f, "AE_LUN"));
        EXPECT_FALSE(operazione());
        EXPECT_EQ(stato(), prima);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "ED_NOMINATIVO"));
    }
    altro.Unlock(0);
    Ganci_lib().finestra_blocco = nullptr;
    Table m;
    m.Open(anno("MECCANI.DBF"));
    m.Go(1);
    EXPECT_EQ(m.GetTrimString("NOMINATIVO"), QStringLiteral("Luca Neri"));
}
