#pragma once
// TFM_SSSCRXNUM: " Schede Riempimento - Lista per Numero". The filling
// sheets within a range of dates and numbers, of one sigla and one batch
// when given, printed in number order ("Riepilogativa" or "Dettagliata",
// the report's tag).

#include "lib/interfaccia/stampa_selezione.h"

namespace vorn {

namespace ui {
class AlignEdit;
class ComboBox;
class DateEdit;
} // namespace ui

class TFM_SSSCRXNUM : public Stampa_selezione
{
public:
    explicit TFM_SSSCRXNUM(QWidget *owner = nullptr);
    ~TFM_SSSCRXNUM() override;

    ui::DateEdit *ME_DATAELAB = nullptr, *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr, *AE_NUMPAR = nullptr;
    class QLineEdit *ED_SIGLA = nullptr;
    ui::ComboBox *CB_TIPOLISTA = nullptr;

    bool Conferma() override;
    void Pulizia() override;

protected:
    bool formShow() override;
};

inline TFM_SSSCRXNUM *FM_SSSCRXNUM = nullptr;

} // namespace vorn
