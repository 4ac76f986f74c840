/*
 * Implements the form controls: numeric, date and code edits, combo, check and radio controls,
 * labels, buttons, a status bar and the application's style. Numbers and dates are held as text
 * and converted only when a value is read or set. Numeric edits filter typed characters, check the
 * whole text once a field format is set, and complete it on leaving; the free functions near the
 * top hold those rules. The status bar's setters share one repaint step that a throttle can hold
 * back, so a final flush is needed to show the last text.
 */
#include "platform/ui/controls.h"

#include "platform/ui/long_operation.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vorn::ui {

// Text entries show their Base colour and other widgets their Window colour, which a plain child
// widget paints only with auto-fill on. A colour already in place returns early and sends no
// palette change.
void setControlColor(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    const bool edit = qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
                      qobject_cast<QTextEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                      qobject_cast<QAbstractScrollArea *>(w);
    const QPalette::ColorRole role = edit ? QPalette::Base : QPalette::Window;
    if (pal.color(role) == c)
        return;
    pal.setColor(role, c);
    if (qobject_cast<QComboBox *>(w))
        pal.setColor(QPalette::Button, c);
    w->setPalette(pal);
    if (!edit)
        w->setAutoFillBackground(true);
}

QColor controlColor(const QWidget *w)
{
    const bool edit = qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
                      qobject_cast<const QAbstractScrollArea *>(w);
    return w->palette().color(edit ? QPalette::Base : QPalette::Window);
}

namespace {

double readNumber(const QString &t, bool *ok)
{
    QString s = t.trimmed();
    // Comma and point both work as the decimal sign, but group separators do not: 1.234,5 becomes
    // 1.234.5 and fails, with ok false and 0 returned.
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s.toDouble(ok);
}

// x rounded to n significant digits and then written with n decimals.
QString fractionText(double f, int n)
{
    // 0.056 with n = 2 prints as 5.6e-02 and then as 0,06. 0.996 prints as 1.0e+00 and then as
    // 1,00, the carry that normaliseNumericText looks for. n must be at least 1, as the first
    // precision is n - 1.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", n - 1, f);
    const double r = std::strtod(buf, nullptr);
    std::snprintf(buf, sizeof buf, "%.*f", n, r);
    return QString::fromLatin1(buf).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// Completes a numeric text when its field is left. With two decimals 12 becomes 12,00 and 12,347
// becomes 12,35. Blank text, a lone minus or a lone comma stays as it is, or turns into textret
// when textass is set. Text with a comma and numDec 0 is not reformatted.
QString normaliseNumericText(const QString &text, int numDec, const QString &textret, bool textass)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("-") || trimmed == QLatin1String(","))
        return textass ? textret : text;
    const QString zeros(numDec, QLatin1Char('0'));
    QString out = text;
    if (!text.contains(QLatin1Char(','))) {
        if (numDec > 0)
            out = text + QLatin1Char(',') + zeros;
    } else if (numDec > 0) {
        bool ok = false;
        const double a = readNumber(text + zeros, &ok);
        double w = std::trunc(a);
        const double f = std::fabs(a - w);
        if (f == 0) {
            out = QString::number(w, 'f', 0) + QLatin1Char(',') + zeros;
        } else {
            const QString ft = fractionText(f, numDec);
            // The fraction was rounded up to a whole one, so the carry goes into the whole part,
            // away from zero: 1,996 becomes 2,00 and -1,996 becomes -2,00.
            if (ft == QStringLiteral("1,") + zeros) {
                w += a < 0 ? -1 : 1;
                out = QString::number(w, 'f', 0) + QLatin1Char(',') + zeros;
            } else {
                // A whole part of zero cannot be relied on for the sign, so the minus comes from
                // the text: -0,5 becomes -0,50.
                const QString whole = (w == 0 && trimmed.startsWith(QLatin1Char('-'))) ? QStringLiteral("-0")
                                                                                       : QString::number(w, 'f', 0);
                out = whole + QLatin1Char(',') + ft.mid(ft.indexOf(QLatin1Char(',')) + 1, numDec);
            }
        }
    }
    bool ok = false;
    const double v = readNumber(out, &ok);
    // textret replaces a zero as well as an unreadable text, so with textass on a field can show,
    // for example, a blank in place of 0,00.
    if ((!ok || v == 0) && textass)
        return textret;
    return out;
}

bool acceptNumericKey(const QString &t, QChar &ch, int numDec, int maxLength, bool negativo, bool hasSelection)
{
    // ch is changed in place, so the caller must insert ch and not the character from the event.
    if (ch == QLatin1Char('.'))
        ch = QLatin1Char(',');
    if (ch.isDigit() && ch.unicode() < 128) {
        // Room is kept for the comma and decimals: with maxLength 8 and two decimals a sixth digit
        // before the comma is refused. A selection skips both tests, since typing replaces it.
        if (numDec > 0 && !hasSelection) {
            const int comma = int(t.indexOf(QLatin1Char(',')));
            if (comma < 0 && t.size() >= maxLength - numDec - 1)
                return false;
            if (comma >= 0 && t.size() - comma - 1 >= numDec)
                return false;
        }
        return true;
    }
    if (ch == QLatin1Char('-'))
        return negativo && t.isEmpty();
    // A second comma, a comma in a field without decimals and one straight after a lone minus are
    // refused.
    if (ch == QLatin1Char(','))
        return !t.contains(QLatin1Char(',')) && numDec != 0 && t != QLatin1String("-");
    return false;
}

// Checks a whole text rather than one key. Empty text, a lone minus where negativo allows it and a
// trailing comma pass, so a number can be typed step by step.
bool numericTextFits(const QString &t, int numDec, int maxLength, bool negativo)
{
    const int comma = int(t.indexOf(QLatin1Char(',')));
    const QString whole = comma < 0 ? t : t.left(comma);
    const QString decimals = comma < 0 ? QString() : t.mid(comma + 1);
    if (comma >= 0 && numDec == 0)
        return false;
    // A field 8 wide with two decimals leaves 5 places for the whole part, the minus included:
    // -1234,56 fits and -12345,67 does not.
    const int wholeWidth = numDec > 0 ? maxLength - numDec - 1 : maxLength;
    if (whole.size() > std::max(0, wholeWidth) || decimals.size() > numDec)
        return false;
    for (int i = 0; i < whole.size(); ++i)
        if (!(whole[i].isDigit() && whole[i].unicode() < 128) && !(i == 0 && negativo && whole[i] == QLatin1Char('-')))
            return false;
    for (const QChar c : decimals)
        if (!(c.isDigit() && c.unicode() < 128))
            return false;
    return true;
}

namespace {
// Holds an AlignEdit with a field format to what its field stores.
class FieldFormatValidator : public QValidator
{
public:
    explicit FieldFormatValidator(AlignEdit *edit) : QValidator(edit), m_edit(edit) {}
    State validate(QString &input, int &) const override
    {
        // The limits are read from the edit at each check, so one validator serves later changes
        // of format. Invalid makes QLineEdit refuse the typed or pasted change; there is no
        // Intermediate answer, as partial numbers already pass.
        return numericTextFits(input, m_edit->numDec(), m_edit->maxLength(), m_edit->negativo()) ? Acceptable : Invalid;
    }

private:
    AlignEdit *m_edit;
};
} // namespace

// ---------------------------------------------------------------------------

AlignEdit::AlignEdit(QWidget *parent, const QString &name) : QLineEdit(parent)
{
    setObjectName(name);
    // Every form shows its numeric fields right-aligned: that is the start
    // here rather than a setting repeated on each field.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void AlignEdit::setNumDec(int n)
{
    if (n >= 0 && n <= 5)
        m_numDec = n;
}

void AlignEdit::setFieldFormat(int width, int decimals, bool negativo)
{
    setNumDec(decimals);
    setMaxLength(width);
    m_negativo = negativo;
    // The validator class has no Q_OBJECT, so qobject_cast cannot tell it apart. It is a child of
    // the edit and is put in once.
    if (!dynamic_cast<const FieldFormatValidator *>(validator()))
        setValidator(new FieldFormatValidator(this));
}

void AlignEdit::setColorOnFocus(const QColor &c)
{
    m_colorOnFocus = c;
    if (m_focused)
        setControlColor(this, c);
}

void AlignEdit::setColorOnNoFocus(const QColor &c)
{
    m_colorOnNoFocus = c;
    setControlColor(this, c);
}

double AlignEdit::value() const
{
    bool ok = false;
    const double v = readNumber(text(), &ok);
    return ok ? v : 0.0;
}

void AlignEdit::setValue(double v)
{
    setText(QString::number(v, 'f', m_numDec).replace(QLatin1Char('.'), QLatin1Char(',')));
}

namespace {
// The multi-line view of an AlignEdit: fed by its edit, which keeps the focus.
class AlignEditLines : public QPlainTextEdit
{
public:
    explicit AlignEditLines(QWidget *parent) : QPlainTextEdit(parent) {}
    void key(QKeyEvent *e) { keyPressEvent(e); }
    void focus(QFocusEvent *e) { e->gotFocus() ? focusInEvent(e) : focusOutEvent(e); }
};
} // namespace

bool AlignEdit::typedKeyAccepted(QKeyEvent *e, QChar &ch) const
{
    // Needs an event with text, which keyPressEvent makes sure of by asking only for a single
    // printable character. In multi-line mode the visible selection is the view's, not the line
    // edit's.
    const bool selection = m_multiLine && m_lines ? m_lines->textCursor().hasSelection() : hasSelectedText();
    ch = e->text()[0];
    return !isReadOnly() && acceptNumericKey(text(), ch, m_numDec, maxLength(), m_negativo, selection);
}

// The order of the tests matters: Return and Ctrl with a letter are settled for both modes first,
// then the multi-line view takes whatever is left, and only a one-line edit reaches QLineEdit's
// handler.
void AlignEdit::keyPressEvent(QKeyEvent *e)
{
    const int key = e->key();
    auto *lines = m_multiLine ? static_cast<AlignEditLines *>(m_lines) : nullptr;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_exitOnReturn) {
            focusNextChild();
        } else if (m_multiLine && !isReadOnly()) {
            if (lines)
                lines->insertPlainText(QStringLiteral("\n"));
            else
                insert(QStringLiteral("\n"));
        } else {
            QApplication::beep();
        }
        e->accept();
        return;
    }
    const QString typed = e->text();
    const bool printable =
        typed.size() == 1 && typed[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Ctrl with a letter types a control character, which the filter refuses:
    // no paste, cut or undo by Ctrl+V, X, Z (Shift+Ins and the menu still paste).
    if ((e->modifiers() & Qt::ControlModifier) && !(e->modifiers() & Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z) {
        e->accept();
        return;
    }
    if (lines) {
        // Typed characters pass the same filter; other keys edit and move in
        // the lines (Up and Down change line). A key the view leaves goes on
        // to the form as from a one-line edit.
        if (printable) {
            QChar ch;
            if (typedKeyAccepted(e, ch))
                lines->insertPlainText(QString(ch));
            e->accept();
            return;
        }
        lines->setReadOnly(isReadOnly());
        // Key events arrive accepted; clearing that lets a key the view does not use travel on to
        // the parent.
        e->ignore();
        lines->key(e);
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        QKeyEvent moved(QEvent::KeyPress, key == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right, e->modifiers());
        QLineEdit::keyPressEvent(&moved);
        return;
    }
    if (printable) {
        QChar ch;
        if (!typedKeyAccepted(e, ch)) {
            e->accept();
            return;
        }
        // Only a point typed as the decimal sign differs here. QLineEdit inserts the text carried
        // by the event, so a new event with the comma is sent in its place.
        if (ch != typed[0]) {
            QKeyEvent changed(QEvent::KeyPress, ch == QLatin1Char(',') ? Qt::Key_Comma : key, e->modifiers(),
                              QString(ch));
            QLineEdit::keyPressEvent(&changed);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

// Brings the multi-line view in step with the edit's settings, size and text, creating it the
// first time. The view is a child laid over the edit, whose own text stays the one that counts. It
// can be called repeatedly, since the connections are made only on creation.
void AlignEdit::updateLines()
{
    if (!m_multiLine) {
        if (m_lines)
            m_lines->hide();
        setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        return;
    }
    if (!m_lines) {
        m_lines = new AlignEditLines(this);
        m_lines->setFocusPolicy(Qt::NoFocus); // clicks focus the edit, which feeds the view
        m_lines->setFrameShape(QFrame::NoFrame);
        m_lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_lines->setTabChangesFocus(true);
        connect(m_lines, &QPlainTextEdit::textChanged, this, [this] {
            // Each side writes to the other on a change; m_syncing stops the echo from coming back
            // and moving the cursor while someone types.
            if (m_syncing)
                return;
            m_syncing = true;
            setText(m_lines->toPlainText());
            if (text() != m_lines->toPlainText()) // MaxLength cut it
                m_lines->setPlainText(text());
            m_syncing = false;
        });
        connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
            if (m_syncing || !m_lines || m_lines->toPlainText() == t)
                return;
            m_syncing = true;
            m_lines->setPlainText(t);
            m_lines->moveCursor(QTextCursor::End);
            m_syncing = false;
        });
    }
    m_lines->setLineWrapMode(m_wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    QTextOption o = m_lines->document()->defaultTextOption();
    o.setAlignment(alignment() & Qt::AlignHorizontal_Mask);
    o.setWrapMode(m_wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    m_lines->document()->setDefaultTextOption(o);
    const int f = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    m_lines->setGeometry(rect().adjusted(f, f, -f, -f));
    // Text set before the view existed reaches it here, as no signal linked the two yet.
    if (m_lines->toPlainText() != text()) {
        m_syncing = true;
        m_lines->setPlainText(text());
        m_lines->moveCursor(QTextCursor::End);
        m_syncing = false;
    }
    setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    m_lines->show();
}

QSize AlignEdit::sizeHint() const
{
    QSize s = QLineEdit::sizeHint();
    if (m_multiLine)
        s.setHeight(s.height() + 2 * fontMetrics().lineSpacing());
    return s;
}

void AlignEdit::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    // No layout manages the view, so its rectangle has to follow the edit's by hand.
    if (m_multiLine)
        updateLines();
}

void AlignEdit::focusInEvent(QFocusEvent *e)
{
    m_focused = true;
    QLineEdit::focusInEvent(e);
    // Entered by any means but a click: the whole text selected (a window
    // or popup giving the focus back is no entering).
    const Qt::FocusReason r = e->reason();
    if (r != Qt::MouseFocusReason && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason &&
        QGuiApplication::mouseButtons() == Qt::NoButton)
        selectAll();
    if (m_multiLine && m_lines) {
        updateLines();
        static_cast<AlignEditLines *>(m_lines)->focus(e); // its cursor shows while the edit has the focus
    }
    setControlColor(this, m_colorOnFocus);
    if (m_fontOnFocus)
        setFont(*m_fontOnFocus);
}

// Return either leaves the field or adds a line, so this and multi-line exclude each other;
// setMultiLine(true) clears it in turn.
void AlignEdit::setExitOnReturn(bool on)
{
    m_exitOnReturn = on;
    if (on && m_multiLine) {
        m_multiLine = false;
        updateLines();
    }
}

void AlignEdit::setMultiLine(bool on)
{
    m_multiLine = on;
    if (on) {
        m_exitOnReturn = false;
    } else {
        m_wordWrap = false;
        // One line cannot show line breaks, so they are taken out with no space in their place: AB
        // over CD becomes ABCD.
        QString t = text();
        t.remove(QLatin1Char('\r'));
        t.remove(QLatin1Char('\n'));
        if (t != text())
            setText(t);
    }
    updateLines();
}

void AlignEdit::setWordWrap(bool on)
{
    m_wordWrap = on;
    // Wrapping needs the multi-line view, but switching it off leaves that view in place.
    if (on)
        setMultiLine(true);
    else
        updateLines();
}

void AlignEdit::setFontOnFocus(const QFont &f)
{
    m_fontOnFocus = f;
    if (m_focused)
        setFont(f);
}

void AlignEdit::setFontOnNoFocus(const QFont &f)
{
    m_fontOnNoFocus = f;
    setFont(f);
}

void AlignEdit::focusOutEvent(QFocusEvent *e)
{
    m_focused = false;
    // A popup or another window taking the focus is not leaving the field.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) {
        // Runs before QLineEdit's handler, which emits editingFinished, so whoever listens reads
        // the completed text. An unchanged text is not set again and keeps its undo history.
        const QString t = normaliseNumericText(text(), m_numDec, m_textret, m_textass);
        if (t != text())
            setText(t);
    }
    QLineEdit::focusOutEvent(e);
    if (m_lines)
        static_cast<AlignEditLines *>(m_lines)->focus(e);
    setControlColor(this, m_colorOnNoFocus);
    if (m_fontOnNoFocus)
        setFont(*m_fontOnNoFocus);
}

// ---------------------------------------------------------------------------

const QString DateEdit::kEmpty = QStringLiteral("  .  .    ");

namespace {
// A small calendar sheet for the date edits' button, drawn once.
QIcon calendarIcon()
{
    const QString key = QStringLiteral("vorn_calendar_sheet");
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return QIcon(pm);
    pm = QPixmap(16, 16);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setPen(QColor(80, 80, 80));
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 13, 12);
        p.fillRect(2, 3, 12, 3, QColor(190, 40, 40));
        p.setPen(QColor(110, 110, 110));
        for (int y = 8; y <= 12; y += 2)
            for (int x = 3; x <= 12; x += 3)
                p.drawPoint(x, y);
    }
    QPixmapCache::insert(key, pm);
    return QIcon(pm);
}
} // namespace

DateEdit::DateEdit(QWidget *parent, const QString &name) : QLineEdit(parent)
{
    setObjectName(name);
    // 9 allows a digit without requiring it and the blank is a space, so an unfilled field shows
    // as kEmpty, ten characters long.
    setInputMask(QStringLiteral("99.99.9999; "));
    setText(kEmpty);
    const QFontMetrics fm(font());
    setMinimumWidth(fm.horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
    m_calendarAction = new QAction(calendarIcon(), QString(), this);
    setCalendarTitle(QStringLiteral("Seleziona la data"));
    QObject::connect(m_calendarAction, &QAction::triggered, this, [this] { showCalendar(); });
    setCalendarButton(true);
}

void DateEdit::setCalendarButton(bool on)
{
    // Removing first leaves a single button however often this is called; the action itself
    // belongs to the edit and can come back later.
    removeAction(m_calendarAction);
    if (on)
        addAction(m_calendarAction, QLineEdit::TrailingPosition);
}

void DateEdit::setCalendarTitle(const QString &title)
{
    m_calendarTitle = title;
    m_calendarAction->setText(title);
    m_calendarAction->setToolTip(title);
    if (m_popup) {
        m_popup->setWindowTitle(title);
        m_popupTitle->setText(title);
    }
}

void DateEdit::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    if (!m_popup) {
        m_popup = new QWidget(this, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("POPUP_DATA"));
        m_popup->setWindowTitle(m_calendarTitle);
        auto *box = new QVBoxLayout(m_popup);
        box->setContentsMargins(1, 1, 1, 1);
        box->setSpacing(1);
        m_popupTitle = new QLabel(m_calendarTitle, m_popup);
        m_popupTitle->setObjectName(QStringLiteral("LB_TITOLO"));
        m_popupTitle->setAlignment(Qt::AlignCenter);
        box->addWidget(m_popupTitle);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setObjectName(QStringLiteral("CAL_DATA"));
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        m_calendar->setGridVisible(true);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        m_calendar->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
        box->addWidget(m_calendar);
        QObject::connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate d) { chooseDate(d); });
        QObject::connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate d) { chooseDate(d); });
    }
    // A blank or half-typed date opens the calendar on today, without writing anything into the
    // edit.
    const QDate current = date();
    const QDate shown = current.isValid() ? current : QDate::currentDate();
    m_calendar->setSelectedDate(shown);
    m_calendar->setCurrentPage(shown.year(), shown.month());
    m_popup->adjustSize();
    // Below the edit, kept on its screen.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *sc = screen()) {
        const QRect avail = sc->availableGeometry();
        // With too little room below, the popup goes above the edit: bottom edge at 1000, popup
        // 200 high and screen ending at 1079 give 1200, so it is placed 200 above the edit's top.
        if (at.y() + m_popup->height() > avail.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        // The inner max keeps the upper bound from falling under the lower one, which std::clamp
        // requires, when the popup is wider than the screen; it then starts at the left edge.
        at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() - m_popup->width())));
    }
    m_popup->move(at);
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

// Reached from both clicked and activated, so one choice can arrive twice; the second time the
// date is already equal and nothing is emitted.
void DateEdit::chooseDate(const QDate &d)
{
    if (m_popup)
        m_popup->hide();
    if (d.isValid() && d != date()) {
        setDate(d);
        // setText() sends only textChanged, so a picked date is reported as a user's edit by hand.
        emit textEdited(text());
    }
    setFocus(Qt::PopupFocusReason);
}

void DateEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)) {
        showCalendar();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void DateEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // An empty date entered other than by a click starts at the day; a click keeps the place it
    // chose.
    if (e->reason() != Qt::MouseFocusReason && isEmptyDate())
        setCursorPosition(0);
}

QString DateEdit::dateText() const
{
    // With a mask text() leaves the blanks out, while displayText() keeps each character at its
    // place. The result has ten characters in any case, padded or cut.
    QString t = displayText();
    return t.size() == 10 ? t : t.leftJustified(10, QLatin1Char(' '), true);
}

void DateEdit::setDateText(const QString &t)
{
    setText(t.trimmed().isEmpty() ? kEmpty : t);
}

QDate DateEdit::date() const
{
    // A date with gaps or one that does not exist, such as 31.02.2024, gives an invalid QDate.
    return QDate::fromString(dateText(), QStringLiteral("dd.MM.yyyy"));
}

void DateEdit::setDate(const QDate &d)
{
    setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : kEmpty);
}

bool DateEdit::isEmptyDate() const
{
    return dateText() == kEmpty;
}

// ---------------------------------------------------------------------------

void lowerCaseTyping(QLineEdit *e)
{
    // setText() does not emit textEdited, so this cannot call itself. It does move the cursor to
    // the end, hence the saved position.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        if (t != t.toLower()) {
            const int c = e->cursorPosition();
            e->setText(t.toLower());
            e->setCursorPosition(c);
        }
    });
}

CodeEdit::CodeEdit(QWidget *parent, const QString &name, int maxLength) : QLineEdit(parent)
{
    setObjectName(name);
    setMaxLength(maxLength);
    // Pasted or dropped text becomes upper case too, still an edit.
    QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString up = t.toUpper();
        if (up == t)
            return;
        const int c = cursorPosition();
        setText(up);
        setCursorPosition(c);
        // setText() clears the modified flag, which an edit by the user must leave set.
        setModified(true);
    });
}

void CodeEdit::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    const QString up = t.toUpper();
    // The key is put in already in upper case, so textEdited carries the final text. The whole
    // string is passed because upper case can be longer: ß becomes SS.
    if (!t.isEmpty() && up != t) {
        QKeyEvent changed(e->type(), e->key(), e->modifiers(), up, e->isAutoRepeat(), ushort(e->count()));
        QLineEdit::keyPressEvent(&changed);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

ComboBox::ComboBox(QWidget *parent, const QString &name) : QComboBox(parent)
{
    setObjectName(name);
}

// Tells whether the width is set from outside, with minimum equal to maximum, so that measuring
// each item's text can be skipped. Icons rule it out because they can raise the height.
bool ComboBox::fixedWidth() const
{
    if (minimumWidth() != maximumWidth() || sizeAdjustPolicy() == AdjustToMinimumContentsLengthWithIcon)
        return false;
    for (int i = 0; i < count(); ++i)
        if (!itemIcon(i).isNull())
            return false;
    return true;
}

QSize ComboBox::fixedWidthHint() const
{
    // As QComboBox sizes a line of text without icons.
    QSize sh(0, std::max(int(std::ceil(QFontMetricsF(fontMetrics()).height())), 14) + 2);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The width passed in is 0 because only the height of the answer is used; with a font 15 high
    // the line starts at 17.
    sh = style()->sizeFromContents(QStyle::CT_ComboBox, &opt, sh, this);
    return QSize(maximumWidth(), sh.height());
}

QSize ComboBox::sizeHint() const
{
    return fixedWidth() ? fixedWidthHint() : QComboBox::sizeHint();
}

QSize ComboBox::minimumSizeHint() const
{
    return fixedWidth() ? fixedWidthHint() : QComboBox::minimumSizeHint();
}

CheckBox::CheckBox(const QString &text, QWidget *parent, const QString &name) : QCheckBox(text, parent)
{
    setObjectName(name);
}

CheckEdit::CheckEdit(const QString &text, QWidget *parent, const QString &name) : QCheckBox(text, parent)
{
    setObjectName(name);
}

RadioGroup::RadioGroup(const QString &title, QWidget *parent, const QString &name)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this))
{
    setObjectName(name);
    // Owned by the group box. setItems() casts layout() to this type, so no other layout may take
    // its place.
    new QGridLayout(this);
}

void RadioGroup::setItems(const QStringList &items, int columns)
{
    for (QRadioButton *b : m_buttons)
        delete b;
    m_buttons.clear();
    auto *grid = static_cast<QGridLayout *>(layout());
    columns = std::max(1, columns);
    // Rounded up, and the columns are filled from top to bottom: 7 items in 3 columns make 3 rows,
    // and item 4 goes to row 1 of column 1. An empty list gives 0 rows but never enters the loop
    // that divides by it.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        m_group->addButton(b, i);
        grid->addWidget(b, i % rows, i / rows);
        m_buttons.push_back(b);
    }
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int i)
{
    if (i >= 0 && i < count()) {
        m_buttons[size_t(i)]->setChecked(true);
    } else if (QAbstractButton *b = m_group->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // for a moment. An index out of range, such as -1, is the way to clear the choice.
        m_group->setExclusive(false);
        b->setChecked(false);
        m_group->setExclusive(true);
    }
}

Memo::Memo(QWidget *parent, const QString &name) : QPlainTextEdit(parent)
{
    setObjectName(name);
    setTabChangesFocus(true);
}

DescLabel::DescLabel(QWidget *parent, const QString &name) : QLabel(parent)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
}

DescPanel::DescPanel(QWidget *parent, const QString &name) : QLabel(parent)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMargin(2);
}

LookupButton::LookupButton(QWidget *parent, const QString &name) : QToolButton(parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    setText(QStringLiteral("..."));
    setAutoRaise(false);
}

ToolButton::ToolButton(const QString &caption, QWidget *parent, const QString &name) : QToolButton(parent)
{
    setObjectName(name);
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
}

// Reads the shortcut key from the start of the caption: F10 Print gives Key_F10, ESC gives
// Key_Escape, a caption without such a start gives 0.
int ToolButton::captionKey() const
{
    const QString t = text().trimmed().toUpper();
    if (t.startsWith(QLatin1String("ESC")))
        return Qt::Key_Escape;
    if (t.startsWith(QLatin1Char('F'))) {
        int n = 0;
        int i = 1;
        // At most two digits are read and the next character must not continue the word: F123
        // stops at 12, sees the 3 and gives 0, as does F2A.
        while (i < t.size() && t[i].isDigit() && i < 3)
            n = n * 10 + t[i++].digitValue();
        if (n >= 1 && n <= 12 && (i == t.size() || !t[i].isLetterOrNumber()))
            return Qt::Key_F1 + n - 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------

StatusBar::StatusBar(QWidget *parent, const QString &name) : QWidget(parent)
{
    setObjectName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StatusBar::setSimpleText(const QString &t)
{
    m_simple = t;
    changed();
}

// Texts start empty, so they must be set again after a change of widths. An empty list switches
// back to the simple text.
void StatusBar::setPanels(const std::vector<int> &widths)
{
    m_panels.clear();
    for (int w : widths)
        m_panels.push_back({w, {}});
    m_isSimple = m_panels.empty();
    changed();
}

void StatusBar::setPanelText(int i, const QString &t)
{
    if (i >= 0 && i < panelCount()) {
        m_panels[size_t(i)].text = t;
        changed();
    }
}

QString StatusBar::panelText(int i) const
{
    return i >= 0 && i < panelCount() ? m_panels[size_t(i)].text : QString();
}

void StatusBar::setSimple(bool on)
{
    m_isSimple = on;
    changed();
}

// repaint() draws at once, without waiting for the event loop, so the text also shows during long
// work.
void StatusBar::repaintNow()
{
    m_pending = false;
    if (isVisible())
        repaint();
}

void StatusBar::changed()
{
    // While the throttle is not due the change is only noted, and waits for a later change or for
    // flushRepaint().
    if (m_throttle && !m_throttle->due())
        m_pending = true;
    else
        repaintNow();
}

// Gives back the former throttle so that a nested operation can restore it. The pointer is not
// owned and must be replaced before the throttle is destroyed; null lets changes repaint at once.
ProgressThrottle *StatusBar::setRepaintThrottle(ProgressThrottle *throttle)
{
    ProgressThrottle *previous = m_throttle;
    m_throttle = throttle;
    return previous;
}

void StatusBar::flushRepaint()
{
    if (m_pending)
        repaintNow();
}

QSize StatusBar::sizeHint() const
{
    return QSize(200, fontMetrics().height() + 8);
}

void StatusBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    auto panel = [&](QRect r, const QString &text) {
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
    };
    const QRect all = rect().adjusted(1, 2, -2, -2);
    if (m_isSimple || m_panels.empty()) {
        panel(all, m_simple);
        return;
    }
    int x = all.left();
    for (size_t i = 0; i < m_panels.size(); ++i) {
        const bool last = i + 1 == m_panels.size();
        // The last panel takes the rest whatever its width says: in a bar 300 wide, panels of 100
        // and 50 are drawn 100 and 194 wide, 2 apart.
        const int w = last ? all.right() - x : m_panels[i].width;
        panel(QRect(x, all.top(), w, all.height()), m_panels[i].text);
        x += w + 2;
    }
}

namespace {

// A proxy over the base style that changes two menu bar details and keeps drawn line edit frames
// as pixmaps, so that edits of the same size and look are drawn once.
class ApplicationStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        // Alt alone enters the menu bar, as on every desktop.
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // The menu bar's current entry (Alt, the mouse over it) shows as
        // chosen before its menu opens too: Fusion marks it only while open.
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected) && !(item->state & State_Sunken)) {
            QStyleOptionMenuItem chosen(*item);
            chosen.state |= State_Sunken;
            QProxyStyle::drawControl(element, &chosen, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        const auto *edit = qobject_cast<const QLineEdit *>(widget);
        // Only a line edit of its own (not a combo's or a spin box's editor)
        // painted on the screen without scaling.
        if (element != PE_PanelLineEdit || !frame || !edit || option->rect.isEmpty() || !painter->device() ||
            painter->device()->devType() != QInternal::Widget ||
            painter->transform().type() > QTransform::TxTranslate ||
            (edit->parentWidget() && (qobject_cast<const QComboBox *>(edit->parentWidget()) ||
                                      edit->parentWidget()->inherits("QAbstractSpinBox")))) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        // Size, state, palette and screen ratio are part of the key, so edits alike in all of
        // these share one pixmap and a focused or recoloured one gets its own.
        const QString key = QStringLiteral("vorn-edit-%1x%2-%3-%4-%5-%6-%7")
                                .arg(option->rect.width())
                                .arg(option->rect.height())
                                .arg(uint(option->state))
                                .arg(option->palette.cacheKey())
                                .arg(frame->lineWidth)
                                .arg(int(frame->features))
                                .arg(ratio);
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            // Drawn in device pixels to stay sharp: 100 by 24 at ratio 1.5 makes 150 by 36.
            pixmap = QPixmap(option->rect.size() * ratio);
            pixmap.setDevicePixelRatio(ratio);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            QStyleOptionFrame o(*frame);
            // Drawn from the origin, so the picture does not depend on where the frame sits.
            o.rect = QRect(QPoint(0, 0), option->rect.size());
            QProxyStyle::drawPrimitive(element, &o, &p, widget);
            p.end();
            QPixmapCache::insert(key, pixmap);
        }
        painter->drawPixmap(option->rect.topLeft(), pixmap);
    }
};

} // namespace

void installApplicationStyle()
{
    // The proxy takes over the Fusion style and the application takes over the proxy, so neither
    // is deleted here. If Fusion cannot be created the style in use stays.
    if (QStyle *s = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new ApplicationStyle(s));
}

void applyApplicationLook()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    installApplicationStyle();
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(9);
    // The hint steers the choice to another sans serif font where Liberation Sans is not
    // installed.
    f.setStyleHint(QFont::SansSerif);
    QApplication::setFont(f);
}

} // namespace vorn::ui
