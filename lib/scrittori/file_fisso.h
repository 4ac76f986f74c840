#pragma once
// Fixed-width text files: every record laid out by one column plan (width,
// alignment, fill, number or date picture). A value that does not fit its
// column is written as asterisks over the whole width, so the columns after
// it never shift; control characters of texts become blanks. The file goes
// out in the code page and with the line ends the caller names, under a
// temporary name first and renamed when it is whole.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace vorn {

enum class Allineamento_fisso { Sinistra, Destra, Centro };
enum class Codifica_fisso { Cp850, Cp1252, Latin1, Utf8 };

struct Colonna_fissa
{
    enum class Tipo { Testo, Numero, Data };
    int larghezza = 0;
    Tipo tipo = Tipo::Testo;
    Allineamento_fisso allineamento = Allineamento_fisso::Sinistra;
    QChar riempimento = QLatin1Char(' ');
    int decimali = 0;       // numbers: figures after the separator
    QChar separatore{};     // numbers: the decimal separator; null = implied (12,34 as "1234")
    QString formato_data{}; // dates: a QDate format ("ddMMyy"); an invalid date is blank
    bool tronca = false;    // texts: cut to the width instead of refusing the value
};

// One record of the plan. A number is rounded half away from zero to its
// decimals; a text longer than its column, or a number whose figures do not
// fit, fills the column with "*" and sets traboccato.
QString Riga_fissa(const std::vector<Colonna_fissa> &piano, const QVariantList &valori, bool *traboccato = nullptr);

class File_fisso
{
public:
    explicit File_fisso(std::vector<Colonna_fissa> piano) : m_piano(std::move(piano)) {}
    // Adds a record; false when a value overflowed its column.
    bool Aggiungi(const QVariantList &valori);
    // Adds a record built elsewhere, laid to the plan's total width.
    void Aggiungi_riga(const QString &riga);
    const QStringList &Righe() const { return m_righe; }
    int Larghezza() const;
    int Trabocchi() const { return m_trabocchi; }
    // The bytes of the file: every record followed by fine_riga.
    QByteArray Dati(Codifica_fisso codifica, const QByteArray &fine_riga) const;
    // Written atomically; false with an Italian error naming the file.
    bool Scrivi(const QString &file, Codifica_fisso codifica, const QByteArray &fine_riga, QString &errore) const;

private:
    std::vector<Colonna_fissa> m_piano;
    QStringList m_righe;
    int m_trabocchi = 0;
};

QByteArray Codifica_testo_fisso(const QString &testo, Codifica_fisso codifica);
// The records in the code page, each followed by fine_riga.
QByteArray Righe_in_byte(const QStringList &righe, Codifica_fisso codifica, const QByteArray &fine_riga);

// Writes dati to file, flushed to the disk before it returns (no rename).
bool Scrivi_file_provvisorio(const QString &file, const QByteArray &dati, QString &errore);
// Writes dati under file + ".tmp" and renames it over file: a stop on the
// way leaves the old file (or none) and never half a file.
bool Scrivi_file_atomico(const QString &file, const QByteArray &dati, QString &errore);

} // namespace vorn
