#pragma once
// TFM_LISTADOCPRECLI (" Preventivi Clienti"): the document list of the
// customer quotes PREVENTI, with the lines PREVEMOV in the detail.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTADOCPRECLI : public Lista_documenti_base
{
public:
    explicit TFM_LISTADOCPRECLI(QWidget *owner = nullptr);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    std::vector<ui::GridColumn> Colonne_dettaglio() const override;
    std::vector<ui::GridBand> Bande_dettaglio() const override;
    QVariant Valore_dettaglio(const QString &campo, Tabella &righe) const override;
};

extern TFM_LISTADOCPRECLI *FM_LISTADOCPRECLI;
int Mostra_lista_preventivi_clienti(Parametri_lista_documenti &parametri);

} // namespace vorn
