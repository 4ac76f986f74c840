/*
 * Drives the two forms that create work areas: one adds a year folder to a company, the other
 * makes a new company folder with a first year in it. The tests open a form, fill it through
 * periodo(), queue answers for the scripted prompts and call Conferma(), which asks its questions
 * while it runs. Results are read back from disk: copied files, the company record and the year
 * rows of AREEDIT. The list of prompts grows through a test, so clearing it first lets the
 * messages of one step be compared alone.
 */
#include "app/u_newcop.h"

#include "app_fixture.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/elenchi.h"
#include "platform/ui/controls.h"
#include "support/ui_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace vorn;
using namespace vorn::test;
namespace fs = std::filesystem;

namespace {

// One row of AREEDIT. The defaulted comparison covers both fields, so two vectors of rows are
// equal only with the same rows in the same order.
struct Anno_area
{
    int anno;
    QString area;
    bool operator==(const Anno_area &) const = default;
};

class NuoveAree : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Writes the company record for 2025 before the area is made current; the forms read their
        // labels and the company name from this setup.
        scrivi_ditta(area->anno(), 2025);
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    }
    void TearDown() override
    {
        // Either form may be open when a test ends, also after a failed assertion, so both
        // pointers are tried and the null ones skipped.
        for (QWidget *f : {static_cast<QWidget *>(FM_NEWCOP), static_cast<QWidget *>(FM_COPDIT)})
            if (f)
                f->close();
        pump();
        AppFixture::TearDown();
    }
    // Takes the form's global pointer by reference, so openForm() can work on the pointer itself.
    // The form is made active before it is returned, as the tests go on to move the focus and
    // press keys.
    template <class T> T *apri(T *&slot)
    {
        T *f = ui::openForm(slot);
        showActive(f);
        return f;
    }
    // Year, then start and end as a user leaves each field.
    static void periodo(TFM_NEWCOP *f, const char *anno, const char *inizio = nullptr, const char *fine = nullptr)
    {
        f->AE_DI_ANNOLAV->setText(QLatin1String(anno));
        // setText() alone does not leave the field, so the exit is called by hand; that is where
        // the checks run. The year goes first because its exit fills both dates: 2002 gives
        // 01.01.2002 and 31.12.2002.
        f->Exit_campo(f->AE_DI_ANNOLAV);
        // A null pointer means the field is not visited at all. An empty date mask is different:
        // it is written and then left, so its check runs.
        if (inizio) {
            f->ME_DI_DATAILA->setText(QLatin1String(inizio));
            // Leaving the start date works out the end again, one year less a day later:
            // 01.07.2025 gives 30.06.2026. An end date entered before this step would be lost, so
            // it comes last.
            f->Exit_campo(f->ME_DI_DATAILA);
        }
        if (fine) {
            f->ME_DI_DATAFLA->setText(QLatin1String(fine));
            f->Exit_campo(f->ME_DI_DATAFLA);
        }
    }
    // Reads the year table through a Table of its own, in table order, so that the last element is
    // the last row reached by the walk.
    static std::vector<Anno_area> aree_edit(const fs::path &cartella)
    {
        Table t;
        t.Open(cartella / "AREEDIT.DBF");
        std::vector<Anno_area> r;
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            r.push_back({int(t.GetLong("ANNO")), t.GetTrimString("AREA")});
        return r;
    }
    // Names of the plain files, sorted. Subfolders are left out, so a company folder can be
    // compared with its copy even though their year folders differ. Contents are not compared.
    static QStringList file_di(const fs::path &cartella)
    {
        return QDir(q(cartella)).entryList(QDir::Files, QDir::Name);
    }
};

} // namespace

TEST_F(NuoveAree, YearAndPeriodChecksOnLeavingTheFields)
{
    TFM_NEWCOP *f = apri(FM_NEWCOP);
    EXPECT_EQ(f->LB_AREAPRI->text(), Sessione_corrente().Area_dati);
    EXPECT_EQ(f->LB_AREACOM->text(), QStringLiteral("ROSSI"));
    EXPECT_EQ(f->LB_AREA->text(), QStringLiteral("2025"));
    EXPECT_EQ(f->ED_DI_RAGIONE->text(), QStringLiteral("Rossi S.r.l."));
    {
        // Renamed meanwhile: each clearing reads the company record again.
        Table t;
        // The change is made through a separate table, with the record locked, written, committed
        // and released before the form reads it again.
        t.Open(area->anno() / "DITTA.DBF");
        t.GoTop();
        t.Rlock(t.RecNo());
        t.ReplaceString("DI_RAGIONE", QStringLiteral("Rossi & Figli S.r.l."));
        t.Commit();
        t.Unlock(0);
    }
    f->Azzera_variabili();
    EXPECT_EQ(f->ED_DI_RAGIONE->text(), QStringLiteral("Rossi & Figli S.r.l."));

    // One visit to the fields: what is entered, the message expected and what the three fields
    // hold afterwards. The years 2001 and 2031 fall just outside the accepted range, 2002 and 2030
    // are its ends. With a start of 01.07.2025 the end 01.07.2026 is one day too long and goes
    // back to 30.06.2026, while a shorter period ending 31.12.2025 is kept.
    struct Caso
    {
        const char *anno, *inizio, *fine;
        const char *messaggio; // "" none
        const char *anno_dopo, *inizio_dopo, *fine_dopo;
    } casi[] = {
        {"2001", nullptr, nullptr, "ATTENZIONE ! Anno di lavoro errato.", "", "  .  .    ", "  .  .    "},
        {"2031", nullptr, nullptr, "ATTENZIONE ! Anno di lavoro errato.", "", "  .  .    ", "  .  .    "},
        {"2002", nullptr, nullptr, "", "2002", "01.01.2002", "31.12.2002"},
        {"2030", nullptr, nullptr, "", "2030", "01.01.2030", "31.12.2030"},
        {"2025", "01.07.2025", nullptr, "", "2025", "01.07.2025", "30.06.2026"},
        {"2025", "01.07.2025", "01.07.2026",
         "ATTENZIONE ! Data fine anno superiore di 1 anno rispetto alla data inizio anno.", "2025", "01.07.2025",
         "30.06.2026"},
        {"2025", "01.07.2025", "01.05.2025", "ATTENZIONE ! Data fine anno superiore alla data inizio anno.", "2025",
         "01.07.2025", "30.06.2026"},
        {"2025", "01.07.2025", "31.12.2025", "", "2025", "01.07.2025", "31.12.2025"},
        {"2025", "15.03.2024", nullptr, "ATTENZIONE ! Data inizio anno inferiore all'anno di lavoro. Data ripristinata",
         "2025", "01.01.2025", "31.12.2025"},
        {"2025", "15.03.2026", nullptr, "ATTENZIONE ! Data inizio anno superiore all'anno di lavoro. Data ripristinata",
         "2025", "01.01.2025", "31.12.2025"},
        // An emptied start date has no year: below the working year.
        {"2025", "  .  .    ", nullptr, "ATTENZIONE ! Data inizio anno inferiore all'anno di lavoro. Data ripristinata",
         "2025", "01.01.2025", "31.12.2025"},
        {"2025", nullptr, "  .  .    ", "", "2025", "  .  .    ", "  .  .    "},
    };
    // The form and the prompts are cleared for each case, so no case inherits dates or messages
    // from the one before. The last case has to stay last: the confirmation after the loop needs
    // the blank dates it leaves.
    for (const Caso &c : casi) {
        f->Azzera_variabili();
        servizi.prompts.calls.clear();
        periodo(f, c.anno, c.inizio, c.fine);
        // An empty message becomes an empty list, so the comparison also fails when an unexpected
        // prompt appears.
        const QStringList attesi = *c.messaggio ? QStringList{QLatin1String(c.messaggio)} : QStringList{};
        EXPECT_EQ(servizi.prompts.texts(), attesi) << c.anno << " " << (c.inizio ? c.inizio : "-");
        EXPECT_EQ(f->AE_DI_ANNOLAV->text(), QLatin1String(c.anno_dopo));
        EXPECT_EQ(f->ME_DI_DATAILA->dateText(), QLatin1String(c.inizio_dopo)) << c.anno;
        EXPECT_EQ(f->ME_DI_DATAFLA->dateText(), QLatin1String(c.fine_dopo)) << c.anno;
    }
    // Dates emptied: the confirmation stops at the start date.
    f->ED_NEWDIR->setText(QStringLiteral("2026"));
    servizi.prompts.calls.clear();
    // Year and folder name are filled in here, so the blank start date is the first thing refused;
    // the blank end date is not reported as well.
    f->Conferma();
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE ! Data inizio anno errata.")});
}

TEST_F(NuoveAree, NewYearAreaCopiesTheYearAndRecordsIt)
{
    TFM_NEWCOP *f = apri(FM_NEWCOP);
    // Refused names and the question answered No create nothing.
    const char *rifiutati[] = {"", "2026 BIS", "2026/B"};
    for (const char *n : rifiutati) {
        // Clearing comes before the name is set, as it would wipe it. The prompts are cleared
        // after periodo(), so that just those of Conferma() are counted.
        f->Azzera_variabili();
        f->ED_NEWDIR->setText(QLatin1String(n));
        periodo(f, "2026");
        servizi.prompts.calls.clear();
        EXPECT_FALSE(f->Conferma());
        ASSERT_EQ(servizi.prompts.calls.size(), 1u) << n;
        // An empty name has a message of its own; a blank or a slash inside the name gives the one
        // about the name's format. Only the beginning of the text is compared.
        EXPECT_TRUE(servizi.prompts.calls[0].text.startsWith(*n ? "ATTENZIONE !\n\nNella specifica del nome dell'area"
                                                                : "ATTENZIONE ! Specificare la nuova area di lavoro"))
            << n;
    }
    f->Azzera_variabili();
    focusOn(f->ED_NEWDIR);
    // Typed key by key so that the field's own handling of input runs and turns the small b into a
    // capital.
    type(f->ED_NEWDIR, QStringLiteral("2026-b"));
    EXPECT_EQ(f->ED_NEWDIR->text(), QStringLiteral("2026-B"));
    f->ED_DI_RAGIONE->setText(QStringLiteral("Rossi Nuova S.r.l."));
    periodo(f, "2026", "01.07.2026");
    servizi.prompts.calls.clear();
    // The question is answered No, and no folder may exist afterwards.
    servizi.prompts.answers = {ui::IDNO};
    EXPECT_FALSE(f->Conferma());
    EXPECT_FALSE(fs::exists(area->ditta / "2026-B"));

    // Only the year and the start date are entered again. The name 2026-B in the next question and
    // the company name read back from the new record show that the No left those two fields
    // filled.
    periodo(f, "2026", "01.07.2026");
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(f->Conferma()) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(servizi.prompts.texts(),
              (QStringList{"ATTENZIONE !\n\nCREAZIONE NUOVA AREA\n\nArea di lavoro : 2026-B\n\nConfermi ?",
                           "Fine creazione nuova area di lavoro"}));
    const fs::path nuova = area->ditta / "2026-B";
    // The new folder must hold the same file names as the year it was copied from.
    EXPECT_EQ(file_di(nuova), file_di(area->anno()));
    Table d;
    d.Open(nuova / "DITTA.DBF");
    d.GoTop();
    EXPECT_EQ(d.GetTrimString("DI_RAGIONE"), QStringLiteral("Rossi Nuova S.r.l."));
    // The company name entered in the form goes into both name fields of the copied record.
    EXPECT_EQ(d.GetTrimString("DI_DENOMIN"), QStringLiteral("Rossi Nuova S.r.l."));
    EXPECT_EQ(d.GetLong("DI_ANNOLAV"), 2026);
    EXPECT_EQ(d.GetDate("DI_DATAILA"), QDate(2026, 7, 1));
    // The end was not typed: it follows from the start, 01.07.2026 plus a year less a day.
    EXPECT_EQ(d.GetDate("DI_DATAFLA"), QDate(2027, 6, 30));
    d.Close();
    const std::vector<Anno_area> edit = aree_edit(area->ditta);
    // back() on an empty vector is undefined, so the test stops here if no row was read.
    ASSERT_FALSE(edit.empty());
    // The year table keeps the path as company and folder in small letters joined by a backslash,
    // although the folder itself is named 2026-B.
    EXPECT_EQ(edit.back(), (Anno_area{2026, QStringLiteral("rossi\\2026-b")}));
    EXPECT_EQ(Sessione_corrente().Area_1, q(area->anno())) << "the program stays in its area";
    // The saved list of work areas is rebuilt and names the new area.
    QTreeWidget elenco;
    // The columns are set up before the list is read, since the path is looked up below by its
    // column index.
    elenco.setColumnCount(5);
    ASSERT_TRUE(Leggi_elenco_ditte(&elenco));
    bool elencata = false;
    // The iterator goes through the items at every level of the tree, so it does not matter under
    // which parent the new area is listed. Case is ignored because the path may be stored in small
    // letters.
    for (QTreeWidgetItemIterator it(&elenco); *it; ++it)
        elencata = elencata || (*it)->text(DITTE_PERCORSO).contains(QStringLiteral("2026-B"), Qt::CaseInsensitive);
    EXPECT_TRUE(elencata);
    // The form is clear again, and the same folder is refused.
    EXPECT_TRUE(f->ED_NEWDIR->text().isEmpty());
    f->ED_NEWDIR->setText(QStringLiteral("2026-B"));
    periodo(f, "2026");
    servizi.prompts.calls.clear();
    // No answer is queued: the existing folder is refused with one message, before the question is
    // asked.
    EXPECT_FALSE(f->Conferma());
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE ! Area ") + q(nuova) +
                                                   QStringLiteral(" già esistente. Impossibile proseguire")});
}

TEST_F(NuoveAree, YearListedTwiceLeavesTheYearTableAlone)
{
    {
        Table t;
        t.Open(area->ditta / "AREEDIT.DBF");
        // Two rows for the same year, both pointing to another folder, leave no single row for
        // 2027 that could be brought up to date.
        for (int i = 0; i < 2; ++i) {
            t.AppendBlank();
            t.ReplaceLong("ANNO", 2027);
            t.ReplaceString("AREA", QStringLiteral("rossi\\vecchia"));
            t.Commit();
        }
    }
    // Taken after the two rows are added, so the comparison at the end fails on a changed row as
    // well as on an added one.
    const std::vector<Anno_area> prima = aree_edit(area->ditta);
    TFM_NEWCOP *f = apri(FM_NEWCOP);
    f->ED_NEWDIR->setText(QStringLiteral("2027"));
    periodo(f, "2027");
    servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(f->Conferma());
    // The folder is still created; just the year table is left as it was.
    EXPECT_TRUE(fs::exists(area->ditta / "2027" / "DITTA.DBF"));
    EXPECT_EQ(aree_edit(area->ditta), prima);
}

TEST_F(NuoveAree, CompanyStructureCopiesCompanyAndYear)
{
    // On this form ED_NEWDIR names the company folder and ED_NEWAREA the year folder inside it. On
    // the other form ED_NEWDIR is the year folder itself.
    TFM_COPDIT *f = apri(FM_COPDIT);
    f->ED_NEWDIR->setText(QStringLiteral("ROSSI"));
    f->ED_NEWAREA->setText(QStringLiteral("2026"));
    periodo(f, "2026");
    servizi.prompts.calls.clear();
    // The company folder already exists, and that alone refuses the request: the message gives its
    // path, not that of the area below it.
    EXPECT_FALSE(f->Conferma());
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE ! Area ") + q(area->ditta) +
                                                   QStringLiteral(" già esistente. Impossibile proseguire")});
    f->ED_NEWDIR->setText(QStringLiteral("VERDI"));
    f->ED_NEWAREA->setText(QStringLiteral("2026"));
    periodo(f, "2026");
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(f->Conferma()) << servizi.prompts.texts().join("|").toStdString();
    // value() returns an empty string for a missing prompt, so a short list shows up as a failed
    // comparison.
    EXPECT_EQ(servizi.prompts.texts().value(0),
              QStringLiteral("ATTENZIONE !\n\nCREAZIONE NUOVA STRUTTURA\n\nArea "
                             "struttura : VERDI\nArea di lavoro : 2026\n\nConfermi ?"));
    EXPECT_EQ(servizi.prompts.texts().value(1), QStringLiteral("Fine creazione nuova struttura"));
    const fs::path ditta = area->aree.data / "VERDI";
    // The files are copied at two levels: those of the company folder into VERDI, those of the
    // current year into VERDI/2026.
    EXPECT_EQ(file_di(ditta), file_di(area->ditta));
    EXPECT_EQ(file_di(ditta / "2026"), file_di(area->anno()));
    EXPECT_FALSE(fs::exists(ditta / "2024")) << "only the files of the company folder are copied";
    // The new company starts with a single row, its own year, although the AREEDIT file it was
    // copied from has two.
    EXPECT_EQ(aree_edit(ditta), (std::vector<Anno_area>{{2026, QStringLiteral("verdi\\2026")}}));
    EXPECT_EQ(aree_edit(area->ditta).size(), 2u) << "the source company keeps its years";
}

// Esc during the copy asks whether to leave; Yes removes what was made and
// ends with the failure message, the company data untouched.
TEST_F(NuoveAree, ACopyLeftWithEscRemovesTheNewFolders)
{
    // Runs the same interruption on both forms. For the structure the folder expected to be gone
    // is the whole of VERDI, not just the year inside it.
    struct Caso
    {
        bool struttura;
        const char *titolo, *fine;
        fs::path tolta;
    } casi[] = {
        {false, " Creazione nuova Area di Lavoro ", "Area di lavoro non creata", area->ditta / "2026"},
        {true, " Creazione struttura Ditta ", "Struttura non creata", area->aree.data / "VERDI"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.fine);
        // The cast gives both arms of the conditional one type; the shared fields are then reached
        // through TFM_NEWCOP.
        TFM_NEWCOP *f = c.struttura ? static_cast<TFM_NEWCOP *>(apri(FM_COPDIT)) : apri(FM_NEWCOP);
        f->ED_NEWDIR->setText(QLatin1String(c.struttura ? "VERDI" : "2026"));
        // The pointer is null on the form without a field for the year folder.
        if (f->ED_NEWAREA)
            f->ED_NEWAREA->setText(QStringLiteral("2026"));
        periodo(f, "2026");
        // Esc reaches the form as the copy starts.
        servizi.prompts.onCall = [f](const ui::PromptCall &p) {
            // The hook runs while the question is up. The key is posted, not sent, so it waits in
            // the queue until the copy lets events through.
            if (p.text.endsWith(QLatin1String("Confermi ?")))
                QCoreApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        };
        servizi.prompts.calls.clear();
        // The first Yes starts the copy, the second confirms leaving it.
        servizi.prompts.answers = {ui::IDYES, ui::IDYES};
        EXPECT_FALSE(f->Conferma());
        // The hook holds a pointer to the form, so it is removed before the form is closed and the
        // next case starts.
        servizi.prompts.onCall = {};
        const QStringList testi = servizi.prompts.texts();
        // Three prompts are needed before the second and third are read by index: the question,
        // the one on leaving and the failure message.
        ASSERT_EQ(testi.size(), 3) << testi.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(testi[1], QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(servizi.prompts.calls[1].caption, QLatin1String(c.titolo));
        EXPECT_EQ(testi[2], QLatin1String(c.fine));
        EXPECT_FALSE(fs::exists(c.tolta));
        // Two is the number of rows before the attempt, so an interrupted creation adds none to
        // the company's year table.
        EXPECT_EQ(aree_edit(area->ditta).size(), 2u) << "no year recorded";
        f->close();
        pump();
    }
}

// A folder that cannot be made is reported while the status shows the
// creation, and the end message is not added.
TEST_F(NuoveAree, AFolderThatCannotBeMadeStopsTheCreation)
{
    // Each case pairs a form with the status text and the start of the message expected from it.
    struct Caso
    {
        bool struttura;
        const char *stato, *messaggio;
    } casi[] = {
        {false, " Creazione area in corso ...", "ATTENZIONE !\n\nImpossibile creare l'area di lavoro\n\n"},
        {true, " Creazione aree in corso ...", "ATTENZIONE !\n\nImpossibile creare la struttura\n\n"},
    };
    const QString dati = Sessione_corrente().Area_dati;
    // A folder that the test never creates, used as the data area so that making a folder below it
    // fails.
    const QString mancante = dati + QStringLiteral("/MANCANTE");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.stato);
        TFM_NEWCOP *f = c.struttura ? static_cast<TFM_NEWCOP *>(apri(FM_COPDIT)) : apri(FM_NEWCOP);
        f->ED_NEWDIR->setText(QStringLiteral("VERDI"));
        if (f->ED_NEWAREA)
            f->ED_NEWAREA->setText(QStringLiteral("2026"));
        periodo(f, "2026");
        // Switched after the form is open and filled in, so only the creation meets the missing
        // folder.
        Sessione_corrente().Area_dati = mancante;
        QString stato;
        // The status is read while the message is up because it is empty again once Conferma()
        // returns. The lambda captures locals of this loop by reference and must be removed before
        // they go out of scope.
        servizi.prompts.onCall = [&](const ui::PromptCall &p) {
            if (p.text.startsWith(QLatin1String(c.messaggio)))
                stato = f->SB_NEWCOP->simpleText();
        };
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {ui::IDYES};
        EXPECT_FALSE(f->Conferma());
        // Put back before the assertion below, which would otherwise leave the test with the
        // session still on the missing folder.
        Sessione_corrente().Area_dati = dati;
        servizi.prompts.onCall = {};
        const QStringList testi = servizi.prompts.texts();
        ASSERT_EQ(testi.size(), 2) << testi.join(QLatin1Char('|')).toStdString();
        // Only the two ends of the message are fixed here; whatever stands between them is left
        // unchecked.
        EXPECT_TRUE(testi[1].startsWith(QLatin1String(c.messaggio)) &&
                    testi[1].endsWith(QStringLiteral("\n\nFine Lavoro.")))
            << testi[1].toStdString();
        EXPECT_EQ(stato, QLatin1String(c.stato));
        EXPECT_TRUE(f->SB_NEWCOP->simpleText().isEmpty());
        f->close();
        pump();
    }
}

TEST_F(NuoveAree, SingleLevelCompanyGetsNoStructure)
{
    // Passing the same folder as year and as company is what makes this a single-level company.
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->anno()));
    TFM_COPDIT *f = apri(FM_COPDIT);
    // The notice comes from opening the form, before any field is touched.
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_TRUE(servizi.prompts.calls[0].text.startsWith("ATTENZIONE !\n\nDitta a un livello."));
    // The confirm button is hidden, but F10 is a second way to confirm, so the key is tried as
    // well; the count of one prompt shows that it does nothing.
    EXPECT_TRUE(f->findChild<QWidget *>(QStringLiteral("TB_CONF"))->isHidden());
    f->ED_NEWDIR->setText(QStringLiteral("X"));
    press(f->ED_NEWDIR, Qt::Key_F10);
    EXPECT_EQ(servizi.prompts.calls.size(), 1u) << "F10 confirms nothing";
    f->close();
    pump();

    // A year area of a single-level company goes straight under the data area.
    TFM_NEWCOP *n = apri(FM_NEWCOP);
    EXPECT_TRUE(n->LB_AREACOM->text().isEmpty());
    // With two levels the labels show ROSSI and 2025 apart. Here the company label is empty and
    // the area label carries the whole path below the data area.
    EXPECT_EQ(n->LB_AREA->text(), QStringLiteral("ROSSI") + QDir::separator() + QStringLiteral("2025"));
    n->ED_NEWDIR->setText(QStringLiteral("UNO"));
    periodo(n, "2026");
    servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(n->Conferma()) << servizi.prompts.texts().join("|").toStdString();
    // UNO stands beside ROSSI, not inside it.
    EXPECT_TRUE(fs::exists(area->aree.data / "UNO" / "DITTA.DBF"));
}
