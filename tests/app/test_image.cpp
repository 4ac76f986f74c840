/*
 * Exercises the article picture viewer, from its size calculation to the form itself.
 * Dimensione_zoom is checked alone first; then the form is opened on pictures written to a
 * temporary folder and driven by keys, clicks and buttons while its zoom level, picture size and
 * scroll position are read back. The last test goes through Mostra_immagine_articolo, which finds
 * the file from the article code and shows the form modally. The form sits behind the global
 * FM_IMAGE, which must be null again after each closing.
 */
#include "app/u_image.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

TEST(Immagine, ZoomStepsEnlargeTheScrollBox)
{
    const QSize box(800, 600);
    // Levels 0, 1 and 7 give the box back unchanged. Levels 2 to 6 multiply both sides by 1.4,
    // 1.6, 1.8, 2 and 2.5, so 800 by 600 becomes 1120 by 840 at level 2.
    const std::pair<int, QSize> casi[] = {{0, box},          {1, box},          {2, {1120, 840}},  {3, {1280, 960}},
                                          {4, {1440, 1080}}, {5, {1600, 1200}}, {6, {2000, 1500}}, {7, box}};
    for (const auto &[livello, atteso] : casi)
        EXPECT_EQ(Dimensione_zoom(box, livello), atteso) << livello;
    // The exact products are 466.2 and 141.4.
    EXPECT_EQ(Dimensione_zoom({333, 101}, 2), QSize(466, 141)) << "rounded to whole pixels";
}

// Gives each test a small picture on disk and closes a viewer that a test stopped halfway may have
// left open.
class ImmagineForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QImage img(400, 300, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        // The modal test asks for article ART/1 and must reach this file: the slash of the code
        // becomes a hyphen in the file name.
        file = dir.filePath(QStringLiteral("ART-1.PNG"));
        ASSERT_TRUE(img.save(file));
    }
    void TearDown() override
    {
        if (FM_IMAGE)
            FM_IMAGE->close();
        pump();
        // The folder setting belongs to the shared session and would otherwise outlast the
        // temporary folder it points to.
        Sessione_corrente().Area_immagini.clear();
    }
    QTemporaryDir dir;
    QString file;
    ui::ScriptedServices servizi;
};

TEST_F(ImmagineForm, PlusAndMinusWalkTheEightStepsAndAClickToggles)
{
    TFM_IMAGE *f = ui::openUncounted(FM_IMAGE);
    ASSERT_TRUE(f->Carica_immagine(file));
    showActive(f);
    EXPECT_EQ(f->Livello_zoom(), 0);
    // Pumping after each key lets the resize and the new layout settle before sizes are read.
    auto tasto = [f](int k, const char *testo) {
        press(f, k, Qt::NoModifier, QLatin1String(testo));
        pump(5);
    };
    for (int atteso = 1; atteso <= 7; ++atteso) {
        tasto(Qt::Key_Plus, "+");
        ASSERT_EQ(f->Livello_zoom(), atteso);
        EXPECT_TRUE(f->isMaximized());
        // The expected size is worked out from the scroll box as it stands now, because the form
        // is maximised from level 1 on and the box has grown.
        if (atteso >= 2 && atteso <= 6) {
            EXPECT_EQ(f->IMG_ARTICOLO->size(), Dimensione_zoom(f->ScrollBox1->size(), atteso)) << atteso;
        }
    }
    EXPECT_EQ(f->IMG_ARTICOLO->size(), QSize(400, 300)) << "the picture's own size";
    // Level 7 is the top step, so one more plus must leave it there; the matching minus at level 0
    // is tried after the way down.
    tasto(Qt::Key_Plus, "+");
    EXPECT_EQ(f->Livello_zoom(), 7);
    for (int atteso = 6; atteso >= 0; --atteso) {
        tasto(Qt::Key_Minus, "-");
        ASSERT_EQ(f->Livello_zoom(), atteso);
    }
    EXPECT_FALSE(f->isMaximized());
    EXPECT_TRUE(f->ScrollBox1->widgetResizable()) << "the picture fills the scroll box again";
    tasto(Qt::Key_Minus, "-");
    EXPECT_EQ(f->Livello_zoom(), 0);

    // A click on the picture goes from level 0 to 1 and back, not through the other steps.
    f->IMG_ARTICOLOClick();
    EXPECT_EQ(f->Livello_zoom(), 1);
    EXPECT_TRUE(f->isMaximized());
    f->IMG_ARTICOLOClick();
    EXPECT_EQ(f->Livello_zoom(), 0);

    // Jumps straight to level 6, the largest enlargement, without passing the steps between.
    f->TB_IMGDOPClick(100);
    EXPECT_EQ(f->Livello_zoom(), 6);
    tasto(Qt::Key_Escape, "");
    EXPECT_EQ(FM_IMAGE, nullptr);
}

// " Reale" shows the picture at its own size scrolled to the middle; the
// arrows move the view by 20 pixels.
TEST_F(ImmagineForm, TheRealSizeOpensInTheMiddleAndTheArrowsScrollBy20)
{
    QImage grande(2000, 1500, QImage::Format_RGB32);
    grande.fill(Qt::darkBlue);
    const QString file_grande = dir.filePath(QStringLiteral("GRANDE.PNG"));
    ASSERT_TRUE(grande.save(file_grande));
    TFM_IMAGE *f = ui::openUncounted(FM_IMAGE);
    ASSERT_TRUE(f->Carica_immagine(file_grande));
    showActive(f);
    f->TB_IMGREAClick();
    pump(5);
    ASSERT_EQ(f->Livello_zoom(), 7);
    QScrollBar *h = f->ScrollBox1->horizontalScrollBar(), *v = f->ScrollBox1->verticalScrollBar();
    const QSize vista = f->ScrollBox1->viewport()->size();
    EXPECT_EQ(f->IMG_ARTICOLO->size(), QSize(2000, 1500));
    // The middle of the picture lies at 1000 across and 750 down, and half the view is taken off
    // to get the scroll position. A view 800 wide would start at 600.
    EXPECT_EQ(h->value(), 1000 - vista.width() / 2);
    EXPECT_EQ(v->value(), 750 - vista.height() / 2);
    const int x = h->value(), y = v->value();
    const struct
    {
        int tasto, dx, dy;
    } passi[] = {{Qt::Key_Right, 20, 0}, {Qt::Key_Down, 20, 20}, {Qt::Key_Left, 0, 20}, {Qt::Key_Up, 0, 0}};
    for (const auto &p : passi) {
        press(f, p.tasto);
        EXPECT_EQ(h->value(), x + p.dx) << p.tasto;
        EXPECT_EQ(v->value(), y + p.dy) << p.tasto;
    }
}

TEST_F(ImmagineForm, ArticlePictureOpensModallyAndABrokenFileIsReported)
{
    Sessione_corrente().Area_immagini = dir.path();
    QString titolo;
    int livello = -1;
    // The call below returns only when the viewer is closed, so the checks are queued here to run
    // while it is open. Title and level are copied out because the form is gone afterwards, and
    // Space is the key that closes it.
    driveModal({[&](QWidget *m) {
        titolo = m->windowTitle();
        livello = FM_IMAGE ? FM_IMAGE->Livello_zoom() : -1;
        press(m, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    }});
    Mostra_immagine_articolo(QStringLiteral("ART/1"), QStringLiteral("Bullone"));
    EXPECT_EQ(titolo, QStringLiteral(" ART/1 - Bullone"));
    EXPECT_EQ(livello, 0);
    EXPECT_EQ(FM_IMAGE, nullptr);

    // The name and extension are right but the content is no picture, so loading fails. One prompt
    // must name the file and no viewer may stay open.
    QFile rotto(dir.filePath(QStringLiteral("ROTTO.PNG")));
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
    rotto.write("non un'immagine");
    rotto.close();
    Mostra_immagine_articolo(QStringLiteral("ROTTO"), {});
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_TRUE(servizi.prompts.calls[0].text.contains(rotto.fileName()))
        << servizi.prompts.calls[0].text.toStdString();
    EXPECT_EQ(FM_IMAGE, nullptr);
}
