#include "admin/gestar_foglio.h"

#include "lib/archivi/archivi.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace vorn {

Modello_foglio::Modello_foglio(ui::TableCursor &cursor, std::vector<ui::GridColumn> columns, QObject *parent)
    : ui::BrowseModel(cursor, std::move(columns), parent)
{
}

Qt::ItemFlags Modello_foglio::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = ui::BrowseModel::flags(index);
    if (index.isValid() && modificabile && modificabile(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool Modello_foglio::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !scrivi)
        return false;
    return scrivi(index.row(), index.column(), value);
}

Griglia_foglio::Griglia_foglio(QWidget *parent, const QString &name) : ui::DataGrid(parent, name) {}

QWidget *Griglia_foglio::Editor() const
{
    return state() == EditingState ? indexWidget(currentIndex()) : nullptr;
}

bool Griglia_foglio::Apri_editor()
{
    const QModelIndex i = currentIndex();
    if (!i.isValid() || state() == EditingState)
        return false;
    if (!edit(i, AllEditTriggers, nullptr))
        return false;
    if (auto *e = qobject_cast<QLineEdit *>(indexWidget(i))) {
        QString t = e->text();
        int n = int(t.size());
        while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
            --n;
        e->deselect();
        e->setCursorPosition(n);
    }
    return true;
}

bool Griglia_foglio::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool apre = index.isValid() && state() != EditingState &&
                      (trigger == AllEditTriggers || (editTriggers() & trigger)) &&
                      (model()->flags(index) & Qt::ItemIsEditable);
    if (!apre)
        return ui::DataGrid::edit(index, trigger, event);
    if (inizioModifica && !inizioModifica(index))
        return false;
    if (!ui::DataGrid::edit(index, trigger, event))
        return false;
    if (statoModifica)
        statoModifica(true, false);
    return true;
}

void Griglia_foglio::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    ui::DataGrid::closeEditor(editor, hint);
    if (statoModifica)
        statoModifica(false, hint == QAbstractItemDelegate::SubmitModelCache);
}

void Griglia_foglio::focusInEvent(QFocusEvent *e)
{
    ui::DataGrid::focusInEvent(e);
    if (ingresso && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        ingresso();
}

Gestar_foglio::Gestar_foglio(Tabella &tabella) : cursore(tabella) {}

} // namespace vorn
