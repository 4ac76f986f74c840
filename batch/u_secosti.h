#pragma once
// The restores of the cost figures of articles and vehicle models: one
// button for each (TB_CONF articles, TB_CONFMEZ vehicle models, told apart
// by their Tag), the new figures worked out first, the count confirmed,
// then everything written together (lib/ripristini/ripristino_costi.h).

#include "batch/lavoro_base.h"

#include "lib/ripristini/ripristino_costi.h"

#include <memory>
#include <vector>

namespace vorn {

class Tabella;

class Lavoro_costi : public Lavoro_base
{
public:
    Lavoro_costi(QWidget *owner, Costo_ripristino costo);
    ~Lavoro_costi() override;

    void Lavoro(int tag) override;

    ui::ToolButton *TB_CONFMEZ = nullptr;

private:
    Costo_ripristino m_costo;
    std::vector<std::unique_ptr<Tabella>> m_tabelle;
};

// " Ordini Fornitori - Ripristino Costo Ordinato Articoli e Mezzi"
class TFM_SEORDFRICO : public Lavoro_costi
{
public:
    explicit TFM_SEORDFRICO(QWidget *owner) : Lavoro_costi(owner, Costo_ripristino::Ordinato) {}
};
// " Articoli / Mezzi - Ripristino Costo Ultimo e Precedente"
class TFM_SEARTRCU : public Lavoro_costi
{
public:
    explicit TFM_SEARTRCU(QWidget *owner) : Lavoro_costi(owner, Costo_ripristino::Ultimo) {}
};

extern TFM_SEORDFRICO *FM_SEORDFRICO;
extern TFM_SEARTRCU *FM_SEARTRCU;

} // namespace vorn
