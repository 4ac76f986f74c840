#pragma once
// " Ordini Clienti - Preparazione Residui ": the warehouse's preparation
// sheets. Customer by customer and order by order, every article line still
// to deliver, with the article's location, stock and notes, the customer's
// balance of account and, at the foot of each order, the boxes the picker
// fills in by hand; printed at once.

#include "reports/ordini/residui_clienti.h"

namespace vorn {

class TFM_SSORDCRESUB : public Residui_clienti
{
public:
    explicit TFM_SSORDCRESUB(QWidget *owner);
    ~TFM_SSORDCRESUB() override;

    // The layout printed when "Ordini Clienti - Residui con Ubicazione.RTM"
    // is not in the models area.
    static QByteArray Layout_interno();

protected:
    bool formShow() override;
    bool Sigla_ok(const QString &sigla, Tabella &testata) const override;
    bool Riga_ok(Tabella &testata, Tabella &riga) const override;
    void Completa_riga(Tabella &lavoro, Tabella &testata, Tabella &riga) const override;
    QString Campi_articolo() const override;

private:
    std::unique_ptr<Tabella> m_catalogo_propri, m_artnote, m_zone;
};

extern TFM_SSORDCRESUB *FM_SSORDCRESUB;

} // namespace vorn
