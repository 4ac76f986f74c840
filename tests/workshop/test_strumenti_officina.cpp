// The line tools of the job sheet and the coupon driven on the real forms:
// rows waiting in _LAVDET (board, terminal, clipboard) imported with each
// price marker and read back from the line table; figures worked out by hand.

#include "documents/comune/griglia_righe.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/officina/scheda_lavoro.h"
#include "lib/officina/tagliando.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"
#include "workshop/u_gesoff.h"
#include "workshop/u_gestag.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "platform/ui/scripted_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// One row waiting in _LAVDET, written as a brace list in member order. The amount comes before the
// discount, so 2, 7, 13.3, 5 reads as quantity 2, price 7,00, amount 13,30 and discount 5 %.
// Swapping the last two would still compile.
struct Riga_lavagna
{
    // codice holds the marker that decides how the row is priced ("//", "((", "XX" or a board such
    // as "B1"), not the article. The code to look up is in articolo, which may also be a barcode
    // or an additional code.
    const char *codice, *tipo, *articolo, *desc, *um;
    double qta, prezzo, importo, sconto1;
    // Rows count as selected unless a tenth value says otherwise; the board test passes 0 here to
    // have a row left out.
    int seleziona = 1;
};

// VAT 22; a job-sheet causal; the customer 1/7 on list 1 without
// conditions; A1 FILTRO OLIO listed at 20,00 (list 2: 25,00), A2 CANDELA
// without a price on list 1 (its barcode 8001; list 2: 4,00), the
// miscellaneous code MANOD at 40,00.
struct Dati_strumenti
{
    // Declared first so that it is built before the tables and destroyed after them: members go in
    // reverse order, and the tables are opened by the constructor below.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella tab_mag, tab_iva, causali, condpag, clienti, articoli, artvar, meccani, officina, offmov, offtempo,
        tagliand, taglidet;
    // Only named here. The constructor's loop does not open it, because each test decides whether
    // waiting rows exist; lavagna() creates the file when they do.
    Tabella lavdet{QStringLiteral("_LAVDET")};

    Dati_strumenti()
    {
        // The first pair is spelled out to fix the element type as a table pointer and a const
        // char pointer; the plain brace pairs after it are converted to that type, whatever the
        // length of the name.
        for (auto [t, nome] : {std::pair{&tab_mag, "TAB_MAG"},
                               {&tab_iva, "TAB_IVA"},
                               {&causali, "CAUSAMAG"},
                               {&condpag, "CONDPAG"},
                               {&clienti, "CLIENTI"},
                               {&articoli, "ARTICOLI"},
                               {&artvar, "ARTVAR"},
                               {&meccani, "MECCANI"},
                               {&officina, "OFFICINA"},
                               {&offmov, "OFFMOV"},
                               {&offtempo, "OFFTEMPO"},
                               {&tagliand, "TAGLIAND"},
                               {&taglidet, "TAGLIDET"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(tab_mag, {{"LAVORAZION", 20}, {"ATTESCMOV", QStringLiteral("Z")}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(causali, {{"DESC", QStringLiteral("SCHEDA OFFICINA")}, {"TIPO", QStringLiteral("T")}});
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}, {"TIPO1", 1}});
        // This customer is record 1 of CLIENTI. The tests of the customer buttons rely on that
        // number, both as the record opened for editing and as the one handed back by the customer
        // hook.
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 7},
                           {"RAG_SOC", QStringLiteral("CAFFÈ ROSSI")},
                           {"COD_PARTIV", QStringLiteral("01234567897")},
                           {"COD_PAG", 1},
                           {"LISTINO", 1}});
        // A1 is record 1 of ARTICOLI, the record the line panel test changes. Its two list prices,
        // 20,00 and 25,00, differ from the row prices used in the tests, so an expected line shows
        // which source the price came from.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                            {"DESC", QStringLiteral("FILTRO OLIO")},
                            {"ALIQUOTA", QStringLiteral("22")},
                            {"PREZZO_1", 20},
                            {"PREZZO_2", 25}});
        // PREZZO_1 is left out on purpose for the figures: on list 1 this article has no price,
        // which is what brings up the question about the board's price.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                            {"DESC", QStringLiteral("CANDELA")},
                            {"ALIQUOTA", QStringLiteral("22")},
                            {"CODICEBAR", QStringLiteral("8001")},
                            {"PREZZO_2", 4}});
        // The price 40,00 is the one a re-priced board row gets. Rows imported with "XX" bring
        // their own, so a MANOD line at 30,00 shows that no re-pricing took place.
        aggiungi(artvar, {{"CODICE", QStringLiteral("MANOD")},
                          {"DESC", QStringLiteral("MANODOPERA")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"PREZZO", 40}});
        aggiungi(meccani, {{"NOMINATIVO", QStringLiteral("ROSSI MARCO")}});
        for (Tabella *t : {&tab_mag, &articoli})
            t->Unlock(0);
    }

    // Puts the given rows in the shared folder as if a board, terminal or clipboard had left them
    // there, ready for ImportaLavagna(). A test may call it again after an import to queue a
    // second batch. Every row gets VAT code 22.
    void lavagna(std::initializer_list<Riga_lavagna> righe)
    {
        // A failed ASSERT in a void helper returns from the helper only, so the calling test would
        // carry on and report its own mismatches as well.
        ASSERT_TRUE(Crea_tabella_lavdet(lavdet));
        lavdet.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
        for (const Riga_lavagna &r : righe)
            aggiungi(lavdet, {{"CODICE", QString::fromLatin1(r.codice)},
                              {"TIPO", QString::fromLatin1(r.tipo)},
                              {"ARTICOLO", QString::fromLatin1(r.articolo)},
                              {"DESC", QString::fromUtf8(r.desc)},
                              {"UM", QString::fromLatin1(r.um)},
                              {"IVA", QStringLiteral("22")},
                              {"QTA", r.qta},
                              {"PREZZO", r.prezzo},
                              {"IMPORTO", r.importo},
                              {"SCONTO1", r.sconto1},
                              {"SELEZIONA", r.seleziona}});
        // Closed before the form runs, so that the rows are in the file and the fixture does not
        // keep the table open during the import.
        lavdet.Close();
    }
    // Reopens the file to count what the import left. RecCount() also counts records marked as
    // deleted, which is why Righe() has to skip them, so 0 here means that the rows are really
    // gone and not just marked.
    int righe_lavagna()
    {
        lavdet.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
        const int n = int(lavdet.RecCount());
        lavdet.Close();
        return n;
    }
};

// The live lines of a work table: "kind code desc um qty price disc1 amount".
QStringList Righe(Tabella &b)
{
    // Walks the table in record order, so the result also proves where a line was inserted. It
    // moves the table's current record and does not put it back: a test that checks the grid's
    // current record does so before calling this.
    QStringList out;
    // Record numbers start at 1, so the loop includes RecCount() itself.
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.IsDeleted())
            continue;
        // An empty unit is written as "-" to keep eight visible columns. Numbers go through the
        // plain arg(double), which uses a point and drops trailing zeros: 13,30 becomes "13.3" and
        // 40,00 becomes "40". The labels of the forms are compared in their own format, such as
        // "109,00".
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                   .arg(b.GetTrimString("TIPO"), b.GetTrimString("ARTICOLO"), b.GetTrimString("DESC"),
                        b.GetTrimString("UM").isEmpty() ? QStringLiteral("-") : b.GetTrimString("UM"))
                   .arg(b.GetDouble("QTA"))
                   .arg(b.GetDouble("PREZZO"))
                   .arg(b.GetDouble("SCONTO1"))
                   .arg(b.GetDouble("IMPORTO"));
    }
    return out;
}

// Starts each test on an open job sheet dated 10 March 2025 with customer 1/7 already typed in.
// The customer matters for the figures: he brings list 1, the list the expected prices and the
// first list-change question start from.
class StrumentiScheda : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tables and the scripted answers must be there before the form opens, since the form
        // reads the archives and shows its boxes through them.
        e = std::make_unique<Dati_strumenti>();
        ui::openForm(FM_GESOFF);
        ASSERT_NE(FM_GESOFF, nullptr);
        f = FM_GESOFF;
        showActive(f);
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        enterField(f->ED_SIGLA, QStringLiteral("ab"));
        enterField(f->AE_MMCC, QStringLiteral("1"));
        enterField(f->AE_SSSS, QStringLiteral("7"));
        // The name appears only once both halves of the customer code have been accepted, so this
        // stops the test early if the customer was not loaded.
        ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("CAFFÈ ROSSI"));
    }
    void TearDown() override
    {
        // The global pointer is tested because SetUp may have stopped before the form existed. The
        // exit question is switched off so that closing a sheet with unsaved lines does not ask
        // for an answer no test has scripted.
        if (FM_GESOFF) {
            FM_GESOFF->Domanda_uscita_attiva = false;
            FM_GESOFF->close();
            // Lets the pending events of the close run while the tables still exist.
            pump();
        }
        // Comes last: the form must be gone before the tables and the work area it uses are
        // destroyed.
        e.reset();
    }
    // The sheet's own line table, where the imported rows land; fetched from the form on each
    // call.
    Tabella &buffer() { return f->Scheda().Buffer(); }
    // Every box shown: "caption|text", one per line.
    std::string domande() const
    {
        // The boxes contain blank lines themselves, so they are joined with a "#" on a line of its
        // own, which keeps one box apart from the next in a failure message.
        QStringList t;
        for (const ui::PromptCall &c : e->servizi.prompts.calls)
            t << c.caption + QStringLiteral("|") + c.text;
        return t.join(QStringLiteral("\n#\n")).toStdString();
    }
    // Joins the expected boxes with the same separator as domande(), so the two strings can be
    // compared directly. An empty list gives an empty string, which stands for no box shown.
    static std::string testi(const QStringList &t) { return t.join(QStringLiteral("\n#\n")).toStdString(); }

    // Held by pointer so that TearDown can destroy the data at a chosen moment, after the form has
    // closed.
    std::unique_ptr<Dati_strumenti> e;
    TFM_GESOFF *f = nullptr;
};

// Starts each test on an open coupon with no customer typed, unlike the job sheet. A test that
// needs one enters it itself, or takes it through the customer button.
class StrumentiTagliando : public ::testing::Test
{
protected:
    void SetUp() override
    {
        e = std::make_unique<Dati_strumenti>();
        ui::openForm(FM_GESTAG);
        ASSERT_NE(FM_GESTAG, nullptr);
        f = FM_GESTAG;
        showActive(f);
    }
    void TearDown() override
    {
        // Same order as for the job sheet: silence the exit question, close, let the events run,
        // and only then drop the data.
        if (FM_GESTAG) {
            FM_GESTAG->Domanda_uscita_attiva = false;
            FM_GESTAG->close();
            pump();
        }
        e.reset();
    }
    Tabella &buffer() { return f->Coupon().Buffer(); }

    std::unique_ptr<Dati_strumenti> e;
    TFM_GESTAG *f = nullptr;
};

QString Domanda_listino(int vecchio, int nuovo, const char *fine)
{
    // Builds the whole expected box in the "caption|text" form. Only the closing question varies,
    // because the sheet also mentions commissions and the coupon does not.
    return QStringLiteral(" Variazione Listino |ATTENZIONE !\n\nVARIAZIONE LISTINO.\n\nN° LISTINO PRECEDENTE : ") +
           QString::number(vecchio) + QStringLiteral("\nN° LISTINO SELEZIONATO : ") + QString::number(nuovo) +
           QStringLiteral("\n\n") + QString::fromLatin1(fine);
}

const char *const Fine_scheda = "SI VOGLIONO RICALCOLARE I PREZZI E LE % DI SCONTO E PROVVIGIONE ?";

// The box asked once per import for rows whose marker is a board, before any price is worked out;
// caption and text are joined by "|" as in domande().
const QString Domanda_ricalcolo = QStringLiteral(
    " Import Lavagna |ATTENZIONE !\n\nSi vogliono ricalcolare in base alla tipologia del movimento ed al\nlistino "
    "applicato il Prezzo e gli Sconti ?");

} // namespace

// One A1 row (2 x 7,00 less 5 %, unit "OM", "Vite") under each marker:
// "//" the list's 20,00 and the article's description; "((" the row's
// price without discounts and the article's description; "XX" and a board
// answered No the row's values and description. The sheet drops the gift
// unit "OM".
TEST_F(StrumentiScheda, EachMarkerPricesTheImportedLine)
{
    // The amounts follow from the row 2 x 7,00 less 5 %. "//" gives 2 x 20,00 = 40,00; "((" drops
    // the discount and gives 14,00, not the row's 13,30; "XX" keeps the discount, 14,00 - 0,70 =
    // 13,30. A board answered No must end exactly like "XX".
    struct Caso
    {
        const char *marca;
        int risposta; // to the board's question, 0 none asked
        const char *riga;
    } casi[] = {
        {"//", 0, "A A1 FILTRO OLIO - 2 20 0 40"},
        {"((", 0, "A A1 FILTRO OLIO - 2 7 0 14"},
        {"XX", 0, "A A1 Vite - 2 7 5 13.3"},
        {"B1", ui::IDNO, "A A1 Vite - 2 7 5 13.3"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.marca);
        // Imports add to the lines already there, so the table is emptied to let each case be
        // compared with a single line.
        f->Scheda().Buffer().Zap();
        e->servizi.prompts.calls.clear();
        // An answer is queued only when a question is expected. The queue is not cleared between
        // cases, so an unused answer would still be waiting for the next box.
        if (c.risposta)
            e->servizi.prompts.answers.push_back(c.risposta);
        e->lavagna({{c.marca, "A", "A1", "Vite", "OM", 2, 7, 13.3, 5}});
        EXPECT_EQ(f->ImportaLavagna(), 1);
        EXPECT_EQ(Righe(buffer()), QStringList{QString::fromLatin1(c.riga)});
        EXPECT_EQ(domande(), testi(c.risposta ? QStringList{Domanda_ricalcolo} : QStringList{}));
        // The waiting rows are used up by the import under every marker, and also when the board's
        // question is answered No.
        EXPECT_EQ(e->righe_lavagna(), 0);
    }
}

// A board re-priced on Yes: A1 at its list price, A2 (no list price, found
// by its barcode) asks for the board's 9,00; an unknown article is named
// and skipped, an unknown miscellaneous code and ".4" skipped silently, an
// unselected row left out; ".3", ".1" and MANOD (re-priced at 40,00) kept.
// Running totals: goods 40,00 + 9,00 + 60,00 = 109,00.
TEST_F(StrumentiScheda, BoardRepricedWithItsQuestionsAndEveryKindOfRow)
{
    // The first Yes accepts the re-pricing, the second accepts the board's price for A2. The box
    // about the unknown article is a notice and has no answer in the script, although three boxes
    // are shown.
    e->servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    // Nine rows, one for each way a row can be treated. The second gives A2 by its barcode, so the
    // line must come out with the article's code and not with 8001.
    e->lavagna({{"B1", "A", "A1", "Vite", "PZ", 2, 7, 14, 0},
                {"B1", "A", "8001", "Candela", "", 1, 9, 9, 0},
                {"B1", "A", "ZZ", "Ignoto", "", 1, 1, 1, 0},
                {"B1", "V", ".3", "Nota di lavoro", "", 0, 0, 0, 0},
                {"B1", "V", ".1", "Trasporto", "", 1, 10, 10, 0},
                {"B1", "V", "MANOD", "Manodopera extra", "", 1.5, 30, 45, 0},
                {"B1", "V", "NOPE", "Sconosciuto", "", 1, 1, 1, 0},
                {"B1", "V", ".4", "Sconto", "", 1, 1, 1, 0},
                {"B1", "A", "A1", "Non scelto", "", 5, 1, 5, 0, 0}});
    // The result counts the lines added, not the rows read: of nine rows, three are unknown or
    // ".4" miscellaneous and articles, one is not selected, and five arrive.
    EXPECT_EQ(f->ImportaLavagna(), 5);
    // Re-pricing touches the price but keeps the row's description: A1 is still "Vite" at 20,00,
    // where the "//" marker would have brought "FILTRO OLIO". MANOD goes from 30,00 to 40,00, so
    // 1,5 x 40,00 = 60,00.
    EXPECT_EQ(Righe(buffer()), (QStringList{
                                   QStringLiteral("A A1 Vite - 2 20 0 40"),
                                   QStringLiteral("A A2 Candela - 1 9 0 9"),
                                   QStringLiteral("V .3 Nota di lavoro - 0 0 0 0"),
                                   QStringLiteral("V .1 Trasporto - 1 10 0 10"),
                                   QStringLiteral("V MANOD Manodopera extra - 1.5 40 0 60"),
                               }));
    // The recalculation is asked once, ahead of all rows; the other boxes follow in row order.
    // Comparing the full list also proves that NOPE and ".4" were dropped without a word.
    EXPECT_EQ(domande(),
              testi(QStringList{
                  Domanda_ricalcolo,
                  QStringLiteral(" Import Lavagna |ATTENZIONE !\n\nArticolo : A2 - Candela\n\nPrezzo in "
                                 "base al Listino : non specificato\nPrezzo in Lavagna : 9,00\n\nSi vuole "
                                 "riportare il prezzo impostato in Lavagna ?"),
                  QStringLiteral("Messaggio|ATTENZIONE !\n\nARTICOLO : ZZ / Ignoto\n\nCodice inesistente in archivio "
                                 "Articoli.\nCodice non importato.")}));
    // The ".1" line is counted as expenses and not as goods: all the lines add up to 119,00, of
    // which 109,00 is shown here and 10,00 in the next label.
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("109,00"));
    EXPECT_EQ(f->LB_D_VSPESE->text(), QStringLiteral("10,00"));
    // The skipped and the unselected rows are removed as well, so they do not come back at the
    // next import.
    EXPECT_EQ(e->righe_lavagna(), 0);
}

// A miscellaneous row is sought by its whole code: "MAN" is not MANOD.
TEST_F(StrumentiScheda, AMiscellaneousRowNeedsItsWholeCode)
{
    // "MAN" is the beginning of an existing code, so a search that accepts the nearest or partial
    // key would wrongly import it as MANOD. The second row shows that the exact code is still
    // found.
    e->lavagna({{"XX", "V", "MAN", "Manodopera", "", 1, 40, 40, 0}, {"XX", "V", "MANOD", "Ore", "", 2, 40, 80, 0}});
    EXPECT_EQ(f->ImportaLavagna(), 1);
    EXPECT_EQ(Righe(buffer()), QStringList{QStringLiteral("V MANOD Ore - 2 40 0 80")});
    EXPECT_EQ(domande(), std::string());
}

// A row whose code is an additional code of A1 (ARTAGG) imports A1, its
// values as the "XX" row gives them.
TEST_F(StrumentiScheda, AnAdditionalCodeImportsItsArticle)
{
    // The additional codes are opened here, not in the shared data, because only this test needs
    // them.
    Tabella artagg;
    apriTabella(artagg, QStringLiteral("ARTAGG"));
    aggiungi(artagg, {{"CODICE", QStringLiteral("A1")}, {"CODAGG", QStringLiteral("AGG7")}});
    artagg.Unlock(0);
    e->lavagna({{"XX", "A", "AGG7", "Vite", "PZ", 2, 7, 14, 0}});
    EXPECT_EQ(f->ImportaLavagna(), 1);
    // The line carries A1 and not the AGG7 that was looked up. The unit "PZ" stays under "XX", so
    // the sheet's removal of "OM" is not a removal of every unit.
    EXPECT_EQ(Righe(buffer()), QStringList{QStringLiteral("A A1 Vite PZ 2 7 0 14")});
    EXPECT_EQ(domande(), std::string());
}

// The board's price refused: A2 keeps no price.
TEST_F(StrumentiScheda, BoardPriceRefusedLeavesTheListPrice)
{
    // Yes to the re-pricing, then No to keeping the board's 9,00. With no price on list 1, the
    // line enters at price 0 and amount 0 and is still counted as imported.
    e->servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    e->lavagna({{"B1", "A", "A2", "Candela", "", 1, 9, 9, 0}});
    EXPECT_EQ(f->ImportaLavagna(), 1);
    EXPECT_EQ(Righe(buffer()), QStringList{QStringLiteral("A A2 Candela - 1 0 0 0")});
}

TEST_F(StrumentiScheda, NoWaitingRowsImportsNothing)
{
    // Makes sure the file is absent, whether or not anything has created it; remove() simply
    // returns false when there is nothing to delete. A missing file must count as no rows, without
    // a message.
    QFile::remove(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_LAVDET.DBF")));
    EXPECT_EQ(f->ImportaLavagna(), 0);
    EXPECT_EQ(buffer().RecCount(), 0u);
    EXPECT_TRUE(e->servizi.prompts.calls.empty());
}

// The coupon keeps the gift unit "OM" of an "XX" row; a "((" row keeps
// the article's description with the row's price.
TEST_F(StrumentiTagliando, ImportKeepsTheRowUnit)
{
    e->lavagna({{"XX", "A", "A1", "Vite", "OM", 2, 7, 13.3, 5}});
    EXPECT_EQ(f->ImportaLavagna(), 1);
    // The table is made anew for the second batch, while the coupon keeps its first line, so the
    // check below finds both in order of import.
    e->lavagna({{"((", "A", "A1", "Vite", "OM", 1, 6, 6, 0}});
    EXPECT_EQ(f->ImportaLavagna(), 1);
    // The first amount is 2 x 7,00 less 5 % = 13,30. The second line has no unit although its row
    // had "OM": the gift unit is kept under "XX" but not under "((".
    EXPECT_EQ(Righe(buffer()),
              (QStringList{QStringLiteral("A A1 Vite OM 2 7 5 13.3"), QStringLiteral("A A1 FILTRO OLIO - 1 6 0 6")}));
    EXPECT_TRUE(e->servizi.prompts.calls.empty());
}

// A1 x 2 at the row's 7,00 less 5 % and MANOD x 1 at 30,00. List 2
// answered Yes re-prices A1 only: 2 x 25,00 = 50,00; goods 50,00 + 30,00.
// List 3 answered No changes nothing, but list 3 is then the applied one:
// the next question names it as the previous list.
TEST_F(StrumentiScheda, PriceListChangeRepricesTheArticleLines)
{
    // Imported with "XX" so that both lines start with prices that belong to no list: 7,00 for A1
    // and 30,00 for MANOD, whose own price is 40,00.
    e->lavagna({{"XX", "A", "A1", "Vite", "", 2, 7, 13.3, 5}, {"XX", "V", "MANOD", "Lavoro", "", 1, 30, 30, 0}});
    ASSERT_EQ(f->ImportaLavagna(), 2);
    e->servizi.prompts.calls.clear();
    e->servizi.prompts.answers = {ui::IDYES};
    // The box counts from 0, so index 1 is list 2. The sheet reacts to the change of index as it
    // does to the user's choice.
    f->CB_LISTINO->setCurrentIndex(1);
    pump();
    // Two boxes for one scripted answer: the question, then a notice with the number of lines
    // changed, which has its own wording when it is one.
    EXPECT_EQ(domande(), testi({Domanda_listino(1, 2, Fine_scheda),
                                QStringLiteral("Messaggio|ATTENZIONE !\n\nVariato solo un ARTICOLO.")}));
    // Re-pricing replaces the discount along with the price, so the 5 % goes and the amount is a
    // full 2 x 25,00 = 50,00. The miscellaneous line keeps its 30,00.
    EXPECT_EQ(Righe(buffer()),
              (QStringList{QStringLiteral("A A1 Vite - 2 25 0 50"), QStringLiteral("V MANOD Lavoro - 1 30 0 30")}));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("80,00"));
    // The sheet leaves this panel of the status bar empty after re-pricing; the coupon writes a
    // hint there.
    EXPECT_EQ(f->SB_INFO->panelText(1), QString());

    e->servizi.prompts.calls.clear();
    e->servizi.prompts.answers = {ui::IDNO};
    f->CB_LISTINO->setCurrentIndex(2);
    pump();
    // After a No there is no count of changed lines, only the question. It names list 2 as the
    // previous one, so the earlier Yes had been recorded.
    EXPECT_EQ(domande(), testi({Domanda_listino(2, 3, Fine_scheda)}));
    EXPECT_EQ(Righe(buffer()),
              (QStringList{QStringLiteral("A A1 Vite - 2 25 0 50"), QStringLiteral("V MANOD Lavoro - 1 30 0 30")}));
    // The list belongs to the sheet's header and changes even when the lines keep their prices.
    EXPECT_EQ(f->Scheda().testata.listino, 3);
    e->servizi.prompts.calls.clear();
    e->servizi.prompts.answers = {ui::IDNO};
    f->CB_LISTINO->setCurrentIndex(0);
    pump();
    EXPECT_EQ(domande(), testi({Domanda_listino(3, 1, Fine_scheda)}));
}

TEST_F(StrumentiScheda, PriceListChangeWithoutArticleLinesAsksNothing)
{
    // Only a miscellaneous line, which a list change does not re-price. With nothing to
    // recalculate the question would be pointless, yet the new list must still reach the header.
    e->lavagna({{"XX", "V", "MANOD", "Lavoro", "", 1, 30, 30, 0}});
    ASSERT_EQ(f->ImportaLavagna(), 1);
    e->servizi.prompts.calls.clear();
    f->CB_LISTINO->setCurrentIndex(1);
    pump();
    EXPECT_TRUE(e->servizi.prompts.calls.empty());
    EXPECT_EQ(Righe(buffer()), QStringList{QStringLiteral("V MANOD Lavoro - 1 30 0 30")});
    EXPECT_EQ(f->Scheda().testata.listino, 2);
}

// The coupon's own question; both article lines re-priced on list 2:
// A1 2 x 25,00 and A2 1 x 4,00; the F9 hint afterwards.
TEST_F(StrumentiTagliando, PriceListChangeRepricesWithItsOwnQuestion)
{
    // A2 is at the row's 3,00, and list 2 has 4,00 for it, so both lines must change: 2 x 25,00 =
    // 50,00 and 1 x 4,00 = 4,00.
    e->lavagna({{"XX", "A", "A1", "Vite", "", 2, 7, 14, 0}, {"XX", "A", "A2", "Candela", "", 1, 3, 3, 0}});
    ASSERT_EQ(f->ImportaLavagna(), 2);
    e->servizi.prompts.answers = {ui::IDYES};
    f->CB_LISTINO->setCurrentIndex(1);
    pump();
    QStringList testi;
    for (const ui::PromptCall &c : e->servizi.prompts.calls)
        testi << c.caption + QStringLiteral("|") + c.text;
    // The coupon's question ends without the commissions, and the notice takes the plural form
    // because two lines were changed.
    EXPECT_EQ(testi, (QStringList{Domanda_listino(1, 2, "SI VOGLIONO RICALCOLARE I PREZZI E LE % DI SCONTO ?"),
                                  QStringLiteral("Messaggio|ATTENZIONE !\n\nVariati 2 ARTICOLI.")}));
    EXPECT_EQ(Righe(buffer()),
              (QStringList{QStringLiteral("A A1 Vite - 2 25 0 50"), QStringLiteral("A A2 Candela - 1 4 0 4")}));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
}

namespace {

// T1..T5 chosen on the panel; a window closed without a choice leaves no
// terminal (0, "T0").
void Scegli_terminali(QPushButton *pannello, ui::ScriptedServices &servizi)
{
    // Shared by the two forms, since both keep the choice in the session's Terminale_import and
    // show it as the panel's text.
    ASSERT_NE(pannello, nullptr);
    EXPECT_EQ(pannello->text(), QStringLiteral("T") + QString::number(Sessione_corrente().Terminale_import));
    // The answer is the position of the button counted from 1, so 3 means "T3" in the list of
    // captions checked below.
    servizi.prompts.answers = {3};
    pannello->click();
    EXPECT_EQ(Sessione_corrente().Terminale_import, 3);
    EXPECT_EQ(pannello->text(), QStringLiteral("T3"));
    const ui::PromptCall &c = servizi.prompts.calls.back();
    EXPECT_EQ(c.caption, QStringLiteral(" Terminale "));
    EXPECT_EQ(c.text, QStringLiteral("ATTENZIONE !\n\nIMPOSTARE IL TERMINALE DA CUI IMPORTARE I DATI DA FILE."));
    EXPECT_EQ(c.captions, (QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"),
                                       QStringLiteral("T4"), QStringLiteral("T5")}));
    // Starts from the 3 just chosen, which proves that closing the window clears the earlier
    // terminal and does not keep it.
    servizi.prompts.answers = {0};
    pannello->click();
    EXPECT_EQ(Sessione_corrente().Terminale_import, 0);
    EXPECT_EQ(pannello->text(), QStringLiteral("T0"));
}

} // namespace

TEST_F(StrumentiScheda, TerminalChosenOnThePanel)
{
    Scegli_terminali(f->PN_TERMINALE, e->servizi);
}

TEST_F(StrumentiTagliando, TerminalChosenOnThePanel)
{
    Scegli_terminali(f->PN_TERMINALE, e->servizi);
}

namespace {

// Plays the release of the left button on a figure of the line panel, which is what these figures
// respond to, then lets the resulting events run.
void Clic(QWidget *w)
{
    ASSERT_NE(w, nullptr);
    // On a release the button is named as the cause of the event but is no longer among those held
    // down, hence NoButton. The event can live on the stack because sendEvent() delivers it before
    // returning.
    QMouseEvent su(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(w, &su);
    pump();
}

} // namespace

// The line panel's figures on the current line: committed, ordered and
// campaigns (with the sheet's date) to their summary; stock and
// availability (with the customer) to the article card; a miscellaneous
// line opens no card.
TEST_F(StrumentiScheda, ArticlePanelsOpenTheirViews)
{
    e->lavagna({{"XX", "A", "A1", "Vite", "", 2, 7, 14, 0}, {"XX", "V", "MANOD", "Lavoro", "", 1, 30, 30, 0}});
    ASSERT_EQ(f->ImportaLavagna(), 2);
    QStringList viste;
    // The two hooks take the place of the windows and write down their arguments, so the test sees
    // which view was asked for and with what. A missing date leaves two spaces in the text, as in
    // "riepilogo A1 A  1".
    f->Apri_riepilogo = [&](const QString &codice, const QString &tipo, const QString &data, int genere) {
        viste << QStringLiteral("riepilogo %1 %2 %3 %4").arg(codice, tipo, data).arg(genere);
    };
    f->Apri_scheda_articolo = [&](const QString &codice, int deposito, int mmcc, int ssss) {
        viste << QStringLiteral("scheda %1 %2 %3 %4").arg(codice).arg(deposito).arg(mmcc).arg(ssss);
    };
    // The line page is brought up as a user would do it before a line is chosen, since the panel
    // shows the figures of the grid's current line.
    f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->indexOf(f->TS_CORPO));
    pump();
    f->DBG_ORD->goToRow(0, 1);
    pump();
    for (const char *nome : {"LB_D_IMPEGNATO", "LB_D_ORDINATO", "LB_D_QTACAM", "LB_D_GIAATT", "LB_D_QTADIS"})
        Clic(f->findChild<QWidget *>(QString::fromLatin1(nome)));
    // The second line is MANOD. The click after it must add nothing, so the list below ends with
    // the five views opened for A1.
    f->DBG_ORD->goToRow(1, 1);
    pump();
    Clic(f->findChild<QWidget *>(QStringLiteral("LB_D_GIAATT")));
    // The last number of a summary tells the kind: 1 committed, 2 ordered, 3 campaigns, and only
    // the last one receives the date. Stock opens the card with customer 0 0, availability with 1
    // 7.
    EXPECT_EQ(viste, (QStringList{QStringLiteral("riepilogo A1 A  1"), QStringLiteral("riepilogo A1 A  2"),
                                  QStringLiteral("riepilogo A1 A 10.03.2025 3"), QStringLiteral("scheda A1 0 0 0"),
                                  QStringLiteral("scheda A1 0 1 7")}));
}

// "Modifica cliente" reloads the customer after his form; "Nuovo cliente"
// takes the one saved there (none saved: the current one stays).
TEST_F(StrumentiScheda, CustomerButtonsReloadOrTakeTheCustomer)
{
    // The returned record number is kept because the customer hook answers with a record, not with
    // the code 1/8.
    const uint32_t nuovo = aggiungi(e->clienti, {{"MMCC", 1},
                                                 {"SSSS", 8},
                                                 {"RAG_SOC", QStringLiteral("OFFICINA BIANCHI")},
                                                 {"COD_PARTIV", QStringLiteral("01234567897")},
                                                 {"COD_PAG", 1},
                                                 {"LISTINO", 1}});
    e->clienti.Unlock(0);
    std::vector<int> aperti;
    // Captured by reference, so the test can change what the customers form reports between one
    // click and the next: 0 for nothing saved, otherwise the saved record.
    int risposta = 0;
    f->Apri_cliente = [&](int record) {
        aperti.push_back(record);
        // A positive record means editing. The name is changed in the archive while the form is
        // supposedly open, and 0 is still returned: the sheet must read the customer again
        // whatever the form reports.
        if (record > 0)
            modifica(e->clienti, uint32_t(record), {{"RAG_SOC", QStringLiteral("CAFFÈ ROSSI SRL")}});
        return risposta;
    };
    qobject_cast<QAbstractButton *>(f->BTR_MODCLI)->click();
    pump();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("CAFFÈ ROSSI SRL"));
    qobject_cast<QAbstractButton *>(f->BTR_NEWCLI)->click();
    pump();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("CAFFÈ ROSSI SRL"));
    // The reply was 0, so the sheet must keep customer 7 and not empty the field.
    EXPECT_EQ(f->Scheda().testata.ssss, 7);
    risposta = int(nuovo);
    qobject_cast<QAbstractButton *>(f->BTR_NEWCLI)->click();
    pump();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("OFFICINA BIANCHI"));
    EXPECT_EQ(f->Scheda().testata.ssss, 8);
    // The edit button passes the current customer's record, 1; the new-customer button passes -1
    // both times.
    EXPECT_EQ(aperti, (std::vector<int>{1, -1, -1}));
}

// The coupon takes the customer saved in the customers form, a walk-in
// coupon included.
TEST_F(StrumentiTagliando, NewCustomerButtonTakesTheSavedCustomer)
{
    // Answers with record 1 only when asked for a new customer (-1); a call with another record
    // would get 0 and leave the coupon without a customer.
    f->Apri_cliente = [](int record) { return record == -1 ? 1 : 0; };
    qobject_cast<QAbstractButton *>(f->BTR_NEWCLI)->click();
    pump();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("CAFFÈ ROSSI"));
    EXPECT_EQ(f->Coupon().testata.mmcc, 1);
    EXPECT_EQ(f->Coupon().testata.ssss, 7);
}

// The coupon's popup menu: Ctrl+A for the alternatives, no article notes,
// image or form items.
TEST_F(StrumentiTagliando, PopupMenuHasTheCouponItems)
{
    QMenu *menu = f->findChild<QMenu *>(QStringLiteral("MENU_PREZZO"));
    ASSERT_NE(menu, nullptr);
    QStringList nomi;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            nomi << a->objectName();
    for (const char *via : {"MENU_62", "MENU_63", "MENU_65"})
        EXPECT_FALSE(nomi.contains(QString::fromLatin1(via))) << via;
    // Checked for exactly one occurrence and for its place right after MENU_10, so neither a
    // duplicate nor an item added at the end of the menu would pass.
    ASSERT_EQ(nomi.count(QStringLiteral("MENU_61")), 1);
    EXPECT_EQ(nomi.indexOf(QStringLiteral("MENU_61")), nomi.indexOf(QStringLiteral("MENU_10")) + 1);
    QAction *alternativi = menu->findChild<QAction *>(QStringLiteral("MENU_61"));
    EXPECT_EQ(alternativi->text(), QStringLiteral("CTRL+A - Ricerca gli Articoli Alternativi"));

    // Notes the keys that reach the grid and returns true for them, so the grid does not act on
    // them and no search starts during the test.
    struct Tasti : QObject
    {
        QStringList premuti;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress) {
                auto *k = static_cast<QKeyEvent *>(e);
                premuti << QKeySequence(k->key() | k->modifiers()).toString();
                return true;
            }
            return false;
        }
    } tasti;
    f->DBG_ORD->installEventFilter(&tasti);
    // The key reaches the grid before trigger() returns, so the filter can be removed on the next
    // line without waiting for events.
    alternativi->trigger();
    f->DBG_ORD->removeEventFilter(&tasti);
    EXPECT_EQ(tasti.premuti, QStringList{QStringLiteral("Ctrl+A")});
}

// The lines' search cannot build its index (a folder holds its name): the
// error is told, no list opens, the lines stay as they were.
TEST_F(StrumentiTagliando, ASearchWhoseIndexCannotBeBuiltSaysSo)
{
    e->lavagna({{"XX", "A", "A1", "Vite", "", 2, 7, 14, 0}, {"XX", "A", "A2", "Candela", "", 1, 3, 3, 0}});
    ASSERT_EQ(f->ImportaLavagna(), 2);
    // A folder with the name of the index file makes it impossible to create the file, which gives
    // a sure failure without touching permissions.
    ASSERT_TRUE(QDir(Sessione_corrente().Area_comune_2).mkpath(QStringLiteral("_TAGLIDET1.NTX")));
    bool lista = false;
    // If the search went on in spite of the error it would call this hook; the flag turns that
    // into a failed check.
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &) {
        lista = true;
        return 0;
    };
    e->servizi.prompts.calls.clear();
    // Rows count from 0 and records from 1, so this is record 2. Starting away from the first line
    // lets the test notice if the failed search moves the current one.
    f->DBG_ORD->goToRow(1, 0);
    // The header's signal is emitted directly, with the column found by name, so the test does not
    // depend on widths or on the order of the columns.
    emit f->DBG_ORD->header()->sectionClicked(f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDARTICOLO")));
    pump();
    EXPECT_FALSE(lista);
    EXPECT_EQ(e->servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(f->DBG_ORD->currentRecNo(), 2u);
    EXPECT_EQ(Righe(buffer()),
              (QStringList{QStringLiteral("A A1 Vite - 2 7 0 14"), QStringLiteral("A A2 Candela - 1 3 0 3")}));
}

// The article heading finds a line in the list of the lines; the
// description heading chooses English: A1 takes its translation with its
// second part on a ".3" line right after it, A2 (no translation) is kept.
TEST_F(StrumentiTagliando, HeadingsFindALineAndTranslateTheDescriptions)
{
    Tabella tab_tra, arttra;
    apriTabella(tab_tra, QStringLiteral("TAB_TRA"));
    apriTabella(arttra, QStringLiteral("ARTTRA"));
    aggiungi(tab_tra, {{"CODICE", QStringLiteral("EN")}, {"LINGUA", QStringLiteral("INGLESE")}});
    // The two parts of the translation have different destinations: DESC1 replaces the line's
    // description, DESC2 needs a line of its own.
    aggiungi(arttra, {{"ARTICOLO", QStringLiteral("A1")},
                      {"CODLIN", QStringLiteral("EN")},
                      {"DESC1", QStringLiteral("AIR FILTER")},
                      {"DESC2", QStringLiteral("FOR SMALL ENGINES")}});
    e->lavagna({{"XX", "A", "A1", "Vite", "", 2, 7, 14, 0}, {"XX", "A", "A2", "Candela", "", 1, 3, 3, 0}});
    ASSERT_EQ(f->ImportaLavagna(), 2);
    QString titolo;
    uint32_t scelta = 2;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titolo = p.titolo;
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
    auto intestazione = [&](const char *colonna) {
        emit f->DBG_ORD->header()->sectionClicked(
            f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(colonna)));
        pump();
    };
    // Starts on the first line, so ending on record 2 can only come from the choice made in the
    // list.
    f->DBG_ORD->goToRow(0, 0);
    intestazione("ARTICOLO");
    EXPECT_EQ(titolo, QStringLiteral(" Trova Codice nel Dettaglio del Documento "));
    EXPECT_EQ(f->DBG_ORD->currentRecNo(), 2u);

    scelta = 1; // TAB_TRA's "EN"
    e->servizi.prompts.answers = {ui::IDYES};
    intestazione("DESC");
    const int desc = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDDESC"));
    // The column heading itself shows the language in use, so it must change together with the
    // descriptions.
    EXPECT_EQ(f->DBG_ORD->model()->headerData(desc, Qt::Horizontal).toString(),
              QStringLiteral("descrizione in inglese"));
    EXPECT_EQ(e->servizi.prompts.calls.back().text,
              QStringLiteral("ATTENZIONE !\n\nPer gli articoli di magazzino già caricati si vuole\n"
                             "ripristinare la descrizione in INGLESE ?"));
    // Only the text of A1 changes; its quantity, price and amount stay. Righe() reads in record
    // order, so the ".3" line really sits between the two articles, and A2 has moved from second
    // to third.
    EXPECT_EQ(Righe(buffer()), (QStringList{QStringLiteral("A A1 AIR FILTER - 2 7 0 14"),
                                            QStringLiteral("V .3 FOR SMALL ENGINES - 0 0 0 0"),
                                            QStringLiteral("A A2 Candela - 1 3 0 3")}));
}

// The coupon's panels on the current line; the card with the coupon's
// customer for the availability.
TEST_F(StrumentiTagliando, ArticlePanelsOpenTheirViews)
{
    // The coupon opens without a customer, and the availability card needs one: without these two
    // fields the last view could not show 1 7.
    enterField(f->AE_MMCC, QStringLiteral("1"));
    enterField(f->AE_SSSS, QStringLiteral("7"));
    e->lavagna({{"XX", "A", "A1", "Vite", "", 2, 7, 14, 0}});
    ASSERT_EQ(f->ImportaLavagna(), 1);
    QStringList viste;
    f->Apri_riepilogo = [&](const QString &codice, const QString &tipo, const QString &data, int genere) {
        viste << QStringLiteral("riepilogo %1 %2 %3 %4").arg(codice, tipo, data).arg(genere);
    };
    f->Apri_scheda_articolo = [&](const QString &codice, int deposito, int mmcc, int ssss) {
        viste << QStringLiteral("scheda %1 %2 %3 %4").arg(codice).arg(deposito).arg(mmcc).arg(ssss);
    };
    f->DBG_ORD->goToRow(0, 1);
    pump();
    // The same kinds of view as on the job sheet under other widget names; there is no campaigns
    // figure here, so the date stays empty in both summaries.
    for (const char *nome : {"IMPART", "ORDART", "ARTSTAMOV", "CLIARTSTAMOV"})
        Clic(f->findChild<QWidget *>(QString::fromLatin1(nome)));
    EXPECT_EQ(viste, (QStringList{QStringLiteral("riepilogo A1 A  1"), QStringLiteral("riepilogo A1 A  2"),
                                  QStringLiteral("scheda A1 0 0 0"), QStringLiteral("scheda A1 0 1 7")}));
}

// The coupon's line panel follows the current line: A1 with stock 10,
// committed 2 + 3 in the workshop, ordered 4 shows committed 5 and
// available 10 + 4 - 5 = 9 on green; its discount 12,5 and its class; a
// miscellaneous line shows no figures and its availability 0 on red. No
// location, workshop, campaign or deposit figures on the coupon.
TEST_F(StrumentiTagliando, LinePanelFollowsTheCurrentLine)
{
    // Record 1 is A1. The committed figure on the panel is the sum of IMPEGNATO and IMPE_PROD, 2 +
    // 3 = 5, and the coupon has no separate label for the second part.
    modifica(
        e->articoli, 1,
        {{"GIACENZA", 10}, {"IMPEGNATO", 2}, {"IMPE_PROD", 3}, {"ORDINATO", 4}, {"CLASCONTI", QStringLiteral("B")}});
    e->articoli.Unlock(0);
    // The amount agrees with the discount: 2 x 7,00 = 14,00 less 12,5 % = 12,25.
    e->lavagna({{"XX", "A", "A1", "Vite", "", 2, 7, 12.25, 12.5}, {"XX", "V", "MANOD", "Lavoro", "", 1, 30, 30, 0}});
    ASSERT_EQ(f->ImportaLavagna(), 2);
    f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->indexOf(f->TS_CORPO));
    pump();
    // A label that does not exist gives "<manca>" and not an empty text, so the checks for an
    // empty figure cannot pass just because the label is missing. Outer blanks are trimmed, inner
    // ones stay, as in "1 di    2".
    auto testo = [&](const char *nome) {
        auto *l = f->findChild<QLabel *>(QString::fromLatin1(nome));
        return l ? l->text().trimmed() : QStringLiteral("<manca>");
    };
    // The colour is read from the panel behind the availability figure, at the moment of the call,
    // because it changes with the current line.
    auto colore = [&] {
        return f->findChild<QWidget *>(QStringLiteral("PN_QTADIS"))->palette().color(QPalette::Window);
    };
    f->DBG_ORD->goToRow(0, 1);
    pump();
    EXPECT_EQ(testo("LB_D_DESCRIZIONE"), QStringLiteral("Vite"));
    EXPECT_EQ(testo("LB_D_RIGA"), QStringLiteral("1 di    2"));
    EXPECT_EQ(testo("LB_D_CLASCONTI"), QStringLiteral("B"));
    EXPECT_EQ(testo("LB_D_SCONTI"), QStringLiteral("12,5"));
    EXPECT_EQ(testo("LB_D_SCONTOMEDIO"), QStringLiteral("12,5"));
    EXPECT_EQ(testo("LB_D_GIACENZA"), QStringLiteral("10"));
    EXPECT_EQ(testo("LB_D_IMPEGNATO"), QStringLiteral("5"));
    EXPECT_EQ(testo("LB_D_ORDINATO"), QStringLiteral("4"));
    EXPECT_EQ(testo("LB_D_QTADIS"), QStringLiteral("9"));
    EXPECT_EQ(colore(), QColor(223, 238, 223));
    EXPECT_EQ(testo("LB_D_ELIMINATO"), QString());
    // These labels must not exist at all on the coupon; hidden or empty ones would fail here.
    for (const char *nome : {"LB_D_UBICAZIONE", "LB_D_IMPE_PROD", "LB_D_QTACAM", "LB_D_GIAATT", "LB_D_GIATOT"})
        EXPECT_EQ(f->findChild<QLabel *>(QString::fromLatin1(nome)), nullptr) << nome;

    // Moving from an article to a miscellaneous line also checks that the figures of A1 are
    // cleared and do not linger.
    f->DBG_ORD->goToRow(1, 1);
    pump();
    EXPECT_EQ(testo("LB_D_DESCRIZIONE"), QStringLiteral("Lavoro"));
    EXPECT_EQ(testo("LB_D_RIGA"), QStringLiteral("2 di    2"));
    for (const char *nome : {"LB_D_CLASCONTI", "LB_D_SCONTI", "LB_D_GIACENZA", "LB_D_IMPEGNATO", "LB_D_QTADIS"})
        EXPECT_EQ(testo(nome), QString()) << nome;
    EXPECT_EQ(colore(), QColor(255, 206, 206));
    // The total covers both lines and does not depend on the current one: 12,25 + 30,00 = 42,25.
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("42,25"));
}

// An invoiced sheet keeps its prices on another list: nothing asked, the
// list taken.
TEST_F(StrumentiScheda, InvoicedSheetKeepsItsPricesOnAnotherList)
{
    // Written straight to the archives as an already invoiced sheet. Header and line share number,
    // date and causal, which is how the line belongs to this sheet.
    aggiungi(e->officina, {{"NUMERO", 7},
                           {"DATA", QDate(2025, 3, 1)},
                           {"CODCAUSA", 1},
                           {"MMCC", 1},
                           {"SSSS", 7},
                           {"STATO", QStringLiteral("F")},
                           {"NUMDOC", 55},
                           {"PAGAMENTO", 1},
                           {"LISTINO", 1},
                           {"MECCANICO", 1}});
    // The price 12,00 is on neither list (A1 has 20,00 and 25,00), so any re-pricing would show; 3
    // x 12,00 = 36,00.
    aggiungi(e->offmov, {{"NUMERO", 7},
                         {"DATA", QDate(2025, 3, 1)},
                         {"CODCAUSA", 1},
                         {"TIPO", QStringLiteral("A")},
                         {"ARTICOLO", QStringLiteral("A1")},
                         {"DESC", QStringLiteral("FILTRO OLIO")},
                         {"IVA", QStringLiteral("22")},
                         {"QTA", 3},
                         {"PREZZO", 12},
                         {"IMPORTO", 36}});
    e->officina.Unlock(0);
    // SetUp has already typed a date and a customer into the sheet, and no answer is scripted for
    // leaving it.
    f->Domanda_uscita_attiva = false;
    press(f->ED_SIGLA, Qt::Key_F4);
    f->ME_DATA->setDate(QDate(2025, 3, 1));
    enterField(f->AE_NUMERO, QStringLiteral("7"));
    // Both conditions must hold before the list is changed. On a sheet without article lines no
    // question appears either, so the check below would pass without proving anything about
    // invoiced ones.
    ASSERT_TRUE(f->Caricato);
    ASSERT_TRUE(f->Scheda().Fatturata());
    e->servizi.prompts.calls.clear();
    f->CB_LISTINO->setCurrentIndex(1);
    pump();
    EXPECT_EQ(domande(), std::string());
    EXPECT_EQ(Righe(buffer()), QStringList{QStringLiteral("A A1 FILTRO OLIO - 3 12 0 36")});
    EXPECT_EQ(f->Scheda().testata.listino, 2);
}

// The sheet's popup menu: every item of the line grid, each sending its key
// (first the house's Insert for a new line).
TEST_F(StrumentiScheda, PopupMenuHasTheSheetItems)
{
    QMenu *menu = f->findChild<QMenu *>(QStringLiteral("MENU_PREZZO"));
    ASSERT_NE(menu, nullptr);
    QStringList nomi;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            nomi << a->objectName();
    // The whole menu is compared, order included, while the coupon's test looks only at its
    // differences: MENU_62, MENU_63 and MENU_65 are present here and absent there.
    EXPECT_EQ(nomi,
              (QStringList{"MENU_00", "MENU_01", "MENU_02", "MENU_03", "MENU_04", "MENU_08",    "MENU_10", "MENU_61",
                           "MENU_62", "MENU_63", "MENU_65", "MENU_21", "MENU_22", "MENU_20",    "MENU_24", "MENU_80",
                           "MENU_81", "MENU_95", "MENU_96", "MENU_82", "MENU_84", "ESCAnnulla1"}));
    // A sample of items with the key each must send. The captions are compared to the letter, the
    // double space in MENU_82 included, and the keys as QKeySequence spells them.
    struct Caso
    {
        const char *voce, *testo, *tasti;
    } casi[] = {{"MENU_01", "CTRL+INS - Inserimento Riga", "Ctrl+Ins"},
                {"MENU_03", "CTRL+DEL/CANCEL - Elimina fisicamente la Riga", "Ctrl+Del"},
                {"MENU_22", "CTRL+T - Seleziona/Diseleziona tutte le righe", "Ctrl+T"},
                {"MENU_82", "CTRL + P - Storico dei Prezzi Medi  di Vendita", "Ctrl+P"}};
    // Catches the keys at the grid and stops them there, so triggering the delete item does not
    // remove a line while the test runs.
    struct Tasti : QObject
    {
        QStringList premuti;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() != QEvent::KeyPress)
                return false;
            auto *k = static_cast<QKeyEvent *>(e);
            premuti << QKeySequence(k->key() | k->modifiers()).toString();
            return true;
        }
    } tasti;
    f->DBG_ORD->installEventFilter(&tasti);
    for (const Caso &c : casi) {
        QAction *a = menu->findChild<QAction *>(QString::fromLatin1(c.voce));
        ASSERT_NE(a, nullptr) << c.voce;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.testo));
        // Emptied before each item, so the comparison also fails when an item sends more than one
        // key.
        tasti.premuti.clear();
        a->trigger();
        EXPECT_EQ(tasti.premuti, QStringList{QString::fromLatin1(c.tasti)}) << c.voce;
    }
    f->DBG_ORD->removeEventFilter(&tasti);
}
