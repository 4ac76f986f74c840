#pragma once
// " DDT - Ripristino stato DDT fatturati": invoiced transport documents put
// back to issued, for those chosen by date, number, causal, sigla and
// customer. The range proposed is the archive's; causal and customer are
// looked up on leaving their fields.

#include "batch/ripristino_stato_base.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

namespace vorn {

class Tabella;

class TFM_SEDDTRPS : public Ripristino_stato_base
{
public:
    explicit TFM_SEDDTRPS(QWidget *owner);
    ~TFM_SEDDTRPS() override;
    void Azzera_variabili() override;
    void Lavoro(int tag) override;
    void BTR_CAUSALEClick();
    void BTR_CLIENTEClick();

    ui::AlignEdit *AE_CODCAUSA = nullptr, *AE_MMCC = nullptr, *AE_SSSS = nullptr;
    ui::LookupButton *BTR_CAUSALE = nullptr, *BTR_CLIENTE = nullptr;
    ui::DescLabel *LB_D_CAUSALE = nullptr, *LB_D_CLIENTE = nullptr;

protected:
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    std::unique_ptr<Tabella> m_bolle, m_causamag, m_clienti;
    int m_causale = 0, m_mmcc = 0, m_ssss = 0;
    bool m_azzeramento = false;
};

extern TFM_SEDDTRPS *FM_SEDDTRPS;

} // namespace vorn
