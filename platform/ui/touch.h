#pragma once
// Widgets for touch screens: a grid of large coloured buttons, each with a
// caption and a second line (a price strip), and a calculator keypad over a
// numeric display. Both only show and report: what a button means and what
// a value is for belong to the form.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace vorn::ui {

// "RRGGBB" (six hexadecimal digits) as a colour; invalid for anything else.
QColor colorFromHex(const QString &text);

class ButtonGrid : public QWidget
{
public:
    // rows x columns buttons named prefix + two digits from 01, in rows.
    ButtonGrid(QWidget *parent, const QString &name, const QString &prefix, int rows, int columns);

    int count() const { return int(m_buttons.size()); }
    QPushButton *button(int i) const { return m_buttons.at(size_t(i)); }
    // Caption and second line (empty hides it); an invalid colour is the
    // default one.
    void setButton(int i, const QString &caption, const QString &detail = {}, const QColor &color = {});
    void clearButtons();
    // Called with the index of the button pressed.
    std::function<void(int)> clicked;

private:
    std::vector<QPushButton *> m_buttons;
};

class Calculator : public QWidget
{
public:
    Calculator(QWidget *parent, const QString &name);

    // Starts over with a value: at most `length` characters on the display,
    // `decimals` after the comma, negatives allowed or not.
    void start(double value, int length, int decimals, bool negatives);
    double value() const;
    QString text() const;
    // A key of the keypad: "0".."9", ",", "C" (clear), "<" (back), "±".
    void press(const QString &key);

    // "Conferma" and "Annulla".
    std::function<void()> confirmed, cancelled;

private:
    QLabel *m_display = nullptr;
    QString m_text;
    int m_length = 10, m_decimals = 2;
    bool m_negatives = false, m_fresh = true;
    void refresh();
};

} // namespace vorn::ui
