// The article card: a full new article with its companion records and side
// grids, the save refusals, the automatic EAN-13 codes, F9, view mode and
// " Edita" against a record held by another process, deletion of a
// component, and the terminal file.

#include "anagrafiche_fixture.h"

#include "lib/anagrafiche/giacenze_negozi.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "masterdata/articoli_mezzi/articolo_archivi.h"
#include "masterdata/articoli_mezzi/u_gesart.h"
#include "platform/table/dbf.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/page_control.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <map>

#include <deque>
#include <tuple>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// The table drives Genera_codice_barre with a prefix, a total length, the last number given out
// and a test for codes already taken. The first candidate is always contatore + 1 and a taken one
// is stepped over, so the number handed back can be more than one above the counter. A caller has
// to store that returned number, not the old counter plus one, or the next article would try the
// same code again.
TEST(CodiciBarre, AutomaticCodesCountOnInSixtyFourBits)
{
    const struct
    {
        const char *prefisso;
        int lunghezza;
        // The last number used, not the next one: 41 here leads to a code built on 42. It is 64
        // bits wide because the free part of a code can hold 18 digits, as in the row that goes
        // from 999999999999999998 to 999999999999999999.
        int64_t contatore;
        // The codes the search must treat as belonging to other articles. They stand in for the
        // lookup in the article table, so this test needs no files at all.
        std::vector<QString> esistenti;
        const char *atteso; // "" = numbering used up
        int64_t numero;
    } casi[] = {
        // 200 + 000000042 + check digit: 2+4 + 3*2 = 12 -> 8.
        {"200", 13, 41, {}, "2000000000428", 42},
        // 42 taken: 43, 2+4 + 3*3 = 15 -> 5.
        {"200", 13, 41, {QStringLiteral("2000000000428")}, "2000000000435", 43},
        // Ten free digits need more than 32 bits: 2 + 3*1 = 5 -> 5.
        {"20", 13, 0, {}, "2000000000015", 1},
        // No check digit outside EAN-13.
        {"77", 8, 9, {}, "77000010", 10},
        {"", 18, 999999999999999998LL, {}, "999999999999999999", 999999999999999999LL},
        {"", 8, 99999999, {}, "", 0},
        {"1234567890123", 13, 0, {}, "", 0},
    };
    for (const auto &c : casi) {
        // What is left of the length after the prefix, and after the check digit when the length
        // is 13, is filled with the number padded with zeros. With prefix "77", length 8 and
        // counter 9 there are six free digits, so 10 becomes 000010 and the code 77000010.
        const auto r =
            Genera_codice_barre(QString::fromLatin1(c.prefisso), c.lunghezza, c.contatore, [&c](const QString &x) {
                return std::find(c.esistenti.begin(), c.esistenti.end(), x) != c.esistenti.end();
            });
        // An empty expected text means that no code can be made, and the continue keeps the lines
        // below from reading an empty result. Two rows end here: after 99999999 the next number
        // needs nine digits in a code of eight, and a prefix of 13 characters leaves a
        // 13-character code no digit to count with.
        if (*c.atteso == 0) {
            EXPECT_FALSE(r.has_value()) << c.prefisso << " " << c.lunghezza;
            continue;
        }
        ASSERT_TRUE(r.has_value()) << c.atteso;
        EXPECT_EQ(r->codice, QString::fromLatin1(c.atteso));
        EXPECT_EQ(r->numero, c.numero);
    }
}

// Reading the options also changes the folder: a file with the older name is renamed on the first
// read. The steps below therefore depend on their order, since each read meets the files that the
// previous read or write left behind.
TEST(OpzioniArticoli, OlderFileMovedUserSectionAndRanges)
{
    QTemporaryDir dir;
    const QString vecchio = QDir(dir.path()).filePath(QStringLiteral("GESART.ini"));
    // Each call replaces the whole file, and the local QFile closes when the lambda ends, so the
    // text is on disk before the options are read. The assertion inside leaves the lambda alone,
    // not the test, as a gtest ASSERT returns from the function it stands in.
    auto scrivi = [](const QString &file, const QByteArray &testo) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
    };
    // The general section and the user's section disagree on LISTINIMOD (1 against 0), while
    // COSTIVIS is given in the general one alone and ABILITA in the user's alone. This lets one
    // read show all three cases: the user overrides, the general value is inherited, and a key is
    // set just for that user.
    scrivi(vecchio, "[IMPOSTAZIONI]\r\nLISTINIMOD=1\r\nCOSTIVIS=1\r\nCONVENDLIS=31\r\n"
                    "[MARIO]\r\nLISTINIMOD=0\r\nABILITA=1\r\n[INTESTAZIONI]\r\nNOTE_B=Colore\r\n");
    Opzioni_articolo o = Leggi_opzioni_articolo(dir.path(), QStringLiteral("MARIO"));
    EXPECT_FALSE(QFile::exists(vecchio));
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("M_GESART.ini"))));
    EXPECT_FALSE(o.listini_mod); // the user's section wins
    EXPECT_TRUE(o.costi_vis);
    EXPECT_TRUE(o.abilita);
    // 31 comes back as 1, and so does the 0 written further down. A value outside the accepted
    // range falls back to 1 instead of being kept or cut to the nearest limit, which for 31 would
    // have been the upper end.
    EXPECT_EQ(o.convendlis, 1);
    // The lettered headings are stored from zero, so NOTE_B is entry 1. A heading the file does
    // not name keeps its built-in text, which the next line checks on the first cost heading.
    EXPECT_EQ(o.intestazioni_note[1], QStringLiteral("Colore"));
    EXPECT_EQ(o.intestazioni_costi[0], QStringLiteral("ultimo"));
    // A user without a section of his own gets the general values: LISTINIMOD is 1 again. ABILITA
    // is off because it was written in the other user's section, which shows that nothing leaks
    // from one user to the next.
    o = Leggi_opzioni_articolo(dir.path(), QStringLiteral("LUCA"));
    EXPECT_TRUE(o.listini_mod);
    EXPECT_FALSE(o.abilita);
    scrivi(QDir(dir.path()).filePath(QStringLiteral("M_GESART.ini")), "[IMPOSTAZIONI]\r\nCONVENDLIS=0\r\n");
    EXPECT_EQ(Leggi_opzioni_articolo(dir.path(), {}).convendlis, 1);
    // A folder that does not exist is no error: the options come back with their defaults, so a
    // card can open in an installation that has never written this file.
    EXPECT_FALSE(Leggi_opzioni_articolo(QDir(dir.path()).filePath(QStringLiteral("manca")), {}).listini_mod);
    // With both files present the move fails: the older one is read, the newer one kept.
    scrivi(vecchio, "[IMPOSTAZIONI]\r\nCOSTIMOD=1\r\n");
    EXPECT_TRUE(Leggi_opzioni_articolo(dir.path(), {}).costi_mod);
    EXPECT_TRUE(QFile::exists(vecchio));
    // The file is compared byte by byte to prove that the failed move left it alone: neither
    // merged with the older file nor rewritten in another layout.
    QFile nuovo(QDir(dir.path()).filePath(QStringLiteral("M_GESART.ini")));
    ASSERT_TRUE(nuovo.open(QIODevice::ReadOnly));
    EXPECT_EQ(nuovo.readAll(), QByteArray("[IMPOSTAZIONI]\r\nCONVENDLIS=0\r\n"));
}

// Each test works on a card freshly opened over the fixture's own data area. The member f is a
// copy of the global form pointer and does not follow it: after a close it is dangling until
// apri() runs again, so a test that closes the card must reopen it or clear f before going on.
class Articoli : public AnagraficheFixture
{
protected:
    // The order matters. The warehouse record and the administrator's flag are set before the card
    // opens, because the opening and its first reset take the layout and the enabled fields from
    // them. The list hooks come before it too, so that no selection window can open and wait for a
    // user who is not there.
    void SetUp() override
    {
        AnagraficheFixture::SetUp();
        // Stock by deposit, by colour and by size are all switched on, so the stock fields of the
        // three kinds can be filled and the save writes its DEPOSITI record. Tests that need the
        // plain warehouse switch them off again for themselves.
        magazzino([](Table &t) {
            t.ReplaceString("DEPOSITI", QStringLiteral("S"));
            t.ReplaceString("COLORI", QStringLiteral("S"));
            t.ReplaceString("TAGLIE", QStringLiteral("S"));
        });
        // The flag belongs to the process-wide session, not to the card. As administrator the
        // price, discount and cost fields are enabled, which most of the tests below need in order
        // to type in them; TearDown puts it back so that other fixtures start as a plain user.
        Sessione_corrente().Amministratore = true;
        // No list window in these tests: a list left to the user chooses nothing.
        Ganci_lib().liste.fornitori = [](Tabella &) { return 0; };
        // Zero is the answer for "nothing chosen" in all these hooks, while any other value is the
        // number of the chosen record. A test that replaces a hook need not restore it for the
        // tests of this class, since this SetUp installs all four again each time.
        Ganci_lib().liste.clienti = [](Tabella &) { return 0; };
        Ganci_lib().liste.lista = [](Tabella &, const Parametri_lista &) { return 0; };
        Ganci_lib().liste.articoli = [](Tabella &, Parametri_lista_articoli &) { return 0; };
        apri();
    }
    void TearDown() override
    {
        // Some tests end with the card already closed, or closed by itself after an error, so the
        // global pointer is asked first and f is not trusted. The card goes before the base class
        // takes its data area down, because it holds the tables open.
        if (FM_GESART)
            FM_GESART->close();
        Sessione_corrente().Amministratore = false;
        AnagraficheFixture::TearDown();
    }
    void apri()
    {
        // Opening fills the global pointer, and the window is then made active because many tests
        // look at the focus widget, which Qt reports for the active window alone. f is renewed
        // last; each new opening may give another object.
        ui::openForm(FM_GESART);
        showActive(FM_GESART);
        f = FM_GESART;
    }
    // The administrator's password "CAPO" for the user MARIO; the settings
    // it replaced.
    static Impostazioni_password Password_capo(const std::filesystem::path &home)
    {
        // The copy has to be taken before the next lines, because p is a reference to the live
        // settings and is emptied at once. The settings are shared by the whole process, so the
        // caller must assign the returned copy back when it has finished with the password window.
        Impostazioni_password salvate = Impostazioni_password_correnti();
        Impostazioni_password &p = Impostazioni_password_correnti();
        p = {};
        p.cartellaProgramma = home;
        p.codiceUtente = QStringLiteral("MARIO");
        p.passwordAmministratoreIniziale = QStringLiteral("CAPO");
        // The key is set together with the initial password, before any window can ask for it, so
        // that the password typed in the tests can be checked against the settings just made.
        Imposta_chiave_password(QByteArray("chiave di prova dell'installazione"));
        return salvate;
    }
    // The settings live in record 1 of the table, which is created when the table is still empty.
    // The change goes through a table of its own and is committed and closed, as another
    // workstation would do it: an open card does not notice until it reads the settings again, at
    // a reset, a load or a new opening.
    void magazzino(const std::function<void(Table &)> &imposta)
    {
        Table t;
        t.Open(anno("TAB_MAG.DBF"));
        if (t.RecCount() == 0)
            t.AppendBlank();
        else
            t.Go(1);
        // The callback runs with the table standing on the settings record, so it just replaces
        // fields. Whatever it does not name keeps the value of an earlier call in the same test.
        imposta(t);
        t.Commit();
        t.Close();
    }
    void combo(const char *nome, int i)
    {
        // The control is looked up by name on the card now open. When it is not there the
        // assertion ends this helper alone and the test goes on, so the failure names the control
        // and the later checks may fail as well.
        auto *c = child<QComboBox>(f, nome);
        ASSERT_TRUE(c) << nome;
        c->setCurrentIndex(i);
    }
    // Types a cell as the user would: the value goes through the cell checks.
    bool cella(Griglia_articolo g, int riga, const char *campo, const QString &valore)
    {
        // The result is the grid's own verdict on the value: false means that the cell check
        // refused it, true that the value was taken, possibly after the check rewrote it. A true
        // result therefore does not prove that the typed text is what the row now holds.
        ui::WorkGrid *grid = f->Griglia(g);
        // Rows are added until the wanted one exists, so a test may write straight into row 2 of
        // an empty grid. The record is committed and the grid reloaded at each turn, because it is
        // the grid's row count that ends the loop.
        while (grid->rowCount() <= riga) {
            Table *t = grid->table();
            t->AppendBlank();
            t->Commit();
            grid->reload();
        }
        QAbstractItemModel *m = grid->model();
        // Column names are the grid's object name followed by the field, for instance DBG_FOAL and
        // NOTE give DBG_FOALNOTE. This is why the same short field name can be used for every side
        // grid.
        const int col = grid->columnByName(grid->objectName() + QString::fromLatin1(campo));
        return m->setData(m->index(riga, col), valore, Qt::EditRole);
    }
    void base(const QString &codice, const QString &desc)
    {
        // The reset must come first, since it empties whatever the previous article or a refused
        // save left on the card. Code and description are the least an article needs to be saved
        // when no optional check is switched on.
        f->Azzera_scheda_articolo(true);
        scrivi(f, "ED_CODICE", codice);
        scrivi(f, "ED_DESC", desc);
    }
    int conta(const char *file, const char *campo, const QString &codice)
    {
        // The table is opened afresh at each call, so the count comes from what is on disk and not
        // from the buffers of the card. Rows marked as deleted are stepped over and do not count:
        // after a component is removed and saved, the same call gives one less.
        Table t;
        t.Open(anno(file));
        int n = 0;
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            n += t.GetTrimString(campo) == codice;
        return n;
    }
    // Both panels are joined into one text so that a single comparison covers them. A result
    // ending with the bar, such as " Modifica|", means that the second panel is empty, that is, no
    // hint and no lock message.
    QString stato() const { return f->SB_INFO->panelText(0) + QLatin1Char('|') + f->SB_INFO->panelText(1); }
    TFM_GESART *f = nullptr;
};

// Leaves a field as the user does: entered, typed, left.
void esci(TFM_GESART *f, const char *nome, const QString &testo)
{
    // The card's handlers are called directly, without key events. Entering has to come before the
    // text is changed, because the exit acts on a field that differs from what it held on entry; a
    // test that just sets the text gets no lookup, no description and no refreshed price panel.
    auto *e = child<QLineEdit>(f, nome);
    ASSERT_TRUE(e) << nome;
    f->enterEdit(e);
    e->setText(testo);
    f->exitEdit(e);
}
QString etichetta(TFM_GESART *f, const char *nome)
{
    auto *l = child<QLabel>(f, nome);
    // A label that does not exist gives a text that no label carries, so a renamed control fails
    // the comparison instead of passing for an empty label.
    return l ? l->text() : QStringLiteral("<manca>");
}

// The whole life of an article in one run: new entry with all the side grids, save, check of each
// table on disk, reload in view mode, change and second save. The later parts rely on the earlier
// ones, for example on the two component quantities adding up to 1 and on a single note being
// filled.
TEST_F(Articoli, ANewArticleIsSavedWithAllItsRecordsAndGrids)
{
    // The accounts and languages must exist before the cells are typed, because the cell checks
    // look them up and take the name shown in the row from them. TAB_TRA gets two languages so
    // that one can be left without a description.
    aggiungi(QStringLiteral("FORNITOR"), {{"MMCC", "40"}, {"SSSS", "12"}, {"RAG_SOC", "Utensili Rossi"}});
    aggiungi(QStringLiteral("CLIENTI"), {{"MMCC", "10"}, {"SSSS", "3"}, {"RAG_SOC", "Bar Sport"}});
    aggiungi(QStringLiteral("TAB_TRA"), {{"CODICE", "EN"}, {"LINGUA", "Inglese"}});
    aggiungi(QStringLiteral("TAB_TRA"), {{"CODICE", "DE"}, {"LINGUA", "Tedesco"}});
    // The alternative and the components are articles of the table (records 1-3).
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "TRAP-20"}, {"DESC", "Trapano 20V"}});
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "BATT-18"}, {"DESC", "Batteria 18V"}});
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "CORPO-18"}, {"DESC", "Corpo macchina"}});
    base(QStringLiteral("TRAP-18"), QStringLiteral("Trapano a percussione 18V"));
    scrivi(f, "ED_UNITA_MISU", QStringLiteral("PZ"));
    scrivi(f, "ED_ALIQUOTA", QStringLiteral("22"));
    // The check digit is right: 8+0+0+3+2+9+4+15+6+21+8+27 = 103, and 7 is missing to 110. A wrong
    // one would make the save ask a question, for which no answer has been prepared here.
    scrivi(f, "ED_CODICEBAR", QStringLiteral("8001234567897"));
    // The three lists go to different places: list 1 is stored in the article record, list 12 and
    // the markup of list 30 in the companion LISTINI record. Together they show that both halves
    // of the price page are written. Decimals are typed with a comma.
    scrivi(f, "AE_PREZZO_1", QStringLiteral("89,9"));
    scrivi(f, "AE_SCONTOL_1", QStringLiteral("5"));
    scrivi(f, "AE_PREZZO_12", QStringLiteral("75,5"));
    scrivi(f, "AE_RICARICO30", QStringLiteral("40"));
    combo("CB_FASCIA12", 3);
    scrivi(f, "AE_COSTO_ULT", QStringLiteral("52,1234"));
    scrivi(f, "AE_QTA2", QStringLiteral("4"));
    // One field of each kind of stock, by deposit, by colour and by size. All three end up in the
    // same DEPOSITI record, which is why a single record is expected there after the save.
    scrivi(f, "AE_COLORE1", QStringLiteral("1,5"));
    scrivi(f, "AE_TAGLIA32", QStringLiteral("2"));
    scrivi(f, "ED_NOTE_C", QStringLiteral("Fragile"));
    combo("CB_CONSIDERA", 2);
    combo("CB_ATTIVO", 1);
    // Typed in lower case, the code still finds its article and the row stores it in capitals; the
    // count on TRAP-20 after the save relies on this.
    EXPECT_TRUE(cella(Griglia_articolo::Alternativi, 0, "CODICEALT", QStringLiteral("trap-20")));
    EXPECT_TRUE(cella(Griglia_articolo::Componenti, 0, "CODICECOM", QStringLiteral("BATT-18")));
    // The quantities of the two components, 0,25 and 0,75, make exactly 1, so the first save has
    // no formula question to ask. The second save, with one of them removed, does ask.
    EXPECT_TRUE(cella(Griglia_articolo::Componenti, 0, "QTACOM", QStringLiteral("0,25")));
    EXPECT_TRUE(cella(Griglia_articolo::Componenti, 0, "COSTOCOM", QStringLiteral("20")));
    EXPECT_TRUE(cella(Griglia_articolo::Componenti, 1, "CODICECOM", QStringLiteral("CORPO-18")));
    EXPECT_TRUE(cella(Griglia_articolo::Componenti, 1, "QTACOM", QStringLiteral("0,75")));
    EXPECT_TRUE(cella(Griglia_articolo::Componenti, 1, "COSTOCOM", QStringLiteral("30")));
    EXPECT_TRUE(cella(Griglia_articolo::Fornitori, 0, "MMCC", QStringLiteral("40")));
    // An account is made of two cells, and the supplier is looked up once the second one is in.
    // Written the other way round, the name checked below could not be found at that moment.
    EXPECT_TRUE(cella(Griglia_articolo::Fornitori, 0, "SSSS", QStringLiteral("12")));
    EXPECT_TRUE(cella(Griglia_articolo::Fornitori, 0, "COSTO", QStringLiteral("50")));
    EXPECT_TRUE(cella(Griglia_articolo::Fornitori, 0, "SCONTO1", QStringLiteral("10")));
    {
        // The supplier's note, last column, under its own band.
        ui::WorkGrid *fg = f->Griglia(Griglia_articolo::Fornitori);
        const std::vector<int> visibili = fg->visibleColumnsInOrder();
        // Without this stop an empty list of columns would make the next line read the last
        // element of an empty vector.
        ASSERT_FALSE(visibili.empty());
        EXPECT_EQ(visibili.back(), fg->columnByName(QStringLiteral("DBG_FOALNOTE")));
        EXPECT_EQ(fg->model()->headerData(visibili.back(), Qt::Horizontal).toString(), QStringLiteral("Note"));
        EXPECT_TRUE(cella(Griglia_articolo::Fornitori, 0, "NOTE", QStringLiteral("  Consegna in 3 giorni ")));
    }
    EXPECT_TRUE(cella(Griglia_articolo::Traduzioni, 0, "CODLIN", QStringLiteral("en")));
    EXPECT_TRUE(cella(Griglia_articolo::Traduzioni, 0, "DESC1", QStringLiteral("Hammer drill")));
    // A language with no description is neither written nor deleted.
    EXPECT_TRUE(cella(Griglia_articolo::Traduzioni, 1, "CODLIN", QStringLiteral("DE")));
    EXPECT_TRUE(cella(Griglia_articolo::Clienti, 0, "MMCC", QStringLiteral("10")));
    EXPECT_TRUE(cella(Griglia_articolo::Clienti, 0, "SSSS", QStringLiteral("3")));
    EXPECT_TRUE(cella(Griglia_articolo::Clienti, 0, "PREZZO", QStringLiteral("80")));
    EXPECT_TRUE(cella(Griglia_articolo::Clienti, 0, "SCONTO1", QStringLiteral("12,5")));
    EXPECT_TRUE(cella(Griglia_articolo::Aggiuntivi, 0, "CODAGG", QStringLiteral("alt-trap")));
    {
        // The work table behind the grid is read, not the display, to see that the account's name
        // was put into the row by the cell check itself. Nobody typed it.
        Table *fo = f->Griglia(Griglia_articolo::Fornitori)->table();
        fo->Go(1);
        EXPECT_EQ(fo->GetTrimString("DESC"), QStringLiteral("Utensili Rossi"));
        Table *cl = f->Griglia(Griglia_articolo::Clienti)->table();
        cl->Go(1);
        EXPECT_EQ(cl->GetTrimString("DESC"), QStringLiteral("Bar Sport"));
        // An unknown language is refused; an unknown supplier left in the
        // list clears the row's account.
        EXPECT_FALSE(cella(Griglia_articolo::Traduzioni, 0, "CODLIN", QStringLiteral("XX")));
        // The second supplier row is taken cell by cell, yet its account ends as 0/0 because the
        // list opened for the unknown code returns no choice. A row without an account is not
        // stored: after the save FORNALT holds one row for this article, not two.
        EXPECT_TRUE(cella(Griglia_articolo::Fornitori, 1, "MMCC", QStringLiteral("40")));
        EXPECT_TRUE(cella(Griglia_articolo::Fornitori, 1, "SSSS", QStringLiteral("99")));
        fo->Go(2);
        EXPECT_EQ(fo->GetInteger("MMCC"), 0);
        EXPECT_EQ(fo->GetInteger("SSSS"), 0);
    }

    // The click handler returns whether the article was saved. On a failure the last message shown
    // is printed, which usually names the check that stopped it.
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // After a plain save the card is back in new entry with no article loaded. The other two ways
    // of saving differ here: one keeps the data typed, the other keeps the article.
    EXPECT_FALSE(f->Record_caricato);

    Table a;
    a.Open(anno("ARTICOLI.DBF"));
    // Three records were added beforehand for the alternative and the components, so the new
    // article is the fourth. The side rows refer to those records by code and add no articles of
    // their own.
    ASSERT_EQ(a.RecCount(), 4u);
    a.Go(4);
    EXPECT_EQ(a.GetTrimString("CODICE"), QStringLiteral("TRAP-18"));
    EXPECT_DOUBLE_EQ(a.GetDouble("PREZZO_1"), 89.9);
    EXPECT_DOUBLE_EQ(a.GetDouble("SCONTOL_1"), 5);
    EXPECT_DOUBLE_EQ(a.GetDouble("COSTO_ULT"), 52.1234);
    EXPECT_EQ(a.GetTrimString("CONSIDERA"), QStringLiteral("L"));
    EXPECT_EQ(a.GetInteger("ATTIVO"), 1);
    // A new article gets both its dates on the first save, the day of entry and the day of the
    // last change.
    EXPECT_EQ(a.GetDate("DATAINS"), QDate::currentDate());
    EXPECT_EQ(a.GetDate("DATAMOD"), QDate::currentDate());
    Table l;
    l.Open(anno("LISTINI.DBF"));
    ASSERT_EQ(l.RecCount(), 1u);
    l.Go(1);
    EXPECT_DOUBLE_EQ(l.GetDouble("PREZZO_12"), 75.5);
    EXPECT_EQ(l.GetInteger("FASCIA12"), 3);
    EXPECT_DOUBLE_EQ(l.GetDouble("RICARICO30"), 40);
    Table d;
    d.Open(anno("DEPOSITI.DBF"));
    ASSERT_EQ(d.RecCount(), 1u);
    d.Go(1);
    // The kind "A" marks the row as belonging to an article. The tests that add a DEPOSITI row by
    // hand must set it as well, or the card would not take the row for its own.
    EXPECT_EQ(d.GetString("TIPO"), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(d.GetDouble("QTA2"), 4);
    EXPECT_DOUBLE_EQ(d.GetDouble("COLORE1"), 1.5);
    EXPECT_DOUBLE_EQ(d.GetDouble("TAGLIA32"), 2);
    Table n;
    n.Open(anno("ARTNOTE.DBF"));
    ASSERT_EQ(n.RecCount(), 1u);
    n.Go(1);
    EXPECT_EQ(n.GetTrimString("NOTE_C"), QStringLiteral("Fragile"));
    EXPECT_EQ(conta("ARTALT.DBF", "ARTICOLO", QStringLiteral("TRAP-18")), 1);
    EXPECT_EQ(conta("ARTALT.DBF", "CODICEALT", QStringLiteral("TRAP-20")), 1);
    EXPECT_EQ(conta("ARTCOM.DBF", "CODICEPRO", QStringLiteral("TRAP-18")), 2);
    EXPECT_EQ(conta("FORNALT.DBF", "ARTICOLO", QStringLiteral("TRAP-18")), 1);
    EXPECT_EQ(conta("FORNALT.DBF", "NOTE", QStringLiteral("Consegna in 3 giorni")), 1);
    EXPECT_EQ(conta("ARTTRA.DBF", "ARTICOLO", QStringLiteral("TRAP-18")), 1);
    EXPECT_EQ(conta("CONDVEND.DBF", "ARTICOLO", QStringLiteral("TRAP-18")), 1);
    EXPECT_EQ(conta("ARTAGG.DBF", "CODAGG", QStringLiteral("ALT-TRAP")), 1);

    // Reloaded: view mode, the grids and the component totals back.
    f->TB_NEXTClick(); // BATT-18
    f->TB_NEXTClick(); // CORPO-18
    f->TB_NEXTClick();
    // The card steps through the articles by code, not in the order they were recorded: TRAP-18,
    // written last as record 4, comes before TRAP-20, which is record 1.
    ASSERT_EQ(testo(f, "ED_CODICE"), QStringLiteral("TRAP-18"));
    EXPECT_TRUE(f->Record_caricato);
    EXPECT_FALSE(f->Scheda_modificabile);
    EXPECT_EQ(stato(), QStringLiteral(" in Ricerca| Pulsante EDITA per eventuali variazioni"));
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_EQ(testo(f, "AE_PREZZO_12"), QStringLiteral("75,5"));
    EXPECT_EQ(f->Griglia(Griglia_articolo::Componenti)->rowCount(), 2);
    // The German row was left without a description, so of the two rows in the grid just the
    // English one reached the disk and comes back.
    EXPECT_EQ(f->Griglia(Griglia_articolo::Traduzioni)->rowCount(), 1);
    // 0,25 x 20 + 0,75 x 30 = 27,50; quantities 1.
    EXPECT_EQ(child<QLabel>(f, "PN_COSTOFORMULA")->text(), QStringLiteral("27,50"));
    EXPECT_EQ(child<QLabel>(f, "PN_QTAFORMULA")->text(), QStringLiteral("1"));
    // F10 in view mode is refused.
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nEDITA il codice prima effettuare variazioni."));

    // " Edita": change mode; a removed row and a changed price are written back.
    f->TB_MODINPUTClick();
    EXPECT_TRUE(f->Scheda_modificabile);
    // The article's record is locked when the change begins, not when it is saved. From here to
    // the save or the next reset no other workstation can change it.
    EXPECT_TRUE(f->Scheda_bloccata);
    EXPECT_EQ(stato(), QStringLiteral(" Modifica|"));
    scrivi(f, "AE_PREZZO_1", QStringLiteral("99"));
    scrivi(f, "ED_NOTE_C", QString());
    // The row is flagged in the work table the way the Delete key does it. Nothing happens to
    // ARTCOM until the save, which turns the flag into the removal of the stored row.
    Table *buf = f->Griglia(Griglia_articolo::Componenti)->table();
    buf->Go(2);
    buf->ReplaceLong("ELIMINATO", 1);
    buf->Commit();
    // The answer has to be queued before the click, since the question is asked and answered
    // inside the call. What is left of the formula is 0,25, which is not a quantity the check
    // accepts in silence.
    servizi.prompts.answers.push_back(ui::IDYES); // formula 0,25: asked
    // Named as this button, the handler saves and stays on the article, so the record is still
    // loaded afterwards. The plain save at the top of the test left an empty card instead.
    ASSERT_TRUE(f->TB_CONFClick(QStringLiteral("TB_CONRIC"))) << ultimo().toStdString();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa quantità della formula componenti è errata.\n\n"
                                       "Si vuole confermare comunque ?"));
    EXPECT_TRUE(f->Record_caricato);
    EXPECT_EQ(conta("ARTCOM.DBF", "CODICEPRO", QStringLiteral("TRAP-18")), 1);
    // This table was opened before the second save and still holds the record as it was. Refresh
    // reads it again from disk; without it the old price of 89,9 would be compared.
    a.Go(4);
    a.Refresh();
    EXPECT_DOUBLE_EQ(a.GetDouble("PREZZO_1"), 99);
    n.Go(1);
    n.Refresh();
    EXPECT_TRUE(n.IsDeleted()); // no notes left: the record goes
}

// The card built ahead, while the program waits, opens as a fresh one: the
// same size, every edit enabled or not as the opening user's rights say
// (not as they were when it was built), an article loaded.
TEST_F(Articoli, TheSpareCardOpensAsAFreshOne)
{
    // The point of this test is the order: the spare is built while the session belongs to a plain
    // user and opened after it has become the administrator's. If the rights were fixed when the
    // card is built, the price fields would stay closed.
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "TRAP-20"}, {"DESC", "Trapano 20V"}});
    // The list gives each named edit with a plus or a minus for enabled or not, sorted so that two
    // cards can be compared whatever the order of their children. Edits without a name, such as
    // the inner ones of other controls, are left out.
    auto stati = [](TFM_GESART *c) {
        QStringList l;
        for (QLineEdit *e : c->findChildren<QLineEdit *>())
            if (!e->objectName().isEmpty())
                l << e->objectName() + (e->isEnabled() ? QLatin1Char('+') : QLatin1Char('-'));
        l.sort();
        return l;
    };
    // Size and states are taken from the card that SetUp opened in the usual way. They are the
    // measure for the spare and must be read before that card is closed.
    const QSize misura = f->size();
    const QStringList fresca = stati(f);
    ASSERT_TRUE(fresca.contains(QStringLiteral("AE_PREZZO_1+")));
    f->close();
    pump(5);

    QWidget principale;
    QWidget *const prima = ui::uiOptions().mainWindow;
    ui::uiOptions().mainWindow = &principale;
    // The delay is one value for the whole process, reached through a reference. It is set to zero
    // so that a single pump builds the spare, and put back at the end for the tests that follow.
    const int attesa = ui::spareDelayMs();
    ui::spareDelayMs() = 0;
    Sessione_corrente().Amministratore = false;
    ui::keepSpare<TFM_GESART>();
    ui::scheduleSpares();
    pump();
    TFM_GESART *riserva = ui::spareOf<TFM_GESART>();
    // The spare must exist here, or the next lines would use a null pointer. It is a complete card
    // that has never been shown and that the count of open forms leaves out.
    ASSERT_TRUE(riserva);
    EXPECT_FALSE(riserva->isVisible());
    EXPECT_FALSE(child<QLineEdit>(riserva, "AE_PREZZO_1")->isEnabled()); // built for a plain user
    EXPECT_EQ(ui::formsOpen(), 0);
    Sessione_corrente().Amministratore = true;

    apri();
    // The same object, not merely an equal one: opening took the spare over. From this moment it
    // counts as an open form.
    EXPECT_EQ(f, riserva);
    EXPECT_EQ(ui::formsOpen(), 1);
    EXPECT_EQ(f->size(), misura);
    EXPECT_EQ(stati(f), fresca);
    f->Carica_scheda_articolo(1, false);
    EXPECT_EQ(testo(f, "ED_DESC"), QStringLiteral("Trapano 20V"));
    f->close();
    pump(5);
    EXPECT_TRUE(ui::spareOf<TFM_GESART>()); // the next one, made after the close
    ui::dropSpares();
    ui::spareDelayMs() = attesa;
    ui::uiOptions().mainWindow = prima;
}

// The main toolbar holds the commands; the header's own small toolbar holds
// " Edita", " Abilita" and the catalogue import.
TEST_F(Articoli, TheHeaderToolbarHoldsEditaAbilitaAndTheCatalogue)
{
    // Just the direct children are collected, in both toolbars. A search through all levels would
    // mix the header's buttons with the main commands, and the two lists could not be told apart.
    QStringList principale;
    for (auto *b : f->findChildren<ui::ToolButton *>(Qt::FindDirectChildrenOnly))
        principale << b->text();
    EXPECT_EQ(principale, (QStringList{" Uscita", " F4 Nuovo", " F5", " F6", " F10 Salva", " F9 Salva e lascia",
                                       " F11 Salva e continua", " Elimina"}));
    auto *testata = child<QWidget>(f, "PN_TESTATA");
    auto *barra = child<QWidget>(testata, "TB_TESTATA");
    ASSERT_TRUE(barra);
    QStringList nomi;
    for (auto *b : barra->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        nomi << b->objectName() + QLatin1Char('=') + b->text();
    EXPECT_EQ(nomi, (QStringList{"TB_MODINPUT= Edita", "TB_ABILITA= Abilita", "BTR_CATALOGO=..."}));
    auto *abilita = child<QToolButton>(barra, "TB_ABILITA");
    ASSERT_TRUE(abilita->menu());
    QStringList voci;
    for (QAction *a : abilita->menu()->actions())
        voci << a->text();
    EXPECT_EQ(voci, (QStringList{"abilitazione momentanea", "abilitazione totale"}));

    // New entry: " Edita" off, the import on; a shown article the other way;
    // " Edita" clicked loads it for change and turns itself off.
    auto *edita = child<QToolButton>(barra, "TB_MODINPUT");
    EXPECT_FALSE(edita->isEnabled());
    EXPECT_TRUE(f->BTR_CATALOGO->isEnabled());
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "VISTO"}, {"DESC", "Da vedere"}});
    f->Carica_scheda_articolo(1, false);
    ASSERT_FALSE(f->Scheda_modificabile);
    EXPECT_TRUE(edita->isEnabled());
    EXPECT_FALSE(f->BTR_CATALOGO->isEnabled());
    windowClick(edita);
    pump();
    EXPECT_TRUE(f->Scheda_modificabile);
    EXPECT_FALSE(edita->isEnabled());
}

// Some data areas have a FORNALT without the NOTE field. The card must open, hide the column and
// still save suppliers there, which means that the save cannot take the field for granted.
TEST_F(Articoli, SuppliersOfAnAreaWithoutNotesShowNoNoteColumn)
{
    // The card holds the table open, so it has to go before the file is made again and come back
    // afterwards: whether the field exists is found out at the opening.
    f->close();
    {
        std::vector<DbfFieldDef> campi;
        Table t;
        t.Open(anno("FORNALT.DBF"));
        for (const DbfField &c : t.Fields())
            if (c.name != "NOTE")
                campi.push_back({c.name, c.type, c.width, c.decimals});
        // The field list has been copied, so the table can be closed; creating the file under an
        // open table would leave that table reading a file that has changed beneath it. The new
        // table is empty.
        t.Close();
        DbfFile::create(anno("FORNALT.DBF"), campi);
    }
    aggiungi(QStringLiteral("FORNITOR"), {{"MMCC", "40"}, {"SSSS", "12"}, {"RAG_SOC", "Utensili Rossi"}});
    apri();
    ui::WorkGrid *g = f->Griglia(Griglia_articolo::Fornitori);
    const std::vector<int> visibili = g->visibleColumnsInOrder();
    EXPECT_EQ(std::find(visibili.begin(), visibili.end(), g->columnByName(QStringLiteral("DBG_FOALNOTE"))),
              visibili.end());
    base(QStringLiteral("SENZA"), QStringLiteral("Senza note"));
    EXPECT_TRUE(cella(Griglia_articolo::Fornitori, 0, "MMCC", QStringLiteral("40")));
    EXPECT_TRUE(cella(Griglia_articolo::Fornitori, 0, "SSSS", QStringLiteral("12")));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    EXPECT_EQ(conta("FORNALT.DBF", "ARTICOLO", QStringLiteral("SENZA")), 1);
}

TEST_F(Articoli, TheSaveRefusesBadCodesDescriptionsAndUnits)
{
    // The length is kept in a numeric field with decimals, and 6.7 stands for 6: the fraction is
    // dropped, not rounded up, as the six-character code below is accepted and the message says 6.
    magazzino([](Table &t) { t.ReplaceDouble("IMPMANODO", 6.7); });
    // The card is opened again so that the whole test runs with the fixed length in force.
    f->close();
    apri();
    base(QStringLiteral("ABCDEF"), QStringLiteral("Martello"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    const QString prefissi = QStringLiteral(
        "ATTENZIONE !\n\nIl codice inizia con un valore che è utilizzato dalla procedura\n"
        "per identificare operazioni particolari come :\n\n.1  selezione costo\n.2  articolo libero\n"
        ".3  riga di commento\n.4  spese bancarie\n.5  selezione altro costo\n.6  libero\n.7  eco contributo\n"
        ".8  buoni e resi\n.9  libero\n\nIl codice non può essere confermato.");
    // Each row breaks one rule and keeps the ones before it, so the rows also fix the order of the
    // checks: the code first, then the description, then the unit. The last row passes all of them
    // and fails because ABCDEF exists, which also shows that the comparison takes no notice of
    // small letters.
    const struct
    {
        const char *codice, *desc, *um, *messaggio, *fuoco;
    } casi[] = {
        {"", "Chiodi", "", "ATTENZIONE ! Inserire il codice", "ED_CODICE"},
        {" ABCDE", "Chiodi", "", "ATTENZIONE ! Il codice non può contenere spazi all'inizio", "ED_CODICE"},
        {".9ABCD", "Chiodi", "", "*", "ED_CODICE"},
        {"ABCDEFG", "Chiodi", "", "ATTENZIONE ! La lunghezza del codice è errata. (Lunghezza = 6 caratteri)",
         "ED_CODICE"},
        {"ABCDEG", "", "", "ATTENZIONE ! Inserire la descrizione", "ED_DESC"},
        {"ABCDEG", " Chiodi", "", "ATTENZIONE ! La descrizione non può contenere spazi all'inizio", "ED_DESC"},
        {"ABCDEG", "Chiodi", "sm", "ATTENZIONE ! Unità di misura non selezionabile.", "ED_UNITA_MISU"},
        {"abcdef", "Chiodi", "S", "ATTENZIONE ! Codice Articolo già presente in archivio. Articolo non confermato",
         "ED_CODICE"},
    };
    for (const auto &c : casi) {
        base(QString::fromUtf8(c.codice), QString::fromUtf8(c.desc));
        scrivi(f, "ED_UNITA_MISU", QString::fromLatin1(c.um));
        EXPECT_FALSE(f->TB_CONFClick()) << c.codice;
        // The star stands for the long message about reserved beginnings, built once above. It
        // keeps the table readable.
        const QString atteso = *c.messaggio == '*' ? prefissi : QString::fromUtf8(c.messaggio);
        EXPECT_EQ(ultimo(), atteso) << c.codice;
        // A refused save must also put the user on the field to correct. Without a focus widget
        // the name is empty, which fails the comparison instead of crashing.
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QString::fromLatin1(c.fuoco))
            << c.codice;
    }
    // ". 9" and "9." are not reserved (6 characters each).
    base(QStringLiteral("9.ABCD"), QStringLiteral("Viti"));
    EXPECT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table a;
    a.Open(anno("ARTICOLI.DBF"));
    // Two records, the first article and the last one: none of the eight refusals in between wrote
    // anything.
    EXPECT_EQ(a.RecCount(), 2u);
}

// The numbering starts when an article is saved without a bar code. The test first lets two
// articles take their codes, then types codes by hand to meet the questions; each queued answer
// belongs to one question, so their number and order matter.
TEST_F(Articoli, BarCodesAreQuestionedAndNumberedAutomatically)
{
    magazzino([](Table &t) {
        t.ReplaceString("BARRE_AUT", QStringLiteral("S"));
        t.ReplaceString("BARRE_PRE", QStringLiteral("200"));
        t.ReplaceDouble("BARRE_LUN", 13);
        // 41 is the last number given out. The first article gets 42 with check digit 8, the
        // second 43 with check digit 5, and the counter is left at 43.
        t.ReplaceDouble("BARRE_CON", 41);
    });
    base(QStringLiteral("A1"), QStringLiteral("Primo"));
    ASSERT_TRUE(f->TB_CONFClick());
    base(QStringLiteral("A2"), QStringLiteral("Secondo"));
    ASSERT_TRUE(f->TB_CONFClick());
    Table a;
    a.Open(anno("ARTICOLI.DBF"));
    a.Go(1);
    EXPECT_EQ(a.GetTrimString("CODICEBAR"), QStringLiteral("2000000000428"));
    a.Go(2);
    EXPECT_EQ(a.GetTrimString("CODICEBAR"), QStringLiteral("2000000000435"));
    Table m;
    m.Open(anno("TAB_MAG.DBF"));
    m.Go(1);
    // The counter is written back with each save. Read from a table opened just now, it shows the
    // value that another workstation would go on from.
    EXPECT_EQ(m.GetInteger("BARRE_CON"), 43);

    // A wrong check digit and another article's code ask; No stops.
    base(QStringLiteral("A3"), QStringLiteral("Terzo"));
    // The same digits as the first article's code but for the last: 2 + 4 + 3 x 2 = 12 asks for an
    // 8, and a 1 was typed. As the whole code differs from the stored one, the question about the
    // owner does not come up.
    scrivi(f, "ED_CODICEBAR", QStringLiteral("2000000000421"));
    servizi.prompts.answers.push_back(ui::IDNO);
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIl check digit del Codice a Barre è errato.\n"
                                       "Il check digit calcolato è 8.\nConfermi lo stesso ?"));
    // The check digit of this code is right, so the one question left is the owner's. It names the
    // article that has the code, which the user needs in order to decide.
    scrivi(f, "ED_CODICEBAR", QStringLiteral("2000000000435"));
    servizi.prompts.answers.push_back(ui::IDNO);
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Codice a barre già caricato all'articolo A2. Confermi lo stesso?"));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ED_CODICEBAR"));

    // A wrong length asks first; a 13-digit code is checked whatever the length asked.
    magazzino([](Table &t) { t.ReplaceDouble("BARRE_LUN", 8); });
    // The new length is read by the reset inside base(), not by the card as it stood. With 8 asked
    // for and 13 typed, the length is questioned first; after Yes the check digit is still
    // verified, because the code has the shape of an EAN-13.
    base(QStringLiteral("A4"), QStringLiteral("Quarto"));
    scrivi(f, "ED_CODICEBAR", QStringLiteral("2000000000421"));
    servizi.prompts.answers.push_back(ui::IDYES);
    servizi.prompts.answers.push_back(ui::IDNO);
    // The size of the list before the click marks where the questions of this save begin, so their
    // order can be checked one by one.
    const size_t prima = servizi.prompts.calls.size();
    EXPECT_FALSE(f->TB_CONFClick());
    ASSERT_EQ(servizi.prompts.calls.size(), prima + 2);
    EXPECT_EQ(servizi.prompts.calls[prima].text,
              QStringLiteral("ATTENZIONE ! La lunghezza del Codice a Barre è errata. Confermi lo stesso ?"));
    EXPECT_EQ(servizi.prompts.calls[prima].caption, QStringLiteral(" Codice barre "));
    EXPECT_TRUE(servizi.prompts.calls[prima + 1].text.contains(QStringLiteral("check digit")));

    // Saved again with its own bar code, an article is not questioned about it.
    magazzino([](Table &t) { t.ReplaceDouble("BARRE_LUN", 13); });
    // Record 2 is the article that owns the code ending in 435. Loaded straight for change and
    // saved untouched, it must not find itself as the other owner of its own bar code.
    f->Carica_scheda_articolo(2, true);
    ASSERT_TRUE(f->Scheda_modificabile);
    const size_t dopo = servizi.prompts.calls.size();
    EXPECT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    for (size_t i = dopo; i < servizi.prompts.calls.size(); ++i)
        EXPECT_FALSE(servizi.prompts.calls[i].text.contains(QStringLiteral("Codice a barre"))) << i;
}

// The settings are read again during a save that has to number a bar code, since another
// workstation may have moved the counter meanwhile. When that reading fails the card cannot go on,
// so it gives its message and closes without writing.
TEST_F(Articoli, WarehouseSettingsThatCannotBeReadAgainCloseTheCard)
{
    magazzino([](Table &t) {
        t.ReplaceString("BARRE_AUT", QStringLiteral("S"));
        t.ReplaceString("BARRE_PRE", QStringLiteral("200"));
        t.ReplaceDouble("BARRE_LUN", 13);
        t.ReplaceDouble("BARRE_CON", 41);
    });
    // The bar code is left empty on purpose: this is what makes the save go back to the warehouse
    // table.
    base(QStringLiteral("A1"), QStringLiteral("Primo"));
    // The card keeps its open file; a fresh opening finds none.
    std::filesystem::rename(anno("TAB_MAG.DBF"), anno("TAB_MAG.BAK"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
    // The card does not vanish inside the handler that is still running; the close is carried out
    // once the events are processed. Asking for the pointer before this line would find the card
    // still there.
    QApplication::processEvents();
    EXPECT_EQ(FM_GESART, nullptr);
    // The form is gone, so the copy of its pointer is cleared before anything can use it.
    f = nullptr;
    Table a;
    a.Open(anno("ARTICOLI.DBF"));
    EXPECT_EQ(a.RecCount(), 0u);
    Table m;
    m.Open(anno("TAB_MAG.BAK"));
    m.Go(1);
    // The counter in the file moved aside is still 41: a save that ended this way has used up no
    // number.
    EXPECT_EQ(m.GetInteger("BARRE_CON"), 41);
}

// A lookup table of the card missing: the opening says so and closes the
// card, whichever of them it is.
TEST_F(Articoli, AMissingLookupTableClosesTheCardAtItsOpening)
{
    // The card opened by SetUp holds these tables, and it would also hide the effect, as the check
    // belongs to the opening. It is closed and its events are processed before any file is
    // renamed.
    f->close();
    QApplication::processEvents();
    f = nullptr;
    for (const char *nome : {"TIPOSTMA", "GRUPPI"}) {
        SCOPED_TRACE(nome);
        // Each table is moved aside and brought back within its own turn of the loop, so that it
        // is the single one absent at that opening. The message must name it.
        const std::string file = std::string(nome) + ".DBF", copia = std::string(nome) + ".BAK";
        std::filesystem::rename(anno(file.c_str()), anno(copia.c_str()));
        // The form is opened without apri(), which would go on to activate a window that has just
        // closed itself.
        ui::openForm(FM_GESART);
        QApplication::processEvents();
        EXPECT_EQ(FM_GESART, nullptr);
        EXPECT_TRUE(ultimo().contains(QString::fromLatin1(nome) + QStringLiteral(".DBF inesistente")))
            << ultimo().toStdString();
        std::filesystem::rename(anno(copia.c_str()), anno(file.c_str()));
    }
    // With every table back in place the card opens as usual, which shows that the refused
    // openings left nothing behind that blocks the next one.
    apri();
    EXPECT_NE(FM_GESART, nullptr);
}

// The tables of an option switched on are opened with the card: the
// campaigns' commitments (QTACAMPAGNA) and the lots (GES_LOTTI); one
// missing closes the card at its opening.
TEST_F(Articoli, AMissingTableOfAnOptionClosesTheCardAtItsOpening)
{
    // Neither table is asked for while its option is off. The options file and the warehouse
    // record are written with the card closed, because both are read at the opening.
    f->close();
    QApplication::processEvents();
    f = nullptr;
    QDir().mkpath(QString::fromStdString((area->home / "CONTROLLI").string()));
    {
        QFile ini(QString::fromStdString((area->home / "CONTROLLI" / "M_GESART.ini").string()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[IMPOSTAZIONI]\r\nQTACAMPAGNA=1\r\n");
    }
    magazzino([](Table &t) { t.ReplaceString("GES_LOTTI", QStringLiteral("S")); });
    for (const char *nome : {"CAMPADET", "ARTLOT"}) {
        SCOPED_TRACE(nome);
        // One of the two tables may lie in the folder of the year and the other in that of the
        // firm. The year's folder is tried first and the firm's taken otherwise; the assertion
        // below then makes sure that a real file is being renamed.
        const std::filesystem::path file = std::filesystem::exists(anno((std::string(nome) + ".DBF").c_str()))
                                               ? anno((std::string(nome) + ".DBF").c_str())
                                               : area->ditta / (std::string(nome) + ".DBF");
        ASSERT_TRUE(std::filesystem::exists(file));
        std::filesystem::path copia = file;
        copia.replace_extension(".BAK");
        std::filesystem::rename(file, copia);
        ui::openForm(FM_GESART);
        QApplication::processEvents();
        EXPECT_EQ(FM_GESART, nullptr);
        EXPECT_TRUE(ultimo().contains(QString::fromLatin1(nome) + QStringLiteral(".DBF inesistente")))
            << ultimo().toStdString();
        std::filesystem::rename(copia, file);
    }
    apri();
    EXPECT_NE(FM_GESART, nullptr);
}

// This way of saving prepares the next, similar article: what identifies the article (code, bar
// code) and its last cost are emptied, while description, prices, notes and coded fields stay. A
// code left in place would be refused as a duplicate at the next save.
TEST_F(Articoli, F9KeepsTheDataForTheNextArticle)
{
    aggiungi(QStringLiteral("CLASSI"), {{"CODICE", "FER"}, {"DESC", "Ferramenta"}});
    aggiungi(QStringLiteral("TAB_IVA"), {{"CODICE", "22"}, {"ALIQUOTA", "22"}});
    base(QStringLiteral("ABC"), QStringLiteral("Secchio 10 l"));
    // The two coded fields are left as the user would leave them, because their descriptions and
    // the VAT rate come from the lookup on leaving. The others need no lookup and are just filled
    // in.
    esci(f, "ED_CLASSE", QStringLiteral("FER"));
    esci(f, "ED_ALIQUOTA", QStringLiteral("22"));
    // Wrong on purpose: the sum is 8, which asks for a 2 at the end, and the code ends with 1. The
    // answer queued below lets the save go on.
    scrivi(f, "ED_CODICEBAR", QStringLiteral("8000000000001"));
    scrivi(f, "AE_PREZZO_1", QStringLiteral("3,5"));
    scrivi(f, "AE_PREZZO_9", QStringLiteral("3,1"));
    scrivi(f, "ED_NOTE_A", QStringLiteral("Plastica"));
    scrivi(f, "AE_COSTO_ULT", QStringLiteral("1,2"));
    servizi.prompts.answers.push_back(ui::IDYES); // check digit
    // The name of the button tells the common save handler which of the three endings is wanted.
    ASSERT_TRUE(f->TB_CONFClick(QStringLiteral("TB_CONART"))) << ultimo().toStdString();
    EXPECT_FALSE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_CODICE"), QString());
    EXPECT_EQ(testo(f, "ED_CODICEBAR"), QString());
    EXPECT_EQ(testo(f, "AE_COSTO_ULT"), QString());
    EXPECT_EQ(testo(f, "ED_DESC"), QStringLiteral("Secchio 10 l"));
    EXPECT_EQ(testo(f, "AE_PREZZO_1"), QStringLiteral("3,5"));
    EXPECT_EQ(testo(f, "AE_PREZZO_9"), QStringLiteral("3,1"));
    EXPECT_EQ(testo(f, "ED_NOTE_A"), QStringLiteral("Plastica"));
    // The kept codes show their descriptions and the VAT rate prices the panels.
    EXPECT_EQ(etichetta(f, "LB_D_CLASSE"), QStringLiteral("Ferramenta"));
    // The rate must survive along with the code, or the panel would show no gross price for the
    // article being prepared: 3,50 x 1,22 = 4,27.
    EXPECT_DOUBLE_EQ(f->Aliquota(), 22.0);
    EXPECT_EQ(etichetta(f, "PN_D_PRE_1_IVA"), QChar(0x20AC) + QStringLiteral(" 4,27 "));
    scrivi(f, "ED_CODICE", QStringLiteral("ABD"));
    // Nothing but a new code was typed since the last save, so the second record can have its
    // description and price from the kept fields alone.
    ASSERT_TRUE(f->TB_CONFClick());
    Table a;
    a.Open(anno("ARTICOLI.DBF"));
    ASSERT_EQ(a.RecCount(), 2u);
    a.Go(2);
    EXPECT_EQ(a.GetTrimString("DESC"), QStringLiteral("Secchio 10 l"));
    EXPECT_DOUBLE_EQ(a.GetDouble("PREZZO_1"), 3.5);
}

// The picture of the article shown goes with F4 (new entry).
TEST_F(Articoli, NewEntryClearsThePictureOfTheArticleShown)
{
    QTemporaryDir immagini;
    // The picture folder is part of the process-wide session. It is pointed at a temporary folder
    // that disappears with the test, so the old value has to come back at the end.
    const QString prima = Sessione_corrente().Area_immagini;
    Sessione_corrente().Area_immagini = immagini.path();
    // A picture is found by its name, which is the article's code. A tiny real image is enough:
    // the label must end up with a pixmap, so the file has to be readable as one.
    QImage quadro(4, 4, QImage::Format_RGB32);
    quadro.fill(Qt::red);
    ASSERT_TRUE(quadro.save(QDir(immagini.path()).filePath(QStringLiteral("TRAP-20.PNG"))));
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "TRAP-20"}, {"DESC", "Trapano 20V"}});
    f->Carica_scheda_articolo(1, false);
    auto *img = child<QLabel>(f, "IMG_ARTICOLO");
    // Without a picture shown at this point, the check after F4 would pass for the wrong reason.
    ASSERT_FALSE(img->pixmap().isNull());
    windowKey(child<QWidget>(f, "ED_DESC"), Qt::Key_F4);
    EXPECT_EQ(testo(f, "ED_CODICE"), QString());
    EXPECT_TRUE(img->pixmap().isNull());
    Sessione_corrente().Area_immagini = prima;
}

// A second process holds the record, as a second workstation would. Two pipes keep the two in
// step, one for each direction: the child says when it has the lock, the parent says when it may
// go. No waiting time is guessed anywhere.
TEST_F(Articoli, EditaIsRefusedWhileAnotherProcessHoldsTheArticle)
{
    base(QStringLiteral("X1"), QStringLiteral("Scopa"));
    ASSERT_TRUE(f->TB_CONFClick());
    int verso_padre[2], verso_figlio[2];
    ASSERT_EQ(pipe(verso_padre), 0);
    ASSERT_EQ(pipe(verso_figlio), 0);
    const std::string file = anno("ARTICOLI.DBF").string();
    // The path is worked out before the fork, so the child needs nothing but its own table. From
    // here the child must leave through _exit in all cases.
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        int esito = 1;
        Table t;
        // An exception must not leave this block: it would carry the child back into the test
        // framework, and two processes would then run the rest of the tests. It is swallowed, and
        // esito keeps its starting value of 1.
        try {
            t.Open(file);
            if (t.Rlock(1))
                esito = 0;
        } catch (...) {
        }
        // One byte is the whole report: '0' when the record is locked, '1' when it is not. The
        // child then waits on the second pipe and so keeps both the table and the lock until the
        // parent writes to it.
        char c = char('0' + esito);
        (void)!write(verso_padre[1], &c, 1);
        (void)!read(verso_figlio[0], &c, 1);
        // _exit ends the child without running the destructors and exit handlers it inherited from
        // the parent, among them those of Qt and of the test framework. The system gives up the
        // lock together with the process.
        _exit(esito);
    }
    char c = 0;
    // The parent waits here until the lock is really in place. Reading the byte and then its value
    // separates a child that died from one that could not lock.
    ASSERT_EQ(read(verso_padre[0], &c, 1), 1);
    ASSERT_EQ(c, '0');
    f->TB_NEXTClick();
    // A lock held by someone else does not stop the article from being viewed; it matters when the
    // change is asked for.
    EXPECT_EQ(stato(), QStringLiteral(" in Ricerca| Pulsante EDITA per eventuali variazioni"));
    f->TB_MODINPUTClick();
    EXPECT_EQ(stato(), QStringLiteral(" Modifica| Articolo bloccato da altro utente"));
    // The status names the change mode, but the card holds no lock. This is why save and delete
    // are hidden and why the handler, called directly, refuses as well.
    EXPECT_FALSE(f->Scheda_bloccata);
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_DEL->isVisible());
    EXPECT_FALSE(f->TB_CONFClick());
    (void)!write(verso_figlio[1], "x", 1);
    int st = 0;
    // Waiting for the child's end, and not just sending the byte, makes sure that the lock is gone
    // before the next attempt. The status also proves that the child had held it.
    waitpid(figlio, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    // The card keeps the refusal for the article it has loaded. A reset and a new load are needed
    // before the change is tried again, this time with success.
    f->Azzera_scheda_articolo(true);
    f->TB_NEXTClick();
    f->TB_MODINPUTClick();
    EXPECT_EQ(stato(), QStringLiteral(" Modifica|"));
    EXPECT_TRUE(f->TB_CONF->isVisible());
}

// A component of another article's formula is deleted after the one
// question, as any article; the product keeps its formula row.
// A chosen component takes the price of the settings' list (1 to 7, else
// list 1) and the average cost when the settings ask for it (2), else
// the last cost.
TEST_F(Articoli, AComponentTakesTheSettingsListAndCost)
{
    // Three list prices and two costs, all different, so that each result tells which field it was
    // taken from: 10 is list 1, 7 is list 3, 4 the last cost and 5 the average one. List 2 is left
    // empty.
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "VITE"},
                                          {"DESC", "Vite"},
                                          {"PREZZO_1", "10"},
                                          {"PREZZO_3", "7"},
                                          {"COSTO_ULT", "4"},
                                          {"COS_MED_PO", "5"}});
    // The first row uses both settings (list 3, average cost). List 8 is beyond the seven allowed
    // and 0 names no list, so both fall back to list 1; cost settings other than 2 give the last
    // cost.
    const struct
    {
        int listino, costo;
        double prezzo, atteso_costo;
    } casi[] = {{3, 2, 7, 5}, {8, 1, 10, 4}, {0, 0, 10, 4}};
    for (const auto &c : casi) {
        magazzino([&c](Table &t) {
            t.ReplaceLong("LISTINOP", c.listino);
            t.ReplaceLong("TIPOCOSTO", c.costo);
        });
        // The card stays open between the turns: the reset in base() makes it use the settings
        // just written, and it also clears the component row of the previous turn.
        base(QStringLiteral("KIT"), QStringLiteral("Kit"));
        ASSERT_TRUE(cella(Griglia_articolo::Componenti, 0, "CODICECOM", QStringLiteral("VITE"))) << c.listino;
        Table *t = f->Griglia(Griglia_articolo::Componenti)->table();
        t->GoTop();
        EXPECT_EQ(t->GetTrimString("CODICECOM"), QStringLiteral("VITE"));
        EXPECT_DOUBLE_EQ(t->GetDouble("PREZZOCOM"), c.prezzo) << c.listino;
        EXPECT_DOUBLE_EQ(t->GetDouble("COSTOCOM"), c.atteso_costo) << c.costo;
    }
}

// The component and the product are saved through the card, so the formula row that remains is one
// the program itself wrote.
TEST_F(Articoli, AComponentOfAFormulaIsDeletedAfterTheOneQuestion)
{
    base(QStringLiteral("VITE"), QStringLiteral("Vite 4x40"));
    ASSERT_TRUE(f->TB_CONFClick());
    base(QStringLiteral("KIT"), QStringLiteral("Kit montaggio"));
    ASSERT_TRUE(cella(Griglia_articolo::Componenti, 0, "CODICECOM", QStringLiteral("VITE")));
    ASSERT_TRUE(cella(Griglia_articolo::Componenti, 0, "QTACOM", QStringLiteral("1")));
    ASSERT_TRUE(f->TB_CONFClick());
    // The articles are met by code, so KIT comes before VITE although it was saved after it.
    f->TB_NEXTClick(); // KIT
    f->TB_NEXTClick(); // VITE
    ASSERT_EQ(testo(f, "ED_CODICE"), QStringLiteral("VITE"));
    f->TB_MODINPUTClick();
    const qsizetype prima = messaggi().size();
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_TRUE(f->TB_DELClick()) << messaggi().join("|").toStdString();
    // The whole list of messages since the start is compared, not just the last. A second
    // question, for instance about the formula that uses the article, would make the comparison
    // fail.
    EXPECT_EQ(messaggi().mid(prima),
              QStringList{QStringLiteral("ATTENZIONE !\n\nEliminazione Articolo.\n\nConfermi ?")});
    Table a;
    a.Open(anno("ARTICOLI.DBF"));
    a.Go(1);
    EXPECT_TRUE(a.IsDeleted());
    // The article's record is marked as deleted, while the row of the kit's formula still names
    // it. The product's formula is left for its own card to change.
    EXPECT_EQ(conta("ARTCOM.DBF", "CODICECOM", QStringLiteral("VITE")), 1);
}

// The write-back of the side grids drops what is typed meanwhile.
TEST_F(Articoli, TheSaveTakesThePendingInputOffTheQueue)
{
    base(QStringLiteral("VITE"), QStringLiteral("Vite 4x40"));
    ASSERT_TRUE(f->TB_CONFClick());
    base(QStringLiteral("KIT"), QStringLiteral("Kit montaggio"));
    ASSERT_TRUE(cella(Griglia_articolo::Componenti, 0, "CODICECOM", QStringLiteral("VITE")));
    ASSERT_TRUE(cella(Griglia_articolo::Componenti, 0, "QTACOM", QStringLiteral("1")));
    // The key is aimed at a field of another window, which the card's save does not touch in any
    // other way. If that field stays empty, the key was taken off the queue and not merely refused
    // by the card.
    QWidget altra;
    QLineEdit *campo = new QLineEdit(&altra);
    showActive(&altra);
    focusOn(campo);
    queueKey(campo, Qt::Key_5, QStringLiteral("5"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // Any key still waiting would be delivered now. Checking the field without this step would
    // prove nothing.
    pump();
    EXPECT_TRUE(campo->text().isEmpty());
    EXPECT_EQ(conta("ARTCOM.DBF", "CODICEPRO", QStringLiteral("KIT")), 1);
}

// The save waits for its table locks with the normal cursor; given up,
// nothing is written and the focus goes back on the code.
TEST_F(Articoli, TheLockWaitComesBeforeTheHourglass)
{
    // The lock is on the whole components table and the article saved below has no component at
    // all. The save asks for its table locks in any case, before it knows whether the grids hold
    // something.
    Table altro;
    altro.Open(anno("ARTCOM.DBF"));
    ASSERT_TRUE(altro.Flock());
    // This replaces the window that tells the user what is being waited for. Each time the save
    // waits, it notes whether the hourglass is showing and answers true, which gives the wait up
    // at once. Without that answer the save would go on waiting for a lock that this same test
    // holds.
    struct Rinuncia : Finestra_blocco
    {
        std::vector<bool> *clessidra;
        explicit Rinuncia(std::vector<bool> *c) : clessidra(c) {}
        void Imposta_righe(const QStringList &) override {}
        bool Mostra() override { return true; }
        bool Attendi(int) override
        {
            // Without an override cursor the pointer is null and the expression is false, so the
            // shape is read when there is one to read.
            clessidra->push_back(QApplication::overrideCursor() &&
                                 QApplication::overrideCursor()->shape() == Qt::WaitCursor);
            return true;
        }
    };
    std::vector<bool> clessidra;
    // The hook is a factory, called when a wait begins. The vector is a local of the test, which
    // is why the hook is cleared right after the save.
    Ganci_lib().finestra_blocco = [&clessidra] { return std::make_unique<Rinuncia>(&clessidra); };
    base(QStringLiteral("VITE"), QStringLiteral("Vite 4x40"));
    // The last page is shown so that the focus is away from the code. That it returns there after
    // the wait is given up can then be seen.
    f->PC_PAGINE->setCurrentIndex(f->PC_PAGINE->count() - 1);
    EXPECT_FALSE(f->TB_CONFClick());
    Ganci_lib().finestra_blocco = nullptr;
    // An empty vector would equal the empty one it is compared with below, and the test would pass
    // although the save never waited.
    ASSERT_FALSE(clessidra.empty());
    EXPECT_EQ(clessidra, std::vector<bool>(clessidra.size(), false));
    EXPECT_EQ(conta("ARTICOLI.DBF", "CODICE", QStringLiteral("VITE")), 0);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "ED_CODICE"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // With the lock released the same card, still filled, is saved. Giving the wait up must
    // therefore leave the typed data in place.
    altro.Unlock(0);
    EXPECT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
}

// The additional codes are written without a table lock: another
// workstation holding ARTAGG does not stop the save.
TEST_F(Articoli, TheSaveDoesNotWaitForTheAdditionalCodesTable)
{
    // The counterpart of the previous test with another table: here the lock must make no
    // difference. The window would count each wait and give it up, so a save that did ask for this
    // lock would fail as well as be counted.
    Table altro;
    altro.Open(anno("ARTAGG.DBF"));
    ASSERT_TRUE(altro.Flock());
    struct Conta : Finestra_blocco
    {
        int *attese;
        explicit Conta(int *a) : attese(a) {}
        void Imposta_righe(const QStringList &) override {}
        bool Mostra() override { return true; }
        bool Attendi(int) override
        {
            ++*attese;
            return true;
        }
    };
    int attese = 0;
    Ganci_lib().finestra_blocco = [&attese] { return std::make_unique<Conta>(&attese); };
    base(QStringLiteral("VITE"), QStringLiteral("Vite 4x40"));
    const bool salvato = f->TB_CONFClick();
    // The hook refers to a local counter and is cleared, and the lock released, before the checks.
    // A failed check then leaves neither of them behind.
    Ganci_lib().finestra_blocco = nullptr;
    altro.Unlock(0);
    // Both values are needed: the save succeeded, and it did so without a single wait.
    EXPECT_TRUE(salvato) << ultimo().toStdString();
    EXPECT_EQ(attese, 0);
    EXPECT_EQ(conta("ARTICOLI.DBF", "CODICE", QStringLiteral("VITE")), 1);
}

// Only the warehouse settings that cannot be read again end the work; an
// article table that cannot be searched for the candidate bar codes stops
// the save and keeps the card and the counter.
TEST_F(Articoli, ABarCodeSearchThatFailsStopsTheSaveAndKeepsTheCard)
{
    // The numbering is on and the bar code empty, so the save has to look for a free code in the
    // article table through its index.
    magazzino([](Table &t) {
        t.ReplaceString("BARRE_AUT", QStringLiteral("S"));
        t.ReplaceString("BARRE_PRE", QStringLiteral("200"));
        t.ReplaceDouble("BARRE_LUN", 13);
        t.ReplaceDouble("BARRE_CON", 41);
    });
    base(QStringLiteral("A1"), QStringLiteral("Primo"));
    // Cut to ten bytes, the index cannot be used and the search fails. The warehouse table is
    // intact, and that is what makes the outcome different from a settings file that cannot be
    // opened.
    std::filesystem::resize_file(anno("ARTBAR.NTX"), 10);
    EXPECT_FALSE(f->TB_CONFClick());
    // Just the beginning is compared, because the reason that follows it depends on the error met.
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE ! Articolo non salvato: nessuna modifica registrata.")))
        << ultimo().toStdString();
    QApplication::processEvents();
    // The events are processed first, since a close would be carried out there. The same form must
    // still be open, with the code as typed, so the user can try again.
    ASSERT_EQ(FM_GESART, f);
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("A1"));
    EXPECT_EQ(conta("ARTICOLI.DBF", "CODICE", QStringLiteral("A1")), 0);
    Table m;
    m.Open(anno("TAB_MAG.DBF"));
    m.Go(1);
    EXPECT_EQ(m.GetInteger("BARRE_CON"), 41);
}

// The page lists the products in whose formula the shown article appears, each with the article's
// share of the whole. It is filled at the load and its rows pass through a work table, which is
// checked as well.
TEST_F(Articoli, TheFormulasUsingAComponentShowItsWeight)
{
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "VITE"}, {"DESC", "Vite 4x40"}});
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "DADO"}, {"DESC", "Dado"}});
    base(QStringLiteral("KIT"), QStringLiteral("Kit montaggio"));
    ASSERT_TRUE(cella(Griglia_articolo::Componenti, 0, "CODICECOM", QStringLiteral("VITE")));
    ASSERT_TRUE(cella(Griglia_articolo::Componenti, 0, "QTACOM", QStringLiteral("1")));
    ASSERT_TRUE(cella(Griglia_articolo::Componenti, 1, "CODICECOM", QStringLiteral("DADO")));
    ASSERT_TRUE(cella(Griglia_articolo::Componenti, 1, "QTACOM", QStringLiteral("3")));
    // The components add up to 1 + 3 = 4, which the formula check does not take for a whole
    // quantity, so the save asks. The odd total is wanted here, as it gives a weight that is
    // neither 100 nor equal to the quantity.
    servizi.prompts.answers.push_back(ui::IDYES); // 4000: not a power of ten
    ASSERT_TRUE(f->TB_CONFClick());
    f->TB_NEXTClick(); // DADO
    f->TB_NEXTClick(); // KIT
    f->TB_NEXTClick(); // VITE
    ASSERT_EQ(testo(f, "ED_CODICE"), QStringLiteral("VITE"));
    // The control is found by its Qt base class and then narrowed, so a grid of another kind under
    // the same name fails here and not further down.
    auto *g = dynamic_cast<ui::DataGrid *>(child<QTreeView>(f, "DBG_FORMULA"));
    ASSERT_NE(g, nullptr);
    const QAbstractItemModel *t = g->model();
    ASSERT_EQ(t->rowCount(), 1);
    EXPECT_EQ(t->index(0, 0).data().toString(), QStringLiteral("KIT"));
    EXPECT_EQ(t->index(0, 1).data().toString(), QStringLiteral("Kit montaggio"));
    EXPECT_EQ(t->index(0, 2).data().toString(), QStringLiteral("25")); // 1 of 1 + 3
    EXPECT_EQ(t->index(0, 3).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(t->headerData(2, Qt::Horizontal).toString(), QStringLiteral("peso"));
    // The quantity is in the model but not on the screen: the weight is worked out from it, and
    // the user sees the weight.
    EXPECT_TRUE(g->isColumnHidden(3));
    ASSERT_EQ(g->bands().size(), 1u);
    EXPECT_EQ(g->bands()[0].caption, QStringLiteral("Prodotto in Formula"));
    // The rows are those of the work table _FORMULA in the common area,
    // emptied with the card.
    Tabella &lavoro = f->Archivi().formula();
    // The work table lies in the common area of the session. Paths are compared and not texts, so
    // a difference in the way the same path is written does not count as a difference in the tree.
    EXPECT_EQ(std::filesystem::path(lavoro.Cartella().toStdString()),
              std::filesystem::path(Sessione_corrente().Area_comune_2.toStdString()));
    ASSERT_EQ(lavoro.RecCount(), 1u);
    lavoro.Go(1);
    EXPECT_EQ(lavoro.GetTrimString("PRODOTTO"), QStringLiteral("KIT"));
    EXPECT_EQ(lavoro.GetTrimString("DESC"), QStringLiteral("Kit montaggio"));
    EXPECT_DOUBLE_EQ(lavoro.GetDouble("PESO"), 25);
    EXPECT_DOUBLE_EQ(lavoro.GetDouble("QTA"), 1);
    for (const auto &[campo, tipo, larghezza, decimali] :
         {std::tuple{"PRODOTTO", 'C', 20, 0}, std::tuple{"DESC", 'C', 90, 0}, std::tuple{"PESO", 'N', 13, 3},
          std::tuple{"QTA", 'N', 13, 3}}) {
        // Field numbers start from 1, so anything not above zero means that the field is not
        // there; the type and width calls that follow need a valid number.
        const int n = lavoro.FieldNum(campo);
        ASSERT_GT(n, 0) << campo;
        EXPECT_EQ(lavoro.FieldType(n), tipo) << campo;
        EXPECT_EQ(lavoro.FieldWidth(n), larghezza) << campo;
        EXPECT_EQ(lavoro.FieldDecimals(n), decimali) << campo;
    }
    f->Azzera_scheda_articolo(true);
    // The reset empties the table itself and not just the grid. Rows of the last article would
    // otherwise wait there for the next one.
    EXPECT_EQ(lavoro.RecCount(), 0u);
}

// Whether an article has moved is read from its progressive figures. The record is changed from
// outside with the smallest amount the field is given here, one cent of sales, to show that any
// amount blocks the deletion.
TEST_F(Articoli, AnArticleWithMovementsIsNotDeleted)
{
    base(QStringLiteral("MOSSO"), QStringLiteral("Articolo venduto"));
    ASSERT_TRUE(f->TB_CONFClick());
    {
        Table a;
        a.Open(anno("ARTICOLI.DBF"));
        a.Go(1);
        a.ReplaceDouble("PRO_SCA_VA", 0.01);
        a.Commit();
    }
    f->TB_NEXTClick();
    // The view mode is refused first, before the movements are looked at. After " Edita" the
    // second reason appears, so the two messages also show the order of the checks.
    EXPECT_FALSE(f->TB_DELClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nEDITA il codice prima di effettuare variazioni."));
    f->TB_MODINPUTClick();
    EXPECT_FALSE(f->TB_DELClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Articolo movimentato. Impossibile eliminarlo"));
    Table a;
    a.Open(anno("ARTICOLI.DBF"));
    a.Go(1);
    EXPECT_FALSE(a.IsDeleted());
}

// Each row is one cell, the text typed, whether it is taken and the message that goes with it. The
// same negative discount has different words in the customer grid and in the supplier grid, so the
// rows must name the grid as well as the field.
TEST_F(Articoli, SideGridsNumberAndDateChecks)
{
    base(QStringLiteral("P1"), QStringLiteral("Pinza"));
    const QString sconto = QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero");
    const QString valore = QStringLiteral("ATTENZIONE ! Impossibile inserire un valore minore di zero");
    // The upper limit is 99,99 itself: the table has that value accepted and 100 refused. The
    // limit is checked on the same cells as the sign, but with its own message.
    const QString oltre = QStringLiteral("ATTENZIONE ! Sconto non valido: ammesso da 0 a 99,99.");
    const QString negativo = QStringLiteral("ATTENZIONE ! Valore negativo non ammesso.");
    const struct
    {
        Griglia_articolo g;
        const char *campo, *testo;
        bool preso;
        QString messaggio; // empty: none
    } casi[] = {
        {Griglia_articolo::Clienti, "SCONTO1", "150", false, oltre},
        {Griglia_articolo::Fornitori, "SCONTO2", "100", false, oltre},
        {Griglia_articolo::Clienti, "SCONTO1", "-1", false, valore},
        {Griglia_articolo::Clienti, "SCONTO2", "-1", false, valore},
        {Griglia_articolo::Clienti, "PREZZO", "-5", false, valore},
        {Griglia_articolo::Clienti, "PROVVI", "-0,5", false, valore},
        {Griglia_articolo::Fornitori, "SCONTO3", "-1", false, sconto},
        {Griglia_articolo::Fornitori, "SCONTO1", "99,99", true, {}},
        {Griglia_articolo::Fornitori, "COSTO", "-3", false, negativo},
        {Griglia_articolo::Fornitori, "COSTO", "12,5", true, {}},
        {Griglia_articolo::Fornitori, "COSTOLORDO", "-3", false, negativo},
        {Griglia_articolo::Confezioni, "PREZZOP", "-0,01", false, negativo},
        {Griglia_articolo::Confezioni, "PREZZOP", "0", true, {}},
        {Griglia_articolo::Confezioni, "QTARIF", "-2", false, negativo},
        {Griglia_articolo::Fornitori, "DATA_U_COS", "", true, {}},
        {Griglia_articolo::Fornitori, "DATA_U_COS", "31.02.2020", false,
         QStringLiteral("ATTENZIONE !\n\n31.02.2020 non è una data valida")},
    };
    for (const auto &c : casi) {
        // The number of messages before the cell is written tells whether this cell produced one.
        // Without it, the message of an earlier row would be read again for a value accepted in
        // silence.
        const qsizetype prima = messaggi().size();
        EXPECT_EQ(cella(c.g, 0, c.campo, QString::fromUtf8(c.testo)), c.preso) << c.campo << " " << c.testo;
        EXPECT_EQ(messaggi().size() > prima ? ultimo() : QString(), c.messaggio) << c.campo << " " << c.testo;
    }
    // Day and month may be typed with one digit. The value is then read from the work table as a
    // date, to see that 1.3.2024 was taken as the first of March and not as the third of January.
    EXPECT_TRUE(cella(Griglia_articolo::Fornitori, 0, "DATA_U_COS", QStringLiteral("1.3.2024")));
    Table *b = f->Griglia(Griglia_articolo::Fornitori)->table();
    b->Go(1);
    EXPECT_EQ(b->GetDate("DATA_U_COS"), QDate(2024, 3, 1));
}

// The save touches many tables one after the other, and the failure is placed at the last of them.
// Everything written before it, from the article record to the alternatives, has to be taken back.
TEST_F(Articoli, ASaveThatFailsHalfwayLeavesNothingWritten)
{
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "ALTRO"}, {"DESC", "Alternativo"}});
    base(QStringLiteral("ROTTO"), QStringLiteral("Articolo non salvato"));
    // List 9 and the note fill companion records of their own, so that there is something to undo
    // in more than one table.
    scrivi(f, "AE_PREZZO_9", QStringLiteral("4"));
    scrivi(f, "ED_NOTE_A", QStringLiteral("Nota"));
    ASSERT_TRUE(cella(Griglia_articolo::Alternativi, 0, "CODICEALT", QStringLiteral("ALTRO")));
    ASSERT_TRUE(cella(Griglia_articolo::Aggiuntivi, 0, "CODAGG", QStringLiteral("AGG1")));
    // The additional codes, written last, have a broken index.
    for (const char *n : {"ARTAGCOD.NTX", "ARTAGAGG.NTX"})
        std::filesystem::resize_file(anno(n), 10);
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE ! Articolo non salvato: nessuna modifica registrata.")))
        << ultimo().toStdString();
    // Live rows are counted by walking the table. The record count would not do, because it also
    // includes the rows that are marked as deleted.
    auto vivi = [this](const char *file) {
        Table t;
        t.Open(anno(file));
        int n = 0;
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            ++n;
        return n;
    };
    // The one live article is the alternative added at the start. The side row that pointed to it
    // is gone again, as the loop below checks together with the companion records.
    EXPECT_EQ(vivi("ARTICOLI.DBF"), 1); // the alternative alone
    for (const char *file : {"LISTINI.DBF", "ARTNOTE.DBF", "DEPOSITI.DBF", "ARTALT.DBF"})
        EXPECT_EQ(vivi(file), 0) << file;
    // The card keeps what was typed.
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("ROTTO"));
    // The card is still a new entry with its text in place. Had it taken the article as loaded,
    // the next save would look for a record that does not exist.
    EXPECT_FALSE(f->Record_caricato);
}

// Two kinds of companion data with different rules: the safety codes are packed into fixed places
// of one text field, the web filters are one field each, shown as buttons. Both records are made
// at the first save that has something to store.
TEST_F(Articoli, SafetyCodesArePackedAndWebFiltersKept)
{
    {
        QDir().mkpath(QString::fromStdString((area->home / "CONTROLLI").string()));
        QFile ini(QString::fromStdString((area->home / "CONTROLLI" / "M_GESART.ini").string()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[IMPOSTAZIONI]\r\nFILTRIWEB=1\r\n");
        Table fil;
        // The names of the filters come from this table of the firm. Three buttons are used below:
        // two with a name and one, number 05, without, which must not react to a click.
        fil.Open(area->ditta / "TAB_FIL.DBF");
        fil.AppendBlank();
        fil.ReplaceString("FIL_03", QStringLiteral("Giardino"));
        fil.ReplaceString("FIL_66", QStringLiteral("Offerte"));
        fil.Commit();
    }
    // The filters page belongs to an option, so the card is opened again after the file has been
    // written.
    f->close();
    apri();
    base(QStringLiteral("VERNICE"), QStringLiteral("Vernice all'acqua"));
    // Phrases one and three are filled and the second is left empty, to see that an empty place is
    // kept in the stored text and does not let the next phrase move up.
    scrivi(f, "ED_FRASI1", QStringLiteral("r1"));
    scrivi(f, "ED_FRASI3", QStringLiteral("R23"));
    scrivi(f, "ED_SIMBOLI1", QStringLiteral("X"));
    scrivi(f, "ED_SIMBOLI2", QStringLiteral("N"));
    scrivi(f, "ED_NUMEROCASS", QStringLiteral("7732-18-5"));
    for (const char *n : {"PN_FIL_03", "PN_FIL_05", "PN_FIL_66"})
        child<QToolButton>(f, n)->click();
    EXPECT_FALSE(child<QToolButton>(f, "PN_FIL_05")->isChecked()); // no name: never selected
    EXPECT_EQ(child<QToolButton>(f, "PN_FIL_03")->palette().color(QPalette::Button), QColor(187, 255, 187));
    EXPECT_NE(child<QToolButton>(f, "PN_FIL_05")->palette().color(QPalette::Button), QColor(187, 255, 187));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table d;
    d.Open(anno("ARTDBASE.DBF"));
    ASSERT_EQ(d.RecCount(), 1u);
    d.Go(1);
    // Seven places of three characters joined by hyphens: "R1" is padded to three, the second
    // place is three blanks, "R23" fills the third. The symbols do the same with places of two
    // characters. The untrimmed text is compared, since the blanks are what holds each code in its
    // position.
    EXPECT_EQ(d.GetString("FRASI"), QStringLiteral("R1 -   -R23-   -   -   -   "));
    EXPECT_EQ(d.GetString("SIMBOLI"), QStringLiteral("X -N "));
    EXPECT_EQ(d.GetTrimString("NUMEROCASS"), QStringLiteral("7732-18-5"));
    Table fl;
    fl.Open(area->ditta / "ARTFIL.DBF");
    ASSERT_EQ(fl.RecCount(), 1u);
    fl.Go(1);
    EXPECT_EQ(fl.GetString("FIL_03"), QStringLiteral("X"));
    EXPECT_EQ(fl.GetString("FIL_66"), QStringLiteral("X"));
    // A filter that is off is stored as a blank, so the click on the button without a name has
    // left no trace in the record either.
    EXPECT_EQ(fl.GetString("FIL_05"), QStringLiteral(" "));
    // A flag stored for a filter without a name is still shown at load.
    fl.ReplaceString("FIL_05", QStringLiteral("X"));
    fl.Commit();

    f->TB_NEXTClick();
    // The button cannot be switched on by hand without a name, but a flag already on disk is shown
    // as it is. This lets the user see it and, once the card is open for change, switch it off.
    EXPECT_TRUE(child<QToolButton>(f, "PN_FIL_05")->isChecked());
    // View mode: the article's own pages are disabled, the filters page is not.
    EXPECT_FALSE(child<QWidget>(f, "TS_dati")->isEnabled());
    EXPECT_TRUE(child<QWidget>(f, "TS_filtri")->isEnabled());
    EXPECT_EQ(testo(f, "ED_FRASI1"), QStringLiteral("R1"));
    EXPECT_EQ(testo(f, "ED_FRASI2"), QString());
    EXPECT_EQ(testo(f, "ED_FRASI3"), QStringLiteral("R23"));
    EXPECT_EQ(testo(f, "ED_SIMBOLI2"), QStringLiteral("N"));
    EXPECT_TRUE(child<QToolButton>(f, "PN_FIL_66")->isChecked());
    f->TB_MODINPUTClick();
    // The three clicks switch off every filter still on, the one without a name included. This is
    // needed for the record to be left with nothing in it.
    child<QToolButton>(f, "PN_FIL_03")->click();
    child<QToolButton>(f, "PN_FIL_66")->click();
    child<QToolButton>(f, "PN_FIL_05")->click();
    EXPECT_NE(child<QToolButton>(f, "PN_FIL_66")->palette().color(QPalette::Button), QColor(187, 255, 187));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    fl.Refresh();
    EXPECT_TRUE(fl.IsDeleted()); // no filter left: the record goes
}

// The log held exclusively elsewhere: entering its page tells so and leaves
// the page unavailable, no button enabled.
TEST_F(Articoli, TheBarCodeLogHeldElsewhereLeavesThePageUnavailable)
{
    {
        // The log page belongs to the option EANEMAIL. The options file must exist before the card
        // is opened, so the card from SetUp is closed and opened again.
        QDir().mkpath(QString::fromStdString((area->home / "CONTROLLI").string()));
        QFile ini(QString::fromStdString((area->home / "CONTROLLI" / "M_GESART.ini").string()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[IMPOSTAZIONI]\r\nEANEMAIL=1\r\n");
    }
    f->close();
    apri();
    const auto log = area->ditta / "_EANMOD.DBF";
    // The log is there once the card has opened with the option on. The tests on it can therefore
    // open the file themselves.
    ASSERT_TRUE(std::filesystem::exists(log));
    Table altro;
    Table::OpenOptions esclusivo;
    // The exclusive opening shuts out any other opening of the same file. It must come before the
    // page is entered, as entering is when the card opens the log.
    esclusivo.exclusive = true;
    altro.Open(log, {}, esclusivo);
    auto *pagine = f->PC_PAGINE;
    // Pages are looked up by their caption, since their numbers depend on the order in which the
    // card builds them. Choosing the page is what sets off the reading of the log.
    for (int i = 0; i < pagine->count(); ++i)
        if (pagine->tabText(i) == QLatin1String("codici EAN variati"))
            pagine->setCurrentIndex(i);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nTabella utilizzata da altro Utente.\n\n"
                                       "Impossibile visualizzare i dati."));
    // The state is asked as well as the buttons, because the handlers decide by it. The buttons
    // alone could be disabled for another reason.
    EXPECT_EQ(f->Stato_log_ean(), TFM_GESART::Stato_ean::Non_disponibile);
    for (const char *n : {"TB_EAN_EDITA", "TB_EAN_FINE", "TB_EAN_PACK", "TB_EAN_ZAP"})
        EXPECT_FALSE(child<QWidget>(f, n)->isEnabled()) << n;
}

// Compaction makes a new copy of the log and puts it in place of the old one. It is made to fail
// halfway, and both records must still be there afterwards, the deleted one with its mark.
TEST_F(Articoli, ACompactionThatFailsLeavesTheLogAsItWasAndThePageUnavailable)
{
    {
        QDir().mkpath(QString::fromStdString((area->home / "CONTROLLI").string()));
        QFile ini(QString::fromStdString((area->home / "CONTROLLI" / "M_GESART.ini").string()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[IMPOSTAZIONI]\r\nEANEMAIL=1\r\n");
    }
    f->close();
    apri();
    const auto log = area->ditta / "_EANMOD.DBF";
    ASSERT_TRUE(std::filesystem::exists(log));
    {
        // One record to keep and one to remove, so that either outcome can be recognised: a
        // compaction that had worked would leave a single record.
        Table t;
        t.Open(log);
        for (const char *codice : {"TENUTO", "CANCELLATO"}) {
            t.AppendBlank();
            t.ReplaceString("CODICE", QString::fromLatin1(codice));
            t.Commit();
        }
        t.Go(2);
        t.Delete();
        t.Commit();
    }
    // A folder in the way of the compacted copy makes the removal fail.
    std::filesystem::create_directories(area->ditta / "_EANMOD.DBF.tmp$" / "occupato");
    auto *pagine = f->PC_PAGINE;
    for (int i = 0; i < pagine->count(); ++i)
        if (pagine->tabText(i) == QLatin1String("codici EAN variati"))
            pagine->setCurrentIndex(i);
    // Compaction belongs to the change state of the page, which this click enters. The assertion
    // makes sure that the failure seen below is that of the compaction.
    f->TB_EAN_EDITAClick();
    ASSERT_EQ(f->Stato_log_ean(), TFM_GESART::Stato_ean::Modifica);
    const int prima = int(messaggi().size());
    f->TB_EAN_PACKClick();
    // One message and not two: the failure is told once, without the closing "done" message after
    // it.
    ASSERT_EQ(int(messaggi().size()), prima + 1);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nTabella utilizzata da altro Utente.\n\n"
                                       "Impossibile eseguire l'operazione richiesta."));
    EXPECT_EQ(f->Stato_log_ean(), TFM_GESART::Stato_ean::Non_disponibile);
    for (const char *n : {"TB_EAN_EDITA", "TB_EAN_FINE", "TB_EAN_PACK", "TB_EAN_ZAP"})
        EXPECT_FALSE(child<QWidget>(f, n)->isEnabled()) << n;
    // A failure has to undo what the operation had put on the screen too, the hourglass and the
    // text in the status bar.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f->SB_INFO->panelText(1).isEmpty());
    Table t;
    t.Open(log);
    // By default a table hides its deleted records. They are made visible here, because the second
    // record is expected to be present and still marked.
    t.SetDeleted(false);
    ASSERT_EQ(t.RecCount(), 2u);
    t.Go(1);
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("TENUTO"));
    EXPECT_FALSE(t.IsDeleted());
    t.Go(2);
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("CANCELLATO"));
    EXPECT_TRUE(t.IsDeleted());
}

// The log is followed from the change of a bar code to the emptying of the table. The states of
// its page, browsing, changing and unavailable, decide what each key and button may do, and the
// test walks through them in that order.
TEST_F(Articoli, BarCodeChangesAreLoggedAndTheLogIsKept)
{
    {
        QDir().mkpath(QString::fromStdString((area->home / "CONTROLLI").string()));
        QFile ini(QString::fromStdString((area->home / "CONTROLLI" / "M_GESART.ini").string()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[IMPOSTAZIONI]\r\nEANEMAIL=1\r\n");
    }
    f->close();
    apri();
    const auto log = area->ditta / "_EANMOD.DBF";
    ASSERT_TRUE(std::filesystem::exists(log));
    base(QStringLiteral("EAN1"), QStringLiteral("Articolo con EAN"));
    // The first code of a new article is no change and writes nothing to the log. It must have a
    // right check digit, so that no question is asked at this save.
    scrivi(f, "ED_CODICEBAR", QStringLiteral("8001234567897"));
    ASSERT_TRUE(f->TB_CONFClick());
    // Counted from here, the second save may bring up one message, the question about the log. The
    // new code also has a right check digit (the sum is 89, so 1), which keeps the other question
    // away.
    const int prima = int(messaggi().size());
    f->TB_NEXTClick();
    f->TB_MODINPUTClick();
    scrivi(f, "ED_CODICEBAR", QStringLiteral("4006381333931"));
    servizi.prompts.answers.push_back(ui::IDYES);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    ASSERT_EQ(int(messaggi().size()), prima + 1);
    EXPECT_TRUE(ultimo().contains(QStringLiteral("Tabella Variazione Codici EAN")));
    {
        Table t;
        t.Open(log);
        ASSERT_EQ(t.RecCount(), 1u);
        t.Go(1);
        // Old and new code are stored side by side with the date, so an entry can be read without
        // the article's earlier state.
        EXPECT_EQ(t.GetTrimString("EANOLD"), QStringLiteral("8001234567897"));
        EXPECT_EQ(t.GetTrimString("EANNEW"), QStringLiteral("4006381333931"));
        EXPECT_EQ(t.GetDate("DATA"), QDate::currentDate());
    }
    // The page: shown after the reset, browse state on entering.
    auto *pagine = f->PC_PAGINE;
    int ean = -1;
    for (int i = 0; i < pagine->count(); ++i)
        if (pagine->tabText(i) == QLatin1String("codici EAN variati"))
            ean = i;
    ASSERT_GE(ean, 0);
    // The page has to be visible also after the save has reset the card, since a reset decides the
    // pages again from the options.
    EXPECT_TRUE(pagine->isTabVisible(ean));
    pagine->setCurrentIndex(ean);
    EXPECT_EQ(f->Stato_log_ean(), TFM_GESART::Stato_ean::Consultazione);
    auto *barra = child<QWidget>(f, "TB_EAN_GEN");
    EXPECT_EQ(barra->palette().color(QPalette::Window), QColor(203, 226, 203)); // pale green
    {
        const auto &bande = child<ui::DataGrid>(f, "DBG_EAN")->bands();
        ASSERT_EQ(bande.size(), 3u);
        EXPECT_EQ(bande[1].caption, QStringLiteral("CODICE EAN"));
        // Bands are counted from zero, so band 1 is the second one, the heading checked just
        // above. The column is reached by its position in the model.
        EXPECT_EQ(child<ui::DataGrid>(f, "DBG_EAN")->gridModel()->columns()[3].band, 1); // "precedente"
    }
    {
        // Delete in the browse state asks nothing and removes nothing.
        auto *griglia = child<ui::DataGrid>(f, "DBG_EAN");
        griglia->setFocus();
        // Without a current row the key would have nothing to act on, and its silence would prove
        // nothing about the browse state.
        griglia->setCurrentIndex(griglia->model()->index(0, 0));
        const int domande = int(messaggi().size());
        press(griglia, Qt::Key_Delete);
        EXPECT_EQ(int(messaggi().size()), domande);
    }
    {
        // Another workstation holds the log exclusively.
        Table altro;
        Table::OpenOptions esclusivo;
        esclusivo.exclusive = true;
        // The card lets go of the log first, by ending the change and leaving the page. Its own
        // open table would otherwise prevent the exclusive opening below.
        f->TB_EAN_FINEClick();
        f->Esci_log_ean();
        altro.Open(log, {}, esclusivo);
        f->TB_EAN_EDITAClick();
        EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nTabella utilizzata da altro Utente.\n\n"
                                           "Impossibile eseguire l'operazione richiesta."));
        EXPECT_EQ(f->Stato_log_ean(), TFM_GESART::Stato_ean::Non_disponibile);
        EXPECT_NE(barra->palette().color(QPalette::Window), QColor(203, 226, 203));
    }
    // The other table was closed at the end of its block, so the same click now succeeds. The
    // unavailable state is not final: the next attempt opens the log again.
    f->TB_EAN_EDITAClick();
    ASSERT_EQ(f->Stato_log_ean(), TFM_GESART::Stato_ean::Modifica);
    EXPECT_EQ(barra->palette().color(QPalette::Window), QColor(255, 198, 198)); // light red
    auto *g = child<ui::DataGrid>(f, "DBG_EAN");
    g->setCurrentIndex(g->model()->index(0, 0));
    // In the change state the same key asks first and then removes the entry. The record is just
    // marked as deleted, which is why the compaction afterwards has something to do.
    servizi.prompts.answers.push_back(ui::IDYES);
    g->setFocus();
    press(g, Qt::Key_Delete);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nElimino la variazione ?"));
    // PACK and ZAP run under the hourglass, restored afterwards.
    std::vector<bool> clessidra;
    // The cursor can be looked at just while the operation is running, so the check is made at the
    // moment its closing message is asked for. The vector collects one entry for each such
    // message.
    servizi.prompts.onCall = [&clessidra](const ui::PromptCall &c) {
        if (c.text == QLatin1String("ATTENZIONE ! Operazione effettuata."))
            clessidra.push_back(QApplication::overrideCursor() &&
                                QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    };
    f->TB_EAN_PACKClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Operazione effettuata."));
    EXPECT_EQ(clessidra, std::vector<bool>{true});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The page is left before the file is opened from here, so the count is read from the
    // compacted table on disk and not from the card's own view.
    f->Esci_log_ean();
    {
        Table t;
        t.Open(log);
        EXPECT_EQ(t.RecCount(), 0u);
    }
    // Emptying the whole log asks for the administrator's password, unlike compacting it. The
    // settings are changed just for this last step, and the copy goes back at the end.
    const Impostazioni_password salvate = Impostazioni_password_correnti();
    Impostazioni_password &p = Impostazioni_password_correnti();
    p = {};
    p.cartellaProgramma = area->home;
    p.passwordAmministratoreIniziale = QStringLiteral("CAPO");
    Imposta_chiave_password(QByteArray("chiave di prova dell'installazione"));
    f->Entra_log_ean();
    f->TB_EAN_EDITAClick();
    ASSERT_EQ(f->Stato_log_ean(), TFM_GESART::Stato_ean::Modifica);
    // The steps for the password window are laid down before the click, because the window is
    // modal and the click does not return until it has been closed.
    driveModal({[](QWidget *m) {
        auto *e = child<QLineEdit>(m, "ED_PSW");
        e->setFocus();
        type(e, QStringLiteral("CAPO"));
        press(e, Qt::Key_Return);
    }});
    servizi.prompts.answers.push_back(ui::IDYES);
    f->TB_EAN_ZAPClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Operazione effettuata."));
    EXPECT_EQ(clessidra, (std::vector<bool>{true, true}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // After the emptying the page is left unavailable and has to be entered again before the log
    // can be used.
    EXPECT_EQ(f->Stato_log_ean(), TFM_GESART::Stato_ean::Non_disponibile);
    // The callback refers to the local vector, so it is removed before the test ends. Any later
    // prompt would otherwise write into a variable that no longer exists.
    servizi.prompts.onCall = {};
    Impostazioni_password_correnti() = salvate;
}

// The export starts from either small icon, the one beside the bar code's
// caption and the one beside the lot number's.
TEST_F(Articoli, BothTerminalIconsStartTheExport)
{
    // The icons are tied to their captions and not to a place on the page: a property of the icon
    // holds the label it stands beside, and the label's buddy is the field. A change in the layout
    // does not disturb the test, a lost link does.
    const struct
    {
        const char *icona, *campo, *didascalia;
    } casi[] = {{"TB_TERMINALE", "ED_CODICEBAR", "Codice a barre"}, {"TB_TERMINALE2", "ED_NLOTTO", "N° lotto"}};
    for (const auto &c : casi) {
        auto *icona = child<QToolButton>(f, c.icona);
        ASSERT_TRUE(icona) << c.icona;
        EXPECT_TRUE(icona->text().isEmpty()) << c.icona;
        EXPECT_FALSE(icona->icon().isNull()) << c.icona;
        auto *didascalia = qobject_cast<QLabel *>(icona->property("vornBeside").value<QObject *>());
        ASSERT_TRUE(didascalia) << c.icona;
        EXPECT_EQ(didascalia->text(), QString::fromUtf8(c.didascalia));
        EXPECT_EQ(didascalia->buddy(), child<QWidget>(f, c.campo));
        const int prima = int(messaggi().size());
        // Answering No stops the export at its first question. It is enough to show that the icon
        // starts it, and no file has to be chosen.
        servizi.prompts.answers.push_back(ui::IDNO);
        icona->click();
        ASSERT_EQ(int(messaggi().size()), prima + 1) << c.icona;
        EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nTrasferimento Articoli per Terminalini.")));
    }
}

// The file is read by a device that knows the columns by their position: nine characters of code,
// thirteen of bar code, then the description, with a carriage return and line feed at the end. A
// difference of one byte shifts everything after it, so the comparison is exact.
TEST_F(Articoli, TheTerminalFileMatchesItsLayoutByteForByte)
{
    {
        Table t;
        // The table is opened with its index by code so that the index follows the new records.
        // The export still goes by record, as the expected text has ZAPPA before A1.
        t.Open(anno("ARTICOLI.DBF"), {anno("ARTCOD.NTX")});
        // Each row tries one rule: a code to be cut and a description that starts with blanks, no
        // bar code at all, a bar code with a leading blank and an accented letter, and a bar code
        // one character too long. The second and the fourth are left out of the file.
        const struct
        {
            const char *codice, *bar, *desc;
        } righe[] = {
            {"ZAPPA-LUNGA-01", "8001234567897", "  Zappa con manico in frassino extra lungo da giardino"},
            {"SENZA-EAN", "", "Non trasferito"},
            {"A1", " 123", "Caff\xc3\xa8 macinato"},
            {"LUNGO", "80012345678970", "Codice a barre di 14 caratteri"},
        };
        for (const auto &r : righe) {
            t.AppendBlank();
            t.ReplaceString("CODICE", QString::fromUtf8(r.codice));
            t.ReplaceString("CODICEBAR", QString::fromUtf8(r.bar));
            t.ReplaceString("DESC", QString::fromUtf8(r.desc));
            t.Commit();
        }
    }
    const QString file = QString::fromStdString((area->anno() / "ARTICOLI.TXT").string());
    // Two answers from two services: Yes to the question that starts the export, and then the name
    // from the file dialog. The second part of the test queues the first alone, since without
    // articles no file is asked for.
    servizi.prompts.answers.push_back(ui::IDYES);
    servizi.files.answers.push_back(file);
    f->Esporta_terminale();
    EXPECT_EQ(ultimo(), QStringLiteral("Operazione Terminata."));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Record order; the description cut at 45 characters, then trimmed.
    const QByteArray atteso = QByteArray("ZAPPA-LUN8001234567897Zappa con manico in frassino extra lungo da\r\n") +
                              "A1       123          Caff\xe8 macinato\r\n";
    // ZAPPA-LUNGA-01 is cut to ZAPPA-LUN, and A1 is filled up to nine places. The description
    // loses its first two blanks after the cut at 45, so 43 characters of text remain. The
    // accented letter is one byte, 0xE8, and not the two bytes it has in UTF-8.
    const QByteArray letto = in.readAll();
    EXPECT_EQ(letto, atteso) << letto.toHex().toStdString();

    // Nothing to transfer: the message, no dialog.
    {
        Table t;
        t.Open(anno("ARTICOLI.DBF"));
        // Emptying the bar codes leaves the articles in the table but nothing to export, which is
        // the case the message is for.
        for (t.GoTop(); !t.Eof(); t.Skip(1)) {
            t.ReplaceString("CODICEBAR", QString());
            t.Commit();
        }
    }
    servizi.prompts.answers.push_back(ui::IDYES);
    f->Esporta_terminale();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Nessun articolo selezionato per il trasferimento."));
}

// A picture belongs to the article by the name of its file. The test follows the name from the
// choice of a file to the program that opens it; a slash in the code cannot be part of a file name
// and becomes a hyphen, so AB/12 gives AB-12.
TEST_F(Articoli, PicturesAreAttachedAndOpenedThroughTheDesktop)
{
    const QDir cartella(QString::fromStdString((area->anno() / "IMMAGINI").string()));
    QDir().mkpath(cartella.path());
    Sessione_corrente().Area_immagini = cartella.path();
    const QString origine = QString::fromStdString((area->anno() / "foto.png").string());
    {
        // The content is not a real picture. Attaching and opening pass the file on, so any bytes
        // will do here.
        QFile o(origine);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
        o.write("png");
    }
    base(QStringLiteral("AB/12"), QStringLiteral("Tassello"));
    f->TB_IMGMODClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Immagine non presente."));
    // The dialog is answered by the test with the file made above. That file lies outside the
    // picture folder and is copied into it under the article's name.
    servizi.files.answers.push_back(origine);
    f->TB_IMGASSClick();
    // The chosen file's extension as it stands.
    EXPECT_EQ(cartella.entryList(QDir::Files), QStringList{QStringLiteral("AB-12.png")});
    f->TB_IMGMODClick();
    ASSERT_EQ(servizi.desktop.opened.size(), 1);
    EXPECT_TRUE(servizi.desktop.opened.first().endsWith(QStringLiteral("AB-12.png")));
    // With a .jpg beside it the card keeps finding the .jpg first.
    {
        QFile j(cartella.filePath(QStringLiteral("AB-12.jpg")));
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
        j.write("jpg");
    }
    // A second attachment keeps its own extension and does not replace the file of the other type.
    // Two files then exist for one article, and the order in which the card tries the types
    // decides which is used.
    servizi.files.answers.push_back(origine);
    f->TB_IMGASSClick();
    EXPECT_EQ(cartella.entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("AB-12.jpg"), QStringLiteral("AB-12.png")}));
    f->TB_IMGMODClick();
    ASSERT_EQ(servizi.desktop.opened.size(), 2);
    EXPECT_TRUE(servizi.desktop.opened.last().endsWith(QStringLiteral("AB-12.jpg")));
    // Without a picture folder there is nowhere to copy to. The message comes before the file
    // dialog, as no answer has been queued for it.
    Sessione_corrente().Area_immagini.clear();
    f->TB_IMGASSClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Area Immagini non impostata."));
}

// Letters typed into a code field come out in upper case; unit and
// description keep what was typed.
TEST_F(Articoli, CodeFieldsTakeTypedLettersInUpperCase)
{
    // The rows mix fields that convert with fields that do not, so a rule applied to all edits
    // alike would fail as surely as one applied to none.
    f->Azzera_scheda_articolo(true);
    const struct
    {
        const char *campo, *digitato, *atteso;
    } casi[] = {{"ED_GRUPPO", "fer", "FER"},      {"ED_CODICEBAR", "80a1", "80A1"},  {"ED_ZFORN", "ros", "ROS"},
                {"ED_UNITA_MISU", "pz", "pz"},    {"ED_DESC", "Secchio", "Secchio"}, {"ED_NOTE_A", "Blu", "Blu"},
                {"ED_CODICE", "sec-10", "SEC-10"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.campo);
        auto *e = child<QLineEdit>(f, c.campo);
        ASSERT_TRUE(e);
        e->clear();
        focusOn(e);
        // The text goes in key by key. The conversion belongs to the typing, and the loaded record
        // below shows that it is applied to stored values as well.
        type(e, QString::fromLatin1(c.digitato));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.atteso));
    }
    // Stored in lower case, these codes load in upper case.
    aggiungi(QStringLiteral("ARTICOLI"),
             {{"CODICE", "VITE"}, {"DESC", "Vite"}, {"CODICESOS", "vite-old"}, {"CLASCONTI", "ab"}});
    f->Carica_scheda_articolo(1, false);
    EXPECT_EQ(testo(f, "ED_CODICESOS"), QStringLiteral("VITE-OLD"));
    EXPECT_EQ(testo(f, "ED_CLASCONTI"), QStringLiteral("AB"));
}

// Each number takes at most what its field stores, and no minus where the
// figure is never negative: nothing typed is saved as an overflow.
TEST_F(Articoli, NumbersTakeTheWidthAndSignOfTheirFields)
{
    // Each row types more than the field can hold and gives what must be left. The rule is applied
    // key by key: a digit, a minus or a comma that does not fit is dropped and the following keys
    // are still tried.
    base(QStringLiteral("VITE"), QStringLiteral("Vite"));
    // The width of a field counts the decimal point. N 5.2 leaves two whole digits, so
    // "-123456,789" becomes 12,78: the minus is dropped, 3 to 6 find no room, the comma is taken
    // and the third decimal is not. N 15.4 leaves ten whole digits; where a minus is allowed it
    // takes one of those places, so nine remain.
    const struct
    {
        const char *campo, *digitato, *atteso;
    } casi[] = {
        {"AE_PREMIO", "-123456,789", "12,78"},                    // N 5.2, not negative
        {"AE_PROVVI_AGE", "-99,999", "99,99"},                    // N 5.2
        {"AE_SCONTO_1", "-5", "5"},                               // N 5.2
        {"AE_SCONTOL_1", "-150", "15"},                           // N 5.2
        {"AE_PROV_1", "-3", "3"},                                 // N 5.2
        {"AE_SCONTOL_8", "-1234,5", "123,5"},                     // LISTINI N 6.2
        {"AE_PEZZIXCONF", "-123456", "1234"},                     // N 4
        {"AE_IMPPUNTO", "-12345678901,12345", "1234567890,1234"}, // N 15.4
        {"AE_COSTO_ULT", "-123456789012", "-123456789"},          // N 15.4, signed
        {"AE_QTA2", "1234567890,1234", "123456789,123"},          // DEPOSITI N 13.3
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.campo);
        auto *e = child<QLineEdit>(f, c.campo);
        ASSERT_TRUE(e);
        e->clear();
        focusOn(e);
        type(e, QString::fromLatin1(c.digitato));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.atteso));
    }
    // A digit put before the comma of a full whole part is refused too.
    auto *premio = child<QLineEdit>(f, "AE_PREMIO");
    // The caret is put in front of the first digit, where a further digit would make three whole
    // ones. The limit has to look at the whole number and not just at what is typed at the end.
    focusOn(premio);
    premio->home(false);
    type(premio, QStringLiteral("9"));
    EXPECT_EQ(premio->text(), QStringLiteral("12,78"));
    focusOn(child<QLineEdit>(f, "ED_DESC"));

    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table a, l;
    a.Open(anno("ARTICOLI.DBF"));
    ASSERT_EQ(a.RecCount(), 1u);
    a.Go(1);
    EXPECT_DOUBLE_EQ(a.GetDouble("PREMIO"), 12.78);
    EXPECT_DOUBLE_EQ(a.GetDouble("PROVVI_AGE"), 99.99);
    EXPECT_DOUBLE_EQ(a.GetDouble("SCONTOL_1"), 15);
    EXPECT_EQ(a.GetInteger("PEZZIXCONF"), 1234);
    // The figure has fourteen significant digits, so it is compared with a tolerance of one unit
    // in its last decimal. The other values are compared as doubles.
    EXPECT_NEAR(a.GetDouble("IMPPUNTO"), 1234567890.1234, 1e-4);
    EXPECT_DOUBLE_EQ(a.GetDouble("COSTO_ULT"), -123456789);
    l.Open(anno("LISTINI.DBF"));
    ASSERT_EQ(l.RecCount(), 1u);
    l.Go(1);
    EXPECT_DOUBLE_EQ(l.GetDouble("SCONTOL_8"), 123.5);
}

// A code typed in new entry finds its article without the warehouse's
// separators and shows it read-only; an unknown code stays in new entry.
TEST_F(Articoli, ATypedCodeIsFoundWithoutItsSeparators)
{
    // The stored code has no separator, while the one typed has a hyphen, blanks around it and
    // small letters. All of these are removed for the search, and AB12 is found.
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "AB12"}, {"DESC", "Tassello"}});
    // The characters to ignore are a setting of the warehouse, here the hyphen and the slash. The
    // reset on the next line makes the card use it.
    magazzino([](Table &t) { t.ReplaceString("GRUUSATI", QStringLiteral("-/")); });
    f->Azzera_scheda_articolo(true);
    esci(f, "ED_CODICE", QStringLiteral(" ab-12 "));
    EXPECT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_DESC"), QStringLiteral("Tassello"));
    EXPECT_EQ(stato(), QStringLiteral(" in Ricerca| Pulsante EDITA per eventuali variazioni"));
    f->Azzera_scheda_articolo(true);
    esci(f, "ED_CODICE", QStringLiteral("AB-13"));
    EXPECT_FALSE(f->Record_caricato);
    // A code that is not found is left on the screen as typed, hyphen included. The separators go
    // at the save, so the record holds AB13 and a later search by either form finds it.
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("AB-13"));
    // A new code is saved without its separators.
    scrivi(f, "ED_DESC", QStringLiteral("Tassello lungo"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table a;
    a.Open(anno("ARTICOLI.DBF"));
    ASSERT_EQ(a.RecCount(), 2u);
    a.Go(2);
    EXPECT_EQ(a.GetTrimString("CODICE"), QStringLiteral("AB13"));
}

// Every coded field follows the same path on leaving: nothing if the text is unchanged, an empty
// description if it is empty, the description if the code exists, and the selection list if it
// does not. The counter of opened lists tells which branch was taken.
TEST_F(Articoli, CodedFieldsShowDescriptionsAndOpenTheirListsWhenUnknown)
{
    aggiungi(QStringLiteral("CLASSI"), {{"CODICE", "FER"}, {"DESC", "Ferramenta"}});
    aggiungi(QStringLiteral("TIPOSTMA"), {{"CODICE", "BL"}, {"DESC", "Bloccato"}, {"TIPO", "S"}});
    aggiungi(QStringLiteral("TIPOSTMA"), {{"CODICE", "NUO"}, {"DESC", "Novità"}, {"TIPO", "C"}});
    f->Azzera_scheda_articolo(true);
    esci(f, "ED_CLASSE", QStringLiteral("fer"));
    EXPECT_EQ(etichetta(f, "LB_D_CLASSE"), QStringLiteral("Ferramenta"));

    int liste = 0;
    QString titolo;
    // This hook chooses the first row that the list would offer, so its answer depends on the
    // filter the card has put on the table. An empty list gives zero, the same as closing it
    // without a choice.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        ++liste;
        titolo = p.titolo;
        t.GoTop();
        return t.Eof() ? 0 : int(t.RecNo());
    };
    esci(f, "ED_CLASSE", QStringLiteral("XYZ"));
    EXPECT_EQ(liste, 1);
    // The unknown text is replaced by the code chosen from the list, and the description goes with
    // it. A code that does not exist never stays in the field.
    EXPECT_EQ(testo(f, "ED_CLASSE"), QStringLiteral("FER"));
    EXPECT_EQ(etichetta(f, "LB_D_CLASSE"), QStringLiteral("Ferramenta"));
    // Left unchanged: nothing is looked up again.
    auto *classe = child<QLineEdit>(f, "ED_CLASSE");
    // Entered and left without a change, the field opens no list. Without this rule, merely
    // passing through a field whose code had been removed from its table would open one.
    f->enterEdit(classe);
    f->exitEdit(classe);
    EXPECT_EQ(liste, 1);
    // An empty code is never an error.
    esci(f, "ED_CLASSE", QString());
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(etichetta(f, "LB_D_CLASSE"), QString());

    // Status C: the list holds kind C and codes of no kind only.
    child<QToolButton>(f, "BTR_STATUSC")->click();
    EXPECT_EQ(liste, 2);
    // BL is the first record, but it is of kind S, so the filter hides it and the first row
    // offered is NUO. The next step types BL by hand and meets the same rule.
    EXPECT_EQ(testo(f, "ED_STATUSC"), QStringLiteral("NUO"));
    EXPECT_EQ(etichetta(f, "LB_D_STATUSC"), QStringLiteral("Novità"));
    // A status of another kind typed into STATUS C opens the list.
    esci(f, "ED_STATUSC", QStringLiteral("BL"));
    EXPECT_EQ(liste, 3);
    EXPECT_EQ(testo(f, "ED_STATUSC"), QStringLiteral("NUO"));
    // The VAT list offers sales codes only, its condition in both forms.
    Parametri_lista iva;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &p) {
        iva = p;
        return 0;
    };
    child<QToolButton>(f, "BTR_ALIQUOTA")->click();
    // The same condition is handed over twice, once in the xBase form and once in SQL, and the two
    // have to be changed together. The $ operator asks whether the left text is contained in the
    // right one, so ACC4 may be V or blank.
    EXPECT_EQ(iva.filtro_seek,
              QStringLiteral("UPPER(ACC4)$ \"V \" .AND. UPPER(RIGA1)<>\"RIT.\" .AND. UPPER(VENTILA)<>\"N\" .AND. "
                             "!EMPTY(CODICE) .AND. (!EMPTY(ALIQUOTA) .OR. !EMPTY(ESENZIONE)) .AND. "
                             "UPPER(ACC5)<>\"S\" .AND. EMPTY(INDETRA)"));
    // A blank field of the file is a NULL for SQL, so each EMPTY() turns into a test for NULL, and
    // the blank allowed by $ needs its own branch after the OR.
    EXPECT_EQ(iva.filtro_sql,
              QStringLiteral("(UPPER(ACC4)='V' OR (ACC4 IS NULL)) AND (UPPER(RIGA1)<>'RIT.') AND (UPPER(VENTILA)<>'N') "
                             "AND (CODICE IS NOT NULL) AND ((ALIQUOTA IS NOT NULL) OR (ESENZIONE IS NOT NULL)) AND "
                             "(UPPER(ACC5)<>'S') AND (INDETRA IS NULL)"));
    // Closing a list without a choice empties the field.
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &) { return 0; };
    child<QToolButton>(f, "BTR_FRASI2")->click();
    EXPECT_EQ(testo(f, "ED_FRASI2"), QString());
    EXPECT_EQ(child<QToolButton>(f, "BTR_FRASI2")->toolTip(), QStringLiteral("Ricerca la frase di rischio"));
}

// The miscellaneous-code lists behind the packaging, transport, Cobat and
// lead buttons refuse blocked and deactivated codes with their messages.
TEST_F(Articoli, MiscellaneousCodeListsRefuseBlockedAndDeactivatedCodes)
{
    // Three records, one for each outcome: selectable, blocked by its status (written in small
    // letters, which counts all the same) and deactivated. Their record numbers are used below to
    // choose them.
    aggiungi(QStringLiteral("ARTVAR"), {{"CODICE", "TRASP"}, {"DESC", "Trasporto"}});
    aggiungi(QStringLiteral("ARTVAR"), {{"CODICE", "BLOC"}, {"DESC", "Bloccato"}, {"STATUS", "bl"}});
    aggiungi(QStringLiteral("ARTVAR"), {{"CODICE", "SPENTO"}, {"DESC", "Spento"}, {"ATTIVO", "1"}});
    f->Azzera_scheda_articolo(true);
    uint32_t scelta = 0;
    // The choice is made by number, and the table has to stand on that record too, because the
    // caller reads the chosen code from it. The lambda sees scelta by reference, so it can be
    // changed for each turn.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        t.Go(scelta);
        return int(scelta);
    };
    const std::pair<uint32_t, const char *> casi[] = {
        {2, "ATTENZIONE ! Codice non selezionabile"}, {3, "ATTENZIONE ! Codice disattivato"}, {1, nullptr}};
    for (const char *c : {"IMBALLOB", "CODICETRA", "CODICECOB", "CODICEADD"}) {
        const QByteArray edit = QByteArray("ED_") + c, pulsante = QByteArray("BTR_") + c;
        for (const auto &[record, messaggio] : casi) {
            // The earlier prompts are dropped, so the list of messages compared below holds those
            // of this click alone: one for a refused code, none for a good one.
            servizi.prompts.calls.clear();
            scelta = record;
            child<QToolButton>(f, pulsante.constData())->click();
            EXPECT_EQ(testo(f, edit.constData()), messaggio ? QString() : QStringLiteral("TRASP")) << c << record;
            EXPECT_EQ(messaggi(), messaggio ? QStringList{QString::fromUtf8(messaggio)} : QStringList()) << c << record;
        }
    }
}

// The initials are a shortcut: each set names a supplier account, and the card takes over the
// account and then the supplier's data from it. The three sets cover an account that exists, none
// at all, and one that is no longer in the archive.
TEST_F(Articoli, SupplierInitialsSetTheUsualSupplierWithItsData)
{
    aggiungi(QStringLiteral("FORNITOR"), {{"MMCC", "40"},
                                          {"SSSS", "12"},
                                          {"RAG_SOC", "Utensili Rossi"},
                                          {"TELEFONO", "011 55"},
                                          {"TELEFAX", "011 56"},
                                          {"RESPONSABI", "Bruno"},
                                          {"CELLULARE", "333 1"}});
    aggiungi(QStringLiteral("ARTCASF"), {{"ZFORN", "ROS"}, {"FORNITORE", "Rossi"}, {"MMCC", "40"}, {"SSSS", "12"}});
    // An account of 0/0 means that the initials stand for no particular supplier. They may be
    // used, unlike those whose account is given but cannot be found.
    aggiungi(QStringLiteral("ARTCASF"), {{"ZFORN", "VAR"}, {"FORNITORE", "Vari"}, {"MMCC", "0"}, {"SSSS", "0"}});
    aggiungi(QStringLiteral("ARTCASF"), {{"ZFORN", "OLD"}, {"FORNITORE", "Chiuso"}, {"MMCC", "40"}, {"SSSS", "99"}});
    f->Azzera_scheda_articolo(true);
    esci(f, "ED_ZFORN", QStringLiteral("ros"));
    EXPECT_EQ(testo(f, "AE_MMCC_FORAB"), QStringLiteral("40"));
    EXPECT_EQ(testo(f, "AE_SSSS_FORAB"), QStringLiteral("12"));
    EXPECT_EQ(etichetta(f, "LB_D_ZFORN"), QStringLiteral("Rossi"));
    EXPECT_EQ(etichetta(f, "LB_D_MCSSFORAB"), QStringLiteral("Utensili Rossi"));
    EXPECT_EQ(etichetta(f, "LB_D_FORNITORE_PRO"), QStringLiteral("Utensili Rossi"));
    EXPECT_EQ(etichetta(f, "LB_TELFOR"), QStringLiteral("Tel. 011 55   Fax 011 56"));
    EXPECT_EQ(etichetta(f, "LB_RESPONSABI"), QStringLiteral("Bruno"));
    EXPECT_EQ(etichetta(f, "LB_TELRES"), QStringLiteral("Cell. 333 1"));
    // Initials with no supplier: kept, the usual supplier cleared.
    esci(f, "ED_ZFORN", QStringLiteral("VAR"));
    EXPECT_EQ(testo(f, "ED_ZFORN"), QStringLiteral("VAR"));
    // The supplier of the previous initials must not remain on the card. Otherwise the article
    // would be saved with initials and account that do not belong together.
    EXPECT_EQ(testo(f, "AE_MMCC_FORAB"), QString());
    EXPECT_EQ(etichetta(f, "LB_D_MCSSFORAB"), QString());
    // Initials naming a supplier that is gone: the message, everything empty.
    esci(f, "ED_ZFORN", QStringLiteral("OLD"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIl MMCC/SSSS 40/99 specificato nella sigla\nselezionata è "
                                       "inesistente in archivio Fornitori.\n\nImpossibile selezionare la Sigla "
                                       "Fornitore."));
    EXPECT_EQ(testo(f, "ED_ZFORN"), QString());
    EXPECT_EQ(etichetta(f, "LB_D_ZFORN"), QString());
    EXPECT_EQ(testo(f, "AE_SSSS_FORAB"), QString());

    // A typed pair is looked up; a changed master code empties the rest.
    esci(f, "AE_MMCC_FORAB", QStringLiteral("40"));
    esci(f, "AE_SSSS_FORAB", QStringLiteral("12"));
    EXPECT_EQ(etichetta(f, "LB_D_MCSSFORAB"), QStringLiteral("Utensili Rossi"));
    // A change of the first part makes the second meaningless, so it is emptied with all the
    // supplier's data. The user has to type or choose the new pair.
    esci(f, "AE_MMCC_FORAB", QStringLiteral("41"));
    EXPECT_EQ(testo(f, "AE_SSSS_FORAB"), QString());
    EXPECT_EQ(etichetta(f, "LB_TELFOR"), QString());
}

// The link is stored on one side: the newer article names its predecessor. The following article
// is therefore not a field of the record shown but is found by looking for the article that names
// it.
TEST_F(Articoli, CodeLinksLoadThePreviousAndFollowingArticles)
{
    magazzino([](Table &t) { t.ReplaceString("DECIMALI", QStringLiteral("S")); });
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "VITE-OLD"}, {"DESC", "Vite vecchia"}, {"COD_ART_FO", "R-1"}});
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "VITE-NEW"}, {"DESC", "Vite nuova"}, {"CODICESOS", "VITE-OLD"}});
    f->Carica_scheda_articolo(1, false);
    EXPECT_EQ(testo(f, "ED_CODICESUC"), QStringLiteral("VITE-NEW"));
    // The argument chooses the direction, false for the following article and true for the
    // previous one. Both load in view mode, and an empty link does nothing.
    f->Carica_collegato(false);
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("VITE-NEW"));
    EXPECT_FALSE(f->Scheda_modificabile);
    EXPECT_EQ(testo(f, "ED_CODICESUC"), QString());
    f->Carica_collegato(false); // empty "Seguente": nothing
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("VITE-NEW"));
    f->Carica_collegato(true);
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("VITE-OLD"));

    // The card's own code is refused as its previous one.
    f->TB_MODINPUTClick();
    // The hook chooses record 1, the very article on the card. A link to itself would make the two
    // buttons go round in a circle, so it is refused and the field is emptied.
    Ganci_lib().liste.articoli = [](Tabella &t, Parametri_lista_articoli &) {
        t.Go(1);
        return 1;
    };
    child<QToolButton>(f, "BTR_ARTPRE")->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIl Codice Successivo selezionato è uguale al Codice "
                                       "Articolo.\n\nImpossibile selezionare il codice."));
    EXPECT_EQ(testo(f, "ED_CODICESOS"), QString());
    // A supplier's code already given to another article is only a warning.
    f->Azzera_scheda_articolo(true);
    // The supplier's code is trimmed and kept in spite of the message: two articles may share one,
    // so this is no reason to stop.
    esci(f, "ED_COD_ART_FO", QStringLiteral(" R-1 "));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice Articolo Fornitore già presente in Tabella"));
    EXPECT_EQ(testo(f, "ED_COD_ART_FO"), QStringLiteral("R-1"));
    // The code's lookup loads the chosen article for viewing.
    child<QToolButton>(f, "BTR_CODICE")->click();
    EXPECT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("VITE-OLD"));
    EXPECT_FALSE(f->BTR_CATALOGO->isEnabled());
}

// The list-1 price panels show euro with two decimals; the net price
// keeps a third and fourth decimal only when they are not zero. At 22 %:
// 4,50 + 0,99; 10,00 + 2,20; 1,2345 + 0,27 = 1,50.
TEST_F(Articoli, PricePanelsShowTheNetWithoutTrailingZerosAndTheGrossWithTwoDecimals)
{
    // The three prices cover one decimal, none and four, to show that the net price follows what
    // was typed while the gross one is always rounded to cents. The blank after the figure is part
    // of the text on the panel.
    aggiungi(QStringLiteral("TAB_IVA"), {{"CODICE", "22"}, {"ALIQUOTA", "22"}});
    f->close();
    apri();
    base(QStringLiteral("PENNA"), QStringLiteral("Penna a sfera"));
    esci(f, "ED_ALIQUOTA", QStringLiteral("22"));
    const QString euro(QChar(0x20AC));
    const struct
    {
        const char *prezzo, *netto, *ivato;
    } casi[] = {{"4,5", " 4,5 ", " 5,49 "}, {"10", " 10 ", " 12,20 "}, {"1,2345", " 1,2345 ", " 1,50 "}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.prezzo);
        esci(f, "AE_PREZZO_1", QString::fromLatin1(c.prezzo));
        EXPECT_EQ(etichetta(f, "PN_D_PRE_1"), euro + QLatin1String(c.netto));
        EXPECT_EQ(etichetta(f, "PN_D_PRE_1_IVA"), euro + QLatin1String(c.ivato));
    }
}

// List 1 and the last cost, net and with VAT, for prices kept net or with
// VAT and a rate or none; page "dati" shown again drops the VAT-inclusive
// trailing zeros.
TEST_F(Articoli, TheDashboardPricesFollowTheRateAndHowPricesAreKept)
{
    // Two rates are needed, because a code with a rate of zero is not the same as no code: it
    // decides which of the two panels, net or gross, stays empty.
    aggiungi(QStringLiteral("TAB_IVA"), {{"CODICE", "22"}, {"ALIQUOTA", "22"}});
    aggiungi(QStringLiteral("TAB_IVA"), {{"CODICE", "ES"}, {"ALIQUOTA", "0"}});
    const QString e = QString(QChar(0x20AC)) + QLatin1Char(' ');
    // With SCORPORO at S the list price is kept with VAT, so 122 typed at 22 % gives 122 / 1,22 =
    // 100 net. With N the 100 typed is the net price and 122 the gross one. With a zero rate
    // nothing can be worked out, and the price appears just on the side it is kept on. The cost is
    // net in all four rows.
    const struct
    {
        const char *scorporo, *iva, *prezzo;
        QString netto, ivato, ivato_ritorno, costo_ivato, costo_ritorno;
    } casi[] = {
        {"N", "22", "100", e + "100 ", e + "122,00 ", e + "122 ", e + "12,20 ", e + "12,2 "},
        {"S", "22", "122", e + "100 ", e + "122,00 ", e + "122 ", e + "12,20 ", e + "12,2 "},
        {"N", "ES", "100", e + "100 ", QString(), QString(), e + "10,00 ", e + "10 "},
        {"S", "ES", "100", QString(), e + "100,00 ", e + "100 ", e + "10,00 ", e + "10 "},
    };
    auto pagina = [this](const char *titolo) {
        for (int i = 0; i < f->PC_PAGINE->count(); ++i)
            if (f->PC_PAGINE->tabText(i) == QLatin1String(titolo))
                f->PC_PAGINE->setCurrentIndex(i);
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.scorporo) + " " + c.iva);
        magazzino([&c](Table &t) { t.ReplaceString("SCORPORO", QString::fromLatin1(c.scorporo)); });
        // The way prices are kept changes with each row, and the card is opened again so that it
        // starts from the new setting.
        f->close();
        apri();
        base(QStringLiteral("PENNA"), QStringLiteral("Penna a sfera"));
        esci(f, "ED_ALIQUOTA", QString::fromLatin1(c.iva));
        esci(f, "AE_PREZZO_1", QString::fromLatin1(c.prezzo));
        esci(f, "AE_COSTO_ULT", QStringLiteral("10"));
        EXPECT_EQ(etichetta(f, "PN_D_PRE_1"), c.netto);
        EXPECT_EQ(etichetta(f, "PN_D_PRE_1_IVA"), c.ivato);
        EXPECT_EQ(etichetta(f, "PN_D_COSULT"), e + "10 ");
        EXPECT_EQ(etichetta(f, "PN_D_COSULT_IVA"), c.costo_ivato);
        // Leaving the page and coming back goes through a second way of filling the same panels,
        // one that drops the trailing zeros: 122,00 becomes 122 and 12,20 becomes 12,2. Both ways
        // have to agree on the amounts.
        pagina("depositi");
        pagina("dati");
        EXPECT_EQ(etichetta(f, "PN_D_PRE_1"), c.netto);
        EXPECT_EQ(etichetta(f, "PN_D_PRE_1_IVA"), c.ivato_ritorno);
        EXPECT_EQ(etichetta(f, "PN_D_COSULT_IVA"), c.costo_ritorno);
    }
    // The costs page hidden (a plain user without COSTIVIS): no last cost.
    f->close();
    pump(5);
    // The rights must change while no card is open, since the opening decides whether the costs
    // page is shown. A cost the user may not see on its own page must not appear on the first page
    // either.
    Sessione_corrente().Amministratore = false;
    apri();
    base(QStringLiteral("PENNA"), QStringLiteral("Penna a sfera"));
    esci(f, "ED_ALIQUOTA", QStringLiteral("22"));
    esci(f, "AE_COSTO_ULT", QStringLiteral("10"));
    pagina("depositi");
    pagina("dati");
    EXPECT_EQ(etichetta(f, "PN_D_COSULT"), QString());
    EXPECT_EQ(etichetta(f, "PN_D_COSULT_IVA"), QString());
}

// Each list's label reads its number until the list names are read; the
// price headings of both blocks and the VAT button open the popup of the
// lists' prices with VAT.
TEST_F(Articoli, ThePriceHeadingsAndTheVatButtonOpenThePricePopup)
{
    // Until the names are read from their table, each label shows its list number without the
    // leading zero of the control's name.
    EXPECT_EQ(child<QToolButton>(f, "LB_LISTINO03")->text(), QStringLiteral("3"));
    aggiungi(QStringLiteral("TAB_IVA"), {{"CODICE", "22"}, {"ALIQUOTA", "22"}});
    f->close();
    apri();
    base(QStringLiteral("PENNA"), QStringLiteral("Penna a sfera"));
    esci(f, "ED_ALIQUOTA", QStringLiteral("22"));
    esci(f, "AE_PREZZO_1", QStringLiteral("100"));
    // One list from each half of the page, one of them kept in the article record and one in the
    // companion record. The lists without a price do not appear in the popup, so two entries are
    // expected: 100 x 1,22 = 122 and 50 x 1,22 = 61.
    esci(f, "AE_PREZZO_16", QStringLiteral("50"));
    EXPECT_EQ(child<QToolButton>(f, "TB_PREIVASCO")->text(), QStringLiteral(" Calcolo prezzi Ivati"));
    const QString euro(QChar(0x20AC));
    const QStringList attese{QStringLiteral("1° Ivato -> ") + euro + QStringLiteral(" 122,00"),
                             QStringLiteral("16° Ivato -> ") + euro + QStringLiteral(" 61,00")};
    for (const char *nome : {"PN_PREZZO_SX", "PN_PREZZO_DX", "TB_PREIVASCO"}) {
        SCOPED_TRACE(nome);
        auto *b = child<QToolButton>(f, nome);
        ASSERT_TRUE(b);
        QStringList voci;
        // The popup runs its own event loop inside the click, so the look at it has to be arranged
        // beforehand. The timer fires within that loop, reads the entries and closes the menu,
        // which lets the click return.
        QTimer::singleShot(0, f, [&voci] {
            QWidget *w = QApplication::activePopupWidget();
            auto *menu = qobject_cast<QMenu *>(w);
            // If no menu is open the list of entries stays empty and the comparison after the
            // click fails.
            if (!menu)
                return;
            EXPECT_EQ(menu->objectName(), QStringLiteral("MENU_PREZZO"));
            for (QAction *a : menu->actions())
                voci << a->text();
            menu->close();
        });
        b->click();
        EXPECT_EQ(voci, attese);
    }
}

// The article's recalculation choice: "Si" leaves the prices, "Msg in
// ricalcolo" asks and No leaves them, Yes or "No" apply the rules.
TEST_F(Articoli, TheRecalculationFollowsTheArticlesChoice)
{
    // One rule: list 2 is made from list 1 by adding 10 per cent, so a price of 100 gives 110. An
    // empty list 2 after the click means that the rule was not applied.
    aggiungi(QStringLiteral("TAB_RLI"),
             {{"LISTINO_AG", "2"}, {"LISTINO_PR", "1"}, {"TIPO_PR", "P"}, {"PER_VAR", "10"}});
    f->close();
    apri();
    const QString domanda = QStringLiteral("ATTENZIONE !\n\nARTICOLO : PENNA - Penna a sfera\n\nSi vogliono "
                                           "ricalcolare i listini ?");
    // The first value is the position in the combo box, not a count: 0 is "No", 1 is "Si", 2 is
    // the choice that asks. The row without a question and with the new price proves that "No"
    // recalculates at once.
    const struct
    {
        int considera;
        std::deque<int> risposte;
        const char *prezzo;
        bool chiede;
    } casi[] = {{1, {}, "", false}, {2, {ui::IDNO}, "", true}, {2, {ui::IDYES}, "110", true}, {0, {}, "110", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.considera);
        base(QStringLiteral("PENNA"), QStringLiteral("Penna a sfera"));
        esci(f, "AE_PREZZO_1", QStringLiteral("100"));
        combo("CB_CONSIDERA", c.considera);
        servizi.prompts.calls.clear();
        // The whole queue is replaced, so an answer left over from the previous row cannot slip
        // into this one. The calls are cleared for the same reason.
        servizi.prompts.answers = c.risposte;
        child<QToolButton>(f, "TB_RICLIS")->click();
        EXPECT_EQ(testo(f, "AE_PREZZO_2"), QString::fromLatin1(c.prezzo));
        ASSERT_EQ(servizi.prompts.calls.size(), c.chiede ? 1u : 0u);
        if (c.chiede) {
            EXPECT_EQ(servizi.prompts.calls[0].text, domanda);
            EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral(" Ricalcolo Listini "));
        }
    }
}

// The commission mark follows the commission's text at load and at every exit.
TEST_F(Articoli, TheCommissionMarkShowsForNinetyNineNinetyNine)
{
    // 99,99 is not a rate but a mark: it takes the article out of the commission calculation. The
    // second article has 99,98, the nearest value that is a real rate, to show that the comparison
    // is exact.
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "A1"}, {"DESC", "Uno"}, {"PROVVI_AGE", "99.99"}});
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "A2"}, {"DESC", "Due"}, {"PROVVI_AGE", "99.98"}});
    const QString segno = QStringLiteral("*** escluso dal calcolo % provvigione");
    f->Carica_scheda_articolo(1, false);
    EXPECT_EQ(etichetta(f, "LB_ESCLUSO"), segno);
    f->Carica_scheda_articolo(2, false);
    EXPECT_EQ(etichetta(f, "LB_ESCLUSO"), QString());
    f->Carica_scheda_articolo(1, false);
    f->Azzera_scheda_articolo(true);
    EXPECT_EQ(etichetta(f, "LB_ESCLUSO"), QString());
    scrivi(f, "AE_PROVVI_AGE", QStringLiteral("99,99"));
    // The commission is filled in without leaving its field, and the mark appears on leaving
    // another one. It is worked out again at every exit, whichever field is left.
    esci(f, "ED_DESC", QStringLiteral("Tre"));
    EXPECT_EQ(etichetta(f, "LB_ESCLUSO"), segno);
}

// The deposits row is read only where the warehouse keeps stock by deposit,
// colour or size.
TEST_F(Articoli, TheDepositsRowIsReadOnlyWhereStockIsSpread)
{
    // The row exists on disk in all three cases, and just the settings change. An empty field in
    // the first case therefore comes from the card not reading the row, not from its absence.
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "SEGA"}, {"DESC", "Sega"}});
    aggiungi(QStringLiteral("DEPOSITI"), {{"TIPO", "A"}, {"CODICE", "SEGA"}, {"QTA1", "5"}, {"TAGLIA2", "3"}});
    const struct
    {
        const char *depositi, *colori, *taglie, *qta1;
    } casi[] = {{"N", "N", "N", ""}, {"N", "N", "S", "5"}, {"S", "N", "N", "5"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.depositi) + c.colori + c.taglie);
        magazzino([&c](Table &t) {
            t.ReplaceString("DEPOSITI", QString::fromLatin1(c.depositi));
            t.ReplaceString("COLORI", QString::fromLatin1(c.colori));
            t.ReplaceString("TAGLIE", QString::fromLatin1(c.taglie));
        });
        // The load uses the settings as they are now, so the card need not be closed between the
        // cases.
        f->Carica_scheda_articolo(1, true);
        EXPECT_EQ(testo(f, "AE_QTA1"), QString::fromLatin1(c.qta1));
    }
}

// Several pages work together here: the deposits' names are used by the stock labels and by the
// lots, and the figures typed on the deposits page are added up on the first one. The order of the
// pages visited matters, as the sums are made when the deposits page is left.
TEST_F(Articoli, LotsDepositsAndTheDashboardOfPageDati)
{
    magazzino([](Table &t) { t.ReplaceString("GES_LOTTI", QStringLiteral("S")); });
    aggiungi(QStringLiteral("TAB_DEP"), {{"DESC1", "Negozio"}, {"DESC2", "Magazzino"}, {"DESTAG3", "XL"}});
    aggiungi(QStringLiteral("DESCLIST"), {{"LISTINO_01", "Dettaglio"}});
    aggiungi(QStringLiteral("TAB_IVA"), {{"CODICE", "22"}, {"ALIQUOTA", "22"}});
    aggiungi(QStringLiteral("ARTICOLI"),
             {{"CODICE", "SEGA"}, {"DESC", "Sega"}, {"ALIQUOTA", "22"}, {"PREZZO_1", "100"}, {"PRO_CAR_QU", "1234,5"}});
    // Two lots of the article, one in a deposit that has a name and one in number 40, which is
    // beyond the last. The third lot belongs to another code close to this one in the index, and
    // it must not be counted.
    aggiungi(QStringLiteral("ARTLOT"), {{"CODICE", "SEGA"}, {"DEPOSITO", "1"}, {"LOTTO", "L1"}, {"GIAATT", "5"}});
    aggiungi(QStringLiteral("ARTLOT"), {{"CODICE", "SEGA"}, {"DEPOSITO", "40"}, {"LOTTO", "L2"}, {"GIAATT", "2"}});
    aggiungi(QStringLiteral("ARTLOT"), {{"CODICE", "SEGHE"}, {"DEPOSITO", "1"}, {"LOTTO", "L9"}});
    f->close();
    apri();
    EXPECT_EQ(child<QLabel>(f, "PN_DEP_1")->text(), QStringLiteral("Negozio"));
    EXPECT_EQ(child<QLabel>(f, "LB_QTA2")->text(), QStringLiteral("Magazzino"));
    EXPECT_EQ(child<QLabel>(f, "LB_TAGLIA3")->text(), QStringLiteral("XL"));
    EXPECT_EQ(child<QLabel>(f, "LB_COLORE3")->text(), QString());
    EXPECT_EQ(child<QToolButton>(f, "LB_LISTINO01")->text(), QStringLiteral("Dettaglio"));
    // Once the table of list names has a record, a list without a name shows an empty label and no
    // longer its number.
    EXPECT_EQ(child<QToolButton>(f, "LB_LISTINO02")->text(), QString());
    f->Carica_scheda_articolo(1, false);
    // Lots of the article only; a deposit outside 1..32 has no name.
    ui::WorkGrid *lotti = child<ui::WorkGrid>(f, "DBG_LOT");
    ASSERT_TRUE(lotti);
    ASSERT_EQ(lotti->rowCount(), 2);
    ASSERT_EQ(lotti->bands().size(), 4u);
    EXPECT_EQ(lotti->bands()[3].caption, QStringLiteral("QUANTITA'"));
    EXPECT_EQ(lotti->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("n."));
    EXPECT_EQ(lotti->gridModel()->columns()[5].band, 3); // "entrata"
    // The deposit's name is a column of the work table, filled at the load. The lots themselves
    // store the number alone.
    Table *b = lotti->table();
    b->Go(1);
    EXPECT_EQ(b->GetTrimString("NOMEDEP"), QStringLiteral("Negozio"));
    b->Go(2);
    EXPECT_EQ(b->GetTrimString("NOMEDEP"), QStringLiteral("*** non specificato"));
    // Dashboard at load: the net price without trailing zeros, the gross one with two decimals.
    EXPECT_EQ(etichetta(f, "PN_D_PRE_1"), QString(QChar(0x20AC)) + QStringLiteral(" 100 "));
    EXPECT_EQ(etichetta(f, "PN_D_PRE_1_IVA"), QString(QChar(0x20AC)) + QStringLiteral(" 122,00 "));
    EXPECT_EQ(etichetta(f, "PN_D_PROCAR"), QStringLiteral("1.234,5 "));
    EXPECT_EQ(etichetta(f, "LB_DATAINS"), QString());

    // Typed stock of deposit 8 reaches "altri" when page "depositi" is left;
    // back on page "dati" the prices are shown again.
    f->TB_MODINPUTClick();
    auto pagina = [this](const char *titolo) {
        for (int i = 0; i < f->PC_PAGINE->count(); ++i)
            if (f->PC_PAGINE->tabText(i) == QLatin1String(titolo))
                f->PC_PAGINE->setCurrentIndex(i);
    };
    pagina("depositi");
    scrivi(f, "AE_QTA8", QStringLiteral("5"));
    scrivi(f, "AE_QTA9", QStringLiteral("0,25"));
    scrivi(f, "AE_QTA1", QStringLiteral("3"));
    pagina("dati");
    // Deposits 8 and 9 have no panel of their own and are shown as one sum: 5 + 0,25 = 5,25. The
    // stock typed for deposit 1 goes to its own panel and is not part of this sum.
    EXPECT_EQ(etichetta(f, "PN_D_GIA_ALT"), QStringLiteral("5,25"));
    EXPECT_EQ(etichetta(f, "PN_D_GIA_1"), QStringLiteral("3"));
    EXPECT_EQ(etichetta(f, "PN_D_PRE_1"), QString(QChar(0x20AC)) + QStringLiteral(" 100 "));
    EXPECT_EQ(etichetta(f, "PN_D_PRE_1_IVA"), QString(QChar(0x20AC)) + QStringLiteral(" 122 "));
    pagina("listini");
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
              QStringLiteral("AE_PREZZO_1"));
}

// Enabling everything needs the administrator's password, and it is asked in a modal window. The
// test first fails to give it and then succeeds, and compares the same protected field each time.
TEST_F(Articoli, TheAdministratorEnablesTheProtectedPanels)
{
    const Impostazioni_password salvate = Password_capo(area->home);
    f->Azzera_scheda_articolo(true);
    EXPECT_FALSE(child<QWidget>(f, "AE_PRO_CAR_QU")->isEnabled());
    EXPECT_TRUE(child<QWidget>(f, "ME_DATA_U_COS")->isHidden());
    // Two steps for one call: a wrong password does not close the window but leaves it open for
    // another try, and the second step gives up with Escape. Nothing may be enabled afterwards.
    driveModal({[](QWidget *m) {
                    auto *e = child<QLineEdit>(m, "ED_PSW");
                    e->setFocus();
                    type(e, QStringLiteral("ALTRA"));
                    press(e, Qt::Key_Return);
                },
                [](QWidget *m) { press(child<QLineEdit>(m, "ED_PSW"), Qt::Key_Escape); }});
    f->Abilitazione(true);
    EXPECT_FALSE(f->Abilitazione_totale);
    EXPECT_FALSE(child<QWidget>(f, "AE_PRO_CAR_QU")->isEnabled());
    driveModal({[](QWidget *m) {
        auto *e = child<QLineEdit>(m, "ED_PSW");
        e->setFocus();
        type(e, QStringLiteral("CAPO"));
        press(e, Qt::Key_Return);
    }});
    f->Abilitazione(true);
    EXPECT_TRUE(f->Abilitazione_totale);
    EXPECT_TRUE(child<QWidget>(f, "AE_PRO_CAR_QU")->isEnabled());
    // The total enabling is a state of the card, not of the article. It survives a reset, while
    // the momentary one, tested next, ends there.
    f->Azzera_scheda_articolo(true); // kept across resets
    EXPECT_TRUE(child<QWidget>(f, "ME_DATA_U_COS")->isEnabled());
    for (const char *n : {"ME_DATA_U_COS", "ME_DATA_C_ORD", "ME_DATA_C_OLD"})
        EXPECT_FALSE(child<QWidget>(f, n)->isHidden()) << n;
    Impostazioni_password_correnti() = salvate;
}

// The momentary enabling lasts until the next reset, the one of a load
// included: the options decide the costs page and panels again.
TEST_F(Articoli, TheMomentaryEnablingEndsAtTheNextReset)
{
    // The settings are changed before the window is needed, and the copy is kept for the last
    // line. The card is then opened again as a plain user, since an administrator would see the
    // costs page in any case.
    const Impostazioni_password salvate = Password_capo(area->home);
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "VITE"}, {"DESC", "Vite 4x40"}});
    // A plain user without COSTIVIS nor COSTIMOD.
    f->close();
    pump(5);
    Sessione_corrente().Amministratore = false;
    apri();
    auto *pagine = child<QTabWidget>(f, "PC_PAGINE");
    // The page is found by its caption and asked whether its tab is shown. False is also the
    // answer when there is no such page; the check that expects it to be visible would then fail.
    auto costi_visibile = [pagine] {
        for (int i = 0; i < pagine->count(); ++i)
            if (pagine->tabText(i) == QLatin1String("costi"))
                return pagine->isTabVisible(i);
        return false;
    };
    // The two ways in which a card starts afresh, a new entry and the load of an article for
    // change. Both must end the enabling, and the same steps are run for each.
    const std::function<void()> ripristini[] = {[this] { f->Azzera_scheda_articolo(true); },
                                                [this] { f->Carica_scheda_articolo(1, true); }};
    for (const auto &ripristino : ripristini) {
        f->Azzera_scheda_articolo(true);
        ASSERT_FALSE(costi_visibile());
        ASSERT_FALSE(child<QWidget>(f, "AE_COSTO_ULT")->isEnabled());
        driveModal({[](QWidget *m) {
            auto *e = child<QLineEdit>(m, "ED_PSW");
            e->setFocus();
            type(e, QStringLiteral("CAPO"));
            press(e, Qt::Key_Return);
        }});
        // False asks for the momentary enabling, true for the total one. The password window is
        // the same.
        f->Abilitazione(false);
        EXPECT_TRUE(costi_visibile());
        EXPECT_TRUE(child<QWidget>(f, "AE_COSTO_ULT")->isEnabled());
        ripristino();
        EXPECT_FALSE(costi_visibile());
        EXPECT_FALSE(child<QWidget>(f, "AE_COSTO_ULT")->isEnabled());
    }
    EXPECT_FALSE(f->Abilitazione_totale);
    Impostazioni_password_correnti() = salvate;
}

// The card decides which fields to protect by the beginning of their names, and many names begin
// alike. Each row gives one field with its expected state for the three kinds of access, chosen
// where a prefix that is too short would catch the wrong field.
TEST_F(Articoli, ProtectedFieldsFollowTheirNamePrefixesOnly)
{
    // Prefixes that start other names: AE_PRO_ / AE_PROV_ / AE_PROVVI_AGE,
    // AE_GIACENZA / AE_GIACENZA_I, AE_SCONTO_ / AE_SCONTOL_.
    struct Caso
    {
        const char *nome;
        bool amministratore, utente, totale;
    };
    const Caso casi[] = {
        {"AE_PREZZO_1", true, false, true},    {"AE_PREZZO_30", true, false, true},
        {"CB_FASCIA15", true, false, true},    {"AE_PROV_7", true, false, true},
        {"AE_PRO_CAR_QU", false, false, true}, {"AE_PRO_SCA_VA", false, false, true},
        {"AE_PROVVI_AGE", true, true, true},   {"AE_GIACENZA", true, false, true},
        {"AE_GIACENZA_I", false, false, true}, {"AE_SCONTO_1", true, false, true},
        {"AE_SCONTOL_3", true, false, true},   {"AE_COSTO_ULT", true, false, true},
        {"ME_DATA_C_ORD", false, false, true}, {"ME_DATA_U_CAR", false, false, true},
        {"ME_DATA_O_CON", true, true, true},   {"AE_SCA_ULT_PE", false, false, true},
    };
    // The argument is a pointer to one of the three members of the row, so the same loop can
    // compare the fields with the column for the access being tested.
    auto verifica = [this, &casi](bool Caso::*atteso, const char *stato) {
        for (const Caso &c : casi) {
            auto *w = child<QWidget>(f, c.nome);
            ASSERT_TRUE(w) << c.nome;
            EXPECT_EQ(w->isEnabled(), c.*atteso) << c.nome << " " << stato;
        }
    };
    verifica(&Caso::amministratore, "amministratore");
    Sessione_corrente().Amministratore = false;
    // The rights are applied by the reset. Changing the session or the flag alone leaves the
    // fields as they were.
    f->Azzera_scheda_articolo(true);
    verifica(&Caso::utente, "utente");
    f->Abilitazione_totale = true;
    f->Azzera_scheda_articolo(true);
    verifica(&Caso::totale, "totale");
}

TEST_F(Articoli, CustomChecksOfTheFirmStopTheSave)
{
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    {
        QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESART.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The line ties a field to a condition and a message, separated by two bars. The field's
        // name in angle brackets is replaced by its current text, and the save stops when the
        // condition is true, so this one makes the unit compulsory.
        ini.write("[CONTROLLI]\r\nED_UNITA_MISU=EMPTY(\"<ED_UNITA_MISU>\")||Inserire l'unita' di misura\r\n");
    }
    base(QStringLiteral("CHIAVE-10"), QStringLiteral("Chiave a forchetta 10"));
    // The card opened before this file was written, yet the check applies. The custom checks are
    // therefore read after the opening and not kept from it.
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nInserire l'unita' di misura"));
    EXPECT_EQ(conta("ARTICOLI.DBF", "CODICE", QStringLiteral("CHIAVE-10")), 0);
    scrivi(f, "ED_UNITA_MISU", QStringLiteral("PZ"));
    EXPECT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    EXPECT_EQ(conta("ARTICOLI.DBF", "CODICE", QStringLiteral("CHIAVE-10")), 1);
}

// A formula is taken over from another product, chosen from the article list. The three answers of
// the list are tried in turn on a grid that already has rows: no choice, a product without
// components and a good one.
TEST_F(Articoli, AFormulaIsCopiedFromAnotherProductAndItsStockShown)
{
    aggiungi(QStringLiteral("TAB_DEP"), {{"DESC2", "Retro"}});
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "KIT-A"}, {"DESC", "Kit A"}});
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "VITE"}, {"DESC", "Vite"}, {"GIACENZA", "12,5"}});
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "DADO"}, {"DESC", "Dado"}});
    aggiungi(QStringLiteral("DEPOSITI"), {{"TIPO", "A"}, {"CODICE", "VITE"}, {"QTA2", "4"}});
    aggiungi(QStringLiteral("ARTCOM"),
             {{"CODICEPRO", "KIT-A"}, {"CODICECOM", "VITE"}, {"QTACOM", "0,4"}, {"COSTOCOM", "10"}});
    aggiungi(QStringLiteral("ARTCOM"),
             {{"CODICEPRO", "KIT-A"}, {"CODICECOM", "DADO"}, {"QTACOM", "0,6"}, {"COSTOCOM", "5"}});
    f->close();
    apri();
    base(QStringLiteral("KIT-B"), QStringLiteral("Kit B"));
    int scelta = 3;
    // The same hook serves the cells and the formula button. What it answers is decided by scelta
    // at the moment of the call, so the variable must be set before each step.
    Ganci_lib().liste.articoli = [&scelta](Tabella &t, Parametri_lista_articoli &) {
        t.Go(uint32_t(scelta));
        return scelta;
    };
    // Three lines of its own (unknown codes: the list gives DADO): the copy
    // overwrites two, the third goes.
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(cella(Griglia_articolo::Componenti, r, "CODICECOM", QStringLiteral("X%1").arg(r)));
    scelta = 0;
    f->TB_FORMULAClick(); // no choice: nothing changes
    // Closing the list leaves the rows as they are. The product without components, tried next,
    // gives its message and does not empty the grid either, since the copy that follows still
    // finds the old rows to overwrite.
    EXPECT_EQ(f->Griglia(Griglia_articolo::Componenti)->rowCount(), 3);
    scelta = 2; // a product without components
    f->TB_FORMULAClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Articolo senza componenti."));
    scelta = 1;
    f->TB_FORMULAClick();
    ui::WorkGrid *g = f->Griglia(Griglia_articolo::Componenti);
    ASSERT_EQ(g->rowCount(), 2);
    // 0,4 x 10 + 0,6 x 5 = 7,00; quantity 1.
    EXPECT_EQ(child<QLabel>(f, "PN_COSTOFORMULA")->text(), QStringLiteral("7,00"));
    EXPECT_EQ(child<QLabel>(f, "PN_QTAFORMULA")->text(), QStringLiteral("1"));
    // The stock entries belong to the component on the current row, so the row has to be chosen
    // first. The first row is VITE, which has a total of 12,5 and 4 pieces in the second deposit.
    g->goToRow(0);
    EXPECT_EQ(f->Voci_giacenza_componente(),
              (QStringList{QStringLiteral("12,5  - Giacenza Totale"), QString(), QStringLiteral("4  - Retro")}));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    EXPECT_EQ(conta("ARTCOM.DBF", "CODICEPRO", QStringLiteral("KIT-B")), 2);
}

// A formula copied over a stored one: the card's own code is refused; the
// copied lines take the places of the first stored ones (their records are
// rewritten), the one left over is deleted, the grid starts again at the top.
TEST_F(Articoli, AFormulaCopiedOverAStoredOneRewritesItsRecordsAndDeletesTheRest)
{
    // The records are put on disk beforehand so that their numbers are known: 1 and 2 belong to
    // KIT-A, 3 to 5 to KIT-B. After the copy and the save these numbers tell whether a row was
    // rewritten in its place or added anew.
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "KIT-A"}, {"DESC", "Kit A"}});
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "KIT-B"}, {"DESC", "Kit B"}});
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "VITE"}, {"DESC", "Vite"}});
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "DADO"}, {"DESC", "Dado"}});
    const struct
    {
        const char *prodotto, *componente, *quantita;
    } righe[] = {{"KIT-A", "VITE", "0,4"},
                 {"KIT-A", "DADO", "0,6"},
                 {"KIT-B", "DADO", "1"},
                 {"KIT-B", "DADO", "2"},
                 {"KIT-B", "VITE", "3"}};
    for (const auto &r : righe)
        aggiungi(QStringLiteral("ARTCOM"),
                 {{"CODICEPRO", r.prodotto}, {"CODICECOM", r.componente}, {"QTACOM", r.quantita}, {"LIVELLOCOM", "5"}});
    f->close();
    apri();
    // Record 2 is KIT-B, opened for change. Choosing the same record from the list must be
    // refused, as a product cannot be made from its own formula.
    f->Carica_scheda_articolo(2, true);
    ui::WorkGrid *g = f->Griglia(Griglia_articolo::Componenti);
    ASSERT_EQ(g->rowCount(), 3);
    int scelta = 2;
    Ganci_lib().liste.articoli = [&scelta](Tabella &t, Parametri_lista_articoli &) {
        t.Go(uint32_t(scelta));
        return scelta;
    };
    f->TB_FORMULAClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile selezionare l'articolo principale"));
    EXPECT_EQ(g->rowCount(), 3);
    const std::vector<int> colonne = g->visibleColumnsInOrder();
    // The last cell of the last row is made current. That row disappears with the copy, so the
    // grid cannot keep its place and has to start again from the first cell.
    g->goToRow(2, colonne.back());
    scelta = 1;
    f->TB_FORMULAClick();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->currentIndex().row(), 0);
    EXPECT_EQ(g->focusedColumn(), colonne.front());
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();

    Table com;
    com.Open(anno("ARTCOM.DBF"));
    // The row left over is expected to be marked as deleted but still in the file, so the deleted
    // records have to be visible.
    com.SetDeleted(false);
    const struct
    {
        const char *prodotto, *componente;
        double quantita;
        bool cancellato;
    } attese[] = {{"KIT-A", "VITE", 0.4, false},
                  {"KIT-A", "DADO", 0.6, false},
                  {"KIT-B", "VITE", 0.4, false},
                  {"KIT-B", "DADO", 0.6, false},
                  {"KIT-B", "VITE", 3, true}};
    // Five records before and after. The two copied lines went into records 3 and 4, and record 5,
    // for which there was no line, was deleted; had the save deleted and appended, there would be
    // more.
    ASSERT_EQ(com.RecCount(), 5u) << "no record appended";
    for (uint32_t n = 1; n <= 5; ++n) {
        const auto &a = attese[n - 1];
        com.Go(n);
        EXPECT_EQ(com.IsDeleted(), a.cancellato) << n;
        if (a.cancellato)
            continue;
        EXPECT_EQ(com.GetTrimString("CODICEPRO"), QLatin1String(a.prodotto)) << n;
        EXPECT_EQ(com.GetTrimString("CODICECOM"), QLatin1String(a.componente)) << n;
        EXPECT_DOUBLE_EQ(com.GetDouble("QTACOM"), a.quantita) << n;
    }
}

// The totals are cost and quantity of the formula divided by the factor, but by the factor last
// applied, not by the one just typed. With a quantity of 5 and a cost of 2,5 the total is 12,50;
// it becomes 1,25 after the recalculation with factor 10.
TEST_F(Articoli, FormulaTotalsUseTheFactorInUseAndLevelsTheHighestMet)
{
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "VITE"}, {"DESC", "Vite"}, {"COSTO_ULT", "2,5"}});
    f->close();
    apri();
    base(QStringLiteral("KIT-C"), QStringLiteral("Kit C"));
    Ganci_lib().liste.articoli = [](Tabella &t, Parametri_lista_articoli &) {
        t.Go(1);
        return 1;
    };
    auto totali = [this] {
        // The totals are refreshed through the event queue and not inside the cell's own check.
        // Without the pump the text of the previous step would be read.
        pump();
        return child<QLabel>(f, "PN_COSTOFORMULA")->text() + QLatin1Char('|') +
               child<QLabel>(f, "PN_QTAFORMULA")->text();
    };
    Table *b = nullptr;
    // The table pointer is captured by reference because it is still null at this point and is set
    // further down, before the first use.
    auto livello = [&b](uint32_t r) {
        b->Go(r);
        return b->GetInteger("LIVELLOCOM");
    };
    // A factor typed and not yet recalculated leaves the totals on the old one.
    scrivi(f, "AE_FATTORE", QStringLiteral("10"));
    ASSERT_TRUE(cella(Griglia_articolo::Componenti, 0, "CODICECOM", QStringLiteral("VITE")));
    ASSERT_TRUE(cella(Griglia_articolo::Componenti, 0, "QTACOM", QStringLiteral("5")));
    EXPECT_EQ(totali(), QStringLiteral("12,50|5"));
    f->TB_RICALCOLAFORClick();
    EXPECT_EQ(totali(), QStringLiteral("1,25|0,5"));
    // 12345 / 10 = 1.234,5 through the quantity picture; 2,5 x 1234,5 = 3.086,25.
    ASSERT_TRUE(cella(Griglia_articolo::Componenti, 0, "QTACOM", QStringLiteral("12345")));
    EXPECT_EQ(totali(), QStringLiteral("3.086,25|1.234,5"));
    // A level typed by hand is not the highest met: the next line gets 5 more.
    b = f->Griglia(Griglia_articolo::Componenti)->table();
    EXPECT_EQ(livello(1), 5);
    // The typed 50 does not count as the highest level reached, so the next row continues from 5
    // and gets 10, not 55.
    ASSERT_TRUE(cella(Griglia_articolo::Componenti, 0, "LIVELLOCOM", QStringLiteral("50")));
    ASSERT_TRUE(cella(Griglia_articolo::Componenti, 1, "CODICECOM", QStringLiteral("VITE")));
    EXPECT_EQ(livello(2), 10);
}

// The grid compares what a customer really pays with the reference price of the card and shows the
// difference as a percentage and as an amount. When the condition is dearer than the list, the
// percentage is worked out on the condition's price and not on the list's.
TEST_F(Articoli, CustomerConditionsShowTheirVariationFromTheCardsList)
{
    // A customer whose list is 0 counts as one of list 1. Here the row shows 1 for the first
    // customer and 3 for the second; the reference stays list 1 in both cases, as the band's
    // heading says.
    aggiungi(QStringLiteral("CLIENTI"), {{"MMCC", "10"}, {"SSSS", "3"}, {"RAG_SOC", "Bar Sport"}, {"LISTINO", "0"}});
    aggiungi(QStringLiteral("CLIENTI"), {{"MMCC", "10"}, {"SSSS", "4"}, {"RAG_SOC", "Hotel Lago"}, {"LISTINO", "3"}});
    base(QStringLiteral("CAFFE"), QStringLiteral("Caffè in grani"));
    scrivi(f, "AE_PREZZO_1", QStringLiteral("10"));
    const struct
    {
        const char *ssss, *prezzo, *sconto;
        int listino;
        double perc, importo;
    } casi[] = {
        // R = 10: C = 8 -> 8 / 10 x 100 - 100 = -20, -2.
        {"3", "8", "", 1, -20, -2},
        // C = 12,5 -> 100 - 10 / 12,5 x 100 = 20 (on the condition price), 2,5.
        {"4", "12,5", "", 3, 20, 2.5},
        // C = 12 less 50% = 6 -> -40, -4.
        {"3", "12", "50", 1, -40, -4},
    };
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(cella(Griglia_articolo::Clienti, r, "MMCC", QStringLiteral("10")));
        EXPECT_TRUE(cella(Griglia_articolo::Clienti, r, "SSSS", QString::fromLatin1(casi[r].ssss)));
        EXPECT_TRUE(cella(Griglia_articolo::Clienti, r, "PREZZO", QString::fromLatin1(casi[r].prezzo)));
        if (*casi[r].sconto) {
            EXPECT_TRUE(cella(Griglia_articolo::Clienti, r, "SCONTO1", QString::fromLatin1(casi[r].sconto)));
        }
    }
    // The variations are not worked out again by the change of a price on the card, so the test
    // asks for it. The same call is needed after the article's discount is changed.
    f->Aggiorna_variazioni();
    Table *b = f->Griglia(Griglia_articolo::Clienti)->table();
    for (int r = 0; r < 3; ++r) {
        b->Go(uint32_t(r + 1));
        EXPECT_EQ(b->GetInteger("LISTINO"), casi[r].listino) << r;
        EXPECT_DOUBLE_EQ(b->GetDouble("VARPERC"), casi[r].perc) << r;
        EXPECT_DOUBLE_EQ(b->GetDouble("VARIMP"), casi[r].importo) << r;
    }
    // An article discount lowers the reference: R = 10 less 20% = 8.
    scrivi(f, "AE_SCONTO_1", QStringLiteral("20"));
    f->Aggiorna_variazioni();
    b->Go(1);
    // The first customer pays 8, which is now also the net reference price, so the variation falls
    // from -20 to 0 although the condition itself has not changed.
    EXPECT_DOUBLE_EQ(b->GetDouble("VARPERC"), 0);
    ui::WorkGrid *g = f->Griglia(Griglia_articolo::Clienti);
    const auto &colonne = g->gridModel()->columns();
    EXPECT_EQ(g->bands()[size_t(colonne[size_t(g->columnByName(QStringLiteral("DBG_CLALVARIMP")))].band)].caption,
              QStringLiteral("Variazione al netto da listino n° 1 in"));
}

TEST_F(Articoli, ReportButtonsHandTheCodeOver)
{
    QStringList chiamate;
    // The two reports are windows of other parts of the program, reached through functions that
    // can be replaced. Here they note their arguments in one text, so the order of the calls is
    // checked with their content.
    f->Apri_riepilogo = [&chiamate](const QString &c, const QString &t, const QString &d, int g) {
        chiamate << c + QLatin1Char('|') + t + QLatin1Char('|') + d + QLatin1Char('|') + QString::number(g);
    };
    f->Apri_scheda_movimenti = [&chiamate](const QString &c) { chiamate << QStringLiteral("scheda ") + c; };
    base(QStringLiteral("pinza"), QStringLiteral("Pinza"));
    // The code is already on the card, but the article is not saved yet, so there is no record to
    // report on and the button does nothing.
    child<QToolButton>(f, "BTR_IMPCLI")->click(); // new entry: nothing to report on
    EXPECT_TRUE(chiamate.isEmpty());
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    f->Carica_scheda_articolo(1, false); // view mode is enough
    for (const char *b : {"BTR_IMPCLI", "BTR_ORDFOR", "BTR_ARTCAM", "BTR_MOVIMENTAZIONE"})
        child<QToolButton>(f, b)->click();
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // The code is handed over as stored, in capitals, and not as typed. The last number tells the
    // report which of its kinds is wanted; the date is given to the third alone.
    EXPECT_EQ(chiamate,
              (QStringList{QStringLiteral("PINZA|A||1"), QStringLiteral("PINZA|A||2"),
                           QStringLiteral("PINZA|A|") + oggi + QStringLiteral("|3"), QStringLiteral("scheda PINZA")}));
}

// The headings of the dashboard, the code links and the packaging data.
TEST_F(Articoli, TheCardsHeadingsAreShown)
{
    // A heading may be a label or the title of a group box, so both are collected before the
    // search. Where they stand on the card does not matter here.
    QStringList testi;
    for (const QLabel *l : f->findChildren<QLabel *>())
        testi << l->text();
    for (const QGroupBox *g : f->findChildren<QGroupBox *>())
        testi << g->title();
    for (const char *t : {"GIACENZA DEPOSITI", "Progressivi a Qtà", "Listino 1", "Costo Ultimo", "netto", "IVATO",
                          "Legami tra codici (variati)", "Precedente", "Seguente", "dati per i Movimenti Imballi",
                          "- Escludi da lista differenze listini\n- Escludi da ricalcolo listini"})
        EXPECT_TRUE(testi.contains(QString::fromUtf8(t))) << t;
}

// Page "progressivi" lists the five quantities in their numbered order
// before the availability made of them.
TEST_F(Articoli, TheProgressivesPageNumbersItsQuantitiesInOrder)
{
    auto *pagina = f->findChild<QWidget *>(QStringLiteral("TS_progressivi"));
    ASSERT_TRUE(pagina);
    for (int i = 0; i < f->PC_PAGINE->count(); ++i)
        if (f->PC_PAGINE->tabText(i) == QLatin1String("progressivi"))
            f->PC_PAGINE->setCurrentIndex(i);
    // The positions are read below, so the page must have been laid out: it is brought to the
    // front and the events are processed first.
    pump();
    // The numbered captions in reading order: top to bottom, left to right.
    std::map<std::pair<int, int>, QString> posti;
    for (QLabel *l : pagina->findChildren<QLabel *>()) {
        const QString t = l->text();
        if ((t.size() > 2 && t[0].isDigit() && t[1] == u'.') || t.startsWith(u"(3+2)")) {
            // The labels have different parents, and their own coordinates could not be compared.
            // Mapped to the page and used as key (height first, then distance from the left), they
            // are put into reading order by the map itself.
            const QPoint p = l->mapTo(pagina, QPoint(0, 0));
            posti[{p.y(), p.x()}] = t;
        }
    }
    QStringList righe;
    for (const auto &[p, t] : posti)
        righe << t;
    EXPECT_EQ(righe, (QStringList{QStringLiteral("1. Impegnato"), QStringLiteral("2. Ordinato"),
                                  QStringLiteral("3. Giacenza"), QStringLiteral("4. Campagne"),
                                  QStringLiteral("5. Impegnato schede"), QStringLiteral("(3+2) - (1+4+5)")}));
}

// Where each page puts the focus: its first field or grid while the card
// can be changed, the code on every page in view mode.
TEST_F(Articoli, EachPageFocusesItsFirstFieldOrTheCodeInViewMode)
{
    // The article is needed just for the second half, where it is loaded in view mode. The same
    // pages are tried both times, so the table gives the field for a new entry and the code is
    // expected for all of them afterwards.
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "VITE"}, {"DESC", "Vite 4x40"}});
    // A field, a grid and the code's pages.
    const std::pair<const char *, const char *> pagine[] = {
        {"dimensioni", "AE_PESOLORDO"}, {"prodotto in formula", "DBG_FORMULA"},
        {"note", "ED_NOTE_A"},          {"alternativi", "DBG_ARAL"},
        {"immagine", "ED_CODICE"},      {"dati", "ED_CODICE"}};
    auto fuoco = [this](const char *titolo) {
        int indice = -1;
        for (int i = 0; i < f->PC_PAGINE->count(); ++i)
            if (f->PC_PAGINE->tabText(i) == QLatin1String(titolo))
                indice = i;
        if (indice < 0)
            return QStringLiteral("<manca>");
        f->PC_PAGINE->setCurrentIndex(indice);
        QWidget *w = QApplication::focusWidget();
        // A grid's focus sits on its view.
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    };
    for (const bool vista : {false, true}) {
        if (vista)
            f->Carica_scheda_articolo(1, false);
        else
            f->Azzera_scheda_articolo(true);
        for (const auto &[pagina, campo] : pagine) {
            SCOPED_TRACE(std::string(pagina) + (vista ? " view" : " new"));
            EXPECT_EQ(fuoco(pagina), vista ? QStringLiteral("ED_CODICE") : QString::fromLatin1(campo));
        }
    }
}

} // namespace

// The side grids' keys: Down on the last row opens a row, Enter on an
// empty code opens the article list (nothing chosen: nothing changes) and
// does nothing else, Enter on a filled code goes to the next row; Delete
// flags a row and again restores it. The selected row is money green, a
// flagged row salmon; the tab turns red with rows. In view mode the grid
// only browses.
TEST_F(Articoli, AnOpenCellEditorKeepsThePageAndStopsTheCommands)
{
    // While a cell is being typed its value is not yet in the table, so leaving the page or saving
    // would lose or skip it. The three ways out, a click on a tab, Ctrl+Tab and the save, must all
    // be held back until the editor is closed.
    base(QStringLiteral("PRINC"), QStringLiteral("Principale"));
    int pagina = -1, altra = -1;
    for (int i = 0; i < f->PC_PAGINE->count(); ++i) {
        if (f->PC_PAGINE->tabText(i) == QLatin1String("alternativi"))
            pagina = i;
        else if (f->PC_PAGINE->tabText(i) == QLatin1String("traduzioni"))
            altra = i;
    }
    ASSERT_GE(pagina, 0);
    ASSERT_GE(altra, 0);
    f->PC_PAGINE->setCurrentIndex(pagina);
    pump();
    ui::WorkGrid *g = f->Griglia(Griglia_articolo::Alternativi);
    g->setFocus();
    // Down on an empty grid opens its first row, which is needed before any editor can be opened.
    press(g, Qt::Key_Down);
    ASSERT_EQ(g->rowCount(), 1);
    g->goToRow(0, g->columnByName(QStringLiteral("DBG_ARALCODICEALT")));
    press(g, Qt::Key_Space);
    ASSERT_TRUE(g->editorOpen());

    QTabBar *barra = f->PC_PAGINE->tabBar();
    const QPoint punto = barra->tabRect(altra).center();
    // The press and the release are sent straight to the tab bar, on the middle of the other tab.
    // They are kept in variables because the same pair is sent again at the end.
    QMouseEvent giu(QEvent::MouseButtonPress, punto, barra->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(barra, &giu);
    QMouseEvent su(QEvent::MouseButtonRelease, punto, barra->mapToGlobal(punto), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(barra, &su);
    pump();
    EXPECT_EQ(f->PC_PAGINE->currentIndex(), pagina);
    press(nullptr, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f->PC_PAGINE->currentIndex(), pagina);
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nUscire dal campo in input prima di eseguire la richiesta."));

    press(nullptr, Qt::Key_Escape); // the editor closes
    pump();
    ASSERT_FALSE(g->editorOpen());
    // The same click now changes the page. This is the proof that it was the open editor that
    // stopped it before, and not a point that missed the tab.
    QApplication::sendEvent(barra, &giu);
    QApplication::sendEvent(barra, &su);
    pump();
    EXPECT_EQ(f->PC_PAGINE->currentIndex(), altra);
}

// One grid is followed closely, with the real colours and the values that the chosen article
// brings into the row. The test after the next goes through the keys of all the grids more
// briefly.
TEST_F(Articoli, SideGridKeysColoursAndTabCaptions)
{
    aggiungi(
        QStringLiteral("ARTICOLI"),
        {{"CODICE", "ALT-1"}, {"DESC", "Alternativo"}, {"GIACENZA", "3"}, {"PREZZO_1", "12,5"}, {"COSTO_ULT", "7"}});
    base(QStringLiteral("PRINC"), QStringLiteral("Principale"));
    int pagina = -1;
    for (int i = 0; i < f->PC_PAGINE->count(); ++i)
        if (f->PC_PAGINE->tabText(i) == QLatin1String("alternativi"))
            pagina = i;
    ASSERT_GE(pagina, 0);
    f->PC_PAGINE->setCurrentIndex(pagina);
    pump();
    // Red and bold go together.
    auto rossa = [&] {
        const bool r = f->PC_PAGINE->tabBar()->tabTextColor(pagina) == QColor(Qt::red);
        EXPECT_EQ(static_cast<ui::BoldTabWidget *>(f->PC_PAGINE)->tabBold(pagina), r);
        return r;
    };
    EXPECT_FALSE(rossa());
    ui::WorkGrid *g = f->Griglia(Griglia_articolo::Alternativi);
    g->setFocus();
    press(g, Qt::Key_Down);
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_TRUE(rossa());

    press(g, Qt::Key_Return); // the list, nothing chosen: the editor stays open
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_TRUE(g->editorOpen());
    press(nullptr, Qt::Key_Escape);
    pump();
    ASSERT_FALSE(g->editorOpen());
    Table *b = g->table();
    // The work table and the grid each have their own position. The table is moved to the record
    // of the grid's current row before its fields are read, here and in the steps that follow.
    b->Go(g->currentRecNo());
    EXPECT_EQ(b->GetTrimString("CODICEALT"), QString());
    Ganci_lib().liste.articoli = [](Tabella &t, Parametri_lista_articoli &) {
        t.Go(1);
        return 1;
    };
    // With the list now giving article 1, the same key fills the row from that article:
    // description, stock and last cost. The row count stays at one, since this Enter was used up
    // by the choice.
    press(g, Qt::Key_Return);
    ASSERT_EQ(g->rowCount(), 1);
    b->Go(g->currentRecNo());
    EXPECT_EQ(b->GetTrimString("CODICEALT"), QStringLiteral("ALT-1"));
    EXPECT_EQ(b->GetTrimString("DESC"), QStringLiteral("Alternativo"));
    EXPECT_DOUBLE_EQ(b->GetDouble("GIACENZA"), 3);
    EXPECT_DOUBLE_EQ(b->GetDouble("COSTO"), 7);
    // Prices show their decimals without trailing zeros.
    const int prezzo = g->columnByName(QStringLiteral("DBG_ARALPREZZO"));
    EXPECT_EQ(g->model()->index(0, prezzo).data(Qt::DisplayRole).toString(), QStringLiteral("12,5"));
    // Only the code is typed: the rest is the alternative article's.
    for (const char *c : {"CODICEALT", "DESC", "GIACENZA", "PREZZO", "COSTO"}) {
        // The flags of the model decide whether a cell can be edited. Figures typed here would no
        // longer agree with the alternative's own card.
        const QModelIndex i = g->model()->index(0, g->columnByName(QStringLiteral("DBG_ARAL") + QLatin1String(c)));
        EXPECT_EQ(bool(i.flags() & Qt::ItemIsEditable), QLatin1String(c) == QLatin1String("CODICEALT")) << c;
    }
    press(g, Qt::Key_Return); // one row per Enter
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(g->focusedColumn(), g->columnByName(QStringLiteral("DBG_ARALCODICEALT")));

    // The colour is read from the model, as the grid's painting does. A row without a colour of
    // its own gives an invalid QColor, which is what the second row is compared with.
    auto sfondo = [&](int riga) {
        const QVariant v = g->model()->index(riga, 1).data(Qt::BackgroundRole);
        return v.isValid() ? v.value<QBrush>().color() : QColor();
    };
    g->goToRow(0, 0);
    pump();
    EXPECT_EQ(sfondo(0), QColor(192, 220, 192));
    EXPECT_EQ(sfondo(1), QColor());
    press(g, Qt::Key_Delete);
    // The current row has the selection colour, which hides the other one. The cursor has to move
    // away before the colour of a flagged row can be seen.
    g->goToRow(1, 0);
    EXPECT_EQ(sfondo(0), QColor(251, 213, 202));
    g->goToRow(0, 0);
    press(g, Qt::Key_Delete);
    b->Go(g->currentRecNo());
    EXPECT_EQ(b->GetInteger("ELIMINATO"), 0);

    // The second row was opened but never given a code. After the reload there is one row, so the
    // empty one was not stored.
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    f->TB_NEXTClick(); // ALT-1
    f->TB_NEXTClick(); // PRINC, in view mode
    ASSERT_EQ(testo(f, "ED_CODICE"), QStringLiteral("PRINC"));
    ASSERT_FALSE(f->Scheda_modificabile);
    f->PC_PAGINE->setCurrentIndex(pagina);
    pump();
    EXPECT_TRUE(rossa());
    ASSERT_EQ(g->rowCount(), 1);
    g->setFocus();
    g->goToRow(0, 0);
    // The three keys that change something are tried one after the other in view mode: Delete must
    // not flag, Down must not add a row, Space must not open the editor.
    press(g, Qt::Key_Delete);
    press(g, Qt::Key_Down);
    press(g, Qt::Key_Space);
    EXPECT_FALSE(g->editorOpen());
    EXPECT_EQ(g->rowCount(), 1);
    g->table()->Go(g->currentRecNo());
    EXPECT_EQ(g->table()->GetInteger("ELIMINATO"), 0);
}

// The key rules of every side grid, through the window: entering the page
// focuses the grid on its first row and column; Enter moves by the grid's
// rule; Space opens the editor (and the page then cannot change); Delete
// flags and restores, a flagged row opens no editor; Ctrl+Delete hides the
// row; Insert adds nothing; Down on the last row appends one, on its first
// column.
TEST_F(Articoli, EachSideGridFollowsItsKeyAndPageRules)
{
    // The account grids look their codes up, so a supplier and a customer must exist. The articles
    // and the language named in the rows do not, as those rows are written without the cell
    // checks.
    aggiungi(QStringLiteral("FORNITOR"), {{"MMCC", "40"}, {"SSSS", "12"}, {"RAG_SOC", "Utensili Rossi"}});
    aggiungi(QStringLiteral("CLIENTI"), {{"MMCC", "10"}, {"SSSS", "3"}, {"RAG_SOC", "Bar Sport"}});
    base(QStringLiteral("PRINC"), QStringLiteral("Principale"));
    // The rules are the same for all the grids but for where Enter goes and which list it opens,
    // so these are the columns of the table. An empty destination means the first column of the
    // next row.
    const struct
    {
        Griglia_articolo g;
        const char *pagina;
        std::vector<std::pair<const char *, const char *>> riga; // a complete row
        const char *da;                                          // Enter from this column ...
        const char *a;                                           // ... to this one ("": first of the next row)
        const char *lista; // the list Enter opens on that column left empty ("": none)
    } casi[] = {
        {Griglia_articolo::Alternativi, "alternativi", {{"CODICEALT", "ALT-1"}}, "CODICEALT", "", "articoli"},
        {Griglia_articolo::Componenti, "componenti", {{"CODICECOM", "COMP-1"}}, "CODICECOM", "DESC", "articoli"},
        {Griglia_articolo::Fornitori, "costi", {{"MMCC", "40"}, {"SSSS", "12"}}, "SSSS", "COSTO", "fornitori"},
        {Griglia_articolo::Confezioni, "confezioni", {{"CODICECON", "CONF-1"}}, "CODICECON", "BASE", "articoli"},
        {Griglia_articolo::Traduzioni,
         "traduzioni",
         {{"CODLIN", "EN"}, {"DESC1", "Hammer"}},
         "CODLIN",
         "DESC1",
         "lingue"},
        {Griglia_articolo::Clienti, "clienti", {{"MMCC", "10"}, {"SSSS", "3"}}, "SSSS", "PREZZO", "clienti"},
        {Griglia_articolo::Aggiuntivi, "aggiuntivi", {{"CODAGG", "AGG-1"}}, "CODAGG", "", ""},
    };
    // Each hook writes the name of its list and chooses nothing. The collected names show that the
    // right list was opened, and opened once.
    QStringList liste; // the lists opened, none chosen from
    Ganci_lib().liste.articoli = [&liste](Tabella &, Parametri_lista_articoli &) {
        liste << QStringLiteral("articoli");
        return 0;
    };
    Ganci_lib().liste.fornitori = [&liste](Tabella &) {
        liste << QStringLiteral("fornitori");
        return 0;
    };
    Ganci_lib().liste.clienti = [&liste](Tabella &) {
        liste << QStringLiteral("clienti");
        return 0;
    };
    Ganci_lib().liste.lista = [&liste](Tabella &, const Parametri_lista &) {
        liste << QStringLiteral("lingue");
        return 0;
    };
    auto indice = [this](const char *titolo) {
        for (int i = 0; i < f->PC_PAGINE->count(); ++i)
            if (f->PC_PAGINE->tabText(i) == QLatin1String(titolo))
                return i;
        return -1;
    };
    // A click on a tab the bar shows, other than the current one.
    auto clic_altra_pagina = [this] {
        // A click reaches just what is on the screen, so a tab is used when it lies wholly within
        // the bar. The result is the page clicked, or -1 when no tab qualifies, and the callers
        // check for that.
        QTabBar *barra = f->PC_PAGINE->tabBar();
        for (int i = 0; i < barra->count(); ++i)
            if (i != barra->currentIndex() && barra->isTabVisible(i) && barra->rect().contains(barra->tabRect(i))) {
                windowClick(barra, barra->tabRect(i).center());
                pump();
                return i;
            }
        return -1;
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.pagina);
        ui::WorkGrid *g = f->Griglia(c.g);
        Table *b = g->table();
        ASSERT_TRUE(b);
        // Two complete rows, put straight into the work table: with the second one Enter has
        // somewhere to go, and Down can be told apart from Enter.
        for (int n = 0; n < 2; ++n) {
            b->AppendBlank();
            for (const auto &[campo, valore] : c.riga)
                b->ReplaceString(campo, QString::fromLatin1(valore));
            b->Commit();
        }
        g->reload();
        const int pagina = indice(c.pagina);
        ASSERT_GE(pagina, 0);
        // Another page is opened first, so that choosing the grid's page is a real change. The
        // rules tested next are those of entering a page.
        const int altra = clic_altra_pagina();
        ASSERT_GE(altra, 0);
        ASSERT_EQ(f->PC_PAGINE->currentIndex(), altra);
        // Past the tab bar's visible width: chosen as the bar's arrows would.
        f->PC_PAGINE->setCurrentIndex(pagina);
        pump();
        ASSERT_EQ(g->rowCount(), 2);
        const std::vector<int> visibili = g->visibleColumnsInOrder();
        // The costs page gives the focus to the last cost.
        if (c.g == Griglia_articolo::Fornitori) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("AE_COSTO_ULT"));
            g->setFocus();
        }
        EXPECT_TRUE(g->hasFocus());
        EXPECT_EQ(g->currentIndex().row(), 0);
        EXPECT_EQ(g->focusedColumn(), visibili.front());
        auto colonna = [&](const char *campo) { return g->columnByName(g->objectName() + QLatin1String(campo)); };

        g->goToRow(0, colonna(c.da));
        windowKey(g, Qt::Key_Return);
        if (*c.a) {
            EXPECT_EQ(g->currentIndex().row(), 0);
            EXPECT_EQ(g->focusedColumn(), colonna(c.a));
        } else {
            EXPECT_EQ(g->currentIndex().row(), 1);
            EXPECT_EQ(g->focusedColumn(), visibili.front());
        }
        EXPECT_FALSE(g->editorOpen());
        EXPECT_EQ(g->rowCount(), 2);

        // Space opens the editor, the caret after the text; the page stays
        // while it is open.
        g->goToRow(0, colonna(c.da));
        windowKey(g, Qt::Key_Space);
        EXPECT_TRUE(g->editorOpen());
        // The caret is compared with the length of the trimmed text, because the editor's text may
        // be padded to the width of the field.
        EXPECT_EQ(g->editorCaret(), g->editorText().trimmed().size());
        EXPECT_GE(clic_altra_pagina(), 0);
        EXPECT_EQ(f->PC_PAGINE->currentIndex(), pagina);
        windowKey(nullptr, Qt::Key_Escape);
        pump();
        ASSERT_FALSE(g->editorOpen());

        // Delete flags, a flagged row refuses the editor, Delete restores.
        g->goToRow(0, colonna(c.da));
        g->setFocus();
        windowKey(g, Qt::Key_Delete);
        // The flag is read from the work table at the grid's current record. The row stays in the
        // grid while flagged, which is what lets the same key restore it.
        b->Go(g->currentRecNo());
        EXPECT_EQ(b->GetInteger("ELIMINATO"), 1);
        windowKey(g, Qt::Key_Space);
        EXPECT_FALSE(g->editorOpen());
        windowKey(g, Qt::Key_Delete);
        b->Go(g->currentRecNo());
        EXPECT_EQ(b->GetInteger("ELIMINATO"), 0);

        // Insert adds nothing, F10 saves nothing; Ctrl+Delete hides the row at once.
        windowKey(g, Qt::Key_Insert);
        EXPECT_EQ(g->rowCount(), 2);
        windowKey(g, Qt::Key_F10);
        // After F10 the code is still on the card and no article is loaded; a save would have
        // emptied the first.
        EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("PRINC"));
        EXPECT_FALSE(f->Record_caricato);
        windowKey(g, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(g->rowCount(), 1);
        // Ctrl+Delete removes the row from the work table at once, with no way back through the
        // Delete key. The row count falls with it, and the next step relies on a single row being
        // left.
        b->Go(1);
        EXPECT_TRUE(b->IsDeleted());

        // Down on the last row: a new row, on the first column.
        g->goToRow(0, colonna(c.da));
        windowKey(g, Qt::Key_Down);
        EXPECT_EQ(g->rowCount(), 2);
        EXPECT_EQ(g->currentIndex().row(), 1);
        EXPECT_EQ(g->focusedColumn(), visibili.front());
        windowKey(g, Qt::Key_Escape);
        EXPECT_FALSE(g->editorOpen());

        // Enter on the new row's empty key: its list and nothing else; an
        // account left unchosen goes back to the first column.
        liste.clear();
        // The row opened by Down is still empty, so Enter finds no code on the key column. This is
        // the case in which it opens the selection list instead of moving on.
        g->goToRow(1, colonna(c.da));
        windowKey(g, Qt::Key_Return);
        pump();
        // Comparing the joined names catches a second list as well as a wrong one. The additional
        // codes have no list, and there Enter adds a row instead.
        EXPECT_EQ(liste.join(QLatin1Char(',')), QString::fromLatin1(c.lista));
        if (!*c.lista) {
            EXPECT_EQ(g->rowCount(), 3); // back on the first column of the last row
        } else if (c.g == Griglia_articolo::Fornitori || c.g == Griglia_articolo::Clienti) {
            EXPECT_FALSE(g->editorOpen());
            EXPECT_EQ(g->currentIndex().row(), 1);
            EXPECT_EQ(g->focusedColumn(), visibili.front());
        } else {
            EXPECT_TRUE(g->editorOpen());
            EXPECT_EQ(g->rowCount(), 2);
            windowKey(nullptr, Qt::Key_Escape);
            pump();
        }
        EXPECT_FALSE(g->editorOpen());
    }
}

// The card is reused for one article after another, so a load has two duties: to show what is on
// disk at that moment and to leave nothing of the article before. A full article, an empty one and
// the full one again bring out both.
TEST_F(Articoli, EachLoadShowsTheArticleAsItIsOnDiskNow)
{
    aggiungi(QStringLiteral("CLIENTI"), {{"MMCC", "10"}, {"SSSS", "3"}, {"RAG_SOC", "Bar Sport"}, {"LISTINO", "3"}});
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "PIENO"}, {"DESC", "Articolo pieno"}, {"PREZZO_1", "10"}});
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "VUOTO"}, {"DESC", "Articolo vuoto"}});
    aggiungi(QStringLiteral("ARTNOTE"), {{"CODICE", "PIENO"}, {"NOTE_A", "Fragile"}});
    aggiungi(QStringLiteral("CONDVEND"), {{"ARTICOLO", "PIENO"}, {"MMCC", "10"}, {"SSSS", "3"}, {"PREZZO", "8"}});
    {
        Table a;
        a.Open(anno("ARTICOLI.DBF"));
        a.Go(1);
        a.ReplaceDate("DATAAGG", QDate(2024, 3, 5));
        a.Commit();
    }
    ui::WorkGrid *g = f->Griglia(Griglia_articolo::Clienti);
    // The same checks run at the first load and at the last. The second time they prove that
    // passing through the empty article, and the writes made meanwhile, have not disturbed the way
    // the card is filled.
    auto pieno = [&] {
        EXPECT_EQ(testo(f, "ED_DESC"), QStringLiteral("Articolo pieno"));
        EXPECT_EQ(testo(f, "AE_PREZZO_1"), QStringLiteral("10"));
        EXPECT_EQ(testo(f, "ED_NOTE_A"), QStringLiteral("Fragile"));
        EXPECT_EQ(child<ui::DateEdit>(f, "ME_DATAAGG")->displayText(), QStringLiteral("05.03.2024"));
        ASSERT_EQ(g->rowCount(), 1);
        Table *b = g->table();
        b->Go(1);
        EXPECT_EQ(b->GetTrimString("DESC"), QStringLiteral("Bar Sport"));
        EXPECT_EQ(b->GetInteger("LISTINO"), 3);
        EXPECT_DOUBLE_EQ(b->GetDouble("VARPERC"), -20); // 8 against 10
        EXPECT_EQ(stato(), QStringLiteral(" in Ricerca| Pulsante EDITA per eventuali variazioni"));
    };
    f->Carica_scheda_articolo(1, false);
    pieno();

    // The fields the next article leaves blank are blank, its grid empty.
    f->Carica_scheda_articolo(2, false);
    EXPECT_EQ(testo(f, "ED_DESC"), QStringLiteral("Articolo vuoto"));
    EXPECT_EQ(testo(f, "AE_PREZZO_1"), QString());
    EXPECT_EQ(testo(f, "ED_NOTE_A"), QString());
    // The date field is compared with its own text for "no date", because an empty date shows its
    // separators and is not an empty string.
    EXPECT_EQ(child<ui::DateEdit>(f, "ME_DATAAGG")->displayText(), ui::DateEdit::kEmpty);
    EXPECT_EQ(g->rowCount(), 0);

    // Another workstation's writes show at the next load.
    {
        // The price is changed through a table of its own while the card has the same article
        // loaded in view mode. Loading it again must go back to the file and not to a copy kept
        // from before.
        Table a;
        a.Open(anno("ARTICOLI.DBF"));
        a.Go(2);
        a.ReplaceDouble("PREZZO_1", 7.5);
        a.Commit();
    }
    aggiungi(QStringLiteral("CONDVEND"), {{"ARTICOLO", "VUOTO"}, {"MMCC", "10"}, {"SSSS", "3"}, {"PREZZO", "9"}});
    f->Carica_scheda_articolo(2, false);
    EXPECT_EQ(testo(f, "AE_PREZZO_1"), QStringLiteral("7,5"));
    ASSERT_EQ(g->rowCount(), 1);
    g->table()->Go(1);
    EXPECT_DOUBLE_EQ(g->table()->GetDouble("PREZZO"), 9);
    EXPECT_EQ(g->table()->GetTrimString("DESC"), QStringLiteral("Bar Sport"));

    f->Carica_scheda_articolo(1, false);
    pieno();
}

// The reset goes through lists of controls by kind. One control of each kind is given a value
// here, so a kind left out of the lists would show up as a value that survives.
TEST_F(Articoli, AResetBlanksEachKindOfControlItKeepsTrackOf)
{
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "VITE"}, {"DESC", "Vite 4x40"}, {"STAMPA_LIS", "S"}});
    aggiungi(QStringLiteral("ARTNOTE"), {{"CODICE", "VITE"}, {"NOTE_A", "Fragile"}});
    f->Carica_scheda_articolo(1, false);
    auto *giacenza = child<QLabel>(f, "PN_GIACENZA");
    auto *stampa = child<QComboBox>(f, "CB_STAMPA_LIS");
    auto *memo = child<ui::Memo>(f, "MZ_NOTE");
    auto *data = child<ui::DateEdit>(f, "ME_DATAAGG");
    auto *descrizione = child<ui::DescLabel>(f, "LB_D_FORNITORE_PRO");
    auto *deposito = child<QLabel>(f, "PN_DEP_1");
    auto *formula = dynamic_cast<ui::DataGrid *>(child<QTreeView>(f, "DBG_FORMULA"));
    ASSERT_TRUE(giacenza && stampa && memo && data && descrizione && deposito && formula);
    ASSERT_EQ(testo(f, "ED_DESC"), QStringLiteral("Vite 4x40"));
    ASSERT_EQ(testo(f, "ED_NOTE_A"), QStringLiteral("Fragile"));
    // The combo has to leave its first item before the reset, or finding the first item afterwards
    // would mean nothing.
    ASSERT_EQ(stampa->currentIndex(), 1);
    // These controls are filled by hand, since the article loaded gives them no value. The
    // deposit's caption is among them on purpose: it is the one that must not be emptied.
    giacenza->setText(QStringLiteral("5"));
    memo->setPlainText(QStringLiteral("Riga"));
    data->setDateText(QStringLiteral("05.03.2024"));
    descrizione->setText(QStringLiteral("Fornitore"));
    deposito->setText(QStringLiteral("Sede"));
    auto *righe_formula = dynamic_cast<ui::RowsetModel *>(formula->gridModel());
    ASSERT_NE(righe_formula, nullptr);
    // The formula grid shows rows handed to its model, not a table. Two of them are put in
    // directly, so that the reset has to empty the model itself.
    righe_formula->setRows({{1, {QStringLiteral("KIT"), QStringLiteral("Kit"), 50.0, 1.0}},
                            {2, {QStringLiteral("BOX"), QStringLiteral("Box"), 50.0, 1.0}}});
    auto *filtro = child<QToolButton>(f, "PN_FIL_07");
    filtro->setText(QStringLiteral("Giardino"));
    filtro->setChecked(true);

    // True asks for a complete new entry, the same call that base() makes before each article.
    // Everything below is checked right after it, with no event processed in between.
    f->Azzera_scheda_articolo(true);
    EXPECT_FALSE(filtro->isChecked());
    EXPECT_NE(filtro->palette().color(QPalette::Button), QColor(187, 255, 187));
    EXPECT_EQ(testo(f, "ED_CODICE"), QString());
    EXPECT_EQ(testo(f, "ED_DESC"), QString());
    EXPECT_EQ(testo(f, "ED_NOTE_A"), QString());
    EXPECT_EQ(giacenza->text(), QString());
    EXPECT_EQ(stampa->currentIndex(), 0);
    EXPECT_TRUE(memo->document()->isEmpty());
    EXPECT_EQ(data->displayText(), ui::DateEdit::kEmpty);
    EXPECT_EQ(descrizione->text(), QString());
    EXPECT_EQ(righe_formula->rowCount(), 0);
    // The depot captions read at the opening stay.
    EXPECT_EQ(deposito->text(), QStringLiteral("Sede"));

    // The next load fills the same controls again.
    f->Carica_scheda_articolo(1, false);
    EXPECT_EQ(testo(f, "ED_DESC"), QStringLiteral("Vite 4x40"));
    EXPECT_EQ(testo(f, "ED_NOTE_A"), QStringLiteral("Fragile"));
    EXPECT_EQ(stampa->currentIndex(), 1);
}

// The lettered lists show the stored letter's place in their coding; a
// blank or unknown letter leaves the list without an item.
TEST_F(Articoli, LetteredListsShowNoItemForABlankOrUnknownLetter)
{
    // A row holds the two letters stored in the record and the items they must lead to. In this
    // coding "S" is item 1 of the printing list and "L" item 2 of the other; the "n" shows that a
    // small letter is read like a capital one.
    struct Caso
    {
        const char *stampa, *considera;
        int voce_stampa, voce_considera;
    };
    const Caso casi[] = {
        {"S", "L", 1, 2},
        {"n", "S", 0, 1},
        {"", "", -1, -1},
        {"X", "Q", -1, -1},
    };
    // The place of the row in the array is found by subtracting the addresses, which works because
    // the loop takes the rows by reference. It makes the codes V0 to V3, and the same number plus
    // one is the record to load.
    for (const Caso &c : casi)
        aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", QStringLiteral("V%1").arg(&c - casi)},
                                              {"STAMPA_LIS", QString::fromLatin1(c.stampa)},
                                              {"CONSIDERA", QString::fromLatin1(c.considera)}});
    for (const Caso &c : casi) {
        f->Carica_scheda_articolo(uint32_t(&c - casi) + 1, false);
        SCOPED_TRACE(std::string(c.stampa) + "/" + c.considera);
        EXPECT_EQ(child<QComboBox>(f, "CB_STAMPA_LIS")->currentIndex(), c.voce_stampa);
        EXPECT_EQ(child<QComboBox>(f, "CB_CONSIDERA")->currentIndex(), c.voce_considera);
    }
}

// Keys typed while the side grids are filled are lost, not delivered after
// the load.
TEST_F(Articoli, KeysTypedWhileTheSideRowsLoadAreLost)
{
    // The side row matters: it is while such rows are read into the grids that waiting keys are
    // thrown away.
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "VITE"}, {"DESC", "Vite 4x40"}});
    aggiungi(QStringLiteral("ARTALT"), {{"ARTICOLO", "VITE"}, {"CODICEALT", "BULLONE"}});
    QLineEdit battuta;
    battuta.show();
    // The event is posted and not sent, so it waits in the queue as a key pressed during the load
    // would. Qt takes ownership of a posted event and deletes it.
    QCoreApplication::postEvent(&battuta,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    f->Carica_scheda_articolo(1, false);
    // If the key were still in the queue it would be delivered here and the letter would appear in
    // the field.
    QCoreApplication::processEvents();
    EXPECT_EQ(battuta.text(), QString());
    EXPECT_EQ(f->Griglia(Griglia_articolo::Alternativi)->rowCount(), 1);
}

// Tab and Enter run from the header into the page shown and on through its
// fields, past the tab bar, its arrows and the page's scroll area;
// Shift+Tab comes back to the description.
TEST_F(Articoli, TabAndEnterRunFromTheHeaderIntoThePage)
{
    // The lists give the fields in the order in which the focus must pass through them. Tab and
    // Enter are run over the same lists, so the two keys cannot drift apart.
    const std::vector<const char *> dati = {"ED_CODICE",     "ED_DESC",       "ED_UNITA_MISU",
                                            "ED_COD_ART_FO", "ED_CODICESTAM", "AE_MMCC_FORAB"};
    const std::vector<const char *> classificazione = {"ED_DESC", "ED_STATUS", "ED_STATUSA", "ED_STATUSB"};
    const struct
    {
        const char *pagina;
        int tasto;
        Qt::KeyboardModifiers modificatori;
        std::vector<const char *> giro; // from the first, each key moves to the next
    } casi[] = {
        {"dati", Qt::Key_Tab, Qt::NoModifier, dati},
        {"dati", Qt::Key_Return, Qt::NoModifier, dati},
        {"classificazione", Qt::Key_Tab, Qt::NoModifier, classificazione},
        {"classificazione", Qt::Key_Return, Qt::NoModifier, classificazione},
        {"dati", Qt::Key_Backtab, Qt::ShiftModifier, {"ED_UNITA_MISU", "ED_DESC", "ED_CODICE"}},
        {"classificazione", Qt::Key_Backtab, Qt::ShiftModifier, {"ED_STATUS", "ED_DESC"}},
    };
    // The tabs do not fit: the bar shows its arrows.
    f->resize(700, f->height());
    pump();
    bool frecce = false;
    for (QToolButton *b : f->PC_PAGINE->tabBar()->findChildren<QToolButton *>())
        frecce = frecce || b->isVisible();
    // If the arrows were not visible, the test would pass without having met the case it was
    // written for.
    ASSERT_TRUE(frecce);
    for (const auto &c : casi) {
        f->Azzera_scheda_articolo(true);
        int pagina = -1;
        for (int i = 0; i < f->PC_PAGINE->count(); ++i)
            if (f->PC_PAGINE->tabText(i) == QLatin1String(c.pagina))
                pagina = i;
        ASSERT_GE(pagina, 0) << c.pagina;
        f->PC_PAGINE->setCurrentIndex(pagina);
        // The number of keys is one less than the number of fields, because the first field is the
        // starting point. The names met on the way are compared with the whole list, so a failure
        // shows where the path left it.
        EXPECT_EQ(giro_fuoco(f, c.giro.front(), c.giro.size() - 1, c.tasto, c.modificatori),
                  std::vector<std::string>(c.giro.begin(), c.giro.end()))
            << c.pagina << " key " << c.tasto;
    }
}

// The pages come in their order, the lots and the web filters last; on a
// narrow card the last page shown scrolls into sight though the pages
// after it are hidden.
TEST_F(Articoli, ThePagesComeInTheirOrder)
{
    // Hidden pages are part of the list too, because the tab widget counts them. This is why the
    // filters page can be found here although its option is off.
    QStringList pagine;
    for (int i = 0; i < f->PC_PAGINE->count(); ++i)
        pagine << f->PC_PAGINE->tabText(i);
    EXPECT_EQ(pagine, (QStringList{"dati",
                                   "progressivi",
                                   "listini",
                                   "costi",
                                   "classificazione",
                                   "depositi",
                                   "colori",
                                   "taglie",
                                   "dimensioni",
                                   "note",
                                   "clienti",
                                   "aggiuntivi",
                                   "alternativi",
                                   "traduzioni",
                                   "immagine",
                                   "componenti",
                                   "produzione",
                                   "confezioni",
                                   "prodotto in formula",
                                   "codici EAN variati",
                                   " lotti ",
                                   "filtri"}));
    QTabBar *barra = f->PC_PAGINE->tabBar();
    ASSERT_FALSE(f->PC_PAGINE->isTabVisible(pagine.indexOf(QStringLiteral("filtri"))));
    f->resize(700, f->height());
    pump();
    // The last visible page is searched for, as it is not the last of the widget. Hidden tabs
    // after it must not confuse the scrolling of the bar.
    int ultima = -1;
    for (int i = 0; i < f->PC_PAGINE->count(); ++i)
        if (f->PC_PAGINE->isTabVisible(i))
            ultima = i;
    ASSERT_GE(ultima, 0);
    f->PC_PAGINE->setCurrentIndex(ultima);
    pump();
    EXPECT_EQ(f->PC_PAGINE->currentWidget(), f->PC_PAGINE->widget(ultima));
    const QRect r = barra->tabRect(ultima);
    // It is enough that a part of the tab lies within the bar. How much of it is visible depends
    // on fonts and style.
    EXPECT_TRUE(barra->rect().intersects(r)) << r.x() << " " << barra->width();
}

// The connection to the other shops is switched by a button that changes both its caption and its
// colour. Reading the stock of an unreachable shop must end with a message and give the status bar
// its text back.
TEST_F(Articoli, TheOtherShopsSwitchAndReadingKeepTheStatus)
{
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/ORDINIWEB.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The file names a port on which no server is expected to answer, so the attempt to connect
    // fails at once and the test needs no network.
    ini.write("[DATI]\nNEGOZIO=2\nSERVER=127.0.0.1\nPORT=1\n");
    ini.close();
    // The settings of the web orders are kept between uses. They are dropped before the card
    // opens, so that the file just written is the one read, and dropped again at the end so that
    // the following tests do not find them.
    Chiudi_ordini_web();
    f->close();
    apri();
    auto *att = child<QToolButton>(f, "PN_ATTNEG");
    ASSERT_TRUE(att);
    const QColor giallo(255, 255, 0), lime(0, 255, 0);
    // The first caption is in small letters, the one after switching off in capitals. Both mean
    // the same state and have the same colour, so the colour is the surer sign.
    EXPECT_EQ(att->text(), QStringLiteral("disattivo"));
    EXPECT_EQ(att->palette().color(QPalette::Button), giallo);
    windowClick(att);
    EXPECT_EQ(att->text(), QStringLiteral("ATTIVO"));
    EXPECT_EQ(att->palette().color(QPalette::Button), lime);
    windowClick(att);
    EXPECT_EQ(att->text(), QStringLiteral("DISATTIVO"));
    EXPECT_EQ(att->palette().color(QPalette::Button), giallo);
    auto *tra = child<QWidget>(f, "PN_TRA_NEG_GIA");
    ASSERT_TRUE(tra);
    EXPECT_TRUE(tra->isVisibleTo(f));
    QStringList voci;
    for (auto *b : tra->findChildren<QToolButton *>())
        voci << b->text();
    EXPECT_EQ(voci, (QStringList{QStringLiteral("Trasferimento"), QStringLiteral("Giacenze")}));

    // An unreachable server: its message, and panel 1 as it was.
    f->SB_INFO->setPanelText(1, QStringLiteral(" prima"));
    scrivi(f, "ED_CODICE", QStringLiteral("X1"));
    f->VE_GiagenzaNEG();
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nERRORE DI COLLEGAMENTO AL SERVER.")))
        << ultimo().toStdString();
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" prima"));
    Chiudi_ordini_web();
}

namespace {

// Enter leaves the pages for the code where the card says so: on the last
// field of a page, on the description of an article in view mode; the price
// update date goes to the first price; F6 in new entry opens the article list.
TEST_F(Articoli, EnterReturnsToTheCodeAndF6InNewEntryOpensTheList)
{
    // Two articles, because the last part moves from the first to the next with F6. Until then the
    // card is used mostly for new entry, where they play no part.
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "A1"}, {"DESC", "Uno"}});
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "A2"}, {"DESC", "Due"}});
    auto pagina = [this](const char *titolo) {
        for (int i = 0; i < f->PC_PAGINE->count(); ++i)
            if (f->PC_PAGINE->tabText(i) == QLatin1String(titolo))
                f->PC_PAGINE->setCurrentIndex(i);
        pump();
    };
    // The page that holds the control.
    auto pagina_di = [this](QWidget *w) {
        for (int i = 0; i < f->PC_PAGINE->count(); ++i)
            if (f->PC_PAGINE->widget(i)->isAncestorOf(w)) {
                f->PC_PAGINE->setCurrentIndex(i);
                pump();
                return f->PC_PAGINE->tabText(i);
            }
        return QString();
    };
    // The field must really have the focus before the key is sent. When it cannot take it, for
    // instance because its panel is disabled, a text of its own is returned, so this is not
    // mistaken for a wrong destination.
    auto invio = [](QWidget *w, int tasto = Qt::Key_Return) {
        focusOn(w);
        if (QApplication::focusWidget() != w)
            return QStringLiteral("<no focus>");
        windowKey(w, tasto);
        pump();
        QWidget *dopo = QApplication::focusWidget();
        return dopo ? dopo->objectName() : QString();
    };
    // The last field of each page, and the update date.
    const std::pair<const char *, const char *> ultimi[] = {
        {"ED_CODICESUC", "ED_CODICE"},  {"AE_ROTAZIONE", "ED_CODICE"}, {"AE_IMPE_PROD", "ED_CODICE"},
        {"AE_RICARICO30", "ED_CODICE"}, {"AE_COSTO_ALT", "ED_CODICE"}, {"CB_ATTMAGCLI", "ED_CODICE"},
        {"AE_QTA32", "ED_CODICE"},      {"AE_COLORE32", "ED_CODICE"},  {"AE_TAGLIA32", "ED_CODICE"},
        {"AE_QTAXCONF", "ED_CODICE"},   {"ED_NOTE_G", "ED_CODICE"},    {"ED_NUMEROCEE", "ED_CODICE"},
        {"AE_FATTORE", "ED_CODICE"},    {"ME_DATAAGG", "AE_PREZZO_1"},
    };
    // Every panel open (the administrator's total enabling), so each field can take the focus.
    const Impostazioni_password salvate = Password_capo(area->home);
    // The window is answered with steps prepared beforehand, as in the other password tests. The
    // total enabling is used because the loop below resets the card for each field and the
    // momentary one would not last.
    driveModal({[](QWidget *m) {
        auto *e = child<QLineEdit>(m, "ED_PSW");
        e->setFocus();
        type(e, QStringLiteral("CAPO"));
        press(e, Qt::Key_Return);
    }});
    f->Abilitazione(true);
    // The settings can go back at once, since the enabling is now a state of the card and the
    // password is not asked again.
    Impostazioni_password_correnti() = salvate;
    ASSERT_TRUE(f->Abilitazione_totale);
    showActive(f); // back from the password window
    for (const auto &[campo, dopo] : ultimi) {
        // Each field starts from a clean card. Text left by the previous step could otherwise
        // start a lookup on leaving the field and move the focus.
        f->Azzera_scheda_articolo(true);
        QWidget *w = child<QWidget>(f, campo);
        ASSERT_TRUE(w) << campo;
        const QString p = pagina_di(w);
        ASSERT_TRUE(w->isEnabled() && w->isVisibleTo(f)) << campo;
        const QString arrivo = invio(w);
        if (QLatin1String(campo) == QLatin1String("AE_IMPE_PROD"))
            EXPECT_NE(arrivo, QStringLiteral("ED_CODICE")); // the other progressives follow
        else
            EXPECT_EQ(arrivo, QString::fromLatin1(dopo)) << p.toStdString() << " " << campo;
    }
    // Tab without Shift is Enter here.
    pagina("dimensioni");
    EXPECT_EQ(invio(child<QWidget>(f, "AE_QTAXCONF"), Qt::Key_Tab), QStringLiteral("ED_CODICE"));

    // Enter on the description: the page's first field, the code where the
    // page has none.
    const std::pair<const char *, const char *> primi[] = {
        {"dati", "ED_UNITA_MISU"},    {"classificazione", "ED_STATUS"}, {"note", "ED_NOTE_A"},
        {"componenti", "AE_FATTORE"}, {"alternativi", "ED_CODICE"},     {"immagine", "ED_CODICE"},
    };
    for (const auto &[p, primo] : primi) {
        f->Azzera_scheda_articolo(true);
        pagina(p);
        EXPECT_EQ(invio(child<QWidget>(f, "ED_DESC")), QString::fromLatin1(primo)) << p;
    }
    // View mode: Enter on the description goes back to the code.
    f->Carica_scheda_articolo(1, false);
    pagina("dati");
    ASSERT_FALSE(f->Scheda_modificabile);
    EXPECT_EQ(invio(child<QWidget>(f, "ED_DESC")), QStringLiteral("ED_CODICE"));

    int liste = 0;
    Ganci_lib().liste.articoli = [&liste](Tabella &, Parametri_lista_articoli &) {
        ++liste;
        return 0;
    };
    // Loaded: F6 moves to the next article.
    windowKey(child<QWidget>(f, "ED_CODICE"), Qt::Key_F6);
    pump();
    // The record number tells that F6 moved on, and the counter that no list was opened. With an
    // empty card the same key has no next article and opens the list, which the last lines check.
    EXPECT_EQ(f->Record_corrente, 2u);
    EXPECT_EQ(liste, 0);
    // New entry: F6 opens the article list instead.
    f->Azzera_scheda_articolo(true);
    focusOn(child<QWidget>(f, "ED_CODICE"));
    windowKey(QApplication::focusWidget(), Qt::Key_F6);
    pump();
    EXPECT_EQ(liste, 1);
    EXPECT_FALSE(f->Record_caricato);
}

// A date left completed when short, emptied with the message when wrong
// (the focus stays on it).
TEST_F(Articoli, ADateFieldIsCompletedOrEmptiedWhenLeft)
{
    // Leaving the field is where a date is judged: two digits of the year are completed in
    // silence, while a date that does not exist is refused with one message and emptied. The
    // number of messages is compared because the first case must give none.
    f->Azzera_scheda_articolo(true);
    auto *d = child<ui::DateEdit>(f, "ME_DATAAGG");
    ASSERT_TRUE(d);
    const int prima = int(messaggi().size());
    f->enterEdit(d);
    d->setDateText(QStringLiteral("01.02.24"));
    f->exitEdit(d);
    EXPECT_EQ(d->dateText(), QStringLiteral("01.02.2024"));
    EXPECT_EQ(int(messaggi().size()), prima);
    f->enterEdit(d);
    d->setDateText(QStringLiteral("31.02.2024"));
    f->exitEdit(d);
    EXPECT_EQ(d->dateText(), ui::DateEdit::kEmpty);
    EXPECT_EQ(int(messaggi().size()), prima + 1);
}

// The save's price-list and sale checks, in their order: the base list above
// a list of LISMAG asks (a list at 0 is skipped without LISZERO), then the
// VAT code and the amount per point the receipts need, then the agent
// commissions ATTCHPRO asks for.
TEST_F(Articoli, TheListAndSaleChecksStopTheSaveWhereTheSettingsSay)
{
    {
        // The options are written with the card closed afterwards and opened again, so the base
        // list and the lists to compare are in force from the first save. The base is list 1,
        // compared with lists 2 and 3.
        const QString cartella = QString::fromStdString((area->home / "CONTROLLI").string());
        QDir().mkpath(cartella);
        QFile ini(QDir(cartella).filePath(QStringLiteral("M_GESART.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[IMPOSTAZIONI]\r\nLISBASE=1\r\nLISMAG=02|03\r\nLISZERO=0\r\n");
    }
    f->close();
    apri();
    auto fuoco = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    auto &prompts = servizi.prompts;
    base(QStringLiteral("B1"), QStringLiteral("Bulloni"));
    scrivi(f, "AE_PREZZO_1", QStringLiteral("10"));
    // List 3 at 8 is below the base of 10, so it asks. List 2 is left empty, and with LISZERO at 0
    // an empty list is passed over and not taken as a price of zero.
    scrivi(f, "AE_PREZZO_3", QStringLiteral("8"));
    prompts.answers.push_back(ui::IDNO);
    EXPECT_FALSE(f->TB_CONFClick());
    ASSERT_FALSE(prompts.calls.empty());
    EXPECT_EQ(prompts.calls.back().text, QStringLiteral("ATTENZIONE !\n\nListino base : 10,00\nListino n° 3 : 8,00\n\n"
                                                        "Listino base superiore. Accetti comunque ?"));
    EXPECT_EQ(prompts.calls.back().caption, QStringLiteral(" Verifica Listini "));
    EXPECT_EQ(prompts.calls.back().flags & 0xFFF, 292); // Yes/No, question, No preset
    // After No the focus is on the list that caused the question and not on the base list.
    EXPECT_EQ(fuoco(), QStringLiteral("AE_PREZZO_3"));
    int domande = 0;
    // All the questions of the save are gone through, since the last one alone would not show
    // whether list 2 had asked before list 3.
    for (const auto &c : prompts.calls)
        domande += c.text.contains(QStringLiteral("Listino base superiore"));
    EXPECT_EQ(domande, 1); // list 2 at 0 asks nothing

    // The sale settings: each stop with its message and field; the base list accepted each time.
    const struct
    {
        const char *t_scontri, *attchpro;
        std::vector<std::pair<const char *, const char *>> campi;
        const char *messaggio, *campo;
    } casi[] = {
        {"se", "", {}, "ATTENZIONE ! Inserire il Codice Iva", "ED_ALIQUOTA"},
        {"SE PE", "", {{"ED_ALIQUOTA", "22"}}, "ATTENZIONE ! Specificare l'importo per punto", "AE_IMPPUNTO"},
        {"", "s", {}, "ATTENZIONE ! Inserire la % Provvigione Agente", "AE_PROVVI_AGE"},
        // List 2 lacks a commission but has no price; list 4 has a price.
        {"",
         "L",
         {{"AE_PROV_1", "5"}, {"AE_PROV_3", "5"}, {"AE_PREZZO_4", "12"}},
         "ATTENZIONE ! Inserire la % Provvigione Agente sul Listino n° 4",
         "AE_PROV_4"},
        {"", "F", {}, "ATTENZIONE ! Inserire la Fascia Provvigione Agente sul Listino n° 1", "CB_FASCIA1"},
    };
    for (const auto &c : casi) {
        magazzino([&c](Table &t) {
            t.ReplaceString("T_SCONTRI", QString::fromLatin1(c.t_scontri));
            t.ReplaceString("ATTCHPRO", QString::fromLatin1(c.attchpro));
        });
        base(QStringLiteral("B1"), QStringLiteral("Bulloni"));
        scrivi(f, "AE_PREZZO_1", QStringLiteral("10"));
        scrivi(f, "AE_PREZZO_3", QStringLiteral("8"));
        for (const auto &[campo, valore] : c.campi)
            scrivi(f, campo, QString::fromLatin1(valore));
        // Prices 10 and 8 are used in each row, so the question about the base list comes first
        // each time and has to be answered with Yes before the check under test is reached.
        prompts.answers.push_back(ui::IDYES);
        EXPECT_FALSE(f->TB_CONFClick()) << c.messaggio;
        EXPECT_EQ(ultimo(), QString::fromUtf8(c.messaggio));
        EXPECT_EQ(fuoco(), QString::fromLatin1(c.campo)) << c.messaggio;
    }
    // Nothing was written; with every setting met the article is saved.
    magazzino([](Table &t) {
        t.ReplaceString("T_SCONTRI", QString());
        t.ReplaceString("ATTCHPRO", QString());
    });
    base(QStringLiteral("B1"), QStringLiteral("Bulloni"));
    scrivi(f, "AE_PREZZO_1", QStringLiteral("10"));
    scrivi(f, "AE_PREZZO_3", QStringLiteral("8"));
    prompts.answers.push_back(ui::IDYES);
    EXPECT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table a;
    a.Open(anno("ARTICOLI.DBF"));
    // One record at the end: none of the refused saves before it had written the article, and the
    // code was still free.
    ASSERT_EQ(a.RecCount(), 1u);
    a.Go(1);
    EXPECT_EQ(a.GetTrimString("CODICE"), QStringLiteral("B1"));
}

// A deletion marks the article's own rows of every side table and its
// companion records, and nothing of another article: a formula that uses the
// article as a component keeps its row.
TEST_F(Articoli, ADeletionTakesTheArticlesOwnRowsOnly)
{
    // Two articles get the same set of rows in every table, and just the first is deleted. The
    // second shows that each table is searched by the right field, since a wrong one would take
    // its rows too or leave those of the first.
    for (const char *codice : {"X1", "Y1"}) {
        const QString c = QString::fromLatin1(codice);
        aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", c}, {"DESC", QStringLiteral("Articolo ") + c}});
        aggiungi(QStringLiteral("ARTALT"), {{"ARTICOLO", c}, {"CODICEALT", QStringLiteral("ALT")}});
        aggiungi(QStringLiteral("ARTCON"), {{"ARTICOLO", c}});
        aggiungi(QStringLiteral("ARTCOM"), {{"CODICEPRO", c}, {"CODICECOM", QStringLiteral("COMP")}, {"QTACOM", "1"}});
        aggiungi(QStringLiteral("FORNALT"), {{"ARTICOLO", c}, {"MMCC", "40"}, {"SSSS", "1"}});
        aggiungi(QStringLiteral("ARTTRA"), {{"ARTICOLO", c}, {"CODLIN", QStringLiteral("EN")}});
        aggiungi(QStringLiteral("CONDVEND"), {{"MMCC", "10"}, {"SSSS", "1"}, {"ARTICOLO", c}});
        aggiungi(QStringLiteral("ARTAGG"), {{"CODICE", c}, {"CODAGG", QStringLiteral("AGG") + c}});
        aggiungi(QStringLiteral("DEPOSITI"), {{"TIPO", QStringLiteral("A")}, {"CODICE", c}});
        for (const char *t : {"LISTINI", "ARTNOTE", "ARTDBASE", "ARTFIL"})
            aggiungi(QString::fromLatin1(t), {{"CODICE", c}});
    }
    // Y1's formula uses X1.
    aggiungi(QStringLiteral("ARTCOM"), {{"CODICEPRO", "Y1"}, {"CODICECOM", "X1"}, {"QTACOM", "1"}});

    // Loaded straight for change, the article can be deleted without the step through " Edita".
    // One question is asked, for which the answer is queued.
    f->Carica_scheda_articolo(1, true);
    ASSERT_TRUE(f->Scheda_modificabile);
    servizi.prompts.answers.push_back(ui::IDYES);
    ASSERT_TRUE(f->TB_DELClick()) << ultimo().toStdString();
    EXPECT_FALSE(f->Record_caricato);

    // Per table: the field naming the article, and how many live rows name each.
    auto vivi = [](const char *nome, const char *campo, const char *codice) {
        // The table is opened by name through the program's own function, which finds the folder
        // it lies in; some of these tables belong to the year and some to the firm.
        Tabella t(QString::fromLatin1(nome));
        Tabella tabm2(QStringLiteral("TABM2"));
        // A table that cannot be opened gives -1, which equals none of the expected counts. It can
        // therefore not pass for a table without rows.
        if (!Apri_archivi(false, {&t}, {}, tabm2, true))
            return -1;
        int n = 0;
        // The walk goes by record number and asks each record whether it is deleted, so the result
        // does not depend on an index or on whether deleted records are hidden.
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            n += !t.IsDeleted() && t.GetTrimString(campo) == QLatin1String(codice);
        }
        return n;
    };
    const std::pair<const char *, const char *> tabelle[] = {
        {"ARTICOLI", "CODICE"},  {"ARTALT", "ARTICOLO"}, {"ARTCON", "ARTICOLO"},   {"ARTCOM", "CODICEPRO"},
        {"FORNALT", "ARTICOLO"}, {"ARTTRA", "ARTICOLO"}, {"CONDVEND", "ARTICOLO"}, {"ARTAGG", "CODICE"},
        {"DEPOSITI", "CODICE"},  {"LISTINI", "CODICE"},  {"ARTNOTE", "CODICE"},    {"ARTDBASE", "CODICE"},
        {"ARTFIL", "CODICE"},
    };
    for (const auto &[file, campo] : tabelle) {
        EXPECT_EQ(vivi(file, campo, "X1"), 0) << file;
        // Y1 has two product rows in ARTCOM: its own component and X1.
        EXPECT_EQ(vivi(file, campo, "Y1"), QLatin1String(file) == QLatin1String("ARTCOM") ? 2 : 1) << file;
    }
    // The row is looked for by its component and not by its product. This is the one place where
    // the deleted code may still be found.
    EXPECT_EQ(vivi("ARTCOM", "CODICECOM", "X1"), 1); // Y1's formula keeps its component
}

// The fixed code length is the one the card found at its last reset: a
// setting changed meanwhile counts from the next new entry.
TEST_F(Articoli, TheFixedCodeLengthIsTheOneOfTheLastReset)
{
    // The card is reset while the setting is still without a length, and the length is written
    // afterwards. The first save must go by what the card read at the reset, so a two-character
    // code is accepted.
    f->Azzera_scheda_articolo(true);
    scrivi(f, "ED_CODICE", QStringLiteral("A1"));
    scrivi(f, "ED_DESC", QStringLiteral("Uno"));
    magazzino([](Table &t) { t.ReplaceDouble("IMPMANODO", 6); });
    EXPECT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // base() resets the card, which now reads the length of 6. The same kind of code that has just
    // been saved is refused.
    base(QStringLiteral("A2"), QStringLiteral("Due"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! La lunghezza del codice è errata. (Lunghezza = 6 caratteri)"));
}

} // namespace
