#pragma once
// Scripted services for tests: every call is recorded, answers come from
// queues (an empty queue gives the default answer of the box).

#include "platform/ui/services.h"

#include <QColor>

#include <deque>
#include <functional>
#include <vector>

namespace vorn::ui {

struct PromptCall
{
    enum Kind { Message, Buttons, Information, Input } kind;
    QString caption;
    QString text;         // message text, or the lines joined by "\n"
    int flags = 0;        // Message
    QStringList captions; // Buttons
    bool password = false;
    QWidget *parent = nullptr; // the window the real dialog would belong to (dialogParent)
};

class ScriptedPrompts : public PromptService
{
public:
    std::vector<PromptCall> calls;
    std::deque<int> answers;    // Message and Buttons
    std::deque<QString> inputs; // Input; an empty queue abandons
    // Runs before an answer is taken, for tests that act "while the box is up".
    std::function<void(const PromptCall &)> onCall;

    int messageBox(const QString &text, const QString &caption, int flags) override;
    int buttons(const QString &text, const QString &caption, const QStringList &captions) override;
    void information(const QString &caption, const QStringList &lines) override;
    bool input(const QString &caption, const QString &label, QString &value, bool password) override;

    QStringList texts() const; // every recorded text, in order
};

class ScriptedFileDialogs : public FileDialogService
{
public:
    std::deque<QString> answers; // file or folder names; empty queue = abandoned
    std::deque<int> filters;     // the filter chosen in the next file dialog (1 = first); none: left as proposed
    QStringList captions;
    QStringList proposals;            // the file or folder each dialog was opened on
    QStringList filterTexts;          // the filters each file dialog offered
    std::deque<QColor> colours;       // the colour chosen in the next colour dialog; empty queue = abandoned
    std::vector<QColor> colourStarts; // the colour each colour dialog was opened on
    QString openFile(const QString &caption, const QString &folder, const QString &filters, int *filterIndex) override;
    QString saveFile(const QString &caption, const QString &fileName, const QString &filters,
                     int *filterIndex) override;
    QString folder(const QString &caption, const QString &start) override;
    bool font(QFont &font) override;
    bool colour(QColor &colour) override;

private:
    QString next(const QString &caption, const QString &proposal);
};

class ScriptedDesktop : public DesktopService
{
public:
    QStringList opened; // "file:...", "folder:...", "url:...", "mail:to|subject"
    bool result = true;
    bool openFile(const QString &path) override;
    bool openFolder(const QString &path) override;
    bool openUrl(const QString &url) override;
    bool composeMail(const QString &to, const QString &subject, const QString &body,
                     const QStringList &attachments) override;
};

class ScriptedPrinting : public PrinterService
{
public:
    QStringList names{QStringLiteral("Stampante di prova")};
    std::deque<QString> choices; // empty queue = abandoned
    QStringList printers() override { return names; }
    QString defaultPrinter() override { return names.value(0); }
    bool choosePrinter(QString &name) override;
};

class ScriptedSignature : public SignatureService
{
public:
    bool result = false;
    QStringList files;
    QStringList prompts; // who and why of each capture, in turn
    bool capture(const QString &pngFile, const QString &who, const QString &why) override;
};

// Installs scripted versions of every service for its lifetime and puts the
// previous ones back afterwards.
class ScriptedServices
{
public:
    ScriptedServices();
    ~ScriptedServices();
    ScriptedServices(const ScriptedServices &) = delete;
    ScriptedServices &operator=(const ScriptedServices &) = delete;

    ScriptedPrompts &prompts;
    ScriptedFileDialogs &files;
    ScriptedDesktop &desktop;
    ScriptedPrinting &printing;
    ScriptedSignature &signature;

private:
    std::unique_ptr<PromptService> m_prompts;
    std::unique_ptr<FileDialogService> m_files;
    std::unique_ptr<DesktopService> m_desktop;
    std::unique_ptr<PrinterService> m_printing;
    std::unique_ptr<SignatureService> m_signature;
};

} // namespace vorn::ui
