#include "lib/stampa/nomi_copie.h"

#include "lib/controlli/conversioni.h"

#include <QDateTime>
#include <QString>

namespace vorn {

namespace {

QString Momento_testo(const QDateTime &momento)
{
    // "dd.mm.yyyy h.mm.ss" with the dots removed and the blank as "-".
    return momento.toString(QStringLiteral("ddMMyyyy-Hmmss"));
}

} // namespace

QString Nome_copia_ditta(const QString &ragione_sociale, int anno, const QDateTime &momento)
{
    QString nome = ragione_sociale.trimmed() + QLatin1Char('-') + Numero_con_zeri(anno, 4) + QLatin1Char('-') +
                   Momento_testo(momento);
    nome.remove(QLatin1Char('.'));
    // A file name cannot hold a separator.
    nome.replace(QLatin1Char('/'), QLatin1Char('_'));
    nome.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return nome;
}

QString Nome_copia_totale(const QDateTime &momento)
{
    return QStringLiteral("VornWin-Salvataggio-") + Momento_testo(momento);
}

} // namespace vorn
