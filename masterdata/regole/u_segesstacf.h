#pragma once
// Statuses and categories of customers, suppliers and carriers (TIPOSTAT).

#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

class TFM_SEGESSTACF : public TFM_ANAGRAFICA
{
public:
    explicit TFM_SEGESSTACF(QWidget *owner = nullptr);
};

extern TFM_SEGESSTACF *FM_SEGESSTACF;

} // namespace vorn
