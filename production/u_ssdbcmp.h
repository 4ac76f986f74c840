#pragma once
// " Distinta Base - Costi Materie Prime": the raw-material cost of one unit
// of each product with a net weight, on four cost bases.

#include "production/report_distinta.h"

namespace vorn {

class TFM_SSDBCMP : public Report_distinta
{
public:
    explicit TFM_SSDBCMP(QWidget *owner);

protected:
    bool Istruzione(QString &sql, Parametri_sql &p, QString &errore) override;
};

inline TFM_SSDBCMP *FM_SSDBCMP = nullptr;

} // namespace vorn
