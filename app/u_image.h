#pragma once
// Article picture window with eight zoom steps: normal, enlarged (the
// window maximised), five enlargements of the picture box and the
// picture's own size.

#include "platform/ui/form.h"

class QScrollArea;

namespace vorn {

// Size of the picture box at zoom steps 2..6: the scroll box enlarged by
// 40, 60, 80, 100 or 150 percent; other steps keep the box.
QSize Dimensione_zoom(const QSize &scroll_box, int livello);

class TFM_IMAGE : public ui::FunctionForm
{
public:
    explicit TFM_IMAGE(QWidget *owner = nullptr);

    QScrollArea *ScrollBox1;
    QWidget *IMG_ARTICOLO;

    // False when the file is no readable picture.
    bool Carica_immagine(const QString &file);
    int Livello_zoom() const { return m_livello; }

    void TB_IMGNORClick();
    void TB_IMGINGClick();
    void TB_IMGDOPClick(int tag); // 20, 30, 40, 50, 100
    void TB_IMGREAClick();
    void IMG_ARTICOLOClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void IMG_DIM();
    void Ingrandimento(int livello);
    void Al_centro();

    int m_livello = 0;
    // The view stays in the middle while the window and its scroll bars
    // settle, until the user scrolls.
    bool m_al_centro = false;
};

extern TFM_IMAGE *FM_IMAGE;

// Shows a picture file modally under the caption (the picture window of
// the article routines).
void Mostra_immagine(const QString &file, const QString &titolo);

} // namespace vorn
