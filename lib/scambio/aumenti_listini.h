#pragma once
// The workbooks of the VAT-inclusive price differences, written from the
// installation's template (an options file's [DATI] in the program's
// CONTROLLI folder): sheet "DIFFERENZE", A1 the title with the day, two
// header cells of row 2 naming the list, one inserted row per difference
// from RIGA INIZIALE on, its columns by the workbook's layout. The
// price-list update (SEARTAGLI.INI, _ARTMOD records with PREZZO_D not 0):
// E2 and H2, A code, B description, C 0, D stock, E old and F new price of
// the list, G VAT code, H old and I new VAT-inclusive price, J difference,
// K = J*C.
//
// The template is a bare file name of the CONTROLLI folder; the workbook
// goes only into an existing AREA GENERAZIONE folder, under a name built
// from SEDE and the day through Nome_file_sicuro. It is saved aside and
// then in place: a failed save is reported and leaves no half file.

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace vorn {

class Tabella;

struct Impostazioni_aumenti
{
    QString file_aumenti{}, area_generazione{}, sede{};
    int riga_iniziale = 0;
};
// The options of an options file of CONTROLLI.
Impostazioni_aumenti Leggi_impostazioni_aumenti(const QString &file_ini = QStringLiteral("SEARTAGLI.INI"));
// The CONTROLLI folder of the program.
QString Cartella_controlli();
// The workbook's full name for the day.
QString File_aumenti(const Impostazioni_aumenti &imp, const QDate &oggi);
// The message of the first setting that fails, in the order of the
// checks; empty when all pass.
QString Controlla_impostazioni_aumenti(const Impostazioni_aumenti &imp);

enum class Esito_aumenti { Completato, Abbandonato, Errore };

// A workbook's layout: the header cells of row 2 (column, text), the field
// that must not be 0 for a row to be written, and the columns from A on:
// 'C' a field's text, 'N' a field's number, '0' the number 0, 'F' the
// column before times column C, ' ' nothing.
struct Tracciato_aumenti
{
    int colonna_imponibile = 0, colonna_ivato = 0;
    QString imponibile, ivato;
    const char *differenza = "";
    std::vector<std::pair<char, const char *>> colonne;
};
Esito_aumenti Scrivi_file_aumenti(Tabella &tabella, const Impostazioni_aumenti &imp, const Tracciato_aumenti &tracciato,
                                  const QDate &oggi, QString &messaggio,
                                  const std::function<bool(int, int)> &passo = {});
// The price-list update's workbook of watched list listino.
// Copies the template to File_aumenti and fills it. passo sees each record
// (position, count); false from it abandons (the copy stays as copied).
// messaggio: the message to show (empty when abandoned).
Esito_aumenti Scrivi_file_aumenti(Tabella &artmod, const Impostazioni_aumenti &imp, int listino, const QDate &oggi,
                                  QString &messaggio, const std::function<bool(int, int)> &passo = {});

} // namespace vorn
