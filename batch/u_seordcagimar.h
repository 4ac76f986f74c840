#pragma once
// " Ordini Clienti - Ripristino Impegnato Articoli": the committed quantity
// of the articles rebuilt from the open customer-order lines (" RIPRISTINA")
// or zeroed (" AZZERA").

#include "batch/lavoro_base.h"

namespace vorn {

class TFM_SEORDCAGIMAR : public Lavoro_base
{
public:
    explicit TFM_SEORDCAGIMAR(QWidget *owner);
    ~TFM_SEORDCAGIMAR() override;

    // Tag 1 restores, any other zeroes.
    void Lavoro(int tag) override;

    ui::ToolButton *TB_AGGIORNA = nullptr, *TB_AZZERA = nullptr;
};

extern TFM_SEORDCAGIMAR *FM_SEORDCAGIMAR;

} // namespace vorn
