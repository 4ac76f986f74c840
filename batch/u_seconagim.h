#pragma once
// " Contratti - Ripristino Impegnato Telai": the frames committed by open vehicle sale contracts, rebuilt or zeroed.

#include "batch/ripristino_totali_base.h"

namespace vorn {

class TFM_SECONAGIM : public Ripristino_totali_base
{
public:
    explicit TFM_SECONAGIM(QWidget *owner);
};

extern TFM_SECONAGIM *FM_SECONAGIM;

} // namespace vorn
