#pragma once
// " Distinta Base - Tempi medi di consegna": the average delivery time kept
// on each article's production data with its last, ordered and previous
// cost, by article or grouped by the usual supplier.

#include "production/report_distinta.h"

namespace vorn {

class TFM_SSDBTMC : public Report_distinta_fornitore
{
public:
    explicit TFM_SSDBTMC(QWidget *owner);

protected:
    bool Istruzione(QString &sql, Parametri_sql &p, QString &errore) override;
};

inline TFM_SSDBTMC *FM_SSDBTMC = nullptr;

} // namespace vorn
