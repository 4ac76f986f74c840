#pragma once
// Report margins of the workstation (Margini.ini in AREA COMUNE 2) and the
// information box.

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

class TFM_ABOUT : public ui::FunctionForm
{
public:
    explicit TFM_ABOUT(QWidget *owner = nullptr);
};

extern TFM_MARGINISTA *FM_MARGINISTA;
extern TFM_ABOUT *FM_ABOUT;

} // namespace vorn
