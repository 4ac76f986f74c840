/*
 * Turns lists of values into records of fixed width, encodes them and saves the bytes. Each value
 * goes through cellaFissa, which makes its text by type, checks it against the width and pads it;
 * Riga_fissa joins the cells and reports an overflow. File_fisso collects the finished records in
 * memory, so nothing reaches the disk until Scrivi encodes them all and hands them to the atomic
 * writer. The encoding and writing functions do not depend on a column plan, so other writers can
 * use them.
 */
#include "lib/scrittori/file_fisso.h"

#include "lib/controlli/conversioni.h"
#include "platform/table/codepage.h"
#include "platform/table/osfile.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

namespace vorn {

namespace {

QString stelleFisse(int larghezza)
{
    return QString(larghezza, QLatin1Char('*'));
}

QString senzaControlliFisso(QString s)
{
    for (QChar &c : s)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char(' ');
    return s;
}

QString numeroColonnaFissa(const Colonna_fissa &c, double x)
{
    // Works on Italian figures: dots are dropped and the comma is the decimal mark. With two
    // decimals "1.234,50" becomes "123450" when separatore is null, and "1234.50" when it is a
    // dot.
    QString t = Arrotonda_testo(c.decimali, x);
    t.remove(QLatin1Char('.'));
    if (c.decimali <= 0)
        t = t.section(QLatin1Char(','), 0, 0);
    else if (c.separatore.isNull())
        t.remove(QLatin1Char(','));
    else
        t.replace(QLatin1Char(','), c.separatore);
    // A value rounded to zero has no sign.
    if (t.startsWith(QLatin1Char('-')) && !t.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        t.remove(0, 1);
    return t;
}

QString allineaFisso(const Colonna_fissa &c, const QString &t)
{
    // The text must already fit, or manca would be negative; cellaFissa replaces longer texts with
    // asterisks first. With width 6 and zero fill on the right alignment, "-12" becomes "-00012".
    const qsizetype manca = c.larghezza - t.size();
    switch (c.allineamento) {
    case Allineamento_fisso::Destra:
        // Zero fill goes after the sign.
        if (c.riempimento == QLatin1Char('0') && t.startsWith(QLatin1Char('-')))
            return QLatin1Char('-') + QString(manca, c.riempimento) + t.mid(1);
        return QString(manca, c.riempimento) + t;
    case Allineamento_fisso::Centro:
        // An odd spare place goes to the right: three characters in a width of 6 get one fill
        // before and two after.
        return QString(manca / 2, c.riempimento) + t + QString(manca - manca / 2, c.riempimento);
    case Allineamento_fisso::Sinistra:
        break;
    }
    return t + QString(manca, c.riempimento);
}

QString cellaFissa(const Colonna_fissa &c, const QVariant &v, bool &troppo)
{
    if (c.larghezza <= 0)
        return {};
    QString t;
    switch (c.tipo) {
    case Colonna_fissa::Tipo::Numero:
        // A null number is an empty text, so the column holds only its fill character: all zeros
        // under zero fill.
        t = v.isNull() ? QString() : numeroColonnaFissa(c, v.toDouble());
        break;
    case Colonna_fissa::Tipo::Data: {
        const QDate d = v.toDate();
        t = d.isValid() ? d.toString(c.formato_data) : QString();
        break;
    }
    case Colonna_fissa::Tipo::Testo:
        t = senzaControlliFisso(v.toString());
        // Cutting is for texts alone; a number or date too long for its column always ends as
        // asterisks, since a cut figure would read as another value.
        if (c.tronca)
            t.truncate(c.larghezza);
        break;
    }
    if (t.size() > c.larghezza) {
        // Set here and never cleared, so one flag gathers the overflows of a whole record.
        troppo = true;
        return stelleFisse(c.larghezza);
    }
    return allineaFisso(c, t);
}

} // namespace

QString Riga_fissa(const std::vector<Colonna_fissa> &piano, const QVariantList &valori, bool *traboccato)
{
    QString riga;
    bool troppo = false;
    // The plan decides the length: a missing value counts as null and is filled out, and values
    // beyond the last column are ignored.
    for (size_t i = 0; i < piano.size(); ++i)
        riga += cellaFissa(piano[i], qsizetype(i) < valori.size() ? valori.at(qsizetype(i)) : QVariant(), troppo);
    if (traboccato)
        *traboccato = troppo;
    return riga;
}

int File_fisso::Larghezza() const
{
    int n = 0;
    // A negative width counts as zero, as in cellaFissa, which writes nothing for it, so the sum
    // equals the length of a record.
    for (const Colonna_fissa &c : m_piano)
        n += std::max(0, c.larghezza);
    return n;
}

bool File_fisso::Aggiungi(const QVariantList &valori)
{
    bool troppo = false;
    // The record is kept even when a value overflowed. m_trabocchi counts such records, not the
    // single values: two overflows in one record add 1.
    m_righe << Riga_fissa(m_piano, valori, &troppo);
    if (troppo)
        ++m_trabocchi;
    return !troppo;
}

void File_fisso::Aggiungi_riga(const QString &riga)
{
    // A longer row is cut to the width without counting as an overflow.
    m_righe << senzaControlliFisso(riga).leftJustified(Larghezza(), QLatin1Char(' '), true);
}

QByteArray Codifica_testo_fisso(const QString &testo, Codifica_fisso codifica)
{
    switch (codifica) {
    case Codifica_fisso::Cp850: {
        const std::string b = encodeCodePage(CodePage::Cp850, testo);
        return QByteArray(b.data(), qsizetype(b.size()));
    }
    case Codifica_fisso::Cp1252: {
        const std::string b = encodeCodePage(CodePage::Cp1252, testo);
        return QByteArray(b.data(), qsizetype(b.size()));
    }
    case Codifica_fisso::Latin1: {
        QByteArray b;
        b.reserve(testo.size());
        // One byte for each UTF-16 unit, so a replaced character keeps the columns in place.
        for (QChar c : testo)
            b.append(c.unicode() < 256 ? char(c.unicode()) : '?');
        return b;
    }
    case Codifica_fisso::Utf8:
        break;
    }
    return testo.toUtf8();
}

QByteArray Righe_in_byte(const QStringList &righe, Codifica_fisso codifica, const QByteArray &fine_riga)
{
    QByteArray b;
    for (const QString &r : righe)
        b += Codifica_testo_fisso(r, codifica) + fine_riga;
    return b;
}

QByteArray File_fisso::Dati(Codifica_fisso codifica, const QByteArray &fine_riga) const
{
    return Righe_in_byte(m_righe, codifica, fine_riga);
}

bool File_fisso::Scrivi(const QString &file, Codifica_fisso codifica, const QByteArray &fine_riga,
                        QString &errore) const
{
    return Scrivi_file_atomico(file, Dati(codifica, fine_riga), errore);
}

bool Scrivi_file_provvisorio(const QString &file, const QByteArray &dati, QString &errore)
{
    OsFile f;
    if (!f.create(file.toStdString())) {
        errore = QStringLiteral("Impossibile creare il file ") + file + QStringLiteral(".");
        return false;
    }
    // The flush is tried only after a complete write, and a failure of either removes the file
    // below, once it is closed.
    const bool scritto = f.writeAt(0, dati.constData(), size_t(dati.size())) && f.sync();
    f.close();
    if (!scritto) {
        QFile::remove(file);
        errore = QStringLiteral("Errore di scrittura nel file ") + file + QStringLiteral(".");
        return false;
    }
    return true;
}

bool Scrivi_file_atomico(const QString &file, const QByteArray &dati, QString &errore)
{
    // The temporary name stays in the target's folder, so the rename does not have to cross to
    // another disk.
    const QString provvisorio = file + QStringLiteral(".tmp");
    if (!Scrivi_file_provvisorio(provvisorio, dati, errore))
        return false;
    if (!renameFile(provvisorio.toStdString(), file.toStdString())) {
        QFile::remove(provvisorio);
        errore = QStringLiteral("Impossibile salvare il file ") + file + QStringLiteral(".");
        return false;
    }
    return true;
}

} // namespace vorn
