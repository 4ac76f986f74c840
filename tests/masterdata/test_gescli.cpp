// Customers: a new one gets the next free sub-account and its chart row,
// keeps its destinations, notes and conditions, loads again by its code;
// the fiscal, e-invoice and declaration-of-intent rules of the save; a save
// that fails half way (or a workstation killed in it) leaves nothing; two
// workstations never share a sub-account; a customer named by a document
// cannot be deleted.

#include "anagrafiche_fixture.h"
#include "lib/tabelle_prova.h"
#include "stampa_pdf.h"
#include "support/altra_postazione.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/sottoconti.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "masterdata/clienti_fornitori/cliente_archivi.h"
#include "masterdata/clienti_fornitori/u_gescli.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"
#include "platform/xlsx/workbook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolTip>

#include <csignal>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// The status panels each time the bar is painted: "phase|detail".
class Stati_dipinti : public QObject
{
public:
    // Grows by one entry at each paint of the bar, so the position of a text in the list is the
    // order in which the user saw it. The import test relies on this when it compares indexOf
    // results, where -1 means a text was never painted.
    QStringList testi;
    // Must be installed on a ui::StatusBar and on nothing else: the object watched is cast without
    // a check. Returning false lets the paint go on to the bar, so watching it changes nothing on
    // screen.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // An event filter runs before the widget handles the event, so the two texts read here are
        // the ones about to be drawn. A text that is set and replaced without a paint in between
        // leaves no entry, which is the point: the test wants what was visible.
        if (e->type() == QEvent::Paint) {
            auto *b = static_cast<ui::StatusBar *>(o);
            testi << b->panelText(0) + QLatin1Char('|') + b->panelText(1);
        }
        return false;
    }
};

// Each test starts from the same small archive: customers 42 and 43 under master 1101, a counter
// in TAB_AUT that still says 41, and the form open on a new entry. Many expected numbers follow
// from this: the first customer saved gets sub-account 44 and becomes record 3 of CLIENTI. Adding
// a customer to the set-up would shift those numbers in most of the tests below.
class Clienti : public AnagraficheFixture
{
protected:
    void SetUp() override
    {
        AnagraficheFixture::SetUp();
        {
            // The block ends the life of these table objects before the form opens, so the form
            // reads rows that are already stored and competes with no handle of the set-up.
            Tabella aut{QStringLiteral("TAB_AUT")}, cli{QStringLiteral("CLIENTI")}, iso{QStringLiteral("TAB_ISO")},
                gruppi{QStringLiteral("GRUPPI")}, art{QStringLiteral("ARTICOLI")}, comuni{QStringLiteral("COMUNI")};
            apriTabella(aut, QStringLiteral("TAB_AUT"));
            apriTabella(cli, QStringLiteral("CLIENTI"));
            apriTabella(iso, QStringLiteral("TAB_ISO"));
            apriTabella(gruppi, QStringLiteral("GRUPPI"));
            apriTabella(art, QStringLiteral("ARTICOLI"));
            apriTabella(comuni, QStringLiteral("COMUNI"));
            aggiungi(iso, {{"CODICE", "IT"}, {"PAESE", "Italia"}});
            aggiungi(iso, {{"CODICE", "DE"}, {"PAESE", "Germania"}});
            aggiungi(iso, {{"CODICE", "SM"}, {"PAESE", "San Marino"}});
            // AU_PROMCC1 is the last sub-account given under AU_MCC1, so the form proposes 41 + 1
            // = 42. The second master is left out on purpose of the count: only 1101 and 1103 can
            // appear in the master's combo.
            aggiungi(aut, {{"AU_MCC1", 1101}, {"AU_PROMCC1", 41}, {"AU_MCC3", 1103}, {"AU_MCF1", 4001}});
            // 42 and 43 typed by hand some time ago.
            aggiungi(cli, {{"MMCC", 1101}, {"SSSS", 42}, {"RAG_SOC", "Bar Centrale"}});
            // The order of the two appends fixes the record numbers: 42 is record 1 and 43 is
            // record 2. Tests address them with Go(1), Go(2) and Carica_scheda(2), not by code.
            aggiungi(cli, {{"MMCC", 1101}, {"SSSS", 43}, {"RAG_SOC", "Edilizia Monti"}});
            aggiungi(gruppi, {{"CODICE", "VERNICI"}, {"DESC", "Vernici e smalti"}});
            aggiungi(art, {{"CODICE", "PEN001"}, {"DESC", "Pennello piatto 50 mm"}});
            // The only town known to the tests. Its CODCOM is what the computed fiscal code
            // contains: the A944 in RSSMRA80A01A944I. Its PROV is what fills the province of birth
            // once the town is typed.
            aggiungi(comuni, {{"COMUNE", "BOLOGNA"}, {"PROV", "BO"}, {"CAP", "40100"}, {"CODCOM", "A944"}});
        }
        apri();
    }
    void apri()
    {
        // Tests that prepare tables or settings close the form and call this again, because the
        // form has to start up with those data in place. The pointer f is taken anew from
        // FM_GESCLI each time; the one from before the close must not be used any more.
        ui::openForm(FM_GESCLI);
        showActive(FM_GESCLI);
        f = FM_GESCLI;
    }
    void TearDown() override
    {
        // FM_GESCLI can be null at this point, since a test may have closed the form itself. The
        // form goes before the base class tears down the area its tables live in.
        if (FM_GESCLI)
            FM_GESCLI->close();
        AnagraficheFixture::TearDown();
    }
    // Types into a field and leaves it, as the user does.
    void digita(const char *nome, const QString &valore)
    {
        auto *e = child<QLineEdit>(f, nome);
        ASSERT_TRUE(e) << nome;
        // Entering the field, changing it and then moving the focus away are all needed: the
        // form's look-ups and completions run when a field is left, not when its text changes. An
        // ASSERT that fails in this helper ends the helper only, and the test goes on.
        focusOn(e);
        // setText replaces the whole text at once and does not consult a validator, so this helper
        // proves nothing about which keys a field accepts. Tests of widths and key filters use
        // type() or windowKey() instead.
        e->setText(valore);
        focusOn(f->CB_MMCC);
        pump();
    }
    ui::WorkGrid *griglia(Sottotabella_cliente s) { return f->Griglia(s); }
    // Appends a row with Enter on the grid (empty grid) or after the last.
    int nuova_riga(Sottotabella_cliente s)
    {
        // Enter appends a row only from the last cell of the last row, hence the jump to the last
        // row and column first; on an empty grid Enter alone makes the first row. The index
        // returned is the last row's and can be passed straight to cella() or digita_data().
        ui::WorkGrid *g = griglia(s);
        g->setFocus();
        if (g->rowCount() > 0)
            g->goToRow(g->rowCount() - 1, int(g->model()->columnCount()) - 1);
        press(g, Qt::Key_Return);
        return g->rowCount() - 1;
    }
    // Types into the cell's editor and confirms with Enter; the stored date.
    QDate digita_data(Sottotabella_cliente s, int riga, const char *campo, const QString &valore)
    {
        // Goes through the cell's own editor, unlike cella(), so the date mask, the completion of
        // a short year and the refusal of an impossible date are all exercised. The value returned
        // is read back from the work table, not from the screen.
        ui::WorkGrid *g = griglia(s);
        pump(); // the grid reloads after the last edit
        g->setFocus();
        g->goToRow(riga, g->columnByName(g->objectName() + QString::fromLatin1(campo)));
        press(g, Qt::Key_Space);
        // 1 January of year 1 marks an editor that did not open. A null date would not do as the
        // mark, because a caller expects null when a date has been blanked.
        if (!g->editorOpen())
            return QDate(1, 1, 1);
        // The open editor is found as the widget with the focus, so nothing may take the focus
        // between the Space key and this line.
        auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        le->clear();
        type(le, valore);
        press(le, Qt::Key_Return);
        pump(5);
        // A refused date leaves the editor open. Esc drops the typed text, so the date stored
        // before stays: after 1.3.25 has been accepted, typing 30.02.2026 still reads back as 1
        // March 2025.
        if (g->editorOpen())
            press(QApplication::focusWidget(), Qt::Key_Escape);
        pump();
        Table *t = g->table();
        // A row of the grid and a record of the table are different numbers once rows are inserted
        // or hidden, so the record number is asked of the model. Go also places the table on the
        // record that GetDate reads.
        t->Go(g->model()->index(riga, 0).data(ui::RecNoRole).toUInt());
        return t->GetDate(campo);
    }
    // Writes through the model, without an editor or key presses, and returns whether the column's
    // check took the value. A column is named by the grid's object name followed by the field:
    // grid DBG_DES and field PROV_AGENT give DBG_DESPROV_AGENT.
    bool cella(Sottotabella_cliente s, int riga, const char *campo, const QString &valore)
    {
        ui::WorkGrid *g = griglia(s);
        QAbstractItemModel *m = g->model();
        const QString nome = QString::fromLatin1(g->objectName().toLatin1()) + QString::fromLatin1(campo);
        return m->setData(m->index(riga, g->columnByName(nome)), valore, Qt::EditRole);
    }
    QString stato() const { return f->SB_INFO->panelText(0); }
    // Returns null for a name that does not exist, and the callers use the result at once, so a
    // renamed combo shows up as a crash of the test and not as a failed expectation.
    QComboBox *combo(const char *nome) { return f->findChild<QComboBox *>(QString::fromLatin1(nome)); }
    // Starts from a full reset, so it can follow a refused save or a loaded customer within one
    // test. The country is left empty, which the form treats as a resident, and the reset also
    // turns Conferma_dati_fiscali back on.
    void nuovo_italiano(const QString &nome, const QString &partita)
    {
        f->TB_PULIZIAClick();
        digita("ED_RAG_SOC", nome);
        digita("ED_COD_PARTIV", partita);
    }

    // Points to the same form as FM_GESCLI from apri() until the form is closed. After f->close()
    // it stays stale until apri() runs again or the test sets it.
    TFM_GESCLI *f = nullptr;
};

} // namespace

// Walks one customer through its whole life: typed with rows in four sub-grids, saved, checked in
// each file, loaded again by its code, changed and saved with F11. The second half needs the rows
// and the number 44 that the first half stored.
TEST_F(Clienti, NewCustomerGetsTheNextFreeSubAccountChartRowAndSubTables)
{
    ASSERT_EQ(f->CB_MMCC->count(), 2); // the second master slot is empty
    EXPECT_EQ(f->CB_MMCC->currentText(), QStringLiteral("1101"));
    // The number shown is the counter plus one, 41 + 1 = 42, although 42 is already in use. It is
    // a proposal only: the save looks for a number that is really free, passes over 42 and 43 and
    // gives 44.
    EXPECT_EQ(stato(), QStringLiteral(" Inserimento. Primo sottoconto disponibile n° 42"));
    EXPECT_EQ(combo("CB_RAGG_BOLLE")->currentIndex(), 2);
    EXPECT_EQ(combo("CB_COD_ALLEGA")->currentText(), QStringLiteral("Si"));
    EXPECT_TRUE(f->TB_CONF->isHidden()); // until a name is typed

    // The blanks at both ends are part of the check: the name must reach CLIENTI and the chart
    // without them.
    digita("ED_RAG_SOC", QStringLiteral("  Ferramenta Rossi srl "));
    EXPECT_FALSE(f->TB_CONF->isHidden());
    EXPECT_TRUE(f->TB_CONF->isEnabled());
    // The last digit is the check digit. For 0123456789 the odd places give 0+2+4+6+8 = 20 and the
    // even places doubled give 2+6+1+5+9 = 23, the two-digit results being reduced by 9; the sum
    // is 43, so the check digit is 7. With a valid number the save has no question to ask.
    digita("ED_COD_PARTIV", QStringLiteral("01234567897"));
    digita("ED_LOCALITA", QStringLiteral("Bologna"));

    using S = Sottotabella_cliente;
    int r = nuova_riga(S::Destinazioni);
    ASSERT_EQ(r, 0);
    EXPECT_TRUE(cella(S::Destinazioni, r, "DESTI_CONS", QStringLiteral("Magazzino Rossi")));
    EXPECT_TRUE(cella(S::Destinazioni, r, "INDIR_CONS", QStringLiteral("Via dell'Industria 4")));
    EXPECT_TRUE(cella(S::Destinazioni, r, "CAPLO_CONS", QStringLiteral("40138 Bologna BO")));
    // Amounts are typed with a decimal comma and come back as numbers: 0,5 is stored as 0.5, and
    // likewise 12,5 and 3,2 in the condition grids.
    EXPECT_TRUE(cella(S::Destinazioni, r, "PROV_AGENT", QStringLiteral("0,5")));
    r = nuova_riga(S::Destinazioni); // without address nor place: not saved
    EXPECT_TRUE(cella(S::Destinazioni, r, "DESTI_CONS", QStringLiteral("Solo nome")));
    r = nuova_riga(S::Note);
    EXPECT_TRUE(cella(S::Note, r, "NOTE", QStringLiteral("Consegna il martedì")));
    r = nuova_riga(S::Note);
    r = nuova_riga(S::Note); // an empty line between two is kept
    EXPECT_TRUE(cella(S::Note, r, "NOTE", QStringLiteral("Fatture via PEC")));
    r = nuova_riga(S::Gruppi);
    // Typed in lower case on purpose. The code must be found in GRUPPI and stored as VERNICI, so
    // the cell turns it to capitals before the look-up.
    EXPECT_TRUE(cella(S::Gruppi, r, "GRUPPO", QStringLiteral("vernici")));
    EXPECT_TRUE(cella(S::Gruppi, r, "SCONTO1", QStringLiteral("12,5")));
    r = nuova_riga(S::Articoli);
    EXPECT_TRUE(cella(S::Articoli, r, "ARTICOLO", QStringLiteral("PEN001")));
    EXPECT_TRUE(cella(S::Articoli, r, "PREZZO", QStringLiteral("3,2")));
    EXPECT_EQ(digita_data(S::Articoli, r, "DATAAGG", QStringLiteral("10.01.2026")), QDate(2026, 1, 10));
    f->Primo_campo()->setFocus();
    pump();
    QStringList durante; // the second panel while the tables are written
    // The hook is called during the save, before a table is written, so it sees the status bar in
    // the middle of the work. It captures a local list by reference and is set back to null after
    // the save, before anything else can call it.
    f->Prima_della_tabella = [&](const QString &) { durante << f->SB_INFO->panelText(1); };
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    f->Prima_della_tabella = nullptr;
    ASSERT_FALSE(durante.isEmpty());
    EXPECT_EQ(durante.front(), QStringLiteral(" Aggiornamento in corso ..."));
    // Back on a new entry; 44 is taken now.
    EXPECT_FALSE(f->Record_caricato);
    // The counter now stands at 44, so the next proposal is 45. A form that had just added one to
    // its earlier proposal would show 43.
    EXPECT_EQ(stato(), QStringLiteral(" Inserimento. Primo sottoconto disponibile n° 45"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QString());

    // Opens the files themselves with separate handles, apart from the form's tables and work
    // copies, so the expectations are about what was written and not about what the form still
    // holds.
    Table cli, aut, piacon, des, note, gru, art;
    cli.Open(anno("CLIENTI.DBF"));
    aut.Open(anno("TAB_AUT.DBF"));
    piacon.Open(anno("PIACON.DBF"));
    des.Open(anno("CLIDESTI.DBF"));
    note.Open(anno("CLINOTE.DBF"));
    gru.Open(anno("CONDGRU.DBF"));
    art.Open(anno("CONDVEND.DBF"));
    // Two customers from the set-up plus the one just saved, which is therefore record 3.
    ASSERT_EQ(cli.RecCount(), 3u);
    cli.Go(3);
    EXPECT_EQ(cli.GetLong("MMCC"), 1101);
    EXPECT_EQ(cli.GetLong("SSSS"), 44);
    EXPECT_EQ(cli.GetTrimString("RAG_SOC"), QStringLiteral("Ferramenta Rossi srl"));
    EXPECT_EQ(cli.GetTrimString("PERSONA_FG"), QStringLiteral("G"));
    EXPECT_EQ(cli.GetTrimString("COD_ALLEGA"), QStringLiteral("S"));
    EXPECT_EQ(cli.GetLong("RAGG_BOLLE"), 2);
    aut.Go(1);
    // The counter takes the number actually given. Going from 41 to 44, it also leaves behind 42
    // and 43, so the next save need not try them again.
    EXPECT_EQ(aut.GetLong("AU_PROMCC1"), 44);
    ASSERT_EQ(piacon.RecCount(), 1u);
    piacon.Go(1);
    EXPECT_EQ(piacon.GetLong("PC_MMCC"), 1101);
    EXPECT_EQ(piacon.GetLong("PC_SSSS"), 44);
    EXPECT_EQ(piacon.GetTrimString("PC_DESCRIZ"), QStringLiteral("Ferramenta Rossi srl"));
    // One row out of two: the destination with a name only was dropped by the save without
    // stopping it.
    ASSERT_EQ(des.RecCount(), 1u);
    des.Go(1);
    EXPECT_EQ(des.GetLong("SSSS"), 44);
    EXPECT_EQ(des.GetTrimString("CAPLO_CONS"), QStringLiteral("40138 Bologna BO"));
    EXPECT_DOUBLE_EQ(des.GetDouble("PROV_AGENT"), 0.5);
    // Three rows and not two: the blank line in the middle keeps its place, because the notes are
    // a text whose spacing matters. The rule differs from the destinations, where an incomplete
    // row is dropped.
    ASSERT_EQ(note.RecCount(), 3u);
    note.Go(2);
    EXPECT_EQ(note.GetTrimString("NOTE"), QString());
    note.Go(3);
    EXPECT_EQ(note.GetTrimString("NOTE"), QStringLiteral("Fatture via PEC"));
    ASSERT_EQ(gru.RecCount(), 1u);
    gru.Go(1);
    EXPECT_EQ(gru.GetTrimString("GRUPPO"), QStringLiteral("VERNICI"));
    EXPECT_DOUBLE_EQ(gru.GetDouble("SCONTO1"), 12.5);
    ASSERT_EQ(art.RecCount(), 1u);
    art.Go(1);
    EXPECT_DOUBLE_EQ(art.GetDouble("PREZZO"), 3.2);
    EXPECT_EQ(art.GetDate("DATAAGG"), QDate(2026, 1, 10)); // as typed in its cell

    // Typing the code loads the customer with its rows; a marked
    // destination is deleted by the next save, a changed name reaches the chart.
    digita("AE_SSSS", QStringLiteral("44"));
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(stato(), QStringLiteral(" Modifica"));
    EXPECT_EQ(testo(f, "ED_LOCALITA"), QStringLiteral("Bologna"));
    // The master is locked while a customer is loaded: master and sub-account are the key under
    // which the rows of the other tables are stored.
    EXPECT_FALSE(f->CB_MMCC->isEnabled());
    EXPECT_TRUE(f->TB_DEL->isVisible());
    EXPECT_TRUE(f->TB_CONFCON->isVisible());
    EXPECT_EQ(griglia(S::Destinazioni)->rowCount(), 1);
    EXPECT_EQ(griglia(S::Note)->rowCount(), 3);
    EXPECT_EQ(f->Copia(S::Gruppi).RecCount(), 1u);
    // The form works on copies of the sub-tables, and Copia() gives the copy behind a grid. Its
    // DESC was not typed by anyone: it comes from the table of groups or of articles.
    f->Copia(S::Gruppi).Go(1);
    EXPECT_EQ(f->Copia(S::Gruppi).GetTrimString("DESC"), QStringLiteral("Vernici e smalti"));
    f->Copia(S::Articoli).Go(1);
    EXPECT_EQ(f->Copia(S::Articoli).GetTrimString("DESC"), QStringLiteral("Pennello piatto 50 mm"));
    griglia(S::Destinazioni)->setFocus();
    griglia(S::Destinazioni)->goToRow(0, 0);
    // Delete only marks the row in the work copy. The record in CLIDESTI is touched by the next
    // save, which is why the expectations on it come after Salva.
    press(griglia(S::Destinazioni), Qt::Key_Delete);
    f->Primo_campo()->setFocus();
    digita("ED_RAG_SOC", QStringLiteral("Ferramenta Rossi & C. srl"));
    durante.clear();
    f->Prima_della_tabella = [&](const QString &) { durante << f->SB_INFO->panelText(1); };
    // The true argument is the F11 way of saving: the customer is written and then shown again,
    // while TB_CONFClick leaves the form on a new entry.
    ASSERT_TRUE(f->Salva(true)) << ultimo().toStdString();
    f->Prima_della_tabella = nullptr;
    ASSERT_FALSE(durante.isEmpty());
    EXPECT_EQ(durante.front(), QStringLiteral(" Aggiornamento in corso ...")); // a loaded customer too
    EXPECT_EQ(ultimo(), QStringLiteral("Dati Salvati."));
    EXPECT_TRUE(f->Record_caricato); // F11 stays on the customer
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Ferramenta Rossi & C. srl"));
    EXPECT_EQ(griglia(S::Destinazioni)->rowCount(), 0);
    // The chart row is changed in place: still one record, now with the new name. A second row
    // would mean that the save had appended without looking for the existing one.
    piacon.Go(1);
    EXPECT_EQ(piacon.RecCount(), 1u);
    EXPECT_EQ(piacon.GetTrimString("PC_DESCRIZ"), QStringLiteral("Ferramenta Rossi & C. srl"));
    // Deleting sets a flag on the record and does not remove it, so the record can still be read
    // by its number and asked whether it is deleted.
    des.Go(1);
    EXPECT_TRUE(des.IsDeleted());
    // This handle was opened before the second save, so it is refreshed before the count is taken.
    // The count stays at 3 because changing a customer must not append one.
    cli.Refresh();
    EXPECT_EQ(cli.RecCount(), 3u);
}

// A write the disk refuses past the journal's opening leaves the status bar
// as it was before the save, for a loaded customer and for a new one.
TEST_F(Clienti, AWriteFailurePutsTheStatusBarBack)
{
    // The two ways into a save are tried in turn, because the texts to be restored differ: a
    // loaded customer shows a change in progress, a new one the proposed sub-account.
    for (const bool caricato : {true, false}) {
        SCOPED_TRACE(caricato ? "loaded" : "new");
        f->TB_PULIZIAClick();
        if (caricato) {
            digita("AE_SSSS", QStringLiteral("42"));
            ASSERT_TRUE(f->Record_caricato);
            digita("ED_RAG_SOC", QStringLiteral("Bar Centrale di Neri"));
            // Customer 42 has no tax code in the set-up. A valid number is added so that no
            // question about the fiscal data comes between F10 and the write that fails.
            digita("ED_COD_PARTIV", QStringLiteral("01234567897"));
        } else {
            nuovo_italiano(QStringLiteral("Ferramenta Rossi srl"), QStringLiteral("01234567897"));
        }
        // Taken at the last moment before the save, so the comparison afterwards covers whatever
        // the typing above did to the two panels.
        const QString stato0 = stato(), stato1 = f->SB_INFO->panelText(1);
        QString durante;
        // Fails at the first table announced, whichever it is, since the table's name is ignored.
        // The panel is read before the throw: that proves the text had been changed and then put
        // back, and had not simply stayed the same.
        f->Prima_della_tabella = [&](const QString &) {
            durante = f->SB_INFO->panelText(1);
            throw TableError(TableError::Kind::Io, "PIACON.DBF", "disco pieno");
        };
        EXPECT_FALSE(f->TB_CONFClick());
        f->Prima_della_tabella = nullptr;
        EXPECT_EQ(durante, QStringLiteral(" Aggiornamento in corso ..."));
        EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSalvataggio non completato. Riprovare."));
        EXPECT_EQ(stato(), stato0);
        EXPECT_EQ(f->SB_INFO->panelText(1), stato1);
    }
}

// Every edit of the customer takes no more than its field holds: the
// 31st character of the 30-wide name is refused as typed, the telephone
// stops at its 20, the notes and the bank's branch take their whole
// width; what the edit shows is what is stored.
TEST_F(Clienti, EditsStopAtTheirFieldWidthAndStoreWhatWasTyped)
{
    // Apart from the two provinces, each text is longer than its field, and the expected result is
    // the text cut at the width. For RAG_SOC the first 30 characters of the typed name end in
    // "Bertozzi M". "Bo" and "fc" fit exactly and show that the case typed is kept.
    const struct
    {
        const char *campo;
        int larghezza;
        const char *digitato;
    } casi[] = {
        {"RAG_SOC", 30, "Ferramenta e Colori Bertozzi Mario srl"},
        {"INDIRIZZO", 40, "Via Giuseppe Garibaldi angolo Via Mazzini 17"},
        {"TELEFONO", 30, "0543 123456 int. 22 centralino e magazzino"},
        {"NOTE1", 60, "Consegna solo al mattino dalle 8 alle 12, scarico con muletto in cortile"},
        {"DIPENDENZA", 40, "Agenzia 4 di Forlimpopoli centro storico e frazioni"},
        {"LOCALITA", 40, "San Giovanni in Persiceto frazione Decima di Bologna"},
        {"PROVINCIA", 2, "Bo"},
        {"PROVNA", 2, "fc"},
    };
    for (const auto &c : casi) {
        const QByteArray nome = "ED_" + QByteArray(c.campo);
        auto *e = child<QLineEdit>(f, nome.constData());
        ASSERT_TRUE(e) << c.campo;
        focusOn(e);
        e->clear();
        // Key by key, so the limit is met the way a user meets it, with the surplus characters
        // refused one at a time.
        type(e, QString::fromLatin1(c.digitato));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.digitato).left(c.larghezza)) << c.campo;
        focusOn(f->CB_MMCC);
        pump();
    }
    // The VAT number comes last and is valid, so that the save below fails or passes on the widths
    // alone.
    digita("ED_COD_PARTIV", QStringLiteral("01234567897"));
    f->Primo_campo()->setFocus();
    pump();
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table cli;
    cli.Open(anno("CLIENTI.DBF"));
    ASSERT_EQ(cli.RecCount(), 3u);
    cli.Go(3);
    // The same table of cases is read again for the stored values. The expected text is trimmed
    // because a cut may fall on a blank, and a trailing blank cannot be told from the padding of a
    // fixed-width field.
    for (const auto &c : casi)
        EXPECT_EQ(cli.GetTrimString(c.campo), QString::fromLatin1(c.digitato).left(c.larghezza).trimmed()) << c.campo;
}

// A wrong VAT number left with Enter is told as the customer's, and the
// focus goes on (a warning, not a stop); put right, nothing is said.
TEST_F(Clienti, AWrongVatNumberWarnsAndTheFocusGoesOn)
{
    f->TB_PULIZIAClick();
    auto *partita = child<QLineEdit>(f, "ED_COD_PARTIV");
    ASSERT_NE(partita, nullptr);
    // Remembers how many messages there have been so far, so that mid() returns only those caused
    // by this field. Comparing with a whole list also proves that there was just one.
    const qsizetype prima = servizi.prompts.texts().size();
    // The same ten digits as the valid number with a wrong check digit: 0 where the calculation
    // gives 7.
    enterField(partita, QStringLiteral("01234567890"));
    EXPECT_EQ(servizi.prompts.texts().mid(prima),
              QStringList{QStringLiteral(
                  "ATTENZIONE !\n\nLa Partita Iva del Cliente è errata.\n\nNon sarà possibile confermare i dati.")});
    // The focus has moved on and the wrong number is still in its field. The stop comes later, at
    // the save, as the message itself says.
    EXPECT_NE(QApplication::focusWidget(), partita);
    EXPECT_EQ(partita->text(), QStringLiteral("01234567890"));

    const qsizetype dopo = servizi.prompts.texts().size();
    enterField(partita, QStringLiteral("01234567897"));
    EXPECT_EQ(servizi.prompts.texts().size(), dopo);
    EXPECT_NE(QApplication::focusWidget(), partita);
}

// A wrong VAT number stops the save while the option is off; a double click
// on either icon beside the tax codes has the save ask instead; a reset
// switches it back on.
TEST_F(Clienti, TaxCodeIconsLetTheSaveAskAboutAWrongCode)
{
    nuovo_italiano(QStringLiteral("Bar Stella"), QStringLiteral("01234567890"));
    const QString domanda = QStringLiteral("Si è sicuri di confermare i dati ?");
    // Both icons must do the same thing, so the option is switched off again at the start of each
    // round; otherwise the second icon would be tested with the option already on.
    for (const char *icona : {"Image13", "Image14"}) {
        f->Conferma_dati_fiscali = false;
        servizi.prompts.calls.clear();
        EXPECT_FALSE(f->TB_CONFClick());
        EXPECT_TRUE(messaggi().filter(domanda).isEmpty()) << icona;
        EXPECT_FALSE(messaggi().filter(QStringLiteral("Impossibile confermare i dati.")).isEmpty()) << icona;
        auto *l = child<QLabel>(f, icona);
        ASSERT_TRUE(l) << icona;
        windowDoubleClick(l);
        servizi.prompts.calls.clear();
        // The answer is No, so the save returns false in both halves of the round. What tells the
        // two apart is the messages: a flat refusal before the double click, one question after
        // it.
        servizi.prompts.answers.push_back(ui::IDNO);
        EXPECT_FALSE(f->TB_CONFClick());
        EXPECT_EQ(messaggi().filter(domanda).size(), 1) << icona;
    }
    f->Conferma_dati_fiscali = false;
    // The option is switched off first, so that the true found after the reset can only come from
    // the reset.
    f->TB_PULIZIAClick();
    EXPECT_TRUE(f->Conferma_dati_fiscali);
}

// Classe_persona is called on the class, without a form: it depends on the three texts alone. The
// save uses the class derived this way rather than the one selected in the combo, as the
// private-person test shows.
TEST_F(Clienti, PersonClassFollowsCountryVatNumberAndFiscalCode)
{
    struct Caso
    {
        const char *iso, *partita, *fiscale, *classe;
    } casi[] = {
        {"DE", "", "DE123456789", "R"},
        {"", "01234567897", "", "G"},
        {"IT", "01234567897", "01234567897", "G"},
        {"IT", "01234567897", "RSSMRA80A01A944I", "I"},
        {"", "", "80123456784", "E"},
        {"", "", "91234567890", "E"},
        {"", "80123456784", "", "G"},
        {"", "", "RSSMRA80A01A944I", "F"},
        {"", "", "", "G"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(TFM_GESCLI::Classe_persona(QString::fromLatin1(c.iso), QString::fromLatin1(c.partita),
                                             QString::fromLatin1(c.fiscale)),
                  QString::fromLatin1(c.classe))
            << c.iso << "/" << c.partita << "/" << c.fiscale;
}

// Each case is either refused with a message or saved with a code, which may be one that the form
// filled in. Refused and saved cases alternate in a single form, so a refusal must also leave
// nothing that disturbs the next one.
TEST_F(Clienti, RecipientCodeByCountry)
{
    // Exactly one of messaggio and salvato is null in each row. An empty code is filled in for
    // foreign customers and for San Marino and stays empty for residents. Each saved resident has
    // a VAT number that no customer saved before it has, so no question about a duplicate can come
    // up.
    struct Caso
    {
        const char *iso, *partita, *fiscale, *indice;
        const char *messaggio; // null: saved
        const char *salvato;
    } casi[] = {
        {"DE", "", "DE123456789", "", nullptr, "XXXXXXX"},
        {"DE", "", "DE987654321", "ABC1234", "ATTENZIONE ! INDICE PA/PRIVATI incongruente per soggetti non residenti.",
         nullptr},
        {"SM", "", "SM12345", "", nullptr, "2R4GTO8"},
        {"SM", "", "SM54321", "XXXXXXX",
         "ATTENZIONE ! INDICE PA/PRIVATI incongruente per soggetti residenti a San Marino.", nullptr},
        {"", "02345678904", "", "ABCDE", "ATTENZIONE ! INDICE PA/PRIVATI incongruente per soggetti residenti.",
         nullptr},
        {"", "02345678904", "", "XXXXXXX", "ATTENZIONE ! INDICE PA/PRIVATI incongruente per soggetti residenti.",
         nullptr},
        {"", "06789012348", "", "AB-CDEF", nullptr, "AB-CDEF"}, // any 6 or more characters
        {"", "02345678904", "", "0000000", nullptr, "0000000"},
        {"", "03456789019", "", "UFABCD", nullptr, "UFABCD"},
        {"IT", "04567890126", "", "", nullptr, ""},
    };
    // Starts at the two customers of the set-up and grows only when a case is saved, so it is also
    // the record number of the last one.
    int salvati = 2;
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.iso) + "/" + c.indice);
        f->TB_PULIZIAClick();
        digita("ED_RAG_SOC", QStringLiteral("Cliente ") + QString::fromLatin1(c.indice));
        digita("ED_CODISO", QString::fromLatin1(c.iso));
        scrivi(f, "ED_COD_PARTIV", QString::fromLatin1(c.partita));
        scrivi(f, "ED_COD_FISCAL", QString::fromLatin1(c.fiscale));
        scrivi(f, "ED_INDICEPA", QString::fromLatin1(c.indice));
        // Index 5 is the combo's entry for a non-resident; the record saved must then carry class
        // R.
        if (*c.iso && QLatin1String(c.iso) != QLatin1String("IT"))
            combo("CB_PERSONA_FG")->setCurrentIndex(5);
        const bool ok = f->TB_CONFClick();
        if (c.messaggio) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(ultimo(), QString::fromUtf8(c.messaggio));
            // A refused case is not checked against the file at once, but it is checked: had it
            // written a record, the exact count expected by the next saved case would be wrong.
            continue;
        }
        ASSERT_TRUE(ok) << ultimo().toStdString();
        ++salvati;
        Table cli;
        cli.Open(anno("CLIENTI.DBF"));
        ASSERT_EQ(int(cli.RecCount()), salvati);
        cli.Go(uint32_t(salvati));
        EXPECT_EQ(cli.GetTrimString("INDICEPA"), QString::fromLatin1(c.salvato));
        if (*c.iso && QLatin1String(c.iso) != QLatin1String("IT")) {
            EXPECT_EQ(cli.GetTrimString("PERSONA_FG"), QStringLiteral("R"));
        }
    }
}

// Follows one private person from the automatic completion to the save, then a public body. The
// order matters: the body is saved as record 4 because the person became record 3.
TEST_F(Clienti, PrivatePersonFiscalCodeIsComputedAndNeedsBothNames)
{
    combo("CB_SESSO")->setCurrentIndex(0);
    scrivi(f, "ME_DATANA", QStringLiteral("01.01.1980"));
    // Leaving the birthplace looks it up in the table of towns, which fills in the province and
    // supplies the code needed for the fiscal code.
    digita("ED_LOCANA", QStringLiteral("Bologna"));
    EXPECT_EQ(testo(f, "ED_PROVNA"), QStringLiteral("BO"));
    digita("ED_COGNOME", QStringLiteral("Rossi"));
    // The last of the five data is now in. The code is built from RSS for Rossi, MRA for Mario, 80
    // for the year, A for January, 01 for the day of a man, A944 for Bologna and the check letter
    // I.
    digita("ED_NOME", QStringLiteral("Mario"));
    // The name from the person, the fiscal code from the personal data.
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(testo(f, "ED_COD_FISCAL"), QStringLiteral("RSSMRA80A01A944I"));
    // A code already there is never overwritten.
    scrivi(f, "ED_COD_FISCAL", QStringLiteral("BNCLRA85M52F205I"));
    // The field is left with all five data present, the very situation in which the code was
    // computed before. The other code, put in by hand, must survive it.
    digita("ED_NOME", QStringLiteral("Mario"));
    EXPECT_EQ(testo(f, "ED_COD_FISCAL"), QStringLiteral("BNCLRA85M52F205I"));
    scrivi(f, "ED_COD_FISCAL", QStringLiteral("RSSMRA80A01A944I"));

    // Without the first name the private person is refused.
    scrivi(f, "ED_NOME", QString());
    combo("CB_PERSONA_FG")->setCurrentIndex(2); // chosen, yet the class is derived
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nTIPO PERSONA : FISICA\n\nPARTITA IVA : \nCODICE FISCALE : "
                                       "RSSMRA80A01A944I\n\nNome e/o Cognome non specificati."));
    // The refusal takes the user to the field to be filled. Of the two names it is the first name
    // that is empty.
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(f, "ED_NOME"));
    scrivi(f, "ED_NOME", QStringLiteral("Mario"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table cli;
    cli.Open(anno("CLIENTI.DBF"));
    cli.Go(3);
    EXPECT_EQ(cli.GetTrimString("PERSONA_FG"), QStringLiteral("F"));
    EXPECT_EQ(cli.GetTrimString("SESSO"), QStringLiteral("M"));
    EXPECT_EQ(cli.GetDateString("DATANA"), QStringLiteral("01.01.1980"));

    // A VAT number of a body (beginning 8) for a company is refused after
    // the fiscal-data question.
    nuovo_italiano(QStringLiteral("Comune di Prova"), QStringLiteral("80123456784"));
    // Queued for the question about the fiscal data. The save goes past it and is then stopped by
    // the class, so the refusal must be the last message.
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_TRUE(ultimo().endsWith(QStringLiteral("Tipo Persona incongruente con la Partita IVA.")))
        << ultimo().toStdString();
    // This refusal is about the class of person, so the focus goes to that combo and not to the
    // VAT number.
    EXPECT_EQ(QApplication::focusWidget(), combo("CB_PERSONA_FG"));
    // The body by its fiscal code passes.
    scrivi(f, "ED_COD_PARTIV", QString());
    scrivi(f, "ED_COD_FISCAL", QStringLiteral("80123456784"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    cli.Refresh();
    cli.Go(4);
    EXPECT_EQ(cli.GetTrimString("PERSONA_FG"), QStringLiteral("E"));
}

// The look-up of the revenue account runs when either half of the pair is left. The test guards
// against emptying the sub-account just because the focus passed through the master.
TEST_F(Clienti, RevenueAccountKeptWhileItsMasterIsLeftUnchanged)
{
    {
        Tabella piacon{QStringLiteral("PIACON")};
        apriTabella(piacon, QStringLiteral("PIACON"));
        aggiungi(piacon, {{"PC_MMCC", 5801}, {"PC_SSSS", 1}, {"PC_DESCRIZ", "Ricavi vendite"}});
    }
    digita("AE_MMCC_RICAV", QStringLiteral("5801"));
    digita("AE_SSSS_RICAV", QStringLiteral("1"));
    EXPECT_EQ(child<QLabel>(f, "PN_D_MMCC_RICAV")->text(), QStringLiteral(" Ricavi vendite"));
    // Passing through the master again keeps the sub-account and its name.
    digita("AE_MMCC_RICAV", QStringLiteral("5801"));
    EXPECT_EQ(testo(f, "AE_SSSS_RICAV"), QStringLiteral("1"));
    EXPECT_EQ(child<QLabel>(f, "PN_D_MMCC_RICAV")->text(), QStringLiteral(" Ricavi vendite"));
    // Another master empties both.
    digita("AE_MMCC_RICAV", QStringLiteral("5802"));
    EXPECT_EQ(testo(f, "AE_SSSS_RICAV"), QString());
    EXPECT_EQ(child<QLabel>(f, "PN_D_MMCC_RICAV")->text(), QString());
}

// The revenue account's button and a pair not in the chart open the
// accounts selection list on the chart, by code, from the pair typed; the
// account chosen fills the pair and its name after a blank.
TEST_F(Clienti, RevenueAccountComesFromTheAccountsSelectionList)
{
    {
        Tabella piacon{QStringLiteral("PIACON")};
        apriTabella(piacon, QStringLiteral("PIACON"));
        aggiungi(piacon, {{"PC_MMCC", 5800}, {"PC_SSSS", 0}, {"PC_DESCRIZ", "Ricavi"}});
        aggiungi(piacon, {{"PC_MMCC", 5801}, {"PC_SSSS", 1}, {"PC_DESCRIZ", "Ricavi vendite"}});
    }
    // A snapshot of what the list was given at each opening. The values are copied inside the hook
    // because the table moves on once the list has returned.
    struct Aperta
    {
        bool sul_piano, clienti, fornitori;
        int ordine, mmcc, ssss, modo;
        QString titolo;
    };
    std::vector<Aperta> aperte;
    int generiche = 0;
    // What the replaced list returns: the record number of the account chosen. 2 is the second row
    // added above, 5801/1, and 0 stands for a list closed without a choice.
    int scelta = 2;
    // Takes the place of the window, so no modal loop runs and the test can look at the
    // parameters. Past the end of the table there is no record to read, hence the zeros when Eof
    // is true.
    Ganci_lib().lista_codici_contabili = [&](Parametri_lista_codici &p) {
        Tabella &t = *p.corrente;
        aperte.push_back({p.corrente == p.piacon, p.pulsante_clienti, p.pulsante_fornitori, t.IndexOrd(),
                          t.Eof() ? 0 : t.GetInteger("PC_MMCC"), t.Eof() ? 0 : t.GetInteger("PC_SSSS"), p.modo,
                          p.titolo});
        return scelta;
    };
    // Counts the openings of the general list, which must stay at zero. The comma operator raises
    // the counter and returns 0, nothing chosen.
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &) { return ++generiche, 0; };

    child<QTabWidget>(f, "PC_PAGINE")->setCurrentIndex(1);
    digita("AE_MMCC_RICAV", QStringLiteral("5801"));
    // 5801/9 does not exist, so leaving the field opens the list by itself. The choice of record 2
    // then replaces the 9 with the 1 of the account found.
    digita("AE_SSSS_RICAV", QStringLiteral("9"));
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_TRUE(aperte[0].sul_piano);
    EXPECT_FALSE(aperte[0].clienti);
    EXPECT_FALSE(aperte[0].fornitori);
    EXPECT_EQ(aperte[0].ordine, 1);
    EXPECT_EQ(aperte[0].titolo, QStringLiteral(" Selezione Codice Contabile"));
    EXPECT_EQ(aperte[0].modo, 0);
    EXPECT_EQ(testo(f, "AE_MMCC_RICAV"), QStringLiteral("5801"));
    EXPECT_EQ(testo(f, "AE_SSSS_RICAV"), QStringLiteral("1"));
    EXPECT_EQ(child<QLabel>(f, "PN_D_MMCC_RICAV")->text(), QStringLiteral(" Ricavi vendite"));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "AE_SSSS_RICAV"));

    // The button opens it on the pair shown; nothing chosen empties the
    // pair and its name, the focus on the master.
    scelta = 0;
    child<QAbstractButton>(f, "BTR_MCSSRICAVI")->click();
    ASSERT_EQ(aperte.size(), 2u);
    // The table handed to the list already stands on the account shown, so the user finds it under
    // the cursor.
    EXPECT_EQ(aperte[1].mmcc, 5801);
    EXPECT_EQ(aperte[1].ssss, 1);
    EXPECT_EQ(testo(f, "AE_MMCC_RICAV"), QString());
    EXPECT_EQ(testo(f, "AE_SSSS_RICAV"), QString());
    EXPECT_EQ(child<QLabel>(f, "PN_D_MMCC_RICAV")->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "AE_MMCC_RICAV"));
    EXPECT_EQ(generiche, 0);
    // The hooks belong to the whole process and capture locals of this test by reference. They are
    // emptied before those locals go out of scope.
    Ganci_lib().lista_codici_contabili = {};
    Ganci_lib().liste.lista = {};
}

// Text codes look "0" up like any other; a numeric 0 is no code: no
// description and no list. The exemption button opens its list even on a
// valid code.
TEST_F(Clienti, ZeroCodesAndTheExemptionButton)
{
    {
        // TIPOSTAT has a row whose code really is "0", which lets the test tell a text code from a
        // number. No zone table is filled in, as the numeric zone 0 must not be looked up.
        Tabella stat{QStringLiteral("TIPOSTAT")}, iva{QStringLiteral("TAB_IVA")};
        apriTabella(stat, QStringLiteral("TIPOSTAT"));
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        aggiungi(stat, {{"CODICE", "0"}, {"DESC", "Ordinario"}});
        aggiungi(iva, {{"CODICE", "E8"}, {"DESCRIZION", "Esente art. 8"}, {"ESENZIONE", "Art. 8"}, {"ACC4", "V"}});
    }
    digita("ED_STATUS", QStringLiteral("0"));
    EXPECT_EQ(testo(f, "ED_STATUS"), QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>(f, "LB_D_STATUS")->text(), QStringLiteral("Ordinario"));
    // closeModalOf closes a window that the action opens and tells whether there was one. False
    // proves that the list of zones did not appear.
    EXPECT_FALSE(closeModalOf([&] { digita("AE_COD_ZON", QStringLiteral("0")); }));
    EXPECT_EQ(child<QLabel>(f, "LB_D_COD_ZON")->text(), QString());

    // The code is valid and its description is shown, so leaving the field has no reason to open
    // the list. The button must do it all the same, since the user may want another code.
    digita("ED_ESE_IVA", QStringLiteral("E8"));
    EXPECT_EQ(child<QLabel>(f, "LB_D_ESE_IVA")->text(), QStringLiteral("Esente art. 8"));
    EXPECT_TRUE(closeModalOf([&] { child<QAbstractButton>(f, "BTR_ESENZIONE")->click(); }));
}

// On a new entry a typed sub-account not found is remembered and not sought
// again; leaving it goes on to the fiscal code.
TEST_F(Clienti, ATypedSubAccountNotFoundIsRememberedAndTheFiscalCodeFollows)
{
    combo("CB_SESSO")->setCurrentIndex(0);
    digita("ED_COGNOME", QStringLiteral("Rossi"));
    digita("ED_NOME", QStringLiteral("Mario"));
    digita("ED_LOCANA", QStringLiteral("Bologna"));
    digita("ME_DATANA", QStringLiteral("01.01.1980"));
    // The code was already computed when the birth date was left. It is emptied again so that
    // leaving the sub-account has something to complete.
    scrivi(f, "ED_COD_FISCAL", QString());
    // No customer 77 exists yet. The form notes the pair 1101/77 as sought in vain and, instead of
    // loading anything, goes on to complete the person.
    digita("AE_SSSS", QStringLiteral("77"));
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(testo(f, "ED_COD_FISCAL"), QStringLiteral("RSSMRA80A01A944I"));

    {
        // Another workstation creates the customer in the meantime. A second search would find it
        // and replace the data typed on screen; that makes the row a probe for whether the search
        // runs.
        Tabella cli{QStringLiteral("CLIENTI")};
        apriTabella(cli, QStringLiteral("CLIENTI"));
        aggiungi(cli, {{"MMCC", 1101}, {"SSSS", 77}, {"RAG_SOC", "Scritto altrove"}});
    }
    // Typed again (a digit taken away and put back): not sought.
    auto *ssss = child<QLineEdit>(f, "AE_SSSS");
    focusOn(ssss);
    // Two changes that end on the text there was before. Remembering only that the field was
    // touched would start a new search; comparing the pair with the one remembered does not.
    ssss->setText(QStringLiteral("7"));
    ssss->setText(QStringLiteral("77"));
    focusOn(f->CB_MMCC);
    pump();
    EXPECT_EQ(testo(f, "AE_SSSS"), QStringLiteral("77"));
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Rossi Mario"));
    // Another pair is sought.
    digita("AE_SSSS", QStringLiteral("42"));
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Bar Centrale"));
}

// The payment's description follows a blank; the other codes' stand as found.
TEST_F(Clienti, CodeDescriptionsAsShown)
{
    {
        // The row is written with a description only. Typing 1 finds it, the first row of the
        // table, and 0 stands for no payment at all.
        Tabella pag{QStringLiteral("CONDPAG")};
        apriTabella(pag, QStringLiteral("CONDPAG"));
        aggiungi(pag, {{"PAGAMENTO", "Rimessa diretta"}});
    }
    digita("AE_COD_PAG", QStringLiteral("1"));
    EXPECT_EQ(child<QLabel>(f, "PN_D_COD_PAG")->text(), QStringLiteral(" Rimessa diretta"));
    digita("AE_COD_PAG", QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>(f, "PN_D_COD_PAG")->text(), QString());
    digita("ED_CODISO", QStringLiteral("DE"));
    EXPECT_EQ(child<QLabel>(f, "LB_D_CODISO")->text(), QStringLiteral("Germania"));
}

// The data arrive in a different order from the other tests, with the date last. The code cannot
// depend on one particular field being the final one.
TEST_F(Clienti, LeavingTheBirthDateLastComputesTheFiscalCode)
{
    combo("CB_SESSO")->setCurrentIndex(0);
    digita("ED_LOCANA", QStringLiteral("Bologna"));
    digita("ED_COGNOME", QStringLiteral("Rossi"));
    digita("ED_NOME", QStringLiteral("Mario"));
    // Four of the five data are present. Without the date the code stays empty; no partial code is
    // shown.
    EXPECT_EQ(testo(f, "ED_COD_FISCAL"), QString());
    digita("ME_DATANA", QStringLiteral("01.01.1980"));
    EXPECT_EQ(testo(f, "ED_COD_FISCAL"), QStringLiteral("RSSMRA80A01A944I"));
}

// Any field left may complete the person: the name from the two names, the
// fiscal code once the data are there.
TEST_F(Clienti, LeavingAnyFieldCompletesNameAndFiscalCode)
{
    // The first name alone is not enough to make a customer's name. It appears once the surname is
    // left too, with the surname in front.
    digita("ED_NOME", QStringLiteral("Mario"));
    digita("ED_COGNOME", QStringLiteral("Rossi"));
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Rossi Mario"));
    // Emptying the name and leaving the field brings it back, because both parts are still there.
    // The same holds below for the fiscal code: these two fields cannot be left blank while the
    // data that produce them are complete.
    digita("ED_RAG_SOC", QString());
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Rossi Mario"));
    combo("CB_SESSO")->setCurrentIndex(0);
    digita("ED_LOCANA", QStringLiteral("Bologna"));
    digita("ME_DATANA", QStringLiteral("01.01.1980"));
    ASSERT_EQ(testo(f, "ED_COD_FISCAL"), QStringLiteral("RSSMRA80A01A944I"));
    digita("ED_COD_FISCAL", QString());
    EXPECT_EQ(testo(f, "ED_COD_FISCAL"), QStringLiteral("RSSMRA80A01A944I"));
}

// An unknown code opens its list; left with Esc the code is emptied and the
// field keeps the focus, as from its button.
TEST_F(Clienti, AnUnknownCodeOpensItsListAndKeepsTheFocus)
{
    // XX is in no row of TAB_ISO, so leaving the field opens the list, which closeModalOf then
    // leaves.
    EXPECT_TRUE(closeModalOf([&] { digita("ED_CODISO", QStringLiteral("XX")); }));
    EXPECT_EQ(testo(f, "ED_CODISO"), QString());
    // Asks the form which of its children has the focus, not the application. The form's own
    // answer also holds while the form is not the active window, as may happen just after a modal
    // window has closed.
    EXPECT_EQ(f->focusWidget(), child<QWidget>(f, "ED_CODISO"));
}

// An unknown birthplace opens the towns' list; left with Esc, birthplace and
// province are emptied and the birthplace keeps the focus.
TEST_F(Clienti, AnUnknownBirthplaceLeftInTheListIsEmptied)
{
    // A province is put in first so that its removal can be seen. It could not stay without the
    // town it belongs to.
    scrivi(f, "ED_PROVNA", QStringLiteral("XX"));
    EXPECT_TRUE(closeModalOf([&] { digita("ED_LOCANA", QStringLiteral("Atlantide")); }));
    EXPECT_EQ(testo(f, "ED_LOCANA"), QString());
    EXPECT_EQ(testo(f, "ED_PROVNA"), QString());
    EXPECT_EQ(f->focusWidget(), child<QWidget>(f, "ED_LOCANA"));
}

// Entering the recipient code opens the balloon with its hint; entering
// another field closes it.
TEST_F(Clienti, TheRecipientCodeShowsItsHintWhenEntered)
{
    // The field is on the second page. A widget on a hidden page cannot take the focus, and the
    // hint is tied to the focus coming in.
    child<QTabWidget>(f, "PC_PAGINE")->setCurrentIndex(1);
    focusOn(child<QWidget>(f, "ED_INDICEPA"));
    pump();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Sistema di Interscambio")));
    focusOn(child<QWidget>(f, "ED_GRUPPO"));
    pump();
    EXPECT_FALSE(QToolTip::isVisible());
}

// Protocol and receipt date must be both present or both absent, and the protocol has its own
// pattern. The test removes one obstacle at a time, so each refusal has a single cause and the
// last save passes.
TEST_F(Clienti, DeclarationOfIntentAndCertifiedMail)
{
    nuovo_italiano(QStringLiteral("Colorificio Verdi"), QStringLiteral("05678901231"));
    // The protocol is well formed, 17 digits, a hyphen and 6 digits, but there is no date yet:
    // this refusal is about the pair and not about the pattern.
    scrivi(f, "ED_DIC_INTENT", QStringLiteral("12345678901234567-000001"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nDICHIARAZIONE DI INTENTO\n\nIncongruenza tra il N° "
                                       "Protocollo-Progressivo e\nla Data di Ricevuta Telematica."));
    scrivi(f, "ME_DIC_INTENT", QStringLiteral("15.01.2025"));
    // 24 characters like the correct one, with a digit in the place of the hyphen. A check on the
    // length alone would let it through.
    scrivi(f, "ED_DIC_INTENT", QStringLiteral("123456789012345678000001"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_TRUE(ultimo().contains(QStringLiteral("Errore nella specifica del N° Protocollo-Progressivo.")));
    scrivi(f, "ED_DIC_INTENT", QString());
    EXPECT_FALSE(f->TB_CONFClick()); // a date without protocol
    scrivi(f, "ED_DIC_INTENT", QStringLiteral("12345678901234567-000001"));
    // The declaration is in order from here on, so the refusal that follows can only concern the
    // address, which has no dot after the at sign.
    scrivi(f, "ED_EMAILPEC", QStringLiteral("verdi@pec"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(
        ultimo(),
        QStringLiteral("ATTENZIONE !\n\nIndirizzo Email PEC errato.\n\nImpossibile confermare i dati del Cliente."));
    scrivi(f, "ED_EMAILPEC", QStringLiteral("verdi@pec.it"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table cli;
    cli.Open(anno("CLIENTI.DBF"));
    cli.Go(3);
    // The two fields of the screen share a single field of the record: protocol, one blank, date.
    // That is why the string is compared whole.
    EXPECT_EQ(cli.GetString("DIC_INTENT"), QStringLiteral("12345678901234567-000001 15.01.2025"));
    cli.Close();
    // Loading has to split the shared field again. Checking both halves proves that saving and
    // loading agree on the place of the blank.
    digita("AE_SSSS", QStringLiteral("44"));
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_DIC_INTENT"), QStringLiteral("12345678901234567-000001"));
    EXPECT_EQ(testo(f, "ME_DIC_INTENT"), QStringLiteral("15.01.2025"));
}

// Values go in through the model first and then, for the date, through the editor. A refused value
// returns false, leaves the cell as it was and says which range is allowed.
TEST_F(Clienti, ConditionCellsKeepTheirBounds)
{
    using S = Sottotabella_cliente;
    nuovo_italiano(QStringLiteral("Imbianchino Gialli"), QStringLiteral("06789012348"));
    int r = nuova_riga(S::Gruppi);
    EXPECT_FALSE(cella(S::Gruppi, r, "SCONTO1", QStringLiteral("100")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nValori possibili : 0 - 99,99"));
    EXPECT_FALSE(cella(S::Gruppi, r, "SCONTO3", QStringLiteral("-1")));
    EXPECT_TRUE(cella(S::Gruppi, r, "SCONTO3", QStringLiteral("99,99")));
    // One more than the largest whole part, 9999999999. The bound is checked before the value
    // reaches the table, where a number too wide for its field could not be stored.
    EXPECT_FALSE(cella(S::Gruppi, r, "PREZZO", QStringLiteral("10000000000")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nValori possibili : 0 - 9999999999,9999"));
    r = nuova_riga(S::Articoli);
    EXPECT_FALSE(cella(S::Articoli, r, "PREZZONEW", QStringLiteral("-0,01")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nValori possibili : 0 - 9.999.999.999,9999"));
    EXPECT_FALSE(cella(S::Articoli, r, "DATAAGG", QStringLiteral("31.02.2025")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\n31.02.2025 non è una data valida"));
    EXPECT_TRUE(cella(S::Articoli, r, "DATAAGG", QStringLiteral("01.02.2025")));
    // Typed in the cell: stored as typed, completed, or refused keeping the date.
    EXPECT_EQ(digita_data(S::Articoli, r, "DATAAGG", QStringLiteral("10.01.2026")), QDate(2026, 1, 10));
    // Day and month may be typed with one digit and the year with two: 1.3.25 is completed to 1
    // March 2025.
    EXPECT_EQ(digita_data(S::Articoli, r, "DATAAGG", QStringLiteral("1.3.25")), QDate(2025, 3, 1));
    // February has no 30th. The expected result is the date of the line before, which shows that a
    // refusal does not blank the cell.
    EXPECT_EQ(digita_data(S::Articoli, r, "DATAAGG", QStringLiteral("30.02.2026")), QDate(2025, 3, 1));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\n30.02.2026 non è una data valida"));
    // Only the dots of the mask remain, which empties the date and is not an error. This case is
    // why digita_data cannot return null to report a failure.
    EXPECT_TRUE(digita_data(S::Articoli, r, "DATAAGG", QStringLiteral("  .  .    ")).isNull());
    r = nuova_riga(S::Destinazioni);
    EXPECT_FALSE(cella(S::Destinazioni, r, "PROV_AGENT", QStringLiteral("100")));
    EXPECT_FALSE(cella(S::Destinazioni, r, "ID_NUM", QStringLiteral("-3")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nImpossibile inserire valori negativi"));
}

// Keys typed into the sub-grids' cells through the window: numeric columns
// take numbers only, dates go through their mask; the checks run only while
// the form is the active window (the value is not taken otherwise).
TEST_F(Clienti, SubGridCellsFilterKeysAndCheckOnlyInTheActiveForm)
{
    using S = Sottotabella_cliente;
    nuovo_italiano(QStringLiteral("Imbianchino Gialli"), QStringLiteral("06789012348"));
    // Returns the field as text, with the number of decimals it is stored with and dates as
    // yyyyMMdd. The pump comes first because the grid reloads after an edit and the record number
    // must be the current one.
    auto valore = [this](S s, int riga, const char *campo) {
        ui::WorkGrid *g = griglia(s);
        pump();
        Table *t = g->table();
        t->Go(g->model()->index(riga, 0).data(ui::RecNoRole).toUInt());
        return t->GetString(campo);
    };
    // Typed key by key into the cell's editor; its text before Enter.
    auto digita_cella = [this](S s, int riga, const char *campo, const QString &tasti) {
        ui::WorkGrid *g = griglia(s);
        pump();
        g->setFocus();
        g->goToRow(riga, g->columnByName(g->objectName() + QString::fromLatin1(campo)));
        windowKey(g, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        // Without an editor a text is returned that no expectation contains, so the comparison
        // fails with a readable reason.
        if (!le || !g->editorOpen())
            return QStringLiteral("<no editor>");
        for (QChar c : tasti)
            windowKey(le, keyOf(c), Qt::NoModifier, QString(c));
        // displayText includes the characters of the input mask and the blanks still to be filled,
        // hence expected values such as "01.02.    " with four blanks for the year.
        const QString testo = le->displayText();
        windowKey(le, Qt::Key_Return);
        pump(5);
        if (g->editorOpen())
            windowKey(QApplication::focusWidget(), Qt::Key_Escape);
        return testo;
    };
    int r = nuova_riga(S::Gruppi);
    ASSERT_TRUE(cella(S::Gruppi, r, "GRUPPO", QStringLiteral("VERNICI")));
    // Of "1a2.5x" the letters are dropped and the dot becomes the decimal comma, which leaves
    // 12,5. The field keeps two decimals, so it reads back as 12.50.
    EXPECT_EQ(digita_cella(S::Gruppi, r, "SCONTO1", QStringLiteral("1a2.5x")), QStringLiteral("12,5"));
    EXPECT_EQ(valore(S::Gruppi, r, "SCONTO1").trimmed(), QStringLiteral("12.50"));
    const int c = nuova_riga(S::Classi);
    // The quantity has three decimals where the discounts have two: 3,25 becomes 3.250.
    EXPECT_EQ(digita_cella(S::Classi, c, "QTA", QStringLiteral("x3.25")), QStringLiteral("3,25"));
    EXPECT_EQ(valore(S::Classi, c, "QTA").trimmed(), QStringLiteral("3.250"));
    // The date through its mask: day and month typed, the year completed.
    const int a = nuova_riga(S::Articoli);
    ASSERT_TRUE(cella(S::Articoli, a, "ARTICOLO", QStringLiteral("PEN001")));
    EXPECT_EQ(digita_cella(S::Articoli, a, "DATAAGG", QStringLiteral("0102")), QStringLiteral("01.02.    "));
    // The missing year is taken from the program's own date, Oggi(), so the expected value is
    // built from the same source and the test holds in any year.
    EXPECT_EQ(valore(S::Articoli, a, "DATAAGG"), QDate(Oggi().year(), 2, 1).toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(digita_cella(S::Classi, c, "FINE", QStringLiteral("3112")), QStringLiteral("31.12.    "));

    // Another window active: the checked cells take nothing and say nothing;
    // the unchecked ones are written.
    const int d = nuova_riga(S::Destinazioni);
    const int k = nuova_riga(S::Carte);
    QWidget altra;
    // Any other active window will do. The checks depend on whether the customer form is the
    // active one, not on which window has taken its place.
    showActive(&altra);
    ASSERT_FALSE(f->isActiveWindow());
    servizi.prompts.calls.clear();
    // The field preso says whether the cell takes the value. The cells with a check refuse it;
    // CLIART and PRO_CONS have none and are written. With the form active, the same two writes to
    // SCONTO2 and DESTI_CONS are accepted further down.
    const struct
    {
        S griglia;
        int riga;
        const char *campo, *testo;
        bool preso;
    } casi[] = {{S::Gruppi, r, "SCONTO2", "10", false},        {S::Gruppi, r, "PREZZO", "5", false},
                {S::Articoli, a, "PREZZONEW", "7", false},     {S::Articoli, a, "CLIART", "X-1", true},
                {S::Classi, c, "INIZIO", "01.01.2026", false}, {S::Destinazioni, d, "DESTI_CONS", "Magazzino", false},
                {S::Destinazioni, d, "PRO_CONS", "BO", true},  {S::Carte, k, "TOTCAR", "50", false},
                {S::Carte, k, "CFIDELITY", "GIALLI01", false}};
    for (const auto &x : casi)
        EXPECT_EQ(cella(x.griglia, x.riga, x.campo, QString::fromLatin1(x.testo)), x.preso) << x.campo;
    // The refusals are silent: a message about a form the user is not working in would come out of
    // nowhere.
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
    EXPECT_EQ(valore(S::Gruppi, r, "SCONTO2").trimmed(), QString());
    EXPECT_EQ(valore(S::Destinazioni, d, "DESTI_CONS").trimmed(), QString());
    EXPECT_EQ(valore(S::Articoli, a, "CLIART").trimmed(), QStringLiteral("X-1"));
    showActive(f);
    EXPECT_TRUE(cella(S::Gruppi, r, "SCONTO2", QStringLiteral("10")));
    EXPECT_TRUE(cella(S::Destinazioni, d, "DESTI_CONS", QStringLiteral("Magazzino")));
    EXPECT_EQ(valore(S::Destinazioni, d, "DESTI_CONS").trimmed(), QStringLiteral("Magazzino"));
}

// The destinations grid: its bands, the commission's five characters, the
// province as typed, the focused cell in money green over a marked row's red.
// The toolbar's hints name the customer form's own actions.
TEST_F(Clienti, ToolbarHints)
{
    // The keys in the hints are part of the text. Others of these tests press F2, F3 and F6
    // directly, so a change of key has to be made in both places.
    const std::pair<ui::ToolButton *, const char *> casi[] = {
        {f->TB_EXIT, "Uscita"},
        {f->TB_PULIZIA, "F4 - Pulizia video"},
        {f->TB_PREV, "F5 - Ricerca cliente precedente"},
        {f->TB_NEXT, "F6 - Ricerca cliente successivo"},
        {f->TB_CONF, "F10 - Conferma i dati del cliente"},
        {f->TB_DEL, "F3 - Elimina il Cliente"},
        {f->TB_CONFCON, "F11 - Salva i dati e rimane in modifica"},
    };
    for (const auto &[b, hint] : casi)
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(hint)) << b->objectName().toStdString();
    // In the toolbar's order.
    QStringList ordine;
    // Reads the order from the bar's actions and not from the buttons' positions, so buttons that
    // are hidden at the moment are listed too. Actions without a widget are passed over.
    for (QAction *a : qobject_cast<QToolBar *>(f->TB_CONF->parentWidget())->actions())
        if (auto *w = qobject_cast<QToolBar *>(f->TB_CONF->parentWidget())->widgetForAction(a))
            ordine << w->objectName();
    EXPECT_EQ(ordine, QStringList({"TB_EXIT", "TB_PULIZIA", "TB_PREV", "TB_NEXT", "TB_CONF", "TB_DEL", "TB_STAMPA",
                                   "TB_EXCEL", "TB_CONFCON", "TB_IMPCLI", "TB_EXPCLI", "TB_RICERCA"}));
}

// A key typed while a customer's rows are copied is dropped, not typed
// afterwards into the field that has the focus.
TEST_F(Clienti, InputTypedWhileTheRowsLoadIsDropped)
{
    using S = Sottotabella_cliente;
    Tabella des{QStringLiteral("CLIDESTI")};
    apriTabella(des, QStringLiteral("CLIDESTI"));
    aggiungi(des, {{"MMCC", 1101}, {"SSSS", 42}, {"DESTI_CONS", "Deposito A"}, {"INDIR_CONS", "Via Po 1"}});
    aggiungi(des, {{"MMCC", 1101}, {"SSSS", 42}, {"DESTI_CONS", "Deposito B"}, {"INDIR_CONS", "Via Reno 2"}});
    QTemporaryDir cartella;
    Tabella lavoro{QStringLiteral("_GCLDES")};
    // Creates the empty work file in the folder given; the next line opens it. The load then
    // copies into it the rows of CLIDESTI that belong to one customer.
    ASSERT_TRUE(Crea_copia_cliente(cartella.path(), S::Destinazioni, lavoro));
    ASSERT_TRUE(Apri_file_tabella(lavoro, true, QStringLiteral("_MCLDES.DBF"), {}, cartella.path(), true));
    QLineEdit campo;
    campo.show();
    // postEvent only queues the key, and the queue takes ownership of the event. The x is
    // therefore waiting when the load begins, like a key struck while the user waits.
    QApplication::postEvent(&campo, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    Carica_righe_cliente(S::Destinazioni, des, lavoro, nullptr, 1101, 42);
    // Queued after the load has ended and must arrive. Without it, an empty field could also mean
    // that the widget receives no keys at all.
    QApplication::postEvent(&campo, new QKeyEvent(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y")));
    pump();
    EXPECT_EQ(campo.text(), QStringLiteral("y"));
    ASSERT_EQ(lavoro.RecCount(), 2u);
    lavoro.Go(2);
    EXPECT_EQ(lavoro.GetTrimString("DESTI_CONS"), QStringLiteral("Deposito B"));
    // PUNTA ties a work row to the record it came from. For the second destination that is record
    // 2 of CLIDESTI.
    EXPECT_EQ(lavoro.GetLong("PUNTA"), 2);
    lavoro.Close();
}

TEST_F(Clienti, DestinationsGridBandsAndColours)
{
    using S = Sottotabella_cliente;
    ui::WorkGrid *g = griglia(S::Destinazioni);
    QStringList bande;
    for (const ui::GridBand &b : g->bands())
        bande << b.caption;
    // The two bands without a caption are real entries: the columns refer to bands by number, so
    // leaving them out would shift all those that follow.
    EXPECT_EQ(bande, (QStringList{QStringLiteral("Destinatario"),
                                  {},
                                  {},
                                  QStringLiteral("Referente"),
                                  QStringLiteral("Identificativo EDI"),
                                  QStringLiteral("%"),
                                  QStringLiteral("Web"),
                                  QStringLiteral("Punto di consegna")}));
    const struct
    {
        const char *campo;
        int banda;
    } colonne[] = {{"DESTI_CONS", 0}, {"PRO_CONS", 1},   {"EMAIL", 2},  {"REFERENTE", 3},
                   {"QCODCONS", 4},   {"PROV_AGENT", 5}, {"ID_NUM", 6}, {"PCONSEGNA", 7}};
    for (const auto &c : colonne) {
        const int k = g->columnByName(QStringLiteral("DBG_DES") + QString::fromLatin1(c.campo));
        ASSERT_GE(k, 0) << c.campo;
        EXPECT_EQ(g->gridModel()->columns()[size_t(k)].band, c.banda) << c.campo;
    }
    const int provv = g->columnByName(QStringLiteral("DBG_DESPROV_AGENT"));
    // Room for 99,99, the largest commission with two decimals.
    EXPECT_EQ(g->gridModel()->columns()[size_t(provv)].maxLength, 5);

    int r = nuova_riga(S::Destinazioni);
    // Commission without its trailing zeros, a zero web id blank.
    EXPECT_TRUE(cella(S::Destinazioni, r, "PROV_AGENT", QStringLiteral("0,5")));
    // A zero identifier means none, so the cell shows nothing; 1234 further down shows as typed.
    // The value stored and the text shown are different things in this column.
    EXPECT_TRUE(cella(S::Destinazioni, r, "ID_NUM", QStringLiteral("0")));
    pump();
    EXPECT_EQ(g->model()->index(r, provv).data().toString(), QStringLiteral("0,5"));
    // The web identifier stands right after the commission, hence provv + 1. The colonne table
    // above gives them bands 5 and 6.
    EXPECT_EQ(g->model()->index(r, provv + 1).data().toString(), QString());
    EXPECT_TRUE(cella(S::Destinazioni, r, "ID_NUM", QStringLiteral("1234")));
    pump();
    EXPECT_EQ(g->model()->index(r, provv + 1).data().toString(), QStringLiteral("1234"));
    // Stored in lower case, as typed. The group and article codes are turned to capitals, the
    // province is not.
    EXPECT_TRUE(cella(S::Destinazioni, r, "PRO_CONS", QStringLiteral("bo")));
    Table *t = g->table();
    t->Go(g->model()->index(r, 0).data(ui::RecNoRole).toUInt());
    EXPECT_EQ(t->GetTrimString("PRO_CONS"), QStringLiteral("bo"));

    g->setFocus();
    g->goToRow(r, 0);
    // Marks the row for deletion with the focus on its first cell. That cell would be red like the
    // rest, so the two colours read below show which of the rules wins.
    press(g, Qt::Key_Delete);
    pump();
    const QColor fuoco = g->model()->index(r, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    const QColor altra = g->model()->index(r, 1).data(Qt::BackgroundRole).value<QBrush>().color();
    EXPECT_EQ(fuoco, QColor(192, 220, 192));
    EXPECT_EQ(altra, QColor(251, 213, 202));
    EXPECT_EQ(g->bandColor(), QColor(192, 220, 192));

    // Ctrl+Insert puts a blank line before the current one.
    ui::WorkGrid *n = griglia(S::Note);
    // nuova_riga runs inside the argument list: the row is appended first and its index then
    // passed to cella.
    for (const char *riga : {"prima", "seconda"})
        EXPECT_TRUE(cella(S::Note, nuova_riga(S::Note), "NOTE", QString::fromLatin1(riga)));
    pump();
    n->setFocus();
    // The current row is the second, so the blank line must come between the two and not at the
    // end of the notes.
    n->goToRow(1, 0);
    press(n, Qt::Key_Insert, Qt::ControlModifier);
    pump();
    QStringList righe;
    for (int i = 0; i < n->rowCount(); ++i)
        righe << n->model()->index(i, 0).data().toString().trimmed();
    EXPECT_EQ(righe, (QStringList{QStringLiteral("prima"), QString(), QStringLiteral("seconda")}));
}

// A write that fails half way leaves nothing of the save: the customer, its
// chart row and the rows already written are undone; the counter keeps the
// number it gave.
TEST_F(Clienti, AFailedWriteLeavesNothingHalfSaved)
{
    using S = Sottotabella_cliente;
    nuovo_italiano(QStringLiteral("Ferramenta Blu"), QStringLiteral("07890123453"));
    int r = nuova_riga(S::Destinazioni);
    EXPECT_TRUE(cella(S::Destinazioni, r, "INDIR_CONS", QStringLiteral("Via Roma 1")));
    r = nuova_riga(S::Gruppi);
    EXPECT_TRUE(cella(S::Gruppi, r, "GRUPPO", QStringLiteral("VERNICI")));
    f->Primo_campo()->setFocus();
    // Lets the earlier tables through and fails at the groups. By then the customer, its chart row
    // and the destination have been written, so there is something to undo.
    f->Prima_della_tabella = [](const QString &t) {
        if (t == u"CONDGRU")
            throw TableError(TableError::Kind::Io, "CONDGRU", "disco pieno");
    };
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_TRUE(messaggi().join('|').contains(QStringLiteral("Errore di scrittura nella tabella CONDGRU")))
        << messaggi().join('|').toStdString();
    EXPECT_FALSE(f->Record_caricato);
    // The form has not been reset: the user can repeat the save without typing anything again, as
    // is done below.
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Ferramenta Blu")); // still on screen

    // Counts only the records that are not marked as deleted. The total would mislead, because
    // taking an append back leaves the record in the file with its flag set.
    auto vivi = [this](const char *file) {
        Table t;
        t.Open(anno(file));
        int n = 0;
        for (uint32_t i = 1; i <= t.RecCount(); ++i) {
            t.Go(i);
            n += t.IsDeleted() ? 0 : 1;
        }
        return n;
    };
    EXPECT_EQ(vivi("CLIENTI.DBF"), 2);
    EXPECT_EQ(vivi("PIACON.DBF"), 0);
    EXPECT_EQ(vivi("CLIDESTI.DBF"), 0);
    EXPECT_EQ(vivi("CONDGRU.DBF"), 0);

    // The same save again, the fault gone: complete.
    f->Prima_della_tabella = nullptr;
    // No field is touched between the two saves. The work copies behind the grids must have
    // survived the failure, or the destination and the group would be lost the second time.
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    EXPECT_EQ(vivi("CLIENTI.DBF"), 3);
    EXPECT_EQ(vivi("PIACON.DBF"), 1);
    EXPECT_EQ(vivi("CLIDESTI.DBF"), 1);
    EXPECT_EQ(vivi("CONDGRU.DBF"), 1);

    // A change of an existing customer that fails keeps the old record.
    Table cli;
    cli.Open(anno("CLIENTI.DBF"));
    uint32_t ultimo_rec = cli.RecCount();
    cli.Go(ultimo_rec);
    // The sub-account is read from the record and not assumed. The failed save used up one number,
    // since the counter does not go back, so this customer is not 44.
    const int ssss = cli.GetLong("SSSS");
    cli.Close();
    digita("AE_SSSS", QString::number(ssss));
    ASSERT_TRUE(f->Record_caricato);
    digita("ED_RAG_SOC", QStringLiteral("Nome cambiato"));
    // CLINOTE is announced even though this customer has no notes. The record and the chart row
    // have been changed by then, and both must get the old name back.
    f->Prima_della_tabella = [](const QString &t) {
        if (t == u"CLINOTE")
            throw TableError(TableError::Kind::Io, "CLINOTE", "disco pieno");
    };
    EXPECT_FALSE(f->TB_CONFClick());
    cli.Open(anno("CLIENTI.DBF"));
    cli.Go(ultimo_rec);
    EXPECT_EQ(cli.GetTrimString("RAG_SOC"), QStringLiteral("Ferramenta Blu"));
    Table piacon;
    piacon.Open(anno("PIACON.DBF"));
    piacon.Go(1);
    EXPECT_EQ(piacon.GetTrimString("PC_DESCRIZ"), QStringLiteral("Ferramenta Blu"));
}

// A workstation killed in the middle of a save: the next start's recovery
// takes every table back to before it.
TEST_F(Clienti, AKilledSaveIsUndoneByTheRecovery)
{
    // The form is closed before the process divides, so the child does not inherit an open form
    // together with its tables and locks.
    f->close();
    pump();
    const QString lavoro = QString::fromStdString((area->anno() / "lavoro").string());
    QDir().mkpath(lavoro);
    // The child plays the workstation that dies, calling the same library functions that a save
    // uses. It must be a separate process: the test itself has to survive the kill and look at the
    // files afterwards.
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        int esito = 1;
        try {
            Tabella cli{QStringLiteral("CLIENTI")}, piacon{QStringLiteral("PIACON")}, des{QStringLiteral("CLIDESTI")},
                note{QStringLiteral("CLINOTE")}, gru{QStringLiteral("CONDGRU")}, catalogo{QStringLiteral("TABM2")};
            Tabella copia_des{QStringLiteral("_MCLDES")}, copia_note{QStringLiteral("_MCLNOT")},
                copia_gru{QStringLiteral("_MCLCVG")};
            // _exit and not exit: the child must not run the clean-up of the test program, which
            // it inherited from the parent. The exit codes 2 to 5 tell how far it got if the kill
            // does not happen.
            if (!Apri_archivi(false, {&cli, &piacon, &des, &note, &gru}, {}, catalogo, true))
                ::_exit(2);
            Crea_copia_cliente(lavoro, Sottotabella_cliente::Destinazioni, copia_des);
            Crea_copia_cliente(lavoro, Sottotabella_cliente::Note, copia_note);
            Crea_copia_cliente(lavoro, Sottotabella_cliente::Gruppi, copia_gru);
            copia_des.Open((std::filesystem::path(lavoro.toStdString()) / "_MCLDES.DBF"));
            copia_note.Open((std::filesystem::path(lavoro.toStdString()) / "_MCLNOT.DBF"));
            copia_gru.Open((std::filesystem::path(lavoro.toStdString()) / "_MCLCVG.DBF"));
            aggiungi(copia_des, {{"INDIR_CONS", "Via Emilia 10"}});
            aggiungi(copia_note, {{"NOTE", "Cliente dal 2020"}});
            aggiungi(copia_gru, {{"GRUPPO", "VERNICI"}});
            Registrazione reg;
            if (!reg.Inizia(QStringLiteral("Cliente Prova"), Sessione_corrente().Area_1))
                ::_exit(3);
            // The append goes through the open journal entry, and the fields are filled in only
            // after that. A record appended on its own would be unknown to the recovery.
            reg.Accoda(cli);
            cli.ReplaceLong("MMCC", 1101);
            cli.ReplaceLong("SSSS", 50);
            cli.ReplaceString("RAG_SOC", QStringLiteral("Cliente Prova"));
            cli.Commit();
            Scrittura_cliente s;
            s.reg = &reg;
            s.piacon = &piacon;
            s.mmcc = 1101;
            s.ssss = 50;
            s.nome = QStringLiteral("Cliente Prova");
            // Stored tables and work copies are matched by position, in the order of
            // Sottotabella_cliente. A null entry is a sub-table that takes no part in this save.
            s.reali = {&des, &note, &gru, nullptr, nullptr};
            s.lavoro = {&copia_des, &copia_note, &copia_gru, nullptr, nullptr};
            s.prima_della_tabella = [](const QString &t) {
                if (t == u"CONDGRU")
                    ::kill(::getpid(), SIGKILL);
            };
            QString errore;
            Scrivi_conto_e_righe_cliente(s, errore);
            esito = 4;
        } catch (...) {
            esito = 5;
        }
        ::_exit(esito);
    }
    int st = 0;
    ::waitpid(figlio, &st, 0);
    // The child must have died from the signal. If it ended normally instead, its exit code is
    // printed and tells which step failed.
    ASSERT_TRUE(WIFSIGNALED(st)) << "esito " << WEXITSTATUS(st);
    {
        // Half written: the customer, its chart row, destination and note.
        Table cli, piacon, des, note;
        cli.Open(anno("CLIENTI.DBF"));
        piacon.Open(anno("PIACON.DBF"));
        des.Open(anno("CLIDESTI.DBF"));
        note.Open(anno("CLINOTE.DBF"));
        // The records really are on disk before the recovery. Without this check the test would
        // also pass if the child had written nothing at all.
        EXPECT_EQ(cli.RecCount(), 3u);
        EXPECT_EQ(piacon.RecCount(), 1u);
        EXPECT_EQ(des.RecCount(), 1u);
        EXPECT_EQ(note.RecCount(), 1u);
    }
    // Returns the number of interrupted entries taken back: the one left by the child, then none.
    // The second call shows that an entry is finished with once it has been undone.
    EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 1);
    EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 0);
    for (const char *file : {"CLIENTI.DBF", "PIACON.DBF", "CLIDESTI.DBF", "CLINOTE.DBF", "CONDGRU.DBF"}) {
        Table t;
        t.Open(anno(file));
        for (uint32_t i = 1; i <= t.RecCount(); ++i) {
            t.Go(i);
            // Records 1 and 2 of CLIENTI are those of the set-up and must remain. Each of the
            // others was added by the killed save and must carry the deleted mark.
            if (std::string(file) == "CLIENTI.DBF" && i <= 2)
                EXPECT_FALSE(t.IsDeleted());
            else
                EXPECT_TRUE(t.IsDeleted()) << file << " " << i;
        }
    }
}

// Two workstations adding customers at the same moment under one master:
// every customer gets its own sub-account.
TEST_F(Clienti, TwoWorkstationsNeverShareASubAccount)
{
    // The form is closed first, so that the workstations do not start out with a copy of it and of
    // its handles.
    f->close();
    pump();
    constexpr int kPerStazione = 15;
    // Each station returns a code that names the step at which it failed, and 0 for success. An
    // exception becomes a code as well, so it cannot leave the station's function.
    Stazioni_insieme stazioni(2, [&](int, const Stazioni_insieme &insieme) {
        int esito = 0;
        try {
            Tabella cli{QStringLiteral("CLIENTI")}, aut{QStringLiteral("TAB_AUT")}, catalogo{QStringLiteral("TABM2")};
            if (!Apri_archivi(false, {&cli, &aut}, {}, catalogo, true))
                return 2;
            for (int i = 0; i < kPerStazione && esito == 0; ++i) {
                // One journal entry per customer, opened and ended within the loop. The counter
                // stays locked for as long as an entry is open, so one entry for all 15 would make
                // the other station wait to the end.
                Registrazione reg;
                if (!reg.Inizia(QStringLiteral("Cliente"), Sessione_corrente().Area_1))
                    return 3;
                Richiesta_sottoconto r;
                r.parte = Parte_conto::Cliente;
                r.tab_aut = &aut;
                r.anagrafica = &cli;
                r.mmcc = 1101;
                // The counter is held by the other workstation until its posting ends.
                r.blocca = [&insieme](Tabella &t, uint32_t rec) {
                    return insieme.Riprova([&] { return t.Rlock(rec); }, std::chrono::milliseconds(1));
                };
                // Called with the number that has been found free. The customer is written inside
                // the same journal entry, while the number is still protected from the other
                // station.
                r.aggiungi = [&cli, &reg](int mmcc, int ssss) {
                    reg.Accoda(cli);
                    cli.ReplaceLong("MMCC", mmcc);
                    cli.ReplaceLong("SSSS", ssss);
                    cli.Commit();
                    return true;
                };
                int ssss = 0;
                QString errore;
                // Both halves must succeed: the number assigned and the entry ended. The loop
                // condition stops the station at its first failure.
                if (Assegna_sottoconto(r, ssss, errore) != Esito_sottoconto::Assegnato || !reg.Termina())
                    esito = 4;
            }
        } catch (...) {
            esito = 5;
        }
        return esito;
    });
    for (int st : stazioni.Attendi())
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    Table cli, aut;
    cli.Open(anno("CLIENTI.DBF"));
    aut.Open(anno("TAB_AUT.DBF"));
    // 2 + 2 x 15 = 32 records, with none lost and none written twice.
    ASSERT_EQ(cli.RecCount(), uint32_t(2 + 2 * kPerStazione));
    std::set<int> visti;
    for (uint32_t i = 1; i <= cli.RecCount(); ++i) {
        cli.Go(i);
        // insert reports false when the value is already in the set, so each repeated sub-account
        // is named at the place where it turns up.
        EXPECT_TRUE(visti.insert(cli.GetLong("SSSS")).second) << cli.GetLong("SSSS");
    }
    // 42 and 43 were taken: the counted ones are 44 .. 73.
    EXPECT_EQ(*visti.rbegin(), 43 + 2 * kPerStazione);
    aut.Go(1);
    EXPECT_EQ(aut.GetLong("AU_PROMCC1"), 43 + 2 * kPerStazione);
}

TEST_F(Clienti, DeletionRefusedWhileAnyYearNamesIt)
{
    {
        Tabella fatture{QStringLiteral("FATTURE")}, catalogo{QStringLiteral("TABM2")};
        fatture.Imposta_nome(QStringLiteral("FATTURE"));
        // The invoice is put in the other year's folder, not in the year the form works on. The
        // deletion has to look through each year before it lets a customer go.
        ASSERT_TRUE(Apri_archivi(false, {&fatture}, {QStringLiteral("FATTURE")}, catalogo, true,
                                 AreaDiLavoro::q(area->anni.at(0))));
        aggiungi(fatture, {{"NUMERO", 7}, {"DATA", QDate(2024, 3, 5)}, {"MMCC", 1101}, {"SSSS", 42}});
        Tabella saldi{QStringLiteral("IMBCLI")};
        apriTabella(saldi, QStringLiteral("IMBCLI"));
        // Customer 43 has a packaging balance and nothing else. That does not count as a document:
        // it does not stop the deletion and is deleted together with the customer.
        aggiungi(saldi, {{"MMCC", 1101}, {"SSSS", 43}, {"IMBALLO", "PAL"}, {"GIACENZA", 3}});
    }
    digita("AE_SSSS", QStringLiteral("42"));
    ASSERT_TRUE(f->Record_caricato);
    // Answers the request for confirmation. The refusal must come in spite of a Yes.
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_FALSE(f->TB_DELClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Cliente movimentato. Impossibile eliminarlo."));

    // 43 is named nowhere: it goes with its rows.
    f->TB_PULIZIAClick();
    digita("AE_SSSS", QStringLiteral("43"));
    ASSERT_TRUE(f->Record_caricato);
    int r = nuova_riga(Sottotabella_cliente::Note);
    EXPECT_TRUE(cella(Sottotabella_cliente::Note, r, "NOTE", QStringLiteral("Solo contanti")));
    f->Primo_campo()->setFocus();
    servizi.prompts.answers.push_back(ui::IDYES); // no VAT number nor fiscal code
    // This save is needed for what follows: it gives 43 the chart row and the note whose deletion
    // is checked at the end. The set-up wrote the customer only.
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    digita("AE_SSSS", QStringLiteral("43"));
    ASSERT_TRUE(f->Record_caricato);
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_TRUE(f->TB_DELClick()) << ultimo().toStdString();
    Table cli, piacon, note, saldi;
    cli.Open(anno("CLIENTI.DBF"));
    piacon.Open(anno("PIACON.DBF"));
    note.Open(anno("CLINOTE.DBF"));
    saldi.Open(anno("IMBCLI.DBF"));
    // Record 2 is customer 43. Record 1, customer 42, was refused above and must still be there.
    cli.Go(2);
    EXPECT_TRUE(cli.IsDeleted());
    cli.Go(1);
    EXPECT_FALSE(cli.IsDeleted());
    piacon.Go(1);
    EXPECT_TRUE(piacon.IsDeleted());
    note.Go(1);
    EXPECT_TRUE(note.IsDeleted());
    saldi.Go(1);
    EXPECT_TRUE(saldi.IsDeleted()); // packaging balances go too
}

TEST_F(Clienti, HandOverFillsANewCustomerAndGivesTheSavedRecordBack)
{
    f->close();
    pump();
    // Built by hand and not by openForm, because the data to start from have to be in the form
    // before it is shown.
    auto *c = new TFM_GESCLI();
    FM_GESCLI = c;
    // Sets the global pointer back to null when the form goes, as TearDown expects when it decides
    // whether there is something to close.
    c->bindSlot([] { FM_GESCLI = nullptr; }, true);
    // With this value the form begins a new customer from Dati_nuovo_cliente instead of loading a
    // record.
    c->Rec_da_caricare = -2;
    // The values are matched by position, so the empty ones hold their places. The blanks around
    // the name must not reach the field.
    c->Dati_nuovo_cliente = {QStringLiteral(" Pizzeria Da Gino "),
                             {},
                             {},
                             QStringLiteral("03124567896"),
                             {},
                             QStringLiteral("Via Po 3"),
                             QStringLiteral("40121"),
                             QStringLiteral("Bologna"),
                             QStringLiteral("BO"),
                             {},
                             {},
                             {},
                             QStringLiteral("gino@pizzeria.it"),
                             QStringLiteral("IT60X0542811101000000123456"),
                             {}};
    c->show();
    f = FM_GESCLI;
    ASSERT_TRUE(f);
    showActive(f);
    int salvato = 0;
    f->Salvato = [&salvato](int r) { salvato = r; };
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Pizzeria Da Gino"));
    EXPECT_EQ(testo(f, "ED_EMAILFT"), QStringLiteral("gino@pizzeria.it"));
    EXPECT_EQ(testo(f, "ED_COD_PARTIV"), QStringLiteral("03124567896"));
    EXPECT_EQ(testo(f, "ED_INDIRIZZO"), QStringLiteral("Via Po 3"));
    EXPECT_EQ(testo(f, "ED_IBAN"), QStringLiteral("IT60X0542811101000000123456"));
    // The confirm button appears once there is a name. A name handed over counts as much as one
    // that was typed.
    EXPECT_FALSE(f->TB_CONF->isHidden());
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // The caller gets the record number of the new customer, 3, and not its sub-account, which is
    // 44.
    EXPECT_EQ(salvato, 3);
}

// Destinations from the sheet "DESTINATARI" of a workbook, .xlsx and .xls:
// seven columns, rows without name, address or place skipped, added after
// the rows already there and stored only by the save.
TEST_F(Clienti, DestinationsImportedFromAWorkbook)
{
    using S = Sottotabella_cliente;
    auto cartella = [this](const char *nome) { return QString::fromStdString((area->anno() / nome).string()); };
    // Writes a workbook whose first sheet is something else, so the import has to find its sheet
    // by name. The number of columns is a parameter, which lets the same rows make a valid file
    // and one that is too wide.
    auto libro = [](const QString &file, const QString &foglio, int colonne) {
        xlsx::Workbook w;
        w.addSheet(QStringLiteral("Istruzioni")).setText(1, 1, QStringLiteral("Leggere prima"));
        xlsx::Sheet &s = w.addSheet(foglio);
        // One complete row, one without an address and one without a town. Only the second is to
        // be skipped: a postal code alone is enough as a place.
        const char *righe[][7] = {
            {"Magazzino Nord", "Via Po 1", "40121", "Bologna", "BO", "Sig. Bassi", "051 111222"},
            {"Senza indirizzo", "", "40121", "Bologna", "BO", "", ""},
            {"Solo CAP", "Via Reno 9", "40133", "", "", "", ""},
        };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < colonne; ++c)
                s.setText(r + 1, c + 1, QString::fromUtf8(c < 7 ? righe[r][c] : "extra"));
        QString e;
        return w.save(file, &e);
    };
    const QString xlsx_file = cartella("dest.xlsx"), xls_file = cartella("dest.xls"), otto = cartella("otto.xlsx"),
                  altro = cartella("altro.xlsx");
    ASSERT_TRUE(libro(xlsx_file, QStringLiteral("DESTINATARI"), 7));
    ASSERT_TRUE(libro(xls_file, QStringLiteral("DESTINATARI"), 7));
    ASSERT_TRUE(libro(otto, QStringLiteral("DESTINATARI"), 8));
    ASSERT_TRUE(libro(altro, QStringLiteral("Foglio1"), 7));

    nuovo_italiano(QStringLiteral("Cooperativa Edile"), QStringLiteral("02134567896"));
    // The import button is shown only with the destinations page, and this call brings that page
    // to the front.
    f->findChild<QTabWidget *>(QStringLiteral("PC_PAGINE"))->setCurrentWidget(griglia(S::Destinazioni)->parentWidget());
    EXPECT_TRUE(f->TB_EXCEL->isVisible());
    // Refused or taken, the grid ends focused on its first row and column.
    ui::WorkGrid *g = griglia(S::Destinazioni);
    // Checks the row, the column and the focus together. The first visible column is asked of the
    // grid, as it need not be column 0.
    auto al_primo = [g] {
        return g->currentIndex().row() == 0 && g->focusedColumn() == g->visibleColumnsInOrder().front() &&
               QApplication::focusWidget() == g;
    };
    g->clearFocus();
    // Eight columns where seven are expected: refused before anything is imported, and the work
    // copy is still empty at the end of both refusals.
    servizi.files.answers = {otto};
    f->TB_EXCELClick();
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nFile Excel errato.")));
    EXPECT_EQ(QApplication::focusWidget(), g);
    servizi.files.answers = {altro};
    f->TB_EXCELClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nFoglio \"DESTINATARI\" inesistente nel file Excel."));
    EXPECT_EQ(f->Copia(S::Destinazioni).RecCount(), 0u);

    // The status while the sheet is read and each row, taken or not, is shown.
    Stati_dipinti spia;
    // Watches the bar during the first import only. The two texts are joined with a bar, so a
    // phase without detail ends in "|".
    f->SB_INFO->installEventFilter(&spia);
    servizi.files.answers = {xlsx_file};
    servizi.prompts.answers.push_back(ui::IDYES);
    f->TB_EXCELClick();
    f->SB_INFO->removeEventFilter(&spia);
    ASSERT_EQ(griglia(S::Destinazioni)->rowCount(), 2);
    auto dove = [&spia](const QString &testo) { return spia.testi.indexOf(testo); };
    // The detail is the name, a blank and the address. This row has no address, so its text ends
    // with the blank. It is shown although the row is not taken.
    const QString riga_saltata = QStringLiteral(" Import Destinatari in corso ...| Senza indirizzo ");
    // dove gives -1 for a text that was never painted, hence the check against 0 before the
    // comparisons of order.
    ASSERT_GE(dove(QStringLiteral(" Verifica File ...|")), 0) << spia.testi.join(u'\n').toStdString();
    EXPECT_GT(dove(QStringLiteral(" Importazione in corso.|")), dove(QStringLiteral(" Verifica File ...|")))
        << spia.testi.join(u'\n').toStdString();
    EXPECT_GT(dove(riga_saltata), dove(QStringLiteral(" Importazione in corso.|")));
    EXPECT_GE(dove(QStringLiteral(" Import Destinatari in corso ...| Solo CAP Via Reno 9")), 0);
    // The cursor goes to the far corner and the focus is taken away, so that a grid found on its
    // first cell afterwards must have been put there by the import.
    g->goToRow(1, g->visibleColumnsInOrder().back());
    g->clearFocus();
    servizi.files.answers = {xls_file};
    servizi.prompts.answers.push_back(ui::IDYES);
    f->TB_EXCELClick();
    // Two rows from the first workbook and two from the second. An import adds to what is there
    // and does not look for duplicates.
    ASSERT_EQ(griglia(S::Destinazioni)->rowCount(), 4);
    EXPECT_TRUE(al_primo());
    Tabella &c = f->Copia(S::Destinazioni);
    c.Go(1);
    // Postal code, town and province are joined with blanks into one field. When town and province
    // are empty, as in the other row, only 40133 remains and no blanks are added.
    EXPECT_EQ(c.GetTrimString("CAPLO_CONS"), QStringLiteral("40121 Bologna BO"));
    EXPECT_EQ(c.GetTrimString("REFERENTE"), QStringLiteral("Sig. Bassi"));
    EXPECT_EQ(c.GetTrimString("TELEFONO"), QStringLiteral("051 111222"));
    c.Go(2);
    EXPECT_EQ(c.GetTrimString("DESTI_CONS"), QStringLiteral("Solo CAP"));
    EXPECT_EQ(c.GetTrimString("CAPLO_CONS"), QStringLiteral("40133"));
    f->Primo_campo()->setFocus();
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table des;
    des.Open(anno("CLIDESTI.DBF"));
    EXPECT_EQ(des.RecCount(), 4u);
}

// The import and the notes print show while the focus is in their grid and
// go when it leaves; the turnover page shows the print while it is shown.
TEST_F(Clienti, ToolbarButtonsFollowTheFocusIntoTheirGrids)
{
    using S = Sottotabella_cliente;
    auto *pagine = child<QTabWidget>(f, "PC_PAGINE");
    ASSERT_TRUE(pagine);
    // Climbs from any widget to the ancestor that is a page of the tab widget, so the test need
    // not know how deep a grid lies in its page.
    auto pagina = [pagine](QWidget *w) {
        while (w && pagine->indexOf(w) < 0)
            w = w->parentWidget();
        pagine->setCurrentWidget(w);
        pump();
    };
    auto *ragione = child<QLineEdit>(f, "ED_RAG_SOC");
    ASSERT_TRUE(ragione);
    // A click near the top left of the grid brings the focus in the way a user does, not by
    // calling setFocus.
    auto nella = [](ui::WorkGrid *g) {
        windowClick(g->viewport(), QPoint(10, 5));
        pump();
    };
    ui::WorkGrid *note = griglia(S::Note), *destinazioni = griglia(S::Destinazioni);

    // No customer: the notes grid shows no print.
    pagina(note);
    EXPECT_EQ(QApplication::focusWidget(), note);
    EXPECT_FALSE(f->TB_STAMPA->isVisible());
    // Nor the turnover page, which leaves the hint as it was.
    pagina(f->PN_FATTURATI);
    EXPECT_FALSE(f->TB_STAMPA->isVisible());
    // The hint changes only when the button is shown for the turnover page. Without a customer
    // there is nothing to print, so the hint still names the notes.
    EXPECT_EQ(f->TB_STAMPA->toolTip(), QStringLiteral("Stampa le Note del Cliente"));
    pagina(destinazioni);
    EXPECT_TRUE(f->TB_EXCEL->isVisible());
    windowClick(ragione);
    EXPECT_EQ(QApplication::focusWidget(), ragione);
    EXPECT_FALSE(f->TB_EXCEL->isVisible()) << "the page is still shown, the focus is elsewhere";
    nella(destinazioni);
    EXPECT_TRUE(f->TB_EXCEL->isVisible());

    // With a customer loaded the print becomes available. The page and focus moves that follow are
    // the same as before, so the different results come from the customer alone.
    digita("AE_SSSS", QStringLiteral("42"));
    ASSERT_TRUE(f->Record_caricato);
    pagina(note);
    EXPECT_TRUE(f->TB_STAMPA->isVisible());
    EXPECT_FALSE(f->TB_EXCEL->isVisible());
    EXPECT_EQ(f->TB_STAMPA->toolTip(), QStringLiteral("Stampa le Note del Cliente"));
    windowClick(ragione);
    EXPECT_FALSE(f->TB_STAMPA->isVisible());
    nella(note);
    EXPECT_TRUE(f->TB_STAMPA->isVisible());
    // From the notes to the turnover page and back.
    pagina(f->PN_FATTURATI);
    EXPECT_TRUE(f->TB_STAMPA->isVisible());
    // One button serves both pages, and its hint tells which print it will make. It has to be
    // switched each time the page changes, in both directions.
    EXPECT_EQ(f->TB_STAMPA->toolTip(), QStringLiteral("Stampa la pagina dei fatturati"));
    pagina(note);
    EXPECT_TRUE(f->TB_STAMPA->isVisible());
    EXPECT_EQ(f->TB_STAMPA->toolTip(), QStringLiteral("Stampa le Note del Cliente"));
    pagina(destinazioni);
    EXPECT_FALSE(f->TB_STAMPA->isVisible());
    EXPECT_TRUE(f->TB_EXCEL->isVisible());
}

// The notes grid: one band "Note" over its lines, no column headings.
TEST_F(Clienti, NotesGridShowsItsBandWithoutColumnHeadings)
{
    ui::WorkGrid *note = griglia(Sottotabella_cliente::Note);
    ASSERT_EQ(note->bands().size(), 1u);
    EXPECT_EQ(note->bands()[0].caption, QStringLiteral("Note"));
    EXPECT_FALSE(note->columnHeadersShown());
    EXPECT_TRUE(griglia(Sottotabella_cliente::Destinazioni)->columnHeadersShown());
    // The line fills the grid.
    auto *pagine = child<QTabWidget>(f, "PC_PAGINE");
    ASSERT_TRUE(pagine);
    // The page has to be shown before its grid is measured, as a hidden page has not been laid out
    // yet.
    pagine->setCurrentWidget(note->parentWidget());
    pump();
    // The width is compared with the viewport and not with the grid, whose frame and scroll bar
    // are not available to the column.
    EXPECT_EQ(note->header()->sectionSize(note->columnByName(QStringLiteral("DBG_NOTNOTE"))),
              note->viewport()->width());
}

// The class and packaging grids' columns fill their width; the other
// condition grids keep their design widths.
TEST_F(Clienti, ClassAndPackagingGridColumnsFillTheGrid)
{
    // Adds the widths of the visible columns only. A hidden one takes no room and would spoil the
    // comparison with the viewport.
    auto somma = [](ui::WorkGrid *g) {
        int l = 0;
        for (int c = 0; c < g->header()->count(); ++c)
            if (!g->header()->isSectionHidden(c))
                l += g->header()->sectionSize(c);
        return l;
    };
    auto *pagine = child<QTabWidget>(f, "PC_PAGINE");
    ASSERT_TRUE(pagine);
    // Each grid as wide as a wide page; the columns take its width or keep
    // their own.
    auto larga = [&](ui::WorkGrid *g) {
        pagine->setCurrentWidget(g->parentWidget());
        pump();
        g->resize(1100, g->height());
        pump();
        return g;
    };
    // On its page a grid takes the page's width.
    ui::WorkGrid *classi = griglia(Sottotabella_cliente::Classi);
    pagine->setCurrentWidget(classi->parentWidget());
    pump();
    EXPECT_GT(classi->width(), classi->parentWidget()->width() * 3 / 4);
    larga(classi);
    EXPECT_EQ(somma(classi), classi->viewport()->width());
    // The class code keeps its 100 pixels, so the extra width goes to the other columns.
    EXPECT_EQ(classi->header()->sectionSize(classi->columnByName(QStringLiteral("DBG_CLACLASSE"))), 100);
    auto *imballi = child<ui::WorkGrid>(f, "DBG_IMB");
    ASSERT_TRUE(imballi);
    larga(imballi);
    EXPECT_EQ(somma(imballi), imballi->viewport()->width());
    ui::WorkGrid *gruppi = larga(griglia(Sottotabella_cliente::Gruppi));
    EXPECT_LT(somma(gruppi), gruppi->viewport()->width());
    EXPECT_EQ(gruppi->header()->sectionSize(gruppi->columnByName(QStringLiteral("DBG_CVGPROVVI"))), 50);
}

// Cards: a new card takes the customer's next number and its remainder; a
// card without issue date nor amount is not written; a marked one goes.
TEST_F(Clienti, FidelityCardsAreNumberedAndWrittenBack)
{
    using S = Sottotabella_cliente;
    nuovo_italiano(QStringLiteral("Casalinghi Neri"), QStringLiteral("04123567895"));
    // The cards are put straight into the work copy, which avoids the checks of the cells and lets
    // the test make rows the grid would not allow. The grid learns of them with the reload below.
    Tabella &c = f->Copia(S::Carte);
    c.AppendBlank();
    c.ReplaceString("CFIDELITY", QStringLiteral("CARD0001"));
    c.ReplaceDate("DATAEMI", QDate(2025, 3, 1));
    c.ReplaceDouble("TOTCAR", 100);
    c.ReplaceDouble("TOTUTI", 35.5);
    c.Commit();
    c.AppendBlank(); // empty: not written, yet numbered
    c.ReplaceString("NOTE", QStringLiteral("vuota"));
    c.Commit();
    c.AppendBlank(); // marked: not written, yet numbered
    c.ReplaceString("CFIDELITY", QStringLiteral("CARD0002"));
    c.ReplaceDouble("TOTCAR", 20);
    c.ReplaceLong("ELIMINATO", 1);
    c.Commit();
    // The fourth row. Rows 2 and 3 are not written but use up their numbers, so the two cards
    // stored are number 1 and number 4.
    c.AppendBlank();
    c.ReplaceString("CFIDELITY", QStringLiteral("CARD0003"));
    c.ReplaceDouble("TOTCAR", 50);
    c.Commit();
    griglia(S::Carte)->reload();
    EXPECT_FALSE(cella(S::Carte, 0, "TOTCAR", QStringLiteral("-1")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nValori possibili : 0 - 9.999.999.999,9999"));
    EXPECT_FALSE(cella(S::Carte, 0, "TOTCAR", QStringLiteral("10000000000")));
    EXPECT_TRUE(cella(S::Carte, 0, "TOTCAR", QStringLiteral("100")));
    // The holder's data are stored trimmed, the e-mail in lower case.
    const struct
    {
        const char *campo, *digitato, *salvato;
    } testi[] = {{"NOTE", "  regalo  ", "regalo"},
                 {"NOME", " Mario Rossi ", "Mario Rossi"},
                 {"EMAIL", " Mario@Esempio.IT", "mario@esempio.it"},
                 {"TELEFONO", "  051 123456", "051 123456"},
                 {"DOMICILIO", " Via Roma 1, 40100 Bologna BO", "Via Roma 1, 40100 Bologna BO"}};
    for (const auto &t : testi) {
        EXPECT_TRUE(cella(S::Carte, 0, t.campo, QString::fromLatin1(t.digitato))) << t.campo;
        // The cell has been written through the grid, so the copy is placed on the record again
        // before it is read. A leading blank is looked for separately, because trimmed() would
        // hide it.
        c.Go(1);
        EXPECT_EQ(c.GetString(t.campo).trimmed(), QString::fromLatin1(t.salvato)) << t.campo;
        EXPECT_FALSE(c.GetString(t.campo).startsWith(QLatin1Char(' '))) << t.campo;
    }
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table car;
    // The cards are in the company's folder and not in the folder of a year: they stay the same
    // from one year to the next.
    car.Open(area->ditta / "CLICARD.DBF");
    ASSERT_EQ(car.RecCount(), 2u);
    car.Go(1);
    EXPECT_EQ(car.GetLong("NUMERO"), 1);
    EXPECT_EQ(car.GetLong("SSSS"), 44);
    EXPECT_DOUBLE_EQ(car.GetDouble("TOTRES"), 64.5); // 100,00 - 35,50
    car.Go(2);
    EXPECT_EQ(car.GetLong("NUMERO"), 4);
    EXPECT_EQ(car.GetTrimString("CFIDELITY"), QStringLiteral("CARD0003"));
    car.Close();

    // Loaded again: the next card is number 5; the first, marked, is deleted.
    digita("AE_SSSS", QStringLiteral("44"));
    ASSERT_TRUE(f->Record_caricato);
    // Only the two cards written come back, with the numbers 1 and 4 they were given.
    ASSERT_EQ(griglia(S::Carte)->rowCount(), 2);
    griglia(S::Carte)->setFocus();
    griglia(S::Carte)->goToRow(0, 1);
    press(griglia(S::Carte), Qt::Key_Delete);
    Tabella &l = f->Copia(S::Carte);
    l.AppendBlank();
    l.ReplaceDate("DATAEMI", QDate(2025, 6, 1));
    l.Commit();
    griglia(S::Carte)->reload();
    f->Primo_campo()->setFocus();
    // The new card gets 4 + 1 = 5: the highest number counts, not the number of cards. Marking
    // card 1 in the same save does not free its number.
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    car.Open(area->ditta / "CLICARD.DBF");
    // Three records: card 1 with its deleted mark, card 4 and the new card 5 at the end.
    ASSERT_EQ(car.RecCount(), 3u);
    car.Go(1);
    EXPECT_TRUE(car.IsDeleted());
    car.Go(3);
    EXPECT_EQ(car.GetLong("NUMERO"), 5);
}

// Enter in the condition grids checks an empty code where it stands and
// skips the description; in the card grid it visits the code and the issue
// date of each card.
TEST_F(Clienti, ConditionAndCardGridsEnterRouting)
{
    using S = Sottotabella_cliente;
    nuovo_italiano(QStringLiteral("Colorificio Verdi"), QStringLiteral("05123456780"));
    auto colonna = [this](S s, const char *campo) {
        return griglia(s)->columnByName(griglia(s)->objectName() + QString::fromLatin1(campo));
    };
    // Presses Enter on a given cell and returns the row and column where the cursor lands.
    // Comparing the pair checks both at once, which matters when Enter changes row.
    auto invio = [this](S s, int riga, int da) {
        ui::WorkGrid *g = griglia(s);
        pump();
        g->setFocus();
        g->goToRow(riga, da);
        press(g, Qt::Key_Return);
        pump();
        return std::pair{g->currentIndex().row(), g->focusedColumn()};
    };
    // Bands, typing limits and the centred dates.
    const struct
    {
        S griglia;
        const char *campo, *banda;
        int massimo;
    } colonne[] = {{S::Gruppi, "SCONTO7", "% Sconto", 5},
                   {S::Gruppi, "PREZZO", "", 15},
                   {S::Gruppi, "PROVVI", "%", 5},
                   {S::Articoli, "PREZZO", "", 15},
                   {S::Articoli, "SCONTO2", "% Sconto", 5},
                   {S::Articoli, "DATAAGG", "DATI IN AGGIORNAMENTO", 0},
                   {S::Classi, "QTA", "", 13},
                   {S::Classi, "FINE", "Data", 0},
                   {S::Carte, "DATAULT", "Data", 0},
                   {S::Carte, "DOMICILIO", "Nominativo Card Fidelity", 0}};
    for (const auto &c : colonne) {
        const ui::WorkGrid *g = griglia(c.griglia);
        const ui::GridColumn &col = g->gridModel()->columns()[size_t(colonna(c.griglia, c.campo))];
        // A column without a band would have a negative number. As an unsigned value that is
        // larger than any size, so this one comparison covers both ends and protects the access
        // below.
        ASSERT_LT(size_t(col.band), g->bands().size()) << c.campo;
        EXPECT_EQ(g->bands()[size_t(col.band)].caption, QString::fromUtf8(c.banda)) << c.campo;
        EXPECT_EQ(col.maxLength, c.massimo) << c.campo;
        if (col.type == 'D') {
            EXPECT_EQ(col.alignment, Qt::AlignCenter) << c.campo;
        }
    }
    int r = nuova_riga(S::Gruppi);
    servizi.prompts.calls.clear();
    // Column 0 holds the code. With nothing in it the cursor stays, no row is added and there is
    // no message, so the user can still leave by other ways.
    EXPECT_EQ(invio(S::Gruppi, r, 0), std::pair(r, 0)); // empty code: stays, silently
    EXPECT_EQ(griglia(S::Gruppi)->rowCount(), r + 1);
    EXPECT_TRUE(messaggi().isEmpty());
    ASSERT_TRUE(cella(S::Gruppi, r, "GRUPPO", QStringLiteral("VERNICI")));
    // From the code straight to the first discount: the description between them is filled in by
    // the program and not typed.
    EXPECT_EQ(invio(S::Gruppi, r, 0), std::pair(r, colonna(S::Gruppi, "SCONTO1")));
    r = nuova_riga(S::Articoli);
    ASSERT_TRUE(cella(S::Articoli, r, "ARTICOLO", QStringLiteral("PEN001")));
    EXPECT_EQ(invio(S::Articoli, r, 0), std::pair(r, colonna(S::Articoli, "PREZZO")));
    EXPECT_EQ(invio(S::Articoli, r, colonna(S::Articoli, "PREZZO")), std::pair(r, colonna(S::Articoli, "SCONTO1")));

    const int fidelity = colonna(S::Carte, "CFIDELITY"), emissione = colonna(S::Carte, "DATAEMI");
    r = nuova_riga(S::Carte);
    EXPECT_EQ(griglia(S::Carte)->focusedColumn(), fidelity);
    // Without a card code the issue date is left for the column beside it. With a code, two lines
    // further on, the same key ends the card and opens the next one.
    EXPECT_EQ(invio(S::Carte, r, emissione), std::pair(r, colonna(S::Carte, "DATAULT"))); // no code yet
    ASSERT_TRUE(cella(S::Carte, r, "CFIDELITY", QStringLiteral("VERDI01")));
    EXPECT_EQ(invio(S::Carte, r, fidelity), std::pair(r, emissione));
    EXPECT_EQ(invio(S::Carte, r, emissione), std::pair(r + 1, fidelity)); // a new card appended
    EXPECT_EQ(griglia(S::Carte)->rowCount(), r + 2);
    // From any other column tried, Enter goes to the code of the following card, which already
    // exists here, so no row is added.
    EXPECT_EQ(invio(S::Carte, r, colonna(S::Carte, "DOMICILIO")), std::pair(r + 1, fidelity));
    griglia(S::Carte)->goToRow(r + 1, colonna(S::Carte, "NOTE"));
    // Down on the last card has no row to go to. It stays there and returns to the code.
    press(griglia(S::Carte), Qt::Key_Down);
    EXPECT_EQ(griglia(S::Carte)->focusedColumn(), fidelity);
    EXPECT_EQ(griglia(S::Carte)->currentIndex().row(), r + 1);

    // Entering a grid's page: the grid has the focus on its first row and
    // column (the cards on the last card's code).
    auto *pagine = child<QTabWidget>(f, "PC_PAGINE");
    ASSERT_TRUE(pagine);
    const struct
    {
        S griglia;
        int riga, colonna;
    } pagine_griglie[] = {{S::Destinazioni, 0, 0}, {S::Note, 0, 0},   {S::Gruppi, 0, 0},
                          {S::Articoli, 0, 0},     {S::Classi, 0, 0}, {S::Carte, r + 1, fidelity}};
    for (const auto &p : pagine_griglie) {
        ui::WorkGrid *g = griglia(p.griglia);
        // At least two rows are needed: the cursor is put on the last one first, so that finding
        // it on the first shows that entering the page moved it.
        while (g->rowCount() < 2)
            nuova_riga(p.griglia);
        g->goToRow(g->rowCount() - 1, g->visibleColumnsInOrder().back());
        // The page is left and entered again, because the cursor is placed when a page is entered.
        // For a page already in front nothing would happen.
        pagine->setCurrentIndex(0);
        pagine->setCurrentWidget(g->parentWidget());
        pump();
        EXPECT_EQ(QApplication::focusWidget(), g) << g->objectName().toStdString();
        EXPECT_EQ(g->currentIndex().row(), p.riga) << g->objectName().toStdString();
        EXPECT_EQ(g->focusedColumn(), p.colonna) << g->objectName().toStdString();
    }
}

// The accounting page: the previous year netted on one side, the VAT totals
// of the year after in the right-hand column.
TEST_F(Clienti, PreviousYearAndVatProgressives)
{
    f->close();
    pump();
    // The working year is the company's, whatever the session says.
    Sessione_corrente().Anno_lavoro = 2019;
    auto ditta = [](const std::filesystem::path &cartella, int anno) {
        Table::OpenOptions o;
        // Zap empties the file and needs it to itself, so the table is opened for exclusive use.
        // The form was closed before for the same reason.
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
    {
        Tabella t{QStringLiteral("PIAPRO")}, catalogo{QStringLiteral("TABM2")};
        ASSERT_TRUE(Apri_archivi(false, {&t}, {}, catalogo, true, AreaDiLavoro::q(area->anni.at(0))));
        // Debit 1500 against credit 1200 in the year before. The page shows the difference on the
        // larger side only: 300,00 in debit, with the credit left empty.
        aggiungi(t, {{"PC_MMCC", 1101}, {"PC_SSSS", 42}, {"ANNO", 2024}, {"PC_DARE", 1500.0}, {"PC_AVERE", 1200.0}});
    }
    {
        // This year's progressives hold the account for another year only.
        Tabella t{QStringLiteral("PIAPRO")}, catalogo{QStringLiteral("TABM2")};
        ASSERT_TRUE(Apri_archivi(false, {&t}, {}, catalogo, true, AreaDiLavoro::q(area->anni.at(1))));
        // A trap: the account is there, but with another year. Looking it up by code alone would
        // show 80,00 in the current year's debit.
        aggiungi(t, {{"PC_MMCC", 1101}, {"PC_SSSS", 42}, {"ANNO", 2023}, {"PC_DARE", 80.0}});
    }
    {
        Table v;
        v.CreateNew(anno("PROCFIVA.DBF"));
        for (const char *c : {"ANNO", "MMCC", "SSSS"})
            v.CreateField(QString::fromLatin1(c), 'N', 4);
        v.CreateField(QStringLiteral("FATTURE"), 'N', 6);
        for (const char *c : {"IMPONIBILE", "NONIMPONI", "IVANOESPOS", "ESENTE", "IMPOSTA"})
            v.CreateField(QString::fromLatin1(c), 'N', 15, 2);
        v.CreateExec();
        v.Open(anno("PROCFIVA.DBF"));
        // The key joins three numbers of four characters each, right aligned: year, master,
        // sub-account. The sub-account 42 is preceded by two blanks in it.
        v.Index(anno("PROCFIVA.NTX"), QStringLiteral("STR(ANNO,4)+STR(MMCC,4)+STR(SSSS,4)"));
        v.AppendBlank();
        v.ReplaceDouble("ANNO", 2026);
        v.ReplaceDouble("MMCC", 1101);
        v.ReplaceDouble("SSSS", 42);
        v.ReplaceDouble("FATTURE", 2);
        v.ReplaceDouble("NONIMPONI", 310.5);
        v.Commit();
    }
    apri();
    digita("AE_SSSS", QStringLiteral("42"));
    ASSERT_TRUE(f->Record_caricato);
    auto pannello = [this](const char *nome) {
        auto *l = child<QLabel>(f, nome);
        return l ? l->text().trimmed() : QStringLiteral("<manca>");
    };
    // The names ending in P belong to the previous year and those ending in _S to the following
    // one, 2026. The current year has no movements, so its debit is empty and the total is the
    // 300,00 brought forward.
    const struct
    {
        const char *nome, *atteso;
    } casi[] = {{"PN_DASPRE", "2024"},     {"PN_D_DAREP", "300,00"},    {"PN_D_AVEREP", ""},
                {"PN_D_SALDOP", "300,00"}, {"PN_D_DAREC", ""},          {"PN_D_DARE", "300,00"},
                {"PN_D_SALDO", "300,00"},  {"PN_ANNOSUC", "ANNO 2026"}, {"PN_D_NONIMPONI_S", "310,50"},
                {"PN_D_FATTURE_S", "2"},   {"PN_D_NONIMPONI", ""},      {"PN_D_FATTURE_P", ""}};
    for (const auto &c : casi)
        EXPECT_EQ(pannello(c.nome), QString::fromLatin1(c.atteso)) << c.nome;
    EXPECT_FALSE(f->TB_DEL->isVisible()); // moved in another year: kept
    // The session is shared by the whole process, so the false year is taken out again.
    Sessione_corrente().Anno_lavoro = 0;
}

// A card code is one card: refused when another row has it or another
// customer owns it; the row's own stored card keeps it; a new code dates an
// undated card today.
TEST_F(Clienti, CardCodesAreUniqueAcrossCustomers)
{
    using S = Sottotabella_cliente;
    {
        Tabella car{QStringLiteral("CLICARD")};
        apriTabella(car, QStringLiteral("CLICARD"));
        // One card for each of the two customers. The loaded one is 42, so EDI001 is the card that
        // belongs to somebody else.
        aggiungi(car, {{"MMCC", 1101}, {"SSSS", 43}, {"NUMERO", 1}, {"CFIDELITY", "EDI001"}, {"TOTCAR", 10.0}});
        aggiungi(car, {{"MMCC", 1101}, {"SSSS", 42}, {"NUMERO", 1}, {"CFIDELITY", "BAR001"}, {"TOTCAR", 10.0}});
    }
    digita("AE_SSSS", QStringLiteral("42"));
    ASSERT_TRUE(f->Record_caricato);
    ASSERT_EQ(griglia(S::Carte)->rowCount(), 1);
    // Typed in lower case and accepted. It is recognised as the code this row already has, so
    // neither of the two checks stops it.
    EXPECT_TRUE(cella(S::Carte, 0, "CFIDELITY", QStringLiteral("bar001"))); // its own card
    int r = nuova_riga(S::Carte);
    EXPECT_FALSE(cella(S::Carte, r, "CFIDELITY", QStringLiteral("BAR001")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCard già selezionata"));
    // Not in the grid, so only the search in CLICARD can find it. The message names the owner with
    // the sub-account padded to four digits.
    EXPECT_FALSE(cella(S::Carte, r, "CFIDELITY", QStringLiteral("EDI001")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCard Fidelity già assegnata al Cliente\n\n1101 / 0043 "
                                       "Edilizia Monti"));
    // Finding the owner's name means reading another customer. The one on screen must not be
    // replaced by it.
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Bar Centrale")); // the shown customer stays
    EXPECT_TRUE(cella(S::Carte, r, "CFIDELITY", QStringLiteral("BAR002")));
    Tabella &c = f->Copia(S::Carte);
    c.Go(c.RecCount());
    EXPECT_EQ(c.GetTrimString("CFIDELITY"), QStringLiteral("BAR002"));
    // The issue date was empty and is set to today as soon as the code is accepted.
    EXPECT_EQ(c.GetDate("DATAEMI"), QDate::currentDate());
    // A changed code frees the old one for another row.
    EXPECT_TRUE(cella(S::Carte, 0, "CFIDELITY", QStringLiteral("BAR009")));
    r = nuova_riga(S::Carte);
    EXPECT_TRUE(cella(S::Carte, r, "CFIDELITY", QStringLiteral("BAR001")));

    // A new customer cannot take another customer's card either.
    f->TB_PULIZIAClick();
    // On a new entry there is no customer yet to compare the owner with, so each stored card
    // belongs to someone else.
    r = nuova_riga(S::Carte);
    EXPECT_FALSE(cella(S::Carte, r, "CFIDELITY", QStringLiteral("EDI001")));
}

// The packaging page shows the balances with their descriptions and takes
// no edits.
TEST_F(Clienti, PackagingBalancesAreShownReadOnly)
{
    {
        Tabella imb{QStringLiteral("IMBALLI")}, saldi{QStringLiteral("IMBCLI")};
        apriTabella(imb, QStringLiteral("IMBALLI"));
        apriTabella(saldi, QStringLiteral("IMBCLI"));
        aggiungi(imb, {{"CODICE", "PAL"}, {"IMBALLO", "Pallet EPAL"}});
        aggiungi(saldi, {{"MMCC", 1101}, {"SSSS", 42}, {"IMBALLO", "PAL"}, {"GIACENZA", 12}, {"GIAINI", 5}});
        // The balance of 43 has the same packaging code. Only one row may appear for 42, so the
        // customer must be part of the selection.
        aggiungi(saldi, {{"MMCC", 1101}, {"SSSS", 43}, {"IMBALLO", "PAL"}, {"GIACENZA", 3}, {"GIAINI", 3}});
    }
    digita("AE_SSSS", QStringLiteral("42"));
    ASSERT_TRUE(f->Record_caricato);
    ui::WorkGrid *g = f->DBG_IMB;
    ASSERT_EQ(g->rowCount(), 1);
    QAbstractItemModel *m = g->model();
    // The name is not in the balances. It is read from IMBALLI through the packaging code.
    EXPECT_EQ(m->index(0, g->columnByName(QStringLiteral("DBG_IMBDESCIMB"))).data().toString().trimmed(),
              QStringLiteral("Pallet EPAL"));
    EXPECT_EQ(m->index(0, g->columnByName(QStringLiteral("DBG_IMBGIACENZA"))).data().toString().trimmed(),
              QStringLiteral("12"));
    EXPECT_EQ(m->index(0, g->columnByName(QStringLiteral("DBG_IMBGIAINI"))).data().toString().trimmed(),
              QStringLiteral("5"));
    // The refusal comes from the model, so an edit is stopped even when it does not pass through
    // an editor.
    EXPECT_FALSE(m->setData(m->index(0, g->columnByName(QStringLiteral("DBG_IMBGIACENZA"))), 1, Qt::EditRole));
    g->setFocus();
    g->goToRow(0, 3);
    // Enter appends a row and Delete marks one in the other grids. In this one neither key may
    // have any effect.
    press(g, Qt::Key_Return);
    press(g, Qt::Key_Delete);
    EXPECT_EQ(g->rowCount(), 1);
    EXPECT_EQ(m->index(0, 0).data().toString().trimmed(), QStringLiteral("PAL"));
    f->TB_PULIZIAClick();
    EXPECT_EQ(g->rowCount(), 0);
}

// NOVALORI and NOLISTINO of the user's section lock the discounts and the
// price list.
TEST_F(Clienti, WarehouseSwitchesKeepTheirCaptions)
{
    QStringList testi;
    for (const QLabel *l : f->findChildren<QLabel *>())
        testi << l->text();
    EXPECT_TRUE(testi.contains(QStringLiteral("Articoli solo su Condizioni Vendita / Cliente EAN / Gestion imballi")));
}

// The negative check matters as much as the others: a caption covering both discounts together
// must not be there beside the separate ones.
TEST_F(Clienti, EachDiscountHasItsOwnCaption)
{
    QStringList testi;
    for (const QLabel *l : f->findChildren<QLabel *>())
        testi << l->text();
    EXPECT_TRUE(testi.contains(QStringLiteral("% Sconto n° 1")));
    EXPECT_TRUE(testi.contains(QStringLiteral("% Sconto n° 2")));
    EXPECT_FALSE(testi.contains(QStringLiteral("% Sconto n° 1 / n° 2")));
}

TEST_F(Clienti, UserSettingsLockValuesAndPriceList)
{
    // The settings are read when the form opens, so the form is closed, the file written and the
    // form opened again.
    f->close();
    pump();
    QDir().mkpath(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/GESCLI.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // ATTIVA holds what applies to everybody; the other sections are named after a user. Each of
    // the two users has one of the two locks, so a lock applied to the wrong one is noticed.
    ini.write("[ATTIVA]\r\nLISDEF=3\r\n[MARIO]\r\nNOVALORI=1\r\n[ANNA]\r\nNOLISTINO=1\r\n");
    ini.close();
    apri();
    EXPECT_EQ(combo("CB_LISTINO")->currentIndex(), 3);
    EXPECT_TRUE(combo("CB_LISTINO")->isEnabled());
    for (const char *n : {"AE_SCONTO_1", "AE_SCONTO_2", "AE_PROV_AGENT"})
        EXPECT_FALSE(child<QWidget>(f, n)->isEnabled()) << n;
    digita("AE_SSSS", QStringLiteral("42"));
    ASSERT_TRUE(f->Record_caricato);
    // Loading a customer enables the fields for a change. The user's lock has to hold against that
    // too.
    EXPECT_FALSE(child<QWidget>(f, "AE_SCONTO_1")->isEnabled());
    f->close();
    pump();
    // The user is changed while the form is closed. ANNA has the opposite lock, so the discounts
    // must be free again and the price list is the one disabled.
    Sessione_corrente().Codice_utente = QStringLiteral("ANNA");
    apri();
    EXPECT_FALSE(combo("CB_LISTINO")->isEnabled());
    EXPECT_TRUE(child<QWidget>(f, "AE_SCONTO_1")->isEnabled());
}

// A refusal that a second F10 cannot cure is said once, without the
// "Riprovare" box: a typed sub-account already taken (asked before the VAT
// checks and their questions) and a master whose 9999 sub-accounts are used.
TEST_F(Clienti, ARefusalRetryingCannotCureIsShownOnce)
{
    {
        Tabella cli{QStringLiteral("CLIENTI")};
        apriTabella(cli, QStringLiteral("CLIENTI"));
        cli.Go(2);
        // An existing record is locked before its fields are changed and released after the
        // Commit, so the form finds nothing held.
        cli.Rlock(2);
        cli.ReplaceString("COD_PARTIV", QStringLiteral("01234567897"));
        cli.Commit();
        cli.Unlock(0);
    }
    const QString preso = QStringLiteral("ATTENZIONE !\n\nIl codice selezionato già esiste");
    // 50 typed while free, with the VAT number of 43; another workstation
    // takes 50 meanwhile: the code is refused before the VAT questions.
    nuovo_italiano(QStringLiteral("Ferramenta Rossi srl"), QStringLiteral("01234567897"));
    digita("AE_SSSS", QStringLiteral("50"));
    // The focus goes to a field of the customer before the code is taken, so that it can be
    // checked afterwards that the refusal did not move it.
    focusOn(child<QWidget>(f, "ED_RAG_SOC"));
    ASSERT_FALSE(f->Record_caricato);
    {
        Tabella cli{QStringLiteral("CLIENTI")};
        apriTabella(cli, QStringLiteral("CLIENTI"));
        aggiungi(cli, {{"MMCC", 1101}, {"SSSS", 50}, {"RAG_SOC", "Altra postazione"}});
    }
    servizi.prompts.calls.clear();
    EXPECT_FALSE(f->TB_CONFClick());
    // The whole list is compared, so there was one message only. The VAT number also belongs to
    // customer 43, and a question about that would appear here if the code were checked too late.
    EXPECT_EQ(messaggi(), QStringList{preso});
    EXPECT_EQ(f->focusWidget(), child<QWidget>(f, "ED_RAG_SOC")); // the focus stays where it was

    // The counter record held by another workstation: refused at once, no
    // lock window, nothing written.
    {
        // Stands in for the window shown while a lock is awaited and counts how often it is shown.
        // The count must stay at zero.
        struct Finestra_contata : Finestra_blocco
        {
            int *mostrata;
            explicit Finestra_contata(int *m) : mostrata(m) {}
            void Imposta_righe(const QStringList &) override {}
            bool Mostra() override { return ++*mostrata, true; }
            bool Attendi(int) override { return true; }
        };
        int mostrata = 0;
        Ganci_lib().finestra_blocco = [&mostrata] { return std::make_unique<Finestra_contata>(&mostrata); };
        Tabella altra{QStringLiteral("TAB_AUT")};
        apriTabella(altra, QStringLiteral("TAB_AUT"));
        // A lock taken through another handle counts as another workstation's, even within the
        // same process.
        ASSERT_TRUE(altra.Rlock(1));
        nuovo_italiano(QStringLiteral("Mobilificio Neri"), QStringLiteral("07643520567"));
        servizi.prompts.calls.clear();
        EXPECT_FALSE(f->TB_CONFClick());
        EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE !\n\nTabella Automatismi non disponibile")});
        EXPECT_EQ(mostrata, 0);
        altra.Unlock(0);
        // The hook refers to a local counter, so it is removed before the block ends.
        Ganci_lib().finestra_blocco = nullptr;
    }

    // Every sub-account up to 9999 given: the limit, once.
    {
        Tabella aut{QStringLiteral("TAB_AUT")};
        apriTabella(aut, QStringLiteral("TAB_AUT"));
        aut.Go(1);
        aut.Rlock(1);
        // At 9999 the counter has no next number of four digits. Gaps further down are not
        // searched: the limit is reached although few customers exist.
        aut.ReplaceDouble("AU_PROMCC1", 9999);
        aut.Commit();
        aut.Unlock(0);
    }
    nuovo_italiano(QStringLiteral("Colorificio Verdi"), QStringLiteral("07643520567"));
    servizi.prompts.calls.clear();
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE !\n\nSuperato il limite di 9999 sottoconti.\n"
                                                     "Impossibile inserire Clienti con il MMCC selezionato")});
    Table cli;
    cli.Open(anno("CLIENTI.DBF"));
    uint32_t vivi = 0;
    for (cli.GoTop(); !cli.Eof(); cli.Skip())
        vivi += !cli.IsDeleted();
    // 42, 43 and the 50 added by the other workstation. None of the three refused saves left a
    // customer behind.
    EXPECT_EQ(vivi, 3u);
}

// F2 goes to the card code; a typed card code loads its customer, or says
// why it cannot; Enter leaves some fields for the next one of the data.
TEST_F(Clienti, FidelityCardCodeFindsTheCustomerAndEnterRouting)
{
    {
        Tabella carte{QStringLiteral("CLICARD")};
        apriTabella(carte, QStringLiteral("CLICARD"));
        aggiungi(carte, {{"MMCC", 1101}, {"SSSS", 43}, {"NUMERO", 1}, {"CFIDELITY", "FID0001"}});
        // A card whose customer does not exist and, in the next row, a card with no customer at
        // all. They get different messages: the first is told with the code it points to, the
        // second counts as a card that does not exist.
        aggiungi(carte, {{"MMCC", 1101}, {"SSSS", 77}, {"NUMERO", 2}, {"CFIDELITY", "FID0077"}});
        aggiungi(carte, {{"NUMERO", 3}, {"CFIDELITY", "FIDSENZA"}});
        Tabella piacon{QStringLiteral("PIACON")};
        apriTabella(piacon, QStringLiteral("PIACON"));
        aggiungi(piacon, {{"PC_MMCC", 1101}, {"PC_SSSS", 43}, {"PC_DESCRIZ", "Edilizia Monti"}});
    }
    ASSERT_TRUE(f->ED_CFIDELITY);
    EXPECT_EQ(f->PN_FIDELITY->objectName(), QStringLiteral("PN_FIDELITY"));
    focusOn(child<QWidget>(f, "ED_RAG_SOC"));
    press(child<QWidget>(f, "ED_RAG_SOC"), Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), f->ED_CFIDELITY);

    const struct
    {
        const char *codice, *messaggio;
    } rifiuti[] = {
        {"NESSUNA", "ATTENZIONE ! Card Fidelity inesistente."},
        {"fidsenza", "ATTENZIONE ! Card Fidelity inesistente."},
        {"FID0077", "ATTENZIONE !\n\nCard Fidelity n° FID0077\n\nCodice Cliente associato : 1101 / 0077\n\n"
                    "Cliente inesistente in tabella."},
    };
    for (const auto &r : rifiuti) {
        servizi.prompts.calls.clear();
        // Leaving the field starts the search. After a refusal the field is emptied, so the next
        // code starts clean and the wrong one is not sought again.
        digita("ED_CFIDELITY", QString::fromLatin1(r.codice));
        EXPECT_EQ(messaggi(), QStringList{QString::fromUtf8(r.messaggio)}) << r.codice;
        EXPECT_EQ(testo(f, "ED_CFIDELITY"), QString()) << r.codice;
        EXPECT_FALSE(f->Record_caricato) << r.codice;
    }
    servizi.prompts.calls.clear();
    // In lower case, and found all the same. The card leads to customer 43, which is loaded as if
    // its code had been typed.
    digita("ED_CFIDELITY", QStringLiteral("fid0001"));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "AE_SSSS"), QStringLiteral("43"));
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Edilizia Monti"));
    // No card code over a loaded customer; the reset gives the panel back.
    EXPECT_FALSE(f->ED_CFIDELITY->isEnabled());

    f->TB_PULIZIAClick();
    EXPECT_TRUE(f->ED_CFIDELITY->isEnabled());
    const struct
    {
        const char *da, *a;
    } salti[] = {{"AE_COD_REG", "ED_RAG_SOC"},
                 {"ED_CORTESEPR", "ED_BANCAAPPO"},
                 {"ED_INDICEPA", "ED_DESTI_CONS"},
                 {"AE_SPESE_CLI", "CB_COD_ALLEGA"}};
    for (const auto &x : salti) {
        QWidget *da = child<QWidget>(f, x.da), *a = child<QWidget>(f, x.a);
        ASSERT_TRUE(da && a) << x.da << " " << x.a;
        // Opens the page that holds the starting field, whichever tab widget it is in. On a hidden
        // page the field could not take the focus and the key would go elsewhere.
        for (QTabWidget *pagine : f->findChildren<QTabWidget *>())
            for (int i = 0; i < pagine->count(); ++i)
                if (pagine->widget(i)->isAncestorOf(da))
                    pagine->setCurrentIndex(i);
        focusOn(da);
        // Checked before the key is pressed: if the starting field does not have the focus, where
        // Enter leads says nothing.
        ASSERT_EQ(QApplication::focusWidget(), da) << x.da;
        press(da, Qt::Key_Return);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), a) << x.da;
    }
}

// The price list a new customer is proposed and stored: none without
// GESCLI.ini; with the file, LISDEF (1 when missing or outside 1..30).
TEST_F(Clienti, DefaultPriceListFollowsTheSettingsFile)
{
    const QString percorso =
        QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/GESCLI.ini"));
    // The combo's index is the number of the price list, and 0 stands for none. A file without
    // LISDEF, or with 31, gives list 1, while no file at all gives 0: the two situations are kept
    // apart.
    const struct
    {
        const char *ini; // null: no file
        int listino;
    } casi[] = {{nullptr, 0},
                {"[ATTIVA]\r\nALTRO=2\r\n", 1},
                {"[ATTIVA]\r\nLISDEF=3\r\n", 3},
                {"[ATTIVA]\r\nLISDEF=31\r\n", 1}};
    int sottoconto = 44;
    for (const auto &c : casi) {
        // The file is changed while the form is closed, because the form takes the default when it
        // opens.
        f->close();
        pump();
        QFile::remove(percorso);
        if (c.ini) {
            QDir().mkpath(QFileInfo(percorso).path());
            QFile ini(percorso);
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(c.ini);
        }
        apri();
        EXPECT_EQ(combo("CB_LISTINO")->currentIndex(), c.listino) << (c.ini ? c.ini : "nessun file");
        digita("ED_RAG_SOC", QStringLiteral("Cliente listino %1").arg(c.listino));
        servizi.prompts.answers.push_back(ui::IDYES); // no VAT number nor fiscal code: confirmed
        ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
        Table cli;
        cli.Open(anno("CLIENTI.DBF"));
        cli.Go(cli.RecCount());
        // Each round saves one customer, so the expected number rises by one: 44, 45, 46, 47. The
        // increment happens after the comparison.
        EXPECT_EQ(cli.GetLong("SSSS"), sottoconto++);
        EXPECT_EQ(cli.GetLong("LISTINO"), c.listino) << (c.ini ? c.ini : "nessun file");
    }
}

// The notes print and the turnover page with its print.
TEST_F(Clienti, NotesAndTurnoverPrints)
{
    // Takes the place of the print preview: it counts the previews and gives the text of the last
    // one. It has to exist before the first print.
    StampaPdf pdf(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("note.pdf")));
    {
        Tabella d{QStringLiteral("DITTA")};
        apriTabella(d, QStringLiteral("DITTA"));
        d.GoTop();
        // The company's record is changed if there is one and added if the table is empty, so the
        // print finds its heading either way.
        if (d.Eof())
            d.AppendBlank();
        d.ReplaceString("DI_RAGIONE", QStringLiteral("Ferramenta Rossi"));
        d.ReplaceString("DI_INDIRIZ", QStringLiteral("Via Emilia 5"));
        d.ReplaceString("DI_CAPCITT", QStringLiteral("40100 Bologna"));
        d.ReplaceString("DI_PARTITA", QStringLiteral("01234567897"));
        d.Commit();
    }
    digita("AE_SSSS", QStringLiteral("42"));
    ASSERT_TRUE(f->Record_caricato);
    // The print button belongs to the notes page.
    EXPECT_FALSE(f->TB_STAMPA->isVisible());
    auto *pagine = child<QTabWidget>(f, "PC_PAGINE");
    ASSERT_TRUE(pagine);
    pagine->setCurrentWidget(griglia(Sottotabella_cliente::Note)->parentWidget());
    EXPECT_TRUE(f->TB_STAMPA->isVisible());
    int r = nuova_riga(Sottotabella_cliente::Note);
    EXPECT_TRUE(cella(Sottotabella_cliente::Note, r, "NOTE", QStringLiteral("Chiuso il lunedì")));
    // A line marked for deletion is still a line of the notes until the save.
    r = nuova_riga(Sottotabella_cliente::Note);
    EXPECT_TRUE(cella(Sottotabella_cliente::Note, r, "NOTE", QStringLiteral("Ferie in agosto")));
    griglia(Sottotabella_cliente::Note)->goToRow(r, 0);
    // The row is marked in the work copy and nothing has been saved yet. The print reads the notes
    // as they stand on screen.
    press(griglia(Sottotabella_cliente::Note), Qt::Key_Delete);
    f->TB_STAMPANOTEClick();
    ASSERT_EQ(pdf.anteprime, 1);
    QString t = pdf.testo();
    EXPECT_TRUE(t.contains(QStringLiteral("SCHEDA NOTE CLIENTE"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Bar Centrale")));
    EXPECT_TRUE(t.contains(QStringLiteral("1101/42"))) << t.toStdString();
    for (const char *ditta : {"Ferramenta Rossi", "Via Emilia 5", "40100 Bologna", "01234567897"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(ditta))) << ditta;
    EXPECT_TRUE(t.contains(QStringLiteral("Chiuso il lunedì")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ferie in agosto")));

    // The template of the models area, its personal copy first.
    QTemporaryDir modelli;
    // The folder of the templates belongs to the session and is put back at the end of the test.
    const QString prima = Sessione_corrente().Area_modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    // Within this test the name now means this function and no longer the fixture's helper that
    // fills in a field. It writes a small template whose title tells which file the print has
    // used.
    auto scrivi = [&modelli](const QString &nome, const char *titolo) {
        QFile m(QDir(modelli.path()).filePath(nome));
        ASSERT_TRUE(m.open(QIODevice::WriteOnly));
        m.write(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<report version=\"1\" title=\"n\" pipeline=\"PP_NOTE\">\n"
                           " <page width=\"210\" height=\"297\" orientation=\"portrait\"/>\n"
                           " <band kind=\"title\" height=\"20\">\n"
                           "  <label name=\"LB_T\" x=\"0\" y=\"0\" w=\"100\" h=\"6\"><text>") +
                titolo +
                "</text></label>\n"
                "  <field name=\"DB_R\" x=\"0\" y=\"7\" w=\"100\" h=\"6\" pipeline=\"PP_CLIENTI\" "
                "field=\"RAG_SOC\"/>\n"
                " </band>\n"
                " <band kind=\"detail\" height=\"6\">\n"
                "  <field name=\"DB_N\" x=\"0\" y=\"0\" w=\"100\" h=\"5\" pipeline=\"PP_NOTE\" field=\"NOTE\"/>\n"
                " </band>\n"
                "</report>\n");
    };
    const QString nome = QStringLiteral("Clienti - Lista Note Cliente.RTM");
    // With a template in the folder the built-in layout is no longer used, so its heading must be
    // gone while customer and notes are still printed.
    scrivi(nome, "MODELLO NOTE");
    f->TB_STAMPANOTEClick();
    ASSERT_EQ(pdf.anteprime, 2);
    t = pdf.testo();
    EXPECT_TRUE(t.contains(QStringLiteral("MODELLO NOTE"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("SCHEDA NOTE CLIENTE")));
    EXPECT_TRUE(t.contains(QStringLiteral("Bar Centrale")));
    EXPECT_TRUE(t.contains(QStringLiteral("Chiuso il lunedì")));
    // Both files are now present. The one with the prefix PER_ wins, so a customised copy is not
    // affected when the standard template is replaced.
    scrivi(QStringLiteral("PER_") + nome, "NOTE PERSONALI");
    f->TB_STAMPANOTEClick();
    ASSERT_EQ(pdf.anteprime, 3);
    EXPECT_TRUE(pdf.testo().contains(QStringLiteral("NOTE PERSONALI")));
    Sessione_corrente().Area_modelli = prima;
}

TEST_F(Clienti, TurnoverPageSeriesAndAverage)
{
    f->close();
    pump();
    {
        Tabella d{QStringLiteral("DITTA")}, fat{QStringLiteral("CLSTOFAT")};
        apriTabella(d, QStringLiteral("DITTA"));
        d.GoTop();
        if (d.Eof())
            d.AppendBlank();
        d.ReplaceLong("DI_ANNOLAV", 2025);
        // The six rows count back from the year in which the period closes and not from the
        // working year: row 1 is 2026, row 2 is 2025 and row 6 is 2021.
        d.ReplaceDate("DI_DATAFLA", QDate(2026, 3, 31)); // a year closing in 2026
        d.Commit();
        apriTabella(fat, QStringLiteral("CLSTOFAT"));
        aggiungi(fat, {{"MMCC", 1101},
                       {"SSSS", 42},
                       {"ANNO", 2025},
                       {"MAR_1", 100.0},
                       {"MAR_2", 50.0},
                       {"GIU_1", 1050.0},
                       {"TOT_1", 1150.0},
                       {"TOT_2", 50.0},
                       {"TOTPUNTI", 12.5},
                       {"DATA_U_FAT", QDate(2025, 6, 30)}});
        aggiungi(fat, {{"MMCC", 1101}, {"SSSS", 42}, {"ANNO", 2023}, {"APR_2", 80.0}, {"TOT_2", 80.0}});
        // An amount of eight digits checks that the columns of the print are wide enough and that
        // thousands are separated.
        aggiungi(fat, {{"MMCC", 1101}, {"SSSS", 42}, {"ANNO", 2022}, {"GEN_1", 12345678.9}, {"TOT_1", 12345678.9}});
        Tabella cli{QStringLiteral("CLIENTI")};
        apriTabella(cli, QStringLiteral("CLIENTI"));
        cli.Go(1);
        cli.ReplaceString("INDIRIZZO", QStringLiteral("Via Roma 3"));
        cli.ReplaceString("COD_PARTIV", QStringLiteral("01234567897"));
        cli.ReplaceString("EMAIL", QStringLiteral("bar@centrale.it"));
        cli.Commit();
    }
    apri();
    auto pannello = [this](const QString &nome) {
        auto *l = f->findChild<QLabel *>(nome);
        return l ? l->text().trimmed() : QStringLiteral("<manca>");
    };
    EXPECT_EQ(pannello(QStringLiteral("PN_ANNO_1")), QStringLiteral("2026"));
    EXPECT_EQ(pannello(QStringLiteral("PN_ANNO_6")), QStringLiteral("2021"));
    digita("AE_SSSS", QStringLiteral("42"));
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(f->PN_FATTURATI->text(), QStringLiteral("Totale"));
    // 2025 is row 2: March 100 + 50, June 1050; the average 1200 / 12.
    const struct
    {
        const char *nome, *atteso;
    } totale[] = {{"PN_D_MAR_2", "150,00"}, {"PN_D_GIU_2", "1.050,00"}, {"PN_D_TOT_2", "1.200,00"},
                  {"PN_D_MED_2", "100,00"}, {"PN_D_PUN_2", "12,5"},     {"PN_D_DF_2", "30.06.2025"},
                  {"PN_D_DO_2", ""},        {"PN_D_TOT_1", ""},         {"PN_D_APR_4", "80,00"},
                  {"PN_D_TOT_3", ""}};
    for (const auto &c : totale)
        EXPECT_EQ(pannello(QString::fromLatin1(c.nome)), QString::fromLatin1(c.atteso)) << c.nome;
    // Each click on the heading moves to the next view: Totale, Fatturato 1, Fatturato 2 and back
    // to Totale. The figures of each view are checked after the click that leads to it.
    f->PN_FATTURATIClick();
    EXPECT_EQ(f->PN_FATTURATI->text(), QStringLiteral("Fatturato 1"));
    EXPECT_EQ(pannello(QStringLiteral("PN_D_MAR_2")), QStringLiteral("100,00"));
    EXPECT_EQ(pannello(QStringLiteral("PN_D_APR_4")), QString()); // series 2 only
    f->PN_FATTURATIClick();
    EXPECT_EQ(f->PN_FATTURATI->text(), QStringLiteral("Fatturato 2"));
    EXPECT_EQ(pannello(QStringLiteral("PN_D_MAR_2")), QStringLiteral("50,00"));
    EXPECT_EQ(pannello(QStringLiteral("PN_D_APR_4")), QStringLiteral("80,00"));
    {
        // A key typed while the years are read is lost.
        QLineEdit battuta;
        battuta.show();
        // The key is already queued when the click starts reading the years. It must be thrown
        // away, not delivered afterwards to whatever has the focus.
        QCoreApplication::postEvent(&battuta,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        f->PN_FATTURATIClick();
        QCoreApplication::processEvents();
        EXPECT_EQ(battuta.text(), QString());
    }
    // Showing the small field above made it the active window. The form is made active again
    // before its toolbar and focus are checked.
    showActive(f);
    EXPECT_EQ(f->PN_FATTURATI->text(), QStringLiteral("Totale"));

    StampaPdf pdf(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("fatturato.pdf")));
    auto *pagine = child<QTabWidget>(f, "PC_PAGINE");
    ASSERT_TRUE(pagine);
    EXPECT_FALSE(f->TB_STAMPA->isVisible());
    // Climbs from the heading to the page that contains it and brings that page to the front.
    for (QWidget *w = f->PN_FATTURATI; w; w = w->parentWidget())
        if (pagine->indexOf(w) >= 0)
            pagine->setCurrentWidget(w);
    EXPECT_TRUE(f->TB_STAMPA->isVisible());
    EXPECT_EQ(f->TB_STAMPA->toolTip(), QStringLiteral("Stampa la pagina dei fatturati"));
    f->TB_STAMPANOTEClick();
    ASSERT_EQ(pdf.anteprime, 1);
    const QString t = pdf.testo();
    EXPECT_TRUE(t.contains(QStringLiteral("SCHEDA FATTURATO CLIENTE"))) << t.toStdString();
    // One line of labels per year, the year first.
    const auto riga_anno = [&t](const char *anno) {
        for (const QString &l : t.split(QLatin1Char('\n')))
            if (l.trimmed().startsWith(QLatin1String(anno)))
                return l;
        return QString();
    };
    EXPECT_TRUE(riga_anno("2025").contains(QStringLiteral("1.200,00"))) << t.toStdString();
    // 12345678.90 / 12 = 1028806.575, printed as 1.028.806,58. It must be at the end of the line,
    // where the average has its column.
    EXPECT_TRUE(riga_anno("2022").endsWith(QStringLiteral("1.028.806,58"))) << t.toStdString();
    // A year without turnover is still printed, with its number and nothing after it.
    EXPECT_EQ(riga_anno("2021").trimmed(), QStringLiteral("2021"));
    EXPECT_TRUE(t.contains(QStringLiteral("1.200,00")));
    // 2022: January and the year in full, the average 12345678,90 / 12.
    EXPECT_EQ(t.count(QStringLiteral("12.345.678,90")), 2) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("1.028.806,58"))) << t.toStdString();
    // The customer's box of the notes print.
    for (const char *riquadro : {"Indirizzo", "Via Roma 3", "1101/42", "Partita Iva", "01234567897", "Email",
                                 "bar@centrale.it", "Tel. Ufficio"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(riquadro))) << riquadro;
    // On its page the heading hands the focus to AE_XFATTURATI, with a
    // customer or without.
    auto pagina_fatturato = [&] {
        for (QWidget *w = f->PN_FATTURATI; w; w = w->parentWidget())
            if (pagine->indexOf(w) >= 0)
                pagine->setCurrentWidget(w);
    };
    // The case without a customer comes second, because the reset empties the form. The page is
    // chosen again after it, as the reset does not leave the turnover page in front.
    for (bool caricato : {true, false}) {
        if (!caricato) {
            f->TB_PULIZIAClick();
            pagina_fatturato();
        }
        ASSERT_EQ(f->Record_caricato, caricato);
        f->PN_FATTURATI->setFocus();
        f->PN_FATTURATIClick();
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("AE_XFATTURATI")) << caricato;
    }
    digita("AE_SSSS", QStringLiteral("42"));
    pagina_fatturato();
    pagine->setCurrentIndex(0);
    EXPECT_FALSE(f->TB_STAMPA->isVisible());
    EXPECT_EQ(f->TB_STAMPA->toolTip(), QStringLiteral("Stampa le Note del Cliente"));
    // Looks at the print made earlier in the test, when the view was Totale, and not at what the
    // form shows now.
    EXPECT_TRUE(t.contains(QStringLiteral("Tipo Fatturato : Totale")));
}

// The guided search offers each match in turn; a supplier's data start a
// new customer.
TEST_F(Clienti, GuidedSearchAndSupplierImport)
{
    {
        Tabella cli{QStringLiteral("CLIENTI")};
        apriTabella(cli, QStringLiteral("CLIENTI"));
        cli.SetOrder(1);
        // The index key is made of master and sub-account in four characters each, so 43 is
        // preceded by two blanks.
        ASSERT_TRUE(cli.Seek(QStringLiteral("1101  43")));
        cli.ReplaceString("NOTE2", QStringLiteral("cantiere di via Emilia"));
        cli.ReplaceString("INDIRIZZO", QStringLiteral("Via Roma 1"));
        cli.Commit();
    }
    // Found only in the notes; then passed over: the end.
    digita("ED_RAG_SOC", QStringLiteral("emilia"));
    // The number is the button pressed in the window that offers a match. 3 takes the customer and
    // loads it; further down, 1 goes on to the next match and 0 stands for the window closed
    // without a button.
    servizi.prompts.answers.push_back(3);
    f->TB_RICERCAClick();
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Edilizia Monti"));
    const QStringList offerti = messaggi().filter(QStringLiteral("CLIENTE :"));
    ASSERT_EQ(offerti.size(), 1) << messaggi().join('|').toStdString();
    EXPECT_TRUE(offerti.at(0).startsWith(QStringLiteral("CLIENTE :\n\n1101/43 Edilizia Monti\n")));
    EXPECT_TRUE(offerti.at(0).endsWith(QStringLiteral("\n\ncantiere di via Emilia")));
    // Across two fields ("Monti" + "Via Roma"): offered, passed over.
    f->TB_PULIZIAClick();
    // Typed in lower case and without blanks. "Edilizia Monti" followed by "Via Roma 1" contains
    // "montivia" only if the fields are joined and blanks and capitals are ignored.
    digita("ED_RAG_SOC", QStringLiteral("montivia"));
    servizi.prompts.answers.push_back(1);
    {
        // A key typed while the customers are scanned is lost.
        QLineEdit battuta;
        battuta.show();
        QCoreApplication::postEvent(&battuta,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        f->TB_RICERCAClick();
        QCoreApplication::processEvents();
        EXPECT_EQ(battuta.text(), QString());
    }
    showActive(f);
    EXPECT_EQ(ultimo(), QStringLiteral("Fine Ricerca"));
    // With the only match passed over, the search ends and the form is reset: the text searched
    // for must not stay behind as the name of a new customer.
    EXPECT_FALSE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QString());
    // The last match's window closed without a button: no "Fine Ricerca",
    // the form is reset all the same.
    digita("ED_RAG_SOC", QStringLiteral("montivia"));
    servizi.prompts.answers.push_back(0);
    f->TB_RICERCAClick();
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("CLIENTE :"))) << ultimo().toStdString();
    EXPECT_FALSE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QString());

    {
        Tabella forn{QStringLiteral("FORNITOR")};
        apriTabella(forn, QStringLiteral("FORNITOR"));
        aggiungi(forn, {{"MMCC", 4001},
                        {"SSSS", 1},
                        {"RAG_SOC", "Colorificio Verdi spa"},
                        {"LOCALITA", "Modena"},
                        {"COD_PARTIV", "01234567897"},
                        {"PERSONA_FG", "G"}});
    }
    // Replaces the selection of a supplier and returns the record number of the first one.
    Ganci_lib().liste.fornitori = [](Tabella &t) {
        t.GoTop();
        return int(t.RecNo());
    };
    auto *pagine = child<QTabWidget>(f, "PC_PAGINE");
    ASSERT_TRUE(pagine);
    // Starts from another page, so that being on the first page afterwards is an effect of the
    // import.
    pagine->setCurrentIndex(2);
    f->TB_INSFORClick();
    EXPECT_EQ(pagine->currentIndex(), 0);
    EXPECT_FALSE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Colorificio Verdi spa"));
    EXPECT_EQ(testo(f, "ED_LOCALITA"), QStringLiteral("Modena"));
    EXPECT_EQ(combo("CB_PERSONA_FG")->currentText(), QStringLiteral("Giuridica"));
    // The supplier's field is empty, so nothing is selected. A default taken over from the new
    // entry would claim something that the supplier's record does not say.
    EXPECT_EQ(combo("CB_COD_ALLEGA")->currentIndex(), -1); // empty in the supplier
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table cli;
    cli.Open(anno("CLIENTI.DBF"));
    ASSERT_EQ(cli.RecCount(), 3u);
    cli.Go(3);
    EXPECT_EQ(cli.GetTrimString("RAG_SOC"), QStringLiteral("Colorificio Verdi spa"));
    // The imported customer is numbered like any other. Neither the master nor the sub-account of
    // the supplier is kept.
    EXPECT_EQ(cli.GetLong("SSSS"), 44);
}

// The article-condition tools: codes from the clipboard (a code, a barcode,
// extra cells ignored; a known code updated with its discount 2 kept), the
// update from the customer's price list and one discount on every row.
TEST_F(Clienti, ArticleConditionTools)
{
    using S = Sottotabella_cliente;
    {
        Tabella art{QStringLiteral("ARTICOLI")};
        apriTabella(art, QStringLiteral("ARTICOLI"));
        art.SetOrder(1);
        ASSERT_TRUE(art.Seek(QStringLiteral("PEN001")));
        art.ReplaceDouble("PREZZO_1", 4.5);
        art.ReplaceDouble("SCONTOL_1", 10);
        art.ReplaceDouble("PROV_1", 3);
        art.ReplaceDouble("PREZZO_3", 4.2);
        art.Commit();
        aggiungi(
            art,
            {{"CODICE", "VER002"}, {"DESC", "Vernice bianca 1 l"}, {"CODICEBAR", "8001234567897"}, {"PREZZO_1", 12.0}});
    }
    nuovo_italiano(QStringLiteral("Colori Bianchi"), QStringLiteral("04123567895"));
    int r = nuova_riga(S::Articoli);
    EXPECT_TRUE(cella(S::Articoli, r, "ARTICOLO", QStringLiteral("PEN001")));
    EXPECT_TRUE(cella(S::Articoli, r, "SCONTO2", QStringLiteral("5")));
    // A price of 1 is typed so that the update from the article can be seen: it must become 4.5,
    // while the second discount of 5 stays.
    EXPECT_TRUE(cella(S::Articoli, r, "PREZZO", QStringLiteral("1")));

    // The last line has no line break: not read.
    QApplication::clipboard()->setText(QStringLiteral("pen001\tx\ty\r\n\r\nNONESISTE\r\n8001234567897\r\nPEN001"));
    {
        // From a form that is not the active one: nothing.
        QWidget altra;
        showActive(&altra);
        // The count of the messages is taken before the click and must be the same after it: from
        // another window there is no question either.
        const qsizetype detti = messaggi().size();
        f->TB_PRELEVAClick();
        EXPECT_EQ(messaggi().size(), detti);
        EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
    }
    showActive(f);
    servizi.prompts.answers.push_back(ui::IDYES);
    f->TB_PRELEVAClick();
    // One new row, the article found by its barcode, and one updated, PEN001 typed in lower case.
    // The blank line and the unknown code add nothing to either number.
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nArticoli nuovi : 1\nArticoli aggiornati : 1\n\nOperazione "
                                       "terminata."));
    // The clipboard is emptied once its codes have been taken, so a second click cannot import
    // them again.
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    Tabella &c = f->Copia(S::Articoli);
    ASSERT_EQ(c.RecCount(), 2u);
    c.Go(1);
    EXPECT_DOUBLE_EQ(c.GetDouble("PREZZO"), 4.5);
    EXPECT_DOUBLE_EQ(c.GetDouble("SCONTO1"), 10);
    EXPECT_DOUBLE_EQ(c.GetDouble("PROVVI"), 3);
    EXPECT_DOUBLE_EQ(c.GetDouble("SCONTO2"), 5);
    c.Go(2);
    EXPECT_EQ(c.GetTrimString("ARTICOLO"), QStringLiteral("VER002"));
    EXPECT_EQ(c.GetTrimString("DESC"), QStringLiteral("Vernice bianca 1 l"));
    EXPECT_DOUBLE_EQ(c.GetDouble("PREZZO"), 12);
    EXPECT_EQ(griglia(S::Articoli)->rowCount(), 2);

    // Price list 3: its price, nothing else in it. An Esc asks to leave (No:
    // the loop goes on) while panel 1 tells how; both texts come back after.
    combo("CB_LISTINO")->setCurrentIndex(3);
    const QString stato0 = f->SB_INFO->panelText(0), stato1 = f->SB_INFO->panelText(1);
    QString durante;
    // Yes starts the update and No answers the question that Esc raises. The order of the answers
    // is the order of the questions.
    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    // Posts Esc as soon as the first question appears, so the key is already waiting when the loop
    // over the rows begins. The second question is caught while it is open, together with the
    // texts of the status bar at that moment.
    servizi.prompts.onCall = [this, &durante](const ui::PromptCall &p) {
        if (p.text.startsWith(QStringLiteral("ATTENZIONE !\n\nAggiornamento listino")))
            QApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        else if (p.text.contains(QStringLiteral("abbandonare")))
            durante = p.caption + QLatin1Char('|') + p.text + QLatin1Char('|') + f->SB_INFO->panelText(1) +
                      QLatin1Char('|') + f->SB_INFO->simpleText();
    };
    f->TB_AGGIORNAClick();
    // The hook captures a local by reference, so it is cleared as soon as the update has ended.
    servizi.prompts.onCall = {};
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nArticoli aggiornati : 2\n\nOperazione terminata."));
    EXPECT_EQ(durante.section(QLatin1Char('|'), 0, 2),
              QStringLiteral(" Aggiornamento codici |ATTENZIONE ! Si vuole abbandonare ?| ESC per abbandonare"));
    // The first row: no row counted yet.
    EXPECT_EQ(durante.section(QLatin1Char('|'), 3), QStringLiteral(" Aggiorna linea n° 0 in corso ... "));
    EXPECT_EQ(f->SB_INFO->panelText(0), stato0);
    EXPECT_EQ(f->SB_INFO->panelText(1), stato1);
    c.Go(1);
    EXPECT_DOUBLE_EQ(c.GetDouble("PREZZO"), 4.2);
    // Price list 3 gives a price and no discount. The discount of 10 from the earlier list goes:
    // the row takes over the new list as a whole.
    EXPECT_DOUBLE_EQ(c.GetDouble("SCONTO1"), 0);

    // Repeat: only from a discount column.
    ui::WorkGrid *g = griglia(S::Articoli);
    g->setFocus();
    // The column under the cursor decides which discount is repeated. On the price there is none,
    // so the tool only explains where to stand.
    g->goToRow(0, g->columnByName(QStringLiteral("DBG_CVAPREZZO")));
    f->TB_RIPETEClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nPosizionarsi su una casella della colonna sconti per il valore "
                                       "da replicare."));
    g->goToRow(0, g->columnByName(QStringLiteral("DBG_CVASCONTO2")));
    servizi.prompts.answers.push_back(ui::IDYES);
    f->TB_RIPETEClick();
    // The last message is the outcome, so the question is the one before it. It names the value
    // and the column taken from the cursor: 5,00 from discount 2.
    EXPECT_EQ(messaggi().at(messaggi().size() - 2),
              QStringLiteral("ATTENZIONE !\n\nAggiornamento Sconto 5,00% su sconto n° 2.\n\nConfermi ?"));
    c.Go(2);
    EXPECT_DOUBLE_EQ(c.GetDouble("SCONTO2"), 5);
}

// The clipboard takes an additional code too, and LF-only lines; every tool
// refused (an empty clipboard, a No) leaves the grid on its first row.
TEST_F(Clienti, ConditionToolsTakeAdditionalCodesAndRefusalsGoToTheFirstRow)
{
    using S = Sottotabella_cliente;
    {
        Tabella art{QStringLiteral("ARTICOLI")}, agg{QStringLiteral("ARTAGG")};
        apriTabella(art, QStringLiteral("ARTICOLI"));
        apriTabella(agg, QStringLiteral("ARTAGG"));
        aggiungi(art, {{"CODICE", "VER002"}, {"DESC", "Vernice bianca 1 l"}});
        aggiungi(art, {{"CODICE", "ROS003"}, {"DESC", "Rullo spugna"}, {"PREZZO_1", 7.0}});
        aggiungi(agg, {{"CODICE", "ROS003"}, {"CODAGG", "RS-77"}});
    }
    nuovo_italiano(QStringLiteral("Colori Bianchi"), QStringLiteral("04123567895"));
    for (const char *codice : {"PEN001", "VER002"}) {
        const int r = nuova_riga(S::Articoli);
        EXPECT_TRUE(cella(S::Articoli, r, "ARTICOLO", QString::fromLatin1(codice)));
        EXPECT_TRUE(cella(S::Articoli, r, "SCONTO2", QStringLiteral("5")));
    }
    pump();
    ui::WorkGrid *g = griglia(S::Articoli);
    ASSERT_EQ(g->rowCount(), 2);
    const int sconto2 = g->columnByName(QStringLiteral("DBG_CVASCONTO2"));

    const struct
    {
        // Each case is a state of the clipboard, an answer and a tool. The tools are given as
        // pointers to member functions, so the same steps can be run for all of them.
        const char *caso;
        QString appunti; // null: the clipboard is not set
        int risposta;    // answer to the question, 0 for none
        void (TFM_GESCLI::*strumento)();
        QString messaggio; // the last message, empty when the question is last
    } casi[] = {
        {"empty clipboard", QStringLiteral(" \r\n"), 0, &TFM_GESCLI::TB_PRELEVAClick,
         QStringLiteral("ATTENZIONE !\n\nNessun dato presente in Clipboard.\n\nRiprovare.")},
        {"import refused", QStringLiteral("PEN001\r\n"), ui::IDNO, &TFM_GESCLI::TB_PRELEVAClick, QString()},
        {"update refused", QString(), ui::IDNO, &TFM_GESCLI::TB_AGGIORNAClick, QString()},
        {"repeat refused", QString(), ui::IDNO, &TFM_GESCLI::TB_RIPETEClick, QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        // A null string leaves the clipboard alone, while an empty or blank one would be set. Only
        // isNull tells them apart.
        if (!c.appunti.isNull())
            QApplication::clipboard()->setText(c.appunti);
        g->setFocus();
        // Starts from the second row, on a discount column so that the repeat tool reaches its
        // question. Only from a row other than the first can the move be seen.
        g->goToRow(1, sconto2);
        ASSERT_EQ(g->currentIndex().row(), 1);
        if (c.risposta)
            servizi.prompts.answers.push_back(c.risposta);
        const qsizetype detti = messaggi().size();
        (f->*c.strumento)();
        // Exactly one more message: the refusal itself or the question answered with No, and
        // nothing after it.
        EXPECT_EQ(messaggi().size(), detti + 1);
        if (!c.messaggio.isEmpty()) {
            EXPECT_EQ(ultimo(), c.messaggio);
        }
        EXPECT_EQ(g->currentIndex().row(), 0);
    }

    // LF-only lines: PEN001 is updated, the additional code RS-77 adds its
    // article ROS003 at its list price.
    QApplication::clipboard()->setText(QStringLiteral("PEN001\nRS-77\tRullo\n"));
    servizi.prompts.answers.push_back(ui::IDYES);
    f->TB_PRELEVAClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nArticoli nuovi : 1\nArticoli aggiornati : 1\n\nOperazione "
                                       "terminata."));
    Tabella &copia = f->Copia(S::Articoli);
    ASSERT_EQ(copia.RecCount(), 3u);
    // The row holds the article's own code and not the additional one that was pasted. The
    // additional code serves only to find it.
    copia.Go(3);
    EXPECT_EQ(copia.GetTrimString("ARTICOLO"), QStringLiteral("ROS003"));
    EXPECT_EQ(copia.GetTrimString("DESC"), QStringLiteral("Rullo spugna"));
    EXPECT_DOUBLE_EQ(copia.GetDouble("PREZZO"), 7);
}

// A toolbar button hidden by the form stays hidden through the toolbar's
// own layout passes (resizes, relayouts), and its key does nothing.
TEST_F(Clienti, HiddenToolbarButtonsStayHiddenThroughLayoutPasses)
{
    auto *bar = f->TB_DEL->parentWidget();
    ASSERT_TRUE(qobject_cast<QToolBar *>(bar));
    digita("AE_SSSS", QStringLiteral("43"));
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_TRUE(f->TB_DEL->isVisible());

    f->TB_PULIZIAClick();
    EXPECT_FALSE(f->TB_DEL->isVisible());
    const QSize dimensione = f->size();
    for (int passo = 0; passo < 4; ++passo) {
        // The width goes up by 60 and then down by 60 in turn, so each round is a real resize.
        // Invalidating and activating the layout forces the bar to arrange its buttons again,
        // which is when a hidden one could reappear.
        f->resize(dimensione.width() + 60 * (passo % 2 ? -1 : 1), dimensione.height());
        bar->layout()->invalidate();
        bar->updateGeometry();
        pump();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        bar->layout()->activate();
        EXPECT_FALSE(f->TB_DEL->isVisible()) << passo;
    }
    // The key is handled by the form and not by the button, so hiding the button does not stop it
    // by itself. TB_DELClick called directly must refuse as well.
    press(f, Qt::Key_F3);
    EXPECT_FALSE(f->TB_DELClick());

    // Shown again on a loaded record, and it stays so.
    digita("AE_SSSS", QStringLiteral("43"));
    ASSERT_TRUE(f->Record_caricato);
    // Back to the first size with a customer loaded: the layout passes must not hide the button
    // either, now that it belongs on the bar.
    f->resize(dimensione);
    pump();
    bar->layout()->activate();
    EXPECT_TRUE(f->TB_DEL->isVisible());
}

namespace {
// The lock window of a workstation that waits without a screen.
class Attesa_silenziosa : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    // Sleeps for the time asked instead of keeping a window alive. At least one millisecond is
    // used, because zero would keep the processor busy and a negative number turned to unsigned
    // would be an enormous wait.
    bool Attendi(int millisecondi) override
    {
        ::usleep(useconds_t(std::max(1, millisecondi)) * 1000);
        return false;
    }
};
} // namespace

// Two workstations save two new customers with the same new card code at
// the same moment: the code is checked again under the table's lock, so
// one stores it and the other is refused with the owner named.
TEST_F(Clienti, TwoWorkstationsCannotStoreOneNewCardCodeTwice)
{
    f->close();
    pump();
    {
        Tabella car{QStringLiteral("CLICARD")};
        apriTabella(car, QStringLiteral("CLICARD"));
    }
    // Two pipes make a starting gate. Through pronti each child reports that it has reached the
    // cards, and through via the parent lets both go on.
    int pronti[2], via[2];
    ASSERT_EQ(::pipe(pronti), 0);
    ASSERT_EQ(::pipe(via), 0);
    pid_t figli[2];
    for (int i = 0; i < 2; ++i) {
        figli[i] = ::fork();
        ASSERT_GE(figli[i], 0);
        // The parent goes on to start the next child. The rest of the loop body runs in the child
        // only, which ends with _exit and so does not return to the loop.
        if (figli[i] != 0)
            continue;
        int esito = 1;
        try {
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_silenziosa>(); };
            // A folder for each child: both create a work file with the same name and would
            // otherwise overwrite each other's.
            const QString lavoro = QString::fromStdString((area->anno() / ("lavoro" + std::to_string(i))).string());
            QDir().mkpath(lavoro);
            Tabella cli{QStringLiteral("CLIENTI")}, piacon{QStringLiteral("PIACON")}, car{QStringLiteral("CLICARD")},
                catalogo{QStringLiteral("TABM2")}, copia{QStringLiteral("_MCLCAR")};
            if (!Apri_archivi(false, {&cli, &piacon, &car}, {}, catalogo, true))
                ::_exit(2);
            Crea_copia_cliente(lavoro, Sottotabella_cliente::Carte, copia);
            copia.Open(std::filesystem::path(lavoro.toStdString()) / "_MCLCAR.DBF");
            aggiungi(copia, {{"CFIDELITY", "GEMELLA"}, {"TOTCAR", 50.0}, {"DATAEMI", QDate(2025, 5, 2)}});
            Registrazione reg;
            if (!reg.Inizia(QStringLiteral("Cliente"), Sessione_corrente().Area_1))
                ::_exit(3);
            // 60 and 61, given directly and without the counter, so that the two savings meet over
            // the card and over nothing else.
            const int ssss = 60 + i;
            reg.Accoda(cli);
            cli.ReplaceLong("MMCC", 1101);
            cli.ReplaceLong("SSSS", ssss);
            cli.ReplaceString("RAG_SOC", QStringLiteral("Gemello %1").arg(i));
            cli.Commit();
            Scrittura_cliente s;
            s.reg = &reg;
            s.piacon = &piacon;
            s.mmcc = 1101;
            s.ssss = ssss;
            s.nome = QStringLiteral("Gemello %1").arg(i);
            s.reali[size_t(Sottotabella_cliente::Carte)] = &car;
            s.lavoro[size_t(Sottotabella_cliente::Carte)] = &copia;
            // Both reach the cards before either writes them.
            s.prima_della_tabella = [&](const QString &t) {
                if (t != u"CLICARD")
                    return;
                char c = 'x';
                (void)!::write(pronti[1], &c, 1);
                (void)!::read(via[0], &c, 1);
            };
            QString errore;
            // 0 is a card stored, and 10 a refusal that names the other customer. The text ends in
            // "006" because the owner may be 0060 or 0061, depending on who came first. The other
            // codes tell where something else went wrong.
            if (Scrivi_conto_e_righe_cliente(s, errore))
                esito = reg.Termina() ? 0 : 6;
            else
                esito = errore.contains(QStringLiteral("già assegnata al Cliente\n\n1101 / 006")) ? 10 : 7;
        } catch (...) {
            esito = 5;
        }
        ::_exit(esito);
    }
    char c = 0;
    // Both bytes are read before either child is released. Releasing the first one early would let
    // it finish alone and the meeting would not take place.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(::read(pronti[0], &c, 1), 1);
    const char go[2] = {'g', 'g'};
    // Two bytes in one write, one for each child waiting in read.
    ASSERT_EQ(::write(via[1], go, 2), 2);
    // Which child wins is not fixed. The set keeps both codes, even equal ones, and ignores their
    // order.
    std::multiset<int> esiti;
    for (pid_t p : figli) {
        int st = 0;
        ::waitpid(p, &st, 0);
        ASSERT_TRUE(WIFEXITED(st)) << st;
        esiti.insert(WEXITSTATUS(st));
    }
    for (int fd : {pronti[0], pronti[1], via[0], via[1]})
        ::close(fd);
    EXPECT_EQ(esiti, (std::multiset<int>{0, 10}));
    Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
    Tabella car{QStringLiteral("CLICARD")};
    apriTabella(car, QStringLiteral("CLICARD"));
    Table cli;
    cli.Open(anno("CLIENTI.DBF"));
    int vive = 0;
    for (uint32_t n = 1; n <= car.RecCount(); ++n) {
        car.Go(n);
        if (!car.IsDeleted() && car.GetTrimString("CFIDELITY") == QStringLiteral("GEMELLA"))
            ++vive;
    }
    // Read from the file and not from the exit codes: the code must be stored once among the
    // records that are not deleted.
    EXPECT_EQ(vive, 1);
    // The refused customer was undone with its bracket.
    int clienti_vivi = 0;
    for (uint32_t n = 1; n <= cli.RecCount(); ++n) {
        cli.Go(n);
        clienti_vivi += cli.IsDeleted() ? 0 : 1;
    }
    // The two customers of the set-up and the winner. The loser's customer had already been
    // appended when its card was refused, so it had to be taken back.
    EXPECT_EQ(clienti_vivi, 3);
}

// Tab and Enter run from the header into the page shown and on through its
// fields, Shift+Tab comes back to the name; the card code is reached with
// F2 or a click, and left empty it hands the focus back to the name.
TEST_F(Clienti, TabAndEnterRunFromTheHeaderIntoThePage)
{
    // The order expected on the first page, beginning in the header that stands above the pages.
    // The card code is not part of it.
    const std::vector<const char *> anagrafici = {"CB_MMCC",    "AE_SSSS", "ED_RAG_SOC", "ED_DE_AGG1",
                                                  "ED_DE_AGG2", "ED_NOME", "ED_COGNOME", "CB_SESSO"};
    // The same header with the second page in front: after the name comes that page's first field,
    // so the way out of the header depends on the page shown.
    const std::vector<const char *> altri = {"ED_RAG_SOC", "ED_DESTI_CONS", "ED_INDIR_CONS", "ED_CAPLO_CONS",
                                             "ED_NOTE1"};
    const struct
    {
        int pagina;
        int tasto;
        Qt::KeyboardModifiers modificatori;
        // Read as a route: the first name is where the focus is put and each key press must lead
        // to the next one. Shift+Tab routes are written in the order in which they are walked,
        // from the page back to the header.
        std::vector<const char *> giro; // from the first, each key moves to the next
    } casi[] = {
        {0, Qt::Key_Tab, Qt::NoModifier, anagrafici},
        {0, Qt::Key_Return, Qt::NoModifier, anagrafici},
        {1, Qt::Key_Tab, Qt::NoModifier, altri},
        {1, Qt::Key_Return, Qt::NoModifier, altri},
        {0, Qt::Key_Backtab, Qt::ShiftModifier, {"ED_DE_AGG1", "ED_RAG_SOC", "AE_SSSS"}},
        {1, Qt::Key_Backtab, Qt::ShiftModifier, {"ED_DESTI_CONS", "ED_RAG_SOC"}},
        {0, Qt::Key_Tab, Qt::NoModifier, {"ED_CFIDELITY", "ED_RAG_SOC", "ED_DE_AGG1"}},
        {0, Qt::Key_Return, Qt::NoModifier, {"ED_CFIDELITY", "ED_RAG_SOC", "ED_DE_AGG1"}},
    };
    auto *pagine = f->findChild<QTabWidget *>(QStringLiteral("PC_PAGINE"));
    ASSERT_TRUE(pagine);
    for (const auto &c : casi) {
        // A reset before each route, so that nothing filled in or loaded by the one before can
        // change where the focus goes.
        f->TB_PULIZIAClick();
        pagine->setCurrentIndex(c.pagina);
        // giro_fuoco returns the names it passed through, one more than the keys pressed.
        // Comparing the whole list shows at which field a wrong route departs.
        EXPECT_EQ(giro_fuoco(f, c.giro.front(), c.giro.size() - 1, c.tasto, c.modificatori),
                  std::vector<std::string>(c.giro.begin(), c.giro.end()))
            << "page " << c.pagina << " key " << c.tasto;
    }
    // F2 still reaches the card code.
    f->TB_PULIZIAClick();
    focusOn(child<QWidget>(f, "ED_RAG_SOC"));
    press(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), f->ED_CFIDELITY);
}

// The save says at once what the customer's DDTs will say of its e-invoice
// data: a company without recipient code and PEC is warned about (and
// saved); with either of them, or as a private person, not a word.
TEST_F(Clienti, SaveWarnsAsItsDdtWillAboutRecipientCodeAndPec)
{
    const QString avviso = QStringLiteral("Cliente senza la specifica del Codice Destinatario e Indirizzo Email PEC.");
    // Three companies that differ in what they give for the e-invoice: nothing, a certified
    // address, or a recipient code. Either of the two is enough to silence the warning.
    const struct
    {
        const char *partita, *indice, *pec;
        bool avvisa;
    } casi[] = {
        {"02345678904", "", "", true},
        {"03456789019", "", "verdi@pec.it", false},
        {"04567890126", "M5UXCR1", "", false},
    };
    int salvati = 2;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.partita);
        nuovo_italiano(QStringLiteral("Colorificio Verdi ") + QString::fromLatin1(c.partita),
                       QString::fromLatin1(c.partita));
        // The address is filled in completely, so that the warning can speak of the recipient code
        // and the certified address and of nothing else.
        scrivi(f, "ED_INDIRIZZO", QStringLiteral("Via Emilia 12"));
        scrivi(f, "ED_CAP", QStringLiteral("40100"));
        scrivi(f, "ED_LOCALITA", QStringLiteral("Bologna"));
        scrivi(f, "ED_PROVINCIA", QStringLiteral("BO"));
        scrivi(f, "ED_INDICEPA", QString::fromLatin1(c.indice));
        scrivi(f, "ED_EMAILPEC", QString::fromLatin1(c.pec));
        // Cleared just before the save, so that the count covers this save only.
        servizi.prompts.calls.clear();
        ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
        const QStringList detti = messaggi();
        if (c.avvisa) {
            ASSERT_EQ(detti.size(), 1) << detti.join(u'|').toStdString();
            EXPECT_TRUE(detti[0].contains(avviso)) << detti[0].toStdString();
            // The warning gives the name in capitals, although it was typed and is stored in mixed
            // case.
            EXPECT_TRUE(detti[0].contains(QStringLiteral("CLIENTE : COLORIFICIO VERDI 02345678904")));
        } else {
            EXPECT_EQ(detti, QStringList());
        }
        // Saved all the same.
        Table cli;
        cli.Open(anno("CLIENTI.DBF"));
        // The counter is raised inside the check, so each round expects one more record: the
        // warning did not keep the customer from being saved.
        ASSERT_EQ(int(cli.RecCount()), ++salvati);
        cli.Go(uint32_t(salvati));
        EXPECT_EQ(cli.GetTrimString("COD_PARTIV"), QString::fromLatin1(c.partita));
    }
}

namespace {

// A load keeps the page in front and CLIENTI's order and puts the focus on
// that page's first field; F6 leaves the previous customer with no lock.
TEST_F(Clienti, LoadKeepsThePageAndTheOrderAndNavigationReleasesTheLocks)
{
    {
        Tabella piacon{QStringLiteral("PIACON")};
        apriTabella(piacon, QStringLiteral("PIACON"));
        // The chart rows are in the same order as the customers, record 1 for 42 and record 2 for
        // 43, so the locks tested below have the same numbers in both tables.
        aggiungi(piacon, {{"PC_MMCC", 1101}, {"PC_SSSS", 42}, {"PC_DESCRIZ", "Bar Centrale"}});
        aggiungi(piacon, {{"PC_MMCC", 1101}, {"PC_SSSS", 43}, {"PC_DESCRIZ", "Edilizia Monti"}});
    }
    auto *pagine = child<QTabWidget>(f, "PC_PAGINE");
    QStringList titoli;
    for (int i = 0; i < pagine->count(); ++i)
        titoli << pagine->tabText(i);
    EXPECT_EQ(titoli, (QStringList{"dati anagrafici", "altri dati", "coordinate bancarie / email", "dati contabili",
                                   "note", "fatturato", "destinazioni diverse", "condizioni vendita gruppi",
                                   "condizioni vendita articoli", "classi", "imballi", " card "}));
    EXPECT_EQ(pagine->widget(10)->objectName(), QStringLiteral("dxTS_IMBALLI"));

    // For each page, the field that gets the focus and the page in front after the load. The notes
    // are the exception: loading from there goes back to the first page.
    const struct
    {
        const char *pagina, *fuoco, *davanti;
    } casi[] = {{"dxTS_DA", "ED_RAG_SOC", "dxTS_DA"},
                {"dxTS_AD", "ED_DESTI_CONS", "dxTS_AD"},
                {"dxTS_CB", "ED_BANCAAPPO", "dxTS_CB"},
                {"dxTS_DC", "CB_COD_ALLEGA", "dxTS_DC"},
                {"dxTS_FATTURATI", "AE_XFATTURATI", "dxTS_FATTURATI"},
                {"dxTS_NOTE", "ED_RAG_SOC", "dxTS_DA"}};
    for (const auto &c : casi) {
        // The customer of the previous round is put away, and the page to be tested is chosen
        // after that, so that the load starts from it.
        f->Azzera_scheda_cliente(false);
        pagine->setCurrentWidget(child<QWidget>(f, c.pagina));
        f->Carica_scheda(1);
        pump();
        ASSERT_TRUE(f->Record_caricato) << c.pagina;
        EXPECT_EQ(pagine->currentWidget()->objectName(), QString::fromLatin1(c.davanti)) << c.pagina;
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, c.fuoco)) << c.pagina;
    }

    // The order the table stood in (by code here) stays; F6 follows it.
    f->Azzera_scheda_cliente(false);
    // Order 1 goes by code and is chosen on the table the form itself uses. The load needs to
    // search in it and must leave this order as it was, since F6 and F5 move along it.
    f->Archivio().SetOrder(1);
    f->Carica_scheda(1);
    EXPECT_EQ(f->Archivio().IndexOrd(), 1);
    press(QApplication::focusWidget(), Qt::Key_F6);
    ASSERT_EQ(f->Record_corrente, 2u);
    EXPECT_EQ(stato(), QStringLiteral(" Modifica"));
    // Fresh handles see the locks as another workstation would. Being able to lock record 1 proves
    // that the form let go of it; being refused on record 2 proves that the customer now shown is
    // held.
    Tabella altra{QStringLiteral("PIACON")}, clienti{QStringLiteral("CLIENTI")};
    apriTabella(altra, QStringLiteral("PIACON"));
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    EXPECT_TRUE(altra.Rlock(1)); // Bar Centrale's row is free again
    EXPECT_FALSE(altra.Rlock(2));
    EXPECT_TRUE(clienti.Rlock(1));
    EXPECT_FALSE(clienti.Rlock(2));
    // The locks taken to test are given back before F6 is pressed again, or the form could not
    // lock customer 42 and its chart row.
    altra.Unlock(0);
    clienti.Unlock(0);
    // Past the last one, the first again.
    press(QApplication::focusWidget(), Qt::Key_F6);
    // After the last customer the search starts again from the first, so F6 can be pressed without
    // end.
    EXPECT_EQ(f->Record_corrente, 1u);
}

} // namespace

namespace {

// F11 passes through the full reset: the saved customer comes back on
// "dati anagrafici" in the order CLIENTI stood in when the save began.
TEST_F(Clienti, SaveAndContinueReloadsOnTheFirstPageInTheSameOrder)
{
    auto *pagine = child<QTabWidget>(f, "PC_PAGINE");
    f->Archivio().SetOrder(1);
    // Loads record 2, customer 43, directly by its record number, with the order already set. The
    // save below must bring back this record and this order.
    f->Carica_scheda(2);
    ASSERT_TRUE(f->Record_caricato);
    // The customer has no tax code in the set-up, so a valid one is given to spare the save its
    // question.
    scrivi(f, "ED_COD_PARTIV", QStringLiteral("06789012348"));
    // The save starts from the second page, which makes the return to the first one visible. A
    // plain load behaves differently and keeps the page that is in front.
    pagine->setCurrentWidget(child<QWidget>(f, "dxTS_AD"));
    ASSERT_TRUE(f->Salva(true)) << ultimo().toStdString();
    EXPECT_EQ(ultimo(), QStringLiteral("Dati Salvati."));
    EXPECT_EQ(f->Record_corrente, 2u);
    EXPECT_EQ(f->Archivio().IndexOrd(), 1);
    EXPECT_EQ(pagine->currentWidget()->objectName(), QStringLiteral("dxTS_DA"));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "ED_RAG_SOC"));
}

} // namespace
