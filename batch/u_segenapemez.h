#pragma once
// "Generazione Movimenti di Apertura Giacenze Mezzi": the vehicle frames in
// stock in the previous year's area carried into the current one as opening
// inventory movements (lib/ripristini/apertura_mezzi.h). The tables stay
// exclusive while the form is open.

#include "batch/apertura_base.h"

#include <memory>

namespace vorn {

class TFM_SEGENAPEMEZ : public Apertura_base
{
public:
    explicit TFM_SEGENAPEMEZ(QWidget *owner = nullptr);
    ~TFM_SEGENAPEMEZ() override;

    // The generation (TB_CONF, F10).
    void Lavoro(int tag) override;

private:
    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
};

extern TFM_SEGENAPEMEZ *FM_SEGENAPEMEZ;

} // namespace vorn
