/*
 * Keeps a document's attachments as ordinary files in an ALLEGATI folder and finds them again by
 * file name alone. The save builds a prefix from the document's date and numbers and puts it
 * before each copied name; the load builds the prefix again and lists the files that start with
 * it, so both need the same values. Loaded rows point into the folder itself, which is how a later
 * save knows them as already stored.
 */
#include "lib/documenti/allegati_documenti.h"

#include "lib/controlli/conversioni.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/interfaccia/messaggi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace vorn {

namespace {

// The ALLEGATI folder under a document folder, made when crea.
QString cartellaAllegati(const QString &mese, bool crea)
{
    // QDir of an empty path is the working directory, so without this test the search and the
    // mkdir would run there.
    if (mese.isEmpty())
        return {};
    const QDir d(mese);
    // Searched without regard to case and returned as spelt on disk: on a case-sensitive file
    // system an existing "Allegati" is used instead of a second folder beside it.
    for (const QString &f : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (f.compare(QLatin1String("ALLEGATI"), Qt::CaseInsensitive) == 0)
            return d.filePath(f);
    if (!crea || !d.mkdir(QStringLiteral("ALLEGATI")))
        return {};
    return d.filePath(QStringLiteral("ALLEGATI"));
}

// Copies the new files of the list into cartella under prefisso, each
// keeping its own name; a file that cannot be copied is told (coda: the
// message's last line).
void copiaAllegati(const QString &cartella, const QString &prefisso, const std::vector<Riga_allegato> &elenco,
                   const QString &coda)
{
    for (const Riga_allegato &r : elenco) {
        const QString da = r.percorso.trimmed();
        const QFileInfo f(da);
        // Files already in the folder are passed over. Without this a stored
        // "25_000123_01_foto.jpg" would be copied again as "25_000123_01_25_000123_01_foto.jpg".
        if (da.isEmpty() || !f.isFile() ||
            QDir::cleanPath(f.absolutePath()).compare(QDir::cleanPath(cartella), Qt::CaseInsensitive) == 0)
            continue;
        const QString nome = prefisso + Nome_allegato(f.fileName());
        // QFile::copy refuses to overwrite, so an earlier copy under this name has to go first.
        const QString a = QDir(cartella).filePath(nome);
        // The same name in another case is the same file.
        for (const QString &c : QDir(cartella).entryList(QDir::Files))
            if (c.compare(nome, Qt::CaseInsensitive) == 0)
                QFile::remove(QDir(cartella).filePath(c));
        if (!QFile::copy(da, a))
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nALLEGATO : ") + f.fileName() +
                             QStringLiteral("\n\nImpossibile copiare il file allegato nella cartella\n\n") + cartella +
                             coda);
    }
}

} // namespace

// The year gives two digits and a series, when not blank, follows the number: 2025, series B,
// number 123 and secondo 1 give "25_000123-B_01_", without series "25_000123_01_". The character
// after the number keeps the two apart when the load compares beginnings.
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
    // The extension is kept whole and the base name gives way: 50 letters with ".pdf" become 40 +
    // 4. The floor of 0 matters because left() with a negative length returns the entire string.
    return f.completeBaseName().left(std::max<qsizetype>(0, 44 - est.size())) + est;
}

void Copia_allegati_xml(const QDate &data, const QString &sezionale, int numero, int secondo,
                        const std::vector<Riga_allegato> &elenco)
{
    if (elenco.empty())
        return;
    // Only into an ALLEGATI folder that is there: the month's folder made
    // by the save has one.
    const QString cartella = cartellaAllegati(Cartella_documenti_xml(data, true), false);
    if (cartella.isEmpty())
        return;
    copiaAllegati(cartella, Prefisso_allegato(data, sezionale, numero, secondo), elenco,
                  QStringLiteral("\n\nAllegato non considerato nel file XML."));
}

std::vector<Riga_allegato> Carica_allegati_xml(const QDate &data, const QString &sezionale, int numero, int secondo)
{
    std::vector<Riga_allegato> elenco;
    const QString cartella = cartellaAllegati(Cartella_documenti_xml(data, true), false);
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

QString Cartella_allegati_pdf(const QDate &data, const QString &tipo, bool crea)
{
    return cartellaAllegati(Cartella_documenti(data, tipo, !crea), crea);
}

void Copia_allegati_pdf(const QDate &data, const QString &tipo, int numero, const std::vector<Riga_allegato> &elenco,
                        int sequenza, bool solo_numero)
{
    if (elenco.empty())
        return;
    // Only into a month folder that is there (the save makes it); its
    // ALLEGATI folder is made when missing.
    const QString mese = Cartella_documenti(data, tipo, true);
    if (mese.isEmpty())
        return;
    const QString cartella = cartellaAllegati(mese, true);
    // A missing month folder ended the call silently; a month folder where ALLEGATI cannot be made
    // is told, once for the whole list.
    if (cartella.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di creazione della cartella ALLEGATI in cartella "
                                        "Documenti\n\n") +
                         QDir::toNativeSeparators(mese) +
                         QStringLiteral("\n\nL'errore non permette di allegare file al documento."));
        return;
    }
    // With solo_numero the year and sequenza are left out of the name; Carica_allegati_pdf finds
    // such files in its second pass.
    const QString prefisso =
        solo_numero ? QString::number(numero) + u'_' : Prefisso_allegato(data, QString(), numero, sequenza);
    copiaAllegati(cartella, prefisso, elenco, QStringLiteral("\n\nAllegato non considerato."));
}

std::vector<Riga_allegato> Carica_allegati_pdf(const QDate &data, const QString &tipo, int numero, int sequenza)
{
    std::vector<Riga_allegato> elenco;
    const QString cartella = Cartella_allegati_pdf(data, tipo, false);
    // Without the test on numero, a document numbered 0 would take in files starting with "0_".
    if (cartella.isEmpty() || numero <= 0)
        return elenco;
    const QString prefisso = Prefisso_allegato(data, QString(), numero, sequenza);
    // The old naming "<number>_" holds only for names that are not some
    // document's "<yy>_<nnnnnn>_<ss>_", so another order's files stay out.
    const QString vecchio = QString::number(numero) + u'_';
    static const QRegularExpression nuovo(QStringLiteral("^\\d{2}_\\d{6}_\\d{2}_"));
    const QStringList file = QDir(cartella).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Number 25 gives the old prefix "25_", which also begins "25_000123_01_foto.jpg" of the year
    // 2025; the pattern keeps that one out, while "25_foto.jpg" is taken and listed as "foto.jpg".
    for (const bool proprio : {true, false})
        for (const QString &f : file) {
            qsizetype taglio = 0;
            if (proprio && f.startsWith(prefisso, Qt::CaseInsensitive))
                taglio = prefisso.size();
            else if (!proprio && f.startsWith(vecchio, Qt::CaseInsensitive) && !nuovo.match(f).hasMatch())
                taglio = vecchio.size();
            if (taglio == 0)
                continue;
            // The path as stored: a name in lower case need not reach it here.
            const QString percorso = QDir(cartella).filePath(f);
            elenco.push_back({f.mid(taglio).toLower(), cartella, percorso, percorso});
        }
    return elenco;
}

void Elimina_allegati(const QStringList &archiviati)
{
    // Blank entries, as rows not saved yet have, and paths that are no file are passed over.
    for (const QString &f : archiviati)
        if (!f.trimmed().isEmpty() && QFileInfo(f.trimmed()).isFile())
            QFile::remove(f.trimmed());
}

} // namespace vorn
