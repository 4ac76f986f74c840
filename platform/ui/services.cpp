/*
 * Provides the real dialogs, desktop, printer and signature services and the accessors through
 * which they are reached. Each service sits in a global slot that makes the Qt version at first
 * use, unless a setter has put another one there. The dialogs ask dialogParent for their owner,
 * which relies on a list of recently active windows fed by trackActiveWindows. Dialogs block in
 * exec until closed, and a caller's in-out value is written back only after acceptance.
 */
#include "platform/ui/services.h"

#include "platform/ui/message_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWindow>

namespace vorn::ui {

PromptService::~PromptService() = default;
FileDialogService::~FileDialogService() = default;

// Turns "Testi|*.txt;*.log" into "Testi (*.txt *.log)" and passes entries without a bar through
// unchanged. textOnly may be null; it becomes true as soon as one entry had a bar.
QStringList qtNameFilters(const QString &filters, bool *textOnly)
{
    QStringList out;
    bool pairs = false;
    for (const QString &f : filters.split(QStringLiteral(";;"))) {
        const qsizetype bar = f.indexOf(u'|');
        if (bar < 0) {
            out << f;
            continue;
        }
        pairs = true;
        out << f.left(bar) + QStringLiteral(" (") + f.mid(bar + 1).replace(u';', u' ') + u')';
    }
    if (textOnly)
        *textOnly = pairs;
    return out;
}
DesktopService::~DesktopService() = default;
PrinterService::~PrinterService() = default;
SignatureService::~SignatureService() = default;

// Reads the button set from the lowest four bits and the default button from bits 8 to 11: 0x104
// is set 4, second button, so IDNO.
int defaultAnswer(int flags)
{
    const int kind = flags & 0xF;
    const int def = (flags & 0xF00) >> 8; // 0 first, 1 second, 2 third button
    // Sets with fewer than three buttons repeat their last one, so a default past the end falls on
    // the last button, as it does in the real message box.
    static const int ids[6][3] = {{IDOK, IDOK, IDOK},      {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
                                  {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL}};
    // An unknown set counts as a box with OK alone.
    if (kind > 5)
        return IDOK;
    return ids[kind][std::min(def, 2)];
}

// The tests run from cheap to costly, and the first that applies decides. The content is read
// last.
DocumentFile checkDocumentFile(const QString &path)
{
    const QFileInfo given(path);
    if (path.trimmed().isEmpty() || !given.exists())
        return DocumentFile::Missing;
    // Links are followed first, so a link named like a document is judged by the name, rights and
    // content of its target.
    const QFileInfo real(given.canonicalFilePath());
    // Must precede the test of the execute right, which folders normally carry as well.
    if (!real.isFile())
        return DocumentFile::NotAFile;
    // A plain document whose execute bit is set is refused here too.
    if (real.isExecutable())
        return DocumentFile::Executable;
    // Kinds the desktop runs instead of showing, by name and by content.
    static const QStringList runByName = {
        QStringLiteral("desktop"), QStringLiteral("sh"),  QStringLiteral("bash"),      QStringLiteral("csh"),
        QStringLiteral("zsh"),     QStringLiteral("ksh"), QStringLiteral("command"),   QStringLiteral("run"),
        QStringLiteral("bin"),     QStringLiteral("py"),  QStringLiteral("pyw"),       QStringLiteral("pl"),
        QStringLiteral("rb"),      QStringLiteral("php"), QStringLiteral("js"),        QStringLiteral("jse"),
        QStringLiteral("vbs"),     QStringLiteral("vbe"), QStringLiteral("wsf"),       QStringLiteral("wsh"),
        QStringLiteral("ps1"),     QStringLiteral("bat"), QStringLiteral("cmd"),       QStringLiteral("com"),
        QStringLiteral("exe"),     QStringLiteral("msi"), QStringLiteral("scr"),       QStringLiteral("pif"),
        QStringLiteral("cpl"),     QStringLiteral("hta"), QStringLiteral("lnk"),       QStringLiteral("url"),
        QStringLiteral("reg"),     QStringLiteral("jar"), QStringLiteral("appimage"),  QStringLiteral("apk"),
        QStringLiteral("deb"),     QStringLiteral("rpm"), QStringLiteral("flatpakref")};
    // The suffix is the part after the last dot, in lower case: "nota.pdf.SH" gives "sh".
    if (runByName.contains(real.suffix().toLower()))
        return DocumentFile::Executable;
    static const char *const runByContent[] = {"application/x-executable", "application/x-pie-executable",
                                               "application/x-sharedlib",  "application/x-shellscript",
                                               "application/x-desktop",    "application/x-ms-dos-executable",
                                               "application/x-msdownload", "application/x-java-archive",
                                               "application/x-perl",       "text/x-python",
                                               "application/x-ruby",       "application/x-php"};
    // Matches on content alone, so a script renamed to a harmless suffix is still recognised by
    // its first bytes.
    const QMimeType kind = QMimeDatabase().mimeTypeForFile(real, QMimeDatabase::MatchContent);
    for (const char *k : runByContent)
        if (kind.inherits(QString::fromLatin1(k)))
            return DocumentFile::Executable;
    return DocumentFile::Ok;
}

namespace {

// The arrow over a question asked under the hourglass (a message shown by a
// long operation), so the box does not look busy.
class ArrowWhileAsking
{
public:
    // The GUI test comes first because a core application has no cursor to ask about.
    ArrowWhileAsking() : m_on(guiApplication() && QApplication::overrideCursor())
    {
        if (m_on)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileAsking()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
    }
    ArrowWhileAsking(const ArrowWhileAsking &) = delete;
    ArrowWhileAsking &operator=(const ArrowWhileAsking &) = delete;

private:
    // Remembers whether a cursor was pushed, so that the destructor does not remove one belonging
    // to somebody else.
    bool m_on;
};

class QtPrompts : public PromptService
{
public:
    // Rebuilds a Windows style message box from its flags and returns the ID of the button
    // pressed. Bits 4 to 7 choose the icon, bits 0 to 3 the buttons, bits 8 to 11 the default
    // button.
    int messageBox(const QString &text, const QString &caption, int flags) override
    {
        // Kept in a named variable so that the arrow stays until the function returns.
        ArrowWhileAsking freccia;
        QWidget *parent = dialogParent();
        QMessageBox box(parent);
        // The window flag is set before exec, because changing flags on a shown window hides it.
        keepAboveParent(&box, parent);
        box.setWindowTitle(caption);
        box.setText(text);
        switch (flags & 0xF0) {
        case MB_ICONHAND:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONEXCLAMATION:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONASTERISK:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        struct B
        {
            const char *text;
            int id;
            QMessageBox::ButtonRole role;
        };
        std::vector<B> bs;
        switch (flags & 0xF) {
        case MB_OKCANCEL:
            bs = {{"OK", IDOK, QMessageBox::AcceptRole}, {"Annulla", IDCANCEL, QMessageBox::RejectRole}};
            break;
        case MB_ABORTRETRYIGNORE:
            bs = {{"Interrompi", IDABORT, QMessageBox::RejectRole},
                  {"Riprova", IDRETRY, QMessageBox::AcceptRole},
                  {"Ignora", IDIGNORE, QMessageBox::AcceptRole}};
            break;
        case MB_YESNOCANCEL:
            bs = {{"Sì", IDYES, QMessageBox::YesRole},
                  {"No", IDNO, QMessageBox::NoRole},
                  {"Annulla", IDCANCEL, QMessageBox::RejectRole}};
            break;
        case MB_YESNO:
            bs = {{"Sì", IDYES, QMessageBox::YesRole}, {"No", IDNO, QMessageBox::NoRole}};
            break;
        case MB_RETRYCANCEL:
            bs = {{"Riprova", IDRETRY, QMessageBox::AcceptRole}, {"Annulla", IDCANCEL, QMessageBox::RejectRole}};
            break;
        default:
            // A set not listed above gets OK alone, in line with defaultAnswer.
            bs = {{"OK", IDOK, QMessageBox::AcceptRole}};
            break;
        }
        // Filled in the order of bs, so the same index finds the button and its ID.
        std::vector<QPushButton *> buttons;
        for (const B &b : bs)
            buttons.push_back(box.addButton(QString::fromUtf8(b.text), b.role));
        // Limited to the last button: flags 0x204 ask for a third button of two, and min(2, 1)
        // picks "No".
        const int def = std::min<int>((flags & 0xF00) >> 8, int(bs.size()) - 1);
        box.setDefaultButton(buttons[def]);
        // In these sets the last button is the one to leave by, OK alone or "Annulla". For the
        // others Qt finds the escape button from the roles.
        if (bs.size() == 1 || (flags & 0xF) == MB_OKCANCEL || (flags & 0xF) == MB_YESNOCANCEL)
            box.setEscapeButton(buttons.back());
        if (flags & MB_TOPMOST)
            box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        box.exec();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (box.clickedButton() == buttons[i])
                return bs[i].id;
        // Reached when no button of the list was clicked; the answer is then the declining one.
        return (flags & 0xF) == MB_YESNO ? IDNO : IDCANCEL;
    }

    int buttons(const QString &text, const QString &caption, const QStringList &captions) override
    {
        ArrowWhileAsking freccia;
        QWidget *parent = dialogParent();
        MessageButtonsDialog dlg(text, caption, captions, parent);
        prepareDialog(&dlg, true);
        keepAboveParent(&dlg, parent);
        dlg.exec();
        return dlg.pressed();
    }

    void information(const QString &caption, const QStringList &lines) override
    {
        ArrowWhileAsking freccia;
        QWidget *parent = dialogParent();
        InformationDialog dlg(caption, lines, parent);
        prepareDialog(&dlg, true); // the information form stays on top
        keepAboveParent(&dlg, parent);
        dlg.exec();
    }

    // value is both the text offered and the result, and keeps its old content when the dialog is
    // abandoned.
    bool input(const QString &caption, const QString &label, QString &value, bool password) override
    {
        ArrowWhileAsking freccia;
        QWidget *parent = dialogParent();
        QInputDialog dlg(parent);
        keepAboveParent(&dlg, parent);
        dlg.setWindowTitle(caption);
        dlg.setLabelText(label);
        dlg.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
        dlg.setTextValue(value);
        dlg.setOkButtonText(QStringLiteral("OK"));
        dlg.setCancelButtonText(QStringLiteral("Annulla"));
        if (dlg.exec() != QDialog::Accepted)
            return false;
        value = dlg.textValue();
        return true;
    }
};

class QtFileDialogs : public FileDialogService
{
public:
    QString openFile(const QString &caption, const QString &folder, const QString &filters, int *filterIndex) override
    {
        return run(caption, folder, filters, filterIndex, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    }
    QString saveFile(const QString &caption, const QString &fileName, const QString &filters, int *filterIndex) override
    {
        return run(caption, fileName, filters, filterIndex, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    }
    QString folder(const QString &caption, const QString &start) override
    {
        QFileDialog dlg(dialogParent(), caption, startIn(start));
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly, true);
        keepAboveParent(&dlg, dlg.parentWidget());
        // An abandoned dialog gives an empty name, which callers must take as no choice.
        return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles().value(0) : QString();
    }
    bool font(QFont &font) override
    {
        QWidget *parent = dialogParent();
        QFontDialog dlg(font, parent);
        keepAboveParent(&dlg, parent);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        font = dlg.selectedFont();
        return true;
    }
    bool colour(QColor &colour) override
    {
        QWidget *parent = dialogParent();
        QColorDialog dlg(colour, parent);
        keepAboveParent(&dlg, parent);
        // An invalid colour counts as abandoned, so the caller never receives one.
        if (dlg.exec() != QDialog::Accepted || !dlg.selectedColor().isValid())
            return false;
        colour = dlg.selectedColor();
        return true;
    }

private:
    // A relative name or no folder starts in the installation's folder.
    static QString startIn(const QString &given)
    {
        const QString base = uiOptions().startFolder ? uiOptions().startFolder() : QString();
        // With base "/opt/app", "dati/a.txt" becomes "/opt/app/dati/a.txt" and no name becomes
        // "/opt/app". An absolute name, or a missing base, leaves the given name as it is.
        if (base.isEmpty() || (!given.isEmpty() && QFileInfo(given).isAbsolute()))
            return given;
        return given.isEmpty() ? base : QDir(base).filePath(given);
    }
    // Shared by opening and saving. The filter index comes in counting from 1, is turned into a
    // filter text for the dialog, and is turned back after acceptance.
    static QString run(const QString &caption, const QString &start, const QString &filters, int *filterIndex,
                       QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode)
    {
        bool textOnly = false;
        const QStringList qtFilters = qtNameFilters(filters, &textOnly);
        QFileDialog dlg(dialogParent(), caption, startIn(start));
        dlg.setNameFilters(qtFilters);
        // For entries written with a bar the patterns were added by qtNameFilters, so the dialog
        // shows the names alone.
        dlg.setOption(QFileDialog::HideNameFilterDetails, textOnly);
        dlg.setAcceptMode(mode);
        dlg.setFileMode(fileMode);
        keepAboveParent(&dlg, dlg.parentWidget());
        // Taken from the converted list, because selectNameFilter needs the very text the dialog
        // was given.
        const QString selected = pick(qtFilters, filterIndex);
        if (!selected.isEmpty())
            dlg.selectNameFilter(selected);
        if (dlg.exec() != QDialog::Accepted)
            return {};
        // Runs after acceptance, so an abandoned dialog leaves the caller's index alone.
        store(qtFilters, dlg.selectedNameFilter(), filterIndex);
        return dlg.selectedFiles().value(0);
    }
    static QString pick(const QStringList &list, const int *index)
    {
        // Index 2 is list entry 1. An index past the end gives an empty text, and no filter is
        // then preselected.
        return index && *index >= 1 ? list.value(*index - 1) : QString();
    }
    static void store(const QStringList &list, const QString &selected, int *index)
    {
        // A text not in the list gives -1 + 1 = 0, which pick reads as no choice.
        if (index && !selected.isEmpty())
            *index = int(list.indexOf(selected)) + 1;
    }
};

class QtDesktop : public DesktopService
{
public:
    bool openFile(const QString &path) override
    {
        // Comes before any program is started; missing files, folders and kinds that would run are
        // refused here.
        if (checkDocumentFile(path) != DocumentFile::Ok)
            return false;
        // The desktop opener reports a missing program only on the terminal:
        // ask first whether any program takes this kind of file.
        if (!QFileInfo::exists(path))
            return false;
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        // Without xdg-mime the question is skipped and the file goes straight to the opener.
        if (!xdgMime.isEmpty()) {
            QProcess query;
            query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                                  QMimeDatabase().mimeTypeForFile(path).name()});
            // Only a successful query with empty output means that no program exists. A timeout or
            // an error lets the opening go on. The wait blocks the caller for up to 5 seconds.
            if (query.waitForFinished(5000) && query.exitCode() == 0 &&
                query.readAllStandardOutput().trimmed().isEmpty())
                return false;
        }
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    bool openFolder(const QString &path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
    // fromUserInput completes an address typed without its scheme.
    bool openUrl(const QString &url) override { return QDesktopServices::openUrl(QUrl::fromUserInput(url)); }
    bool composeMail(const QString &to, const QString &subject, const QString &body,
                     const QStringList &attachments) override
    {
        // xdg-email passes attachments on; a mailto: link cannot.
        const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
        if (!xdg.isEmpty()) {
            // The arguments go to the program as a list, without a shell, so spaces and quotes in
            // the subject or body need no escaping.
            QStringList args{QStringLiteral("--subject"), subject, QStringLiteral("--body"), body};
            for (const QString &a : attachments)
                args << QStringLiteral("--attach") << a;
            args << to;
            // True means that the program was started, not that a mail was sent.
            return QProcess::startDetached(xdg, args);
        }
        // Reached when xdg-email is not installed; the attachments are then left out.
        QUrl url(QStringLiteral("mailto:") + to);
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("subject"), subject);
        q.addQueryItem(QStringLiteral("body"), body);
        url.setQuery(q);
        return QDesktopServices::openUrl(url);
    }
};

class QtPrinting : public PrinterService
{
public:
    QStringList printers() override
    {
        // CUPS queue names; the report layer prints through them.
        QProcess p;
        p.start(QStringLiteral("lpstat"), {QStringLiteral("-e")});
        // False on a timeout and also when lpstat cannot be started; both give an empty list.
        if (!p.waitForFinished(3000))
            return {};
        return QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString defaultPrinter() override
    {
        QProcess p;
        p.start(QStringLiteral("lpstat"), {QStringLiteral("-d")});
        if (!p.waitForFinished(3000))
            return {};
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        // The name follows the last colon: "system default destination: Ufficio" gives "Ufficio".
        // Output without a colon means no default, hence an empty name.
        const int colon = int(out.lastIndexOf(QLatin1Char(':')));
        return colon >= 0 ? out.mid(colon + 1).trimmed() : QString();
    }
    bool choosePrinter(QString &name) override
    {
        const QStringList list = printers();
        if (list.isEmpty())
            return false;
        bool ok = false;
        const QString n = QInputDialog::getItem(dialogParent(), QStringLiteral(" Stampante"),
                                                QStringLiteral("Selezionare la stampante"), list,
                                                std::max(0, int(list.indexOf(name))), false, &ok);
        if (ok)
            name = n;
        return ok;
    }
};

// A drawing pad standing in for the signature tablet.
class SignaturePadWidget : public QWidget
{
public:
    explicit SignaturePadWidget(QWidget *parent) : QWidget(parent)
    {
        setMinimumSize(500, 200);
        // The drawing stays fixed at the top left, so a resize repaints just the newly exposed
        // area.
        setAttribute(Qt::WA_StaticContents);
    }
    QImage image() const { return m_image; }
    bool empty() const { return m_empty; }
    void clear()
    {
        m_image.fill(Qt::white);
        m_empty = true;
        update();
    }

protected:
    // The image is first made here, since Qt sends a resize before the widget is first shown.
    // Later sizes copy the old drawing to the top left: growth adds white, shrinking cuts off what
    // no longer fits.
    void resizeEvent(QResizeEvent *) override
    {
        QImage img(size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        if (!m_image.isNull()) {
            QPainter p(&img);
            p.drawImage(0, 0, m_image);
        }
        m_image = img;
    }
    // Sets the start of the stroke without drawing, so a click with no movement leaves the pad
    // empty.
    void mousePressEvent(QMouseEvent *e) override { m_last = e->position().toPoint(); }
    // Mouse tracking is off by default, so moves arrive while a button is held. Each one draws a
    // segment from the previous point into the image, which paintEvent then copies to the screen.
    void mouseMoveEvent(QMouseEvent *e) override
    {
        QPainter p(&m_image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(m_last, e->position().toPoint());
        m_last = e->position().toPoint();
        m_empty = false;
        update();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, m_image);
    }

private:
    QImage m_image;
    QPoint m_last;
    // Tells a blank pad from a signed one without looking at the pixels. Drawing clears it,
    // clear() sets it again.
    bool m_empty = true;
};

class QtSignature : public SignatureService
{
public:
    // Returns true only when the drawing was confirmed, is not blank and was written to the file.
    bool capture(const QString &pngFile, const QString &who, const QString &why) override
    {
        QWidget *parent = dialogParent();
        QDialog dlg(parent);
        keepAboveParent(&dlg, parent);
        dlg.setWindowTitle(QStringLiteral(" Firma"));
        auto *chi = new QLabel(who, &dlg);
        auto *perche = new QLabel(why, &dlg);
        auto *pad = new SignaturePadWidget(&dlg);
        auto *box = new QDialogButtonBox(&dlg);
        box->addButton(QStringLiteral("Conferma"), QDialogButtonBox::AcceptRole);
        QPushButton *clear = box->addButton(QStringLiteral("Cancella"), QDialogButtonBox::ResetRole);
        box->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
        QObject::connect(box, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
        QObject::connect(box, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
        // A button with the reset role neither accepts nor rejects, so the dialog stays open for a
        // new attempt.
        QObject::connect(clear, &QPushButton::clicked, pad, [pad] { pad->clear(); });
        auto *layout = new QVBoxLayout(&dlg);
        layout->addWidget(pad);
        layout->addWidget(chi);
        layout->addWidget(perche);
        layout->addWidget(box);
        prepareDialog(&dlg, uiOptions().setPosWin);
        // Confirming a blank pad counts as abandoning, and no file is written.
        if (dlg.exec() != QDialog::Accepted || pad->empty())
            return false;
        return pad->image().save(pngFile, "PNG");
    }
};

// Holds one service and makes the default one on demand. Inside this template Qt is the type
// parameter, not the Qt namespace.
template <class Base, class Qt> struct Slot
{
    std::unique_ptr<Base> current;
    Base &get()
    {
        // Made at the first request, so a service replaced before use never builds its Qt version.
        if (!current)
            current = std::make_unique<Qt>();
        return *current;
    }
    // Hands the previous service to the caller, possibly null. Setting null is allowed: the next
    // get() makes a fresh default, which is how ScriptedServices can restore a slot that was
    // empty.
    std::unique_ptr<Base> set(std::unique_ptr<Base> s)
    {
        std::unique_ptr<Base> old = std::move(current);
        current = std::move(s);
        return old;
    }
};

Slot<PromptService, QtPrompts> g_prompts;
Slot<FileDialogService, QtFileDialogs> g_files;
Slot<DesktopService, QtDesktop> g_desktop;
Slot<PrinterService, QtPrinting> g_printing;
Slot<SignatureService, QtSignature> g_signature;
UiOptions g_options;

} // namespace

// The reference stays good until setPrompts replaces the service and the old one is destroyed, so
// ask again instead of keeping it. The same holds for the four accessors below.
PromptService &prompts()
{
    return g_prompts.get();
}
FileDialogService &fileDialogs()
{
    return g_files.get();
}
DesktopService &desktop()
{
    return g_desktop.get();
}
PrinterService &printing()
{
    return g_printing.get();
}
SignatureService &signaturePad()
{
    return g_signature.get();
}

// The caller owns what comes back; ignoring the result destroys the previous service at once. The
// other setters work the same way.
std::unique_ptr<PromptService> setPrompts(std::unique_ptr<PromptService> s)
{
    return g_prompts.set(std::move(s));
}
std::unique_ptr<FileDialogService> setFileDialogs(std::unique_ptr<FileDialogService> s)
{
    return g_files.set(std::move(s));
}
std::unique_ptr<DesktopService> setDesktop(std::unique_ptr<DesktopService> s)
{
    return g_desktop.set(std::move(s));
}
std::unique_ptr<PrinterService> setPrinting(std::unique_ptr<PrinterService> s)
{
    return g_printing.set(std::move(s));
}
std::unique_ptr<SignatureService> setSignaturePad(std::unique_ptr<SignatureService> s)
{
    return g_signature.set(std::move(s));
}

namespace {
// Windows the user worked in, most recent last: right after a dialog closes
// the window system may not have given the focus back yet.
QList<QPointer<QWidget>> g_recent;

// Connects once per process. The flag is set after the GUI test, so a call made too early does not
// prevent a later one from connecting.
void trackActiveWindows()
{
    static bool tracking = false;
    // Only a GUI application has windows to follow.
    if (tracking || !guiApplication())
        return;
    tracking = true;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [] {
        QWidget *w = QApplication::activeWindow();
        // When the whole application loses the focus there is no active window, and the list keeps
        // its order. Popups and tooltips are too short-lived to own a dialog.
        if (!w || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return;
        // Removing and appending moves the window to the end: first, second, third becomes second,
        // third, first when the first is activated again.
        g_recent.removeAll(w);
        // A QPointer turns null when its window is destroyed; those entries are dropped here.
        g_recent.removeAll(nullptr);
        g_recent.append(w);
        while (g_recent.size() > 16)
            g_recent.removeFirst();
    });
}
} // namespace

// False also when no application object exists yet, as the cast of null gives null.
bool guiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

UiOptions &uiOptions()
{
    // Starts the tracking early, since programs usually set their options before the first dialog
    // is needed.
    trackActiveWindows();
    return g_options;
}

// Picks the owner of a new dialog in falling order: the modal window, the active one, the latest
// visible one from the list, then the main window set in the options.
QWidget *dialogParent()
{
    // A core application alone (a batch, a benchmark) has no windows.
    if (!guiApplication())
        return g_options.mainWindow;
    trackActiveWindows();
    // A modal window blocks the others, so a dialog owned by one of those could end up behind it.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // A popup closes by itself and would be a poor owner, so it is passed over here as well.
    if (QWidget *active = QApplication::activeWindow(); active && active->windowType() != Qt::Popup)
        return active;
    // Read from the end, most recent first. The null test guards against windows destroyed since
    // the last change of focus.
    for (auto it = g_recent.crbegin(); it != g_recent.crend(); ++it)
        if (*it && (*it)->isVisible())
            return *it;
    return g_options.mainWindow;
}

// Without the flag a dialog could open hidden behind a parent that stays on top. Call it before
// the dialog is shown; a null parent changes nothing.
void keepAboveParent(QWidget *dialog, QWidget *parent)
{
    if (parent && (parent->window()->windowFlags() & Qt::WindowStaysOnTopHint))
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

} // namespace vorn::ui
