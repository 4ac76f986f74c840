#pragma once
// Customer list prints: complete and reduced record, notes, addresses,
// envelope labels and the VAT summary of the year.

#include "lists/stampa_conti.h"

namespace vorn {

class TFM_CL_SSCLAN : public TFM_STAMPA_CONTI
{
public:
    explicit TFM_CL_SSCLAN(QWidget *owner = nullptr);
};

extern TFM_CL_SSCLAN *FM_CL_SSCLAN;

} // namespace vorn
