#pragma once
// " Ordini Clienti - Ripristino Stato": the delivery state of the orders recomputed from their lines.

#include "batch/ripristino_stato_base.h"

namespace vorn {

class TFM_SEORDCRIPSTA : public Ripristino_stato_base
{
public:
    explicit TFM_SEORDCRIPSTA(QWidget *owner);
};

extern TFM_SEORDCRIPSTA *FM_SEORDCRIPSTA;

} // namespace vorn
