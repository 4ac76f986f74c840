#include "platform/report/preview.h"

#include "platform/report/report.h"
#include "platform/ui/services.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn::report {

namespace {

constexpr int kGap = 12; // pixels between pages

class Canvas : public QWidget
{
public:
    Canvas(const PageList &pages, const double &zoom, const int &highlight, QWidget *parent)
        : QWidget(parent), pages_(pages), zoom_(zoom), highlight_(highlight)
    {
    }
    int pageTop(int i) const { return kGap + i * (int(pages_.height * zoom_) + kGap); }
    void relayout()
    {
        const int n = int(pages_.pages.size());
        setFixedSize(int(pages_.width * zoom_) + 2 * kGap, pageTop(n));
        update();
    }

protected:
    void paintEvent(QPaintEvent *ev) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        p.setRenderHint(QPainter::Antialiasing);
        const int ph = int(pages_.height * zoom_), pw = int(pages_.width * zoom_);
        for (int i = 0; i < int(pages_.pages.size()); ++i) {
            const QRect r(kGap, pageTop(i), pw, ph);
            if (!r.intersects(ev->rect()))
                continue;
            p.fillRect(r, Qt::white);
            if (i == highlight_)
                p.setPen(QPen(QColor(0, 120, 215), 2)), p.drawRect(r.adjusted(-2, -2, 2, 2));
            p.save();
            p.translate(r.topLeft());
            p.scale(zoom_, zoom_);
            paintPage(p, pages_.pages[size_t(i)]);
            p.restore();
        }
    }

private:
    const PageList &pages_;
    const double &zoom_;
    const int &highlight_;
};

} // namespace

PreviewWindow::PreviewWindow(Report &report, PageList pages, QWidget *parent)
    : QDialog(parent), report_(report), pages_(std::move(pages))
{
    setWindowTitle(report.documentName.isEmpty() ? QStringLiteral("Anteprima di stampa") : report.documentName);
    auto *top = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *print = new QPushButton(QStringLiteral("Stampa"), this);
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
    for (QPushButton *b : {zoomOut, zoomIn})
        b->setFixedWidth(32);
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addSpacing(20);
    bar->addWidget(zoomOut);
    bar->addWidget(zoomIn);
    bar->addWidget(width);
    bar->addSpacing(20);
    bar->addWidget(search_);
    bar->addWidget(find);
    bar->addStretch();
    bar->addWidget(close);
    top->addLayout(bar);
    scroll_ = new QScrollArea(this);
    auto *canvas = new Canvas(pages_, zoom_, current_, scroll_);
    canvas_ = canvas;
    scroll_->setWidget(canvas_);
    scroll_->setAlignment(Qt::AlignHCenter);
    top->addWidget(scroll_);

    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { setZoom(zoom_ * 1.25); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { setZoom(zoom_ / 1.25); });
    connect(width, &QPushButton::clicked, this, [this] {
        followWidth_ = true;
        fitWidth();
    });
    connect(find, &QPushButton::clicked, this, [this] { findNext(search_->text()); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { findNext(search_->text()); });
    connect(print, &QPushButton::clicked, this, [this] {
        QString err;
        if (!report_.printPagesOnPrinter(pages_, &err) && !err.isEmpty())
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
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    resize(std::max(600, area.width() * 9 / 10), std::max(480, area.height() * 9 / 10));
    setWindowState(windowState() | Qt::WindowMaximized);
    fitWidth();
}

QString PreviewWindow::withPdfSuffix(const QString &file)
{
    return file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? file : file + QStringLiteral(".pdf");
}

void PreviewWindow::setZoom(double zoom)
{
    followWidth_ = false;
    zoom_ = std::clamp(zoom, 0.5, 20.0);
    static_cast<Canvas *>(canvas_)->relayout();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::fitWidth()
{
    // The viewport less a vertical scroll bar, so that no horizontal one appears.
    const int bar = scroll_->verticalScrollBar()->sizeHint().width();
    const int avail =
        std::max(200, scroll_->viewport()->width() - 2 * kGap - (scroll_->verticalScrollBar()->isVisible() ? 0 : bar));
    zoom_ = avail / pages_.width;
    static_cast<Canvas *>(canvas_)->relayout();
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

int PreviewWindow::findNext(const QString &text)
{
    if (text.isEmpty())
        return -1;
    const std::vector<int> hits = pages_.find(text);
    if (hits.empty())
        return -1;
    int next = hits.front();
    for (int h : hits)
        if (h > current_) {
            next = h;
            break;
        }
    showPage(next);
    return next;
}

void PreviewWindow::showPage(int page)
{
    current_ = page;
    scroll_->verticalScrollBar()->setValue(static_cast<Canvas *>(canvas_)->pageTop(page) - kGap);
    canvas_->update();
}

bool PreviewWindow::savePdf(const QString &file, QString *error)
{
    QPdfWriter w(file);
    w.setResolution(600);
    w.setCreator(QStringLiteral("Vorn"));
    return renderPages(pages_, w, error);
}

} // namespace vorn::report
