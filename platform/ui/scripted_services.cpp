#include "platform/ui/scripted_services.h"

#include <QColor>
#include <QFont>

namespace vorn::ui {

int ScriptedPrompts::messageBox(const QString &text, const QString &caption, int flags)
{
    calls.push_back({PromptCall::Message, caption, text, flags, {}, false, dialogParent()});
    // Runs before the queue is looked at, so the callback may still add the answer to this very
    // call.
    if (onCall)
        onCall(calls.back());
    if (answers.empty())
        return defaultAnswer(flags);
    const int a = answers.front();
    answers.pop_front();
    return a;
}

// Shares the answers queue with messageBox, so answers must be queued in the order the calls come.
// An empty queue gives 0.
int ScriptedPrompts::buttons(const QString &text, const QString &caption, const QStringList &captions)
{
    calls.push_back({PromptCall::Buttons, caption, text, 0, captions, false, dialogParent()});
    if (onCall)
        onCall(calls.back());
    if (answers.empty())
        return 0;
    const int a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedPrompts::information(const QString &caption, const QStringList &lines)
{
    calls.push_back({PromptCall::Information, caption, lines.join(QLatin1Char('\n')), 0, {}, false, dialogParent()});
    if (onCall)
        onCall(calls.back());
}

bool ScriptedPrompts::input(const QString &caption, const QString &label, QString &value, bool password)
{
    calls.push_back({PromptCall::Input, caption, label, 0, {}, password, dialogParent()});
    if (onCall)
        onCall(calls.back());
    // The caller's value stays untouched when the input is abandoned.
    if (inputs.empty())
        return false;
    value = inputs.front();
    inputs.pop_front();
    return true;
}

QStringList ScriptedPrompts::texts() const
{
    QStringList out;
    for (const PromptCall &c : calls)
        out << c.text;
    return out;
}

QString ScriptedFileDialogs::next(const QString &caption, const QString &proposal)
{
    captions << caption;
    proposals << proposal;
    if (answers.empty())
        return {};
    QString a = answers.front();
    answers.pop_front();
    return a;
}

// The filter index is neither read nor written here, and the filters queue is left for saveFile.
QString ScriptedFileDialogs::openFile(const QString &caption, const QString &folder, const QString &offered, int *)
{
    filterTexts << offered;
    return next(caption, folder);
}
QString ScriptedFileDialogs::saveFile(const QString &caption, const QString &fileName, const QString &offered,
                                      int *filterIndex)
{
    filterTexts << offered;
    if (!filters.empty()) {
        if (filterIndex)
            *filterIndex = filters.front();
        // The entry is used up even when the caller passes no index or the dialog is then
        // abandoned.
        filters.pop_front();
    }
    return next(caption, fileName);
}
QString ScriptedFileDialogs::folder(const QString &caption, const QString &start)
{
    // Adds nothing to filterTexts, so that list falls out of step with captions once folders are
    // asked for.
    return next(caption, start);
}
bool ScriptedFileDialogs::font(QFont &)
{
    // Acts as an abandoned dialog, leaving the font as it is.
    return false;
}
bool ScriptedFileDialogs::colour(QColor &colour)
{
    colourStarts.push_back(colour);
    if (colours.empty())
        return false;
    colour = colours.front();
    colours.pop_front();
    return true;
}

bool ScriptedDesktop::openFile(const QString &path)
{
    opened << QStringLiteral("file:") + path;
    return result;
}
bool ScriptedDesktop::openFolder(const QString &path)
{
    opened << QStringLiteral("folder:") + path;
    return result;
}
bool ScriptedDesktop::openUrl(const QString &url)
{
    opened << QStringLiteral("url:") + url;
    return result;
}
bool ScriptedDesktop::composeMail(const QString &to, const QString &subject, const QString &, const QStringList &)
{
    // The body and the attachments are not recorded.
    opened << QStringLiteral("mail:") + to + QLatin1Char('|') + subject;
    return result;
}

bool ScriptedPrinting::choosePrinter(QString &name)
{
    if (choices.empty())
        return false;
    name = choices.front();
    choices.pop_front();
    return true;
}

bool ScriptedSignature::capture(const QString &pngFile, const QString &who, const QString &why)
{
    files << pngFile;
    // Two entries per capture: capture k, counted from 0, stands at 2k and 2k + 1. No image is
    // written, whatever the result.
    prompts << who << why;
    return result;
}

ScriptedServices::ScriptedServices()
    : prompts(*new ScriptedPrompts), files(*new ScriptedFileDialogs), desktop(*new ScriptedDesktop),
      printing(*new ScriptedPrinting), signature(*new ScriptedSignature)
{
    // The global slot takes ownership and the reference only borrows. The returned previous
    // service is null if none had been made yet.
    m_prompts = setPrompts(std::unique_ptr<PromptService>(&prompts));
    m_files = setFileDialogs(std::unique_ptr<FileDialogService>(&files));
    m_desktop = setDesktop(std::unique_ptr<DesktopService>(&desktop));
    m_printing = setPrinting(std::unique_ptr<PrinterService>(&printing));
    m_signature = setSignaturePad(std::unique_ptr<SignatureService>(&signature));
}

ScriptedServices::~ScriptedServices()
{
    // The scripted service handed back is destroyed at once, so the references end here. Nested
    // instances must go in reverse order for the right services to return.
    setPrompts(std::move(m_prompts));
    setFileDialogs(std::move(m_files));
    setDesktop(std::move(m_desktop));
    setPrinting(std::move(m_printing));
    setSignaturePad(std::move(m_signature));
}

} // namespace vorn::ui
