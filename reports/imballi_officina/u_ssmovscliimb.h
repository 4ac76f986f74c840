#pragma once
// " Clienti - Schede Imballi": the packaging cards per customer and code,
// the customer summaries and the hand-over of a customer's packaging with a
// positive period balance to a new invoice and a new packaging sale.

#include "reports/imballi_officina/schede_imballi.h"

namespace vorn {

class TFM_SSMOVSCLIIMB : public Schede_imballi
{
public:
    explicit TFM_SSMOVSCLIIMB(QWidget *owner);
    ~TFM_SSMOVSCLIIMB() override;
};

extern TFM_SSMOVSCLIIMB *FM_SSMOVSCLIIMB;

} // namespace vorn
