#pragma once
// Company and year selection: the list of work areas found under the main
// data folder (saved in DITTE.MAG) and the choice of the current one.

#include "platform/ui/form.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace vorn {

class TFM_SELEZIONADITTA : public ui::FunctionForm
{
public:
    explicit TFM_SELEZIONADITTA(QWidget *owner = nullptr);
    QTreeWidget *DTL_DITTE;
    void Azzera_variabili();
    // Chooses the focused node (a node without children); true when chosen.
    bool Scegli();
    void Riseleziona();

protected:
    bool formShow() override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

extern TFM_SELEZIONADITTA *FM_SELEZIONADITTA;

} // namespace vorn
