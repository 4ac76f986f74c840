#pragma once
// Text files of separated fields: every field followed by the separator
// ("H|20260131|...|"), nothing quoted or padded. A separator, CR, LF or any
// control character inside a field becomes a blank, so a name can never
// shift the receiver's fields. The file goes out in the code page and with
// the line ends the caller names, whole or not at all (as File_fisso).

#include "lib/scrittori/file_fisso.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace vorn {

// One record: each field cleaned and followed by the separator.
QString Riga_separata(const QStringList &campi, QChar separatore);

class File_separato
{
public:
    explicit File_separato(QChar separatore = QLatin1Char('|')) : m_separatore(separatore) {}
    void Aggiungi(const QStringList &campi) { m_righe << Riga_separata(campi, m_separatore); }
    const QStringList &Righe() const { return m_righe; }
    void Svuota() { m_righe.clear(); }
    // Every record followed by fine_riga.
    QByteArray Dati(Codifica_fisso codifica, const QByteArray &fine_riga) const;
    // Written atomically; false with an Italian error naming the file.
    bool Scrivi(const QString &file, Codifica_fisso codifica, const QByteArray &fine_riga, QString &errore) const;

private:
    QChar m_separatore;
    QStringList m_righe;
};

} // namespace vorn
