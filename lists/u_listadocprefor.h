#pragma once
// TFM_LISTADOCPREFOR (" Preventivi Fornitori"): the document list of the
// supplier quotes OFFFOR, with the lines OFFFMOV in the detail.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTADOCPREFOR : public Lista_documenti_base
{
public:
    explicit TFM_LISTADOCPREFOR(QWidget *owner = nullptr);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    QVariant Testo_colonna(const QString &campo, const Campo_riga &riga) const override;
    std::vector<ui::GridColumn> Colonne_dettaglio() const override;
    std::vector<ui::GridBand> Bande_dettaglio() const override;
    QVariant Valore_dettaglio(const QString &campo, Tabella &righe) const override;
};

extern TFM_LISTADOCPREFOR *FM_LISTADOCPREFOR;
int Mostra_lista_preventivi_fornitori(Parametri_lista_documenti &parametri);

} // namespace vorn
