#pragma once
// TFM_LISTADOCORDFOR (" Ordini Fornitori"): the document list of the
// supplier orders ORDFOR, with the lines ORDMOVF in the detail.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTADOCORDFOR : public Lista_documenti_base
{
public:
    explicit TFM_LISTADOCORDFOR(QWidget *owner = nullptr);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    std::vector<ui::GridColumn> Colonne_dettaglio() const override;
    std::vector<ui::GridBand> Bande_dettaglio() const override;
    QVariant Valore_dettaglio(const QString &campo, Tabella &righe) const override;
};

extern TFM_LISTADOCORDFOR *FM_LISTADOCORDFOR;
int Mostra_lista_ordini_fornitori(Parametri_lista_documenti &parametri);

} // namespace vorn
