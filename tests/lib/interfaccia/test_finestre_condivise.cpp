// Article pictures and the signature capture.

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "platform/ui/scripted_services.h"
#include "support/sessione_prova.h"

#include "support/pad_firma_prova.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace vorn;

namespace {
// Gives each test its own folder. Both the shared area and the picture area point to it, so
// article pictures and the captured signature are looked up in one place. As dir is declared
// before sessione, it is built first and removed last, after the session that uses its path.
struct Aree
{
    QTemporaryDir dir;
    test::Sessione_prova sessione;
    Aree()
    {
        Aree_lavoro a;
        a.comune2 = dir.path();
        a.immagini = dir.path();
        sessione.s.Imposta_aree_lavoro(a);
    }
    // Creates an empty file, closed when the temporary QFile ends with the statement. The lookups
    // below therefore succeed on the name alone, without valid picture data.
    void tocca(const QString &name) { QFile(dir.filePath(name)).open(QIODevice::WriteOnly); }
};

} // namespace

TEST(FinestreCondivise, ArticlePictureNames)
{
    Aree a;
    // Nothing is in the folder yet. Once the file exists, slash and colon both turn into a dash,
    // so AB/12:X finds AB-12-X, and the blanks around the code are dropped.
    EXPECT_EQ(Immagine_articolo(QStringLiteral("AB/12:X"), false), QString());
    a.tocca(QStringLiteral("AB-12-X.PNG"));
    EXPECT_EQ(Immagine_articolo(QStringLiteral(" AB/12:X "), false), QStringLiteral("AB-12-X.PNG"));
    // The GIF wins over the PNG made before it. With true the result is the full path instead of
    // the bare file name.
    a.tocca(QStringLiteral("AB-12-X.GIF"));
    EXPECT_EQ(Immagine_articolo(QStringLiteral("AB/12:X"), true), a.dir.filePath(QStringLiteral("AB-12-X.GIF")));
    // A blank code gives an empty string even when the path is asked for, not the folder itself.
    EXPECT_EQ(Immagine_articolo(QStringLiteral("  "), true), QString());
    // Extensions and names in any case; the order of the extensions holds.
    a.tocca(QStringLiteral("vite-8.png"));
    EXPECT_EQ(Immagine_articolo(QStringLiteral("VITE/8"), false), QStringLiteral("vite-8.png"));
    a.tocca(QStringLiteral("VITE-8.Jpeg"));
    EXPECT_EQ(Immagine_articolo(QStringLiteral("vite/8"), false), QStringLiteral("VITE-8.Jpeg"));
    // Brackets in a code are plain characters. Read as a wildcard, [1] would match DADO1.jpg and
    // miss this file.
    a.tocca(QStringLiteral("DADO[1].jpg"));
    EXPECT_EQ(Immagine_articolo(QStringLiteral("DADO[1]"), false), QStringLiteral("DADO[1].jpg"));
    // Only files count: not a folder, a dangling link, a hidden entry or a
    // longer name; a link to a picture does.
    QDir(a.dir.path()).mkdir(QStringLiteral("PERNO.JPG"));
    // The target is never created, so the link exists by name but leads to no file.
    QFile::link(a.dir.filePath(QStringLiteral("MANCA.PNG")), a.dir.filePath(QStringLiteral("PERNO.JPEG")));
    a.tocca(QStringLiteral("PERNO.BMP.BAK"));
    a.tocca(QStringLiteral("XPERNO.BMP"));
    EXPECT_EQ(Immagine_articolo(QStringLiteral("PERNO"), false), QString());
    a.tocca(QStringLiteral("perno.png"));
    QFile::link(a.dir.filePath(QStringLiteral("perno.png")), a.dir.filePath(QStringLiteral("Perno.Gif")));
    EXPECT_EQ(Immagine_articolo(QStringLiteral("PERNO"), false), QStringLiteral("Perno.Gif"));
    a.tocca(QStringLiteral(".RONDELLA.JPG"));
    EXPECT_EQ(Immagine_articolo(QStringLiteral(".RONDELLA"), false), QString());
    // Names beyond ASCII compare without case too.
    a.tocca(QStringLiteral("CHIAVE-\u00c8.bmp"));
    EXPECT_EQ(Immagine_articolo(QStringLiteral("chiave/\u00e8"), false), QStringLiteral("CHIAVE-\u00c8.bmp"));

    ui::ScriptedServices s;
    Mostra_immagine_articolo(QStringLiteral(" "), QStringLiteral("vuoto"));
    // A blank code returns without any message; only a code whose picture is missing warns.
    EXPECT_TRUE(s.prompts.calls.empty());
    Mostra_immagine_articolo(QStringLiteral("MANCA"), QStringLiteral("x"));
    EXPECT_EQ(s.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE ! Immagine non presente.")});
}

TEST(FinestreCondivise, SignatureCapture)
{
    Aree a;
    ui::ScriptedServices s;
    // An earlier signature, there to show that a cancelled capture does not delete it.
    a.tocca(QStringLiteral("FIRMA.PNG"));
    s.signature.result = false; // cancelled on the pad
    EXPECT_FALSE(Cattura_firma(QStringLiteral("PNG")));
    EXPECT_EQ(s.signature.prompts,
              (QStringList{QStringLiteral("specificare la firma, grazie"), QStringLiteral("Firma Documento")}));
    EXPECT_EQ(s.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nErrore di Cattura Firma :\n\nFirma cancellata")});
    EXPECT_TRUE(QFile::exists(a.dir.filePath(QStringLiteral("FIRMA.PNG")))); // the earlier one stays

    // The previous pad comes back as an owning pointer and is held until the end of the test,
    // where it is put in place again.
    auto old = ui::setSignaturePad(std::make_unique<test::PadDiProva>());
    // The PNG round starts with the empty FIRMA.PNG still there. An empty file loads as a null
    // image of size 0 by 0, so the size check also proves that it was overwritten.
    for (const char *fmt : {"PNG", "BMP"}) {
        ASSERT_TRUE(Cattura_firma(QString::fromLatin1(fmt))) << fmt;
        const QImage img(a.dir.filePath(QStringLiteral("FIRMA.") + QString::fromLatin1(fmt)));
        EXPECT_EQ(img.size(), QSize(720, 300));
        // Rows run from 0 to 299, so this is the bottom left corner: the background must be opaque
        // white, while the centre lies on the stroke.
        EXPECT_EQ(img.pixel(0, 299), qRgb(255, 255, 255));
        EXPECT_EQ(img.pixel(360, 150), qRgb(0, 0, 0));
    }
    // Checked on the PNG alone, a format that can carry text entries beside the pixels.
    EXPECT_EQ(QImage(a.dir.filePath(QStringLiteral("FIRMA.PNG"))).text(QStringLiteral("AdditionalData")).isEmpty(),
              false);
    ui::setSignaturePad(std::move(old));
}
