#pragma once
// " Ordini Clienti - Analisi Ricavi e Costi": the customer orders of a
// period, of one customer when chosen, valued line by line (revenue, cost
// by the chosen rule, commission, margin) and printed in the summaries
// chosen under "SELEZIONE REPORT"; the articles and frames found without a
// cost offered in a grid before running the period again.

#include "platform/ui/widgets_fwd.h"
#include "statistics/analisi/analisi_costi.h"

#include <QDate>

#include <array>

namespace vorn {

class TFM_SSORDCANA : public Analisi_costi
{
public:
    explicit TFM_SSORDCANA(QWidget *owner);
    ~TFM_SSORDCANA() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();

    ui::ComboBox *CB_COSTOLAV = nullptr;
    std::array<ui::CheckBox *, 14> CZ_V{}; // CZ_V1 .. CZ_V11, CZ_V13 (0 and 12 unused)

protected:
    bool Controlli() override;
    Esito Elabora(Avanzamento *avanzamento) override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Prepara_stampa(report::Report &r) override;
    QWidget *Primo_campo() const override;

private:
    QDate m_inizio, m_fine;
};

extern TFM_SSORDCANA *FM_SSORDCANA;

} // namespace vorn
