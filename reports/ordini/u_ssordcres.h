#pragma once
// " Ordini Clienti - Residuo ": customer by customer and order by order,
// every customer order line not yet fully delivered, with its residual
// quantity and value, the item's stock figures and the customer's balance
// of account (this year's progressives and the previous year's netted);
// printed, the arrival mark of a line switched under its lock, and the
// committed tree of an article.

#include "reports/ordini/residui_clienti.h"

namespace vorn {

class TFM_SSORDCRES : public Residui_clienti
{
public:
    explicit TFM_SSORDCRES(QWidget *owner);
    ~TFM_SSORDCRES() override;

    ui::ComboBox *CB_SELEZIONE = nullptr;

    // The arrival mark of the line row i (its "A" cell): asked, then
    // written under the line's lock; the row shows the new mark.
    void Cambia_arrivato(const QModelIndex &i);

    // The layout printed when "Ordini Clienti - Residui.RTM" is not in the
    // models area.
    static QByteArray Layout_interno();

protected:
    bool Controlli() override;
    void Completa_riga(Tabella &lavoro, Tabella &testata, Tabella &riga) const override;
    std::vector<ui::GridColumn> Colonne_descrizione() const override;
    std::vector<ui::GridColumn> Colonne_proprie() const override;
    QString Campi_articolo() const override;
    bool Invio_riga(const QModelIndex &i) override;
    void Prepara_stampa(report::Report &r) override;

private:
    mutable int m_progressivo = 0;
};

extern TFM_SSORDCRES *FM_SSORDCRES;

} // namespace vorn
