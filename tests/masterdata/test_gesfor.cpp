// Suppliers: a new one gets the next free sub-account and its chart row,
// keeps its note lines, loads again by its code, hands the saved record back
// to a document, and cannot be deleted while a document of any year names it.

#include "anagrafiche_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "masterdata/clienti_fornitori/u_gesfor.h"
#include "platform/table/table_error.h"
#include "platform/ui/work_grid.h"
#include "tests/platform/table/crash_files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Drives the supplier form FM_GESFOR as a user would and then reads the tables back. SetUp seeds
// the counters, the countries and one supplier, 4001/13, before the form opens. The tests type
// through digita and cella, call the form's own handlers such as TB_CONFClick and TB_DELClick, and
// compare messages, widgets and stored records. Questions are answered from servizi.prompts, whose
// answers are queued before the call that asks. f is a copy of the global form pointer, so a test
// that closes the form must take it again.
class Fornitori : public AnagraficheFixture
{
protected:
    void SetUp() override
    {
        AnagraficheFixture::SetUp();
        {
            // The inner scope destroys these three handles before apri() opens the form on the
            // same tables.
            Tabella aut{QStringLiteral("TAB_AUT")}, forn{QStringLiteral("FORNITOR")}, iso{QStringLiteral("TAB_ISO")};
            apriTabella(aut, QStringLiteral("TAB_AUT"));
            apriTabella(forn, QStringLiteral("FORNITOR"));
            apriTabella(iso, QStringLiteral("TAB_ISO"));
            aggiungi(iso, {{"CODICE", "IT"}, {"PAESE", "Italia"}});
            aggiungi(iso, {{"CODICE", "DE"}, {"PAESE", "Germania"}});
            // AU_PROMCF1 is the last number given out under master 4001, while 4002 has no counter
            // value. Those two masters are the entries of CB_MMCC; 3001 is not among them, as its
            // count of 2 shows.
            aggiungi(aut, {{"AU_MCF1", 4001}, {"AU_PROMCF1", 12}, {"AU_MCF2", 4002}, {"AU_MCC1", 3001}});
            // Sub-account 13 was typed by hand some time ago.
            aggiungi(forn, {{"MMCC", 4001}, {"SSSS", 13}, {"RAG_SOC", "Colorificio Bianchi"}});
        }
        apri();
    }
    // Opens and shows the form, then refreshes f from the global. A test that has closed the form
    // calls this again, because f would still point at the old one.
    void apri()
    {
        ui::openForm(FM_GESFOR);
        showActive(FM_GESFOR);
        f = FM_GESFOR;
    }
    void TearDown() override
    {
        // The global is tested and not f, since a test may have closed the form itself. The form
        // goes before the base fixture tears down what it works on.
        if (FM_GESFOR)
            FM_GESFOR->close();
        AnagraficheFixture::TearDown();
    }
    // Types into a field and leaves it, as the user does.
    void digita(const char *nome, const QString &valore)
    {
        auto *e = child<QLineEdit>(f, nome);
        // Inside a helper this assertion leaves digita alone; the calling test records the failure
        // and carries on.
        ASSERT_TRUE(e) << nome;
        focusOn(e);
        e->setText(valore);
        // Leaving the field is what starts its check or its load; setText alone does not count as
        // the user's edit. Callers can therefore look at the outcome as soon as digita returns.
        focusOn(f->CB_MMCC);
        pump();
    }
    // Writes a note straight into the grid's model, with no cell editor, and returns what setData
    // says. The row must exist already, so callers press Return in the grid first.
    bool cella(ui::WorkGrid *g, int riga, const QString &valore)
    {
        QAbstractItemModel *m = g->model();
        return m->setData(m->index(riga, g->columnByName(QStringLiteral("DBG_NOTNOTE"))), valore, Qt::EditRole);
    }
    // Panel 0 holds the state of the entry and the proposed number; panel 1 is used for the load
    // text and the supplier's name.
    QString stato() const { return f->SB_INFO->panelText(0); }

    // Valid from apri() until the form is closed; it does not own the form.
    TFM_GESFOR *f = nullptr;
};

} // namespace

// Follows one supplier through its life: proposed number, save, reload by code, change. It also
// fixes the difference between the number proposed on screen and the one given at the save.
TEST_F(Fornitori, NewSupplierGetsTheNextFreeSubAccountChartRowAndNotes)
{
    ASSERT_EQ(f->CB_MMCC->count(), 2);
    EXPECT_EQ(f->CB_MMCC->currentText(), QStringLiteral("4001"));
    // The proposal is the counter plus one, 12 + 1 = 13, although a supplier 13 exists. The taken
    // number is skipped at the save, which stores 14.
    EXPECT_EQ(stato(), QStringLiteral(" Inserimento. Primo sottoconto disponibile n° 13"));
    f->CB_MMCC->setCurrentIndex(1);
    // Index 1 is master 4002, whose counter was never set, so the proposal is 0 + 1 = 1.
    EXPECT_EQ(stato(), QStringLiteral(" Inserimento. Primo sottoconto disponibile n° 1"));
    f->CB_MMCC->setCurrentIndex(0);
    EXPECT_FALSE(f->TB_CONF->isEnabled()); // no name yet

    digita("ED_RAG_SOC", QStringLiteral("  Ferramenta Rossi srl "));
    EXPECT_TRUE(f->TB_CONF->isEnabled());
    // The last digit is a check digit. The digits in odd places give 0+2+4+6+8 = 20, the doubled
    // ones in even places 2+6+1+5+9 = 23; 43 needs 7 to reach the next ten, hence the final 7.
    digita("ED_COD_PARTIV", QStringLiteral("01234567897"));
    digita("ED_LOCALITA", QStringLiteral("Bologna"));
    f->DBG_NOT->setFocus();
    // Return in the empty grid creates the first line; a little further on, Return on the last
    // line appends the second.
    press(f->DBG_NOT, Qt::Key_Return);
    ASSERT_EQ(f->DBG_NOT->rowCount(), 1);
    EXPECT_TRUE(cella(f->DBG_NOT, 0, QStringLiteral("Consegna il martedì")));
    f->DBG_NOT->goToRow(0, 0);
    press(f->DBG_NOT, Qt::Key_Return);
    ASSERT_EQ(f->DBG_NOT->rowCount(), 2);
    EXPECT_TRUE(cella(f->DBG_NOT, 1, QStringLiteral("Ordini via PEC")));
    // TB_CONFClick is called directly, so no mouse click takes the focus out of the grid; the test
    // has to move it.
    f->Primo_campo()->setFocus();
    pump();
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // Back on a new entry: 13 and 14 are taken now.
    EXPECT_EQ(stato(), QStringLiteral(" Inserimento. Primo sottoconto disponibile n° 15"));

    // Separate handles are used so that the checks see what was stored in the tables and not what
    // the form still holds.
    Table forn, aut, piacon, note;
    forn.Open(anno("FORNITOR.DBF"));
    aut.Open(anno("TAB_AUT.DBF"));
    piacon.Open(anno("PIACON.DBF"));
    note.Open(anno("FORNOTE.DBF"));
    // Record numbers start at 1: record 1 is the seeded 4001/13 and record 2 the supplier just
    // saved.
    ASSERT_EQ(forn.RecCount(), 2u);
    forn.Go(2);
    EXPECT_EQ(forn.GetLong("MMCC"), 4001);
    EXPECT_EQ(forn.GetLong("SSSS"), 14);
    EXPECT_EQ(forn.GetString("RAG_SOC").trimmed(), QStringLiteral("Ferramenta Rossi srl"));
    // The test never touches this field, so the S is the value a new entry starts with.
    EXPECT_EQ(forn.GetString("COD_ALLEGA").trimmed(), QStringLiteral("S"));
    aut.Go(1);
    // The counter takes the number really given, 14, and not the 13 that was proposed; the next
    // proposal is therefore 14 + 1 = 15.
    EXPECT_EQ(aut.GetLong("AU_PROMCF1"), 14);
    // The seeded supplier has no chart row, so the one record here belongs to the new supplier.
    ASSERT_EQ(piacon.RecCount(), 1u);
    piacon.Go(1);
    EXPECT_EQ(piacon.GetLong("PC_MMCC"), 4001);
    EXPECT_EQ(piacon.GetLong("PC_SSSS"), 14);
    EXPECT_EQ(piacon.GetString("PC_DESCRIZ").trimmed(), QStringLiteral("Ferramenta Rossi srl"));
    ASSERT_EQ(note.RecCount(), 2u);
    note.Go(1);
    EXPECT_EQ(note.GetLong("SSSS"), 14);
    EXPECT_EQ(note.GetString("NOTE").trimmed(), QStringLiteral("Consegna il martedì"));

    // Typing the code loads the supplier with its notes; a change renames
    // the chart row and a removed note line is deleted.
    digita("AE_SSSS", QStringLiteral("14"));
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Ferramenta Rossi srl"));
    EXPECT_EQ(testo(f, "ED_LOCALITA"), QStringLiteral("Bologna"));
    // The master is locked while a supplier is loaded; the pair 4001/14 is also what ties it to
    // its chart row.
    EXPECT_FALSE(f->CB_MMCC->isEnabled());
    EXPECT_EQ(f->DBG_NOT->rowCount(), 2);
    EXPECT_TRUE(f->TB_DEL->isVisible());
    f->DBG_NOT->setFocus();
    // Grid rows count from 0 and records from 1, so this line is record 2 of FORNOTE. Delete marks
    // the line in the grid, and the record is deleted when the form is confirmed.
    f->DBG_NOT->goToRow(1, 0);
    press(f->DBG_NOT, Qt::Key_Delete); // marked
    f->Primo_campo()->setFocus();
    digita("ED_RAG_SOC", QStringLiteral("Ferramenta Rossi & C. srl"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // This handle was opened before the second save, so it is refreshed before its record count is
    // read. The count staying at 2 shows that the change rewrote the supplier and did not append
    // another.
    forn.Refresh();
    EXPECT_EQ(forn.RecCount(), 2u);
    piacon.Go(1);
    EXPECT_EQ(piacon.RecCount(), 1u);
    EXPECT_EQ(piacon.GetString("PC_DESCRIZ").trimmed(), QStringLiteral("Ferramenta Rossi & C. srl"));
    note.Go(2);
    // Deleting flags the record and leaves it in place: it can still be reached with Go, and
    // RecCount still includes it.
    EXPECT_TRUE(note.IsDeleted());
    note.Go(1);
    EXPECT_FALSE(note.IsDeleted());
}

// Leaving the VAT number or the fiscal code checks that code alone, as a
// supplier's, against the other suppliers too; a warning only.
TEST_F(Fornitori, ATaxCodeLeftIsCheckedAsTheSuppliersAndOnlyWarns)
{
    {
        // This second supplier is added while the form is already open, so the duplicate check has
        // to find a row that was not there when the form was shown.
        Tabella forn{QStringLiteral("FORNITOR")};
        apriTabella(forn, QStringLiteral("FORNITOR"));
        aggiungi(forn, {{"MMCC", 4001}, {"SSSS", 20}, {"RAG_SOC", "Vernici Verdi"}, {"COD_PARTIV", "01234567897"}});
    }
    // The tail shared by the three warnings. It speaks of confirming the data; leaving the field
    // is still allowed, as the focus check below shows.
    const QString chiusura = QStringLiteral("\n\nNon sarà possibile confermare i dati.");
    // One case for each way to fail: a VAT number ending in 0 where the check digit is 7, a
    // correct number that supplier 4001/20 already has, and a fiscal code with a wrong last
    // letter. The duplicate's name is expected in capitals although it is stored as Vernici Verdi.
    const struct
    {
        const char *campo, *testo;
        QString messaggio;
    } casi[] = {
        {"ED_COD_PARTIV", "01234567890", QStringLiteral("ATTENZIONE !\n\nLa Partita Iva del Fornitore è errata.")},
        {"ED_COD_PARTIV", "01234567897",
         QStringLiteral(
             "ATTENZIONE !\n\nFornitore con P.IVA/C.FISCALE già caricato al codice \n4001/20 VERNICI VERDI")},
        {"ED_COD_FISCAL", "RSSMRA80A01H501X",
         QStringLiteral("ATTENZIONE !\n\nIl Codice Fiscale del Fornitore è errato.")},
    };
    for (const auto &c : casi) {
        // Starts a new entry for each case, so that a code left by the case before cannot add its
        // own warning.
        f->TB_PULIZIAClick();
        auto *e = child<QLineEdit>(f, c.campo);
        ASSERT_TRUE(e) << c.campo;
        // Messages pile up during the test. Remembering the count and comparing the rest with a
        // list of one proves both the text and that a single message appeared.
        const qsizetype prima = messaggi().size();
        enterField(e, QString::fromLatin1(c.testo));
        EXPECT_EQ(messaggi().mid(prima), QStringList{c.messaggio + chiusura}) << c.testo;
        // The warning neither holds the focus on the field nor empties it; the wrong code stays
        // there to be corrected later.
        EXPECT_NE(QApplication::focusWidget(), e) << c.testo;
        EXPECT_EQ(e->text(), QString::fromLatin1(c.testo));
    }
}

// Two separate parts: a code already in use loads its supplier in place of the new entry, and a
// save is refused when the ISO code and the kind of person disagree.
TEST_F(Fornitori, TypedCodeAlreadyTakenAndResidenceChecks)
{
    digita("ED_RAG_SOC", QStringLiteral("Doppione"));
    // The existing 13 typed on a new entry loads it instead.
    digita("AE_SSSS", QStringLiteral("13"));
    EXPECT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Colorificio Bianchi"));
    f->TB_PULIZIAClick();

    digita("ED_RAG_SOC", QStringLiteral("Utensili GmbH"));
    digita("ED_COD_FISCAL", QStringLiteral("DE123456789"));
    // Three refusals are tried from here: non-resident with no ISO code, non-resident with IT, and
    // resident with DE. The two wordings differ in their last words, so each check shows which
    // rule stopped the save.
    f->findChild<QComboBox *>(QStringLiteral("CB_PERSONA_FG"))->setCurrentIndex(5); // non-resident
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice ISO incongruente per soggetti non residenti."));
    scrivi(f, "ED_CODISO", QStringLiteral("IT"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice ISO incongruente per soggetti non residenti."));
    f->findChild<QComboBox *>(QStringLiteral("CB_PERSONA_FG"))->setCurrentIndex(2); // resident
    scrivi(f, "ED_CODISO", QStringLiteral("DE"));
    servizi.prompts.answers.push_back(ui::IDYES); // the foreign fiscal code, checked as an Italian one
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice ISO incongruente per soggetti residenti."));
    // The table still holds just the seeded supplier, so none of the refused saves wrote a row.
    Table forn;
    forn.Open(anno("FORNITOR.DBF"));
    EXPECT_EQ(forn.RecCount(), 1u);
}

// First a refusal because of an order kept in another year's folder, then a deletion that goes
// through and takes the chart row and the note with it.
TEST_F(Fornitori, DeletionRefusedWhileAnyYearNamesIt)
{
    // 4001/13 ordered from in the previous year.
    {
        // The order goes into anni.at(0), the earlier year's folder, and not into the year the
        // form works on. The refusal must name that year, 2024.
        Tabella ordfor{QStringLiteral("ORDFOR")}, catalogo{QStringLiteral("TABM2")};
        ordfor.Imposta_nome(QStringLiteral("ORDFOR"));
        ASSERT_TRUE(Apri_archivi(false, {&ordfor}, {QStringLiteral("ORDFOR")}, catalogo, true,
                                 AreaDiLavoro::q(area->anni.at(0))));
        aggiungi(ordfor, {{"NUMERO", 1}, {"DATA", QDate(2024, 6, 3)}, {"MMCC", 4001}, {"SSSS", 13}});
    }
    digita("AE_SSSS", QStringLiteral("13"));
    ASSERT_TRUE(f->Record_caricato);
    // TB_DELClick asks and returns within a single call, so the Yes has to be waiting before it
    // starts.
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_FALSE(f->TB_DELClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nFornitore presente in ordini fornitori (2024).\n\n"
                                       "Impossibile eliminarlo."));
    Table forn;
    forn.Open(anno("FORNITOR.DBF"));
    forn.Go(1);
    EXPECT_FALSE(forn.IsDeleted());
    // The same handle is opened again further down, after the second deletion.
    forn.Close();

    // A supplier nobody names goes, with its chart row and notes.
    f->TB_PULIZIAClick();
    // This supplier becomes 4001/14 and record 2, because the counter leads to 13 and 13 is taken.
    digita("ED_RAG_SOC", QStringLiteral("Vernici Verdi"));
    f->DBG_NOT->setFocus();
    press(f->DBG_NOT, Qt::Key_Return);
    EXPECT_TRUE(cella(f->DBG_NOT, 0, QStringLiteral("Solo contanti")));
    f->Primo_campo()->setFocus();
    // No VAT number nor fiscal code: asked, and confirmed.
    servizi.prompts.answers.push_back(ui::IDYES);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // The save went through, so the last message is the question that was answered Yes and not an
    // error.
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa Partita Iva e/o il Codice Fiscale del Fornitore non è "
                                       "stata specificata.\n\nSi è sicuri di confermare i dati ?"));
    digita("AE_SSSS", QStringLiteral("14"));
    ASSERT_TRUE(f->Record_caricato);
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_TRUE(f->TB_DELClick()) << ultimo().toStdString();
    Table piacon, note;
    forn.Open(anno("FORNITOR.DBF"));
    piacon.Open(anno("PIACON.DBF"));
    note.Open(anno("FORNOTE.DBF"));
    // Record 2 is the supplier just deleted. Its chart row and its note are record 1 of their
    // tables, since supplier 13 has neither.
    forn.Go(2);
    EXPECT_TRUE(forn.IsDeleted());
    piacon.Go(1);
    EXPECT_TRUE(piacon.IsDeleted());
    note.Go(1);
    EXPECT_TRUE(note.IsDeleted());
}

// A deletion whose chart row cannot be written leaves the supplier, its
// chart row and its notes as they were, and says which table failed.
TEST_F(Fornitori, ADeletionThatCannotWriteTheChartRowUndoesEverything)
{
    // Builds supplier 14 with a chart row and a note, so that the three tables each have something
    // the failed deletion could damage.
    digita("ED_RAG_SOC", QStringLiteral("Vernici Verdi"));
    f->DBG_NOT->setFocus();
    press(f->DBG_NOT, Qt::Key_Return);
    EXPECT_TRUE(cella(f->DBG_NOT, 0, QStringLiteral("Solo contanti")));
    f->Primo_campo()->setFocus();
    servizi.prompts.answers.push_back(ui::IDYES); // no VAT number nor fiscal code
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    digita("AE_SSSS", QStringLiteral("14"));
    ASSERT_TRUE(f->Record_caricato);

    // Drops the messages of the save above, so that the search below looks at those of the
    // deletion alone.
    servizi.prompts.calls.clear();
    servizi.prompts.answers.push_back(ui::IDYES);
    crashsim::failWritesToFiles("PIACON");
    // The result is kept in a variable so that writes can be restored before anything is checked.
    // An ASSERT in between could leave the test with the failure still switched on for the tests
    // that follow.
    const bool eliminato = f->TB_DELClick();
    crashsim::failWritesToFiles({});
    EXPECT_FALSE(eliminato);
    // The messages are searched for the beginning of the text, because the error need not be the
    // last one shown and the rest of its wording is not checked here.
    bool detto = false;
    for (const QString &m : messaggi())
        detto = detto || m.startsWith(QStringLiteral("ATTENZIONE !\n\nErrore sulla tabella PIACON"));
    EXPECT_TRUE(detto) << messaggi().join('|').toStdString();
    Table forn, piacon, note;
    forn.Open(anno("FORNITOR.DBF"));
    piacon.Open(anno("PIACON.DBF"));
    note.Open(anno("FORNOTE.DBF"));
    // The supplier must be neither deleted nor altered, so its number is read as well as its flag.
    forn.Go(2);
    EXPECT_FALSE(forn.IsDeleted());
    EXPECT_EQ(forn.GetLong("SSSS"), 14);
    piacon.Go(1);
    EXPECT_FALSE(piacon.IsDeleted());
    note.Go(1);
    EXPECT_FALSE(note.IsDeleted());
}

// Covers both directions of the exchange with a document: the form reports the record it saved
// through Salvato, and it loads a record it is asked for.
TEST_F(Fornitori, HandOverGivesTheSavedRecordBack)
{
    // Starts again from a freshly opened form, on which the hand-over fields are then set before
    // anything is typed.
    f->close();
    pump();
    apri();
    int salvato = 0;
    f->Rec_da_caricare = -1;
    // The callback keeps a reference to a local of this test, so the form must not save again once
    // the test is over.
    f->Salvato = [&salvato](int r) { salvato = r; };
    digita("ED_RAG_SOC", QStringLiteral("Idraulica Neri"));
    digita("ED_COD_FISCAL", QStringLiteral("NRIGNN70A01D704M"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // What comes back is the record number, 2, and not the sub-account, which is 14.
    EXPECT_EQ(salvato, 2);
    EXPECT_FALSE(f->Record_caricato); // a fresh entry, the form stays open
    ASSERT_TRUE(FM_GESFOR);

    // Shown again with a record asked by a document.
    f->close();
    pump();
    ui::openForm(FM_GESFOR);
    FM_GESFOR->Rec_da_caricare = 1;
    f = FM_GESFOR;
    // Carica_scheda takes a record number too: record 1 is the seeded 4001/13.
    f->Carica_scheda(1);
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Colorificio Bianchi"));
    EXPECT_TRUE(f->In_modifica());
}

// A save that fails after the supplier was written undoes it with its chart
// row and notes; one whose workstation dies half-way is undone when the work
// area is entered again. The counter of sub-accounts never goes back.
TEST_F(Fornitori, ASaveIsAllOrNothingEvenWhenTheWorkstationDies)
{
    // Supplier 13 needs a chart row for the last part of this test, where that row is half written
    // and then put back.
    aggiungi(QStringLiteral("PIACON"), {{"PC_MMCC", "4001"}, {"PC_SSSS", "13"}, {"PC_DESCRIZ", "Colorificio Bianchi"}});
    digita("ED_RAG_SOC", QStringLiteral("Ferramenta Rossi srl"));
    digita("ED_COD_PARTIV", QStringLiteral("01234567897"));
    f->DBG_NOT->setFocus();
    press(f->DBG_NOT, Qt::Key_Return);
    ASSERT_TRUE(cella(f->DBG_NOT, 0, QStringLiteral("Consegna il martedì")));
    f->Primo_campo()->setFocus();
    // Dopo_passo is called with a table's name after the save has dealt with it. Throwing at
    // FORNOTE makes the save fail when the supplier and its chart row are already written.
    f->Dopo_passo = [](const QString &tabella) {
        if (tabella == QLatin1String("FORNOTE"))
            throw TableError(TableError::Kind::Io, "FORNOTE.DBF", "disco pieno");
    };
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSalvataggio non completato. Riprovare."));
    {
        Table forn, piacon, note, aut;
        forn.Open(anno("FORNITOR.DBF"));
        piacon.Open(anno("PIACON.DBF"));
        note.Open(anno("FORNOTE.DBF"));
        aut.Open(anno("TAB_AUT.DBF"));
        // Starts at 2 because record 1 was seeded. Walking the rows that are there accepts both
        // ways of undoing, flagging the new row or leaving no row at all; the notes start at 1, as
        // none was seeded.
        for (uint32_t r = 2; r <= forn.RecCount(); ++r) {
            forn.Go(r);
            EXPECT_TRUE(forn.IsDeleted()) << r;
        }
        for (uint32_t r = 2; r <= piacon.RecCount(); ++r) {
            piacon.Go(r);
            EXPECT_TRUE(piacon.IsDeleted()) << r;
        }
        for (uint32_t r = 1; r <= note.RecCount(); ++r) {
            note.Go(r);
            EXPECT_TRUE(note.IsDeleted()) << r;
        }
        aut.Go(1);
        // The failed save used up 14 and does not give it back, so the same data saved again
        // become 15.
        EXPECT_EQ(aut.GetLong("AU_PROMCF1"), 14);
    }
    // The same data saved again make one supplier, under the next number.
    f->Dopo_passo = nullptr;
    // The entry is still a new one, with no trace of the number it lost; the next save must ask
    // for another.
    EXPECT_EQ(testo(f, "AE_SSSS"), QString());
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    {
        Table forn;
        forn.Open(anno("FORNITOR.DBF"));
        // Looks at the last record and not at a fixed one, since rows undone before may still be
        // there, flagged as deleted.
        forn.Go(forn.RecCount());
        EXPECT_FALSE(forn.IsDeleted());
        EXPECT_EQ(forn.GetLong("SSSS"), 15);
        EXPECT_EQ(forn.GetTrimString("RAG_SOC"), QStringLiteral("Ferramenta Rossi srl"));
    }

    // An existing supplier: the workstation dies once the supplier and its
    // chart row are written, before its notes.
    digita("AE_SSSS", QStringLiteral("13"));
    ASSERT_TRUE(f->Record_caricato);
    digita("ED_RAG_SOC", QStringLiteral("Colorificio Bianchi spa"));
    f->DBG_NOT->setFocus();
    press(f->DBG_NOT, Qt::Key_Return);
    ASSERT_TRUE(cella(f->DBG_NOT, 0, QStringLiteral("Chiuso il sabato")));
    f->Primo_campo()->setFocus();
    // The child gets its own copy of the form with the change typed in. It can write to the shared
    // files and die, while the parent's form never saves.
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        // _exit runs no destructors and no cleanup, so the save stops exactly after the chart row,
        // as on a dead workstation.
        f->Dopo_passo = [](const QString &tabella) {
            if (tabella == QLatin1String("PIACON"))
                _exit(0);
        };
        // Queued in the child's memory, so the parent's list of answers is not touched.
        servizi.prompts.answers.push_back(ui::IDYES); // no VAT number nor fiscal code
        f->TB_CONFClick();
        // Reached only if the save returns without passing the PIACON step; the different exit
        // code lets the parent notice.
        _exit(1);
    }
    int st = 0;
    ASSERT_EQ(waitpid(figlio, &st, 0), figlio);
    // Exit code 0 proves that the child died at the chosen step and did not run through the save.
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    f->close();
    pump();
    Table forn, piacon;
    // First makes sure that the new name did reach the table; without a half-written supplier the
    // recovery below would prove nothing. The handles are closed again before it runs.
    forn.Open(anno("FORNITOR.DBF"));
    piacon.Open(anno("PIACON.DBF"));
    forn.Go(1);
    ASSERT_EQ(forn.GetTrimString("RAG_SOC"), QStringLiteral("Colorificio Bianchi spa")); // half written
    forn.Close();
    piacon.Close();

    // Returns how many interrupted saves it undid: one here, and none when it is called again at
    // the end, because the first call leaves nothing to undo.
    EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 1);
    forn.Open(anno("FORNITOR.DBF"));
    piacon.Open(anno("PIACON.DBF"));
    forn.Go(1);
    EXPECT_EQ(forn.GetTrimString("RAG_SOC"), QStringLiteral("Colorificio Bianchi"));
    piacon.Go(1);
    EXPECT_EQ(piacon.GetTrimString("PC_DESCRIZ"), QStringLiteral("Colorificio Bianchi"));
    Table note;
    note.Open(anno("FORNOTE.DBF"));
    for (uint32_t r = 1; r <= note.RecCount(); ++r) {
        note.Go(r);
        // A note is accepted if it is deleted or belongs to another supplier; supplier 15 still
        // has its own. What must not exist is a live note of 13.
        EXPECT_FALSE(note.IsDeleted() == false && note.GetLong("SSSS") == 13) << r;
    }
    EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 0);
}

// The accounting totals: the working year's debit and credit, the previous
// year's balance on one side (its closing amounts included) and their sum;
// the VAT totals of the accounting program for the year before, this year
// and the next, where it keeps them.
TEST_F(Fornitori, AccountingAndVatProgressivesOfTheYears)
{
    // The form stays closed while the tables are prepared, and apri() shows it again once they are
    // complete.
    f->close();
    pump();
    // The working year is the company's, whatever the session says.
    Sessione_corrente().Anno_lavoro = 2019;
    // Leaves DITTA with a single record that carries the working year. The table is opened
    // exclusively because Zap empties it.
    auto ditta = [](const std::filesystem::path &cartella, int anno) {
        Table::OpenOptions o;
        o.exclusive = true;
        Table t;
        t.Open(cartella / "DITTA.DBF", {}, o);
        t.Zap();
        t.AppendBlank();
        t.ReplaceLong("DI_ANNOLAV", anno);
        t.Commit();
    };
    ditta(area->anni.at(0), 2024);
    ditta(area->anni.at(1), 2025);
    // Each row lists ANNO, CEFF, PC_DARE, PC_AVERE, CH_DARE and CH_AVERE in that order, for
    // account 4001/13. The six values must all be given, since they are read by position without a
    // check.
    auto piapro = [](const std::filesystem::path &cartella, std::vector<std::vector<double>> righe) {
        Tabella t{QStringLiteral("PIAPRO")}, catalogo{QStringLiteral("TABM2")};
        ASSERT_TRUE(Apri_archivi(false, {&t}, {}, catalogo, true, AreaDiLavoro::q(cartella)));
        for (const auto &r : righe)
            aggiungi(t, {{"PC_MMCC", 4001},
                         {"PC_SSSS", 13},
                         {"ANNO", int(r[0])},
                         {"CEFF", int(r[1])},
                         {"PC_DARE", r[2]},
                         {"PC_AVERE", r[3]},
                         {"CH_DARE", r[4]},
                         {"CH_AVERE", r[5]}});
    };
    // This year: 1000,00 / 250,40 (closing amounts of an open row ignored);
    // a closed row of 2024 kept here only moves the account.
    piapro(area->anni.at(1), {{2025, 0, 1000, 250.40, 99, 0}, {2024, 1, 10, 0, 0, 10}});
    // 2024: 500 + 100 closing against 800,25 -> 200,25 on the credit side.
    piapro(area->anni.at(0), {{2024, 1, 500, 800.25, 100, 0}});
    {
        Table v;
        // The table is created here with its index, because the form must read totals that it does
        // not keep itself.
        v.CreateNew(anno("PROCFIVA.DBF"));
        for (const char *c : {"ANNO", "MMCC", "SSSS"})
            v.CreateField(QString::fromLatin1(c), 'N', 4);
        v.CreateField(QStringLiteral("FATTURE"), 'N', 6);
        for (const char *c : {"IMPONIBILE", "NONIMPONI", "IVANOESPOS", "ESENTE", "IMPOSTA"})
            v.CreateField(QString::fromLatin1(c), 'N', 15, 2);
        v.CreateExec();
        v.Open(anno("PROCFIVA.DBF"));
        // The key is three numbers of four characters each, so 2025, 4001 and 13 become "20254001
        // 13". STR pads on the left, and the blanks are part of the key.
        v.Index(anno("PROCFIVA.NTX"), QStringLiteral("STR(ANNO,4)+STR(MMCC,4)+STR(SSSS,4)"));
        // The columns are ANNO, SSSS, FATTURE, IMPONIBILE, IMPOSTA and ESENTE. The row of supplier
        // 14 must not be added in, and 2024 has no row on purpose.
        const double righe[][6] = {{2025, 13, 12, 1000, 220, 35.5}, {2026, 13, 1, 50, 11, 0}, {2025, 14, 3, 9, 9, 9}};
        for (const auto &r : righe) {
            v.AppendBlank();
            v.ReplaceDouble("ANNO", r[0]);
            v.ReplaceDouble("MMCC", 4001);
            v.ReplaceDouble("SSSS", r[1]);
            v.ReplaceDouble("FATTURE", r[2]);
            v.ReplaceDouble("IMPONIBILE", r[3]);
            v.ReplaceDouble("IMPOSTA", r[4]);
            v.ReplaceDouble("ESENTE", r[5]);
            v.Commit();
        }
    }
    apri();
    digita("AE_SSSS", QStringLiteral("13"));
    ASSERT_TRUE(f->Record_caricato);
    // A label that does not exist gives a marker text, so that it cannot pass for one that is
    // expected to be empty.
    auto pannello = [this](const char *nome) {
        auto *l = child<QLabel>(f, nome);
        return l ? l->text().trimmed() : QStringLiteral("<manca>");
    };
    EXPECT_EQ(pannello("PN_DASCOR"), QStringLiteral("2025"));
    EXPECT_EQ(pannello("PN_DASPRE"), QStringLiteral("2024"));
    // The third group adds the first two: debit 1000,00 + 0 = 1.000,00, credit 250,40 + 200,25 =
    // 450,65, balance 1000,00 - 450,65 = 549,35. The previous year shows its net balance on one
    // side only, and the other side stays blank rather than zero.
    const struct
    {
        const char *nome, *atteso;
    } contabili[] = {{"PN_D_DAREC", "1.000,00"}, {"PN_D_AVEREC", "250,40"}, {"PN_D_SALDOC", "749,60"},
                     {"PN_D_DAREP", ""},         {"PN_D_AVEREP", "200,25"}, {"PN_D_SALDOP", "-200,25"},
                     {"PN_D_DARE", "1.000,00"},  {"PN_D_AVERE", "450,65"},  {"PN_D_SALDO", "549,35"}};
    for (const auto &c : contabili)
        EXPECT_EQ(pannello(c.nome), QString::fromLatin1(c.atteso)) << c.nome;
    EXPECT_FALSE(f->TB_DELClick()); // the account has movements: not offered
    EXPECT_FALSE(f->Abilita_eliminazione);

    EXPECT_EQ(pannello("PN_ANNOPRE"), QStringLiteral("ANNO 2024"));
    EXPECT_EQ(pannello("PN_ANNOSUC"), QStringLiteral("ANNO 2026"));
    // The suffix _P is the year before, _S the year after, and no suffix the working year. A year
    // without a row and an amount that is zero, such as PN_D_NONIMPONI, are both shown blank.
    const struct
    {
        const char *nome, *atteso;
    } iva[] = {{"PN_D_IMPONIBILE_P", ""},  {"PN_D_IMPONIBILE", "1.000,00"}, {"PN_D_IMPONIBILE_S", "50,00"},
               {"PN_D_IMPOSTA", "220,00"}, {"PN_D_IMPOSTA_S", "11,00"},     {"PN_D_ESENTE", "35,50"},
               {"PN_D_NONIMPONI", ""},     {"PN_D_FATTURE", "12"},          {"PN_D_FATTURE_S", "1"},
               {"PN_D_FATTURE_P", ""}};
    for (const auto &c : iva)
        EXPECT_EQ(pannello(c.nome), QString::fromLatin1(c.atteso)) << c.nome;

    // A new entry empties them.
    f->TB_PULIZIAClick();
    EXPECT_EQ(pannello("PN_D_DARE"), QString());
    EXPECT_EQ(pannello("PN_D_IMPONIBILE"), QString());
    // The session is shared by the whole process, so the odd year set above is cleared for the
    // tests that follow.
    Sessione_corrente().Anno_lavoro = 0;
}

// Leaving the cost master unchanged keeps the sub-account; another master
// empties it. An unknown code opens its list and, left with Esc, the code is
// emptied and its field keeps the focus.
TEST_F(Fornitori, CostAccountAndUnknownCodesOnLeaving)
{
    {
        Tabella piacon{QStringLiteral("PIACON")};
        apriTabella(piacon, QStringLiteral("PIACON"));
        aggiungi(piacon, {{"PC_MMCC", 6001}, {"PC_SSSS", 3}, {"PC_DESCRIZ", "Acquisti merci"}});
    }
    // A field on a hidden page cannot take the focus, so its page is brought forward before
    // anything is typed.
    child<QTabWidget>(f, "PC_PAGINE")->setCurrentIndex(1);
    digita("AE_MMCC_COSTI", QStringLiteral("6001"));
    digita("AE_SSSS_COSTI", QStringLiteral("3"));
    EXPECT_EQ(child<QLabel>(f, "LB_D_MCSSCOSTI")->text(), QStringLiteral("Acquisti merci"));
    // Typing the same master again counts as no change, so the sub-account and its description
    // stay; 6002 further down is a real change and clears both.
    digita("AE_MMCC_COSTI", QStringLiteral("6001"));
    EXPECT_EQ(testo(f, "AE_SSSS_COSTI"), QStringLiteral("3"));
    EXPECT_EQ(child<QLabel>(f, "LB_D_MCSSCOSTI")->text(), QStringLiteral("Acquisti merci"));
    digita("AE_MMCC_COSTI", QStringLiteral("6002"));
    EXPECT_EQ(testo(f, "AE_SSSS_COSTI"), QString());
    EXPECT_EQ(child<QLabel>(f, "LB_D_MCSSCOSTI")->text(), QString());

    child<QTabWidget>(f, "PC_PAGINE")->setCurrentIndex(0);
    // The list is modal and would block the test, so closeModalOf runs the typing and closes the
    // window that appears. Its result tells whether a list opened.
    EXPECT_TRUE(closeModalOf([&] { digita("ED_CODISO", QStringLiteral("XX")); }));
    EXPECT_EQ(testo(f, "ED_CODISO"), QString());
    // digita moves the focus on to the combo, so finding it here shows that the form brought it
    // back to the emptied field.
    EXPECT_EQ(f->focusWidget(), child<QWidget>(f, "ED_CODISO"));
    // From the button too, Esc empties a code typed before.
    scrivi(f, "ED_CODISO", QStringLiteral("DE"));
    EXPECT_TRUE(closeModalOf([&] { child<QAbstractButton>(f, "BTR_CODISO")->click(); }));
    EXPECT_EQ(testo(f, "ED_CODISO"), QString());
}

// The cost account's button and a pair not in the chart open the accounts
// selection list on the chart, by code; the account chosen fills the pair.
TEST_F(Fornitori, CostAccountComesFromTheAccountsSelectionList)
{
    {
        Tabella piacon{QStringLiteral("PIACON")};
        apriTabella(piacon, QStringLiteral("PIACON"));
        aggiungi(piacon, {{"PC_MMCC", 6001}, {"PC_SSSS", 3}, {"PC_DESCRIZ", "Acquisti merci"}});
    }
    // scelta is the record number the replaced list will return: 1 is the account 6001/3 added
    // above, and 0 stands for leaving without a choice.
    int chiamate = 0, generiche = 0, scelta = 1;
    bool sul_piano = false;
    Ganci_lib().lista_codici_contabili = [&](Parametri_lista_codici &p) {
        ++chiamate;
        // Notes how the form asked for the list: on the chart table, in its first index order and
        // without the customers' button.
        sul_piano = p.corrente == p.piacon && p.corrente->IndexOrd() == 1 && !p.pulsante_clienti;
        return scelta;
    };
    // Counts calls to the general list, which must stay at zero: the cost account has a list of
    // its own.
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &) { return ++generiche, 0; };
    child<QTabWidget>(f, "PC_PAGINE")->setCurrentIndex(1);
    digita("AE_MMCC_COSTI", QStringLiteral("6001"));
    // 6001/4 is not in the chart, so leaving the field opens the list by itself; the chosen record
    // replaces the 4 with 3.
    digita("AE_SSSS_COSTI", QStringLiteral("4"));
    EXPECT_EQ(chiamate, 1);
    EXPECT_TRUE(sul_piano);
    EXPECT_EQ(testo(f, "AE_SSSS_COSTI"), QStringLiteral("3"));
    EXPECT_EQ(child<QLabel>(f, "LB_D_MCSSCOSTI")->text(), QStringLiteral("Acquisti merci"));
    // With nothing chosen the button empties the pair, even though 6001/3 was valid, and puts the
    // focus on the master.
    scelta = 0;
    child<QAbstractButton>(f, "BTR_MCSSCOSTI")->click();
    EXPECT_EQ(chiamate, 2);
    EXPECT_EQ(testo(f, "AE_MMCC_COSTI"), QString());
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "AE_MMCC_COSTI"));
    EXPECT_EQ(generiche, 0);
    // The hooks are shared by the process and hold references to locals of this test, so they are
    // emptied before those locals disappear.
    Ganci_lib().lista_codici_contabili = {};
    Ganci_lib().liste.lista = {};
}

// Enter from these fields goes to its own field; a loaded supplier (and
// Enter from the additional name) starts on the first field of the page.
TEST_F(Fornitori, EnterAndTheLoadGoToThePagesFirstFields)
{
    // pagina is the tab to show, da the field where Enter is pressed and a the field that must
    // receive the focus.
    struct Salto
    {
        int pagina;
        const char *da, *a;
    };
    for (const Salto &s : {Salto{0, "ED_EMAILPEC", "ED_INDIRIZZO"}, Salto{2, "ED_SWIFT", "ED_BANCAAPPO"},
                           Salto{3, "ED_RAP_EMA", "ED_RESPONSABI"}, Salto{1, "ED_ALIQUOTA", "CB_COD_ALLEGA"}}) {
        child<QTabWidget>(f, "PC_PAGINE")->setCurrentIndex(s.pagina);
        focusOn(child<QWidget>(f, s.da));
        // The key goes to the widget that really has the focus, so a field that refused it would
        // show up in the check below.
        press(QApplication::focusWidget(), Qt::Key_Return);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, s.a)) << s.da;
    }
    // The supplier is loaded with page 2 in front, so the focus must land on that page's first
    // field and not on page 0's.
    child<QTabWidget>(f, "PC_PAGINE")->setCurrentIndex(2);
    digita("AE_SSSS", QStringLiteral("13"));
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "ED_BANCAAPPO"));
    child<QTabWidget>(f, "PC_PAGINE")->setCurrentIndex(3);
    focusOn(child<QWidget>(f, "ED_DE_AGG1"));
    press(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "ED_RESPONSABI"));
}

// A load runs under the hourglass with its text in panel 1 (here seen when
// the missing chart row is reported); the name takes the panel afterwards.
TEST_F(Fornitori, ALoadShowsTheHourglassAndItsText)
{
    bool clessidra = false;
    QString pannello;
    // The hourglass and its text are gone when the load returns. The seeded supplier has no chart
    // row, so the load stops to report it, and this callback looks at the form at that moment.
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (!c.text.contains(QStringLiteral("non esiste nel Piano dei Conti")))
            return;
        clessidra = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        pannello = f->SB_INFO->panelText(1);
    };
    digita("AE_SSSS", QStringLiteral("13"));
    // Taken away at once, because it refers to locals and would run again at the next prompt.
    servizi.prompts.onCall = nullptr;
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_TRUE(clessidra);
    EXPECT_EQ(pannello, QStringLiteral(" Caricamento dati in corso ..."));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Colorificio Bianchi"));
    // No override cursor is left, so whatever the load set has been restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The note grid's current line is drawn money green, a line marked by Delete
// in its own colour.
TEST_F(Fornitori, TheNoteGridPaintsItsLines)
{
    child<QTabWidget>(f, "PC_PAGINE")->setCurrentIndex(4);
    focusOn(f->DBG_NOT);
    press(f->DBG_NOT, Qt::Key_Return);
    ASSERT_EQ(f->DBG_NOT->rowCount(), 1);
    f->DBG_NOT->goToRow(0, 0);
    press(f->DBG_NOT, Qt::Key_Return);
    ASSERT_EQ(f->DBG_NOT->rowCount(), 2);
    // Reads the colour the model offers for the line, not the pixels on the screen.
    const auto sfondo = [this](int r) {
        return f->DBG_NOT->model()->index(r, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    f->DBG_NOT->goToRow(1, 0);
    press(f->DBG_NOT, Qt::Key_Delete);
    f->DBG_NOT->goToRow(0, 0);
    EXPECT_EQ(sfondo(0), QColor(192, 220, 192));
    EXPECT_EQ(sfondo(1), QColor(251, 213, 202));
    // Ctrl+Insert puts a blank line before the current one.
    f->DBG_NOT->goToRow(1, 0);
    press(f->DBG_NOT, Qt::Key_Delete); // the mark off again
    EXPECT_TRUE(cella(f->DBG_NOT, 0, QStringLiteral("Prima")));
    EXPECT_TRUE(cella(f->DBG_NOT, 1, QStringLiteral("Seconda")));
    f->DBG_NOT->goToRow(1, 0);
    press(f->DBG_NOT, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(f->DBG_NOT->rowCount(), 3);
    // The lines are read in grid order: the blank one must stand between the two texts, with the
    // second moved down from 1 to 2.
    QStringList righe;
    for (int r = 0; r < 3; ++r)
        righe << f->DBG_NOT->model()->index(r, 0).data().toString().trimmed();
    EXPECT_EQ(righe, (QStringList{QStringLiteral("Prima"), QString(), QStringLiteral("Seconda")}));
    // Back on the page: its first line, the grid focused.
    f->DBG_NOT->goToRow(2, 0);
    child<QTabWidget>(f, "PC_PAGINE")->setCurrentIndex(0);
    child<QTabWidget>(f, "PC_PAGINE")->setCurrentIndex(4);
    pump();
    EXPECT_EQ(f->DBG_NOT->currentIndex().row(), 0);
    EXPECT_EQ(f->focusWidget(), f->DBG_NOT);
}

// The province is stored as typed, the codes in upper case.
TEST_F(Fornitori, TheProvinceIsStoredAsTyped)
{
    const struct
    {
        const char *campo, *digitato, *mostrato;
    } casi[] = {{"ED_PROVINCIA", "Bo", "Bo"}, {"ED_CODISO", "it", "IT"}, {"ED_CIN", "x", "X"}};
    for (const auto &c : casi) {
        auto *e = child<QLineEdit>(f, c.campo);
        ASSERT_TRUE(e) << c.campo;
        // Brings forward the page that holds the field. This works as long as the field is a
        // direct child of its page.
        child<QTabWidget>(f, "PC_PAGINE")->setCurrentWidget(e->parentWidget());
        focusOn(e);
        e->clear();
        type(e, QString::fromLatin1(c.digitato));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.mostrato)) << c.campo;
    }
}

// The town takes 40 characters, the phones 30, the bank codes 7: typed
// longer they stop there, and the save stores them whole.
TEST_F(Fornitori, TownPhonesAndBankCodesAreStoredAtTheirFullWidth)
{
    // The third column is the typed text cut at the field's width: "San Giovanni in Persiceto
    // frazione Decim" is exactly 40 characters, and "0543 123456 int. 22 centralino" exactly 30.
    const struct
    {
        const char *campo, *digitato, *salvato;
    } casi[] = {
        {"LOCALITA", "San Giovanni in Persiceto frazione Decima di Bologna",
         "San Giovanni in Persiceto frazione Decim"},
        {"TELEFONO", "0543 123456 int. 22 centralino e magazzino", "0543 123456 int. 22 centralino"},
        {"TELEFAX", "0543 654321 ufficio acquisti e resi merce", "0543 654321 ufficio acquisti e"},
        {"CELLULARE", "+39 347 1234567 solo ore ufficio", "+39 347 1234567 solo ore uffic"},
        {"TELRES", "+39 0543 112233 diretto responsabile", "+39 0543 112233 diretto respon"},
        {"RAP_TEL", "+39 338 7654321 rappresentante zona", "+39 338 7654321 rappresentante"},
    };
    digita("ED_RAG_SOC", QStringLiteral("Ferramenta Larga srl"));
    digita("ED_COD_PARTIV", QStringLiteral("01234567897"));
    for (const auto &c : casi) {
        // The name without ED_ is also the column's name, so one entry serves both the typing here
        // and the check after the save.
        auto *e = child<QLineEdit>(f, ("ED_" + QByteArray(c.campo)).constData());
        ASSERT_TRUE(e) << c.campo;
        child<QTabWidget>(f, "PC_PAGINE")->setCurrentWidget(e->parentWidget());
        focusOn(e);
        e->clear();
        type(e, QString::fromUtf8(c.digitato));
    }
    // These two are numeric columns and their fields start with AE_, so they are handled apart. Of
    // the nine digits typed, seven remain: 1234567.
    for (const char *campo : {"AE_CABI", "AE_CAB"}) {
        auto *e = child<QLineEdit>(f, campo);
        ASSERT_TRUE(e) << campo;
        child<QTabWidget>(f, "PC_PAGINE")->setCurrentWidget(e->parentWidget());
        focusOn(e);
        e->clear();
        type(e, QStringLiteral("123456789"));
    }
    f->Primo_campo()->setFocus();
    pump();
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table forn;
    forn.Open(anno("FORNITOR.DBF"));
    forn.Go(forn.RecCount());
    for (const auto &c : casi)
        EXPECT_EQ(forn.GetString(c.campo).trimmed(), QString::fromUtf8(c.salvato).trimmed()) << c.campo;
    EXPECT_EQ(forn.GetLong("CABI"), 1234567);
    EXPECT_EQ(forn.GetLong("CAB"), 1234567);
}

// The headings of the pages' groups.
TEST_F(Fornitori, PageHeadings)
{
    EXPECT_EQ(f->TB_DEL->text(), QStringLiteral(" Elimina"));
    // The labels are collected through the whole widget tree, hidden pages included, so no page
    // has to be opened. A heading must match a label's entire text.
    QStringList testi;
    for (const QLabel *l : f->findChildren<QLabel *>())
        testi << l->text();
    for (const char *titolo : {"classificazione", "note", "riferimenti", "email", "email PEC", "Sede Legale",
                               "PARTITA IVA", "Codice Fiscale - Identificativo Estero", "Allegati",
                               "se Fornitore Percipiente", "per le scritture contabili", "Codice Costi", "Codice IVA",
                               "Tipo Pagamento", "Progressivi Contabili", "Progressivi IVA"})
        EXPECT_TRUE(testi.contains(QString::fromUtf8(titolo))) << titolo;
    // The lookup buttons' hints: "Ricerca " and their row's caption.
    for (const auto &[pulsante, suggerimento] :
         {std::pair{"BTR_FORNITORE", "Ricerca il fornitore"}, std::pair{"BTR_CODISO", "Ricerca Codice ISO"},
          std::pair{"BTR_NAZIONE", "Ricerca Nazione"}, std::pair{"BTR_STATUS", "Ricerca Status"},
          std::pair{"BTR_MCSSCOSTI", "Ricerca Codice Costi"}, std::pair{"BTR_ALIQUOTA", "Ricerca Codice IVA"},
          std::pair{"BTR_PAGAMENTO", "Ricerca Tipo Pagamento"}})
        EXPECT_EQ(child<QWidget>(f, pulsante)->toolTip(), QString::fromLatin1(suggerimento)) << pulsante;
}
