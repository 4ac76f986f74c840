#pragma once
// " Distinta Base - % Peso Materie prime in Formula": for each selected
// component, every formula using it and its share of the formula's total
// quantity, by article or grouped by the usual supplier.

#include "production/report_distinta.h"

namespace vorn {

class TFM_SSDBPMP : public Report_distinta_fornitore
{
public:
    explicit TFM_SSDBPMP(QWidget *owner);

protected:
    bool Istruzione(QString &sql, Parametri_sql &p, QString &errore) override;
};

inline TFM_SSDBPMP *FM_SSDBPMP = nullptr;

} // namespace vorn
