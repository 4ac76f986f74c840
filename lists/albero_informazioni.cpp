/*
 * Builds a flat, unindented tree that accepts its dialog on Enter, Esc or, if enabled, a mouse
 * release.
 */
#include "lists/albero_informazioni.h"

#include <QDialog>
#include <QKeyEvent>

namespace vorn {

Albero_informazioni::Albero_informazioni(QDialog *finestra, const QString &nome, bool chiude_al_click)
    : QTreeWidget(finestra), m_finestra(finestra), m_click(chiude_al_click)
{
    setObjectName(nome);
    setRootIsDecorated(false);
    setIndentation(0);
}

void Albero_informazioni::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        // Esc accepts too, so the dialog's result does not tell it from Enter.
        m_finestra->accept();
        return;
    }
    QTreeWidget::keyPressEvent(e);
}

void Albero_informazioni::mouseReleaseEvent(QMouseEvent *e)
{
    // The tree finishes its own handling before the dialog closes.
    QTreeWidget::mouseReleaseEvent(e);
    if (m_click)
        m_finestra->accept();
}

} // namespace vorn
