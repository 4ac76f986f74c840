#pragma once
// " Clienti - Statistica % Peso su Fatturato": the turnover of a period per
// group of customers with each row's share of its level groups and of the
// grand total, the cost and the margins, ordered by turnover or by margin;
// the grouped grid, the print and the workbook with the customer's contact
// column.

#include "statistics/fatturati/lista_clienti_fatturato.h"

namespace vorn {

class TFM_SSCLIFATPESO : public Lista_clienti_fatturato
{
public:
    explicit TFM_SSCLIFATPESO(QWidget *owner);
    ~TFM_SSCLIFATPESO() override;

    Piano_statistica Piano_cartella() const override;

    // The grand totals of the last run: the turnover, the lines without
    // cost and the margin (rounded half up).
    double Totale_fatturato = 0;
    int Totale_senza_costo = 0;
    double Margine_totale = 0;

protected:
    bool Controlli() override;
    bool Catena(std::vector<Passo_statistica> &passi) override;
    void Dopo_caricamento() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override { return Anno_elaborazione; }
};

extern TFM_SSCLIFATPESO *FM_SSCLIFATPESO;

} // namespace vorn
