#pragma once
// " Ordini Clienti - Residuo - Riepilogo per Mezzi": what is still to be
// delivered on customer order vehicle lines per model: ordered, delivered,
// residual and its unrounded value, beside the model's stock and its quantity
// on order.

#include "reports/ordini/riepilogo_residui.h"

namespace vorn {

class TFM_SSORDCRESRM : public Riepilogo_residui
{
public:
    explicit TFM_SSORDCRESRM(QWidget *owner);
    ~TFM_SSORDCRESRM() override;

    static const Impostazioni_riepilogo &Riepilogo();
};

extern TFM_SSORDCRESRM *FM_SSORDCRESRM;

} // namespace vorn
