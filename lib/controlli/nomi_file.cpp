/*
 * Turns a name taken from data into one file name and joins it to a folder, giving the path back
 * only when its parent is still that folder.
 */
#include "lib/controlli/nomi_file.h"

#include <QDir>
#include <QFileInfo>

namespace vorn {

QString Nome_file_sicuro(const QString &nome)
{
    static const QString riservati = QStringLiteral("<>:\"/\\|?*");
    QString s;
    s.reserve(nome.size());
    for (QChar c : nome)
        s += c.unicode() < 32 || c.unicode() == 127 || riservati.contains(c) ? QChar(u'_') : c;
    // "..." becomes "__." here, and the loop below then drops the last dot.
    s.replace(QStringLiteral(".."), QStringLiteral("__"));
    while (!s.isEmpty() && (s.endsWith(u'.') || s.endsWith(u' ')))
        s.chop(1);
    s = s.trimmed();
    return s.isEmpty() ? QStringLiteral("_") : s;
}

QString Percorso_file_sicuro(const QString &cartella, const QString &nome)
{
    const QDir d(cartella);
    const QString p = QDir::cleanPath(d.filePath(Nome_file_sicuro(nome)));
    if (QFileInfo(p).absolutePath() != QFileInfo(d.absolutePath()).absoluteFilePath())
        return {};
    return p;
}

} // namespace vorn
