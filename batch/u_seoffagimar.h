#pragma once
// " Schede - Ripristino Impegnato Articoli - Officina e Tagliandi": the
// quantity committed on the articles by open job sheets and service coupons
// rebuilt from their lines or zeroed.

#include "batch/ripristino_totali_base.h"

namespace vorn {

class TFM_SEOFFAGIMAR : public Ripristino_totali_base
{
public:
    explicit TFM_SEOFFAGIMAR(QWidget *owner);
};

extern TFM_SEOFFAGIMAR *FM_SEOFFAGIMAR;

} // namespace vorn
