#pragma once
// TFM_LISTAINCASSI (" Movimenti di Incasso"): the plain document list of the
// collection movements FATMIN handed over to the accounting program, with
// the payment kind, the causal and the customer of each.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTAINCASSI : public Lista_documenti_base
{
public:
    explicit TFM_LISTAINCASSI(QWidget *owner = nullptr);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    QVariant Testo_colonna(const QString &campo, const Campo_riga &riga) const override;
    QString Ordine_ricerca(int ordine) const override;
};

extern TFM_LISTAINCASSI *FM_LISTAINCASSI;
int Mostra_lista_incassi(Parametri_lista_documenti &parametri);

} // namespace vorn
