// Mechanics' attendance and leave: the days keyed per mechanic (codes 1, 10
// and 100 side by side), the day written in the posting bracket (killed at
// every write, failing from every write), and the form driven on its real
// widgets: cell checks, typed days read back from the tables, zero deleting
// the day, a day a second process stored meanwhile, a lock given up, the
// three calendars and their navigation.

#include "../masterdata/anagrafiche_fixture.h"
#include "tests/platform/table/crash_files.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/officina/meccanici.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/month_calendar.h"
#include "platform/ui/work_grid.h"
#include "workshop/u_semecpre.h"

#include <QDir>
#include <QLabel>
#include <QToolButton>

#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <tuple>

using namespace vorn;
using namespace vorn::test;

namespace {

// What both tables hold, live records only: (table, code, day) -> values.
using Giorni = std::map<std::tuple<char, int, QDate>, std::pair<double, double>>;

Giorni Leggi_giorni(const std::filesystem::path &anno)
{
    Giorni g;
    Table o, p;
    o.Open(anno / "MECPRE.DBF");
    p.Open(anno / "PERMESSI.DBF");
    for (o.GoTop(); !o.Eof(); o.Skip())
        if (!o.IsDeleted()) {
            const auto chiave = std::tuple('M', o.GetInteger("CODICE"), o.GetDate("DATA"));
            EXPECT_EQ(g.count(chiave), 0u) << "attendance stored twice for " << o.GetInteger("CODICE");
            g[chiave] = {o.GetDouble("ORE"), o.GetDouble("MINUTI")};
        }
    for (p.GoTop(); !p.Eof(); p.Skip())
        if (!p.IsDeleted()) {
            const auto chiave = std::tuple('P', p.GetInteger("MECCANICO"), p.GetDate("DATAPER"));
            EXPECT_EQ(g.count(chiave), 0u) << "leave stored twice for " << p.GetInteger("MECCANICO");
            g[chiave] = {p.GetDouble("ORE"), 0};
        }
    return g;
}

// The lock window of a lone workstation: a lock it waits for is one this
// test holds, so it gives up at once.
class Rinuncia_subito : public Finestra_blocco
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

const QDate kMarzo5 = QDate(2025, 3, 5);

class Presenze : public AnagraficheFixture
{
protected:
    void SetUp() override
    {
        AnagraficheFixture::SetUp();
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia_subito>(); };
        Rinuncia_subito::mostrate = 0;
    }
    void TearDown() override
    {
        crashsim::failWritesFrom(-1);
        Ganci_lib().finestra_blocco = nullptr;
        TFM_SEMECPRE::Orologio = nullptr;
        if (FM_SEMECPRE)
            FM_SEMECPRE->close();
        pump();
        AnagraficheFixture::TearDown();
    }
    // Mechanics 1..n named "Meccanico <n>" (the code is the record number).
    void meccanici(int n)
    {
        Tabella m(QStringLiteral("MECCANI")), tabm2(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&m}, {}, tabm2, true));
        for (int i = 1; i <= n; ++i) {
            m.AppendBlank();
            m.ReplaceString("NOMINATIVO", QStringLiteral("Meccanico %1").arg(i, 3, 10, QLatin1Char('0')));
            m.ReplaceLong("CODICE", i);
            m.Commit();
        }
    }
    // Both tables opened as the program opens them (catalogue indexes).
    void apri(Tabella &mecpre, Tabella &permessi)
    {
        Tabella tabm2(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&mecpre, &permessi}, {}, tabm2, true));
    }
    // Days written in a bracket of their own, as the form's confirmation does.
    bool scrivi_giorni(std::vector<Giorno_meccanico> giorni)
    {
        Tabella mecpre(QStringLiteral("MECPRE")), permessi(QStringLiteral("PERMESSI"));
        apri(mecpre, permessi);
        Passi_registrazione passi;
        passi.blocchi = [&](Blocchi_documento &b) {
            b.Tabella_intera(mecpre);
            b.Tabella_intera(permessi);
        };
        passi.documento = QStringLiteral("Presenze");
        passi.scrivi = [&](Registrazione &reg) {
            for (Giorno_meccanico &g : giorni)
                Scrivi_giorno_meccanico(reg, mecpre, permessi, g);
            return true;
        };
        return Esegui_registrazione(passi);
    }
    TFM_SEMECPRE *apri_form(const QDate &oggi)
    {
        TFM_SEMECPRE::Orologio = [oggi] { return oggi; };
        ui::openForm(FM_SEMECPRE);
        showActive(FM_SEMECPRE);
        return FM_SEMECPRE;
    }
    // Row of a mechanic in the grid (mechanics by name: code n on row n-1).
    static bool cella(TFM_SEMECPRE *f, int riga, const char *colonna, const QString &testo)
    {
        QAbstractItemModel *m = f->DBG_ORE->model();
        return m->setData(m->index(riga, f->DBG_ORE->columnByName(QString::fromLatin1(colonna))), testo, Qt::EditRole);
    }
    static QString mostrato(TFM_SEMECPRE *f, int riga, const char *colonna)
    {
        const QAbstractItemModel *m = f->DBG_ORE->model();
        return m->index(riga, f->DBG_ORE->columnByName(QString::fromLatin1(colonna))).data().toString();
    }
};

TEST_F(Presenze, CodesOneTenAndAHundredKeepDaysOfTheirOwn)
{
    const QDate giorno = kMarzo5;
    // 1, 10 and 100 on one day, 100 also on the next one, 101 beside it.
    ASSERT_TRUE(scrivi_giorni({{.codice = 1, .giorno = giorno, .ore = 1, .minuti = 10, .permesso = 0.10},
                               {.codice = 10, .giorno = giorno, .ore = 2, .minuti = 20, .permesso = 0.20},
                               {.codice = 100, .giorno = giorno, .ore = 3, .minuti = 30, .permesso = 0.30},
                               {.codice = 100, .giorno = giorno.addDays(1), .ore = 4, .permesso = 4},
                               {.codice = 101, .giorno = giorno, .minuti = 50, .permesso = 5.50}}));
    const Giorni attesi = {
        {{'M', 1, giorno}, {1, 10}},
        {{'P', 1, giorno}, {0.10, 0}},
        {{'M', 10, giorno}, {2, 20}},
        {{'P', 10, giorno}, {0.20, 0}},
        {{'M', 100, giorno}, {3, 30}},
        {{'P', 100, giorno}, {0.30, 0}},
        {{'M', 100, giorno.addDays(1)}, {4, 0}},
        {{'P', 100, giorno.addDays(1)}, {4, 0}},
        {{'M', 101, giorno}, {0, 50}},
        {{'P', 101, giorno}, {5.50, 0}},
    };
    EXPECT_EQ(Leggi_giorni(area->anno()), attesi);

    // Each code finds its own records by key; written again, nothing doubles.
    Tabella mecpre(QStringLiteral("MECPRE")), permessi(QStringLiteral("PERMESSI"));
    apri(mecpre, permessi);
    EXPECT_EQ(permessi.IndexKey(1).trimmed().toUpper(), QStringLiteral("STR(MECCANICO,4)+DTOS(DATAPER)"));
    for (const int codice : {1, 10, 100, 101}) {
        ASSERT_GT(Trova_presenza(mecpre, codice, giorno), 0u) << codice;
        EXPECT_EQ(mecpre.GetInteger("CODICE"), codice);
        ASSERT_GT(Trova_permesso(permessi, codice, giorno), 0u) << codice;
        EXPECT_EQ(permessi.GetInteger("MECCANICO"), codice);
    }
    EXPECT_EQ(Trova_presenza(mecpre, 11, giorno), 0u);
    EXPECT_EQ(Trova_permesso(permessi, 100, giorno.addDays(2)), 0u);
    mecpre.Close();
    permessi.Close();
    ASSERT_TRUE(scrivi_giorni({{.codice = 100, .giorno = giorno, .ore = 3, .minuti = 30, .permesso = 0.30}}));
    EXPECT_EQ(Leggi_giorni(area->anno()), attesi);

    // Zero removes only that mechanic's half of that day.
    ASSERT_TRUE(scrivi_giorni({{.codice = 10, .giorno = giorno, .ore = 0, .minuti = 0, .permesso = 0.20},
                               {.codice = 100, .giorno = giorno, .ore = 3, .minuti = 30, .permesso = 0}}));
    Giorni dopo = attesi;
    dopo.erase({'M', 10, giorno});
    dopo.erase({'P', 100, giorno});
    EXPECT_EQ(Leggi_giorni(area->anno()), dopo);
}

// A day of three mechanics (one changed, one removed, one new) killed at
// each write of its bracket: the recovery at the next start gives back the
// stored days exactly; run to the end it stores the new ones.
TEST_F(Presenze, ADayKilledAtEveryWriteIsUndoneAtTheNextStart)
{
    const QDate giorno = kMarzo5;
    ASSERT_TRUE(scrivi_giorni({{.codice = 1, .giorno = giorno, .ore = 8, .permesso = 1},
                               {.codice = 10, .giorno = giorno, .ore = 6, .minuti = 15}}));
    const Giorni prima = Leggi_giorni(area->anno());
    const std::vector<Giorno_meccanico> nuovi = {{.codice = 1, .giorno = giorno, .ore = 7, .minuti = 45},
                                                 {.codice = 10, .giorno = giorno},
                                                 {.codice = 100, .giorno = giorno, .ore = 2, .permesso = 0.30}};
    bool completa = false;
    int uccisioni = 0;
    for (long k = 1; k < 2000 && !completa; ++k) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            crashsim::killAtWrite(k);
            const bool ok = scrivi_giorni(nuovi);
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*.JRN")}).isEmpty());
        ASSERT_EQ(Leggi_giorni(area->anno()), prima) << "after a kill at write " << k;
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 5);
    const Giorni attesi = {{{'M', 1, giorno}, {7, 45}}, {{'M', 100, giorno}, {2, 0}}, {{'P', 100, giorno}, {0.30, 0}}};
    EXPECT_EQ(Leggi_giorni(area->anno()), attesi);
}

TEST_F(Presenze, CellChecks)
{
    meccanici(2);
    TFM_SEMECPRE *f = apri_form(kMarzo5);
    ASSERT_TRUE(f);
    const struct
    {
        const char *colonna, *testo;
        bool ok;
        const char *messaggio;
    } casi[] = {
        {"DBG_OREORE", "8", true, ""},
        {"DBG_OREORE", "0", true, ""},
        {"DBG_OREORE", "23", true, ""},
        {"DBG_OREORE", "24", false, "ATTENZIONE ! Ore possibili da 1 a 23."},
        {"DBG_OREORE", "-1", false, "ATTENZIONE ! Impossibile inserire valori negativi."},
        {"DBG_OREMINUTI", "59", true, ""},
        {"DBG_OREMINUTI", "60", false, "ATTENZIONE ! Minuti possibili da 1 a 59."},
        {"DBG_OREMINUTI", "-5", false, "ATTENZIONE ! Impossibile inserire valori negativi."},
        {"DBG_OREOREPER", "7,5", true, ""},
        {"DBG_OREOREPER", "12", true, ""},
        {"DBG_OREOREPER", "7,6", false, "ATTENZIONE !\n\nImpossibile inserire un numero di minuti maggiore di 59."},
        {"DBG_OREOREPER", "12,30", false, "ATTENZIONE !\n\nImpossibile inserire un numero di ore maggiore di 12."},
        {"DBG_OREOREPER", "-1", false,
         "ATTENZIONE !\n\nImpossibile inserire un numero di ore e minuti minore di zero."},
    };
    for (const auto &c : casi) {
        servizi.prompts.calls.clear();
        EXPECT_EQ(cella(f, 0, c.colonna, QString::fromLatin1(c.testo)), c.ok) << c.colonna << " " << c.testo;
        EXPECT_EQ(messaggi().join('|'), QString::fromUtf8(c.messaggio)) << c.colonna << " " << c.testo;
    }
    // 7,5 is seven hours fifty: kept as 7.5, shown 7,50; a refused value
    // leaves the accepted one before it.
    ASSERT_TRUE(cella(f, 1, "DBG_OREOREPER", QStringLiteral("7,5")));
    EXPECT_EQ(mostrato(f, 1, "DBG_OREOREPER"), QStringLiteral("7,50"));
    EXPECT_FALSE(cella(f, 1, "DBG_OREOREPER", QStringLiteral("7,6")));
    EXPECT_EQ(mostrato(f, 1, "DBG_OREOREPER"), QStringLiteral("7,50"));
    f->Lavoro().Go(2);
    EXPECT_DOUBLE_EQ(f->Lavoro().GetDouble("OREPER"), 7.5);
    // The mechanic's columns are not edited.
    EXPECT_FALSE(cella(f, 0, "DBG_ORENOMINATIVO", QStringLiteral("X")));
    EXPECT_FALSE(cella(f, 0, "DBG_ORECODICE", QStringLiteral("5")));
}

// Hours and leave typed key by key into the grid, confirmed with F10 and
// read back from the tables; the day turns red; confirming again creates
// nothing; 0 and 0 (and leave 0) remove the day.
TEST_F(Presenze, TypedDaysAreStoredAndZeroRemovesThem)
{
    meccanici(100);
    TFM_SEMECPRE *f = apri_form(kMarzo5);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->DBG_ORE->rowCount(), 100);
    EXPECT_EQ(f->Testo_giorno(), QStringLiteral(" Mercoledi  05 Marzo 2025"));
    EXPECT_TRUE(f->TB_MODIFICA->isVisible());
    EXPECT_FALSE(f->TB_CONF->isVisible());

    f->TB_MODIFICAClick();
    pump();
    EXPECT_TRUE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_MODIFICA->isVisible());
    EXPECT_FALSE(f->LMDGB_MESEC->isEnabled());
    EXPECT_EQ(f->SB_INFO->simpleText(), QStringLiteral(" Mercoledi  05 Marzo 2025  - F10 per confermare i dati"));
    EXPECT_EQ(f->DBG_ORE->focusedColumn(), f->DBG_ORE->columnByName(QStringLiteral("DBG_OREORE")));
    // Mechanic 1: 8 hours 30, leave 1,30 - typed, each cell left with Enter,
    // which goes on to the next mechanic's hours after the leave.
    for (const char *valore : {"8", "30", "1,30"}) {
        // The first key opens the cell's editor, the others go into it.
        const QString testo = QString::fromLatin1(valore);
        type(f->DBG_ORE, testo.left(1));
        ASSERT_TRUE(f->DBG_ORE->editorOpen()) << valore;
        type(nullptr, testo.mid(1));
        press(nullptr, Qt::Key_Return);
        pump();
    }
    EXPECT_EQ(f->DBG_ORE->currentIndex().row(), 1);
    EXPECT_EQ(f->DBG_ORE->focusedColumn(), f->DBG_ORE->columnByName(QStringLiteral("DBG_OREORE")));
    // Mechanic 10 only hours, mechanic 100 only leave.
    ASSERT_TRUE(cella(f, 9, "DBG_OREORE", QStringLiteral("7")));
    ASSERT_TRUE(cella(f, 99, "DBG_OREOREPER", QStringLiteral("2")));
    press(f->DBG_ORE, Qt::Key_F10);
    pump();
    ASSERT_TRUE(servizi.prompts.calls.empty()) << ultimo().toStdString();
    const QDate g = kMarzo5;
    const Giorni attesi = {
        {{'M', 1, g}, {8, 30}}, {{'P', 1, g}, {1.30, 0}}, {{'M', 10, g}, {7, 0}}, {{'P', 100, g}, {2, 0}}};
    EXPECT_EQ(Leggi_giorni(area->anno()), attesi);
    EXPECT_TRUE(f->LMDGB_MESEC->isEnabled());
    EXPECT_TRUE(f->TB_MODIFICA->isVisible());
    QLabel *cinque = f->LMDGB_MESEC->dayLabel(f->LMDGB_MESEC->labelOfDay(5));
    EXPECT_EQ(cinque->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(cinque->font().bold());
    EXPECT_EQ(mostrato(f, 0, "DBG_OREMINUTI"), QStringLiteral("30"));
    EXPECT_EQ(mostrato(f, 1, "DBG_OREORE"), QString()); // zero shows blank

    // Nothing changed: the same records, none added.
    uint32_t presenze = 0, permessi = 0;
    {
        Table o, p;
        o.Open(area->anno() / "MECPRE.DBF");
        p.Open(area->anno() / "PERMESSI.DBF");
        presenze = o.RecCount();
        permessi = p.RecCount();
    }
    f->TB_MODIFICAClick();
    ASSERT_TRUE(f->TB_CONFClick());
    EXPECT_EQ(Leggi_giorni(area->anno()), attesi);
    {
        Table o, p;
        o.Open(area->anno() / "MECPRE.DBF");
        p.Open(area->anno() / "PERMESSI.DBF");
        EXPECT_EQ(o.RecCount(), presenze);
        EXPECT_EQ(p.RecCount(), permessi);
    }

    // 0 and 0 remove mechanic 1's attendance, leave 0 his leave.
    f->TB_MODIFICAClick();
    ASSERT_TRUE(cella(f, 0, "DBG_OREORE", QStringLiteral("0")));
    ASSERT_TRUE(cella(f, 0, "DBG_OREMINUTI", QStringLiteral("0")));
    ASSERT_TRUE(cella(f, 0, "DBG_OREOREPER", QStringLiteral("0")));
    ASSERT_TRUE(f->TB_CONFClick());
    EXPECT_EQ(Leggi_giorni(area->anno()), (Giorni{{{'M', 10, g}, {7, 0}}, {{'P', 100, g}, {2, 0}}}));
}

TEST_F(Presenze, CancelAndAnOpenCellWriteNothing)
{
    meccanici(2);
    TFM_SEMECPRE *f = apri_form(kMarzo5);
    f->TB_MODIFICAClick();
    pump();
    // A cell still being typed: the confirmation says so and writes nothing.
    type(f->DBG_ORE, QStringLiteral("5"));
    press(nullptr, Qt::Key_Return);
    pump();
    type(f->DBG_ORE, QStringLiteral("6"));
    ASSERT_TRUE(f->DBG_ORE->editorOpen());
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Uscire dall'input prima di confermare i dati"));
    EXPECT_TRUE(Leggi_giorni(area->anno()).empty());
    // F4: the typed values give way to the stored ones.
    press(nullptr, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f->DBG_ORE->editorOpen());
    EXPECT_EQ(mostrato(f, 0, "DBG_OREORE"), QString());
    EXPECT_TRUE(f->LMDGB_MESEC->isEnabled());
    EXPECT_TRUE(Leggi_giorni(area->anno()).empty());
}

// The mechanics are the grid's rows: Enter after the last mechanic's leave
// goes back to his hours, and Insert in any form adds no row.
TEST_F(Presenze, TheGridKeepsItsMechanics)
{
    meccanici(2);
    TFM_SEMECPRE *f = apri_form(kMarzo5);
    f->TB_MODIFICAClick();
    pump();
    const int ore = f->DBG_ORE->columnByName(QStringLiteral("DBG_OREORE"));
    f->DBG_ORE->goToRow(1, f->DBG_ORE->columnByName(QStringLiteral("DBG_OREOREPER")));
    type(f->DBG_ORE, QStringLiteral("2"));
    ASSERT_TRUE(f->DBG_ORE->editorOpen());
    press(nullptr, Qt::Key_Return);
    pump();
    EXPECT_EQ(f->DBG_ORE->currentIndex().row(), 1);
    EXPECT_EQ(f->DBG_ORE->focusedColumn(), ore);
    // At rest too.
    f->DBG_ORE->goToRow(1, f->DBG_ORE->columnByName(QStringLiteral("DBG_OREOREPER")));
    press(f->DBG_ORE, Qt::Key_Return);
    pump();
    EXPECT_EQ(f->DBG_ORE->currentIndex().row(), 1);
    EXPECT_EQ(f->DBG_ORE->focusedColumn(), ore);

    press(f->DBG_ORE, Qt::Key_Insert);
    press(f->DBG_ORE, Qt::Key_Insert, Qt::ControlModifier);
    press(f->DBG_ORE, Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier);
    pump();
    EXPECT_EQ(f->DBG_ORE->rowCount(), 2);
    EXPECT_EQ(f->Lavoro().RecCount(), 2u);
    ASSERT_TRUE(f->TB_CONFClick());
    EXPECT_EQ(Leggi_giorni(area->anno()), (Giorni{{{'P', 2, kMarzo5}, {2, 0}}}));
}

// A key pressed while the confirmation writes is lost: F4 neither cancels
// the day half written nor puts the stored values back over typed ones.
TEST_F(Presenze, AKeyTypedDuringTheConfirmationIsLost)
{
    meccanici(3);
    TFM_SEMECPRE *f = apri_form(kMarzo5);
    f->TB_MODIFICAClick();
    pump();
    for (int riga = 0; riga < 3; ++riga)
        ASSERT_TRUE(cella(f, riga, "DBG_OREORE", QString::number(5 + riga)));
    queueKey(f->DBG_ORE, Qt::Key_F4);
    ASSERT_TRUE(f->TB_CONFClick());
    pump();
    EXPECT_EQ(Leggi_giorni(area->anno()),
              (Giorni{{{'M', 1, kMarzo5}, {5, 0}}, {{'M', 2, kMarzo5}, {6, 0}}, {{'M', 3, kMarzo5}, {7, 0}}}));
    EXPECT_EQ(mostrato(f, 2, "DBG_OREORE"), QStringLiteral("7"));
}

// The disk fails from the n-th write of the confirmation on, for every
// write: once the failed bracket is undone the stored day is as before;
// F10 again stores the typed one.
TEST_F(Presenze, AConfirmationFailingAtAnyWriteLeavesTheDayAsItWas)
{
    meccanici(3);
    const QDate g = kMarzo5;
    ASSERT_TRUE(scrivi_giorni(
        {{.codice = 1, .giorno = g, .ore = 8, .permesso = 1}, {.codice = 2, .giorno = g, .ore = 6, .minuti = 15}}));
    const Giorni prima = Leggi_giorni(area->anno());
    const Giorni attesi = {{{'M', 1, g}, {7, 45}}, {{'M', 3, g}, {2, 0}}, {{'P', 3, g}, {0.30, 0}}};
    TFM_SEMECPRE *f = apri_form(g);
    long ultima = 0;
    for (long n = 1; n < 500; ++n) {
        SCOPED_TRACE(testing::Message() << "failing from write " << n);
        ASSERT_TRUE(scrivi_giorni({{.codice = 1, .giorno = g, .ore = 8, .permesso = 1},
                                   {.codice = 2, .giorno = g, .ore = 6, .minuti = 15},
                                   {.codice = 3, .giorno = g}}));
        ASSERT_EQ(Leggi_giorni(area->anno()), prima);
        f->TB_ANNULLAClick();
        f->TB_MODIFICAClick();
        ASSERT_TRUE(cella(f, 0, "DBG_OREORE", QStringLiteral("7")));
        ASSERT_TRUE(cella(f, 0, "DBG_OREMINUTI", QStringLiteral("45")));
        ASSERT_TRUE(cella(f, 0, "DBG_OREOREPER", QStringLiteral("0")));
        ASSERT_TRUE(cella(f, 1, "DBG_OREORE", QStringLiteral("0")));
        ASSERT_TRUE(cella(f, 1, "DBG_OREMINUTI", QStringLiteral("0")));
        ASSERT_TRUE(cella(f, 2, "DBG_OREORE", QStringLiteral("2")));
        ASSERT_TRUE(cella(f, 2, "DBG_OREOREPER", QStringLiteral("0,30")));
        servizi.prompts.calls.clear();
        crashsim::failWritesFrom(n);
        bool ok = false;
        EXPECT_NO_THROW(ok = f->TB_CONFClick());
        crashsim::failWritesFrom(-1);
        if (ok) {
            EXPECT_EQ(Leggi_giorni(area->anno()), attesi);
            ultima = n - 1;
            EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*.JRN")}).isEmpty());
            break;
        }
        ASSERT_FALSE(messaggi().isEmpty());
        // The typed values wait in the grid for another try.
        EXPECT_EQ(mostrato(f, 2, "DBG_OREOREPER"), QStringLiteral("0,30"));
        // The next start's recovery (through the form's tables, which may
        // still hold the locks the failing disk kept).
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1, f->Archivi());
        ASSERT_EQ(Leggi_giorni(area->anno()), prima);
        ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
        ASSERT_EQ(Leggi_giorni(area->anno()), attesi);
    }
    EXPECT_GT(ultima, 5);
    EXPECT_EQ(Rinuncia_subito::mostrate, 0);
}

// A table held by another workstation: giving up the wait writes nothing
// and leaves the typed values in the grid.
TEST_F(Presenze, ALockGivenUpWritesNothing)
{
    meccanici(2);
    TFM_SEMECPRE *f = apri_form(kMarzo5);
    f->TB_MODIFICAClick();
    pump();
    ASSERT_TRUE(cella(f, 0, "DBG_OREORE", QStringLiteral("5")));
    Tabella altra(QStringLiteral("PERMESSI")), tabm2(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&altra}, {}, tabm2, true));
    ASSERT_TRUE(altra.Flock());
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_GT(Rinuncia_subito::mostrate, 0);
    EXPECT_TRUE(Leggi_giorni(area->anno()).empty());
    EXPECT_EQ(mostrato(f, 0, "DBG_OREORE"), QStringLiteral("5"));
    EXPECT_FALSE(f->LMDGB_MESEC->isEnabled());
    altra.Unlock(0);
    ASSERT_TRUE(f->TB_CONFClick());
    EXPECT_EQ(Leggi_giorni(area->anno()), (Giorni{{{'M', 1, kMarzo5}, {5, 0}}}));
}

// Another workstation (a second process) stores mechanic 1's day after this
// one showed it empty: the confirmation finds that record under its locks
// and writes over it; the day is never stored twice and the last
// confirmation wins.
TEST_F(Presenze, ADayStoredElsewhereSinceItWasShownIsWrittenOverNotDoubled)
{
    meccanici(2);
    TFM_SEMECPRE *f = apri_form(kMarzo5);
    f->TB_MODIFICAClick();
    pump();
    ASSERT_TRUE(cella(f, 0, "DBG_OREORE", QStringLiteral("6")));
    ASSERT_TRUE(cella(f, 0, "DBG_OREOREPER", QStringLiteral("2")));
    const pid_t altra = ::fork();
    if (altra == 0)
        ::_exit(scrivi_giorni({{.codice = 1, .giorno = kMarzo5, .ore = 9, .minuti = 10, .permesso = 1}}) ? 0 : 5);
    int st = 0;
    ::waitpid(altra, &st, 0);
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    ASSERT_EQ(Leggi_giorni(area->anno()), (Giorni{{{'M', 1, kMarzo5}, {9, 10}}, {{'P', 1, kMarzo5}, {1, 0}}}));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    EXPECT_EQ(Leggi_giorni(area->anno()), (Giorni{{{'M', 1, kMarzo5}, {6, 0}}, {{'P', 1, kMarzo5}, {2, 0}}}));
    Table o;
    o.Open(area->anno() / "MECPRE.DBF");
    EXPECT_EQ(o.RecCount(), 1u);
}

TEST_F(Presenze, CalendarsMarksAndNavigation)
{
    meccanici(2);
    // Leave only, of the second mechanic, on 20 February 2026.
    ASSERT_TRUE(scrivi_giorni({{.codice = 2, .giorno = QDate(2026, 2, 20), .permesso = 3}}));
    const QDate oggi(2026, 3, 5);
    TFM_SEMECPRE *f = apri_form(oggi);
    ASSERT_TRUE(f);
    auto titoli = [f] {
        return QStringList{f->LMDGB_MESEP->title(), f->LMDGB_MESEC->title(), f->LMDGB_MESES->title()};
    };
    EXPECT_EQ(titoli(), (QStringList{QStringLiteral("Febbraio 2026"), QStringLiteral("Marzo 2026"),
                                     QStringLiteral("Aprile 2026")}));
    EXPECT_EQ(f->LB_OGGI->text(), QStringLiteral("Oggi : 05.03.2026"));
    // March 2026 starts on a Sunday: labels 7 to 37, the sixth row in use.
    ui::MonthCalendar *c = f->LMDGB_MESEC;
    EXPECT_EQ(c->dayLabel(6)->text(), QString());
    EXPECT_EQ(c->dayLabel(7)->text(), QStringLiteral("1"));
    EXPECT_EQ(c->dayLabel(37)->text(), QStringLiteral("31"));
    EXPECT_EQ(c->dayLabel(7)->objectName(), QStringLiteral("LB_C_7"));
    // Today yellow and bold (also the selected day).
    QLabel *oggi_l = c->dayLabel(c->labelOfDay(5));
    EXPECT_EQ(oggi_l->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_TRUE(oggi_l->font().bold());
    EXPECT_EQ(c->dayLabel(c->labelOfDay(6))->palette().color(QPalette::Window), QColor(Qt::white));
    // The day with only leave is red in the previous month's calendar.
    ui::MonthCalendar *p = f->LMDGB_MESEP;
    EXPECT_EQ(p->dayLabel(p->labelOfDay(20))->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(p->dayLabel(p->labelOfDay(19))->palette().color(QPalette::WindowText), QColor(Qt::black));

    // A day of the previous month: selected, green, the months stay.
    {
        QLabel *venti = p->dayLabel(p->labelOfDay(20));
        QMouseEvent premi(QEvent::MouseButtonPress, QPointF(2, 2), venti->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(venti, &premi);
    }
    EXPECT_EQ(f->Giorno_selezionato, QDate(2026, 2, 20));
    EXPECT_EQ(titoli()[1], QStringLiteral("Marzo 2026"));
    EXPECT_EQ(p->dayLabel(p->labelOfDay(20))->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(f->Testo_giorno(), QStringLiteral(" Venerdi  20 Febbraio 2026"));
    f->Lavoro().Go(2);
    EXPECT_DOUBLE_EQ(f->Lavoro().GetDouble("OREPER"), 3);
    // An empty label does nothing.
    QMouseEvent premi(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(c->dayLabel(1), &premi);
    EXPECT_EQ(f->Giorno_selezionato, QDate(2026, 2, 20));

    // The lower arrow goes forward, the upper one back; the day stays.
    f->SB_MESE_GIU->click();
    EXPECT_EQ(titoli(), (QStringList{QStringLiteral("Marzo 2026"), QStringLiteral("Aprile 2026"),
                                     QStringLiteral("Maggio 2026")}));
    f->SB_MESE_SU->click();
    f->SB_MESE_SU->click();
    EXPECT_EQ(titoli(), (QStringList{QStringLiteral("Gennaio 2026"), QStringLiteral("Febbraio 2026"),
                                     QStringLiteral("Marzo 2026")}));
    EXPECT_EQ(f->Giorno_selezionato, QDate(2026, 2, 20));
    // February 2027 starts on a Monday: labels 1 to 28.
    for (int i = 0; i < 12; ++i)
        f->SB_MESE_GIU->click();
    ASSERT_EQ(f->LMDGB_MESEC->title(), QStringLiteral("Febbraio 2027"));
    EXPECT_EQ(f->LMDGB_MESEC->dayLabel(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(f->LMDGB_MESEC->dayLabel(28)->text(), QStringLiteral("28"));
    EXPECT_EQ(f->LMDGB_MESEC->dayLabel(29)->text(), QString());
    // "Oggi" brings back today.
    f->LB_OGGIClick();
    EXPECT_EQ(f->Giorno_selezionato, oggi);
    EXPECT_EQ(titoli()[1], QStringLiteral("Marzo 2026"));

    // The form fits the screen through the layout kit.
    f->resize(ui::kTargetScreen.expandedTo(f->minimumSizeHint()));
    pump();
    EXPECT_EQ(ui::layoutFaults(f).join('\n'), QString());
}

} // namespace
