/*
 * Shows a text read-only on the form and edits it in a popup window that is built at the first
 * opening and reused after that. showPopup copies the field's text into the window's editor, and
 * closePopup copies it back when it is to be kept, returns the focus and reports through onClosed.
 * eventFilter catches the editor's closing keys and a hide that Qt makes by itself; m_closing
 * tells that hide from the one closePopup makes.
 */
#include "platform/ui/memo_popup.h"

#include "platform/ui/controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace vorn::ui {

MemoPopup::MemoPopup(QWidget *parent, const QString &name) : QPlainTextEdit(parent)
{
    setObjectName(name);
    setReadOnly(true);
    setTabChangesFocus(true);
    // Read-only keeps the caret off; the field still takes the focus.
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // The button lies over the field without a layout: the viewport margin below keeps the text
    // from running under it, and resizeEvent puts it in place.
    m_button = new LookupButton(this, name.isEmpty() ? QString() : QStringLiteral("BTN_") + name);
    QObject::connect(m_button, &QToolButton::clicked, this, [this] { showPopup(); });
    setViewportMargins(0, 0, m_button->sizeHint().width(), 0);
}

void MemoPopup::setPopupTitle(const QString &title)
{
    m_popupTitle = title;
    m_button->setToolTip(title);
    // The heading label exists only once the window is built; until then the text waits in
    // m_popupTitle.
    if (m_title) {
        m_title->setText(title);
        m_title->setVisible(!title.isEmpty());
    }
}

void MemoPopup::resizeEvent(QResizeEvent *e)
{
    QPlainTextEdit::resizeEvent(e);
    const QRect r = contentsRect();
    const int w = m_button->sizeHint().width();
    // QRect::right() is the last pixel inside, hence the + 1: in a field 200 wide from 0, a button
    // 20 wide starts at 199 - 20 + 1 = 180.
    m_button->setGeometry(r.right() - w + 1, r.top(), w, std::min(r.height(), m_button->sizeHint().height()));
}

void MemoPopup::showPopup()
{
    if (!isEnabled())
        return;
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("POPUP_MEMO"));
        static_cast<QFrame *>(m_popup)->setFrameStyle(QFrame::Box | QFrame::Plain);
        auto *box = new QVBoxLayout(m_popup);
        box->setContentsMargins(2, 2, 2, 2);
        box->setSpacing(2);
        m_title = new QLabel(m_popup);
        m_title->setObjectName(QStringLiteral("LB_TITOLO"));
        m_title->setAlignment(Qt::AlignCenter);
        box->addWidget(m_title);
        m_editor = new QPlainTextEdit(m_popup);
        m_editor->setObjectName(QStringLiteral("MZ_MEMO"));
        m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_editor->setTabChangesFocus(true);
        box->addWidget(m_editor, 1);
        auto *tasti = new QHBoxLayout;
        tasti->addStretch(1);
        for (auto [nome, testo, tieni] :
             {std::tuple{"BT_OK", "OK", true}, std::tuple{"BT_ANNULLA", "Annulla", false}}) {
            auto *b = new QPushButton(QString::fromLatin1(testo), m_popup);
            b->setObjectName(QString::fromLatin1(nome));
            // keep = tieni copies the flag into the handler, which outlives the loop's own
            // variables.
            QObject::connect(b, &QPushButton::clicked, this, [this, keep = tieni] { closePopup(keep); });
            tasti->addWidget(b);
        }
        box->addLayout(tasti);
        m_editor->installEventFilter(this);
        m_popup->installEventFilter(this);
        m_popup->resize(450, 350);
        // Applies a title set before the label existed, and hides the label when there is none.
        setPopupTitle(m_popupTitle);
    }
    // Each opening starts from the field's text, so an edit dropped earlier does not come back.
    m_editor->setPlainText(toPlainText());
    m_editor->moveCursor(QTextCursor::End);
    // Below the field, kept on its screen.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *sc = screen()) {
        const QRect avail = sc->availableGeometry();
        // With the field's top at 800, its height 60 and the screen ending at 1039, a window 350
        // high would reach 1210, so it goes above, at 450.
        if (at.y() + m_popup->height() > avail.bottom())
            at.setY(std::max(avail.top(), mapToGlobal(QPoint(0, 0)).y() - m_popup->height()));
        // The inner max keeps the upper bound from falling below the lower one when the window is
        // wider than the screen; std::clamp needs them in order.
        at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() - m_popup->width())));
    }
    m_popup->move(at);
    m_popup->show();
    m_editor->setFocus(Qt::PopupFocusReason);
}

void MemoPopup::closePopup(bool keep)
{
    if (!m_popup || m_closing)
        return;
    // hide() sends the Hide event to eventFilter at once; without the flag it would come back here
    // with keep true, even for a dropped edit.
    m_closing = true;
    const QString t = m_editor->toPlainText();
    m_popup->hide();
    m_closing = false;
    if (keep && t != toPlainText())
        setPlainText(t);
    setFocus(Qt::PopupFocusReason);
    if (onClosed)
        onClosed(keep);
}

bool MemoPopup::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_editor && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Taken before Qt sees it: a popup closes itself on Esc, and that hide would count as
        // keeping the text.
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            closePopup(false);
            return true;
        }
        // Enter on the keypad carries KeypadModifier, so it is masked out before the test for Ctrl
        // alone.
        if (enter && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            closePopup(true);
            return true;
        }
    } else if (o == m_popup && e->type() == QEvent::Hide && !m_closing) {
        closePopup(true); // closed by a click elsewhere
    }
    return QPlainTextEdit::eventFilter(o, e);
}

void MemoPopup::keyPressEvent(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if ((e->key() == Qt::Key_Space && mods == Qt::NoModifier) ||
        (e->key() == Qt::Key_Down && mods == Qt::AltModifier)) {
        showPopup();
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

} // namespace vorn::ui
