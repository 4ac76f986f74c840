#pragma once
// Carriers (VETTORI): the model of the record-number coded windows.

#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

class TFM_GESVET : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESVET(QWidget *owner = nullptr);
    ui::DescLabel *LB_D_STATUS = nullptr;
    QLineEdit *ED_STATUS = nullptr;

protected:
    void Dopo_caricamento() override;
    void Uscita_campo(QWidget *w) override;

private:
    void BTR_STATUSClick();
};

extern TFM_GESVET *FM_GESVET;

} // namespace vorn
