// The archive browser driven as a user would: table list, sheet with order,
// jump, quick filter, edits and deletions seen on disk, outside files with
// their index, pack and empty, copies in every layout, and the record editor.
#include "admin/admin_fixture.h"
#include "admin/ganci_amministrazione.h"
#include "admin/gestar_scheda.h"
#include "admin/u_gestar.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/area_fixture.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/schema/installation.h"
#include "platform/table/dbf.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

// One loyalty card of the test data. The three integers go into MMCC, SSSS and NUMERO, codice into
// CFIDELITY, nome into NOME and residuo into TOTRES; the other fields of the appended record are
// left blank.
struct Carta
{
    int mmcc, ssss, numero;
    const char *codice, *nome;
    double residuo;
};

// The position in this array is the record number the tests quote: ZETA is 1, ALFA 2, MEDIO 3,
// BETA 4. The codes are out of alphabetical order on purpose, so natural order 1, 2, 3, 4 and code
// order 2, 4, 3, 1 cannot be confused. The residui 5, 20, 50, 0 put record 2 exactly on the bound
// of the filter TOTRES >= 20. Adding or moving a row changes the expected lists in the tests.
const Carta kCarte[] = {
    {1, 10, 1, "ZETA", "Bianchi", 5},
    {1, 10, 2, "ALFA", "Rossi", 20},
    {1, 20, 1, "MEDIO", "Verdi", 50},
    {2, 5, 1, "BETA", "Neri", 0},
};

// A fresh area with an administrator logged in and the company record
// written in both years.
class AreaTest : public ::testing::Test
{
protected:
    // Logs the administrator in through the shared session, so a test that needs an ordinary user
    // clears the flag itself before it opens the form.
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        Sessione_corrente().Amministratore = true;
        Scrivi_ditte(*area);
    }
    // The session outlives the fixture, so the flag is put back to false here; otherwise the next
    // test of the program would start with an administrator logged in.
    void TearDown() override
    {
        Sessione_corrente().Amministratore = false;
        area.reset();
    }
    std::filesystem::path anno() const { return area->anno(); }
    std::filesystem::path ditta() const { return area->ditta; }
    static void scrivi(const std::filesystem::path &dbf, const std::function<void(Table &)> &f, bool zap = false)
    {
        Scrivi_tabella(dbf, f, zap);
    }
    // Counts by walking a Table of its own, so the result comes from the file and not from the
    // form's cursor or filter. With anche_cancellati false the records marked as deleted are
    // skipped; with true they count too, which tells a marked record from one physically removed.
    static int conta(const std::filesystem::path &dbf, bool anche_cancellati = false)
    {
        Table t;
        t.Open(dbf);
        t.SetDeleted(!anche_cancellati);
        int n = 0;
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            ++n;
        return n;
    }

    // Held by pointer so that TearDown can destroy the area at a chosen moment, after a derived
    // fixture has closed its form.
    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
};

// Adds the password settings and a filled CLICARD table to the area, plus helpers that work the
// form through its widgets and then read the result back from the file.
class GestarTest : public AreaTest
{
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        Impostazioni_password &s = Impostazioni_password_correnti();
        // The password settings are global to the program. They are saved here, replaced by known
        // test values, and restored in TearDown, so the order of the tests does not matter.
        salvate = s;
        s = {};
        s.cartellaProgramma = area->home;
        s.codiceUtente = QStringLiteral("MARIO");
        s.passwordAmministratoreIniziale = QStringLiteral("PRIMO");
        s.passwordSecondoLivelloIniziale = QStringLiteral("SECONDO");
        Imposta_chiave_password(QByteArrayLiteral("chiave di prova"));
        carte = ditta() / "CLICARD.DBF";
        Tabella t(QStringLiteral("CLICARD")), cat(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&t}, {}, cat, true));
        // Records are appended in array order, which is what gives them the numbers 1 to 4.
        for (const Carta &c : kCarte) {
            t.AppendBlank();
            t.ReplaceLong("MMCC", c.mmcc);
            t.ReplaceLong("SSSS", c.ssss);
            t.ReplaceLong("NUMERO", c.numero);
            t.ReplaceString("CFIDELITY", QLatin1String(c.codice));
            t.ReplaceString("NOME", QLatin1String(c.nome));
            t.ReplaceDouble("TOTRES", c.residuo);
            t.Commit();
        }
        // Both tables are closed before a test starts, so the fixture keeps no handle or lock on
        // the files that the form opens, locks and edits.
        t.Close();
        cat.Close();
    }
    void TearDown() override
    {
        // The form goes first, while the area it works on still exists; pump lets Qt handle the
        // events left by the close. Only then are the settings restored and the area destroyed. A
        // test that has already closed its form leaves nothing to do here.
        if (FM_GESTAR) {
            FM_GESTAR->close();
            pump();
        }
        Impostazioni_password_correnti() = salvate;
        AreaTest::TearDown();
    }

    TFM_GESTAR *apri()
    {
        TFM_GESTAR *f = ui::openForm(FM_GESTAR);
        showActive(f);
        return f;
    }
    // Uses EXPECT and not ASSERT because the helper returns a value, and a fatal gtest assertion
    // is allowed only in a function returning void.
    TFM_GESTAR *apri_carte()
    {
        TFM_GESTAR *f = apri();
        EXPECT_TRUE(f->Apri_riga(QStringLiteral("Carte fedeltà clienti")));
        pump();
        return f;
    }
    // The scripted answer given to the next administrator prompt.
    static void password(const QString &testo)
    {
        // Must be called before the action that opens the prompt, because the click does not
        // return until the dialog is closed. The step types the text and presses Enter; if the
        // same dialog is still the active modal one, the password was refused, and Escape closes
        // it so that the test does not hang.
        driveModal({[testo](QWidget *m) {
            auto *e = child<QLineEdit>(m, "ED_PSW");
            e->setFocus();
            type(e, testo);
            press(e, Qt::Key_Return);
            if (QApplication::activeModalWidget() == m)
                press(child<QLineEdit>(m, "ED_PSW"), Qt::Key_Escape);
        }});
    }
    // Returns the texts shown since the previous call and empties the record of calls. A test that
    // wants the caption or the count from prompts.calls has to read it before calling this. The
    // queue of answers is not touched.
    QStringList messaggi()
    {
        const QStringList t = servizi.prompts.texts();
        servizi.prompts.calls.clear();
        return t;
    }
    // Records of the grid, top to bottom.
    static std::vector<uint32_t> righe(TFM_GESTAR *f)
    {
        pump();
        std::vector<uint32_t> out;
        // With no model the list is empty, and rows for which the model gives record number 0 are
        // left out. The numbers are physical record numbers, so the list shows order and filter at
        // once: {2, 3} means two visible rows, record 2 on top.
        ui::GridModel *m = f->DB_EDIT->gridModel();
        for (int r = 0; m && r < m->rowCount(); ++r)
            if (const uint32_t n = m->recNoAt(m->index(r, 0)))
                out.push_back(n);
        return out;
    }
    // The record under the grid's selection. The tests compare it with TABELLA.RecNo(), the
    // table's own position, to see that the two move together.
    static uint32_t riga_corrente(TFM_GESTAR *f)
    {
        return f->DB_EDIT->gridModel()->recNoAt(f->DB_EDIT->currentIndex());
    }
    // Types into a cell of the current row and confirms with Enter.
    static void scrivi_cella(TFM_GESTAR *f, const char *campo, const QString &testo)
    {
        ui::DataGrid *g = f->DB_EDIT;
        const int c = g->gridModel()->columnIndex(QLatin1String(campo));
        g->setFocus();
        g->setCurrentIndex(g->gridModel()->index(g->currentIndex().row(), c));
        // Space is the key that opens the cell editor. It needs input enabled and the record free,
        // otherwise focus does not reach a QLineEdit and the assertion below fails. That assertion
        // leaves only this helper, and the calling test goes on.
        press(g, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(e, nullptr) << campo;
        // The old content, and whatever the opening key put there, is removed so that the cell
        // receives exactly the given text. An empty text therefore clears the field.
        e->selectAll();
        e->del();
        type(e, testo);
        press(e, Qt::Key_Return);
        pump();
    }
    // Reads the field through a second Table opened for the occasion, so it sees what reached the
    // file and not what the form holds in memory. Dates come back untrimmed in display form, which
    // makes an empty one "  .  .    "; other types come back as trimmed text.
    QString su_disco(uint32_t rec, const char *campo)
    {
        Table t;
        t.Open(carte);
        t.Go(rec);
        return t.FieldType(t.FieldNum(campo)) == 'D' ? t.GetDateString(campo) : t.GetTrimString(campo).trimmed();
    }
    // Answers Yes to the activation question and throws away its text, so the next messaggi()
    // starts empty. It relies on administrator rights being present, since no password is queued.
    void abilita(TFM_GESTAR *f)
    {
        servizi.prompts.answers = {ui::IDYES};
        f->TB_ABILITAClick();
        ASSERT_TRUE(f->Input_abilitato);
        messaggi();
    }

    Impostazioni_password salvate;
    std::filesystem::path carte;
};

TEST_F(GestarTest, ListOpensTheSheetWithItsOrdersJumpAndQuickFilter)
{
    TFM_GESTAR *f = apri();
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Archivi"));
    EXPECT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_SELEZIONA);
    // The list is built from the catalogue of the area, so an entry the fixture did not add is
    // enough to show that it was loaded.
    EXPECT_FALSE(f->DTL_TAB1->findItems(QStringLiteral("Agenti"), Qt::MatchExactly).isEmpty());

    ASSERT_TRUE(f->Apri_riga(QStringLiteral("Carte fedeltà clienti")));
    EXPECT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_FOGLIO);
    EXPECT_EQ(f->PN_FILE_FOGLIO->text(), QStringLiteral("Archivio - CARTE FEDELTÀ CLIENTI  (CLICARD)"));
    EXPECT_EQ(f->Barra_stato()->simpleText(), QStringLiteral(" Tabella non indicizzata"));
    QStringList voci;
    for (int i = 0; i < f->CB_INDICE->count(); ++i)
        voci << f->CB_INDICE->itemText(i);
    EXPECT_EQ(voci, (QStringList{QStringLiteral("Ordine naturale"), QStringLiteral("Conto e numero"),
                                 QStringLiteral("Codice carta")}));
    ui::GridModel *m = f->DB_EDIT->gridModel();
    ASSERT_NE(m, nullptr);
    // For a catalogued table the captions are descriptions, not field names; the column's own name
    // is DB_EDIT followed by the field name, here DATAEMI.
    EXPECT_EQ(m->columns().at(3).caption, QStringLiteral("Data emissione"));
    EXPECT_EQ(m->columns().at(3).name, QStringLiteral("DB_EDITDATAEMI"));
    EXPECT_EQ(righe(f), (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(f->PN_RECTOT->text(), QStringLiteral("4"));
    EXPECT_EQ(f->PN_RECCOR->text(), QStringLiteral("1"));
    EXPECT_EQ(f->PN_NC_FOGLIO->text(), QStringLiteral("1 di 14"));
    EXPECT_EQ(f->PN_LOCK_FOGLIO->text(), QStringLiteral("disponibile"));
    // What an administrator sees on a catalogued table: delete and filter are shown, recall and
    // pack are hidden, and the button for opening an index is disabled, because the orders come
    // from the catalogue.
    EXPECT_FALSE(f->TB_DEL->isHidden());
    EXPECT_TRUE(f->TB_RECUPERA->isHidden());
    EXPECT_TRUE(f->TB_PACK->isHidden());
    EXPECT_FALSE(f->TB_FILTRO->isHidden());
    EXPECT_FALSE(f->TB_APRINTX->isEnabled());

    // Index order "Codice carta".
    f->CB_INDICE->setCurrentIndex(2);
    f->CB_INDICEChange(2);
    // By code: ALFA is record 2, BETA 4, MEDIO 3, ZETA 1.
    EXPECT_EQ(righe(f), (std::vector<uint32_t>{2, 4, 3, 1}));
    EXPECT_EQ(f->Barra_stato()->simpleText(), QStringLiteral(" Ordine per : Codice carta"));
    f->TB_LASTClick();
    // Last follows the index: it is ZETA, record 1, and not the physically last record 4.
    EXPECT_EQ(f->TABELLA.RecNo(), 1u);
    EXPECT_EQ(riga_corrente(f), 1u);

    // Jump to a record: out-of-range and non-numbers do nothing.
    f->TB_FIRSTClick();
    // First in code order is record 2, so each refused jump must leave the table there. The 5 is
    // the first number past the end, since the table has four records.
    for (const char *testo : {"0", "-1", "ab", "5", ""}) {
        f->AE_PUNTA->setText(QLatin1String(testo));
        f->TB_PUNTAClick();
        EXPECT_EQ(f->TABELLA.RecNo(), 2u) << testo;
    }
    f->AE_PUNTA->setText(QStringLiteral("3"));
    f->TB_PUNTAClick();
    EXPECT_EQ(f->TABELLA.RecNo(), 3u);
    EXPECT_EQ(riga_corrente(f), 3u);
    EXPECT_EQ(f->PN_RECCOR->text(), QStringLiteral("3"));
    EXPECT_TRUE(f->AE_PUNTA->text().isEmpty());

    // Quick filter, a wrong one, and off again.
    f->ED_QUERY->setText(QStringLiteral("TOTRES >= 20"));
    f->TB_QUERYClick();
    // The button is a switch and its caption tells the state: the first click applies the
    // expression, the next one removes it. The captions are compared with their padding spaces.
    EXPECT_EQ(f->TB_QUERY->text(), QStringLiteral(" Fine Filtro"));
    // Record 2 holds exactly 20 and record 3 holds 50, so the bound is included; 5 and 0 drop out.
    // The code order is still active under the filter.
    EXPECT_EQ(righe(f), (std::vector<uint32_t>{2, 3}));
    f->TB_QUERYClick();
    EXPECT_EQ(f->TB_QUERY->text(), QStringLiteral("  Filtro         "));
    EXPECT_EQ(righe(f).size(), 4u);
    f->ED_QUERY->setText(QStringLiteral("TOTRES >="));
    f->TB_QUERYClick();
    // An unfinished expression gives one message and leaves the sheet as it was: caption of the
    // inactive state and all four records visible.
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE ! Filtro errato.")});
    EXPECT_EQ(f->TB_QUERY->text(), QStringLiteral("  Filtro         "));
    EXPECT_EQ(righe(f).size(), 4u);

    // Column panel: hiding a column.
    f->PN_FILE_FOGLIOClick();
    EXPECT_FALSE(f->TTLC_GRIGLIA->isHidden());
    ASSERT_EQ(f->TTLC_GRIGLIA->topLevelItemCount(), 14);
    QTreeWidgetItem *nome = f->TTLC_GRIGLIA->topLevelItem(10);
    EXPECT_EQ(nome->text(0), QStringLiteral("Nome"));
    EXPECT_EQ(nome->text(1), QStringLiteral("True"));
    nome->setCheckState(1, Qt::Unchecked);
    // columnVisible takes the model's column number. The panel row and that number agree here,
    // both 10, because no column has been dragged yet.
    EXPECT_FALSE(f->DB_EDIT->columnVisible(10));
    EXPECT_EQ(nome->text(1), QStringLiteral("False"));
    // "Mastro" dragged onto "Numero": it goes before it, in the panel and in the grid.
    f->TTLC_GRIGLIADragDrop(0, 2);
    EXPECT_EQ(f->TTLC_GRIGLIA->topLevelItem(0)->text(0), QStringLiteral("Conto"));
    EXPECT_EQ(f->TTLC_GRIGLIA->topLevelItem(1)->text(0), QStringLiteral("Mastro"));
    // The list holds model column numbers in screen order. After the drag it starts 1, 0, 2: only
    // the screen order changes, while the model keeps its columns where they were.
    EXPECT_EQ(f->DB_EDIT->visibleColumnsInOrder().at(0), 1);
    EXPECT_EQ(f->DB_EDIT->visibleColumnsInOrder().at(1), 0);
    // Rows 0 and 1 changed places before, so row 3 is still "Data emissione"; dropped on row 0 it
    // becomes the first column.
    f->TTLC_GRIGLIADragDrop(3, 0);
    EXPECT_EQ(f->TTLC_GRIGLIA->topLevelItem(0)->text(0), QStringLiteral("Data emissione"));
    EXPECT_EQ(f->DB_EDIT->visibleColumnsInOrder().at(0), 3);

    // Enter on the last cell of the last row without input: nothing appended.
    f->TB_LASTClick();
    f->DB_EDIT->setCurrentIndex(m->index(f->DB_EDIT->currentIndex().row(), m->columnCount() - 1));
    f->DB_EDIT->setFocus();
    press(f->DB_EDIT, Qt::Key_Return);
    // With input off the key must not append a record. The same gesture with input on does append
    // one, as the next test shows.
    EXPECT_EQ(conta(carte), 4);
    EXPECT_EQ(riga_corrente(f), 1u);

    // Esc in the grid goes back to the list and closes the table.
    f->DB_EDIT->setFocus();
    press(f->DB_EDIT, Qt::Key_Escape);
    EXPECT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_SELEZIONA);
    EXPECT_FALSE(f->TABELLA.IsOpen());
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(GestarTest, EditsDeletionsAndRecallsReachTheFileUnderRecordLocks)
{
    TFM_GESTAR *f = apri_carte();
    f->TB_DELClick();
    // With input off the delete button is refused at once, with this message and no question.
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Impossibile eliminare il record.")});
    // Without input enabled no cell opens.
    f->DB_EDIT->setFocus();
    press(f->DB_EDIT, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);

    // " Abilita" answered No keeps input off.
    servizi.prompts.answers = {ui::IDNO};
    f->TB_ABILITAClick();
    EXPECT_FALSE(f->Input_abilitato);
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral("Attivazione Input"));
    messaggi();
    abilita(f);
    EXPECT_TRUE(f->TB_ABILITA->isHidden());

    // Text, number and date cells written through, row 2.
    f->AE_PUNTA->setText(QStringLiteral("2"));
    f->TB_PUNTAClick();
    scrivi_cella(f, "NOTE", QStringLiteral("cliente storico"));
    EXPECT_EQ(su_disco(2, "NOTE"), QStringLiteral("cliente storico"));
    EXPECT_FALSE(f->Modifica_in_corso);
    // Typed with the decimal comma and stored with a point, filled to the two decimals of the
    // field: 12,5 becomes 12.50.
    scrivi_cella(f, "TOTCAR", QStringLiteral("12,5"));
    EXPECT_EQ(su_disco(2, "TOTCAR"), QStringLiteral("12.50"));
    // The rows depend on one another, because they all write the same cell. The year 24 is read as
    // 2024. The day 31.02.2024 does not exist, so it gives one message and the disk still shows
    // 15.03.2024 from the row before. An empty text is accepted and clears the date.
    struct Caso
    {
        const char *digitato, *su_disco;
        bool errore;
    } date[] = {
        {"01.02.2024", "01.02.2024", false},
        {"15.03.24", "15.03.2024", false},
        {"31.02.2024", "15.03.2024", true},
        {"", "  .  .    ", false},
    };
    for (const Caso &c : date) {
        scrivi_cella(f, "DATAEMI", QLatin1String(c.digitato));
        EXPECT_EQ(su_disco(2, "DATAEMI"), QLatin1String(c.su_disco)) << c.digitato;
        const QStringList m = messaggi();
        EXPECT_EQ(m.size(), c.errore ? 1 : 0) << c.digitato;
        if (c.errore && !m.isEmpty()) {
            EXPECT_TRUE(m[0].startsWith(QStringLiteral("ATTENZIONE !\n\n"))) << m[0].toStdString();
        }
    }
    // A key field edit moves the record in the index order.
    f->CB_INDICE->setCurrentIndex(2);
    f->CB_INDICEChange(2);
    f->TB_FIRSTClick();
    EXPECT_EQ(riga_corrente(f), 2u);
    scrivi_cella(f, "CFIDELITY", QStringLiteral("ZZZ"));
    EXPECT_EQ(su_disco(2, "CFIDELITY"), QStringLiteral("ZZZ"));
    // ALFA has become ZZZ, so record 2 goes from first to last: BETA 4, MEDIO 3, ZETA 1, ZZZ 2.
    // ZETA stays before ZZZ because E sorts before Z.
    EXPECT_EQ(righe(f), (std::vector<uint32_t>{4, 3, 1, 2}));

    // Another workstation holds record 3: no edit, no deletion.
    f->CB_INDICE->setCurrentIndex(0);
    f->CB_INDICEChange(0);
    {
        // This Table plays the other workstation. Its lifetime is the block, so the lock on record
        // 3 is gone before the deletion that follows it.
        Table altro;
        altro.Open(carte);
        ASSERT_TRUE(altro.Rlock(3));
        f->AE_PUNTA->setText(QStringLiteral("3"));
        f->TB_PUNTAClick();
        f->TB_DELClick();
        // The two ways of touching a locked record answer differently: the delete button with the
        // form's own message and before its question, the cell editor with the table engine's
        // text.
        EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE !\n\nRecord non disponibile")});
        f->DB_EDIT->setFocus();
        press(f->DB_EDIT, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        EXPECT_EQ(messaggi(),
                  QStringList{QStringLiteral("Record Lock Failure. May be locked by another user or task.")});
        EXPECT_FALSE(f->Modifica_in_corso);
    }

    // Deletion of record 3: hidden from the sheet, marked on disk.
    servizi.prompts.answers = {ui::IDYES};
    f->TB_DELClick();
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral("Eliminazione record"));
    EXPECT_EQ(servizi.prompts.calls[0].text, QStringLiteral("ATTENZIONE !\n\nConfermi l'eliminazione del record ?"));
    messaggi();
    // The record is marked and not removed: the count that skips deleted records falls to 3, and
    // the file still holds all four, which is why it can be recalled below.
    EXPECT_EQ(conta(carte), 3);
    EXPECT_EQ(righe(f), (std::vector<uint32_t>{1, 2, 4}));
    // The deletion gives its record lock back when done; a lock left behind would block the other
    // workstations.
    EXPECT_FALSE(f->TABELLA.Locked(3));

    // Deleted records shown after the two double clicks, then recalled.
    f->PN_RECCORDblClick(); // not armed yet: nothing
    EXPECT_TRUE(f->PN_DELETATI->isHidden());
    // The double click on the total arms the function, and the one on the current record then
    // shows the deleted records. A second double click on the total disarms it and hides them
    // again.
    f->PN_RECTOTDblClick();
    f->PN_RECCORDblClick();
    EXPECT_FALSE(f->PN_DELETATI->isHidden());
    EXPECT_EQ(righe(f), (std::vector<uint32_t>{1, 2, 3, 4}));
    f->AE_PUNTA->setText(QStringLiteral("3"));
    f->TB_PUNTAClick();
    EXPECT_FALSE(f->PN_ELIMINATO->isHidden());
    EXPECT_FALSE(f->TB_RECUPERA->isHidden());
    servizi.prompts.answers = {ui::IDYES};
    f->TB_RECUPERAClick();
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE !\n\nConfermi il ripristino del record ?")});
    // After the recall the record is counted again and the deleted mark on the form disappears
    // without a further move.
    EXPECT_EQ(conta(carte), 4);
    EXPECT_TRUE(f->PN_ELIMINATO->isHidden());
    f->PN_RECTOTDblClick(); // disarmed: hidden again
    EXPECT_TRUE(f->PN_DELETATI->isHidden());

    // Enter on the last cell of the last row appends a blank record.
    f->TB_LASTClick();
    ui::GridModel *m = f->DB_EDIT->gridModel();
    f->DB_EDIT->setCurrentIndex(m->index(f->DB_EDIT->currentIndex().row(), m->columnCount() - 1));
    f->DB_EDIT->setFocus();
    press(f->DB_EDIT, Qt::Key_Return);
    pump();
    // The sheet is in natural order here, so the last row is record 4 and the new one is record 5.
    // The cursor goes to its first column, ready for typing, and no question is asked.
    EXPECT_EQ(conta(carte), 5);
    EXPECT_EQ(riga_corrente(f), 5u);
    EXPECT_EQ(f->DB_EDIT->currentIndex().column(), 0);
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(GestarTest, WithoutAdministratorRightsTheSecondLevelPasswordEnablesInput)
{
    // The flag is cleared before the form is opened, so the form starts without administrator
    // rights.
    Sessione_corrente().Amministratore = false;
    TFM_GESTAR *f = apri();
    // The users table is not opened for a user who was not an administrator.
    ASSERT_TRUE(f->Apri_riga(QStringLiteral("Utenti")));
    // Apri_riga returns true although nothing was opened, so its result alone does not prove that
    // a table is open; the page and IsOpen do.
    EXPECT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_SELEZIONA);
    EXPECT_FALSE(f->TABELLA.IsOpen());

    ASSERT_TRUE(f->Apri_riga(QStringLiteral("Carte fedeltà clienti")));
    EXPECT_TRUE(f->TB_DEL->isHidden());
    password(QStringLiteral("SBAGLIATA"));
    f->TB_ABILITAClick();
    EXPECT_FALSE(f->Diritti_amministratore);
    EXPECT_FALSE(f->Input_abilitato);
    EXPECT_TRUE(f->TB_DEL->isHidden());
    // Discards what the refusal may have shown, so that it does not mix with later checks.
    messaggi();

    password(QStringLiteral("SECONDO"));
    // Both answers are prepared before the click, since one click goes through the password prompt
    // and then the activation question before it returns.
    servizi.prompts.answers = {ui::IDYES};
    f->TB_ABILITAClick();
    // The right password gives the form both rights and input, and the delete button, hidden until
    // now, appears at once.
    EXPECT_TRUE(f->Diritti_amministratore);
    EXPECT_TRUE(f->Input_abilitato);
    EXPECT_FALSE(f->TB_DEL->isHidden());
}

TEST_F(GestarTest, UsersTableShowsNoPasswordAndLeavesOnlyEncrypted)
{
    std::string chiave;
    // The users table is encrypted with a key kept among the installation's secrets, so the test
    // has to read the key before it can write a row. If it cannot be read, the test stops here.
    ASSERT_TRUE(readInstallSecret(area->home, QLatin1String(kSecretUsersTable), chiave));
    {
        Table::OpenOptions o;
        // Zap needs the table in exclusive use. The enclosing block closes the Table again,
        // because the form could not open a file that is held exclusively.
        o.exclusive = true;
        o.password = chiave;
        Table t;
        t.Open(area->home / "UTENTIMA.DBF", {}, o);
        t.Zap();
        t.AppendBlank();
        t.ReplaceString("UTENTE", QStringLiteral("MARIO"));
        t.ReplaceString("PASSWORD", QStringLiteral("SEGRETA"));
        t.Commit();
    }
    TFM_GESTAR *f = apri();
    ASSERT_TRUE(f->Apri_riga(QStringLiteral("Utenti")));
    ASSERT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_FOGLIO);
    ui::GridModel *m = f->DB_EDIT->gridModel();
    const int utente = m->columnIndex(QStringLiteral("UTENTE"));
    const int psw = m->columnIndex(QStringLiteral("PASSWORD"));
    ASSERT_GE(psw, 0);
    EXPECT_EQ(m->index(0, utente).data().toString(), QStringLiteral("MARIO"));
    // The mask has eight asterisks while the stored word has seven letters, so it does not follow
    // the length of the password either.
    EXPECT_EQ(m->index(0, psw).data().toString(), QStringLiteral("********"));
    abilita(f);
    EXPECT_TRUE(m->flags(m->index(0, utente)) & Qt::ItemIsEditable);
    // Input is enabled at this point and the user name can be edited, yet the password column
    // stays read-only.
    EXPECT_FALSE(m->flags(m->index(0, psw)) & Qt::ItemIsEditable);

    // Text copies would hold the passwords in clear; the DBF copy stays encrypted.
    const auto dbf = area->home / "UTENTI_COPIA.DBF";
    servizi.files.answers = {QString::fromStdString(dbf.string())};
    f->TB_COPIAClick(); // first file type of the dialog: DBF
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Copia effettuata.")});
    EXPECT_TRUE(Table::IsEncrypted(dbf));
    // Stands in for a user who picks the second file type. The index is set before the base class
    // supplies the scripted file name, because the form learns the chosen type only through that
    // pointer.
    struct Testo : ui::ScriptedFileDialogs
    {
        QString saveFile(const QString &c, const QString &n, const QString &f, int *i) override
        {
            if (i)
                *i = 2;
            return ui::ScriptedFileDialogs::saveFile(c, n, f, i);
        }
    };
    auto d = std::make_unique<Testo>();
    d->answers = {QString::fromStdString((area->home / "utenti2.txt").string())};
    // setFileDialogs hands back the dialogs installed before. They are put back right after the
    // click, so that servizi.files answers the Excel export further down.
    auto prima = ui::setFileDialogs(std::move(d));
    f->TB_COPIAClick();
    ui::setFileDialogs(std::move(prima));
    const QStringList msg = messaggi();
    ASSERT_EQ(msg.size(), 1);
    EXPECT_TRUE(msg[0].startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di copia")));
    // The refusal must not leave a file behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(area->home / "utenti2.txt"));

    // Excel export of the sheet, password masked.
    servizi.files.answers = {QString::fromStdString((area->home / "utenti_excel").string())};
    f->TB_EXCELClick();
    // The scripted name has no extension, so the path to check is the one the export reports as
    // its last file.
    EXPECT_TRUE(QFileInfo::exists(Ultimo_file_excel())) << Ultimo_file_excel().toStdString();
}

TEST_F(GestarTest, CatalogueRowWithoutIndexCatalogueRowSaysSo)
{
    {
        Table t;
        t.Open(anno() / "TABM1.DBF");
        t.AppendBlank();
        t.ReplaceString("DESC_ACHO", QStringLiteral("Tabella fantasma"));
        t.ReplaceString("NOME", QStringLiteral("FANTASMA"));
        // The second row has a description and no table name. The first one must give a message
        // when opened, this one nothing at all, and both leave the user on the list.
        t.AppendBlank();
        t.ReplaceString("DESC_ACHO", QStringLiteral("Riga vuota"));
        t.Commit();
    }
    TFM_GESTAR *f = apri();
    ASSERT_TRUE(f->Apri_riga(QStringLiteral("Tabella fantasma")));
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE !\n\nIl file dati selezionato non esiste")});
    ASSERT_TRUE(f->Apri_riga(QStringLiteral("Riga vuota")));
    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_SELEZIONA);
}

// An outside DBF with a deleted record and an index on CODICE.
class GestarEsternoTest : public GestarTest
{
protected:
    // Builds the file with records C3, A1, B2 and marks A1, record 2, as deleted. Natural order of
    // the visible records is then 1, 3 and key order 3, 1. The index is copied to the subfolder
    // only after the table is closed, so the copy is taken from a finished file.
    void SetUp() override
    {
        GestarTest::SetUp();
        cartella = area->home / "fuori";
        std::filesystem::create_directories(cartella / "altrove");
        esterno = cartella / "ESTERNO.DBF";
        DbfFile::create(esterno, {{"CODICE", 'C', 6, 0}, {"QTA", 'N', 5, 1}, {"DATA", 'D', 8, 0}});
        Table::OpenOptions o;
        o.exclusive = true;
        Table t;
        t.Open(esterno, {}, o);
        for (const char *c : {"C3", "A1", "B2"}) {
            t.AppendBlank();
            t.ReplaceString("CODICE", QLatin1String(c));
            t.ReplaceDouble("QTA", 2.5);
            t.ReplaceDate("DATA", QDate(2024, 5, 6));
            t.Commit();
        }
        t.Go(2);
        t.Delete();
        t.Commit();
        t.Index(cartella / "ESTCOD.NTX", QStringLiteral("UPPER(CODICE)"));
        t.Close();
        std::filesystem::copy_file(cartella / "ESTCOD.NTX", cartella / "altrove" / "ESTCOD.NTX");
    }
    QString q(const std::filesystem::path &p) const { return QString::fromStdString(p.string()); }
    // The password, the file name and the answer about exclusive use are all queued before the
    // click, since the handler goes through its dialogs before returning. The last assertion also
    // proves that the exclusive question was the only message.
    void apri_esterno(TFM_GESTAR *f, bool esclusivo)
    {
        password(QStringLiteral("SECONDO"));
        servizi.files.answers = {q(esterno)};
        servizi.prompts.answers = {esclusivo ? ui::IDYES : ui::IDNO};
        f->TB_APRIClick();
        const QStringList m = messaggi();
        ASSERT_EQ(m, QStringList{QStringLiteral("ATTENZIONE !\n\nAprire il file in modo esclusivo ?")});
    }
    std::filesystem::path cartella, esterno;
};

TEST_F(GestarEsternoTest, OutsideFileWithItsIndexPackAndEmpty)
{
    TFM_GESTAR *f = apri();
    apri_esterno(f, false);
    EXPECT_TRUE(f->File_esterno);
    EXPECT_EQ(f->PN_FILE_FOGLIO->text(), QStringLiteral("Archivio - ESTERNO.DBF  (") + q(cartella) + QLatin1Char(')'));
    // A file outside the catalogue has no descriptions, so the captions are the plain field names.
    EXPECT_EQ(f->DB_EDIT->gridModel()->columns().at(0).caption, QStringLiteral("CODICE"));
    // Shared use offers the filter and hides pack; the exclusive opening below does the opposite.
    // Opening an index is possible for an outside file, unlike a catalogued table.
    EXPECT_FALSE(f->TB_FILTRO->isHidden());
    EXPECT_TRUE(f->TB_PACK->isHidden());
    EXPECT_TRUE(f->TB_APRINTX->isEnabled());
    EXPECT_EQ(righe(f), (std::vector<uint32_t>{1, 3}));
    // Leaving the sheet closes the file. Without this the form's own shared handle would stand in
    // the way of the exclusive opening that follows.
    f->TB_EXITClick();

    apri_esterno(f, true);
    EXPECT_TRUE(f->TB_FILTRO->isHidden());
    for (QToolButton *b : {f->TB_PACK, f->TB_REINDEX, f->TB_ZAP})
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();

    // Its index: key order, then an index from another folder.
    servizi.files.answers = {q(cartella / "ESTCOD.NTX")};
    f->TB_APRINTXClick();
    // The box holds natural order plus the index just opened, which is selected at once and named
    // by its key expression in small letters.
    EXPECT_EQ(f->CB_INDICE->count(), 2);
    EXPECT_EQ(f->CB_INDICE->currentText(), QStringLiteral("upper(codice)"));
    EXPECT_EQ(f->Barra_stato()->simpleText(), QStringLiteral(" Ordine per : upper(codice)"));
    EXPECT_EQ(righe(f), (std::vector<uint32_t>{3, 1}));

    // Pack with the index open; the second question of Zap answered Yes does nothing.
    servizi.prompts.answers = {ui::IDYES};
    f->TB_PACKClick();
    EXPECT_EQ(messaggi(), (QStringList{QStringLiteral("ATTENZIONE !\n\nSi vuole effettuare la compressione del file "
                                                      "\"ESTERNO.DBF\" ?"),
                                       QStringLiteral("ATTENZIONE !\n\nOperazione terminata.")}));
    // Pack removes the marked A1 physically and renumbers: C3 stays 1 and B2 goes from 3 to 2. Key
    // order B2, C3 is therefore {2, 1}, which also shows that the open index was rebuilt with the
    // new numbers.
    EXPECT_EQ(f->TABELLA.RecCount(), 2u);
    EXPECT_EQ(righe(f), (std::vector<uint32_t>{2, 1}));
    EXPECT_EQ(f->Gauge->value(), 0);
    // The two questions of Zap want opposite answers: Yes to the first and No to the second. Yes
    // twice stops after two messages with both records still there; Yes and No empties the file
    // and adds the closing message as the third.
    servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    f->TB_ZAPClick();
    EXPECT_EQ(messaggi().size(), 2);
    EXPECT_EQ(f->TABELLA.RecCount(), 2u);
    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    f->TB_ZAPClick();
    const QStringList m = messaggi();
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[2], QStringLiteral("ATTENZIONE !\n\nOperazione terminata."));
    EXPECT_EQ(f->TABELLA.RecCount(), 0u);

    servizi.files.answers = {q(cartella / "altrove" / "ESTCOD.NTX")};
    f->TB_APRINTXClick();
    // An index with the same name but from a different folder gives one message, and the form
    // closes the table and goes back to the list. The final count includes deleted records, so 0
    // means the file is really empty.
    EXPECT_EQ(messaggi().size(), 1);
    EXPECT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_SELEZIONA);
    EXPECT_FALSE(f->TABELLA.IsOpen());
    EXPECT_EQ(conta(esterno, true), 0);
}

TEST_F(GestarEsternoTest, FileHeldByAnotherWorkstationIsNotOpenedExclusively)
{
    Table altro;
    // An ordinary shared opening is enough to make the exclusive one fail. It stays open to the
    // end of the test.
    altro.Open(esterno);
    TFM_GESTAR *f = apri();
    password(QStringLiteral("SECONDO"));
    servizi.files.answers = {q(esterno)};
    // Yes asks for exclusive use, Cancel ends the question about trying again. A Yes there would
    // try once more against a file that is still held.
    servizi.prompts.answers = {ui::IDYES, ui::IDCANCEL};
    f->TB_APRIClick();
    EXPECT_EQ(messaggi(), (QStringList{QStringLiteral("ATTENZIONE !\n\nAprire il file in modo esclusivo ?"),
                                       QStringLiteral("ATTENZIONE !\n\nFile ESTERNO.DBF bloccato da altro utente. "
                                                      "Riprovi di nuovo ?")}));
    EXPECT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_SELEZIONA);
    EXPECT_FALSE(f->TABELLA.IsOpen());
    EXPECT_EQ(conta(esterno, true), 3);
}

TEST_F(GestarEsternoTest, CopiesInEveryLayout)
{
    TFM_GESTAR *f = apri();
    apri_esterno(f, false);
    // The gauge is back at 0 when the copy returns, so its final value says nothing about
    // progress. The highest value seen is collected through the signal.
    int gauge_massimo = 0;
    QObject::connect(f->Gauge, &QProgressBar::valueChanged, f,
                     [&gauge_massimo](int v) { gauge_massimo = std::max(gauge_massimo, v); });
    // The tipo is the position of the file type in the dialog, starting from 1. A null prima_riga
    // marks the DBF copy, which is checked by its record count instead of its first line.
    struct Caso
    {
        int tipo;
        const char *file;
        const char *prima_riga;
    } casi[] = {
        {1, "copia.dbf", nullptr},
        {2, "virgola.txt", "\"C3\",2.5,20240506"},
        {3, "sdf.txt", "C3      2.520240506"},
        {4, "tab.txt", "C3\t2.5\t20240506"},
        {5, "spazio.txt", "C3 2.5 20240506"},
    };
    for (const Caso &c : casi) {
        const auto file = cartella / c.file;
        // The scripted dialog hands back the file type through the filter index.
        struct Tipo : ui::ScriptedFileDialogs
        {
            int tipo = 1;
            QString saveFile(const QString &caption, const QString &name, const QString &filters, int *index) override
            {
                // The order of these filters is what gives the type numbers their meaning, so the
                // whole string is checked together with the index.
                EXPECT_EQ(filters, QStringLiteral("File DBF (*.dbf);;File Delimitato con virgola (*.txt);;File SDF "
                                                  "(*.txt);;File Delimitato con TAB (*.txt);;File Delimitato con "
                                                  "spazio (*.txt)"));
                if (index)
                    *index = tipo;
                return ui::ScriptedFileDialogs::saveFile(caption, name, filters, index);
            }
        };
        auto dialogo = std::make_unique<Tipo>();
        dialogo->tipo = c.tipo;
        dialogo->answers = {q(file)};
        // The dialogs are swapped for one copy only and put back before the checks. A failed
        // ASSERT below therefore cannot leave this iteration's dialog installed.
        auto prima = ui::setFileDialogs(std::move(dialogo));
        f->TB_COPIAClick();
        ui::setFileDialogs(std::move(prima));
        EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Copia effettuata.")}) << c.file;
        if (!c.prima_riga) {
            // The sheet hides record 2, so the copy has two records. The count includes deleted
            // ones, which proves that A1 was not copied even as a marked record.
            EXPECT_EQ(conta(file, true), 2) << "deleted records stay behind";
            continue;
        }
        QFile t(q(file));
        ASSERT_TRUE(t.open(QIODevice::ReadOnly)) << c.file;
        const QList<QByteArray> righe_file = t.readAll().split('\n');
        ASSERT_GE(righe_file.size(), 2) << c.file;
        // Lines end with CR LF; splitting at LF leaves the CR on the line, so it is added to the
        // expected text.
        EXPECT_EQ(righe_file[0], QByteArray(c.prima_riga) + '\r') << c.file;
    }

    // The engine's progress moved the gauge, back to 0 at the end.
    EXPECT_GT(gauge_massimo, 0);
    EXPECT_EQ(f->Gauge->value(), 0);

    // Over an existing file: the second-level password, refused here.
    QFile::resize(q(cartella / "tab.txt"), 3);
    password(QStringLiteral("NO"));
    servizi.files.answers = {q(cartella / "tab.txt")};
    f->TB_COPIAClick();
    // The file was cut to 3 bytes beforehand, so an overwrite would show as a different size.
    EXPECT_EQ(QFileInfo(q(cartella / "tab.txt")).size(), 3);
    messaggi();
    // Never over the open table itself.
    password(QStringLiteral("SECONDO"));
    // The password is the right one this time, so the refusal comes from the target being the open
    // table. All three records, the deleted one included, are still there.
    servizi.files.answers = {q(esterno)};
    f->TB_COPIAClick();
    const QStringList m = messaggi();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di copia\n\n")));
    EXPECT_EQ(conta(esterno, true), 3);
}

TEST_F(GestarTest, RecordEditorShowsSavesAndRefreshesTheCompany)
{
    int aggiornamenti = 0;
    QString ragione;
    // Replaces the program's hook for a saved company record. It counts the calls and reads the
    // name from the table it receives, so the test can see that it runs once and already finds the
    // new value.
    Ganci_admin().ditta_salvata = [&](Tabella &t) {
        ++aggiornamenti;
        ragione = t.GetTrimString("DI_RAGIONE");
    };
    scrivi(anno() / "DITTA.DBF", [](Table &t) {
        t.GoTop();
        t.ReplaceDouble("DI_CAPVERS", 12.5);
        t.Commit();
    });
    TFM_GESTAR *f = apri();
    ASSERT_TRUE(f->Apri_riga(QStringLiteral("Dati ditta")));
    // The company table opens in the page with one control for each field and not in the sheet
    // used for the cards.
    EXPECT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_ACHO);
    EXPECT_EQ(f->PN_FILE_ACHO->text(), QStringLiteral("tabella  -  DATI DITTA  (DITTA)"));
    EXPECT_EQ(f->PN_LOCK_ACHO->text(), QStringLiteral("Disponibile"));
    EXPECT_FALSE(f->TB_CONFERMA->isHidden());
    // Controllo_campo finds the generated control by field name. The prefix of the object name
    // follows the field type: ED_ for text, AE_ for numbers, ME_ for dates.
    auto *ragione_ed = qobject_cast<QLineEdit *>(f->Controllo_campo(QStringLiteral("DI_RAGIONE")));
    ASSERT_NE(ragione_ed, nullptr);
    EXPECT_EQ(ragione_ed->objectName(), QStringLiteral("ED_DI_RAGIONE"));
    EXPECT_EQ(ragione_ed->text(), QStringLiteral("Rossi S.r.l."));
    EXPECT_EQ(QApplication::focusWidget(), ragione_ed);
    auto *anno_ed = qobject_cast<QLineEdit *>(f->Controllo_campo(QStringLiteral("DI_ANNOLAV")));
    EXPECT_EQ(anno_ed->objectName(), QStringLiteral("AE_DI_ANNOLAV"));
    EXPECT_EQ(anno_ed->text(), QStringLiteral("2025"));
    // Numbers with decimals as they are, with the decimal comma; zero as "0".
    EXPECT_EQ(qobject_cast<QLineEdit *>(f->Controllo_campo(QStringLiteral("DI_CAPVERS")))->text(),
              QStringLiteral("12,5"));
    EXPECT_EQ(qobject_cast<QLineEdit *>(f->Controllo_campo(QStringLiteral("DI_RA_ALQR")))->text(), QStringLiteral("0"));
    auto *data_ed = dynamic_cast<ui::DateEdit *>(f->Controllo_campo(QStringLiteral("DI_DATAILA")));
    ASSERT_NE(data_ed, nullptr);
    EXPECT_EQ(data_ed->objectName(), QStringLiteral("ME_DI_DATAILA"));
    EXPECT_EQ(data_ed->dateText(), QStringLiteral("  .  .    "));
    EXPECT_EQ(data_ed->calendarTitle(), QStringLiteral("Seleziona la data"));
    // Rows of 27 pixels; wide edits end at 530 from the labels.
    int L = 0;
    for (QLabel *l : f->SB_EDIT->widget()->findChildren<QLabel *>())
        L = std::max(L, l->width());
    EXPECT_EQ(ragione_ed->x(), L + 18);
    EXPECT_EQ(ragione_ed->width(), 530 - (L + 18));
    EXPECT_EQ(anno_ed->y(), 6 * 27 + 2);
    EXPECT_EQ(data_ed->width(), 100);

    // Enter moves on; Shift+Enter on the first control wraps to the last.
    press(ragione_ed, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ED_DI_DENOMIN"));
    EXPECT_EQ(f->PN_NC_ACHO->text(), QStringLiteral("2 di ") + QString::number(f->TABELLA.FieldCount()));
    ragione_ed->setFocus();
    // Going back from the first control lands on the last one, and Enter there returns to the
    // first, so the controls form a ring.
    press(ragione_ed, Qt::Key_Return, Qt::ShiftModifier);
    QWidget *ultimo = QApplication::focusWidget();
    ASSERT_NE(ultimo, nullptr);
    press(ultimo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), ragione_ed);

    // A wrong date is cleared on leaving; Ripristina reads the record again.
    data_ed->setFocus();
    data_ed->setText(QStringLiteral("31.02.2025"));
    // The date is checked when focus leaves the control, so the focus has to move before the
    // result can be read.
    ragione_ed->setFocus();
    pump();
    EXPECT_EQ(data_ed->dateText(), QStringLiteral("  .  .    "));
    ragione_ed->setText(QStringLiteral("altro"));
    // Undo drops the typed text and shows the stored record again, without writing anything.
    f->TB_UNDOClick();
    EXPECT_EQ(ragione_ed->text(), QStringLiteral("Rossi S.r.l."));

    ragione_ed->setText(QStringLiteral("Bianchi S.p.A."));
    qobject_cast<QLineEdit *>(f->Controllo_campo(QStringLiteral("DI_CODFISC")))
        ->setText(QStringLiteral("BNCMRA80A01H501U"));
    data_ed->setText(QStringLiteral("01.01.2025"));
    qobject_cast<QLineEdit *>(f->Controllo_campo(QStringLiteral("DI_CAPVERS")))->setText(QStringLiteral("10000,50"));
    // Text that is not a number is accepted without a message and saved as 0, as the check on
    // DI_ANNOLAV below shows.
    anno_ed->setText(QStringLiteral("abc"));
    // No password is queued, because with an administrator logged in the save goes straight
    // through. It then closes the table and returns to the list.
    f->TB_CONFERMAClick();
    EXPECT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_SELEZIONA);
    EXPECT_FALSE(f->TABELLA.IsOpen());
    EXPECT_EQ(aggiornamenti, 1);
    EXPECT_EQ(ragione, QStringLiteral("Bianchi S.p.A."));
    Table d;
    d.Open(anno() / "DITTA.DBF");
    EXPECT_EQ(d.GetTrimString("DI_RAGIONE"), QStringLiteral("Bianchi S.p.A."));
    EXPECT_EQ(d.GetDateString("DI_DATAILA"), QStringLiteral("01.01.2025"));
    EXPECT_DOUBLE_EQ(d.GetDouble("DI_CAPVERS"), 10000.5);
    EXPECT_EQ(d.GetLong("DI_ANNOLAV"), 0);
    // Still one record: the save rewrites the existing one and does not append.
    EXPECT_EQ(d.RecCount(), 1u);
    d.Close();
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(GestarTest, RecordEditorLockedElsewhereOrEmptyOrRefusedPassword)
{
    TFM_GESTAR *f = apri();
    {
        Table altro;
        altro.Open(anno() / "DITTA.DBF");
        ASSERT_TRUE(altro.Rlock(1));
        ASSERT_TRUE(f->Apri_riga(QStringLiteral("Dati ditta")));
        // A record locked elsewhere can still be looked at; only the buttons for saving and
        // undoing disappear.
        EXPECT_EQ(f->PN_LOCK_ACHO->text(), QStringLiteral("Bloccato"));
        EXPECT_TRUE(f->TB_CONFERMA->isHidden());
        EXPECT_TRUE(f->TB_UNDO->isHidden());
        // The editor is left inside the block. Both the form and the other Table are then done
        // with the file before it is emptied below.
        f->TB_AC_EXITClick();
    }
    scrivi(
        anno() / "DITTA.DBF", [](Table &) {}, true);
    Sessione_corrente().Amministratore = false;
    f->close();
    pump();
    // The pointer must be taken again, because the old form has been closed. The new one opens
    // with the session flag already false.
    f = apri();
    ASSERT_TRUE(f->Apri_riga(QStringLiteral("Dati ditta")));
    // Opening the editor on the empty table has added a blank record, so there is something to
    // show and save.
    EXPECT_EQ(conta(anno() / "DITTA.DBF"), 1);
    auto *ragione_ed = qobject_cast<QLineEdit *>(f->Controllo_campo(QStringLiteral("DI_RAGIONE")));
    ragione_ed->setText(QStringLiteral("Nuova"));
    password(QStringLiteral("SBAGLIATA"));
    f->TB_CONFERMAClick();
    // A refused password leaves the editor open with the typed text in it and the file unchanged,
    // so the user can try again without retyping.
    EXPECT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_ACHO);
    Table d;
    d.Open(anno() / "DITTA.DBF");
    EXPECT_EQ(d.GetTrimString("DI_RAGIONE"), QString());
    d.Close();
    // Saving the company record takes the first-level password, while enabling input in the sheet
    // takes the second-level one. The text typed before the refusal is what gets saved now.
    password(QStringLiteral("PRIMO"));
    f->TB_CONFERMAClick();
    d.Open(anno() / "DITTA.DBF");
    EXPECT_EQ(d.GetTrimString("DI_RAGIONE"), QStringLiteral("Nuova"));
}

TEST(GestarScheda, WidthOfTheGeneratedControls)
{
    struct Caso
    {
        char tipo;
        // Narrow fields grow with their length: 20 pixels a character for text (10 gives 200, 22
        // gives 440) and 13 a digit for numbers (4 gives 52, 15 gives 195). Long ones take the
        // room up to 530: C 40 with L 100 gives 530 - 118 = 412, N 40 with L 200 gives 530 - 218 =
        // 312. Dates are 100 wide whatever their length, and type L gives 0.
        int larghezza, L, attesa;
    } casi[] = {
        {'C', 40, 100, 412}, {'C', 10, 100, 200}, {'N', 4, 100, 52},   {'N', 15, 100, 195},
        {'D', 8, 100, 100},  {'L', 1, 100, 0},    {'C', 22, 100, 440}, {'N', 40, 200, 312},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Larghezza_controllo_scheda(c.tipo, c.larghezza, c.L), c.attesa) << c.tipo << c.larghezza;
}

} // namespace
