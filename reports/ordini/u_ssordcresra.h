#pragma once
// " Ordini Clienti - Residuo - Riepilogo per Articoli": what is still to be
// delivered on customer order lines per article, or line by line in one of the
// detailed orders of article, delivery date and customer: ordered, delivered,
// residual and its value from the lines' net amounts.

#include "reports/ordini/riepilogo_residui.h"

namespace vorn {

class TFM_SSORDCRESRA : public Riepilogo_residui
{
public:
    explicit TFM_SSORDCRESRA(QWidget *owner);
    ~TFM_SSORDCRESRA() override;

    static const Impostazioni_riepilogo &Riepilogo();
};

extern TFM_SSORDCRESRA *FM_SSORDCRESRA;

} // namespace vorn
