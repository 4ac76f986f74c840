#pragma once
// The workbook of a statistics result, driven by a column plan: a template
// sheet "Inizio1" with the heading block (rows 1-5) and the print set-up,
// page sheets "Pagina 1", "Pagina 2"... copied from it in order, with
// at most righe_pagina rows each; one heading row per group of the outer
// levels whose subtotals are written when the group closes (on the sheet
// where the heading stands), detail rows of the innermost level, framed
// blocks, fills by palette index, a grand-total row. The template is
// removed before saving; nothing is saved when the walk is abandoned.
//
// The rows come ordered by the level fields (GR1..GR4), as the statement
// chains leave them.

#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace vorn {

class Avanzamento;
class SqlRowSet;

namespace xlsx {
class Sheet;
class Workbook;
} // namespace xlsx

// How the value of an amount column is had on the detail rows (from its
// field when it has one, else by the rule) and on heading and total rows
// (the subtotal, or the rule over the two columns' sums).
enum class Calcolo_colonna {
    Nessuno,
    Percentuale,          // Percentuale_differenza_prezzi(2, a, b)
    Scostamento_relativo, // Scostamento_relativo(a, b), as a ratio
    Quota,                // a / b * 100 (0 when either is 0)
};

struct Colonna_statistica
{
    QString titolo;
    QString campo{};                                               // field of the rows
    QString formato = QString::fromLatin1("#.##0,00;-#.##0,00;#"); // Italian notation
    QString formato_pagine{}; // on the sheets finished before the last (empty: formato)
    double larghezza = 15;
    bool nascosta = false;
    bool subtotale = true; // summed into heading and total rows (rounded to cents at each addition)
    bool testo = false;    // the field's text on the detail rows (a date as " dd.mm.yyyy"), blank elsewhere
    bool centrata = false; // centred from the first data row to the last of each sheet
    Calcolo_colonna calcolo = Calcolo_colonna::Nessuno;
    int colonna_a = 0, colonna_b = 0; // 1-based indexes into Piano_statistica::colonne
    // Values only on the rows of level da_livello or deeper (1 the
    // outermost, the detail rows the deepest); 0: on every row.
    int da_livello = 0;
    int decimali = 2;            // the rounding of its running sums
    bool totale = true;          // in the grand-total row
    bool zero_testata = false;   // a 0 on the heading rows where it holds no subtotal
    bool spazio_totale = false;  // one blank on the totals row where it holds no total
    bool spazio_testata = false; // one blank on the heading rows where it holds no subtotal
    QString banda = QString();   // row 2 over it (empty: titolo_importi), merged with its neighbours'
    // The value read from the row itself (a number or a text; none: blank):
    // on the rows of level livello (1 the outermost .. the detail level),
    // a heading row from the first row of its group; livello 0 for the
    // totals row, read on the first row. Such a column is never summed.
    std::function<QVariant(const SqlRowSet &, int livello)> valore{};
};

struct Livello_statistica
{
    QString campo;        // "GR1".. "GR4"
    QString titolo;       // heading of its column
    bool cliente = false; // the customer: name here, contact block in the next column
};

struct Piano_statistica
{
    QString titolo;                                          // row 1
    QString titolo_importi = QString::fromLatin1("IMPORTO"); // row 2 over the amount columns
    // Row 2 split into bands: each from its first amount column (1-based)
    // to the next band's; none: titolo_importi over them all.
    std::vector<std::pair<int, QString>> bande{};
    // The last column of the title box (row 1) and of the bands (0: the
    // last column); the font of both rows still covers every column.
    int ultima_intestazione = 0;
    // Runs of sheet columns of row 2 in size 8 (the rest in size 10).
    std::vector<std::pair<int, int>> bande_minute{};
    std::vector<Livello_statistica> livelli; // 1 to 4, outermost first
    std::vector<Colonna_statistica> colonne; // the amount columns, after the five text columns
    double larghezza_testi = 50;
    bool adatta_larghezze = true; // auto-fit every column when a sheet is finished
    bool orizzontale = false;
    int righe_pagina = 60000;
    int colore_intestazione = 19;        // heading labels and totals
    int colori_gruppi[3] = {35, 34, 40}; // heading rows of levels 1, 2, 3
    QString etichetta_totali = QString::fromLatin1("Totali  ");
    bool riga_totali = true; // the grand-total row (false: the closing rows make their own)
    // A group whose detail rows ended a full sheet still puts its spacer
    // row at the top of the fresh one.
    bool spaziatore_pagina_nuova = false;
    // Every group's close, not only the innermost one's, frames the block
    // below its heading from the next level's column and adds a spacer.
    bool cornice_ogni_gruppo = false;
    // The runs of sheet columns that frames and fills cover (empty: the
    // row's whole range): the column headings (row 4) and the group heading
    // rows take them as they stand, detail blocks from their level's column
    // on; the totals row its own runs.
    std::vector<std::pair<int, int>> campate{};
    std::vector<std::pair<int, int>> campate_totali{};
    // Frames, fills and bold of a heading row cover the runs of columns
    // that hold its subtotals (the first run from the level's column), and
    // those of the totals row the runs of its totals; the plan's campate
    // still go to the column headings.
    bool campate_dai_valori = false;
    // The last column of the innermost groups' boxes (0: the last column).
    int ultima_cornice = 0;
    // Extra closing rows after the totals: the last sheet and its last row,
    // which the hook moves on.
    std::function<void(xlsx::Sheet &, int &riga)> righe_finali{};
    // The text columns before the amounts (the levels and the contact block).
    int colonne_testo = 5;
    // Sheets by a field of the rows (the agent): each value opens sheets of
    // its own, named nome_foglio(row, page 1, 2 ...), cell A1 titolo_foglio
    // (row), closed by its own totals row; titolo goes to row 2. The rows
    // come grouped by that field.
    QString campo_foglio{};
    std::function<QString(const SqlRowSet &, int pagina)> nome_foglio{};
    std::function<QString(const SqlRowSet &)> titolo_foglio{};
};

// The text columns of a plan by default.
constexpr int Colonne_testo_cartella = 5;

// Column of each level of the plan (1-based, index 0 = level 1; 0 for a
// level the plan has not) and of the contact block (0 when no level is the
// customer). The text columns that neither fills are hidden on every sheet.
struct Colonne_livelli
{
    int livello[4] = {1, 2, 3, 4};
    int contatti = 0;
};
Colonne_livelli Colonne_dei_livelli(const Piano_statistica &piano);

// The customer's block: address, post code town province, phones; "***"
// when it would be empty.
struct Contatti_cliente
{
    QString indirizzo, cap, localita, provincia, telefono, ufficio, fax, cellulare;
};
QString Blocco_contatti(const Contatti_cliente &c);

enum class Esito_cartella { Salvata, Abbandonata, Errore };

// Builds the workbook of the rows (walked from the first) into libro. Esc
// through the progress (null: none). False only when abandoned.
bool Compila_cartella_statistica(const Piano_statistica &piano, SqlRowSet &righe, xlsx::Workbook &libro,
                                 Avanzamento *avanzamento);
// Builds and saves as file (".xls" or ".xlsx" by its extension); errore
// gets the save's Italian text.
Esito_cartella Scrivi_cartella_statistica(const Piano_statistica &piano, SqlRowSet &righe, const QString &file,
                                          Avanzamento *avanzamento, QString *errore = nullptr);

// The export folder kept in ExpExcel.ini ([AREA] AREA) of the program
// folder: the save dialog starts there, and every export past the dialog
// writes back the folder of the chosen file.
QString Cartella_export_excel(const QString &cartella_programma);
bool Memorizza_cartella_export_excel(const QString &cartella_programma, const QString &file_scelto,
                                     QString *errore = nullptr);
// The workbook save dialog's current filter (1 ".xlsx", 2 ".xls") while
// the program of that folder runs: the next dialog opens on it, a workbook
// written without the dialog takes its format.
int &Filtro_export_excel(const QString &cartella_programma);
// The file to write for the name chosen in the save dialog: a trailing
// ".xlsx" or ".xls" gives way to the extension of the filter chosen (other
// dots of the name stay: "Vendite.2024" gives "Vendite.2024.xlsx").
QString File_cartella_excel(const QString &scelto, bool formato_xls);
// The filters of the workbook save dialog (1 ".xlsx", 2 ".xls").
QString Filtri_cartella_excel();

} // namespace vorn
