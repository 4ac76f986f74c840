/*
 * Builds a warning form with up to five captioned buttons and a form that shows lines of text, and
 * places dialogs on the screen. The warning form measures its text and captions, has
 * layoutMessageForm turn the sizes into rectangles, and applies them to its widgets. That
 * calculation uses no widget, only numbers. The caller reads the button pressed once the form has
 * closed.
 */
#include "platform/ui/message_dialogs.h"

#include "platform/ui/layout_kit.h"

#include "platform/ui/services.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace vorn::ui {

namespace {
// Design geometry of the message form.
constexpr int kClientHeight = 120;
constexpr int kPictureLeft = 16;
constexpr int kPictureTop = 24;
constexpr int kPictureSize = 32;
// The picture ends at 16 + 32 = 48, which leaves 16 pixels before the text.
constexpr int kLabelLeft = 64;
constexpr int kLabelTop = 16;
constexpr int kButtonTop = 88;
constexpr int kButtonLeft = 52;
constexpr int kButtonHeight = 25;

// The size is in pixels, like the fixed geometry above. Text and captions must be measured with
// this same font, or the rectangles would not fit them.
QFont dialogFont()
{
    QFont f(QStringLiteral("Carlito"));
    f.setPixelSize(16);
    return f;
}
} // namespace

MessageFormLayout layoutMessageForm(QSize text, int lineHeight, const std::vector<int> &captionWidths)
{
    MessageFormLayout l;
    // Only the height beyond one line moves the buttons and the lower edge down; an empty text
    // gives 0, not a negative shift.
    const int dh = std::max(0, text.height() - lineHeight);
    l.picture = QRect(kPictureLeft, kPictureTop, kPictureSize, kPictureSize);
    l.label = QRect(kLabelLeft, kLabelTop, text.width(), text.height());
    // Comes to the text width plus 80: 64 to the left of the text and 16 to its right.
    const int needed = text.width() + 2 * kLabelLeft - kPictureLeft - kPictureSize;
    int x = kButtonLeft;
    for (int w : captionWidths) {
        l.buttons.emplace_back(x, kButtonTop + dh, w + 20, kButtonHeight);
        // Each button is its caption plus 20, with a gap of 10 to the next. After the loop x is
        // the width of the whole row, its left margin included.
        x += w + 30;
    }
    if (needed < x) {
        l.client = QSize(x, kClientHeight + dh);
        l.label.moveLeft((x - text.width()) / 2);
    } else {
        // A text 200 wide needs 280. Captions of 20 and 60 put buttons at 52 and 102 and leave x
        // at 192, so the row moves by 140 - 96 = 44, to 96 and 146.
        l.client = QSize(needed, kClientHeight + dh);
        const int shift = needed / 2 - x / 2;
        for (QRect &b : l.buttons)
            b.translate(shift, 0);
    }
    return l;
}

MessageButtonsDialog::MessageButtonsDialog(const QString &text, const QString &caption, const QStringList &captions,
                                           QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FM_MSG"));
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Without a close button the form is left by one of its buttons, or by Esc, which QDialog
    // treats as a rejection and which leaves m_pressed at 0.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    const QFont font = dialogFont();
    const QFontMetrics fm(font);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("IMG_STOP"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kPictureSize, kPictureSize));

    m_label = new QLabel(text, this);
    m_label->setObjectName(QStringLiteral("LB_MESSAGGIO"));
    m_label->setFont(font);
    // The box is far larger than a message and no word wrap is asked for, so lines break only
    // where the text itself breaks them.
    const QSize textSize = fm.boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop, text).size();

    std::vector<int> widths;
    // Captions after the fifth are ignored.
    const int n = std::min<int>(5, captions.size());
    for (int k = 0; k < n; ++k)
        widths.push_back(fm.horizontalAdvance(captions[k]));
    const MessageFormLayout l = layoutMessageForm(textSize, fm.height(), widths);

    picture->setGeometry(l.picture);
    m_label->setGeometry(l.label);
    // All five buttons are created, so button(1) to button(5) give a widget whatever the number of
    // captions; those without a caption stay hidden and have no handler.
    for (int k = 0; k < 5; ++k) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("BT_%1").arg(k + 1));
        b->setFont(font);
        // Enter presses the button that has the focus.
        b->setAutoDefault(true);
        b->hide();
        m_buttons.push_back(b);
        if (k < n) {
            b->setText(captions[k]);
            b->setGeometry(l.buttons[k]);
            b->show();
            QObject::connect(b, &QPushButton::clicked, this, [this, k] {
                // Set before accept(), so that the answer is there when the dialog's finish is
                // signalled.
                m_pressed = k + 1;
                accept();
            });
        }
    }
    setFixedSize(l.client);
    if (n > 0)
        m_buttons[0]->setFocus();
}

QPushButton *MessageButtonsDialog::button(int n) const
{
    // n is 1-based like pressed(); outside 1..5 the answer is null.
    return n >= 1 && n <= 5 ? m_buttons[n - 1] : nullptr;
}

InformationDialog::InformationDialog(const QString &caption, const QStringList &lines, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FM_INFO"));
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(700, 500);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    setPalette(pal);
    setAutoFillBackground(true);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("MEMO_DATI"));
    m_memo->setReadOnly(true);
    m_memo->setFont(dialogFont());
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setPlainText(lines.join(QLatin1Char('\n')));
    m_memo->moveCursor(QTextCursor::Start);
    // The memo has the focus, so its keys are seen here before it handles them.
    m_memo->installEventFilter(this);

    auto *close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("BT_CHIUDI"));
    QObject::connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addLayout(bottom);
    m_memo->setFocus();
}

bool InformationDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_memo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter and Esc both close the form as "Chiudi" does, so from the memo Esc ends it as
        // accepted too.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void prepareDialog(QWidget *dialog, bool topmost)
{
    // Must come before the dialog is shown: changing a window flag hides a visible widget.
    if (topmost)
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    centreOnMainWindow(dialog);
}

void centreOnMainWindow(QWidget *w)
{
    // Over the window that asks, else over the main window.
    QWidget *main = w->parentWidget() ? w->parentWidget()->window() : uiOptions().mainWindow;
    QRect area;
    // When w is itself the main window it can't be centred on itself, and the primary screen is
    // used.
    if (main && main != w)
        area = main->frameGeometry();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid()) {
        const QSize size = w->frameSize().isValid() ? w->frameSize() : w->size();
        // For a centre at (960, 540) and a size of 700 x 500 the corner goes to (610, 290).
        w->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    // Last, because centring over a window near the screen's edge can leave part of w outside.
    keepOnScreen(w);
}

} // namespace vorn::ui
