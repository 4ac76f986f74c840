#pragma once
// A cell of a work grid typed as the user does: the row reached (blank rows
// appended up to it), Space opens the editor, the text typed over the old
// one, Enter stores it; an editor the check kept open is left with Esc. The
// group rows of a grid and the colours a row is painted in.

#include "platform/ui/grid_model.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>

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

// A row as the grid paints it, one colour per shown column left to right
// ("r,g,b"): the colour most of the column's pixels on that row take, the
// column's whole width, indentation and branch marks included; an empty
// text for a column out of view. The row is painted as it stands (focused
// or not).
inline QStringList coloriDipinti(ui::DataGrid *g, const QModelIndex &riga)
{
    const QImage img = g->viewport()->grab().toImage();
    const std::vector<int> colonne = g->visibleColumnsInOrder();
    QStringList out;
    if (colonne.empty())
        return out;
    const QRect r = g->visualRect(riga.siblingAtColumn(colonne.front()));
    for (int c : colonne) {
        const int x0 = std::max(0, g->columnViewportPosition(c)),
                  x1 = std::min(img.width(), g->columnViewportPosition(c) + g->columnWidth(c));
        if (x1 <= x0) {
            out << QString(); // out of view
            continue;
        }
        QHash<QRgb, int> n;
        for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
            for (int x = x0; x < x1; ++x)
                ++n[img.pixel(x, y)];
        QRgb piu = 0;
        for (auto it = n.cbegin(); it != n.cend(); ++it)
            if (it.value() > n.value(piu))
                piu = it.key();
        const QColor k(piu);
        out << QStringLiteral("%1,%2,%3").arg(k.red()).arg(k.green()).arg(k.blue());
    }
    return out;
}

// The shown columns of a row not painted in colore ("r,g,b"), each as
// "name: r,g,b" (empty when out of view); empty when the whole row is.
inline std::string fuoriColore(ui::DataGrid *g, const QModelIndex &riga, const QString &colore)
{
    const QStringList dipinti = coloriDipinti(g, riga);
    const std::vector<int> colonne = g->visibleColumnsInOrder();
    QStringList fuori;
    for (size_t i = 0; i < colonne.size() && i < size_t(dipinti.size()); ++i)
        if (dipinti[qsizetype(i)] != colore)
            fuori << g->gridModel()->columns()[size_t(colonne[i])].name + QStringLiteral(": ") + dipinti[qsizetype(i)];
    return fuori.join(QStringLiteral(", ")).toStdString();
}

} // namespace vorn::test
