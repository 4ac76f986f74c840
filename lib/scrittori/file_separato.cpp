/*
 * Joins cleaned fields into records and leaves encoding and atomic saving to the functions of the
 * fixed-width writer, so both kinds of file fail and save alike.
 */
#include "lib/scrittori/file_separato.h"

namespace vorn {

QString Riga_separata(const QStringList &campi, QChar separatore)
{
    QString riga;
    // Each field is a copy, so cleaning leaves the caller's list alone. With "|", the fields "A|B"
    // and "C" give "A B|C|".
    for (QString c : campi) {
        for (QChar &x : c)
            if (x == separatore || x.unicode() < 32 || x.unicode() == 127)
                x = QLatin1Char(' ');
        riga += c;
        riga += separatore;
    }
    return riga;
}

QByteArray File_separato::Dati(Codifica_fisso codifica, const QByteArray &fine_riga) const
{
    return Righe_in_byte(m_righe, codifica, fine_riga);
}

bool File_separato::Scrivi(const QString &file, Codifica_fisso codifica, const QByteArray &fine_riga,
                           QString &errore) const
{
    return Scrivi_file_atomico(file, Dati(codifica, fine_riga), errore);
}

} // namespace vorn
