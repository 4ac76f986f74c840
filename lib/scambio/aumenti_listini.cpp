/*
 * Fills a copy of a template workbook with one row for each table record whose difference field is
 * not zero. The settings are checked first, then the template is copied to the day's file name,
 * opened, filled in memory and saved over the copy. The version of Scrivi_file_aumenti that takes
 * a list number builds a column layout and hands it to the general one, which does the work. Fatal
 * messages go back through messaggio, while a title or row that cannot be written is shown at once
 * and the run goes on.
 */
#include "lib/scambio/aumenti_listini.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/nomi_file.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"
#include "platform/xlsx/template_book.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace vorn {

namespace {

QString testoData(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

QString Cartella_controlli()
{
    return QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI"));
}

Impostazioni_aumenti Leggi_impostazioni_aumenti(const QString &file_ini)
{
    const IniFile ini(std::filesystem::path(QDir(Cartella_controlli()).filePath(file_ini).toStdString()));
    const QString s = QStringLiteral("DATI");
    Impostazioni_aumenti imp;
    imp.file_aumenti = ini.readString(s, QStringLiteral("FILE AUMENTI")).trimmed();
    imp.area_generazione = ini.readString(s, QStringLiteral("AREA GENERAZIONE")).trimmed();
    imp.sede = ini.readString(s, QStringLiteral("SEDE")).trimmed();
    // A start row left out of the file reads as 0, which Controlla_impostazioni_aumenti refuses,
    // so the writer below always starts from row 1 or later.
    imp.riga_iniziale = ini.readInteger(s, QStringLiteral("RIGA INIZIALE"), 0);
    return imp;
}

QString File_aumenti(const Impostazioni_aumenti &imp, const QDate &oggi)
{
    // With sede ROMA, 5 March 2024 and AUMENTI.xlsx the name is ROMA_2024_03_05_AUMENTI.xlsx, so a
    // second run on the same day meets the first run's workbook. An empty result is taken by
    // Scrivi_file_aumenti as a name that cannot be used.
    const QString nome = imp.sede + QStringLiteral("_") + oggi.toString(QStringLiteral("yyyy_MM_dd")) +
                         QStringLiteral("_") + imp.file_aumenti;
    return Percorso_file_sicuro(imp.area_generazione, nome);
}

QString Controlla_impostazioni_aumenti(const Impostazioni_aumenti &imp)
{
    if (imp.file_aumenti.isEmpty())
        return QStringLiteral("ATTENZIONE ! File Differenze Aumenti Listini non specificato in file INI.");
    // A bare name of the CONTROLLI folder, nothing else.
    if (Nome_file_sicuro(imp.file_aumenti) != imp.file_aumenti ||
        !QFileInfo(QDir(Cartella_controlli()).filePath(imp.file_aumenti)).isFile())
        return QStringLiteral("ATTENZIONE ! File Differenze Aumenti Listini inesistente in Area CONTROLLI.");
    // Emptiness is tested before existence here, so a setting left out and a folder that is not
    // there get different messages.
    if (imp.area_generazione.isEmpty())
        return QStringLiteral("ATTENZIONE ! Area di generazione del File Excel per Differenze Aumenti Listini non "
                              "specificata in file INI.");
    if (!QFileInfo(imp.area_generazione).isDir())
        return QStringLiteral(
            "ATTENZIONE ! Area di generazione del File Excel per Differenze Aumenti Listini inesistente.");
    if (imp.sede.isEmpty())
        return QStringLiteral("ATTENZIONE ! Nome sede non specificato in file INI.");
    if (imp.riga_iniziale <= 0)
        return QStringLiteral("ATTENZIONE ! Riga Iniziale non specificata in file INI.");
    return {};
}

Esito_aumenti Scrivi_file_aumenti(Tabella &artmod, const Impostazioni_aumenti &imp, int listino, const QDate &oggi,
                                  QString &messaggio, const std::function<bool(int, int)> &passo)
{
    const QString w = QString::number(listino);
    // The fields of the watched list, alive for the call.
    const std::string vecchio = "PREZZO_" + std::to_string(listino), nuovo = vecchio + "V";
    // For listino 9, columns E and F read PREZZO_9 and PREZZO_9V. An entry's place in colonne is
    // its column: the third one, '0', is column C and the closing 'F' is column K. Adding or
    // moving an entry shifts the header columns 5 and 8 as well.
    const Tracciato_aumenti t{.colonna_imponibile = 5,
                              .colonna_ivato = 8,
                              .imponibile = QStringLiteral("LISTINO N° ") + w + QStringLiteral(" IMPONIBILE"),
                              .ivato = QStringLiteral("LISTINO N° ") + w + QStringLiteral(" IVATO"),
                              .differenza = "PREZZO_D",
                              .colonne = {{'C', "CODICE"},
                                          {'C', "DESC"},
                                          {'0', ""},
                                          {'N', "GIACENZA"},
                                          {'N', vecchio.c_str()},
                                          {'N', nuovo.c_str()},
                                          {'C', "CODIVA"},
                                          {'N', "PREZZO_N"},
                                          {'N', "PREZZO_I"},
                                          {'N', "PREZZO_D"},
                                          {'F', ""}}};
    return Scrivi_file_aumenti(artmod, imp, t, oggi, messaggio, passo);
}

Esito_aumenti Scrivi_file_aumenti(Tabella &artmod, const Impostazioni_aumenti &imp, const Tracciato_aumenti &t,
                                  const QDate &oggi, QString &messaggio, const std::function<bool(int, int)> &passo)
{
    messaggio = Controlla_impostazioni_aumenti(imp);
    if (!messaggio.isEmpty())
        return Esito_aumenti::Errore;
    const QString file = File_aumenti(imp, oggi);
    const QString modello = QDir(Cartella_controlli()).filePath(imp.file_aumenti);
    // QFile::copy does not overwrite, so a workbook left by an earlier run of the day is removed
    // first. The tests run left to right: a file that cannot be removed stops the run before the
    // copy is tried.
    if (file.isEmpty() || (QFile::exists(file) && !QFile::remove(file)) || !QFile::copy(modello, file)) {
        messaggio = QStringLiteral("ATTENZIONE ! Impossibile copiare il file da generare.");
        return Esito_aumenti::Errore;
    }
    const QString testa =
        QStringLiteral("ATTENZIONE !\n\nFile : ") + QFileInfo(file).fileName() + QStringLiteral("\n\n");
    xlsx::TemplateBook libro;
    QString e;
    if (!libro.open(file, &e)) {
        messaggio = testa + QStringLiteral("Impossibile aprire il file.");
        return Esito_aumenti::Errore;
    }
    const int foglio = libro.sheet(QStringLiteral("DIFFERENZE"));
    if (foglio < 0) {
        messaggio = testa + QStringLiteral("Foglio \"DIFFERENZE\" inesistente nel file Excel.");
        return Esito_aumenti::Errore;
    }
    // Sheet data that cannot be read stops here, the copy staying. A blank
    // sheet goes on: its used range is one blank cell, one row and one
    // column, never none.
    if (!libro.empty(foglio).has_value()) {
        messaggio = testa + QStringLiteral("Errore nella lettura delle righe e colonne del Foglio \"DIFFERENZE\".");
        return Esito_aumenti::Errore;
    }
    if (!libro.setText(foglio, 1, 1, QStringLiteral(" CONTEGGIO PER DIFFERENZA AUMENTI AL ") + testoData(oggi)))
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore Intestazione nel file Excel."));
    libro.setText(foglio, 2, t.colonna_imponibile, t.imponibile);
    libro.setText(foglio, 2, t.colonna_ivato, t.ivato);
    // r is the last row filled. With riga_iniziale 4 it starts at 3 and the first difference
    // raises it to 4. With no differences it stays at 3, and the two closing heights fall on rows
    // 4 and 5.
    int r = imp.riga_iniziale - 1;
    try {
        const int totale = int(artmod.RecCount());
        int n = 0;
        for (artmod.GoTop(); !artmod.Eof(); artmod.Skip()) {
            // Counted before the zero test, so the progress follows the position in the table and
            // not the number of rows written.
            if (passo && !passo(++n, totale)) {
                messaggio.clear();
                return Esito_aumenti::Abbandonato;
            }
            if (artmod.GetDouble(t.differenza) == 0)
                continue;
            ++r;
            // The row is inserted, not overwritten, so whatever the template holds from here down
            // moves below the differences.
            bool ok = libro.insertRows(foglio, r, 1);
            // A failed insertion skips the column loop, and the 1 makes the message below name
            // column A. Otherwise col counts up from 0 and stops on the cell that failed.
            int col = ok ? 0 : 1;
            std::vector<double> numeri(t.colonne.size() + 1, 0.0); // by column, for the formula's result
            for (const auto &[tipo, campo] : t.colonne) {
                if (!ok)
                    break;
                // Raised before the type is looked at, so a ' ' entry leaves its cell alone but
                // still takes up a column.
                ++col;
                if (tipo == 'C') {
                    ok = libro.setText(foglio, r, col, artmod.GetTrimString(campo));
                } else if (tipo == 'N') {
                    numeri[size_t(col)] = artmod.GetDouble(campo);
                    ok = libro.setNumber(foglio, r, col, numeri[size_t(col)]);
                } else if (tipo == '0') {
                    ok = libro.setNumber(foglio, r, col, 0);
                } else if (tipo == 'F') {
                    // The previous column times column C, with its result.
                    const double valore = col >= 2 && numeri.size() > 3 ? numeri[size_t(col - 1)] * numeri[3] : 0.0;
                    // For column 11 of row 5 the text is J5*C5, since 'A' + 11 - 2 is J. The
                    // single letter serves previous columns A to Z. In the price-list layout
                    // column C holds 0, so the result stored with the formula is 0 until someone
                    // fills in C.
                    ok = libro.setFormula(foglio, r, col,
                                          QString(QChar(u'A' + col - 2)) + QString::number(r) + QStringLiteral("*C") +
                                              QString::number(r),
                                          valore);
                }
            }
            // A cell that cannot be written is told and the file goes on. The
            // book writer has no error text of its own: the text names the
            // cell and the article.
            if (!ok)
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore dato Cella.\n\n") + QStringLiteral("Cella ") +
                                 xlsx::TemplateBook::cellRef(r, col) + QStringLiteral(" non scrivibile (articolo ") +
                                 artmod.GetTrimString("CODICE") + QStringLiteral(")."));
        }
    } catch (const TableError &x) {
        // A table error leaves before saveAs: the rows filled so far were only in memory, and the
        // file on disk is still the plain copy of the template.
        messaggio = QStringLiteral("ATTENZIONE !\n\nErrore dato Cella.\n\n") + QString::fromUtf8(x.what());
        return Esito_aumenti::Errore;
    }
    libro.autoFitRows(foglio);
    // The fixed heights are set after the automatic fit, so they are the last ones applied. A
    // start row of 1 has no row above it to narrow.
    if (imp.riga_iniziale > 1)
        libro.setRowHeight(foglio, imp.riga_iniziale - 1, 3);
    libro.setRowHeight(foglio, r + 1, 3);
    libro.setRowHeight(foglio, r + 2, 3.75);
    // Saved aside, then in place of the copy. A failed save is told, never
    // reported as a completed file.
    const QString provvisorio = file + QStringLiteral(".tmp.xlsx");
    // QFile::rename does not replace an existing file, so the copy has to go just before it. When
    // saveAs itself fails, the later steps are skipped and the copy is left untouched.
    if (!libro.saveAs(provvisorio, &e) || !QFile::remove(file) || !QFile::rename(provvisorio, file)) {
        QFile::remove(provvisorio);
        messaggio = QStringLiteral("ATTENZIONE ! Impossibile salvare il file ") + QFileInfo(file).fileName() +
                    QStringLiteral(".\n\n") + e;
        return Esito_aumenti::Errore;
    }
    messaggio = QStringLiteral("ATTENZIONE ! Generazione File completata.");
    return Esito_aumenti::Completato;
}

} // namespace vorn
