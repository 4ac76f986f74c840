#pragma once
// "Articoli - Variazione % Sconto / Provvigione Listini": the discount or
// the commission percentage of up to seven price lists of the articles of
// the selection set, copied or varied at once; computed first, then written
// all together or not at all.

#include "batch/lavoro_articoli.h"
#include "platform/ui/widgets_fwd.h"

#include <array>
#include <memory>

class QComboBox;

namespace vorn {

class TFM_SEARTVSL : public Lavoro_articoli
{
public:
    explicit TFM_SEARTVSL(QWidget *owner);
    ~TFM_SEARTVSL() override;

    void Lavoro(int tag) override;
    void Azzera_variabili() override;
    void CB_AGGIORNAChange(int riga);

    static constexpr int kRighe = 7;
    QComboBox *CB_TIPO = nullptr;
    std::array<QComboBox *, kRighe> CB_AGGIORNA{}, CB_LISTINO{}, CB_DECIMALI{}, CB_ARROTONDA{};
    std::array<ui::AlignEdit *, kRighe> AE_NUOVO{}, AE_LISTINO{}, AE_RICARICO{};

protected:
    std::vector<Tabella *> Tabelle() override;

private:
    std::unique_ptr<Tabella> m_listini;
};

extern TFM_SEARTVSL *FM_SEARTVSL;

} // namespace vorn
