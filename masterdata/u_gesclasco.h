#pragma once
// Discount classes (TAB_CLS): six purchase discounts and three sales
// discounts for each of the thirty price lists, with their equivalents.

#include "masterdata/anagrafica_base.h"

#include <array>

namespace vorn {

class TFM_GESCLASCO : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESCLASCO(QWidget *owner = nullptr);

    // Shows every equivalent discount from the edits.
    void scontitotali();

protected:
    void Scrivi_altri_campi(bool nuovo) override;
    void Dopo_caricamento() override;
    void Dopo_azzeramento() override;
    void Uscita_campo(QWidget *w) override;
    bool Eliminazione_ammessa() override;

private:
    std::vector<QLineEdit *> m_acquisto;
    QLineEdit *m_medio = nullptr;
    std::vector<std::array<QLineEdit *, 4>> m_listini;
};

extern TFM_GESCLASCO *FM_GESCLASCO;

} // namespace vorn
