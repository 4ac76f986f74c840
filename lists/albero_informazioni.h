#pragma once
// The flat tree list of the information windows: Enter or Esc (and, when
// asked, any click) closes the window that holds it.

#include <QTreeWidget>

class QDialog;

namespace vorn {

class Albero_informazioni : public QTreeWidget
{
public:
    Albero_informazioni(QDialog *finestra, const QString &nome, bool chiude_al_click);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QDialog *m_finestra;
    bool m_click;
};

} // namespace vorn
