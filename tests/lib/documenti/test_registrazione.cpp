#include "lib/giacenze.h"
#include "lib/globali.h"
#include "lib/progressivi_clienti.h"
#include "lib/registrazione.h"

#include "magazzino_fixture.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Linea
{
    uint32_t articolo;
    double qta, valore;
    const char *lotto;
};

// One document line through every posting, in the order the forms use.
bool posta(bool applica, Table &causale, Tabella &art, Tabella &dep, Tabella &fat, Tabella &lot, Tabella &cli,
           Tabella &articoliPerCliente, const Linea &l)
{
    Riga_magazzino r;
    r.record_articolo = l.articolo;
    r.quantita = l.qta;
    r.valore = l.valore;
    r.data_movimento = QStringLiteral("10.03.2025");
    r.depositi = true;
    r.deposito_entrata = 1;
    r.tabella_depositi = &dep;
    art.Go(l.articolo);
    const QString codice = art.GetTrimString("CODICE");
    return Aggiorna_progressivi(applica, causale, art, r) &&
           Aggiorna_giacenza_presso_cliente(applica, false, causale, cli, articoliPerCliente, 1, 7, codice, l.qta,
                                            l.articolo) &&
           Aggiorna_giacenza_lotto(applica, causale, lot, codice, QString::fromUtf8(l.lotto), true, 1, 0, l.qta) &&
           Aggiorna_fatturato_cliente(fat, applica, 1, 7, QStringLiteral("10.03.2025"), QStringLiteral("F"), 1,
                                      l.valore, 0, l.valore, 0, {});
}

struct Tavolo
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, cau{QStringLiteral("CAUSAMAG")}, dep{QStringLiteral("DEPOSITI")},
        fat{QStringLiteral("CLSTOFAT")}, lot{QStringLiteral("ARTLOT")}, cli{QStringLiteral("CLIDEPAR")},
        testate{QStringLiteral("MOVMAG")}, righe{QStringLiteral("MOVDET")};
    bool apri()
    {
        return Apri_archivi(false, {&art, &cau, &dep, &fat, &lot, &cli, &testate, &righe}, {}, catalogo, true);
    }
};

// A document of n lines posted under one bracket in a child process; after
// each line one byte goes down the pipe. The header record 1 is changed
// first, each line appended to MOVDET.
void documentoNelFiglio(uint32_t causale, const std::vector<uint32_t> &articoli, int linee, int pipeScrittura,
                        bool termina)
{
    Tavolo t;
    if (!t.apri())
        ::_exit(3);
    t.cau.Go(causale);
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Fattura n° 1 del 10.03.2025")))
        ::_exit(4);
    t.testate.Go(1);
    reg.Prima_di_modificare(t.testate);
    t.testate.ReplaceDouble("TGEN", 999);
    t.testate.Commit();
    for (int i = 0; i < linee; ++i) {
        const Linea l{articoli[size_t(i) % articoli.size()], 1.0 + i % 3, 2.5 * (1 + i % 4), i % 2 ? "L1" : "L2"};
        reg.Accoda(t.righe);
        t.righe.ReplaceDouble("N_REGISTRA", 1);
        t.righe.ReplaceDouble("QTA", l.qta);
        t.righe.Commit();
        t.righe.Unlock(0);
        if (!posta(true, t.cau, t.art, t.dep, t.fat, t.lot, t.cli, t.art, l))
            ::_exit(5);
        if (pipeScrittura >= 0) {
            const char c = 'x';
            if (::write(pipeScrittura, &c, 1) != 1)
                ::_exit(6);
        }
    }
    if (termina)
        reg.Termina();
    ::_exit(0);
}

std::map<std::string, double> stato(Magazzino &m, Tabella &testate)
{
    return Magazzino::fotografia({&m.articoli, &m.depositi, &m.clstofat, &m.artlot, &m.clidepar, &testate});
}

} // namespace

TEST(Registrazione, ApplyEditAndDeleteBringEveryProgressiveBack)
{
    Magazzino m;
    const uint32_t c = m.causale({{"TIPO", "F"},
                                  {"CAR_QTA", "+"},
                                  {"GIACENZA", "-"},
                                  {"SCA_QTA", "+"},
                                  {"SCA_VALORE", "+"},
                                  {"ROTAZIONE", "+"},
                                  {"AGG_PRE3", "+"}});
    const uint32_t a1 = m.articolo("A1", {{"GIACENZA", 50}, {"ATTMAGCLI", 1}});
    const uint32_t a2 = m.articolo("A2", {{"GIACENZA", 5}});
    Tabella testate(QStringLiteral("MOVMAG"));
    ASSERT_TRUE(Apri_tabella(testate, false));
    const auto inizio = stato(m, testate);
    m.causali.Go(c);

    std::vector<Linea> vecchie{{a1, 3, 30.10, "L1"}, {a2, -2, -12.005, "L2"}, {a1, 1.5, 7.45, "L1"}};
    std::vector<Linea> nuove{{a1, 4, 40.00, "L1"}, {a2, 1, 6.00, "L3"}};
    Registrazione reg;
    ASSERT_TRUE(reg.Inizia(QStringLiteral("Fattura n° 1")));
    for (const Linea &l : vecchie)
        ASSERT_TRUE(posta(true, m.causali, m.articoli, m.depositi, m.clstofat, m.artlot, m.clidepar, m.articoli, l));
    ASSERT_TRUE(reg.Termina());
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a1, "GIACENZA"), 45.5);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a1, "ROTAZIONE"), 2);
    EXPECT_TRUE(QDir(Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());

    // Edit: reverse the stored lines, apply the new ones.
    ASSERT_TRUE(reg.Inizia(QStringLiteral("Fattura n° 1")));
    for (const Linea &l : vecchie)
        ASSERT_TRUE(posta(false, m.causali, m.articoli, m.depositi, m.clstofat, m.artlot, m.clidepar, m.articoli, l));
    for (const Linea &l : nuove)
        ASSERT_TRUE(posta(true, m.causali, m.articoli, m.depositi, m.clstofat, m.artlot, m.clidepar, m.articoli, l));
    ASSERT_TRUE(reg.Termina());
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a1, "GIACENZA"), 46);
    EXPECT_DOUBLE_EQ(m.campo(m.clstofat, 1, "MAR_1"), 46);

    // Delete: reverse the stored lines.
    ASSERT_TRUE(reg.Inizia(QStringLiteral("Fattura n° 1")));
    for (const Linea &l : nuove)
        ASSERT_TRUE(posta(false, m.causali, m.articoli, m.depositi, m.clstofat, m.artlot, m.clidepar, m.articoli, l));
    ASSERT_TRUE(reg.Termina());
    confrontaFotografie(inizio, stato(m, testate));
}

TEST(Registrazione, AbandonUndoesAtOnce)
{
    Magazzino m;
    const uint32_t c = m.causale({{"TIPO", "F"}, {"GIACENZA", "+"}, {"CAR_VALORE", "+"}});
    const uint32_t a = m.articolo("A1", {{"GIACENZA", 2}});
    Tabella testate(QStringLiteral("MOVMAG"));
    ASSERT_TRUE(Apri_tabella(testate, false));
    testate.AppendBlank();
    testate.ReplaceDouble("TGEN", 10);
    testate.Commit();
    testate.Unlock(0);
    const auto inizio = stato(m, testate);
    m.causali.Go(c);
    {
        Registrazione reg;
        ASSERT_TRUE(reg.Inizia(QStringLiteral("Bolla n° 4")));
        testate.Go(1);
        reg.Prima_di_modificare(testate);
        testate.ReplaceDouble("TGEN", 55);
        testate.Commit();
        ASSERT_TRUE(posta(true, m.causali, m.articoli, m.depositi, m.clstofat, m.artlot, m.clidepar, m.articoli,
                          {a, 3, 9, "X"}));
        EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "GIACENZA"), 5);
        reg.Annulla();
    }
    confrontaFotografie(inizio, stato(m, testate));
    EXPECT_TRUE(m.servizi.prompts.texts().join("|").contains(QStringLiteral("Bolla n° 4 abbandonata")));
    EXPECT_TRUE(QDir(Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
}

TEST(Registrazione, PostingKilledAtAnyPointIsUndoneAtTheNextStart)
{
    Magazzino m;
    const uint32_t c = m.causale({{"TIPO", "F"},
                                  {"CAR_QTA", "+"},
                                  {"GIACENZA", "+"},
                                  {"CAR_VALORE", "+"},
                                  {"CAR_QTA_CO", "+"},
                                  {"COSTO_MED", "S"},
                                  {"AGG_PRE3", "+"}});
    const std::vector<uint32_t> articoli{m.articolo("A1", {{"ATTMAGCLI", 1}}), m.articolo("A2", {{"GIACENZA", 4}}),
                                         m.articolo("A3")};
    Tabella testate(QStringLiteral("MOVMAG"));
    ASSERT_TRUE(Apri_tabella(testate, false));
    testate.AppendBlank();
    testate.ReplaceDouble("TGEN", 10);
    testate.Commit();
    testate.Unlock(0);

    for (int dopo : {0, 1, 2, 5, 9, 14}) {
        const auto prima = stato(m, testate);
        int p[2];
        ASSERT_EQ(::pipe(p), 0);
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            ::close(p[0]);
            documentoNelFiglio(c, articoli, 1000, p[1], true);
        }
        ::close(p[1]);
        char b;
        for (int i = 0; i < dopo; ++i)
            ASSERT_EQ(::read(p[0], &b, 1), 1);
        ::kill(figlio, SIGKILL);
        int st = 0;
        ::waitpid(figlio, &st, 0);
        ::close(p[0]);
        ASSERT_TRUE(WIFSIGNALED(st)) << "after " << dopo;

        m.servizi.prompts.calls.clear();
        // Killed before its first line the child may not have started its journal yet.
        const int annullati = Recupera_registrazioni_interrotte();
        EXPECT_EQ(annullati, dopo > 0 ? 1 : annullati) << "after " << dopo;
        if (annullati) {
            EXPECT_TRUE(m.servizi.prompts.texts().join("|").contains(QStringLiteral("Fattura n° 1 del 10.03.2025")));
        }
        EXPECT_TRUE(QDir(Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        confrontaFotografie(prima, stato(m, testate));
        // Every appended document line is gone.
        m.movdet.SetOrder(0);
        for (m.movdet.GoTop(); !m.movdet.Eof(); m.movdet.Skip(1))
            ADD_FAILURE() << "line " << m.movdet.RecNo() << " left after " << dopo;
    }
    EXPECT_EQ(Recupera_registrazioni_interrotte(), 0);
}

TEST(Registrazione, AWorkstationDeadBetweenAnAppendAndItsJournalLineLeavesNoBlankLine)
{
    Magazzino m;
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        Tavolo t;
        Registrazione reg;
        if (!t.apri() || !reg.Inizia(QStringLiteral("Fattura n° 2 del 10.03.2025")))
            ::_exit(3);
        reg.Accoda(t.righe); // a journalled line, then one announced only
        t.righe.ReplaceDouble("QTA", 1);
        t.righe.Commit();
        t.righe.Unlock(0);
        const QStringList giornali = QDir(Area_1).entryList({QStringLiteral("_REG*")});
        if (giornali.size() != 1)
            ::_exit(4);
        QFile f(QDir(Area_1).filePath(giornali[0]));
        if (!f.open(QIODevice::ReadWrite))
            ::_exit(5);
        const QList<QByteArray> righe = f.readAll().split('\n');
        QByteArray tabella;
        for (const QByteArray &r : righe)
            if (r.startsWith("T\t") && r.contains("MOVDET"))
                tabella = r.split('\t')[1];
        f.write("P\t" + tabella + "\t" + QByteArray::number(t.righe.RecCount()) + "\n");
        f.close();
        t.righe.AppendBlank();
        t.righe.Commit();
        ::kill(::getpid(), SIGKILL);
    }
    int st = 0;
    ::waitpid(figlio, &st, 0);
    ASSERT_TRUE(WIFSIGNALED(st)) << st;
    EXPECT_EQ(Recupera_registrazioni_interrotte(), 1);
    EXPECT_EQ(m.movdet.RecCount(), 2u);
    m.movdet.SetOrder(0);
    for (m.movdet.GoTop(); !m.movdet.Eof(); m.movdet.Skip(1))
        ADD_FAILURE() << "line " << m.movdet.RecNo() << " left";
    EXPECT_TRUE(QDir(Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
}

TEST(Registrazione, TwoWorkstationsPostingTheSameArticleLoseNothing)
{
    Magazzino m;
    const uint32_t c = m.causale({{"TIPO", "F"}, {"GIACENZA", "+"}, {"CAR_VALORE", "+"}, {"AGG_PRE3", "+"}});
    const std::vector<uint32_t> art{m.articolo("A1", {{"ATTMAGCLI", 1}})};
    Tabella testate(QStringLiteral("MOVMAG"));
    ASSERT_TRUE(Apri_tabella(testate, false));
    testate.AppendBlank();
    testate.Commit();
    testate.Unlock(0);
    pid_t figli[2];
    for (pid_t &f : figli) {
        f = ::fork();
        if (f == 0)
            documentoNelFiglio(c, art, 60, -1, true);
    }
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
    // Each child posts 60 lines of 1, 2, 3, ... : 40 * (1 + 2 + 3) / 2 ... summed below.
    double qta = 0, valore = 0;
    for (int i = 0; i < 60; ++i) {
        qta += 1.0 + i % 3;
        valore += 2.5 * (1 + i % 4);
    }
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, art[0], "GIACENZA"), 2 * qta);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, art[0], "PRO_CAR_VA"), 2 * valore);
    EXPECT_EQ(m.depositi.RecCount(), 1u);
    EXPECT_DOUBLE_EQ(Quantita_deposito("A", "A1", 1, m.depositi, true), 2 * qta);
    EXPECT_EQ(m.clstofat.RecCount(), 1u);
    EXPECT_DOUBLE_EQ(m.campo(m.clstofat, 1, "TOT_1"), 2 * valore);
    EXPECT_EQ(m.clidepar.RecCount(), 1u);
    EXPECT_DOUBLE_EQ(m.campo(m.clidepar, 1, "QTACAR"), 2 * qta);
    double lotti = 0;
    for (uint32_t r = 1; r <= m.artlot.RecCount(); ++r)
        lotti += m.campo(m.artlot, r, "GIAATT");
    EXPECT_EQ(m.artlot.RecCount(), 2u);
    EXPECT_DOUBLE_EQ(lotti, 2 * qta);
}

TEST(Registrazione, EmptyJournalGoesWithoutAMessage)
{
    Magazzino m;
    QFile vuoto(QDir(Area_1).filePath(QStringLiteral("_REGaltro_1_1.JRN")));
    ASSERT_TRUE(vuoto.open(QIODevice::WriteOnly));
    vuoto.close();
    EXPECT_EQ(Recupera_registrazioni_interrotte(), 0);
    EXPECT_TRUE(m.servizi.prompts.calls.empty());
    EXPECT_FALSE(vuoto.exists());
}
