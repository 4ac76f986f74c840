#pragma once
// " Ordini Clienti - Residuo - Riepilogo Impegnato Mezzi": the vehicle models
// committed to customers: the residual of customer order vehicle lines per
// model, valued unrounded without header discounts.

#include "reports/ordini/riepilogo_residui.h"

namespace vorn {

class TFM_SSORDCRIMME : public Riepilogo_residui
{
public:
    explicit TFM_SSORDCRIMME(QWidget *owner);
    ~TFM_SSORDCRIMME() override;

    static const Impostazioni_riepilogo &Riepilogo();
};

extern TFM_SSORDCRIMME *FM_SSORDCRIMME;

} // namespace vorn
