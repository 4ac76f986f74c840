#pragma once
// The memo pop-up field of the forms.

#include <QPlainTextEdit>

#include <functional>

class QLabel;
class QToolButton;

namespace vorn::ui {

// Memo pop-up field ("BE_"): the text shown read-only on the form and
// edited in a window under the field, opened by Space, Alt+Down or the
// "..." button. In the window Enter is a new line; Ctrl+Enter, "OK" or a
// click elsewhere keeps the typed text, Esc or "Annulla" drops it.
class MemoPopup : public QPlainTextEdit
{
public:
    explicit MemoPopup(QWidget *parent = nullptr, const QString &name = {});

    // Heading of the window (the field's caption).
    void setPopupTitle(const QString &title);
    // Opens the window on the field's text; nothing while disabled.
    void showPopup();
    QToolButton *button() const { return m_button; }
    QWidget *popup() const { return m_popup; }          // null until first opened
    QPlainTextEdit *editor() const { return m_editor; } // the window's memo
    // The window closed: kept (OK, Ctrl+Enter, a click elsewhere) or dropped.
    std::function<void(bool kept)> onClosed;

    bool eventFilter(QObject *o, QEvent *e) override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void closePopup(bool keep);
    QToolButton *m_button = nullptr;
    QWidget *m_popup = nullptr;
    QLabel *m_title = nullptr;
    QPlainTextEdit *m_editor = nullptr;
    QString m_popupTitle;
    bool m_closing = false;
};

} // namespace vorn::ui
