/*
 * Two touch widgets that show text and report presses through callbacks, leaving the meaning to
 * their owner. The button grid builds its buttons once and afterwards changes only their text and
 * colour, by index. The calculator keeps the number being typed as text with a decimal comma:
 * start() loads it and sets the limits, each key goes through press(), which edits the text and
 * calls refresh(), and value() converts it back on demand.
 */
#include "platform/ui/touch.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace vorn::ui {

QColor colorFromHex(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() != 6)
        return {};
    bool ok = false;
    const uint v = t.toUInt(&ok, 16);
    // The alpha byte is forced to FF, so "FF8000" becomes the opaque colour FFFF8000; without it
    // the colour would be fully transparent.
    return ok ? QColor(QRgb(0xFF000000u | v)) : QColor();
}

ButtonGrid::ButtonGrid(QWidget *parent, const QString &name, const QString &prefix, int rows, int columns)
    : QWidget(parent)
{
    setObjectName(name);
    auto *griglia = new QGridLayout(this);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->setSpacing(2);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Row by row from 0: with 4 columns, r = 1 and c = 2 give i = 6, named prefix + "07".
            const int i = r * columns + c;
            auto *b = new QPushButton(this);
            b->setObjectName(prefix + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
            b->setMinimumSize(60, 34);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            // A press must not take the keyboard focus from the field being filled in.
            b->setFocusPolicy(Qt::NoFocus);
            griglia->addWidget(b, r, c);
            connect(b, &QPushButton::clicked, this, [this, i] {
                // Tested at each press, so the owner may set or replace the callback after
                // construction.
                if (clicked)
                    clicked(i);
            });
            m_buttons.push_back(b);
        }
}

void ButtonGrid::setButton(int i, const QString &caption, const QString &detail, const QColor &color)
{
    // at() throws for an index outside the grid; a negative one becomes a huge size_t and throws
    // too.
    QPushButton *b = m_buttons.at(size_t(i));
    QString testo = caption;
    // A single & in a button's text marks a shortcut letter and is not drawn; doubled, it shows as
    // one.
    testo.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (!detail.isEmpty())
        testo += QLatin1Char('\n') + detail;
    b->setText(testo);
    // An empty style sheet removes the colour of an earlier call.
    b->setStyleSheet(color.isValid() ? QStringLiteral("background-color: %1;").arg(color.name()) : QString());
}

void ButtonGrid::clearButtons()
{
    for (int i = 0; i < count(); ++i)
        setButton(i, {});
}

Calculator::Calculator(QWidget *parent, const QString &name) : QWidget(parent)
{
    setObjectName(name);
    auto *colonna = new QVBoxLayout(this);
    m_display = new QLabel(this);
    m_display->setObjectName(QStringLiteral("AE_IMPCAL"));
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameShape(QFrame::Panel);
    m_display->setMinimumHeight(32);
    colonna->addWidget(m_display);
    auto *tasti = new QGridLayout;
    const char *etichette[] = {"7", "8", "9", "<", "4", "5", "6", "C", "1", "2", "3", "±", "0", ","};
    int i = 0;
    for (const char *e : etichette) {
        auto *b = new QPushButton(QString::fromUtf8(e), this);
        b->setObjectName(QStringLiteral("PN_CAL_%1").arg(i));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(44, 34);
        tasti->addWidget(b, i / 4, i % 4);
        const QString tasto = QString::fromUtf8(e);
        connect(b, &QPushButton::clicked, this, [this, tasto] { press(tasto); });
        ++i;
    }
    colonna->addLayout(tasti);
    auto *fondo = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("Conferma"), this);
    ok->setObjectName(QStringLiteral("PN_CAL_OK"));
    auto *no = new QPushButton(QStringLiteral("Annulla"), this);
    no->setObjectName(QStringLiteral("PN_CAL_NO"));
    fondo->addWidget(ok);
    fondo->addWidget(no);
    colonna->addLayout(fondo);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (confirmed)
            confirmed();
    });
    connect(no, &QPushButton::clicked, this, [this] {
        if (cancelled)
            cancelled();
    });
}

void Calculator::start(double value, int length, int decimals, bool negatives)
{
    m_length = std::max(1, length);
    m_decimals = std::max(0, decimals);
    m_negatives = negatives;
    if (!negatives && value < 0)
        value = 0;
    // Zero is kept as empty text, which refresh() shows as "0"; 12.5 with two decimals becomes
    // "12,50".
    m_text =
        value == 0 ? QString() : QString::number(value, 'f', m_decimals).replace(QLatin1Char('.'), QLatin1Char(','));
    m_fresh = true;
    refresh();
}

// Empty text or a lone minus does not convert and gives 0.
double Calculator::value() const
{
    QString t = m_text;
    return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

QString Calculator::text() const
{
    return m_text;
}

// Right after start() a digit or the comma replaces the value shown, while "<" and "±" edit it. A
// key that breaks a limit leaves the text as it is, but still ends the fresh state.
void Calculator::press(const QString &key)
{
    if (key == u"C") {
        m_text.clear();
    } else if (key == u"<") {
        m_text.chop(1);
    } else if (key == u"±") {
        if (m_text.startsWith(QLatin1Char('-')))
            m_text.remove(0, 1);
        else if (m_negatives)
            m_text.prepend(QLatin1Char('-'));
    } else {
        // The first key after a start replaces the value shown.
        if (m_fresh)
            m_text.clear();
        const int virgola = int(m_text.indexOf(QLatin1Char(',')));
        if (key == u",") {
            if (virgola < 0 && m_decimals > 0)
                m_text += m_text.isEmpty() || m_text == u"-" ? QStringLiteral("0,") : QStringLiteral(",");
        } else if (key.size() == 1 && key.at(0).isDigit()) {
            // "12,50" with two decimals is full: 5 - 2 - 1 = 2 digits follow the comma. The comma
            // and the minus count towards m_length as well.
            const bool decimali_pieni = virgola >= 0 && m_text.size() - virgola - 1 >= m_decimals;
            if (!decimali_pieni && m_text.size() < m_length)
                m_text += key;
        }
    }
    m_fresh = false;
    refresh();
}

void Calculator::refresh()
{
    m_display->setText(m_text.isEmpty() ? QStringLiteral("0") : m_text);
}

} // namespace vorn::ui
