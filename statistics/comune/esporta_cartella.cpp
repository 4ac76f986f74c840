/*
 * Takes a statistics result from the user's confirmation to an Excel workbook. Three gates come
 * first, a result on the form, a yes and a file name, and each returns false before anything is
 * written. Past them the rows are written under a progress display and the answer is true,
 * whatever came of the writing.
 */
#include "statistics/comune/esporta_cartella.h"

#include "selezioni/form_selezione.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/services.h"

#include <QDir>

namespace vorn {

bool Esporta_cartella_statistica(Form_selezione &form, SqlRowSet &righe, const Piano_statistica &piano,
                                 const QString &nome_file)
{
    if (!form.Risultato())
        return false;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE\n\nConfermi l'export dei dati in Excel ?"),
                        QStringLiteral(" Export "), ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != Si)
        return false;
    const QString programma = Sessione_corrente().Cartella_programma;
    const QString cartella = Cartella_export_excel(programma);
    // A reference, not a copy: the dialog gets its address, and the file name below is built from
    // the filter left in it.
    int &filtro = Filtro_export_excel(programma);
    const QString scelto = ui::fileDialogs()
                               .saveFile(QStringLiteral("Salva con nome"),
                                         cartella.isEmpty() ? nome_file : QDir(cartella).filePath(nome_file),
                                         Filtri_cartella_excel(), &filtro)
                               .trimmed();
    if (scelto.isEmpty())
        return false;
    const QString file = File_cartella_excel(scelto, filtro == 2);
    Memorizza_cartella_export_excel(programma, file);
    Esito_cartella e;
    {
        // The inner block ends op before any closing message is shown.
        Operazione_lunga op(form.Barra(), QStringLiteral(" Export Dati "));
        op.mostra(QStringLiteral(" Generazione file Excel in corso ..."), 0);
        e = Scrivi_cartella_statistica(piano, righe, file, form.Barra());
        op.mostra(QString(), 0);
        op.mostra(QString(), 1);
    }
    // Done before the outcome is examined, so an abandoned export also leaves the rows on the
    // first one.
    righe.first();
    // Abandoning ends without a message yet returns true, so true does not tell the caller that a
    // file exists.
    if (e == Esito_cartella::Abbandonata)
        return true;
    // A failed save is told, then the export ends as any other.
    if (e == Esito_cartella::Errore)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nel salvataggio del file Excel.\nFile non creato."));
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Export dei dati in Excel terminato."));
    return true;
}

} // namespace vorn
