#pragma once
// The program's input controls. Each carries its role in objectName()
// ("AE_PREZZO", "ME_DATA" ...), by which forms clear, colour and find them.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <optional>

#include <vector>

class QButtonGroup;
class QRadioButton;

class QAction;
class QCalendarWidget;

namespace vorn::ui {

class ProgressThrottle;

// Colours of the focus convention.
inline constexpr QRgb kColorMoneyGreen = 0xFFC0DCC0; // RGB(192,220,192)
inline constexpr QRgb kColorWindow = 0xFFFFFFFF;
inline constexpr QRgb kColorBtnFace = 0xFFF0F0F0;
inline constexpr QRgb kColorWhite = 0xFFFFFFFF;

// Background colour of any control (base for edits, window for buttons).
void setControlColor(QWidget *w, const QColor &c);
QColor controlColor(const QWidget *w);

// Text of a numeric edit after leaving it: decimals completed, zero or
// empty replaced by textret when textass is on.
QString normaliseNumericText(const QString &text, int numDec, const QString &textret, bool textass);

// Whether a typed character is accepted by a numeric edit; '.' is turned
// into ',' in ch. hasSelection: some text is selected.
bool acceptNumericKey(const QString &text, QChar &ch, int numDec, int maxLength, bool negativo, bool hasSelection);

// Whether a numeric edit's whole text fits a field of maxLength characters
// with numDec decimals: a sign only first and only when negativo, at most
// one ",", no more whole digits (the sign among them) and decimals than the
// field stores. Empty, "-" and a trailing "," fit (typing goes on).
bool numericTextFits(const QString &text, int numDec, int maxLength, bool negativo);

// Numeric edit: right-aligned digits with a fixed number of decimals.
class AlignEdit : public QLineEdit
{
public:
    explicit AlignEdit(QWidget *parent = nullptr, const QString &name = {});

    int numDec() const { return m_numDec; }
    void setNumDec(int n); // 0..5, other values ignored
    bool negativo() const { return m_negativo; }
    void setNegativo(bool on) { m_negativo = on; }
    // The N field the edit shows: its width and decimals become the edit's,
    // negativo whether a minus is accepted. From then on no text that the
    // field could not store goes in, typed, pasted or dropped (the text set
    // by the program is the program's).
    void setFieldFormat(int width, int decimals, bool negativo);
    QString textret() const { return m_textret; }
    void setTextret(const QString &t) { m_textret = t; }
    bool textass() const { return m_textass; }
    void setTextass(bool on) { m_textass = on; }
    bool exitOnReturn() const { return m_exitOnReturn; }
    void setExitOnReturn(bool on); // on switches MultiLine off
    // Enter inserts a line break (on switches ExitOnReturn off; off removes
    // every line break from the text and switches WordWrap off). A multi-line
    // edit shows its text on several lines: a plain-text child covering the
    // edit shows and edits it, while the edit itself keeps the focus, the
    // key filter, text() and the focus colours and fonts.
    bool multiLine() const { return m_multiLine; }
    void setMultiLine(bool on);
    // Long lines wrap at word boundaries, without horizontal scrolling (on
    // switches MultiLine on).
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);

    // Fonts while focused and not: until set, the control's own font stays.
    QFont fontOnFocus() const { return m_fontOnFocus.value_or(font()); }
    void setFontOnFocus(const QFont &f); // applied at once while focused
    QFont fontOnNoFocus() const { return m_fontOnNoFocus.value_or(font()); }
    void setFontOnNoFocus(const QFont &f); // always applied at once

    QColor colorOnFocus() const { return m_colorOnFocus; }
    void setColorOnFocus(const QColor &c); // applied at once while focused
    QColor colorOnNoFocus() const { return m_colorOnNoFocus; }
    void setColorOnNoFocus(const QColor &c); // always applied at once
    bool focused() const { return m_focused; }

    double value() const; // text read as a number, "," decimal
    void setValue(double v);

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void updateLines(); // the multi-line view: shown, placed, wrapped, in step with text()
    bool typedKeyAccepted(QKeyEvent *e, QChar &ch) const;

    QPlainTextEdit *m_lines = nullptr;
    bool m_syncing = false;
    int m_numDec = 0;
    bool m_negativo = true;
    QString m_textret;
    bool m_textass = true;
    bool m_exitOnReturn = false;
    bool m_focused = false;
    bool m_multiLine = false;
    bool m_wordWrap = false;
    QColor m_colorOnFocus{kColorWindow};
    QColor m_colorOnNoFocus{kColorWindow};
    std::optional<QFont> m_fontOnFocus, m_fontOnNoFocus;
};

// Date edit: "  .  .    " when empty, "dd.mm.yyyy" when filled. Dates are
// typed, or chosen in a calendar opened by the button at its right or by
// Alt+Down: Enter, a click or a double click on a day writes it into the
// edit, Esc leaves the edit as it was.
class DateEdit : public QLineEdit
{
public:
    static const QString kEmpty; // "  .  .    "
    explicit DateEdit(QWidget *parent = nullptr, const QString &name = {});
    QString dateText() const; // always the ten-character form
    void setDateText(const QString &t);
    QDate date() const; // null when empty or invalid
    void setDate(const QDate &d);
    bool isEmptyDate() const;

    // The calendar button (shown by default); Alt+Down works either way.
    void setCalendarButton(bool on);
    // Heading of the calendar (default "Seleziona la data").
    void setCalendarTitle(const QString &title);
    QString calendarTitle() const { return m_calendarTitle; }
    QAction *calendarAction() const { return m_calendarAction; }
    // Opens the calendar on the edit's date (today when empty or invalid).
    void showCalendar();
    QCalendarWidget *calendar() const { return m_calendar; } // null until first opened
    QWidget *calendarPopup() const { return m_popup; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    // Empty and focused other than by a click: the cursor at the start, so
    // the digits typed fill the mask.
    void focusInEvent(QFocusEvent *e) override;

private:
    void chooseDate(const QDate &d);
    QAction *m_calendarAction = nullptr;
    QString m_calendarTitle;
    QWidget *m_popup = nullptr;
    QLabel *m_popupTitle = nullptr;
    QCalendarWidget *m_calendar = nullptr;
};

// Whatever is typed or pasted into e becomes lower case, the cursor kept.
void lowerCaseTyping(QLineEdit *e);

// Upper-case code edit: whatever the user types, pastes or drops.
class CodeEdit : public QLineEdit
{
public:
    explicit CodeEdit(QWidget *parent = nullptr, const QString &name = {}, int maxLength = 32767);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

class ComboBox : public QComboBox
{
public:
    explicit ComboBox(QWidget *parent = nullptr, const QString &name = {});
    // A combo of fixed width is not measured by its items: the width is its
    // own, the height Qt's for one line of text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    bool fixedWidth() const;
    QSize fixedWidthHint() const;
};

class CheckBox : public QCheckBox
{
public:
    explicit CheckBox(const QString &text = {}, QWidget *parent = nullptr, const QString &name = {});
};

// Check edit of a grid editor (cleared and coloured apart from check boxes).
class CheckEdit : public QCheckBox
{
public:
    explicit CheckEdit(const QString &text = {}, QWidget *parent = nullptr, const QString &name = {});
};

class RadioGroup : public QGroupBox
{
public:
    explicit RadioGroup(const QString &title = {}, QWidget *parent = nullptr, const QString &name = {});
    void setItems(const QStringList &items, int columns = 1);
    int itemIndex() const; // -1 none
    void setItemIndex(int i);
    int count() const { return int(m_buttons.size()); }
    QRadioButton *button(int i) const { return m_buttons.at(size_t(i)); }

private:
    QButtonGroup *m_group;
    std::vector<QRadioButton *> m_buttons;
};

class Memo : public QPlainTextEdit
{
public:
    explicit Memo(QWidget *parent = nullptr, const QString &name = {});
};

// Description shown beside a code ("LB_D_").
class DescLabel : public QLabel
{
public:
    explicit DescLabel(QWidget *parent = nullptr, const QString &name = {});
};

// Description panel ("PN_D_"): a sunken framed caption.
class DescPanel : public QLabel
{
public:
    explicit DescPanel(QWidget *parent = nullptr, const QString &name = {});
};

// Small lookup button beside a code ("BTR_"), never a tab stop.
class LookupButton : public QToolButton
{
public:
    explicit LookupButton(QWidget *parent = nullptr, const QString &name = {});
};

// Tool-bar button with an F-key caption (" F10 - Salva").
class ToolButton : public QToolButton
{
public:
    ToolButton(const QString &caption, QWidget *parent = nullptr, const QString &name = {});
    // The key named at the start of the caption (F1..F12, Esc), 0 when none.
    int captionKey() const;
};

// Status bar: one simple text or panels; every change repaints at once,
// since long loops run no events in between.
class StatusBar : public QWidget
{
public:
    explicit StatusBar(QWidget *parent = nullptr, const QString &name = QStringLiteral("SB_INFO"));
    void setSimpleText(const QString &t);
    QString simpleText() const { return m_simple; }
    void setPanels(const std::vector<int> &widths); // last panel takes the rest
    int panelCount() const { return int(m_panels.size()); }
    int panelWidth(int i) const { return i >= 0 && i < panelCount() ? m_panels[size_t(i)].width : 0; }
    void setPanelText(int i, const QString &t);
    QString panelText(int i) const;
    void setSimple(bool on);
    bool simple() const { return m_isSimple; }
    void repaintNow();
    // While a long operation runs its throttle decides: a change is painted
    // at once when a repaint is due, else marked for the operation's next due
    // step or its end (null: always at once). Returns the previous one.
    ProgressThrottle *setRepaintThrottle(ProgressThrottle *throttle);
    bool repaintPending() const { return m_pending; }
    void flushRepaint(); // paints what is marked
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    struct Panel
    {
        int width;
        QString text;
    };
    QString m_simple;
    void changed();
    std::vector<Panel> m_panels;
    bool m_isSimple = true;
    ProgressThrottle *m_throttle = nullptr;
    bool m_pending = false;
};

// Finds a named child control of the given class, null when missing.
template <class T> T *control(QWidget *form, const QString &name)
{
    return form->findChild<T *>(name);
}

// The program's default look: readable font, Italian number habits.
void applyApplicationLook();
// The program's style: Fusion, with the line edits' panels drawn once for
// each size, state and palette and then copied (a form's first paint draws
// dozens of identical antialiased frames).
void installApplicationStyle();

} // namespace vorn::ui
