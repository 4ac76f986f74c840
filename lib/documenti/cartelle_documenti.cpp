#include "lib/documenti/cartelle_documenti.h"

#include "lib/archivi/globali.h"
#include "lib/controlli/conversioni.h"

#include <QDir>
#include <QFileInfo>

namespace vorn {

namespace {

bool nomeSicuro(const QString &nome)
{
    return !nome.isEmpty() && !nome.contains(u'/') && !nome.contains(u'\\') && !nome.contains(QStringLiteral("..")) &&
           !nome.contains(u':') && nome != u".";
}

} // namespace

QString Identificativo_cartella_ditta()
{
    for (const QString &v : {Partita_iva_ditta, Codice_fiscale_ditta, Identificativo_fiscale_ditta}) {
        const QString t = v.trimmed();
        if (!t.isEmpty())
            return nomeSicuro(t) ? t : QString();
    }
    return {};
}

QString Cartella_documenti(const QDate &data, const QString &tipo, bool solo_ricerca)
{
    const QString base = Cartella_senza_separatore(Area_xmlpdf);
    if (base.isEmpty() || !QFileInfo(base).isDir() || !data.isValid() || !nomeSicuro(tipo))
        return {};
    const QString ditta = Identificativo_cartella_ditta();
    if (ditta.isEmpty())
        return {};
    // The e-invoice files have a folder of their own beside the PDF kinds.
    const QString ramo =
        tipo == u"XML" ? QStringLiteral("/XML/") : QStringLiteral("/PDF/") + tipo + QStringLiteral("/");
    const QString cartella = QDir(base).filePath(ditta + QStringLiteral("/") + QString::number(data.year()) + ramo +
                                                 Nome_mese(data.month()));
    if (QFileInfo(cartella).isDir())
        return cartella;
    if (solo_ricerca || !QDir().mkpath(cartella))
        return {};
    return cartella;
}

} // namespace vorn
