#include "lib/documenti/allegati_documenti.h"

#include "lib/controlli/conversioni.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/interfaccia/messaggi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorn {

namespace {

QString cartellaAllegati(const QDate &data, bool crea)
{
    const QString mese = Cartella_documenti_xml(data, !crea);
    if (mese.isEmpty())
        return {};
    const QDir d(mese);
    for (const QString &f : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (f.compare(QLatin1String("ALLEGATI"), Qt::CaseInsensitive) == 0)
            return d.filePath(f);
    if (!crea || !d.mkdir(QStringLiteral("ALLEGATI")))
        return {};
    return d.filePath(QStringLiteral("ALLEGATI"));
}

} // namespace

QString Prefisso_allegato(const QDate &data, const QString &sezionale, int numero, int secondo)
{
    QString p = QString::number(data.year() % 100).rightJustified(2, u'0') + u'_' + Numero_con_zeri(numero, 6);
    if (!sezionale.trimmed().isEmpty())
        p += u'-' + sezionale.trimmed();
    return p + u'_' + Numero_con_zeri(secondo, 2) + u'_';
}

QString Nome_allegato(const QString &file)
{
    const QFileInfo f(file);
    const QString est = f.suffix().isEmpty() ? QString() : QStringLiteral(".") + f.suffix();
    return f.completeBaseName().left(std::max<qsizetype>(0, 44 - est.size())) + est;
}

void Copia_allegati_xml(const QDate &data, const QString &sezionale, int numero, int secondo,
                        const std::vector<Riga_allegato> &elenco)
{
    if (elenco.empty())
        return;
    const QString cartella = cartellaAllegati(data, true);
    if (cartella.isEmpty())
        return;
    const QString prefisso = Prefisso_allegato(data, sezionale, numero, secondo);
    for (const Riga_allegato &r : elenco) {
        const QString da = r.percorso.trimmed();
        const QFileInfo f(da);
        if (da.isEmpty() || !f.isFile() ||
            QDir::cleanPath(f.absolutePath()).compare(QDir::cleanPath(cartella), Qt::CaseInsensitive) == 0)
            continue;
        const QString a = QDir(cartella).filePath(prefisso + Nome_allegato(f.fileName()));
        if (QFile::exists(a))
            QFile::remove(a);
        if (!QFile::copy(da, a))
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nALLEGATO : ") + f.fileName() +
                             QStringLiteral("\n\nImpossibile copiare il file allegato nella cartella\n\n") + cartella +
                             QStringLiteral("\n\nAllegato non considerato nel file XML."));
    }
}

std::vector<Riga_allegato> Carica_allegati_xml(const QDate &data, const QString &sezionale, int numero, int secondo)
{
    std::vector<Riga_allegato> elenco;
    const QString cartella = cartellaAllegati(data, false);
    if (cartella.isEmpty())
        return elenco;
    const QString prefisso = Prefisso_allegato(data, sezionale, numero, secondo);
    for (const QString &f : QDir(cartella).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (f.startsWith(prefisso, Qt::CaseInsensitive)) {
            const QString percorso = QDir(cartella).filePath(f);
            elenco.push_back({f.mid(prefisso.size()).toLower(), cartella, percorso, percorso});
        }
    return elenco;
}

} // namespace vorn
