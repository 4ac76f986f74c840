#pragma once
// TFM_LISTADOCIMBA (" Imballi Movimenti"): the plain document list of the
// returnable-packaging movements IMBMOV, with the kind of each movement in
// words and its customer.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTADOCIMBA : public Lista_documenti_base
{
public:
    explicit TFM_LISTADOCIMBA(QWidget *owner = nullptr);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    QVariant Testo_colonna(const QString &campo, const Campo_riga &riga) const override;
};

extern TFM_LISTADOCIMBA *FM_LISTADOCIMBA;
int Mostra_lista_movimenti_imballi(Parametri_lista_documenti &parametri);

} // namespace vorn
