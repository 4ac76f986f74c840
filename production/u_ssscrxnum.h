#pragma once
// TFM_SSSCRXNUM: " Schede Riempimento - Lista per Numero". The filling
// sheets within a range of dates and numbers, of one sigla and one batch
// when given, in number order: shown in a grid (F10) or printed (F9,
// "Riepilogativa" or "Dettagliata", the report's tag).

#include "lib/interfaccia/stampa_selezione.h"
#include "production/schede_numero.h"

#include <memory>

namespace vorn {

namespace ui {
class AlignEdit;
class ComboBox;
class DataGrid;
class DateEdit;
class ToolButton;
} // namespace ui

class TFM_SSSCRXNUM : public Stampa_selezione, public Campi_schede
{
public:
    explicit TFM_SSSCRXNUM(QWidget *owner = nullptr);
    ~TFM_SSSCRXNUM() override;

    ui::AlignEdit *AE_NUMPAR = nullptr;
    ui::ComboBox *CB_TIPOLISTA = nullptr;
    ui::DataGrid *DBG_LIS = nullptr;

    bool Conferma() override { return TB_ELABORAClick(false); }
    bool TB_ELABORAClick(bool stampa);
    void Pulizia() override;
    void TB_PRINTClick();

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void exitEdit(QWidget *w) override;

private:
    bool Esegui_stampa();
    struct Stato;
    std::unique_ptr<Stato> m;
};

inline TFM_SSSCRXNUM *FM_SSSCRXNUM = nullptr;

} // namespace vorn
