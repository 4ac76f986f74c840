/*
 * Takes locks that another workstation may hold, and looks for a row nobody holds. Blocca_record
 * and Blocca_tabella hand attendiBlocco an attempt and a builder of texts; it tries, opens the
 * window after the first failure, then alternates short waits with new attempts. Giving up travels
 * as a flag: the window's events set abbandono, Attendi reports it and the loop ends.
 * Controllo_tabella_libera uses the same window but walks the table once and takes no lock. Both
 * loops run with the table's fast mode on and put the former setting back when they finish.
 */
#include "lib/interfaccia/blocchi.h"

#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace vorn {

namespace {
// One slot for the whole program: a new registration replaces the former one, and null means
// nothing runs before a wait.
void (*prima_di_attendere)() = nullptr;
} // namespace

void Imposta_prima_di_attendere(void (*azione)())
{
    prima_di_attendere = azione;
}

Finestra_blocco::~Finestra_blocco() = default;

namespace {

// TFM_LOCK: " Lock", 408 x 160, on top, white raised panel with the memo
// and the "Abbandono" button.
class FinestraLock : public QDialog
{
public:
    // Nothing in this class closes the window: the button, Esc, reject and loss of activation just
    // set abbandono, and the wait that owns the window acts on it.
    FinestraLock()
        : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    {
        setObjectName(QStringLiteral("FM_LOCK"));
        setWindowTitle(QStringLiteral(" Lock"));
        setFixedSize(408, 160);
        setCursor(Qt::WaitCursor);
        auto *fondo = new QFrame(this);
        fondo->setFrameStyle(QFrame::Panel | QFrame::Raised);
        fondo->setAutoFillBackground(true);
        QPalette p = fondo->palette();
        p.setColor(QPalette::Window, Qt::white);
        fondo->setPalette(p);
        auto *esterno = new QVBoxLayout(this);
        esterno->setContentsMargins(0, 0, 0, 0);
        esterno->addWidget(fondo);
        auto *l = new QVBoxLayout(fondo);
        memo = new QPlainTextEdit(fondo);
        memo->setObjectName(QStringLiteral("MEMO"));
        memo->setReadOnly(true);
        memo->setFrameStyle(QFrame::NoFrame);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(13);
        f.setBold(true);
        memo->setFont(f);
        QPalette mp = memo->palette();
        mp.setColor(QPalette::Text, QColor(0, 0, 128));
        mp.setColor(QPalette::Base, Qt::white);
        memo->setPalette(mp);
        pulsante = new QPushButton(QStringLiteral("Abbandono"), fondo);
        pulsante->setObjectName(QStringLiteral("btCancel"));
        pulsante->setCursor(Qt::PointingHandCursor);
        l->addWidget(memo);
        l->addWidget(pulsante, 0, Qt::AlignHCenter);
        QObject::connect(pulsante, &QPushButton::clicked, this, [this] { abbandono = true; });
        // The filter sits on the application, so Esc counts whichever widget has the focus, and
        // the key press is swallowed before that widget gets it.
        qApp->installEventFilter(this);
    }
    ~FinestraLock() override { qApp->removeEventFilter(this); }

    QPlainTextEdit *memo;
    QPushButton *pulsante;
    bool abbandono = false;
    bool attivata = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
            abbandono = true;
            return true;
        }
        if (o == this && e->type() == QEvent::WindowActivate)
            attivata = true;
        // Losing activation counts as giving up only once the window has been active and while it
        // is still visible. A deactivation that comes before the first activation, or after the
        // window is hidden, is ignored.
        if (o == this && e->type() == QEvent::WindowDeactivate && attivata && isVisible())
            abbandono = true;
        return QDialog::eventFilter(o, e);
    }
    // QDialog would hide the window here; setting the flag instead keeps it on screen until the
    // wait sees abbandono and destroys it.
    void reject() override { abbandono = true; }
};

class FinestraBloccoQt : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &righe) override { w.memo->setPlainText(righe.join(QLatin1Char('\n'))); }
    bool Mostra() override
    {
        if (QWidget *main = ui::uiOptions().mainWindow)
            w.move(main->geometry().center() - w.rect().center());
        else if (QScreen *s = QGuiApplication::primaryScreen())
            w.move(s->availableGeometry().center() - w.rect().center());
        w.show();
        w.raise();
        w.activateWindow();
        return w.isVisible();
    }
    bool Attendi(int millisecondi) override
    {
        if (w.abbandono)
            return true;
        if (millisecondi <= 0) {
            QCoreApplication::processEvents();
        } else {
            // No busy loop: events are served while the milliseconds pass.
            QEventLoop attesa;
            // The timer alone ends this loop: a click during the pause sets abbandono and is
            // reported when the pause is over.
            QTimer::singleShot(millisecondi, &attesa, &QEventLoop::quit);
            attesa.exec();
        }
        return w.abbandono;
    }

private:
    FinestraLock w;
};

// Null when the hook returns null, when there is no hook and no widget application, or when making
// the window throws; callers must test the result before using it.
std::unique_ptr<Finestra_blocco> creaFinestra()
{
    try {
        const auto &fabbrica = Ganci_lib().finestra_blocco;
        return fabbrica ? fabbrica() : Crea_finestra_blocco_qt();
    } catch (...) {
        return nullptr;
    }
}

// Between two attempts: the other workstation and the file server get air.
constexpr int kPausa = 5;

const QString kAttesa1 = QStringLiteral("Rimanere in attesa ... o forzare l'uscita premendo il tasto");
const QString kAttesa2 = QStringLiteral("di abbandono.");

// What the wait shows: the window's lines, and the message when no window
// can be shown. Built only when the first attempt fails.
struct Testi_blocco
{
    QStringList righe;
    QString ripiego;
};

// The wait shared by record and table locks.
// rilegge: a successful attempt reads the current record again itself (a
// lock of that record, or of the whole file), so a lock taken at once needs
// no move back to it.
bool attendiBlocco(Tabella &t, const std::function<bool()> &tentativo, const std::function<Testi_blocco()> &testi,
                   bool rilegge)
{
    const uint32_t ricordato = t.IsOpen() ? t.RecNo() : 0;
    bool subito = false;
    const bool speed = t.Modo_veloce();
    t.Imposta_modo_veloce(true);
    std::unique_ptr<Finestra_blocco> finestra;
    bool preso = false;
    for (;;) {
        // If the first attempt fails, the window opens and 5 ms pass; if the second succeeds,
        // preso is true but subito stays false because finestra is set. A lock got on the first
        // attempt shows no window and sets subito.
        if (tentativo()) {
            preso = true;
            subito = !finestra;
            break;
        }
        if (!finestra) {
            // Nothing this workstation could let go is held through a wait.
            if (prima_di_attendere)
                prima_di_attendere();
            const Testi_blocco tb = testi();
            finestra = creaFinestra();
            if (finestra)
                finestra->Imposta_righe(tb.righe);
            // Without a visible window the user would have no means of stopping the loop, so a
            // single message is shown and the wait ends with preso false.
            if (!finestra || !finestra->Mostra()) {
                finestra.reset();
                Mostra_messaggio(tb.ripiego);
                break;
            }
        }
        if (finestra->Attendi(kPausa))
            break;
    }
    if (!speed)
        t.Imposta_modo_veloce(false);
    // Starting on row 12, a lock on row 12 got at once has already read it, so Go is skipped. A
    // lock on row 30 comes with rilegge false and moves back to 12. After a wait subito is false
    // and Go(12) runs in either case, since the row may have been changed meanwhile.
    const bool giaLetto = subito && rilegge && t.State() == TableState::AtRecord && t.RecNo() == ricordato;
    if (ricordato > 0 && !giaLetto)
        t.Go(ricordato);
    finestra.reset();
    return preso;
}

} // namespace

std::unique_ptr<Finestra_blocco> Crea_finestra_blocco_qt()
{
    // The cast gives null both when no application object exists and when it is a plain
    // QCoreApplication, which cannot show widgets.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    return std::make_unique<FinestraBloccoQt>();
}

bool Blocca_record(Tabella &tabella, uint32_t record, const QString &testo)
{
    const auto testi = [&] {
        const QString rec =
            QStringLiteral("Record n. ") + QString::number(record) + QStringLiteral(" non disponibile.");
        const QString nome = QStringLiteral("Tabella \"") + tabella.Nome() + QStringLiteral("\" - ");
        Testi_blocco tb;
        if (!testo.isEmpty())
            tb.righe << rec << testo;
        else
            tb.righe << nome + rec;
        tb.righe << QString() << QStringLiteral("Un'altro utente sta utilizzando il file o il record in esclusivo.")
                 << kAttesa1 << kAttesa2;
        tb.ripiego = QStringLiteral("ATTENZIONE !\n\n") +
                     (testo.isEmpty() ? nome + rec : rec + QStringLiteral("\n\n") + testo) +
                     QStringLiteral("\n\nUn'altro utente sta utilizzando il file o il record in esclusivo."
                                    "\n\nForzare l'uscita premendo il tasto OK.");
        return tb;
    };
    // Record 0 and the current row count as rereading the position. IsOpen is tested first so that
    // a closed table is not asked for its RecNo.
    return attendiBlocco(
        tabella, [&] { return tabella.Rlock(record); }, testi,
        record == 0 || (tabella.IsOpen() && record == tabella.RecNo()));
}

bool Blocca_tabella(Tabella &tabella, const QString &testo)
{
    const auto testi = [&] {
        const QString nome = QStringLiteral("Tabella \"") + tabella.Nome() + QStringLiteral("\" non disponibile.");
        Testi_blocco tb;
        if (!testo.isEmpty())
            tb.righe << QStringLiteral("Tabella non disponibile.") << testo;
        else
            tb.righe << nome;
        tb.righe << QString() << QStringLiteral("Un'altro utente sta utilizzando il file in esclusivo.") << kAttesa1
                 << kAttesa2;
        tb.ripiego = QStringLiteral("ATTENZIONE !\n\n") +
                     (testo.isEmpty() ? nome : QStringLiteral("Tabella non disponibile\n\n") + testo) +
                     QStringLiteral("\n\nUn'altro utente sta utilizzando il file in esclusivo."
                                    "\n\nForzare l'uscita premendo il tasto OK.");
        return tb;
    };
    const bool gui = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    // The arrow covers an hourglass set by the caller or by the lock window itself. Qt keeps
    // override cursors on a stack, so this push needs the restore below, and gui makes both depend
    // on one test.
    if (gui)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool r = attendiBlocco(
        tabella, [&] { return tabella.Flock(); }, testi, true);
    if (gui)
        QApplication::restoreOverrideCursor();
    return r;
}

bool Controllo_tabella_libera(Tabella &t, ui::StatusBar *barra)
{
    // Made before the walk but shown only at the first held row; when there is none, the walk goes
    // on without it.
    std::unique_ptr<Finestra_blocco> finestra = creaFinestra();
    if (finestra)
        finestra->Imposta_righe({QStringLiteral("Tabella non disponibile.")});
    ui::BusyCursor clessidra;

    bool semplice = true;
    QString testi[2];
    if (barra) {
        semplice = barra->simple() || barra->panelCount() < 2;
        if (semplice) {
            testi[0] = barra->simpleText();
            barra->setSimpleText(QStringLiteral(" Inserimento in corso ... ESC per abbandonare"));
        } else {
            testi[0] = barra->panelText(0);
            testi[1] = barra->panelText(1);
            barra->setPanelText(0, QStringLiteral(" Inserimento in corso ..."));
            barra->setPanelText(1, QStringLiteral(" ESC per abbandonare"));
        }
        barra->repaintNow();
    }

    const bool speed = t.Modo_veloce();
    t.Imposta_modo_veloce(true);
    const int ordine = t.IndexOrd();
    if (ordine > 0)
        t.SetOrder(0);
    t.GoTop();
    bool libera = t.Eof(); // an empty table is free
    bool mostrata = false;
    // With rows 1 and 2 held and row 3 free, the window appears at row 1 and the walk stops at row
    // 3 with libera true. If all rows are held, Eof ends the loop and libera keeps the false it
    // got from a table that is not empty.
    while (!t.Eof()) {
        if (Togli_messaggio_in_coda())
            break;
        if (!t.LockedByAnyone(t.RecNo())) {
            libera = true;
            break;
        }
        if (finestra && !mostrata)
            mostrata = finestra->Mostra();
        // With 0 only pending events are served, so held rows add no pause while Esc and the
        // button still work.
        if (finestra && finestra->Attendi(0))
            break;
        t.Skip(1);
    }

    // The walk has moved the table and the former row number is not kept, so callers must not
    // count on standing where they were.
    t.Refresh();
    if (ordine > 0)
        t.SetOrder(ordine);
    t.Imposta_modo_veloce(speed);
    if (barra) {
        if (semplice) {
            barra->setSimpleText(testi[0]);
        } else {
            barra->setPanelText(0, testi[0]);
            barra->setPanelText(1, testi[1]);
        }
    }
    finestra.reset();
    return libera;
}

} // namespace vorn
