#pragma once
// A cell of a work grid typed as the user does: the row reached (blank rows
// appended up to it), Space opens the editor, the text typed over the old
// one, Enter stores it; an editor the check kept open is left with Esc.

#include "platform/ui/grid_model.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace vorn::test {

inline void digitaCella(ui::WorkGrid *g, int riga, const QString &campo, const QString &valore)
{
    while (riga >= g->rowCount())
        g->appendRow();
    g->goToRow(riga, g->columnByName(g->objectName() + campo));
    press(g, Qt::Key_Space);
    ASSERT_TRUE(g->editorOpen()) << campo.toStdString();
    QWidget *e = QApplication::focusWidget();
    if (auto *le = qobject_cast<QLineEdit *>(e))
        le->clear();
    type(e, valore);
    press(e, Qt::Key_Return);
    pump(5);
    if (g->editorOpen())
        press(QApplication::focusWidget(), Qt::Key_Escape);
    pump();
}

// The group rows of one level of a grouped grid, each as "text (rows
// directly below, its footer not counted)"; none when the grid is not
// grouped.
inline QStringList gruppiGriglia(ui::DataGrid *g, const QModelIndex &sopra = {})
{
    QStringList out;
    auto *m = dynamic_cast<ui::GroupModel *>(g->model());
    if (!m)
        return out;
    for (int r = 0; r < m->rowCount(sopra); ++r)
        if (const QModelIndex i = m->index(r, 0, sopra); m->isGroup(i))
            out << m->groupText(i) + QStringLiteral(" (") +
                       QString::number(m->rowCount(i) - (m->groupFooters() ? 1 : 0)) + u')';
    return out;
}

} // namespace vorn::test
