/*
 * Decides whether the desktop may open what a record points to, and opens it. A link that parses
 * strictly as an http or https address with a host needs the user's yes; everything else is taken
 * as a file path and must first pass Documento_apribile, which shows its own refusals. When the
 * desktop cannot open an accepted link, both branches end in the same message.
 */
#include "lib/interfaccia/documento_collegato.h"

#include "lib/interfaccia/messaggi.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/services.h"

#include <QUrl>

namespace vorn {

bool Documento_apribile(const QString &percorso, bool avvisa_vuoto)
{
    if (percorso.trimmed().isEmpty()) {
        if (avvisa_vuoto)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documento non specificato."));
        return false;
    }
    switch (ui::checkDocumentFile(percorso.trimmed())) {
    case ui::DocumentFile::Ok:
        return true;
    case ui::DocumentFile::Missing:
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documento inesistente."));
        return false;
    case ui::DocumentFile::NotAFile:
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il percorso indicato non è un documento."));
        return false;
    case ui::DocumentFile::Executable:
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il documento è un programma: apertura non consentita."));
        return false;
    }
    return false;
}

bool Apri_documento_collegato(const QString &collegamento, bool avvisa_vuoto)
{
    const QString c = collegamento.trimmed();
    // A path such as C:/docs/a.pdf parses with scheme "c", so it takes the file branch below.
    const QUrl url(c, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (url.isValid() && (schema == u"http" || schema == u"https") && !url.host().isEmpty()) {
        if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nApertura dell'indirizzo :\n") + c +
                                QStringLiteral("\n\nSi vuole proseguire ?"),
                            QStringLiteral(" Documento "),
                            ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != Si)
            return false;
        if (ui::desktop().openUrl(url.toString()))
            return true;
    } else {
        // Leaves without the final message: Documento_apribile has already said why, or kept
        // silent on an empty link as asked.
        if (!Documento_apribile(c, avvisa_vuoto))
            return false;
        if (ui::desktop().openFile(c))
            return true;
    }
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire il documento."));
    return false;
}

} // namespace vorn
