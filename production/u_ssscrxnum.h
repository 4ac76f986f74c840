#pragma once
// TFM_SSSCRXNUM: " Schede Riempimento - Lista per Numero". The filling
// sheets within a range of dates and numbers, of one sigla and one batch
// when given, in number order: shown in a grid (F10) or printed (F9,
// "Riepilogativa" or "Dettagliata", the report's tag).

#include "platform/ui/widgets_fwd.h"
#include "production/schede_numero.h"

#include <memory>

namespace vorn {

class TFM_SSSCRXNUM : public Lista_schede_numero
{
public:
    explicit TFM_SSSCRXNUM(QWidget *owner = nullptr);
    ~TFM_SSSCRXNUM() override;

    ui::AlignEdit *AE_NUMPAR = nullptr;
    ui::ComboBox *CB_TIPOLISTA = nullptr;
    ui::DataGrid *DBG_LIS = nullptr;

    bool TB_ELABORAClick(bool stampa) override;
    void Pulizia() override;
    void TB_PRINTClick() override;

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    bool Esegui_stampa() override;
    struct Stato;
    std::unique_ptr<Stato> m;
};

inline TFM_SSSCRXNUM *FM_SSSCRXNUM = nullptr;

} // namespace vorn
