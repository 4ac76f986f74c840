#pragma once
// " Documenti - Incassi" (list by collection date): the fully collected
// documents of the working year and up to seven earlier ones, ordered by
// collection date, optionally grouped by agent or customer, with the days
// to collection, the agent's merchandise and commission, and footers of
// sums, average days and the commission percentage as the ratio of the
// sums (per group too). Print and workbook export. Read only.

#include "finance/lista_incassi.h"

#include <memory>

class QComboBox;

namespace vorn {

class TFM_SSFATINC : public Lista_incassi
{
public:
    explicit TFM_SSFATINC(QWidget *owner);
    ~TFM_SSFATINC() override;

    void Azzera_variabili() override;
    void Esegui() override;
    bool TB_LISTAClick() override;

    QComboBox *CB_SELEZIONE = nullptr;

protected:
    bool formShow() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

extern TFM_SSFATINC *FM_SSFATINC;

// The commission percentage as the grid shows it ("12,35%", "10%", "" for 0).
QString Testo_percentuale(double x);

} // namespace vorn
