/*
 * Fills a workbook template with data rows and saves the result as a new file. The plan names the
 * sheet, the sample row, the columns, an optional totals row and single cells; the two cell
 * writers turn QVariant values into numbers, texts, formulas or cleared cells. Order matters: rows
 * are inserted first, then filled, then totals and single cells are written at their final
 * positions. One ok flag runs through these steps, so the first failure skips the rest and nothing
 * is saved.
 */
#include "lib/scrittori/cartella_modello.h"

#include "platform/table/osfile.h"
#include "platform/xlsx/template_book.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorn {

namespace {

QString erroreCartella(const QString &dettaglio)
{
    return QStringLiteral("ATTENZIONE !\n\n") + dettaglio;
}

// The column's letters ("A", "AB").
QString lettereColonna(int colonna)
{
    // Asking for row 1 makes the row part a single digit, so dropping the last character leaves
    // the letters: "AB1" becomes "AB".
    const QString ref = xlsx::TemplateBook::cellRef(1, colonna);
    return ref.left(ref.size() - 1);
}

bool scriviValoreCartella(xlsx::TemplateBook &b, int s, int riga, const Colonna_cartella &c, const QVariant &v)
{
    switch (c.tipo) {
    case Colonna_cartella::Tipo::Formula: {
        // Works on a copy, because replace() changes the string and the plan is reused for the
        // next row. "B{r}*C{r}" on row 7 becomes "B7*C7".
        QString f = c.formula;
        return b.setFormula(s, riga, c.colonna, f.replace(QStringLiteral("{r}"), QString::number(riga)));
    }
    case Colonna_cartella::Tipo::Numero:
        // A null value clears the cell, so the sample value of the template does not remain in the
        // result.
        return v.isNull() ? b.clearCell(s, riga, c.colonna) : b.setNumber(s, riga, c.colonna, v.toDouble());
    case Colonna_cartella::Tipo::Data: {
        const QDate d = v.toDate();
        return d.isValid() ? b.setNumber(s, riga, c.colonna, Numero_data_cartella(d)) : b.clearCell(s, riga, c.colonna);
    }
    case Colonna_cartella::Tipo::Testo:
        break;
    }
    return v.isNull() ? b.clearCell(s, riga, c.colonna) : b.setText(s, riga, c.colonna, v.toString());
}

// No column type is given here, so the type held by the QVariant decides; types not listed are
// written as text.
bool scriviCellaCartella(xlsx::TemplateBook &b, int s, const Cella_cartella &c)
{
    switch (c.valore.typeId()) {
    case QMetaType::QDate:
        return b.setNumber(s, c.riga, c.colonna, Numero_data_cartella(c.valore.toDate()));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return b.setNumber(s, c.riga, c.colonna, c.valore.toDouble());
    default:
        return b.setText(s, c.riga, c.colonna, c.valore.toString());
    }
}

} // namespace

double Numero_data_cartella(const QDate &data)
{
    // Spreadsheet dates are day counts. From 30 December 1899, 1 March 1900 gives 61, the serial
    // number Excel uses for that day.
    return double(QDate(1899, 12, 30).daysTo(data));
}

QString File_modello_cartella(const QString &cartella, const QString &nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty() || cartella.trimmed().isEmpty())
        return {};
    // The name with the PER_ prefix is tried first, so it wins when both files exist. An empty
    // result means neither was found.
    for (const QString &f : {QStringLiteral("PER_") + n, n}) {
        const QString file = QDir(cartella).filePath(f);
        if (QFileInfo(file).isFile())
            return file;
    }
    return {};
}

bool Scrivi_cartella_da_modello(const QString &modello, const QString &file, const Piano_cartella &piano,
                                const std::vector<QVariantList> &righe, QString &errore)
{
    if (modello.isEmpty() || !QFileInfo(modello).isFile()) {
        errore = erroreCartella(QStringLiteral("Modello del foglio di lavoro non trovato.\n\n") + modello);
        return false;
    }
    xlsx::TemplateBook b;
    QString dettaglio;
    if (!b.open(modello, &dettaglio)) {
        errore = erroreCartella(dettaglio);
        return false;
    }
    // Without a sheet name the first sheet is used; a negative number means the name was not
    // found.
    const int s = piano.foglio.isEmpty() ? 0 : b.sheet(piano.foglio);
    if (s < 0) {
        errore = erroreCartella(QStringLiteral("Il foglio \"") + piano.foglio +
                                QStringLiteral("\" non esiste nel modello.\n\n") + modello);
        return false;
    }
    const int n = int(righe.size());
    const int prima = piano.riga_modello;
    // The sample row counts from 1 and the totals row, when there is one, must lie below it; 0
    // means no totals.
    bool ok = prima >= 1 && (piano.riga_totali == 0 || piano.riga_totali > prima);
    if (ok && n > 1)
        ok = b.insertRows(s, prima + 1, n - 1);
    for (int i = 0; ok && i < n; ++i)
        for (size_t k = 0; ok && k < piano.colonne.size(); ++k) {
            const QVariantList &r = righe[size_t(i)];
            // A record shorter than the column list yields null values for the rest: those cells
            // are cleared, while formula columns are still written.
            ok = scriviValoreCartella(b, s, prima + i, piano.colonne[k],
                                      qsizetype(k) < r.size() ? r.at(qsizetype(k)) : QVariant());
        }
    if (ok && n == 0) // no rows: the sample row is emptied
        for (const Colonna_cartella &c : piano.colonne)
            ok = ok && b.clearCell(s, prima, c.colonna);
    if (ok && piano.riga_totali > 0) {
        // The totals row moves down with the inserted rows. With sample row 5, totals row 6 and 3
        // records, data fills rows 5 to 7, the totals go to row 8 and the sum covers rows 5 to 7.
        // With no records a plain 0 is written.
        const int totali = piano.riga_totali + std::max(0, n - 1);
        for (const Colonna_cartella &c : piano.colonne)
            if (c.somma) {
                const QString l = lettereColonna(c.colonna);
                ok = ok &&
                     (n == 0 ? b.setNumber(s, totali, c.colonna, 0)
                             : b.setFormula(s, totali, c.colonna,
                                            QStringLiteral("SUM(%1%2:%1%3)").arg(l).arg(prima).arg(prima + n - 1)));
            }
    }
    // Written after the insertion with their coordinates unchanged, so these refer to the enlarged
    // sheet.
    for (const Cella_cartella &c : piano.celle)
        ok = ok && scriviCellaCartella(b, s, c);
    if (!ok) {
        errore = erroreCartella(QStringLiteral("Errore nella compilazione del foglio di lavoro.\n\n") + modello);
        return false;
    }
    // The workbook is saved under a temporary name in the same folder and then renamed, so a
    // failed save leaves the target file untouched.
    const QString provvisorio = file + QStringLiteral(".tmp");
    if (!b.saveAs(provvisorio, &dettaglio)) {
        QFile::remove(provvisorio);
        errore = erroreCartella(dettaglio);
        return false;
    }
    if (!renameFile(provvisorio.toStdString(), file.toStdString())) {
        QFile::remove(provvisorio);
        errore = erroreCartella(QStringLiteral("Impossibile salvare il file ") + file + QStringLiteral("."));
        return false;
    }
    return true;
}

} // namespace vorn
