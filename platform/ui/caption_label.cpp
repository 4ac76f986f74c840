/*
 * Gives one-line plain captions their size from two caches instead of a fresh text measurement.
 * Both size methods ask measured(), which compares the label's current inputs with those of its
 * last call, then looks in a table shared by all labels, and only then lets QLabel measure. Where
 * it returns null, QLabel's own answer is used.
 */
#include "platform/ui/caption_label.h"

#include <QHash>
#include <QStyle>
#include <QTextDocument>

namespace vorn::ui {

const QString &fontKey(const QFont &font)
{
    // Never freed: a font must not outlive the application's font database.
    static QFont *ultimo = nullptr;
    static QString chiave;
    // Comparing two fonts spares building the key string again. The returned reference is
    // overwritten by the next call with another font, so measured() copies it into its own key.
    if (!ultimo || !(font == *ultimo)) {
        if (!ultimo)
            ultimo = new QFont(font);
        else
            *ultimo = font;
        chiave = font.key();
    }
    return chiave;
}

CaptionLabel::CaptionLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

bool CaptionLabel::Inputs::operator==(const Inputs &o) const
{
    return text == o.text && style == o.style && margins == o.margins && least == o.least && margin == o.margin &&
           indent == o.indent && frame == o.frame && alignment == o.alignment && direction == o.direction &&
           mnemonic == o.mnemonic && font == o.font;
}

const CaptionLabel::Sizes *CaptionLabel::measured() const
{
    const QString t = text();
    if (t.isEmpty() || wordWrap() || !pixmap().isNull() || textFormat() == Qt::RichText ||
        textFormat() == Qt::MarkdownText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
        return nullptr;
    // The style's margins and font as shown.
    ensurePolished();
    Inputs in{t,        font(),       style(),     contentsMargins(), minimumSize(),     margin(),
              indent(), frameWidth(), alignment(), layoutDirection(), buddy() != nullptr};
    if (m_valid && in == m_inputs)
        return &m_sizes;
    // Measured once in the program for the same inputs.
    static QHash<QString, Sizes> sizes;
    const QString &chiave = fontKey(in.font);
    QString key;
    // 24 covers the two bars, the ten figures and a style name of up to 12 characters without
    // growing.
    key.reserve(chiave.size() + t.size() + 24);
    key += chiave;
    key += QLatin1Char('|');
    if (in.style)
        key += in.style->name();
    key += QLatin1Char('|');
    // The figures as characters of their own.
    for (int n : {in.margins.left(), in.margins.top(), in.margins.right(), in.margins.bottom(), in.least.width(),
                  in.least.height(), in.margin, in.indent, in.frame,
                  int(in.alignment) * 4 + int(in.direction) * 2 + int(in.mnemonic)})
        key += QChar(char16_t(n & 0xffff));
    key += t;
    auto it = sizes.constFind(key);
    if (it == sizes.cend()) {
        if (sizes.size() > 4096)
            sizes.clear();
        // The calls are qualified because the virtual ones would come back into measured() without
        // end.
        it = sizes.insert(key, {QLabel::sizeHint(), QLabel::minimumSizeHint()});
    }
    m_inputs = std::move(in);
    // A copy, so emptying the table at its limit leaves the pointers already handed out valid.
    m_sizes = it.value();
    m_valid = true;
    return &m_sizes;
}

QSize CaptionLabel::sizeHint() const
{
    if (const Sizes *s = measured())
        return s->hint;
    return QLabel::sizeHint();
}

QSize CaptionLabel::minimumSizeHint() const
{
    if (const Sizes *s = measured())
        return s->minimum;
    return QLabel::minimumSizeHint();
}

} // namespace vorn::ui
