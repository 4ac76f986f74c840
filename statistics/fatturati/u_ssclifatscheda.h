#pragma once
// " Fatturato - Scheda Cliente": one page per selected customer with his
// master data and, for the year of the period and the five before it, the
// turnover of each month, the year's total and its monthly average. The
// documents of the six windows are grouped once by customer, year and
// month; the result goes straight to the print and the form clears.

#include "platform/ui/widgets_fwd.h"
#include "statistics/comune/statistica_base.h"

#include <functional>
#include <memory>

namespace vorn {

class Filtri_conti;

class TFM_SSCLIFATSCHEDA : public Statistica_base
{
public:
    explicit TFM_SSCLIFATSCHEDA(QWidget *owner);
    ~TFM_SSCLIFATSCHEDA() override;

    void Azzera_variabili() override;

    // The cards of the last run (one row per customer), before the clearing.
    const SqlRowSet &Schede() const;

    ui::ComboBox *CB_DOC = nullptr, *CB_MERCE = nullptr;
    QLineEdit *ED_CODISO = nullptr, *ED_STATUS = nullptr, *ED_GRUPPO = nullptr, *AE_COD_REG = nullptr,
              *AE_COD_AGE = nullptr, *ED_CATEGORIA = nullptr, *AE_COD_ZON = nullptr, *ED_PROV = nullptr;
    ui::CodeEdit *ED_DACAP = nullptr, *ED_ACAP = nullptr;

protected:
    bool Apri_tabelle() override;
    QWidget *Primo_campo() const override;
    bool Controlli() override;
    bool Catena(std::vector<Passo_statistica> &passi) override;
    bool Interroga() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    int Tag() const override { return Anno_elaborazione; }
    void Prepara_stampa(report::Report &r) override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;

private:
    struct Dati;
    std::unique_ptr<Dati> d;
    std::unique_ptr<Filtri_conti> m_filtri;
};

extern TFM_SSCLIFATSCHEDA *FM_SSCLIFATSCHEDA;

// The cards of the monthly sums (rows: RAG_SOC, SSSS, MMCC, ROWID by
// customer, then year and month): MMCC, SSSS, RAG_SOC, ROWID, IMPFATn_m
// (n = 1 the year anno .. 6 the year anno - 5), IMPFATn and MED_n = IMPFATn
// / 12; each month rounded to the cent; a customer whose six totals are 0
// is left out. fase hears 2 (the months by customer), 3 (the totals and
// averages) and 4 (the cards kept) as each begins.
SqlRowSet Schede_fatturato(const SqlRowSet &mensili, int anno, const std::function<void(int fase)> &fase = {});

} // namespace vorn
