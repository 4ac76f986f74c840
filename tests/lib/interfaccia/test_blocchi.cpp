/*
 * Checks how a record or a whole table is locked while another process holds it, and how the wait
 * ends. FinestraInstallata replaces the lock window with a scripted one, whose hook decides at
 * each wait whether to go on, give up or make the other side let go. Postazione is that other
 * side, a forked child with its own handle on the file. The usual order is to fill BOLLE, start
 * the child, have it lock something, then call the function under test and compare the result, the
 * window's lines and the record pointer. One test uses the real window instead.
 */
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/table/osfile.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/ganci_prova.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::ui;
using namespace vorn::test;
namespace fs = std::filesystem;

namespace {

// Scripted lock window: records its lines, answers each wait from a hook.
struct Registro
{
    int create = 0, mostrate = 0, attese = 0;
    // Starts at -1, meaning no wait so far, since 0 would pass for a real pause.
    int pausa_minima = -1; // shortest pause asked between two attempts
    QStringList righe;
    // Receives the number of the wait, counted from 1; true gives up, false goes on waiting.
    std::function<bool(int attesa)> abbandona = [](int) { return false; };
    // Set to false, it makes Mostra() fail, which sends the caller to a plain message instead of a
    // wait.
    bool mostrabile = true;
};

// Writes into a Registro it does not own, so the counts can still be read after the lock function
// has destroyed the window. The Registro must outlive it.
class FinestraScriptata : public Finestra_blocco
{
public:
    explicit FinestraScriptata(Registro &r) : m_r(r) { ++m_r.create; }
    void Imposta_righe(const QStringList &righe) override { m_r.righe = righe; }
    bool Mostra() override
    {
        ++m_r.mostrate;
        return m_r.mostrabile;
    }
    bool Attendi(int millisecondi) override
    {
        if (m_r.pausa_minima < 0 || millisecondi < m_r.pausa_minima)
            m_r.pausa_minima = millisecondi;
        // Incremented before the call, so the first wait passes 1 to the hook.
        return m_r.abbandona(++m_r.attese);
    }

private:
    Registro &m_r;
};

// Puts the scripted window in place of the installed one for the length of a test. The hook keeps
// a pointer to this object, which must stay where it is while a lock function can still call it.
struct FinestraInstallata
{
    Registro r;
    // Constructed before the constructor body runs, hence before the hook is replaced.
    const test::Ganci_salvati salvati;
    FinestraInstallata()
    {
        Ganci_lib().finestra_blocco = [this] { return std::make_unique<FinestraScriptata>(r); };
    }
};

// A second workstation: a child process holding locks on a table file,
// driven by one-byte messages.
class Postazione
{
public:
    // comando: 'R' n = lock record n; 'F' = lock the file; 'U' = unlock all; 'Q' = quit.
    explicit Postazione(const fs::path &dbf)
    {
        // m_a carries commands to the child and m_b brings its replies; index 0 is the reading
        // end, 1 the writing end.
        if (::pipe(m_a) != 0 || ::pipe(m_b) != 0)
            std::abort();
        m_pid = ::fork();
        if (m_pid == 0) {
            int esito = 0;
            try {
                // Opened after the fork, so the child has a file handle of its own and its locks
                // compete with the parent's.
                Table t;
                t.Open(dbf);
                for (;;) {
                    const char c = ricevi(m_a[0]);
                    // The record number follows as a second byte, so 'R' is always a two-byte
                    // message.
                    if (c == 'R')
                        esito = t.Rlock(uint32_t(ricevi(m_a[0]))) ? 0 : 1;
                    else if (c == 'F')
                        esito = t.Flock() ? 0 : 1;
                    else if (c == 'U')
                        t.Unlock(0), esito = 0;
                    else
                        break;
                    // One reply for each command, sent after the lock call has returned: the
                    // parent can rely on the new state as soon as it reads it.
                    invia(m_b[1], esito == 0 ? 'k' : 'n');
                }
            } catch (...) {
                // No exception may leave the child's branch, or the child would go on running the
                // parent's tests. From here it reaches _exit, which also skips the exit handlers
                // copied by the fork.
                esito = 2;
            }
            ::_exit(esito);
        }
    }
    // Ends the child's loop and waits for the process to finish before closing the pipes, so no
    // child is left behind when the test ends.
    ~Postazione()
    {
        invia(m_a[1], 'Q');
        int st = 0;
        ::waitpid(m_pid, &st, 0);
        for (int fd : {m_a[0], m_a[1], m_b[0], m_b[1]})
            ::close(fd);
    }
    // Blocks until the child has replied. True means the command succeeded; for 'R' and 'F' false
    // means that the lock was refused, for instance because this process holds it.
    bool comando(char c, char n = 0)
    {
        invia(m_a[1], c);
        if (c == 'R')
            invia(m_a[1], n);
        return ricevi(m_b[0]) == 'k';
    }

private:
    static void invia(int fd, char c)
    {
        if (::write(fd, &c, 1) != 1)
            std::abort();
    }
    static char ricevi(int fd)
    {
        char c = 0;
        // A closed or failed pipe reads as 'Q': the child then leaves its loop, and the parent's
        // comando() returns false because it is not 'k'.
        return ::read(fd, &c, 1) == 1 ? c : 'Q';
    }
    int m_a[2], m_b[2];
    pid_t m_pid = -1;
};

// BOLLE of the area with three records, open shared on record 3.
void preparaBolle(Tabella &bolle)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    // A failed assertion here returns from this helper only; the calling test goes on.
    ASSERT_TRUE(Apri_archivi(false, {&bolle}, {}, catalogo, true));
    for (int i = 1; i <= 3; ++i) {
        bolle.AppendBlank();
        bolle.Replace("NUMERO", R_LONG, double(i));
        bolle.Commit();
    }
    // Frees whatever this handle still holds after the appends, otherwise the other workstation
    // could be refused the records it is told to lock.
    bolle.Unlock(0);
    bolle.SetOrder(0);
    // Record 3 is the position the tests expect to find again after locking another record, as
    // with RecNo() after a lock on record 2.
    bolle.Go(3);
}

// The closing lines for a record, set apart by an empty one. The text for a table speaks of the
// file alone, so it cannot share this list.
const QStringList kCodaRecord{QString(), "Un'altro utente sta utilizzando il file o il record in esclusivo.",
                              "Rimanere in attesa ... o forzare l'uscita premendo il tasto", "di abbandono."};

} // namespace

TEST(Blocchi, RecordFreeAtOnceShowsNoWindow)
{
    AreaDiLavoro area;
    FinestraInstallata f;
    Tabella bolle(QStringLiteral("BOLLE"));
    preparaBolle(bolle);
    EXPECT_TRUE(Blocca_record(bolle, 2));
    EXPECT_EQ(f.r.create, 0);
    EXPECT_TRUE(bolle.Locked(2));
    // Record 2 is locked, yet the pointer is still on 3: locking another record must not move the
    // caller.
    EXPECT_EQ(bolle.RecNo(), 3u);
    // The record lock already held by the same handle does not stand in the way of the table lock.
    EXPECT_TRUE(Blocca_tabella(bolle));
    EXPECT_EQ(f.r.create, 0);
}

// The current record locked at once is the record as on disk, read once;
// a change still pending is written as before.
TEST(Blocchi, CurrentRecordLockedAtOnceIsReadOnceAsOnDisk)
{
    AreaDiLavoro area;
    FinestraInstallata f;
    Tabella bolle(QStringLiteral("BOLLE"));
    preparaBolle(bolle);
    // A second handle on the same file changes the record behind the back of the first, which has
    // already read record 3 and still has the old value.
    Tabella altra(QStringLiteral("BOLLE"));
    Tabella catalogo(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&altra}, {}, catalogo, true));
    altra.SetOrder(0);
    altra.Go(3);
    ASSERT_TRUE(altra.Rlock());
    altra.ReplaceLong("NUMERO", 33);
    altra.Unlock(0);

    // The counter is cumulative, so only the difference across the call tells how many reads the
    // lock cost.
    const uint64_t letture = fileCallCounts().reads;
    EXPECT_TRUE(Blocca_record(bolle, 3));
    EXPECT_EQ(fileCallCounts().reads - letture, 1u);
    EXPECT_EQ(bolle.RecNo(), 3u);
    // The value 33 can only come from a read made by the locking call, since bolle last read the
    // record before the change.
    EXPECT_EQ(bolle.GetLong("NUMERO"), 33);
    bolle.Unlock(0);

    bolle.Go(2);
    // Left without Commit on purpose: reading the record again at lock time would lose 22 if the
    // pending change were not written first.
    bolle.Replace("NUMERO", R_LONG, 22.0);
    EXPECT_TRUE(Blocca_record(bolle, 2));
    EXPECT_EQ(bolle.RecNo(), 2u);
    // Moving the other handle to the record shows that 22 has reached the file, not just the
    // buffer of bolle.
    altra.Go(2);
    EXPECT_EQ(altra.GetLong("NUMERO"), 22);

    // A lock of the whole file reads the current record again too.
    bolle.Unlock(0);
    altra.Go(2);
    ASSERT_TRUE(altra.Rlock());
    altra.ReplaceLong("NUMERO", 222);
    altra.Unlock(0);
    EXPECT_TRUE(Blocca_tabella(bolle));
    EXPECT_EQ(bolle.RecNo(), 2u);
    // The table lock keeps the pointer on record 2 and refreshes that record: 222 replaces the 22
    // known until now.
    EXPECT_EQ(bolle.GetLong("NUMERO"), 222);
    EXPECT_EQ(f.r.create, 0);
}

TEST(Blocchi, RecordHeldByAnotherWorkstationIsWaitedFor)
{
    AreaDiLavoro area;
    FinestraInstallata f;
    Tabella bolle(QStringLiteral("BOLLE"));
    preparaBolle(bolle);
    Postazione altra(area.anno() / "BOLLE.DBF");
    ASSERT_TRUE(altra.comando('R', 2));

    // The other workstation lets go during the third wait.
    f.r.abbandona = [&](int attesa) {
        if (attesa == 3)
            altra.comando('U');
        return false;
    };
    EXPECT_TRUE(Blocca_record(bolle, 2, "Tabella Documenti di trasporto"));
    // Three waits share one window, created and shown once, not once per attempt.
    EXPECT_EQ(f.r.create, 1);
    EXPECT_EQ(f.r.mostrate, 1);
    EXPECT_EQ(f.r.attese, 3);
    EXPECT_GT(f.r.pausa_minima, 0); // no busy loop: the server and the holder get air
    // With a description, the first line leaves the table name out and the description takes the
    // second line.
    EXPECT_EQ(f.r.righe, QStringList({"Record n. 2 non disponibile.", "Tabella Documenti di trasporto"}) + kCodaRecord);
    EXPECT_TRUE(bolle.Locked(2));
    EXPECT_EQ(bolle.RecNo(), 3u);
    // Asked from the other process, so it proves that the lock is in force for other workstations
    // too and not merely noted in bolle.
    EXPECT_FALSE(altra.comando('R', 2)); // now ours
}

TEST(Blocchi, GivingUpLeavesNoLockAndTheFormerRecord)
{
    AreaDiLavoro area;
    FinestraInstallata f;
    ScriptedServices s;
    Tabella bolle(QStringLiteral("BOLLE"));
    preparaBolle(bolle);
    // Fixed beforehand so that the check after giving up can tell whether the setting has been
    // left as it was.
    bolle.Imposta_modo_veloce(false);
    Postazione altra(area.anno() / "BOLLE.DBF");
    ASSERT_TRUE(altra.comando('R', 1));

    // The first wait goes on and the second gives up, so at least one retry takes place before the
    // refusal.
    f.r.abbandona = [](int attesa) { return attesa == 2; }; // "Abbandono"
    EXPECT_FALSE(Blocca_record(bolle, 1));
    // Without a description the table name is put in the first line.
    EXPECT_EQ(f.r.righe, QStringList{"Tabella \"BOLLE\" - Record n. 1 non disponibile."} + kCodaRecord);
    EXPECT_FALSE(bolle.Locked(1));
    EXPECT_EQ(bolle.RecNo(), 3u);
    EXPECT_FALSE(bolle.Modo_veloce());
    // Leaving through the window is the user's own choice, so no message follows it.
    EXPECT_TRUE(s.prompts.calls.empty());

    // A new wait starts afresh; the table lock waits for the record lock too.
    f.r = Registro{};
    // Gives up at the first wait. The child still holds record 1, and that single record is enough
    // to refuse the whole table.
    f.r.abbandona = [](int) { return true; };
    EXPECT_FALSE(Blocca_tabella(bolle, "Tabella Magazzino"));
    EXPECT_EQ(f.r.righe, QStringList({"Tabella non disponibile.", "Tabella Magazzino", QString(),
                                      "Un'altro utente sta utilizzando il file in esclusivo.",
                                      "Rimanere in attesa ... o forzare l'uscita premendo il tasto", "di abbandono."}));
    EXPECT_FALSE(bolle.FileLocked());

    // No window: one message and false.
    f.r = Registro{};
    // The window is created but cannot be shown, so there is no way to wait: the function must
    // report and return at once.
    f.r.mostrabile = false;
    EXPECT_FALSE(Blocca_tabella(bolle));
    EXPECT_EQ(s.prompts.texts(), QStringList{"ATTENZIONE !\n\nTabella \"BOLLE\" non disponibile.\n\n"
                                             "Un'altro utente sta utilizzando il file in esclusivo.\n\n"
                                             "Forzare l'uscita premendo il tasto OK."});
    s.prompts.calls.clear();
    EXPECT_FALSE(Blocca_record(bolle, 1, "Codice Mezzo : 7"));
    EXPECT_EQ(s.prompts.texts(), QStringList{"ATTENZIONE !\n\nRecord n. 1 non disponibile.\n\nCodice Mezzo : 7\n\n"
                                             "Un'altro utente sta utilizzando il file o il record in esclusivo.\n\n"
                                             "Forzare l'uscita premendo il tasto OK."});
}

TEST(Blocchi, TableHeldByAnotherWorkstation)
{
    AreaDiLavoro area;
    FinestraInstallata f;
    Tabella bolle(QStringLiteral("BOLLE"));
    preparaBolle(bolle);
    Postazione altra(area.anno() / "BOLLE.DBF");
    ASSERT_TRUE(altra.comando('F'));
    // Lets go during the first wait, so the next attempt finds the file free.
    f.r.abbandona = [&](int attesa) {
        if (attesa == 1)
            altra.comando('U');
        return false;
    };
    EXPECT_TRUE(Blocca_tabella(bolle));
    EXPECT_TRUE(bolle.FileLocked());
    EXPECT_EQ(f.r.righe.value(0), QStringLiteral("Tabella \"BOLLE\" non disponibile."));
}

TEST(Blocchi, FreeRecordBeforeAppending)
{
    AreaDiLavoro area;
    FinestraInstallata f;
    Tabella bolle(QStringLiteral("BOLLE"));
    Tabella catalogo(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&bolle}, {}, catalogo, true));
    StatusBar barra;
    barra.setSimpleText("pronto");

    // With no records there is nothing to wait for, and the bar text is as before.
    EXPECT_TRUE(Controllo_tabella_libera(bolle, &barra)); // empty table
    EXPECT_EQ(f.r.mostrate, 0);
    EXPECT_EQ(barra.simpleText(), QStringLiteral("pronto"));

    bolle.Close();
    preparaBolle(bolle);
    // An active index, so that the check further down can see the order restored after the walk.
    bolle.SetOrder(2);
    Postazione altra(area.anno() / "BOLLE.DBF");
    ASSERT_TRUE(altra.comando('R', 1));
    f.r = Registro{};
    // Record 1 is held, so the window appears and one wait passes; the walk then moves on to
    // record 2 and succeeds there.
    EXPECT_TRUE(Controllo_tabella_libera(bolle, &barra)); // record 2 is free
    EXPECT_EQ(f.r.mostrate, 1);
    EXPECT_EQ(f.r.righe, QStringList{"Tabella non disponibile."});
    EXPECT_EQ(bolle.IndexOrd(), 2);

    // Record 1 is still held from before, so with these two no record is left free.
    ASSERT_TRUE(altra.comando('R', 2));
    ASSERT_TRUE(altra.comando('R', 3));
    barra.setPanels({100, 50});
    barra.setSimple(false);
    barra.setPanelText(0, "uno");
    barra.setPanelText(1, "due");
    f.r = Registro{};
    // Runs in the middle of the walk, the one moment when the progress texts can be seen on the
    // bar.
    f.r.abbandona = [&](int) {
        EXPECT_EQ(barra.panelText(0), QStringLiteral(" Inserimento in corso ..."));
        EXPECT_EQ(barra.panelText(1), QStringLiteral(" ESC per abbandonare"));
        return false;
    };
    // Each of the three held records gets one wait, hence three in all, and then the end of the
    // table gives false. The panels must be restored on this path too.
    EXPECT_FALSE(Controllo_tabella_libera(bolle, &barra)); // walks to the end
    EXPECT_EQ(f.r.attese, 3);
    EXPECT_EQ(barra.panelText(0), QStringLiteral("uno"));
    EXPECT_EQ(barra.panelText(1), QStringLiteral("due"));
}

// An Esc waiting in the queue when the walk starts is taken at the first
// record, free as it is: the walk gives up.
TEST(Blocchi, AnEscPendingBeforeTheWalkGivesUpOnAFreeTable)
{
    AreaDiLavoro area;
    FinestraInstallata f;
    Tabella bolle(QStringLiteral("BOLLE"));
    preparaBolle(bolle);
    QWidget form;
    form.resize(200, 100);
    showActive(&form);
    // Queued before the call: the walk has to look at pending keys even where no record makes it
    // wait.
    queueKey(&form, Qt::Key_Escape);
    EXPECT_FALSE(Controllo_tabella_libera(bolle, nullptr));
    EXPECT_EQ(f.r.mostrate, 0);
    EXPECT_TRUE(Controllo_tabella_libera(bolle, nullptr)); // the Esc was taken
}

// No scripted window is installed here, so the wait runs on the real form and the test has to act
// from inside it.
TEST(Blocchi, TheRealWindowGivesUpOnEscOrTheButton)
{
    AreaDiLavoro area;
    Tabella bolle(QStringLiteral("BOLLE"));
    preparaBolle(bolle);
    Postazione altra(area.anno() / "BOLLE.DBF");
    ASSERT_TRUE(altra.comando('R', 1));

    for (bool conEsc : {true, false}) {
        bool vista = false;
        QTimer timer;
        // Blocca_record does not return until the wait is over, so the answer has to come from a
        // timer that fires while the window is handling events.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QLatin1String("FM_LOCK") || !w->isVisible())
                    continue;
                vista = true;
                EXPECT_EQ(w->windowTitle(), QStringLiteral(" Lock"));
                auto *memo = w->findChild<QPlainTextEdit *>("MEMO");
                ASSERT_TRUE(memo);
                EXPECT_TRUE(memo->toPlainText().startsWith("Record n. 1 non disponibile.\nTabella Prova"));
                if (conEsc) {
                    // Sent to the memo, not to the window, to check that Esc works from the
                    // control inside it. sendEvent delivers at once and does not take ownership,
                    // so a local event will do.
                    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(memo, &esc);
                } else {
                    w->findChild<QPushButton *>("btCancel")->click();
                }
                // One answer for each pass; without this a later tick could act on the window
                // again.
                timer.stop();
            }
        });
        timer.start(1);
        EXPECT_FALSE(Blocca_record(bolle, 1, "Tabella Prova"));
        // Tells a refusal given through the window from one where no window ever appeared.
        EXPECT_TRUE(vista);
        EXPECT_EQ(bolle.RecNo(), 3u);
    }
    QApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("FM_LOCK")); // freed at the end of each wait
}
