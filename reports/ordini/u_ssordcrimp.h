#pragma once
// " Ordini Clienti - Residuo - Riepilogo Impegnato Articoli": the stock
// committed to customers: the residual quantity and value of customer order
// article lines per article, beside the article's stock, its quantity on order
// and the availability.

#include "reports/ordini/riepilogo_residui.h"

namespace vorn {

class TFM_SSORDCRIMP : public Riepilogo_residui
{
public:
    explicit TFM_SSORDCRIMP(QWidget *owner);
    ~TFM_SSORDCRIMP() override;

    static const Impostazioni_riepilogo &Riepilogo();
};

extern TFM_SSORDCRIMP *FM_SSORDCRIMP;

} // namespace vorn
