/*
 * Wraps the platform's file dialogs in two functions that return a trimmed path, or an empty
 * string when nothing usable was chosen.
 */
#include "lib/interfaccia/scelta_file.h"

#include "platform/ui/services.h"

#include <QFileInfo>

namespace vorn {

QString Scegli_file_salvataggio(const QString &titolo, const QString &proposto, const QString &filtri,
                                const QString &estensione)
{
    const QString scelto = ui::fileDialogs().saveFile(titolo, proposto, filtri).trimmed();
    if (scelto.isEmpty() || QFileInfo(scelto).fileName().isEmpty())
        return {};
    // With estensione "txt", "elenco" becomes "elenco.txt" and "elenco.csv" stays as typed.
    if (!estensione.isEmpty() && QFileInfo(scelto).suffix().isEmpty())
        return scelto + QLatin1Char('.') + estensione;
    return scelto;
}

QString Scegli_file_apertura(const QString &titolo, const QString &cartella, const QString &filtri)
{
    return ui::fileDialogs().openFile(titolo, cartella, filtri, nullptr).trimmed();
}

} // namespace vorn
