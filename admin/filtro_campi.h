#pragma once
// Pieces shared by the filter, replacement and print dialogs of the archive
// browser: the fields of the browsed table as its grid shows them, and the
// four value editors of which the field's type shows one.

#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QWidget>

#include <filesystem>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QVariant;

namespace vorn {

class Table;
struct SqlValue;

// Folders the browser's SQL may reach: the work areas of the company and
// the common areas (never the program folder).
std::vector<std::filesystem::path> Cartelle_dati();

// A column of a browser grid: the field it shows and its caption.
struct Colonna_griglia
{
    QString campo;
    QString didascalia;
};

// Columns of a grid in model order (column i of the sheet = field i + 1),
// or as the user has arranged them.
std::vector<Colonna_griglia> Colonne_griglia(const ui::DataGrid &griglia, bool ordine_visibile = false);
// The columns of a table's fields, captioned with the field names.
std::vector<Colonna_griglia> Colonne_tabella(const Table &tabella);

struct Campo_tabella
{
    QString nome;
    QString etichetta; // the caption, or the name when the caption is blank
    char tipo = 'C';
    int larghezza = 0;
    int decimali = 0;
};

// Field i takes the name of column i and its caption; type, width and
// decimals come from the table's field of that name.
std::vector<Campo_tabella> Campi_tabella(const std::vector<Colonna_griglia> &colonne, const Table &tabella);

// A value of an SQL result as a grid cell of a field of that type.
QVariant Valore_cella(const SqlValue &v, char tipo);

// Fills a visible list with the labels and its hidden twin with the names.
void Riempi_liste_campi(const std::vector<Campo_tabella> &campi, QListWidget *etichette, QListWidget *nomi);

// A bold heading over a list or an editor.
QLabel *Intestazione(const QString &testo, QWidget *parent);

// "Doppio click" lists: double click or Enter picks the selected line.
QListWidget *Lista_scelta(QWidget *parent, const QString &nome, bool suggerimento = true);

// AE_DATOINT, AE_DATOVAL, ED_DATO and ME_DATO in one place; at most one shown.
class Editori_valore : public QWidget
{
public:
    explicit Editori_valore(QWidget *parent = nullptr);

    ui::AlignEdit *AE_DATOINT;
    ui::AlignEdit *AE_DATOVAL;
    QLineEdit *ED_DATO;
    ui::DateEdit *ME_DATO;

    // Every editor emptied and hidden.
    void Nascondi();
    // The editor of the field's type shown, emptied and sized to the field;
    // none for logical and memo fields. Returns it.
    QWidget *Mostra(const Campo_tabella &campo);
    // The shown editor, looked for in the order of the members; null when none.
    QWidget *Visibile() const;
    bool Editore(const QWidget *w) const;

    // Typed whole number in digits ("0" when empty).
    QString Testo_intero() const;
    // Typed number rounded half-up to the editor's decimals, "." as separator.
    QString Testo_decimale() const;
    // Leaving the date editor: completed, and refused (blank mask, focus
    // kept) when invalid, with the check's message.
    void Uscita_data();
};

// Base of the filter and replacement dialogs: focus colours, the date
// check on leaving the date editor, Enter on the pick lists and in the
// value editors (F10 and F4 swallowed there).
class Dialogo_campi : public ui::FunctionForm
{
public:
    using ui::FunctionForm::FunctionForm;

    Editori_valore *Editori = nullptr;
    // Enter in the shown value editor.
    virtual void Aggiungi_valore() = 0;

    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

protected:
    // Enter on a control that is not an editor: true when it picked.
    virtual bool Scegli(QWidget *w) = 0;
};

} // namespace vorn
