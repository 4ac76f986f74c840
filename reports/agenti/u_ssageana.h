#pragma once
// " Agenti - Lista": a range of agents as their master-data list, printed
// at once, or with their commission, goods turnover and ordered goods of a
// year month by month (lib/provvigioni/valori_agenti.h) in a grid, printed
// and exported to Excel.

#include "selezioni/form_agenti.h"

#include <memory>

namespace vorn {

class TFM_SSAGEANA : public Form_agenti
{
public:
    explicit TFM_SSAGEANA(QWidget *owner);
    ~TFM_SSAGEANA() override;

    void Azzera_variabili() override;
    void Esegui() override;
    bool TB_PRINTClick();
    void TB_EXCELClick();
    void Image4DblClick() override;
    Tabella &Valori();

    QComboBox *CB_TIPOLISTA = nullptr;
    ui::AlignEdit *AE_ANNO = nullptr;
    ui::ToolButton *TB_PRINT = nullptr, *TB_EXCEL = nullptr;
    ui::WorkGrid *DBG_LIS = nullptr;
    QWidget *dxTS_LISTA = nullptr;

protected:
private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

extern TFM_SSAGEANA *FM_SSAGEANA;

} // namespace vorn
