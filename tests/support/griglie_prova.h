#pragma once
// A cell of a work grid typed as the user does: the row reached (blank rows
// appended up to it), Space opens the editor, the text typed over the old
// one, Enter stores it; an editor the check kept open is left with Esc.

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

} // namespace vorn::test
