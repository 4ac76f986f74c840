#pragma once
// TFM_SSSCPXNUM: " Schede Produzione - Lista per Numero". The production
// sheets within a range of dates and numbers, of one sigla and one product
// when given, in one of seven states, printed by number, product code or
// product description (the order is the report's tag).

#include "lib/interfaccia/stampa_selezione.h"

namespace vorn {

namespace ui {
class AlignEdit;
class ComboBox;
class DateEdit;
} // namespace ui

class TFM_SSSCPXNUM : public Stampa_selezione
{
public:
    explicit TFM_SSSCPXNUM(QWidget *owner = nullptr);
    ~TFM_SSSCPXNUM() override;

    ui::DateEdit *ME_DATAELAB = nullptr, *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr;
    class QLineEdit *ED_SIGLA = nullptr, *ED_ARTICOLO = nullptr;
    ui::ComboBox *CB_TIPOLISTA = nullptr, *CB_SELEZIONE = nullptr, *CB_ORDINE = nullptr;

    bool Conferma() override;
    void Pulizia() override;

protected:
    bool formShow() override;
};

inline TFM_SSSCPXNUM *FM_SSSCPXNUM = nullptr;

} // namespace vorn
