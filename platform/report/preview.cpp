#include "platform/report/preview.h"

#include "platform/report/report.h"
#include "platform/ui/services.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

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
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("ED_CERCA"));
    search_->setPlaceholderText(QStringLiteral("Cerca testo"));
    auto *find = new QPushButton(QStringLiteral("Trova"), this);
    auto *close = new QPushButton(QStringLiteral("Chiudi"), this);
    bar->addWidget(print);
    bar->addWidget(pdf);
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
    connect(find, &QPushButton::clicked, this, [this] { findNext(search_->text()); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { findNext(search_->text()); });
    connect(print, &QPushButton::clicked, this, [this] {
        QString err;
        if (!report_.printOnPrinter(&err) && !err.isEmpty())
            ui::prompts().messageBox(err, QStringLiteral("Stampa"), ui::MB_OK | ui::MB_ICONEXCLAMATION);
    });
    connect(pdf, &QPushButton::clicked, this, [this] {
        const QString f =
            ui::fileDialogs().saveFile(QStringLiteral("Salva PDF"), QString(), QStringLiteral("Documento PDF (*.pdf)"));
        if (f.isEmpty())
            return;
        QString err;
        if (!savePdf(f, &err))
            ui::prompts().messageBox(err, QStringLiteral("Salva PDF"), ui::MB_OK | ui::MB_ICONEXCLAMATION);
    });
    setWindowState(Qt::WindowMaximized);
    resize(900, 700);
    fitWidth();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::fitWidth()
{
    const int avail = std::max(200, scroll_->viewport()->width() - 2 * kGap);
    zoom_ = avail / pages_.width;
    static_cast<Canvas *>(canvas_)->relayout();
}

void PreviewWindow::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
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
