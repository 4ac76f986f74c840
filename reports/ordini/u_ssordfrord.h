#pragma once
// " Ordini Fornitori - Residuo - Riepilogo Ordinato Articoli": the stock on
// order: the residual of supplier order article lines per article, beside the
// article's stock and its committed quantity.

#include "reports/ordini/riepilogo_residui.h"

namespace vorn {

class TFM_SSORDFRORD : public Riepilogo_residui
{
public:
    explicit TFM_SSORDFRORD(QWidget *owner);
    ~TFM_SSORDFRORD() override;

    static const Impostazioni_riepilogo &Riepilogo();
};

extern TFM_SSORDFRORD *FM_SSORDFRORD;

} // namespace vorn
