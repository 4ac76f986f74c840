#pragma once
// " Ordini Fornitori - Ripristino Ordinato Mezzi": the quantity ordered from suppliers on the vehicle models, rebuilt
// from the open supplier-order lines or zeroed.

#include "batch/ripristino_totali_base.h"

namespace vorn {

class TFM_SEORDFAGORME : public Ripristino_totali_base
{
public:
    explicit TFM_SEORDFAGORME(QWidget *owner);
};

extern TFM_SEORDFAGORME *FM_SEORDFAGORME;

} // namespace vorn
