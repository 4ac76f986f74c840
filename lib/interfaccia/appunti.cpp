/*
 * Reads, writes and empties the clipboard's text through Qt; with no clipboard available, reading
 * gives a null string and the other two do nothing.
 */
#include "lib/interfaccia/appunti.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vorn {

QString Testo_appunti()
{
    const QClipboard *cb = QGuiApplication::clipboard();
    return cb ? cb->text() : QString();
}

void Scrivi_appunti(const QString &testo)
{
    if (QClipboard *cb = QGuiApplication::clipboard())
        cb->setText(testo);
}

void Svuota_appunti()
{
    if (QClipboard *cb = QGuiApplication::clipboard())
        cb->clear();
}

} // namespace vorn
