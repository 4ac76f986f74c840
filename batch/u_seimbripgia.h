#pragma once
// " Imballi - Ripristino giacenze Imballi e Imballi Clienti": the packaging
// stock and the customers' packaging balances rebuilt from the packaging
// movement lines, or zeroed.

#include "batch/lavoro_base.h"

namespace vorn {

class TFM_SEIMBRIPGIA : public Lavoro_base
{
public:
    explicit TFM_SEIMBRIPGIA(QWidget *owner);
    // Tag 0 rebuilds, Tag 1 zeroes.
    void Lavoro(int tag) override;

    ui::ToolButton *TB_AZZERA = nullptr;
};

extern TFM_SEIMBRIPGIA *FM_SEIMBRIPGIA;

} // namespace vorn
