#pragma once
// " Ordini Clienti - Ripristino Impegnato Articoli": the committed quantity
// of the articles rebuilt from the open customer-order lines or zeroed.

#include "batch/ripristino_totali_base.h"

namespace vorn {

class TFM_SEORDCAGIMAR : public Ripristino_totali_base
{
public:
    explicit TFM_SEORDCAGIMAR(QWidget *owner);
};

extern TFM_SEORDCAGIMAR *FM_SEORDCAGIMAR;

} // namespace vorn
