#pragma once
// TFM_LISTADOCCONT (" Contratti"): the document list of the vehicle sale
// contracts CONTRATT, plain (no toolbar, no detail), with the customer's
// name, the model's description and the frame's plate.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTADOCCONT : public Lista_documenti_base
{
public:
    explicit TFM_LISTADOCCONT(QWidget *owner = nullptr);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    QVariant Testo_colonna(const QString &campo, const Campo_riga &riga) const override;
    QString Descrizione_stato(const QString &stato) const override;
};

extern TFM_LISTADOCCONT *FM_LISTADOCCONT;
int Mostra_lista_contratti(Parametri_lista_documenti &parametri);

} // namespace vorn
