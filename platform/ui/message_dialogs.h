#pragma once
// The message form with captioned buttons and the information form.

#include <QDialog>
#include <QRect>
#include <QSize>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vorn::ui {

// Geometry of the message form for a text of the given size and buttons of
// the given caption widths: the form grows with the text and centres either
// the text over the row of buttons or the row under the text.
struct MessageFormLayout
{
    QSize client;
    QRect label;
    QRect picture;
    std::vector<QRect> buttons;
};
MessageFormLayout layoutMessageForm(QSize text, int lineHeight, const std::vector<int> &captionWidths);

class MessageButtonsDialog : public QDialog
{
public:
    MessageButtonsDialog(const QString &text, const QString &caption, const QStringList &captions,
                         QWidget *parent = nullptr);
    int pressed() const { return m_pressed; } // 1..5, 0 when closed otherwise
    QLabel *label() const { return m_label; }
    QPushButton *button(int n) const; // 1-based

private:
    QLabel *m_label;
    std::vector<QPushButton *> m_buttons;
    int m_pressed = 0;
};

class InformationDialog : public QDialog
{
public:
    InformationDialog(const QString &caption, const QStringList &lines, QWidget *parent = nullptr);
    QPlainTextEdit *memo() const { return m_memo; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *m_memo;
};

// Applies the program's dialog habits: stay-on-top when the settings ask,
// own taskbar entry, centred on the main window.
void prepareDialog(QWidget *dialog, bool topmost);
void centreOnMainWindow(QWidget *w);

} // namespace vorn::ui
