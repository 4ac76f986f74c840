#pragma once
// " Imballi - Schede": the packaging cards per code with the movements of
// every customer, the summary per code with the packaging's total stock,
// the complete list of every card.

#include "reports/imballi_officina/schede_imballi.h"

namespace vorn {

class TFM_SSMOVSIMB : public Schede_imballi
{
public:
    explicit TFM_SSMOVSIMB(QWidget *owner);
    ~TFM_SSMOVSIMB() override;
};

extern TFM_SSMOVSIMB *FM_SSMOVSIMB;

} // namespace vorn
