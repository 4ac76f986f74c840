#pragma once
// " Ordini Fornitori - Residuo - Riepilogo per Mezzi": what is still to arrive
// on supplier order vehicle lines per model: ordered, received, residual and
// its unrounded value, beside the model's stock and its committed quantity.

#include "reports/ordini/riepilogo_residui.h"

namespace vorn {

class TFM_SSORDFRESRM : public Riepilogo_residui
{
public:
    explicit TFM_SSORDFRESRM(QWidget *owner);
    ~TFM_SSORDFRESRM() override;

    static const Impostazioni_riepilogo &Riepilogo();
};

extern TFM_SSORDFRESRM *FM_SSORDFRESRM;

} // namespace vorn
