// Article lookup: the opener's search over the article keys, additional
// codes and the catalogue, the selection rules, the article list driven as
// a user would (typed seeks in each order, Ctrl+S, F5, Enter, Esc, layout),
// the substitute chain, the alternatives, the catalogue import and notes.

#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "liste_fixture.h"
#include "lists/u_filtroricerche.h"
#include "lists/u_listaalternativi.h"
#include "lists/u_listaarticoli.h"
#include "lists/u_listaartsucpre.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace vorn;
using namespace vorn::test;

namespace {

// One row of ARTICOLI. cod_fo goes to COD_ART_FO, ean to CODICEBAR and sos to CODICESOS, which
// holds the code of the article that replaces this one.
struct Articolo
{
    const char *codice, *desc, *ubicazione, *cod_fo, *ean, *sos, *statusd;
    // Reads the other way round from its name: 0 is an article in use, 1 a deactivated one.
    int attivo;
};

// Record numbers follow the order of this table.
const Articolo kArticoli[] = {
    {"A001", "BULLONE ZINCATO", "S1", "FZ-100", "8001", "", "", 0}, // 1
    {"B002", "CHIAVE INGLESE", "S2", "FZ-200", "8002", "", "", 0},  // 2
    {"C003", "DADO", "T1", "XY-1", "8003", "", "BL", 0},            // 3 blocked
    {"D004", "ELASTICO", "T2", "XY-2", "8004", "", "", 1},          // 4 deactivated
    {"E005", "FASCETTA", "U1", "ZZ-9", "8005", "", "", 0},          // 5
    {"S-A", "VECCHIO", "", "", "", "S-B", "", 0},                   // 6 chain S-A > S-B > S-C
    {"S-B", "MEDIO", "", "", "", "S-C", "", 0},                     // 7
    {"S-C", "NUOVO", "", "", "", "", "", 0},                        // 8
    {"L-A", "GIRO A", "", "", "", "L-B", "", 0},                    // 9 L-A and L-B replace each other
    {"L-B", "GIRO B", "", "", "", "L-A", "", 0},                    // 10
    {"M-A", "ORFANO", "", "", "", "MANCA", "", 0},                  // 11 names a missing article
};

// Fills the articles table for each test and offers short ways to open the list and drive its
// grids. The tests name articles by record number, so adding a row to kArticoli anywhere but at
// the end changes expected values throughout.
class ListaArticoli : public ListeFixture
{
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        apri(art);
        for (const Articolo &a : kArticoli) {
            art.AppendBlank();
            art.ReplaceString("CODICE", QString::fromLatin1(a.codice));
            art.ReplaceString("DESC", QString::fromLatin1(a.desc));
            art.ReplaceString("UBICAZIONE", QString::fromLatin1(a.ubicazione));
            art.ReplaceString("COD_ART_FO", QString::fromLatin1(a.cod_fo));
            art.ReplaceString("CODICEBAR", QString::fromLatin1(a.ean));
            art.ReplaceString("CODICESOS", QString::fromLatin1(a.sos));
            art.ReplaceString("STATUSD", QString::fromLatin1(a.statusd));
            art.ReplaceLong("ATTIVO", a.attivo);
            // Every article gets the same price, which the alternatives list shows as "10,5000"; a
            // row without an article behind it shows an empty price.
            art.ReplaceDouble("PREZZO_1", 10.5);
            art.ReplaceDouble("GIACENZA", 3);
            art.Commit();
        }
        art.Unlock(0);
        art.SetOrder(1);
        art.Go(2); // the caller's record
    }
    void TearDown() override
    {
        // The article form outlives the opener, so it is freed here; otherwise the next test would
        // start with this test's columns and widths. It goes before the base class takes down what
        // the fixture set up.
        Libera_lista_articoli();
        ListeFixture::TearDown();
    }

    // A table of the test body: open here, closed by its own end.
    void apri_qui(Tabella &t)
    {
        // apri enters the table at the end of aperte. The entry is taken out again at once because
        // the table is a local of the test body and is gone before TearDown runs. Nothing may be
        // opened between the two calls, or the wrong entry would be removed.
        apri(t);
        aperte.pop_back();
    }
    // The opener with the usual arguments of a document line.
    int apri_lista(const QString &codice, int ordine = 1, int tipo = 0, bool sempre = false, bool senza = false,
                   bool multipla = false, Tabella *artagg = nullptr, const QString &caratteri = {}, int record = 0,
                   bool sostituti = false)
    {
        // Designated initialisers have to follow the order in which the structure declares its
        // members, which is not the order of this function's arguments. The four flags are easy to
        // swap in a call: sempre, senza and multipla come before artagg, sostituti is last.
        return Apri_lista_articoli(art, {.codice = codice,
                                         .caratteri = caratteri,
                                         .ordine = ordine,
                                         .tipo_chiave = tipo,
                                         .record = record,
                                         .artagg = artagg,
                                         .mostra_sempre = sempre,
                                         .sostituti = sostituti,
                                         .scelta_multipla = multipla,
                                         .senza_controlli = senza});
    }

    // Both grids belong to the global form and can be used only while it exists. DBG_LIS browses
    // the table itself, DBG_SQL holds the rows of a search.
    static ui::DataGrid *griglia() { return FM_LISTAARTICOLI->DBG_LIS; }
    static ui::DataGrid *risultato() { return FM_LISTAARTICOLI->DBG_SQL; }
    static void su_colonna(const char *nome)
    {
        ui::DataGrid *g = griglia();
        const int c = g->columnByName(QString::fromLatin1(nome));
        // row() is -1 when the grid has no current cell, hence the lower limit of 0. Otherwise the
        // row is kept and only the column, and with it the seek order, changes.
        g->setCurrentIndex(g->model()->index(std::max(0, g->currentIndex().row()), c));
        focusOn(g);
    }
    // Types a seek in a column and keeps the record reached.
    void cerca(const char *colonna, const char *testo)
    {
        // The column has to be made current before typing, since it selects the key that is
        // sought. After Enter the record reached is the current one of art, where codice_corrente
        // reads it.
        su_colonna(colonna);
        type(nullptr, QString::fromLatin1(testo));
        press(nullptr, Qt::Key_Return);
    }
    // Row of a code in a grid (-1 when it is not there).
    static int riga_del_codice(ui::DataGrid *g, int colonna, const char *codice)
    {
        // Compares the displayed text exactly, capitals included, and stops at the first match.
        for (int i = 0; i < g->model()->rowCount(); ++i)
            if (g->model()->index(i, colonna).data().toString() == QLatin1String(codice))
                return i;
        return -1;
    }
    // Past the end there is no record to read, so the answer is an empty text, which no expected
    // code equals.
    QString codice_corrente() const { return art.Eof() ? QString() : art.GetTrimString("CODICE"); }

    Tabella art{QStringLiteral("ARTICOLI")};
};

} // namespace

TEST_F(ListaArticoli, OpenerFindsTheTypedKeyWithoutShowingTheList)
{
    Tabella artagg(QStringLiteral("ARTAGG"));
    apri_qui(artagg);
    // E005 gets a second code, ALTRO5, which is stored in this table alone. The opener can reach
    // the article through it only when it is given artagg.
    artagg.AppendBlank();
    artagg.ReplaceString("CODICE", QStringLiteral("E005"));
    artagg.ReplaceString("CODAGG", QStringLiteral("ALTRO5"));
    artagg.Commit();
    artagg.Unlock(0);
    bool lista = false;
    // Stands in for the window and notes that the opener got as far as showing it, which must not
    // happen for any key below.
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &) {
        lista = true;
        return 0;
    };
    // ordine is the order the search starts from, tipo the kind of key, and caratteri the list of
    // characters to strip. aggiuntivi decides whether the table of additional codes is passed.
    struct Caso
    {
        const char *codice, *caratteri;
        int ordine, tipo;
        bool aggiuntivi;
        uint32_t atteso;
    };
    const Caso casi[] = {
        {"B002", "", 1, 0, false, 2},     // article code
        {"FZ-200", "", 1, 2, false, 2},   // key kind 2: supplier's code
        {"8005", "", 1, 3, false, 5},     // key kind 3: EAN code
        {"8005", "", 1, 4, false, 5},     // kind 4 from the code: EAN next
        {"ZZ-9", "", 6, 4, false, 5},     // kind 4 from the EAN: code, then supplier's code
        {"+FZ-100", ".", 1, 0, false, 1}, // "+" with a strip list: supplier's code
        {"ALTRO5", "", 1, 4, true, 5},    // additional code
        {"FASCETTA", "", 2, 0, false, 5}, // description
    };
    for (const Caso &c : casi) {
        // Each case starts again from the same order and record, so a position left by the case
        // before cannot count as a hit.
        art.SetOrder(1);
        art.Go(2);
        const int r = apri_lista(QString::fromLatin1(c.codice), c.ordine, c.tipo, false, false, false,
                                 c.aggiuntivi ? &artagg : nullptr, QString::fromLatin1(c.caratteri));
        // The record number has to come back as the result and the table has to stand on that
        // record too; callers may rely on either.
        EXPECT_EQ(r, int(c.atteso)) << c.codice;
        EXPECT_EQ(art.RecNo(), c.atteso) << c.codice;
    }
    EXPECT_FALSE(lista);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();

    // A record given is taken as it is; with the checks off a deactivated article passes.
    EXPECT_EQ(apri_lista({}, 1, 0, false, true, false, nullptr, {}, 4), 4);
    // D004 is deactivated. With senza_controlli it is accepted by its code just as by its record
    // number above, without a message and without the list.
    EXPECT_EQ(apri_lista(QStringLiteral("D004"), 1, 0, false, true), 4);
    EXPECT_FALSE(lista);
    EXPECT_TRUE(messaggi().isEmpty());
}

// A miss opens the list on the first code the text begins, else on the first record.
TEST_F(ListaArticoli, AMissOpensTheListOnTheCodeBegunOrOnTheFirst)
{
    QString visto;
    Ganci_lib().liste.articoli = [&](Tabella &t, Parametri_lista_articoli &) {
        visto = t.Eof() ? QString() : t.GetTrimString("CODICE");
        return 0;
    };
    // "E0" begins E005. No code begins with "F", where a soft seek would stop on L-A, and "ZZZ"
    // lies beyond the last code; both have to open on A001, the first.
    const char *const casi[][2] = {{"E0", "E005"}, {"F", "A001"}, {"ZZZ", "A001"}};
    for (const auto &c : casi) {
        // Emptied for each case, so that a list that did not open is not hidden by the code seen
        // the time before.
        visto.clear();
        EXPECT_EQ(apri_lista(QString::fromLatin1(c[0]), 1, 0, false, false, false), 0) << c[0];
        EXPECT_EQ(visto, QString::fromLatin1(c[1])) << c[0];
    }
}

TEST_F(ListaArticoli, ABlockedArticleIsShownButRefusedAndEscPutsTheTableBack)
{
    QString aperta;
    bool ancora_aperta = false;
    nella_lista({[&](QWidget *m) {
        EXPECT_EQ(m->windowTitle(), QStringLiteral(" Articoli di Magazzino"));
        EXPECT_EQ(FM_LISTAARTICOLI->SB_INFO->simpleText(),
                  QStringLiteral(" Selezionare il codice articolo e premere INVIO"));
        aperta = codice_corrente();
        focusOn(griglia());
        press(nullptr, Qt::Key_Return); // refused
        // Read between Enter and Esc, as it has to show that the refusal left the window open.
        ancora_aperta = m->isVisible();
        press(nullptr, Qt::Key_Escape);
    }});
    // An order and a record unlike those of the search, which goes by code to record 3, so the
    // checks at the end can tell whether the table was put back.
    art.SetOrder(2);
    art.Go(5);
    EXPECT_EQ(apri_lista(QStringLiteral("C003")), 0);
    EXPECT_EQ(aperta, QStringLiteral("C003"));
    EXPECT_TRUE(ancora_aperta);
    // Code and description as stored, blanks kept.
    const auto campi = [](const char *codice, const char *descrizione) {
        // The messages carry the full width of the fields, 20 characters for the code and 90 for
        // the description: "C003" is followed by 16 blanks.
        return QString::fromLatin1(codice).leftJustified(20) + u'\n' +
               QString::fromLatin1(descrizione).leftJustified(90);
    };
    // Two refusals, in this order: the opener's long message when it finds the blocked code, then
    // the list's short one when Enter is pressed on the row.
    EXPECT_EQ(messaggi(), (QStringList{QStringLiteral("ATTENZIONE !\n\n") + campi("C003", "DADO") +
                                           QStringLiteral("\n\nARTICOLO NON SELEZIONABILE."),
                                       QStringLiteral("ATTENZIONE ! Articolo non selezionabile")}));
    EXPECT_EQ(art.RecNo(), 5u);
    EXPECT_EQ(art.IndexOrd(), 2);

    // A deactivated article found with the record given: its message, then the list.
    nella_lista({[&](QWidget *) { press(griglia(), Qt::Key_Escape); }});
    // Drops the messages of the first part, so that the next check sees those of the second
    // opening alone.
    servizi.prompts.calls.clear();
    // The same record 4 is returned at once when the checks are off; here they are on, so the
    // opener refuses it, shows the list and returns 0 after Esc.
    EXPECT_EQ(apri_lista({}, 1, 0, false, false, false, nullptr, {}, 4), 0);
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE !\n\n") + campi("D004", "ELASTICO") +
                                      QStringLiteral("\n\nARTICOLO DISATTIVATO.")});
}

TEST_F(ListaArticoli, TypingSeeksInTheOrderOfEachSeekColumn)
{
    // Ties a column to the text typed in it, the code of the article reached and the index order
    // the table must then be in.
    struct Caso
    {
        const char *colonna, *testo, *atteso;
        int ordine;
    };
    // The typed text is in small letters and only begins the key. "s-c" reaches S-B and not S-C,
    // because the column seeks the substitute's code and S-B is the article that names S-C.
    const Caso casi[] = {
        {"DBG_LISCODICE", "c0", "C003", 1},      {"DBG_LISDESC", "fas", "E005", 2},
        {"DBG_LISUBICAZIONE", "t2", "D004", 4},  {"DBG_LISCOD_ART_FO", "zz", "E005", 3},
        {"DBG_LISCODICEBAR", "8002", "B002", 6}, {"DBG_LISCODICESOS", "s-c", "S-B", 7},
    };
    // Code and order are noted at each step, because Esc puts back the caller's record and order
    // and nothing could be read afterwards.
    std::vector<std::pair<QString, int>> visti;
    nella_lista({[&](QWidget *) {
        // All the seeks run in one opening of the list, so each one also proves that the order
        // left by the previous column has been changed.
        for (const Caso &c : casi) {
            cerca(c.colonna, c.testo);
            visti.emplace_back(codice_corrente(), art.IndexOrd());
        }
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(apri_lista({}, 1, 0, true), 0);
    // The loop below indexes casi by position, so it must not start if a step is missing.
    ASSERT_EQ(visti.size(), std::size(casi));
    for (size_t i = 0; i < visti.size(); ++i) {
        EXPECT_EQ(visti[i].first, QString::fromLatin1(casi[i].atteso)) << casi[i].colonna;
        EXPECT_EQ(visti[i].second, casi[i].ordine) << casi[i].colonna;
    }
    EXPECT_EQ(art.RecNo(), 2u);
    EXPECT_EQ(art.IndexOrd(), 1);
}

TEST_F(ListaArticoli, CtrlSSearchesTheDescriptionAndEnterChoosesFromTheResult)
{
    QStringList trovati;
    QString pannello;
    nella_lista({[&](QWidget *) {
        su_colonna("DBG_LISDESC");
        press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        // The text stands inside CHIAVE INGLESE and not at its beginning: a typed seek would miss
        // it, the search has to find it anywhere in the description.
        type(nullptr, QStringLiteral("hiav"));
        press(nullptr, Qt::Key_Return);
        ASSERT_TRUE(FM_LISTAARTICOLI->Risultato_visibile());
        QAbstractItemModel *m = risultato()->model();
        const int c = risultato()->columnByName(QStringLiteral("DBG_LISCODICE"));
        for (int i = 0; i < m->rowCount(); ++i)
            trovati << m->index(i, c).data().toString();
        pannello = FM_LISTAARTICOLI->PN_DESC->text();
        // Enter goes to the result grid, so the record is taken from its current row and not from
        // the list behind it.
        press(risultato(), Qt::Key_Return);
    }});
    EXPECT_EQ(apri_lista({}, 1, 0, true), 2);
    EXPECT_EQ(trovati, QStringList{QStringLiteral("B002")});
    EXPECT_EQ(pannello, QStringLiteral(" chiave inglese"));
    EXPECT_EQ(art.RecNo(), 2u);
}

TEST_F(ListaArticoli, F5CollectsFurtherCodesThatGoToTheClipboard)
{
    // Starts as true, so the check fails if the step that asks for D004 is never reached.
    bool disattivato_scelto = true;
    nella_lista({[&](QWidget *) {
        cerca("DBG_LISCODICE", "a0");
        press(griglia(), Qt::Key_F5);
        cerca("DBG_LISCODICE", "b0");
        press(griglia(), Qt::Key_F5);
        cerca("DBG_LISCODICE", "d0"); // deactivated: refused
        press(griglia(), Qt::Key_F5);
        disattivato_scelto = FM_LISTAARTICOLI->Selezionato(QStringLiteral("D004"));
        cerca("DBG_LISCODICE", "e0");
        press(griglia(), Qt::Key_F5);
        // The second F5 on the same row takes E005 out of the selection again. The cursor stays on
        // it, so Enter below still chooses it.
        press(griglia(), Qt::Key_F5); // twice: out again
        press(griglia(), Qt::Key_Return);
    }});
    // The result is the chosen record, 5, with its sign turned: a negative number tells the caller
    // that further codes are waiting on the clipboard.
    EXPECT_EQ(apri_lista({}, 1, 0, true, false, true), -5);
    EXPECT_FALSE(disattivato_scelto);
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE ! Articolo disattivato")});
    // One line for each selected article: the code at its full 20 characters, a tab, a quantity of
    // zero and a CR LF. A001 and B002 are there; E005 was taken out and D004 never got in.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("A001                \t0,000\r\nB002                \t0,000\r\n"));

    // Only the chosen article selected: nothing goes to the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("prima"));
    nella_lista({[&](QWidget *) {
        cerca("DBG_LISCODICE", "a0");
        press(griglia(), Qt::Key_F5);
        press(griglia(), Qt::Key_Return);
    }});
    // The one selected article is also the chosen one, so no further codes remain and the record
    // number comes back positive.
    EXPECT_EQ(apri_lista({}, 1, 0, true, false, true), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("prima"));
}

TEST_F(ListaArticoli, MultipleSelectionLinesLeaveOutBlankCodesAndTheChosenRecord)
{
    // Two parallel lists with "||" after each entry: the codes padded to 20 characters and the
    // record numbers in six digits. The entry at a given place in one belongs to the same place in
    // the other, so the blank code goes with record 9.
    const QString codici = QStringLiteral("A001                ||                    ||B002                ||");
    const QString record = QStringLiteral("000001||000009||000002||");
    // Record 2 is the chosen one, so B002 is left out, and the blank code gives no line either;
    // only A001 remains.
    EXPECT_EQ(Righe_scelta_multipla(codici, record, 2), QStringLiteral("A001                \t0,000\r\n"));
    // Record 7 is not in the list, so nothing is left out as chosen, and both codes that hold text
    // give a line.
    EXPECT_EQ(Righe_scelta_multipla(codici, record, 7),
              QStringLiteral("A001                \t0,000\r\nB002                \t0,000\r\n"));
    EXPECT_EQ(Righe_scelta_multipla({}, {}, 1), QString());
}

TEST_F(ListaArticoli, TheKeptFormSavesItsLayoutAndADamagedFileGivesTheDesign)
{
    const QString file = config(QStringLiteral("_DBART.INI"));
    // Kept to compare with the form of the next opening; the pointer is not used for access after
    // the form is freed.
    TFM_LISTAARTICOLI *prima = nullptr;
    bool barra_sotto = false;
    nella_lista({[&](QWidget *) {
        prima = FM_LISTAARTICOLI;
        // The tool bar in PN_G_TAS, between the grid and the code line.
        QWidget *barra = FM_LISTAARTICOLI->TB_BARRE;
        QWidget *codice = FM_LISTAARTICOLI->findChild<QWidget *>(QStringLiteral("PN_G_COD"));
        // The three widgets may have different parents, so their positions are mapped to the form
        // before the heights are compared. The bar has to lie below the top of the grid and above
        // the top of the code panel.
        barra_sotto = barra->parentWidget() && barra->parentWidget()->objectName() == QStringLiteral("PN_G_TAS") &&
                      codice &&
                      barra->mapTo(FM_LISTAARTICOLI, QPoint()).y() > griglia()->mapTo(FM_LISTAARTICOLI, QPoint()).y() &&
                      barra->mapTo(FM_LISTAARTICOLI, QPoint()).y() < codice->mapTo(FM_LISTAARTICOLI, QPoint()).y();
        // First layout: description 222 wide, second location hidden. This is the only one of the
        // test that is written to the file.
        griglia()->header()->resizeSection(griglia()->columnByName(QStringLiteral("DBG_LISDESC")), 222);
        griglia()->setColumnVisible(griglia()->columnByName(QStringLiteral("DBG_LISUBICAZIO_2")), false);
        FM_LISTAARTICOLI->MENUClick(QStringLiteral("MENU_SALVA"));
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(apri_lista({}, 1, 0, true), 0);
    EXPECT_TRUE(barra_sotto);
    ASSERT_TRUE(QFile::exists(file));

    // The form is kept between selections, its columns as the user left
    // them, unsaved: the file is not read again.
    nella_lista({[&](QWidget *) {
        griglia()->setColumnVisible(griglia()->columnByName(QStringLiteral("DBG_LISUBICAZIO_2")), true);
        griglia()->header()->resizeSection(griglia()->columnByName(QStringLiteral("DBG_LISDESC")), 111);
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(apri_lista({}, 1, 0, true), 0);
    // The same object as before: closing the list hides the form and does not destroy it.
    EXPECT_EQ(FM_LISTAARTICOLI, prima);
    int larghezza = 0;
    bool ubicazione2 = false;
    nella_lista({[&](QWidget *) {
        larghezza = griglia()->header()->sectionSize(griglia()->columnByName(QStringLiteral("DBG_LISDESC")));
        ubicazione2 = griglia()->columnVisible(griglia()->columnByName(QStringLiteral("DBG_LISUBICAZIO_2")));
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(apri_lista({}, 1, 0, true), 0);
    // 111 was never saved and the file still says 222, so this width can only come from the form
    // that was kept.
    EXPECT_EQ(larghezza, 111);
    EXPECT_TRUE(ubicazione2);

    // Once the form is freed the next opening has to build a new one, and that is when the file is
    // read: the saved 222 and the hidden column come back.
    Libera_lista_articoli();
    nella_lista({[&](QWidget *) {
        larghezza = griglia()->header()->sectionSize(griglia()->columnByName(QStringLiteral("DBG_LISDESC")));
        ubicazione2 = griglia()->columnVisible(griglia()->columnByName(QStringLiteral("DBG_LISUBICAZIO_2")));
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(apri_lista({}, 1, 0, true), 0);
    EXPECT_EQ(larghezza, 222);
    EXPECT_FALSE(ubicazione2);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first section name is cut off and holds bytes that are not text, the width is negative
    // and too large for 32 bits, and the column index is far too high. None of it may reach the
    // grid.
    f.write("[GRIGLIA\x01\xff\nTop=x\n[DBG_LISDESC]\nWidth=-77777777777\nColIndex=999\n");
    f.close();
    // Without this the kept form would be shown again and the damaged file would not be read at
    // all.
    Libera_lista_articoli();
    nella_lista({[&](QWidget *) {
        larghezza = griglia()->header()->sectionSize(griglia()->columnByName(QStringLiteral("DBG_LISDESC")));
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(apri_lista({}, 1, 0, true), 0);
    // 330 is the width the column has by design, neither the 222 saved earlier nor a value taken
    // from the damaged file.
    EXPECT_EQ(larghezza, 330);
}

// At show "% sconti" asks only for the discount classes: with "prezzo"
// hidden the price lists stay closed, so the article's own discounts do not
// show, and the column stays.
TEST_F(ListaArticoli, ShownDiscountsAloneLeaveThePriceListsClosed)
{
    art.SetOrder(1);
    ASSERT_TRUE(art.Seek(QStringLiteral("A001")));
    // An existing record is locked before its fields are replaced, then committed and unlocked.
    // The discount gives A001 something that would show if the price lists were opened.
    art.Rlock();
    art.ReplaceDouble("SCONTO_1", 10);
    art.Commit();
    art.Unlock(0);
    art.Go(2);
    // QFile::open does not create folders, and no list has saved a layout here yet.
    QDir().mkpath(QFileInfo(config(QStringLiteral("_DBART.INI"))).absolutePath());
    QFile f(config(QStringLiteral("_DBART.INI")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A layout written by hand, with just the two columns that matter: discounts shown, price
    // hidden. It is in place before the first opening, when the new form reads it.
    f.write("[DBG_LISSCONTI]\nVisible=1\n[DBG_LISPREZZO_1]\nVisible=0\n");
    f.close();
    bool visibile = false;
    // Starts with a text no cell holds, so a row that was not found can be told from a cell that
    // is empty, as the check wants it.
    QString sconti = QStringLiteral("(none)");
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        const int colonna = g->columnByName(QStringLiteral("DBG_LISSCONTI"));
        visibile = g->columnVisible(colonna);
        const int riga = riga_del_codice(g, g->columnByName(QStringLiteral("DBG_LISCODICE")), "A001");
        if (riga >= 0)
            sconti = g->model()->index(riga, colonna).data().toString();
        press(g, Qt::Key_Escape);
    }});
    EXPECT_EQ(apri_lista({}, 1, 0, true), 0);
    EXPECT_TRUE(visibile);
    EXPECT_EQ(sconti, QString());
}

TEST_F(ListaArticoli, ShopColumnsFollowTheWebOrdersSettings)
{
    QString bottone_senza;
    bool visibile_senza = true;
    nella_lista({[&](QWidget *) {
        // isHidden tells whether the button itself was hidden, whatever the state of the windows
        // around it.
        visibile_senza = !FM_LISTAARTICOLI->TB_NEGGIA->isHidden();
        bottone_senza = griglia()
                            ->model()
                            ->headerData(griglia()->columnByName(QStringLiteral("DBG_LISGIACENZA_1")), Qt::Horizontal)
                            .toString();
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(apri_lista({}, 1, 0, true), 0);
    EXPECT_FALSE(visibile_senza);
    // Without the settings file the shop columns carry this placeholder as their title.
    EXPECT_EQ(bottone_senza, QStringLiteral("inutilizzato"));

    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/ORDINIWEB.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Six shop names and shop 3 as the own one. The settings are written after the first opening,
    // and the form is not freed in between, so they have to be read each time the list is shown.
    ini.write("[DATI]\nNEGOZIO=3\nDNEG1=Uno\nDNEG2=Due\nDNEG3=Tre\nDNEG4=Quattro\nDNEG5=Cinque\nDNEG6=Sei\n");
    ini.close();
    QStringList titoli;
    bool visibile = false, colonne_nascoste = true;
    nella_lista({[&](QWidget *) {
        visibile = !FM_LISTAARTICOLI->TB_NEGGIA->isHidden();
        for (int k = 1; k <= 5; ++k) {
            const int c = griglia()->columnByName(QStringLiteral("DBG_LISGIACENZA_%1").arg(k));
            titoli << griglia()->model()->headerData(c, Qt::Horizontal).toString();
            // Stays true only if none of the five columns is visible: the settings give them
            // titles but do not bring them up.
            colonne_nascoste = colonne_nascoste && !griglia()->columnVisible(c);
        }
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(apri_lista({}, 1, 0, true), 0);
    EXPECT_TRUE(visibile);
    EXPECT_TRUE(colonne_nascoste);
    // The own shop, number 3, is skipped and those after it move up one column: column 3 shows
    // shop 4, "Quattro", and column 5 shows shop 6, "Sei".
    EXPECT_EQ(titoli, (QStringList{QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Quattro"),
                                   QStringLiteral("Cinque"), QStringLiteral("Sei")}));
}

TEST_F(ListaArticoli, SubstituteChainMarksWhereTheArticleStands)
{
    // da is the record the chain starts from; segni joins the mark and the code of each row with
    // "|", and is empty when there is no chain to show.
    struct Caso
    {
        uint32_t da;
        const char *segni;
    };
    const Caso casi[] = {
        {7, "Prec S-A|SEL S-B|--> S-C"}, // from the middle
        {6, "SEL S-A|* S-B|--> S-C"},    // from the oldest
        {8, ""},                         // the newest has no substitute of its own
        {9, ""},                         // two articles replacing each other
        {11, ""},                        // the substitute is missing: one row only
    };
    for (const Caso &c : casi) {
        int iniziale = -1;
        // The chain is followed both ways from the start. From S-B it goes back to S-A, marked
        // Prec, and on to the newest, S-C, marked with the arrow; the start row is marked SEL.
        // From S-A the article between start and newest has a star.
        const std::vector<Riga_sostituto> righe = Catena_sostituti(art, c.da, false, iniziale);
        QStringList segni;
        for (const Riga_sostituto &r : righe)
            segni << r.segno + QLatin1Char(' ') + r.codice;
        EXPECT_EQ(segni.join(QLatin1Char('|')), QString::fromLatin1(c.segni)) << c.da;
    }

    // A key typed while the chain is walked is lost.
    QLineEdit battuta;
    battuta.show();
    // Posted and not sent, so the key waits in the event queue while the chain is walked. The
    // queue takes ownership of the event, which therefore has to be on the heap.
    QCoreApplication::postEvent(&battuta,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    int iniziale = -1;
    EXPECT_EQ(Catena_sostituti(art, 7, false, iniziale).size(), 3u);
    // Delivers whatever is still queued. Without this line the field would be empty even if the
    // key were still waiting, and the check would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(battuta.text(), QString());

    // The list from the middle: the start row focused; Down and Enter take the newest.
    QString focalizzato;
    nella_lista({[&](QWidget *m) {
        EXPECT_EQ(m->windowTitle(), QStringLiteral(" Lista Articoli Sostituti"));
        // A fixed border, 708 pixels across.
        EXPECT_EQ(m->minimumSize(), m->maximumSize());
        EXPECT_EQ(m->width(), 708);
        ui::DataGrid *g = FM_LISTAARTSUCPRE->DTL_ARTICOLI;
        ASSERT_NE(g, nullptr);
        focalizzato = g->model()->index(g->currentIndex().row(), 1).data().toString();
        // The list opens on S-B, the second row, so one step down is S-C, record 8.
        press(g, Qt::Key_Down);
        press(g, Qt::Key_Return);
    }});
    art.SetOrder(2);
    EXPECT_EQ(Apri_lista_sostituti(art, 7, 2), 8);
    EXPECT_EQ(focalizzato, QStringLiteral("S-B"));
    // The choice comes back only as the result: the table stands on record 7, where the chain
    // began, with the caller's order.
    EXPECT_EQ(art.RecNo(), 7u);
    EXPECT_EQ(art.IndexOrd(), 2);
    // No steps are prepared for this call, as L-A and L-B replace each other and the function has
    // to return 0 without opening a window.
    EXPECT_EQ(Apri_lista_sostituti(art, 9, 1), 0); // loop: no list
}

TEST_F(ListaArticoli, OpenerRunsTheSubstituteChainOnTheArticleFound)
{
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = FM_LISTAARTSUCPRE->DTL_ARTICOLI;
        press(g, Qt::Key_Up);
        press(g, Qt::Key_Return);
    }});
    // The code typed is S-B, but one step up in the chain takes S-A, so the opener returns 6. Here
    // the table does move to the article chosen, unlike in the direct call of the substitutes
    // list.
    EXPECT_EQ(apri_lista(QStringLiteral("S-B"), 1, 0, false, false, false, nullptr, {}, 0, true), 6);
    EXPECT_EQ(codice_corrente(), QStringLiteral("S-A"));
}

TEST_F(ListaArticoli, AlternativesShowTheirArticlesAndReturnTheCodeChosen)
{
    Tabella artalt(QStringLiteral("ARTALT"));
    apri_qui(artalt);
    // Three alternatives for A001, in an order that is not alphabetical so that the order of the
    // rows can be checked. XXX9 has no article behind it.
    for (const char *alt : {"B002", "XXX9", "E005"}) {
        artalt.AppendBlank();
        artalt.ReplaceString("ARTICOLO", QStringLiteral("A001"));
        artalt.ReplaceString("CODICEALT", QString::fromLatin1(alt));
        artalt.Commit();
    }
    // A row of another article, which must not appear among the alternatives of A001.
    artalt.AppendBlank();
    artalt.ReplaceString("ARTICOLO", QStringLiteral("B002"));
    artalt.ReplaceString("CODICEALT", QStringLiteral("A001"));
    artalt.Commit();
    artalt.Unlock(0);
    // The list is not given this table and has to open ARTALT by itself, so the test closes its
    // own first.
    artalt.Close();

    QStringList righe;
    nella_lista({[&](QWidget *m) {
        EXPECT_EQ(m->windowTitle(), QStringLiteral(" Articoli Alternativi"));
        ui::DataGrid *g = FM_LISTAALTERNATIVI->DBG_LIS;
        const int cod = g->columnByName(QStringLiteral("DBG_LISCODICEALT"));
        const int desc = g->columnByName(QStringLiteral("DBG_LISDESC"));
        const int prezzo = g->columnByName(QStringLiteral("DBG_LISPREZZO_1"));
        for (int i = 0; i < g->model()->rowCount(); ++i)
            righe << g->model()->index(i, cod).data().toString() + QLatin1Char('/') +
                         g->model()->index(i, desc).data().toString() + QLatin1Char('/') +
                         g->model()->index(i, prezzo).data().toString();
        // Row 1 is XXX9, which shows that a code missing from the articles can still be chosen.
        g->setCurrentIndex(g->model()->index(1, cod));
        focusOn(g);
        press(g, Qt::Key_Return);
    }});
    art.SetOrder(2);
    art.Go(5);
    // The text is both input and output: blanks and small letters do not keep it from finding
    // A001, and on return it holds the code chosen.
    QString codice = QStringLiteral(" a001 ");
    EXPECT_GT(Apri_lista_alternativi({.articoli = &art, .listino = 0}, codice), 0);
    // Rows of A001 only, in the index order of ARTALT; a code that is no article shows only itself.
    EXPECT_EQ(righe, (QStringList{QStringLiteral("B002/CHIAVE INGLESE/10,5000"), QStringLiteral("XXX9//"),
                                  QStringLiteral("E005/FASCETTA/10,5000")}));
    EXPECT_EQ(codice, QStringLiteral("XXX9"));
    // The articles table is used to look up descriptions and prices, yet it has to return to the
    // caller's record and order.
    EXPECT_EQ(art.RecNo(), 5u);
    EXPECT_EQ(art.IndexOrd(), 2);

    // E005 has no alternatives. The result is 0, no window opens, and the text passed in is
    // emptied, so the caller cannot take the old code for a choice.
    QString nessuno = QStringLiteral("E005");
    EXPECT_EQ(Apri_lista_alternativi({.articoli = &art, .listino = 1}, nessuno), 0);
    EXPECT_TRUE(nessuno.isEmpty());
}

TEST_F(ListaArticoli, CatalogueItemFindsTheArticleOrCreatesItOnRequest)
{
    Tabella cata(QStringLiteral("ARTCATA"));
    apri_qui(cata);
    // Adds a catalogue item. The supplier's mark is in small letters on purpose, as the created
    // article has to hold it in capitals. An empty codimp means that the item brings no code of
    // its own for the article.
    auto voce = [&](const char *codice, const char *ean, const char *codimp) {
        cata.AppendBlank();
        cata.ReplaceString("CODICE", QString::fromLatin1(codice));
        cata.ReplaceString("CODICEBAR", QString::fromLatin1(ean));
        cata.ReplaceString("CODIMP", QString::fromLatin1(codimp));
        cata.ReplaceString("DESC", QStringLiteral("VOCE ") + QString::fromLatin1(codice));
        cata.ReplaceString("ZFORN", QStringLiteral("zz"));
        cata.ReplaceDouble("PREZZO_1", 7.25);
        cata.ReplaceDouble("COSTO", 4.5);
        cata.Commit();
    };
    // CAT-1 shares its EAN with B002. CAT-2 is new and has an import code, CAT-3 is new and has
    // none.
    voce("CAT-1", "8002", "");
    voce("CAT-2", "9999", "NEW-2");
    voce("CAT-3", "7777", "");
    cata.Unlock(0);
    Tabella mag(QStringLiteral("TAB_MAG"));
    apri_qui(mag);
    mag.AppendBlank();
    // The discount class that a created article receives, again in small letters here and in
    // capitals in the article.
    mag.ReplaceString("AREATRA", QStringLiteral("cl9"));
    mag.Commit();
    mag.Unlock(0);
    mag.Close();

    // An EAN of the catalogue that an article already has: that article, no question.
    EXPECT_EQ(Cerca_articolo_catalogo(art, {.artcata = &cata, .codice_dato = true, .codice = QStringLiteral("8002")}),
              2);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();

    // No: nothing created. Yes: the import code becomes the article's code.
    const uint32_t prima = art.RecCount();
    // The answer is queued before the call, because the question is asked inside it.
    servizi.prompts.answers = {7};
    EXPECT_EQ(Cerca_articolo_catalogo(art, {.artcata = &cata, .codice_dato = true, .codice = QStringLiteral("cat-2")}),
              0);
    EXPECT_EQ(art.RecCount(), prima);
    ASSERT_EQ(messaggi().size(), 1);
    // The question names the code the article would get, NEW-2, and gives the catalogue's own
    // CAT-2 as the supplier's article.
    EXPECT_EQ(messaggi().front(), QStringLiteral("ATTENZIONE !\n\nCODICE SELEZIONATO\n\nCODICE : NEW-2\nARTICOLO "
                                                 "FORNITORE : CAT-2\nDESCRIZIONE : VOCE CAT-2\nSIGLA FORN. : ZZ\n"
                                                 "CODICE EAN : 9999\n\nSi vuole importare il codice ?"));
    servizi.prompts.answers = {6};
    // The same item, reached this time by its EAN instead of its code.
    const int nuovo =
        Cerca_articolo_catalogo(art, {.artcata = &cata, .codice_dato = true, .codice = QStringLiteral("9999")});
    ASSERT_EQ(nuovo, int(prima) + 1);
    art.Go(uint32_t(nuovo));
    // The import code becomes the article's code, and the catalogue code is kept as the supplier's
    // code, by which the article is found again later.
    EXPECT_EQ(art.GetTrimString("CODICE"), QStringLiteral("NEW-2"));
    EXPECT_EQ(art.GetTrimString("COD_ART_FO"), QStringLiteral("CAT-2"));
    EXPECT_EQ(art.GetTrimString("CLASCONTI"), QStringLiteral("CL9"));
    EXPECT_EQ(art.GetTrimString("UNITA_MISU"), QStringLiteral("NR"));
    EXPECT_EQ(art.GetTrimString("ZFORN"), QStringLiteral("ZZ"));
    // The catalogue's COSTO goes to the article's last cost, a field with another name.
    EXPECT_DOUBLE_EQ(art.GetDouble("COSTO_ULT"), 4.5);
    EXPECT_DOUBLE_EQ(art.GetDouble("PREZZO_1"), 7.25);
    // Found again now, without a question.
    servizi.prompts.calls.clear();
    // CAT-2 is now the supplier's code of record 12, so the search ends at the article and does
    // not come to the question.
    EXPECT_EQ(Cerca_articolo_catalogo(art, {.artcata = &cata, .codice_dato = true, .codice = QStringLiteral("CAT-2")}),
              nuovo);
    EXPECT_TRUE(messaggi().isEmpty());
    // The opener's last step: a code only the catalogue knows becomes an article.
    servizi.prompts.answers = {6};
    const int importato = Apri_lista_articoli(art, {.codice = QStringLiteral("CAT-3"), .artcata = &cata});
    // A further record was added, not the one created before. CAT-3 has no import code, so its
    // catalogue code is used as the article's code.
    ASSERT_GT(importato, nuovo);
    EXPECT_EQ(art.RecNo(), uint32_t(importato));
    EXPECT_EQ(art.GetTrimString("CODICE"), QStringLiteral("CAT-3"));
}

TEST_F(ListaArticoli, NotesWindowShowsTheLinesThatHoldText)
{
    Tabella note(QStringLiteral("ARTNOTE"));
    apri_qui(note);
    note.AppendBlank();
    note.ReplaceString("CODICE", QStringLiteral("A001"));
    // Only the second and the fourth line hold text. The window has to close the gap between them
    // and drop the leading blanks.
    note.ReplaceString("NOTE_B", QStringLiteral("seconda"));
    note.ReplaceString("NOTE_D", QStringLiteral("  quarta"));
    note.Commit();
    note.AppendBlank();
    note.ReplaceString("CODICE", QStringLiteral("B002"));
    // B002 has its note in the memo field and none in the single lines; the line break at its end
    // must not reach the window.
    note.ReplaceMemo("NOTE", QStringLiteral("solo memo\n"));
    note.Commit();
    note.Unlock(0);
    Mostra_note_articolo(QStringLiteral(" a001"), &note);
    // With no table given the function has to get at the notes by itself.
    Mostra_note_articolo(QStringLiteral("B002"), nullptr);
    Mostra_note_articolo(QStringLiteral("E005"), &note);
    Mostra_note_articolo(QString(), &note);
    // Four calls but three windows: an empty code shows nothing, not even the message that there
    // are no notes, which E005 does get.
    ASSERT_EQ(servizi.prompts.calls.size(), 3u);
    EXPECT_EQ(servizi.prompts.calls[0].kind, ui::PromptCall::Information);
    EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral("Note"));
    EXPECT_EQ(servizi.prompts.calls[0].text, QStringLiteral("seconda\nquarta"));
    EXPECT_EQ(servizi.prompts.calls[1].text, QStringLiteral("solo memo"));
    EXPECT_EQ(servizi.prompts.calls[2].text, QStringLiteral("ATTENZIONE ! Note non presenti."));
}

TEST_F(ListaArticoli, RowsAreColouredForDeactivatedSubstitutedAndSelectedArticles)
{
    QColor disattivato, disattivato_codice, sostituito_codice, sostituito_desc, scelto;
    nella_lista({[&](QWidget *) {
        cerca("DBG_LISCODICE", "a0");
        press(griglia(), Qt::Key_F5);
        cerca("DBG_LISCODICE", "b0"); // the selected row is no longer the current one
        ui::DataGrid *g = griglia();
        const int codice = g->columnByName(QStringLiteral("DBG_LISCODICE"));
        const int desc = g->columnByName(QStringLiteral("DBG_LISDESC"));
        auto riga = [g, codice](const char *c) { return riga_del_codice(g, codice, c); };
        // The grid is drawn once into an image and every sample comes from it, so all the colours
        // belong to the same state.
        const QImage img = g->viewport()->grab().toImage();
        auto colore = [&](const char *c, int colonna) {
            const QRect r = g->visualRect(g->model()->index(riga(c), colonna));
            // Three pixels inside the right edge at half height: clear of the grid line, and of
            // the text as long as it does not fill the cell.
            return img.pixelColor(r.right() - 3, r.center().y());
        };
        disattivato = colore("D004", desc);
        disattivato_codice = colore("D004", codice);
        sostituito_codice = colore("S-A", codice);
        sostituito_desc = colore("S-A", desc);
        scelto = colore("A001", desc);
        press(g, Qt::Key_Escape);
    }});
    // Opened with multiple selection, which F5 needs; without it there would be no selected row to
    // look at.
    EXPECT_EQ(apri_lista({}, 1, 0, true, false, true), 0);
    EXPECT_EQ(disattivato, QColor(255, 225, 225));
    // Light red covers the whole row, so the code and the description are both checked.
    EXPECT_EQ(disattivato_codice, QColor(255, 225, 225));
    EXPECT_EQ(sostituito_codice, QColor(192, 220, 192));
    // For an article with a substitute the green is on the code cell alone; the description keeps
    // its ordinary colour.
    EXPECT_NE(sostituito_desc, QColor(192, 220, 192));
    EXPECT_EQ(scelto, QColor(255, 255, 0));
}

// Selected rows are yellow in the result of a text search; the advanced
// filter's result does not mark them.
TEST_F(ListaArticoli, SelectedRowsAreYellowInTheTextSearchResultOnly)
{
    QColor dopo_ricerca, dopo_filtro;
    nella_lista({[&](QWidget *) {
        cerca("DBG_LISCODICE", "a0");
        press(griglia(), Qt::Key_F5);
        // Gives an invalid colour when the result is not shown or A001 is not in it, so the caller
        // can tell a missing row from a row of another colour.
        const auto colore_a001 = [] {
            ui::DataGrid *g = risultato();
            if (!FM_LISTAARTICOLI->Risultato_visibile())
                return QColor();
            const int codice = g->columnByName(QStringLiteral("DBG_LISCODICE"));
            const int desc = g->columnByName(QStringLiteral("DBG_LISDESC"));
            const int riga = riga_del_codice(g, codice, "A001");
            if (riga < 0)
                return QColor();
            // Off the current row, so that its own colour does not cover it.
            if (g->currentIndex().row() == riga)
                g->setCurrentIndex(g->model()->index(riga == 0 ? 1 : 0, codice));
            g->scrollTo(g->model()->index(riga, desc));
            // Lets the move and the scrolling take effect before the grid is drawn; otherwise the
            // rectangle and the image might not agree.
            pump();
            const QImage img = g->viewport()->grab().toImage();
            const QRect r = g->visualRect(g->model()->index(riga, desc));
            return img.pixelColor(r.right() - 3, r.center().y());
        };
        su_colonna("DBG_LISDESC");
        press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        // The "A" in ZINCATO brings A001 into the result.
        type(nullptr, QStringLiteral("a"));
        press(nullptr, Qt::Key_Return);
        dopo_ricerca = colore_a001();
        // Closes the result but not the list, so A001 is still selected when the filter is
        // applied.
        press(risultato(), Qt::Key_Escape);
        focusOn(griglia());
        // The steps for the filter window are prepared first, because MENUClick opens it as a
        // modal window and returns only after it is closed.
        driveModal({[&](QWidget *d) {
            auto *f = static_cast<TFM_FILTRORICERCHE *>(d);
            // True for every article, as they all have a code, so A001 is sure to be in the
            // filter's result.
            f->MEMO_FILTRO->setPlainText(QStringLiteral("CODICE<>''"));
            EXPECT_TRUE(f->Applica_condizione());
            f->Conferma();
        }});
        FM_LISTAARTICOLI->MENUClick(QStringLiteral("MENU_FILAVA"));
        dopo_filtro = colore_a001();
        press(risultato(), Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    apri_lista({}, 1, 0, true, false, true);
    EXPECT_EQ(dopo_ricerca, QColor(255, 255, 0));
    // An invalid colour would also differ from yellow, so the row has to be proved present before
    // the last check means anything.
    EXPECT_TRUE(dopo_filtro.isValid()) << messaggi().join(u'|').toStdString();
    EXPECT_NE(dopo_filtro, QColor(255, 255, 0));
}

TEST_F(ListaArticoli, SearchResultsShowDeactivatedArticlesLightRed)
{
    QColor disattivato, attivo;
    bool nascosta = false;
    nella_lista({[&](QWidget *) {
        su_colonna("DBG_LISDESC");
        press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        // Both ELASTICO, deactivated, and FASCETTA, in use, contain this letter, so one search
        // gives a row of each kind.
        type(nullptr, QStringLiteral("a"));
        press(nullptr, Qt::Key_Return);
        ASSERT_TRUE(FM_LISTAARTICOLI->Risultato_visibile());
        ui::DataGrid *g = risultato();
        const int codice = g->columnByName(QStringLiteral("DBG_LISCODICE"));
        const int desc = g->columnByName(QStringLiteral("DBG_LISDESC"));
        const int colonna_attivo = g->columnByName(QStringLiteral("DBG_LISATTIVO"));
        // The result carries the ATTIVO column without showing it; the column has to exist and be
        // hidden, and a missing one leaves nascosta false.
        nascosta = colonna_attivo >= 0 && g->isColumnHidden(colonna_attivo);
        auto riga = [g, codice](const char *c) { return riga_del_codice(g, codice, c); };
        const QImage img = g->viewport()->grab().toImage();
        auto colore = [&](const char *c) {
            const QRect r = g->visualRect(g->model()->index(riga(c), desc));
            // A code that is not in the result gives row -1, hence an invalid index and an empty
            // rectangle; the invalid colour returned then cannot equal light red.
            return r.isValid() ? img.pixelColor(r.right() - 3, r.center().y()) : QColor();
        };
        disattivato = colore("D004"); // ELASTICO
        attivo = colore("E005");      // FASCETTA
        // The first Esc leaves the result, the second closes the list.
        press(g, Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    apri_lista({}, 1, 0, true);
    EXPECT_TRUE(nascosta);
    EXPECT_EQ(disattivato, QColor(255, 225, 225));
    EXPECT_NE(attivo, QColor(255, 225, 225));
}
