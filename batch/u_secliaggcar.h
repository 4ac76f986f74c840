#pragma once
// " Clienti - Ripristino Card": the used and residual totals of the
// customers' fidelity cards rebuilt over every working year, or zeroed.

#include "batch/lavoro_base.h"

#include <memory>

namespace vorn {

class TFM_SECLIAGGCAR : public Lavoro_base
{
public:
    explicit TFM_SECLIAGGCAR(QWidget *owner);
    ~TFM_SECLIAGGCAR() override;
    // Tag 0 rebuilds, Tag 1 zeroes.
    void Lavoro(int tag) override;

    ui::ToolButton *TB_RIP = nullptr, *TB_AZZ = nullptr;

private:
    std::unique_ptr<Tabella> m_areedit; // opened at show: the form needs the years
};

extern TFM_SECLIAGGCAR *FM_SECLIAGGCAR;

} // namespace vorn
