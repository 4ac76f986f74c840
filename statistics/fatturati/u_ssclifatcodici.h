#pragma once
// " Clienti - Fatturato per Tipologia dei Codici di Magazzino": the current
// area's turnover per group of customers split into articles, vehicles,
// miscellaneous goods and charges, with the cost and the margins of
// articles and vehicles; the grouped grid, the print and the workbook.

#include "statistics/fatturati/lista_clienti_fatturato.h"

namespace vorn {

class TFM_SSCLIFATCODICI : public Lista_clienti_fatturato
{
public:
    explicit TFM_SSCLIFATCODICI(QWidget *owner);
    ~TFM_SSCLIFATCODICI() override;

    Piano_statistica Piano_cartella() const override;

protected:
    bool Controlli() override;
    bool Catena(std::vector<Passo_statistica> &passi) override;
    int Tag() const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
};

extern TFM_SSCLIFATCODICI *FM_SSCLIFATCODICI;

} // namespace vorn
