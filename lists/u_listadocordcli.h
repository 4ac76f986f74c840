#pragma once
// TFM_LISTADOCORDCLI (" Ordini Clienti"): the document list of the customer
// orders ORDCLI, with the lines ORDMOVC and their notes ORDNOTC in the
// detail.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTADOCORDCLI : public Lista_documenti_base
{
public:
    explicit TFM_LISTADOCORDCLI(QWidget *owner = nullptr);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    std::vector<ui::GridColumn> Colonne_dettaglio() const override;
    std::vector<ui::GridBand> Bande_dettaglio() const override;
    QVariant Valore_dettaglio(const QString &campo, Tabella &righe) const override;
};

extern TFM_LISTADOCORDCLI *FM_LISTADOCORDCLI;
int Mostra_lista_ordini_clienti(Parametri_lista_documenti &parametri);

} // namespace vorn
