#pragma once
// " Analisi Acquisti e Vendite": sales and purchases of a period of the
// working year valued and summed, printed in the summaries chosen under
// "SELEZIONE REPORT"; the articles and frames found without a cost offered
// in a grid, their costs written back to the master data, before running
// the period again.

#include "platform/ui/widgets_fwd.h"
#include "statistics/analisi/analisi_costi.h"

#include <QDate>

#include <array>
#include <memory>

namespace vorn {

class TFM_SSANALISI : public Analisi_costi
{
public:
    explicit TFM_SSANALISI(QWidget *owner);
    ~TFM_SSANALISI() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();
    void BTR_COMMESSAClick();
    // The job-cost movements were found at show.
    bool Costi_commessa_disponibili() const;

    ui::ComboBox *CB_SELDATA = nullptr;
    ui::AlignEdit *AE_COMMESSA = nullptr;
    ui::LookupButton *BTR_COMMESSA = nullptr;
    ui::DescLabel *LB_D_COMMESSA = nullptr;
    std::array<ui::CheckBox *, 15> RB_V{}; // RB_V1 .. RB_V14 (index 0 unused)
    std::array<ui::CheckBox *, 14> RB_A{}; // RB_A1, RB_A3 .. RB_A13 (0 and 2 unused)

protected:
    bool formShow() override;
    bool Controlli() override;
    Esito Elabora(Avanzamento *avanzamento) override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Prepara_stampa(report::Report &r) override;
    QWidget *Primo_campo() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    QString Pipeline_di(const QString &tabella) const override;

private:
    std::unique_ptr<Tabella> m_commesse;
    QDate m_inizio, m_fine;
    bool m_ricalcolo = false;
};

extern TFM_SSANALISI *FM_SSANALISI;

} // namespace vorn
