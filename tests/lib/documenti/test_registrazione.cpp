#include "lib/archivi/sessione.h"
#include "lib/documenti/carte_fedelta.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/table/osfile.h"
#include "platform/table/table_error.h"

#include "../tabelle_prova.h"
#include "lib/documenti/due_stazioni.h"
#include "lib/documenti/magazzino_fixture.h"
#include "tests/platform/table/crash_files.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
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
    r.data = QDate(2025, 3, 10);
    r.depositi = true;
    r.deposito_entrata = 1;
    r.tabella_depositi = &dep;
    art.Go(l.articolo);
    const QString codice = art.GetTrimString("CODICE");
    return Aggiorna_progressivi(applica, causale, art, r) &&
           Aggiorna_giacenza_presso_cliente(causale, cli, articoliPerCliente, false,
                                            {.applica = applica,
                                             .record_articolo = l.articolo,
                                             .articolo = codice,
                                             .quantita = l.qta,
                                             .mmcc = 1,
                                             .ssss = 7}) &&
           Aggiorna_giacenza_lotto(causale, lot, true,
                                   {.applica = applica,
                                    .articolo = codice,
                                    .quantita = l.qta,
                                    .deposito_entrata = 1,
                                    .lotto = QString::fromUtf8(l.lotto)}) &&
           Aggiorna_fatturato_cliente(fat, {.applica = applica,
                                            .mmcc = 1,
                                            .ssss = 7,
                                            .data_documento = QStringLiteral("10.03.2025"),
                                            .tipo_documento = QStringLiteral("F"),
                                            .importo = l.valore,
                                            .totale = l.valore});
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
    if (!reg.Inizia(QStringLiteral("Fattura n° 1 del 10.03.2025"), Sessione_corrente().Area_1))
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

// The slot of the only journal in the folder set to name a window on
// record rec of the table, entry 0 (its first W line), as the previous
// layout of the in-doubt file did for each row write.
bool slotDellaFinestra(uint32_t rec, const std::filesystem::path &tabella)
{
    const QDir dir(Sessione_corrente().Area_1);
    const QStringList giornali = dir.entryList({QStringLiteral("_REG*")});
    QFile f(giornali.size() == 1 ? dir.filePath(giornali[0]) : QString());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    int slot = -1;
    for (const QByteArray &r : f.readAll().split('\n'))
        if (r.startsWith(QByteArray(1, giornale::Posto) + giornale::Separatore))
            slot = r.mid(2).toInt();
    struct stat st
    {
    };
    if (slot < 0 || ::stat(tabella.c_str(), &st) != 0)
        return false;
    struct
    {
        uint32_t stato, record;
        uint64_t tabella, voce;
    } p{1, rec, uint64_t(st.st_ino) ^ (uint64_t(st.st_dev) << 48), 0};
    const int fd =
        ::open(dir.filePath(QString::fromLatin1(giornale::File_sospese)).toLocal8Bit().constData(), O_WRONLY);
    const bool ok = fd >= 0 && ::pwrite(fd, &p, sizeof p, off_t(slot) * off_t(sizeof p)) == ssize_t(sizeof p);
    if (fd >= 0)
        ::close(fd);
    return ok;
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
    ASSERT_TRUE(reg.Inizia(QStringLiteral("Fattura n° 1"), Sessione_corrente().Area_1));
    for (const Linea &l : vecchie)
        ASSERT_TRUE(posta(true, m.causali, m.articoli, m.depositi, m.clstofat, m.artlot, m.clidepar, m.articoli, l));
    ASSERT_TRUE(reg.Termina());
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a1, "GIACENZA"), 45.5);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a1, "ROTAZIONE"), 2);
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());

    // Edit: reverse the stored lines, apply the new ones.
    ASSERT_TRUE(reg.Inizia(QStringLiteral("Fattura n° 1"), Sessione_corrente().Area_1));
    for (const Linea &l : vecchie)
        ASSERT_TRUE(posta(false, m.causali, m.articoli, m.depositi, m.clstofat, m.artlot, m.clidepar, m.articoli, l));
    for (const Linea &l : nuove)
        ASSERT_TRUE(posta(true, m.causali, m.articoli, m.depositi, m.clstofat, m.artlot, m.clidepar, m.articoli, l));
    ASSERT_TRUE(reg.Termina());
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a1, "GIACENZA"), 46);
    EXPECT_DOUBLE_EQ(m.campo(m.clstofat, 1, "MAR_1"), 46);

    // Delete: reverse the stored lines.
    ASSERT_TRUE(reg.Inizia(QStringLiteral("Fattura n° 1"), Sessione_corrente().Area_1));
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
        ASSERT_TRUE(reg.Inizia(QStringLiteral("Bolla n° 4"), Sessione_corrente().Area_1));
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
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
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
        const int annullati = Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_EQ(annullati, dopo > 0 ? 1 : annullati) << "after " << dopo;
        if (annullati) {
            EXPECT_TRUE(m.servizi.prompts.texts().join("|").contains(QStringLiteral("Fattura n° 1 del 10.03.2025")));
        }
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        confrontaFotografie(prima, stato(m, testate));
        // Every appended document line is gone.
        m.movdet.SetOrder(0);
        for (m.movdet.GoTop(); !m.movdet.Eof(); m.movdet.Skip(1))
            ADD_FAILURE() << "line " << m.movdet.RecNo() << " left after " << dopo;
    }
    EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 0);
}

TEST(Registrazione, AWorkstationDeadBetweenAnAppendAndItsJournalLineLeavesNoBlankLine)
{
    Magazzino m;
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        Tavolo t;
        Registrazione reg;
        if (!t.apri() || !reg.Inizia(QStringLiteral("Fattura n° 2 del 10.03.2025"), Sessione_corrente().Area_1))
            ::_exit(3);
        reg.Accoda(t.righe); // a journalled line, then one announced only
        t.righe.ReplaceDouble("QTA", 1);
        t.righe.Commit();
        t.righe.Unlock(0);
        const QStringList giornali = QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")});
        if (giornali.size() != 1)
            ::_exit(4);
        QFile f(QDir(Sessione_corrente().Area_1).filePath(giornali[0]));
        if (!f.open(QIODevice::ReadWrite))
            ::_exit(5);
        const QList<QByteArray> righe = f.readAll().split('\n');
        QByteArray tabella;
        const char sep = giornale::Separatore;
        for (const QByteArray &r : righe)
            if (r.startsWith(QByteArray(1, giornale::Tabella) + sep) && r.contains("MOVDET"))
                tabella = r.split(sep)[1];
        f.write(QByteArray(1, giornale::Annuncio) + sep + tabella + sep + QByteArray::number(t.righe.RecCount()) +
                "\n");
        f.close();
        t.righe.AppendBlank();
        t.righe.Commit();
        ::kill(::getpid(), SIGKILL);
    }
    int st = 0;
    ::waitpid(figlio, &st, 0);
    ASSERT_TRUE(WIFSIGNALED(st)) << st;
    EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 1);
    EXPECT_EQ(m.movdet.RecCount(), 2u);
    m.movdet.SetOrder(0);
    for (m.movdet.GoTop(); !m.movdet.Eof(); m.movdet.Skip(1))
        ADD_FAILURE() << "line " << m.movdet.RecNo() << " left";
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
}

// The second append of a bracket announces the count its first one left;
// another workstation's line appended in between stays, the blank record
// of the dead one goes.
TEST(Registrazione, AnAppendAnnouncedBeforeAnotherWorkstationsLineKeepsThatLine)
{
    Magazzino m;
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        Tavolo t;
        Tabella altra(QStringLiteral("MOVDET"));
        Registrazione reg;
        if (!t.apri() || !Apri_tabella(altra, false) ||
            !reg.Inizia(QStringLiteral("Fattura n° 3 del 10.03.2025"), Sessione_corrente().Area_1))
            ::_exit(3);
        reg.Accoda(t.righe);
        t.righe.ReplaceDouble("QTA", 1);
        t.righe.Commit();
        t.righe.Unlock(0);
        altra.AppendBlank();
        altra.ReplaceDouble("QTA", 5);
        altra.Commit();
        altra.Unlock(0);
        reg.Accoda(t.righe);
        t.righe.Commit();
        // Dead before the append's journal line: the journal ends at the announcement.
        const QStringList giornali = QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")});
        if (giornali.size() != 1 || t.righe.RecNo() != 3)
            ::_exit(4);
        QFile f(QDir(Sessione_corrente().Area_1).filePath(giornali[0]));
        if (!f.open(QIODevice::ReadWrite))
            ::_exit(5);
        // The last write (the A line of record 3 with the next P) never made it.
        QByteArray testo = f.readAll();
        for (int righe = 0; righe < 2; ++righe) {
            testo.chop(1);
            testo.truncate(testo.lastIndexOf('\n') + 1);
        }
        const QList<QByteArray> ultima =
            testo.chopped(1).mid(testo.chopped(1).lastIndexOf('\n') + 1).split(giornale::Separatore);
        if (ultima.size() != 3 || ultima[0] != QByteArray(1, giornale::Annuncio) || ultima[2] != "1")
            ::_exit(6);
        f.resize(testo.size());
        f.close();
        ::kill(::getpid(), SIGKILL);
    }
    int st = 0;
    ::waitpid(figlio, &st, 0);
    ASSERT_TRUE(WIFSIGNALED(st)) << st;
    EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 1);
    EXPECT_EQ(m.movdet.RecCount(), 3u);
    std::vector<std::pair<uint32_t, double>> vive;
    m.movdet.SetOrder(0);
    for (m.movdet.GoTop(); !m.movdet.Eof(); m.movdet.Skip(1))
        vive.emplace_back(m.movdet.RecNo(), m.movdet.GetDouble("QTA"));
    EXPECT_EQ(vive, (std::vector<std::pair<uint32_t, double>>{{2, 5.0}}));
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
}

// After a table's first append each P goes out in the write of the A line
// before it, so an undo always finds the next append announced: it takes
// back the bracket's lines and the blank records past them that nobody
// holds (a dead appender's), never another workstation's filled or held one.
TEST(Registrazione, EachAppendAnnouncesTheNextOneInItsJournalLine)
{
    Magazzino m;
    Tabella &righe = m.movdet;
    Tabella altra(QStringLiteral("MOVDET"));
    ASSERT_TRUE(Apri_tabella(altra, false));
    Registrazione reg;
    ASSERT_TRUE(reg.Inizia(QStringLiteral("Fattura n° 4 del 10.03.2025"), Sessione_corrente().Area_1));
    const uint32_t prima = righe.RecCount();
    for (int i = 0; i < 3; ++i) {
        reg.Accoda(righe);
        righe.ReplaceDouble("QTA", 1 + i);
        righe.Commit();
        righe.Unlock(0);
    }
    const QStringList giornali = QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")});
    ASSERT_EQ(giornali.size(), 1);
    QFile f(QDir(Sessione_corrente().Area_1).filePath(giornali[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray tipi;
    for (const QByteArray &r : f.readAll().split('\n'))
        if (r.startsWith(giornale::Annuncio) || r.startsWith(giornale::Accodato))
            tipi += r[0];
    EXPECT_EQ(tipi, "PAPAPAP");

    altra.AppendBlank(); // another workstation's line
    altra.ReplaceDouble("QTA", 9);
    altra.Commit();
    altra.Unlock(0);
    altra.AppendBlank(); // left blank by an appender that died
    altra.Commit();
    altra.Unlock(0);
    altra.AppendBlank(); // being filled: held
    reg.Annulla(false);
    righe.SetDeleted(false);
    std::vector<std::pair<bool, double>> stato;
    for (uint32_t r = prima + 1; r <= prima + 6; ++r) {
        righe.Go(r);
        stato.emplace_back(righe.IsDeleted(), righe.GetDouble("QTA"));
    }
    const std::vector<std::pair<bool, double>> attesi{{true, 1},  {true, 2}, {true, 3},
                                                      {false, 9}, {true, 0}, {false, 0}};
    EXPECT_EQ(stato, attesi);
    altra.Unlock(0);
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
    QFile vuoto(QDir(Sessione_corrente().Area_1).filePath(QStringLiteral("_REGaltro_1_1.JRN")));
    ASSERT_TRUE(vuoto.open(QIODevice::WriteOnly));
    vuoto.close();
    EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 0);
    EXPECT_TRUE(m.servizi.prompts.calls.empty());
    EXPECT_FALSE(vuoto.exists());
}

namespace {

// A load of quantity and value on the article, dated, in a process of its own.
std::function<void()> carico(uint32_t causale, uint32_t articolo, double qta, double valore, const char *data,
                             const char *tabella = "ARTICOLI")
{
    return [=] {
        Tabella catalogo(QStringLiteral("TABM2")), cau(QStringLiteral("CAUSAMAG")), art(QStringLiteral("ARTICOLI")),
            dep(QStringLiteral("DEPOSITI"));
        if (!Apri_archivi(false, {&cau, &art, &dep}, {QString(), QString::fromLatin1(tabella), QString()}, catalogo,
                          true))
            ::_exit(6);
        cau.Go(causale);
        Riga_magazzino r;
        r.record_articolo = articolo;
        r.quantita = qta;
        r.valore = valore;
        r.data = QDate::fromString(QString::fromLatin1(data), QStringLiteral("dd.MM.yyyy"));
        r.depositi = true;
        r.deposito_entrata = 1;
        r.tabella_depositi = &dep;
        if (!Aggiorna_progressivi(true, cau, art, r))
            ::_exit(7);
    };
}

void scriviData(Tabella &t, uint32_t rec, const char *campo, const QDate &d)
{
    ASSERT_TRUE(t.Rlock(rec));
    t.Go(rec);
    t.ReplaceDate(campo, d);
    t.Commit();
    t.Unlock(rec);
}

} // namespace

// A loads 10 for 50, B loads 10 for 150, A is undone: the progressives keep
// B's load, the average cost is recomputed from them and B's last load date
// stays.
TEST(Registrazione, AnUndoRecomputesTheAverageCostAndKeepsTheOtherLoadDate)
{
    for (bool recupero : {false, true}) {
        SCOPED_TRACE(recupero ? "recovery" : "undo");
        Magazzino m;
        const uint32_t c = m.causale({{"TIPO", "C"},
                                      {"CAR_QTA", "+"},
                                      {"GIACENZA", "+"},
                                      {"CAR_VALORE", "+"},
                                      {"CAR_QTA_CO", "+"},
                                      {"COSTO_MED", "S"},
                                      {"DATA_CAR", "S"}});
        const uint32_t a = m.articolo("A1", {{"PRO_CAR_VA", 100}, {"PRO_CAR_QC", 20}, {"COS_MED_PO", 5}});
        scriviData(m.articoli, a, "DATA_U_CAR", QDate(2025, 3, 1));
        dueStazioni(carico(c, a, 10, 50, "10.03.2025"), carico(c, a, 10, 150, "12.03.2025"), recupero);
        m.articoli.Refresh();
        EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_CAR_VA"), 250);
        EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_CAR_QC"), 30);
        EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "GIACENZA"), 10);
        EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "COS_MED_PO"), 8.3333); // 250 / 30 in four decimals
        EXPECT_EQ(m.articoli.GetDate("DATA_U_CAR"), QDate(2025, 3, 12));
        EXPECT_DOUBLE_EQ(Quantita_deposito("A", "A1", 1, m.depositi, true), 10);
    }
}

// Without another workstation the undo puts the last load date back.
TEST(Registrazione, AnUndoAloneRestoresTheLastLoadDate)
{
    Magazzino m;
    const uint32_t c = m.causale({{"TIPO", "C"}, {"GIACENZA", "+"}, {"DATA_CAR", "S"}});
    const uint32_t a = m.articolo("A1");
    scriviData(m.articoli, a, "DATA_U_CAR", QDate(2025, 3, 1));
    Registrazione reg;
    ASSERT_TRUE(reg.Inizia(QStringLiteral("Carico n° 1"), Sessione_corrente().Area_1));
    carico(c, a, 4, 8, "10.03.2025")();
    reg.Annulla(false);
    m.articoli.Refresh();
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "GIACENZA"), 0);
    EXPECT_EQ(m.articoli.GetDate("DATA_U_CAR"), QDate(2025, 3, 1));
}

// A uses 30 of a card of 100 inside its bracket, B uses 20, A is undone.
TEST(Registrazione, AnUndoKeepsTheOtherWorkstationsCardUse)
{
    for (bool recupero : {false, true}) {
        SCOPED_TRACE(recupero ? "recovery" : "undo");
        Magazzino m;
        Tabella clicard(QStringLiteral("CLICARD"));
        apriTabella(clicard, QStringLiteral("CLICARD"));
        const uint32_t c =
            aggiungi(clicard, {{"MMCC", 10}, {"SSSS", 1}, {"NUMERO", 1}, {"TOTCAR", 100}, {"TOTRES", 100}});
        auto usa = [c](double importo) {
            return [c, importo] {
                Tabella t(QStringLiteral("CLICARD"));
                if (!Apri_tabella(t, false) || !Aggiorna_utilizzo_carta(c, t, importo))
                    ::_exit(6);
            };
        };
        dueStazioni(usa(30), usa(20), recupero);
        clicard.Refresh();
        EXPECT_DOUBLE_EQ(m.campo(clicard, c, "TOTUTI"), 20);
        EXPECT_DOUBLE_EQ(m.campo(clicard, c, "TOTRES"), 80);
    }
}

// The item kind comes from the file that is open: vehicle models opened
// under another component name still get their deposit row and average cost.
TEST(Registrazione, VehicleModelsUnderAnotherNameKeepTheirKind)
{
    Magazzino m;
    const uint32_t c =
        m.causale({{"TIPO", "C"}, {"GIACENZA", "+"}, {"CAR_VALORE", "+"}, {"CAR_QTA_CO", "+"}, {"COSTO_MED", "S"}});
    Tabella modelli(QStringLiteral("MODELLI"));
    ASSERT_TRUE(Apri_tabella(modelli, false, QStringLiteral("MEZZI")));
    const uint32_t r = aggiungi(modelli, {{"CODICE", QStringLiteral("PANDA")}});
    m.causali.Go(c);
    Riga_magazzino riga;
    riga.record_articolo = r;
    riga.quantita = 2;
    riga.valore = 30000;
    riga.depositi = true;
    riga.deposito_entrata = 3;
    riga.tabella_depositi = &m.depositi;
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, modelli, riga));
    EXPECT_DOUBLE_EQ(Quantita_deposito("M", "PANDA", 3, m.depositi, true), 2);
    EXPECT_DOUBLE_EQ(Quantita_deposito("A", "PANDA", 3, m.depositi, true), 0);
    EXPECT_DOUBLE_EQ(m.campo(modelli, r, "COSTOMEDIO"), 15000);
}

namespace {

// The documents of the randomized test: (workstation, number) gives lines
// of loads on three articles and a card use, the same in every process.
struct Documento_casuale
{
    struct Riga
    {
        uint32_t articolo;
        double qta, valore;
    };
    std::vector<Riga> righe;
    double carta = 0;
    bool abbandona = false; // undone by its own workstation
    size_t abbandona_dopo = 0;

    Documento_casuale(int stazione, int numero, const std::vector<uint32_t> &articoli)
    {
        uint64_t s = uint64_t(stazione) * 7919 + uint64_t(numero) * 104729 + 17;
        auto prossimo = [&] {
            s = s * 6364136223846793005ULL + 1442695040888963407ULL;
            return s >> 33;
        };
        const size_t n = 1 + prossimo() % 4;
        for (size_t i = 0; i < n; ++i) {
            const double q = double(1 + prossimo() % 5);
            righe.push_back({articoli[prossimo() % articoli.size()], q, q * double(3 + prossimo() % 7)});
        }
        carta = double(1 + prossimo() % 9);
        abbandona = prossimo() % 5 == 0;
        abbandona_dopo = prossimo() % (n + 1);
    }
};

constexpr int kStazioni = 4, kDocumenti = 12;

[[noreturn]] void stazioneCasuale(int stazione, uint32_t causale, const std::vector<uint32_t> &articoli, uint32_t carta,
                                  int uscita)
{
    Tavolo t;
    Tabella clicard(QStringLiteral("CLICARD"));
    if (!t.apri() || !Apri_tabella(clicard, false))
        ::_exit(3);
    auto segnala = [&] {
        const char c = char(stazione);
        if (::write(uscita, &c, 1) != 1)
            ::_exit(4);
    };
    for (int k = 0; k < kDocumenti; ++k) {
        const Documento_casuale doc(stazione, k, articoli);
        Registrazione reg;
        if (!reg.Inizia(QStringLiteral("Carico %1/%2").arg(stazione).arg(k), Sessione_corrente().Area_1))
            ::_exit(5);
        // The document's own line says which documents completed.
        reg.Accoda(t.righe);
        t.righe.ReplaceDouble("N_REGISTRA", stazione * 100 + k);
        t.righe.Commit();
        t.righe.Unlock(0);
        segnala();
        t.cau.Go(causale);
        for (size_t i = 0; i < doc.righe.size(); ++i) {
            if (doc.abbandona && i == doc.abbandona_dopo)
                break;
            Riga_magazzino r;
            r.record_articolo = doc.righe[i].articolo;
            r.quantita = doc.righe[i].qta;
            r.valore = doc.righe[i].valore;
            r.data = QDate(2025, 3, 10);
            r.depositi = true;
            r.deposito_entrata = 1;
            r.tabella_depositi = &t.dep;
            if (!Aggiorna_progressivi(true, t.cau, t.art, r))
                ::_exit(6);
            segnala();
        }
        if (!doc.abbandona && !Aggiorna_utilizzo_carta(carta, clicard, doc.carta))
            ::_exit(7);
        segnala();
        if (doc.abbandona)
            reg.Annulla(false);
        else
            reg.Termina();
    }
    ::_exit(0);
}

} // namespace

// Several workstations post loads to the same articles and card; some undo
// their documents, some are killed at random moments; after the recovery
// every progressive is the sum of the documents that completed.
TEST(Registrazione, RandomKillsAndUndosLeaveTheSumOfTheCompletedDocuments)
{
    Magazzino m;
    const uint32_t c = m.causale({{"TIPO", "C"},
                                  {"CAR_QTA", "+"},
                                  {"GIACENZA", "+"},
                                  {"CAR_VALORE", "+"},
                                  {"CAR_QTA_CO", "+"},
                                  {"COSTO_MED", "S"}});
    const std::vector<uint32_t> articoli{m.articolo("A1"), m.articolo("A2"), m.articolo("A3")};
    Tabella clicard(QStringLiteral("CLICARD"));
    apriTabella(clicard, QStringLiteral("CLICARD"));
    const uint32_t carta =
        aggiungi(clicard, {{"MMCC", 10}, {"SSSS", 1}, {"NUMERO", 1}, {"TOTCAR", 1000}, {"TOTRES", 1000}});

    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    pid_t figli[kStazioni];
    for (int s = 0; s < kStazioni; ++s) {
        figli[s] = ::fork();
        if (figli[s] == 0) {
            ::close(p[0]);
            stazioneCasuale(s, c, articoli, carta, p[1]);
        }
    }
    ::close(p[1]);
    // Kills at random moments, known only by the progress the stations report.
    uint64_t seme = 99;
    bool vivo[kStazioni] = {true, true, true, true};
    int uccisi = 0;
    char b;
    while (::read(p[0], &b, 1) == 1) {
        seme = seme * 6364136223846793005ULL + 1442695040888963407ULL;
        if ((seme >> 33) % 23 == 0 && uccisi < 3) {
            const int s = int((seme >> 40) % kStazioni);
            if (vivo[s]) {
                ::kill(figli[s], SIGKILL);
                vivo[s] = false;
                ++uccisi;
            }
        }
    }
    ::close(p[0]);
    for (int s = 0; s < kStazioni; ++s) {
        int st = 0;
        ::waitpid(figli[s], &st, 0);
        EXPECT_TRUE(WIFSIGNALED(st) || (WIFEXITED(st) && WEXITSTATUS(st) == 0)) << s << " " << st;
    }
    Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
    EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 0);
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*.JRN")}).isEmpty());

    std::map<uint32_t, double> qta, valore;
    double usato = 0;
    int completati = 0;
    m.movdet.SetOrder(0);
    m.movdet.Refresh();
    for (m.movdet.GoTop(); !m.movdet.Eof(); m.movdet.Skip(1)) {
        const int n = m.movdet.GetInteger("N_REGISTRA");
        const Documento_casuale doc(n / 100, n % 100, articoli);
        EXPECT_FALSE(doc.abbandona) << n;
        for (const auto &r : doc.righe) {
            qta[r.articolo] += r.qta;
            valore[r.articolo] += r.valore;
        }
        usato += doc.carta;
        ++completati;
    }
    EXPECT_GT(completati, 0);
    m.articoli.Refresh();
    for (uint32_t a : articoli) {
        SCOPED_TRACE(a);
        EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "GIACENZA"), qta[a]);
        EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_CAR_QU"), qta[a]);
        EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_CAR_QC"), qta[a]);
        EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_CAR_VA"), valore[a]);
        EXPECT_NEAR(m.campo(m.articoli, a, "COS_MED_PO"), qta[a] ? valore[a] / qta[a] : 0.0, 0.00005);
        m.articoli.Go(a);
        EXPECT_DOUBLE_EQ(Quantita_deposito("A", m.articoli.GetTrimString("CODICE"), 1, m.depositi, true), qta[a]);
    }
    clicard.Refresh();
    EXPECT_DOUBLE_EQ(m.campo(clicard, carta, "TOTUTI"), usato);
    EXPECT_DOUBLE_EQ(m.campo(clicard, carta, "TOTRES"), 1000 - usato);
}

// The bracket keeps its journal in the folder its caller gives, whatever the
// year folder of the session: a dead workstation's document is undone by the
// recovery of that folder, and the recovery of another one leaves it.
TEST(Registrazione, TheJournalLivesInTheFolderItsCallerGives)
{
    Magazzino m;
    const uint32_t rec = m.articolo("A1", {{"GIACENZA", 10}});
    QTemporaryDir giornali;
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        Tabella art(QStringLiteral("ARTICOLI"));
        Registrazione reg;
        if (!Apri_tabella(art, false) || !reg.Inizia(QStringLiteral("Carico n° 2"), giornali.path()))
            ::_exit(3);
        Riga_progressivi r;
        if (!r.Apri(art, rec))
            ::_exit(4);
        r.Somma("GIACENZA", 5);
        r.Chiudi();
        ::kill(::getpid(), SIGKILL);
    }
    int st = 0;
    ::waitpid(figlio, &st, 0);
    ASSERT_TRUE(WIFSIGNALED(st)) << st;
    const QStringList modello{QStringLiteral("_REG*")};
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList(modello).isEmpty());
    EXPECT_EQ(QDir(giornali.path()).entryList(modello).size(), 1);
    EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 0);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, rec, "GIACENZA"), 15); // 10 + 5, still posted
    // The same folder written with a trailing separator.
    EXPECT_EQ(Recupera_registrazioni_interrotte(giornali.path() + QLatin1Char('/')), 1);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, rec, "GIACENZA"), 10); // 15 - 5
    EXPECT_TRUE(QDir(giornali.path()).entryList(modello).isEmpty());
}

// A workstation dies in the window of a row write (its journal line written,
// the row written or not); then a writer outside any bracket changes the row.
// It settles the row first, so the recovery afterwards undoes exactly what
// reached the table: without that the recovery would judge from the row the
// other writer changed.
TEST(Registrazione, WritersOutsideABracketSettleADeadWorkstationsRowFirst)
{
    struct Caso
    {
        bool arrivata; // the dead writer's row write reached the table
        bool riga;     // the later writer is a Riga_progressivi, else a plain write
        bool vecchio;  // the slot names the window, as the previous layout left it
        double attesa; // GIACENZA after the recovery
    } casi[] = {
        {false, false, false, 110}, // 10 + 100: nothing of the dead write to undo
        {true, false, false, 110},  // 10 + 3 + 100 - 3
        {false, true, false, 110},  {true, true, false, 110}, {false, true, true, 110}, {true, false, true, 110},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::to_string(c.arrivata) + "/" + std::to_string(c.riga) + "/" + std::to_string(c.vecchio));
        Magazzino m;
        const uint32_t rec = m.articolo("A1", {{"GIACENZA", 10}});
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Tabella art(QStringLiteral("ARTICOLI"));
            if (!Apri_tabella(art, false))
                ::_exit(3);
            Registrazione reg;
            if (!reg.Inizia(QStringLiteral("Carico n° 1"), Sessione_corrente().Area_1) || !art.Rlock(rec))
                ::_exit(4);
            art.Go(rec);
            reg.Inizio_scrittura(art, rec, "\tD GIACENZA 10 13");
            if (c.vecchio && !slotDellaFinestra(rec, art.FilePath()))
                ::_exit(5);
            if (c.arrivata) {
                art.ReplaceDouble("GIACENZA", 13);
                art.Commit();
            }
            ::kill(::getpid(), SIGKILL);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        ASSERT_TRUE(WIFSIGNALED(st)) << st;

        Tabella art(QStringLiteral("ARTICOLI"));
        ASSERT_TRUE(Apri_tabella(art, false));
        ASSERT_TRUE(art.Rlock(rec));
        if (c.riga) {
            Riga_progressivi r;
            ASSERT_TRUE(r.Apri(art, rec));
            r.Somma("GIACENZA", 100);
            r.Chiudi();
        } else {
            Verifica_riga_sospesa(art, rec, Sessione_corrente().Area_1);
            art.ReplaceDouble("GIACENZA", art.GetDouble("GIACENZA") + 100);
            art.Commit();
        }
        art.Unlock(0);
        EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 1);
        art.Go(rec);
        EXPECT_DOUBLE_EQ(art.GetDouble("GIACENZA"), c.attesa);
        EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 0);
        art.Go(rec);
        EXPECT_DOUBLE_EQ(art.GetDouble("GIACENZA"), c.attesa);
    }
}

// A workstation posts three row writes (two to the same row) and is stopped
// just before each of its writes in turn; while it is stopped another
// workstation posts to the rows it can lock (the ones already released),
// then the first is killed and the second posts to both rows again, taking
// the dead writer's window first. The recovery then undoes exactly the dead
// writer's own postings: the other's stay, whatever write the kill hit.
TEST(Registrazione, AWriterKilledAtEveryWriteLeavesAnotherWorkstationsPostingsOnItsRows)
{
    Magazzino m;
    const uint32_t a1 = m.articolo("A1", {{"GIACENZA", 10}});
    const uint32_t a2 = m.articolo("A2", {{"GIACENZA", 20}});
    Tabella art(QStringLiteral("ARTICOLI"));
    ASSERT_TRUE(Apri_tabella(art, false));
    // Another workstation's posting of delta to rec, outside any bracket;
    // false when the row is held.
    const auto posta = [&](uint32_t rec, double delta) {
        if (!art.Rlock(rec))
            return false;
        Riga_progressivi r;
        EXPECT_TRUE(r.Apri(art, rec));
        r.Somma("GIACENZA", delta);
        r.Chiudi();
        art.Unlock(rec);
        return true;
    };
    double altri1 = 0, altri2 = 0; // what the other workstation posted
    for (long k = 1;; ++k) {
        SCOPED_TRACE("stopped before write " + std::to_string(k));
        int pronto[2], via[2];
        ASSERT_EQ(::pipe(pronto), 0);
        ASSERT_EQ(::pipe(via), 0);
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Tabella a(QStringLiteral("ARTICOLI"));
            Registrazione reg;
            if (!Apri_tabella(a, false))
                ::_exit(3);
            crashsim::stallAtWrite(k, pronto[1], via[0]);
            if (!reg.Inizia(QStringLiteral("Carico n° 3"), Sessione_corrente().Area_1))
                ::_exit(4);
            for (auto [rec, delta] : {std::pair{a1, 3.0}, {a2, 5.0}, {a1, 7.0}}) {
                Riga_progressivi r;
                if (!r.Apri(a, rec))
                    ::_exit(5);
                r.Somma("GIACENZA", delta);
                r.Chiudi();
            }
            reg.Termina();
            ::_exit(0);
        }
        ::close(pronto[1]);
        ::close(via[0]);
        char b;
        const bool fermo = ::read(pronto[0], &b, 1) == 1;
        if (fermo) {
            // The dead writer's first write to each row, taken back: the
            // row's values alone can no longer tell whether it reached.
            if (posta(a1, -3))
                altri1 -= 3;
            if (posta(a2, -5))
                altri2 -= 5;
            ::kill(figlio, SIGKILL);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        ::close(pronto[0]);
        ::close(via[1]);
        if (!fermo) { // the posting ran to its end before write k
            ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
            EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 0);
            EXPECT_DOUBLE_EQ(m.campo(m.articoli, a1, "GIACENZA"), 10 + altri1 + 10);
            EXPECT_DOUBLE_EQ(m.campo(m.articoli, a2, "GIACENZA"), 20 + altri2 + 5);
            EXPECT_GT(k, 8);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st)) << st;
        ASSERT_TRUE(posta(a1, 1000));
        ASSERT_TRUE(posta(a2, 2000));
        altri1 += 1000;
        altri2 += 2000;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 0);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        EXPECT_DOUBLE_EQ(m.campo(m.articoli, a1, "GIACENZA"), 10 + altri1);
        EXPECT_DOUBLE_EQ(m.campo(m.articoli, a2, "GIACENZA"), 20 + altri2);
        if (HasFailure())
            return;
    }
    // The in-doubt file has every slot free again.
    QFile sospese(QDir(Sessione_corrente().Area_1).filePath(QString::fromLatin1(giornale::File_sospese)));
    ASSERT_TRUE(sospese.open(QIODevice::ReadOnly));
    const QByteArray posti = sospese.read(64 * 24);
    for (int k = 0; k < 64; ++k)
        EXPECT_EQ(posti[k * 24], '\0') << "slot " << k;
}

// A row appended for a progressive write keeps its lock from the append to
// its write: another handle (its own open file description, as another
// workstation's) cannot lock it in between, while the table lock is gone
// (another append goes through meanwhile). The write is journalled and
// undone as any other.
TEST(Registrazione, AnAppendedRowStaysLockedFromItsAppendToItsWrite)
{
    Magazzino m;
    Tabella &t = m.depositi;
    Tabella altra(QStringLiteral("DEPOSITI"));
    ASSERT_TRUE(Apri_tabella(altra, false));
    for (const bool tenuta : {false, true}) {
        SCOPED_TRACE(tenuta ? "held whole" : "not held");
        const QString codice = tenuta ? QStringLiteral("VITE") : QStringLiteral("DADO");
        Registrazione reg;
        ASSERT_TRUE(reg.Inizia(QStringLiteral("Movimento n° 1 del 10.03.2025"), Sessione_corrente().Area_1));
        if (tenuta) {
            ASSERT_TRUE(t.Flock());
        }
        const uint32_t prima = t.RecCount();
        Riga_progressivi r;
        const uint32_t rec = Trova_o_accoda_riga(
            t, QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' ')),
            [&] { return t.GetTrimString("TIPO") == u"A" && t.GetTrimString("CODICE") == codice; },
            [&] {
                t.ReplaceString("TIPO", QStringLiteral("A"));
                t.ReplaceString("CODICE", codice);
            },
            &r);
        ASSERT_EQ(rec, prima + 1);
        EXPECT_EQ(t.FileLocked(), tenuta);
        EXPECT_FALSE(altra.Rlock(rec));
        if (!tenuta) {
            altra.AppendBlank();
            altra.ReplaceString("TIPO", QStringLiteral("A"));
            altra.ReplaceString("CODICE", QStringLiteral("ALTRO"));
            altra.Commit();
            altra.Unlock(0);
            EXPECT_EQ(altra.RecNo(), rec + 1);
        }
        ASSERT_TRUE(r.Apri(t, rec));
        EXPECT_EQ(t.RecNo(), rec);
        EXPECT_EQ(t.GetTrimString("CODICE"), codice);
        EXPECT_FALSE(altra.Rlock(rec));
        r.Somma("QTA1", 4, 3);
        r.Chiudi();
        EXPECT_EQ(t.FileLocked(), tenuta);
        t.Unlock(0);
        ASSERT_TRUE(altra.Rlock(rec));
        altra.Go(rec);
        EXPECT_DOUBLE_EQ(altra.GetDouble("QTA1"), 4);
        altra.Unlock(0);
        // Nothing of ours is left: the table can be taken whole.
        EXPECT_TRUE(altra.Flock());
        altra.Unlock(0);
        reg.Annulla(false);
        altra.Go(rec);
        EXPECT_DOUBLE_EQ(altra.GetDouble("QTA1"), 0);
        EXPECT_EQ(altra.GetTrimString("CODICE"), codice);
    }
}

// In a table held whole a new row waits in the buffer and goes to the table
// once, key and values, after its journal line; a journal that cannot take
// the line leaves the row with its key alone, as the finder would have
// written it, and the undo finds nothing of the write on it.
TEST(Registrazione, ANewRowOfATableHeldWholeIsWrittenOnceAfterItsJournalLine)
{
    Magazzino m;
    Tabella &t = m.depositi;
    Tabella altra(QStringLiteral("DEPOSITI"));
    ASSERT_TRUE(Apri_tabella(altra, false));
    const auto trova = [&](Riga_progressivi &r, const QString &codice) {
        return Trova_o_accoda_riga(
            t, QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' ')),
            [&] { return t.GetTrimString("TIPO") == u"A" && t.GetTrimString("CODICE") == codice; },
            [&] {
                t.ReplaceString("TIPO", QStringLiteral("A"));
                t.ReplaceString("CODICE", codice);
            },
            &r);
    };
    const auto vista = [&](uint32_t rec) {
        altra.Go(rec);
        return std::pair{altra.GetTrimString("CODICE"), altra.GetDouble("QTA1")};
    };
    for (const bool guasto : {false, true}) {
        SCOPED_TRACE(guasto ? "journal failing" : "journal written");
        const QString codice = guasto ? QStringLiteral("DADO") : QStringLiteral("VITE");
        Registrazione reg;
        ASSERT_TRUE(reg.Inizia(QStringLiteral("Movimento n° 1 del 10.03.2025"), Sessione_corrente().Area_1));
        ASSERT_TRUE(t.Flock());
        const uint32_t prima = t.RecCount();
        Riga_progressivi r;
        const uint32_t rec = trova(r, codice);
        ASSERT_EQ(rec, prima + 1);
        EXPECT_EQ(vista(rec), std::pair(QString(), 0.0)); // appended blank, nothing written yet
        ASSERT_TRUE(r.Apri(t, rec));
        EXPECT_EQ(t.GetTrimString("CODICE"), codice);
        r.Somma("QTA1", 4, 3);
        if (guasto) {
            crashsim::failWritesToFiles("_REG");
            EXPECT_THROW(r.Chiudi(), TableError);
            crashsim::failWritesToFiles("");
            EXPECT_EQ(vista(rec), std::pair(codice, 0.0));
        } else {
            r.Chiudi();
            EXPECT_EQ(vista(rec), std::pair(codice, 4.0));
        }
        reg.Annulla(false);
        t.Unlock(0);
        EXPECT_EQ(vista(rec), std::pair(codice, 0.0));
        Riga_progressivi di_nuovo;
        EXPECT_EQ(trova(di_nuovo, codice), rec); // its key is in the index
    }
}

// A row appended for a write that never comes (no such field, another row
// opened instead) has its lock released all the same.
TEST(Registrazione, AnAppendedRowNeverWrittenLeavesNoLock)
{
    Magazzino m;
    Tabella altra(QStringLiteral("DEPOSITI"));
    ASSERT_TRUE(Apri_tabella(altra, false));
    const auto libera = [&] {
        const bool presa = altra.Flock();
        altra.Unlock(0);
        return presa;
    };
    // The deposit posting appends the row, then finds no colour field to
    // move (a deposit table of an older layout, without them).
    {
        QTemporaryDir cartella;
        const std::filesystem::path p = cartella.path().toStdString();
        Tabella vecchia(QStringLiteral("DEPOSITI"));
        vecchia.CreateNew(p / "DEPOSITI.DBF");
        vecchia.CreateField(QStringLiteral("TIPO"), 'C', 1);
        vecchia.CreateField(QStringLiteral("CODICE"), 'C', 20);
        vecchia.CreateField(QStringLiteral("QTA1"), 'N', 12, 3);
        vecchia.CreateExec();
        Table::OpenOptions esclusiva;
        esclusiva.exclusive = true;
        vecchia.Open(p / "DEPOSITI.DBF", {}, esclusiva);
        vecchia.Index(p / "DEPOSITI.NTX", QStringLiteral("TIPO+CODICE"));
        vecchia.Close();
        vecchia.Open(p / "DEPOSITI.DBF", {p / "DEPOSITI.NTX"});
        Tabella seconda(QStringLiteral("DEPOSITI"));
        seconda.Open(p / "DEPOSITI.DBF", {p / "DEPOSITI.NTX"});
        const uint32_t c = m.causale({{"TIPO", "F"}, {"GIACENZA", "+"}});
        const uint32_t a = m.articolo(QStringLiteral("A1"));
        m.causali.Go(c);
        Riga_magazzino riga;
        riga.record_articolo = a;
        riga.quantita = 3;
        riga.depositi = true;
        riga.deposito_entrata = 1;
        riga.colore_attivo = true;
        riga.colore = 2;
        riga.tabella_depositi = &vecchia;
        ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, riga));
        EXPECT_EQ(vecchia.RecCount(), 1u);
        EXPECT_TRUE(seconda.Flock());
        seconda.Unlock(0);
        seconda.Go(1);
        EXPECT_EQ(seconda.GetTrimString("CODICE"), QStringLiteral("A1"));
        EXPECT_DOUBLE_EQ(seconda.GetDouble("QTA1"), 3);
        EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "GIACENZA"), 3);
    }

    // Found and appended rows alike: the appended one goes when another
    // row is opened or the writer ends unopened.
    Tabella &t = m.depositi;
    const uint32_t prima = t.RecCount();
    const auto trova = [&](Riga_progressivi &r, const QString &codice) {
        return Trova_o_accoda_riga(
            t, QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' ')),
            [&] { return t.GetTrimString("TIPO") == u"A" && t.GetTrimString("CODICE") == codice; },
            [&] {
                t.ReplaceString("TIPO", QStringLiteral("A"));
                t.ReplaceString("CODICE", codice);
            },
            &r);
    };
    {
        Riga_progressivi r;
        ASSERT_EQ(trova(r, QStringLiteral("BULLONE")), prima + 1);
        r.Chiudi();
        EXPECT_TRUE(libera());
        const uint32_t nuova = trova(r, QStringLiteral("DADO"));
        ASSERT_EQ(nuova, prima + 2);
        EXPECT_FALSE(libera());
        ASSERT_TRUE(r.Apri(t, prima + 1));
        EXPECT_TRUE(altra.Rlock(nuova));
        altra.Unlock(0);
        EXPECT_FALSE(altra.Rlock(prima + 1));
        r.Chiudi();
        EXPECT_TRUE(libera());
    }
    {
        Riga_progressivi r;
        EXPECT_EQ(trova(r, QStringLiteral("DADO")), prima + 2); // found: nothing kept
        EXPECT_TRUE(libera());
        EXPECT_EQ(trova(r, QStringLiteral("VITE")), prima + 3);
        EXPECT_FALSE(libera());
    }
    EXPECT_TRUE(libera());
    EXPECT_EQ(t.RecCount(), prima + 3);
}

// A row found in a table held whole was read under that lock: opening it
// reads nothing again but the in-doubt file, and posts onto what another
// workstation wrote before the lock.
TEST(Registrazione, ARowFoundUnderTheTableLockIsNotReadAgain)
{
    Magazzino m;
    Tabella &t = m.depositi;
    Tabella altra(QStringLiteral("DEPOSITI"));
    ASSERT_TRUE(Apri_tabella(altra, false));
    const QString codice = QStringLiteral("VITE");
    const QString chiave = QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' '));
    t.AppendBlank();
    t.ReplaceString("TIPO", QStringLiteral("A"));
    t.ReplaceString("CODICE", codice);
    t.Commit();
    t.Unlock(0);
    const uint32_t rec = t.RecNo();
    t.SetOrder(1);
    ASSERT_TRUE(t.Seek(chiave)); // read here before the other workstation's change
    ASSERT_TRUE(altra.Rlock(rec));
    altra.Go(rec);
    altra.ReplaceDouble("QTA1", 7);
    altra.Commit();
    altra.Unlock(0);

    Registrazione reg;
    ASSERT_TRUE(reg.Inizia(QStringLiteral("Movimento n° 2 del 10.03.2025"), Sessione_corrente().Area_1));
    ASSERT_TRUE(t.Flock());
    for (const double delta : {2.0, 3.0}) {
        Riga_progressivi r;
        ASSERT_EQ(Trova_o_accoda_riga(
                      t, chiave, [&] { return t.GetTrimString("TIPO") == u"A" && t.GetTrimString("CODICE") == codice; },
                      [&] {
                          t.ReplaceString("TIPO", QStringLiteral("A"));
                          t.ReplaceString("CODICE", codice);
                      },
                      &r),
                  rec);
        const uint64_t letture = fileCallCounts().reads;
        ASSERT_TRUE(r.Apri(t, rec));
        EXPECT_EQ(fileCallCounts().reads - letture, 1u); // the in-doubt file's slots
        r.Somma("QTA1", delta, 3);
        r.Chiudi();
    }
    EXPECT_TRUE(reg.Termina());
    t.Unlock(0);
    altra.Go(rec);
    EXPECT_DOUBLE_EQ(altra.GetDouble("QTA1"), 12);
}

// Rows locked before the bracket began and held since are checked for a dead
// workstation's write once, when the bracket starts, if every other slot of
// the in-doubt file is free: opening them reads the in-doubt file no more.
// Another bracket's slot taken, or the lock let go and taken again, and each
// opening reads it as before.
TEST(Registrazione, RowsHeldFromBeforeACleanLookAreNotCheckedAgain)
{
    Magazzino m;
    const uint32_t a1 = m.articolo("A1");
    Tabella &art = m.articoli;
    // Reads of one row write on a1.
    const auto letture = [&] {
        const uint64_t prima = fileCallCounts().reads;
        Riga_progressivi r;
        EXPECT_TRUE(r.Apri(art, a1));
        r.Somma("GIACENZA", 1);
        r.Chiudi();
        return fileCallCounts().reads - prima;
    };
    for (const bool altra_aperta : {false, true}) {
        SCOPED_TRACE(altra_aperta ? "another bracket open" : "no other bracket");
        ASSERT_TRUE(art.Rlock(a1));
        Registrazione altra;
        if (altra_aperta) {
            ASSERT_TRUE(altra.Inizia(QStringLiteral("Carico n° 9"), Sessione_corrente().Area_1));
        }
        Registrazione reg;
        ASSERT_TRUE(reg.Inizia(QStringLiteral("Carico n° 1"), Sessione_corrente().Area_1));
        EXPECT_EQ(reg.Tenuti_senza_sospese({{&art, a1}}), !altra_aperta);
        const uint64_t tenuta = letture();
        art.Unlock(a1);
        const uint64_t ripresa = letture(); // locked again by the write itself
        EXPECT_EQ(tenuta + (altra_aperta ? 0 : 1), ripresa);
        EXPECT_TRUE(reg.Termina());
        if (altra_aperta)
            altra.Annulla(false);
    }
    EXPECT_DOUBLE_EQ(m.campo(art, a1, "GIACENZA"), 4);
}

// A row write's mark goes out with the bracket's next journal line, its row
// locked until then; whatever else would let the lock go, or wait, writes
// the mark first: an Unlock or a Close of the table, the row opened again,
// a wait for another row's lock, the event loop waiting for the user, the
// end of the bracket. Another handle (as another workstation) checks the
// lock, the journal on disk the mark.
TEST(Registrazione, ARowWritesMarkIsOnDiskBeforeItsLockGoes)
{
    Magazzino m;
    const uint32_t a1 = m.articolo("A1"), a2 = m.articolo("A2"), a3 = m.articolo("A3");
    Tabella &art = m.articoli;
    Tabella altra(QStringLiteral("ARTICOLI"));
    ASSERT_TRUE(Apri_tabella(altra, false));
    const auto libero = [&](uint32_t rec) {
        const bool preso = altra.Rlock(rec);
        if (preso)
            altra.Unlock(rec);
        return preso;
    };
    const QDir dir(Sessione_corrente().Area_1);
    // Row write n of the journal (entries count from 0) is marked on disk.
    const auto segnata = [&](int n) {
        const QStringList giornali = dir.entryList({QStringLiteral("_REG*")});
        QFile f(giornali.size() == 1 ? dir.filePath(giornali[0]) : QString());
        return f.open(QIODevice::ReadOnly) &&
               f.readAll().split('\n').contains(QByteArray(1, giornale::Scritta) + giornale::Separatore +
                                                QByteArray::number(n));
    };
    const auto scrivi = [&](Tabella &t, uint32_t rec, double delta) {
        Riga_progressivi r;
        ASSERT_TRUE(r.Apri(t, rec));
        r.Somma("GIACENZA", delta);
        r.Chiudi();
    };
    Registrazione reg;
    ASSERT_TRUE(reg.Inizia(QStringLiteral("Carico n° 1"), Sessione_corrente().Area_1));

    scrivi(art, a1, 1); // entry 0
    EXPECT_FALSE(libero(a1));
    EXPECT_FALSE(segnata(0));
    scrivi(art, a2, 2); // entry 1: its line carries the mark of 0
    EXPECT_TRUE(segnata(0));
    EXPECT_TRUE(libero(a1));
    EXPECT_FALSE(libero(a2));
    EXPECT_FALSE(segnata(1));
    art.Unlock(0);
    EXPECT_TRUE(segnata(1));
    EXPECT_TRUE(libero(a2));

    scrivi(art, a3, 3); // entry 2
    scrivi(art, a3, 4); // entry 3: the row opened again
    EXPECT_TRUE(segnata(2));
    EXPECT_FALSE(libero(a3));

    // A wait for a row another workstation holds: the window that shows it
    // finds the mark written and the row let go, then the row comes free.
    ASSERT_TRUE(altra.Rlock(a1));
    bool visto = false;
    struct Finestra : Finestra_blocco
    {
        std::function<void()> attesa;
        void Imposta_righe(const QStringList &) override {}
        bool Mostra() override { return true; }
        bool Attendi(int) override
        {
            if (attesa)
                attesa();
            attesa = nullptr;
            return false;
        }
    };
    Ganci_lib().finestra_blocco = [&] {
        auto f = std::make_unique<Finestra>();
        f->attesa = [&] {
            visto = true;
            EXPECT_TRUE(segnata(3));
            EXPECT_TRUE(libero(a3));
            altra.Unlock(a1);
        };
        return f;
    };
    scrivi(art, a1, 5); // entry 4
    Ganci_lib().finestra_blocco = nullptr;
    EXPECT_TRUE(visto);
    EXPECT_FALSE(segnata(4));

    // The event loop about to wait.
    {
        QEventLoop ciclo;
        QTimer::singleShot(20, &ciclo, &QEventLoop::quit);
        ciclo.exec();
    }
    EXPECT_TRUE(segnata(4));
    EXPECT_TRUE(libero(a1));

    // A table closed (its object gone) while its row is kept.
    {
        Tabella propria(QStringLiteral("ARTICOLI"));
        ASSERT_TRUE(Apri_tabella(propria, false));
        scrivi(propria, a2, 6); // entry 5
        EXPECT_FALSE(libero(a2));
    }
    EXPECT_TRUE(segnata(5));
    EXPECT_TRUE(libero(a2));

    scrivi(art, a3, 7); // entry 6
    EXPECT_FALSE(libero(a3));
    EXPECT_TRUE(reg.Termina());
    EXPECT_TRUE(libero(a3));
    EXPECT_TRUE(dir.entryList({QStringLiteral("_REG*")}).isEmpty());
    EXPECT_DOUBLE_EQ(m.campo(altra, a1, "GIACENZA"), 1 + 5);
    EXPECT_DOUBLE_EQ(m.campo(altra, a2, "GIACENZA"), 2 + 6);
    EXPECT_DOUBLE_EQ(m.campo(altra, a3, "GIACENZA"), 3 + 4 + 7);
}

TEST(Registrazione, TheRowFinderKeepsATableHeldWholeAndLeavesNoLockOfItsOwn)
{
    Magazzino m;
    Tabella &t = m.depositi;
    Tabella altra(QStringLiteral("DEPOSITI"));
    ASSERT_TRUE(Apri_tabella(altra, false));
    const auto trova = [&](const QString &c) {
        return Trova_o_accoda_riga(
            t, QStringLiteral("A") + c.leftJustified(20, QLatin1Char(' ')),
            [&] { return t.GetTrimString("TIPO") == u"A" && t.GetTrimString("CODICE") == c; },
            [&] {
                t.ReplaceString("TIPO", QStringLiteral("A"));
                t.ReplaceString("CODICE", c);
            });
    };
    // Whether another handle can take the table whole (and so holds no
    // record lock of ours either).
    const auto libera = [&] {
        const bool presa = altra.Flock();
        altra.Unlock(0);
        return presa;
    };
    for (const bool tenuta : {true, false}) {
        SCOPED_TRACE(tenuta ? "held whole" : "not held");
        const QString codice = tenuta ? QStringLiteral("VITE") : QStringLiteral("DADO");
        if (tenuta) {
            ASSERT_TRUE(t.Flock());
        }
        const uint32_t prima = t.RecCount();
        const uint32_t accodata = trova(codice);
        ASSERT_EQ(accodata, prima + 1);
        EXPECT_EQ(t.FileLocked(), tenuta);
        EXPECT_EQ(libera(), !tenuta);
        EXPECT_EQ(trova(codice), accodata);
        EXPECT_EQ(t.RecCount(), prima + 1);
        EXPECT_EQ(t.FileLocked(), tenuta);
        EXPECT_EQ(libera(), !tenuta);
        t.Unlock(0);
        EXPECT_TRUE(libera());
        altra.Go(accodata);
        EXPECT_EQ(altra.GetTrimString("TIPO"), QStringLiteral("A"));
        EXPECT_EQ(altra.GetTrimString("CODICE"), codice);
    }

    // A posting that holds its progressive tables whole keeps them for
    // every line, the first lines appending their rows, the later ones
    // finding them.
    const uint32_t c = m.causale({{"TIPO", "F"}, {"CAR_QTA", "+"}, {"GIACENZA", "+"}, {"AGG_PRE3", "+"}});
    const uint32_t a1 = m.articolo("A1", {{"ATTMAGCLI", 1}});
    m.causali.Go(c);
    std::vector<Tabella *> tenute{&m.depositi, &m.clstofat, &m.artlot, &m.clidepar};
    std::vector<std::unique_ptr<Tabella>> altre;
    for (Tabella *x : tenute) {
        ASSERT_TRUE(x->Flock());
        altre.push_back(std::make_unique<Tabella>(x->Nome()));
        ASSERT_TRUE(Apri_tabella(*altre.back(), false));
    }
    const uint32_t righe_depositi = m.depositi.RecCount();
    for (const Linea &l : {Linea{a1, 2, 10.00, "L1"}, Linea{a1, 3, 15.50, "L1"}}) {
        ASSERT_TRUE(posta(true, m.causali, m.articoli, m.depositi, m.clstofat, m.artlot, m.clidepar, m.articoli, l));
        for (size_t i = 0; i < tenute.size(); ++i) {
            SCOPED_TRACE(tenute[i]->Nome().toStdString());
            EXPECT_TRUE(tenute[i]->FileLocked());
            const bool presa = altre[i]->Flock();
            altre[i]->Unlock(0);
            EXPECT_FALSE(presa);
        }
    }
    for (Tabella *x : tenute)
        x->Unlock(0);
    EXPECT_EQ(m.depositi.RecCount(), righe_depositi + 1);
    for (size_t i = 0; i < tenute.size(); ++i) {
        EXPECT_TRUE(altre[i]->Flock());
        altre[i]->Unlock(0);
    }
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a1, "GIACENZA"), 5);
    EXPECT_DOUBLE_EQ(m.campo(m.clstofat, 1, "MAR_1"), 25.50);
    EXPECT_DOUBLE_EQ(m.campo(m.artlot, 1, "GIAATT"), 5);
    EXPECT_DOUBLE_EQ(m.campo(m.clidepar, 1, "QTACAR"), 5);
    EXPECT_DOUBLE_EQ(m.campo(m.depositi, righe_depositi + 1, "QTA1"), 5);
}

// A table open exclusive keeps its appends, its count and its index pages
// in memory: the bracket writes them out before its journal goes, once, so
// its Close has nothing left to write; its journal is removed only then.
TEST(Registrazione, AnExclusiveTableIsOnDiskBeforeTheJournalGoes)
{
    Magazzino m;
    Tabella movmag(QStringLiteral("MOVMAG"));
    ASSERT_TRUE(Apri_tabella(movmag, true));
    const uint32_t prima = movmag.RecCount();
    Registrazione reg;
    ASSERT_TRUE(reg.Inizia(QStringLiteral("Movimento n° 7"), Sessione_corrente().Area_1));
    for (int i = 1; i <= 3; ++i) {
        reg.Accoda(movmag);
        movmag.ReplaceDouble("N_REGISTRA", i);
        movmag.Commit();
    }
    const uint64_t sincronie = fileCallCounts().syncs;
    ASSERT_TRUE(reg.Termina());
    EXPECT_EQ(fileCallCounts().syncs, sincronie); // as a shared table at the normal commit level
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
    const uint64_t scritture = fileCallCounts().writes;
    movmag.Close();
    EXPECT_EQ(fileCallCounts().writes, scritture);
    ASSERT_TRUE(Apri_tabella(movmag, false));
    EXPECT_EQ(movmag.RecCount(), prima + 3);
    std::vector<std::string> errori;
    EXPECT_TRUE(movmag.verifyIndexes(errori)) << (errori.empty() ? "" : errori.front());
}
