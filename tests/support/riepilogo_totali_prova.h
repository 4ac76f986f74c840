#pragma once
// The totals window as a user reads it: apri presses the key that opens it;
// its lines come back as "label\tamount\tcode" (an amount painted white, as
// a hidden cost line's, reads empty) and Esc closes it. No window: no lines.

#include "support/ui_helpers.h"

#include <QTreeWidget>

#include <functional>
#include <memory>

namespace vorn::test {

inline QStringList Righe_finestra_totali(const std::function<void()> &apri)
{
    auto righe = std::make_shared<QStringList>();
    driveModal({[righe](QWidget *m) {
        auto *lista = child<QTreeWidget>(m, "DTL_TOTALI");
        for (int r = 0; r < lista->topLevelItemCount(); ++r) {
            const QTreeWidgetItem *i = lista->topLevelItem(r);
            const auto visto = [i](int c) {
                return i->foreground(c).color() == QColor(Qt::white) ? QString() : i->text(c);
            };
            *righe << i->text(1) + u'\t' + visto(2) + u'\t' + visto(4);
        }
        press(lista, Qt::Key_Escape);
    }});
    apri();
    return *righe;
}

} // namespace vorn::test
