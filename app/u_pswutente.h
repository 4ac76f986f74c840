#pragma once
// The logged user's password change.

#include "platform/ui/form.h"

class QLineEdit;

namespace vorn {

class TFM_PSWUTENTE : public ui::FunctionForm
{
public:
    explicit TFM_PSWUTENTE(QWidget *owner = nullptr);
    QLineEdit *ED_PASSWORD, *ED_NUOVA, *ED_RIPETI;
    void Azzera_variabili();
    bool Conferma();

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
};

extern TFM_PSWUTENTE *FM_PSWUTENTE;

} // namespace vorn
