/*
 * Walks the main menu's item table, clicks each usable item and finds the windows it opened by
 * comparing the top-level widgets before and after the click. Modeless windows are toured once the
 * click returns; modal ones are toured by a timer while the click is still blocked in their event
 * loop. The visitor gets one stop for a window as it opens and one for each usable page of its
 * page controls. The screenshot gallery is this tour with a visitor that saves pictures, while
 * Apri_tutte_form runs it without a visitor and keeps the modeless windows.
 */
#include "app/giro_form.h"

#include "app/menu_voci.h"
#include "app/u_menu.h"
#include "platform/ui/form.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace vorn {

namespace {

// Handling one event can post others, so a single pass may leave a window half laid out. The fixed
// number of rounds also ends when something keeps posting events.
void Eventi_giro()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Brings forward the pages of every page control that holds w.
void Mostra_contenitori_giro(QWidget *w, QWidget *finestra)
{
    // figlio trails one step behind p, so at a stack it is the stack's direct child on the way to
    // w, which is the page setCurrentWidget needs.
    QWidget *figlio = w;
    for (QWidget *p = w->parentWidget(); p && p != finestra; figlio = p, p = p->parentWidget())
        if (auto *pila = qobject_cast<QStackedWidget *>(p))
            pila->setCurrentWidget(figlio);
}

// One tour, with stop numbers running on across all its items. Voce handles one item from the
// click to the closing of its windows, Finestra the stops of one window, and Tappa reports a
// single stop.
class Giro
{
public:
    Giro(TFM_MENU &menu, const std::function<void(const Tappa_giro &)> &visita, bool lascia_aperte = false)
        : m_menu(menu), m_visita(visita), m_lascia_aperte(lascia_aperte)
    {
    }

    // Modeless windows left standing (when asked to leave them open).
    QList<QPointer<QWidget>> aperte;

    void Voce(const QString &nome, const QString &didascalia = {})
    {
        m_voce = nome;
        m_didascalia = didascalia;
        // A spare form built ahead (hidden) is the item's own window once
        // the item takes it.
        QSet<QWidget *> gia;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = dynamic_cast<ui::FunctionForm *>(w); !f || !f->isSpare())
                gia.insert(w);
        // A modal window opened by the item is toured from inside its own
        // event loop, then dismissed.
        QTimer guardia;
        guardia.setInterval(0);
        QObject::connect(&guardia, &QTimer::timeout, &guardia, [this, &gia] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || gia.contains(m) || !m->isVisible())
                return;
            // Marked as known before it is toured, so that neither a later tick of the timer nor
            // the search after the click takes the same window again.
            gia.insert(m);
            Finestra(m);
            // Rejecting makes the dialog's exec() return as after a cancel, which lets the blocked
            // click go on.
            if (auto *d = qobject_cast<QDialog *>(m))
                d->reject();
            else
                m->close();
        });
        // Started before the click, because Clic_voce does not return while a modal window runs
        // its own loop. It is stopped only after the pending events, so a modal window they open
        // is caught too.
        guardia.start();
        m_menu.Clic_voce(nome);
        Eventi_giro();
        guardia.stop();
        // Collected first and held by QPointer, since touring or closing one window can destroy
        // another in the list.
        QList<QPointer<QWidget>> nuove;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!gia.contains(w) && w != &m_menu)
                nuove << QPointer<QWidget>(w);
        for (const QPointer<QWidget> &f : nuove) {
            if (!f || !f->isVisible())
                continue;
            // Windows to be kept get no stops here; the caller receives them through aperte.
            if (m_lascia_aperte) {
                aperte << f;
                continue;
            }
            Finestra(f);
            if (f)
                f->close();
            Eventi_giro();
        }
        if (!m_lascia_aperte)
            Chiudi_rimaste(gia);
    }

    // Closes what the tour opened and still stands (a window opened late, or
    // one that kept itself open): the menu is left alone, as when the tour
    // began.
    void Chiudi_rimaste(const QSet<QWidget *> &gia)
    {
        for (int passo = 0; passo < 3; ++passo) {
            QList<QPointer<QWidget>> rimaste;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *f = dynamic_cast<ui::FunctionForm *>(w);
                // Known windows, the menu, popup menus and spare forms stay. A hidden window
                // counts as left over only if it is a FunctionForm.
                if (gia.contains(w) || w == &m_menu || qobject_cast<QMenu *>(w) || (f && f->isSpare()) ||
                    (!f && !w->isVisible()))
                    continue;
                rimaste << QPointer<QWidget>(w);
            }
            if (rimaste.isEmpty())
                return;
            for (const QPointer<QWidget> &w : rimaste) {
                if (!w)
                    continue;
                // The first pass only asks visible windows to close, which they may refuse;
                // whatever remains is deleted. A form that ignores close() is asked in pass 0,
                // logged and deleted in pass 1, and pass 2 finds the list empty and returns.
                if (passo == 0 && w->isVisible()) {
                    w->close();
                    continue;
                }
                std::fprintf(stderr, "giro %s: chiusa la finestra rimasta \"%s\"\n", qPrintable(m_voce),
                             qPrintable(w->windowTitle().trimmed()));
                ui::finishForms(w);
                delete w.data();
            }
            Eventi_giro();
        }
    }

private:
    void Tappa(QWidget *w, const QString &pagina)
    {
        // Pending layout and paint events are handled first, so the visitor sees the window
        // settled. The number grows only when there is a visitor, and the first stop is 1.
        Eventi_giro();
        if (m_visita)
            m_visita(Tappa_giro{m_voce, m_didascalia, w->windowTitle(), w, pagina, ++m_numero});
    }

    void Finestra(QWidget *w)
    {
        // The visitor and the events handled at each stop can destroy the window, so f is checked
        // again before going on.
        QPointer<QWidget> f(w);
        Tappa(w, {});
        // The search is recursive, so nested page controls are toured as well. The page already in
        // front gets its own stop too: a window with one control of three usable pages gives 1 + 3
        // = 4 stops.
        const QList<QTabWidget *> pagine = w->findChildren<QTabWidget *>();
        for (QTabWidget *t : pagine) {
            if (!f)
                return;
            const QPointer<QTabWidget> tp(t);
            const int iniziale = t->currentIndex();
            for (int i = 0; i < t->count() && tp; ++i) {
                if (!t->isTabVisible(i) || !t->isTabEnabled(i))
                    continue;
                // A control inside another's page is out of sight until the outer page is brought
                // forward.
                Mostra_contenitori_giro(t, w);
                t->setCurrentIndex(i);
                Tappa(w, t->objectName() + QLatin1Char('/') + t->tabText(i).trimmed());
                if (!f)
                    return;
            }
            // Back to the page it opened on, so that touring one control does not change what the
            // next stops show of it.
            if (tp)
                t->setCurrentIndex(iniziale);
        }
    }

    TFM_MENU &m_menu;
    // Kept by reference: the caller's function must outlive the tour. It may be empty.
    const std::function<void(const Tappa_giro &)> &m_visita;
    bool m_lascia_aperte;
    QString m_voce, m_didascalia;
    int m_numero = 0;
};

// Clicks, in menu order, every item not left out that is enabled and
// visible when its turn comes.
void Clic_voci_giro(TFM_MENU &menu, Giro &giro, const QStringList &saltate)
{
    QStringList menu_aperti; // the captions of the menus above the item, by level
    for (int i = 0; i < kNumero_voci_menu; ++i) {
        const Voce_menu &v = kVoci_menu[i];
        if (v.tipo == Voce_menu::Separatore)
            continue;
        const QString didascalia = QString::fromUtf16(v.caption).trimmed();
        // Cuts off the captions of menus already left. After "Documenti" (level 0) and "Fatture"
        // (level 1), an item of level 2 keeps both and becomes "Documenti - Fatture -
        // Inserimento/Modifica"; a new level 0 menu empties the list first.
        menu_aperti.resize(v.livello);
        if (v.tipo == Voce_menu::Menu) {
            menu_aperti << didascalia;
            continue;
        }
        const QString nome = QString::fromUtf16(v.nome);
        if (saltate.contains(nome, Qt::CaseInsensitive))
            continue;
        QAction *a = menu.Voce(nome);
        if (!a || !a->isEnabled() || !menu.Voce_visibile(nome))
            continue;
        giro.Voce(nome, (menu_aperti + QStringList{didascalia}).join(QStringLiteral(" - ")));
    }
}

} // namespace

void Giro_form(TFM_MENU &menu, const std::function<void(const Tappa_giro &)> &visita, const QStringList &saltate)
{
    Giro giro(menu, visita);
    Clic_voci_giro(menu, giro, saltate);
}

QList<QWidget *> Apri_tutte_form(TFM_MENU &menu, const QStringList &saltate)
{
    const std::function<void(const Tappa_giro &)> nessuna;
    Giro giro(menu, nessuna, true);
    Clic_voci_giro(menu, giro, saltate);
    QList<QWidget *> l;
    // Clicking a later item may have closed or hidden an earlier window, so only those still
    // visible are returned. The result holds plain pointers, good only while the windows live.
    for (const QPointer<QWidget> &f : giro.aperte)
        if (f && f->isVisible())
            l << f;
    return l;
}

QString Nome_fotografia(const Tappa_giro &tappa)
{
    // Padded to three digits, so that files sorted by name follow the tour up to stop 999.
    QString nome = QStringLiteral("%1_%2").arg(tappa.numero, 3, 10, QLatin1Char('0')).arg(tappa.voce);
    if (!tappa.didascalia.isEmpty())
        nome += QLatin1Char('_') + tappa.didascalia;
    if (!tappa.pagina.isEmpty())
        nome += QLatin1Char('_') + tappa.pagina;
    // Accented letters keep their letter ("Qualità" -> "Qualita").
    QString semplice;
    for (QChar c : nome.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            semplice += c;
    // The order matters: " - " first becomes "_-_", then "-", so "Documenti - Fatture" ends as
    // "Documenti-Fatture". The third step joins underscores that came to stand side by side.
    semplice.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    semplice.replace(QRegularExpression(QStringLiteral("_*-_*")), QStringLiteral("-"));
    semplice.replace(QRegularExpression(QStringLiteral("_{2,}")), QStringLiteral("_"));
    while (semplice.endsWith(QLatin1Char('_')))
        semplice.chop(1);
    return semplice;
}

QRect Riquadro_fotografia(const QRect &cornice, const QRect &finestra)
{
    // A frame equal to the window also passes. A window of 800x600 at (100,100) in a frame of
    // 808x634 at (96,70) gives the frame; a 1x1 placeholder frame gives the empty rectangle.
    return cornice.isValid() && finestra.isValid() && cornice.contains(finestra) ? cornice : QRect();
}

int Fotografie_form(TFM_MENU &menu, const QString &cartella)
{
    QDir().mkpath(cartella);
    int scritte = 0;
    const bool schermo = QGuiApplication::platformName() != QLatin1String("offscreen");
    Giro_form(menu, [&](const Tappa_giro &t) {
        QWidget *w = t.finestra;
        QPixmap foto;
        if (schermo) {
            // The window manager maps and frames the window in its own time:
            // until its frame stands around the window (its geometry may
            // still be a 1x1 placeholder), at most 3 s.
            QElapsedTimer tempo;
            tempo.start();
            QRect r;
            // The frame is first read in the fourth round, so a stop waits about 400 ms even when
            // the frame is ready at once. An empty result keeps the loop going until the time is
            // up.
            for (int giro = 0; r.isEmpty() && (giro < 4 || tempo.elapsed() < 3000); ++giro) {
                QEventLoop attesa;
                QTimer::singleShot(100, &attesa, &QEventLoop::quit);
                attesa.exec();
                if (giro >= 3)
                    r = Riquadro_fotografia(w->frameGeometry(), w->geometry());
            }
            if (QScreen *s = w->screen(); s && !r.isEmpty())
                foto = s->grabWindow(0, r.x(), r.y(), r.width(), r.height());
        }
        // Without a framed window on the screen, the window's own drawing.
        if (foto.isNull() || foto.width() < w->width() || foto.height() < w->height())
            foto = w->grab();
        // Only pictures really saved are counted, so a folder that cannot be written shows up as a
        // low or zero result.
        if (foto.save(QDir(cartella).filePath(Nome_fotografia(t) + QStringLiteral(".png"))))
            ++scritte;
    });
    return scritte;
}

} // namespace vorn
