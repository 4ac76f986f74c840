#pragma once
// Lista_base: the skeleton every lookup list of the master data derives
// from (customers, suppliers, articles, vehicles, frames, hotels ...).
//
// A list shows the caller's open table (Tabella_lista) in DBG_LIS, in the
// table's current index order, through the grid's live-table model: only a
// window of records around the visible rows is read, so a list opens and
// seeks on a table of any size. The list never writes the table; it moves
// it, keeps the index order the user last sought in, and leaves it on the
// chosen record, or on no record after Esc (the opener puts it back).
//
// Columns are ui::GridColumn, named as their components ("DBG_LISRAG_SOC"),
// with their role in `tag`:
//   0  shown; Ctrl+S on a character field; in the SQL select list and in the
//      advanced filter's order list;
//   1  as 0, and typing seeks (Space starts from the cell's value);
//   2  typing seeks (Space starts empty); Ctrl+S always; not in SQL;
//   3  shown only;
//   4  in the SQL select list only, not in the column chooser.
// `seekKey` is "NN+expr": index order NN of the table (-1: the typed text is
// a record number), then an xBase key in which "°" stands for the typed
// text and "[DBG_LISxxx]" for that column's field on the current record;
// both go in as bound data. `sourceTable` names the table a column belongs
// with when it is not the list's own.
//
// Keys of DBG_LIS: a letter, digit or Space on a seek column opens the input
// box ED_INPUT and seeks as the user types, in that column's order; Enter
// keeps the record reached, Esc goes back. Ctrl+S (also TB_AVA and the menu
// "Filtri > Automatico") searches the focused column for a substring through
// SQL, the text bound as a parameter, and shows the matches in DBG_SQL above
// the list. Enter or a double click chooses (TB_SEL), Esc leaves (TB_ESC;
// from DBG_SQL back to the list). F10 and Insert do nothing.
//
// The layout (position and size; per column order, width, visibility, font
// and colours) is kept per user in CONFIG/<user><ending> of the program
// folder; a missing or damaged file leaves the design layout.
//
// A derived list passes its name, caption, layout ending and the hint of
// TB_SEL to the constructor, returns its columns from Colonne() and
// overrides the virtual steps where it departs (display values, the text
// search, the refusal rule, its own keys, the show and close steps). Its
// hook (lib/ganci.h) creates it, calls Imposta_tabella and Esegui, and frees
// it: Mostra_lista below does all three.

#include "platform/ui/form.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/widgets_fwd.h"

#include <QDialog>

#include <memory>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorn {

class Tabella;
class SqlRowSet;
struct SqlValue;

class Lista_base : public QDialog
{
public:
    struct Definizione
    {
        QString nome;           // "TFM_LISTACLIENTI"
        QString titolo;         // " Clienti"
        QString finale_file;    // "_DBCLI.INI" ("" = no layout file)
        QString hint_seleziona; // "Seleziona il cliente ed esce"
        QString stato;          // idle status text ("" = Testo_stato)
    };

    Lista_base(QWidget *owner, const Definizione &definizione);
    ~Lista_base() override;
    // The first show arranges the list's rows (layout kit).
    void setVisible(bool visible) override;

    // Creation over the caller's table: Tabella_lista and Rec_iniziale (its
    // current record), the grid's columns and the user's layout file.
    void Imposta_tabella(Tabella &tabella);
    // Shows the list modally; returns Rec_scelto (0 after Esc). On return
    // the table is on Rec_scelto (no record when 0).
    int Esegui();

    Tabella *Tabella_lista = nullptr;
    uint32_t Rec_iniziale = 0;
    int Rec_scelto = 0;
    QString Cartella_config;
    QString File_griglia;
    QString Filtro_seek;                     // xBase condition a sought record must meet ("" none)
    QString Filtro_sql;                      // SQL condition added to every text search ("" none)
    QStringList Parametri_filtro_sql;        // the texts of its ?2, ?3 ... placeholders (?1 is the search)
    bool Filtro_sql_avanzato = false;        // ... and to the advanced filter's text too
    bool Ricerca_letterale = false;          // the text search takes % and _ as typed characters
    bool Tenuta_tra_le_scelte = false;       // the form lives on between selections, its columns as left
    bool Comandi_con_scelta_colonne = false; // the menus stay on while the column chooser is open
    static const QString Testo_stato;
    QString Stato_attesa() const; // the idle status text of this list
    // The status text: the simple text, and the first panel's where the
    // status line has panels.
    void Scrivi_stato(const QString &testo);

    // Components.
    ui::DataGrid *DBG_LIS = nullptr;
    ui::DataGrid *DBG_SQL = nullptr;
    QSplitter *SPLITTER_SQL = nullptr;
    // The column chooser, hidden, on the left of the grids behind SPLITTER.
    QSplitter *SPLITTER = nullptr;
    QTreeWidget *TTLC_GRIGLIA = nullptr;
    QPlainTextEdit *MEMO_FILTRORET = nullptr;
    QWidget *TB_BARRE = nullptr;
    ui::ToolButton *TB_ESC = nullptr;
    ui::ToolButton *TB_SEL = nullptr;
    ui::ToolButton *TB_AVA = nullptr;
    QMenuBar *MENU_GRIGLIA = nullptr;
    ui::StatusBar *SB_INFO = nullptr;

    // Handlers.
    virtual void TB_SELClick();
    virtual void TB_ESCClick();
    void TB_AVAClick();
    // The six menu items, told apart by name ("MENU_COLONNE", "MENU_FONT",
    // "MENU_COLORE", "MENU_FILAUT", "MENU_FILAVA", "MENU_SALVA").
    void MENUClick(const QString &voce);
    QAction *Voce_menu(const QString &nome) const;

    // Ctrl+S on the focused column: the input box in search mode, or the
    // refusal message. False when refused.
    bool Avvia_ricerca();
    // Substring search of a column (Enter in the search box).
    void Ricerca_testo(int colonna, const QString &testo);
    // Runs a statement of the list and shows its result in DBG_SQL; false
    // (after the message) when the engine refuses it.
    bool Esegui_sql(const QStringList &righe, const std::vector<SqlValue> &parametri);
    // The SQL result shown (null while DBG_SQL is hidden).
    const SqlRowSet *Risultato() const;
    bool Risultato_visibile() const;
    // The result shown comes from the text search (not the advanced filter).
    bool Risultato_da_ricerca() const;

protected:
    // Columns of DBG_LIS in design order.
    virtual std::vector<ui::GridColumn> Colonne() const = 0;
    // Form-specific preparation at show time, before the grid is attached.
    virtual void Mostra_form() {}
    // Form-specific closing (own tables).
    virtual void Chiudi_form() {}
    // Value shown for a field on the table's current record (default: the
    // field as the table holds it).
    virtual QVariant Valore_cella(const QString &campo) const;
    // Value shown for a field in the current row of the SQL result.
    virtual QVariant Valore_risultato(const QString &campo, const SqlRowSet &riga) const;
    // The refusal rule, with the table on the chosen record.
    virtual bool Accetta_record() { return true; }
    // The focused row changed: DBG_LIS (the table is on its record) or the
    // SQL result (its current row).
    virtual void Riga_corrente() {}
    // A column whose source table counts as the list's own table in SQL.
    virtual bool Campo_della_tabella(const ui::GridColumn &colonna) const;
    // A seek typed in DBG_LIS (default: the grid's soft seek in the column's
    // order); true on the record found, else the table stays where it was.
    virtual bool Cerca_digitato(const ui::SeekRequest &richiesta, QString *errore);
    // Type, width and decimals of the input box of a column's field
    // (default: the table's field); false when there is no such field.
    virtual bool Info_campo(const QString &campo, char &tipo, int &larghezza, int &decimali) const;
    // The list opens focused on the column sought in the table's current
    // order (default), or on its first column.
    virtual bool Fuoco_per_ordine() const { return true; }
    // Text search, advanced filter and their commands allowed (default: yes).
    virtual bool Ricerca_consentita() const { return true; }

    // The text search of one column, as the list builds it: the searched
    // expression (an SQL expression over alias A), extra select fields
    // (",A.DE_AGG1"), and the ORDER BY clause.
    struct Ricerca
    {
        QString colonna;     // "A.RAG_SOC"
        QString espressione; // what LIKE tests, upper-cased by the list
        QString extra;
        QString unione; // joined tables after "FROM ... A "
        QString ordine;
    };
    virtual void Prepara_ricerca(const ui::GridColumn &colonna, Ricerca &ricerca) const;

    // A column was ticked or cleared in the chooser (forms that open side
    // tables for columns open them here, or hide the column again).
    virtual void Dopo_scelta_colonne() {}
    // The column chooser opens (true) and closes (false): its status, the
    // toolbar and the menus off while it is open.
    virtual void Scelta_colonne(bool aperta);
    // The search grid was shown or hidden: its height.
    virtual void Misura_ricerca() {}
    // The layout file: read each time the grid gets its columns (the window
    // placement too the first time), written by "Impostazione griglia".
    // Lists that show several grids in turn override both.
    virtual void Leggi_impostazioni(bool finestra);
    virtual bool Scrivi_impostazioni(QString &errore);
    // Keys of a list of its own (F5, multiple choice ...), offered first by
    // both grids; true when consumed.
    virtual bool Tasto_form(ui::DataGrid *griglia, QKeyEvent *e)
    {
        (void)griglia;
        (void)e;
        return false;
    }

    // Helpers for derived lists.
    QVariant Valore_tabella(const QString &campo) const; // the field on the current record
    static QString Campo_sql(const QString &campo);      // "[DESC]" for DESC
    QString Sorgente_sql() const;                        // "[folder/FILE.DBF]"
    // Fields of the SQL select list: columns of Tag 0, 1 and 4 in the table.
    QStringList Campi_select() const;
    ui::DataGrid *Griglia_attiva() const;         // the grid with the focus, or null
    std::vector<ui::GridColumn> &Colonne_lista(); // DBG_LIS's columns as shown
    ui::BrowseModel *Modello_lista() const;
    // The menus (and the search button) on or off; "Filtri" only with the search.
    void Abilita_comandi(bool abilita);
    // The focused row of both grids painted clBtnFace, its focused cell light
    // green (lists that draw their rows so).
    void Colora_riga_corrente();

    void done(int r) override;

private:
    struct Stato;
    std::unique_ptr<Stato> m;
    Definizione m_definizione;

    friend class Cursore_lista;
    void Tasto_lista(QKeyEvent *e, bool &consumato);
    bool Tasto_sql(QKeyEvent *e);
    void Chiudi_sql();
    void Torna_alla_lista();
    void Prima_colonna(); // DBG_LIS focused on its first column
    void Mostra_scelta_colonne();
    void Chiudi_scelta_colonne();
    void TTLC_VISIBILEToggleClick(QTreeWidgetItem *riga);
    void TTLC_GRIGLIADragDrop();
    void Filtro_avanzato();
    QString Aggiungi_condizione_filtro(const QString &clausola) const;
    void Salva_impostazioni();
    void Font_colonna(bool colore);
};

// Owner of a list window: the window the user is working in.
QWidget *Proprietario_lista();
// Prepares the list over the table (hourglass) and shows it modally.
int Esegui_lista(Lista_base &lista, Tabella &tabella);

// Frees an earlier instance held in the form's program-wide pointer and
// creates the form under the hourglass (the list then shows with the
// normal cursor: it waits for the user).
template <class T, class... A> T *Crea_lista(T *&slot, A &&...a)
{
    ui::BusyCursor attesa;
    ui::freeForm(slot);
    slot = new T(Proprietario_lista(), std::forward<A>(a)...);
    return slot;
}

// The body of a list's hook: frees an earlier instance held in the form's
// program-wide pointer, creates the form, shows it over the table and frees
// it again after reading the choice.
template <class T> int Mostra_lista(T *&slot, Tabella &tabella)
{
    Crea_lista(slot);
    const int scelto = Esegui_lista(*slot, tabella);
    ui::freeForm(slot);
    return scelto;
}

} // namespace vorn
