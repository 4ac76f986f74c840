#pragma once
// " Mezzi - Variazione Codici IVA": one sales VAT code replaced by another
// on the vehicle models of the selection and on their frames, with the
// VAT-inclusive price recomputed from the net one or the other way round at
// the new code's rate; each record written as the walk reaches it, under
// its own record lock and in its own posting bracket.

#include "batch/lavoro_articoli.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

class QLabel;

namespace vorn {

class TFM_SEMEZVCI : public Lavoro_articoli
{
public:
    explicit TFM_SEMEZVCI(QWidget *owner);
    ~TFM_SEMEZVCI() override;

    void Lavoro(int tag) override;
    void Azzera_variabili() override;

    ui::CodeEdit *ED_ALQOLD = nullptr, *ED_ALQNEW = nullptr;
    ui::LookupButton *BTR_ALQOLD = nullptr, *BTR_ALQNEW = nullptr;
    QLabel *LB_D_ALQOLD = nullptr, *LB_D_ALQNEW = nullptr;

protected:
    std::vector<Tabella *> Tabelle() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;

private:
    void Cerca(bool nuovo, bool lista);
    std::unique_ptr<Tabella> m_telai, m_iva;
    QString m_vecchio, m_nuovo; // the validated codes
    double m_aliquota = 0;      // rate of the new code
};

extern TFM_SEMEZVCI *FM_SEMEZVCI;

} // namespace vorn
