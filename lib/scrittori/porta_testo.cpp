#include "lib/scrittori/porta_testo.h"

#include "lib/scrittori/file_fisso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vorn {

namespace {

QString rifiutoPorta(const QString &nome)
{
    return QStringLiteral("ATTENZIONE !\n\nDestinazione di stampa \"") + nome +
           QStringLiteral("\" non consentita.\n\nIndicare una porta (LPT1-LPT3, COM1-COM4) o un file della "
                          "cartella prevista.");
}

} // namespace

bool Destinazione_testo(const QString &nome, const QString &cartella_ammessa, Destinazione_porta &d, QString &errore)
{
    d = {};
    errore.clear();
    const QString n = nome.trimmed();
    static const QRegularExpression porta(QStringLiteral("^(LPT([1-3])|COM([1-4])):?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = porta.match(n);
    if (m.hasMatch()) {
        d.porta = true;
        d.percorso = !m.captured(2).isEmpty() ? QStringLiteral("/dev/lp%1").arg(m.captured(2).toInt() - 1)
                                              : QStringLiteral("/dev/ttyS%1").arg(m.captured(3).toInt() - 1);
        return true;
    }
    errore = rifiutoPorta(n);
    // A device name that is not an allowed port is never taken as a file.
    static const QRegularExpression dispositivo(QStringLiteral("^(LPT[0-9]*|COM[0-9]*|PRN|AUX|NUL|CON):?$"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (dispositivo.match(n).hasMatch())
        return false;
    if (n.isEmpty() || cartella_ammessa.trimmed().isEmpty())
        return false;
    const QString base = QFileInfo(cartella_ammessa).canonicalFilePath();
    if (base.isEmpty() || !QFileInfo(base).isDir())
        return false;
    // The file's folder, links resolved, must be the allowed folder or one
    // inside it; the file itself must not be a folder or a link.
    const QFileInfo f(QDir(base).filePath(n));
    const QString cartella = QFileInfo(f.absolutePath()).canonicalFilePath();
    if (cartella.isEmpty() || (cartella != base && !cartella.startsWith(base + QLatin1Char('/'))))
        return false;
    if (f.fileName().isEmpty() || f.fileName() == QLatin1String(".") || f.fileName() == QLatin1String("..") ||
        f.isSymLink() || f.isDir())
        return false;
    errore.clear();
    d.percorso = QDir(cartella).filePath(f.fileName());
    return true;
}

bool Scrivi_testo_porta(const QString &nome, const QString &cartella_ammessa, const QByteArray &testo, QString &errore)
{
    Destinazione_porta d;
    if (!Destinazione_testo(nome, cartella_ammessa, d, errore))
        return false;
    if (!d.porta) {
        QString dettaglio;
        if (Scrivi_file_atomico(d.percorso, testo, dettaglio))
            return true;
        errore = QStringLiteral("ATTENZIONE !\n\n") + dettaglio;
        return false;
    }
    QFile f(d.percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered) || f.write(testo) != testo.size()) {
        errore = QStringLiteral("ATTENZIONE !\n\nImpossibile scrivere sulla porta ") + nome.trimmed().toUpper() +
                 QStringLiteral(".");
        return false;
    }
    return true;
}

} // namespace vorn
