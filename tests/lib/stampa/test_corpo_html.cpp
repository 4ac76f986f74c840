// HTML mail bodies: title, IMG sources to cid references, picture data
// prefixes, and the faults that stop the mail.

#include "lib/stampa/corpo_html.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vorn;

namespace {
// Writes a file for a test, creating its folder first because QFile does not. Both tests write a
// template with it, pass the path to Controllo_corpo_html and compare the body, the picture list
// or the prompts that result. A failed ASSERT leaves only this helper, not the test that called
// it.
void scrivi(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}
} // namespace

TEST(CorpoHtml, PicturesTitleAndPictureData)
{
    QTemporaryDir dir;
    ui::ScriptedServices s;
    scrivi(dir.filePath(QStringLiteral("img/Logo Blu.png")), "x");
    const QString html = dir.filePath(QStringLiteral("lettera.htm"));
    scrivi(html, "<html><head><title>Offerta</title></head>\n"
                 "<body><img width=3 src=\"img/Logo%20Blu.png\"> testo "
                 "<v:imagedata src=\"lettera_file/image001.png\" o:title=\"\"/></body></html>\n");
    QString corpo;
    // A start value that is no valid count, so the 1 below must have been written by the call.
    int n = -1;
    QStringList elenco;
    ASSERT_TRUE(Controllo_corpo_html(html, corpo, n, elenco, nullptr, QStringLiteral("cid:")));
    // The title is emptied, line ends become CRLF and the last one goes. The source is decoded
    // from %20, stripped of its folder and put in upper case: img/Logo%20Blu.png becomes LOGO
    // BLU.PNG.
    EXPECT_EQ(corpo, QStringLiteral("<html><head><TITLE></TITLE></head>\r\n"
                                    "<body><img width=3 src=\"cid:LOGO BLU.PNG\"> testo "
                                    "<v:imagedata src=\"cid:IMAGE001.PNG\" o:title=\"\"/></body></html>"));
    // Only the IMG picture is counted and listed. The v:imagedata source is rewritten too, but its
    // file does not exist here and that raises no fault.
    EXPECT_EQ(n, 1);
    ASSERT_EQ(elenco.size(), 1);
    EXPECT_TRUE(elenco[0].endsWith(QStringLiteral("img/Logo Blu.png"))) << elenco[0].toStdString();
    EXPECT_TRUE(s.prompts.calls.empty());

    // No prefix: the bare upper-case name.
    ASSERT_TRUE(Controllo_corpo_html(html, corpo, n, elenco, nullptr, QString()));
    EXPECT_TRUE(corpo.contains(QStringLiteral("imagedata src=\"IMAGE001.PNG\"")));
}

TEST(CorpoHtml, FaultsStopWithTheirMessage)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *html;
        const char *message; // start of the message
    } cases[] = {
        {"<p>a</p><IMG SRC=logo.png>", "ATTENZIONE !\n\nNel file HTML esiste un errore di impostazione."},
        {"<img alt=\"x\">", "ATTENZIONE !\n\nNel file HTML esiste un errore di collegamento ad un file immagine."},
        {"<img src=\"x.png>", "ATTENZIONE !\n\nNel file HTML esiste un errore di impostazione."},
        {"<img src=\"manca/foto.jpg\">",
         "ATTENZIONE !\n\nNel file HTML esiste un collegamento ad un file immagine\ninesistente.\n\nFile immagine : "
         "MANCA\\FOTO.JPG\n\n"},
        {"<v:imagedata src=\"senza fine>", "ATTENZIONE !\n\nNel file HTML esiste un errore di impostazione."},
        // A picture outside the template's folder is not mailed.
        {"<img src=\"../segreto.png\">",
         "ATTENZIONE !\n\nNel file HTML esiste un collegamento ad un file immagine\ninesistente."},
        {"<img src=\"/etc/hostname\">",
         "ATTENZIONE !\n\nNel file HTML esiste un collegamento ad un file immagine\ninesistente."},
    };
    // The file exists, so the case with "../" is refused for its place outside the folder and not
    // because it is absent, though the message is the same as for a missing picture.
    scrivi(dir.filePath(QStringLiteral("../segreto.png")), "x");
    for (const Case &c : cases) {
        // New for each case, so that the one call expected below is this case's own.
        ui::ScriptedServices s;
        const QString html = dir.filePath(QStringLiteral("x.htm"));
        scrivi(html, c.html);
        QString corpo;
        int n = 0;
        QStringList elenco;
        SCOPED_TRACE(c.html);
        EXPECT_FALSE(Controllo_corpo_html(html, corpo, n, elenco, nullptr, QString()));
        ASSERT_EQ(s.prompts.calls.size(), 1u);
        EXPECT_TRUE(s.prompts.texts()[0].startsWith(QString::fromUtf8(c.message)))
            << s.prompts.texts()[0].toStdString();
    }
    ui::ScriptedServices s;
    QString corpo = QStringLiteral("vecchio");
    int n = 5;
    QStringList elenco;
    EXPECT_FALSE(Controllo_corpo_html(dir.filePath(QStringLiteral("manca.htm")), corpo, n, elenco, nullptr, {}));
    EXPECT_EQ(s.prompts.texts()[0], QStringLiteral("ATTENZIONE !\n\nFile Html : ") +
                                        dir.filePath(QStringLiteral("manca.htm")) +
                                        QStringLiteral("\n\nIl file per la generazione del corpo del messaggio è "
                                                       "inesistente."));
    EXPECT_EQ(corpo, QStringLiteral("vecchio")); // nothing else touched
}
