#pragma once
// A month calendar: a group box holding a title panel, a header row of the
// seven weekday names (Monday first) and 37 day labels in six rows of seven
// (the sixth holding only labels 36 and 37); label n stands in row
// (n - 1) / 7 and column (n - 1) % 7. The month's first day sits in the
// column of its weekday, so a 31-day month starting on a Sunday reaches
// label 37. Each day label carries its own background, text colour and
// weight; a click on a day label reports the day, a click on an empty one
// nothing.

#include <QGroupBox>

#include <functional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace vorn::ui {

class MonthCalendar : public QGroupBox
{
public:
    static constexpr int kLabels = 37;

    // name: the group's object name; titleName: the title panel's; the day
    // labels are named labelPrefix + 1 .. labelPrefix + 37. weekdays: the
    // seven captions of the header, Monday first.
    MonthCalendar(QWidget *parent, const QString &name, const QString &titleName, const QString &labelPrefix,
                  const QStringList &weekdays);

    // Shows the month: every label empty, white, black and regular, then the
    // days numbered from the label of the first's weekday.
    void setMonth(int year, int month);
    int year() const { return m_year; }
    int month() const { return m_month; }

    QWidget *titlePanel() const { return m_title; }
    // The title's text, and the row it sits in (room for other controls).
    void setTitle(const QString &text);
    QString title() const;
    QHBoxLayout *titleLayout() const { return m_titleRow; }
    // The group's own column: title, header, days; controls may be added
    // below.
    QVBoxLayout *boxLayout() const { return m_box; }

    QLabel *dayLabel(int n) const; // 1..37, null outside
    int labelOfDay(int day) const; // 0 when the month has no such day
    int dayOfLabel(int n) const;   // 0 for an empty label
    void setDayStyle(int day, const QColor &background, const QColor &text, bool bold);

    std::function<void(int day)> dayClicked;

private:
    void styleLabel(QLabel *label, const QColor &background, const QColor &text, bool bold);
    QWidget *m_title;
    QLabel *m_titleText;
    QHBoxLayout *m_titleRow;
    QVBoxLayout *m_box;
    QLabel *m_days[kLabels] = {};
    int m_year = 0, m_month = 0, m_first = 1, m_count = 0;
};

} // namespace vorn::ui
