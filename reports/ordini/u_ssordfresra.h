#pragma once
// " Ordini Fornitori - Residuo - Riepilogo per Articoli": what is still to
// arrive on supplier order lines per article, or line by line in one of the
// detailed orders of article, delivery date and supplier: ordered, received,
// residual and its value less the payment discount.

#include "reports/ordini/riepilogo_residui.h"

namespace vorn {

class TFM_SSORDFRESRA : public Riepilogo_residui
{
public:
    explicit TFM_SSORDFRESRA(QWidget *owner);
    ~TFM_SSORDFRESRA() override;

    static const Impostazioni_riepilogo &Riepilogo();
};

extern TFM_SSORDFRESRA *FM_SSORDFRESRA;

} // namespace vorn
