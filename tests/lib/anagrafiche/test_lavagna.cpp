// Boards: lines of a document put on a board and taken back through
// _LAVDET. The board choice and the selection form are scripted users.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/anagrafiche/lavagna.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/ganci.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/ganci_prova.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <functional>

using namespace vorn;
using namespace vorn::test;

namespace {

// Runs Esporta_lavagna and Apri_lista_lavagna on real tables in a test work area, with hooks
// standing in for the user. For an export, crea_righe and riga build the document, esporta runs it
// and sulla_lavagna reads the board back from LAVADET. For an import, metti fills the board,
// importa copies its lines into _LAVDET and lavdet reads the copy. The fixture's scelta, segna and
// esc decide what the user does, scelte and forme count how often the user was asked, and messaggi
// gives the texts shown.
struct Riga_lavagna
{
    QString codice, articolo, desc, um, iva, tipo, tipomov, note;
    double qta = 0, prezzo = 0, importo = 0, sconto1 = 0, sconto2 = 0, sconto3 = 0;
    uint32_t record = 0;
};

// Counts the two calls separately, so a test can check that an export detaches the source once and
// attaches it again once.
class Sorgente_contata : public Sorgente_dati
{
public:
    void Stacca() override { ++staccata; }
    void Riattacca() override { ++riattaccata; }
    int staccata = 0, riattaccata = 0;
};

// Replaces the window shown while a record is locked elsewhere. Attendi runs the test's callback
// instead of waiting: true means the user gives up, false means the lock is tried again.
class Finestra_scriptata : public Finestra_blocco
{
public:
    explicit Finestra_scriptata(std::function<bool()> attendi) : m_attendi(std::move(attendi)) {}
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override { return m_attendi(); }

private:
    std::function<bool()> m_attendi;
};

class Lavagne : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The board list: the board whose code is in scelta, Esc when empty.
        Ganci_lib().liste.lista = [this](Tabella &t, const Parametri_lista &) {
            // Counted before the Esc check, so a list that was opened and cancelled counts as
            // well.
            ++scelte;
            if (scelta.isEmpty())
                return 0;
            // Seek works on the active index, so the order is set first. The code is padded to
            // five characters to match the key, "A1" becoming "A1" plus three spaces, and the
            // answer is a record number, with 0 for no choice.
            t.SetOrder(1);
            return t.Seek(scelta.leftJustified(5)) ? int(t.RecNo()) : 0;
        };
        // The selection form: marks the rows the test asks for, then F9
        // (or Esc when esc is set).
        Ganci_lib().liste.lavagna = [this](Parametri_lista_lavagna &p) {
            ++forme;
            descrizione_forma = p.descrizione;
            Tabella &t = *p.tabella;
            for (t.GoTop(); !t.Eof(); t.Skip(1)) {
                // The marks go straight into the work table the importer passed in, and
                // selezionati must agree with them because it is how the form reports the number
                // chosen.
                if (segna(t)) {
                    t.ReplaceDouble("SELEZIONA", 1);
                    t.Commit();
                    ++p.selezionati;
                }
            }
            // Rows are marked and counted even when esc is set, so a test with Esc shows that
            // leaving wins over marks already made.
            p.abbandona = esc;
        };
        Tabella lavagne;
        apriTabella(lavagne, QStringLiteral("LAVAGNA"));
        aggiungi(lavagne, {{"CODICE", "A1"}, {"DESCRIZION", "Banco vendita"}});
        aggiungi(lavagne, {{"CODICE", "B2"}, {"DESCRIZION", "Vuota"}});
        aggiungi(lavagne, {{"CODICE", "XX"}, {"DESCRIZION", "Permanente"}});
    }
    void TearDown() override { righe.Close(); }

    // A document's line work table in Area_comune_2; ordini adds QTAORD and
    // SCONTOLIST, ridotta leaves out every field a line may lack.
    void crea_righe(bool ridotta = false)
    {
        // The four lists run in parallel, entry i of each describing one column. A field added to
        // nomi needs its type, width and decimals at the same position; the full table has 5 + 9 =
        // 14 columns.
        QStringList nomi{"TIPO", "ARTICOLO", "DESC", "SELEZIONA", "QTA"};
        std::vector<char> tipi{'C', 'C', 'C', 'N', 'N'};
        std::vector<int> larghezze{1, 20, 90, 1, 13}, decimali{0, 0, 0, 0, 3};
        if (!ridotta) {
            nomi << "QTAORD"
                 << "UM"
                 << "IVA"
                 << "NOTE"
                 << "PREZZO"
                 << "IMPORTO"
                 << "SCONTO1"
                 << "SCONTO2"
                 << "SCONTOLIST";
            tipi.insert(tipi.end(), {'N', 'C', 'C', 'C', 'N', 'N', 'N', 'N', 'N'});
            larghezze.insert(larghezze.end(), {13, 2, 4, 30, 15, 15, 5, 5, 5});
            decimali.insert(decimali.end(), {3, 0, 0, 0, 4, 2, 2, 2, 2});
        }
        ASSERT_TRUE(Crea_tabella_lavoro(righe, {.cartella = Sessione_corrente().Area_comune_2,
                                                .file = "_RIGHE.DBF",
                                                .nomi = nomi,
                                                .tipi = tipi,
                                                .larghezze = larghezze,
                                                .decimali = decimali}));
        ASSERT_TRUE(Apri_file_tabella(righe, true, "_RIGHE.DBF", QString(), Sessione_corrente().Area_comune_2, true));
    }
    // Writes the optional fields too, so it needs the table from crea_righe() without ridotta. QTA
    // and QTAORD are separate arguments so that a test can tell which one reached the board.
    // Returns the record number.
    uint32_t riga(const char *articolo, int seleziona, double qta, double qtaord = 0, const char *note = "")
    {
        return aggiungi(righe, {{"TIPO", "A"},
                                {"ARTICOLO", articolo},
                                {"DESC", QStringLiteral("Descrizione ") + articolo},
                                {"SELEZIONA", seleziona},
                                {"QTA", qta},
                                {"QTAORD", qtaord},
                                {"UM", "PZ"},
                                {"IVA", "22"},
                                {"NOTE", note},
                                {"PREZZO", 12.3456},
                                {"IMPORTO", 24.69},
                                {"SCONTO1", 10},
                                {"SCONTO2", 5},
                                {"SCONTOLIST", 7.5}});
    }
    bool esporta(const QString &tipo, const QString &nota = {}, bool tutte = false, Sorgente_dati *sorgente = nullptr,
                 ui::StatusBar *barra = nullptr)
    {
        // The tables are handed over unopened. The export opens what it needs, and LAVADET must be
        // closed again on every way out, which is checked after each call.
        Tabella catalogo(QStringLiteral("TABM2"));
        Tabella lavadet(QStringLiteral("LAVADET"));
        Avanzamento_barra avanzamento(barra);
        const bool r = Esporta_lavagna({.catalogo = &catalogo,
                                        .lavadet = &lavadet,
                                        .righe = &righe,
                                        .tipo = tipo,
                                        .nota = nota,
                                        .tutte = tutte,
                                        .sorgente = sorgente,
                                        .avanzamento = &avanzamento});
        EXPECT_FALSE(lavadet.IsOpen());
        return r;
    }
    bool importa(const QString &codice = {}, ui::StatusBar *barra = nullptr)
    {
        // As in esporta, the tables start unopened. The work table must also be released on
        // return, since the caller opens _LAVDET by itself afterwards, as lavdet does.
        Tabella catalogo(QStringLiteral("TABM2"));
        Tabella lavadet(QStringLiteral("LAVADET"));
        Tabella lavoro(QStringLiteral("_LAVDET"));
        Avanzamento_barra avanzamento(barra);
        const bool r = Apri_lista_lavagna({.catalogo = &catalogo,
                                           .lavadet = &lavadet,
                                           .lavoro = &lavoro,
                                           .codice = codice,
                                           .avanzamento = &avanzamento});
        EXPECT_FALSE(lavadet.IsOpen());
        EXPECT_FALSE(lavoro.IsOpen());
        return r;
    }
    // The lines of a board still on it, in record order.
    static std::vector<Riga_lavagna> sulla_lavagna(const QString &codice)
    {
        Tabella t;
        apriTabella(t, QStringLiteral("LAVADET"));
        std::vector<Riga_lavagna> v;
        // Order 0 is the physical record order, which lets a test take the last element as the
        // line added most recently.
        t.SetOrder(0);
        for (t.GoTop(); !t.Eof(); t.Skip(1)) {
            if (t.GetTrimString("CODICE") != codice)
                continue;
            // Filled by position: eight strings, six numbers, then the record number, as declared
            // in Riga_lavagna. Swapping two fields of the same type would still compile and give
            // wrong comparisons.
            v.push_back({t.GetTrimString("CODICE"), t.GetTrimString("ARTICOLO"), t.GetTrimString("DESC"),
                         t.GetTrimString("UM"), t.GetTrimString("IVA"), t.GetTrimString("TIPO"),
                         t.GetTrimString("TIPOMOV"), t.GetTrimString("NOTE"), t.GetDouble("QTA"), t.GetDouble("PREZZO"),
                         t.GetDouble("IMPORTO"), t.GetDouble("SCONTO1"), t.GetDouble("SCONTO2"), t.GetDouble("SCONTO3"),
                         t.RecNo()});
        }
        return v;
    }
    // Writes a line straight onto a board without going through the export. The record number it
    // returns is the value the import later stores in PUNTA.
    static uint32_t metti(const char *codice, const char *articolo, double qta = 1)
    {
        Tabella t;
        apriTabella(t, QStringLiteral("LAVADET"));
        return aggiungi(t, {{"CODICE", codice},
                            {"ARTICOLO", articolo},
                            {"DESC", "Riga"},
                            {"QTA", qta},
                            {"NOTE", "nota della riga lunga oltre venti"},
                            {"TIPO", "A"},
                            {"TIPOMOV", "O"}});
    }
    // The rows of _LAVDET as the caller reads them: ARTICOLO, PUNTA, SELEZIONA.
    static std::vector<std::tuple<QString, int, int>> lavdet()
    {
        Tabella t;
        EXPECT_TRUE(Apri_file_tabella(t, false, "_LAVDET.DBF", QString(), Sessione_corrente().Area_comune_2, true));
        std::vector<std::tuple<QString, int, int>> v;
        // Unmarked rows are returned too: the import leaves them in _LAVDET, and SELEZIONA tells
        // which ones were taken.
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            v.emplace_back(t.GetTrimString("ARTICOLO"), t.GetInteger("PUNTA"), t.GetInteger("SELEZIONA"));
        return v;
    }
    // The list grows through the whole test and is not cleared between calls, so later checks look
    // at its last text or its size.
    QStringList messaggi() const { return servizi.prompts.texts(); }

    // Declared before righe, so it is built first and destroyed last, and the work table never
    // outlives the folder it lives in.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella righe{QStringLiteral("_RIGHE")};
    // Together with segna and esc below, the default user picks board A1, marks every row and
    // confirms.
    QString scelta = QStringLiteral("A1");
    int scelte = 0, forme = 0;
    QString descrizione_forma;
    std::function<bool(Tabella &)> segna = [](Tabella &) { return true; };
    bool esc = false;
};

const QString kEsportato = QStringLiteral("ATTENZIONE !\n\nExport dati effettuato.");
const QString kNonSelezionati = QStringLiteral("ATTENZIONE !\n\nDati di Export non selezionati.");
const QString kInesistenti = QStringLiteral("ATTENZIONE !\n\nDati da importare inesistenti.");
const QString kElimina = QStringLiteral("ATTENZIONE !\n\nSi vogliono eliminare i codici selezionati in Lavagna ?");

TEST_F(Lavagne, ExportFromAnEmptyDocumentAsksForNoBoard)
{
    crea_righe();
    // True does not mean that lines were written: it is also the result when there is nothing to
    // export. The empty document is detected before the board list opens.
    EXPECT_TRUE(esporta(QStringLiteral("T")));
    EXPECT_EQ(scelte, 0);
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE ! Dati da esportare non selezionati.")});
}

TEST_F(Lavagne, ExportWithoutMarksOrWithoutABoard)
{
    crea_righe();
    riga("A100", 0, 1);
    // No board chosen: nothing said.
    scelta.clear();
    EXPECT_TRUE(esporta(QStringLiteral("T")));
    EXPECT_EQ(scelte, 1);
    EXPECT_TRUE(messaggi().isEmpty());
    // A board, but no marked line.
    scelta = QStringLiteral("A1");
    EXPECT_TRUE(esporta(QStringLiteral("T")));
    // The marks are looked at only after a board was chosen, which is why the cancelled choice
    // above gave no message although nothing was marked then either.
    EXPECT_EQ(messaggi(), QStringList{kNonSelezionati});
    EXPECT_TRUE(sulla_lavagna("A1").empty());
}

TEST_F(Lavagne, MarkedCustomerOrderLinesGoWithOrderedQuantityAndTheCallersNote)
{
    crea_righe();
    riga("A100", 1, 2, 10, "nota riga");
    riga("A200", 0, 3, 20);
    const uint32_t terza = riga("A300", 1, 4, 30);
    // The export walks the whole table, so the cursor is placed on a known record to check that it
    // is put back there.
    righe.Go(terza);
    Sorgente_contata sorgente;
    // Kind X takes QTAORD, so A100 goes with 10 and not 2, and the caller's note replaces "nota
    // riga".
    EXPECT_TRUE(esporta(QStringLiteral("X"), QStringLiteral("1201/1 Bianchi srl"), false, &sorgente));
    EXPECT_EQ(messaggi(), QStringList{kEsportato});
    EXPECT_EQ(righe.RecNo(), terza);
    EXPECT_EQ(sorgente.staccata, 1);
    EXPECT_EQ(sorgente.riattaccata, 1);

    const auto v = sulla_lavagna("A1");
    ASSERT_EQ(v.size(), 2u);
    const Riga_lavagna &r = v[0];
    EXPECT_EQ(r.articolo, "A100");
    EXPECT_EQ(r.desc, "Descrizione A100");
    EXPECT_EQ(r.um, "PZ");
    EXPECT_EQ(r.iva, "22");
    EXPECT_EQ(r.tipo, "A");
    EXPECT_EQ(r.tipomov, "X");
    EXPECT_EQ(r.note, "1201/1 Bianchi srl");
    EXPECT_DOUBLE_EQ(r.qta, 10);
    EXPECT_DOUBLE_EQ(r.prezzo, 12.3456);
    EXPECT_DOUBLE_EQ(r.importo, 24.69);
    EXPECT_DOUBLE_EQ(r.sconto1, 10);
    EXPECT_DOUBLE_EQ(r.sconto2, 5);
    EXPECT_DOUBLE_EQ(r.sconto3, 7.5); // the list discount
    EXPECT_EQ(v[1].articolo, "A300");

    // The marks are cleared: exporting again needs new ones.
    for (righe.GoTop(); !righe.Eof(); righe.Skip(1))
        EXPECT_EQ(righe.GetInteger("SELEZIONA"), 0);
    EXPECT_TRUE(esporta(QStringLiteral("X"), QStringLiteral("1201/1 Bianchi srl")));
    EXPECT_EQ(messaggi().back(), kNonSelezionati);
    EXPECT_EQ(sulla_lavagna("A1").size(), 2u);
}

TEST_F(Lavagne, TheKindChoosesQuantityAndNote)
{
    // Each line has QTA 2 and QTAORD 10, so the expected number shows the field used. O and X take
    // the ordered quantity, X and P take the caller's note, and the remaining kinds, Z among them,
    // take QTA and the line's own note.
    struct Caso
    {
        const char *tipo;
        double qta;
        const char *note;
    } casi[] = {{"O", 10, "nota riga"}, {"X", 10, "del chiamante"}, {"P", 2, "del chiamante"},
                {"T", 2, "nota riga"},  {"C", 2, "nota riga"},      {"Z", 2, "nota riga"}};
    crea_righe();
    for (const Caso &c : casi) {
        // Only the document is emptied. The board keeps the lines of earlier rounds, so each round
        // checks v.back().
        righe.Zap();
        riga("A100", 1, 2, 10, "nota riga");
        scelta = QStringLiteral("A1");
        esporta(QString::fromLatin1(c.tipo), QStringLiteral("del chiamante"));
        const auto v = sulla_lavagna("A1");
        ASSERT_FALSE(v.empty()) << c.tipo;
        EXPECT_DOUBLE_EQ(v.back().qta, c.qta) << c.tipo;
        EXPECT_EQ(v.back().note, QString::fromLatin1(c.note)) << c.tipo;
        EXPECT_EQ(v.back().tipomov, QString::fromLatin1(c.tipo));
    }
}

TEST_F(Lavagne, AllLinesExportsTheUnmarkedToo)
{
    crea_righe();
    riga("A100", 0, 1);
    riga("A200", 1, 2);
    riga("A300", 0, 3);
    // With tutte set, SELEZIONA no longer filters: one line of the three is marked and all three
    // arrive.
    esporta(QStringLiteral("T"), {}, true);
    const auto v = sulla_lavagna("A1");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[2].articolo, "A300");
    EXPECT_EQ(messaggi(), QStringList{kEsportato});
}

TEST_F(Lavagne, ALineTableWithoutTheOptionalFields)
{
    crea_righe(true);
    // Added directly because riga would write fields that this reduced table does not have.
    aggiungi(righe, {{"TIPO", "D"}, {"ARTICOLO", "A100"}, {"DESC", "Solo testo"}, {"SELEZIONA", 1}, {"QTA", 3}});
    // Kind O wants the ordered quantity. Without QTAORD the board gets 0, with no fallback to the
    // 3 in QTA, and the other absent fields arrive empty or zero.
    esporta(QStringLiteral("O"));
    const auto v = sulla_lavagna("A1");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].tipo, "D");
    EXPECT_DOUBLE_EQ(v[0].qta, 0); // no QTAORD
    EXPECT_TRUE(v[0].um.isEmpty());
    EXPECT_TRUE(v[0].note.isEmpty());
    EXPECT_DOUBLE_EQ(v[0].sconto3, 0);
}

TEST_F(Lavagne, ImportFromABoardWithoutLines)
{
    // This line keeps LAVADET from being empty, so the test shows that the check looks at the
    // chosen board and not at the whole table.
    metti("A1", "A100");
    scelta = QStringLiteral("B2");
    // The lack of lines is found before the selection form would open, hence no form is counted.
    EXPECT_FALSE(importa());
    EXPECT_EQ(forme, 0);
    EXPECT_EQ(messaggi(), QStringList{kInesistenti});
    // Esc in the board list: false, nothing said.
    scelta.clear();
    EXPECT_FALSE(importa());
    EXPECT_EQ(messaggi().size(), 1);
}

TEST_F(Lavagne, NothingMarkedOrEscTakesNothingAndRemovesNothing)
{
    metti("A1", "A100");
    metti("A1", "A200");
    // First way of taking nothing: the form is confirmed with no row marked. The second, below,
    // marks every row and then leaves with Esc.
    segna = [](Tabella &) { return false; };
    EXPECT_FALSE(importa());
    EXPECT_EQ(forme, 1);
    EXPECT_EQ(descrizione_forma, "Banco vendita");
    segna = [](Tabella &) { return true; };
    esc = true;
    EXPECT_FALSE(importa());
    // The question about removing lines is not asked either, since it only follows a selection
    // that was accepted.
    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_EQ(sulla_lavagna("A1").size(), 2u);
}

TEST_F(Lavagne, MarkedLinesAreTakenAndRemovedOnYes)
{
    const uint32_t a = metti("A1", "A100");
    // A line of another board between the two makes record numbers differ from positions in
    // _LAVDET: A300 is the second row there but has record 3.
    metti("B2", "ALTRA");
    const uint32_t c = metti("A1", "A300");
    metti("A1", "A400");
    segna = [](Tabella &t) { return t.GetTrimString("ARTICOLO") != "A400"; };
    // Answering No concerns only the removal. The import still succeeds, and all three lines stay
    // on the board.
    servizi.prompts.answers = {ui::IDNO};
    EXPECT_TRUE(importa());
    EXPECT_EQ(messaggi(), QStringList{kElimina});
    EXPECT_EQ(sulla_lavagna("A1").size(), 3u);
    // PUNTA holds the record number of the source line in LAVADET, the link needed to remove it
    // later. A400 was the fourth line added, so it has 4, and stays unmarked.
    const std::vector<std::tuple<QString, int, int>> attese{{"A100", int(a), 1}, {"A300", int(c), 1}, {"A400", 4, 0}};
    EXPECT_EQ(lavdet(), attese);

    // The same lines are imported again from the start. Yes removes only the two marked ones,
    // leaving A400 and the line of board B2.
    servizi.prompts.answers = {ui::IDYES};
    EXPECT_TRUE(importa());
    const auto v = sulla_lavagna("A1");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].articolo, "A400");
    EXPECT_EQ(sulla_lavagna("B2").size(), 1u);
}

TEST_F(Lavagne, TheXxBoardIsNeverEmptied)
{
    metti("XX", "A100");
    metti("XX", "A200");
    scelta = QStringLiteral("XX");
    // The default segna marks both lines, so only the board's code keeps them from being removed.
    EXPECT_TRUE(importa());
    EXPECT_TRUE(messaggi().isEmpty()); // not even asked
    EXPECT_EQ(sulla_lavagna("XX").size(), 2u);
}

TEST_F(Lavagne, AGivenCodeTakesTheLinesWithoutForm)
{
    metti("A1", "A100");
    metti("A1", "A200");
    // A lower-case code finds board A1. Passing a code skips the board list, the form and the
    // removal question, so every line is copied and none leaves the board.
    EXPECT_TRUE(importa(QStringLiteral("a1")));
    EXPECT_EQ(scelte, 0);
    EXPECT_EQ(forme, 0);
    EXPECT_EQ(lavdet().size(), 2u);
    EXPECT_EQ(sulla_lavagna("A1").size(), 2u);
    // The copy keeps what fits: the note is cut to the work table's width.
    Tabella t;
    ASSERT_TRUE(Apri_file_tabella(t, false, "_LAVDET.DBF", QString(), Sessione_corrente().Area_comune_2, true));
    EXPECT_EQ(t.GetTrimString("NOTE"), "nota della riga lung");
    EXPECT_EQ(t.GetTrimString("TIPOMOV"), "O");
    // Released first because the next import has to write _LAVDET again.
    t.Close();
    // An empty board: false, and no message without the user.
    EXPECT_FALSE(importa(QStringLiteral("B2")));
    EXPECT_TRUE(messaggi().isEmpty());
    // The failed import still replaced the work table, so the two rows of the previous import are
    // gone.
    EXPECT_TRUE(lavdet().empty());
}

TEST_F(Lavagne, ALineHeldByAnotherWorkstationIsWaitedFor)
{
    struct Caso
    {
        bool rilascia; // the other workstation lets go while we wait; else the user gives up
        size_t restano;
    } casi[] = {{true, 0}, {false, 1}};
    for (const Caso &c : casi) {
        // The first round removes both lines, so the board has to be filled again before the
        // second.
        if (sulla_lavagna("A1").empty()) {
            metti("A1", "A100");
            metti("A1", "A200");
        }
        // A second Tabella on the same file plays the other workstation. Its lock on the first
        // line is what the removal runs into.
        Tabella altra;
        apriTabella(altra, QStringLiteral("LAVADET"));
        const uint32_t rec = sulla_lavagna("A1").front().record;
        ASSERT_TRUE(altra.Rlock(rec));
        int attese = 0;
        const test::Ganci_salvati salvati; // the window below waits on this round's table
        Ganci_lib().finestra_blocco = [&] {
            return std::make_unique<Finestra_scriptata>([&] {
                ++attese;
                if (!c.rilascia)
                    return true;
                // Released before answering false, so the next try at the lock succeeds and the
                // window waits only once.
                altra.Unlock(0);
                return false;
            });
        };
        servizi.prompts.answers = {ui::IDYES};
        EXPECT_TRUE(importa());
        EXPECT_EQ(attese, 1);
        const auto v = sulla_lavagna("A1");
        // Giving up skips only the locked line. The other one is still removed, and the one left
        // is the record that was held.
        ASSERT_EQ(v.size(), c.restano);
        if (!v.empty()) {
            EXPECT_EQ(v[0].record, rec);
        }
    }
}

TEST_F(Lavagne, EscDuringTheLoopsAsksWhetherToLeave)
{
    crea_righe();
    riga("A100", 1, 1);
    riga("A200", 1, 2);
    metti("A1", "B100");
    ui::StatusBar barra;
    barra.setSimpleText(QStringLiteral(" Pronto"));
    QWidget bersaglio;
    QStringList stati;
    // The status text is captured while the question is on screen, because the progress text is
    // replaced by the former one once the operation ends.
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text == u"Si vuole abbandonare ?")
            stati << c.caption + QLatin1Char('|') + barra.simpleText();
    };
    // The key is only queued here and is delivered when a loop handles pending events, so it must
    // be posted before the call it should interrupt. Inside this test the name hides the fixture's
    // esc flag.
    const auto esc = [&] {
        QApplication::postEvent(&bersaglio, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    // No goes on: every marked line is exported.
    esc();
    servizi.prompts.answers = {ui::IDNO};
    esporta(QStringLiteral("T"), {}, false, nullptr, &barra);
    // B100 was already there, and A100 and A200 were added: 3 lines.
    EXPECT_EQ(sulla_lavagna("A1").size(), 3u);
    EXPECT_EQ(messaggi().back(), kEsportato);
    // Yes leaves before the first line, without the closing message.
    righe.GoTop();
    // The export above cleared the marks, so a line is marked again to give the next one something
    // to do.
    righe.ReplaceDouble("SELEZIONA", 1);
    righe.Commit();
    esc();
    servizi.prompts.answers = {ui::IDYES};
    esporta(QStringLiteral("T"), {}, false, nullptr, &barra);
    EXPECT_EQ(sulla_lavagna("A1").size(), 3u);
    EXPECT_EQ(messaggi().back(), "Si vuole abbandonare ?");
    // An interrupted copy into _LAVDET gives false, with or without a code.
    esc();
    servizi.prompts.answers = {ui::IDYES};
    // With a code there is no form, so the Escape can only meet the copy. The call after it,
    // without a code, is stopped at the same stage, which is why no form is counted.
    EXPECT_FALSE(importa(QStringLiteral("A1"), &barra));
    esc();
    servizi.prompts.answers = {ui::IDYES};
    EXPECT_FALSE(importa(QString(), &barra));
    EXPECT_EQ(forme, 0);
    EXPECT_EQ(messaggi().back(), "Si vuole abbandonare ?");
    EXPECT_EQ(stati, (QStringList{" Lavagna | Export dati in corso ...", " Lavagna | Export dati in corso ...",
                                  " Lavagna | Verifica dati in corso ...", " Lavagna | Verifica dati in corso ..."}));
    // The bar gets its earlier text back after interrupted runs as well as completed ones.
    EXPECT_EQ(barra.simpleText(), " Pronto");
}

} // namespace
