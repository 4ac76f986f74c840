#pragma once
// The sheet of the archive browser: a live grid over the browsed table whose
// cells, while input is enabled, are written straight through the table
// under a record lock. Date cells hand their typed text to the form, which
// completes and checks it.

#include "platform/ui/browse_model.h"
#include "platform/ui/grid.h"
#include "platform/ui/table_cursor.h"

#include <functional>
#include <memory>

namespace vorn {

class Tabella;

// Live model: editable cells while modificabile() says so.
class Modello_foglio : public ui::BrowseModel
{
public:
    Modello_foglio(ui::TableCursor &cursor, std::vector<ui::GridColumn> columns, QObject *parent = nullptr);

    std::function<bool(int column)> modificabile;
    // Writes the value of a cell; false refuses it (the hook shows why).
    std::function<bool(int row, int column, const QVariant &value)> scrivi;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
};

// The sheet grid: tells the form when a cell edit may start, when it started
// and how it ended.
class Griglia_foglio : public ui::DataGrid
{
public:
    explicit Griglia_foglio(QWidget *parent = nullptr, const QString &name = {});

    // Asked before a cell editor opens; false keeps it closed.
    std::function<bool(const QModelIndex &index)> inizioModifica;
    // The editor opened (true) or closed (false; conEnter when closed by Enter).
    std::function<void(bool aperto, bool conEnter)> statoModifica;
    // Entering the grid (the column panel hides).
    std::function<void()> ingresso;

    // Opens the editor of the current cell with the caret after the last
    // non-blank character.
    bool Apri_editor();
    QWidget *Editor() const;
    bool In_modifica() const { return state() == EditingState; }

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void focusInEvent(QFocusEvent *e) override;
};

// What the form keeps of the sheet while a table is shown.
struct Gestar_foglio
{
    explicit Gestar_foglio(Tabella &tabella);
    ui::TableCursor cursore;
    std::vector<ui::GridColumn> colonne; // kept while the grid is detached
    std::vector<char> tipi;              // field types (date columns edit as text)
    std::unique_ptr<Modello_foglio> modello;
};

} // namespace vorn
