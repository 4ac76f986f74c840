#include "platform/ui/caption_label.h"

#include <QFont>
#include <QFrame>
#include <QLineEdit>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

using vorn::ui::CaptionLabel;

namespace {

// A caption and a plain label given the same text and settings, side by
// side in one window: the caption must measure what the label measures.
struct Coppia
{
    QWidget finestra;
    QLineEdit compagno{&finestra};
    CaptionLabel *didascalia = new CaptionLabel(QString(), &finestra);
    QLabel *etichetta = new QLabel(&finestra);

    void imposta(const std::function<void(QLabel &)> &f)
    {
        f(*didascalia);
        f(*etichetta);
    }
    void verifica(const char *caso) const
    {
        EXPECT_EQ(didascalia->sizeHint(), etichetta->sizeHint()) << caso;
        EXPECT_EQ(didascalia->minimumSizeHint(), etichetta->minimumSizeHint()) << caso;
    }
};

QFont Grande()
{
    QFont f;
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    return f;
}

} // namespace

// Each setting a label's size depends on, changed on a caption already
// measured: the caption follows it as a label does (a measure kept for
// other settings would clip or pad the caption).
TEST(CaptionLabel, MeasuresAsALabelThroughEveryChange)
{
    Coppia c;
    const struct
    {
        const char *caso;
        std::function<void(QLabel &)> cambia;
    } casi[] = {
        {"testo", [](QLabel &l) { l.setText(QStringLiteral("Unità di misura")); }},
        {"testo piu lungo", [](QLabel &l) { l.setText(QStringLiteral("Quantità per costo medio")); }},
        {"carattere", [](QLabel &l) { l.setFont(Grande()); }},
        {"cornice", [](QLabel &l) { l.setFrameStyle(QFrame::Panel | QFrame::Sunken); }},
        {"rientro", [](QLabel &l) { l.setIndent(12); }},
        {"margine", [](QLabel &l) { l.setMargin(5); }},
        {"margini", [](QLabel &l) { l.setContentsMargins(3, 1, 7, 2); }},
        {"larghezza minima", [](QLabel &l) { l.setMinimumWidth(400); }},
        {"allineamento", [](QLabel &l) { l.setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        {"scorciatoia", [](QLabel &l) { l.setText(QStringLiteral("&Codice")); }},
        {"compagno", [](QLabel &l) { l.setBuddy(l.parentWidget()->findChild<QLineEdit *>()); }},
        {"testo ricco", [](QLabel &l) { l.setText(QStringLiteral("<b>Listino</b> 1")); }},
        {"a capo",
         [](QLabel &l) {
             l.setText(QStringLiteral("Ricalcola i listini in base alle impostazioni della tabella"));
             l.setWordWrap(true);
         }},
        {"vuoto", [](QLabel &l) { l.setText(QString()); }},
    };
    c.verifica("nuova");
    for (const auto &k : casi) {
        c.imposta(k.cambia);
        c.verifica(k.caso);
    }
}

// Two captions of the same text in different fonts or frames: the measure
// of one is never given to the other.
TEST(CaptionLabel, SameTextOtherSettingsMeasuredApart)
{
    QWidget finestra;
    const QString testo = QStringLiteral("Fornitore abituale");
    auto *normale = new CaptionLabel(testo, &finestra);
    auto *grande = new CaptionLabel(testo, &finestra);
    grande->setFont(Grande());
    auto *incorniciata = new CaptionLabel(testo, &finestra);
    incorniciata->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QLabel riferimento(testo, &finestra), riferimento_grande(testo, &finestra), riferimento_cornice(testo, &finestra);
    riferimento_grande.setFont(Grande());
    riferimento_cornice.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    EXPECT_EQ(normale->sizeHint(), riferimento.sizeHint());
    EXPECT_EQ(grande->sizeHint(), riferimento_grande.sizeHint());
    EXPECT_EQ(incorniciata->sizeHint(), riferimento_cornice.sizeHint());
    EXPECT_GT(grande->sizeHint().width(), normale->sizeHint().width());
    EXPECT_GT(incorniciata->sizeHint().width(), normale->sizeHint().width());
    // A new caption of a text measured before gets the same measure.
    CaptionLabel ancora(testo, &finestra);
    EXPECT_EQ(ancora.sizeHint(), riferimento.sizeHint());
    EXPECT_EQ(ancora.minimumSizeHint(), riferimento.minimumSizeHint());
}
