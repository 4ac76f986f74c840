#pragma once
// "Mezzi - Variazione Listino": one price or cost of the vehicle models of
// the selection varied at once (an amount, a percentage of a kind, rounded
// to the chosen decimals), the other price recomputed at the model's rate;
// computed first, then written all together or not at all.

#include "batch/lavoro_articoli.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

class QComboBox;

namespace vorn {

class TFM_SEMEZVLI : public Lavoro_articoli
{
public:
    explicit TFM_SEMEZVLI(QWidget *owner);
    ~TFM_SEMEZVLI() override;

    void Lavoro(int tag) override;
    void Azzera_variabili() override;

    QComboBox *CB_AGGIORNA1 = nullptr, *CB_LISTINO1 = nullptr, *CB_TIPORIC1 = nullptr, *CB_DECIMALI1 = nullptr,
              *CB_ARROTONDA1 = nullptr;
    ui::AlignEdit *AE_LISTINO1 = nullptr, *AE_RICARICO1 = nullptr;

protected:
    std::vector<Tabella *> Tabelle() override;

private:
    void CB_AGGIORNAChange();
    std::unique_ptr<Tabella> m_iva;
};

extern TFM_SEMEZVLI *FM_SEMEZVLI;

} // namespace vorn
