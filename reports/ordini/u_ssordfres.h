#pragma once
// " Ordini Fornitori - Residuo ": supplier by supplier and order by order,
// every supplier order line not yet fully received, with its residual
// quantity and value, the item's stock figures, the line's note and planned
// delivery date and the order's effective delivery date; printed, exported,
// and the ordered tree of an article.

#include "reports/ordini/residui_base.h"

namespace vorn {

class TFM_SSORDFRES : public Residui_base
{
public:
    explicit TFM_SSORDFRES(QWidget *owner);
    ~TFM_SSORDFRES() override;

    ui::DateEdit *ME_DATACONINI = nullptr, *ME_DATACONFIN = nullptr;
    ui::DateEdit *ME_DATAEFFINI = nullptr, *ME_DATAEFFFIN = nullptr;

    // The layout printed when "Ordini Fornitori - Residui.RTM" is not in the
    // models area.
    static QByteArray Layout_interno();

protected:
    void Campi_propri() override;
    bool Ordine_ok(Tabella &testata) const override;
    bool Riga_ok(Tabella &testata, Tabella &riga) const override;
    void Completa_riga(Tabella &lavoro, Tabella &testata, Tabella &riga) const override;
    QString Testo_date_proprie() const override;
    std::vector<ui::GridColumn> Colonne_proprie() const override;
    QString Campi_partner() const override;
    QString Campi_ordine() const override;
};

extern TFM_SSORDFRES *FM_SSORDFRES;

} // namespace vorn
