/*
 * Shows one month as rows of seven clickable labels under a title and the weekday names. setMonth
 * stores the weekday of the 1st and the number of days; labelOfDay and dayOfLabel convert between
 * days and labels from these two values, for clicks as well as for styles. setMonth also resets
 * the look of every label, so setDayStyle has to be called after it.
 */
#include "platform/ui/month_calendar.h"

#include "platform/ui/click_label.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vorn::ui {

MonthCalendar::MonthCalendar(QWidget *parent, const QString &name, const QString &titleName, const QString &labelPrefix,
                             const QStringList &weekdays)
    : QGroupBox(parent)
{
    setObjectName(name);
    m_box = new QVBoxLayout(this);
    m_box->setContentsMargins(4, 4, 4, 4);
    m_box->setSpacing(2);

    auto *title = new QFrame(this);
    title->setObjectName(titleName);
    title->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_title = title;
    m_titleRow = new QHBoxLayout(title);
    m_titleRow->setContentsMargins(4, 2, 4, 2);
    m_titleText = new QLabel(title);
    m_titleText->setAlignment(Qt::AlignCenter);
    QFont bold = m_titleText->font();
    bold.setBold(true);
    m_titleText->setFont(bold);
    m_titleRow->addWidget(m_titleText, 1);
    m_box->addWidget(title);

    auto *days = new QGridLayout;
    days->setSpacing(1);
    for (int c = 0; c < 7; ++c) {
        // Missing weekday names leave their headings blank.
        auto *h = new QLabel(c < weekdays.size() ? weekdays.at(c) : QString(), this);
        h->setAlignment(Qt::AlignCenter);
        days->addWidget(h, 0, c);
    }
    for (int n = 1; n <= kLabels; ++n) {
        // The day is looked up at the click, not when the label is made, so the handler follows
        // each change of month. Blank labels give 0 and report nothing.
        auto *l = new ClickLabel(this, [this, n] {
            if (const int d = dayOfLabel(n); d > 0 && dayClicked)
                dayClicked(d);
        });
        l->setObjectName(labelPrefix + QString::number(n));
        l->setAlignment(Qt::AlignCenter);
        // Without this the label would not paint the background that styleLabel sets.
        l->setAutoFillBackground(true);
        l->setMinimumSize(l->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 6, l->fontMetrics().height() + 4);
        // Row 0 holds the weekday names: label 9 goes to row 1 + 8 / 7 = 2, column 8 % 7 = 1.
        days->addWidget(l, 1 + (n - 1) / 7, (n - 1) % 7);
        m_days[n - 1] = l;
    }
    m_box->addLayout(days);
}

void MonthCalendar::setTitle(const QString &text)
{
    m_titleText->setText(text);
}

QString MonthCalendar::title() const
{
    return m_titleText->text();
}

void MonthCalendar::styleLabel(QLabel *label, const QColor &background, const QColor &text, bool bold)
{
    // Starts from the label's own palette, so the other colour roles stay as they are.
    QPalette p = label->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    label->setPalette(p);
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
}

void MonthCalendar::setMonth(int year, int month)
{
    const QDate first(year, month, 1);
    m_year = year;
    m_month = month;
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so the columns start on Monday. An
    // invalid year or month gives 0 days, which leaves all labels blank.
    m_first = first.isValid() ? first.dayOfWeek() : 1;
    m_count = first.isValid() ? first.daysInMonth() : 0;
    for (int n = 1; n <= kLabels; ++n) {
        QLabel *l = m_days[n - 1];
        const int d = dayOfLabel(n);
        l->setText(d > 0 ? QString::number(d) : QString());
        styleLabel(l, Qt::white, Qt::black, false);
    }
}

QLabel *MonthCalendar::dayLabel(int n) const
{
    return n >= 1 && n <= kLabels ? m_days[n - 1] : nullptr;
}

int MonthCalendar::labelOfDay(int day) const
{
    // In a month that starts on a Wednesday (3), day 1 is on label 3 and day 30 on label 32. 0
    // means no label.
    return day >= 1 && day <= m_count ? day + m_first - 1 : 0;
}

int MonthCalendar::dayOfLabel(int n) const
{
    // The reverse of labelOfDay: with the same month label 3 gives day 1, while label 2 gives 0.
    const int d = n - m_first + 1;
    return n >= 1 && n <= kLabels && d >= 1 && d <= m_count ? d : 0;
}

void MonthCalendar::setDayStyle(int day, const QColor &background, const QColor &text, bool bold)
{
    // A day outside the month gives label 0, for which dayLabel returns null, and nothing is
    // changed.
    if (QLabel *l = dayLabel(labelOfDay(day)))
        styleLabel(l, background, text, bold);
}

} // namespace vorn::ui
