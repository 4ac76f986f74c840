// The filtered page and the free SQL page inside the archive browser.
#include "admin/gestar_filtro.h"
#include "admin/gestar_libero.h"
#include "admin/u_filtro.h"
#include "admin/u_filtrosos.h"
#include "admin/u_filtrosta.h"
#include "admin/u_gestar.h"

#include "lib/archivi/sessione.h"
#include "lib/area_fixture.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/tabelle_prova.h"
#include "platform/ini/ini_file.h"
#include "platform/report/page_list.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <optional>
#include <set>

using namespace vorn;

namespace {

// Title of the list row that opens the CAUSAMAG table. SetUp passes it to Apri_riga, and so do the
// tests that leave the table and enter it again.
const QString kCausali = QStringLiteral("Causali di magazzino");

// Fixture that seeds a small CAUSAMAG table, opens the archive browser on it as administrator and
// leaves it on that table. Tests call the click handlers directly and answer dialogs through
// driveModal and the scripted services. They then compare what the form shows with what Record_che
// reads from the DBF through a handle of its own, so a page that only looks right does not pass.
// Session and password settings are global, which is why SetUp fills them and TearDown puts them
// back.
class PagineGestarTest : public ::testing::Test
{
protected:
    // The working area comes first because the table is created in it, and the rights and user
    // code are set before the form opens. A fatal assertion here skips the test body, but
    // GoogleTest still runs TearDown.
    void SetUp() override
    {
        area = std::make_unique<test::AreaDiLavoro>();
        Sessione_corrente().Amministratore = true;
        Sessione_corrente().Codice_utente = QStringLiteral("ADMIN");
        // Entra_sql types this same code into the password box, so the two must change together.
        Impostazioni_password_correnti().codiceServizioSql = QStringLiteral("SQL");
        Tabella causali;
        test::apriTabella(causali, QStringLiteral("CAUSAMAG"));
        // Gives records 1 to 5 the types F, B, F, C, F. A filter on F therefore selects 1, 3 and
        // 5, B only 2 and C only 4; the counts expected in the tests rest on this order.
        const char *tipi[] = {"F", "B", "F", "C", "F"};
        // DESC runs from "causale 1" to "causale 5" and CARD alternates 0, 1, 0, 1, 0. Tests that
        // write CARD use 7 or 9, values no seeded record holds, so a match can only come from
        // their own statement.
        for (int i = 0; i < 5; ++i)
            test::aggiungi(causali, {{"DESC", QStringLiteral("causale %1").arg(i + 1)},
                                     {"TIPO", QString::fromLatin1(tipi[i])},
                                     {"CARD", double(i % 2)}});
        // The path is read while the table is still open; Record_che and the file copies use it
        // later without going through the form.
        dbf = std::filesystem::path(causali.FilePath());
        causali.Close();
        g = ui::openUncounted(FM_GESTAR);
        test::showActive(g);
        // Both pages must be reachable from the form, since the tests fetch them again with the
        // same Di calls and use the pointers at once.
        ASSERT_NE(Gestar_filtro::Di(*g), nullptr);
        ASSERT_NE(Gestar_libero::Di(*g), nullptr);
        ASSERT_TRUE(g->Apri_riga(kCausali));
        ASSERT_TRUE(g->TABELLA.IsOpen());
    }
    // Closes the form while its data folder still exists, lets pending events run, then clears the
    // global settings and drops the folder last. Dropping the folder earlier would take the files
    // from under an open form.
    void TearDown() override
    {
        // The global pointer is tested rather than g, since the form may not exist if SetUp
        // stopped early.
        if (FM_GESTAR)
            FM_GESTAR->close();
        test::pump();
        Sessione_corrente().Amministratore = false;
        Sessione_corrente().Codice_utente.clear();
        Impostazioni_password_correnti().codiceServizioSql.clear();
        area.reset();
    }

    // Returns the numbers of the records that satisfy the test and whose deletion mark equals
    // cancellati. With the default false only live records count; with true only the marked ones.
    // The set is ordered, so begin() is the lowest record number and rbegin() the highest.
    std::set<uint32_t> Record_che(const std::function<bool(Table &)> &test, bool cancellati = false)
    {
        std::set<uint32_t> out;
        Table t;
        t.Open(dbf);
        // Makes the scan visit deleted records too; the loop separates them itself with IsDeleted.
        // Without this, a search for deleted records could come back empty and hide a deletion.
        t.SetDeleted(false);
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            if (t.IsDeleted() == cancellati && test(t))
                out.insert(t.RecNo());
        return out;
    }
    // Collects the record numbers behind the rows of the filtered grid, to be compared with
    // Record_che. A set merges duplicates, so a row shown twice would not be noticed here; the
    // count in the status bar covers that.
    std::set<uint32_t> Righe_filtrate()
    {
        std::set<uint32_t> out;
        const ui::GridModel *m = g->DB_FILTRO->gridModel();
        // A grid with no model bound gives an empty set instead of a crash.
        for (int r = 0; m && r < m->rowCount(); ++r)
            out.insert(m->recNoAt(m->index(r, 0)));
        return out;
    }
    // " Filtro" with the filter form driven to the given condition.
    void Filtra(const QString &condizione)
    {
        // The driver is registered before the click because the click opens the filter form
        // modally and control returns only once it has closed. An ASSERT inside the lambda leaves
        // the lambda alone, not the calling test.
        test::driveModal({[condizione](QWidget *m) {
            auto *f = dynamic_cast<TFM_FILTRO *>(m);
            ASSERT_NE(f, nullptr);
            f->MEMO_FILTRO->setPlainText(condizione);
            f->TB_APPLICAClick();
            f->ToolButton5Click();
        }});
        g->TB_FILTROClick();
        test::pump();
    }
    // Enters the free SQL page the way a user does: the click asks for the service code, and the
    // driver types it into ED_PSW and confirms with Return. Tests that depend on having entered
    // check Pagina_sql_attiva or the current page afterwards.
    void Entra_sql()
    {
        test::driveModal({[](QWidget *m) {
            auto *e = test::child<QLineEdit>(m, "ED_PSW");
            ASSERT_NE(e, nullptr);
            e->setFocus();
            test::type(e, QStringLiteral("SQL"));
            test::press(e, Qt::Key_Return);
        }});
        g->TB_FILTROLIBEROClick();
        test::pump();
    }

    // Held by pointer so that TearDown can remove the area at a chosen moment, after the form has
    // closed.
    std::unique_ptr<test::AreaDiLavoro> area;
    // Stands in for message boxes and file dialogs: answers are queued before an action, and the
    // calls made are read afterwards. Tests clear the calls first when they count them.
    ui::ScriptedServices services;
    // Borrowed pointer to the form opened in SetUp; the fixture closes the form through FM_GESTAR
    // and never deletes it.
    TFM_GESTAR *g = nullptr;
    std::filesystem::path dbf;
};

} // namespace

// Takes one filter through its whole life: select, replace in the selection, refuse and then carry
// out the deletion, and last a filter with no rows. Order matters: the deletion ends the filter
// and marks the F records, so the replacement has to be checked before it.
TEST_F(PagineGestarTest, FilterReplaceAndDeleteTheSelectedRecords)
{
    Gestar_filtro *p = Gestar_filtro::Di(*g);
    ASSERT_NE(p, nullptr);
    Filtra(QStringLiteral("TIPO='F'"));
    // The expected set, records 1, 3 and 5, is read before anything changes; after the deletion
    // the same query for live records would find nothing.
    const auto filtrati = Record_che([](Table &t) { return t.GetTrimString("TIPO") == QLatin1String("F"); });
    // Without this size check, two empty sets would compare equal further down and prove nothing.
    ASSERT_EQ(filtrati.size(), 3u);
    EXPECT_TRUE(g->Filtro_attivo);
    EXPECT_EQ(g->dxPC_DATI->currentPage(), g->dxTS_FILTRO_FOGLIO);
    EXPECT_EQ(g->Barra_stato()->simpleText(), QStringLiteral(" Record filtrati : 3"));
    EXPECT_EQ(Righe_filtrate(), filtrati);
    // isVisibleTo asks whether the button would show if the form did, so the result does not
    // depend on the window's own state.
    EXPECT_TRUE(p->TB_SOSTITUZIONE->isVisibleTo(g));
    // Headings centred over every column, whatever the cells' alignment.
    const ui::GridModel *filtro = g->DB_FILTRO->gridModel();
    // Keeps the heading loop from passing without having looked at a single column.
    ASSERT_GT(filtro->columnCount(), 0);
    for (int c = 0; c < filtro->columnCount(); ++c)
        EXPECT_EQ(filtro->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole),
                  QVariant::fromValue(Qt::Alignment(Qt::AlignCenter)))
            << filtro->columns()[size_t(c)].field.toStdString();

    // Replacement of DESC in the filtered records only.
    services.prompts.answers = {ui::IDYES};
    test::driveModal({[](QWidget *m) {
        auto *f = dynamic_cast<TFM_FILTROSOS *>(m);
        ASSERT_NE(f, nullptr);
        f->LBOX_DATI->setCurrentRow(0); // DESC
        f->LBOX_DATIDblClick();
        f->Editori->ED_DATO->setText(QStringLiteral("sostituita"));
        f->Aggiungi_valore();
        f->TB_APPLICAClick();
    }});
    p->TB_SOSTITUZIONEClick();
    test::pump();
    // The question answered Yes comes first; the last text is the closing message.
    EXPECT_EQ(services.prompts.texts().back(), QStringLiteral("Sostituzione terminata"));
    // Comparing whole sets checks both directions: every filtered record has the new text, and
    // records 2 and 4 have kept theirs.
    EXPECT_EQ(Record_che([](Table &t) { return t.GetTrimString("DESC") == QLatin1String("sostituita"); }), filtrati);
    EXPECT_EQ(g->dxPC_DATI->currentPage(), g->dxTS_FILTRO_FOGLIO);

    // Deletion: the second question answered Yes abandons it.
    services.prompts.calls.clear();
    services.prompts.answers = {ui::IDYES, ui::IDYES};
    p->TB_ELIMINARECSELClick();
    // After the abandoned attempt no record carries the deletion mark.
    EXPECT_TRUE(Record_che([](Table &) { return true; }, true).empty());
    services.prompts.answers = {ui::IDYES, ui::IDNO};
    p->TB_ELIMINARECSELClick();
    EXPECT_EQ(services.prompts.texts().back(), QStringLiteral("Eliminazione terminata"));
    // Deletion here marks records and leaves them in the file, so Record_che can still find 1, 3
    // and 5 when asked for deleted ones.
    EXPECT_EQ(Record_che([](Table &) { return true; }, true), filtrati);
    EXPECT_FALSE(g->Filtro_attivo);
    EXPECT_EQ(g->dxPC_DATI->currentPage(), g->dxTS_FOGLIO);

    // A filter that selects nothing: the page opens empty and refuses both actions.
    Filtra(QStringLiteral("TIPO='Z'"));
    EXPECT_EQ(g->Barra_stato()->simpleText(), QStringLiteral(" Record filtrati : 0"));
    services.prompts.calls.clear();
    p->TB_ELIMINARECSELClick();
    p->TB_SOSTITUZIONEClick();
    // One message for each refused action; the size is asserted before the first entry is read.
    ASSERT_EQ(services.prompts.calls.size(), 2u);
    EXPECT_TRUE(
        services.prompts.calls[0].text.startsWith(QStringLiteral("ATTENZIONE !\n\nRecord filtrati inesistenti.")));
    p->TB_FINEFILTROClick();
    EXPECT_EQ(g->dxPC_DATI->currentPage(), g->dxTS_FOGLIO);
    EXPECT_TRUE(g->Istruzione_filtro.isEmpty());
}

// The panels follow the filtered grid; a deletion stopped with Esc says not
// all records went and shows again what is left; Esc in the grid ends the
// filter.
TEST_F(PagineGestarTest, FilteredPanelsStoppedDeletionAndEscInTheGrid)
{
    Gestar_filtro *p = Gestar_filtro::Di(*g);
    ASSERT_NE(p, nullptr);
    Filtra(QStringLiteral("TIPO='F'"));
    const auto filtrati = Record_che([](Table &t) { return t.GetTrimString("TIPO") == QLatin1String("F"); });
    ASSERT_EQ(filtrati.size(), 3u);
    // The panel counts the columns of the filter's own query, so the expected total comes from
    // there and not from the table.
    const int campi = g->AQ_LISTA.columnCount();
    // The filter opens on its first row, record 1; Ultimo then goes to record 5 and Primo back to
    // 1.
    EXPECT_EQ(p->PN_FI_RECCOR->text(), QString::number(*filtrati.begin()));
    EXPECT_EQ(p->PN_NC_FI_FOGLIO->text(), QStringLiteral("1 di ") + QString::number(campi));
    p->Ultimo();
    EXPECT_EQ(p->PN_FI_RECCOR->text(), QString::number(*filtrati.rbegin()));
    p->Primo();
    EXPECT_EQ(p->PN_FI_RECCOR->text(), QString::number(*filtrati.begin()));

    // Both questions let it go on; Esc waiting before the first record, and Yes to stop.
    services.prompts.calls.clear();
    // The first two answers are for the deletion's own questions, where the second must be No to
    // go on, and the third confirms the stop. The closing warning is the fourth text.
    services.prompts.answers = {ui::IDYES, ui::IDNO, ui::IDYES};
    // The key is posted, not sent, so it waits in the queue until the deletion handles events,
    // which happens before the first record is deleted. Qt takes ownership of a posted event and
    // deletes it, so it must come from the heap.
    QApplication::postEvent(g->DB_FILTRO, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    p->TB_ELIMINARECSELClick();
    test::pump();
    const QStringList testi = services.prompts.texts();
    // Asserted because entries 2 and 3 are indexed right after; on failure the joined texts show
    // which prompt was missing or extra.
    ASSERT_EQ(testi.size(), 4) << testi.join(u'|').toStdString();
    EXPECT_EQ(testi[2], QStringLiteral("Si è sicuri di abbandonare l'operazione ?"));
    EXPECT_EQ(services.prompts.calls[2].caption, QStringLiteral(" Eliminazione Record Filtrati "));
    EXPECT_EQ(testi[3], QStringLiteral("ATTENZIONE !\n\nNon tutti i record sono stati eliminati.\n\nIl programma "
                                       "esegue nuovamente il filtro per visualizzare\ni record restanti."));
    EXPECT_TRUE(Record_che([](Table &) { return true; }, true).empty());
    EXPECT_TRUE(g->Filtro_attivo);
    EXPECT_EQ(g->dxPC_DATI->currentPage(), g->dxTS_FILTRO_FOGLIO);
    EXPECT_EQ(g->Barra_stato()->simpleText(), QStringLiteral(" Record filtrati : 3"));
    // The filter was run again after the stop, and since nothing had been deleted it shows the
    // same three records.
    EXPECT_EQ(Righe_filtrate(), filtrati);
    // The file lock is released.
    Table altro;
    altro.Open(dbf);
    // A second handle can lock the file only if the stopped deletion has given up its own lock.
    EXPECT_TRUE(altro.Flock());
    altro.Close();

    // The grid needs the focus first, so that Esc is handled as a key pressed in the grid.
    test::focusOn(g->DB_FILTRO);
    test::press(g->DB_FILTRO, Qt::Key_Escape);
    test::pump();
    EXPECT_FALSE(g->Filtro_attivo);
    EXPECT_EQ(g->dxPC_DATI->currentPage(), g->dxTS_FOGLIO);
    EXPECT_TRUE(g->Istruzione_filtro.isEmpty());
}

// A statement that does not open: its message under the SQL-wait cursor,
// then the sheet in natural order; the statement is kept for the next try.
TEST_F(PagineGestarTest, FilterThatDoesNotOpenGoesBackToTheSheet)
{
    // Names a table that does not exist, so the failure comes from opening the query and not from
    // the form.
    const QString sbagliata = QStringLiteral("SELECT ROWID,TIPO FROM NONESISTE");
    g->Istruzione_filtro = sbagliata;
    // Stays empty if no prompt appears or no override cursor is set at that moment; an empty
    // optional never equals a cursor shape, so the check below fails in both cases.
    std::optional<Qt::CursorShape> cursore;
    services.prompts.onCall = [&](const ui::PromptCall &) {
        if (QApplication::overrideCursor())
            cursore = QApplication::overrideCursor()->shape();
    };
    // Closes the filter form without applying anything, so the statement set above is the one that
    // runs.
    test::driveModal({[](QWidget *m) { m->close(); }});
    g->TB_FILTROClick();
    test::pump();
    ASSERT_EQ(services.prompts.calls.size(), 1u);
    EXPECT_EQ(services.prompts.calls[0].text, QStringLiteral("ATTENZIONE !\n\nTabella in esclusivo da altri utenti. "
                                                             "Impossibile effettuare il filtro."));
    EXPECT_EQ(cursore, Qt::BusyCursor);
    EXPECT_FALSE(g->Filtro_attivo);
    EXPECT_EQ(g->dxPC_DATI->currentPage(), g->dxTS_FOGLIO);
    EXPECT_EQ(g->Barra_stato()->simpleText(), QStringLiteral(" Tabella non indicizzata"));
    EXPECT_EQ(g->Istruzione_filtro, sbagliata);
    // The wait cursor seen during the message has been taken off again; one left on Qt's override
    // stack would stay over the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Without administrator rights the filtered page offers neither the mass
// replacement nor the mass deletion.
TEST_F(PagineGestarTest, WithoutAdministratorRightsTheFilteredPageChangesNothing)
{
    Gestar_filtro *p = Gestar_filtro::Di(*g);
    ASSERT_NE(p, nullptr);
    // The table is left and opened again around the change of rights, so the filtered page is
    // entered as a user who is not an administrator. TearDown resets the flag to false in any
    // case.
    g->TB_EXITClick();
    Sessione_corrente().Amministratore = false;
    ASSERT_TRUE(g->Apri_riga(kCausali));
    Filtra(QStringLiteral("TIPO='F'"));
    ASSERT_TRUE(g->Filtro_attivo);
    EXPECT_EQ(g->dxPC_DATI->currentPage(), g->dxTS_FILTRO_FOGLIO);
    EXPECT_FALSE(p->TB_SOSTITUZIONE->isVisibleTo(g));
    EXPECT_FALSE(p->TB_ELIMINARECSEL->isVisibleTo(g));
    // Ending the filter and printing change no record, so both stay on offer.
    EXPECT_TRUE(p->TB_FINEFILTRO->isVisibleTo(g));
    EXPECT_TRUE(p->TB_FI_STAMPA->isVisibleTo(g));
}

// A blank folder box: the statement runs on the common area and the folder
// is kept empty for the next entry.
TEST_F(PagineGestarTest, FreeSqlWithABlankFolderRunsOnTheCommonArea)
{
    Gestar_libero *p = Gestar_libero::Di(*g);
    ASSERT_NE(p, nullptr);
    const auto comune = std::filesystem::path(Sessione_corrente().Area_comune_2.toStdString());
    // The copy has a name the working table does not use, so rows coming back show that the common
    // area was the folder searched.
    std::filesystem::copy_file(dbf, comune / "PROVASQL.DBF");
    Entra_sql();
    p->AREA_DATI->clear();
    p->MEMO_LIBERO->setPlainText(QStringLiteral("SELECT TIPO FROM PROVASQL WHERE TIPO='F'"));
    p->TB_FL_ESEGUIClick();
    ASSERT_EQ(p->PC_RISPOSTA->currentWidget(), p->TS_DATI) << p->MEMO_RISPOSTA->toPlainText().toStdString();
    EXPECT_EQ(p->DBG_LIBERO->gridModel()->rowCount(), 3);
    QFile ini(Gestar_libero::Cartella_script() + QStringLiteral("/sql.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The raw bytes show that the key itself was written; the read below compares equal to
    // QString() for a blank value, which alone would not prove it.
    EXPECT_TRUE(ini.readAll().contains("AREA DB="));
    const auto script = std::filesystem::path(Gestar_libero::Cartella_script().toStdString());
    EXPECT_EQ(IniFile::read(script / "sql.ini", QStringLiteral("ULTIMO"), QStringLiteral("AREA DB")), QString());
}

// A wrong service code leaves the sheet as it was; a script folder that
// cannot be made stops a change statement before it runs.
TEST_F(PagineGestarTest, FreeSqlRefusedCodeAndScriptFolderThatCannotBeMade)
{
    Gestar_libero *p = Gestar_libero::Di(*g);
    ASSERT_NE(p, nullptr);
    // Kept so that the check below holds for whichever page was current before the password box
    // appeared.
    QWidget *pagina = g->dxPC_DATI->currentPage();
    test::driveModal({[](QWidget *m) {
        auto *e = test::child<QLineEdit>(m, "ED_PSW");
        ASSERT_NE(e, nullptr);
        e->setFocus();
        test::type(e, QStringLiteral("NO"));
        // Esc leaves the box after the text is typed, and the free SQL page must not open.
        test::press(e, Qt::Key_Escape);
    }});
    g->TB_FILTROLIBEROClick();
    test::pump();
    EXPECT_FALSE(g->Pagina_sql_attiva);
    EXPECT_EQ(g->dxPC_DATI->currentPage(), pagina);

    Entra_sql();
    ASSERT_TRUE(g->Pagina_sql_attiva);
    // The program folder is a file: its scriptSQL cannot be made.
    const QString programma = Sessione_corrente().Cartella_programma;
    // An ordinary file put where the program folder should be: no subfolder can be created under a
    // file, so making scriptSQL fails whatever the user's permissions.
    const QString file = QDir(area->dir.path()).filePath(QStringLiteral("non_cartella"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Sessione_corrente().Cartella_programma = file;
    p->AREA_DATI->setText(QString::fromStdString(dbf.parent_path().string()));
    p->MEMO_LIBERO->setPlainText(QStringLiteral("UPDATE CAUSAMAG SET CARD=9"));
    services.prompts.calls.clear();
    p->TB_FL_ESEGUIClick();
    // Restored right after the click and before any assertion; a fatal one would return from the
    // test and leave the global session pointing at the file.
    Sessione_corrente().Cartella_programma = programma;
    ASSERT_EQ(services.prompts.calls.size(), 1u);
    EXPECT_EQ(services.prompts.calls[0].text,
              QStringLiteral("ATTENZIONE ! Impossibile creare l'area ") + file + QStringLiteral("/scriptSQL"));
    // No record starts with CARD 9, so even one match would mean the UPDATE had run.
    EXPECT_TRUE(Record_che([](Table &t) { return t.GetDouble("CARD") == 9; }).empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The folder typed in the box (its text goes lower case) still reaches a
// data folder whose name has capitals.
TEST_F(PagineGestarTest, FreeSqlTypedFolderWithCapitals)
{
    Gestar_libero *p = Gestar_libero::Di(*g);
    ASSERT_NE(p, nullptr);
    const auto maiuscola = std::filesystem::path(Sessione_corrente().Area_comune_2.toStdString()) / "Dati";
    std::filesystem::create_directories(maiuscola);
    std::filesystem::copy_file(dbf, maiuscola / "PROVASQL.DBF");
    Entra_sql();
    p->AREA_DATI->clear();
    test::focusOn(p->AREA_DATI);
    // Typed key by key because the lower-casing is expected of typed text; the next check confirms
    // it took place, otherwise the search for "Dati" would not be exercised.
    test::type(p->AREA_DATI, QString::fromStdString(maiuscola.string()));
    EXPECT_EQ(p->AREA_DATI->text(), QString::fromStdString(maiuscola.string()).toLower());
    p->MEMO_LIBERO->setPlainText(QStringLiteral("SELECT TIPO FROM PROVASQL"));
    services.prompts.calls.clear();
    p->TB_FL_ESEGUIClick();
    EXPECT_TRUE(services.prompts.calls.empty()) << services.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(p->PC_RISPOSTA->currentWidget(), p->TS_DATI) << p->MEMO_RISPOSTA->toPlainText().toStdString();
    // The statement has no WHERE, so all five copied records are expected.
    EXPECT_EQ(p->DBG_LIBERO->gridModel()->rowCount(), 5);
}

// The free-SQL page as the user reaches it: its tool bar shows its
// buttons, and the page fits the screen.
TEST_F(PagineGestarTest, FreeSqlToolBarShowsItsButtons)
{
    Gestar_libero *p = Gestar_libero::Di(*g);
    ASSERT_NE(p, nullptr);
    // Sized before the page is entered, so the page is laid out at the target size.
    g->resize(ui::kTargetScreen);
    Entra_sql();
    ASSERT_EQ(g->dxPC_DATI->currentPage(), g->dxTS_LIBERO);
    auto *bar = p->findChild<QToolBar *>();
    ASSERT_NE(bar, nullptr);
    // A QToolBar moves buttons that do not fit into its extension menu, so each one must be
    // visible and also lie within the bar's rectangle.
    for (QToolButton *b : {p->TB_FL_USCITA, p->TB_SQL_SALVA, p->TB_SQL_APRE}) {
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        EXPECT_TRUE(bar->rect().contains(b->geometry())) << b->objectName().toStdString();
    }
    EXPECT_EQ(ui::layoutFaults(g), QStringList());
}

// Esc is queued before the statement starts and can only be handled while it runs, because the
// click returns when the statement has ended or been stopped. The answer Yes confirms the stop,
// and the memo then holds the interruption message.
TEST_F(PagineGestarTest, FreeSqlStatementStopsWithEsc)
{
    Gestar_libero *p = Gestar_libero::Di(*g);
    ASSERT_NE(p, nullptr);
    Entra_sql();
    ASSERT_EQ(g->dxPC_DATI->currentPage(), g->dxTS_LIBERO);
    p->AREA_DATI->setText(QString::fromStdString(dbf.parent_path().string()));
    // Runs for minutes unless stopped.
    p->MEMO_LIBERO->setPlainText(QStringLiteral(
        "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r WHERE x < 2000000000) SELECT COUNT(*) FROM r"));
    services.prompts.calls.clear();
    services.prompts.answers = {ui::IDYES};
    p->MEMO_LIBERO->setFocus();
    QApplication::postEvent(p->MEMO_LIBERO, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    p->TB_FL_ESEGUIClick();
    EXPECT_EQ(p->MEMO_RISPOSTA->toPlainText(), QStringLiteral("Elaborazione SQL interrotta."));
    ASSERT_EQ(services.prompts.calls.size(), 1u);
    EXPECT_EQ(services.prompts.calls[0].text, QStringLiteral("Si vuole abbandonare ?"));
}

// Goes through the free SQL page in one sitting: refused statements, tables in other folders,
// changes and queries on the working data, deleted rows, a failing statement, and what is
// remembered at the next entry. Later steps build on earlier ones; the row deleted midway, for
// instance, changes the counts that follow.
TEST_F(PagineGestarTest, FreeSqlRunsOneStatementInsideTheDataFoldersAndKeepsTheScript)
{
    Gestar_libero *p = Gestar_libero::Di(*g);
    ASSERT_NE(p, nullptr);
    Entra_sql();
    ASSERT_TRUE(g->Pagina_sql_attiva);
    ASSERT_EQ(g->dxPC_DATI->currentPage(), g->dxTS_LIBERO);

    // Square brackets let a statement name a table by its full path, given without the DBF
    // extension.
    const QString tabella =
        QStringLiteral("[") + QString::fromStdString(dbf.parent_path().string()) + QStringLiteral("/CAUSAMAG]");
    // A sibling folder with its own copy of the table, so a deletion there can be told apart from
    // one in the working data.
    const auto fuori = std::filesystem::path(area->dir.path().toStdString()) / "fuori";
    std::filesystem::create_directories(fuori);
    std::filesystem::copy_file(dbf, fuori / "CAUSAMAG.DBF");
    const QString esterna =
        QStringLiteral("[") + QString::fromStdString((fuori / "CAUSAMAG").string()) + QStringLiteral("]");
    const QString rifiutate[] = {
        QStringLiteral("ATTACH DATABASE '/tmp/x.db' AS x"),
        QStringLiteral("PRAGMA table_info(x)"),
        QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral("; DELETE FROM ") + tabella,
        QStringLiteral("SELECT TIPO INTO ") + tabella.chopped(1) + QStringLiteral(".SH] FROM ") + tabella,
    };
    for (const QString &sql : rifiutate) {
        p->MEMO_LIBERO->setPlainText(sql);
        p->TB_FL_ESEGUIClick();
        EXPECT_TRUE(p->MEMO_RISPOSTA->toPlainText().startsWith(QStringLiteral("Istruzione non ammessa")))
            << sql.toStdString() << ": " << p->MEMO_RISPOSTA->toPlainText().toStdString();
        EXPECT_EQ(p->PC_RISPOSTA->currentWidget(), p->TS_MESSAGGI);
    }
    // Five live records and no CAUSAMAG.SH show that the refused texts had no effect, not just
    // that a message appeared.
    EXPECT_EQ(Record_che([](Table &) { return true; }).size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(dbf.parent_path() / "CAUSAMAG.SH"));

    // Any folder's DBF files may be named or chosen as the data folder.
    p->MEMO_LIBERO->setPlainText(QStringLiteral("DELETE FROM ") + esterna + QStringLiteral(" WHERE TIPO='B'"));
    p->TB_FL_ESEGUIClick();
    EXPECT_TRUE(p->MEMO_RISPOSTA->toPlainText().startsWith(QStringLiteral("Operazione effettuata su ")))
        << p->MEMO_RISPOSTA->toPlainText().toStdString();
    p->AREA_DATI->setText(QString::fromStdString(fuori.string()));
    p->MEMO_LIBERO->setPlainText(QStringLiteral("SELECT * FROM CAUSAMAG"));
    services.prompts.calls.clear();
    p->TB_FL_ESEGUIClick();
    EXPECT_TRUE(services.prompts.calls.empty()) << services.prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(p->PC_RISPOSTA->currentWidget(), p->TS_DATI);

    // Inside the data: a change statement (blanks and lower case) and a query.
    const QString cartella = QString::fromStdString(dbf.parent_path().string());
    // Back to the working folder, whose B record was untouched by the deletion in the other copy;
    // the update below must therefore report exactly one record.
    p->AREA_DATI->setText(cartella);
    p->MEMO_LIBERO->setPlainText(QStringLiteral("  update CAUSAMAG set CARD=7 where TIPO='B'"));
    p->TB_FL_ESEGUIClick();
    EXPECT_EQ(p->MEMO_RISPOSTA->toPlainText(), QStringLiteral("Operazione effettuata su 1 record."));
    EXPECT_EQ(Record_che([](Table &t) { return t.GetDouble("CARD") == 7; }),
              Record_che([](Table &t) { return t.GetTrimString("TIPO") == QLatin1String("B"); }));
    p->MEMO_LIBERO->setPlainText(QStringLiteral("DELETE FROM CAUSAMAG WHERE TIPO='nessuno'"));
    p->TB_FL_ESEGUIClick();
    // A change that matches no record counts as done, with zero records, and not as an error.
    EXPECT_EQ(p->MEMO_RISPOSTA->toPlainText(), QStringLiteral("Operazione effettuata su 0 record."));
    // DESC is also an SQL keyword, so the column name is bracketed; the heading must still come
    // out without brackets.
    p->MEMO_LIBERO->setPlainText(QStringLiteral("SELECT ROWID,[DESC],TIPO FROM CAUSAMAG WHERE TIPO='F'"));
    p->TB_FL_VERIFICAClick();
    EXPECT_EQ(p->MEMO_RISPOSTA->toPlainText(), QStringLiteral("OK"));
    p->TB_FL_ESEGUIClick();
    EXPECT_EQ(p->PC_RISPOSTA->currentWidget(), p->TS_DATI);
    ASSERT_NE(p->DBG_LIBERO->gridModel(), nullptr);
    EXPECT_EQ(p->DBG_LIBERO->gridModel()->rowCount(), 3);
    // Column 0 is ROWID, so DESC is at index 1.
    EXPECT_EQ(p->DBG_LIBERO->gridModel()->columns()[1].caption, QStringLiteral("DESC"));
    EXPECT_EQ(p->DBG_LIBERO->gridModel()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole),
              QVariant::fromValue(Qt::Alignment(Qt::AlignCenter)));

    // Deleted records appear, marked, only while asked for.
    {
        Table t;
        t.Open(dbf);
        // Marks the lowest F record, number 1, through a separate handle. The temporary set lives
        // until the end of this full expression, so reading its first element here is valid.
        t.Go(*Record_che([](Table &r) { return r.GetTrimString("TIPO") == QLatin1String("F"); }).begin());
        t.Delete();
        t.Close();
    }
    p->TB_FL_ESEGUIClick();
    // Running the same query again drops from 3 rows to 2, since the marked record is left out by
    // default.
    EXPECT_EQ(p->DBG_LIBERO->gridModel()->rowCount(), 2);
    p->MO_DELETATI->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand; it is what brings the
    // marked row back.
    p->MO_DELETATIClick();
    ASSERT_EQ(p->DBG_LIBERO->gridModel()->rowCount(), 3);
    EXPECT_TRUE(p->Riga_deletata(0));
    EXPECT_FALSE(p->Riga_deletata(1));
    // 13293051 = $00CAD5FB: blue 202, green 213, red 251.
    const ui::GridModel *libero = p->DBG_LIBERO->gridModel();
    EXPECT_EQ(libero->data(libero->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(251, 213, 202));
    // Unmarked rows give no background of their own, which reads as an invalid colour.
    EXPECT_FALSE(libero->data(libero->index(1, 1), Qt::BackgroundRole).value<QColor>().isValid());

    // A failing statement shows the engine's message and stays on "messaggi".
    p->MEMO_LIBERO->setPlainText(QStringLiteral("SELECT NONESISTE FROM CAUSAMAG"));
    p->TB_FL_VERIFICAClick();
    // Verification reports the unknown column as well, without the statement being executed.
    EXPECT_NE(p->MEMO_RISPOSTA->toPlainText(), QStringLiteral("OK"));
    p->TB_FL_ESEGUIClick();
    EXPECT_EQ(p->PC_RISPOSTA->currentWidget(), p->TS_MESSAGGI);
    EXPECT_FALSE(p->MEMO_RISPOSTA->toPlainText().isEmpty());

    // The last folder and statement come back at the next entry.
    const auto script = std::filesystem::path(Gestar_libero::Cartella_script().toStdString());
    EXPECT_EQ(IniFile::read(script / "sql.ini", QStringLiteral("ULTIMO"), QStringLiteral("AREA DB")), cartella);
    p->TB_AC_EXITClick();
    EXPECT_FALSE(g->Pagina_sql_attiva);
    EXPECT_EQ(g->dxPC_DATI->currentPage(), g->dxTS_SELEZIONA);
    ASSERT_TRUE(g->Apri_riga(kCausali));
    Entra_sql();
    EXPECT_EQ(p->AREA_DATI->text(), cartella);
    // The statement kept is the last one run, even though it failed.
    EXPECT_EQ(p->MEMO_LIBERO->toPlainText(), QStringLiteral("SELECT NONESISTE FROM CAUSAMAG"));
}

// Scripts: saved as typed in the script folder, opened back; a name that
// does not exist empties the memo silently; " Disconnetti" clears the answer.
TEST_F(PagineGestarTest, FreeSqlScriptsSaveOpenAndDisconnect)
{
    Gestar_libero *p = Gestar_libero::Di(*g);
    ASSERT_NE(p, nullptr);
    Entra_sql();
    const QString s = Gestar_libero::Cartella_script();
    const QString testo = QStringLiteral("SELECT TIPO\nFROM CAUSAMAG");
    p->MEMO_LIBERO->setPlainText(testo);
    // The name is answered without an extension; the file checked below shows that ".sqt" is
    // added.
    services.files.answers = {s + QStringLiteral("/prova")};
    p->TB_SQL_SALVAClick();
    EXPECT_EQ(services.files.proposals.back(), s + QLatin1Char('/'));
    QFile f(s + QStringLiteral("/prova.sqt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Line ends are written as CR LF, with one after the last line too; opening the script turns
    // them back into the memo's plain text, so the round trip gives the original.
    EXPECT_EQ(f.readAll(), QByteArray("SELECT TIPO\r\nFROM CAUSAMAG\r\n"));
    f.close();

    // Different text in the memo makes it visible that opening really replaces it.
    p->MEMO_LIBERO->setPlainText(QStringLiteral("altro"));
    services.files.answers = {s + QStringLiteral("/prova")};
    p->TB_SQL_APREClick();
    EXPECT_EQ(p->MEMO_LIBERO->toPlainText(), testo);
    services.prompts.calls.clear();
    services.files.answers = {s + QStringLiteral("/nessuno.sqt")};
    p->TB_SQL_APREClick();
    EXPECT_TRUE(p->MEMO_LIBERO->toPlainText().isEmpty());
    EXPECT_TRUE(services.prompts.calls.empty());

    p->MEMO_LIBERO->setPlainText(QStringLiteral("SELECT TIPO FROM CAUSAMAG"));
    p->AREA_DATI->setText(QString::fromStdString(dbf.parent_path().string()));
    p->TB_FL_ESEGUIClick();
    ASSERT_EQ(p->PC_RISPOSTA->currentWidget(), p->TS_DATI);
    // Put in by hand so that there is an old answer to clear when the page is disconnected.
    p->MEMO_RISPOSTA->setPlainText(QStringLiteral("vecchia risposta"));
    p->TB_FL_DISCONNETTEClick();
    EXPECT_TRUE(p->MEMO_RISPOSTA->toPlainText().isEmpty());
    EXPECT_EQ(p->PC_RISPOSTA->currentWidget(), p->TS_MESSAGGI);
    EXPECT_FALSE(g->AdsConnection.isConnected());
}

// Prints first from the sheet and then from the filtered page, and reads the text laid out on the
// pages instead of a printed result. The same button serves both, so the rows found show which
// grid was taken as the source.
TEST_F(PagineGestarTest, PrintTakesTheColumnsAndRowsOfTheGridInUse)
{
    QStringList testi;
    // The previous hook is kept and put back at the end, because the new one refers to a local
    // list and must not outlive the test.
    const auto vecchio =
        report::Report::setDeviceHook([&testi](report::Report &, const report::PageList &p, const QString &) {
            // Cleared at each print, so testi holds only the latest report and the check that
            // "causale 1" is absent is not misled by the first one.
            testi.clear();
            for (const report::Page &pagina : p.pages)
                for (const report::PageItem &i : pagina.items)
                    testi << i.text.trimmed();
            return true;
        });
    // Prints the grid in use with the given fields: finds each field by the name in the third
    // column of the tree, double-clicks it into the report, then confirms and closes the form.
    auto stampa = [this](const QStringList &campi) {
        test::driveModal({[campi](QWidget *m) {
            auto *f = dynamic_cast<TFM_FILTROSTA *>(m);
            ASSERT_NE(f, nullptr);
            for (const QString &c : campi)
                for (int i = 0; i < f->dxTL_CAMPI->topLevelItemCount(); ++i)
                    if (f->dxTL_CAMPI->topLevelItem(i)->text(2) == c) {
                        f->dxTL_CAMPI->setCurrentItem(f->dxTL_CAMPI->topLevelItem(i));
                        f->dxTL_CAMPIDblClick();
                    }
            // Registered from inside the first driver because the next window opens during
            // ToolButton5Click, which would otherwise wait for someone to close it.
            test::driveModal({[](QWidget *d) { d->close(); }}); // the designer on the preview
            f->ToolButton5Click();
            f->close();
        }});
        g->TB_STAMPAClick();
        test::pump();
    };
    // The sheet: captions of the catalogue, every record.
    stampa({QStringLiteral("DESC"), QStringLiteral("TIPO")});
    // The report heading is the catalogue's caption, not the field name DESC.
    EXPECT_TRUE(testi.contains(QStringLiteral("descrizione"))) << testi.join("|").toStdString();
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(testi.contains(QStringLiteral("causale %1").arg(i))) << i;
    EXPECT_NE(g->DB_EDIT->gridModel(), nullptr); // bound again
    // The filtered page: its rows only.
    Filtra(QStringLiteral("TIPO<>'F'"));
    stampa({QStringLiteral("DESC")});
    // With TIPO<>'F' only records 2 and 4 remain, so their descriptions must appear and that of
    // record 1 must not.
    EXPECT_TRUE(testi.contains(QStringLiteral("causale 2")));
    EXPECT_TRUE(testi.contains(QStringLiteral("causale 4")));
    EXPECT_FALSE(testi.contains(QStringLiteral("causale 1")));
    EXPECT_NE(g->DB_FILTRO->gridModel(), nullptr);
    // The print form has cleared its global pointer once closed, so the next print starts with a
    // new one.
    EXPECT_EQ(FM_FILTROSTA, nullptr);
    report::Report::setDeviceHook(vecchio);
}
