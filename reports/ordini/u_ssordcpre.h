#pragma once
// " Ordini Clienti - Lista prelievo Articoli ": the picking list of the
// warehouse. For the customer orders of the selection, one line per article
// still to deliver and in stock, with the residual over all those orders,
// its location, stock and quantity on order, sorted by location. One
// grouped statement with its values bound, printed at once.

#include "reports/ordini/residui_clienti.h"

namespace vorn {

class TFM_SSORDCPRE : public Residui_clienti
{
public:
    explicit TFM_SSORDCPRE(QWidget *owner);
    ~TFM_SSORDCPRE() override;

    // The layout printed when "Ordini Clienti - Lista prelievo.RTM" is not in
    // the models area.
    static QByteArray Layout_interno();

protected:
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
};

extern TFM_SSORDCPRE *FM_SSORDCPRE;

} // namespace vorn
