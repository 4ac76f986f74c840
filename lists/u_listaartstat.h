#pragma once
// TFM_LISTAARTSTAT: an article's monthly average prices (or costs) and
// quantities over three years, for all partners (DBG_PRE) and, when the
// caller names one, for that partner (DBG_CLI). Both grids keep the same
// focused column; Enter or Esc closes.

#include "platform/ui/widgets_fwd.h"

#include <QColor>
#include <QDialog>

class QModelIndex;
class QSplitter;

namespace vorn {

struct Statistica_articolo;

class TFM_LISTAARTSTAT : public QDialog
{
public:
    explicit TFM_LISTAARTSTAT(QWidget *parent = nullptr);
    void Carica(const Statistica_articolo &statistica);

    // Background of a change cell: a rise is light green for sale prices and
    // light red for purchase costs, a fall the other way; invalid for 0.
    static QColor Colore_variazione(double variazione, bool vendite);

    ui::DescPanel *PN_ART = nullptr;
    ui::DescPanel *Panel1 = nullptr;
    ui::DataGrid *DBG_PRE = nullptr;
    QSplitter *SPLITTER_IP = nullptr;
    QWidget *PN_CLIFOR = nullptr;
    ui::DescPanel *PN_CLI = nullptr;
    ui::DescPanel *Panel2 = nullptr;
    ui::DataGrid *DBG_CLI = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void Allinea_colonna(ui::DataGrid *da, ui::DataGrid *a);
    bool m_vendite = true;
    bool m_allineamento = false;
};

extern TFM_LISTAARTSTAT *FM_LISTAARTSTAT;

// The hook of Apri_lista_statistica_articolo: shows the window modally and
// frees it.
void Mostra_statistica_articolo(const Statistica_articolo &statistica);

} // namespace vorn
