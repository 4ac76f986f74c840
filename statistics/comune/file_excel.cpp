/*
 * Asks for confirmation and then for a file name, and hands back the full name for the caller to
 * write to. No workbook is created here, but the folder is already stored when the name is
 * returned, whether or not the caller's writing succeeds.
 */
#include "statistics/comune/file_excel.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/services.h"

#include <QDir>

namespace vorn {

QString Scegli_file_excel(const QString &proposto)
{
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE\n\nConfermi l'export dei dati in Excel ?"),
                        QStringLiteral(" Export "), ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != Si)
        return {};
    const QString programma = Sessione_corrente().Cartella_programma;
    const QString cartella = Cartella_export_excel(programma);
    // The dialog works on this same variable, so the test on 2 below sees the filter the user
    // picked.
    int &filtro = Filtro_export_excel(programma);
    const QString scelto = ui::fileDialogs()
                               .saveFile(QStringLiteral("Salva con nome"),
                                         cartella.isEmpty() ? proposto : QDir(cartella).filePath(proposto),
                                         Filtri_cartella_excel(), &filtro)
                               .trimmed();
    if (scelto.isEmpty())
        return {};
    const QString file = File_cartella_excel(scelto, filtro == 2);
    Memorizza_cartella_export_excel(programma, file);
    return file;
}

} // namespace vorn
