#pragma once
// " Documenti - Incassi" (list by collection date): the fully collected
// documents of the working year and up to seven earlier ones, ordered by
// collection date, optionally grouped by agent or customer, with the days
// to collection, the agent's merchandise and commission, and footers of
// sums, average days and the commission percentage as the ratio of the
// sums (per group too). Print and workbook export. Read only.

#include "reports/comune/form_selezione.h"

#include <memory>

class QComboBox;

namespace vorn {

class Lista_selezione;

class TFM_SSFATINC : public Form_selezione
{
public:
    explicit TFM_SSFATINC(QWidget *owner);
    ~TFM_SSFATINC() override;

    void Azzera_variabili() override;
    void Esegui() override;
    bool TB_LISTAClick();
    void TB_EXCELClick();
    // The designer on the template; the form is cleared after it.
    void JvImageSquare1Click();

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    QComboBox *CB_SELEZIONE = nullptr;
    ui::ToolButton *TB_LISTA = nullptr, *TB_EXCEL = nullptr, *JvImageSquare1 = nullptr;
    QWidget *dxTS_LISTA = nullptr;
    Lista_selezione &Lista();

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
