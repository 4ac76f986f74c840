/*
 * Shows one picture in a modal window with zoom levels 0 to 7, kept in m_livello. Levels 0 and 1
 * let the scroll area fit the picture box to the window, normal or maximised; levels 2 to 6
 * enlarge the box by a percentage, and 7 gives it the picture's own size. Toolbar, mouse click and
 * keyboard lead to the same few methods, which set the level, the box size and the window state
 * together. From level 2 up the view is centred, and m_al_centro keeps it so through resizes until
 * the user scrolls.
 */
#include "app/u_image.h"

#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>

namespace vorn {

TFM_IMAGE *FM_IMAGE = nullptr;

namespace {
// Indexed by level minus 2, so level 2 adds 40 percent and level 6 adds 150.
constexpr int kPercentuali[] = {40, 60, 80, 100, 150}; // steps 2..6

// The picture drawn centred in its box, scaled down (proportions kept) when
// larger than the box, never scaled up.
class Riquadro_immagine : public QWidget
{
public:
    explicit Riquadro_immagine(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("IMG_ARTICOLO")); }
    QPixmap immagine;
    // Called on a mouse press with any button; it may be left empty.
    std::function<void()> clic;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (immagine.isNull())
            return;
        QPainter p(this);
        QSize s = immagine.size();
        // A 1600 x 800 picture in an 800 x 600 box shrinks to 800 x 400 and is drawn at (0, 100);
        // one of 200 x 100 keeps its size.
        if (s.width() > width() || s.height() > height())
            s.scale(size(), Qt::KeepAspectRatio);
        const QRect r(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(r, immagine);
    }
    void mousePressEvent(QMouseEvent *) override
    {
        if (clic)
            clic();
    }
};
} // namespace

// The percentage is added to the box, not taken of it: 800 x 600 at level 2 becomes 1120 x 840,
// and at level 6 it becomes 2000 x 1500. The range check also keeps the table index between 0 and
// 4.
QSize Dimensione_zoom(const QSize &scroll_box, int livello)
{
    if (livello < 2 || livello > 6)
        return scroll_box;
    const int p = kPercentuali[livello - 2];
    return {qRound(scroll_box.width() + scroll_box.width() * p / 100.0),
            qRound(scroll_box.height() + scroll_box.height() * p / 100.0)};
}

TFM_IMAGE::TFM_IMAGE(QWidget *owner) : ui::FunctionForm(owner, QStringLiteral("FM_IMAGE"))
{
    setWindowTitle(QStringLiteral(" immagine prodotto"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setStayOnTop(true);
    setAutoFillBackground(true);
    QPalette bianco = palette();
    bianco.setColor(QPalette::Window, Qt::white);
    setPalette(bianco);
    setFocusPolicy(Qt::StrongFocus);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto *tb = new QToolBar(this);
    auto pulsante = [tb](const char *nome, const char *testo, int tag) {
        auto *b = new ui::ToolButton(QString::fromUtf8(testo), tb, QLatin1String(nome));
        // Buttons and scroll area take no focus, so the zoom, arrow and closing keys keep reaching
        // the form's keyPressEvent.
        b->setFocusPolicy(Qt::NoFocus);
        b->setProperty("tag", tag);
        tb->addWidget(b);
        return b;
    };
    connect(pulsante("TB_IMGNOR", " Normale", 0), &QToolButton::clicked, this, [this] { TB_IMGNORClick(); });
    connect(pulsante("TB_IMGING", " Ingrandita", 0), &QToolButton::clicked, this, [this] { TB_IMGINGClick(); });
    // The tag is the button's label and the value TB_IMGDOPClick switches on; it is not the
    // percentage applied. Tag 20 selects level 2, which adds 40 percent.
    const std::pair<const char *, int> ingrandimenti[] = {
        {"TB_IMGDOP", 20}, {"ToolButton1", 30}, {"ToolButton2", 40}, {"ToolButton3", 50}, {"ToolButton4", 100}};
    for (const auto &[nome, tag] : ingrandimenti) {
        const QByteArray testo = " + " + QByteArray::number(tag) + "%";
        // A plain copy, because a structured binding can't be captured by a lambda before C++20.
        const int t = tag;
        connect(pulsante(nome, testo.constData(), tag), &QToolButton::clicked, this, [this, t] { TB_IMGDOPClick(t); });
    }
    connect(pulsante("TB_IMGREA", " Reale", 0), &QToolButton::clicked, this, [this] { TB_IMGREAClick(); });
    l->addWidget(tb);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setBackgroundRole(QPalette::Base);
    ScrollBox1->horizontalScrollBar()->setSingleStep(10);
    ScrollBox1->verticalScrollBar()->setSingleStep(10);
    auto *riquadro = new Riquadro_immagine(ScrollBox1);
    riquadro->clic = [this] { IMG_ARTICOLOClick(); };
    IMG_ARTICOLO = riquadro;
    ScrollBox1->setWidget(riquadro);
    ScrollBox1->setWidgetResizable(true);
    // The viewport is watched rather than the form, since its size also changes when scroll bars
    // appear or vanish.
    ScrollBox1->viewport()->installEventFilter(this);
    // actionTriggered comes from user actions on the bar and not from setValue, so the centring
    // done by Al_centro doesn't switch itself off.
    for (QScrollBar *b : {ScrollBox1->horizontalScrollBar(), ScrollBox1->verticalScrollBar()})
        connect(b, &QAbstractSlider::actionTriggered, this, [this] { m_al_centro = false; });
    l->addWidget(ScrollBox1, 1);
    resize(800, 600);
}

bool TFM_IMAGE::eventFilter(QObject *watched, QEvent *event)
{
    if (m_al_centro && watched == ScrollBox1->viewport() && event->type() == QEvent::Resize)
        Al_centro();
    // The resize is only observed; the event still goes on to its normal handling.
    return ui::FunctionForm::eventFilter(watched, event);
}

// Loads into a local pixmap first, so an unreadable file leaves the current picture as it was.
bool TFM_IMAGE::Carica_immagine(const QString &file)
{
    QPixmap p;
    if (!p.load(file))
        return false;
    static_cast<Riquadro_immagine *>(IMG_ARTICOLO)->immagine = p;
    IMG_ARTICOLO->update();
    return true;
}

void TFM_IMAGE::TB_IMGNORClick()
{
    if (isMaximized())
        showNormal();
    // The box now follows the viewport and there is nothing to scroll, so centring on resize is
    // switched off.
    m_al_centro = false;
    ScrollBox1->setWidgetResizable(true);
    m_livello = 0;
}

void TFM_IMAGE::TB_IMGINGClick()
{
    if (!isMaximized())
        showMaximized();
    m_al_centro = false;
    ScrollBox1->setWidgetResizable(true);
    m_livello = 1;
}

void TFM_IMAGE::TB_IMGDOPClick(int tag)
{
    // Tags outside these five are ignored and leave the level unchanged.
    switch (tag) {
    case 20:
        Ingrandimento(2);
        break;
    case 30:
        Ingrandimento(3);
        break;
    case 40:
        Ingrandimento(4);
        break;
    case 50:
        Ingrandimento(5);
        break;
    case 100:
        Ingrandimento(6);
        break;
    default:
        break;
    }
}

// The window is maximised before IMG_DIM measures the scroll box, and the level is stored first
// because IMG_DIM reads it.
void TFM_IMAGE::Ingrandimento(int livello)
{
    if (!isMaximized())
        showMaximized();
    m_livello = livello;
    IMG_DIM();
}

void TFM_IMAGE::IMG_DIM()
{
    // Must be off before the resize, as a resizable scroll area would set the box back to the
    // viewport size.
    ScrollBox1->setWidgetResizable(false);
    IMG_ARTICOLO->resize(Dimensione_zoom(ScrollBox1->size(), m_livello));
    Al_centro();
}

void TFM_IMAGE::TB_IMGREAClick()
{
    ScrollBox1->setWidgetResizable(false);
    // With the box as large as the picture, paintEvent draws it unscaled.
    IMG_ARTICOLO->resize(static_cast<Riquadro_immagine *>(IMG_ARTICOLO)->immagine.size());
    if (!isMaximized())
        showMaximized();
    m_livello = 7;
    Al_centro();
}

void TFM_IMAGE::Al_centro()
{
    // Half the content less half the visible extent, in each direction.
    const QSize vista = ScrollBox1->viewport()->size();
    const QSize tutto = IMG_ARTICOLO->size();
    QScrollBar *h = ScrollBox1->horizontalScrollBar();
    QScrollBar *v = ScrollBox1->verticalScrollBar();
    // The ranges are set by hand because the scroll area may not have updated them yet, and
    // setValue clamps to the range. For a 1120 wide box in a 780 wide view the range is 0 to 340
    // and the value 560 - 390 = 170. A box smaller than the view gives range 0 and stays at 0.
    h->setRange(0, qMax(0, tutto.width() - vista.width()));
    v->setRange(0, qMax(0, tutto.height() - vista.height()));
    h->setValue(tutto.width() / 2 - vista.width() / 2);
    v->setValue(tutto.height() / 2 - vista.height() / 2);
    m_al_centro = true;
}

// Toggles on the window state, not on the level, so a click at any enlargement in a maximised
// window returns to normal.
void TFM_IMAGE::IMG_ARTICOLOClick()
{
    if (isMaximized())
        TB_IMGNORClick();
    else
        TB_IMGINGClick();
}

void TFM_IMAGE::keyPressEvent(QKeyEvent *e)
{
    QScrollBar *h = ScrollBox1->horizontalScrollBar();
    QScrollBar *v = ScrollBox1->verticalScrollBar();
    // The arrow keys move the bars with setValue, which emits no actionTriggered, so centring has
    // to be ended here.
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
        m_al_centro = false;
    switch (e->key()) {
    case Qt::Key_Left:
        h->setValue(h->value() - 20);
        break;
    case Qt::Key_Right:
        h->setValue(h->value() + 20);
        break;
    case Qt::Key_Up:
        v->setValue(v->value() - 20);
        break;
    case Qt::Key_Down:
        v->setValue(v->value() + 20);
        break;
    case Qt::Key_Plus:
        // Plus climbs one level at a time, from 0 up to 7, and does nothing at 7. Minus goes the
        // same way back, from 7 through 6 down to 0.
        if (m_livello == 0)
            TB_IMGINGClick();
        else if (m_livello <= 5)
            Ingrandimento(m_livello + 1);
        else if (m_livello == 6)
            TB_IMGREAClick();
        break;
    case Qt::Key_Minus:
        if (m_livello >= 3)
            Ingrandimento(m_livello - 1);
        else if (m_livello == 2)
            TB_IMGINGClick();
        else if (m_livello == 1)
            TB_IMGNORClick();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        close();
        break;
    default:
        ui::FunctionForm::keyPressEvent(e);
        return;
    }
    e->accept();
}

void Mostra_immagine(const QString &file, const QString &titolo)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Frees a window left from an earlier call, so the new picture starts in a fresh form at level
    // 0.
    if (FM_IMAGE)
        ui::freeForm(FM_IMAGE);
    TFM_IMAGE *f = ui::openUncounted(FM_IMAGE);
    const bool letta = f->Carica_immagine(file);
    f->setWindowTitle(titolo);
    // Restored before either the message or the modal loop, which would otherwise run under the
    // wait cursor.
    QApplication::restoreOverrideCursor();
    if (!letta) {
        // From here f no longer points to a live form, so only the file name is used.
        ui::freeForm(FM_IMAGE);
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImmagine non leggibile :\n\n") + file);
        return;
    }
    f->execModal();
}

} // namespace vorn
