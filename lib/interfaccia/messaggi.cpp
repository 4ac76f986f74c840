/*
 * Sends the program's messages to the prompt service in use, choosing caption, icon and window
 * placement from the interface options. The functions keep no state of their own.
 * Messaggi_trattenuti changes what they reach: it puts a service in front of the current one that
 * collects OK-only messages and passes questions on, and its destructor puts the earlier service
 * back.
 */
#include "lib/interfaccia/messaggi.h"

#include "platform/table/table_error.h"

#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"

namespace vorn {

using namespace ui;

namespace {
int placement()
{
    return uiOptions().topmost ? MB_TOPMOST : MB_SETFOREGROUND;
}
} // namespace

void Mostra_errore_tabella(const TableError &e)
{
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromUtf8(e.what()));
}

void Mostra_messaggio(const QString &testo)
{
    const UiOptions &o = uiOptions();
    if (o.setPosWin) {
        prompts().messageBox(testo, QStringLiteral("Informazione"), MB_OK | MB_ICONASTERISK);
        return;
    }
    // Without a main window, or when windows are not kept topmost, the message is brought to the
    // foreground instead of being pinned above the others.
    if (!o.mainWindow || !o.topmost)
        prompts().messageBox(testo, QStringLiteral("Messaggio"),
                             MB_OK | MB_ICONASTERISK | MB_TASKMODAL | MB_SETFOREGROUND);
    else
        prompts().messageBox(testo, QStringLiteral("Messaggio"),
                             MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL | MB_TOPMOST);
}

int Chiedi_conferma(const QString &testo, const QString &titolo, int flags)
{
    return prompts().messageBox(testo, titolo, flags | MB_TASKMODAL | placement());
}

void Messaggio_info(const QString &testo)
{
    prompts().messageBox(testo, QStringLiteral("Info"), MB_OK | MB_ICONASTERISK | MB_TASKMODAL | placement());
}

int Messaggio_pulsanti(const QString &testo, const QString &titolo, const QStringList &pulsanti, int)
{
    // At most five captions are passed on, those after the fifth are dropped; the last parameter
    // is ignored.
    return prompts().buttons(testo, titolo, pulsanti.mid(0, 5));
}

void Mostra_informazioni(const QString &titolo, const QStringList &righe)
{
    prompts().information(titolo, righe);
}

bool Mostra_bozza_email(const QString &a, const QString &oggetto, const QString &corpo, const QStringList &allegati)
{
    return ui::desktop().composeMail(a, oggetto, corpo, allegati);
}

namespace {

class Prompt_trattenuti : public PromptService
{
public:
    PromptService *prima = nullptr;
    QStringList testi;
    int messageBox(const QString &text, const QString &caption, int flags) override
    {
        // The low four bits of the Windows flags name the set of buttons. For 292 (0x124) they
        // give 4, Yes/No, so the question goes to the user; MB_OK is 0, whatever icon or placement
        // goes with it.
        if ((flags & 0xF) != MB_OK)
            return prima->messageBox(text, caption, flags);
        testi << text;
        return IDOK;
    }
    int buttons(const QString &text, const QString &caption, const QStringList &captions) override
    {
        return prima->buttons(text, caption, captions);
    }
    void information(const QString &caption, const QStringList &lines) override { prima->information(caption, lines); }
    bool input(const QString &caption, const QString &label, QString &value, bool password) override
    {
        return prima->input(caption, label, value, password);
    }
};

} // namespace

struct Messaggi_trattenuti::Impl
{
    // Not owned: once installed, the holding service belongs to the prompt registry. prima owns
    // the service it replaced, which the holding one still calls for questions.
    Prompt_trattenuti *trattenuti = nullptr;
    std::unique_ptr<PromptService> prima;
};

Messaggi_trattenuti::Messaggi_trattenuti() : d(std::make_unique<Impl>())
{
    prompts(); // the service in use exists before it is set aside
    auto t = std::make_unique<Prompt_trattenuti>();
    // The raw pointer is taken before the move, which empties t.
    d->trattenuti = t.get();
    d->prima = setPrompts(std::move(t));
    d->trattenuti->prima = d->prima.get();
}

Messaggi_trattenuti::~Messaggi_trattenuti()
{
    // Nested objects must be destroyed in the reverse order of their making, as local variables
    // are, so that each puts back the service it found.
    setPrompts(std::move(d->prima));
}

QString Messaggi_trattenuti::Testo() const
{
    return d->trattenuti->testi.join(QStringLiteral("\n\n"));
}

} // namespace vorn
