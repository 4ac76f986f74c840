#pragma once
// " DDT - Ripristino stato DDT fatturati": invoiced transport documents put
// back to issued, for those chosen by date, number, causal, sigla and
// customer.

#include "batch/ripristino_stato_base.h"

class QLabel;

namespace vorn {

class TFM_SEDDTRPS : public Ripristino_stato_base
{
public:
    explicit TFM_SEDDTRPS(QWidget *owner);
    void Azzera_variabili() override;
    void Lavoro(int tag) override;

    ui::AlignEdit *AE_CODCAUSA = nullptr, *AE_MMCC = nullptr, *AE_SSSS = nullptr;
};

extern TFM_SEDDTRPS *FM_SEDDTRPS;

} // namespace vorn
