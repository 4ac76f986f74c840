#pragma once
// Miscellaneous codes (ARTVAR): costs, charges, discounts and comments that
// document lines carry, with their e-invoice line and expense types.

#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

class TFM_GESARTVAR : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESARTVAR(QWidget *owner = nullptr);

protected:
    bool Eliminazione_ammessa() override;
    void Dopo_caricamento() override;
    void Uscita_campo(QWidget *w) override;
    void Scrivi_altri_campi(bool nuovo) override;

private:
    QLineEdit *m_mmcc = nullptr, *m_ssss = nullptr, *m_iva = nullptr, *m_status = nullptr;
    ui::DescLabel *m_conto = nullptr, *m_desc_iva = nullptr, *m_desc_status = nullptr;
};

extern TFM_GESARTVAR *FM_GESARTVAR;

} // namespace vorn
