#pragma once
// " Distinta Base - % Peso Materie prime in Formula": for each selected
// component, every formula using it and its share of the formula's total
// quantity; " Distinta Base - Tempi medi di consegna": the average delivery
// time kept on each article's production data. Both by article or grouped
// by the usual supplier.

#include "production/report_distinta.h"

namespace vorn {

class TFM_SSDBPMP : public Report_distinta
{
public:
    explicit TFM_SSDBPMP(QWidget *owner);
    QComboBox *CB_TIPOLISTA = nullptr; // "Articolo", "Fornitore"

protected:
    bool Istruzione(QString &sql, Parametri_sql &p, QString &errore) override;
    int Tag() const override;
};

class TFM_SSDBTMC : public Report_distinta
{
public:
    explicit TFM_SSDBTMC(QWidget *owner);
    QComboBox *CB_TIPOLISTA = nullptr; // "Articolo", "Fornitore"

protected:
    bool Istruzione(QString &sql, Parametri_sql &p, QString &errore) override;
    int Tag() const override;
};

inline TFM_SSDBPMP *FM_SSDBPMP = nullptr;
inline TFM_SSDBTMC *FM_SSDBTMC = nullptr;

} // namespace vorn
