#pragma once
// TFM_LISTADOCTAGLI (" Tagliandi di Accettazione"): the plain document list
// of the workshop acceptance coupons TAGLIAND, with the customer of each and
// its state in words.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTADOCTAGLI : public Lista_documenti_base
{
public:
    explicit TFM_LISTADOCTAGLI(QWidget *owner = nullptr);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    QString Descrizione_stato(const QString &stato) const override;
    QString Ordine_ricerca(int ordine) const override;
};

extern TFM_LISTADOCTAGLI *FM_LISTADOCTAGLI;
int Mostra_lista_tagliandi(Parametri_lista_documenti &parametri);

} // namespace vorn
