#pragma once
// TFM_LISTADOCRICEVUTE (" Ricevute Fiscali"): the plain document list of the
// fiscal receipts RICEVUTE, with the causal and the customer of each.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTADOCRICEVUTE : public Lista_documenti_base
{
public:
    explicit TFM_LISTADOCRICEVUTE(QWidget *owner = nullptr);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
};

extern TFM_LISTADOCRICEVUTE *FM_LISTADOCRICEVUTE;
int Mostra_lista_ricevute(Parametri_lista_documenti &parametri);

} // namespace vorn
