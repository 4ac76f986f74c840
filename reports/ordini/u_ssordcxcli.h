#pragma once
// " Ordini Clienti - per Clienti": the customer orders' lines customer by
// customer and order by order, with cost, revenue and markups in the print
// and the arrival mark from the list.

#include "reports/riepiloghi/ordini_partner.h"

namespace vorn {

class TFM_SSORDCXCLI : public Ordini_partner
{
public:
    explicit TFM_SSORDCXCLI(QWidget *owner = nullptr);
    ~TFM_SSORDCXCLI() override;
};

extern TFM_SSORDCXCLI *FM_SSORDCXCLI;

// " Ordini Fornitori - per Fornitori": the supplier orders' lines supplier
// by supplier and order by order.
class TFM_SSORDFXFOR : public Ordini_partner
{
public:
    explicit TFM_SSORDFXFOR(QWidget *owner = nullptr);
    ~TFM_SSORDFXFOR() override;
};

extern TFM_SSORDFXFOR *FM_SSORDFXFOR;

} // namespace vorn
