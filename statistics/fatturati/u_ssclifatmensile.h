#pragma once
// " Clienti - Fatturato su base Mensile": the turnover of a period of the
// working year per group of customers over its twelve months, beside the
// previous working year (whole, same period, month by month) and the
// customers' totals of the two years before from CLSTOFAT, with the new and
// lost customers in the workbook; the grouped grid, the print and the
// workbook.

#include "statistics/comune/grafico_statistica.h"
#include "statistics/fatturati/lista_clienti_fatturato.h"

#include <array>
#include <utility>

namespace vorn {

class TFM_SSCLIFATMENSILE : public Lista_clienti_fatturato
{
public:
    explicit TFM_SSCLIFATMENSILE(QWidget *owner);
    ~TFM_SSCLIFATMENSILE() override;

    Piano_statistica Piano_cartella() const override;

    // The month slots of the run and their totals (current, previous year)
    // for the chart of the print.
    std::array<Mese_esercizio, 12> Mesi{};
    std::array<std::pair<double, double>, 12> Totali_mesi{};
    bool Con_precedente = false;
    // The chart's two series: this year's months and the previous year's,
    // labelled gennaio .. dicembre.
    std::vector<Serie_grafico> Serie_mesi();

protected:
    bool Controlli() override;
    bool Catena(std::vector<Passo_statistica> &passi) override;
    void Dopo_caricamento() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Prepara_stampa(report::Report &r) override;
    // The year before the working year (the template's previous year).
    int Tag() const override { return m_anno_lavoro - 1; }

private:
    int m_anno_lavoro = 0; // the working year of the run
};

extern TFM_SSCLIFATMENSILE *FM_SSCLIFATMENSILE;

} // namespace vorn
