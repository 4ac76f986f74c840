#pragma once
// " Distinta Base - Lista": each selected product with its direct
// components, their stock figures, cost, price after VAT removal and
// margin, the totals of the product and, on request, the quantity sold over
// the last five working years; built in _ARTXCOM, shown grouped by product
// and printed.

#include "production/report_distinta.h"

#include <memory>

class QTreeWidget;

namespace vorn {

class Tabella;

class TFM_SSDBLIS : public Report_distinta
{
public:
    explicit TFM_SSDBLIS(QWidget *owner);
    ~TFM_SSDBLIS() override;

    bool Conferma() override;
    void Pulizia() override;
    bool TB_PRINTClick();

    QComboBox *CB_LISTINO = nullptr, *CB_COSTO = nullptr, *CB_QTA = nullptr;
    QTreeWidget *DBG_ART = nullptr;
    Tabella &Lista() { return *m_lista; }

protected:
    bool formShow() override;
    bool Istruzione(QString &sql, Parametri_sql &p, QString &errore) override;

private:
    bool Crea_lista();
    void Apri_anni();
    void Mostra_lista();

    std::unique_ptr<Tabella> m_lista;
    std::vector<std::unique_ptr<Tabella>> m_fatture, m_movimenti;
    bool m_iva_inclusa = false;
};

inline TFM_SSDBLIS *FM_SSDBLIS = nullptr;

} // namespace vorn
