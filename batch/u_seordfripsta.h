#pragma once
// " Ordini Fornitori - Ripristino Stato": the delivery state of the orders recomputed from their lines.

#include "batch/ripristino_stato_base.h"

namespace vorn {

class TFM_SEORDFRIPSTA : public Ripristino_stato_base
{
public:
    explicit TFM_SEORDFRIPSTA(QWidget *owner);
};

extern TFM_SEORDFRIPSTA *FM_SEORDFRIPSTA;

} // namespace vorn
