#pragma once
// Report margins of the workstation (Margini.ini in AREA COMUNE 2).

#include "platform/ui/form.h"

namespace vorn {

class TFM_MARGINISTA : public ui::FunctionForm
{
public:
    explicit TFM_MARGINISTA(QWidget *owner = nullptr);
    void Azzera_variabili();
    void TB_CONFClick();

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;
};

extern TFM_MARGINISTA *FM_MARGINISTA;

} // namespace vorn
