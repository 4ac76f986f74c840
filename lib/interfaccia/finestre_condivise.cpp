/*
 * Finds an article's picture, shows it, opens addresses and captures a signature.
 * Immagine_articolo supplies the path that Mostra_immagine_articolo displays, and its empty result
 * stands for no picture. Showing and opening first try the function installed in Ganci_lib, then
 * fall back on a plain dialog or the desktop service. The signature passes through a scratch file
 * and is redrawn on a fixed canvas before it is saved under its final name. The folders are read
 * from the current session at each call.
 */
#include "lib/interfaccia/finestre_condivise.h"

#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <cstring>
#include <iterator>

#include <dirent.h>
#include <sys/stat.h>

namespace vorn {

namespace {

// ASCII letters without case, whatever the C locale.
bool Coda_ascii_uguale(const char *a, const char *b, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = char(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

QString Immagine_articolo(const QString &codice, bool con_cartella)
{
    QString nome = codice.trimmed();
    if (nome.isEmpty())
        return {};
    // The code A/12 is looked for as A-12, so a slash in a code cannot be taken as a step into a
    // subfolder.
    for (QChar c : QStringLiteral("/\\:*?\"<>|"))
        nome.replace(c, QLatin1Char('-'));
    const QDir area(Sessione_corrente().Area_immagini);
    static const char *const estensioni[] = {".JPG", ".JPEG", ".BMP", ".GIF", ".PNG"};
    constexpr int kEstensioni = int(std::size(estensioni));
    // Names in any mix of cases, as the desktop's file system takes them;
    // the order of the extensions decides between several files. One pass
    // over the folder: an entry's ASCII tail picks its extension before its
    // name is decoded; hidden entries and what is not a file do not count.
    const QByteArray cartella = QFile::encodeName(area.path());
    DIR *dp = ::opendir(cartella.constData());
    if (!dp)
        return {};
    // Index of the best extension found so far, starting one past the last. The inner loop tries
    // indexes below it, so a later file can win only with an earlier extension: X.PNG sets 4,
    // X.BMP then sets 2, and X.GIF is no longer tried. At 0, a .JPG, nothing can beat it and the
    // reading stops.
    int scelta = kEstensioni;
    QString trovato;
    while (scelta > 0) {
        const dirent *e = ::readdir(dp);
        if (!e)
            break;
        const char *n = e->d_name;
        if (n[0] == '.')
            continue;
        const size_t lunga = std::strlen(n);
        for (int k = 0; k < scelta; ++k) {
            const size_t le = std::strlen(estensioni[k]);
            // The name must be longer than the extension, so that something is left before the
            // dot.
            if (lunga <= le || !Coda_ascii_uguale(n + lunga - le, estensioni[k], le))
                continue;
            const QString file = QFile::decodeName(QByteArray(n, qsizetype(lunga)));
            // The tail has told the extension alone; the whole decoded name is compared here,
            // where letters outside ASCII also match without case.
            if (file.compare(nome + QLatin1String(estensioni[k]), Qt::CaseInsensitive) != 0)
                continue;
            struct stat st;
            const QByteArray percorso = cartella + '/' + QByteArray(n, qsizetype(lunga));
            // stat follows symbolic links: a link to a picture counts, while a folder named like
            // one is passed over.
            if (::stat(percorso.constData(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
            scelta = k;
            trovato = file;
            break;
        }
    }
    ::closedir(dp);
    if (trovato.isEmpty())
        return {};
    return con_cartella ? area.filePath(trovato) : trovato;
}

void Mostra_immagine_articolo(const QString &codice, const QString &descrizione)
{
    const QString cod = codice.trimmed();
    if (cod.isEmpty())
        return;
    const QString file = Immagine_articolo(cod, true);
    if (file.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Immagine non presente."));
        return;
    }
    if (const auto &visore = Ganci_lib().visore_immagini) {
        visore(file, QStringLiteral(" ") + cod + QStringLiteral(" - ") + descrizione);
        return;
    }
    QDialog dlg(ui::dialogParent());
    {
        // The block ends the wait cursor before exec, so it covers loading the picture and not the
        // time the user spends looking at it.
        ui::BusyCursor cursore;
        dlg.setObjectName(QStringLiteral("TFM_IMAGE"));
        dlg.setWindowTitle(QStringLiteral(" ") + cod + QStringLiteral(" - ") + descrizione);
        auto *area = new QScrollArea(&dlg);
        auto *img = new QLabel;
        img->setObjectName(QStringLiteral("IMG_ARTICOLO"));
        img->setPixmap(QPixmap(file));
        area->setWidget(img);
        area->setAlignment(Qt::AlignCenter);
        auto *layout = new QVBoxLayout(&dlg);
        layout->addWidget(area);
        if (ui::uiOptions().setPosWin)
            dlg.setWindowFlag(Qt::WindowStaysOnTopHint);
        dlg.resize(800, 600);
    }
    dlg.exec();
}

void Apri_browser(const QString &indirizzo, bool stili_fattura)
{
    if (const auto &browser = Ganci_lib().browser) {
        browser(indirizzo, stili_fattura);
        return;
    }
    const QString a = indirizzo.trimmed();
    if (a.isEmpty())
        return;
    const QUrl url(a);
    // A one-letter scheme is taken as a drive letter: C:/doc.pdf parses with scheme "c" and is
    // opened as a file, as is a plain path with no scheme, while https has five letters and goes
    // to openUrl.
    if (url.scheme().size() > 1)
        ui::desktop().openUrl(a);
    else
        ui::desktop().openFile(a);
}

bool Cattura_firma(const QString &formato)
{
    const bool bmp = formato.compare(QLatin1String("BMP"), Qt::CaseInsensitive) == 0;
    const QString file = QDir(Sessione_corrente().Area_comune_2)
                             .filePath(bmp ? QStringLiteral("FIRMA.BMP") : QStringLiteral("FIRMA.PNG"));
    // Captured into a scratch file first: a cancelled capture leaves the
    // earlier signature in place.
    const QString cattura = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FIRMA_CATTURA.PNG"));
    // A leftover of an earlier capture must not be read below as the new one.
    QFile::remove(cattura);
    if (!ui::signaturePad().capture(cattura, QStringLiteral("specificare la firma, grazie"),
                                    QStringLiteral("Firma Documento"))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di Cattura Firma :\n\nFirma cancellata"));
        return false;
    }
    QImage ink(cattura);
    QFile::remove(cattura);
    if (ink.isNull()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! PAD FIRME DIGITALI NON REGISTRATO"));
        return false;
    }
    // 720 x 300, white ground, the strokes scaled to fit and drawn black.
    QImage out(720, 300, QImage::Format_RGB32);
    out.fill(Qt::white);
    {
        // The strokes keep their proportions and are centred: a capture of 1000 x 250 becomes 720
        // x 180, so x0 is 0 and y0 is (300 - 180) / 2 = 60.
        QImage mask = ink.convertToFormat(QImage::Format_Grayscale8)
                          .scaled(out.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const int x0 = (out.width() - mask.width()) / 2, y0 = (out.height() - mask.height()) / 2;
        for (int y = 0; y < mask.height(); ++y) {
            const uchar *line = mask.constScanLine(y);
            // Smooth scaling leaves greys at the edges; the threshold at 128 turns the darker ones
            // black and leaves the rest white.
            for (int x = 0; x < mask.width(); ++x)
                if (line[x] < 128)
                    out.setPixel(x0 + x, y0 + y, qRgb(0, 0, 0));
        }
    }
    out.setText(QStringLiteral("AdditionalData"), QStringLiteral("Firma documento Vorn"));
    if (!out.save(file, bmp ? "BMP" : "PNG")) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! PAD FIRME DIGITALI NON REGISTRATO"));
        return false;
    }
    return true;
}

} // namespace vorn
