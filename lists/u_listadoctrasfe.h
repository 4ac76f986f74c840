#pragma once
// TFM_LISTADOCTRASFE (" Trasferte"): the plain document list of the
// business trips TRU_TRAS, with the names of the customer, the agent, the
// make-up artist and the hotel. It always opens on its first column.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTADOCTRASFE : public Lista_documenti_base
{
public:
    explicit TFM_LISTADOCTRASFE(QWidget *owner = nullptr);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    QVariant Testo_colonna(const QString &campo, const Campo_riga &riga) const override;
    QString Descrizione_stato(const QString &stato) const override;
    bool Fuoco_per_ordine() const override { return false; }
};

extern TFM_LISTADOCTRASFE *FM_LISTADOCTRASFE;
int Mostra_lista_trasferte(Parametri_lista_documenti &parametri);

} // namespace vorn
