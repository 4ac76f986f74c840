#pragma once
// TFM_LISTADOCSCHPRO (" Schede Produzione"): the plain document list of the
// production sheets PRODUZIO, with the description of each product read
// from the articles and the quantity still available.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTADOCSCHPRO : public Lista_documenti_base
{
public:
    explicit TFM_LISTADOCSCHPRO(QWidget *owner = nullptr);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    QVariant Testo_colonna(const QString &campo, const Campo_riga &riga) const override;
};

extern TFM_LISTADOCSCHPRO *FM_LISTADOCSCHPRO;
int Mostra_lista_schede_produzione(Parametri_lista_documenti &parametri);

} // namespace vorn
