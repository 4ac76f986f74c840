#pragma once
// " Documenti - Incassi - Ripristino Saldo": the balance register FATEST
// made again from the invoice headers of one working year ("Anno") or of
// all of them (Ripristina_saldi). Enabled by the option FATEST = 1.

#include "selezioni/form_selezione.h"

namespace vorn {

class TFM_SERIPFATEST : public Form_selezione
{
public:
    explicit TFM_SERIPFATEST(QWidget *owner);
    ~TFM_SERIPFATEST() override;

    void Azzera_variabili() override;
    // F10: the question and the rebuild; the rows written, -1 when none ran.
    void Esegui() override;
    int Righe_scritte() const { return m_scritte; }

    ui::AlignEdit *AE_ANNO = nullptr;
    QProgressBar *ProgressBar = nullptr; // shown while a run goes

protected:
    bool formShow() override;

private:
    bool m_abilitato = false;
    int m_scritte = -1;
};

extern TFM_SERIPFATEST *FM_SERIPFATEST;

} // namespace vorn
