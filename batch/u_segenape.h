#pragma once
// " Generazione Movimenti di Apertura Giacenze Articoli": the previous
// year's stock of every article carried into the current area as opening
// inventory movements (lib/ripristini/apertura_giacenze.h), or, from the
// icon before "Area prelevamento", only the previous year's sold quantity.
// The tables stay exclusive while the form is open.

#include "batch/apertura_base.h"

#include <memory>

namespace vorn {

class TFM_SEGENAPE : public Apertura_base
{
public:
    explicit TFM_SEGENAPE(QWidget *owner = nullptr);
    ~TFM_SEGENAPE() override;

    // The progress bar hidden while idle.
    void Azzera_variabili() override;
    // The generation (TB_CONF, F10).
    void Lavoro(int tag) override;
    // The sold-quantity carry-over.
    void JvImageSquare1Click();

    ui::ToolButton *JvImageSquare1 = nullptr;

private:
    struct Tabelle;
    bool Area_valida(bool depositi);
    std::unique_ptr<Tabelle> m_t;
};

extern TFM_SEGENAPE *FM_SEGENAPE;

} // namespace vorn
