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

} // namespace vorn
