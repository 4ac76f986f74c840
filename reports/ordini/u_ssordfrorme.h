#pragma once
// " Ordini Fornitori - Residuo - Riepilogo Ordinato Mezzi": the vehicle models
// on order: the residual of supplier order vehicle lines per model, valued
// unrounded without header discounts.

#include "reports/ordini/riepilogo_residui.h"

namespace vorn {

class TFM_SSORDFRORME : public Riepilogo_residui
{
public:
    explicit TFM_SSORDFRORME(QWidget *owner);
    ~TFM_SSORDFRORME() override;

    static const Impostazioni_riepilogo &Riepilogo();
};

extern TFM_SSORDFRORME *FM_SSORDFRORME;

} // namespace vorn
