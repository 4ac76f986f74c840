#pragma once
// Agents (AGENTI): record-number codes, commission band and rates, the
// password stored in protected form and typed masked.

#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

class TFM_GESAGE : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESAGE(QWidget *owner = nullptr);
    QLineEdit *AE_MMCC = nullptr, *AE_SSSS = nullptr, *ED_PSWAGE = nullptr;
    ui::DescLabel *LB_D_MCSS = nullptr;

protected:
    QWidget *Fuoco_caricamento() const override;
    void Dopo_caricamento() override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto(QWidget *w, QKeyEvent *e) override;

private:
    std::vector<QWidget *> m_provvigioni;
};

extern TFM_GESAGE *FM_GESAGE;

// The agent's password in clear, from the protected form of AGENTI.PSWAGE
// (a value written before the protected form is taken as it stands).
QString Password_agente(Tabella &agenti);

} // namespace vorn
