#pragma once
// A caption: a label whose size, for a plain text on one line, is measured
// once per text, font and style in the program. A window of some hundred
// captions measures each text once, and none when it opens again.

#include <QLabel>

namespace vorn::ui {

// The key of a font (QFont::key), kept for the font last asked for: the
// controls of a window share theirs. Valid until the next call.
const QString &fontKey(const QFont &font);

class CaptionLabel : public QLabel
{
public:
    explicit CaptionLabel(const QString &text = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    struct Sizes
    {
        QSize hint, minimum;
    };
    // What the size depends on, as last measured.
    struct Inputs
    {
        QString text;
        QFont font;
        const QStyle *style = nullptr;
        QMargins margins;
        QSize least;
        int margin = 0, indent = 0, frame = 0;
        Qt::Alignment alignment;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool mnemonic = false;
        bool operator==(const Inputs &o) const;
    };
    // Null where Qt measures (rich or wrapped text, a picture).
    const Sizes *measured() const;
    mutable Inputs m_inputs;
    mutable Sizes m_sizes;
    mutable bool m_valid = false;
};

} // namespace vorn::ui
