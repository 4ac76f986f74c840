/*
 * Shows laid-out pages in a dialog: a row of buttons and fields above a scrolling view that paints
 * the pages itself. The window owns the state (zoom, matched page, clicked backgrounds) and the
 * view reads it through references, so after a change the window must ask the view to lay out or
 * repaint. In the other direction the view reports scrolling and clicks through two callbacks set
 * in build(). Pages are fetched from the store one at a time, whether to paint, answer a click or
 * write the PDF.
 */
#include "platform/report/preview.h"

#include "platform/report/page_list.h"
#include "platform/report/page_store.h"
#include "platform/report/report.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace vorn::report {

namespace {

constexpr int kGap = 12; // pixels between pages

using Backgrounds = std::map<std::pair<int, int>, QColor>;

// The pages drawn straight on the viewport: no widget as tall as the
// document (Qt caps a widget at 16,777,215 pixels), the position kept in
// 64 bits and the scroll bar scaled when the document outgrows an int.
class PageView : public QAbstractScrollArea
{
public:
    // The references are bound to members of the window, which must outlive any painting. The view
    // gets no notice when they change: a new zoom needs relayout(), a new background or frame a
    // repaint.
    PageView(const PageStore &pages, const double &zoom, const int &framed, const Backgrounds &backgrounds,
             QWidget *parent)
        : QAbstractScrollArea(parent), pages_(pages), zoom_(zoom), framed_(framed), backgrounds_(backgrounds)
    {
        setObjectName(QStringLiteral("PAGINE"));
        setFocusPolicy(Qt::StrongFocus);
        // Runs for the user's scrolling only; relayout() raises settingBar_ while it moves the bar
        // itself. The product is taken in 64 bits and capped, as a bar step may stand for several
        // pixels.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
            if (settingBar_)
                return;
            y_ = std::min<qint64>(qint64(v) * scale_, maxY());
            viewport()->update();
            if (scrolled)
                scrolled(mostVisible());
        });
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { viewport()->update(); });
    }

    std::function<void(int)> scrolled;             // by the user: the page now in view
    std::function<void(int, QPointF)> clickedPage; // a left click: the page and the point (mm)

    // Left edge of the pages in the viewport: centred when they fit.
    int pageLeft() const
    {
        const int pw = int(pageWidth()), vw = viewport()->width();
        // In a viewport of 1000 pixels a page of 700 fits with its gaps (724), so its left edge is
        // at 150. A wider page starts at the 12 pixel gap and moves left with the horizontal bar.
        return pw + 2 * kGap <= vw ? (vw - pw) / 2 : kGap - horizontalScrollBar()->value();
    }
    QPoint viewPoint(int page, QPointF mm) const
    {
        // The page top and y_ are subtracted in 64 bits before the cast, since each alone can
        // exceed an int far down a long document.
        return QPoint(pageLeft() + int(std::lround(mm.x() * zoom_)),
                      int(pageTop(page) - y_ + std::lround(mm.y() * zoom_)));
    }

    // Sizes are cut to whole pixels here, and every offset builds on them, so painting, clicking
    // and scrolling agree on where a page lies. At a height of 1000 the pages start at 12, 1024,
    // 2036.
    qint64 pageHeight() const { return qint64(pages_.height() * zoom_); }
    qint64 pageWidth() const { return qint64(pages_.width() * zoom_); }
    qint64 stride() const { return pageHeight() + kGap; }
    qint64 pageTop(int i) const { return kGap + qint64(i) * stride(); }
    // The top of the page after the last one, which leaves a gap below the last page too.
    qint64 contentHeight() const { return pageTop(pages_.count()); }
    qint64 maxY() const { return std::max<qint64>(0, contentHeight() - viewport()->height()); }
    qint64 position() const { return y_; }

    // To be called whenever the zoom, the viewport size or y_ changes: it brings y_ back into
    // range and sets both bars to match.
    void relayout()
    {
        // The division rounds up, so that the bar's range stays within about half an int. A height
        // of 3,000,000,000 pixels gives a scale of 3 and a range of about 1,000,000,000 steps.
        const qint64 h = contentHeight();
        // Pixels until the document outgrows an int; then a step is several.
        scale_ = std::max<qint64>(1, (h + INT_MAX / 2 - 1) / (INT_MAX / 2));
        y_ = std::clamp<qint64>(y_, 0, maxY());
        // Setting the range or the value can emit valueChanged, whose handler would replace y_
        // with a rounded one: at scale 3, a y_ of 100 becomes step 33 and would come back as 99.
        settingBar_ = true;
        QScrollBar *v = verticalScrollBar();
        v->setRange(0, int(maxY() / scale_));
        // At least 1, since dividing by a large scale gives 0 (the 40 below does so once the scale
        // passes 40) and the bar would not move.
        v->setPageStep(std::max(1, int(viewport()->height() / scale_)));
        v->setSingleStep(std::max(1, int(40 / scale_)));
        v->setValue(int(y_ / scale_));
        settingBar_ = false;
        QScrollBar *hb = horizontalScrollBar();
        // Zero in just the case where pageLeft() centres the page. Otherwise the far end leaves a
        // gap at the right: page 1200, viewport 1000, range 224, right edge at 12 - 224 + 1200 =
        // 988.
        hb->setRange(0, std::max(0, int(pageWidth()) + 2 * kGap - viewport()->width()));
        hb->setPageStep(viewport()->width());
        hb->setSingleStep(40);
        viewport()->update();
    }

    void scrollToPage(int i)
    {
        // The gap above the page stays in view. Near the end of the document the clamp wins and
        // the page may not reach the top. The scrolled callback is not called, so the caller must
        // note the current page itself.
        y_ = std::clamp<qint64>(pageTop(i) - kGap, 0, maxY());
        relayout();
    }

    // The page taking most of the viewport (the first of two alike).
    int mostVisible() const
    {
        const int n = pages_.count();
        if (n == 0)
            return 0;
        const qint64 top = y_, bottom = y_ + viewport()->height();
        // Dividing by the stride finds the first page to look at without walking the document:
        // with a stride of 1012, a top of 2500 gives (2500 - 12) / 1012 = 2. The stride includes
        // the gap, so it is not zero even for a tiny page.
        int best = int(std::clamp<qint64>((top - kGap) / stride(), 0, n - 1));
        qint64 bestArea = -1;
        for (int i = best; i < n && pageTop(i) < bottom; ++i) {
            // Pages are equally wide, so the visible height is enough to compare. It is negative
            // for a page whose end is already above the viewport, when only the gap below it
            // shows; the next page then wins.
            const qint64 seen = std::min(bottom, pageTop(i) + pageHeight()) - std::max(top, pageTop(i));
            if (seen > bestArea)
                bestArea = seen, best = i;
        }
        return best;
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        // The end of the scrolling and both bar ranges depend on the viewport size.
        relayout();
    }

    void mousePressEvent(QMouseEvent *e) override
    {
        QAbstractScrollArea::mousePressEvent(e);
        const int n = pages_.count();
        if (e->button() != Qt::LeftButton || n == 0 || !clickedPage)
            return;
        const qint64 y = y_ + qint64(e->position().y());
        // The inverse of viewPoint(). The division also gives a page for a click in the gap below
        // it, so the test in millimetres that follows is what rejects clicks beside or between the
        // sheets.
        const int page = int(std::clamp<qint64>((y - kGap) / stride(), 0, n - 1));
        const double mx = (e->position().x() - pageLeft()) / zoom_, my = double(y - pageTop(page)) / zoom_;
        if (mx >= 0 && my >= 0 && mx <= pages_.width() && my <= pages_.height())
            clickedPage(page, QPointF(mx, my));
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        switch (e->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            e->ignore(); // page keys belong to the window
            return;
        default:
            QAbstractScrollArea::keyPressEvent(e);
        }
    }

    void paintEvent(QPaintEvent *ev) override
    {
        QPainter p(viewport());
        p.fillRect(ev->rect(), QColor(128, 128, 128));
        const int n = pages_.count();
        if (n == 0)
            return;
        p.setRenderHint(QPainter::Antialiasing);
        const int pw = int(pageWidth()), ph = int(pageHeight());
        const int left = pageLeft();
        const qint64 bottom = y_ + viewport()->height();
        // Starts at the page under the top edge and stops at the bottom one, so that only pages
        // near the view are read from the store.
        for (int i = int(std::clamp<qint64>((y_ - kGap) / stride(), 0, n - 1)); i < n && pageTop(i) < bottom; ++i) {
            const QRect r(left, int(pageTop(i) - y_), pw, ph);
            if (!r.intersects(ev->rect()))
                continue;
            p.fillRect(r, Qt::white);
            if (i == framed_)
                p.setPen(QPen(QColor(0, 120, 215), 2)), p.drawRect(r.adjusted(-2, -2, 2, 2));
            // When the store cannot give the page, its sheet stays blank and the others are still
            // painted.
            const std::shared_ptr<const Page> page = pages_.page(i);
            if (!page)
                continue;
            p.save();
            // The clip is in viewport pixels, so it must be set before the origin and scale
            // change. It keeps items that overrun the sheet out of the gaps.
            p.setClipRect(r);
            // Moved first and scaled after, so that the offset counts in pixels and what is
            // painted next in millimetres.
            p.translate(r.topLeft());
            p.scale(zoom_, zoom_);
            // The map is ordered by page, then item, so the entries of page i are contiguous from
            // here.
            auto moved = backgrounds_.lower_bound({i, 0});
            if (moved == backgrounds_.end() || moved->first.first != i) {
                paintPage(p, *page);
            } else {
                // The stored page is shared and const, so clicked backgrounds go on a copy, made
                // only for pages that have some.
                Page shown = *page;
                for (; moved != backgrounds_.end() && moved->first.first == i; ++moved)
                    if (moved->first.second < int(shown.items.size()))
                        shown.items[size_t(moved->first.second)].background = moved->second;
                paintPage(p, shown);
            }
            p.restore();
        }
    }

private:
    const PageStore &pages_;
    const double &zoom_;
    const int &framed_;
    const Backgrounds &backgrounds_;
    qint64 y_ = 0;     // top of the viewport in document pixels
    qint64 scale_ = 1; // document pixels per scroll bar step
    bool settingBar_ = false;
};

std::unique_ptr<PageStore> storeOf(PageList pages)
{
    auto store = std::make_unique<PageStore>(pages.width, pages.height);
    QString err;
    // Each page is released once stored, so the document is not held twice in full. If one cannot
    // be stored the message is shown and the preview opens with the pages before it.
    for (Page &pg : pages.pages) {
        if (!store->append(pg, &err)) {
            ui::prompts().messageBox(err, QStringLiteral("Anteprima di stampa"), ui::MB_OK | ui::MB_ICONEXCLAMATION);
            break;
        }
        pg = Page(); // what is stored leaves memory
    }
    return store;
}

} // namespace

PreviewWindow::PreviewWindow(Report &report, PageList pages, QWidget *parent)
    : PreviewWindow(report, storeOf(std::move(pages)), parent)
{
}

PreviewWindow::PreviewWindow(Report &report, std::unique_ptr<PageStore> pages, QWidget *parent)
    : QDialog(parent), report_(report), pages_(std::move(pages))
{
    // Must come after pages_ is set: build() counts the pages and binds the view to the store.
    build();
}

void PreviewWindow::build()
{
    setWindowTitle(report_.documentName.isEmpty() ? QStringLiteral("Anteprima di stampa") : report_.documentName);
    auto *top = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *print = new QPushButton(QStringLiteral("Stampa"), this);
    print->setObjectName(QStringLiteral("BT_STAMPA"));
    auto *pdf = new QPushButton(QStringLiteral("Salva PDF"), this);
    pdf->setObjectName(QStringLiteral("BT_PDF"));
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("ED_CERCA"));
    search_->setPlaceholderText(QStringLiteral("Cerca testo"));
    auto *find = new QPushButton(QStringLiteral("Trova"), this);
    auto *close = new QPushButton(QStringLiteral("Chiudi"), this);
    auto *zoomOut = new QPushButton(QStringLiteral("-"), this);
    zoomOut->setObjectName(QStringLiteral("BT_ZOOM_MENO"));
    zoomOut->setToolTip(QStringLiteral("Riduci"));
    auto *zoomIn = new QPushButton(QStringLiteral("+"), this);
    zoomIn->setObjectName(QStringLiteral("BT_ZOOM_PIU"));
    zoomIn->setToolTip(QStringLiteral("Ingrandisci"));
    auto *width = new QPushButton(QStringLiteral("Larghezza pagina"), this);
    width->setObjectName(QStringLiteral("BT_LARGHEZZA"));
    auto navButton = [this](const char *text, const char *name, const char *tip) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QString::fromUtf8(tip));
        b->setFixedWidth(32);
        return b;
    };
    auto *first = navButton("|<", "BT_PRIMA", "Prima pagina (Home)");
    auto *previous = navButton("<", "BT_PRECEDENTE", "Pagina precedente (PgSu)");
    auto *next = navButton(">", "BT_SUCCESSIVA", "Pagina successiva (PgGiù)");
    auto *last = navButton(">|", "BT_ULTIMA", "Ultima pagina (Fine)");
    pageNo_ = new QLineEdit(this);
    pageNo_->setObjectName(QStringLiteral("ED_PAGINA"));
    // The field counts from 1, the code from 0. The upper bound is kept at 1 or more so that the
    // range stays valid with no pages.
    pageNo_->setValidator(new QIntValidator(1, std::max(1, pageCount()), pageNo_));
    pageNo_->setAlignment(Qt::AlignRight);
    pageNo_->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("0000000")) + 12);
    total_ = new QLabel(QStringLiteral("di %1").arg(pageCount()), this);
    total_->setObjectName(QStringLiteral("LB_PAGINE"));
    for (QPushButton *b : {zoomOut, zoomIn})
        b->setFixedWidth(32);
    // Enter belongs to the search and page fields, never to a button.
    for (QPushButton *b : {print, pdf, find, close, zoomOut, zoomIn, width, first, previous, next, last})
        b->setAutoDefault(false);
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addSpacing(20);
    bar->addWidget(zoomOut);
    bar->addWidget(zoomIn);
    bar->addWidget(width);
    bar->addSpacing(20);
    bar->addWidget(first);
    bar->addWidget(previous);
    bar->addWidget(new QLabel(QStringLiteral("Pag."), this));
    bar->addWidget(pageNo_);
    bar->addWidget(total_);
    bar->addWidget(next);
    bar->addWidget(last);
    bar->addSpacing(20);
    bar->addWidget(search_);
    bar->addWidget(find);
    bar->addStretch();
    bar->addWidget(close);
    top->addLayout(bar);
    // Binds the view to the store and to three members of this window; pages_ must not be replaced
    // afterwards.
    auto *view = new PageView(*pages_, zoom_, found_, backgrounds_, this);
    view_ = view;
    // Goes to pageChanged(), not showPage(), which would pull the page to the top under the user's
    // scrolling.
    view->scrolled = [this](int page) { pageChanged(page); };
    view->clickedPage = [this](int page, QPointF mm) { clickAt(page, mm); };
    top->addWidget(view_);

    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { setZoom(zoom_ * 1.25); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { setZoom(zoom_ / 1.25); });
    connect(width, &QPushButton::clicked, this, [this] {
        // Set again because a zoom clears it; later resizes then refit the page.
        followWidth_ = true;
        fitWidth();
    });
    connect(first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(previous, &QPushButton::clicked, this, [this] { showPage(current_ - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(current_ + 1); });
    connect(last, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(pageNo_, &QLineEdit::returnPressed, this, [this] { showPage(pageNo_->text().toInt() - 1); });
    // A number typed but not confirmed gives way to the current page once the field loses the
    // focus.
    connect(pageNo_, &QLineEdit::editingFinished, this, [this] { pageChanged(current_); });
    connect(find, &QPushButton::clicked, this, [this] { findNext(search_->text()); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { findNext(search_->text()); });
    connect(print, &QPushButton::clicked, this, [this] {
        QString err;
        // A failure with no text shows no message.
        if (!report_.printPagesOnPrinter(*pages_, &err) && !err.isEmpty())
            ui::prompts().messageBox(err, QStringLiteral("Stampa"), ui::MB_OK | ui::MB_ICONEXCLAMATION);
    });
    connect(pdf, &QPushButton::clicked, this, [this] {
        QString f =
            ui::fileDialogs().saveFile(QStringLiteral("Salva PDF"), QString(), QStringLiteral("Documento PDF (*.pdf)"));
        if (f.trimmed().isEmpty())
            return;
        f = withPdfSuffix(f);
        QString err;
        if (!savePdf(f, &err))
            ui::prompts().messageBox(err, QStringLiteral("Salva PDF"), ui::MB_OK | ui::MB_ICONEXCLAMATION);
    });
    // Most of the screen, maximised where a window manager allows it; the
    // page fills the width until the user zooms.
    QRect area(0, 0, 1000, 800);
    if (const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // Nine tenths of the free screen area, at least 600 by 480: with no screen known, 1000 by 800
    // gives 900 by 720.
    resize(std::max(600, area.width() * 9 / 10), std::max(480, area.height() * 9 / 10));
    setWindowState(windowState() | Qt::WindowMaximized);
    // Only a first fit, as the window is not shown yet; showEvent() repeats it with the real
    // viewport.
    fitWidth();
    pageChanged(0);
    // From the view the page keys pass up to the window. A text field would keep Home and End for
    // its own cursor.
    view_->setFocus();
}

int PreviewWindow::pageCount() const
{
    return pages_->count();
}

QString PreviewWindow::withPdfSuffix(const QString &file)
{
    return file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? file : file + QStringLiteral(".pdf");
}

void PreviewWindow::setZoom(double zoom)
{
    // A zoom chosen by the user ends the refitting on resize, which would otherwise undo it.
    followWidth_ = false;
    zoom_ = std::clamp(zoom, 0.5, 20.0);
    // y_ is in pixels of the old zoom and would now point elsewhere, so the current page is
    // brought back to the top.
    static_cast<PageView *>(view_)->scrollToPage(current_);
}

// Defined here because the header only forward-declares PageStore, and the unique_ptr needs the
// full type to delete it.
PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::fitWidth()
{
    auto *view = static_cast<PageView *>(view_);
    // The viewport less a vertical scroll bar, so that no horizontal one appears.
    const int bar = view->verticalScrollBar()->sizeHint().width();
    // A hidden bar is subtracted in advance and a visible one has already narrowed the viewport,
    // so it counts once. With 1024 pixels and the bar showing, 1000 are left, and a page 210 mm
    // wide gets about 4.76 pixels per mm. The limits of setZoom() do not apply here.
    const int avail =
        std::max(200, view->viewport()->width() - 2 * kGap - (view->verticalScrollBar()->isVisible() ? 0 : bar));
    zoom_ = avail / pages_->width();
    view->scrollToPage(current_);
}

void PreviewWindow::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    if (followWidth_)
        fitWidth();
}

void PreviewWindow::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (followWidth_)
        fitWidth();
}

void PreviewWindow::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_PageUp:
        showPage(current_ - 1);
        return;
    case Qt::Key_PageDown:
        showPage(current_ + 1);
        return;
    case Qt::Key_Home:
        showPage(0);
        return;
    case Qt::Key_End:
        showPage(pageCount() - 1);
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(e);
}

void PreviewWindow::pageChanged(int page)
{
    // Takes note of the page without moving the view. With no pages current_ stays 0 and the field
    // is blank.
    current_ = std::clamp(page, 0, std::max(0, pageCount() - 1));
    // A number being typed is not overwritten while the view scrolls.
    if (!pageNo_->hasFocus() || pageNo_->text().isEmpty())
        pageNo_->setText(pageCount() ? QString::number(current_ + 1) : QString());
}

void PreviewWindow::showPage(int page)
{
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 0, pageCount() - 1);
    static_cast<PageView *>(view_)->scrollToPage(page);
    // Set by hand, as scrollToPage() does not report back. It is the page asked for even when the
    // end of the document keeps it from the top, so that the previous and next buttons go on from
    // it.
    current_ = page;
    pageNo_->setText(QString::number(page + 1));
}

bool PreviewWindow::clickAt(int page, QPointF mm)
{
    const std::shared_ptr<const Page> pg = pages_->page(page);
    if (!pg)
        return false;
    // Goes from the last item back. One with no name or no click colours does not stop the search,
    // so the click passes through to an item under it.
    for (int i = int(pg->items.size()) - 1; i >= 0; --i) {
        const PageItem &it = pg->items[size_t(i)];
        if (it.name.isEmpty() || !it.r.contains(mm))
            continue;
        const Element *e = report_.element(it.name);
        if (!e || e->clickColours.trimmed().isEmpty())
            continue;
        const QStringList colours = e->clickColours.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The count is shared by the whole window, and raised before use: with two colours the
        // first click takes the second one, the next click the first, even on another item. The
        // colour is kept apart from the page, which the store gives as const.
        backgrounds_[{page, i}] = QColor(colours.at(++clicks_ % colours.size()).trimmed());
        static_cast<PageView *>(view_)->viewport()->update();
        return true;
    }
    return false;
}

QColor PreviewWindow::background(int page, int item) const
{
    // Clicked colours come first, which also spares reading the page. An item or page that does
    // not exist gives an invalid colour.
    if (const auto moved = backgrounds_.find({page, item}); moved != backgrounds_.end())
        return moved->second;
    const std::shared_ptr<const Page> pg = pages_->page(page);
    return pg && item >= 0 && item < int(pg->items.size()) ? pg->items[size_t(item)].background : QColor();
}

QPoint PreviewWindow::viewPoint(int page, QPointF mm) const
{
    return static_cast<const PageView *>(view_)->viewPoint(page, mm);
}

int PreviewWindow::findNext(const QString &text)
{
    if (text.isEmpty())
        return -1;
    // From the page in view, or past it once it holds the last match.
    const int from = found_ == current_ ? current_ + 1 : current_;
    // Through a long print page by page, stopped by Esc.
    ui::LongOperation op(QStringLiteral("Cerca testo"));
    // The remainder leads back to the start: with 5 pages and the last match on page index 4, the
    // search begins at 5 % 5 = 0. The test on the count avoids dividing by zero.
    const int hit = pages_->find(text, pageCount() ? from % pageCount() : 0, [&](int page) {
        // The operation is stepped at pages 0, 200, 400 and so on, so Esc takes effect at those
        // pages and not in between.
        return page % 200 == 0 && op.step(QStringLiteral("Ricerca alla pagina %1").arg(page + 1));
    });
    // The earlier match and its frame stay when nothing is found or the search is stopped.
    if (hit < 0)
        return -1;
    // Set before showPage() so that the repaint finds the new frame. With found_ and current_ now
    // equal, the next search starts one page on.
    found_ = hit;
    showPage(hit);
    view_->update();
    return hit;
}

bool PreviewWindow::savePdf(const QString &file, QString *error)
{
    QPdfWriter w(file);
    w.setResolution(600);
    w.setCreator(QStringLiteral("Vorn"));
    PagePainter painter(w);
    if (!painter.begin(pages_->width(), pages_->height(), error))
        return false;
    for (int i = 0; i < pageCount(); ++i) {
        // Pages are written as stored: backgrounds changed by clicks live in backgrounds_ and
        // belong to the window only.
        const std::shared_ptr<const Page> pg = pages_->page(i, error);
        if (!pg || !painter.paint(*pg, error)) {
            // The painter is ended on failure too, with no error target, so that the message of
            // the page that failed is not replaced.
            painter.end(nullptr);
            return false;
        }
    }
    // The result of closing the document counts: the save succeeds only if this last step does.
    return painter.end(error);
}

} // namespace vorn::report
