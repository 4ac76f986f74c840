#pragma once
// " Agenti - Lista Insoluti/Rimesse Dirette da incassare": the agents'
// instalments of MATURATO still to collect, not yet accrued and not paid to
// the agent, either direct remittances or unpaid items, in a range of due
// dates; in a grid grouped by agent (F10) or printed at once (F9).

#include "reports/agenti/lista_agenti.h"

#include <memory>

namespace vorn {

class TFM_SSAGEIRI : public Lista_agenti
{
public:
    explicit TFM_SSAGEIRI(QWidget *owner);
    ~TFM_SSAGEIRI() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();

    QComboBox *CB_SCADENZE = nullptr;
    ui::DateEdit *ME_DATASCAINI = nullptr, *ME_DATASCAFIN = nullptr;

protected:
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Dopo_risultato() override;
};

extern TFM_SSAGEIRI *FM_SSAGEIRI;

} // namespace vorn
