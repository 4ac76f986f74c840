#pragma once
// " Clienti - Fatturato a confronto con anno precedente": the turnover of a
// period per group of customers against the previous year, with the cost
// of the goods sold, the margins and the deviations; the grouped grid, the
// print (with or without costs) and the workbook.

#include "statistics/fatturati/lista_clienti_fatturato.h"

namespace vorn {

class TFM_SSCLIFATCONFRONTO : public Lista_clienti_fatturato
{
public:
    explicit TFM_SSCLIFATCONFRONTO(QWidget *owner);
    ~TFM_SSCLIFATCONFRONTO() override;

    Piano_statistica Piano_cartella() const override;

protected:
    bool Controlli() override;
    bool Catena(std::vector<Passo_statistica> &passi) override;
    void Dopo_caricamento() override;
    int Tag() const override { return Anno_elaborazione; }
};

extern TFM_SSCLIFATCONFRONTO *FM_SSCLIFATCONFRONTO;

} // namespace vorn
