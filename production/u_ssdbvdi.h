#pragma once
// " Distinta Base - Verifica Disponibilità": how many units of each product
// the stock of its direct components allows.

#include "production/report_distinta.h"

namespace vorn {

class TFM_SSDBVDI : public Report_distinta
{
public:
    explicit TFM_SSDBVDI(QWidget *owner);
    QComboBox *CB_TIPOLISTA = nullptr; // "Solo disponibili", "Tutti"

protected:
    bool Istruzione(QString &sql, Parametri_sql &p, QString &errore) override;
    QString Coda_intestazione() const override;
};

inline TFM_SSDBVDI *FM_SSDBVDI = nullptr;

} // namespace vorn
