#pragma once
// Services through which forms talk to the user and the desktop. The Qt
// versions show real dialogs; tests install the scripted ones, which record
// every call and answer from queues, so no test ever meets a real dialog.

#include "platform/ui/message_flags.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QColor;
class QFont;
class QWidget;

namespace vorn::ui {

// The answer a box gives when its default button is pressed.
int defaultAnswer(int flags);

class PromptService
{
public:
    virtual ~PromptService();
    // Message box with Windows flags; returns a Windows button id.
    virtual int messageBox(const QString &text, const QString &caption, int flags) = 0;
    // Message form with up to five captioned buttons: 1..n, 0 when closed otherwise.
    virtual int buttons(const QString &text, const QString &caption, const QStringList &captions) = 0;
    // Read-only list of lines.
    virtual void information(const QString &caption, const QStringList &lines) = 0;
    // One line of input; false when abandoned.
    virtual bool input(const QString &caption, const QString &label, QString &value, bool password = false) = 0;
};

class FileDialogService
{
public:
    virtual ~FileDialogService();
    // Empty result when abandoned. filters as "Excel (*.xls);;Tutti (*.*)",
    // or as text and pattern apart, "File NTX (*.nxt)|*.ntx" (the text shown
    // as written); filterIndex (1-based, may be null) in and out.
    virtual QString openFile(const QString &caption, const QString &folder, const QString &filters,
                             int *filterIndex = nullptr) = 0;
    virtual QString saveFile(const QString &caption, const QString &fileName, const QString &filters,
                             int *filterIndex = nullptr) = 0;
    virtual QString folder(const QString &caption, const QString &start) = 0;
    virtual bool font(QFont &font) = 0;
    virtual bool colour(QColor &colour) = 0;
};

// Filters of the file dialogs in Qt's form: an entry "text|pattern" becomes
// "text (pattern)"; *textOnly tells whether one did (the dialog then shows
// the texts alone).
QStringList qtNameFilters(const QString &filters, bool *textOnly = nullptr);

// What a path names for the desktop's open action: only an existing
// regular file (links followed) that no program runs by itself (no
// executable bit, no program, script or launcher by name or content) is
// a document to open.
enum class DocumentFile { Ok, Missing, NotAFile, Executable };
DocumentFile checkDocumentFile(const QString &path);

class DesktopService
{
public:
    virtual ~DesktopService();
    // The Qt service opens only what checkDocumentFile accepts.
    virtual bool openFile(const QString &path) = 0;
    virtual bool openFolder(const QString &path) = 0;
    virtual bool openUrl(const QString &url) = 0;
    // Opens a draft in the user's mail program.
    virtual bool composeMail(const QString &to, const QString &subject, const QString &body,
                             const QStringList &attachments) = 0;
};

class PrinterService
{
public:
    virtual ~PrinterService();
    virtual QStringList printers() = 0;
    virtual QString defaultPrinter() = 0;
    // Printer choice; name in (preselected) and out. False when abandoned.
    virtual bool choosePrinter(QString &name) = 0;
};

class SignatureService
{
public:
    virtual ~SignatureService();
    // Captures a signature into a PNG file, the pad showing who signs and
    // why; false when abandoned or no pad.
    virtual bool capture(const QString &pngFile, const QString &who, const QString &why) = 0;
};

PromptService &prompts();
FileDialogService &fileDialogs();
DesktopService &desktop();
PrinterService &printing();
SignatureService &signaturePad();

// Each setter returns the service it replaces; null restores the Qt one.
std::unique_ptr<PromptService> setPrompts(std::unique_ptr<PromptService> s);
std::unique_ptr<FileDialogService> setFileDialogs(std::unique_ptr<FileDialogService> s);
std::unique_ptr<DesktopService> setDesktop(std::unique_ptr<DesktopService> s);
std::unique_ptr<PrinterService> setPrinting(std::unique_ptr<PrinterService> s);
std::unique_ptr<SignatureService> setSignaturePad(std::unique_ptr<SignatureService> s);

// Program-wide window settings the dialogs follow.
struct UiOptions
{
    bool topmost = false;   // message boxes stay above every window
    bool setPosWin = false; // shared dialogs made topmost
    QWidget *mainWindow = nullptr;
    // Where file dialogs start when the caller gives no folder, or only a
    // file name (never the process's working folder).
    std::function<QString()> startFolder;
};
UiOptions &uiOptions();

// Windows, the cursor and modal dialogs exist only in a GUI application;
// a batch or a benchmark runs with a core application alone.
bool guiApplication();

// The window that asks: the modal dialog on top, else the active window,
// else the main window. Every dialog of the services is its child, so it
// opens above it and the window manager keeps it there.
QWidget *dialogParent();
// A dialog child of a window that stays on top stays on top too (else the
// window would cover its own question).
void keepAboveParent(QWidget *dialog, QWidget *parent);

} // namespace vorn::ui
