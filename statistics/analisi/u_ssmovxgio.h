#pragma once
// " Riepilogo Giornaliero": the daily summary of invoices, receipts, retail
// sales, transport documents and customer orders over a window of dates of
// the working year, printed in five sections (one per kind with documents).

#include "platform/ui/widgets_fwd.h"
#include "statistics/comune/analisi_base.h"

#include <QDate>

namespace vorn {

class TFM_SSMOVXGIO : public Analisi_base
{
public:
    explicit TFM_SSMOVXGIO(QWidget *owner);
    ~TFM_SSMOVXGIO() override;

    void Azzera_variabili() override;
    // The layout printed when the models area has no template.
    static QByteArray Layout_interno();

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;

protected:
    bool Controlli() override;
    Esito Elabora(Avanzamento *avanzamento) override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Prepara_stampa(report::Report &r) override;
    QWidget *Primo_campo() const override;

private:
    QDate m_inizio, m_fine;
    QString m_periodo;
};

extern TFM_SSMOVXGIO *FM_SSMOVXGIO;

} // namespace vorn
