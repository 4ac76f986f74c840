/*
 * Builds the callbacks that show a site transfer's progress and let it be interrupted, and writes
 * its closing status.
 */
#include "exchange/sito_scambi.h"

#include "platform/ui/controls.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace vorn {

Avanzamento_sito Avanzamento_sito_scambi(ui::StatusBar *info, QLabel *operazione, QProgressBar *barra,
                                         const bool &abbandona)
{
    Avanzamento_sito a;
    // The flag is captured by reference, so it must outlive the returned object; processEvents
    // lets a pending key or click set it before it is read.
    a.abbandona = [&abbandona] {
        QCoreApplication::processEvents();
        return abbandona;
    };
    a.byte = [info, operazione, barra](qint64 fatto, qint64 totale) {
        info->setSimpleText(QStringLiteral(" Trasferimento in corso ..."));
        operazione->setText(QStringLiteral("Trasferimento in corso ..."));
        barra->show();
        // Capped at 1 << 30 to fit an int; an unknown total gives 100, so 4096 bytes show as 100.
        barra->setMaximum(totale > 0 ? int(std::min<qint64>(totale, 1 << 30)) : 100);
        barra->setValue(int(std::min<qint64>(fatto, barra->maximum())));
    };
    return a;
}

void Fine_trasferimento_sito(ui::StatusBar *info, Esito_sito esito)
{
    info->setSimpleText(esito == Esito_sito::Abbandonato ? QStringLiteral("Trasferimento interrotto")
                                                         : QStringLiteral("Trasferimento completato."));
}

} // namespace vorn
