#pragma once
// The customer members of the residual frame: the order's delivery-date
// window (ME_DATACONINI, ME_DATACONFIN on ORDCLI.DATACON) and the order's
// agent among the filters, the customer's and the order's printed fields.

#include "reports/ordini/residui_base.h"

namespace vorn {

class Residui_clienti : public Residui_base
{
public:
    using Residui_base::Residui_base;

    ui::DateEdit *ME_DATACONINI = nullptr, *ME_DATACONFIN = nullptr;

protected:
    void Campi_propri() override;
    bool Ordine_ok(Tabella &testata) const override;
    QString Testo_date_proprie() const override;
    QString Campi_partner() const override;
    QString Campi_ordine() const override;
};

} // namespace vorn
