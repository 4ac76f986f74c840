#pragma once
// Column and row helpers of the vehicle, frame, comment and hotel lists:
// a column as the list designs it, numbers through a picture, and the rows
// painted apart (deactivated records).

#include "platform/ui/grid_model.h"
#include "platform/ui/widgets_fwd.h"

#include <QStyledItemDelegate>

#include <functional>

class QPlainTextEdit;

namespace vorn {

class Lista_base;

// A column of DBG_LIS named after its field ("DBG_LIS" + field).
ui::GridColumn Colonna_lista(const char *campo, const char *didascalia, int larghezza, int tag = 0,
                             const char *chiave = "");
// The number shown through an xBase picture, trimmed, right-aligned; strip
// removes the zero decimals.
ui::GridColumn Colonna_picture(ui::GridColumn c, const QString &picture, int decimali, bool strip);

// The read-only notes panel under a list (PN_G_NOT with its Memo1), hidden.
QWidget *Pannello_note(QWidget *parent, const QString &etichetta, int altezza, QPlainTextEdit *&memo);

// The status text the list shows while its SQL result has the focus.
void Stato_risultato(Lista_base &lista, const QString &testo);

// Paints a row's cells with a background of its own when the test says so;
// the focused cell keeps the grid's drawing.
class Delegato_righe : public QStyledItemDelegate
{
public:
    Delegato_righe(ui::DataGrid *griglia, std::function<bool(const QModelIndex &)> evidenzia, QColor colore);
    // The row's colour from a rule of its own (invalid: the grid's).
    Delegato_righe(ui::DataGrid *griglia, std::function<QColor(const QModelIndex &)> colore);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    ui::DataGrid *m_griglia;
    std::function<QColor(const QModelIndex &)> m_colore;
};

} // namespace vorn
